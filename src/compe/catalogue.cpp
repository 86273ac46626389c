/*
 * Registers the three competition screens with the desktop under their form ids. Each entry is a
 * factory that builds a new screen bound to the desktop it is given.
 */
#include "compe/catalogue.h"
#include "compe/competition.h"
#include "compe/rankingscreen.h"
#include "compe/resultscreen.h"
#include "ui/desktop.h"

namespace compe {

void registerScreens(ui::Desktop& d)
{
    d.registerScreen(QStringLiteral("frmCPMTN"), [](ui::Desktop& desk) { return std::make_unique<CompetitionScreen>(desk); });
    d.registerScreen(QStringLiteral("frmCPSEISEKI"), [](ui::Desktop& desk) { return std::make_unique<ResultScreen>(desk); });
    d.registerScreen(QStringLiteral("frmRANKING"), [](ui::Desktop& desk) { return std::make_unique<RankingScreen>(desk); });
}

} // namespace compe
