#include "common/screens/picklist.h"
#include "common/screens/opening.h"
#include "data/database.h"
#include "ui/desktop.h"

#include <algorithm>

namespace regist {

namespace {

const QString kFind = QStringLiteral("txtFIND");
const QString kGrid = QStringLiteral("grdSENTAKU");

// The code and name columns of each pick source.
struct Source {
    QString table, code, name;
};
const Source kSources[] = {
    {kPickMembers(), QStringLiteral("MB_CODE"), QStringLiteral("MB_NAME")},
    {kPickGolfCourses(), QStringLiteral("GF_CODE"), QStringLiteral("GF_NAME")},
};

} // namespace

QString pickFold(const QString& text)
{
    // Compatibility composition turns full-width letters and digits into their
    // ordinary forms and half-width katakana (with their sound marks) into full-width.
    QString s = text.normalized(QString::NormalizationForm_KC);
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E)   // hiragana, and its iteration marks
            c = QChar(char16_t(u + 0x60));
    }
    return s.toCaseFolded();
}

PickListScreen::PickListScreen(ui::Desktop& d) : Screen(d, QString::fromLatin1(kPickScreen))
{
    form.caption = QStringLiteral("選択");
    form.size = {5400, 5940};
    form.placement = ui::Placement::Center;
    form.heading(QStringLiteral("検索")).at(120, 165, 600, 300);
    form.textBox(kFind).at(780, 150, 4500, 330).limit(20).kana().tab(0)
        .tip(QStringLiteral("コード又は名称の一部を入力。"));
    form.grid(kGrid).at(120, 600, 5160, 4560).tab(1);
    form[kGrid].header = QStringList{QStringLiteral("コード"), QStringLiteral("名称")};
    form.button("cmdOK").at(2580, 5340, 1275, 435).tab(2)
        .caption(QStringLiteral("選　　択")).tip(QStringLiteral("選択したコードを入力。"));
    form.button("cmdEND").at(4005, 5340, 1275, 435).tab(3)
        .caption(QStringLiteral("終　　了")).tip(QStringLiteral("画面を閉じる。"));
}

// Every row of the source, by code, read once when the list opens. The code in
// the field it serves, when listed, is the current row.
void PickListScreen::onLoad()
{
    const ui::Opening* at = desktop.opening(this);
    const Source* source = nullptr;
    for (const Source& s : kSources)
        if (at && s.table == at->source)
            source = &s;
    if (source) {
        db::Connection conn;
        if (!openAtLoad(*this, conn))
            return;
        QString error;
        const QList<db::Record> records = conn.findAll(source->table, {}, &error);
        if (!error.isEmpty()) {
            endOnLoadError(*this, error);
            return;
        }
        for (const db::Record& r : records) {
            const QString code = r.text(source->code);
            const QString name = r.text(source->name);
            all.push_back({code, name, pickFold(code), pickFold(name)});
        }
        std::stable_sort(all.begin(), all.end(), [](const Row& a, const Row& b) { return a.code < b.code; });
    }
    narrow();
    if (at)
        if (const ui::Screen* owner = screen(at->owner)) {
            const QString code = owner->form.text(at->control);
            ui::Control& grid = form[kGrid];
            for (int i = 0; i < grid.rows.size(); ++i)
                if (grid.rows[i].value(0) == code)
                    grid.currentRow = i;
        }
}

void PickListScreen::onActivate()
{
    form["cmdOK"].enabled = !form[kGrid].rows.isEmpty();
}

void PickListScreen::onEdit(const QString& control)
{
    if (control == kFind)
        narrow();
}

// The rows whose code or name contains the text typed; the current row stays
// on its code while that is still listed, otherwise the first row is current.
void PickListScreen::narrow()
{
    ui::Control& grid = form[kGrid];
    const QString current = grid.currentRow >= 0 && grid.currentRow < grid.rows.size()
                                ? grid.rows[grid.currentRow].value(0) : QString();
    const QString wanted = pickFold(form.text(kFind).trimmed());
    grid.rows.clear();
    grid.currentRow = -1;
    for (const Row& r : all)
        if (r.foldedCode.contains(wanted) || r.foldedName.contains(wanted)) {
            if (r.code == current)
                grid.currentRow = int(grid.rows.size());
            grid.rows.push_back({r.code, r.name});
        }
    if (grid.currentRow < 0 && !grid.rows.isEmpty())
        grid.currentRow = 0;
    ++grid.rowsVersion;
    form["cmdOK"].enabled = !grid.rows.isEmpty();
}

bool PickListScreen::onKey(const QString& control, ui::Key key)
{
    ui::Control& grid = form[kGrid];
    switch (key) {
    case ui::Key::Escape:
        close();
        return true;
    case ui::Key::Down:
        if (control == kFind) {
            if (!grid.rows.isEmpty())
                setFocus(kGrid);
        } else if (control == kGrid && grid.currentRow + 1 < grid.rows.size()) {
            ++grid.currentRow;
        }
        return control == kFind || control == kGrid;
    case ui::Key::Up:
        if (control != kGrid)
            return false;
        // From the first row back into the text box.
        if (grid.currentRow <= 0)
            setFocus(kFind);
        else
            --grid.currentRow;
        return true;
    case ui::Key::Return:
        if (control != kGrid)
            return false;
        pick();
        return true;
    default:
        return false;
    }
}

void PickListScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdOK"))
        pick();
    else if (control == QLatin1String("cmdEND"))
        close();
}

void PickListScreen::onDblClick(const QString& control)
{
    if (control == kGrid)
        pick();
}

// The current row's code goes into the field the list serves; the list closes
// and the focus moves from the field to the next one, as Tab would, so that
// the field's own lookup runs.
void PickListScreen::pick()
{
    const ui::Control& grid = form[kGrid];
    if (grid.rows.isEmpty())
        return;
    const int row = std::clamp(grid.currentRow, 0, int(grid.rows.size()) - 1);
    const QString code = grid.rows[row].value(0);
    const ui::Opening* o = desktop.opening(this);
    const ui::Opening at = o ? *o : ui::Opening{};
    close();
    ui::Screen* owner = screen(at.owner);
    if (!owner || !owner->form.find(at.control))
        return;
    owner->form.setText(at.control, code);
    setFocus(at.owner, at.control);
    setFocus(at.owner, owner->form.nextInTabOrder(at.control));
}

} // namespace regist
