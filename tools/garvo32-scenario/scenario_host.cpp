/*
 * Replaces the desktop's windows for a scenario: message boxes and prints are appended to deques
 * for the runner to check, and questions and file dialogs take their answers from queues. The
 * first question met with an empty queue leaves an error, which takeError hands over and clears.
 */
#include "scenario_host.h"

#include "ui/screen.h"

namespace scenario {

bool ScenarioShell::messageBox(ui::Screen* owner, const QString& text, bool question, bool exclamation)
{
    Q_UNUSED(owner);
    boxes.push_back({text, question, exclamation});
    // Plain notices count as acknowledged; only questions use up a queued answer.
    if (!question)
        return true;
    if (answers.empty()) {
        // Cancel keeps the program going; the runner fails the line that asked.
        if (error.isEmpty())
            error = QStringLiteral("a question with no queued answer: \"%1\"").arg(text);
        return false;
    }
    const bool ok = answers.front();
    answers.pop_front();
    return ok;
}

QString ScenarioShell::print(ui::Screen* screen)
{
    // A null screen is recorded with an empty id.
    prints.push_back({screen ? screen->id() : QString(), std::nullopt});
    return {};
}

QString ScenarioShell::printReport(ui::Screen* owner, const ui::Report& report)
{
    prints.push_back({owner ? owner->id() : QString(), report});
    return {};
}

QString ScenarioShell::fileDialog(ui::Screen* owner, const ui::FileRequest& request)
{
    Q_UNUSED(owner);
    if (fileAnswers.empty()) {
        // A cancelled dialog keeps the program going; the runner fails the line that asked.
        if (error.isEmpty())
            error = request.save ? QStringLiteral("a file dialog (save, \"%1\") with no queued answer").arg(request.suggestedName)
                                 : QStringLiteral("a file dialog (open) with no queued answer");
        return {};
    }
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QDate ScenarioShell::today()
{
    // The date from setToday wins while it is valid; the default invalid date falls back to the
    // clock.
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

QString ScenarioShell::takeError()
{
    QString e;
    e.swap(error);
    return e;
}

} // namespace scenario
