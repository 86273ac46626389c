#pragma once
// The golf course code field of the screens that name a route (the score
// card, the course ratings): the golf course's name beside the code and its
// nine-hole courses offered in the course boxes.

#include "data/database.h"
#include "ui/form.h"

#include <optional>

namespace regist {

inline const QString kGolfUnknown = QStringLiteral("該当データ無し");
// The most characters of a course name (CS_COURCE).
inline constexpr int kCourseNameLength = 10;

// Empties the course boxes (texts and lists) and looks the golf course code
// up: found, its GF_NAME goes into nameLabel and its courses, in the table's
// order, become the list of every course box; not found, nameLabel shows
// "該当データ無し". nullopt, with the engine's message, when the read failed.
std::optional<bool> lookUpGolfCourse(ui::Form& form, db::Connection& conn, const QString& code,
                                     const QString& nameLabel, const QStringList& courseBoxes, QString* error);

} // namespace regist
