#pragma once
// The competition screen frmCPMTN: one member's entry in one competition
// (T41_COMPE) under its management number, with the member's result, rank,
// participants, fee and the first three finishers.

#include "common/screens/registration.h"

namespace compe {

class CompetitionScreen : public regist::RegistrationScreen {
public:
    explicit CompetitionScreen(ui::Desktop& d);

protected:
    void clearStep() override;
    void loadStep(const db::Record& record) override;
    bool beforeWrite() override;
    void fieldLeft(const QString& control) override;

private:
    void declareFields();
    // The participant's and the venue's names, or "該当データなし".
    void showMember(const QString& code);
    void showGolf(const QString& code);
    // target = left + sign * right in whole numbers, when both are numeric.
    void combine(const QString& left, const QString& right, int sign, const QString& target);
};

} // namespace compe
