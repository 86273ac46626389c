#pragma once
// What the competition results screen reads and writes: the competitions of a
// day and their score cards, the settings kept per competition, and the
// competition records (T41_COMPE) made from the results.
//
// A competition is a calendar day and a name: the score cards whose SC_DATE
// is that day (typed with '-' or '/') and whose SC_COMPE is exactly the name.

#include "compe/results.h"
#include "data/database.h"

#include <optional>

namespace compe {

// The distinct non-empty competition names of the day's score cards, in the
// order of their first card.
std::optional<QStringList> competitionNames(db::Connection& conn, const QString& date, QString* error);

// The competition's first card (lowest number): its venue and the pars of its
// 18 holes from its own two courses.
struct FirstCard {
    QString venue;                          // GF_NAME; empty when the golf course is unknown
    bool venueKnown = false;
    std::array<QString, kHoles> pars;
};
// nullopt with an empty *error when the competition has no card.
std::optional<FirstCard> firstCard(db::Connection& conn, const QString& date, const QString& name, QString* error);

// Every card of the competition in card-number order, with the member's name
// and handicap and the pars of the card's own courses; venues gets each
// card's golf course code (SC_GCODE) by its number.
std::optional<QList<Card>> competitionCards(db::Connection& conn, const QString& date, const QString& name,
                                            QHash<QString, QString>* venues, QString* error);

// The settings kept for a competition, as the screen shows them.
struct StoredSettings {
    QString method;            // cmbHOUSHIKI
    std::array<bool, kHoles> hidden{};
    bool doubleParCut = true;
    QString limit;             // txtJOUGEN as typed
};
// nullopt with an empty *error when none is kept.
std::optional<StoredSettings> loadSettings(db::Connection& conn, const QString& date, const QString& name,
                                           QString* error);
bool saveSettings(db::Connection& conn, const QString& date, const QString& name, const StoredSettings& settings,
                  QString* error);

// One competition's results as they are registered.
struct Registration {
    QString date;       // txtDATE as shown
    QString weekday;    // txtYOUBI
    QString name;       // the competition's name
    QList<ResultRow> rows;   // in ranking order
    QHash<QString, QString> venues;   // SC_GCODE by card number
};

// Writes one T41_COMPE record per row, as the competition screen writes one:
// a record of the same member, name and calendar day is rewritten (its number
// and its remark kept), the others are added under the next free numbers.
// All or nothing: on failure nothing is written, *error says why.
bool registerResults(db::Connection& conn, const Registration& registration, QString* error);

// Said when the management numbers run out before every record has one.
inline const QString kNumbersUsedUp =
    QStringLiteral("管理ＮＯが上限に達したため、コンペ情報に登録できませんでした。");

} // namespace compe
