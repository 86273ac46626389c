#pragma once
// The main menu: the hub that opens every task screen and holds the session
// values (database path and account type) in two hidden fields.
#include "ui/screen.h"

namespace app {

class MenuScreen : public ui::Screen {
public:
    explicit MenuScreen(ui::Desktop& d);
    void onActivate() override;
    void onClick(const QString& control) override;
    void onDblClick(const QString& control) override;
    bool onQueryClose() override;
};

} // namespace app
