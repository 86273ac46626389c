#pragma once
// The score card frmSCORE: one round of one member (T31_SCORE under its
// management number), with the holes of the two courses played, strokes and
// putts per hole, their running totals and the round's statistics.

#include "common/screens/registration.h"

namespace score {

class ScoreCardScreen : public regist::RegistrationScreen {
public:
    explicit ScoreCardScreen(ui::Desktop& d);

    void onChoose(const QString& control) override;

protected:
    void clearStep() override;
    void loadStep(const db::Record& record) override;
    regist::Values writeStep() override;
    bool beforeWrite() override;
    void fieldLeft(const QString& control) override;
    void buttonClicked(const QString& control) override;

private:
    void declareForm();
    void memberLookup();
    void golfCourseChanged();
    void golfCourseLookup();
    // half 1: cmbCOURCE(0), holes 1 to 9; half 2: cmbCOURCE(1), holes 10 to 18.
    void courseLoad(int half);
    void roundTotals();
    void runningTotals(const QString& row, int hole);
    void costLeft(const QString& control);
    void calculate();

    // What the clear step empties besides the table's fields, and the stroke boxes it colours back.
    std::vector<ui::Control*> cleared;
    std::vector<ui::Control*> strokeBoxes;
};

} // namespace score
