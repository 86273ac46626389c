/*
 * Runs every screen's rules through a stack of RuleScope guards: each user action or service opens
 * one, and only when the outermost returns does drain carry out the queued activations and focus
 * moves, in order. Open screens sit in a vector in z-order, the front one last, and are reordered
 * by moving one to the back. A closed screen moves to the graveyard so that a rule still running
 * on it keeps a live object until drain frees it. Modal screens are tracked by their opening,
 * keyed by the modal screen's id, and by the owner's ownedScreens, so that closing an owner closes
 * what it opened.
 */
#include "ui/desktop.h"
#include "ui/gridsort.h"

#include <algorithm>
#include <optional>

namespace ui {

// Counts nested rules; when the outermost one returns, what the rules asked
// for is carried out.
class Desktop::RuleScope {
public:
    // Raising depth makes busy() true for as long as any rule runs.
    explicit RuleScope(Desktop& d) : d(d) { ++d.depth; }
    ~RuleScope()
    {
        // Nested scopes only count down; the outermost one drains.
        if (--d.depth == 0)
            d.drain();
    }
private:
    Desktop& d;
};


Desktop::Desktop(Shell& shell) : sh(shell) {}

Desktop::~Desktop()
{
    // Windows go without running their closing rules.
    for (auto& s : screens)
        sh.screenUnloaded(s.get());
}

void Desktop::registerScreen(const QString& id, ScreenFactory factory)
{
    // Registering an id again replaces the earlier factory.
    factories[id] = std::move(factory);
}

QStringList Desktop::screenIds() const
{
    // The map is ordered by key, so the ids come out sorted.
    QStringList ids;
    for (const auto& f : factories)
        ids << f.first;
    return ids;
}

void Desktop::start(const QString& firstScreen)
{
    // The activation that show queues runs when this scope ends.
    RuleScope scope(*this);
    show(firstScreen);
}

Screen* Desktop::find(const QString& id) const
{
    for (const auto& s : screens)
        if (s->id() == id)
            return s.get();
    return nullptr;
}

std::vector<Screen*> Desktop::openScreens() const
{
    std::vector<Screen*> v;
    for (const auto& s : screens)
        v.push_back(s.get());
    return v;
}

Screen* Desktop::show(const QString& id)
{
    if (hasEnded)
        return nullptr;
    RuleScope scope(*this);
    Screen* s = find(id);
    // The load step does not run again for a screen that is already open.
    if (s) {
        // Brought to the front unchanged.
        auto it = std::find_if(screens.begin(), screens.end(), [s](const auto& p) { return p.get() == s; });
        auto keep = std::move(*it);
        screens.erase(it);
        screens.push_back(std::move(keep));
    } else {
        auto f = factories.find(id);
        if (f == factories.end())
            return nullptr;
        // The shell learns of the screen before its load step runs.
        screens.push_back(f->second(*this));
        s = screens.back().get();
        sh.screenLoaded(s);
        s->onLoad();
        if (find(id) != s)          // the load step closed it again
            return nullptr;
        // With no focus set by the load step, the first control in tab order takes it.
        if (s->form.focused.isEmpty())
            s->form.focused = s->form.nextInTabOrder(QString());
    }
    // Activation is queued, not done here, so it happens after the current rule returns.
    pending.push_back({Pending::Activate, id, {}});
    return s;
}

Screen* Desktop::showModal(const QString& id, Screen* owner, const QString& control, const QString& source)
{
    if (!owner || hasEnded)
        return nullptr;
    RuleScope scope(*this);
    // If the pick screen is open for screen A and B asks for it, it closes first, together with
    // what it owns, and then opens for B.
    if (Screen* open = find(id))
        close(open);
    // The opening is recorded before show, so the modal screen's load step can already read it
    // through opening().
    openings[id] = {owner->id(), control, source};
    // It closes with its owner.
    if (!owner->ownedScreens.contains(id))
        owner->ownedScreens << id;
    Screen* s = show(id);
    // Show fails for an unknown id, after the end of the program, or when the load step closes the
    // screen; the records are then rolled back.
    if (!s) {
        openings.erase(id);
        owner->ownedScreens.removeAll(id);
    }
    return s;
}

const Opening* Desktop::opening(const Screen* s) const
{
    const auto it = s ? openings.find(s->id()) : openings.end();
    return it == openings.end() ? nullptr : &it->second;
}

Screen* Desktop::modalOver(const Screen* s) const
{
    if (!s)
        return nullptr;
    // Openings are visited in id order, and the first modal of s that is still open is returned.
    for (const auto& [id, o] : openings)
        if (o.owner == s->id())
            if (Screen* m = find(id))
                return m;
    return nullptr;
}

bool Desktop::blocked(Screen* s)
{
    Screen* m = modalOver(s);
    if (!m)
        return false;
    RuleScope scope(*this);
    // The modal comes to the front, so the user sees where the input went.
    activate(m);
    return true;
}

bool Desktop::openPick(Screen* s, const QString& control)
{
    const Control* c = s->form.find(control);
    // False lets the caller fall back to the screen's own double-click or key rule.
    if (!c || c->pickList.isEmpty() || !c->enabled || pickScreen.isEmpty() || !knows(pickScreen))
        return false;
    RuleScope scope(*this);
    showModal(pickScreen, s, control, c->pickList);
    return true;
}

void Desktop::requestFocus(Screen* s, const QString& control)
{
    if (!s)
        return;
    RuleScope scope(*this);
    pending.push_back({Pending::Focus, s->id(), control});
}

void Desktop::close(Screen* s)
{
    if (!s || !find(s->id()))
        return;
    RuleScope scope(*this);
    // Owned screens close first, recursively, and their unload rules run before the owner's.
    for (const QString& owned : s->ownedScreens)
        if (Screen* o = find(owned))
            close(o);
    s->onUnload();
    unload(s);
}

void Desktop::unload(Screen* s)
{
    auto it = std::find_if(screens.begin(), screens.end(), [s](const auto& p) { return p.get() == s; });
    if (it == screens.end())
        return;
    // The object lives on until the running rules have returned.
    graveyard.push_back(std::move(*it));
    screens.erase(it);
    // Closing a modal screen removes its opening and drops it from its owner's list.
    if (const auto o = openings.find(s->id()); o != openings.end()) {
        if (Screen* owner = find(o->second.owner))
            owner->ownedScreens.removeAll(s->id());
        openings.erase(o);
    }
    sh.screenUnloaded(s);
    // Activation passes to the screen now in front, through the queue.
    if (activeScreen == s) {
        activeScreen = nullptr;
        if (!screens.empty())
            pending.push_back({Pending::Activate, screens.back()->id(), {}});
    }
    // Closing the last window ends the program.
    if (screens.empty())
        endProgram();
}

void Desktop::endProgram()
{
    if (hasEnded)
        return;
    // Setting the flag first makes re-entrant calls return at once, and queued requests are
    // dropped.
    hasEnded = true;
    pending.clear();
    // Remaining screens run no unload rule; the graveyard frees them at the next drain.
    while (!screens.empty()) {
        Screen* s = screens.back().get();
        graveyard.push_back(std::move(screens.back()));
        screens.pop_back();
        sh.screenUnloaded(s);
    }
    activeScreen = nullptr;
    sh.quit();
}

void Desktop::activate(Screen* s)
{
    if (!s || s == activeScreen || hasEnded)
        return;
    RuleScope scope(*this);
    auto it = std::find_if(screens.begin(), screens.end(), [s](const auto& p) { return p.get() == s; });
    if (it == screens.end())
        return;
    auto keep = std::move(*it);
    screens.erase(it);
    screens.push_back(std::move(keep));
    // activeScreen is set before onActivate, so a nested activate of the same screen returns at
    // the check above.
    activeScreen = s;
    sh.screenActivated(s);
    s->onActivate();
}

void Desktop::moveFocus(Screen* s, const QString& control)
{
    if (!s || hasEnded)
        return;
    const Control* c = s->form.find(control);
    // Only a different control that takes focus can get it; moving to the current control runs no
    // lost-focus rule.
    if (!c || !c->takesFocus() || s->form.focused == control)
        return;
    RuleScope scope(*this);
    const QString old = s->form.focused;
    // The lost-focus rule already sees the new focus, and any focus it requests is queued behind
    // this move.
    s->form.focused = control;
    if (!old.isEmpty())
        s->onLostFocus(old);
}

void Desktop::drain()
{
    // Raising depth stops rules run from here from draining again: their requests are appended to
    // pending, and this loop picks them up.
    ++depth;
    while (!pending.empty() && !hasEnded) {
        // The request is copied out because the rules that run below may add to pending.
        const Pending p = pending.front();
        pending.erase(pending.begin());
        Screen* s = find(p.screen);
        // A request for a screen that has closed since is dropped.
        if (!s)
            continue;
        activate(s);
        if (p.kind == Pending::Focus)
            moveFocus(s, p.control);
    }
    --depth;
    // Screens unloaded during the rules are freed only here, when no rule is on the stack.
    graveyard.clear();
    sh.refresh();
}

void Desktop::userActivate(Screen* s)
{
    if (busy() || hasEnded || !s || !find(s->id()))
        return;
    RuleScope scope(*this);
    // A screen under a modal one gives way to it; the window system is told
    // again when the modal one is the active screen already.
    Screen* m = modalOver(s);
    // The window system is told again because activate ignores a screen that is already active.
    if (m && m == activeScreen)
        sh.screenActivated(m);
    activate(m ? m : s);
}

void Desktop::userFocus(Screen* s, const QString& control)
{
    if (busy() || hasEnded || !s || !find(s->id()) || blocked(s))
        return;
    userActivate(s);
    // Activation rules may have closed s.
    if (!find(s->id()))
        return;
    RuleScope scope(*this);
    moveFocus(s, control);
}

void Desktop::userTab(Screen* s)
{
    if (!s)
        return;
    userFocus(s, s->form.nextInTabOrder(s->form.focused));
}

void Desktop::userClick(Screen* s, const QString& control, bool hostToggled)
{
    if (s && find(s->id()) && blocked(s))
        return;
    userFocus(s, control);
    if (hasEnded || !s || !find(s->id()))
        return;
    Control* c = s->form.find(control);
    // The click's rule runs only if the focus arrived and stayed: a lost-focus rule may have asked
    // for the focus elsewhere, and that request has already been carried out.
    if (!c || !c->enabled || s->form.focused != control)
        return;
    RuleScope scope(*this);
    if (c->kind == Kind::CheckBox && !hostToggled)
        c->checked = !c->checked;
    if (c->kind == Kind::Option) {
        // Option buttons with the same baseName form a group; clicking the checked one leaves it
        // checked.
        for (auto& o : s->form.controls())
            if (o.kind == Kind::Option && o.baseName() == c->baseName())
                o.checked = false;
        c->checked = true;
    }
    s->onClick(control);
}

void Desktop::userChoose(Screen* s, const QString& control, const QString& item)
{
    if (s && find(s->id()) && blocked(s))
        return;
    userFocus(s, control);
    if (hasEnded || !s || !find(s->id()))
        return;
    Control* c = s->form.find(control);
    if (!c || s->form.focused != control)
        return;
    RuleScope scope(*this);
    // The chosen item is in the control's text before the choose rule reads it.
    c->text = item;
    s->onChoose(control);
}

void Desktop::userDblClick(Screen* s, const QString& control)
{
    if (s && find(s->id()) && blocked(s))
        return;
    userActivate(s);
    if (hasEnded || !s || !find(s->id()))
        return;
    RuleScope scope(*this);
    if (!openPick(s, control))
        s->onDblClick(control);
}

void Desktop::userEdit(Screen* s, const QString& control, const QString& text)
{
    Control* c = s ? s->form.find(control) : nullptr;
    if (!c || hasEnded || !find(s->id()))
        return;
    // The text is kept even while busy or under a modal screen; only the edit rule is skipped.
    c->text = text;
    if (busy() || modalOver(s))
        return;
    RuleScope scope(*this);
    s->onEdit(control);
}

bool Desktop::userKey(Screen* s, Key key)
{
    if (busy() || hasEnded || !s || !find(s->id()))
        return false;
    if (blocked(s))
        return true;
    userActivate(s);
    if (!find(s->id()))
        return true;
    const QString control = s->form.focused;
    const Control* c = s->form.find(control);
    // No focused control that takes focus: the key goes back to the host.
    if (!c || !c->takesFocus())
        return false;
    if (key == Key::Return && c->kind == Kind::Button) {
        userClick(s, control);
        return true;
    }
    RuleScope scope(*this);
    if (key == Key::F4 && openPick(s, control))
        return true;
    return s->onKey(control, key);
}

void Desktop::userSort(Screen* s, const QString& control, int column)
{
    // A header takes no focus: the window comes to the front and the rows turn.
    userActivate(s);
    // Checked after userActivate, since activation rules may close s.
    if (busy() || hasEnded || !s || !find(s->id()))
        return;
    Control* c = s->form.find(control);
    if (!c || c->kind != Kind::Grid || !c->headerSort || !c->enabled || !c->visible)
        return;
    RuleScope scope(*this);
    QString error;
    bool sorted = false;
    {
        // Rows read a page at a time are sorted by reading the column: a long list takes a moment.
        std::optional<Busy> busy;
        if (c->source)
            busy.emplace(*s, QStringLiteral("並べ替えています。"));
        // The Busy scope closes before any error box appears.
        sorted = sortGrid(*c, column, &error);
    }
    if (!sorted)
        s->tell(error, true);
}

void Desktop::userClose(Screen* s)
{
    if (busy() || hasEnded || !s || !find(s->id()) || blocked(s))
        return;
    RuleScope scope(*this);
    // The screen's query-close rule can refuse, and the screen then stays open.
    if (s->onQueryClose())
        close(s);
}

} // namespace ui
