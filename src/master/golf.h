#pragma once
// The golf course screen: one record of T21_GOLF with its fees, cart type and
// practice facilities, and the first five nine-hole courses of the golf course,
// each opened for editing on the course hole screen from its row.
#include "common/screens/registration.h"

namespace master {

// The name a free course row shows: its button opens the course hole screen for a new course.
inline const QString kFreeCourse = QStringLiteral("未登録");

class GolfScreen : public regist::RegistrationScreen {
public:
    explicit GolfScreen(ui::Desktop& d);

    static constexpr int kRows = 5;

    // The course hole screen reports a course saved or deleted from row `row`
    // of golf course `golfCode`; shown only while this screen still shows that
    // golf course.
    void showCourse(const QString& golfCode, int row, const QString& name, const QString& yard,
                    const QString& par);

protected:
    void clearStep() override;
    void loadStep(const db::Record& record) override;
    void notFoundStep() override;
    QString deleteQuestion() const override;
    bool beforeWrite() override;
    bool beforeDelete(QString* error) override;
    void fieldLeft(const QString& control) override;
    void buttonClicked(const QString& control) override;

private:
    void freeRows();
    void setRow(int row, const QString& name, const QString& yard, const QString& par);
    void editCourse(int row);
};

} // namespace master
