/*
 * Gives the desktop a factory for each of the four analysis screens, keyed by its form name; each
 * factory builds a new screen tied to the desktop it is handed, so calling registerScreens again
 * just registers the same four factories again.
 */
#include "analysis/catalogue.h"
#include "analysis/history.h"
#include "analysis/aggregation.h"
#include "analysis/handicapindex.h"
#include "analysis/trend.h"
#include "ui/desktop.h"

namespace analysis {

void registerScreens(ui::Desktop& d)
{
    d.registerScreen(QStringLiteral("frmSYUKEI"), [](ui::Desktop& desk) { return std::make_unique<AggregationScreen>(desk); });
    d.registerScreen(QStringLiteral("frmMRIREKI"), [](ui::Desktop& desk) { return std::make_unique<HistoryScreen>(desk); });
    d.registerScreen(QStringLiteral("frmHDCP"), [](ui::Desktop& desk) { return std::make_unique<HandicapScreen>(desk); });
    d.registerScreen(QStringLiteral("frmSUII"), [](ui::Desktop& desk) { return std::make_unique<TrendScreen>(desk); });
}

} // namespace analysis
