#pragma once
// The picture of a screen's real window as it shows now, built offscreen.
#include <QImage>

namespace ui { class Screen; }

namespace ui::qt {
QImage snapshot(Screen& screen);
}
