#pragma once
// The skill page ("スキル") of the own character's detail window: one titled icon table per skill category (30
// of the section numbers 0-55) inside one scrolling area, with "キャンセル" and "使用". The tables start empty;
// the owning task fills them through table and icon events addressed to them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <array>
#include <cstdint>

class KvUI_ScrollPanelCtrl;
class KvUI_TableCtrl;

class RvUI_SkillListCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_SkillListCtrl)
    static constexpr int CONTROL_COUNT = 170;
    static constexpr int SECTIONS = 56;
    static constexpr int FIRST_TABLE_ROW = 56;
    static constexpr int BUTTON_GROUP = 112;
    static constexpr int FIRST_FORM = 113;
    static constexpr int SCROLL_PANEL = 169;
    static constexpr int TABLE_WIDTH = 344;

    RvUI_SkillListCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_SkillListCtrl(const RvUI_SkillListCtrl& kOther);
    ~RvUI_SkillListCtrl() override;

    // Control n; null for the numbers of sections that are not built and for the table rows (layouts).
    GCtrl* GetControl(int iIndex) const;
    // The table of a built section 0-55, else null.
    KvUI_TableCtrl* GetTable(int32_t iSection) const;
    KvUI_ScrollPanelCtrl* GetScrollPanel() const;
    // The title of a section, null for a number that is not built.
    static const char16_t* SectionTitle(int32_t iSection);
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    std::array<GRef<GObject>, CONTROL_COUNT> controls;
};
