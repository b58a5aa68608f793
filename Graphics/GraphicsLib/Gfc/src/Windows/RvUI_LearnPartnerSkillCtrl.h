#pragma once
// The partner's skill learning page ("スキル習得"): two check buttons switch between the learned-skill table
// ("体得スキル") and the inherited-skill table ("遺伝スキル"); a slot bar below and "キャンセル". The switch
// happens inside the page; the owning task fills the tables and the slot bar through UI events.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <array>
#include <cstdint>

class KvUI_TableCtrl;

class RvUI_LearnPartnerSkillCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_LearnPartnerSkillCtrl)
    static constexpr int CONTROL_COUNT = 6;
    static constexpr int MASTERY_BUTTON = 0;
    static constexpr int HEREDITY_BUTTON = 1;
    static constexpr int LEARNED_TABLE = 2;
    static constexpr int SLOT_BAR = 3;
    static constexpr int INHERITED_TABLE = 4;
    static constexpr int BUTTON_GROUP = 5;
    static constexpr int32_t IMAGE_HEADING = 62024;
    static constexpr int TABLE_HEIGHT = 222;

    RvUI_LearnPartnerSkillCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_LearnPartnerSkillCtrl(const RvUI_LearnPartnerSkillCtrl& kOther);
    ~RvUI_LearnPartnerSkillCtrl() override;

    GCtrl* GetControl(int iIndex) const;
    // Sub-id 0 the learned-skill table, 1 the inherited-skill table, 2 the slot bar's table; else null.
    KvUI_TableCtrl* GetTable(int32_t iSubId) const;
    // -1 none yet, 0 learned skills shown, 1 inherited skills shown.
    int32_t GetMode() const { return mode; }
    bool HandleMessage(const GMessage& kMessage) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    void ShowMode(int32_t iMode);

    std::array<GRef<GObject>, CONTROL_COUNT> controls;
    int32_t mode = -1;
};
