#pragma once
// The desktop's outer world in real Qt windows: one window per open screen,
// message boxes, the default printer and the clock.

#include "ui/desktop.h"
#include "ui/qt/reportprint.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QProgressDialog>
#include <functional>

namespace ui::qt {

class ScreenWindow;

class QtShell : public Shell {
public:
    void setDesktop(Desktop* d) { desktop = d; }

    bool messageBox(Screen* owner, const QString& text, bool question, bool exclamation) override;
    // The screen's image on one A4 page, through the preview and the print
    // dialog as a report goes.
    QString print(Screen* screen) override;
    QString fileDialog(Screen* owner, const FileRequest& request) override;
    QString printReport(Screen* owner, const Report& report) override;
    // Whether a printer is installed (tests put the preview on a machine without one).
    std::function<bool()> hasPrinter;
    QDate today() override;
    void quit() override;
    void screenLoaded(Screen* s) override;
    void screenUnloaded(Screen* s) override;
    void screenActivated(Screen* s) override;
    void refresh() override;
    // A busy cursor at once; past a second of work, a progress dialog over
    // the screen's window, painted as the work goes on (user input waits).
    void busyBegin(Screen* owner, const QString& what) override;
    void busyStep(qint64 done, qint64 total) override;
    void busyEnd() override;

    ScreenWindow* windowOf(Screen* s) const { return windows.value(s); }

    // Whether a window that the windowing system has just activated is the user's
    // choice. Activations asked for by the program arrive later as events; one
    // that arrives for another window while the program's own request is still
    // on its way is a stale one and must not turn the desktop back to that window.
    bool acceptsActivation(Screen* s);

private:
    // The preview and the print dialog, where the printer is picked (a PDF
    // file is one of the choices); with no printer installed the user is told
    // so and may save a PDF file instead.
    QString printPaper(Screen* owner, const Paper& paper);
    // The frame that the window manager puts round a window.
    QMargins frameMargins() const;

    Desktop* desktop = nullptr;
    Screen* requested = nullptr;
    QElapsedTimer requestedAt;
    QHash<Screen*, ScreenWindow*> windows;

    struct BusyWork {
        int depth = 0;
        QString what;
        QPointer<QWidget> owner;
        QElapsedTimer since;        // when the outermost work began
        QElapsedTimer painted;      // when the windows were last painted
        QPointer<QProgressDialog> dialog;
    } busy;
};

// The small picture shown on the login, the menu and the version screen (90 by 18 pixels).
QPixmap logoPixmap();

} // namespace ui::qt
