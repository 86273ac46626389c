#pragma once
// Printed reports on A4 paper: the layout, and its three ways out (the
// printer, a PDF file, pictures of the pages for previews).

#include "ui/report.h"

#include <QImage>
#include <QPageLayout>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace ui::qt {

// A4 portrait with margins of 15 mm.
QPageLayout reportPageLayout();

// Paints the report in `page` (the printable area, in the painter's device
// units, its origin at the painter's origin), starting on the page the painter
// is on; `newPage` moves on to the next page and returns false to stop.
// Every page gets the table's header row and a foot with the footer and
// "page / pages"; the first page the title and header lines; the chart goes
// below the table, on a page of its own when too little room is left.
// Returns the number of pages.
int paintReport(QPainter& painter, const QSizeF& page, const Report& report,
                const std::function<bool()>& newPage);

// The pages as pictures of the whole A4 sheet at `dpi`.
QVector<QImage> reportImages(const Report& report, int dpi = 96);

// Writes the report as a PDF file through the file writer (whole or not at
// all). Returns "" or the message for the user.
QString writeReportPdf(const QString& path, const Report& report);

// Prints the report on the printer; a printer set to write a PDF file (the
// print dialog's file printer) has the file written through the file writer.
// Returns "" or the message for the user.
QString printReportOn(QPrinter* printer, const Report& report);

// The preview with the print dialog behind its print button. Returns "" when
// printed or closed without printing, otherwise why it could not print.
QString previewAndPrint(QWidget* parent, const Report& report);

} // namespace ui::qt
