#include "analysis/catalogue.h"
#include "ui/desktop.h"

namespace analysis {

void registerScreens(ui::Desktop& d)
{
    Q_UNUSED(d);
}

} // namespace analysis
