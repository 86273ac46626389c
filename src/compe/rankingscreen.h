#pragma once
// The season ranking screen frmRANKING: the members' competition records of a
// year added up into points by rank (compe/standings.h), wins, average net and
// best gross, ranked, as a list, a CSV file and a printed report. The point
// list is kept in the database for the next time.

#include "data/database.h"
#include "ui/screen.h"

namespace compe {

class RankingScreen : public ui::Screen {
public:
    explicit RankingScreen(ui::Desktop& d);
    void onLoad() override;
    void onUnload() override;
    void onLostFocus(const QString& control) override;
    void onClick(const QString& control) override;

private:
    void calculate();
    void keepPoints(const QString& points);
    void clearResult();
    bool somethingToPut();
    void printRanking();

    db::Connection conn;
    QString storedPoints;     // the point list as the database keeps it; empty: none kept
    // What the grid was worked out from; empty when it shows nothing.
    QString shownYear, shownPoints;
};

} // namespace compe
