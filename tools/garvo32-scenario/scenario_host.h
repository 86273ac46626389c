#pragma once
// The desktop's outer world for a scenario: no windows. Message boxes and
// prints are recorded for the scenario to check, questions take their answer
// from a queue, and the clock gives the scenario's date.

#include "ui/desktop.h"

#include <QDate>
#include <QString>
#include <deque>
#include <optional>

namespace scenario {

struct MessageBox {
    QString text;
    bool question = false;
    bool exclamation = false;
};

// A print: a screen's image, or a report of that screen.
struct Print {
    QString screen;
    std::optional<ui::Report> report;
};

class ScenarioShell : public ui::Shell {
public:
    bool messageBox(ui::Screen* owner, const QString& text, bool question, bool exclamation) override;
    QString print(ui::Screen* screen) override;
    QString fileDialog(ui::Screen* owner, const ui::FileRequest& request) override;
    QString printReport(ui::Screen* owner, const ui::Report& report) override;
    QDate today() override;
    void quit() override { hasQuit = true; }

    void setToday(const QDate& d) { fixedToday = d; }
    void queueAnswer(bool ok) { answers.push_back(ok); }

    // What the program showed and the scenario has not checked yet, oldest first.
    std::deque<MessageBox> boxes;
    std::deque<Print> prints;
    std::deque<bool> answers;      // queued answers, true for OK
    std::deque<QString> fileAnswers; // queued file dialog answers: absolute paths, "" for Cancel
    bool hasQuit = false;

    // Why the last user action went wrong behind the desktop's back (a
    // question nobody had answered); cleared by taking it.
    QString takeError();

private:
    QDate fixedToday;              // invalid: the real date
    QString error;
};

} // namespace scenario
