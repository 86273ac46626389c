/*
 * A fixed version box is laid out: a picture, then six heading and value label pairs, one row per
 * pair, and an OK button that closes the screen. A double-click on the background goes to
 * printOnBackgroundDblClick.
 */
#include "app/version.h"

namespace app {

VersionScreen::VersionScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmVERSION"))
{
    form.caption = QStringLiteral("バージョン情報");
    form.size = {2850, 3180};
    form.placement = ui::Placement::Center;
    form.add(ui::Kind::Picture, "Picture1").at(750, 120, 1350, 270);
    form.label("lblBOX").at(120, 510, 2610, 1950).framed();
    const char* rows[][2] = {
        {"システム名　：", "ＧＡＲＶＯ３２"},
        {"ファイル名　：", "GARVO32.EXE"},
        {"バージョン　：", GARVO32_VERSION},   // the project's version number in the build
        {"作成日　：", "1997.01.21"},
        {"更新日　：", "1998.07.06"},
        {"作成者　：", "開発チーム"},
    };
    // The count must match the rows of the table above. Rows start at 645 and step 300, so the
    // last, index 5, sits at 2145.
    for (int i = 0; i < 6; ++i) {
        form.label(ui::indexed("lblHEAD", i)).at(180, 645 + i * 300, 1230, 255).right()
            .caption(QString::fromUtf8(rows[i][0]));
        form.label(ui::indexed("lblMEISAI", i)).at(1440, 645 + i * 300, 1230, 255)
            .caption(QString::fromUtf8(rows[i][1]));
    }
    form.button("cmdEND").at(817, 2595, 1215, 435).caption(QStringLiteral("O    K")).tab(0);
}

void VersionScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdEND"))
        close();
}

void VersionScreen::onDblClick(const QString& control)
{
    if (control.isEmpty())
        printOnBackgroundDblClick();
}

} // namespace app
