#include "scenario_host.h"

#include "ui/screen.h"

namespace scenario {

bool ScenarioShell::messageBox(ui::Screen* owner, const QString& text, bool question, bool exclamation)
{
    Q_UNUSED(owner);
    boxes.push_back({text, question, exclamation});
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
    prints.push_back(screen ? screen->id() : QString());
    return {};
}

QDate ScenarioShell::today()
{
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

QString ScenarioShell::takeError()
{
    QString e;
    e.swap(error);
    return e;
}

} // namespace scenario
