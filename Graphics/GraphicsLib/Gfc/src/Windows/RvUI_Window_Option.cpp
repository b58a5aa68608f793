/*
 * Builds the option window: a title row, a heading band with icon and caption, a tab strip and the
 * option pages stacked on one another. A tab selection arrives in HandleMessage, and ShowPage then
 * leaves just the chosen page visible. GetControlByGCD goes the other way, from a control address
 * to the page that holds the control. All of this rests on one shared numbering: tab t, pages[t]
 * and page number t in an address mean the same page.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Option.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ControlOptionCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_GraphicOptionCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_OptionPageParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ScreenOptionCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SoundOptionCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowOptionCtrl.h"

#include <gfc/GImageCtrl.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Option, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Option);

namespace {

// Finds the page's real class by trying one cast after another, because each class is asked
// through its own FindControl. A new page class needs a branch here, otherwise its controls end in
// the null at the bottom.
GCtrl* FindOnOptionPage(KvUI_TabContentsCtrl* pkPage, const GCD& kGCD)
{
    if (auto* pkScreen = KvUI_Cast<RvUI_ScreenOptionCtrl>(pkPage))
        return pkScreen->FindControl(kGCD);
    if (auto* pkGraphic = KvUI_Cast<RvUI_GraphicOptionCtrl>(pkPage))
        return pkGraphic->FindControl(kGCD);
    if (auto* pkSound = KvUI_Cast<RvUI_SoundOptionCtrl>(pkPage))
        return pkSound->FindControl(kGCD);
    if (auto* pkControl = KvUI_Cast<RvUI_ControlOptionCtrl>(pkPage))
        return pkControl->FindControl(kGCD);
    if (auto* pkWindow = KvUI_Cast<RvUI_WindowOptionCtrl>(pkPage))
        return pkWindow->FindControl(kGCD);
    return nullptr;
}

// The kinds the pages resolve themselves; every other kind of a page address is the window's own.
bool IsOptionPageKind(int32_t iKind)
{
    // A kind missing from this list is never asked of a page, even if the page's FindControl could
    // resolve it.
    return iKind == KvUI_ButtonCtrl::GCD_KIND || iKind == KvUI_RadioButtonCtrl::GCD_KIND ||
           iKind == KvUI_CheckBoxCtrl::GCD_KIND || iKind == KvUI_SliderCtrl::GCD_KIND;
}

} // namespace

RvUI_Window_Option::RvUI_Window_Option() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Option");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same page and tab controls as the source; it builds none of its own.
RvUI_Window_Option::RvUI_Window_Option(const RvUI_Window_Option& kOther)
    : KvUI_WindowCtrl(kOther), pages(kOther.pages), tabStrip(kOther.tabStrip)
{
}

RvUI_Window_Option::~RvUI_Window_Option()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Option::ReleaseControls()
{
    tabStrip.Reset();
    pages.clear();
}

void RvUI_Window_Option::BuildContents(int iArgument)
{
    namespace rd = rvui_detail;
    // A rebuild must start with an empty list, because the pages are appended below. With old
    // entries left in, pages[0] would still be the old first page and the new ones would begin
    // behind it.
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_ICON)) {
        SetMinimizeIcon(pkIcon);
    }
    // The main layout receives the title row first and the heading band second; the coordinates
    // worked out for the strip and the pages count on this order.
    GBoxLayout* pkMain = GetMainLayout();
    BuildTitleRow(pkMain, iHandle, true, true, false);

    KvUI_Held<GImageCtrl> pkBand = rvui_dialog::MakePaletteImage(IMAGE_HEADING, 16);
    pkBand->SetName("Heading");
    AddCtrlToLayout(pkMain, pkBand, 0, HEADING_HEIGHT, 0, -1);
    KvUI_Held<GVBoxLayout> pkBandLayout = new GVBoxLayout(4, 0);
    pkBand->SetLayout(pkBandLayout);
    rd::AddGap(pkBandLayout, 10, 10);
    GHBoxLayout* pkIconRow = rd::AddRow(pkBandLayout);
    rd::AddGap(pkIconRow, 11, 11);
    AddTitleIconToLayout(pkIconRow, iHandle, true);
    rd::AddGap(pkIconRow, 5, 5);
    GVBoxLayout* pkCaptionColumn = rd::AddColumn(pkIconRow);
    rd::AddGap(pkCaptionColumn, 6, 6);
    KvUI_Held<KvUI_LabelCtrl> pkCaption = new KvUI_LabelCtrl(rvui_option::Text(TEXT_CAPTION).GetBuffer(), 0);
    pkCaption->SetName("Caption");
    rd::SetLabelFont(pkCaption, GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    rd::AddFixed(pkCaptionColumn, pkCaption, -1, -1);
    rd::AddStretch(pkBandLayout);

    // The strip sits on the band's bottom edge as a child of the window, so that its selection reaches the
    // window's handler; the pages lie on one another below the band.
    KvUI_TabCtrl* pkTabs = new KvUI_TabCtrl(0x110100, 0);
    pkTabs->SetName("Tabs");
    // Captions have consecutive text ids, so tab t shows text TEXT_FIRST_TAB + t. The order must
    // match the switch that creates the pages.
    for (int32_t t = 0; t < PAGE_COUNT; ++t)
        pkTabs->InsertItem(-1, rvui_option::Text(TEXT_FIRST_TAB + t).GetBuffer(), 0, 0);
    // The title row gets what heading and page leave of the height. With a height of 600, a
    // heading of 80 and a page of 490, say, it is 30: the band then ends at 110, a strip 25 high
    // starts at 85, and the pages fill 110 to 600.
    const int iTitleRow = HEIGHT - HEADING_HEIGHT - rvui_option::PAGE_HEIGHT;
    tabStrip = rvui_dialog::Place(this, pkTabs, "Tabs", 0, iTitleRow + HEADING_HEIGHT - TAB_HEIGHT, WIDTH, TAB_HEIGHT);

    for (int32_t t = 0; t < PAGE_COUNT; ++t) {
        KvUI_TabContentsCtrl* pkPage = nullptr;
        switch (t) {
        case 0:
            pkPage = new RvUI_ScreenOptionCtrl(iHandle, t);
            break;
        case 1:
            pkPage = new RvUI_GraphicOptionCtrl(iHandle, t);
            break;
        case 2:
            pkPage = new RvUI_SoundOptionCtrl(iHandle, t);
            break;
        case 3:
            pkPage = new RvUI_ControlOptionCtrl(iHandle, t);
            break;
        // Takes each index from 4 up, so raising PAGE_COUNT without a new case would add a second
        // window option page.
        default:
            pkPage = new RvUI_WindowOptionCtrl(iHandle, t);
            break;
        }
        // The list was emptied at the start, so this page lands at position t, the same number its
        // constructor was given.
        pages.emplace_back().Adopt(pkPage);
        pkPage->SetPlacement(kGPlaceKeepZOrder, 0, iTitleRow + HEADING_HEIGHT, rvui_option::PAGE_WIDTH,
                             rvui_option::PAGE_HEIGHT);
        AddChild(pkPage);
    }
    pkTabs->SelectItem(0, true);
    // Sets the first view directly instead of waiting for a selection message. It has to follow
    // the loop, since it only affects pages already in the list.
    ShowPage(0);
    GMessage kSelect;
    kSelect.id = GFC_Control_Tab_Message_DoSelectItem;
    SendMessage(kSelect);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

KvUI_TabContentsCtrl* RvUI_Window_Option::GetPage(int iIndex) const
{
    // The pointer is lent without an added reference, and is null for a negative index, one past
    // the end, or before the pages are built.
    return iIndex >= 0 && iIndex < GetPageCount() ? pages[static_cast<size_t>(iIndex)].Get() : nullptr;
}

KvUI_TabCtrl* RvUI_Window_Option::GetTabCtrl() const
{
    // Unlike GetPage, this adds a reference for the caller, who has to release it. Before the
    // window is built there is no strip and the result is null.
    if (tabStrip)
        tabStrip->AddRef();
    return tabStrip;
}

void RvUI_Window_Option::ShowPage(int iIndex)
{
    // Show is called only on pages whose state changes: going from page 0 to page 2 hides 0, shows
    // 2 and leaves the rest alone. An index that matches no page hides them all.
    for (size_t i = 0; i < pages.size() && pages[i]; ++i) {
        const bool bShow = static_cast<int>(i) == iIndex;
        if (bShow != pages[i]->IsVisible())
            pages[i]->Show(bShow);
    }
}

bool RvUI_Window_Option::HandleMessage(const GMessage& kMessage)
{
    // The first parameter is used as the page index. The message still goes on to the base class
    // afterwards.
    if (kMessage.id == GFC_Control_Tab_Message_OnSelectItem)
        ShowPage(static_cast<int>(kMessage.param[0]));
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

GCtrl* RvUI_Window_Option::GetControlByGCD(const GCD& kGCD)
{
    const int32_t iPage = rvui_detail::PageOf(kGCD);
    // An address without a valid page number belongs to the window itself, such as its title row,
    // and the base class resolves it.
    if (iPage < 0 || iPage >= PAGE_COUNT)
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    KvUI_TabContentsCtrl* pkPage = GetPage(iPage);
    if (!pkPage)
        return nullptr;
    // The page is asked first for the kinds it knows. If it finds nothing, or the kind is another
    // one, the search falls through to the base class: a slider on page 2 is looked for on the
    // sound page first, a label there goes straight to the base.
    if (IsOptionPageKind(kGCD.m_iKind))
        if (GCtrl* pkFound = FindOnOptionPage(pkPage, kGCD))
            return pkFound;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}
