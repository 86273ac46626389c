#pragma once
// Sorting a grid's rows by a header click. What a column holds decides its
// order: numbers by value (shown amounts such as "1,500" included), dates by
// year, month and day whatever the separator, any other text in Japanese
// dictionary order (kana by the syllabary, half-width and full-width alike).
// Empty cells go last either way; rows that compare equal keep their order.
// Each row moves whole, with its key, and the current row stays on the same
// record, so what a double click hands over is the row the user sees.

#include "ui/form.h"

#include <optional>
#include <vector>

namespace ui {

enum class ColumnKind { Text, Number, Date };

// Number when every non-empty cell of the column is numeric, Date when every
// one is a date, otherwise Text (and Text for a column with no values at all).
ColumnKind columnKind(const QVector<QStringList>& rows, int column);
// The same for the cells of one column.
ColumnKind cellsKind(const QStringList& cells);

// The order in which the cells stand once sorted by the rule above: the
// positions of the cells, ascending or descending, empty cells last, equal
// cells in the order they came. Grids that hold their rows and lists that
// read them a page at a time sort by this one rule.
std::vector<int> sortedOrder(const QStringList& cells, bool descending);
// The two steps of it: the place of each cell in the column's ascending order
// (equal cells share a place; -1 for an empty cell), and the positions put in
// the order of their places.
std::vector<int> cellRanks(const QStringList& cells);
std::vector<int> orderByRanks(const std::vector<int>& ranks, bool descending);

// A click on the header of `column` (0-based): sorts ascending by it, or the
// other way round when the rows are sorted by that column already. Does
// nothing for a column the grid does not have. A grid whose rows come from a
// source sorts through it: false, with its message, when it could not (the
// rows stay as they were).
bool sortGrid(Control& grid, int column, QString* error = nullptr);

// Puts fresh rows into the order the grid's header shows (after a reload).
void applySort(Control& grid);

} // namespace ui
