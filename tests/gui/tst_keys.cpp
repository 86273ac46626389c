// The keyboard in real windows: Return presses a focused button and nothing
// else, Tab and Shift+Tab leave a drop-down whatever its completion does, a
// paste longer than a field's limit keeps what typing would, and a refused
// password stays selected so that typing replaces it; Tab and Shift+Tab leave
// a grid for the next control instead of stepping through its cells, and a
// text the program puts into a field is shown whole whatever its entry limit.

#include "real_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestKeys : public QObject {
    Q_OBJECT

    RealDesktop app;
    // Texts of all message boxes answered by the timer started in initTestCase, in the order they
    // came up; tests compare it to count new boxes.
    QStringList boxes;

    ui::Screen* screen(const char* id) { return app.desk->find(QString::fromLatin1(id)); }
    // Goes through control, so a missing or disabled widget stops the test run with a fatal
    // message instead of failing one check.
    QWidget* widget(const char* id, const char* name) { return app.control<QWidget>(app.window(id), name); }

    // Gives the control the focus as a Tab into it would.
    void tabInto(const char* id, const char* name)
    {
        QWidget* w = widget(id, name);
        w->setFocus(Qt::TabFocusReason);
        // QTRY_COMPARE waits until the form's own record of focus follows the widget; later steps
        // read form.focused.
        QTRY_COMPARE(screen(id)->form.focused, QString::fromLatin1(name));
    }

    // The score card's form, the card opened by the mouse when it is not open yet.
    ui::Form* scoreCard()
    {
        // Logs in first when the password screen is still open, so each test can run alone or
        // after the others.
        if (screen("frmPASSWORD")) {
            auto* pass = static_cast<QLineEdit*>(widget("frmPASSWORD", "txtPASS"));
            pass->setText("QERNAX");
            screen("frmPASSWORD")->form.setText("txtPASS", "QERNAX");
            QTest::mouseClick(widget("frmPASSWORD", "cmdOK"), Qt::LeftButton);
        }
        // The card is opened from the menu only when it is not open yet; later data rows reuse the
        // card that is already open.
        if (!screen("frmSCORE") && screen("frmMENU"))
            QTest::mouseClick(widget("frmMENU", "cmdSCORE"), Qt::LeftButton);
        ui::Screen* s = screen("frmSCORE");
        // Null comes back when the card did not open or its window did not become active; callers
        // check this with QVERIFY.
        if (s && QTest::qWaitForWindowActive(app.window("frmSCORE")))
            return &s->form;
        return nullptr;
    }

    // Types a text of any characters, one key event each, into the focused widget.
    static void typeText(const QString& text)
    {
        // Qt::Key_unknown with the character as the event text lets characters that have no key of
        // their own, such as kana, go in as typed text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

private slots:
    void initTestCase()
    {
        // The two courses of golf code '01' give the drop-down items expected at 752, and their
        // first-hole pars, 4 and 5, are the expected par column.
        const QString error = app.start(
            {"INSERT INTO T21_GOLF (GF_CODE, GF_NAME, GF_RYAKU) VALUES ('01', 'テストＧＣ', 'テスト')",
             "INSERT INTO T22_COURCE (CS_GCODE, CS_COURCE, CS_Y1, CS_P1, CS_YG, CS_PG) VALUES "
             "('01', '東コース', 400, 4, 3300, 36), ('01', '西コース', 380, 5, 3200, 35)",
             "INSERT INTO T11_MEMBER (MB_CODE, MB_NAME, MB_RYAKU) VALUES ('01', '山田太郎', '山田'), "
             "('02', '鈴木一郎', '鈴木')"});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(QTest::qWaitForWindowActive(app.window("frmPASSWORD")));
        // Every message box is answered OK, its text kept.
        auto* timer = new QTimer(this);
        // The timer repeats every 20 ms for the whole run, so a modal box opened inside a click is
        // answered while that click is still being handled.
        connect(timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->buttons().first()->click();
            }
        });
        timer->start(20);
    }

    void refusedPasswordStaysSelected()
    {
        auto* pass = static_cast<QLineEdit*>(widget("frmPASSWORD", "txtPASS"));
        tabInto("frmPASSWORD", "txtPASS");
        QTest::keyClicks(pass, "WRONG");
        QTest::mouseClick(widget("frmPASSWORD", "cmdOK"), Qt::LeftButton);
        // Exactly one box comes up for the wrong password.
        QCOMPARE(boxes, QStringList({"パスワードは登録されていません。"}));
        QTRY_COMPARE(pass->window()->focusWidget(), static_cast<QWidget*>(pass));
        QCOMPARE(pass->text(), QString("WRONG"));
        // The whole refused text stays selected, so the keys typed next replace it rather than
        // being appended: the form holds only the new password.
        QCOMPARE(pass->selectedText(), QString("WRONG"));
        QTest::keyClicks(pass, "QERNAX");
        QCOMPARE(screen("frmPASSWORD")->form.text("txtPASS"), QString("QERNAX"));
    }

    void returnPressesOnlyAFocusedButton()
    {
        QVERIFY(screen("frmPASSWORD"));
        app.window("frmPASSWORD")->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.window("frmPASSWORD")));
        // In a text field Return presses nothing.
        auto* pass = widget("frmPASSWORD", "txtPASS");
        // Neither Return nor keypad Enter in a text field may press OK: the login screen stays
        // open and the menu does not appear.
        QTest::keyClick(pass, Qt::Key_Return);
        QTest::keyClick(pass, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(screen("frmPASSWORD"));
        app.window("frmPASSWORD")->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.window("frmPASSWORD")));
        QVERIFY(!screen("frmMENU"));
        // On a button it presses it, as Space does.
        QTest::keyClick(pass, Qt::Key_Tab);
        QTRY_COMPARE(screen("frmPASSWORD")->form.focused, QString("cmdOK"));
        // With a button focused, Return presses it: the menu opens and the login screen closes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(screen("frmMENU"));
        QVERIFY(!screen("frmPASSWORD"));
        QVERIFY(QTest::qWaitForWindowActive(app.window("frmMENU")));
        tabInto("frmMENU", "cmdSCORE");
        QTest::keyClick(widget("frmMENU", "cmdSCORE"), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(screen("frmSCORE"));
        QVERIFY(QTest::qWaitForWindowActive(app.window("frmSCORE")));
        // The only box so far is the one from the refused password; none of these key presses
        // raised another.
        QCOMPARE(boxes.size(), 1);
    }

    void tabLeavesTheCourseBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("par");   // the par of the first hole of the box's half
        QTest::newRow("completion taken") << "cmbCOURCE(0)" << "東" << false << "東コース" << "4";
        QTest::newRow("Shift+Tab") << "cmbCOURCE(1)" << "西" << true << "西コース" << "5";
        // A typed text that matches no course stays as it was typed; the expected par for this row
        // is still 4.
        QTest::newRow("no completion") << "cmbCOURCE(0)" << "ZZ" << false << "ZZ" << "4";
    }

    void tabLeavesTheCourseBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, backwards);
        QFETCH(QString, text);
        QFETCH(QString, par);
        ui::Form* card = scoreCard();
        QVERIFY(card);
        ui::Form& form = *card;
        // The golf code is entered only once, the first time; the course list then loads, and
        // later rows find the card already filled.
        if (form.text("txtGCODE").isEmpty()) {
            tabInto("frmSCORE", "txtGCODE");
            QTest::keyClicks(QApplication::focusWidget(), "01");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(form["cmbCOURCE(0)"].items, QStringList({"東コース", "西コース"}));
        }
        const QByteArray name = box.toLatin1();
        tabInto("frmSCORE", name.constData());
        auto* cb = static_cast<QComboBox*>(widget("frmSCORE", name.constData()));
        // Ctrl+A selects the box's current text, so the characters typed next replace it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeText(typed);
        QCOMPARE(cb->currentText(), text);
        const QStringList order = form.tabOrder();
        // Adding size - 1 modulo the size steps backwards with wraparound: with 20 controls and
        // the box at index 0, Shift+Tab should land on index 19.
        const QString next = order.at((order.indexOf(box) + (backwards ? order.size() - 1 : 1)) % order.size());
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_COMPARE(form.focused, next);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        QCOMPARE(form.text(box), text);
        // The completion taken is the entry chosen: its holes are loaded.
        const int half = box.endsWith("(1)") ? 9 : 0;
        QCOMPARE(form.text(ui::indexed("lblP", half)), par);
        // What is typed next goes into the next field, not into the box.
        form.setText(next, QString());
        app.shell.refresh();
        QTest::keyClicks(QApplication::focusWidget(), "5");
        QCOMPARE(form.text(box), text);
        QCOMPARE(form.text(next), QString("5"));
    }

    void pasteKeepsWhatTypingWould_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("from");   // the selection (or the caret, when from == to) before the paste
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        // A field limit of 10 keeps only the room left. Caret at 2 in "12345" leaves room for 5:
        // "12ABCDE345". Replacing 3..5 of ten characters leaves room for 2: "123AB67890".
        const QString long23 = "ABCDEFGHIJKLMNOPQRSTUVW";
        QTest::newRow("empty field") << "txtTENKOU" << "" << 0 << 0 << long23 << "ABCDEFGHIJ";
        QTest::newRow("caret inside") << "txtTENKOU" << "12345" << 2 << 2 << long23 << "12ABCDE345";
        QTest::newRow("over a selection") << "txtTENKOU" << "1234567890" << 3 << 5 << long23 << "123AB67890";
        QTest::newRow("full field") << "txtTENKOU" << "1234567890" << 10 << 10 << long23 << "1234567890";
        QTest::newRow("fits") << "txtTENKOU" << "12" << 2 << 2 << "AB" << "12AB";
        // 50 repeats of a three-character piece make 150 characters; only 123 of them fit after
        // the two already there, line breaks counted among them.
        QTest::newRow("several lines") << "txtCOMMENT" << "メモ" << 2 << 2 << QString("あ\nい").repeated(50)
                                       << "メモ" + QString("あ\nい").repeated(50).left(123);
    }

    void pasteKeepsWhatTypingWould()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        ui::Form* card = scoreCard();
        QVERIFY(card);
        ui::Form& form = *card;
        form.setText(field, before);
        app.shell.refresh();
        const QByteArray name = field.toLatin1();
        tabInto("frmSCORE", name.constData());
        QWidget* w = widget("frmSCORE", name.constData());
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // setSelection takes a start and a length. When from equals to, the length is zero,
            // which only places the caret.
            e->setSelection(from, to - from);
        } else {
            auto* p = static_cast<QPlainTextEdit*>(w);
            QTextCursor c = p->textCursor();
            c.setPosition(from);
            // The anchor is at `from` and the position at `to`, so the cursor selects the same
            // span that setSelection gives a line edit.
            c.setPosition(to, QTextCursor::KeepAnchor);
            p->setTextCursor(c);
        }
        QGuiApplication::clipboard()->setText(pasted);
        // The paste below proves something only if the clipboard really holds the text.
        QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        // Both the form and the widget must show the cut text, so neither keeps the overflow.
        QCOMPARE(form.text(field), after);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            QCOMPARE(e->text(), after);
        else
            QCOMPARE(static_cast<QPlainTextEdit*>(w)->toPlainText(), after);
    }

    void programTextStaysWhole()
    {
        ui::Form* card = scoreCard();
        QVERIFY(card);
        ui::Form& form = *card;
        auto* e = static_cast<QLineEdit*>(widget("frmSCORE", "txtTENKOU"));
        const QString longer = "晴れのち曇り時々雨、夕方から雪";   // 15 characters in a field of 10
        // Starting both from an empty field and from a short text checks that the program's 15
        // characters are never cut to the field's limit of 10.
        for (const QString& before : {QString(), QString("晴れ")}) {
            form.setText("txtTENKOU", before);
            app.shell.refresh();
            form.setText("txtTENKOU", longer);
            app.shell.refresh();
            QCOMPARE(e->text(), longer);
            QCOMPARE(form.text("txtTENKOU"), longer);
        }
        // Typing into it still keeps to the limit: nothing more goes in.
        tabInto("frmSCORE", "txtTENKOU");
        // The caret goes to the end with no selection, so the typed X could only be added, and the
        // limit refuses it.
        e->end(false);
        typeText("X");
        QCOMPARE(e->text(), longer);
        QCOMPARE(form.text("txtTENKOU"), longer);
        form.setText("txtTENKOU", QString());
        app.shell.refresh();
    }

    void tabLeavesAGrid()
    {
        ui::Form* card = scoreCard();
        QVERIFY(card);
        tabInto("frmSCORE", "txtMCODE");
        // F4 in the member code opens the picker screen, which starts with its focus in txtFIND.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QTRY_VERIFY(screen("frmSENTAKU"));
        QVERIFY(QTest::qWaitForWindowActive(app.window("frmSENTAKU")));
        ui::Form& pick = screen("frmSENTAKU")->form;
        QTRY_COMPARE(pick.focused, QString("txtFIND"));
        app.window("frmSENTAKU")->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), widget("frmSENTAKU", "txtFIND"));
        // Down moves from the search field into the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_COMPARE(pick.focused, QString("grdSENTAKU"));
        // Tab leaves the grid for the next control, cmdOK, instead of moving to the next cell, and
        // Shift+Tab goes back the same way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(pick.focused, QString("cmdOK"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(pick.focused, QString("grdSENTAKU"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(pick.focused, QString("txtFIND"));
        // Escape closes the picker without a choice, so the member code on the card stays empty.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!screen("frmSENTAKU"));
        QCOMPARE(card->text("txtMCODE"), QString());
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
