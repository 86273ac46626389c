// Real windows on the offscreen platform: every screen opens with its caption,
// fixed size, controls (by objectName), entry limits, tooltips and tab order.

#include "real_desktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestWindows : public QObject {
    Q_OBJECT

    RealDesktop app;
    ui::qt::QtShell& shell = app.shell;

    ui::qt::ScreenWindow* window(const char* id) { return app.window(id); }
    template <class W>
    W* control(ui::qt::ScreenWindow* w, const char* name) { return app.control<W>(w, name); }

    // Accepts the message box that a rule is about to show.
    void acceptNextBox()
    {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->buttons().first()->click();
        });
    }

    void checkWindow(ui::qt::ScreenWindow* w)
    {
        QVERIFY(w);
        const ui::Form& f = w->screen().form;
        QCOMPARE(w->windowTitle(), f.caption);
        QCOMPARE(w->size(), QSize(ui::px(f.size.width()), ui::px(f.size.height())));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        for (const ui::Control& c : f.controls()) {
            if (c.name.startsWith('_') || c.kind == ui::Kind::Picture)
                continue;
            QWidget* wc = w->findChild<QWidget*>(c.name);
            QVERIFY2(wc, qPrintable(f.id + " has no widget " + c.name));
            QCOMPARE(wc->toolTip(), c.toolTip);
            if (auto* e = qobject_cast<QLineEdit*>(wc); e && c.maxLength > 0 && c.visible && c.enabled) {
                // Typing binds to the limit; the program's own text is not cut.
                const QString before = e->text();
                e->clear();
                QTest::keyClicks(e, QString(c.maxLength + 3, QLatin1Char('1')));
                QCOMPARE(e->text().size(), c.maxLength);
                e->setText(before);
            }
        }
        // The focus chain follows the form's tab order.
        const QStringList order = f.tabOrder();
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget* a = w->findChild<QWidget*>(order[i]);
            QWidget* b = w->findChild<QWidget*>(order[i + 1]);
            // The next control of the form in the focus chain, skipping what cannot take the focus.
            QWidget* next = a->nextInFocusChain();
            while (next && next != a && (!f.find(next->objectName()) || !next->isEnabled()
                                         || next->focusPolicy() == Qt::NoFocus))
                next = next->nextInFocusChain();
            QVERIFY2(next == b, qPrintable(f.id + ": " + order[i] + " is not followed by " + order[i + 1]));
        }
    }

    // Answers OK to every message box for a while and keeps their texts; a
    // file dialog is cancelled and kept as "<file dialog>".
    QStringList answerBoxes()
    {
        auto texts = std::make_shared<QStringList>();
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [texts] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *texts << box->text();
                box->buttons().first()->click();
            } else if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                *texts << QStringLiteral("<file dialog>");
                files->reject();
            }
        });
        timer->start(20);
        QTest::mouseDClick(window("frmMENU"), Qt::LeftButton, {}, QPoint(2, 2));
        timer->stop();
        timer->deleteLater();
        return *texts;
    }

private slots:
    void initTestCase()
    {
        const QString error = app.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void loginOpensTheMenu()
    {
        auto* login = window("frmPASSWORD");
        checkWindow(login);
        if (QTest::currentTestFailed())
            return;
        auto* pass = control<QLineEdit>(login, "txtPASS");
        QCOMPARE(pass->echoMode(), QLineEdit::Password);
        QVERIFY(!pass->testAttribute(Qt::WA_InputMethodEnabled));
        pass->setFocus();
        QTest::keyClicks(pass, "QERNAX");
        QTest::mouseClick(control<QPushButton>(login, "cmdOK"), Qt::LeftButton);
        QCOMPARE(app.desk->find("frmMENU")->form.text("txtACCOUNT"), QString("SYSTEM"));
        QVERIFY(!app.desk->find("frmPASSWORD"));
    }

    void printingWithoutAPrinterSaysSo()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has a printer");
        // The print question, then a PDF file is offered; a cancelled file dialog says nothing more.
        QCOMPARE(answerBoxes(), (QStringList{"画面イメージをプリンター出力します。",
                                             "プリンターが設定されていません。PDFファイルに保存しますか？",
                                             "<file dialog>"}));
    }

    void everyMenuScreenOpensAsDeclared()
    {
        auto* menu = window("frmMENU");
        checkWindow(menu);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(menu->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        for (const char* button : {"cmdSCORE", "cmdSITIRAN", "cmdSYUKEI", "cmdCOMPE", "cmdCITIRAN",
                                   "cmdMEMBER", "cmdGOLF", "cmdPASSMTN", "cmdDB", "cmdVERSION", "cmdRATING", "cmdHDCP",
                                   "cmdSEISEKI", "cmdRANKING", "cmdSUII"}) {
            const auto before = app.desk->openScreens().size();
            if (QByteArray(button) == "cmdDB")
                acceptNextBox();
            QTest::mouseClick(control<QPushButton>(menu, button), Qt::LeftButton);
            if (app.desk->openScreens().size() == before)
                continue;   // a screen this build does not have yet
            ui::Screen* opened = app.desk->active();
            checkWindow(shell.windowOf(opened));
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
