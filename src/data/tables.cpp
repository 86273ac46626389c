#include "data/tables.h"

namespace db {

namespace {

Column text(const QString& name, const QString& field = QString())
{
    return {name, Affinity::Text, field, field.isEmpty() ? Binding::None : Binding::Text};
}

Column key(const QString& name, const QString& field = QString())
{
    Column c = text(name, field);
    c.notNull = true;
    return c;
}

Column number(const QString& name, const QString& field, Binding binding, bool defaultZero)
{
    Column c{name, Affinity::Integer, field, binding};
    c.defaultZero = defaultZero;
    return c;
}

// "txtS(0)" and the like: one control of an indexed row.
QString indexed(const char* base, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index);
}

} // namespace

QStringList Table::columnNames() const
{
    QStringList names;
    for (const Column& c : columns)
        names << c.name;
    return names;
}

QString Table::createStatement() const
{
    QStringList lines;
    for (const Column& c : columns) {
        QString line = c.name + (c.affinity == Affinity::Text ? QStringLiteral(" TEXT") : QStringLiteral(" INTEGER"));
        if (c.notNull)
            line += QStringLiteral(" NOT NULL");
        if (c.name == primaryKey)
            line += QStringLiteral(" PRIMARY KEY");
        if (c.defaultZero)
            line += QStringLiteral(" DEFAULT 0");
        lines << line;
    }
    if (!unique.isEmpty())
        lines << QStringLiteral("UNIQUE (%1)").arg(unique.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(name, lines.join(QStringLiteral(",\n    ")));
}

// Control records; the record "91" holds the registered password.
const Table& controlTable()
{
    static const Table t{QStringLiteral("T01_CONTROL"),
                         {key(QStringLiteral("CM_CODE")), text(QStringLiteral("CM_PASS"))},
                         QStringLiteral("CM_CODE"),
                         {}};
    return t;
}

// Members, all as typed on the member screen (the handicap too).
const Table& memberTable()
{
    static const Table t{QStringLiteral("T11_MEMBER"),
                         {key(QStringLiteral("MB_CODE"), QStringLiteral("txtMCODE")),
                          text(QStringLiteral("MB_NAME"), QStringLiteral("txtNAME")),
                          text(QStringLiteral("MB_RYAKU"), QStringLiteral("txtRYAKU")),
                          text(QStringLiteral("MB_POST"), QStringLiteral("txtPOST")),
                          text(QStringLiteral("MB_ADDRESS"), QStringLiteral("txtADDRESS")),
                          text(QStringLiteral("MB_TEL"), QStringLiteral("txtTEL")),
                          text(QStringLiteral("MB_FAX"), QStringLiteral("txtFAX")),
                          text(QStringLiteral("MB_KEITAI"), QStringLiteral("txtKEITAI")),
                          text(QStringLiteral("MB_EMAIL"), QStringLiteral("txtEMAIL")),
                          text(QStringLiteral("MB_HDCP"), QStringLiteral("txtHDCP")),
                          text(QStringLiteral("MB_OFFICE"), QStringLiteral("txtOFFICE")),
                          text(QStringLiteral("MB_OTEL"), QStringLiteral("txtOTEL")),
                          text(QStringLiteral("MB_OFAX"), QStringLiteral("txtOFAX")),
                          text(QStringLiteral("MB_COMMENT"), QStringLiteral("txtCOMMENT"))},
                         QStringLiteral("MB_CODE"),
                         {}};
    return t;
}

// Golf courses: fees stored as whole numbers, the practice facilities as 1 or 0.
const Table& golfTable()
{
    static const Table t = [] {
        Table g{QStringLiteral("T21_GOLF"),
                {key(QStringLiteral("GF_CODE"), QStringLiteral("txtGCODE")),
                 text(QStringLiteral("GF_NAME"), QStringLiteral("txtNAME")),
                 text(QStringLiteral("GF_RYAKU"), QStringLiteral("txtRYAKU")),
                 text(QStringLiteral("GF_ADDRESS"), QStringLiteral("txtADDRESS")),
                 text(QStringLiteral("GF_TEL"), QStringLiteral("txtTEL")),
                 text(QStringLiteral("GF_FAX"), QStringLiteral("txtFAX"))},
                QStringLiteral("GF_CODE"),
                {}};
        for (int i = 1; i <= 3; ++i)
            g.columns << number(QStringLiteral("GF_KINGAKU%1").arg(i), QStringLiteral("txtKINGAKU%1").arg(i),
                                Binding::WholeAmount, true);
        g.columns << text(QStringLiteral("GF_KART"), QStringLiteral("cmbKART"))
                  << text(QStringLiteral("GF_COMMENT"), QStringLiteral("txtCOMMENT"));
        for (const char* facility : {"GREEN", "UCHI", "SAND", "APR", "SHORT"})
            g.columns << number(QStringLiteral("GF_R_") + QLatin1String(facility),
                                QStringLiteral("chk") + QLatin1String(facility), Binding::Check, true);
        return g;
    }();
    return t;
}

// The nine-hole courses of a golf course: yardage, par and handicap index of
// each hole and the totals of the nine; a hole value may be missing.
const Table& courseTable()
{
    static const Table t = [] {
        Table c{QStringLiteral("T22_COURCE"),
                {key(QStringLiteral("CS_GCODE"), QStringLiteral("lblGCODE")),
                 key(QStringLiteral("CS_COURCE"), QStringLiteral("txtCOURCE"))},
                QString(),
                {QStringLiteral("CS_GCODE"), QStringLiteral("CS_COURCE")}};
        // The golf course code is the screen's to write, when the course is added.
        c.columns[0].binding = Binding::None;
        const char* const rows[][2] = {{"Y", "txtYARD"}, {"P", "txtPAR"}, {"H", "txtHDCP"}};
        for (const auto& row : rows)
            for (int i = 0; i < 9; ++i)
                c.columns << number(QStringLiteral("CS_%1%2").arg(QLatin1String(row[0])).arg(i + 1),
                                    indexed(row[1], i), Binding::WholeOrNull, false);
        c.columns << number(QStringLiteral("CS_YG"), QStringLiteral("lblYARD"), Binding::WholeOrNull, false)
                  << number(QStringLiteral("CS_PG"), QStringLiteral("lblPAR"), Binding::WholeOrNull, false);
        return c;
    }();
    return t;
}

// Score cards: everything but the amounts is the text the score card showed
// when it was saved.
const Table& scoreTable()
{
    static const Table t = [] {
        Table s{QStringLiteral("T31_SCORE"), {key(QStringLiteral("SC_SEQ"), QStringLiteral("txtSEQ"))},
                QStringLiteral("SC_SEQ"), {}};
        for (const char* head : {"DATE", "YOUBI", "TENKOU", "COMPE", "MCODE", "GCODE", "DOUHAN1", "DOUHAN2",
                                 "DOUHAN3", "STIME"})
            s.columns << text(QStringLiteral("SC_") + QLatin1String(head), QStringLiteral("txt") + QLatin1String(head));
        // SC_ROUND: the two option buttons optROUND, seen to by the score card.
        s.columns << Column{QStringLiteral("SC_SHOLE"), Affinity::Text, QString(), Binding::NoValue}
                  << text(QStringLiteral("SC_ROUND"))
                  << text(QStringLiteral("SC_KUMI"), QStringLiteral("txtKUMI"))
                  << text(QStringLiteral("SC_COURCE1"), indexed("cmbCOURCE", 0))
                  << text(QStringLiteral("SC_COURCE2"), indexed("cmbCOURCE", 1));
        for (const char* row : {"S", "T"})
            for (int hole = 0; hole < 18; ++hole)
                s.columns << text(QStringLiteral("SC_%1%2").arg(QLatin1String(row)).arg(hole + 1, 2, 10, QLatin1Char('0')),
                                  indexed(row[0] == 'S' ? "txtS" : "txtT", hole));
        for (const char* total : {"SG1", "SG2", "SG", "TG1", "TG2", "TG"})
            s.columns << text(QStringLiteral("SC_") + QLatin1String(total), QStringLiteral("lbl") + QLatin1String(total));
        s.columns << text(QStringLiteral("SC_COMMENT"), QStringLiteral("txtCOMMENT"));
        for (int i = 1; i <= 3; ++i)
            s.columns << number(QStringLiteral("SC_KIN%1").arg(i), QStringLiteral("txtKIN%1").arg(i), Binding::Amount, true);
        s.columns << text(QStringLiteral("SC_PARON_CNT"), QStringLiteral("lblPCNT"))
                  << text(QStringLiteral("SC_PARON_RITU"), QStringLiteral("lblPRITU"))
                  << text(QStringLiteral("SC_PAT_AVE"), QStringLiteral("lblPATAVE"));
        for (const char* count : {"EAGLE", "BIRDIE", "PAR", "BOGEY", "DOUBLE", "TRIPLE"})
            s.columns << text(QStringLiteral("SC_") + QLatin1String(count), QStringLiteral("lbl") + QLatin1String(count));
        return s;
    }();
    return t;
}

// Competition results: one member's entry in one competition.
const Table& competitionTable()
{
    static const Table t = [] {
        Table c{QStringLiteral("T41_COMPE"), {key(QStringLiteral("CP_SEQ"), QStringLiteral("txtSEQ"))},
                QStringLiteral("CP_SEQ"), {}};
        for (const char* field : {"DATE", "YOUBI", "COMPE", "MCODE", "GCODE", "OUT", "IN", "GROSS", "HDCP", "NET",
                                  "JUN", "SANKA"})
            c.columns << text(QStringLiteral("CP_") + QLatin1String(field), QStringLiteral("txt") + QLatin1String(field));
        c.columns << number(QStringLiteral("CP_HIYOU"), QStringLiteral("txtHIYOU"), Binding::Amount, true);
        // The first three finishers, one row of fields each.
        for (int place = 0; place < 3; ++place)
            for (const char* field : {"NAME", "GR", "HC", "NT"})
                c.columns << text(QStringLiteral("CP_%1%2").arg(QLatin1String(field)).arg(place + 1),
                                  indexed((QByteArray("txt") + field).constData(), place));
        c.columns << text(QStringLiteral("CP_COMMENT"), QStringLiteral("txtCOMMENT"));
        return c;
    }();
    return t;
}

// Course ratings: the course rating (one decimal, as text: "70.0") and the
// slope rating of a golf course's route, one per ordered pair of its courses
// (first nine, second nine). The rating screen reads and writes them itself.
const Table& ratingTable()
{
    static const Table t{QStringLiteral("T23_RATING"),
                         {key(QStringLiteral("RT_GCODE")), key(QStringLiteral("RT_COURCE1")),
                          key(QStringLiteral("RT_COURCE2")), text(QStringLiteral("RT_CR")),
                          number(QStringLiteral("RT_SLOPE"), QString(), Binding::None, false)},
                         QString(),
                         {QStringLiteral("RT_GCODE"), QStringLiteral("RT_COURCE1"), QStringLiteral("RT_COURCE2")}};
    return t;
}

// How a competition's results were worked out from its score cards, one
// record per competition (its calendar day yyyy-mm-dd and its name): the
// method by its name, the hidden holes as their numbers ("1,3,4"), the
// double-par cut (1 or 0) and the handicap limit as typed (empty: none).
const Table& competitionSettingsTable()
{
    static const Table t = [] {
        Table s{QStringLiteral("T42_CPSETTEI"),
                {key(QStringLiteral("ST_DATE")), key(QStringLiteral("ST_COMPE")), text(QStringLiteral("ST_HOUSHIKI")),
                 text(QStringLiteral("ST_KAKUSHI"))},
                QString(),
                {QStringLiteral("ST_DATE"), QStringLiteral("ST_COMPE")}};
        s.columns << number(QStringLiteral("ST_DOUBLE"), QString(), Binding::None, true)
                  << text(QStringLiteral("ST_JOUGEN"));
        return s;
    }();
    return t;
}

// Settings the screens keep for the next time, one value per code: "POINT"
// holds the season ranking's points for rank 1, 2, 3 ... as typed ("10,8,6").
const Table& settingsTable()
{
    static const Table t{QStringLiteral("T02_SETTEI"),
                         {key(QStringLiteral("SE_CODE")), text(QStringLiteral("SE_VALUE"))},
                         QStringLiteral("SE_CODE"),
                         {}};
    return t;
}

QList<const Table*> allTables()
{
    return {&controlTable(), &memberTable(), &golfTable(), &courseTable(), &scoreTable(), &competitionTable(),
            &ratingTable(), &competitionSettingsTable(), &settingsTable()};
}

QStringList holeCountColumns()
{
    return {QStringLiteral("SC_EAGLE"), QStringLiteral("SC_BIRDIE"), QStringLiteral("SC_PAR"),
            QStringLiteral("SC_BOGEY"), QStringLiteral("SC_DOUBLE"), QStringLiteral("SC_TRIPLE")};
}

} // namespace db
