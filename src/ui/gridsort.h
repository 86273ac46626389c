#pragma once
// Sorting a grid's rows by a header click. What a column holds decides its
// order: numbers by value (shown amounts such as "1,500" included), dates by
// calendar day whether written with '-' or '/', any other text in Japanese
// dictionary order (kana by the syllabary, half-width and full-width alike).
// Empty cells go last either way; rows that compare equal keep their order.
// Each row moves whole, with its key, and the current row stays on the same
// record, so what a double click hands over is the row the user sees.

#include "ui/form.h"

#include <optional>

namespace ui {

enum class ColumnKind { Text, Number, Date };

// Number when every non-empty cell of the column is numeric, Date when every
// one is a date, otherwise Text (and Text for a column with no values at all).
ColumnKind columnKind(const QVector<QStringList>& rows, int column);

// A date written yyyy-mm-dd or yyyy/mm/dd (month and day may have one digit).
std::optional<QDate> dateOf(const QString& text);

// A click on the header of `column` (0-based): sorts ascending by it, or the
// other way round when the rows are sorted by that column already. Does
// nothing for a column the grid does not have.
void sortGrid(Control& grid, int column);

// Puts fresh rows into the order the grid's header shows (after a reload).
void applySort(Control& grid);

} // namespace ui
