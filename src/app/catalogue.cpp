/*
 * Each screen id is tied to a factory that builds its screen class on the desktop it is given:
 * five screens here, then those that the master, score, compe and analysis catalogues add.
 */
#include "app/catalogue.h"
#include "analysis/catalogue.h"
#include "app/dbmaintenance.h"
#include "app/login.h"
#include "app/menu.h"
#include "app/password.h"
#include "app/version.h"
#include "compe/catalogue.h"
#include "master/catalogue.h"
#include "score/catalogue.h"
#include "ui/desktop.h"

namespace app {

template <class T>
static void add(ui::Desktop& d, const char* id)
{
    // The lambda captures nothing, so each call makes a fresh screen.
    d.registerScreen(QString::fromLatin1(id), [](ui::Desktop& desk) { return std::make_unique<T>(desk); });
}

void registerScreens(ui::Desktop& d)
{
    add<LoginScreen>(d, "frmPASSWORD");
    add<MenuScreen>(d, "frmMENU");
    add<VersionScreen>(d, "frmVERSION");
    add<PasswordScreen>(d, "frmPASSMTN");
    add<DbMaintenanceScreen>(d, "frmDB");
    master::registerScreens(d);
    score::registerScreens(d);
    compe::registerScreens(d);
    analysis::registerScreens(d);
}

} // namespace app
