/*
 * Holds the form's control registry and the per-control helpers. Form::add keeps each control in a
 * deque and indexes its address by name, so the references it hands back stay valid while more
 * controls are added, and every later lookup goes through that hash. A grid reads its rows either
 * from its own `rows` or, when `source` is set, through the RowSource. Focus follows kind, enabled
 * and visible, and the tab order adds tabIndex on top.
 */
#include "ui/form.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

QString indexed(const QString& base, int i)
{
    return base + u'(' + QString::number(i) + u')';
}

QString cutToLength(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    // Example: with a surrogate pair at units 2 and 3, a length of 3 would cut between them, so 2
    // units are kept.
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(length);
}

QString Control::baseName() const
{
    const int p = name.indexOf(QLatin1Char('('));
    return p < 0 ? name : name.left(p);
}

int Control::index() const
{
    const int p = name.indexOf(QLatin1Char('('));
    if (p < 0 || !name.endsWith(QLatin1Char(')')))
        return -1;
    // "txtS(3)": p is 4, size 7, so mid(5, 1) gives "3"; text between the brackets that is not a
    // number gives 0.
    return name.mid(p + 1, name.size() - p - 2).toInt();
}

Control& Control::rightColumns(const QList<QStringView>& names)
{
    columnAlign.clear();
    for (const QString& column : std::as_const(header))
        columnAlign << (names.contains(column) ? Align::Right : Align::Left);
    return *this;
}

int Control::rowCount() const
{
    return source ? source->count() : int(rows.size());
}

QStringList Control::rowAt(int i, QString* error) const
{
    if (source)
        return source->row(i, error);
    return i >= 0 && i < rows.size() ? rows.at(i) : QStringList();
}

void Control::setRows(QVector<QStringList> fresh)
{
    rows = std::move(fresh);
    // Replacing rows also resets the current row and bumps the version that hosts watch.
    currentRow = rows.isEmpty() ? -1 : 0;
    ++rowsVersion;
}

QVector<QStringList> Control::allRows() const
{
    if (!source)
        return rows;
    QVector<QStringList> all;
    const int n = source->count();
    all.reserve(n);
    for (int i = 0; i < n; ++i)
        all << source->row(i);
    return all;
}

bool canHaveFocus(Kind kind)
{
    switch (kind) {
    case Kind::TextBox: case Kind::Button: case Kind::CheckBox:
    case Kind::Option: case Kind::Combo: case Kind::Grid:
        return true;
    default:
        return false;
    }
}

bool Control::takesFocus() const
{
    return canHaveFocus(kind) && enabled && visible;
}

bool Control::isFocusable() const
{
    return tabIndex >= 0 && takesFocus();
}

Control& Form::add(Kind kind, const QString& name)
{
    // A repeated name throws instead of replacing, so byName never holds two entries for one name.
    if (find(name))
        throw std::logic_error(("control declared twice: " + name).toStdString());
    Control c;
    c.kind = kind;
    c.name = name;
    list.push_back(c);
    byName.insert(name, &list.back());
    return list.back();
}

Control& Form::heading(const QString& text)
{
    // Headings, frames and lines share one counter, so the names run _lbl1, _frm2, _lin3 in
    // declaration order.
    Control& c = add(Kind::Label, QStringLiteral("_lbl%1").arg(++headings));
    c.text = text;
    return c;
}

Control& Form::frame()
{
    return add(Kind::Frame, QStringLiteral("_frm%1").arg(++headings));
}

Control& Form::line()
{
    return add(Kind::Line, QStringLiteral("_lin%1").arg(++headings));
}

Control* Form::find(const QString& name)
{
    return byName.value(name, nullptr);
}

const Control* Form::find(const QString& name) const
{
    return const_cast<Form*>(this)->find(name);
}

Control& Form::operator[](const QString& name)
{
    if (Control* c = find(name))
        return *c;
    throw std::logic_error(("no control " + name + " on " + id).toStdString());
}

const Control& Form::operator[](const QString& name) const
{
    return const_cast<Form&>(*this)[name];
}

QStringList Form::tabOrder() const
{
    std::vector<const Control*> v;
    for (const auto& c : list)
        if (c.isFocusable())
            v.push_back(&c);
    // Stable, so controls with the same tabIndex keep their declaration order.
    std::stable_sort(v.begin(), v.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
    QStringList names;
    for (const Control* c : v)
        names << c->name;
    return names;
}

QString Form::nextInTabOrder(const QString& name) const
{
    const QStringList order = tabOrder();
    if (order.isEmpty())
        return {};
    const int i = order.indexOf(name);
    // A name not in the order, empty included, gives the first; the last wraps round: with [a, b,
    // c], "c" gives index 3 % 3 = 0, so "a".
    return order.at(i < 0 ? 0 : (i + 1) % order.size());
}

} // namespace ui
