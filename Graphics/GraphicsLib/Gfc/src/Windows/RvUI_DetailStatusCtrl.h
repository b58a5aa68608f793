#pragma once
// The status page ("ステータス") of the character detail window, for the own character (window kind 1) and the
// partner (kind 2): name, identity lines, level, experience, HP, MP and the six stats; for the own character
// also the stat points left and one allocation button per stat. The page only offers its controls, numbered as
// the window's address rules name them; the owning task writes them through UI events.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <array>
#include <cstdint>

class RvUI_DetailStatusCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_DetailStatusCtrl)
    static constexpr int CONTROL_COUNT = 53;
    static constexpr int STATS = 6;
    static constexpr int BUTTON_GROUP = 52;

    RvUI_DetailStatusCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1, int32_t iWindowKind = 0);
    RvUI_DetailStatusCtrl(const RvUI_DetailStatusCtrl& kOther);
    ~RvUI_DetailStatusCtrl() override;

    // Control n as numbered for the window's addresses; null when not created for the kind or out of range.
    GCtrl* GetControl(int iIndex) const;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    std::array<GRef<GObject>, CONTROL_COUNT> controls;
};
