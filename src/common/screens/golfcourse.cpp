/*
 * Shows a golf course code's name and courses from T21_GOLF and T22_COURCE, returning true if
 * found, false if unknown and nullopt if the read failed.
 */
#include "common/screens/golfcourse.h"

namespace regist {

std::optional<bool> lookUpGolfCourse(ui::Form& form, db::Connection& conn, const QString& code,
                                     const QString& nameLabel, const QStringList& courseBoxes, QString* error)
{
    // Emptied first, so an unknown code or a failed read leaves none of the previous code's
    // courses.
    for (const QString& name : courseBoxes) {
        ui::Control& box = form[name];
        box.items.clear();
        box.text.clear();
    }
    QString failure;
    const auto golf = conn.findFirst(QStringLiteral("T21_GOLF"), {{QStringLiteral("GF_CODE"), code}}, &failure);
    // A non-empty failure, not the missing record, is what tells a failed read from an unknown
    // code.
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    if (!golf) {
        form.setText(nameLabel, kGolfUnknown);
        return false;
    }
    form.setText(nameLabel, golf->text(QStringLiteral("GF_NAME")));
    const auto courses = conn.findAll(QStringLiteral("T22_COURCE"), {{QStringLiteral("CS_GCODE"), code}}, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    for (const db::Record& c : courses)
        for (const QString& name : courseBoxes)
            form[name].items << c.text(QStringLiteral("CS_COURCE"));
    return true;
}

} // namespace regist
