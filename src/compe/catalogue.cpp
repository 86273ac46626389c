#include "compe/catalogue.h"
#include "ui/desktop.h"

namespace compe {

void registerScreens(ui::Desktop& d)
{
    Q_UNUSED(d);
}

} // namespace compe
