#pragma once
// The course rating screen frmRATING: the course rating and slope rating of
// each route of a golf course (a first and a second nine of its courses, in
// that order), one record of T23_RATING per route, with the golf course's
// ratings listed in a grid.

#include "data/database.h"
#include "ui/screen.h"

#include <optional>

namespace master {

// A course rating as typed: a number with at most one decimal from 50.0 to
// 90.0, in tenths; nullopt when refused.
std::optional<int> courseRatingOf(const QString& text);
// A slope rating as typed: a whole number from 55 to 155; nullopt when refused.
std::optional<int> slopeRatingOf(const QString& text);

class RatingScreen : public ui::Screen {
public:
    explicit RatingScreen(ui::Desktop& d);

    void onLoad() override;
    void onUnload() override;
    void onLostFocus(const QString& control) override;
    void onChoose(const QString& control) override;
    void onClick(const QString& control) override;
    void onDblClick(const QString& control) override;

private:
    struct Route {
        QString golf, first, second;
        bool operator==(const Route&) const = default;
        db::Conds key() const;   // the columns that name the route's rating
    };
    Route route() const;
    void golfCourseChanged();
    void routeChosen(const QString& box);
    void showRating();
    void clearRoute();
    void readRatings();
    // The rating of the route, when there is one; false with the engine's message told.
    bool findRating(const Route& r, std::optional<db::Record>* found);
    // The checks before a save; false when one refused (told, focus moved).
    bool checkRoute();
    void save();
    void remove();

    db::Connection conn;
    QString shownGolf;            // the golf course code the courses and the grid are of
    std::optional<Route> shown;   // the route whose rating the fields were last filled from
};

} // namespace master
