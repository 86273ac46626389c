#pragma once
// The four list screens: each names its saved query, the key column it hands
// over and the registration screen that receives it.
#include "common/screens/listscreen.h"

namespace master {
regist::ListSetup golfList();
regist::ListSetup memberList();
regist::ListSetup competitionList();
regist::ListSetup scoreList();
}
