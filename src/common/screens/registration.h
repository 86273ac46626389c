#pragma once
// What every registration screen shares: the key field and its lookup, the mode
// label, the row of buttons, update / delete / cancel / close / list / print,
// the required-field checks and the hand-back from a list screen (the list
// writes the key and moves the focus through the key field, whose lookup loads
// the record). A screen declares its table, its fields and its steps; the
// table's definition tells which field shows which column.

#include "common/screens/fields.h"
#include "data/database.h"
#include "data/tables.h"
#include "ui/screen.h"

#include <optional>

namespace regist {

inline const QString kNew = QStringLiteral("新規");
inline const QString kModify = QStringLiteral("修正");
inline const QString kNotRegistered = QStringLiteral("このデータはまだ登録されていません。");
inline const QString kDeleteQuestion = QStringLiteral("削除します。");

class RegistrationScreen : public ui::Screen {
public:
    void onLoad() override;
    void onUnload() override;
    void onLostFocus(const QString& control) override;
    void onClick(const QString& control) override;

protected:
    // definition: the screen's table; keyColumn / keyField: its key and the field that holds it.
    RegistrationScreen(ui::Desktop& d, const QString& id, const db::Table& definition,
                       const QString& keyColumn, const QString& keyField);

    // The standard buttons, each at its place (twips). Only the buttons given are declared.
    struct ButtonPlace { QString name; QRect rect; QString tip = {}; };   // tip: when the screen's differs
    void declareButtons(const QList<ButtonPlace>& places);
    void declareModeLabel(const QRect& rect);

    // The steps; by default the fields that the table's definition binds to
    // its columns, the key field left out.
    virtual void clearStep() { clearFields(definition, fieldControls()); }   // empty every entry field but the key
    virtual void loadStep(const db::Record& record)                           // fill the fields from the found record
    {
        loadFields(form, definition, record, keyField);
    }
    virtual Values writeStep() { return writeFields(definition, fieldControls()); }   // every column but the key
    virtual QString deleteQuestion() const { return kDeleteQuestion; }
    // Runs before the required-field checks pass to the write: normalise fields. false stops.
    virtual bool beforeWrite() { return true; }
    // Runs inside the delete's transaction before the record goes (e.g. its dependants).
    virtual bool beforeDelete(QString* error) { Q_UNUSED(error); return true; }
    // The key field was left empty (after an optional lookup): default nothing.
    virtual void keyLeftEmpty() {}
    // The lookup found no record (mode "新規"), after the clear step: default nothing.
    virtual void notFoundStep() {}
    // After a delete: default full clear and focus into the key field.
    virtual void afterDelete();
    // A field other than the key lost the focus; a button that is not a standard one.
    virtual void fieldLeft(const QString& control) { Q_UNUSED(control); }
    virtual void buttonClicked(const QString& control) { Q_UNUSED(control); }

    // Required fields in the screen's order: the control and the message when it is empty.
    QList<QPair<QString, QString>> required;
    // The screen's list screen (cmdITIRAN), if any.
    QString listScreen;
    // Management numbers: the key field takes "9999" for the next free number and is padded to four digits.
    bool numberedKey = false;
    // Extra connections a screen reads other tables through use this one.
    db::Connection conn;

    QString mode() const { return form.text(QStringLiteral("lblMODE")); }
    void setMode(const QString& m) { form.setText(QStringLiteral("lblMODE"), m); }
    // Re-opens the cursors, empties the key and the mode label, runs the clear step.
    void fullClear();
    // Looks the key field's text up: mode and fields follow.
    void lookup();
    void update();
    void remove();
    // Reports a database error with the engine's message; the screen keeps what was typed.
    void report(const QString& error);
    // The date rule when txtDATE is left: the short form expanded, the weekday into
    // txtYOUBI; a rejected entry is told and gets the focus back.
    void dateFieldLeft();
    // The name of a master record by its code into a label, or noMatch when there is none.
    void showName(const QString& table, const QString& keyColumn, const QString& nameColumn,
                  const QString& code, const QString& label, const QString& noMatch);

    const db::Table& definition;
    // The control of each column of the table but the key, looked up once.
    const std::vector<ui::Control*>& fieldControls();
    std::vector<ui::Control*> controlsOfColumns;
    QString table;
    QString keyColumn;
    QString keyField;
    std::optional<qint64> foundRowid;   // the record that the last lookup found
    db::Conds loadedKey;                // and the key it had then: a save or delete needs both
    QString lookedUpKey;                // the key that the last lookup looked up
};

} // namespace regist
