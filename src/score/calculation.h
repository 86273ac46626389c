#pragma once
// The arithmetic of a score card, apart from the screen: the running totals of
// strokes and putts per nine, and the calculation of a round's statistics
// (hole classes against par, greens in regulation, par-on rate, putts per
// hole). Inputs are the texts the screen shows; outputs are what it is to show.

#include "ui/form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace score {

inline constexpr int kHoles = 18;
inline constexpr int kNine = 9;

inline const QString kScoreMissing = QStringLiteral("データ（スコア情報）未入力の部分があります。");
inline const QString kCourseMissing = QStringLiteral("データ（コース情報）未入力の部分があります。");
inline const QString kInvalidData = QStringLiteral("不正なデータがあります。処理を中止します。");

// Running totals. A box counts with its whole-number value; a box that is not
// a number (empty, text, or beyond the 16-bit range) counts 0.
int boxValue(const QString& text);
// The total of the nine boxes of one nine.
int nineTotal(const QStringList& boxes);

// What the calculation reads from the card.
struct CalcInput {
    std::array<QString, kHoles> pars;      // lblP(i)
    std::array<QString, kHoles> strokes;   // txtS(i)
    std::array<QString, kHoles> putts;     // txtT(i)
    QString strokesOut, strokesIn;         // lblSG1, lblSG2
    QString parOut, parIn;                 // lblPG1, lblPG2
    bool fullRound = true;                 // "18H"; false: a half round of holes 1 to 9
};

// Hole classes by strokes minus par, best first.
enum HoleClass { Eagle, Birdie, Par, Bogey, DoubleBogey, TripleBogey, NoClass };
HoleClass classOf(int strokesOverPar);
ui::Color colorOf(HoleClass c);
// Green in regulation: on the green after at most par minus 2 strokes.
bool isParOn(int strokes, int putts, int par);

struct CalcResult {
    // Empty when the statistics were computed; otherwise the message to show.
    QString refusal;
    // Text colour of the stroke boxes of holes 1, 2, ... that were handled
    // (all holes counted, or those before the hole that stopped the run).
    QList<ui::Color> colors;
    // The statistics, filled only when refusal is empty.
    QString parOnCount;                    // lblPCNT
    QString parOnRate;                     // lblPRITU, "##0.00"
    QString puttAverage;                   // lblPATAVE, "#0.00"
    std::array<QString, 6> classCounts;    // lblEAGLE .. lblTRIPLE
};

CalcResult calculate(const CalcInput& in);

} // namespace score
