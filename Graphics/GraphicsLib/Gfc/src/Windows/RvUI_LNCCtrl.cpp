/*
 * Draws a horizontal value scale with a cell for each race, a marker at the current value and
 * shading outside a range around it. The constructor places the race cells once, since their
 * values are fixed, while the marker and the race marks depend on the three stored values and are
 * updated by Refresh. OnPaint works out the shading from those same values at each paint. ScaleX
 * is the shared mapping from value to x, and its callers add the 16-pixel left margin themselves.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LNCCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GDraw.h>

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_LNCCtrl, KvUI_TabContentsCtrl)

RvUI_LNCCtrl::RvUI_LNCCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace rd = rvui_detail;
    SetName("LNC");
    scaleImage.Adopt(KvUI_GFCManager::GetImageFromPaletteById(IMAGE_SCALE));
    quarterImage.Adopt(KvUI_GFCManager::GetImageFromPaletteById(IMAGE_QUARTER));
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    rd::AddBlackLine(pkLayout);
    for (int r = 0; r < RvUI_LNCDevilCellCtrl::RACES; ++r) {
        // No null check is needed, as r stays below RACES, the range for which GetRaceRow returns
        // a row.
        const LNCRaceRow* pkRow = RvUI_LNCDevilCellCtrl::GetRaceRow(r);
        RvUI_LNCDevilCellCtrl* pkCell = new RvUI_LNCDevilCellCtrl(r, RvUI_LNCDevilCellCtrl::BandOf(pkRow->iValue));
        pkCell->SetName(("Race" + std::to_string(r)).c_str());
        // The -8 is the 16-pixel margin less half the 48-pixel cell, which centres the cell on its
        // value. Table heights are 103 larger than the page's y: 109 becomes 6 and 419 becomes
        // 316.
        raceCells[r] = rvui_dialog::Place(this, pkCell, nullptr, ScaleX(rd::PAGE_WIDTH - 32, pkRow->iValue) - 8,
                                          pkRow->iY - 103, RvUI_LNCDevilCellCtrl::SIZE, RvUI_LNCDevilCellCtrl::SIZE);
    }
    KvUI_IconCtrl* pkMarker = new KvUI_IconCtrl(0, false, -1);
    SetEmptySlotLook(pkMarker->GetLayerSet(), false);
    pkMarker->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_IconCtrl::GCD_KIND, iPage));
    const GSize kMarker = *pkMarker->GetIconSize();
    // The marker starts at 0, 0; Refresh moves it to its place on the scale.
    marker = rvui_dialog::Place(this, pkMarker, "Marker", 0, 0, kMarker.width, kMarker.height);
    KvUI_ButtonGroupCtrl* pkButtons = rd::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"キャンセル"});
    buttons.Adopt(pkButtons);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);
}

RvUI_LNCCtrl::RvUI_LNCCtrl(const RvUI_LNCCtrl& kOther)
    : KvUI_TabContentsCtrl(kOther), buttons(kOther.buttons), lowerOffset(kOther.lowerOffset),
      upperOffset(kOther.upperOffset), alignment(kOther.alignment), scaleImage(kOther.scaleImage),
      quarterImage(kOther.quarterImage), marker(kOther.marker)
{
    for (int r = 0; r < RvUI_LNCDevilCellCtrl::RACES; ++r)
        raceCells[r] = kOther.raceCells[r];
}

RvUI_LNCCtrl::~RvUI_LNCCtrl() = default;

int32_t RvUI_LNCCtrl::ScaleX(int32_t iWidth, int32_t iValue)
{
    // Values off the scale (a bad record) are held at its ends.
    const int32_t iOnScale = iValue < -10000 ? -10000 : iValue > 10000 ? 10000 : iValue;
    // Shifts -10000..10000 to 0..20000 and scales that to 0..1. For a width of 101, value 5000
    // gives a fraction of 0.75 and 75.75, cut to 75; value -8600 gives 0.07 and 7.07, cut to 7.
    const float fFraction = static_cast<float>(iOnScale + 10000) * 0.00005f;
    return static_cast<int32_t>(static_cast<float>(iWidth) * fFraction);
}

// Stores the three values before the one Refresh, so the marker and marks are not worked out from
// a mix of old and new. Code that writes through Alignment(), LowerOffset() or UpperOffset() has
// to call Refresh itself.
void RvUI_LNCCtrl::SetValues(int32_t iAlignment, int32_t iLowerOffset, int32_t iUpperOffset)
{
    alignment = iAlignment;
    lowerOffset = iLowerOffset;
    upperOffset = iUpperOffset;
    Refresh();
}

void RvUI_LNCCtrl::Refresh()
{
    Invalidate();
    const int iWidth = GetWidth();
    const int iHeight = GetHeight();
    const int x = ScaleX(iWidth - 32, alignment) + 16;
    if (marker) {
        const GSize kSize = *marker->GetIconSize();
        // Half the icon's size is taken off so that its centre, not its corner, lies on the value.
        // Position is not among the kept properties here, unlike in the constructor's own
        // SetPlacement.
        marker->SetPlacement(kGPlaceKeepZOrder, x - kSize.width / 2, (iHeight - 19) / 2 - kSize.height / 2, kSize.width,
                             kSize.height);
    }
    // Wide sums: values from a packet may lie anywhere in 32 bits.
    const int64_t iLow = static_cast<int64_t>(alignment) + lowerOffset;
    const int64_t iHigh = static_cast<int64_t>(alignment) + upperOffset;
    for (RvUI_LNCDevilCellCtrl* pkCell : raceCells)
        if (pkCell) {
            // Both ends count as inside. Alignment -4000 with offsets -1500 and 500 gives -5500 to
            // -3500, which marks the races at -5300 and -5000. A lower end above the upper one
            // marks none.
            pkCell->SetMarked(iLow <= pkCell->GetAlignment() && pkCell->GetAlignment() <= iHigh);
            pkCell->Invalidate();
        }
}

bool RvUI_LNCCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}

void RvUI_LNCCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    const int iWidth = GetWidth();
    const int iHeight = GetHeight();
    if (scaleImage)
        kContext.Blit(36, 3, scaleImage, kGBlitPlain, nullptr);
    if (quarterImage) {
        // A quarter and three quarters of the scale are the values -5000 and 5000, the limits at
        // which BandOf changes band.
        kContext.Blit(static_cast<int>((iWidth - 32) * 0.25) + 16, 0, quarterImage, kGBlitPlain, nullptr);
        kContext.Blit(static_cast<int>((iWidth - 32) * 0.75) + 16, 0, quarterImage, kGBlitPlain, nullptr);
    }
    // The range's ends: the 64-bit sums of two packet values, held at the scale's ends before ScaleX.
    auto clampValue = [](int64_t iValue) {
        return static_cast<int32_t>(iValue < -10000 ? -10000 : iValue > 10000 ? 10000 : iValue);
    };
    const int xl = ScaleX(iWidth - 32, clampValue(static_cast<int64_t>(lowerOffset) + alignment)) + 16;
    const int xh = ScaleX(iWidth - 32, clampValue(static_cast<int64_t>(upperOffset) + alignment)) + 16;
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().mode = 2;
    kContext.GetFillFx().color = SHADE_COLOR;
    // The left shade ends just before xl and the right one starts at xh. A range that covers the
    // whole scale still leaves the margin shaded: its low end maps to 0, so xl is 16 and the left
    // shade runs from 0 to 15.
    if (xl > 0)
        kContext.FillRect(GRect{0, 0, xl - 1, iHeight - 20});
    if (iWidth - xh > 0)
        kContext.FillRect(GRect{xh, 0, iWidth - 1, iHeight - 20});
    kContext.PopEffect(GFx_Fill);
    // The base paint comes last, so anything it draws lies over the scale and the shading.
    KvUI_TabContentsCtrl::OnPaint(kContext, kArea);
}
