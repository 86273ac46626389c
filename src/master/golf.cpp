#include "master/golf.h"
#include "common/numeric.h"
#include "master/course.h"

namespace master {

namespace {

// The fee fields: weekdays, holidays, special. The columns the fields show are
// in the table's definition.
const char* const kFees[] = {"txtKINGAKU1", "txtKINGAKU2", "txtKINGAKU3"};
const int kCartLength = 10;

QString str(const char* s) { return QString::fromLatin1(s); }
} // namespace

GolfScreen::GolfScreen(ui::Desktop& d)
    : RegistrationScreen(d, QStringLiteral("frmGMTN"), db::golfTable(), QStringLiteral("GF_CODE"),
                         QStringLiteral("txtGCODE"))
{
    form.caption = QStringLiteral("ゴルフ場登録");
    form.placement = ui::Placement::Center;
    listScreen = QStringLiteral("frmGITIRAN");
    ownedScreens = {QStringLiteral("frmGITIRAN"), QStringLiteral("frmCMTN")};
    required = {{QStringLiteral("txtNAME"), QStringLiteral("名称が入力されていません。")},
                {QStringLiteral("txtRYAKU"), QStringLiteral("略称が入力されていません。")}};

    // Top to bottom, headings on the left and fields from x = 1080; a line is 390 twips.
    const int W = 7200, hx = 120, hw = 900, fx = 1080, h = 315, line = 390, twoLines = 690;
    int tab = 0;
    int y = 165;
    form.heading(QStringLiteral("コード")).at(hx, y, hw, h);
    form.textBox("txtGCODE").at(fx, y, 600, h).limit(2).direct().tip(QStringLiteral("ゴルフ場コードを２桁で入力。")).tab(tab++);
    declareModeLabel({1800, y, 900, h});
    y += line + 45;
    form.heading(QStringLiteral("名称")).at(hx, y, hw, h);
    form.textBox("txtNAME").at(fx, y, 3600, h).limit(20).kana().tip(QStringLiteral("ゴルフ場名を入力。（２０桁）")).tab(tab++);
    y += line;
    form.heading(QStringLiteral("略称")).at(hx, y, hw, h);
    form.textBox("txtRYAKU").at(fx, y, 1200, h).limit(5).kana().tip(QStringLiteral("略称を入力。（５桁）")).tab(tab++);
    y += line;
    form.heading(QStringLiteral("住所")).at(hx, y, hw, h);
    form.textBox("txtADDRESS").at(fx, y, 4200, twoLines).limit(30).kana().lines().tip(QStringLiteral("住所を入力。（３０桁）")).tab(tab++);
    y += twoLines + 75;
    form.heading(QStringLiteral("TEL")).at(hx, y, hw, h);
    form.textBox("txtTEL").at(fx, y, 2400, h).limit(20).direct().tip(QStringLiteral("電話番号を入力。")).tab(tab++);
    form.heading(QStringLiteral("FAX")).at(3660, y, 600, h);
    form.textBox("txtFAX").at(4260, y, 2400, h).limit(20).direct().tip(QStringLiteral("FAX番号を入力。")).tab(tab++);
    y += line;
    form.heading(QStringLiteral("ｶｰﾄ")).at(hx, y, hw, h);
    ui::Control& cart = form.combo("cmbKART").at(fx, y, 2400, h).tip(QStringLiteral("カート区分を選択。")).tab(tab++);
    cart.items = {QStringLiteral("４人乗用カート"), QStringLiteral("２人乗用カート"),
                  QStringLiteral("クラブ専用カート"), QStringLiteral("カートなし")};
    y += line;
    form.heading(QStringLiteral("練習場")).at(hx, y, hw, h);
    form.checkBox("chkGREEN").at(fx, y, 2040, h).caption(QStringLiteral("ｸﾞﾘｰﾝ(ﾊﾟｯﾃｨﾝｸﾞ)")).tab(tab++);
    form.checkBox("chkUCHI").at(3180, y, 1500, h).caption(QStringLiteral("打ちっ放し")).tab(tab++);
    form.checkBox("chkAPR").at(4740, y, 1380, h).caption(QStringLiteral("ｱﾌﾟﾛｰﾁ")).tab(tab++);
    y += h;
    form.checkBox("chkSAND").at(fx, y, 2040, h).caption(QStringLiteral("ﾊﾞﾝｶｰ")).tab(tab++);
    form.checkBox("chkSHORT").at(3180, y, 1500, h).caption(QStringLiteral("ｼｮｰﾄﾎｰﾙ")).tab(tab++);
    y += line + 45;
    form.heading(QStringLiteral("料金")).at(hx, y, hw, h);
    const char* feeHeadings[] = {"平日", "休日", "特別"};
    for (int i = 0; i < 3; ++i) {
        const int x = fx + i * 1920;
        form.heading(QString::fromUtf8(feeHeadings[i])).at(x, y, 480, h);
        form.textBox(str(kFees[i])).at(x + 480, y, 1260, h).limit(8).right().direct()
            .tip(QStringLiteral("料金を入力。")).tab(tab++);
    }
    y += line;

    // Course rows under their column headings: name, total yardage, total par and the edit button.
    form.heading(QStringLiteral("ｺｰｽ名")).at(fx, y, 2400, 270).center();
    form.heading(QStringLiteral("距離")).at(3540, y, 1020, 270).center();
    form.heading(QStringLiteral("PAR")).at(4620, y, 720, 270).center();
    y += 300;
    form.heading(QStringLiteral("ｺｰｽ情報")).at(hx, y, hw, h);
    for (int i = 0; i < kRows; ++i, y += 375) {
        form.label(ui::indexed("lblCOURCE", i)).at(fx, y, 2400, h).framed();
        form.label(ui::indexed("lblYARD", i)).at(3540, y, 1020, h).framed().right();
        form.label(ui::indexed("lblPAR", i)).at(4620, y, 720, h).framed().right();
        form.button(ui::indexed("cmdEDT", i)).at(5460, y - 15, 900, 345).caption(QStringLiteral("編集"))
            .tip(QStringLiteral("コース編集（登録）。")).tab(tab++);
    }
    y += 120;
    form.heading(QStringLiteral("備考")).at(hx, y, hw, h);
    form.textBox("txtCOMMENT").at(fx, y, 5280, twoLines).limit(50).kana().lines().tip(QStringLiteral("コメントを入力。")).tab(tab++);
    y += twoLines + 150;

    // PRINT on the left, the block of four at the bottom right, the list at the top right.
    const int bw = 1275, bh = 435, bx = W - 120 - 2 * bw - 60;
    declareButtons({{QStringLiteral("cmdOK"), {bx + bw + 60, y, bw, bh}},
                    {QStringLiteral("cmdEND"), {bx + bw + 60, y + bh + 60, bw, bh}},
                    {QStringLiteral("cmdCAN"), {bx, y, bw, bh}},
                    {QStringLiteral("cmdDEL"), {bx, y + bh + 60, bw, bh}},
                    {QStringLiteral("cmdPRT"), {120, y + bh + 60, bw, bh}},
                    {QStringLiteral("cmdITIRAN"), {W - 120 - bw, 120, bw, 405}}});
    for (const char* b : {"cmdOK", "cmdEND", "cmdCAN", "cmdDEL", "cmdPRT", "cmdITIRAN"})
        form[str(b)].tab(tab++);
    form.size = {W, y + 2 * bh + 60 + 120};
}

void GolfScreen::setRow(int row, const QString& name, const QString& yard, const QString& par)
{
    form.setText(ui::indexed("lblCOURCE", row), name);
    form.setText(ui::indexed("lblYARD", row), yard);
    form.setText(ui::indexed("lblPAR", row), par);
}

void GolfScreen::clearStep()
{
    RegistrationScreen::clearStep();
    for (int i = 0; i < kRows; ++i)
        setRow(i, QString(), QString(), QString());
}

void GolfScreen::freeRows()
{
    for (int i = 0; i < kRows; ++i)
        setRow(i, kFreeCourse, QString(), QString());
}

// A new golf course offers five free course rows.
void GolfScreen::notFoundStep()
{
    freeRows();
}

void GolfScreen::loadStep(const db::Record& r)
{
    RegistrationScreen::loadStep(r);

    // The first five courses of the golf course in the table's order; free rows after them.
    freeRows();
    QString error;
    const QList<db::Record> courses =
        conn.findAll(QStringLiteral("T22_COURCE"), {{QStringLiteral("CS_GCODE"), form.text(keyField)}}, &error);
    report(error);
    for (int i = 0; i < kRows && i < courses.size(); ++i)
        setRow(i, courses[i].text(QStringLiteral("CS_COURCE")), courses[i].text(QStringLiteral("CS_YG")),
               courses[i].text(QStringLiteral("CS_PG")));
}

bool GolfScreen::beforeWrite()
{
    // A fee that is not a number is saved as 0. One that reads as a number
    // too great to be stored ("1e19") is refused: nothing is written.
    for (const char* fee : kFees) {
        const QString control = str(fee);
        if (!num::isNumeric(form.text(control))) {
            form.setText(control, QStringLiteral("0"));
        } else if (!num::toInt64(form.text(control))) {
            tell(QStringLiteral("金額が大きすぎます。"));
            setFocus(control);
            return false;
        }
    }
    return true;
}

QString GolfScreen::deleteQuestion() const
{
    return QStringLiteral("コースデータも全て削除されます。よろしいですか？");
}

bool GolfScreen::beforeDelete(QString* error)
{
    // Every course of the golf course goes with it, not only the five shown.
    return conn.removeWhere(QStringLiteral("T22_COURCE"), {{QStringLiteral("CS_GCODE"), form.text(keyField)}}, error);
}

void GolfScreen::fieldLeft(const QString& control)
{
    if (control == QLatin1String("cmbKART")) {
        ui::Control& cart = form[control];
        cart.text = ui::cutToLength(cart.text, kCartLength);
    }
}

void GolfScreen::buttonClicked(const QString& control)
{
    const ui::Control* c = form.find(control);
    if (c && c->baseName() == QLatin1String("cmdEDT"))
        editCourse(c->index());
}

void GolfScreen::editCourse(int row)
{
    // A course belongs to the code on the screen: with the code emptied the
    // rows still show, but there is no golf course to save a course under.
    const QString name = form.text(ui::indexed("lblCOURCE", row));
    if (name.isEmpty() || form.text(keyField).isEmpty())
        return;
    auto* course = dynamic_cast<CourseScreen*>(show(QStringLiteral("frmCMTN")));
    if (!course)
        return;
    const bool free = name == kFreeCourse;
    course->handOver(form.text(keyField), form.text(QStringLiteral("txtNAME")), free ? regist::kNew : regist::kModify,
                     free ? QString() : name, row);
}

void GolfScreen::showCourse(const QString& golfCode, int row, const QString& name, const QString& yard,
                            const QString& par)
{
    if (row < 0 || row >= kRows || mode().isEmpty() || form.text(keyField) != golfCode)
        return;
    setRow(row, name, yard, par);
}

} // namespace master
