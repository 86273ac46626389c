#pragma once
namespace ui { class Desktop; }
namespace score {
// Registers the screens of this subsystem with the desktop.
void registerScreens(ui::Desktop& desktop);
}
