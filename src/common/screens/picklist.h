#pragma once
// The pick list "選択": every member or every golf course by code, narrowed as
// the user types part of a code or a name. A code field declares what it picks
// from (`.picks(regist::kPickMembers)`); F4 or a double click on the field opens
// the list modal to its screen. The code picked goes into the field and the
// focus moves on as Tab would, so that the field's own lookup runs.

#include "ui/screen.h"

#include <QVector>

namespace regist {

inline constexpr char kPickScreen[] = "frmSENTAKU";
// Pick sources: the tables whose codes and names are offered.
inline QString kPickMembers() { return QStringLiteral("T11_MEMBER"); }
inline QString kPickGolfCourses() { return QStringLiteral("T21_GOLF"); }

// A text as the list compares it: full-width and half-width forms alike,
// hiragana as katakana, letters in one case.
QString pickFold(const QString& text);

class PickListScreen : public ui::Screen {
public:
    explicit PickListScreen(ui::Desktop& d);
    void onLoad() override;
    void onActivate() override;
    void onEdit(const QString& control) override;
    bool onKey(const QString& control, ui::Key key) override;
    void onClick(const QString& control) override;
    void onDblClick(const QString& control) override;

private:
    void narrow();
    void pick();

    struct Row {
        QString code, name;
        QString foldedCode, foldedName;
    };
    QVector<Row> all;
};

} // namespace regist
