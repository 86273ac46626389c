#pragma once
// The real window of a screen: a widget per control of its form, placed by the
// form's twips, bound both ways. Widget edits flow into the form at once; the
// form flows back into the widgets after each user action. Focus moves, clicks,
// choices, double clicks, activation and the close box go to the desktop.
//
// The controls lie on a page of the form's full size inside a scroll area: a
// window that fits the screen shows the whole page at its fixed size, one that
// does not is made as large as the screen allows and scrolls.

#include "ui/form.h"

#include <QHash>
#include <QImage>
#include <QWidget>

class QKeyEvent;
class QScrollArea;

namespace ui {
class Desktop;
class Screen;
}

namespace ui::qt {

class QtShell;

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    // desktop may be null: a window that only shows the form (for pictures).
    ScreenWindow(Screen& screen, Desktop* desktop, QtShell* shell = nullptr);

    Screen& screen() { return scr; }
    QWidget* widgetFor(const QString& control) const { return widgets.value(control); }
    // Brings every widget up to date with the form, and the focus with the form's focus.
    void syncFromForm(bool active);
    // The screen is going: the window lets go of its form (its grids show no
    // rows any more) and takes no input, for the events still on their way to it.
    void release();

    // The window's client area at the form's full size, which holds the controls.
    QWidget* page() const { return pg; }
    // Fixes the window's size: the page's size, cut to `room` where it does not fit.
    void fitInto(const QSize& room);
    // The picture of the whole window as the form lays it out, scrolled or not;
    // `scale` > 1 draws it with that many pixels to each of the screen's.
    QImage image(qreal scale = 1) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* build(Control& c);
    void watch(QWidget* w, const QString& name);
    QString controlOf(QObject* o) const;
    bool keyPressed(QKeyEvent* event);
    void scrollIntoView(QWidget* w);

    Screen& scr;
    Desktop* desk;
    QtShell* shell;
    QWidget* pg;
    QScrollArea* scroller;
    QHash<QString, QWidget*> widgets;
    QHash<QString, int> gridVersions;
    // What each chart shows now (its title and series), to redraw only on a change.
    struct ChartShown {
        QString title;
        QVector<Series> series;
        bool operator==(const ChartShown&) const = default;
    };
    QHash<QString, ChartShown> charts;
    bool applying = false;
};

} // namespace ui::qt
