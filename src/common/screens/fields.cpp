#include "common/screens/fields.h"
#include "common/numeric.h"

namespace regist {

namespace {
bool bound(const db::Column& c, const QString& except)
{
    return c.binding != db::Binding::None && c.binding != db::Binding::NoValue && c.field != except;
}
} // namespace

void clearFields(ui::Form& form, const db::Table& table, const QString& except)
{
    for (const db::Column& c : table.columns) {
        if (!bound(c, except))
            continue;
        if (c.binding == db::Binding::Check)
            form.setChecked(c.field, false);
        else
            form.setText(c.field, QString());
    }
}

void loadFields(ui::Form& form, const db::Table& table, const db::Record& record, const QString& except)
{
    for (const db::Column& c : table.columns) {
        if (!bound(c, except))
            continue;
        const QString stored = record.text(c.name);
        switch (c.binding) {
        case db::Binding::Check:
            form.setChecked(c.field, record.value(c.name).toLongLong() != 0);
            break;
        case db::Binding::Amount:
        case db::Binding::WholeAmount: {
            // Shown with thousands separators; a stored value that is no number shows as it is.
            const auto value = num::toDouble(stored);
            form.setText(c.field, value ? num::formatAmount(*value) : stored);
            break;
        }
        default:
            form.setText(c.field, stored);
        }
    }
}

Values writeFields(const ui::Form& form, const db::Table& table, const QString& except)
{
    Values values;
    for (const db::Column& c : table.columns) {
        if (c.binding == db::Binding::NoValue) {
            values.append({c.name, QVariant()});
            continue;
        }
        if (!bound(c, except))
            continue;
        const QString shown = c.binding == db::Binding::Check ? QString() : form.text(c.field);
        switch (c.binding) {
        case db::Binding::Check:
            values.append({c.name, form.checked(c.field) ? 1 : 0});
            break;
        case db::Binding::Amount:
            // The number the text shows ("30,000" is 30000).
            values.append({c.name, num::amountOf(shown).value_or(0)});
            break;
        case db::Binding::WholeAmount:
            values.append({c.name, num::toInt64(shown).value_or(0)});
            break;
        case db::Binding::WholeOrNull: {
            const auto v = num::toInt64(shown);
            values.append({c.name, v ? QVariant(*v) : QVariant()});
            break;
        }
        default:
            values.append({c.name, shown});
        }
    }
    return values;
}

} // namespace regist
