#include "master/lists.h"

namespace master {

// Window sizes (twips) let the columns of ordinary rows show side by side: the
// golf course and member lists are narrow, the competition and score lists,
// with a dozen columns each, wide. Each list follows its table's key.

regist::ListSetup golfList()
{
    return {QStringLiteral("frmGITIRAN"), QStringLiteral("ゴルフ場一覧"),
            {QStringLiteral("Q21_ITIRAN"), QStringLiteral("コード"), QStringLiteral("T21_GOLF"), QStringLiteral("GF_CODE")},
            QStringLiteral("frmGMTN"), QStringLiteral("txtGCODE"), QStringLiteral("txtNAME"), false, {5400, 5400}, {}};
}

regist::ListSetup memberList()
{
    return {QStringLiteral("frmMITIRAN"), QStringLiteral("メンバー一覧"),
            {QStringLiteral("Q11_ITIRAN"), QStringLiteral("コード"), QStringLiteral("T11_MEMBER"), QStringLiteral("MB_CODE")},
            QStringLiteral("frmMMTN"), QStringLiteral("txtMCODE"), QStringLiteral("txtNAME"), false, {4800, 5400}, {}};
}

regist::ListSetup competitionList()
{
    return {QStringLiteral("frmCPITIRAN"), QStringLiteral("コンペ情報一覧"),
            {QStringLiteral("Q41_CPITIRAN"), QStringLiteral("管理NO"), QStringLiteral("T41_COMPE"), QStringLiteral("CP_SEQ")},
            QStringLiteral("frmCPMTN"), QStringLiteral("txtSEQ"), QStringLiteral("txtDATE"), true, {14400, 6000},
            {QStringLiteral("グロス"), QStringLiteral("HDCP"), QStringLiteral("ネット"), QStringLiteral("順位"),
             QStringLiteral("参加人数")}};
}

regist::ListSetup scoreList()
{
    return {QStringLiteral("frmSITIRAN"), QStringLiteral("スコア一覧"),
            {QStringLiteral("Q31_SITIRAN"), QStringLiteral("管理ＮＯ"), QStringLiteral("T31_SCORE"), QStringLiteral("SC_SEQ")},
            QStringLiteral("frmSCORE"), QStringLiteral("txtSEQ"), QStringLiteral("txtDATE"), true, {14400, 6000},
            {QStringLiteral("ＯＵＴ"), QStringLiteral("ＩＮ"), QStringLiteral("ＴＯＴＡＬ"), QStringLiteral("ﾊﾟｯﾄ")}};
}

} // namespace master
