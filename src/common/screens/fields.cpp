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

namespace {

// The columns to save, each from its field's text (or check box) as `shown` gives it.
template <class Shown>
Values columnValues(const db::Table& table, const QString& except, Shown shown)
{
    Values values;
    for (const db::Column& c : table.columns) {
        if (c.binding == db::Binding::NoValue) {
            values.append({c.name, QVariant()});
            continue;
        }
        if (!bound(c, except))
            continue;
        const QString text = shown(c);
        switch (c.binding) {
        case db::Binding::Check:
            values.append({c.name, text.isEmpty() ? 0 : 1});
            break;
        case db::Binding::Amount:
            // The number the text shows ("30,000" is 30000).
            values.append({c.name, num::amountOf(text).value_or(0)});
            break;
        case db::Binding::WholeAmount:
            values.append({c.name, num::toInt64(text).value_or(0)});
            break;
        case db::Binding::WholeOrNull: {
            const auto v = num::toInt64(text);
            values.append({c.name, v ? QVariant(*v) : QVariant()});
            break;
        }
        default:
            values.append({c.name, text});
        }
    }
    return values;
}

} // namespace

Values writeFields(const ui::Form& form, const db::Table& table, const QString& except)
{
    // A check box counts as a non-empty text when checked.
    return columnValues(table, except, [&form](const db::Column& c) {
        if (c.binding == db::Binding::Check)
            return form.checked(c.field) ? QStringLiteral("1") : QString();
        return form.text(c.field);
    });
}

Values writeFieldTexts(const QHash<QString, QString>& texts, const db::Table& table, const QString& except)
{
    return columnValues(table, except, [&texts](const db::Column& c) { return texts.value(c.field); });
}

} // namespace regist
