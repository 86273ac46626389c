#pragma once
// Reading the stored rounds (the rows of the saved query Q31_MRIREKI) for a
// tally: one pass over the rounds of a golf course and a member, none kept in
// memory, and the number of every stored round from a count.

#include "analysis/tally.h"
#include "data/database.h"

namespace analysis {

// Feeds the rounds with these codes (kEveryCode: any) to the tally, reading
// only those (the codes bound as parameters). False, with the engine's
// message, when the read failed; the tally is then incomplete.
bool tallyRounds(db::Connection& conn, const QString& gcode, const QString& mcode, Tally& tally, QString* error);

// How many rounds are stored; nullopt, with the engine's message, on failure.
std::optional<qint64> countRounds(db::Connection& conn, QString* error);

} // namespace analysis
