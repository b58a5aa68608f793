/*
 * Shows a list of replies in a fixed set of rows that are built once and then reused. SetList
 * copies the records and RefreshRows writes them into the rows, so BuildContents has to run before
 * the list can appear. The radio buttons share one integer that GetRadioValue reads, while the
 * category tab reports through a message link to HandleMessage, which stores the category and
 * posts an event. The flag setters work on their own and only enable or disable controls.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RecieveList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GDataAccess.h>

#include <algorithm>
#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_RecieveList, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_RecieveList);

namespace {

using rvui_dialog::Place;

constexpr int32_t RL_IMAGE_ICON = 61048;
constexpr int32_t RL_IMAGE_HEADER = 62024;
constexpr int32_t RL_IMAGE_MARKER = 62269;
constexpr int32_t RL_IMAGE_FIRST_KIND = 62275;
constexpr int32_t RL_TEXT_TITLE = 19100;
constexpr int32_t RL_TEXT_FIRST_KIND = 19101;
constexpr int32_t RL_TEXT_RADIOS = 19010;
constexpr int32_t RL_TEXT_TABS = 19020;
constexpr int32_t RL_TEXT_BUTTONS = 19000;
constexpr int RL_ROW_TOP = 103;
// Row r starts at 103 + 18 * r, so row 3 is at y 157. Fourteen rows would end at 355, just above
// the bottom bar at 357; keep this in mind when changing the row count or height.
constexpr int RL_ROW_HEIGHT = 18;
constexpr int RL_BAR_TOP = 357;

// Gives an empty string for a missing message, so the result can be used as a caption without a
// check.
const char16_t* RlText(int32_t iId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iId);
    return pcText ? pcText : u"";
}

} // namespace

RvUI_Window_RecieveList::RvUI_Window_RecieveList() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("RecieveList");
}

// Shares the controls of the source by copying references. The arrays are copied in the body, row
// by row and part by part, so a new member of Row has to be added here too.
RvUI_Window_RecieveList::RvUI_Window_RecieveList(const RvUI_Window_RecieveList& kOther)
    : KvUI_WindowCtrl(kOther), tabs(kOther.tabs), radioValue(kOther.radioValue), entries(kOther.entries),
      category(kOther.category)
{
    for (int i = 0; i < RADIOS; ++i)
        radios[i] = kOther.radios[i];
    for (int r = 0; r < ROWS; ++r) {
        rows[r].row = kOther.rows[r].row;
        rows[r].marker = kOther.rows[r].marker;
        rows[r].kindImage = kOther.rows[r].kindImage;
        rows[r].kindLabel = kOther.rows[r].kindLabel;
        rows[r].name = kOther.rows[r].name;
    }
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_RecieveList::~RvUI_Window_RecieveList()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Works backwards through the window and lets go of each row's parts before the row itself. The
// shared radio value goes after the radio buttons that use it.
void RvUI_Window_RecieveList::ReleaseControls()
{
    for (int i = BUTTONS - 1; i >= 0; --i)
        buttons[i].Reset();
    for (int r = ROWS - 1; r >= 0; --r) {
        rows[r].name.Reset();
        rows[r].kindLabel.Reset();
        rows[r].kindImage.Reset();
        rows[r].marker.Reset();
        rows[r].row.Reset();
    }
    for (int i = RADIOS - 1; i >= 0; --i)
        radios[i].Reset();
    radioValue.Reset();
    tabs.Reset();
}

// Creates all rows and controls but does not fill the rows from the stored entries. After a
// rebuild, SetList is what puts records into them.
void RvUI_Window_RecieveList::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(RL_IMAGE_ICON)) {
        SetMinimizeIcon(pkIcon);
    }
    BuildTitleRow(GetMainLayout(), iHandle, true, true, false);

    GImageCtrl* pkHeader = Place(this, rvui_dialog::MakePaletteImage(RL_IMAGE_HEADER, 0), "Header", 0, 19, WIDTH, 83);
    AddTitleIcon(8, 8, iHandle, true);
    // Hangs the title icon under the header picture, provided it was created and is still a direct
    // child of the window.
    if (KvUI_IconCtrl* pkTitleIcon = GetTitleIcon(); pkTitleIcon && pkTitleIcon->GetParentCtrl() == this) {
        RemoveChild(pkTitleIcon);
        pkHeader->AddChild(pkTitleIcon);
    }
    GLabelCtrl* pkTitle = rvui_expert::MakeLabel(RlText(RL_TEXT_TITLE), 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(pkHeader, pkTitle, "Title", 48, 18, WIDTH - 60, 20);

    for (int i = 0; i < RADIOS; ++i) {
        KvUI_RadioButtonCtrl* pkRadio = new KvUI_RadioButtonCtrl();
        pkRadio->SetText(RlText(RL_TEXT_RADIOS + i));
        // The value this button stands for: the shared integer equals i exactly when radio i is
        // the chosen one.
        pkRadio->SetToggleState(i);
        pkRadio->SetGCD(GCD(iHandle, KvUI_RadioButtonCtrl::GCD_KIND, SUB_ID_RADIO, i));
        // The first button supplies the integer and the later ones are attached to it, which makes
        // them one exclusive group. The loop therefore has to start at 0, since radioValue is
        // empty until then.
        if (i == 0)
            radioValue = pkRadio->GetToggleAccess();
        else
            pkRadio->SetInt32Access(radioValue);
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Radio%d", i);
        // Four boxes of 80 from x 62 would pass the window's right edge by 12: the row starts where the last one
        // ends at the edge, so that every caption keeps its box and its font.
        const int iX = std::min(62, WIDTH - 80 * RADIOS) + 80 * i;
        // With four boxes in a width of 370 the start is min(62, 50) = 50, which gives x 50, 130,
        // 210 and 290, and the last box ends at 370.
        radios[i] = Place(this, pkRadio, acName, iX, 65, 80, 16);
    }
    // Chooses the first radio, once all of them are attached to the shared value.
    if (radioValue)
        radioValue->SetValue(0);

    GTabCtrl* pkTabs = new GTabCtrl(0x1100, GRect(), 0x8040);
    for (int t = 0; t < 2; ++t)
        pkTabs->InsertItem(t, RlText(RL_TEXT_TABS + t), -1, t);
    // The link turns the strip's selection into this window's own message. The parameters must be
    // passed along because HandleMessage reads the category from the first one.
    pkTabs->AddMessageLink(GFC_Control_Tab_Message_OnUISelectItem, static_cast<GCtrl*>(this), MID_COMMU_CATEGORY_TAB,
                           kGLinkPassParameters);
    tabs = Place(this, pkTabs, "Category", 0, 85, WIDTH, 16);

    for (int r = 0; r < ROWS; ++r) {
        KvUI_ListBase* pkRow = new KvUI_ListBase(this, nullptr, false, 0, 0x4CFF6600u, 0x33FF6600u);
        // Stores the row's index in the control itself.
        pkRow->SetUserData(r, -1);
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Row%d", r);
        Row& kRow = rows[r];
        kRow.row = Place(this, pkRow, acName, 0, RL_ROW_TOP + RL_ROW_HEIGHT * r, WIDTH, RL_ROW_HEIGHT);
        // The marker, kind and name are children of the row control, so hiding the row hides them
        // with it. The texts given here are placeholders until RefreshRows writes real ones.
        kRow.marker = rvui_dialog::PlacePicture(pkRow, RL_IMAGE_MARKER, "Marker", 0, 2);
        kRow.kindImage = rvui_dialog::PlacePicture(pkRow, RL_IMAGE_FIRST_KIND, "Kind", 14, 3);
        kRow.kindLabel =
            Place(pkRow, new KvUI_LabelCtrl(RlText(RL_TEXT_FIRST_KIND), GFC_CF_LABEL_LEFT), "KindText", 30, 0, 50, 18);
        kRow.name = Place(pkRow, new KvUI_LabelCtrl(u"PC名は合計で２２文字くらいはいけるはずですよ", GFC_CF_LABEL_LEFT),
                          "Name", 95, 0, 264, 18);
    }

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 0), "BottomBar", 0,
                              RL_BAR_TOP, WIDTH, rvui_dialog::BAR_HEIGHT);
    const char* const apcNames[BUTTONS] = {"Open", "Previous", "Next", "Close"};
    int x = 3;
    for (int i = 0; i < BUTTONS; ++i) {
        const char16_t* pcCaption = RlText(RL_TEXT_BUTTONS + i);
        // The width follows the caption, so the button positions depend on the message texts and
        // are worked out while the buttons are being created.
        const int iWidth = rvui_expert::CommonButtonWidth(pcCaption);
        KvUI_ButtonCtrl* pkButton = rvui_expert::MakeCommonButton(iHandle, i, pcCaption, 0);
        // Open, previous and next from the left, one pixel apart; close at the right end.
        const int iX = i == BUTTONS - 1 ? WIDTH - 3 - iWidth : x;
        buttons[i] = Place(pkBar, pkButton, apcNames[i], iX, 1, iWidth, 17);
        x += iWidth + 1;
    }

    category = 0;
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Keeps its own copy of the list, so later changes to the caller's list do not show until SetList
// is called again.
void RvUI_Window_RecieveList::SetList(const RecieveRowList& kList)
{
    entries = kList;
    RefreshRows();
}

// Hides all rows first and then shows one per entry, so a shorter list leaves no rows of the
// longer one behind. An empty list leaves every row hidden.
void RvUI_Window_RecieveList::RefreshRows()
{
    for (Row& kRow : rows)
        if (kRow.row)
            kRow.row->Show(false);
    int r = 0;
    // Stops at the end of the list or of the rows, whichever comes first; surplus entries stay
    // stored but are not shown. Both counters also advance past a missing row, which keeps entry n
    // on row n.
    for (auto kAt = entries.begin(); kAt != entries.end() && r < ROWS; ++kAt, ++r) {
        Row& kRow = rows[r];
        if (!kRow.row)
            continue;
        kRow.row->Show(true);
        // The marker follows the record's own selected field, and only the value 1 shows it.
        if (kRow.marker)
            kRow.marker->Show(kAt->selected == 1);
        rvui_recieve::ShowKind(kRow.kindImage, kRow.kindLabel, kAt->kind, false);
        // One byte longer than the field, so that a completely filled text still gets its
        // terminator. The precision in the format stops the read at the field's size when the
        // record has no terminator.
        char acText[sizeof(kAt->text) + 1] = {};
        std::snprintf(acText, sizeof(acText), "%.*s", static_cast<int>(sizeof(kAt->text)), kAt->text);
        rvui_recieve::ShowText(kRow.name, acText);
    }
}

void RvUI_Window_RecieveList::SetButtonFlags(int32_t iFlags)
{
    for (KvUI_ButtonCtrl* pkButton : buttons)
        rvui_dialog::EnableControl(pkButton, true);
    // Bit 0 is part of the first three masks and disables Open, Previous and Next together; bits
    // 1, 2 and 3 disable them one by one. Flags of 4 disable only Previous, and 10 disables Open
    // and Next. Close is left out of every mask.
    const bool abDisabled[BUTTONS] = {(iFlags & 0x3) != 0, (iFlags & 0x5) != 0, (iFlags & 0x9) != 0, false};
    for (int i = 0; i < BUTTONS; ++i)
        if (abDisabled[i])
            rvui_dialog::EnableControl(buttons[i], false);
}

// Bit 0 disables the whole group and bit i + 1 disables radio i, so 8 turns off only radio 2. Each
// button is enabled first, so nothing is left over from an earlier call. The chosen value does not
// change, even if its button becomes disabled.
void RvUI_Window_RecieveList::SetRadioFlags(int32_t iFlags)
{
    for (int i = 0; i < RADIOS; ++i) {
        rvui_dialog::EnableControl(radios[i], true);
        if ((iFlags & 0x1) || (iFlags & (0x2 << i)))
            rvui_dialog::EnableControl(radios[i], false);
    }
}

int32_t RvUI_Window_RecieveList::GetRadioValue() const
{
    // Before the first build there is no shared value, and 0 is returned, the same as the initial
    // choice.
    return radioValue ? radioValue->GetValue() : 0;
}

// Handles the row click and the category change, then passes both on to the base class like any
// other message.
bool RvUI_Window_RecieveList::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::SelectClickedRow(rows, [](Row& kRow) { return kRow.row; });
    } else if (kMessage.id == MID_COMMU_CATEGORY_TAB) {
        // The strip's selection, through its link.
        category = static_cast<int32_t>(kMessage.param[0]);
        KvUI_PostStringEvent(GCD(KvUI_GFCManager::GetControlHandle(this), 0, SUB_ID_CATEGORY, category), GString(),
                             false);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
