#pragma once
// Printing on A4 paper: reports laid out for paper and screens' images, and
// their three ways out (the printer, a PDF file, pictures of the pages for
// previews).

#include "ui/report.h"

#include <QImage>
#include <QPageLayout>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace ui::qt {

// Something to put on paper: its name (the print job's, the PDF's title), its
// page layout, and the painting of its pages. `paint` paints in `page` (the
// printable area, in the painter's device units, its origin at the painter's
// origin), starting on the page the painter is on; `newPage` moves on to the
// next page and returns false to stop. It returns the number of pages.
struct Paper {
    QString title;
    QPageLayout layout;
    std::function<int(QPainter& painter, const QSizeF& page, const std::function<bool()>& newPage)> paint;
};

// A4 portrait with margins of 15 mm.
QPageLayout reportPageLayout();

// Paints the report as Paper::paint does. Every page gets the table's header
// row and a foot with the footer and "page / pages"; the first page the title
// and header lines; the chart goes below the table, on a page of its own when
// too little room is left. Returns the number of pages.
int paintReport(QPainter& painter, const QSizeF& page, const Report& report,
                const std::function<bool()>& newPage);

// A report laid out for A4.
Paper reportPaper(const Report& report);
// A screen's image on one A4 page (landscape when the image is wider than
// tall), as large as fits, at the top of the page and centred across it.
Paper imagePaper(const QString& title, const QImage& image);

// The pages as pictures of the whole sheet at `dpi`.
QVector<QImage> pageImages(const Paper& paper, int dpi = 96);
QVector<QImage> reportImages(const Report& report, int dpi = 96);

// Writes the paper as a PDF file through the file writer (whole or not at
// all). Returns "" or the message for the user.
QString writePdf(const QString& path, const Paper& paper);

// Prints the paper on the printer; a printer set to write a PDF file (the
// print dialog's file printer) has the file written through the file writer.
// Returns "" or the message for the user.
QString printOn(QPrinter* printer, const Paper& paper);

// The preview with the print dialog behind its print button. Returns "" when
// printed or closed without printing, otherwise why it could not print.
QString previewAndPrint(QWidget* parent, const Paper& paper);

} // namespace ui::qt
