#pragma once
// Rows that a grid shows without holding them: a list over many records reads
// the rows it shows a page at a time. The grid's header, current row and sort
// column stay in the control; the rows come from here, in the order shown.

#include <QString>
#include <QStringList>

namespace ui {

class RowSource {
public:
    virtual ~RowSource() = default;
    // How many rows the grid shows.
    virtual int count() const = 0;
    // Row i (0-based) in the order shown; an empty list, with *error set,
    // when it cannot be read.
    virtual QStringList row(int i, QString* error = nullptr) = 0;
    // Puts the rows in the order of `column` (as a grid sorts its own rows:
    // ui/gridsort.h). *current is the current row, moved with its record.
    virtual bool sort(int column, bool descending, int* current, QString* error) = 0;
};

} // namespace ui
