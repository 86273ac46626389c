/*
 * Serves as the base of the registration screens, which keep one table's records keyed by one
 * column. The connection opens at load and closes at unload. Leaving the key field runs lookup,
 * which sets the mode to new or modify, notes the found record's rowid and key, and calls the
 * screen's steps to clear, load or prepare fields. Update and remove act only on what the last
 * lookup decided and do nothing while the mode is empty. After a successful write or delete,
 * fullClear empties that state, so the next action needs a new lookup.
 */
#include "common/screens/registration.h"
#include "common/screens/datefield.h"
#include "common/seqrule.h"
#include "common/screens/opening.h"

namespace regist {

namespace {
struct StandardButton { const char* name; const char* caption; const char* tip; };
// Standard captions and default tips by control name; a screen declares only the buttons it
// places.
const StandardButton kStandard[] = {
    {"cmdOK", "登録／更新", "データ更新。"},
    {"cmdDEL", "削　　除", "データ削除。"},
    {"cmdCAN", "取　　消", "画面をクリア。"},
    {"cmdEND", "終　　了", "画面を閉じる。"},
    {"cmdITIRAN", "一覧表示", "登録済みデータ一覧を表示。"},
    {"cmdPRT", "PRINT", "画面イメージで出力。"},
};
} // namespace

RegistrationScreen::RegistrationScreen(ui::Desktop& d, const QString& id, const db::Table& definition,
                                       const QString& keyColumn, const QString& keyField)
    : Screen(d, id), definition(definition), table(definition.name), keyColumn(keyColumn), keyField(keyField)
{
}

// A place whose name matches no standard button is skipped; a tip given with the place replaces
// the default.
void RegistrationScreen::declareButtons(const QList<ButtonPlace>& places)
{
    for (const ButtonPlace& p : places)
        for (const StandardButton& b : kStandard)
            if (p.name == QLatin1String(b.name)) {
                ui::Control& c = form.button(p.name).at(p.rect.x(), p.rect.y(), p.rect.width(), p.rect.height())
                                     .caption(QString::fromUtf8(b.caption));
                c.toolTip = p.tip.isEmpty() ? QString::fromUtf8(b.tip) : p.tip;
            }
}

void RegistrationScreen::declareModeLabel(const QRect& r)
{
    form.label("lblMODE").at(r.x(), r.y(), r.width(), r.height()).framed().center()
        .ground(QStringLiteral("#ffffc0"));
}

void RegistrationScreen::onLoad()
{
    // The result is not needed here: on failure the user has been told and the program has ended.
    openAtLoad(*this, conn);
}

void RegistrationScreen::onUnload()
{
    conn.close();
}

void RegistrationScreen::report(const QString& error)
{
    if (!error.isEmpty())
        tell(error);
}

void RegistrationScreen::dateFieldLeft()
{
    applyDateField(*this);
}

// A read error is told and leaves the label as it was; a code with no record shows noMatch.
void RegistrationScreen::showName(const QString& table, const QString& keyColumn, const QString& nameColumn,
                                  const QString& code, const QString& label, const QString& noMatch)
{
    QString error;
    const auto rec = conn.findFirst(table, {{keyColumn, code}}, &error);
    if (!error.isEmpty()) {
        report(error);
        return;
    }
    form.setText(label, rec ? rec->text(nameColumn) : noMatch);
}

// With mode and rowid cleared, update and remove do nothing until the next lookup.
void RegistrationScreen::fullClear()
{
    foundRowid.reset();
    lookedUpKey.clear();
    form.setText(keyField, QString());
    setMode(QString());
    clearStep();
}

void RegistrationScreen::lookup()
{
    QString key = form.text(keyField);
    if (numberedKey) {
        QString error;
        std::optional<QString> greatest;
        // For this key the table's greatest key is read first and handed to applySeqRule.
        if (key == QLatin1String("9999")) {
            greatest = conn.greatestKey(table, keyColumn, &error);
            if (!error.isEmpty()) {
                report(error);
                return;
            }
        }
        const auto r = applySeqRule(key, greatest);
        if (r.exhausted) {
            // Nothing can be added: no record stays under the cursor.
            clearStep();
            foundRowid.reset();
            lookedUpKey.clear();
            setMode(QString());
            tell(QString::fromUtf8(kNumbersExhaustedMessage));
            return;
        }
        form.setText(keyField, r.text);
        // The rule may set the field's text without a lookup; the mode and rowid from the last
        // lookup then stay.
        if (!r.lookUp)
            return;
        key = r.text;
    } else if (key.isEmpty()) {
        keyLeftEmpty();
        return;
    }
    QString error;
    // A read error leaves the fields, mode and rowid as they were.
    const auto rec = conn.findFirst(table, {{keyColumn, key}}, &error);
    if (!error.isEmpty()) {
        report(error);
        return;
    }
    // The previous record's fields are cleared before the found one loads or a new one is
    // prepared.
    clearStep();
    lookedUpKey = key;
    if (rec) {
        foundRowid = rec->rowid;
        // The key as read is passed to update and remove together with the rowid.
        loadedKey = {{keyColumn, rec->value(keyColumn)}};
        setMode(kModify);
        loadStep(*rec);
    } else {
        foundRowid.reset();
        setMode(kNew);
        notFoundStep();
    }
}

const std::vector<ui::Control*>& RegistrationScreen::fieldControls()
{
    // Built on the first call and kept, so later calls return the same list.
    if (controlsOfColumns.empty())
        controlsOfColumns = regist::fieldControls(form, definition, keyField);
    return controlsOfColumns;
}

void RegistrationScreen::update()
{
    const QString key = form.text(keyField);
    if (key.isEmpty() || mode().isEmpty())
        return;
    // The required fields are checked in their listed order; the first empty one is told and gets
    // the focus.
    for (const auto& [control, message] : required)
        if (form.text(control).isEmpty()) {
            tell(message);
            setFocus(control);
            return;
        }
    // beforeWrite can refuse the write, which then leaves the screen as it was.
    if (!beforeWrite())
        return;
    Values values = writeStep();
    QString error;
    bool ok;
    // Modify mode without a found rowid, or new mode without a looked-up key, writes nothing.
    if (mode() == kModify && foundRowid) {
        ok = conn.update(table, *foundRowid, loadedKey, values, &error);
    } else if (mode() == kNew && !lookedUpKey.isEmpty()) {
        // The record is added under the key that was looked up and found free,
        // also when the number field has since been given a text that is no number.
        values.prepend({keyColumn, lookedUpKey});
        ok = conn.insert(table, values, &error);
    } else {
        return;
    }
    if (!ok) {
        report(error);
        return;
    }
    fullClear();
    setFocus(keyField);
}

void RegistrationScreen::remove()
{
    // A screen keyed by a code does nothing without one; a numbered screen keeps
    // the record its last lookup decided on even when the number field was emptied.
    if ((!numberedKey && form.text(keyField).isEmpty()) || mode().isEmpty())
        return;
    if (mode() == kNew) {
        tell(kNotRegistered);
        return;
    }
    if (!foundRowid || !ask(deleteQuestion()))
        return;
    QString error;
    // Each step runs only if every earlier one succeeded; any failure rolls back the whole
    // transaction, including what beforeDelete did in it.
    bool ok = conn.transaction(&error);
    ok = ok && beforeDelete(&error);
    ok = ok && conn.remove(table, *foundRowid, loadedKey, &error);
    ok = ok && conn.commit(&error);
    if (!ok) {
        conn.rollback();
        report(error);
        return;
    }
    afterDelete();
}

void RegistrationScreen::afterDelete()
{
    fullClear();
    setFocus(keyField);
}

void RegistrationScreen::onLostFocus(const QString& control)
{
    // Leaving the key field starts a lookup; leaving any other field goes to that screen's
    // fieldLeft.
    if (control == keyField)
        lookup();
    else
        fieldLeft(control);
}

void RegistrationScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdOK")) {
        update();
    } else if (control == QLatin1String("cmdDEL")) {
        remove();
    } else if (control == QLatin1String("cmdCAN")) {
        fullClear();
        setFocus(keyField);
    } else if (control == QLatin1String("cmdEND")) {
        close();
    } else if (control == QLatin1String("cmdITIRAN")) {
        if (!listScreen.isEmpty())
            show(listScreen);
    } else if (control == QLatin1String("cmdPRT")) {
        printWithQuestion();
    } else {
        // Any button that is not standard is handed to the screen.
        buttonClicked(control);
    }
}

} // namespace regist
