/*
 * Registers frmSCORE with the desktop; its factory builds a new ScoreCardScreen on each call.
 */
#include "score/catalogue.h"
#include "score/scorecard.h"
#include "ui/desktop.h"

namespace score {

void registerScreens(ui::Desktop& d)
{
    d.registerScreen(QStringLiteral("frmSCORE"), [](ui::Desktop& desk) { return std::make_unique<ScoreCardScreen>(desk); });
}

} // namespace score
