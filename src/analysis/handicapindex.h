#pragma once
// The handicap screen frmHDCP: a member's handicap index on an as-of date,
// worked out from the member's rated 18-hole score cards (analysis/handicap.h),
// with the scores it is taken from, and written into the member's handicap
// (MB_HDCP) on request.

#include "analysis/handicap.h"
#include "data/database.h"
#include "ui/screen.h"

#include <optional>

namespace analysis {

// The member's scores that count on the as-of day: 18-hole cards dated on or
// before it whose route has a rating, by date and then number, with the name
// of each card's golf course (its code when it has none) in *golfNames.
// False, with the engine's message, when the read failed.
bool readCountingScores(db::Connection& conn, const QString& memberCode, const QDate& asOf,
                        QList<whs::Score>* scores, QHash<QString, QString>* golfNames, QString* error);

class HandicapScreen : public ui::Screen {
public:
    explicit HandicapScreen(ui::Desktop& d);

    void onLoad() override;
    void onUnload() override;
    void onLostFocus(const QString& control) override;
    void onClick(const QString& control) override;

private:
    void memberLeft();
    void dateLeft();
    void clearResult();
    void calculate();
    void registerIndex();
    bool calculated();
    void writeCsv();
    void printList();

    db::Connection conn;
    QString shownMember, shownDate;    // what the fields held when last left
};

} // namespace analysis
