/*
 * Rebuilds a QChart from scratch out of the form's series. It drops the old series and axes,
 * derives bounds over every point of every series, and picks a date axis when any series holds
 * dates. It then adds one marked line per series, attached to both axes.
 */
#include "ui/qt/chart.h"

#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace ui::qt {

namespace {

QFont pixelFont(int px, bool bold = false)
{
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

double msecsOf(double julianDay)
{
    return double(QDate::fromJulianDay(qint64(julianDay)).startOfDay().toMSecsSinceEpoch());
}

} // namespace

void fillChart(QChart* chart, const QString& title, const QVector<Series>& series)
{
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) {
        // removeAxis hands the axis back to the caller, so it is deleted here.
        chart->removeAxis(a);
        delete a;
    }
    chart->setTitle(title);
    chart->setTitleFont(pixelFont(14, true));
    chart->legend()->setFont(pixelFont(12));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(!series.isEmpty());
    chart->setMargins(QMargins(4, 4, 4, 4));

    // One dated series makes the whole x axis dates, and every series' x is then read as a Julian
    // day.
    const bool dates = std::any_of(series.begin(), series.end(), [](const Series& s) { return s.dates; });
    double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
    for (const Series& s : series)
        for (const QPointF& p : s.points) {
            xmin = std::min(xmin, p.x());
            xmax = std::max(xmax, p.x());
            ymin = std::min(ymin, p.y());
            ymax = std::max(ymax, p.y());
        }
    // With no points at all xmin is still infinite; a one-unit placeholder range stands in.
    const bool empty = !std::isfinite(xmin);
    if (empty) {
        xmin = dates ? double(QDate::currentDate().toJulianDay()) : 0;
        xmax = xmin + 1;
        ymin = 0;
        ymax = 1;
    }

    QAbstractAxis* xAxis;
    if (dates) {
        auto* ax = new QDateTimeAxis;
        // Days within one year are labelled month/day, the year standing under the axis.
        const QDate first = QDate::fromJulianDay(qint64(xmin)), last = QDate::fromJulianDay(qint64(xmax));
        if (first.year() == last.year()) {
            ax->setFormat(QStringLiteral("M/d"));
            ax->setTitleText(QStringLiteral("%1年").arg(first.year()));
            ax->setTitleFont(pixelFont(11));
        } else {
            ax->setFormat(QStringLiteral("yyyy/M/d"));
        }
        // One day either side, so that the first and the last point stand clear of the frame.
        ax->setRange(QDateTime::fromMSecsSinceEpoch(qint64(msecsOf(xmin - 1))),
                     QDateTime::fromMSecsSinceEpoch(qint64(msecsOf(xmax + 1))));
        // The range spans xmax - xmin + 2 days, so short spans get one tick per day: points on one
        // day give 3 ticks, two days apart give 5; wider spans stay at 5.
        ax->setTickCount(std::clamp(int(xmax - xmin) + 3, 2, 5));
        xAxis = ax;
    } else {
        auto* ax = new QValueAxis;
        // All points at one x would give an empty range, so it is widened by 1.
        ax->setRange(xmin, xmax > xmin ? xmax : xmin + 1);
        ax->applyNiceNumbers();
        ax->setLabelFormat(QStringLiteral("%g"));
        xAxis = ax;
    }
    auto* yAxis = new QValueAxis;
    // A tenth of the span either side: y from 10 to 30 gives 8 to 32 before nice numbers; flat
    // data gets 1 either side.
    const double pad = ymax > ymin ? (ymax - ymin) * 0.1 : 1;
    yAxis->setRange(ymin - pad, ymax + pad);
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat(QStringLiteral("%g"));
    for (QAbstractAxis* a : {xAxis, static_cast<QAbstractAxis*>(yAxis)})
        a->setLabelsFont(pixelFont(11));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    for (const Series& s : series) {
        auto* line = new QLineSeries;
        line->setName(s.name);
        line->setPointsVisible(true);
        for (const QPointF& p : s.points)
            line->append(dates ? msecsOf(p.x()) : p.x(), p.y());
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
}

} // namespace ui::qt
