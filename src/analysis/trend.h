#pragma once
// The score trend screen frmSUII: a member's 18-hole rounds with a gross in a
// period, newest first in the grid, and the chart of the gross, its average
// over five rounds and the putts, oldest first; as a CSV file and a printed
// report with the chart and the table.

#include "data/database.h"
#include "ui/screen.h"

namespace analysis {

// One round as the chart takes it.
struct TrendRound {
    QString date;      // as stored
    QString gross;     // SC_SG, numeric
    QString putts;     // SC_TG, as stored
};

// The chart's series "グロス", "平均5" and "パット" from the rounds oldest
// first: the gross of each round; from the fifth round on, the average of
// that round's gross and the four before it, to two decimals; the putts where
// they are numeric. A round whose date is no calendar day has no points.
QVector<ui::Series> trendSeries(const QList<TrendRound>& oldestFirst);

class TrendScreen : public ui::Screen {
public:
    explicit TrendScreen(ui::Desktop& d);
    void onLoad() override;
    void onUnload() override;
    void onLostFocus(const QString& control) override;
    void onClick(const QString& control) override;

private:
    void showRounds();
    void clearResult();
    bool somethingToPut();
    void printTrend();

    db::Connection conn;
    // The fields the grid and chart were made from; shown false: nothing shows.
    bool shown = false;
    QString shownMember, shownFrom, shownTo;
};

} // namespace analysis
