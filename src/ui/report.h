#pragma once
// A printed report: what a screen hands its host to print on paper. The host
// lays it out for A4 paper (title, header lines, the table with its header row
// on every page, the footer and page numbers at the foot of each page, and the
// chart, if any, below the table); it is not the screen's image.

#include "ui/form.h"

namespace ui {

struct Report {
    QString title;
    QStringList headerLines;       // under the title: period, member, date printed...
    QStringList columns;           // the table's header row
    QVector<QStringList> rows;     // the table's rows, as they are to be printed
    QString footer;                // at the foot of every page
    // When set, the table's type is made small enough for this many rows to
    // fit on the first page under the title and header lines (a sheet that
    // must stay one page); otherwise the table has its usual size.
    int fitRows = 0;
    QString chartTitle;
    QVector<Series> chart;         // drawn below the table when it has series
};

} // namespace ui
