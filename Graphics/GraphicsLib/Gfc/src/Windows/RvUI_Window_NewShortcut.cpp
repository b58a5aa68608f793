/*
 * Shows one page of 24 shortcut slots through a fixed set of icon controls, while a flat table
 * holds the records of all ten pages, slot s of page p at index p * 24 + s. Records come in
 * through SetSlotData; SetPage, SetPageCount and the page buttons change the page; both ways end
 * in RefreshSlot, which turns a record into a new icon payload and applies it. BuildContents must
 * have run before anything shows, since it creates the controls, and PlaceChildren then moves them
 * to suit the layout type. Animate moves the elapsed times on in the table alone, so a refresh
 * picks up the current values.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewShortcut.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GString.h>

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_NewShortcut, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_NewShortcut);

namespace {

constexpr int BAR_SLOT_PIXELS = 37;
constexpr int BAR_KEY_LABEL_WIDTH = 19;
constexpr int BAR_KEY_LABEL_HEIGHT = 9;
constexpr int BAR_PAGE_BUTTON_PIXELS = 19;

RvUI_Window_NewShortcut* AsNewShortcut(GCtrl* pkWindow)
{
    return KvUI_Cast<RvUI_Window_NewShortcut>(pkWindow);
}

// The lambda runs once while the program's static objects are initialised, so the operations are
// registered before a bar is built. Each entry takes a plain GCtrl and casts it: for a control of
// another class the getters answer 0 and the setters do nothing.
const bool g_bNewShortcutOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnGetLayoutType = [](GCtrl* pkWindow) {
        RvUI_Window_NewShortcut* pkBar = AsNewShortcut(pkWindow);
        return pkBar ? pkBar->GetLayoutType() : 0;
    };
    kOperations.pfnSetLayoutType = [](GCtrl* pkWindow, int32_t iType) {
        if (RvUI_Window_NewShortcut* pkBar = AsNewShortcut(pkWindow))
            pkBar->SetLayoutType(iType);
    };
    kOperations.pfnGetPage = [](GCtrl* pkWindow) {
        RvUI_Window_NewShortcut* pkBar = AsNewShortcut(pkWindow);
        return pkBar ? pkBar->GetPage() : 0;
    };
    kOperations.pfnSetPage = [](GCtrl* pkWindow, int32_t iPage) {
        if (RvUI_Window_NewShortcut* pkBar = AsNewShortcut(pkWindow))
            pkBar->SetPage(iPage);
    };
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_NewShortcut::WINDOW_ID, kOperations);
}();

// Key labels and highlights lie over the icon without taking its pointer.
void MakePointerTransparent(GCtrl* pkControl)
{
    // Only the two hit-test bits of the first flag word change; the second word is passed back as
    // it was, because SetCtrlFlags takes both.
    pkControl->SetCtrlFlags((pkControl->GetFlagWord1() | GFC_CF_HITTEST_NOHIT) & ~GFC_CF_HITTEST_DESKTOP,
                            pkControl->GetFlagWord2());
}

void MoveKeepingSize(GCtrl* pkControl, int iX, int iY)
{
    // The zero width and height are placeholders that kGPlaceKeepSize makes irrelevant. A null
    // control is skipped, so the layout code may run with some children absent.
    if (pkControl)
        pkControl->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, iX, iY, 0, 0);
}

struct Grid
{
    int iWidth;
    int iHeight;
    int iColumns; // 0: the vertical layout of two columns of twelve
};

// Gives the window size and column count of a layout. The sizes follow from the 37-pixel slots:
// eight columns end at 6 + 8 * 37 = 302 and the rest of the 330 holds the page buttons; three rows
// end at 5 + 3 * 37 = 116, two pixels above the bottom edge. A change of slot size therefore means
// new numbers here. Unknown types get the two rows of twelve.
Grid GridOf(int32_t iType)
{
    switch (iType) {
    case RvUI_Window_NewShortcut::LAYOUT_THREE_ROWS_OF_8:
        return {330, 118, 8};
    case RvUI_Window_NewShortcut::LAYOUT_SIX_ROWS_OF_4:
        return {179, 229, 4};
    case RvUI_Window_NewShortcut::LAYOUT_TWO_COLUMNS_OF_12:
        return {79, 492, 0};
    default:
        return {RvUI_Window_NewShortcut::WIDTH, RvUI_Window_NewShortcut::HEIGHT, 12};
    }
}

} // namespace

// The table gets its full 240 records here and keeps that size. With 6144 bytes of text in each
// they take about 1.4 MB, which the vector holds on the heap instead of inside the window object.
RvUI_Window_NewShortcut::RvUI_Window_NewShortcut()
    : KvUI_WindowCtrl(), slotTable(static_cast<size_t>(PAGE_COUNT * SLOT_COUNT))
{
    (void)g_bNewShortcutOperations;
    SetName("NewShortcut");
    for (auto& spPayload : slotPayloads)
        spPayload = std::make_unique<KvUI_IconEventData>();
}

// The copy takes over the control references and the slot records but gets blank payloads of its
// own, as a unique_ptr cannot be shared. animationRegistered is left out on purpose of the list
// and stays false: the copy was not added to the animation manager, so its destructor must not
// remove it.
RvUI_Window_NewShortcut::RvUI_Window_NewShortcut(const RvUI_Window_NewShortcut& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), lastPage(kOther.lastPage), currentPage(kOther.currentPage),
      slotFrames(kOther.slotFrames), slotIcons(kOther.slotIcons), pageButtons(kOther.pageButtons),
      pageLabel(kOther.pageLabel), keyLabels(kOther.keyLabels), highlights(kOther.highlights),
      slotTable(kOther.slotTable), lastAnimateTime(kOther.lastAnimateTime), animateStarted(kOther.animateStarted),
      layoutType(kOther.layoutType)
{
    for (auto& spPayload : slotPayloads)
        spPayload = std::make_unique<KvUI_IconEventData>();
}

RvUI_Window_NewShortcut::~RvUI_Window_NewShortcut()
{
    // Undoes the AddAnimation of BuildContents. A window that was never built has nothing to
    // remove, and the manager itself may be null here.
    if (animationRegistered)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Picks the colour by image id range, and the tests depend on their order, each relying on the
// smaller ids having returned already. Ids below 60000 or from 61072 up get 0. For example 60010
// gives 0xCC9B75B8, 60033 gives 0xCCBE9C00 and 61000 gives the last colour.
uint32_t RvUI_Window_NewShortcut::IconBackgroundColor(int32_t iIconId)
{
    if (iIconId < 60000 || iIconId >= 61072)
        return 0x00000000u;
    if (iIconId <= 60006)
        return 0xCC408E80u;
    if (iIconId <= 60014)
        return 0xCC9B75B8u;
    if (iIconId <= 60018)
        return 0xCC808A3Au;
    // This range needs its lower bound too: 60019 to 60030 must fall through to the next test,
    // where they share a colour with 60036 to 60999.
    if (iIconId >= 60031 && iIconId <= 60035)
        return 0xCCBE9C00u;
    if (iIconId <= 60999)
        return 0xCCE69055u;
    return 0xCC2D71A0u;
}

// Creates the children at the size of the two-row layout, then reads the saved type and page, and
// only then places and fills the children. PlaceChildren and RefreshPage skip controls that do not
// exist, so calling them earlier would leave the bar unarranged and blank.
void RvUI_Window_NewShortcut::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::SetThemeStyle(this, GFC_Control_Theme_GFC_Control_Window_Style_Skill);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance()) {
        pkAnimations->AddAnimation(this);
        animationRegistered = true;
    }
    AddMinimizeButton(WIDTH - 13, 2, iHandle);

    for (int32_t s = 0; s < SLOT_COUNT; ++s) {
        const int iRow = s / 12;
        const int iColumn = s % 12;
        const std::string kName = "Slot" + std::to_string(s);
        GImageCtrl* pkFrame = rvui_dialog::Place(this, rvui_dialog::MakePaletteImage(IMAGE_BACKGROUNDS, 0),
                                                 kName.c_str(), 6 + BAR_SLOT_PIXELS * iColumn,
                                                 5 + BAR_SLOT_PIXELS * iRow, BAR_SLOT_PIXELS, BAR_SLOT_PIXELS);
        // The backgrounds are one picture of 12 by 2 cells, and the negative origin slides the
        // slot's own cell into the frame. Slot 14 is row 1, column 2, so its origin is -74, -37
        // and its frame starts at 80, 42.
        pkFrame->SetImageOrigin(GPoint{-BAR_SLOT_PIXELS * iColumn, -BAR_SLOT_PIXELS * iRow});
        slotFrames[s] = pkFrame;

        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        // The id's last value is the slot number. RefreshSlot later adds the page to the same id,
        // so an icon tells both.
        GCD kGCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, s);
        pkIcon->SetGCD(kGCD);
        pkIcon->SetIconSize(32, 32);
        pkIcon->SetShortcutSlot(true);
        slotIcons[s] = rvui_dialog::Place(pkFrame, pkIcon, "Icon", 2, 2, 32, 32);
        // The window owns the payload and gives the icon call a bare pointer, so slotPayloads must
        // keep it alive during the call.
        slotPayloads[s] = std::make_unique<KvUI_IconEventData>();
        slotPayloads[s]->SetBaseColor(BASE_COLOR);
        KvUI_GFCManager::ApplyIconEventData(pkIcon, slotPayloads[s].get());

        GImageCtrl* pkKey = rvui_dialog::Place(pkFrame, rvui_dialog::MakePaletteImage(IMAGE_KEY_LABELS, 0), "Key", 15,
                                               2, BAR_KEY_LABEL_WIDTH, BAR_KEY_LABEL_HEIGHT);
        // Same cell scheme as the backgrounds, with cells of 19 by 9: slot 14 shows the one at
        // -38, -9.
        pkKey->SetImageOrigin(GPoint{-BAR_KEY_LABEL_WIDTH * iColumn, -BAR_KEY_LABEL_HEIGHT * iRow});
        MakePointerTransparent(pkKey);
        keyLabels[s] = pkKey;

        GImageCtrl* pkHighlight =
            rvui_dialog::Place(pkFrame, rvui_dialog::MakePaletteImage(IMAGE_HIGHLIGHT, 0), "Highlight", 0, 0, 36, 36);
        // Hidden until RefreshSlot meets a record whose highlight byte is 1.
        pkHighlight->Show(false);
        MakePointerTransparent(pkHighlight);
        highlights[s] = pkHighlight;
    }

    KvUI_Held<GBitmap> pkButtons = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_PAGE_BUTTONS);
    for (int k = 0; k < 2; ++k) {
        KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, BAR_PAGE_BUTTON_PIXELS, BAR_PAGE_BUTTON_PIXELS,
                                                              true, true, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
        // The horizontal offset selects the button's column in the shared picture, 0 for previous
        // and 19 for next. HandleMessage later changes the row and has to repeat this column.
        pkButton->SetImageWithOffset(pkButtons, BAR_PAGE_BUTTON_PIXELS * k, 0);
        // k is the number HandleMessage expects in param[0]: 0 turns back, 1 turns forward.
        pkButton->SetMessageParams(k, -1);
        pkButton->Resize(455, 23 + 34 * k, BAR_PAGE_BUTTON_PIXELS, BAR_PAGE_BUTTON_PIXELS, kGPlaceKeepZOrder);
        pkButton->SetName(k == 0 ? "PagePrevious" : "PageNext");
        AddChild(pkButton);
        pageButtons[k].Adopt(pkButton);
    }

    KvUI_BitmapFontCtrl* pkLabel = new KvUI_BitmapFontCtrl(PAGE_FONT, -1, -1);
    pkLabel->SetText(u"01");
    pageLabel = rvui_dialog::Place(this, pkLabel, "PageLabel", 457, 46, 16, 7);

    // The saved window layout holds the bar's layout type (its trailer); the task applies its own option too.
    const int32_t iSavedType = RvUI_InterfaceManager::GetShortcutLayoutType();
    // Only 1 to 3 are taken from the saved value; 0, a negative number or 4 and above all end as
    // the two rows of twelve.
    layoutType = iSavedType >= LAYOUT_THREE_ROWS_OF_8 && iSavedType <= LAYOUT_TWO_COLUMNS_OF_12 ? iSavedType
                                                                                                : LAYOUT_TWO_ROWS_OF_12;
    const Grid kGrid = GridOf(layoutType);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, kGrid.iWidth, kGrid.iHeight);
    // The page the player left, kept in the saved window layout beside the type.
    const int32_t iSavedPage = RvUI_InterfaceManager::GetShortcutPage();
    // A saved page beyond the last one falls back to the first page rather than to the nearest
    // one.
    currentPage = iSavedPage >= 0 && iSavedPage <= lastPage ? iSavedPage : 0;
    KvUI_WindowCtrl::BuildContents(iArgument);
    PlaceChildren();
    RefreshPage();
}

bool RvUI_Window_NewShortcut::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    // Animate has kept the elapsed times running in the table, so the icons are brought up to date
    // before the window comes back.
    RefreshPage();
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

// The pointer leads into the table itself. It stays valid as long as the window, since the table
// is not resized, but its contents change with SetSlotData and, for running overlays, with
// Animate.
const RvUI_ShortcutSlotData* RvUI_Window_NewShortcut::GetSlotData(int32_t iSlot, int32_t iPage) const
{
    return ValidSlot(iSlot, iPage) ? &slotTable[iPage * SLOT_COUNT + iSlot] : nullptr;
}

// Besides a slot outside 0 to 23, a window whose contents are not built yet gives null. The same
// holds for the control getters below.
KvUI_IconCtrl* RvUI_Window_NewShortcut::GetSlotIcon(int32_t iSlot) const
{
    return iSlot >= 0 && iSlot < SLOT_COUNT ? slotIcons[iSlot].Get() : nullptr;
}

GImageCtrl* RvUI_Window_NewShortcut::GetSlotFrame(int32_t iSlot) const
{
    return iSlot >= 0 && iSlot < SLOT_COUNT ? slotFrames[iSlot].Get() : nullptr;
}

GImageCtrl* RvUI_Window_NewShortcut::GetHighlight(int32_t iSlot) const
{
    return iSlot >= 0 && iSlot < SLOT_COUNT ? highlights[iSlot].Get() : nullptr;
}

GImageCtrl* RvUI_Window_NewShortcut::GetKeyLabel(int32_t iSlot) const
{
    return iSlot >= 0 && iSlot < SLOT_COUNT ? keyLabels[iSlot].Get() : nullptr;
}

KvUI_ImgButtonCtrl* RvUI_Window_NewShortcut::GetPageButton(int32_t iButton) const
{
    return iButton >= 0 && iButton < 2 ? pageButtons[iButton].Get() : nullptr;
}

void RvUI_Window_NewShortcut::SetSlotData(int32_t iSlot, const RvUI_ShortcutSlotData& kData, int32_t iPage)
{
    if (!ValidSlot(iSlot, iPage)) {
        // A bad slot or page is logged and the record dropped; nothing in the table changes.
        WriteInterfaceErrorLog("SetSlotData Error!", "RvUI_Window_NewShortcut", __LINE__);
        return;
    }
    RvUI_ShortcutSlotData& kRecord = Record(iSlot, iPage);
    kRecord = kData;
    // RefreshSlot reads the text as a C string, so the last byte is forced to zero in case the
    // caller filled the whole array.
    kRecord.text[RvUI_ShortcutSlotData::TEXT_SIZE - 1] = '\0';
    if (iPage == currentPage)
        RefreshSlot(iSlot, iPage);
}

void RvUI_Window_NewShortcut::SetPage(int32_t iPage)
{
    if (iPage < 0 || iPage >= PAGE_COUNT)
        return;
    currentPage = iPage;
    RefreshPage();
}

// A count outside 1 to 10 is ignored. Reducing it pulls the shown page back: with page 7 on show,
// a count of 3 makes lastPage 2 and shows page 2. The records of the pages cut off stay in the
// table and are there again if the count grows.
void RvUI_Window_NewShortcut::SetPageCount(int32_t iCount)
{
    if (iCount < 1 || iCount > PAGE_COUNT)
        return;
    lastPage = iCount - 1;
    if (currentPage >= iCount - 1)
        currentPage = iCount - 1;
    RefreshPage();
}

void RvUI_Window_NewShortcut::RefreshPage()
{
    if (pageLabel) {
        char acText[16];
        // Pages count from 0 inside and from 1 on the label, so page 0 reads 01 and page 9 reads
        // 10.
        snprintf(acText, sizeof(acText), "%02d", currentPage + 1);
        pageLabel->SetText(GString::FromUtf8(acText).GetBuffer());
    }
    for (int32_t s = 0; s < SLOT_COUNT; ++s)
        RefreshSlot(s, currentPage);
}

// Rebuilds the payload of one icon from its record. The icons are shared by the ten pages, so the
// caller passes the page on show; another page's record would be drawn over it.
void RvUI_Window_NewShortcut::RefreshSlot(int32_t iSlot, int32_t iPage)
{
    if (!ValidSlot(iSlot, iPage) || !slotIcons[iSlot])
        return;
    const RvUI_ShortcutSlotData kRecord = Record(iSlot, iPage);
    KvUI_IconCtrl* pkIcon = slotIcons[iSlot];
    pkIcon->GetGCD().m_iReserved2 = iPage;

    // Starting from a new payload keeps fields of the former record, such as its image or number,
    // from surviving in a slot that is now empty.
    slotPayloads[iSlot] = std::make_unique<KvUI_IconEventData>();
    KvUI_IconEventData& kPayload = *slotPayloads[iSlot];
    rvui_dialog::ResetIconRecord(kPayload);
    kPayload.SetBaseColor(BASE_COLOR);
    kPayload.SetText(std::u16string());
    kPayload.SetBalloonHelp(nullptr);
    kPayload.SetOverlayValues(0.0f, 0.0f);
    kPayload.SetSecondOverlay(0.0f, 0.0f);

    // Set before the test for an empty slot, so that a highlight left by the former page is also
    // switched off there.
    if (GImageCtrl* pkHighlight = highlights[iSlot])
        pkHighlight->Show(kRecord.highlight == 1);

    // An icon id of -1 marks an empty slot. It skips this block, and the blank payload applied
    // below clears the icon.
    if (kRecord.iconId != -1) {
        kPayload.SetDragEnable(1);
        if (kRecord.usable == 1) {
            kPayload.SetClickEnable(1);
        } else {
            kPayload.SetOverlayType(1);
            kPayload.SetClickEnable(0);
        }
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kRecord.iconId)) {
            kPayload.SetImage(pkImage);
        }
        kPayload.GetLayerSet().SetLayerColor(0, IconBackgroundColor(kRecord.iconId), 0);
        kPayload.SetNumber(kRecord.number);
        // Both marks share the payload's one text, so with both set the S replaces the E.
        if (kRecord.captionE == 1)
            kPayload.SetText(u"E");
        if (kRecord.captionS == 1)
            kPayload.SetText(u"S");
        if (kRecord.text[0] != '\0')
            rvui_dialog::SetBalloonMarkupField(kPayload, kRecord.text);
        kPayload.SetOverlayValues(kRecord.overlayDuration, kRecord.overlayElapsed);
        // Overlay types 2 and 3 keep the second pair at the 0, 0 written above.
        if (kRecord.overlayType != 2 && kRecord.overlayType != 3)
            kPayload.SetSecondOverlay(kRecord.secondDuration, kRecord.secondElapsed);
        kPayload.SetOverlayType(kRecord.overlayType);
    }
    KvUI_GFCManager::ApplyIconEventData(pkIcon, &kPayload);
    // Lets go of a balloon that was opened for the record shown before.
    pkIcon->ReleaseBalloon();
}

// Adds the time since the last frame to the running overlays of the whole table, hidden pages
// included. With a duration of 5 and 1 elapsed, frames at 10.0 and 10.5 make it 1.5. Elapsed time
// is not capped at the duration, and records with the default duration of -1 are left alone.
void RvUI_Window_NewShortcut::Animate(float fNow)
{
    if (!animateStarted) {
        // The first step is measured from the first frame the window sees.
        animateStarted = true;
        lastAnimateTime = fNow;
        return;
    }
    const float fDelta = fNow - lastAnimateTime;
    lastAnimateTime = fNow;
    for (RvUI_ShortcutSlotData& kRecord : slotTable) {
        if (kRecord.overlayDuration > 0.0f)
            kRecord.overlayElapsed += fDelta;
        if (kRecord.secondDuration > 0.0f)
            kRecord.secondElapsed += fDelta;
    }
}

bool RvUI_Window_NewShortcut::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const intptr_t iValue = kMessage.param[0];
        // Paging wraps at both ends of the pages in use: with lastPage 2, previous from page 0
        // goes to 2 and next from page 2 goes to 0.
        if (iValue == 0)
            currentPage = currentPage - 1 < 0 ? lastPage : currentPage - 1;
        else if (iValue == 1)
            currentPage = currentPage + 1 > lastPage ? 0 : currentPage + 1;
        RefreshPage();
    } else if (kMessage.id == KVUI_MID_IMGBTN_LEAVE || kMessage.id == KVUI_MID_IMGBTN_ENTER ||
               kMessage.id == KVUI_MID_IMGBTN_UP || kMessage.id == KVUI_MID_IMGBTN_DOWN) {
        const intptr_t iValue = kMessage.param[0];
        // Each button has three 19-pixel rows in the picture: normal, pointer over it, pressed. A
        // release returns to the middle row, as the pointer is still on the button.
        const int iY = kMessage.id == KVUI_MID_IMGBTN_LEAVE ? 0 : kMessage.id == KVUI_MID_IMGBTN_DOWN ? -38 : -19;
        if (iValue >= 0 && iValue < 2 && pageButtons[iValue])
            pageButtons[iValue]->SetImageOrigin(GPoint{-BAR_PAGE_BUTTON_PIXELS * static_cast<int>(iValue), iY});
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_NewShortcut::HandleInput(GInputMessage& kInput)
{
    rvui_dialog::PostWheelEvent(this, kInput);
    return KvUI_WindowCtrl::HandleInput(kInput);
}

// The edges count as part of the button, and a hidden or absent button blocks nothing. Points
// outside both are left to the base class to decide.
bool RvUI_Window_NewShortcut::IsDragPoint(int iX, int iY) const
{
    for (const KvUI_ImgButtonCtrl* pkButton : pageButtons) {
        if (!pkButton || !pkButton->IsVisible())
            continue;
        const GRect kRect = pkButton->GetRect();
        if (iX >= kRect.left && iX <= kRect.right && iY >= kRect.top && iY <= kRect.bottom)
            return false;
    }
    return KvUI_WindowCtrl::IsDragPoint(iX, iY);
}

// RefreshSlot does not touch the key labels, so the choice survives paging and new records.
void RvUI_Window_NewShortcut::ShowKeyLabels(bool bShow)
{
    for (GImageCtrl* pkLabel : keyLabels)
        if (pkLabel)
            pkLabel->Show(bShow);
}

// Changes the layout while the bar's bottom edge stays put. It does nothing at all, not even store
// the type, while the display is disabled. A bar that hangs over the left screen edge is first
// moved to x 0.
void RvUI_Window_NewShortcut::SetLayoutType(int32_t iType)
{
    if (!IsDisplayEnabled())
        return;
    layoutType = iType >= LAYOUT_THREE_ROWS_OF_8 && iType <= LAYOUT_TWO_COLUMNS_OF_12 ? iType : LAYOUT_TWO_ROWS_OF_12;
    if (GetPosition(false).x < 0)
        SetPosition(GPoint{0, GetPosition(false).y}, true);
    // Has to be read before SetPlacement changes the height, as the shift below needs the old
    // value.
    const int iOldHeight = GetHeight();
    const Grid kGrid = GridOf(layoutType);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, kGrid.iWidth, kGrid.iHeight);
    if (GetState() != STATE_MINIMIZED) {
        const GPoint kAt = GetPosition(false);
        // Going from two rows (81 high) at y 600 to six rows (229 high) gives 600 + 81 - 229 =
        // 452, so the bottom stays at 681. A minimized bar keeps its position.
        SetPosition(GPoint{kAt.x, kAt.y + iOldHeight - kGrid.iHeight}, true);
    }
    PlaceChildren();
}

// Works from the grid of layoutType and not from the window's live size. Only the frames are
// moved, because icon, key label and highlight are children of the frame and go along.
void RvUI_Window_NewShortcut::PlaceChildren()
{
    const Grid kGrid = GridOf(layoutType);
    const int iWidth = kGrid.iWidth;
    const int iHeight = kGrid.iHeight;
    MoveKeepingSize(GetMinimizeButton(), iWidth - 13, 2);
    for (int32_t s = 0; s < SLOT_COUNT; ++s) {
        // In the vertical layout the first twelve slots form the right column at x 40 and the rest
        // the left one at x 3: slot 14 lands at 3, 93. In the row layouts it is plain division, so
        // with eight columns slot 14 lands at 228, 42.
        if (kGrid.iColumns == 0)
            MoveKeepingSize(slotFrames[s], 40 - BAR_SLOT_PIXELS * (s / 12), 19 + BAR_SLOT_PIXELS * (s % 12));
        else
            MoveKeepingSize(slotFrames[s], 6 + BAR_SLOT_PIXELS * (s % kGrid.iColumns),
                            5 + BAR_SLOT_PIXELS * (s / kGrid.iColumns));
    }
    if (kGrid.iColumns == 0) {
        // The buttons stand side by side under the two columns with the page number between them;
        // in the other layouts they stand one above the other at the right edge.
        MoveKeepingSize(pageButtons[0], 7, iHeight - 24);
        MoveKeepingSize(pageButtons[1], 53, iHeight - 24);
        if (pageLabel)
            pageLabel->SetPlacement(kGPlaceKeepZOrder, 31, iHeight - 17, 16, 7);
    } else {
        MoveKeepingSize(pageButtons[0], iWidth - 22, iHeight - 58);
        MoveKeepingSize(pageButtons[1], iWidth - 22, iHeight - 24);
        if (pageLabel)
            pageLabel->SetPlacement(kGPlaceKeepZOrder, iWidth - 20, iHeight - 35, 16, 7);
    }
}
