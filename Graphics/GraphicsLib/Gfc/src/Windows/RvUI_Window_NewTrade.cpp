/*
 * Shows a trade between two players: a panel of item slots, two totals and a name for each side,
 * with lock, trade and cancel buttons. Each side has a view, the window's own copy of the data,
 * and a set of controls with one icon record per slot. SetOwnSide and SetPartnerSide store a view
 * and let FillSide draw it, while SetOwnStep and SetPartnerStep store how far each side has got
 * and set texts, colours and buttons to match. The two steps read each other, because the trade
 * button opens only when both sides are locked.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewTrade.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_NewTrade, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_NewTrade);

using rvui_dialog::Place;

// Names the window constructed last; copying a window does not change it.
RvUI_Window_NewTrade* RvUI_Window_NewTrade::s_pkCurrent = nullptr;

namespace {

constexpr int NEW_TRADE_PANEL_Y = 40;
constexpr int NEW_TRADE_PANEL_WIDTH = 375;
constexpr int NEW_TRADE_PANEL_HEIGHT = 145;
// The own panel stands on the right: the partner's takes x 0 to 375, then comes the 37-pixel strip
// that BuildContents places between them.
constexpr int NEW_TRADE_OWN_PANEL_X = 412;
constexpr int NEW_TRADE_SLOT = 37;
// Tops of the three slot rows, one slot height apart; the last row ends at 144, just inside the
// panel height of 145.
constexpr int NEW_TRADE_ROWS[3] = {33, 70, 107};
constexpr int NEW_TRADE_DISABLED_CELL = -84;

// Makes a label with the theme font and colour given, taking null as empty text. The label has no
// parent yet; the callers pass it straight to Place.
KvUI_LabelCtrl* NewTradeLabel(const char16_t* pcText, uint16_t usFont, uint32_t uiColor)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", 0);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    pkLabel->SetTextColor(uiColor);
    rvui_expert::NoHits(pkLabel);
    return pkLabel;
}

void NewTradeText(KvUI_LabelCtrl* pkLabel, int32_t iTextId, uint32_t uiColor)
{
    // This test, and those in the helpers below, let the step setters run before BuildContents has
    // created the controls.
    if (!pkLabel)
        return;
    pkLabel->SetText(KvUI_GFCManager::GetGFCMessageText(iTextId));
    pkLabel->SetTextColor(uiColor);
}

void NewTradeColor(GImageCtrl* pkBox, uint32_t uiArgb)
{
    if (pkBox)
        pkBox->Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
}

void NewTradeEnable(GCtrl* pkControl, bool bOn)
{
    if (!pkControl)
        return;
    const uint64_t uiFlags = pkControl->GetFlagWord1();
    // The flag says disabled, so switching on means clearing it. The other bits of both words are
    // passed back unchanged.
    pkControl->SetCtrlFlags(bOn ? uiFlags & ~GFC_CF_DISABLED : uiFlags | GFC_CF_DISABLED, pkControl->GetFlagWord2());
}

// A fresh record: overlay 0, drag, selection and clicks on, not selected.
void NewTradeResetRecord(KvUI_IconEventData*& pkData)
{
    // Deleting null does nothing, so this also serves a slot without a record. The pointer comes
    // by reference and is replaced in place; a reference to the old record is dead after this call
    // and has to be taken again.
    delete pkData;
    pkData = new KvUI_IconEventData();
    KvUI_IconEventData& kData = *pkData;
    kData.SetOverlayType(0);
    kData.SetDragEnable(1);
    kData.SetSelectable(1);
    kData.SetClickEnable(1);
    kData.SetSelected(0);
}

// The memset is right only while TradeSideView and its slots are plain data; a member with a
// constructor, such as a std::string, would be destroyed by it.
void NewTradeEmptyView(TradeSideView& kView)
{
    std::memset(&kView, 0, sizeof(kView));
    for (TradeSlotView& kSlot : kView.slots) {
        // Zero would pass for a real image id, since FillSide treats only negative ids as empty.
        // In the same way a count of -1 means no number.
        kSlot.iconId = -1;
        kSlot.count = -1;
        kSlot.usable = 1;
    }
}

} // namespace

// Both views exist and are blank from the start, so the step setters can read a name before a side
// has been set.
RvUI_Window_NewTrade::RvUI_Window_NewTrade()
    : KvUI_WindowCtrl({.titleBar = 1}), ownView(new TradeSideView()), partnerView(new TradeSideView())
{
    SetName("NewTrade");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    NewTradeEmptyView(*ownView);
    NewTradeEmptyView(*partnerView);
    s_pkCurrent = this;
}

// The views are copied in full, while the control references point at the same controls as the
// source. Each copy needs views and icon records of its own because the destructor deletes them;
// sharing them would free them twice. The new records are blank, not copies of the source's.
RvUI_Window_NewTrade::RvUI_Window_NewTrade(const RvUI_Window_NewTrade& kOther)
    : KvUI_WindowCtrl(kOther), ownView(new TradeSideView(*kOther.ownView)),
      partnerView(new TradeSideView(*kOther.partnerView)), statusLine(kOther.statusLine), lockButton(kOther.lockButton),
      cancelButton(kOther.cancelButton), tradeButton(kOther.tradeButton), partnerStatusBox(kOther.partnerStatusBox),
      partnerStatusLabel(kOther.partnerStatusLabel), dimmingOverlay(kOther.dimmingOverlay), ownStep(kOther.ownStep),
      partnerStep(kOther.partnerStep)
{
    for (int s = 0; s < 2; ++s) {
        sides[s].panel = kOther.sides[s].panel;
        sides[s].name = kOther.sides[s].name;
        for (int i = 0; i < 2; ++i)
            sides[s].totals[i] = kOther.sides[s].totals[i];
        for (int i = 0; i < SLOT_COUNT; ++i) {
            sides[s].icons[i] = kOther.sides[s].icons[i];
            if (kOther.sides[s].updates[i])
                sides[s].updates[i] = new KvUI_IconEventData();
        }
    }
}

RvUI_Window_NewTrade::~RvUI_Window_NewTrade()
{
    // A newer window may have taken the pointer over already, and then it must stay.
    if (s_pkCurrent == this)
        s_pkCurrent = nullptr;
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (int s = 1; s >= 0; --s) {
        for (int i = SLOT_COUNT - 1; i >= 0; --i) {
            delete sides[s].updates[i];
            sides[s].updates[i] = nullptr;
        }
    }
    delete partnerView;
    delete ownView;
}

// Creates the children and leaves the window in the state of step 0 on both sides, with empty
// slots and the trade button off. The ids given to icons and buttons here must agree with
// GetControlByGCD.
void RvUI_Window_NewTrade::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundType(5, true);
    SetFrameImages(1);
    if (KvUI_Held<GBitmap> pkTitleImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_TITLE)) {
        SetMinimizeIcon(pkTitleImage);
    }
    const int iWidth = GetWidth();
    Place(this, rvui_dialog::MakeFilledBox(BACKGROUND_COLOR, 768), "Background", 0, 0, iWidth, 237);
    Place(this, rvui_dialog::MakeFilledBox(PANEL_COLOR, 768), "Strip", 375, NEW_TRADE_PANEL_Y, 37,
          NEW_TRADE_PANEL_HEIGHT);
    // The marker picture is a column of 22-pixel cells; each marker shows its own cell.
    const int aiMarkers[3][3] = {{591, 241, -22}, {382, 78, -44}, {382, 152, -66}};
    for (int i = 0; i < 3; ++i) {
        GImageCtrl* pkMarker = Place(this, rvui_dialog::MakePaletteImage(IMAGE_MARKER, 0),
                                     ("Marker" + std::to_string(i)).c_str(), aiMarkers[i][0], aiMarkers[i][1], 22, 22);
        // An offset of -22 brings the second cell into view, -44 the third and -66 the fourth.
        pkMarker->SetImageOrigin(GPoint{0, aiMarkers[i][2]});
    }
    AddTitleIcon(3, 5, iHandle, true);
    AddCloseButton(iWidth - 13, 3, iHandle);
    Place(this,
          NewTradeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), GFC_Control_Theme_KvUI_Theme_Font_16ptShadow,
                        NAME_COLOR),
          "Title", 39, 3, iWidth - 39, 32);

    GImageCtrl* pkFooter = Place(this, rvui_dialog::MakePaletteImage(IMAGE_FOOTER, 16), "Footer", 0, 218, iWidth, 19);
    KvUI_ButtonCtrl* pkCancel = new KvUI_ButtonCtrl(91, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkCancel, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkCancel, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkCancel->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_CANCEL));
    // Sub id 1 with index 3 is cancel, and index 1 below is lock; GetControlByGCD looks for the
    // same pairs.
    pkCancel->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 1, 3));
    // Placed in the footer, so the position counts from the footer's corner: y 1 here is y 219 in
    // the window.
    cancelButton = Place(pkFooter, pkCancel, "Cancel", 691, 1, 91, 17);

    // The button's pointer messages reach HandleMessage, which picks the picture cell for them.
    KvUI_ImgButtonCtrl* pkTrade =
        new KvUI_ImgButtonCtrl(this, 88, TRADE_CELL, true, true, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
    pkTrade->SetMessageParams(2, 1);
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_TRADE_BUTTON)) {
        pkTrade->SetImageWithOffset(pkImage, 0, 0);
    }
    pkTrade->SetCaptionProperty(GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkTrade->SetTextW(KvUI_GFCManager::GetGFCMessageText(TEXT_TRADE), 0);
    tradeButton = Place(this, pkTrade, "Trade", 349, 188, 88, TRADE_CELL);

    const char* apcSides[2] = {"Own", "Partner"};
    // Indexed by side like apcSides: the own side's panel is on the right, the partner's on the
    // left.
    const int aiPanelX[2] = {NEW_TRADE_OWN_PANEL_X, 0};
    for (int s = 0; s < 2; ++s) {
        Side& kSide = sides[s];
        GImageCtrl* pkPanel = Place(this, rvui_dialog::MakeFilledBox(PANEL_COLOR, 768), apcSides[s], aiPanelX[s],
                                    NEW_TRADE_PANEL_Y, NEW_TRADE_PANEL_WIDTH, NEW_TRADE_PANEL_HEIGHT);
        kSide.panel = pkPanel;
        // Only a starting text; step 0 of the side writes the name from its view.
        kSide.name = Place(
            pkPanel, NewTradeLabel(s == SIDE_OWN ? u"" : u"PC名称", GFC_Control_Theme_KvUI_Theme_Font_12pt, NAME_COLOR),
            "Name", 5, 0, NEW_TRADE_PANEL_WIDTH - 5, 33);
        for (int i = 0; i < SLOT_COUNT; ++i) {
            // Ten slots to a row: slot 12 is column 2 of row 1 and gets its frame at 79, 70.
            // NEW_TRADE_ROWS has three entries, so more than 30 slots would read past its end.
            GImageCtrl* pkFrame = Place(pkPanel, rvui_dialog::MakePaletteImage(IMAGE_SLOT_FRAME, 16),
                                        ("Frame" + std::to_string(i)).c_str(), 5 + (i % 10) * NEW_TRADE_SLOT,
                                        NEW_TRADE_ROWS[i / 10], NEW_TRADE_SLOT, NEW_TRADE_SLOT);
            KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
            // Side and slot go into the id, which is how GetControlByGCD finds the icon again.
            pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, s, i));
            kSide.icons[i] = Place(pkFrame, pkIcon, "Slot", 2, 2, 32, 32);
            // A copied window may bring its records along; replacing them here would leak them.
            if (!kSide.updates[i])
                kSide.updates[i] = new KvUI_IconEventData();
        }
        const char* apcBoxes[2] = {"Total1", "Total2"};
        for (int i = 0; i < 2; ++i) {
            // The two total boxes lie one above the other at the right of the name line, at y 2
            // and y 17.
            GImageCtrl* pkBox = Place(pkPanel, rvui_dialog::MakePaletteImage(IMAGE_VALUE_BOX, 16), apcBoxes[i], 274,
                                      i == 0 ? 2 : 17, 96, 14);
            rvui_dialog::PlacePicture(pkBox, IMAGE_VALUE_ICONS[i], "Icon", 4, 3);
            kSide.totals[i] = Place(pkBox, new KvUI_BitmapFontCtrl(BITMAP_FONT, -1, -1), "Number", 20, 1, 72, 12);
        }
    }

    KvUI_ButtonCtrl* pkLock = new KvUI_ButtonCtrl(183, 19, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkLock, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkLock, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    // The button keeps a checked state, which SetOwnStep sets and clears together with its text.
    pkLock->SetCheckMode(true, true);
    pkLock->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_LOCK));
    pkLock->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 1, 1));
    lockButton = Place(this, pkLock, "Lock", 511, 192, 183, 19);

    statusLine = Place(this,
                       NewTradeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_EDITING),
                                     GFC_Control_Theme_KvUI_Theme_Font_14pt, STATUS_COLOR),
                       "Status", 0, 217, iWidth, 19);

    GImageCtrl* pkBox =
        Place(this, rvui_dialog::MakeFilledBox(PARTNER_BOX_COLOR, 768), "PartnerStatus", 100, 192, 185, 19);
    partnerStatusBox = pkBox;
    partnerStatusLabel = Place(pkBox,
                               NewTradeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_PARTNER_EDITING),
                                             GFC_Control_Theme_KvUI_Theme_Font_14pt, NAME_COLOR),
                               "Text", 0, 0, 185, 19);

    // As large as the whole window and hidden at first.
    GImageCtrl* pkDim = Place(this, rvui_dialog::MakeFilledBox(DIM_COLOR, 768), "Dimming", 0, 0, iWidth, GetHeight());
    pkDim->Show(false);
    dimmingOverlay = pkDim;
    // Must follow the creation of the trade button, because EnableTrade returns at once without
    // one.
    EnableTrade(false);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Moves the trade button's picture by cells: the first for normal, the second while the pointer is
// over it, the third while pressed. The sender is not checked, as the trade button is the one
// image button made here. The message goes on to the base class in each case.
bool RvUI_Window_NewTrade::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
        SetTradeCell(0);
    else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
        SetTradeCell(-TRADE_CELL);
    else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
        SetTradeCell(-2 * TRADE_CELL);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Opens with both sides back at step 0, which also rewrites both names from the stored views and
// turns the trade button off.
bool RvUI_Window_NewTrade::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    SetOwnStep(0);
    SetPartnerStep(0);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Centred across the screen by the window's width. Vertically it reckons with 590 pixels, not
    // with HEIGHT, so on a screen 1080 high the top lies at 245.
    MoveTo((iScreenWidth - WIDTH) / 2, (iScreenHeight - 590) / 2);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Swaps the icon records for fresh ones, so those of the finished trade are not kept while the
// window is closed. The icons and the stored views are not touched; the next FillSide draws the
// slots anew.
bool RvUI_Window_NewTrade::Close(const WindowStateParam* pkParam)
{
    for (Side& kSide : sides)
        for (KvUI_IconEventData*& pkData : kSide.updates)
            if (pkData)
                NewTradeResetRecord(pkData);
    return KvUI_WindowCtrl::Close(pkParam);
}

// Answers for the slot icons and the lock and cancel buttons. A slot out of range or not built yet
// gives no icon, and the question then goes to the base class like other unknown ids.
GCtrl* RvUI_Window_NewTrade::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND && (kGCD.m_iSubId == SIDE_OWN || kGCD.m_iSubId == SIDE_PARTNER))
        if (KvUI_IconCtrl* pkIcon = GetSlotIcon(kGCD.m_iSubId, kGCD.m_iMainIndex))
            return pkIcon;
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kGCD.m_iSubId == 1) {
        if (kGCD.m_iMainIndex == 1)
            return lockButton;
        if (kGCD.m_iMainIndex == 3)
            return cancelButton;
    }
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

// The range test comes before the arrays are indexed, so ids from outside may be passed in as they
// are. Null also means that the icon has not been built.
KvUI_IconCtrl* RvUI_Window_NewTrade::GetSlotIcon(int iSide, int iSlot) const
{
    if ((iSide != SIDE_OWN && iSide != SIDE_PARTNER) || iSlot < 0 || iSlot >= SLOT_COUNT)
        return nullptr;
    return sides[iSide].icons[iSlot];
}

KvUI_BitmapFontCtrl* RvUI_Window_NewTrade::GetTotalBox(int iSide, int iIndex) const
{
    if ((iSide != SIDE_OWN && iSide != SIDE_PARTNER) || (iIndex != 0 && iIndex != 1))
        return nullptr;
    return sides[iSide].totals[iIndex];
}

// Replaces the whole side; slots the caller leaves unset are not merged with the old ones. The
// name in the view is only stored here and is written to the label by SetOwnStep(0), so a new name
// calls for the view first and the step after it.
void RvUI_Window_NewTrade::SetOwnSide(const TradeSideView& kView)
{
    *ownView = kView;
    FillSide(SIDE_OWN, *ownView);
}

void RvUI_Window_NewTrade::SetPartnerSide(const TradeSideView& kView, bool bSound)
{
    *partnerView = kView;
    FillSide(SIDE_PARTNER, *partnerView);
    // The caller decides about the sound, so a first fill can be silent and a later change heard.
    if (bSound)
        KvUI_GFCManager::RequestSound(SOUND_PARTNER_CHANGE, this);
}

// Draws the totals and slots of one side. For each slot it starts from a fresh record and lets
// later rules overrule earlier ones: not usable, then empty, then highlighted.
void RvUI_Window_NewTrade::FillSide(int iSide, const TradeSideView& kView)
{
    Side& kSide = sides[iSide];
    for (int i = 0; i < 2; ++i)
        if (kSide.totals[i])
            kSide.totals[i]->SetText(
                rvui_dialog::AsciiText(FormatNumberWithCommas(i == 0 ? kView.firstTotal : kView.secondTotal)).c_str());
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const TradeSlotView& kSlot = kView.slots[i];
        // Without an icon there is nothing to draw; the view has been stored by the caller all the
        // same.
        if (!kSide.icons[i])
            continue;
        NewTradeResetRecord(kSide.updates[i]);
        KvUI_IconEventData& kData = *kSide.updates[i];
        // An unusable slot gets overlay 1 and reacts to neither drag, selection nor click.
        if (kSlot.usable != 1) {
            kData.SetOverlayType(1);
            kData.SetDragEnable(0);
            kData.SetSelectable(0);
            kData.SetClickEnable(0);
        }
        // An empty slot drops the overlay even if it is not usable. It cannot be dragged, but a
        // usable one can still be selected and clicked.
        if (kSlot.iconId < 0) {
            kData.SetBaseColor(EMPTY_SLOT_COLOR);
            kData.SetOverlayType(0);
            kData.SetDragEnable(0);
        } else {
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kSlot.iconId);
            kData.SetImage(pkImage);
        }
        // Negative counts all become -1, while 0 is passed on as a number.
        kData.SetNumber(kSlot.count < 0 ? -1 : kSlot.count);
        // The description is the task's text: bounded by its record, whatever it holds.
        rvui_dialog::SetBalloonMarkupField(kData, kSlot.description);
        // Comes last so that it wins over the overlays above: an unusable, highlighted slot shows
        // overlay 3 but stays locked for the pointer.
        if (kSlot.highlighted)
            kData.SetOverlayType(3);
        // The record is applied only when complete, and a balloon still open from the former item
        // is then released.
        kSide.icons[i]->ApplyIconEventData(kData);
        kSide.icons[i]->Mouse().ReleaseBalloon();
    }
}

void RvUI_Window_NewTrade::SetTradeCell(int iOffset)
{
    if (tradeButton)
        tradeButton->SetImageOrigin(GPoint{0, iOffset});
}

// Switches the button and its picture together, as the picture does not follow the enabled state
// by itself here. Off shows the cell at -84, on shows the normal one.
void RvUI_Window_NewTrade::EnableTrade(bool bOn)
{
    if (!tradeButton)
        return;
    tradeButton->SetEnable(bOn, false);
    SetTradeCell(bOn ? 0 : NEW_TRADE_DISABLED_CELL);
}

// Step 0 is editing and step 1 locked. The step is stored first, whatever its value, because
// SetPartnerStep reads it. Step 2 counts as locked when the partner's step is judged.
void RvUI_Window_NewTrade::SetOwnStep(int32_t iStep)
{
    ownStep = iStep;
    KvUI_LabelCtrl* pkName = sides[SIDE_OWN].name;
    if (iStep == 0) {
        NewTradeText(statusLine, TEXT_EDITING, STATUS_COLOR);
        if (pkName) {
            pkName->SetText(KvUI_Utf8ToBoundedText(ownView->name, TradeSideView::NAME_SIZE).GetBuffer());
            pkName->SetTextColor(NAME_COLOR);
            rvui_dialog::SetThemeFont(pkName, GFC_Control_Label_Font_Text_Default,
                                      GFC_Control_Theme_KvUI_Theme_Font_12pt);
        }
        NewTradeColor(sides[SIDE_OWN].panel, PANEL_COLOR);
        // Takes back what step 1 did to the lock button: its text, its check mark and its disabled
        // state.
        if (lockButton) {
            lockButton->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_LOCK));
            lockButton->SetCheck(false);
            NewTradeEnable(lockButton, true);
        }
        EnableTrade(false);
        return;
    }
    if (iStep == 1) {
        // The partner counts as locked at step 1 or 2. With the partner at 0 the line says waiting
        // and the trade button stays off; with the partner at 1 it says both are locked and the
        // button opens.
        const bool bBoth = partnerStep == 1 || partnerStep == 2;
        NewTradeText(statusLine, bBoth ? TEXT_BOTH_LOCKED : TEXT_WAITING, bBoth ? READY_COLOR : STATUS_COLOR);
        EnableTrade(bBoth);
        // Colour 0 is fully transparent, so a locked panel loses its tint until step 0 puts
        // PANEL_COLOR back.
        NewTradeColor(sides[SIDE_OWN].panel, 0);
        if (lockButton) {
            lockButton->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_LOCKED));
            lockButton->SetCheck(true);
            // Once locked, the button cannot be pressed again; only step 0 enables it.
            NewTradeEnable(lockButton, false);
        }
        return;
    }
    // Reached when the own side has gone ahead and the partner is still at step 1: the trade
    // button closes so it cannot be pressed twice. Panel and lock button stay as step 1 left them.
    if (iStep == 2 && partnerStep == 1) {
        NewTradeText(statusLine, TEXT_WAITING, STATUS_COLOR);
        EnableTrade(false);
    }
}

// The partner's counterpart of SetOwnStep, with a status box of its own in place of a lock button.
// Step 2 changes nothing on show and is only stored, for SetOwnStep to count as locked.
void RvUI_Window_NewTrade::SetPartnerStep(int32_t iStep)
{
    partnerStep = iStep;
    KvUI_LabelCtrl* pkName = sides[SIDE_PARTNER].name;
    if (iStep == 0) {
        if (pkName) {
            pkName->SetText(KvUI_Utf8ToBoundedText(partnerView->name, TradeSideView::NAME_SIZE).GetBuffer());
            pkName->SetTextColor(NAME_COLOR);
            rvui_dialog::SetThemeFont(pkName, GFC_Control_Label_Font_Text_Default,
                                      GFC_Control_Theme_KvUI_Theme_Font_12pt);
        }
        NewTradeColor(sides[SIDE_PARTNER].panel, PANEL_COLOR);
        NewTradeText(partnerStatusLabel, TEXT_PARTNER_EDITING, NAME_COLOR);
        NewTradeColor(partnerStatusBox, PARTNER_BOX_COLOR);
        return;
    }
    if (iStep == 1) {
        // Mirrors the test in SetOwnStep, so the trade button opens whichever side locks last. If
        // the own side is still at step 0, the shared status line keeps saying that it is being
        // edited.
        const bool bBoth = ownStep == 1 || ownStep == 2;
        NewTradeText(statusLine, bBoth ? TEXT_BOTH_LOCKED : TEXT_EDITING, bBoth ? READY_COLOR : STATUS_COLOR);
        EnableTrade(bBoth);
        NewTradeColor(sides[SIDE_PARTNER].panel, 0);
        NewTradeText(partnerStatusLabel, TEXT_LOCKED, LOCKED_TEXT_COLOR);
        NewTradeColor(partnerStatusBox, PARTNER_LOCKED_BOX_COLOR);
    }
}
