#pragma once
// The alignment page ("ＬＮＣ") of the own character's detail window: a scale from -10000 (law) to +10000
// (chaos) with the 25 devil races on it, a marker at the character's alignment and shading over the scale
// outside the reachable range (alignment + lower offset to alignment + upper offset). The values arrive as UI
// event 33 addressed to window 150.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LNCDevilCellCtrl.h"

#include <gfc/GBitmap.h>

#include <cstdint>

class KvUI_ButtonGroupCtrl;
class KvUI_IconCtrl;

class RvUI_LNCCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_LNCCtrl)
    static constexpr int32_t IMAGE_SCALE = 62492;
    static constexpr int32_t IMAGE_QUARTER = 62491;
    static constexpr uint32_t SHADE_COLOR = 0x4C000000u;

    RvUI_LNCCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_LNCCtrl(const RvUI_LNCCtrl& kOther);
    ~RvUI_LNCCtrl() override;

    // The x of a value on a scale of that width: trunc(width x ((value + 10000) x 0.00005)), the fraction a
    // 32-bit float; values beyond -10000 and +10000 count as those ends.
    static int32_t ScaleX(int32_t iWidth, int32_t iValue);
    // The marker placed at the alignment, the races marked by the range, the page redrawn.
    void Refresh();
    void SetValues(int32_t iAlignment, int32_t iLowerOffset, int32_t iUpperOffset);

    int32_t& Alignment() { return alignment; }
    int32_t& LowerOffset() { return lowerOffset; }
    int32_t& UpperOffset() { return upperOffset; }
    KvUI_IconCtrl* GetMarker() const { return marker; }
    KvUI_ButtonGroupCtrl* GetButtons() const { return buttons; }
    RvUI_LNCDevilCellCtrl* GetRaceCell(int iRow) const
    {
        return iRow >= 0 && iRow < RvUI_LNCDevilCellCtrl::RACES ? raceCells[iRow].Get() : nullptr;
    }

    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;

private:
    GRef<KvUI_ButtonGroupCtrl> buttons;
    int32_t lowerOffset = 0;
    int32_t upperOffset = 0;
    int32_t alignment = 0;
    GRef<GBitmap> scaleImage;
    GRef<GBitmap> quarterImage;
    GRef<KvUI_IconCtrl> marker;
    GRef<RvUI_LNCDevilCellCtrl> raceCells[RvUI_LNCDevilCellCtrl::RACES];
};
