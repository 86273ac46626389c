#pragma once
// Every screen of the program by its id.
namespace ui { class Desktop; }

namespace app {
void registerScreens(ui::Desktop& desktop);
constexpr const char* kFirstScreen = "frmPASSWORD";
}
