#pragma once
// The desktop's outer world in real Qt windows: one window per open screen,
// message boxes, the default printer and the clock.

#include "ui/desktop.h"

#include <QHash>

namespace ui::qt {

class ScreenWindow;

class QtShell : public Shell {
public:
    void setDesktop(Desktop* d) { desktop = d; }

    bool messageBox(Screen* owner, const QString& text, bool question, bool exclamation) override;
    QString print(Screen* screen) override;
    QDate today() override;
    void quit() override;
    void screenLoaded(Screen* s) override;
    void screenUnloaded(Screen* s) override;
    void screenActivated(Screen* s) override;
    void refresh() override;

    ScreenWindow* windowOf(Screen* s) const { return windows.value(s); }

private:
    Desktop* desktop = nullptr;
    QHash<Screen*, ScreenWindow*> windows;
};

// Prints an image on one page of the default printer; returns why it could not, or "".
QString printImage(const QImage& image);
// The small picture shown on the login, the menu and the version screen (90 by 18 pixels).
QPixmap logoPixmap();

} // namespace ui::qt
