#pragma once
// The version screen: the program's name, version and dates.
#include "ui/screen.h"

namespace app {

class VersionScreen : public ui::Screen {
public:
    explicit VersionScreen(ui::Desktop& d);
    void onClick(const QString& control) override;
    void onDblClick(const QString& control) override;
};

} // namespace app
