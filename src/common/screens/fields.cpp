/*
 * Moves values between a registration screen's controls and its table's columns, guided by each
 * column's binding. fieldControls resolves the controls once, in column order, with nullptr for
 * unshown columns. clearFields and writeFields index that vector in step with table.columns, so it
 * must come from the same table. loadFields and writeFieldTexts look fields up by name instead.
 * Both writers share columnValues, which turns each field's text into the value its column's
 * binding calls for.
 */
#include "common/screens/fields.h"
#include "common/numeric.h"

namespace regist {

namespace {
// A column has a field when its binding is neither None nor NoValue and its field is not the
// excepted one.
bool bound(const db::Column& c, const QString& except)
{
    return c.binding != db::Binding::None && c.binding != db::Binding::NoValue && c.field != except;
}
} // namespace

std::vector<ui::Control*> fieldControls(ui::Form& form, const db::Table& table, const QString& except)
{
    std::vector<ui::Control*> controls;
    controls.reserve(table.columns.size());
    for (const db::Column& c : table.columns)
        controls.push_back(bound(c, except) ? &form[c.field] : nullptr);
    return controls;
}

void clearFields(const db::Table& table, const std::vector<ui::Control*>& controls)
{
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        if (ui::Control* c = controls[size_t(i)]) {
            if (table.columns[i].binding == db::Binding::Check)
                c->checked = false;
            else
                c->text = QString();
        }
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
            // Any nonzero stored number ticks the box.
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
template <class Bound, class Shown>
Values columnValues(const db::Table& table, Bound isBound, Shown shown)
{
    Values values;
    values.reserve(table.columns.size());
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        const db::Column& c = table.columns[i];
        // NoValue columns are written as null before the bound test, so they appear in the values
        // even though no field shows them.
        if (c.binding == db::Binding::NoValue) {
            values.append({c.name, QVariant()});
            continue;
        }
        if (!isBound(c, i))
            continue;
        const QString text = shown(c, i);
        switch (c.binding) {
        case db::Binding::Check:
            // Any non-empty text counts as checked and stores 1.
            values.append({c.name, text.isEmpty() ? 0 : 1});
            break;
        case db::Binding::Amount:
            // The number the text shows ("30,000" is 30000).
            values.append({c.name, num::amountOf(text).value_or(0)});
            break;
        case db::Binding::WholeAmount:
            // Rounded half to even: "1,234.5" saves 1234, and an unreadable text saves 0.
            values.append({c.name, num::toInt64(text).value_or(0)});
            break;
        case db::Binding::WholeOrNull: {
            const auto v = num::toInt64(text);
            // Unlike WholeAmount, an unreadable or out-of-range text stores null.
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

Values writeFields(const db::Table& table, const std::vector<ui::Control*>& controls)
{
    // A check box counts as a non-empty text when checked.
    const auto hasControl = [&controls](const db::Column&, qsizetype i) { return controls[size_t(i)] != nullptr; };
    return columnValues(table, hasControl, [&controls](const db::Column& c, qsizetype i) {
        const ui::Control* control = controls[size_t(i)];
        if (c.binding == db::Binding::Check)
            return control->checked ? QStringLiteral("1") : QString();
        return control->text;
    });
}

Values writeFieldTexts(const QHash<QString, QString>& texts, const db::Table& table, const QString& except)
{
    const auto isBound = [&except](const db::Column& c, qsizetype) { return bound(c, except); };
    // QHash::value gives an empty string for a field not given, which then saves as 0 for amounts
    // and as null for WholeOrNull.
    return columnValues(table, isBound, [&texts](const db::Column& c, qsizetype) { return texts.value(c.field); });
}

} // namespace regist
