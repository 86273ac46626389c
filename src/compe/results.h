#pragma once
// The results of a competition worked out from its score cards: each player's
// handicap by the chosen method (New Peria, Peria, the member's own handicap,
// or none), the net score, the ranking with its tie-breaks, the prizes, and
// the automatic choice of hidden holes. Everything here is a function of its
// inputs; the screen reads the cards and shows or stores what comes back.
//
// Handicaps and nets are whole tenths (see common/tenths.h): with the factors
// of both Peria methods the handicap is exact to one decimal, so 14.4 is 144
// and nothing is rounded on the way.

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace compe {

inline constexpr int kHoles = 18;

// The methods of cmbHOUSHIKI, in the order of its entries.
enum class Method { NewPeria, Peria, MemberHdcp, None };

// "新ペリア", "ペリア", "メンバーHDCP", "なし".
QString methodName(Method method);
QStringList methodNames();
// The method of an entry's text; nullopt for any other text.
std::optional<Method> methodFromName(const QString& name);

// How many hidden holes the method takes: 12, 6, or 0 when it takes none.
int hiddenHoleCount(Method method);

inline const QString kSelectTwelve = QStringLiteral("隠しホールを12ホール選択して下さい。");
inline const QString kSelectSix = QStringLiteral("隠しホールを6ホール選択して下さい。");
inline const QString kAutoImpossible =
    QStringLiteral("パーの組合せから隠しホールを選べません。隠しホールを手で選択して下さい。");

// The settings of one calculation. hidden[i] marks hole i + 1.
struct Settings {
    Method method = Method::NewPeria;
    std::array<bool, kHoles> hidden{};
    bool doubleParCut = true;            // chkDOUBLE
    std::optional<int> limitTenths = 360; // txtJOUGEN; nullopt: no limit
};

// txtJOUGEN read as a limit: an empty (or blank) text is no limit; otherwise
// a number of at least 0, to one decimal. Returns false for any other text.
bool readLimit(const QString& text, std::optional<int>* limitTenths);

// The handicap of a Peria method from the strokes and pars of the 18 holes:
// the hidden holes' strokes (each at most twice its par with the double-par
// cut) summed, × 1.5 for New Peria or × 3 for Peria, less the par of the 18
// holes, × 0.8; below 0 counts as 0, above the limit as the limit.
// In tenths: New Peria 12 × sum − 8 × par, Peria 24 × sum − 8 × par.
int periaTenths(const Settings& settings, const std::array<int, kHoles>& strokes,
                const std::array<int, kHoles>& pars);

// The handicap of the method メンバーHDCP: the member's MB_HDCP when numeric
// (to one decimal, halves away from zero), otherwise 0. It is the member's
// own figure and is taken as it is: neither floored at 0 (a plus handicap
// stays one) nor held to the limit.
int memberTenths(const QString& mbHdcp);

// One score card of the competition, its texts as stored.
struct Card {
    QString seq;                            // SC_SEQ
    QString memberCode;                     // SC_MCODE
    QString memberName;                     // MB_NAME; empty when the member is unknown
    QString memberHdcp;                     // MB_HDCP
    QString round;                          // SC_ROUND: "1" is a round of 18 holes
    QString out, in;                        // SC_SG1, SC_SG2
    QString fee;                            // SC_KIN2, carried through for the records
    std::array<QString, kHoles> strokes;    // SC_S01 .. SC_S18
    std::array<QString, kHoles> pars;       // the pars of the card's own two courses
};

// Why a card was left out of the calculation.
enum class Exclusion { HalfRound, TotalsNotNumeric, HiddenNotNumeric, ParsNotNumeric };

// "ハーフラウンド", "OUT/INが数字ではありません", "隠しホールのスコアが数字ではありません",
// "コースのパーが数字ではありません".
QString exclusionText(Exclusion reason);

struct Excluded {
    QString seq;
    Exclusion reason;   // the first that applies, in the order of the enum
};

// One ranked player, a row of grdSEISEKI.
struct ResultRow {
    QString seq;
    QString memberCode;
    QString name;        // MB_NAME, or the member code when the member is unknown
    QString fee;
    int out = 0;
    int in = 0;
    int gross = 0;       // OUT + IN
    int hcTenths = 0;
    int netTenths = 0;   // 10 × gross − HC
    int rank = 0;        // 1, 2, 2, 4 ...
    QString prize;       // "優勝・ベスグロ", or empty
};

struct Results {
    // Empty when the calculation ran; otherwise the message to show, and
    // nothing was computed (the wrong number of hidden holes).
    QString refusal;
    QList<ResultRow> rows;       // in ranking order
    QList<Excluded> excluded;    // in the order of the cards given
};

// The one message that lists the cards left out and why, or an empty text
// when none was:
//   "次のスコアカードは集計から除きました。\n0003：ハーフラウンド\n0007：..."
QString exclusionMessage(const QList<Excluded>& excluded);

// The whole calculation over the competition's cards (given in card-number
// order, which also orders players who tie on everything).
// A card is left out when it is a half round, when its OUT or IN is not a
// whole number, or, for New Peria and Peria, when a hidden hole's strokes or
// any of its 18 pars are not whole numbers. The pars of the 18 holes are
// those of each card's own courses.
Results calculate(const QList<Card>& cards, const Settings& settings);

// Ranks rows in place: net lowest first; on equal nets the smaller HC, then
// the lower IN; rows still equal share a rank and the next rank skips
// (1, 2, 2, 4). Rows equal on all three keep their order.
void rank(QList<ResultRow>& rows);

// Sets each row's prize, the rows being in ranking order: 優勝, 準優勝, 3位 by
// rank; with four or more rows ブービー for the second-to-last row and
// ブービーメーカー for the last; ベスグロ for every row with the lowest gross;
// several prizes joined with "・" in that order.
void award(QList<ResultRow>& rows);

// The automatic choice of hidden holes from the pars of the 18 holes (the
// texts of lblKPAR). Per nine, New Peria takes one par 3, four par 4 and one
// par 5, Peria one hole of each; a nine that lacks a kind gives instead any
// holes of the same number whose pars add up to 24 (12 for Peria). Among the
// choices that fit, one is drawn from `random` with equal chances.
struct AutoHidden {
    std::array<bool, kHoles> hidden{};
    QString refusal;   // kAutoImpossible when a nine has no fitting choice
};
AutoHidden chooseHidden(Method method, const std::array<QString, kHoles>& pars, QRandomGenerator& random);

} // namespace compe
