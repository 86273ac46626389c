#pragma once
// The session values of a login and the end of the program.
#include <QString>

namespace ui { class Screen; }

namespace app {

inline const QString kBuiltInPassword = QStringLiteral("QERNAX");
inline const QString kSystemAccount = QStringLiteral("SYSTEM");
inline const QString kMemberAccount = QStringLiteral("MEMBER");
// The control record that holds the registered password.
inline const QString kPasswordCode = QStringLiteral("91");

// "システムを終了します。" with OK and Cancel; OK ends the program at once.
// Returns true when the program ended.
bool askEndProgram(ui::Screen& from);

} // namespace app
