/*
 * Registers a factory for each master screen with the desktop under its form id: the member, golf
 * course, course and rating screens, one list screen per list definition, and the code pick list,
 * which is then also made the desktop's pick screen.
 */
#include "master/catalogue.h"
#include "master/course.h"
#include "master/golf.h"
#include "master/lists.h"
#include "master/member.h"
#include "master/rating.h"
#include "common/screens/picklist.h"
#include "ui/desktop.h"

namespace master {

void registerScreens(ui::Desktop& d)
{
    d.registerScreen(QStringLiteral("frmMMTN"), [](ui::Desktop& desk) { return std::make_unique<MemberScreen>(desk); });
    // Each lambda captures its list definition by value, so the factory can still build its screen
    // after this loop has ended.
    for (const auto& list : {golfList(), memberList(), competitionList(), scoreList()})
        d.registerScreen(list.id, [list](ui::Desktop& desk) { return std::make_unique<regist::ListScreen>(desk, list); });
    d.registerScreen(QStringLiteral("frmGMTN"), [](ui::Desktop& desk) { return std::make_unique<GolfScreen>(desk); });
    d.registerScreen(QStringLiteral("frmCMTN"), [](ui::Desktop& desk) { return std::make_unique<CourseScreen>(desk); });
    d.registerScreen(QStringLiteral("frmRATING"), [](ui::Desktop& desk) { return std::make_unique<RatingScreen>(desk); });
    // The pick list of member and golf course codes, which F4 or a double click on such a field opens.
    d.registerScreen(QString::fromLatin1(regist::kPickScreen),
                     [](ui::Desktop& desk) { return std::make_unique<regist::PickListScreen>(desk); });
    d.setPickScreen(QString::fromLatin1(regist::kPickScreen));
}

} // namespace master
