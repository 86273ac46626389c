-- GARVO32.MDB: the six tables and the five saved queries of the database file.
--
-- Conventions:
--  * Keys are TEXT and compared as text ("1" and "01" are different keys).
--  * Text columns have TEXT affinity, so the text a screen writes ("007", "",
--    "55.56") comes back exactly as written.
--  * Amounts, yes/no flags and hole values have INTEGER affinity: "1500" is
--    stored as the number 1500. Hole values and their totals may hold NULL.
--  * Every table keeps its rowid: a screen identifies the record it found by
--    it, and the courses of a golf course are read in rowid (insertion) order.
--  * One statement per ';' and no triggers: the file is run statement by
--    statement by the program.
--  * The file's version (PRAGMA user_version) is set by the program: a new
--    file gets the program's version (data/versions.cpp).

-- Control records; the record "91" holds the registered password.
CREATE TABLE T01_CONTROL (
    CM_CODE     TEXT NOT NULL PRIMARY KEY,
    CM_PASS     TEXT
);

-- Members.
CREATE TABLE T11_MEMBER (
    MB_CODE     TEXT NOT NULL PRIMARY KEY,
    MB_NAME     TEXT,
    MB_RYAKU    TEXT,
    MB_POST     TEXT,
    MB_ADDRESS  TEXT,
    MB_TEL      TEXT,
    MB_FAX      TEXT,
    MB_KEITAI   TEXT,
    MB_EMAIL    TEXT,
    MB_HDCP     TEXT,
    MB_OFFICE   TEXT,
    MB_OTEL     TEXT,
    MB_OFAX     TEXT,
    MB_COMMENT  TEXT
);

-- Golf courses.
CREATE TABLE T21_GOLF (
    GF_CODE     TEXT NOT NULL PRIMARY KEY,
    GF_NAME     TEXT,
    GF_RYAKU    TEXT,
    GF_ADDRESS  TEXT,
    GF_TEL      TEXT,
    GF_FAX      TEXT,
    GF_KINGAKU1 INTEGER DEFAULT 0,
    GF_KINGAKU2 INTEGER DEFAULT 0,
    GF_KINGAKU3 INTEGER DEFAULT 0,
    GF_KART     TEXT,
    GF_COMMENT  TEXT,
    GF_R_GREEN  INTEGER DEFAULT 0,
    GF_R_UCHI   INTEGER DEFAULT 0,
    GF_R_SAND   INTEGER DEFAULT 0,
    GF_R_APR    INTEGER DEFAULT 0,
    GF_R_SHORT  INTEGER DEFAULT 0
);

-- Nine-hole courses of a golf course: yardage, par and handicap index per hole.
CREATE TABLE T22_COURCE (
    CS_GCODE    TEXT NOT NULL,
    CS_COURCE   TEXT NOT NULL,
    CS_Y1 INTEGER, CS_Y2 INTEGER, CS_Y3 INTEGER, CS_Y4 INTEGER, CS_Y5 INTEGER,
    CS_Y6 INTEGER, CS_Y7 INTEGER, CS_Y8 INTEGER, CS_Y9 INTEGER,
    CS_P1 INTEGER, CS_P2 INTEGER, CS_P3 INTEGER, CS_P4 INTEGER, CS_P5 INTEGER,
    CS_P6 INTEGER, CS_P7 INTEGER, CS_P8 INTEGER, CS_P9 INTEGER,
    CS_H1 INTEGER, CS_H2 INTEGER, CS_H3 INTEGER, CS_H4 INTEGER, CS_H5 INTEGER,
    CS_H6 INTEGER, CS_H7 INTEGER, CS_H8 INTEGER, CS_H9 INTEGER,
    CS_YG       INTEGER,
    CS_PG       INTEGER,
    UNIQUE (CS_GCODE, CS_COURCE)
);
-- Entries of one golf course are kept in rowid order within the index, so the
-- courses of a golf course come in insertion order without a sort.
CREATE INDEX T22_COURCE_GCODE ON T22_COURCE (CS_GCODE);

-- Score cards: one round of one member. Everything but the amounts is the
-- text the score card showed when it was saved.
CREATE TABLE T31_SCORE (
    SC_SEQ      TEXT NOT NULL PRIMARY KEY,
    SC_DATE     TEXT,
    SC_YOUBI    TEXT,
    SC_TENKOU   TEXT,
    SC_COMPE    TEXT,
    SC_MCODE    TEXT,
    SC_GCODE    TEXT,
    SC_DOUHAN1  TEXT,
    SC_DOUHAN2  TEXT,
    SC_DOUHAN3  TEXT,
    SC_STIME    TEXT,
    SC_SHOLE    TEXT,
    SC_ROUND    TEXT,
    SC_KUMI     TEXT,
    SC_COURCE1  TEXT,
    SC_COURCE2  TEXT,
    SC_S01 TEXT, SC_S02 TEXT, SC_S03 TEXT, SC_S04 TEXT, SC_S05 TEXT, SC_S06 TEXT,
    SC_S07 TEXT, SC_S08 TEXT, SC_S09 TEXT, SC_S10 TEXT, SC_S11 TEXT, SC_S12 TEXT,
    SC_S13 TEXT, SC_S14 TEXT, SC_S15 TEXT, SC_S16 TEXT, SC_S17 TEXT, SC_S18 TEXT,
    SC_T01 TEXT, SC_T02 TEXT, SC_T03 TEXT, SC_T04 TEXT, SC_T05 TEXT, SC_T06 TEXT,
    SC_T07 TEXT, SC_T08 TEXT, SC_T09 TEXT, SC_T10 TEXT, SC_T11 TEXT, SC_T12 TEXT,
    SC_T13 TEXT, SC_T14 TEXT, SC_T15 TEXT, SC_T16 TEXT, SC_T17 TEXT, SC_T18 TEXT,
    SC_SG1      TEXT,
    SC_SG2      TEXT,
    SC_SG       TEXT,
    SC_TG1      TEXT,
    SC_TG2      TEXT,
    SC_TG       TEXT,
    SC_COMMENT  TEXT,
    SC_KIN1     INTEGER DEFAULT 0,
    SC_KIN2     INTEGER DEFAULT 0,
    SC_KIN3     INTEGER DEFAULT 0,
    SC_PARON_CNT  TEXT,
    SC_PARON_RITU TEXT,
    SC_PAT_AVE  TEXT,
    SC_EAGLE    TEXT,
    SC_BIRDIE   TEXT,
    SC_PAR      TEXT,
    SC_BOGEY    TEXT,
    SC_DOUBLE   TEXT,
    SC_TRIPLE   TEXT
);
-- Newest round first (history and aggregation), and per member in that order.
-- The first also carries the columns that the aggregation adds up, so that
-- reading every round newest first needs no lookup into the table.
CREATE INDEX T31_SCORE_DATE ON T31_SCORE (SC_DATE DESC, SC_SEQ DESC, SC_GCODE, SC_MCODE,
    SC_SG, SC_TG, SC_EAGLE, SC_BIRDIE, SC_PAR, SC_BOGEY, SC_DOUBLE, SC_TRIPLE);
CREATE INDEX T31_SCORE_MCODE ON T31_SCORE (SC_MCODE, SC_DATE DESC, SC_SEQ DESC);

-- Competition results: one member's entry in one competition.
CREATE TABLE T41_COMPE (
    CP_SEQ      TEXT NOT NULL PRIMARY KEY,
    CP_DATE     TEXT,
    CP_YOUBI    TEXT,
    CP_COMPE    TEXT,
    CP_MCODE    TEXT,
    CP_GCODE    TEXT,
    CP_OUT      TEXT,
    CP_IN       TEXT,
    CP_GROSS    TEXT,
    CP_HDCP     TEXT,
    CP_NET      TEXT,
    CP_JUN      TEXT,
    CP_SANKA    TEXT,
    CP_HIYOU    INTEGER DEFAULT 0,
    CP_NAME1    TEXT,
    CP_GR1      TEXT,
    CP_HC1      TEXT,
    CP_NT1      TEXT,
    CP_NAME2    TEXT,
    CP_GR2      TEXT,
    CP_HC2      TEXT,
    CP_NT2      TEXT,
    CP_NAME3    TEXT,
    CP_GR3      TEXT,
    CP_HC3      TEXT,
    CP_NT3      TEXT,
    CP_COMMENT  TEXT
);

-- Member list.
CREATE VIEW Q11_ITIRAN AS
SELECT MB_CODE  AS "コード",
       MB_NAME  AS "氏名",
       MB_RYAKU AS "略名"
  FROM T11_MEMBER
 ORDER BY MB_CODE;

-- Golf course list.
CREATE VIEW Q21_ITIRAN AS
SELECT GF_CODE AS "コード",
       GF_NAME AS "名称"
  FROM T21_GOLF
 ORDER BY GF_CODE;

-- Competition list. A member or golf course that is not registered shows its code.
CREATE VIEW Q41_CPITIRAN AS
SELECT C.CP_SEQ                        AS "管理NO",
       C.CP_DATE                       AS "開催日",
       C.CP_COMPE                      AS "コンペ名",
       COALESCE(M.MB_NAME, C.CP_MCODE) AS "メンバー",
       COALESCE(G.GF_NAME, C.CP_GCODE) AS "開催場所",
       C.CP_GROSS                      AS "グロス",
       C.CP_HDCP                       AS "HDCP",
       C.CP_NET                        AS "ネット",
       C.CP_JUN                        AS "順位",
       C.CP_SANKA                      AS "参加人数",
       C.CP_NAME1                      AS "優勝",
       C.CP_NAME2                      AS "２位",
       C.CP_NAME3                      AS "３位"
  FROM T41_COMPE C
  LEFT JOIN T11_MEMBER M ON M.MB_CODE = C.CP_MCODE
  LEFT JOIN T21_GOLF G ON G.GF_CODE = C.CP_GCODE
 ORDER BY C.CP_SEQ;

-- Score list. A member or golf course that is not registered shows its code.
CREATE VIEW Q31_SITIRAN AS
SELECT S.SC_SEQ                        AS "管理ＮＯ",
       S.SC_DATE                       AS "開催日",
       S.SC_COMPE                      AS "コンペ名",
       COALESCE(M.MB_NAME, S.SC_MCODE) AS "メンバー",
       COALESCE(G.GF_NAME, S.SC_GCODE) AS "場所",
       S.SC_SG1                        AS "ＯＵＴ",
       S.SC_SG2                        AS "ＩＮ",
       S.SC_SG                         AS "ＴＯＴＡＬ",
       S.SC_TG                         AS "ﾊﾟｯﾄ",
       S.SC_DOUHAN1                    AS "同伴１",
       S.SC_DOUHAN2                    AS "同伴２",
       S.SC_DOUHAN3                    AS "同伴３"
  FROM T31_SCORE S
  LEFT JOIN T11_MEMBER M ON M.MB_CODE = S.SC_MCODE
  LEFT JOIN T21_GOLF G ON G.GF_CODE = S.SC_GCODE
 ORDER BY S.SC_SEQ;

-- Every stored round, newest first: the first rows of a selection are its
-- latest rounds (history and aggregation).
CREATE VIEW Q31_MRIREKI AS
SELECT SC_SEQ, SC_DATE, SC_YOUBI, SC_MCODE, SC_GCODE,
       SC_COURCE1, SC_COURCE2, SC_ROUND,
       SC_SG1, SC_SG2, SC_SG, SC_TG1, SC_TG2, SC_TG,
       SC_PARON_CNT, SC_PARON_RITU, SC_PAT_AVE,
       SC_EAGLE, SC_BIRDIE, SC_PAR, SC_BOGEY, SC_DOUBLE, SC_TRIPLE
  FROM T31_SCORE
 ORDER BY SC_DATE DESC, SC_SEQ DESC;
