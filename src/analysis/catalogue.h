#pragma once
namespace ui { class Desktop; }
namespace analysis {
// Registers the screens of this subsystem with the desktop.
void registerScreens(ui::Desktop& desktop);
}
