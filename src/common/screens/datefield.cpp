/*
 * Runs the date rule on a screen's date field and writes back the result: the new text, a refusal
 * with the focus returned, or the weekday.
 */
#include "common/screens/datefield.h"

namespace regist {

DateResult::Kind applyDateField(ui::Screen& screen, const QString& dateField, const QString& weekdayField)
{
    ui::Form& form = screen.form;
    const DateResult r = applyDateRule(form.text(dateField), screen.today());
    if (r.kind == DateResult::Empty)
        return r.kind;
    // Written before the Rejected branch, so a refused entry also shows its expanded form.
    form.setText(dateField, r.text);
    if (r.kind == DateResult::Rejected) {
        screen.tell(QString::fromUtf8(kInvalidEntryMessage));
        screen.setFocus(dateField);
        return r.kind;
    }
    if (!weekdayField.isEmpty())
        form.setText(weekdayField, r.weekday);
    return r.kind;
}

} // namespace regist
