/*
 * Lays out reports for A4 and paints reports and screen images onto a printer, a PDF file or page
 * pictures. A Paper holds a page layout and a painting closure. The report closure first runs
 * layOut, which settles every page's content before anything is painted, then paints page by page
 * through paintPage. Each outlet (pageImages, writePdf, printOn) begins a painter on its own
 * device and passes a newPage callback that either moves to the next sheet or stops.
 * previewAndPrint lets the preview dialog call printOn for every repaint and keeps the error from
 * the last call.
 */
#include "ui/qt/reportprint.h"
#include "ui/qt/chart.h"
#include "ui/gridsort.h"
#include "ui/userfile.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPdfWriter>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtCharts/QChart>
#include <cmath>

namespace ui::qt {

namespace {

// Returned by printOn when the painter cannot begin or end on the printer.
const QString kPrinterFailed = QStringLiteral("プリンターに出力できませんでした。印刷を中止します。");

// Sizes are in points, so text keeps the same physical size on any device once it is measured
// against that device.
QFont pointFont(qreal pt, bool bold = false)
{
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// Where things go on the pages, worked out before anything is painted so that
// every foot can say how many pages there are.
struct Layout {
    // Of these four fonts, only the table font can change: layOut shrinks it so that fitRows rows
    // fit on the first page.
    QFont titleFont = pointFont(16, true);
    QFont headFont = pointFont(10);
    QFont tableFont = pointFont(9);
    QFont footFont = pointFont(8);
    // Device units per millimetre, taken from the logical DPI. At 300 dpi this is 300 / 25.4 ≈
    // 11.8.
    qreal mm = 0;
    qreal titleH = 0, headLineH = 0, rowH = 0, footH = 0, pad = 0;
    QVector<qreal> widths;
    QVector<Qt::Alignment> aligns;

    // One sheet's content. first and count index into the report's rows. table is false on a page
    // that holds only the chart, and titleBlock is set only on the first page.
    struct Page {
        bool titleBlock = false;
        qreal tableTop = 0;
        int first = 0, count = 0;
        bool table = false;
        bool chart = false;
        qreal chartTop = 0;
    };
    QVector<Page> pages;
    qreal chartH = 0;
};

// The table draws each cell on one line. CRLF is replaced first, so that it becomes one space
// rather than two.
QString oneLine(const QString& cell)
{
    QString t = cell;
    t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// page is the printable area in device units. y tracks the next free height on the page being
// filled.
Layout layOut(QPaintDevice* device, const QSizeF& page, const Report& r)
{
    Layout L;
    L.mm = device->logicalDpiY() / 25.4;
    const QFontMetricsF title(L.titleFont, device), head(L.headFont, device), foot(L.footFont, device);
    L.titleH = title.height() * 1.6;
    L.headLineH = head.height() * 1.3;
    L.footH = foot.height() * 2;
    L.pad = 1.5 * L.mm;
    const qreal gap = 4 * L.mm;
    const qreal bottom = page.height() - L.footH;
    qreal y = L.titleH + r.headerLines.size() * L.headLineH + gap;
    // The room for the header row and fitRows rows on the first page sets the
    // largest row, and the table's type follows it.
    const qreal mostRowH = r.fitRows > 0 ? (bottom - y) / (r.fitRows + 1) : 0;
    // For example, with 500 units of room and fitRows 24, mostRowH is 20. A measured rowH of 25
    // scales the font by 0.8; the height is then measured again and capped at 20, because metrics
    // need not shrink in exact proportion.
    L.rowH = QFontMetricsF(L.tableFont, device).height() * 1.6;
    if (mostRowH > 0 && L.rowH > mostRowH) {
        L.tableFont.setPointSizeF(L.tableFont.pointSizeF() * mostRowH / L.rowH);
        L.rowH = std::min(QFontMetricsF(L.tableFont, device).height() * 1.6, mostRowH);
    }
    const QFontMetricsF table(L.tableFont, device);

    // Columns as wide as their widest text, then stretched or shrunk to the page width.
    const int n = int(r.columns.size());
    L.widths.fill(0, n);
    for (int c = 0; c < n; ++c) {
        L.widths[c] = table.horizontalAdvance(r.columns.at(c));
        for (const QStringList& row : r.rows)
            L.widths[c] = std::max(L.widths[c], table.horizontalAdvance(oneLine(row.value(c))));
        L.widths[c] += 2 * L.pad;
        // The column's kind, judged from all its rows, sets the alignment of its data cells.
        switch (columnKind(r.rows, c)) {
        case ColumnKind::Number: L.aligns << (Qt::AlignRight | Qt::AlignVCenter); break;
        case ColumnKind::Date: L.aligns << Qt::AlignCenter; break;
        case ColumnKind::Text: L.aligns << (Qt::AlignLeft | Qt::AlignVCenter); break;
        }
    }
    qreal total = 0;
    for (qreal w : L.widths)
        total += w;
    // Scales the widths to sum to the page width, which stretches narrow tables too. For example,
    // a total of 400 on an 800-wide page doubles every column. With no columns the total is 0, and
    // the guard skips the division.
    if (total > 0)
        for (qreal& w : L.widths)
            w *= page.width() / total;

    // The chart takes 40% of the page height, but never more than the room above the foot.
    L.chartH = std::min(page.height() * 0.4, bottom);
    Layout::Page p;
    p.titleBlock = true;
    // With no columns there is no table, so the first page holds only the title block, plus the
    // chart if there is one.
    if (n > 0) {
        int next = 0;
        const int rows = int(r.rows.size());
        for (;;) {
            // The header row and as many rows as fit under it (at least one, so the pages move on).
            const int fit = std::max(1, int(std::floor((bottom - y) / L.rowH + 1e-9)) - 1);
            p.table = true;
            p.tableTop = y;
            p.first = next;
            // With no rows, count is 0 and the loop ends on its first pass, leaving a header row
            // only.
            p.count = std::min(fit, rows - next);
            next += p.count;
            y += (p.count + 1) * L.rowH;
            if (next >= rows)
                break;
            // The page is full. Later pages start at the top with no title block.
            L.pages << p;
            p = Layout::Page();
            y = 0;
        }
    }
    if (!r.chart.isEmpty()) {
        // The chart needs a gap plus chartH below the content. If that room is missing, it starts
        // a page of its own at the top.
        if (y > 0 && bottom - (y + gap) < L.chartH) {
            L.pages << p;
            p = Layout::Page();
            y = 0;
        }
        p.chart = true;
        p.chartTop = y > 0 ? y + gap : 0;
    }
    // The last page is always appended, so there is at least one page.
    L.pages << p;
    return L;
}

void drawChart(QPainter& painter, const QRectF& target, const Report& r)
{
    // Laid out at screen size and drawn scaled, lines and text in proportion.
    const QSizeF logical(760, 380);
    QGraphicsScene scene;
    // Once added, the chart belongs to the scene and goes with it when the function returns.
    auto* chart = new QChart;
    scene.addItem(chart);
    chart->resize(logical);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundPen(Qt::NoPen);
    fillChart(chart, r.chartTitle, r.chart);
    // Axes, labels and legend are laid out when the chart's layout is first activated.
    chart->layout()->activate();
    scene.setSceneRect(QRectF(QPointF(0, 0), logical));
    // Keeps the chart's 2:1 proportions inside the target, so a target of another shape leaves
    // blank room.
    scene.render(&painter, target, scene.sceneRect(), Qt::KeepAspectRatio);
}

void paintPage(QPainter& painter, const QSizeF& page, const Report& r, const Layout& L, int index)
{
    const Layout::Page& p = L.pages.at(index);
    const qreal w = page.width();
    // Saved and restored so that this page's pen and fonts do not carry over to the caller or to
    // the next page.
    painter.save();
    // Line width is 0.2 mm whatever the device's resolution.
    painter.setPen(QPen(Qt::black, 0.2 * L.mm));
    if (p.titleBlock) {
        painter.setFont(L.titleFont);
        painter.drawText(QRectF(0, 0, w, L.titleH), Qt::AlignCenter, r.title);
        painter.setFont(L.headFont);
        qreal y = L.titleH;
        for (const QString& line : r.headerLines) {
            painter.drawText(QRectF(0, y, w, L.headLineH), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += L.headLineH;
        }
    }
    if (p.table) {
        painter.setFont(L.tableFont);
        const QFontMetricsF fm(L.tableFont, painter.device());
        // Draws every column even for a shorter row, since value(c) gives an empty cell. The text
        // is cut with an ellipsis to fit inside the padding.
        auto drawRow = [&](qreal y, const QStringList& cells, bool header) {
            qreal x = 0;
            for (int c = 0; c < L.widths.size(); ++c) {
                const QRectF cell(x, y, L.widths[c], L.rowH);
                if (header)
                    painter.fillRect(cell, QColor(225, 225, 225));
                painter.drawRect(cell);
                const QRectF inner = cell.adjusted(L.pad, 0, -L.pad, 0);
                const QString text = fm.elidedText(oneLine(cells.value(c)), Qt::ElideRight, inner.width());
                painter.drawText(inner, header ? Qt::AlignCenter : L.aligns.value(c), text);
                x += L.widths[c];
            }
        };
        drawRow(p.tableTop, r.columns, true);
        for (int i = 0; i < p.count; ++i)
            drawRow(p.tableTop + (i + 1) * L.rowH, r.rows.at(p.first + i), false);
    }
    if (p.chart)
        drawChart(painter, QRectF(0, p.chartTop, w, L.chartH), r);

    // The foot: the footer on the left, the page number on the right.
    painter.setFont(L.footFont);
    const QRectF foot(0, page.height() - L.footH, w, L.footH);
    painter.drawLine(foot.topLeft() + QPointF(0, L.footH * 0.2), foot.topRight() + QPointF(0, L.footH * 0.2));
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, r.footer);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("%1 / %2").arg(index + 1).arg(L.pages.size()));
    painter.restore();
}

} // namespace

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

int paintReport(QPainter& painter, const QSizeF& page, const Report& report,
                const std::function<bool()>& newPage)
{
    const Layout L = layOut(painter.device(), page, report);
    for (int i = 0; i < L.pages.size(); ++i) {
        // newPage runs before each page except the first. If it refuses, this returns the number
        // already painted; for example, refusing the third page returns 2.
        if (i > 0 && !newPage())
            return i;
        paintPage(painter, page, report, L, i);
    }
    return int(L.pages.size());
}

Paper reportPaper(const Report& report)
{
    return {report.title, reportPageLayout(),
            [report](QPainter& painter, const QSizeF& page, const std::function<bool()>& newPage) {
                return paintReport(painter, page, report, newPage);
            }};
}

Paper imagePaper(const QString& title, const QImage& image)
{
    // Divided by the device pixel ratio, so a high-DPI grab is placed at the size it was shown.
    const QSizeF size = image.deviceIndependentSize();
    const auto orientation = size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // The image always takes one page: newPage is ignored and the count is 1.
    return {title, layout, [image, size](QPainter& painter, const QSizeF& page, const std::function<bool()>&) {
                QSizeF fit = size;
                fit.scale(page, Qt::KeepAspectRatio);
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRectF(QPointF((page.width() - fit.width()) / 2, 0), fit), image);
                painter.restore();
                return 1;
            }};
}

QVector<QImage> pageImages(const Paper& paper, int dpi)
{
    const QRect full = paper.layout.fullRectPixels(dpi);
    const QRect paint = paper.layout.paintRectPixels(dpi);
    QVector<QImage> pages;
    QPainter painter;
    auto begin = [&] {
        QImage img(full.size(), QImage::Format_RGB32);
        // Dots per inch become dots per metre: 96 / 0.0254 ≈ 3780. The image's logical DPI, which
        // layOut reads, then matches dpi.
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::white);
        pages << img;
        painter.begin(&pages.last());
        painter.setRenderHint(QPainter::Antialiasing);
        // Each image covers the whole sheet, and the translation puts the painting's origin at the
        // printable area's corner.
        painter.translate(paint.topLeft());
        return true;
    };
    begin();
    // The painter ends on the current image before begin appends the next one. The callback always
    // returns true, so every page is painted.
    paper.paint(painter, paint.size(), [&] {
        painter.end();
        return begin();
    });
    painter.end();
    return pages;
}

QVector<QImage> reportImages(const Report& report, int dpi)
{
    return pageImages(reportPaper(report), dpi);
}

QString writePdf(const QString& path, const Paper& paper)
{
    QString error;
    writeUserFile(path, [&](QIODevice& out, QString* why) {
        QPdfWriter writer(&out);
        writer.setPageLayout(paper.layout);
        // At 300 dpi, the page size passed to paint is writer.width() by writer.height() in those
        // device units.
        writer.setResolution(300);
        writer.setTitle(paper.title);
        writer.setCreator(QStringLiteral("GARVO32"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *why = QStringLiteral("PDFを作成できませんでした。");
            return false;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        // newPage returns false when the writer cannot add a page, which stops the painting.
        paper.paint(painter, QSizeF(writer.width(), writer.height()), [&] { return writer.newPage(); });
        return painter.end();
    }, &error);
    return error;
}

QString printOn(QPrinter* printer, const Paper& paper)
{
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        return writePdf(printer->outputFileName(), paper);
    QPainter painter;
    if (!painter.begin(printer))
        return kPrinterFailed;
    painter.setRenderHint(QPainter::Antialiasing);
    paper.paint(painter, QSizeF(printer->width(), printer->height()), [&] { return printer->newPage(); });
    if (!painter.end())
        return kPrinterFailed;
    return {};
}

QString previewAndPrint(QWidget* parent, const Paper& paper)
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Falls back to the first installed printer when no default is set.
    if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        info = QPrinterInfo::availablePrinters().first();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageLayout(paper.layout);
    printer.setDocName(paper.title);
    printer.setCreator(QStringLiteral("GARVO32"));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("%1 - 印刷プレビュー").arg(paper.title));
    dialog.resize(paper.layout.orientation() == QPageLayout::Landscape ? QSize(1100, 820) : QSize(820, 900));
    // The tool bar's buttons take no keyboard focus: Ctrl+P prints from the keyboard.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    // The action is matched by its translated text, so it is found in the running language. Only
    // an action without a shortcut gets Ctrl+P.
    for (QAction* a : dialog.findChildren<QAction*>())
        if (a->text() == print && a->shortcut().isEmpty())
            a->setShortcut(QKeySequence::Print);
    // Called for the preview and once more for the print itself; what the
    // last call says is what the print came to.
    QString error;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* p) { error = printOn(p, paper); });
    // A cancelled dialog returns an empty string, even if painting the preview failed.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return error;
}

} // namespace ui::qt
