#pragma once
// The member's name beside a member code field, as the score card shows it.

#include "data/database.h"
#include "ui/screen.h"

namespace regist {

inline const QString kNoSuchMember = QStringLiteral("該当データなし");

// Shows in nameLabel the name of the member whose code codeField holds:
// nothing for an empty code, kNoSuchMember for a code no member has. A failed
// read is told and leaves the label as it was.
void showMemberName(ui::Screen& screen, db::Connection& conn, const QString& codeField = QStringLiteral("txtMCODE"),
                    const QString& nameLabel = QStringLiteral("lblMNAME"));

} // namespace regist
