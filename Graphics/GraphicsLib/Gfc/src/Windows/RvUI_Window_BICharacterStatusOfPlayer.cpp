/*
 * Builds the player's own status window, a status block above an icon table, and supplies the
 * address lookup and minimise icon helpers that the party window uses too. The window's size, drag
 * area, background and dim area are all computed from the block's preferred size plus a margin of
 * 5, so they stay aligned with each other. UpdateBackgroundPlacement has to run after the block
 * and table are made, since it measures them. The overlay's visibility decides which area is
 * reported for dimming.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BICharacterStatusOfPlayer.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GDraw.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_BICharacterStatusOfPlayer, KvUI_WindowCtrl)

namespace {

constexpr int32_t PLAYER_STATUS_OVERLAY_PULSE = 2;

// Falls back to the control's current height when it cannot calculate a preferred one; a null
// control counts as 0.
int32_t PreferredHeight(GCtrl* pkControl)
{
    GSize kSize{0, 0};
    if (pkControl && pkControl->CalcPreferredSize(kSize, 1))
        return kSize.height;
    return pkControl ? pkControl->GetHeight() : 0;
}

} // namespace

// The order of the tests matters: window parts and table addresses are settled before the block is
// asked, and the window base comes last.
GCtrl* FindStatusWindowControl(KvUI_WindowCtrl* pkWindow, RvUI_BICharacterStatusCtrl* pkBlock, KvUI_TableCtrl* pkTable,
                               const GCD& kGCD)
{
    if (!pkWindow)
        return nullptr;
    // Window part addresses from SUB_MINIMIZE upwards are kept away from the block, so it cannot
    // answer for them; those other than the minimise button go to the base.
    const bool bWindowPart = kGCD.m_iKind == GCD::KIND_WINDOW_PART && kGCD.m_iSubId >= GCD::SUB_MINIMIZE;
    if (bWindowPart && kGCD.m_iSubId == GCD::SUB_MINIMIZE)
        return pkWindow->GetMinimizeButton();
    if (pkTable && kGCD.m_iKind == KvUI_TableCtrl::GCD_KIND)
        return pkTable;
    // This returns even when the cell is missing or is not an icon, so a cell address ends in null
    // here and is not tried on the block or the base.
    if (pkTable && kGCD.m_iKind == KvUI_TableCellCtrl::GCD_KIND)
        return KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(kGCD.m_iMainIndex));
    if (pkBlock && !bWindowPart)
        if (GCtrl* pkControl = pkBlock->GetControlByGCD(kGCD))
            return pkControl;
    // The qualified name bypasses virtual dispatch. The status windows' own GetControlByGCD calls
    // this function, so a virtual call would recurse without end.
    return pkWindow->KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

void SetStatusMinimizeIcon(KvUI_WindowCtrl* pkWindow, int32_t iImageId)
{
    // A null window yields a null image, so this one test covers both a missing window and a
    // missing picture.
    if (KvUI_Held<GBitmap> pkIcon = pkWindow ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr) {
        pkWindow->SetMinimizeIcon(pkIcon);
    }
}

RvUI_Window_BICharacterStatusOfPlayer::RvUI_Window_BICharacterStatusOfPlayer() : KvUI_WindowCtrl()
{
    SetName("PlayerStatus");
}

RvUI_Window_BICharacterStatusOfPlayer::RvUI_Window_BICharacterStatusOfPlayer(
    const RvUI_Window_BICharacterStatusOfPlayer& kOther)
    : KvUI_WindowCtrl(kOther)
{
    block = kOther.block;
    iconTable = kOther.iconTable;
    overlay = kOther.overlay;
}

RvUI_Window_BICharacterStatusOfPlayer::~RvUI_Window_BICharacterStatusOfPlayer()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_BICharacterStatusOfPlayer::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetStatusMinimizeIcon(this, IMAGE_MINIMIZE_ICON);
    GBoxLayout* pkLayout = GetMainLayout();
    // The block and table are made only when there is a main layout. Without one both stay null,
    // their sizes count as 0, and the window shrinks to its margins, 10 by 10.
    if (pkLayout) {
        pkLayout->AddSpacer(MARGIN, MARGIN);
        KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
        pkLayout->AddLayout(pkRow, 0);
        pkRow->AddSpacer(MARGIN, MARGIN);
        // The column stacks the table directly under the block, which is why the window's height
        // is the sum of the two.
        KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(1, 0);
        pkRow->AddLayout(pkColumn, 0);
        RvUI_BICharacterStatusCtrl* pkBlock =
            new RvUI_BICharacterStatusCtrl(iHandle, -1, this, true, false, true, true, false, false);
        pkBlock->SetName("Status");
        pkColumn->AddControl(pkBlock, 0);
        block.Adopt(pkBlock);
        KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(4, 8, 0, 0);
        pkTable->SetName("Icons");
        pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
        pkColumn->AddControl(pkTable, 0);
        iconTable.Adopt(pkTable);
        pkRow->AddSpacer(MARGIN, MARGIN);
    }

    KvUI_Held<GBitmap> pkOverlayImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_OVERLAY);
    KvUI_ImageCtrl* pkOverlay = new KvUI_ImageCtrl(pkOverlayImage, 0);
    // A missing image gives the overlay a size of 0 by 0, but the control is still created, so the
    // calls below need no null check.
    const int iOverlayWidth = pkOverlayImage ? pkOverlayImage->GetWidth() : 0;
    const int iOverlayHeight = pkOverlayImage ? pkOverlayImage->GetHeight() : 0;
    pkOverlay->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{2, 0});
    overlay = rvui_dialog::Place(this, pkOverlay, "Overlay", 0, 0, iOverlayWidth, iOverlayHeight);
    overlay->SetColorAnimation(PLAYER_STATUS_OVERLAY_PULSE, 1.0f);
    overlay->StartColorAnimation(true, 0.0f);
    // The overlay starts hidden with its pulse already running, so showing it later is enough to
    // make it appear pulsing.
    overlay->Show(false);

    RefreshBackgroundColor();
    UpdateBackgroundPlacement();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

int32_t RvUI_Window_BICharacterStatusOfPlayer::TableHeight() const
{
    return PreferredHeight(iconTable);
}

void RvUI_Window_BICharacterStatusOfPlayer::UpdateBackgroundPlacement()
{
    // The margin counts on both sides: a block of 160 by 40 with a table 20 high gives a window of
    // 170 by 70.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, BlockWidth() + 2 * MARGIN,
                 BlockHeight() + TableHeight() + 2 * MARGIN);
    KvUI_WindowCtrl::UpdateBackgroundPlacement();
}

// This and GetDimOverlaySize test the same condition and must change together, or the origin and
// size would describe different areas.
void RvUI_Window_BICharacterStatusOfPlayer::GetDimOverlayOrigin(GPoint& kOut) const
{
    kOut = overlay && overlay->IsVisible() ? GPoint{0, 0} : GPoint{MARGIN, MARGIN};
}

void RvUI_Window_BICharacterStatusOfPlayer::GetDimOverlaySize(GSize& kOut) const
{
    // With the overlay visible the area takes in the margins around the block; otherwise it is the
    // block alone. The table's height is left out in both cases.
    kOut = overlay && overlay->IsVisible() ? GSize{GetWidth(), BlockHeight() + 2 * MARGIN}
                                           : GSize{BlockWidth(), BlockHeight()};
}

bool RvUI_Window_BICharacterStatusOfPlayer::IsDragPoint(int iX, int iY) const
{
    // Only the block can be dragged, not the margins or the table. The upper bounds are exclusive:
    // a block 100 wide accepts x from 5 to 104.
    return iX >= MARGIN && iX < BlockWidth() + MARGIN && iY >= MARGIN && iY < BlockHeight() + MARGIN;
}

void RvUI_Window_BICharacterStatusOfPlayer::PaintBackground(GDrawContext& kContext)
{
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().color = GetBackgroundColor();
    // Only the block's area is filled, leaving margins and table without background. The right and
    // bottom edges name the last pixel, hence the -1: a width of 100 runs from 5 to 104, the same
    // span as IsDragPoint.
    kContext.FillRect(GRect{MARGIN, MARGIN, BlockWidth() + MARGIN - 1, BlockHeight() + MARGIN - 1});
    kContext.PopEffect(GFx_Fill);
}

GCtrl* RvUI_Window_BICharacterStatusOfPlayer::GetControlByGCD(const GCD& kGCD)
{
    return FindStatusWindowControl(this, block, iconTable, kGCD);
}
