#pragma once
// The aggregation screen: the stored rounds of a golf course and a member
// ("**" for every one), how many match, and for the latest five and for all
// of them the gross and putt figures and the six hole counts.

#include "data/database.h"
#include "ui/screen.h"

namespace analysis {

class Tally;

class AggregationScreen : public ui::Screen {
public:
    explicit AggregationScreen(ui::Desktop& d);
    void onLoad() override;
    void onUnload() override;
    void onLostFocus(const QString& control) override;
    void onClick(const QString& control) override;

private:
    // The name beside a code field: "全データ" for "**", the name found, or "該当データ無し".
    void showName(const QString& codeField, const QString& nameLabel, const QString& table,
                  const QString& keyColumn, const QString& nameColumn);
    void aggregate();
    void showTally(qint64 total, const Tally& tally);
    void writeCsv();
    void clear();

    db::Connection conn;
};

} // namespace analysis
