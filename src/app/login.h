#pragma once
// The login screen: the password decides the account type, and the database
// path is computed from the current directory at each press of OK.
#include "ui/screen.h"

namespace app {

class LoginScreen : public ui::Screen {
public:
    explicit LoginScreen(ui::Desktop& d);
    void onLoad() override;
    void onClick(const QString& control) override;

private:
    void check();
};

} // namespace app
