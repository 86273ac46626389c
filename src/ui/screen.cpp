#include "ui/screen.h"
#include "ui/desktop.h"

namespace ui {

namespace {
const QString kPrintQuestion = QStringLiteral("画面イメージをプリンター出力します。");
}

Screen::Screen(Desktop& d, const QString& id) : desktop(d)
{
    form.id = id;
}

Screen::~Screen() = default;

void Screen::tell(const QString& text, bool exclamation)
{
    desktop.shell().messageBox(this, text, false, exclamation);
}

bool Screen::ask(const QString& text, bool exclamation)
{
    return desktop.shell().messageBox(this, text, true, exclamation);
}

void Screen::setFocus(const QString& control)
{
    desktop.requestFocus(this, control);
}

void Screen::setFocus(const QString& screenId, const QString& control)
{
    if (Screen* s = desktop.find(screenId))
        desktop.requestFocus(s, control);
}

void Screen::setFocusSelected(const QString& control)
{
    form.selectOnFocus = control;
    setFocus(control);
}

Screen* Screen::show(const QString& screenId)
{
    return desktop.show(screenId);
}

Screen* Screen::screen(const QString& screenId) const
{
    return desktop.find(screenId);
}

void Screen::close()
{
    desktop.close(this);
}

void Screen::closeScreen(const QString& screenId)
{
    if (Screen* s = desktop.find(screenId))
        desktop.close(s);
}

void Screen::endProgram()
{
    desktop.endProgram();
}

QDate Screen::today() const
{
    return desktop.shell().today();
}

QString Screen::databasePath() const
{
    const Screen* menu = desktop.find(QStringLiteral("frmMENU"));
    return menu ? menu->form.text(QStringLiteral("txtDB")) : QString();
}

QString Screen::accountType() const
{
    const Screen* menu = desktop.find(QStringLiteral("frmMENU"));
    return menu ? menu->form.text(QStringLiteral("txtACCOUNT")) : QString();
}

void Screen::printImage()
{
    const QString why = desktop.shell().print(this);
    if (!why.isEmpty())
        tell(why, true);
}

void Screen::printWithQuestion()
{
    if (ask(kPrintQuestion))
        printImage();
}

void Screen::printOnBackgroundDblClick()
{
    if (accountType() == QLatin1String("SYSTEM"))
        printWithQuestion();
}

} // namespace ui
