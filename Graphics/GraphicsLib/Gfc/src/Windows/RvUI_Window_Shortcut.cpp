/*
 * Frames a paged shortcut strip with a title row and two pictures and forwards requests to it.
 * BuildContents stacks the parts in the main layout, keeps the strip in shortcutCtrl and selects
 * the saved page. Control lookup and the page count then go through that reference; while it is
 * null, lookups go to the base class and the count reads as zero.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shortcut.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShortcutCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Shortcut, KvUI_WindowCtrl)

namespace {

constexpr int SLOTS_PER_PAGE = 24;

// A frame piece of the host window at its bitmap's size, outside the layouts; its bitmap's size.
GSize AddHostFramePicture(GCtrl* pkWindow, int32_t iImageId, int iY, bool bBottom)
{
    GImageCtrl* pkPicture = rvui_dialog::MakePaletteImage(iImageId, 0);
    // The picture is decoration: with the no-hit flag in place of the desktop one it does not take
    // mouse input meant for the controls around it.
    uint32_t uiFlags = (pkPicture->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT;
    if (bBottom)
        uiFlags = (uiFlags & ~0xE0u) | 0x10u;
    pkPicture->SetCtrlFlags(uiFlags, pkPicture->GetFlagWord2());
    pkPicture->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, RvUI_ShortcutCtrl::FRAME_COLOR);
    GBitmap* pkBitmap = pkPicture->GetBitmap();
    // A missing bitmap gives 0 x 0, which BuildContents tests before it reserves room for the
    // bottom picture.
    const GSize kSize{pkBitmap ? pkBitmap->GetWidth() : 0, pkBitmap ? pkBitmap->GetHeight() : 0};
    rvui_dialog::Place(pkWindow, pkPicture, bBottom ? "BottomFrame" : "TopFrame", 0, iY, kSize.width, kSize.height);
    return kSize;
}

} // namespace

RvUI_Window_Shortcut::RvUI_Window_Shortcut() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Shortcut");
    // With kGPlaceKeepPosition the two zeros do not move the window; the call sets its size.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same strip as its source until its own BuildContents adopts a new one.
RvUI_Window_Shortcut::RvUI_Window_Shortcut(const RvUI_Window_Shortcut& kOther)
    : KvUI_WindowCtrl(kOther), shortcutCtrl(kOther.shortcutCtrl)
{
}

RvUI_Window_Shortcut::~RvUI_Window_Shortcut()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

bool RvUI_Window_Shortcut::HandleInput(GInputMessage& kInput)
{
    // Posting the event does not consume the input: the base class still handles it and decides
    // the result.
    rvui_dialog::PostWheelEvent(this, kInput);
    return KvUI_WindowCtrl::HandleInput(kInput);
}

void RvUI_Window_Shortcut::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GBoxLayout* pkLayout = GetMainLayout();
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }
    AddDividerRow(pkLayout);
    pkLayout->AddSpacer(2, 2);

    KvUI_Held<GHBoxLayout> pkTitle = new GHBoxLayout(0, 0);
    pkLayout->AddLayout(pkTitle);
    // Placed on the window itself, so it takes no room in the title row being filled here.
    AddHostFramePicture(this, RvUI_ShortcutCtrl::IMAGE_FRAME_ONE_PAGE, 7, false);
    pkTitle->AddSpacer(0, 0); // stretches
    AddMinimizeButtonToLayout(pkTitle, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MINIMIZE), 2);
    pkTitle->AddSpacer(2, 2);

    pkLayout->AddSpacer(3, 3);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);
    pkLayout->AddSpacer(1, 1);

    RvUI_ShortcutCtrl* pkStrip = new RvUI_ShortcutCtrl(iHandle, 1, 0, -1, 0);
    pkStrip->SetName("Strip");
    const GSize kStrip = pkStrip->GetPreferredSize();
    AddCtrlToLayout(pkLayout, pkStrip, kStrip.width, kStrip.height, 0, -1);
    shortcutCtrl.Adopt(pkStrip);
    // Marks the icons on all pages, not just the visible one, since switching pages does not come
    // back through this code. A missing table or a cell that is not an icon is passed over.
    for (int32_t iPage = 0; iPage < RvUI_ShortcutCtrl::PAGE_COUNT; ++iPage)
        if (KvUI_TableCtrl* pkTable = shortcutCtrl->GetSlotCtrl(iPage))
            for (int32_t i = 0; i < SLOTS_PER_PAGE; ++i)
                if (KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(i)))
                    pkIcon->SetShortcutSlot(true);

    const GSize kBottom = AddHostFramePicture(this, RvUI_ShortcutCtrl::IMAGE_FRAME_TEN_PAGES, 95, true);
    // The bottom picture lies outside the layout, so a spacer of its size keeps the rows below
    // from running into it.
    if (kBottom.height > 0)
        pkLayout->AddSpacer(kBottom.width, kBottom.height);
    pkLayout->AddSpacer(4, 4);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    // The page the saved window layout names, kept within the strip's pages.
    int32_t iPage = RvUI_InterfaceManager::GetShortcutPage();
    // A saved value of -1 or of PAGE_COUNT itself falls back to page 0.
    if (iPage < 0 || iPage >= RvUI_ShortcutCtrl::PAGE_COUNT)
        iPage = 0;
    shortcutCtrl->SelectPage(iPage);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// For tables and cells m_iReserved2 is the page, and for cells m_iMainIndex is the position in it:
// page 3 with index 5 is the sixth cell of the fourth page. For buttons, sub id 0 is back and 1 is
// next. A page without a table gives null and is not passed on to the base class.
GCtrl* RvUI_Window_Shortcut::GetControlByGCD(const GCD& kGCD)
{
    if (!shortcutCtrl)
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    if (kGCD.m_iKind == KvUI_TableCtrl::GCD_KIND)
        return shortcutCtrl->GetSlotCtrl(kGCD.m_iReserved2);
    if (kGCD.m_iKind == KvUI_TableCellCtrl::GCD_KIND) {
        KvUI_TableCtrl* pkTable = shortcutCtrl->GetSlotCtrl(kGCD.m_iReserved2);
        return pkTable ? KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(kGCD.m_iMainIndex)) : nullptr;
    }
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        return shortcutCtrl->GetBackButton();
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kGCD.m_iSubId == 1)
        return shortcutCtrl->GetNextButton();
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

// Before BuildContents there is no strip, and the count is dropped rather than remembered for
// later.
void RvUI_Window_Shortcut::SetPageCount(int32_t iCount)
{
    if (shortcutCtrl)
        shortcutCtrl->SetPageCount(iCount);
}

int32_t RvUI_Window_Shortcut::GetPageCount() const
{
    return shortcutCtrl ? shortcutCtrl->GetPageCount() : 0;
}
