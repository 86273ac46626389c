#pragma once
// Reading the stored rounds for a tally: one pass over the saved query
// Q31_MRIREKI, newest round first.

#include "analysis/tally.h"
#include "data/database.h"

namespace analysis {

enum class Selection {
    // Every row of the query is read and fed, so that rowsRead counts them
    // all; the tally picks its rounds.
    Everything,
    // Only the rows with the tally's codes are read (the codes bound as
    // parameters); rowsRead counts those.
    Matching
};

// Feeds the rounds to the tally. False, with the engine's message, when the
// read failed; the tally is then incomplete.
bool tallyRounds(db::Connection& conn, Tally& tally, Selection selection, QString* error);

} // namespace analysis
