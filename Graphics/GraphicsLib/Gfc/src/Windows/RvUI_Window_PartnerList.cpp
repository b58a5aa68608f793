/*
 * Builds a ten-row list window in one of two modes and resolves control addresses (GCDs) to the
 * controls inside it. BuildContents creates the controls; the table gets its cells from the table
 * access, which finds the window again through the handle in the table's GCD and takes a row from
 * CreateRowCell. The window stores no partner values: a sender reaches a label, gauge or icon
 * through GetControlByGCD, which goes on to GetRow and GetCellPart. The mode is fixed at
 * construction and decides which buttons exist, so GetButton has to look at it as well.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PartnerList.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_PartnerListCellCtrl, KvUI_TableCellCtrl)
KVUI_IMPLEMENT_CLASS(RvUI_PartnerListTableAccess, KvUI_TableAccess)
KVUI_IMPLEMENT_CLASS(RvUI_Window_PartnerList, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_PartnerList);

using rvui_dialog::Place;
using rvui_dialog::Spacer;
using rvui_dialog::Stretch;

namespace {

constexpr uint32_t PARTNER_TEXT_FLAGS_SET = GFC_CF_HITTEST_NOHIT;
constexpr uint32_t PARTNER_TEXT_FLAGS_CLEAR = GFC_CF_HITTEST_DESKTOP;
constexpr int PARTNER_TABLE_Y = 89;
constexpr int PARTNER_BAR_HEIGHT = 19;

// The row's texts and gauges pass the pointer through to the row.
void PartnerPassThrough(GCtrl* pkPart)
{
    // Word 1 is read, changed and written back together with an untouched word 2, so the part's
    // other flags survive.
    pkPart->SetCtrlFlags((pkPart->GetFlagWord1() | PARTNER_TEXT_FLAGS_SET) & ~PARTNER_TEXT_FLAGS_CLEAR,
                         pkPart->GetFlagWord2());
}

template <class T> T* PartnerAdd(GBoxLayout* pkLayout, T* pkControl, const char* pcName, int iWidth, int iHeight)
{
    KvUI_Held<T> pkMade = pkControl; // the layout keeps the control from now on
    pkControl->SetName(pcName);
    AddCtrlToLayout(pkLayout, pkControl, iWidth, iHeight, 0, -1);
    return pkControl;
}

} // namespace

// ---- the row ------------------------------------------------------------------------------------------------

RvUI_PartnerListCellCtrl::RvUI_PartnerListCellCtrl()
{
    // Across, the row uses 8 + 32 + 6 + 44 + 8 + 244 = 342 of its 359 pixels, and the right column
    // stretches over the rest. The two gauges with their gap (120 + 4 + 120) are as wide as the
    // name below them, and the mark with the cost (9 + 35) is as wide as the level, so a change to
    // one width needs its partner changed too.
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    Spacer(pkRow, 8);
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, true, -1);
    pkIcon->GetLayerSet().SetBaseColor(EMPTY_COLOR, true);
    icon = PartnerAdd(pkRow, pkIcon, "Icon", 32, 32);
    Spacer(pkRow, 6);

    KvUI_Held<GVBoxLayout> pkLeft = new GVBoxLayout(1, 0);
    levelLabel = PartnerAdd(pkLeft, new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT), "Level", 44, 17);
    KvUI_Held<GHBoxLayout> pkCost = new GHBoxLayout(0, 0);
    KvUI_Held<GBitmap> pkMarkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_COST_MARK);
    costMark = PartnerAdd(pkCost, new KvUI_ImageCtrl(pkMarkImage, 0), "CostMark", 9, 17);
    // The value sits in a cell of 35 x 34 beside its mark.
    costLabel = PartnerAdd(pkCost, new KvUI_LabelCtrl(u"", GFC_CF_LABEL_RIGHT), "Cost", 35, 17);
    pkLeft->AddLayout(pkCost);
    pkRow->AddLayout(pkLeft);
    Spacer(pkRow, 8);

    KvUI_Held<GVBoxLayout> pkRight = new GVBoxLayout(1, 0);
    KvUI_Held<GHBoxLayout> pkGauges = new GHBoxLayout(0, 0);
    KvUI_PointBarCtrl* pkHp = new KvUI_PointBarCtrl(KvUI_PointBarShape{120, 9, 1, 1});
    pkHp->SetOptionValue(1);
    hpGauge = PartnerAdd(pkGauges, pkHp, "Hp", 120, 9);
    Spacer(pkGauges, 4);
    KvUI_PointBarCtrl* pkMp = new KvUI_PointBarCtrl(KvUI_PointBarShape{120, 9, 1, 1});
    pkMp->SetOptionValue(1);
    pkMp->SetBarColor(MP_COLOR);
    mpGauge = PartnerAdd(pkGauges, pkMp, "Mp", 120, 9);
    Spacer(pkRight, 3);
    pkRight->AddLayout(pkGauges);
    Spacer(pkRight, 4);
    nameLabel = PartnerAdd(pkRight, new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT), "Name", 244, 17);
    pkRow->AddLayout(pkRight, kGLayoutItemStretch);
    SetLayout(pkRow);

    // The icon is left out on purpose of this list: it keeps its own hit-test flags and can still
    // receive the pointer, while presses on the other six parts fall to the row.
    for (GCtrl* pkPart :
         {static_cast<GCtrl*>(levelLabel), static_cast<GCtrl*>(costMark), static_cast<GCtrl*>(costLabel),
          static_cast<GCtrl*>(hpGauge), static_cast<GCtrl*>(mpGauge), static_cast<GCtrl*>(nameLabel)})
        PartnerPassThrough(pkPart);
}

// The references are copied, not the controls: a copied row points at the same icon, labels and
// gauges as its source.
RvUI_PartnerListCellCtrl::RvUI_PartnerListCellCtrl(const RvUI_PartnerListCellCtrl& kOther)
    : KvUI_TableCellCtrl(kOther), icon(kOther.icon), levelLabel(kOther.levelLabel), costMark(kOther.costMark),
      costLabel(kOther.costLabel), hpGauge(kOther.hpGauge), mpGauge(kOther.mpGauge), nameLabel(kOther.nameLabel)
{
}

RvUI_PartnerListCellCtrl::~RvUI_PartnerListCellCtrl() = default;

// These numbers are the part indices that arrive in a GCD, and SetEnabled relies on 0 being the
// icon. Renumbering a part therefore changes which control a sender's address reaches. An index
// outside 0 to 6 gives null.
GCtrl* RvUI_PartnerListCellCtrl::GetCellPart(int iIndex)
{
    switch (iIndex) {
    case 0:
        return icon;
    case 1:
        return levelLabel;
    case 2:
        return costMark;
    case 3:
        return costLabel;
    case 4:
        return hpGauge;
    case 5:
        return mpGauge;
    case 6:
        return nameLabel;
    default:
        return nullptr;
    }
}

bool RvUI_PartnerListCellCtrl::CalcPreferredSize(GSize& kOut, int iSizeKind)
{
    return FixedPreferredSize(kOut, iSizeKind, {WIDTH, HEIGHT});
}

// Disabling gives the icon the empty colour, but enabling does not bring a picture back, so the
// icon has to be set again by whoever fills the row.
void RvUI_PartnerListCellCtrl::SetEnabled(bool bEnabled)
{
    if (!bEnabled && icon) {
        icon->GetLayerSet().SetBaseColor(EMPTY_COLOR, true);
        icon->Invalidate();
    }
    // The loop starts at 1 so that the icon stays visible: an empty slot still shows its blank
    // icon square.
    for (int i = 1; i < PARTS; ++i)
        if (GCtrl* pkPart = GetCellPart(i))
            pkPart->Show(bEnabled);
}

// ---- the table access -----------------------------------------------------------------------------------------

GCtrl* RvUI_PartnerListTableAccess::CreateCellControl(KvUI_TableCtrl* pkTable, int32_t)
{
    // The access holds no pointer to its window; it looks the window up by the handle in the
    // table's GCD. Going through the window lets a derived class supply its own row type by
    // overriding CreateRowCell. With no table, or a handle that leads to no partner list window, a
    // plain row is made instead.
    RvUI_Window_PartnerList* pkWindow =
        pkTable ? KvUI_Cast<RvUI_Window_PartnerList>(KvUI_GFCManager::GetCtrl(pkTable->GetGCD().m_iWindowHandle))
                : nullptr;
    RvUI_PartnerListCellCtrl* pkCell = pkWindow ? pkWindow->CreateRowCell() : new RvUI_PartnerListCellCtrl();
    return ReadyCell(pkTable, pkCell);
}

// ---- the window ---------------------------------------------------------------------------------------------

RvUI_Window_PartnerList::RvUI_Window_PartnerList(int32_t iMode) : KvUI_WindowCtrl(), mode(iMode == 1 ? 1 : 0)
{
    // By now the mode is 0 or 1: the initializer turns a value other than 1 into 0, so the later
    // tests need to handle only these two.
    SetName("PartnerList");
}

// The copy shares the source's controls through its references. The captions are not taken over;
// BuildContents reads them again before it uses them.
RvUI_Window_PartnerList::RvUI_Window_PartnerList(const RvUI_Window_PartnerList& kOther)
    : KvUI_WindowCtrl(kOther), table(kOther.table), countText(kOther.countText), firstProperty(kOther.firstProperty),
      secondProperty(kOther.secondProperty), buttonGroup(kOther.buttonGroup), mode(kOther.mode), flag(kOther.flag)
{
    for (int i = 0; i < 2; ++i)
        bars[i] = kOther.bars[i];
    for (int i = 0; i < 6; ++i)
        buttons[i] = kOther.buttons[i];
    for (int i = 0; i < ROWS; ++i)
        rowMarks[i] = kOther.rowMarks[i];
}

RvUI_Window_PartnerList::~RvUI_Window_PartnerList()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// References are dropped in the reverse order of their declaration, the order in which the
// destructor would release them. Empty references are fine here, as on the first build.
void RvUI_Window_PartnerList::ReleaseControls()
{
    for (int i = ROWS - 1; i >= 0; --i)
        rowMarks[i].Reset();
    for (int i = 5; i >= 0; --i)
        buttons[i].Reset();
    for (int i = 1; i >= 0; --i)
        bars[i].Reset();
    buttonGroup.Reset();
    secondProperty.Reset();
    firstProperty.Reset();
    countText.Reset();
    table.Reset();
}

void RvUI_Window_PartnerList::BuildContents(int iArgument)
{
    ReleaseControls();
    // The captions are copied into the window's own arrays because a later text lookup reuses the
    // manager's buffer. The cut at 15 units leaves room for the closing zero: a text of 20 units
    // fills places 0 to 14 and the zero goes to place 15. A missing text becomes an empty caption.
    for (int i = 0; i < 7; ++i) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(TEXT_FIRST_BUTTON + i);
        const std::u16string kText = pcText ? std::u16string(pcText).substr(0, 15) : std::u16string();
        kText.copy(captions[i], kText.size());
        captions[i][kText.size()] = u'\0';
    }
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    // The size is read back only after SetPlacement has applied it, since the positions below are
    // computed from w and h.
    const int w = GetWidth();
    const int h = GetHeight();
    rvui_dialog::SetFramedLook(this, IMAGE_MINIMIZE);

    // Only mode 0 gets the minimize and close buttons. The title's width leaves their place free
    // in both modes: it runs from 47 to 47 + 293 = 340, and the minimize button starts at 342.
    AddTitleIcon(2, 3, iHandle, mode == 0);
    if (mode == 0) {
        AddMinimizeButton(w - 28, 2, iHandle);
        AddCloseButton(w - 14, 2, iHandle);
    }
    KvUI_LabelCtrl* pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), GFC_CF_LABEL_LEFT);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // Up to the window's right edge, short of the title bar's buttons.
    Place(this, pkTitle, "Title", 47, 3, w - 47 - 30, 32);

    firstProperty = Place(this, new KvUI_PropertyCtrl(1), "Property1", 261, 45, 97, 14);
    secondProperty = Place(this, new KvUI_PropertyCtrl(2), "Property2", 261, 61, 97, 14);
    KvUI_BitmapFontCtrl* pkCount = new KvUI_BitmapFontCtrl(6, -1, -1);
    countText = Place(this, pkCount, "Count", 8, 66, 45, 10);

    KvUI_Held<RvUI_PartnerListTableAccess> pkAccess = new RvUI_PartnerListTableAccess();
    KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(5, 1, 0, 0, pkAccess);
    pkTable->m_ucHoverRow = 1;
    // The handle in this GCD is what CreateCellControl uses to find the window, and the kind is
    // what GetControlByGCD matches for the table itself.
    pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
    table = Place(this, pkTable, "Table", 0, PARTNER_TABLE_Y, w, ROWS * ROW_HEIGHT);
    AddOwnedObject(pkTable);
    // The two black lines land at 466 and 501 (466 + 1 + 34). The bottom panel, placed by
    // coordinates at 467 with height 34, fills exactly the gap between them, so the spacers and
    // the panel's numbers must change together.
    if (GBoxLayout* pkMain = GetMainLayout()) {
        Spacer(pkMain, 466);
        AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
        Spacer(pkMain, 34);
        AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    }

    GImageCtrl* pkPanel = Place(this, rvui_dialog::MakeFilledBox(0x00000000u, 0), "BottomPanel", 0, 467, w, 34);
    KvUI_LabelCtrl* pkBottom = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_BOTTOM), GFC_CF_LABEL_LEFT);
    Place(pkPanel, pkBottom, "Text", 6, 0, w - 12, 34);

    if (mode == 0) {
        // Both bars occupy the same strip at the window's foot, from 503 to 522. The second starts
        // hidden, and only the first receives the button row.
        for (int i = 0; i < 2; ++i) {
            GImageCtrl* pkBar = rvui_dialog::MakePaletteImage(IMAGE_BAR, 0);
            bars[i] = Place(this, pkBar, i == 0 ? "BottomBar" : "BottomBar2", 0, h - PARTNER_BAR_HEIGHT, w,
                            PARTNER_BAR_HEIGHT);
            if (i == 1)
                pkBar->Show(false);
        }
        KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
        bars[0]->SetLayout(pkRow);
        // Space before each button in pixels; a negative entry means a stretch, which pushes the
        // fourth button to the right end, 3 pixels from the edge.
        const int aiSpaceBefore[4] = {3, 1, 27, -1};
        for (int i = 0; i < 4; ++i) {
            if (aiSpaceBefore[i] < 0)
                Stretch(pkRow);
            else
                Spacer(pkRow, aiSpaceBefore[i]);
            // A caption of 6 columns gives (6 + 2) * 7 = 56 pixels: 7 for a column and one spare
            // column on either side.
            const int iWidth = (CountDisplayColumns(captions[i]) + 2) * 7;
            KvUI_ButtonCtrl* pkButton =
                new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 2, GFC_Control_StandardButton_Style);
            rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
            pkButton->SetText(captions[i]);
            pkButton->SetGCD(GCD(iHandle, GCD_BUTTON, 0, i));
            char acName[16];
            snprintf(acName, sizeof(acName), "Button%d", i);
            pkButton->SetName(acName);
            AddCtrlToLayout(pkRow, pkButton, iWidth, 17, 0, -1);
            // Only places 0 to 3 are filled, so GetButton returns null for 4 and 5 although it
            // accepts them.
            buttons[i].Adopt(pkButton);
        }
        Spacer(pkRow, 3);
    } else {
        // In mode 1 the group control owns the buttons and buttons[] stays empty, which is why
        // GetButton asks the group. The captions come from places 0, 6 and 2, so a button's
        // position here is not its caption's number.
        KvUI_ButtonGroupCtrl* pkGroup = new KvUI_ButtonGroupCtrl(w, PARTNER_BAR_HEIGHT, 2);
        pkGroup->SetGCD(GCD(iHandle, GCD_BUTTON_GROUP));
        buttonGroup = Place(this, pkGroup, "Buttons", 0, h - PARTNER_BAR_HEIGHT, w, PARTNER_BAR_HEIGHT);
        const int aiCaptions[3] = {0, 6, 2};
        const int32_t aiSpacing[3] = {3, 1, -1};
        for (int i = 0; i < 3; ++i)
            pkGroup->AddButton(captions[aiCaptions[i]], aiSpacing[i]);
        if (GHBoxLayout* pkRow = pkGroup->GetRowLayout())
            Spacer(pkRow, 3);
    }

    KvUI_Held<GBitmap> pkMark = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_ROW_MARK);
    // Inside the rows' right end, whatever the picture's size.
    const int iMarkWidth = 16;
    const int iMarkHeight = 16;
    // The marks are placed on the window instead of in the cells, so they belong to the ten
    // visible places and not to a list entry. Mark i lies 3 pixels below the top of its row: for i
    // = 2 the row starts at 89 + 74 = 163 and the mark at 92 + 74 = 166. A change to the table's
    // top must be carried over to the 92.
    for (int i = 0; i < ROWS; ++i) {
        KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, iMarkWidth, iMarkHeight, false, false);
        pkButton->SetImageWithOffset(pkMark, 0, 0);
        // Marks only: presses go to the row beneath.
        PartnerPassThrough(pkButton);
        char acName[16];
        snprintf(acName, sizeof(acName), "Mark%d", i);
        rowMarks[i] = Place(this, pkButton, acName, 325, 92 + ROW_HEIGHT * i, iMarkWidth, iMarkHeight);
    }

    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_PartnerList::SetFlagState(bool bAnySet)
{
    (void)bAnySet;
}

KvUI_ButtonCtrl* RvUI_Window_PartnerList::GetButton(int32_t iIndex) const
{
    if (mode == 1)
        return buttonGroup ? buttonGroup->GetButton(iIndex) : nullptr;
    return iIndex >= 0 && iIndex < 6 ? buttons[iIndex].Get() : nullptr;
}

RvUI_PartnerListCellCtrl* RvUI_Window_PartnerList::GetRow(int iRow) const
{
    // The table is null until BuildContents has run, and its item count is the upper limit, so a
    // row number past the current list gives null instead of reaching GetCellByIndex.
    if (!table || iRow < 0 || iRow >= table->GetItemCount(1))
        return nullptr;
    return KvUI_Cast<RvUI_PartnerListCellCtrl>(table->GetCellByIndex(iRow));
}

// Returns the control that an address names. Kinds unknown here, and text or colour numbers
// without a counter, go on to the base class; a row that does not exist is logged and ends in
// null.
GCtrl* RvUI_Window_PartnerList::GetControlByGCD(const GCD& kGCD)
{
    switch (kGCD.m_iKind) {
    case KvUI_TableCtrl::GCD_KIND:
        return table;
    case KvUI_TableCellCtrl::GCD_KIND: {
        RvUI_PartnerListCellCtrl* pkRow = GetRow(kGCD.m_iMainIndex);
        if (!pkRow) {
            WriteInterfaceErrorLog("FindGroupedCtrl Error!", SOURCE_FILE, FIND_ERROR_LINE);
            return nullptr;
        }
        // Part -1 names the row itself; 0 to 6 name the parts as GetCellPart numbers them.
        return kGCD.m_iPartIndex == -1 ? pkRow : pkRow->GetCellPart(kGCD.m_iPartIndex);
    }
    case GCD_BUTTON_GROUP:
        return buttonGroup;
    case GCD_BUTTON:
        return GetButton(kGCD.m_iMainIndex);
    case GCD_TEXT:
        // Text numbers are shifted by one against the counters, because 0 is the count: 1 reaches
        // the first counter and 2 the second. The colour kind below has no such shift, so there 0
        // is the first counter and 1 the second.
        if (kGCD.m_iSubId == 0)
            return countText;
        if (KvUI_PropertyCtrl* pkProperty = GetProperty(kGCD.m_iSubId - 1))
            return pkProperty->GetValueText();
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    case GCD_COLOR:
        if (KvUI_PropertyCtrl* pkProperty = GetProperty(kGCD.m_iSubId))
            return pkProperty->GetIcon();
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    default:
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    }
}
