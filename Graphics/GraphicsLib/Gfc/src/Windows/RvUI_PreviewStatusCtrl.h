#pragma once
// The equipment page ("装備") of the own character's detail window and the ability page ("能力") of the
// partner's: level, identity, HP, MP, six stats and six combat values beside a 180 x 361 preview area with three
// small buttons; the own character's page adds the equipment table, the partner's a slot bar and "使用". The
// page only offers its numbered controls; the owning task writes them through UI events.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <array>
#include <cstdint>

class KvUI_TableCtrl;

class RvUI_PreviewStatusCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_PreviewStatusCtrl)
    static constexpr int CONTROL_COUNT = 50;
    static constexpr int EQUIPMENT_TABLE = 42;
    static constexpr int SLOT_BAR = 43;
    static constexpr int PREVIEW = 44;
    static constexpr int BUTTON_GROUP = 49;
    static constexpr int32_t HELP_PREVIEW_BUTTONS[3] = {504, 502, 503}; // buttons 41, 45, 46

    RvUI_PreviewStatusCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1, int32_t iWindowKind = 0);
    RvUI_PreviewStatusCtrl(const RvUI_PreviewStatusCtrl& kOther);
    ~RvUI_PreviewStatusCtrl() override;

    GCtrl* GetControl(int iIndex) const;
    // The equipment table (own character) or the slot bar's table (partner).
    KvUI_TableCtrl* GetTable() const;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    std::array<GRef<GObject>, CONTROL_COUNT> controls;
};
