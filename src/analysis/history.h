#pragma once
// The member history frmMRIREKI: the rounds of the member on the member
// screen, the latest five and all of them, with average, best and worst gross.
// The member screen's history button opens it; it works out its figures from
// the member screen's code when it opens.

#include "ui/screen.h"

namespace analysis {

class Tally;

class HistoryScreen : public ui::Screen {
public:
    explicit HistoryScreen(ui::Desktop& d);
    void onLoad() override;
    void onClick(const QString& control) override;

private:
    void showTally(const Tally& tally);
    void writeCsv();
};

} // namespace analysis
