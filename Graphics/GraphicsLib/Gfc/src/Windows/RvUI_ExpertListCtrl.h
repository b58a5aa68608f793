#pragma once
// The expert list page: a count in the heading band, a table of expert cells and the buttons "キャンセル" and,
// optionally, "スキル習得". Tab 3 of the own character's detail window and the body of the expert rank-down
// window. The owning task fills the table, its cells and the count through UI events addressed to them.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonGroupCtrl;
class KvUI_TableCtrl;

class RvUI_ExpertListCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_ExpertListCtrl)
    static constexpr int32_t IMAGE_HEADING = 62031;
    static constexpr int FIND_ERROR_LINE = 3408;

    RvUI_ExpertListCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1, bool bLearnButton = true);
    RvUI_ExpertListCtrl(const RvUI_ExpertListCtrl& kOther);
    ~RvUI_ExpertListCtrl() override;

    // Kind 4 the table, 5 its expert cell (or that cell's part), 7 the button group, 8 its button, 9 the count.
    GCtrl* GetControlByGCD(const GCD& kGCD);
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

    KvUI_BitmapFontCtrl* GetCount() const { return count; }
    KvUI_TableCtrl* GetTable() const { return table; }
    KvUI_ButtonGroupCtrl* GetButtons() const { return buttons; }

private:
    GRef<KvUI_BitmapFontCtrl> count;
    GRef<KvUI_TableCtrl> table;
    GRef<KvUI_ButtonGroupCtrl> buttons;
};
