/*
 * Builds and runs a full-screen form for making a character: rows for the name, small choice
 * buttons, drop-down lists and colour swatches, with action buttons, a status line and a camera
 * panel. Clickable buttons carry a value and a group number, which HandleMessage reads back as
 * param[0] and param[1] and passes to the helpers that select, count or redraw. For the choice and
 * list rows the group is the row number plus one, so lookups go straight from group to row.
 * BuildContents must run first: before it the lookups find no controls, and the setters skip their
 * work or log an error.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaMake.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce2.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvTextRecordFields.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

KVUI_IMPLEMENT_CLASS(RvUI_Window_CharaMake, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_CharaMake);

using rvui_dialog::Place;

// Chip tints as 0xAARRGGBB with full alpha. SetItemList gives entry i to swatch i, so the order
// here is the order on screen, and changing it changes what a swatch index means.
const uint32_t RvUI_Window_CharaMake::HAIR_COLORS[HAIR_SWATCHES] = {
    0xFF23232Du, 0xFF40403Au, 0xFF775151u, 0xFF78132Bu, 0xFF42091Eu, 0xFF401E3Fu,
    0xFF12123Fu, 0xFF374E68u, 0xFF5C6081u, 0xFF7D7D6Du, 0xFF3E563Du, 0xFF163217u,
    0xFF081E1Eu, 0xFF321112u, 0xFF6A210Au, 0xFF7B3C28u, 0xFF8B6B47u, 0xFF5B4421u};
// These colours all occur in HAIR_COLORS too, in the same order but at other indices: 0xFF321112
// is entry 13 there and entry 8 here. An index is therefore good only together with its group.
const uint32_t RvUI_Window_CharaMake::EYE_COLORS[EYE_SWATCHES] = {0xFF23232Du, 0xFF40403Au, 0xFF78132Bu, 0xFF42091Eu,
                                                                  0xFF401E3Fu, 0xFF12123Fu, 0xFF374E68u, 0xFF163217u,
                                                                  0xFF321112u, 0xFF6A210Au, 0xFF7B3C28u, 0xFF5B4421u};

namespace {

// A panel's width follows from what it holds. Choice rows take 22 per button plus a pixel at each
// side: 2 buttons give 46, 3 give 68 and 6 give 134. Eighteen hair swatches of 14 give 254. A
// change in button size or count has to be carried over here.
constexpr int FORM_ROW_PANEL_WIDTHS[RvUI_Window_CharaMake::ROWS] = {287, 46, 68, 134, 68, 68, 68, 68, 68, 68, 254, 171};
constexpr int FORM_ROW_HEIGHT = 30;
// One less than the row height, so neighbouring rows share a one-pixel edge.
constexpr int FORM_ROW_STEP = 29;
constexpr int FORM_CAPTION_WIDTH = 104;
// One less than the caption width, so the caption and its panel overlap by one pixel.
constexpr int FORM_PANEL_X = 103;
constexpr int FORM_SMALL_WIDTH = 22;
constexpr int FORM_SMALL_HEIGHT = 28;
constexpr int FORM_ARROW_WIDTH = 10;
constexpr int FORM_ARROW_HEIGHT = 28;
constexpr int FORM_CAMERA_SIZE = 24;
constexpr int FORM_SWATCH_WIDTH = 14;
constexpr int FORM_SWATCH_HEIGHT = 28;
constexpr uint32_t FORM_ALIGN_CENTRE = 15;
// A row's own buttons start at slot 2; a drop-down row keeps its arrows there and its list's frame after them.
constexpr int FORM_SLOT_FIRST = 2;
constexpr int FORM_SLOT_PREVIOUS = 2;
constexpr int FORM_SLOT_NEXT = 3;
constexpr int FORM_SLOT_LIST_FRAME = 4;
// Read with the y table below: buttons 0 to 2 stand in a line, and 3 to 6 form a cross with 3 on
// top, 4 at the bottom, 5 on the left and 6 on the right.
constexpr int FORM_CAMERA_X[RvUI_Window_CharaMake::CAMERA_BUTTONS] = {0, 29, 58, 110, 110, 90, 131};
constexpr int FORM_CAMERA_Y[RvUI_Window_CharaMake::CAMERA_BUTTONS] = {24, 24, 24, 0, 46, 22, 22};
constexpr int32_t FORM_CAMERA_HELP[RvUI_Window_CharaMake::CAMERA_BUTTONS] = {1301, 1301, 1301, 1302, 1303, 1305, 1304};

// Takes a control that lies on a button out of hit testing, so that a click on the digit or
// picture reaches the button below. Other bits of the first flag word and the whole second word
// are kept.
void PassMakeHitsThrough(GCtrl* pkControl)
{
    pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~GFC_CF_HITTEST) | GFC_CF_HITTEST_NOHIT,
                            pkControl->GetFlagWord2());
}

// The name field tells its window when it takes the focus (the kit hands the change to the control alone).
class CharaMakeNameField : public KvUI_EditCtrl
{
public:
    // The kit's own focus sound is turned off because the window plays SOUND_NAME_FOCUS when it
    // gets MID_CHARAMAKE_EDITFOCUS.
    CharaMakeNameField() : KvUI_EditCtrl(0, 0, GFC_Control_ClearEdit_Style) { SetFocusSoundEnabled(false); }
    bool HandleMessage(const GMessage& kMessage) override
    {
        // The base class deals with the message first, so the edit control has already processed
        // the focus change when the window hears of it. Its result is returned unchanged.
        const bool bHandled = KvUI_EditCtrl::HandleMessage(kMessage);
        if (kMessage.id == GFC_Control_Message_OnKeyFocus && kMessage.param[0] == 1)
            if (GCtrl* pkWindow = GetWindowCtrl()) {
                GMessage kFocus;
                kFocus.id = MID_CHARAMAKE_EDITFOCUS;
                pkWindow->SendMessage(kFocus);
            }
        return bHandled;
    }
};

// The same for a drop-down list.
class CharaMakeList : public KvUI_ComboBoxCtrl
{
public:
    bool HandleMessage(const GMessage& kMessage) override
    {
        const bool bHandled = KvUI_ComboBoxCtrl::HandleMessage(kMessage);
        if (kMessage.id == GFC_Control_Message_OnKeyFocus && kMessage.param[0] == 1)
            if (GCtrl* pkWindow = GetWindowCtrl()) {
                GMessage kFocus;
                kFocus.id = MID_CHARAMAKE_COMBOBOX;
                pkWindow->SendMessage(kFocus);
            }
        return bHandled;
    }
};

// Has one of the field's messages sent on to the window as MID_CHARAMAKE_USERINPUT. Several
// sources may share that one id because the handler reads the field's text again and needs nothing
// from the message.
void LinkNameInput(GCtrl* pkField, uint16_t usMessage)
{
    GMessageLink kLink;
    kLink.message = usMessage;
    kLink.targetMessage = MID_CHARAMAKE_USERINPUT;
    kLink.toWindow = true;
    pkField->AddMessageLink(kLink);
}

// A palette picture in its own size (the fallback size when the image is missing).
GImageCtrl* PlaceOwnSizePicture(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY, int iWidth,
                                int iHeight)
{
    GImageCtrl* pkPicture = rvui_dialog::MakePaletteImage(iImageId, 0);
    if (GBitmap* pkBitmap = pkPicture->GetBitmap()) {
        iWidth = pkBitmap->GetWidth();
        iHeight = pkBitmap->GetHeight();
    }
    return Place(pkParent, pkPicture, pcName, iX, iY, iWidth, iHeight);
}

// Swaps the bitmap and the point it is drawn from. A negative origin moves a sheet of several
// cells so that another cell shows in the control.
void ShowButtonPicture(GImageCtrl* pkControl, int32_t iImageId, GPoint kOrigin)
{
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    pkControl->SetImageFlags(0);
    pkControl->SetBitmap(pkBitmap);
    pkControl->SetImageOrigin(kOrigin);
}

// pcFormat must take exactly one int. The longest int has 11 characters, so even with the leading
// slash of the count it fits into the 16 bytes.
void SetListCounterText(KvUI_BitmapFontCtrl* pkCounter, const char* pcFormat, int iValue)
{
    if (!pkCounter)
        return;
    char acText[16];
    snprintf(acText, sizeof(acText), pcFormat, iValue);
    pkCounter->SetText(GString::FromUtf8(acText).GetBuffer());
}

// Gives null when there is no task manager, no such task, or a task of another type; the caller
// has to be ready for that.
const RvGameInfoTask* FindItemTables()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

void EnableMakeFormButton(KvUI_ImgButtonCtrl* pkButton, bool bEnable)
{
    if (pkButton)
        pkButton->SetEnable(bEnable, true);
}

// Lists are locked by a flag bit, unlike the buttons, which go through SetEnable. The flags are
// written only when the bit really changes.
void SetDropDownLock(GCtrl* pkList, bool bLocked)
{
    if (!pkList)
        return;
    const uint32_t uiFlags = pkList->GetFlagWord1();
    const uint32_t uiNew =
        bLocked ? uiFlags | RvUI_Window_CharaMake::LIST_LOCK_FLAG : uiFlags & ~RvUI_Window_CharaMake::LIST_LOCK_FLAG;
    if (uiNew != uiFlags)
        pkList->SetCtrlFlags(uiNew, pkList->GetFlagWord2());
}

} // namespace

// The window is neither movable nor activatable and makes no sound of its own; the sounds of the
// form are played in HandleMessage.
RvUI_Window_CharaMake::RvUI_Window_CharaMake() : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0})
{
    SetName("CharaMake");
    SetBackgroundType(5, true);
}

// The copy refers to the same controls as kOther; no new ones are built. A new control member must
// be added here and in ReleaseControls.
RvUI_Window_CharaMake::RvUI_Window_CharaMake(const RvUI_Window_CharaMake& kOther)
    : KvUI_WindowCtrl(kOther), blinkTrack(kOther.blinkTrack)
{
    memcpy(nameText, kOther.nameText, sizeof(nameText));
    nameField = kOther.nameField;
    for (int i = 0; i < 2 * LISTS; ++i)
        counters[i] = kOther.counters[i];
    for (int r = 0; r < ROWS; ++r)
        for (int s = 0; s < ROW_SLOTS; ++s)
            rowControls[r][s] = kOther.rowControls[r][s];
    for (int i = 0; i < SWATCH_SLOTS; ++i) {
        swatches[i] = kOther.swatches[i];
        swatchChips[i] = kOther.swatchChips[i];
        swatchMarks[i] = kOther.swatchMarks[i];
    }
    for (int i = 0; i < LISTS; ++i)
        lists[i] = kOther.lists[i];
    for (int i = 0; i < 3; ++i)
        bottomButtons[i] = kOther.bottomButtons[i];
    statusText = kOther.statusText;
    cameraPanel = kOther.cameraPanel;
    for (int i = 0; i < CAMERA_BUTTONS; ++i) {
        cameraButtons[i] = kOther.cameraButtons[i];
        cameraPictures[i] = kOther.cameraPictures[i];
    }
}

RvUI_Window_CharaMake::~RvUI_Window_CharaMake()
{
    // The handle is taken off the manager's books here, while the base part of the window still
    // exists and GetHandle can be called.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    blinkTrack.Clear();
}

// Drops this window's hold on its controls, in the reverse order of the copy constructor. It does
// not take them off the window: BuildContents does that with RemoveChild beforehand.
void RvUI_Window_CharaMake::ReleaseControls()
{
    for (int i = CAMERA_BUTTONS - 1; i >= 0; --i) {
        cameraPictures[i].Reset();
        cameraButtons[i].Reset();
    }
    cameraPanel.Reset();
    statusText.Reset();
    for (int i = 2; i >= 0; --i)
        bottomButtons[i].Reset();
    for (int i = LISTS - 1; i >= 0; --i)
        lists[i].Reset();
    for (int i = SWATCH_SLOTS - 1; i >= 0; --i) {
        swatchMarks[i].Reset();
        swatchChips[i].Reset();
        swatches[i].Reset();
    }
    for (int r = ROWS - 1; r >= 0; --r)
        for (int s = ROW_SLOTS - 1; s >= 0; --s)
            rowControls[r][s].Reset();
    for (int i = 2 * LISTS - 1; i >= 0; --i)
        counters[i].Reset();
    nameField.Reset();
}

KvUI_ImgButtonCtrl* RvUI_Window_CharaMake::GetRowControl(int iRow, int iSlot) const
{
    return iRow >= 0 && iRow < ROWS && iSlot >= 0 && iSlot < ROW_SLOTS ? rowControls[iRow][iSlot].Get() : nullptr;
}

// Finds a choice button by group and value, or null when either is out of range. The counts are
// for gender, body and face, and must match what BuildRow creates. Callers rely on the null: they
// loop over all the slots of a row and skip the ones without a button.
KvUI_ImgButtonCtrl* RvUI_Window_CharaMake::GetGroupButton(int32_t iGroup, int32_t iValue) const
{
    static constexpr int32_t aiCounts[3] = {2, 3, 6};
    if (iGroup < GROUP_GENDER || iGroup > GROUP_FACE || iValue < 0 || iValue >= aiCounts[iGroup - GROUP_GENDER])
        return nullptr;
    return rowControls[iGroup - 1][FORM_SLOT_FIRST + iValue];
}

KvUI_ComboBoxCtrl* RvUI_Window_CharaMake::GetList(int32_t iGroup) const
{
    return iGroup >= GROUP_FIRST_LIST && iGroup <= GROUP_LAST_LIST ? lists[iGroup - GROUP_FIRST_LIST].Get() : nullptr;
}

// Each list has two neighbouring counters, the position first and the count second. The third
// list, for example, uses entries 4 and 5.
KvUI_BitmapFontCtrl* RvUI_Window_CharaMake::GetCounter(int32_t iGroup, bool bCount) const
{
    if (iGroup < GROUP_FIRST_LIST || iGroup > GROUP_LAST_LIST)
        return nullptr;
    return counters[2 * (iGroup - GROUP_FIRST_LIST) + (bCount ? 1 : 0)];
}

namespace {

// Hair and eye swatches share one set of arrays; the eye ones start at EYE_SWATCH_BASE. Each
// colour group is checked against its own size, and anything else gives -1, which the getters turn
// into null.
int SwatchSlot(int32_t iGroup, int32_t iIndex)
{
    if (iGroup == RvUI_Window_CharaMake::GROUP_HAIR_COLOR && iIndex >= 0 &&
        iIndex < RvUI_Window_CharaMake::HAIR_SWATCHES)
        return iIndex;
    if (iGroup == RvUI_Window_CharaMake::GROUP_EYE_COLOR && iIndex >= 0 && iIndex < RvUI_Window_CharaMake::EYE_SWATCHES)
        return RvUI_Window_CharaMake::EYE_SWATCH_BASE + iIndex;
    return -1;
}

// Any group other than hair colour gets the eye count, so callers check the group first or rely on
// SwatchSlot to refuse it.
int SwatchCount(int32_t iGroup)
{
    return iGroup == RvUI_Window_CharaMake::GROUP_HAIR_COLOR ? RvUI_Window_CharaMake::HAIR_SWATCHES
                                                             : RvUI_Window_CharaMake::EYE_SWATCHES;
}

} // namespace

KvUI_ImgButtonCtrl* RvUI_Window_CharaMake::GetSwatch(int32_t iGroup, int32_t iIndex) const
{
    const int iSlot = SwatchSlot(iGroup, iIndex);
    return iSlot >= 0 ? swatches[iSlot].Get() : nullptr;
}

GImageCtrl* RvUI_Window_CharaMake::GetSwatchChip(int32_t iGroup, int32_t iIndex) const
{
    const int iSlot = SwatchSlot(iGroup, iIndex);
    return iSlot >= 0 ? swatchChips[iSlot].Get() : nullptr;
}

GImageCtrl* RvUI_Window_CharaMake::GetSwatchMark(int32_t iGroup, int32_t iIndex) const
{
    const int iSlot = SwatchSlot(iGroup, iIndex);
    return iSlot >= 0 ? swatchMarks[iSlot].Get() : nullptr;
}

KvUI_ImgButtonCtrl* RvUI_Window_CharaMake::GetBottomButton(int32_t iValue) const
{
    return iValue >= 0 && iValue < 3 ? bottomButtons[iValue].Get() : nullptr;
}

KvUI_ImgButtonCtrl* RvUI_Window_CharaMake::GetCameraButton(int32_t iValue) const
{
    return iValue >= 0 && iValue < CAMERA_BUTTONS ? cameraButtons[iValue].Get() : nullptr;
}

GImageCtrl* RvUI_Window_CharaMake::GetCameraPicture(int32_t iValue) const
{
    return iValue >= 0 && iValue < CAMERA_BUTTONS ? cameraPictures[iValue].Get() : nullptr;
}

void RvUI_Window_CharaMake::BuildContents(int iArgument)
{
    OutputDebugStringA("BuildContents\n");
    // A second build replaces the form: the controls this window placed on itself go first.
    std::vector<GCtrl*> kOld;
    for (int r = 0; r < ROWS; ++r)
        for (int s = 0; s < ROW_SLOTS; ++s)
            kOld.push_back(rowControls[r][s]);
    kOld.insert(kOld.end(), std::begin(bottomButtons), std::end(bottomButtons));
    kOld.push_back(statusText);
    kOld.push_back(cameraPanel);
    // Only controls placed directly on this window are removed here; digits, arrows, swatches,
    // lists and the name field sit inside those and go with them. The parent test also skips
    // controls that belong to another window, as after a copy. This has to come before
    // ReleaseControls, while the members still hold the controls that kOld points to.
    for (GCtrl* pkOld : kOld)
        if (pkOld && pkOld->GetParentCtrl() == this)
            RemoveChild(pkOld);
    ReleaseControls();

    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Two pixels wider than the screen and moved to x -1, so one column hangs over at each side. A
    // screen 1024 wide gives a window 1026 wide. The size must be set before GetWidth and
    // GetHeight are read below.
    SetPlacement(kGPlaceKeepZOrder, 0, 0, iScreenWidth + 2, iScreenHeight);
    MoveToPoint(GPoint{-1, 0});
    SetBackgroundColor(0x00FFFFFFu);
    const int iWidth = GetWidth();
    const int iHeight = GetHeight();

    // The form hangs from the bottom edge. Row 0 starts 423 above it and row 11 starts 104 above
    // it (423 - 29 * 11), ending at 74, which leaves a gap of 6 before the action buttons at 68.
    for (int r = 0; r < ROWS; ++r)
        BuildRow(r, iHeight - 423 + FORM_ROW_STEP * r);

    // The order must match VALUE_CREATE, VALUE_RANDOM and VALUE_BACK, because v is both the value
    // in the button's message and the index into bottomButtons.
    const int32_t aiTexts[3] = {TEXT_CREATE, TEXT_RANDOM, TEXT_BACK};
    const char* apcNames[3] = {"Create", "Random", "Back"};
    // Each button starts one pixel before the end of the one to its left: the first covers 0 to
    // 104 and the second starts at 103.
    const int aiX[3] = {0, 103, 205};
    const int aiWidths[3] = {104, 103, 103};
    for (int v = 0; v < 3; ++v) {
        KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, aiWidths[v], FORM_ROW_HEIGHT, true, true,
                                                              IDLE_COLOR, OVER_COLOR, SELECTED_COLOR);
        pkButton->SetMessageParams(v, GROUP_ACTIONS);
        pkButton->SetTextUtf8(KvUI_GFCManager::GetGFCMessageTextUtf8(aiTexts[v]), FORM_ALIGN_CENTRE);
        bottomButtons[v] = Place(this, pkButton, apcNames[v], aiX[v], iHeight - 68, aiWidths[v], FORM_ROW_HEIGHT);
    }

    GLabelCtrl* pkStatus = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkStatus->Init(u"", 7);
    pkStatus->Properties().SetColor(GFC_Control_Label_Color_Text_Default, STATUS_COLOR);
    statusText = Place(this, pkStatus, "Status", 25, iHeight - 40, iWidth - 25, FORM_ROW_HEIGHT);

    BuildCameraPanel();

    // Cleared first, since a second build would otherwise add the same two keys again.
    blinkTrack.Clear();
    // Values are red, green, blue and alpha from 0 to 255. The second key leads from the end
    // colour of the first back to its start, so the pulse repeats without a jump.
    blinkTrack.AddKey(Color4KeyTrack::KIND_LINEAR, 1.2f, {0.0f, 37.0f, 60.0f, 99.0f}, {0.0f, 255.0f, 128.0f, 160.0f});
    blinkTrack.AddKey(Color4KeyTrack::KIND_LINEAR, 0.8f, {0.0f, 255.0f, 128.0f, 160.0f}, {0.0f, 37.0f, 60.0f, 99.0f});

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Builds one row: a caption in slot 0, a panel in slot 1, then the controls for that kind of row.
// Row 0 holds the name, rows 1 to 3 the choice buttons, rows 4 to 9 the lists, and the remaining
// two the swatches. The text ids of the captions must follow each other in row order.
void RvUI_Window_CharaMake::BuildRow(int iRow, int iY)
{
    char acName[24];
    snprintf(acName, sizeof(acName), "Caption%d", iRow);
    KvUI_ImgButtonCtrl* pkCaption = new KvUI_ImgButtonCtrl(this, FORM_CAPTION_WIDTH, FORM_ROW_HEIGHT, false, true,
                                                           IDLE_COLOR, OVER_COLOR, SELECTED_COLOR);
    pkCaption->SetTextUtf8(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_FIRST_CAPTION + iRow), FORM_ALIGN_CENTRE);
    rowControls[iRow][0] = Place(this, pkCaption, acName, 0, iY, FORM_CAPTION_WIDTH, FORM_ROW_HEIGHT);

    const int iPanelWidth = FORM_ROW_PANEL_WIDTHS[iRow];
    snprintf(acName, sizeof(acName), "Panel%d", iRow);
    KvUI_ImgButtonCtrl* pkPanel =
        new KvUI_ImgButtonCtrl(this, iPanelWidth, FORM_ROW_HEIGHT, false, true, IDLE_COLOR, OVER_COLOR, SELECTED_COLOR);
    rowControls[iRow][1] = Place(this, pkPanel, acName, FORM_PANEL_X, iY, iPanelWidth, FORM_ROW_HEIGHT);

    if (iRow == 0) {
        KvUI_EditCtrl* pkField = new CharaMakeNameField();
        pkField->SetCtrlFlags(pkField->GetFlagWord1() | 0x30u, pkField->GetFlagWord2());
        rvui_dialog::SetThemeFont(pkField, GFC_Control_Edit_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_16pt);
        pkField->SetMaxCharCount(NAME_FIELD_LIMIT);
        pkField->SetMaxStringWidth(NAME_FIELD_LIMIT);
        pkField->Properties().SetColor(GFC_Control_Color_Text_Default, TEXT_COLOR);
        pkField->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{10, 0, 5, 0});
        // Key presses and both kinds of text change lead to the same window message, so the Create
        // button and the guide line follow the text however it was changed.
        LinkNameInput(pkField, GFC_Input_Keyboard_Message_OnKeyDown);
        LinkNameInput(pkField, GFC_Control_Edit_Message_OnTextChange);
        LinkNameInput(pkField, GFC_Control_Edit_Message_OnUITextChange);
        nameField = Place(pkPanel, pkField, "Name", 0, 0, iPanelWidth, FORM_ROW_HEIGHT);
        return;
    }

    if (iRow >= 1 && iRow <= 3) {
        // GetGroupButton undoes this with iGroup - 1, so the two must change together.
        const int32_t iGroup = iRow + 1;
        // The same counts stand in GetGroupButton; a button beyond them would be built but never
        // found.
        const int iCount = iRow == 1 ? 2 : iRow == 2 ? 3 : 6;
        const char* pcPrefix = iRow == 1 ? "Gender" : iRow == 2 ? "Body" : "Face";
        for (int v = 0; v < iCount; ++v) {
            KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, FORM_SMALL_WIDTH, FORM_SMALL_HEIGHT, true,
                                                                  false, 0, OVER_COLOR, SELECTED_COLOR);
            pkButton->SetMessageParams(v, iGroup);
            if (iRow == 1) {
                ShowButtonPicture(pkButton, v == 0 ? IMAGE_MALE : IMAGE_FEMALE, GPoint{0, 0});
            } else {
                // Body and face buttons show their number counted from 1, while the message value
                // counts from 0: the button marked 3 sends 2.
                KvUI_BitmapFontCtrl* pkDigit = new KvUI_BitmapFontCtrl(6, 8, 10);
                const char16_t acDigit[2] = {static_cast<char16_t>(u'1' + v), 0};
                pkDigit->SetText(acDigit);
                pkDigit->SetColor(TEXT_COLOR);
                PassMakeHitsThrough(pkDigit);
                Place(pkButton, pkDigit, "Digit", 7, 9, 8, 10);
            }
            snprintf(acName, sizeof(acName), "%s%d", pcPrefix, v);
            // Slots 0 and 1 are the caption and the panel, so value v is stored at 2 + v. The x of
            // 1 + 22 * v leaves a one-pixel edge: the last face button runs from 111 to 133 in a
            // panel 134 wide.
            rowControls[iRow][FORM_SLOT_FIRST + v] =
                Place(pkPanel, pkButton, acName, 1 + FORM_SMALL_WIDTH * v, 1, FORM_SMALL_WIDTH, FORM_SMALL_HEIGHT);
        }
        return;
    }

    if (iRow >= 4 && iRow <= 9) {
        const int32_t iGroup = iRow + 1;
        // Row 4 is group 5. GetList and GetCounter use the same offset from GROUP_FIRST_LIST, so
        // the list and its counters are found under one index.
        const int iList = iGroup - GROUP_FIRST_LIST;
        KvUI_BitmapFontCtrl* pkPosition = new KvUI_BitmapFontCtrl(5, 20, 12);
        pkPosition->SetColor(TEXT_COLOR);
        PassMakeHitsThrough(pkPosition);
        // The two counters lie between the arrows, the position from x 11 and the count from 31,
        // and stay empty until ShowCounters is called.
        counters[2 * iList] = Place(pkPanel, pkPosition, "Position", 11, 9, 20, 12);
        KvUI_BitmapFontCtrl* pkCount = new KvUI_BitmapFontCtrl(6, 24, 10);
        pkCount->SetColor(TEXT_COLOR);
        PassMakeHitsThrough(pkCount);
        counters[2 * iList + 1] = Place(pkPanel, pkCount, "Count", 31, 11, 24, 10);
        for (int v = 0; v < 2; ++v) {
            KvUI_ImgButtonCtrl* pkArrow =
                new KvUI_ImgButtonCtrl(this, FORM_ARROW_WIDTH, FORM_ARROW_HEIGHT, true, false, 0, 0, 0);
            pkArrow->SetMessageParams(v, iGroup);
            ShowButtonPicture(pkArrow, v == 0 ? IMAGE_ARROW_LEFT : IMAGE_ARROW_RIGHT, GPoint{0, 0});
            // Value 0 is the left arrow and 1 the right one; ShowArrowCell picks the slot by the
            // same rule.
            rowControls[iRow][v == 0 ? FORM_SLOT_PREVIOUS : FORM_SLOT_NEXT] =
                Place(pkPanel, pkArrow, v == 0 ? "Previous" : "Next", v == 0 ? 1 : 57, 1, FORM_ARROW_WIDTH,
                      FORM_ARROW_HEIGHT);
        }
        snprintf(acName, sizeof(acName), "ListFrame%d", iGroup);
        KvUI_ImgButtonCtrl* pkFrame =
            new KvUI_ImgButtonCtrl(this, 220, FORM_ROW_HEIGHT, false, true, IDLE_COLOR, OVER_COLOR, SELECTED_COLOR);
        // The frame is placed on the window beside the panel, not inside it, since it is wider
        // than the panel. Its x of 170 is one less than the panel's right edge (103 + 68), so the
        // borders overlap. Being a direct child, it needs its own slot so that a rebuild can
        // remove it.
        rowControls[iRow][FORM_SLOT_LIST_FRAME] = Place(this, pkFrame, acName, 170, iY, 220, FORM_ROW_HEIGHT);
        KvUI_ComboBoxCtrl* pkList = new CharaMakeList();
        pkList->SetOwner(this);
        // The list's group number goes in here; HandleMessage expects a selection message to name
        // the group in param[1].
        pkList->SetGCD(GCD(GetHandle(), KvUI_ComboBoxCtrl::GCD_KIND, iGroup));
        lists[iList] = Place(pkFrame, pkList, "List", 0, 0, 220, FORM_ROW_HEIGHT);
        return;
    }

    BuildSwatches(iRow, pkPanel);
}

// Builds a colour row. Each swatch is nested: a background picture on the panel, the button on it,
// and the tinted chip and selection mark on the button. The background is not kept in a member, so
// it is reached only through its parent or child.
void RvUI_Window_CharaMake::BuildSwatches(int iRow, KvUI_ImgButtonCtrl* pkPanel)
{
    const int32_t iGroup = iRow == 10 ? GROUP_HAIR_COLOR : GROUP_EYE_COLOR;
    const int iCount = SwatchCount(iGroup);
    char acName[24];
    for (int i = 0; i < iCount; ++i) {
        const int iSlot = SwatchSlot(iGroup, i);
        snprintf(acName, sizeof(acName), "%s%d", iGroup == GROUP_HAIR_COLOR ? "Hair" : "Eye", i);
        GImageCtrl* pkBackground = PlaceOwnSizePicture(pkPanel, IMAGE_SWATCH, nullptr, 1 + FORM_SWATCH_WIDTH * i, 1,
                                                       FORM_SWATCH_WIDTH, FORM_SWATCH_HEIGHT);
        KvUI_ImgButtonCtrl* pkSwatch = new KvUI_ImgButtonCtrl(this, FORM_SWATCH_WIDTH, FORM_SWATCH_HEIGHT, true, false,
                                                              0, OVER_COLOR, SELECTED_COLOR);
        pkSwatch->SetMessageParams(i, iGroup);
        swatches[iSlot] = Place(pkBackground, pkSwatch, acName, 0, 0, FORM_SWATCH_WIDTH, FORM_SWATCH_HEIGHT);
        GImageCtrl* pkChip =
            PlaceOwnSizePicture(pkSwatch, IMAGE_CHIP, "Chip", 0, 0, FORM_SWATCH_WIDTH, FORM_SWATCH_HEIGHT);
        // Chip and mark cover the whole button, so without this they would take its clicks.
        PassMakeHitsThrough(pkChip);
        swatchChips[iSlot] = pkChip;
        GImageCtrl* pkMark =
            PlaceOwnSizePicture(pkSwatch, IMAGE_MARK, "Mark", 0, 0, FORM_SWATCH_WIDTH, FORM_SWATCH_HEIGHT);
        PassMakeHitsThrough(pkMark);
        // Hidden until SelectSwatch shows the mark of the chosen colour.
        pkMark->Show(false);
        swatchMarks[iSlot] = pkMark;
    }
}

// Builds the camera panel in the bottom right corner, 180 by 87. It is a child window, but its
// buttons are created with this window as their first argument, like those of the rows, and
// HandleMessage treats them as GROUP_CAMERA.
void RvUI_Window_CharaMake::BuildCameraPanel()
{
    KvUI_WindowCtrl* pkPanel = new KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0});
    pkPanel->SetBackgroundType(5, true);
    pkPanel->SetBackgroundColor(0x00FFFFFFu);
    cameraPanel = Place(this, pkPanel, "Camera", GetWidth() - 180, GetHeight() - 87, 180, 87);
    char acName[24];
    for (int v = 0; v < CAMERA_BUTTONS; ++v) {
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, FORM_CAMERA_SIZE, FORM_CAMERA_SIZE, true, false, 0, 0, 0);
        pkButton->SetMessageParams(v, GROUP_CAMERA);
        pkButton->SetBalloonHelpText(KvUI_GFCManager::GetHelpMessageText(FORM_CAMERA_HELP[v], 0));
        snprintf(acName, sizeof(acName), "Camera%d", v);
        cameraButtons[v] =
            Place(pkPanel, pkButton, acName, FORM_CAMERA_X[v], FORM_CAMERA_Y[v], FORM_CAMERA_SIZE, FORM_CAMERA_SIZE);
        GImageCtrl* pkPicture = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
        PassMakeHitsThrough(pkPicture);
        cameraPictures[v] = Place(pkButton, pkPicture, "Picture", 0, 0, FORM_CAMERA_SIZE, FORM_CAMERA_SIZE);
        // Needs cameraPictures[v] to be set already, as it looks the picture up there.
        ShowCameraCell(v, false);
    }
}

// Shows a camera button pressed or released. Values 0 to 2 have an image each; from 3 on they
// share one strip, 24 pixels per cell, with the pressed state one cell lower. Value 5 pressed
// gives the origin -48, -24.
void RvUI_Window_CharaMake::ShowCameraCell(int32_t iValue, bool bPressed)
{
    GImageCtrl* pkPicture = GetCameraPicture(iValue);
    if (!pkPicture)
        return;
    const bool bStrip = iValue >= 3;
    const int iX = bStrip ? -FORM_CAMERA_SIZE * (iValue - 3) : 0;
    ShowButtonPicture(pkPicture, bStrip ? IMAGE_CAMERA : IMAGE_FIRST_MOTION + iValue,
                      GPoint{iX, bPressed ? -FORM_CAMERA_SIZE : 0});
}

// Moves an arrow's picture up by 28 to show its pressed half. HandleMessage sends every group but
// the camera here, so the check on group and value is what keeps the other buttons out.
void RvUI_Window_CharaMake::ShowArrowCell(int32_t iGroup, int32_t iValue, bool bPressed)
{
    if (iGroup < GROUP_FIRST_LIST || iGroup > GROUP_LAST_LIST || (iValue != 0 && iValue != 1))
        return;
    if (KvUI_ImgButtonCtrl* pkArrow = rowControls[iGroup - 1][iValue == 0 ? FORM_SLOT_PREVIOUS : FORM_SLOT_NEXT])
        pkArrow->SetImageOrigin(GPoint{0, bPressed ? -FORM_ARROW_HEIGHT : 0});
}

// Clears the whole row before selecting, so at most one button stays selected. A value out of
// range leaves none selected.
void RvUI_Window_CharaMake::SelectInGroup(int32_t iGroup, int32_t iValue)
{
    for (int v = 0; v < ROW_SLOTS - FORM_SLOT_FIRST; ++v)
        if (KvUI_ImgButtonCtrl* pkButton = GetGroupButton(iGroup, v))
            pkButton->SetSelected(false);
    if (KvUI_ImgButtonCtrl* pkButton = GetGroupButton(iGroup, iValue))
        pkButton->SetSelected(true);
}

// Keeps the button's selected state and the mark in step. An index outside the group leaves the
// row with no selection.
void RvUI_Window_CharaMake::SelectSwatch(int32_t iGroup, int32_t iIndex)
{
    for (int i = 0; i < SwatchCount(iGroup); ++i) {
        if (KvUI_ImgButtonCtrl* pkSwatch = GetSwatch(iGroup, i))
            pkSwatch->SetSelected(false);
        if (GImageCtrl* pkMark = GetSwatchMark(iGroup, i))
            pkMark->Show(false);
    }
    if (KvUI_ImgButtonCtrl* pkSwatch = GetSwatch(iGroup, iIndex))
        pkSwatch->SetSelected(true);
    if (GImageCtrl* pkMark = GetSwatchMark(iGroup, iIndex))
        pkMark->Show(true);
}

// iPosition counts from 1. The first of ten entries shows as "01" and "/10".
void RvUI_Window_CharaMake::ShowCounters(int32_t iGroup, int iPosition, int iCount)
{
    SetListCounterText(GetCounter(iGroup, false), "%02d", iPosition);
    SetListCounterText(GetCounter(iGroup, true), "/%02d", iCount);
}

// Updates the form's look and plays its sounds, then hands every message on to the base class and
// returns that result. For an arrow of a list row it only plays the sound and swaps the picture;
// the selected entry is not changed here.
bool RvUI_Window_CharaMake::HandleMessage(const GMessage& kMessage)
{
    // Read for every message, but they mean value and group only in the button and list branches.
    const int32_t iFirst = static_cast<int32_t>(kMessage.param[0]);
    const int32_t iGroup = static_cast<int32_t>(kMessage.param[1]);
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        if (iGroup >= GROUP_GENDER && iGroup <= GROUP_FACE) {
            SelectInGroup(iGroup, iFirst);
        } else if (iGroup == GROUP_HAIR_COLOR || iGroup == GROUP_EYE_COLOR) {
            SelectSwatch(iGroup, iFirst);
        } else if (iGroup == GROUP_ACTIONS) {
            // The action buttons are not choices, so none of them stays selected after a press.
            for (KvUI_ImgButtonCtrl* pkButton : bottomButtons)
                if (pkButton)
                    pkButton->SetSelected(false);
        }
        if (iGroup != GROUP_ACTIONS)
            PlaySoundById(SOUND_PRESS, 0, 0);
        else if (iFirst >= VALUE_CREATE && iFirst <= VALUE_BACK)
            PlaySoundById(SOUND_ACTION, 0, 0);
    } else if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        const KvUI_ComboBoxCtrl* pkList = GetList(iGroup);
        // The message carries an index from 0, while the counter shows it from 1.
        ShowCounters(iGroup, iFirst + 1, pkList ? pkList->GetItemCount() : 0);
    } else if (kMessage.id == MID_CHARAMAKE_EDITFOCUS) {
        PlaySoundById(SOUND_NAME_FOCUS, 0, 0);
    } else if (kMessage.id == MID_CHARAMAKE_USERINPUT) {
        // Runs for each key press and text change in the name field.
        ApplyNameRule();
        ShowNameGuide();
    } else if (kMessage.id == MID_CHARAMAKE_COMBOBOX) {
        PlaySoundById(SOUND_PRESS, 0, 0);
    } else if (kMessage.id == KVUI_MID_IMGBTN_LEAVE || kMessage.id == KVUI_MID_IMGBTN_UP ||
               kMessage.id == KVUI_MID_IMGBTN_DOWN) {
        const bool bPressed = kMessage.id == KVUI_MID_IMGBTN_DOWN;
        if (iGroup == GROUP_CAMERA)
            ShowCameraCell(iFirst, bPressed);
        else
            ShowArrowCell(iGroup, iFirst, bPressed);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// GetCharaName fills nameText, so this question also refreshes that buffer.
bool RvUI_Window_CharaMake::NameGiven()
{
    return nameField && nameField->GetText().GetLength() > 0 && GetCharaName() != nullptr;
}

// Create can be pressed only with 1 to NAME_CREATE_LIMIT characters in the field, counted in the
// text's own units and not in UTF-8 bytes. Without a field the length is 0 and Create is disabled.
void RvUI_Window_CharaMake::ApplyNameRule()
{
    const int iLength = nameField ? nameField->GetText().GetLength() : 0;
    EnableMakeFormButton(bottomButtons[VALUE_CREATE], iLength >= 1 && iLength <= NAME_CREATE_LIMIT && NameGiven());
}

void RvUI_Window_CharaMake::ShowNameGuide()
{
    if (!nameField || nameField->GetText().GetLength() == 0)
        ShowGuideMessage(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_EMPTY_NAME_GUIDE));
    else
        ShowGuideMessage(nullptr);
}

// Null clears the status line. Longer text is cut to MESSAGE_BYTES bytes of UTF-8 before it is
// converted.
void RvUI_Window_CharaMake::SetMessage(const char* pcText)
{
    if (!statusText)
        return;
    std::string kText = pcText ? pcText : "";
    RvCoomon::CutUtf8ToBytes(kText, MESSAGE_BYTES);
    statusText->SetText(GString::FromUtf8(kText.c_str()).GetBuffer());
}

// Returns the name as UTF-8, or null when the field is missing or empty. The result points into
// this window's own buffer, which the next call overwrites; NameGiven and UpdateNameBlink make
// such calls, so a caller that needs the name for longer should copy it.
const char* RvUI_Window_CharaMake::GetCharaName()
{
    memset(nameText, 0, sizeof(nameText));
    if (!nameField || nameField->GetText().GetLength() == 0)
        return nullptr;
    // A name whose UTF-8 form is longer than the buffer is cut between characters.
    std::string kName = nameField->GetText().ToUtf8();
    // One byte is left over, and since the buffer was zeroed above, the copy always ends in a
    // zero.
    RvCoomon::CutUtf8ToBytes(kName, sizeof(nameText) - 1);
    memcpy(nameText, kName.data(), kName.size());
    return nameText;
}

// Fills the control of one group, and iCount changes its meaning with it. For the first list it is
// the gender, for the other lists the number of ids in piItemIds, and for the colour groups both
// it and the ids are ignored.
void RvUI_Window_CharaMake::SetItemList(const int32_t* piItemIds, int32_t iGroup, int32_t iCount)
{
    OutputDebugStringA("SetItemList\n");
    if (iGroup == GROUP_FIRST_LIST) {
        KvUI_ComboBoxCtrl* pkList = GetList(iGroup);
        // The count is the gender here; another value would name texts outside the hair styles.
        if (!pkList || iCount < 0 || iCount > 1) {
            WriteInterfaceErrorLog("SetItemList Error!", SOURCE_FILE, __LINE__);
            return;
        }
        // Ten styles per gender lie one after the other in the texts: gender 1, style 3 is
        // TEXT_FIRST_HAIR_STYLE + 13.
        pkList->RemoveAllItems();
        for (int i = 0; i < 10; ++i) {
            const GString kText = KvUI_Utf8ToBoundedText(
                KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_FIRST_HAIR_STYLE + 10 * iCount + i), ITEM_NAME_UNITS);
            pkList->InsertItem(-1, kText.GetBuffer(), -1, 0);
        }
        ShowCounters(iGroup, 1, 10);
    } else if (iGroup > GROUP_FIRST_LIST && iGroup <= GROUP_LAST_LIST) {
        KvUI_ComboBoxCtrl* pkList = GetList(iGroup);
        if (!pkList)
            return;
        pkList->RemoveAllItems();
        // A null pointer with a count of 0 is a plain way to empty the list and is not logged; a
        // null with another count, or a negative count, is. All of them leave the list empty.
        if (!piItemIds || iCount < 0) {
            if (iCount != 0)
                WriteInterfaceErrorLog("SetItemList Error!", SOURCE_FILE, __LINE__);
            iCount = 0;
        }
        const RvGameInfoTask* pkInfo = FindItemTables();
        for (int i = 0; i < iCount; ++i) {
            const RvCItemDataRecord* pkItem = pkInfo ? pkInfo->GetCItemData(piItemIds[i]) : nullptr;
            // An unknown id is logged but still gets an entry with an empty name, so that list
            // index i goes on matching piItemIds[i].
            if (!pkItem)
                WriteInterfaceErrorLog(("SetItemList Error! no item " + std::to_string(piItemIds[i])).c_str(),
                                       SOURCE_FILE, __LINE__);
            const std::string kName = pkItem ? std::string(pkItem->TextAt(RvTextField::CITEM_NAME)) : std::string();
            const GString kText = KvUI_Utf8ToBoundedText(kName.c_str(), ITEM_NAME_UNITS);
            pkList->InsertItem(-1, kText.GetBuffer(), -1, 0);
        }
        ShowCounters(iGroup, 1, iCount);
    } else if (iGroup == GROUP_HAIR_COLOR || iGroup == GROUP_EYE_COLOR) {
        const uint32_t* puiColors = iGroup == GROUP_HAIR_COLOR ? HAIR_COLORS : EYE_COLORS;
        for (int i = 0; i < SwatchCount(iGroup); ++i)
            if (GImageCtrl* pkChip = GetSwatchChip(iGroup, i)) {
                // The chips share one image, and the colour property gives each its own tint.
                // Invalidate asks for a redraw with the new colour.
                pkChip->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, puiColors[i]);
                pkChip->Invalidate();
            }
    } else {
        WriteInterfaceErrorLog("SetItemList Error!", SOURCE_FILE, __LINE__);
    }
}

// Selects an entry from code, with the same helpers as a click but without the press sound. Groups
// without a selection, such as the camera or the actions, are ignored.
void RvUI_Window_CharaMake::SetSelectItem(int32_t iGroup, int32_t iIndex)
{
    OutputDebugStringA("SetSelectItem\n");
    if (iGroup >= GROUP_GENDER && iGroup <= GROUP_FACE) {
        SelectInGroup(iGroup, iIndex);
    } else if (iGroup >= GROUP_FIRST_LIST && iGroup <= GROUP_LAST_LIST) {
        KvUI_ComboBoxCtrl* pkList = GetList(iGroup);
        // The form is reset before a world has filled its lists: an empty list has nothing to select.
        if (pkList && pkList->GetItemCount() > 0 && !pkList->SelectItem(iIndex, true))
            WriteInterfaceErrorLog("SetSelectItem Error!", SOURCE_FILE, __LINE__);
    } else if (iGroup == GROUP_HAIR_COLOR || iGroup == GROUP_EYE_COLOR) {
        SelectSwatch(iGroup, iIndex);
    }
}

void RvUI_Window_CharaMake::ResetSelection()
{
    if (nameField)
        nameField->SetText(u"");
    // Relies on the numbers from GROUP_GENDER to GROUP_EYE_COLOR being in order with the groups of
    // the form between them. SetSelectItem ignores a number that belongs to none.
    for (int32_t iGroup = GROUP_GENDER; iGroup <= GROUP_EYE_COLOR; ++iGroup)
        SetSelectItem(iGroup, 0);
}

// Switches everything but the Create button, whose state also depends on the name and is set by
// ApplyNameRule and SetButtonStatus.
void RvUI_Window_CharaMake::EnableForm(bool bEnable)
{
    EnableMakeFormButton(bottomButtons[VALUE_RANDOM], bEnable);
    EnableMakeFormButton(bottomButtons[VALUE_BACK], bEnable);
    EnableMakeFormButton(GetNamePanel(), bEnable);
    for (int32_t iGroup = GROUP_GENDER; iGroup <= GROUP_FACE; ++iGroup)
        for (int v = 0; v < ROW_SLOTS - FORM_SLOT_FIRST; ++v)
            EnableMakeFormButton(GetGroupButton(iGroup, v), bEnable);
    for (KvUI_ImgButtonCtrl* pkButton : cameraButtons)
        EnableMakeFormButton(pkButton, bEnable);
    for (int32_t iGroup : {GROUP_HAIR_COLOR, GROUP_EYE_COLOR})
        for (int i = 0; i < SwatchCount(iGroup); ++i)
            EnableMakeFormButton(GetSwatch(iGroup, i), bEnable);
    for (KvUI_ComboBoxCtrl* pkList : lists)
        SetDropDownLock(pkList, !bEnable);
}

// Bit 0 locks the form and bit 1 unlocks it; the lock wins, so 3 acts like 1. With neither bit the
// form is disabled too, but the guide line is left as it is.
void RvUI_Window_CharaMake::SetButtonStatus(int iFlags)
{
    OutputDebugStringA("SetButtonStatus\n");
    // Everything is switched off first and only the unlock case switches it on again, so the other
    // cases need no code of their own.
    EnableMakeFormButton(bottomButtons[VALUE_CREATE], false);
    if (bottomButtons[VALUE_RANDOM])
        bottomButtons[VALUE_RANDOM]->SetSelected(false);
    EnableForm(false);
    const bool bLock = (iFlags & 1) != 0;
    const bool bUnlock = !bLock && (iFlags & 2) != 0;
    if (bUnlock) {
        EnableMakeFormButton(bottomButtons[VALUE_CREATE], NameGiven());
        EnableForm(true);
    }
    if (bLock)
        ShowGuideMessage(nullptr);
    else if (bUnlock)
        ShowNameGuide();
}

// Shows a line in the separate announcement window, or clears and closes that window when pcText
// is null. The window is looked up by id and created if it does not exist yet; if it is not of the
// expected class, only a debug line is written.
void RvUI_Window_CharaMake::ShowGuideMessage(const char* pcText)
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(GUIDE_WINDOW_ID);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(GUIDE_WINDOW_ID, nullptr, nullptr, true);
    auto* pkGuide = iHandle ? KvUI_Cast<RvUI_Window_Announce2>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
    if (!pkGuide) {
        OutputDebugStringA("ShowGuideMessage: no announcement window 214: the guide line is not shown\n");
        return;
    }
    if (pcText) {
        pkGuide->AddMessage(pcText, 0xFFFFFFFFu, 0.0f, 0, 0, 0);
        // The message is added before the window is opened, so it opens with its text in place.
        pkGuide->OnRestore(nullptr, nullptr);
    } else {
        pkGuide->ClearMessages();
        pkGuide->Close(nullptr);
    }
}

// Sets the colour of the name panel: pulsing while the name is empty, the normal idle colour once
// there is one. It works from the time passed in, so it must be called again and again with the
// same clock for the pulse to move.
void RvUI_Window_CharaMake::UpdateNameBlink(float fNow)
{
    // Starts the track on the first call and again whenever it is found stopped, so the pulse goes
    // on. A track without keys, as before the first build, is not started.
    if (!blinkTrack.IsRunning() && blinkTrack.HasKeys())
        blinkTrack.Start(fNow, 1);
    blinkTrack.Update(fNow);
    const std::array<float, 4> kColor = blinkTrack.GetValue();
    // Clamped to 0 to 255, because a larger value would spill into the neighbouring channel when
    // shifted below. Fractions are dropped.
    auto toByte = [](float fValue) {
        return static_cast<uint32_t>(fValue <= 0.0f ? 0 : fValue >= 255.0f ? 255 : static_cast<int>(fValue));
    };
    // The track holds red, green, blue, alpha, while the control wants alpha on top: {0, 255, 128,
    // 160} becomes 0xA000FF80.
    const uint32_t uiBlink =
        toByte(kColor[3]) << 24 | toByte(kColor[0]) << 16 | toByte(kColor[1]) << 8 | toByte(kColor[2]);
    if (KvUI_ImgButtonCtrl* pkPanel = GetNamePanel()) {
        const bool bNamed = nameField && nameField->GetText().GetLength() > 0 && GetCharaName() != nullptr;
        pkPanel->Properties().SetColor(GFC_Control_Image_Color_Inner, bNamed ? IDLE_COLOR : uiBlink);
        pkPanel->Invalidate();
    }
}

// Opening the form again clears a selection left on the action buttons and puts the window back at
// x -1, the place BuildContents gave it. Name and choices are kept; ResetSelection is the call
// that clears them.
bool RvUI_Window_CharaMake::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    OutputDebugStringA("OnRestore\n");
    for (KvUI_ImgButtonCtrl* pkButton : bottomButtons)
        if (pkButton)
            pkButton->SetSelected(false);
    MoveToPoint(GPoint{-1, 0});
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_CharaMake::Close(const WindowStateParam* pkParam)
{
    // The guide line is a window of its own, so it has to be closed here or it would stay on
    // screen after the form is gone.
    ShowGuideMessage(nullptr);
    return KvUI_WindowCtrl::Close(pkParam);
}
