-- GARVO32.MDB: the indexes and the five saved queries of the database file.
-- The tables themselves, column by column, are defined in data/tables.cpp
-- and made before this file is run.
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

-- Entries of one golf course are kept in rowid order within the index, so the
-- courses of a golf course come in insertion order without a sort.
CREATE INDEX T22_COURCE_GCODE ON T22_COURCE (CS_GCODE);

-- Newest round first (history and aggregation), and per member in that order.
-- The first also carries the columns that the aggregation adds up, so that
-- reading every round newest first needs no lookup into the table.
CREATE INDEX T31_SCORE_DATE ON T31_SCORE (SC_DATE DESC, SC_SEQ DESC, SC_GCODE, SC_MCODE,
    SC_SG, SC_TG, SC_EAGLE, SC_BIRDIE, SC_PAR, SC_BOGEY, SC_DOUBLE, SC_TRIPLE);
CREATE INDEX T31_SCORE_MCODE ON T31_SCORE (SC_MCODE, SC_DATE DESC, SC_SEQ DESC);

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
-- latest rounds (history and aggregation). A date is ordered by its calendar
-- date, year, month and day, whichever separator it was typed with
-- ("2001/01/07" and "2001-01-07" are the same day).
CREATE VIEW Q31_MRIREKI AS
SELECT SC_SEQ, SC_DATE, SC_YOUBI, SC_MCODE, SC_GCODE,
       SC_COURCE1, SC_COURCE2, SC_ROUND,
       SC_SG1, SC_SG2, SC_SG, SC_TG1, SC_TG2, SC_TG,
       SC_PARON_CNT, SC_PARON_RITU, SC_PAT_AVE,
       SC_EAGLE, SC_BIRDIE, SC_PAR, SC_BOGEY, SC_DOUBLE, SC_TRIPLE
  FROM T31_SCORE
 ORDER BY substr(SC_DATE, 1, 4) || substr(SC_DATE, 6, 2) || substr(SC_DATE, 9, 2) DESC, SC_SEQ DESC;
