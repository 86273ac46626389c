#pragma once
// The course hole screen: one nine-hole course of a golf course (T22_COURCE)
// with the yardage, par and handicap index of each hole and the totals of
// yardage and par. The golf course screen opens it from one of its course rows
// and hands it the golf course, the mode and the course name; after a save or
// a delete it reports the course back into that row and closes.
#include "common/screens/registration.h"

namespace master {

class CourseScreen : public regist::RegistrationScreen {
public:
    explicit CourseScreen(ui::Desktop& d);

    static constexpr int kHoles = 9;

    // The values the golf course screen hands over from its row `row`; the
    // next activation (and only that one) loads ("修正") or empties ("新規") the hole boxes.
    void handOver(const QString& golfCode, const QString& golfName, const QString& mode, const QString& course,
                  int row);

    void onActivate() override;
    void onLostFocus(const QString& control) override;
    void onClick(const QString& control) override;

private:
    void total(const QString& boxes, const QString& label);
    void save();
    void removeCourse();
    // Writes into the golf course screen's row that opened this screen.
    void reportToGolf(const QString& name, const QString& yard, const QString& par);

    bool handedOver = false;   // values handed over that no activation has loaded yet
};

} // namespace master
