/*
 * Lays out a grid of 50 icon slots, a comment edit and a bar of four buttons, and carries data
 * between them and the caller. BuildContents creates the controls; after that SetSlots fills the
 * icons together with their event records, SetButtons turns a flag word into enabled states, and
 * SetComment and GetComment write and read the edit. The records live from construction on,
 * whether or not the controls exist. GetComment hands out one buffer that belongs to the window
 * and is shared by all its calls.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarInventory.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_BazaarInventory, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_BazaarInventory);

using rvui_dialog::Place;

namespace {

constexpr const char* BAZAAR_INVENTORY_SOURCE_FILE = "RvUI_Window_BazaarInventory.cpp";
constexpr int32_t BAZAAR_INVENTORY_IMAGE_MINIMIZED = 61045;
constexpr int32_t BAZAAR_INVENTORY_IMAGE_FRAME = 62030;
constexpr int32_t BAZAAR_INVENTORY_IMAGE_BAR = 62031;
constexpr int32_t BAZAAR_INVENTORY_IMAGE_BANNER = 62408;
constexpr int BAZAAR_INVENTORY_CELL = 37;
constexpr int BAZAAR_INVENTORY_COLUMNS = 10;
constexpr int BAZAAR_INVENTORY_FIRST_ROW_Y = 86;
constexpr int BAZAAR_INVENTORY_COMMENT_UNITS = 768;

} // namespace

RvUI_Window_BazaarInventory::RvUI_Window_BazaarInventory() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("BazaarInventory");
    // The records are allocated here and not in BuildContents, so GetSlotRecord has an object to
    // return before any icon exists.
    for (auto& spRecord : records)
        spRecord.reset(new KvUI_IconEventData());
}

// The copy takes over the references to the controls but gets new records of its own, since a
// unique_ptr cannot be copied. Slot data in kOther's records is therefore not carried over, and
// the comment buffer starts zeroed.
RvUI_Window_BazaarInventory::RvUI_Window_BazaarInventory(const RvUI_Window_BazaarInventory& kOther)
    : KvUI_WindowCtrl(kOther), commentEdit(kOther.commentEdit)
{
    for (int i = 0; i < SLOTS; ++i) {
        slots[i] = kOther.slots[i];
        records[i].reset(new KvUI_IconEventData());
    }
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_BazaarInventory::~RvUI_Window_BazaarInventory()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (int i = 0; i < SLOTS; ++i) {
        records[i].reset();
    }
}

void RvUI_Window_BazaarInventory::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(1);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(BAZAAR_INVENTORY_IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkIcon);
    }
    AddTitleIcon(2, 3, iHandle, false);
    KvUI_LabelCtrl* pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE));
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(this, pkTitle, "Title", 47, 3, WIDTH - 51, 32);
    Place(this, rvui_dialog::MakePaletteImage(BAZAAR_INVENTORY_IMAGE_BANNER, 0), "Banner", 39, 24, WIDTH - 78, 40);
    // Ten cells of 37 pixels fill the window's width of 370. Slot 23 is in column 3 and row 2, so
    // its frame goes to x 111 and y 160; the fifth and last row ends at y 271, above the comment
    // caption at 289.
    for (int i = 0; i < SLOTS; ++i) {
        GImageCtrl* pkFrame =
            Place(this, rvui_dialog::MakePaletteImage(BAZAAR_INVENTORY_IMAGE_FRAME, 0), nullptr,
                  BAZAAR_INVENTORY_CELL * (i % BAZAAR_INVENTORY_COLUMNS),
                  BAZAAR_INVENTORY_FIRST_ROW_Y + BAZAAR_INVENTORY_CELL * (i / BAZAAR_INVENTORY_COLUMNS),
                  BAZAAR_INVENTORY_CELL, BAZAAR_INVENTORY_CELL);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        // The GCD holds the window's handle and the slot index, which ties the icon to its entry
        // in slots and records.
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, i));
        pkIcon->SetBaseColor(RvUI_Window_Bazaar::EMPTY_SLOT_COLOR);
        // The icon is a child of its frame, so its position is relative to the frame and not to
        // the window.
        slots[i] = Place(static_cast<GCtrl*>(pkFrame), pkIcon, ("Slot" + std::to_string(i)).c_str(), 0, 0, 32, 32);
    }
    Place(this, new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_COMMENT), GFC_CF_LABEL_LEFT),
          "CommentCaption", 0, 289, WIDTH, 20);
    GImageCtrl* pkBox =
        Place(this, rvui_dialog::MakeFilledBox(0x99000000u, 768), "CommentBox", 12, 309, WIDTH - 24, 25);
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0, 0, GFC_Control_ClearEdit_Style);
    // Offset 2 and a size 4 smaller than the box leave a margin of 2 pixels on each side.
    commentEdit = Place(static_cast<GCtrl*>(pkBox), pkEdit, "Comment", 2, 2, WIDTH - 28, 21);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(BAZAAR_INVENTORY_IMAGE_BAR, 16), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    // The order here fixes the button indices that SetButtons relies on; the text ids must be
    // consecutive from TEXT_BUTTONS.
    const int32_t aiTexts[BUTTONS] = {TEXT_BUTTONS, TEXT_BUTTONS + 1, TEXT_BUTTONS + 2, TEXT_BUTTONS + 3};
    const char* apcNames[BUTTONS] = {"Finish", "Place", "Clerk", "Close"};
    rvui_dialog::PlaceBarButtons(pkBar, iHandle, aiTexts, apcNames, BUTTONS, 0, rvui_dialog::BAR_BUTTON_MARGINS,
                                 buttons);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_BazaarInventory::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Centres a strip 565 wide, which is 195 plus this window's 370, and puts this window in its
    // right part. On a screen 1920 wide the strip starts at 677 and the window at 872.
    MoveTo((iScreenWidth - 565) / 2 + 195, (iScreenHeight - HEIGHT) / 2);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// The argument must point to at least SLOTS entries, as all of them are read. Null is logged and
// leaves the slots as they were.
void RvUI_Window_BazaarInventory::SetSlots(const BazaarSlotView* pkSlots)
{
    if (!pkSlots) {
        WriteInterfaceErrorLog("RvUI_Window_BazaarInventory::SetSlots Error!", BAZAAR_INVENTORY_SOURCE_FILE, __LINE__);
        return;
    }
    for (int i = 0; i < SLOTS; ++i)
        rvui_bazaar::ApplySlot(slots[i], records[i], pkSlots[i], u"E");
}

// The bits disable, so 0 enables all four buttons, and 10 (2 + 8) turns off finish and clerk. Each
// call sets every button anew, with nothing left from earlier flags. The bits do not follow the
// button order: close is bit 4 but index 3.
void RvUI_Window_BazaarInventory::SetButtons(int32_t iFlags)
{
    for (KvUI_ButtonCtrl* pkButton : buttons)
        rvui_dialog::EnableControl(pkButton, true);
    rvui_dialog::EnableControl(buttons[0], (iFlags & DISABLE_FINISH) == 0);
    rvui_dialog::EnableControl(buttons[3], (iFlags & DISABLE_CLOSE) == 0);
    rvui_dialog::EnableControl(buttons[2], (iFlags & DISABLE_CLERK) == 0);
    rvui_dialog::EnableControl(buttons[1], (iFlags & DISABLE_PLACE) == 0);
}

// The pointer stays valid as long as the window does, but the next call overwrites the text.
// Without an edit the result is an empty string.
const char* RvUI_Window_BazaarInventory::GetComment()
{
    std::string kText = commentEdit ? commentEdit->GetText().ToUtf8() : std::string();
    // Cutting to 383 bytes leaves room for the terminator, which the copy below includes through
    // size() + 1.
    RvCoomon::CutUtf8ToBytes(kText, COMMENT_SIZE - 1);
    std::memcpy(comment, kText.c_str(), kText.size() + 1);
    return comment;
}

void RvUI_Window_BazaarInventory::SetComment(const char* pcUtf8)
{
    // Null counts as empty text and clears the edit.
    if (commentEdit)
        commentEdit->SetText(KvUI_Utf8ToBoundedText(pcUtf8 ? pcUtf8 : "", BAZAAR_INVENTORY_COMMENT_UNITS).GetBuffer());
}
