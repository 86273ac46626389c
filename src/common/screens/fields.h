#pragma once
// A registration screen's fields and the columns of its table, as the table's
// definition binds them (data/tables.h): the clear, load and write steps that
// every registration screen shares. The key field is left to the screen.

#include "data/database.h"
#include "data/tables.h"
#include "ui/form.h"

#include <vector>

namespace regist {

using Values = QList<QPair<QString, QVariant>>;

// The control that shows each column of the table, in the table's order;
// nullptr for a column that no field shows and for `except`. A screen that
// clears and writes its fields on every save looks them up once.
std::vector<ui::Control*> fieldControls(ui::Form& form, const db::Table& table, const QString& except);

// Empties every field that shows a column of the table (its control given).
void clearFields(const db::Table& table, const std::vector<ui::Control*>& controls);
// Shows the record's columns in their fields, but `except`.
void loadFields(ui::Form& form, const db::Table& table, const db::Record& record, const QString& except);
// The columns to save from their fields (the controls of fieldControls()), in the table's order.
Values writeFields(const db::Table& table, const std::vector<ui::Control*>& controls);
// The same from the texts the fields would show (field name -> text; a field
// not given shows an empty text), for records written as the table's screen
// writes them without its window. The table's fields hold no check boxes.
Values writeFieldTexts(const QHash<QString, QString>& texts, const db::Table& table, const QString& except);

} // namespace regist
