#pragma once
// The competition results screen frmCPSEISEKI: a competition (a day and a
// name) chosen from its score cards, each player's handicap by the chosen
// method, the ranking and the prizes in the grid; the settings kept per
// competition; the results registered as the members' competition records.

#include "compe/resultstore.h"
#include "data/database.h"
#include "ui/screen.h"

namespace compe {

class ResultScreen : public ui::Screen {
public:
    explicit ResultScreen(ui::Desktop& d);
    void onLoad() override;
    void onUnload() override;
    void onLostFocus(const QString& control) override;
    void onChoose(const QString& control) override;
    void onClick(const QString& control) override;
    void onEdit(const QString& control) override;

private:
    void declareControls();
    // The date was left: the date rule, then the day's competitions in cmbCOMPE.
    void dateLeft();
    // The competition shown is the one the date and the name now give: its venue,
    // its pars and its kept settings, or nothing when there is no such competition.
    void showCompetition();
    void showSettings(const StoredSettings& settings);
    StoredSettings shownSettings() const;
    // The settings on the screen as the calculation takes them; false (told,
    // focus given) when the method or the limit is wrong.
    bool readSettings(Settings* settings);
    void chooseHidden();
    void calculate();
    void showResults();
    void registerResults();
    // The grid written as a CSV file, and the result sheet printed.
    void writeCsv();
    void printSheet();
    void clearResults();
    // The results shown go once the settings on the screen are no longer those
    // that gave them.
    void dropChangedResults();
    bool report(const QString& error);

    db::Connection conn;
    // The competition the screen shows (calendar day and name); empty: none.
    QString shownDay;
    QString shownName;
    // The last calculation: what the grid shows, registered and printed.
    struct Calculation {
        QString date;
        QString weekday;
        QString name;
        QString venue;
        Settings settings;
        StoredSettings fields;   // the settings as the screen showed them
        QList<ResultRow> rows;
        QHash<QString, QString> venues;
    };
    std::optional<Calculation> last;
};

} // namespace compe
