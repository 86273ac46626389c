#pragma once
// The desktop's outer world for a scenario: no windows. Message boxes and
// prints are recorded for the scenario to check, questions take their answer
// from a queue, and the clock gives the scenario's date.

#include "ui/desktop.h"

#include <QDate>
#include <QString>
#include <deque>

namespace scenario {

struct MessageBox {
    QString text;
    bool question = false;
    bool exclamation = false;
};

class ScenarioShell : public ui::Shell {
public:
    bool messageBox(ui::Screen* owner, const QString& text, bool question, bool exclamation) override;
    QString print(ui::Screen* screen) override;
    QDate today() override;
    void quit() override { hasQuit = true; }

    void setToday(const QDate& d) { fixedToday = d; }
    void queueAnswer(bool ok) { answers.push_back(ok); }

    // What the program showed and the scenario has not checked yet, oldest first.
    std::deque<MessageBox> boxes;
    std::deque<QString> prints;    // screen ids
    std::deque<bool> answers;      // queued answers, true for OK
    bool hasQuit = false;

    // Why the last user action went wrong behind the desktop's back (a
    // question nobody had answered); cleared by taking it.
    QString takeError();

private:
    QDate fixedToday;              // invalid: the real date
    QString error;
};

} // namespace scenario
