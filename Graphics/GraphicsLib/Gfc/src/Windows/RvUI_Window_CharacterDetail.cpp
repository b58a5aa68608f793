/*
 * Builds a tabbed detail window for a player or a partner and connects its pages to the rest of
 * the interface. BuildContents creates one page per tab, all in the same rectangle, and a tab
 * selection message makes ShowPage reveal the matching one. Tab number, page index and the page
 * number inside a GCD are the same value, and the lookup methods depend on that. GetControlByGCD
 * turns such an address into a control through per-page tables, while the static methods open,
 * raise or close the window and pass events to its LNC page.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharacterDetail.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AttackSetCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ChainExpertCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CommandListCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DetailStatusCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LNCCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LearnPartnerSkillCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_PreviewStatusCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShortcutCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SkillListCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TraitsCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GProperty.h>

#include <algorithm>

KVUI_IMPLEMENT_CLASS(RvUI_Window_CharacterDetail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_CharacterDetail);

namespace {

// Initialized with the program's static objects, which registers ApplyEvent for the player
// window's id. No handler is registered here for the partner window.
const bool g_bCharacterDetailOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_CharacterDetail::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_CharacterDetail::PLAYER_WINDOW_ID, kOperations);
}();

constexpr int32_t DETAIL_IMAGE_ICON_PLAYER = 61009;
constexpr int32_t DETAIL_IMAGE_ICON_PARTNER = 61025;
constexpr int32_t DETAIL_IMAGE_HEADING = 62024;

// A caption's position is its tab number and has to agree with the page created for that number in
// BuildContents.
const char16_t* const PLAYER_TABS[7] = {u"ステータス",           u"ＬＮＣ",   u"装備",  u"エキスパート",
                                        u"チェインエキスパート", u"コマンド", u"スキル"};
const char16_t* const PARTNER_TABS[5] = {u"ステータス", u"能力", u"スキル習得", u"攻撃設定", u"特徴"};

// Control n of a status, preview, command, skill or partner skill page.
GCtrl* DetailControl(KvUI_TabContentsCtrl* pkPage, int n)
{
    if (auto* pkStatus = KvUI_Cast<RvUI_DetailStatusCtrl>(pkPage))
        return pkStatus->GetControl(n);
    if (auto* pkPreview = KvUI_Cast<RvUI_PreviewStatusCtrl>(pkPage))
        return pkPreview->GetControl(n);
    if (auto* pkCommands = KvUI_Cast<RvUI_CommandListCtrl>(pkPage))
        return pkCommands->GetControl(n);
    if (auto* pkSkills = KvUI_Cast<RvUI_SkillListCtrl>(pkPage))
        return pkSkills->GetControl(n);
    if (auto* pkLearn = KvUI_Cast<RvUI_LearnPartnerSkillCtrl>(pkPage))
        return pkLearn->GetControl(n);
    return nullptr;
}

KvUI_ButtonGroupCtrl* DetailGroup(KvUI_TabContentsCtrl* pkPage, int n)
{
    return KvUI_Cast<KvUI_ButtonGroupCtrl>(DetailControl(pkPage, n));
}

// The status page's addresses (both kinds; the partner's labels 3-7 name other controls).
GCtrl* ResolveStatusPage(KvUI_TabContentsCtrl* pkPage, int32_t iKind, const GCD& kGCD)
{
    // Sub ids count separately within each kind of control, whereas the page numbers all its
    // controls in one sequence. The cases below translate between the two and return null for an
    // address outside their ranges.
    const int32_t s = kGCD.m_iSubId;
    switch (kGCD.m_iKind) {
    case KvUI_IconCtrl::GCD_KIND:
        // Icons 0 to 5 are controls 46 to 51 and exist as addresses for the player only.
        return iKind == RvUI_Window_CharacterDetail::KIND_PLAYER && s >= 0 && s <= 5 ? DetailControl(pkPage, 46 + s)
                                                                                     : nullptr;
    case KvUI_ButtonGroupCtrl::GCD_KIND:
    case KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND:
        return rvui_detail::ResolveButtonGroup(DetailGroup(pkPage, RvUI_DetailStatusCtrl::BUTTON_GROUP), kGCD);
    case KvUI_BitmapFontCtrl::GCD_KIND:
        // Digits 0 to 6 are controls 39 to 45, again for the player only.
        return iKind == RvUI_Window_CharacterDetail::KIND_PLAYER && s >= 0 && s <= 6 ? DetailControl(pkPage, 39 + s)
                                                                                     : nullptr;
    case KvUI_LabelCtrl::GCD_KIND:
        if (s == 0 || s == 1)
            return DetailControl(pkPage, s);
        // Labels and point bars alternate in this stretch: labels 8 to 11 are controls 8, 10, 12
        // and 14, and bars 0 to 2 are the 9, 11 and 13 between them.
        if (s >= 8 && s <= 11)
            return DetailControl(pkPage, 8 + 2 * (s - 8));
        // Labels 12 to 29 follow as controls 15 to 32.
        if (s >= 12 && s <= 29)
            return DetailControl(pkPage, s + 3);
        // The player has just two labels in the gap from 2 to 7: 2 is control 2 and 4 is control
        // 3. The partner's label 3 is control 4, its labels 5 to 7 keep their numbers, and 2 and 4
        // name nothing.
        if (iKind == RvUI_Window_CharacterDetail::KIND_PLAYER)
            return s == 2 ? DetailControl(pkPage, 2) : s == 4 ? DetailControl(pkPage, 3) : nullptr;
        if (s == 3)
            return DetailControl(pkPage, 4);
        return s >= 5 && s <= 7 ? DetailControl(pkPage, s) : nullptr;
    case KvUI_PointBarCtrl::GCD_KIND:
        if (s >= 0 && s <= 2)
            return DetailControl(pkPage, 9 + 2 * s);
        // Bars 3 to 8 continue after the labels as controls 33 to 38.
        return s >= 3 && s <= 8 ? DetailControl(pkPage, s + 30) : nullptr;
    default:
        return nullptr;
    }
}

GCtrl* ResolvePreviewPage(KvUI_TabContentsCtrl* pkPage, const GCD& kGCD)
{
    const int32_t s = kGCD.m_iSubId;
    auto* pkPreview = KvUI_Cast<RvUI_PreviewStatusCtrl>(pkPage);
    switch (kGCD.m_iKind) {
    case KvUI_IconCtrl::GCD_KIND: {
        // The icons are not consecutive on the page: icon 0 is control 41, while icons 1 to 4 are
        // controls 45 to 48.
        static const int ICONS[5] = {41, 45, 46, 47, 48};
        return s >= 0 && s <= 4 ? DetailControl(pkPage, ICONS[s]) : nullptr;
    }
    case KvUI_TableCtrl::GCD_KIND:
    case KvUI_TableCellCtrl::GCD_KIND:
        return pkPreview ? rvui_detail::ResolveIconTable(pkPreview->GetTable(), kGCD) : nullptr;
    case KvUI_ButtonGroupCtrl::GCD_KIND:
    case KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND:
        return rvui_detail::ResolveButtonGroup(DetailGroup(pkPage, RvUI_PreviewStatusCtrl::BUTTON_GROUP), kGCD);
    case KvUI_LabelCtrl::GCD_KIND:
        // Labels need no translation, as their sub ids 0 to 40 are the page's own control numbers.
        return s >= 0 && s <= 40 ? DetailControl(pkPage, s) : nullptr;
    case KvUI_ImageCtrl::GCD_KIND:
        // There is a single image on the page, so the sub id is not looked at.
        return DetailControl(pkPage, RvUI_PreviewStatusCtrl::PREVIEW);
    default:
        return nullptr;
    }
}

} // namespace

// The kind is fixed here and decides in BuildContents which captions and pages are created and how
// addresses are resolved later.
RvUI_Window_CharacterDetail::RvUI_Window_CharacterDetail(int32_t iWindowKind)
    : KvUI_WindowCtrl({.titleBar = 1}), kind(iWindowKind)
{
    (void)g_bCharacterDetailOperations;
    SetName("CharacterDetail");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_CharacterDetail::RvUI_Window_CharacterDetail(const RvUI_Window_CharacterDetail& kOther)
    : KvUI_WindowCtrl(kOther), pages(kOther.pages), heading(kOther.heading), kind(kOther.kind), tabs(kOther.tabs)
{
}

RvUI_Window_CharacterDetail::~RvUI_Window_CharacterDetail()
{
    // Takes the window's handle out of the interface manager before the object is gone.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the window's own references to the tab strip, the heading and the pages, the pages from
// last to first. BuildContents relies on the page list being empty afterwards.
void RvUI_Window_CharacterDetail::ReleaseControls()
{
    tabs.Reset();
    heading.Reset();
    while (!pages.empty())
        pages.pop_back();
}

void RvUI_Window_CharacterDetail::BuildContents(int iArgument)
{
    // Has to come first: new pages are appended, so leftovers of an earlier build would shift
    // every page away from its tab number.
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The minimize icon is set only if the palette delivers the image; without it the window is
    // built all the same.
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(
            kind == KIND_PARTNER ? DETAIL_IMAGE_ICON_PARTNER : DETAIL_IMAGE_ICON_PLAYER)) {
        SetMinimizeIcon(pkIcon);
    }
    GBoxLayout* pkMain = GetMainLayout();
    BuildTitleRow(pkMain, iHandle, true, true, false);

    KvUI_Held<GImageCtrl> pkBand = rvui_dialog::MakePaletteImage(DETAIL_IMAGE_HEADING, 16);
    pkBand->SetName("Heading");
    AddCtrlToLayout(pkMain, pkBand, 0, HEADING_HEIGHT, 0, -1);
    KvUI_Held<GVBoxLayout> pkBandLayout = new GVBoxLayout(1, 0);
    pkBand->SetLayout(pkBandLayout);
    rvui_detail::AddGap(pkBandLayout, 10, 10);
    GHBoxLayout* pkIconRow = rvui_detail::AddRow(pkBandLayout);
    rvui_detail::AddGap(pkIconRow, 11, 11);
    AddTitleIconToLayout(pkIconRow, iHandle, true);
    rvui_detail::AddGap(pkIconRow, 5, 5);
    rvui_detail::AddGap(rvui_detail::AddColumn(pkIconRow), 6, 6);
    rvui_detail::AddStretch(pkBandLayout);

    KvUI_LabelCtrl* pkHeading = new KvUI_LabelCtrl(u"大見出しを入れてください\n改行も出来ます。", 23);
    rvui_detail::SetLabelFont(pkHeading, GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // Page number -1 marks a control of the window itself, which GetControlByGCD recognises before
    // it looks at any page.
    pkHeading->SetGCD(rvui_detail::PageGCD(iHandle, KvUI_LabelCtrl::GCD_KIND, -1));
    heading = rvui_dialog::Place(this, pkHeading, "Title", 56, 19, WIDTH - 56, 52);

    // The strip sits on the band's bottom edge as a child of the window, so that its selection reaches the
    // window's handler.
    KvUI_TabCtrl* pkTabs = new KvUI_TabCtrl();
    pkTabs->SetName("Tabs");
    // A window of any other kind gets no tabs and no pages.
    const int32_t iTabCount = kind == KIND_PARTNER ? 5 : kind == KIND_PLAYER ? 7 : 0;
    for (int32_t t = 0; t < iTabCount; ++t)
        pkTabs->InsertItem(-1, kind == KIND_PARTNER ? PARTNER_TABS[t] : PLAYER_TABS[t], -1, t);
    // What is left of the height after the band and a page is the title row. Pages placed at
    // iTitleRow + HEADING_HEIGHT therefore end exactly at HEIGHT.
    const int iTitleRow = HEIGHT - HEADING_HEIGHT - rvui_detail::PAGE_HEIGHT;
    tabs = rvui_dialog::Place(this, pkTabs, "Tabs", 0, iTitleRow + HEADING_HEIGHT - TAB_HEIGHT, WIDTH, TAB_HEIGHT);
    if (kind == KIND_PLAYER) {
        // Seven captions take two rows of the strip, in the 12-point font to keep close to its 32 pixels.
        rvui_dialog::SetThemeFont(pkTabs, GFC_Control_Tab_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_12pt);
        pkTabs->SetWrapItems(true);
        // Measured only after the font and wrapping are set, since both affect the thickness. The
        // strip's bottom stays on the band's lower edge and extra thickness pushes its top
        // upwards: a strip of 40 starts 40 pixels above that edge.
        const int iStrip = std::max(TAB_HEIGHT, pkTabs->GetStripThickness());
        pkTabs->SetPlacement(kGPlaceKeepZOrder, 0, iTitleRow + HEADING_HEIGHT - iStrip, WIDTH, iStrip);
    }

    // Page t must be the content for caption t. The numbers recur in ResolvePlayerPage,
    // ResolvePartnerPage and the tab constants, so inserting a page means changing all of them.
    for (int32_t t = 0; t < iTabCount; ++t) {
        KvUI_TabContentsCtrl* pkPage = nullptr;
        if (kind == KIND_PLAYER) {
            switch (t) {
            case 0:
                pkPage = new RvUI_DetailStatusCtrl(iHandle, t, kind);
                break;
            case 1:
                pkPage = new RvUI_LNCCtrl(iHandle, t);
                break;
            case 2:
                pkPage = new RvUI_PreviewStatusCtrl(iHandle, t, kind);
                break;
            case 3:
                pkPage = new RvUI_ExpertListCtrl(iHandle, t, true);
                break;
            case 4:
                pkPage = new RvUI_ChainExpertCtrl(iHandle, t);
                break;
            case 5:
                pkPage = new RvUI_CommandListCtrl(iHandle, t);
                break;
            // With seven player tabs the default is tab 6, the skill page; in the partner's switch
            // it is tab 4.
            default:
                pkPage = new RvUI_SkillListCtrl(iHandle, t);
                break;
            }
        } else {
            switch (t) {
            case 0:
                pkPage = new RvUI_DetailStatusCtrl(iHandle, t, kind);
                break;
            case 1:
                pkPage = new RvUI_PreviewStatusCtrl(iHandle, t, kind);
                break;
            case 2:
                pkPage = new RvUI_LearnPartnerSkillCtrl(iHandle, t);
                break;
            case 3:
                pkPage = new RvUI_AttackSetCtrl(iHandle, t);
                break;
            default:
                pkPage = new RvUI_SpecialCtrl(iHandle, t);
                break;
            }
        }
        pages.emplace_back().Adopt(pkPage); // the page's creation reference
    }
    // The pages lie on one another below the band: the kit's boxes would also space the hidden ones.
    for (KvUI_TabContentsCtrl* pkPage : pages) {
        // Every page gets the same rectangle, so it is ShowPage that keeps all but one of them out
        // of sight.
        pkPage->SetPlacement(kGPlaceKeepZOrder, 0, iTitleRow + HEADING_HEIGHT, rvui_detail::PAGE_WIDTH,
                             rvui_detail::PAGE_HEIGHT);
        AddChild(pkPage);
    }
    if (kind == KIND_PLAYER) {
        pkTabs->SelectItem(0, true);
    } else if (tabs) {
        // Nothing selects a tab of window 151 here; it comes up on its status page all the same.
        tabs->SelectItem(0, false);
        // The selection above is made with false, so the page is brought up by a direct call
        // instead of through HandleMessage.
        ShowPage(0);
    }
    GMessage kSelect;
    kSelect.id = GFC_Control_Tab_Message_DoSelectItem;
    SendMessage(kSelect);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Any index without a page gives null, including the -1 that GetSelectedTab returns when there are
// no tabs. Callers pass that value in unchecked and test the result.
KvUI_TabContentsCtrl* RvUI_Window_CharacterDetail::GetPage(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetPageCount() ? pages[static_cast<size_t>(iIndex)].Get() : nullptr;
}

// Shows one page and hides the others. An index that matches no page hides them all, and the loop
// ends at the first empty entry.
void RvUI_Window_CharacterDetail::ShowPage(int iIndex)
{
    for (size_t i = 0; i < pages.size() && pages[i]; ++i)
        pages[i]->Show(static_cast<int>(i) == iIndex);
}

// Adds a reference on behalf of the caller, who has to release it. Without a tab strip the result
// is null and nothing is counted.
KvUI_TabCtrl* RvUI_Window_CharacterDetail::GetTabCtrl() const
{
    if (tabs)
        tabs->AddRef();
    return tabs;
}

int32_t RvUI_Window_CharacterDetail::GetSelectedTab() const
{
    return tabs ? tabs->GetSelectedIndex() : -1;
}

// Selects the command page of a player window and returns it to the top of its list; a partner
// window is left untouched.
void RvUI_Window_CharacterDetail::ShowCommandPage()
{
    if (kind != KIND_PLAYER || !tabs)
        return;
    tabs->SelectItem(COMMAND_TAB, true);
    if (auto* pkCommands = KvUI_Cast<RvUI_CommandListCtrl>(GetPage(COMMAND_TAB)))
        if (KvUI_ScrollPanelCtrl* pkPanel = pkCommands->GetScrollPanel()) {
            // The panel's offset and the bar's value are set separately, so that the bar agrees
            // with what the panel shows.
            pkPanel->SetScrollPosition(0, 0);
            if (GRangeCtrlBase* pkBar = pkPanel->GetScrollBar())
                pkBar->SetValue(0);
        }
}

// Answers tab selections and the buttons of the chain expert page, and then lets the base class
// see every message as well.
bool RvUI_Window_CharacterDetail::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == GFC_Control_Tab_Message_OnSelectItem) {
        // The parameter is the tab index, which is also the page index.
        ShowPage(static_cast<int>(kMessage.param[0]));
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC && tabs && kind == KIND_PLAYER &&
               tabs->GetSelectedIndex() == CHAIN_EXPERT_TAB) {
        // Button events count as a chain expert choice only while that tab is in front on a player
        // window. The choice is stored first, the detail is then shown for what GetSelected
        // reports back, and the refresh comes last so that it sees both.
        if (auto* pkChain = KvUI_Cast<RvUI_ChainExpertCtrl>(GetPage(CHAIN_EXPERT_TAB))) {
            pkChain->SetSelected(static_cast<int32_t>(kMessage.param[0]));
            pkChain->ShowDetail(pkChain->GetSelected());
            pkChain->Refresh();
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_CharacterDetail::Close(const WindowStateParam* pkParam)
{
    // Only the front page is asked to drop its table selection, and this happens before the base
    // class closes the window.
    if (KvUI_TabContentsCtrl* pkPage = GetPage(GetSelectedTab()))
        pkPage->DropTableSelection();
    return KvUI_WindowCtrl::Close(pkParam);
}

void RvUI_Window_CharacterDetail::NotifyTables(bool bActive)
{
    // The page in front is told first; hidden pages are not told by this method.
    if (KvUI_TabContentsCtrl* pkPage = GetPage(GetSelectedTab()))
        pkPage->NotifyTables(bActive);
    KvUI_WindowCtrl::NotifyTables(bActive);
}

// Translates an address on one player page. Page 4, the chain expert page, has no case of its own
// and yields null, which sends the search on to the base class.
GCtrl* RvUI_Window_CharacterDetail::ResolvePlayerPage(int32_t iPage, const GCD& kGCD)
{
    KvUI_TabContentsCtrl* pkPage = GetPage(iPage);
    if (!pkPage)
        return nullptr;
    const int32_t s = kGCD.m_iSubId;
    switch (iPage) {
    case 0:
        return ResolveStatusPage(pkPage, kind, kGCD);
    case 1: {
        auto* pkLNC = KvUI_Cast<RvUI_LNCCtrl>(pkPage);
        if (!pkLNC)
            return nullptr;
        // A button group and its single buttons are separate kinds of address, and both are left
        // to ResolveButtonGroup.
        if (kGCD.m_iKind == KvUI_ButtonGroupCtrl::GCD_KIND || kGCD.m_iKind == KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND)
            return rvui_detail::ResolveButtonGroup(pkLNC->GetButtons(), kGCD);
        // The page has one addressable icon, its marker, under sub id 0.
        return kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND && s == 0 ? pkLNC->GetMarker() : nullptr;
    }
    case 2:
        return ResolvePreviewPage(pkPage, kGCD);
    case 3: {
        auto* pkExperts = KvUI_Cast<RvUI_ExpertListCtrl>(pkPage);
        return pkExperts ? pkExperts->GetControlByGCD(kGCD) : nullptr;
    }
    case 5:
    case 6: {
        // The command and skill pages are addressed in the same way and share this branch. Only
        // the cast that fits the page is used, and the flag picks the constants of the right
        // class.
        const bool bCommands = iPage == 5;
        auto* pkCommands = KvUI_Cast<RvUI_CommandListCtrl>(pkPage);
        auto* pkSkills = KvUI_Cast<RvUI_SkillListCtrl>(pkPage);
        switch (kGCD.m_iKind) {
        case KvUI_TableCtrl::GCD_KIND:
        case KvUI_TableCellCtrl::GCD_KIND: {
            // The sub id selects the table on the page; ResolveIconTable then works out from the
            // whole address what is meant within it.
            KvUI_TableCtrl* pkTable = bCommands ? (pkCommands ? pkCommands->GetTable(s) : nullptr)
                                                : (pkSkills ? pkSkills->GetTable(s) : nullptr);
            return rvui_detail::ResolveIconTable(pkTable, kGCD);
        }
        case KvUI_ButtonGroupCtrl::GCD_KIND:
        case KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND:
            return rvui_detail::ResolveButtonGroup(
                DetailGroup(pkPage, bCommands ? RvUI_CommandListCtrl::BUTTON_GROUP : RvUI_SkillListCtrl::BUTTON_GROUP),
                kGCD);
        case KvUI_ScrollPanelCtrl::GCD_KIND:
            return DetailControl(pkPage,
                                 bCommands ? RvUI_CommandListCtrl::SCROLL_PANEL : RvUI_SkillListCtrl::SCROLL_PANEL);
        default:
            return nullptr;
        }
    }
    default:
        return nullptr;
    }
}

// Translates an address on one partner page. Only pages 0 to 2 have cases here, so addresses on
// the attack and trait pages yield null.
GCtrl* RvUI_Window_CharacterDetail::ResolvePartnerPage(int32_t iPage, const GCD& kGCD)
{
    KvUI_TabContentsCtrl* pkPage = GetPage(iPage);
    if (!pkPage)
        return nullptr;
    switch (iPage) {
    case 0:
        // Icons and digits are turned away because ResolveStatusPage offers them for the player
        // alone.
        return kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND || kGCD.m_iKind == KvUI_BitmapFontCtrl::GCD_KIND
                   ? nullptr
                   : ResolveStatusPage(pkPage, kind, kGCD);
    case 1:
        return ResolvePreviewPage(pkPage, kGCD);
    case 2: {
        auto* pkLearn = KvUI_Cast<RvUI_LearnPartnerSkillCtrl>(pkPage);
        if (!pkLearn)
            return nullptr;
        switch (kGCD.m_iKind) {
        case KvUI_TableCtrl::GCD_KIND:
            // An address of the table kind gives the table itself, whereas a cell address is
            // resolved inside that table below.
            return pkLearn->GetTable(kGCD.m_iSubId);
        case KvUI_TableCellCtrl::GCD_KIND: {
            KvUI_TableCtrl* pkTable = pkLearn->GetTable(kGCD.m_iSubId);
            return pkTable ? rvui_detail::ResolveGroupedCell(pkTable, kGCD, GROUPED_ERROR_LINE) : nullptr;
        }
        case KvUI_ButtonGroupCtrl::GCD_KIND:
        case KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND:
            return rvui_detail::ResolveButtonGroup(DetailGroup(pkPage, RvUI_LearnPartnerSkillCtrl::BUTTON_GROUP), kGCD);
        default:
            return nullptr;
        }
    }
    default:
        return nullptr;
    }
}

// Splits the page number off the address and asks the resolver for the window's kind. Whatever
// stays unresolved, including an unknown address on page -1, goes to the base class.
GCtrl* RvUI_Window_CharacterDetail::GetControlByGCD(const GCD& kGCD)
{
    const int32_t iPage = rvui_detail::PageOf(kGCD);
    GCtrl* pkFound = nullptr;
    if (iPage == -1) {
        if (kGCD.m_iKind == KvUI_LabelCtrl::GCD_KIND && kGCD.m_iSubId == 0)
            return heading;
    } else if (kind == KIND_PLAYER) {
        pkFound = ResolvePlayerPage(iPage, kGCD);
    } else if (kind == KIND_PARTNER) {
        pkFound = ResolvePartnerPage(iPage, kGCD);
    }
    return pkFound ? pkFound : KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

// Works as a toggle for one tab: shown on that tab, the window closes; shown on another, it
// switches and comes to the front; otherwise it is opened there. Ids other than the two detail
// windows, or a window that cannot be made, give 0.
int32_t RvUI_Window_CharacterDetail::OpenAtPage(int32_t iWindowId, int32_t iTab)
{
    if (iWindowId != PLAYER_WINDOW_ID && iWindowId != PARTNER_WINDOW_ID)
        return 0;
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    auto* pkWindow = KvUI_Cast<RvUI_Window_CharacterDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return 0;
    // A minimized or closed window does not count as shown, so asking for its current tab opens it
    // again instead of closing it.
    const bool bShown = pkWindow->IsOpen() && !pkWindow->IsMinimized(true) && !pkWindow->IsClosed(true);
    if (bShown && pkWindow->GetSelectedTab() == iTab) {
        RvUI_InterfaceManager::CloseWindow(iWindowId, nullptr);
        return iHandle;
    }
    // The tab is chosen before the window is opened below, so it comes up with the wanted page
    // already in front.
    if (pkWindow->tabs)
        pkWindow->tabs->SelectItem(iTab, true);
    if (bShown) {
        pkWindow->RaiseInLayer();
        return iHandle;
    }
    return RvUI_InterfaceManager::OpenWindow(iWindowId, nullptr, nullptr, true);
}

// The same toggle for the command page, except that the player window has to exist already: it is
// not created here, and without it the result is 0.
int32_t RvUI_Window_CharacterDetail::ToggleCommandPage()
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(PLAYER_WINDOW_ID);
    auto* pkWindow = KvUI_Cast<RvUI_Window_CharacterDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return 0;
    const bool bShown = pkWindow->IsOpen() && !pkWindow->IsMinimized(true) && !pkWindow->IsClosed(true);
    if (!bShown) {
        // Selecting and scrolling come before opening, so the window appears at the top of the
        // command list.
        pkWindow->ShowCommandPage();
        return RvUI_InterfaceManager::OpenWindow(PLAYER_WINDOW_ID, nullptr, nullptr, true);
    }
    if (pkWindow->GetSelectedTab() == COMMAND_TAB) {
        RvUI_InterfaceManager::CloseWindow(PLAYER_WINDOW_ID, nullptr);
        return iHandle;
    }
    pkWindow->ShowCommandPage();
    pkWindow->RaiseInLayer();
    return iHandle;
}

// Applies an interface event to the LNC page's values and redraws the page. A window of another
// class, one without that page, or an event that ApplyLNCPageEvent does not accept gives false and
// leaves the page unrefreshed.
bool RvUI_Window_CharacterDetail::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    auto* pkDetail = KvUI_Cast<RvUI_Window_CharacterDetail>(pkWindow);
    auto* pkLNC = pkDetail ? KvUI_Cast<RvUI_LNCCtrl>(pkDetail->GetPage(LNC_TAB)) : nullptr;
    if (!pkLNC || !ApplyLNCPageEvent(pkEvent, pkLNC->Alignment(), pkLNC->LowerOffset(), pkLNC->UpperOffset()))
        return false;
    pkLNC->Refresh();
    return true;
}
