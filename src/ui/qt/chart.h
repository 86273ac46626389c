#pragma once
// A chart control's picture in Qt Charts: one line per series with its points
// marked, dates on the x axis where the series hold dates. Used by the
// window's chart and by printed reports alike.

#include "ui/form.h"

class QChart;

namespace ui::qt {

// Replaces what the chart shows. Fonts are given in pixels, so that the chart
// keeps its proportions when it is drawn scaled onto paper.
void fillChart(QChart* chart, const QString& title, const QVector<Series>& series);

} // namespace ui::qt
