#include "ui/qt/window.h"
#include "ui/qt/chart.h"
#include "ui/qt/qtshell.h"
#include "ui/desktop.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QValidator>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace ui::qt {

namespace {

const char* kControlProperty = "garvoControl";

// An edit that makes a text longer than its entry limit (and longer than it
// was: a longer text that the program put into the field stays whole) keeps as
// much of what was inserted as typing it would: the first characters, up to the
// limit. before: the text before the edit; input: after it, with the caret at
// pos, just behind what was inserted. false: nothing of the edit can stay.
bool cutToLimit(const QString& before, QString& input, int& pos, int limit)
{
    if (input.size() <= limit || input.size() <= before.size())
        return true;
    const QString after = input.mid(pos);
    const qsizetype keep = limit - after.size();
    // The text in front of the insertion stays as it was.
    qsizetype same = 0;
    while (same < before.size() && same < pos && before.at(same) == input.at(same))
        ++same;
    if (keep < same)
        return false;
    input = input.left(keep) + after;
    pos = int(keep);
    return true;
}

// An entry limit that binds typing and pasting, not the program's own text
// (QLineEdit's own maximum length would cut that).
class LimitValidator : public QValidator {
public:
    LimitValidator(QLineEdit* edit, int limit) : QValidator(edit), limit(limit)
    {
        // The text before an edit: what the field showed last, typed or put there by the program.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { shown = t; });
    }
    State validate(QString& input, int& pos) const override
    {
        return cutToLimit(shown, input, pos, limit) ? Acceptable : Invalid;
    }
private:
    int limit;
    QString shown;
};

// The rows of a grid control, read-only. A grid whose rows come from a source
// is asked only for the rows the view shows, and the source reads their pages.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(Control& c, QObject* parent) : QAbstractTableModel(parent), c(&c) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() || !c ? 0 : c->rowCount(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() || !c ? 0 : int(c->header.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || !c)
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(c->columnAlign.value(i.column(), Align::Left) == Align::Right ? Qt::AlignRight | Qt::AlignVCenter
                                                                                    : Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        if (!c->source) {
            const QStringList& row = c->rows.at(i.row());
            return i.column() < row.size() ? row.at(i.column()) : QString();
        }
        return c->rowAt(i.row()).value(i.column());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || !c)
            return {};
        if (o == Qt::Horizontal)
            return section < c->header.size() ? c->header.at(section) : QString();
        return QString();
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void reload() { beginResetModel(); endResetModel(); }
    // The control goes with its screen.
    void detach() { beginResetModel(); c = nullptr; endResetModel(); }
private:
    Control* c;
};

Qt::Alignment alignmentOf(const Control& c)
{
    switch (c.align) {
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QColor colorOf(Color c)
{
    switch (c) {
    case Color::Blue: return QColor(0, 0, 255);
    case Color::Red: return QColor(255, 0, 0);
    default: return QColor(0, 0, 0);
    }
}

} // namespace

ScreenWindow::ScreenWindow(Screen& screen, Desktop* desktop, QtShell* shell)
    : QWidget(nullptr), scr(screen), desk(desktop), shell(shell), pg(new QWidget), scroller(new QScrollArea(this))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(scr.form.caption);
    setObjectName(scr.id());
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSize(9);
    setFont(f);

    const QSize full(px(scr.form.size.width()), px(scr.form.size.height()));
    pg->setFixedSize(full);
    pg->installEventFilter(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(pg);
    fitInto(full);

    // Frames and lines first, so that the controls lie on top of them.
    for (int pass = 0; pass < 2; ++pass)
        for (Control& c : scr.form.controls()) {
            const bool back = c.kind == Kind::Frame || c.kind == Kind::Line;
            if ((pass == 0) != back)
                continue;
            if (QWidget* w = build(c)) {
                w->setObjectName(c.name);
                w->setGeometry(px(c.rect.x()), px(c.rect.y()), px(c.rect.width()), px(c.rect.height()));
                if (!c.toolTip.isEmpty())
                    w->setToolTip(c.toolTip);
                if (c.fontPoints > 0 || c.bold) {
                    QFont cf = w->font();
                    if (c.fontPoints > 0)
                        cf.setPointSize(c.fontPoints);
                    cf.setBold(c.bold);
                    w->setFont(cf);
                }
                w->setProperty(kControlProperty, c.name);
                widgets.insert(c.name, w);
            }
        }

    // Tab order as the form declares it.
    QWidget* prev = nullptr;
    for (const QString& name : scr.form.tabOrder()) {
        QWidget* w = widgets.value(name);
        if (prev && w)
            QWidget::setTabOrder(prev, w);
        if (w)
            prev = w;
    }
    for (Control& c : scr.form.controls())
        if (QWidget* w = widgets.value(c.name))
            w->setFocusPolicy(c.tabIndex >= 0 || c.kind == Kind::Grid ? Qt::StrongFocus
                              : (c.kind == Kind::Button || c.kind == Kind::TextBox || c.kind == Kind::Combo
                                 || c.kind == Kind::CheckBox || c.kind == Kind::Option) ? Qt::ClickFocus
                                                                                         : Qt::NoFocus);
    syncFromForm(false);
}

void ScreenWindow::fitInto(const QSize& room)
{
    const QSize full = pg->size();
    QSize size = full.boundedTo(room);
    // A scroll bar along one side takes room from the other.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    if (size.width() < full.width())
        size.setHeight(std::min(full.height() + bar, room.height()));
    if (size.height() < full.height())
        size.setWidth(std::min(full.width() + bar, room.width()));
    if (size.width() < full.width())
        size.setHeight(std::min(full.height() + bar, room.height()));
    setFixedSize(size);
    scroller->setGeometry(rect());
}

void ScreenWindow::scrollIntoView(QWidget* w)
{
    // The control with a little room round it, its top-left corner first when it is larger than the view.
    const QRect r = QRect(w->mapTo(pg, QPoint(0, 0)), w->size()).marginsAdded(QMargins(6, 6, 6, 6));
    const QSize view = scroller->viewport()->size();
    auto follow = [](QScrollBar* bar, int from, int to, int room) {
        int v = bar->value();
        if (to > v + room)
            v = to - room;
        if (from < v)
            v = from;
        bar->setValue(v);
    };
    follow(scroller->horizontalScrollBar(), r.left(), r.right() + 1, view.width());
    follow(scroller->verticalScrollBar(), r.top(), r.bottom() + 1, view.height());
}

QImage ScreenWindow::image(qreal scale) const
{
    if (scale == 1)
        return pg->grab().toImage();
    QImage img(pg->size() * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::white);
    pg->render(&img);
    return img;
}

void ScreenWindow::watch(QWidget* w, const QString& name)
{
    w->setProperty(kControlProperty, name);
    w->installEventFilter(this);
}

QString ScreenWindow::controlOf(QObject* o) const
{
    for (; o && o != this; o = o->parent()) {
        const QVariant v = o->property(kControlProperty);
        if (v.isValid())
            return v.toString();
    }
    return {};
}

QWidget* ScreenWindow::build(Control& c)
{
    const QString name = c.name;
    switch (c.kind) {
    case Kind::TextBox: {
        QWidget* w;
        if (c.multiLine) {
            auto* p = new QPlainTextEdit(pg);
            p->setTabChangesFocus(true);
            p->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            connect(p, &QPlainTextEdit::textChanged, this, [this, p, name] {
                if (applying)
                    return;
                Control& ctl = scr.form[name];
                QString t = p->toPlainText();
                int pos = p->textCursor().position();
                if (ctl.maxLength > 0 && t.size() > ctl.maxLength) {
                    // Typing or pasting past the limit keeps what fits, or refuses the edit.
                    const QString before = ctl.text;
                    if (!cutToLimit(before, t, pos, ctl.maxLength)) {
                        t = before;
                        pos = std::min<int>(pos, before.size());
                    }
                    if (t != p->toPlainText()) {
                        applying = true;
                        p->setPlainText(t);
                        QTextCursor cur = p->textCursor();
                        cur.setPosition(pos);
                        p->setTextCursor(cur);
                        applying = false;
                    }
                }
                ctl.text = t;
            });
            w = p;
        } else {
            auto* e = new QLineEdit(pg);
            e->setAlignment(alignmentOf(c));
            if (c.maxLength > 0)
                e->setValidator(new LimitValidator(e, c.maxLength));
            if (c.password) {
                e->setEchoMode(QLineEdit::Password);
                e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
            }
            connect(e, &QLineEdit::textEdited, this, [this, name](const QString& t) {
                if (applying)
                    return;
                if (desk)
                    desk->userEdit(&scr, name, t);
                else
                    scr.form[name].text = t;
            });
            w = e;
        }
        // Japanese input: off for codes, numbers and amounts, on for names and remarks.
        // (Set after any read-only change, which resets it.)
        if (c.input == InputMode::Direct || c.password) {
            w->setAttribute(Qt::WA_InputMethodEnabled, false);
        } else if (c.input == InputMode::Kana) {
            // The input method then offers Japanese (kana) entry as the user has set it up.
            w->setAttribute(Qt::WA_InputMethodEnabled, true);
            w->setInputMethodHints(Qt::ImhNone);
        }
        watch(w, name);
        return w;
    }
    case Kind::Label: {
        auto* l = new QLabel(pg);
        l->setAlignment(alignmentOf(c));
        l->setWordWrap(c.text.contains(QLatin1Char('\n')));
        QString css;
        if (c.border)
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
        if (!c.background.isEmpty()) {
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, QColor(c.background));
            l->setPalette(pal);
        }
        watch(l, name);
        return l;
    }
    case Kind::Button: {
        auto* b = new QPushButton(pg);
        b->setAutoDefault(false);
        b->setDefault(false);
        connect(b, &QPushButton::clicked, this, [this, name] {
            if (desk && !applying)
                desk->userClick(&scr, name);
        });
        watch(b, name);
        return b;
    }
    case Kind::CheckBox: {
        auto* b = new QCheckBox(pg);
        connect(b, &QCheckBox::clicked, this, [this, name](bool on) {
            if (applying || !desk)
                return;
            scr.form[name].checked = on;
            desk->userClick(&scr, name, true);
        });
        watch(b, name);
        return b;
    }
    case Kind::Option: {
        auto* b = new QRadioButton(pg);
        b->setAutoExclusive(false);
        connect(b, &QRadioButton::clicked, this, [this, name] {
            if (desk && !applying)
                desk->userClick(&scr, name);
        });
        watch(b, name);
        return b;
    }
    case Kind::Combo: {
        auto* cb = new QComboBox(pg);
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        connect(cb, &QComboBox::editTextChanged, this, [this, name](const QString& t) {
            if (!applying)
                scr.form[name].text = t;
        });
        connect(cb, qOverload<int>(&QComboBox::activated), this, [this, cb, name](int i) {
            if (applying || !desk)
                return;
            desk->userChoose(&scr, name, cb->itemText(i));
        });
        watch(cb, name);
        if (cb->lineEdit())
            watch(cb->lineEdit(), name);
        return cb;
    }
    case Kind::Grid: {
        auto* t = new QTableView(pg);
        auto* m = new GridModel(c, t);
        t->setModel(m);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // A grid's rows are picked whole: Tab and Shift+Tab move on to the next
        // control, as everywhere else, instead of stepping through the cells.
        t->setTabKeyNavigation(false);
        t->verticalHeader()->setDefaultSectionSize(18);
        t->verticalHeader()->setFixedWidth(14);
        t->horizontalHeader()->setHighlightSections(false);
        // Column widths from the rows in view and a page or so round them, never every row
        // (the view counts the rows it measures a column by against the row header's figure).
        t->verticalHeader()->setResizeContentsPrecision(200);
        connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, name](const QModelIndex& cur) {
                    if (!applying)
                        scr.form[name].currentRow = cur.isValid() ? cur.row() : -1;
                });
        connect(t, &QTableView::doubleClicked, this, [this, name](const QModelIndex& i) {
            if (applying || !desk)
                return;
            scr.form[name].currentRow = i.row();
            desk->userDblClick(&scr, name);
        });
        if (c.headerSort) {
            // A header click sorts the form's rows (both hosts share the order);
            // the header shows by which column and which way.
            t->horizontalHeader()->setSectionsClickable(true);
            t->horizontalHeader()->setSortIndicatorShown(true);
            connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, name](int section) {
                if (desk && !applying)
                    desk->userSort(&scr, name, section);
            });
        }
        watch(t, name);
        watch(t->viewport(), name);
        gridVersions.insert(name, -1);
        return t;
    }
    case Kind::Chart: {
        auto* v = new QChartView(new QChart, pg);
        v->setRenderHint(QPainter::Antialiasing);
        v->chart()->setBackgroundRoundness(0);
        fillChart(v->chart(), c.text, c.series);
        charts.insert(name, {c.text, c.series});
        watch(v, name);
        return v;
    }
    case Kind::Frame: {
        auto* f = new QFrame(pg);
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return f;
    }
    case Kind::Line: {
        auto* f = new QFrame(pg);
        f->setAutoFillBackground(true);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, QColor(c.foreground.isEmpty() ? QStringLiteral("#808080") : c.foreground));
        f->setPalette(pal);
        return f;
    }
    case Kind::Picture: {
        auto* l = new QLabel(pg);
        l->setPixmap(logoPixmap());
        return l;
    }
    }
    return nullptr;
}

void ScreenWindow::release()
{
    setEnabled(false);
    for (QTableView* t : findChildren<QTableView*>())
        if (auto* m = dynamic_cast<GridModel*>(t->model()))
            m->detach();
}

void ScreenWindow::syncFromForm(bool active)
{
    applying = true;
    setWindowTitle(scr.form.caption);
    for (Control& c : scr.form.controls()) {
        QWidget* w = widgets.value(c.name);
        if (!w)
            continue;
        if (w->isVisibleTo(this) != c.visible)
            w->setVisible(c.visible);
        if (w->isEnabled() != c.enabled)
            w->setEnabled(c.enabled);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != c.text) {
                // setText runs the validator, whose entry limit binds typing only:
                // the program's own text is shown whole.
                const QValidator* limit = e->validator();
                e->setValidator(nullptr);
                e->setText(c.text);
                e->setValidator(limit);
            }
            QPalette pal = e->palette();
            if (pal.color(QPalette::Text) != colorOf(c.color)) {
                pal.setColor(QPalette::Text, colorOf(c.color));
                e->setPalette(pal);
            }
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            if (p->toPlainText() != c.text)
                p->setPlainText(c.text);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (c.kind == Kind::Label && l->text() != c.text)
                l->setText(c.text);
            if (c.kind == Kind::Label) {
                QPalette pal = l->palette();
                const QColor ink = c.foreground.isEmpty() ? colorOf(c.color) : QColor(c.foreground);
                if (pal.color(QPalette::WindowText) != ink) {
                    pal.setColor(QPalette::WindowText, ink);
                    l->setPalette(pal);
                }
            }
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text() != c.text)
                b->setText(c.text);
        } else if (auto* cbx = qobject_cast<QCheckBox*>(w)) {
            if (cbx->text() != c.text)
                cbx->setText(c.text);
            cbx->setChecked(c.checked);
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            if (r->text() != c.text)
                r->setText(c.text);
            r->setChecked(c.checked);
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            QStringList have;
            for (int i = 0; i < cb->count(); ++i)
                have << cb->itemText(i);
            if (have != c.items) {
                cb->clear();
                cb->addItems(c.items);
            }
            // The list's current entry follows the text, so that the arrow keys move on
            // from the entry shown (or start at the first one when the text is none of them).
            const int at = c.items.indexOf(c.text);
            if (cb->currentIndex() != at)
                cb->setCurrentIndex(at);
            if (cb->currentText() != c.text)
                cb->setEditText(c.text);
        } else if (auto* t = qobject_cast<QTableView*>(w)) {
            if (gridVersions.value(c.name) != c.rowsVersion) {
                gridVersions[c.name] = c.rowsVersion;
                static_cast<GridModel*>(t->model())->reload();
                t->resizeColumnsToContents();
            }
            if (c.headerSort) {
                // -1: no indicator (the rows are as they came).
                const int column = c.sortColumn;
                const Qt::SortOrder order = c.sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
                if (t->horizontalHeader()->sortIndicatorSection() != column
                    || t->horizontalHeader()->sortIndicatorOrder() != order)
                    t->horizontalHeader()->setSortIndicator(column, order);
            }
            const QModelIndex cur = t->currentIndex();
            if (c.currentRow >= 0 && c.currentRow < c.rowCount() && (!cur.isValid() || cur.row() != c.currentRow))
                t->setCurrentIndex(t->model()->index(c.currentRow, 0));
        } else if (auto* v = qobject_cast<QChartView*>(w)) {
            const ChartShown now{c.text, c.series};
            if (charts.value(c.name) != now) {
                charts.insert(c.name, now);
                fillChart(v->chart(), c.text, c.series);
            }
        }
    }
    if (active) {
        // The screen's focused control; in a window that is not active yet (a message
        // box just closed) Qt gives it the focus when the window becomes active.
        QWidget* want = widgets.value(scr.form.focused);
        if (want && want->isEnabled() && want->isVisible() && controlOf(focusWidget()) != scr.form.focused)
            want->setFocus(Qt::OtherFocusReason);
        // A refused entry asked for with its text selected, so that typing replaces it.
        if (!scr.form.selectOnFocus.isEmpty()) {
            if (auto* e = qobject_cast<QLineEdit*>(want); e && scr.form.selectOnFocus == scr.form.focused)
                e->selectAll();
            scr.form.selectOnFocus.clear();
        }
    }
    applying = false;
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pg) {
        // A double click on the window's background.
        if (event->type() == QEvent::MouseButtonDblClick && desk && !desk->busy()) {
            desk->userDblClick(&scr, QString());
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // A window that scrolls shows the control that has the focus.
        auto* w = static_cast<QWidget*>(watched);
        if (pg->isAncestorOf(w))
            scrollIntoView(w);
    }
    if (event->type() == QEvent::KeyPress && desk && !applying && watched == QApplication::focusWidget()
        && keyPressed(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::FocusIn && desk && !applying) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back to the window or closing a popup is no move within the screen.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const QString name = controlOf(watched);
            if (!name.isEmpty() && name != scr.form.focused && !desk->busy()) {
                desk->userFocus(&scr, name);
                // A rule that sent the focus elsewhere (a refused entry) has already taken it
                // away again: the widget must not go on as focused, with a caret or a selection.
                auto* w = static_cast<QWidget*>(watched);
                QWidget* now = window()->focusWidget();
                if (now != w && !(now && (w->isAncestorOf(now) || now->isAncestorOf(w))))
                    return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && desk && !applying) {
        const QString name = controlOf(watched);
        if (auto* l = qobject_cast<QLabel*>(watched); l && !name.isEmpty()) {
            desk->userDblClick(&scr, name);
            return true;
        }
        if (const Control* c = scr.form.find(name); c && !c->pickList.isEmpty() && qobject_cast<QLineEdit*>(watched)) {
            // A field that picks from a list opens it instead of selecting a word.
            desk->userDblClick(&scr, name);
            return true;
        }
        if (qobject_cast<QTableView*>(watched->parent()) && !name.isEmpty()) {
            auto* t = static_cast<QTableView*>(watched->parent());
            const auto* me = static_cast<QMouseEvent*>(event);
            if (!t->indexAt(me->position().toPoint()).isValid()) {
                // A double click on an empty grid means the grid itself.
                desk->userDblClick(&scr, name);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A key on the focused widget: Tab in a drop-down, or a key for the screen's rules.
// true when the key was used here.
bool ScreenWindow::keyPressed(QKeyEvent* event)
{
    const QString name = controlOf(QApplication::focusWidget());
    if (name.isEmpty() || name != scr.form.focused || desk->busy())
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier)
        return false;
    const int k = event->key();
    if ((k == Qt::Key_Tab || k == Qt::Key_Backtab) && qobject_cast<QComboBox*>(widgets.value(name))) {
        // The drop-down's completion would keep Tab to itself and step through its
        // matches: the completion shown is taken as the entry chosen, and Tab and
        // Shift+Tab move on as everywhere else.
        auto* cb = static_cast<QComboBox*>(widgets.value(name));
        QLineEdit* edit = cb->lineEdit();
        QCompleter* completer = edit ? edit->completer() : nullptr;
        const QString id = scr.id();
        if (completer && edit->hasSelectedText() && edit->selectionEnd() == edit->text().size()
            && !completer->currentCompletion().isEmpty()
            && edit->text().compare(completer->currentCompletion(), Qt::CaseInsensitive) == 0) {
            desk->userChoose(&scr, name, completer->currentCompletion());
            if (desk->find(id) != &scr)
                return true;
        }
        focusNextPrevChild(k == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        return false;
    static const QHash<int, Key> keys = {{Qt::Key_Return, Key::Return}, {Qt::Key_Enter, Key::Return},
                                         {Qt::Key_Escape, Key::Escape}, {Qt::Key_Up, Key::Up},
                                         {Qt::Key_Down, Key::Down},     {Qt::Key_F4, Key::F4}};
    const auto it = keys.constFind(k);
    return it != keys.constEnd() && desk->userKey(&scr, *it);
}

bool ScreenWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && desk && !desk->busy()
        && (!shell || shell->acceptsActivation(&scr)))
        desk->userActivate(&scr);
    return QWidget::event(event);
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    // The desktop decides; it hides and unloads the window when the screen closes.
    event->ignore();
    if (desk && !desk->busy())
        desk->userClose(&scr);
}

void ScreenWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (desk && !desk->busy())
        desk->userDblClick(&scr, QString());
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace ui::qt
