#pragma once
// The member screen frmMMTN: registers, changes and deletes the members of
// T11_MEMBER, opens the member list and the member's score history.

#include "common/screens/registration.h"

namespace master {

class MemberScreen : public regist::RegistrationScreen {
public:
    explicit MemberScreen(ui::Desktop& d);
    void onDblClick(const QString& control) override;

protected:
    QString deleteQuestion() const override;
    void keyLeftEmpty() override;
    void afterDelete() override;
    void buttonClicked(const QString& control) override;

private:
    void declareFields();
};

} // namespace master
