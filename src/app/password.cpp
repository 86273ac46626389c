/*
 * Keeps the one password record, the T01_CONTROL row whose CM_CODE is kPasswordCode, which the
 * login compares against. onLoad reads it once and sets the label captions, and from then on those
 * captions are the mode: inChangeMode compares lblPASS1 with the old-password caption.
 * Registration inserts the typed password when both entries match. Change checks the first entry
 * against the stored value before writing the second. Each operation opens its own connection, and
 * the screen closes only when the write succeeds.
 */
#include "app/password.h"
#include "app/session.h"
#include "common/screens/opening.h"
#include "data/database.h"

namespace app {

namespace {
const QString kTable = QStringLiteral("T01_CONTROL");
const QString kCodeColumn = QStringLiteral("CM_CODE");
const QString kPassColumn = QStringLiteral("CM_PASS");
// The same constant is both the label text in change mode and what inChangeMode tests for, so the
// two cannot drift apart.
const QString kOldPassword = QStringLiteral("旧パスワード");
const QString kInputError = QStringLiteral("入力エラー");
} // namespace

PasswordScreen::PasswordScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmPASSMTN"))
{
    form.caption = QStringLiteral("パスワード登録");
    form.size = {4755, 975};
    form.placement = ui::Placement::Center;
    // Two rows: a framed label, its entry and a button.
    form.label("lblPASS1").at(105, 90, 1905, 375).framed().center().ground(QStringLiteral("#ffffc0"))
        .caption(QStringLiteral("パスワード"));
    form.textBox("txtPASS1").at(2010, 90, 1170, 375).limit(8).masked().direct().tab(2)
        .tip(QStringLiteral("パスワード又は旧パスワードを入力。"));
    form.button("cmdOK").at(3375, 90, 1275, 375).caption(QStringLiteral("O    K")).tab(4)
        .tip(QStringLiteral("パスワード更新。"));
    form.label("lblPASS2").at(105, 510, 1905, 375).framed().center().ground(QStringLiteral("#ffffc0"))
        .caption(QStringLiteral("再入力"));
    form.textBox("txtPASS2").at(2010, 510, 1170, 375).limit(8).masked().direct().tab(3)
        .tip(QStringLiteral("パスワード又は新パスワードを入力。"));
    form.button("cmdCAN").at(3375, 510, 1275, 375).caption(QStringLiteral("CANCEL")).tab(5)
        .tip(QStringLiteral("処理を中止。画面を閉じる。"));
}

bool PasswordScreen::open(db::Connection& conn)
{
    QString error;
    if (conn.open(databasePath(), &error))
        return true;
    tell(error);
    return false;
}

std::optional<db::Record> PasswordScreen::passwordRecord(db::Connection& conn)
{
    QString error;
    auto rec = conn.findFirst(kTable, {{kCodeColumn, kPasswordCode}}, &error);
    // Callers cannot tell a read error from a missing record, which is why the error is told here.
    if (!error.isEmpty())
        tell(error);
    return rec;
}

bool PasswordScreen::inChangeMode() const
{
    return form.text("lblPASS1") == kOldPassword;
}

// The mode: change when a password is registered, registration otherwise.
void PasswordScreen::onLoad()
{
    db::Connection conn;
    // When the database does not open at load, the labels keep the registration captions set in
    // the constructor.
    if (!regist::openAtLoad(*this, conn))
        return;
    const bool registered = passwordRecord(conn).has_value();
    form.setText("lblPASS1", registered ? kOldPassword : QStringLiteral("パスワード"));
    form.setText("lblPASS2", registered ? QStringLiteral("新パスワード") : QStringLiteral("再入力"));
}

void PasswordScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdOK")) {
        // Both modes need both entries, so this check comes before the mode is looked at.
        if (form.text("txtPASS1").isEmpty() || form.text("txtPASS2").isEmpty()) {
            tell(kInputError);
            setFocus("txtPASS1");
        } else if (inChangeMode()) {
            changePassword();
        } else {
            registerPassword();
        }
    } else if (control == QLatin1String("cmdCAN")) {
        close();
    }
}

void PasswordScreen::onDblClick(const QString& control)
{
    if (control == QLatin1String("lblPASS1"))
        offerDeletion();
    else if (control.isEmpty())
        printOnBackgroundDblClick();
}

// The password typed twice, exactly alike, becomes the password record.
void PasswordScreen::registerPassword()
{
    const QString password = form.text("txtPASS1");
    // Example: typing abc then abd is refused here before any database work, and the focus goes
    // back to the second entry.
    if (password != form.text("txtPASS2")) {
        tell(QStringLiteral("再入力が一致しません。"));
        setFocusSelected("txtPASS2");
        return;
    }
    db::Connection conn;
    if (!open(conn))
        return;
    QString error;
    // On a failed insert the error is told and the screen stays open, so the entries can be tried
    // again.
    if (!conn.insert(kTable, {{kCodeColumn, kPasswordCode}, {kPassColumn, password}}, &error)) {
        tell(error);
        return;
    }
    conn.close();
    close();
}

// The old password must be the registered one (the built-in password is not);
// the new one replaces it.
void PasswordScreen::changePassword()
{
    db::Connection conn;
    if (!open(conn))
        return;
    const auto rec = passwordRecord(conn);
    if (!rec)
        return;   // deleted since the screen was loaded
    // The comparison is exact text against CM_PASS; only a match lets the new password be written.
    if (rec->text(kPassColumn) != form.text("txtPASS1")) {
        tell(QStringLiteral("旧パスワードが一致しません。"));
        setFocusSelected("txtPASS1");
        return;
    }
    QString error;
    // The row is found by its rowid together with the code column, and only CM_PASS changes,
    // taking the second entry.
    if (!conn.update(kTable, rec->rowid, {{kCodeColumn, kPasswordCode}}, {{kPassColumn, form.text("txtPASS2")}}, &error)) {
        tell(error);
        return;
    }
    conn.close();
    close();
}

// In change mode only: shows the registered password and deletes it on OK.
void PasswordScreen::offerDeletion()
{
    if (!inChangeMode())
        return;
    db::Connection conn;
    if (!open(conn))
        return;
    const auto rec = passwordRecord(conn);
    if (!rec)
        return;
    // The stored password appears in plain text in this question; this is the only place the
    // screen shows it.
    if (!ask(QStringLiteral("現在のパスワードは　'") + rec->text(kPassColumn) + QStringLiteral("'　です。削除しますか？")))
        return;
    QString error;
    // After the deletion the screen closes; opening it again finds no record and starts in
    // registration mode.
    if (!conn.remove(kTable, rec->rowid, {{kCodeColumn, kPasswordCode}}, &error)) {
        tell(error);
        return;
    }
    conn.close();
    close();
}

} // namespace app
