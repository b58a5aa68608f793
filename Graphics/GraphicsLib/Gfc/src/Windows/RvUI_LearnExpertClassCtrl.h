#pragma once
// One class block of the learn-expert window: a heading band with the class icon, "CLASS", the class number
// and a text, over up to ten rank rows (rank 9 at the top, rank 0 at the bottom). RvUI_LearnExpertRankCtrl is
// one rank row: "RANK", the rank number, a points number and a table of skill icons addressed by class and rank.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GCtrl.h>
#include <gfc/GLayout.h>

#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_IconCtrl;
class KvUI_LabelCtrl;
class KvUI_TableCtrl;

class RvUI_LearnExpertRankCtrl : public GCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_LearnExpertRankCtrl)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 37;

    RvUI_LearnExpertRankCtrl(int32_t iOwnerHandle = 0, int32_t iClass = -1, int32_t iRank = -1);
    RvUI_LearnExpertRankCtrl(const RvUI_LearnExpertRankCtrl& kOther);
    ~RvUI_LearnExpertRankCtrl() override;

    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    KvUI_BitmapFontCtrl* GetPoints() const { return points; }
    KvUI_TableCtrl* GetSkillTable() const { return skillTable; }

private:
    GRef<KvUI_BitmapFontCtrl> points;
    GRef<KvUI_TableCtrl> skillTable;
};

class RvUI_LearnExpertClassCtrl : public GCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_LearnExpertClassCtrl)
    static constexpr int WIDTH = 359;
    static constexpr int RANKS = 10;

    RvUI_LearnExpertClassCtrl(int32_t iOwnerHandle = 0, int32_t iClass = -1);
    RvUI_LearnExpertClassCtrl(const RvUI_LearnExpertClassCtrl& kOther);
    ~RvUI_LearnExpertClassCtrl() override;

    // Builds the rank row of that index (0-9) at the top of the rank rows, replacing one built before.
    void AddRankRow(int32_t iRank);
    // 359 x (37 x lastRank + 74).
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

    KvUI_IconCtrl* GetClassIcon() const { return classIcon; }
    KvUI_LabelCtrl* GetTextLabel() const { return textLabel; }
    RvUI_LearnExpertRankCtrl* GetRankRow(int32_t iRank) const
    {
        return iRank >= 0 && iRank < RANKS ? rankRows[iRank].Get() : nullptr;
    }
    int32_t GetClassIndex() const { return classIndex; }
    int32_t GetLastRank() const { return lastRank; }
    // The window lowers it to the last rank it shows.
    void SetLastRank(int32_t iRank) { lastRank = iRank; }
    // Shows rank rows 0 to iLast (hiding the others, which then take no room) and makes iLast the last rank.
    void ShowRanksUpTo(int32_t iLast);

private:
    GRef<KvUI_IconCtrl> classIcon;
    GRef<KvUI_LabelCtrl> textLabel;
    GRef<RvUI_LearnExpertRankCtrl> rankRows[RANKS];
    GRef<GVBoxLayout> rankBox;
    int32_t ownerHandle = 0;
    int32_t classIndex = -1;
    int32_t lastRank = -1;
};
