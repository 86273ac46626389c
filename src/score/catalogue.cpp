#include "score/catalogue.h"
#include "ui/desktop.h"

namespace score {

void registerScreens(ui::Desktop& d)
{
    Q_UNUSED(d);
}

} // namespace score
