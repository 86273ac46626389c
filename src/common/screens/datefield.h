#pragma once
// The date rule as a date field is left: the short form expanded, the weekday
// written beside it; a refused entry is told and gets the focus back.

#include "common/daterule.h"
#include "ui/screen.h"

namespace regist {

// Applies the rule to the screen's dateField (txtDATE) and weekdayField
// (txtYOUBI; empty: a date without its weekday). Returns what the rule made of
// the entry.
DateResult::Kind applyDateField(ui::Screen& screen, const QString& dateField = QStringLiteral("txtDATE"),
                                const QString& weekdayField = QStringLiteral("txtYOUBI"));

} // namespace regist
