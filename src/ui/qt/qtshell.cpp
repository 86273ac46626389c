#include "ui/qt/qtshell.h"
#include "ui/qt/window.h"
#include "ui/qt/snapshot.h"
#include "ui/qt/reportprint.h"
#include "ui/userfile.h"

#include <QApplication>
#include <algorithm>
#include <QFileDialog>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>

namespace ui::qt {

bool QtShell::messageBox(Screen* owner, const QString& text, bool question, bool exclamation)
{
    QWidget* parent = owner ? windows.value(owner) : nullptr;
    QMessageBox box(exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QStringLiteral("GARVO32"), text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    if (question)
        box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok;
}

QString QtShell::print(Screen* screen)
{
    ScreenWindow* w = windows.value(screen);
    // Drawn at three times its size, so that its text stays sharp on paper.
    return printPaper(screen, imagePaper(screen->form.caption, w ? w->image(3) : snapshot(*screen)));
}

QString QtShell::fileDialog(Screen* owner, const FileRequest& r)
{
    QFileDialog dialog(owner ? windows.value(owner) : nullptr,
                       r.save ? QStringLiteral("名前を付けて保存") : QStringLiteral("ファイルを開く"),
                       r.folder, r.filter);
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (r.save && !r.suggestedName.isEmpty()) {
        dialog.selectFile(r.suggestedName);
        dialog.setDefaultSuffix(QFileInfo(r.suggestedName).suffix());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

QString QtShell::printReport(Screen* owner, const Report& report)
{
    return printPaper(owner, reportPaper(report));
}

QString QtShell::printPaper(Screen* owner, const Paper& paper)
{
    const bool printers = hasPrinter ? hasPrinter() : !QPrinterInfo::availablePrinterNames().isEmpty();
    if (printers)
        return previewAndPrint(owner ? windows.value(owner) : nullptr, paper);
    if (!owner || !owner->ask(QStringLiteral("プリンターが設定されていません。PDFファイルに保存しますか？")))
        return {};
    const QString file = owner->askSaveFile(fileNameFrom(paper.title) + QStringLiteral(".pdf"), QString(),
                                            QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return {};
    return writePdf(file, paper);
}

QDate QtShell::today()
{
    return QDate::currentDate();
}

void QtShell::quit()
{
    QCoreApplication::quit();
}

QMargins QtShell::frameMargins() const
{
    // The window manager's frame is known once a window has been shown with it.
    for (ScreenWindow* w : windows)
        if (w->isVisible() && w->frameGeometry() != w->geometry())
            return {w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
                    w->frameGeometry().right() - w->geometry().right(),
                    w->frameGeometry().bottom() - w->geometry().bottom()};
    // Before that, room for a common title bar and border.
    return {4, 32, 4, 4};
}

void QtShell::screenLoaded(Screen* s)
{
    auto* w = new ScreenWindow(*s, desktop, this);
    windows.insert(s, w);
    // The window beside which this one opens: the one in front when it opened.
    ScreenWindow* from = desktop && desktop->active() ? windows.value(desktop->active()) : nullptr;
    if (const Opening* o = desktop ? desktop->opening(s) : nullptr) {
        // A dialog of its owner's window: it stays in front of it, and the owner takes no input meanwhile.
        if (ScreenWindow* owner = windows.value(desktop->find(o->owner))) {
            w->setParent(owner, w->windowFlags() | Qt::Dialog);
            w->setWindowModality(Qt::WindowModal);
            from = owner;
        }
    }
    QScreen* screen = from ? from->QWidget::screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen->availableGeometry();
    const QMargins m = frameMargins();
    // A window larger than the screen's room opens as large as that room and scrolls.
    w->fitInto(avail.size().shrunkBy(m));
    const QSize outer = w->size().grownBy(m);

    QPoint at;   // the frame's top-left corner
    switch (s->form.placement) {
    case Placement::TopLeft:
        at = avail.topLeft();
        break;
    case Placement::Beside:
        if (from) {
            at = from->frameGeometry().topRight() + QPoint(4, 0);
            break;
        }
        [[fallthrough]];
    case Placement::Center:
        at = avail.center() - QPoint(outer.width() / 2, outer.height() / 2);
        break;
    }
    // The whole frame, title bar first, on the screen.
    at.setX(std::max(avail.left(), std::min(at.x(), avail.left() + avail.width() - outer.width())));
    at.setY(std::max(avail.top(), std::min(at.y(), avail.top() + avail.height() - outer.height())));
    w->move(at);
}

bool QtShell::acceptsActivation(Screen* s)
{
    if (requested == s) {
        requested = nullptr;
        return true;
    }
    // A request not answered within a second is not waited for any longer.
    return !requested || requestedAt.elapsed() > 1000;
}

void QtShell::screenUnloaded(Screen* s)
{
    if (requested == s)
        requested = nullptr;
    if (ScreenWindow* w = windows.take(s)) {
        // The window goes after the events already on their way to it; the
        // screen and its form go at once.
        w->release();
        w->hide();
        w->deleteLater();
    }
}

void QtShell::screenActivated(Screen* s)
{
    if (ScreenWindow* w = windows.value(s)) {
        w->syncFromForm(false);
        w->show();
        w->raise();
        if (!w->isActiveWindow()) {
            requested = s;
            requestedAt.start();
            w->activateWindow();
        }
    }
}

void QtShell::refresh()
{
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (!it.value()->isVisible())
            it.value()->show();
        it.value()->syncFromForm(desktop && desktop->active() == it.key());
    }
}

void QtShell::busyBegin(Screen* owner, const QString& what)
{
    if (busy.depth++ > 0)
        return;
    busy.what = what;
    busy.owner = owner ? windows.value(owner) : nullptr;
    busy.since.start();
    busy.painted.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor changes now, not when the work is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtShell::busyStep(qint64 done, qint64 total)
{
    // Work calls this often: look at the clock only, unless a twentieth of a second has passed.
    if (busy.depth == 0 || busy.painted.elapsed() < 50)
        return;
    busy.painted.start();
    if (!busy.dialog && busy.since.elapsed() >= 1000) {
        busy.dialog = new QProgressDialog(busy.what, QString(), 0, 0, busy.owner);
        busy.dialog->setWindowTitle(QStringLiteral("GARVO32"));
        busy.dialog->setWindowModality(Qt::ApplicationModal);
        busy.dialog->setMinimumDuration(0);
        busy.dialog->setAutoClose(false);
        busy.dialog->setAutoReset(false);
        busy.dialog->show();
    }
    if (busy.dialog) {
        // The dialog counts in int: a thousandth of the work at a time.
        if (total > 0) {
            busy.dialog->setMaximum(1000);
            busy.dialog->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
        } else {
            busy.dialog->setMaximum(0);
            busy.dialog->setValue(0);
        }
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtShell::busyEnd()
{
    if (busy.depth == 0 || --busy.depth > 0)
        return;
    delete busy.dialog;
    QApplication::restoreOverrideCursor();
}

QImage snapshot(Screen& screen)
{
    ScreenWindow w(screen, nullptr);
    w.syncFromForm(false);
    w.show();
    // Let the widgets finish their deferred layout (a text box's scroll bars) before the picture.
    QCoreApplication::sendPostedEvents();
    QImage img = w.image();
    w.hide();
    return img;
}

QPixmap logoPixmap()
{
    QPixmap pm(90, 18);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 90, 0);
    g.setColorAt(0, QColor(0, 96, 32));
    g.setColorAt(1, QColor(120, 200, 90));
    p.fillRect(pm.rect(), g);
    // A flag on the green.
    p.setPen(QColor(255, 255, 255));
    p.drawLine(6, 3, 6, 15);
    p.fillRect(QRect(7, 3, 6, 4), QColor(230, 30, 30));
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(10, 14), 1, 1);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(18, 0, 72, 18), Qt::AlignCenter, QStringLiteral("GARVO32"));
    return pm;
}

} // namespace ui::qt
