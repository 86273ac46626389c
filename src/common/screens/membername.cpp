/*
 * Shows in a label the name of the member whose code a screen's field holds, or a not-found text,
 * or nothing for an empty code.
 */
#include "common/screens/membername.h"

namespace regist {

void showMemberName(ui::Screen& screen, db::Connection& conn, const QString& codeField, const QString& nameLabel)
{
    const QString code = screen.form.text(codeField);
    if (code.isEmpty()) {
        screen.form.setText(nameLabel, QString());
        return;
    }
    QString error;
    const auto member = conn.findFirst(QStringLiteral("T11_MEMBER"), {{QStringLiteral("MB_CODE"), code}}, &error);
    if (!error.isEmpty()) {
        screen.tell(error);
        return;
    }
    screen.form.setText(nameLabel, member ? member->text(QStringLiteral("MB_NAME")) : kNoSuchMember);
}

} // namespace regist
