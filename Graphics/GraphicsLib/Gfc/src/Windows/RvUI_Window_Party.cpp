/*
 * Shows the party's members, two search toggles, the drop rule and a bar of command buttons, and
 * takes its data from UI events. ApplyEvent, registered for the window's id at program start,
 * turns an event into a call to SetMemberList, ClearMemberList or SetDropRuleDisplay. The member
 * list, rule and toggle states are kept in the window apart from the controls, so the setters work
 * before the controls exist and BuildContents can show the stored values after a rebuild. Clicks
 * pass through HandleMessage, which updates the row selection and the toggles and then hands the
 * message to the base class.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SortedListParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <algorithm>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Party, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Party);

using rvui_dialog::Place;

// The window constructed last, or null. It does not own the window; the destructor clears it.
RvUI_Window_Party* RvUI_Window_Party::ms_pkLast = nullptr;

namespace party_window {

// The initializer of this constant does the registration, so it runs during static initialization.
// The order against other source files' initializers is not fixed, so RegisterWindowOperations
// must not depend on their objects being ready.
const bool g_bPartyOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_Party::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_Party::WINDOW_ID, kOperations);
}();

// The list covers 76 to 267 and the toggle strip built in BuildContents starts at 268, so a taller
// list needs the strips below moved as well.
constexpr int LIST_Y = 76;
constexpr int LIST_HEIGHT = 191;
constexpr int ROW_HEIGHT = 37;
constexpr int HEADER_X[RvUI_Window_Party::COLUMNS] = {0, 55, 128};
constexpr int ICON_X[RvUI_Window_Party::COLUMNS] = {18, 83, 168};
constexpr int TOGGLE_X[2] = {8, 189};
constexpr int TOGGLE_LABEL_COLUMNS = 12;
constexpr size_t LABEL_UNITS = 767;
// The order is the button index used throughout: SetButtonStates addresses the buttons by these
// places, and TEXT_BUTTONS has to follow the same order.
constexpr const char* BUTTON_NAMES[RvUI_Window_Party::BUTTONS] = {"DropRule", "Invite", "Disband", "Leave", "Close"};
constexpr const char* TOGGLE_NAMES[2] = {"Looking", "Recruiting"};

// Changes just the one flag and writes the others back as they were. A null control is ignored, so
// callers can pass references that BuildContents has not filled yet.
void SetDisabled(GCtrl* pkControl, bool bDisabled)
{
    if (pkControl)
        pkControl->SetCtrlFlags(bDisabled ? (pkControl->GetFlagWord1() | RvUI_Window_Party::DISABLED_FLAG)
                                          : (pkControl->GetFlagWord1() & ~RvUI_Window_Party::DISABLED_FLAG),
                                pkControl->GetFlagWord2());
}

// The text is UTF-8 and is converted with a limit of LABEL_UNITS; null counts as empty. The colour
// is applied only if the label really is a KvUI_LabelCtrl, since the plain base label is all the
// parameter promises.
void SetLabel(GLabelCtrl* pkLabel, const char* pcText, uint32_t uiColor)
{
    if (!pkLabel)
        return;
    pkLabel->SetText(KvUI_Utf8ToBoundedText(pcText ? pcText : "", LABEL_UNITS).GetBuffer());
    if (KvUI_LabelCtrl* pkOwn = dynamic_cast<KvUI_LabelCtrl*>(pkLabel))
        pkOwn->SetTextColor(uiColor);
}

KvUI_LabelCtrl* MakePartyLabel(const char16_t* pcText, uint32_t uiFlags)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    return pkLabel;
}

} // namespace party_window

// Fills a fixed field with at most TEXT_BYTES - 1 bytes of text and zeros behind it, so the field
// ends in a zero even when the text was cut. The text is copied into a string before the field is
// cleared, which also allows the source to lie inside the field itself.
void RvUI_PartyWindowRow::CopyText(char (&acField)[TEXT_BYTES], const char* pcText)
{
    const std::string kText = RvCoomon::CutUtf8(pcText ? pcText : "", TEXT_BYTES - 1);
    std::memset(acField, 0, TEXT_BYTES);
    std::memcpy(acField, kText.data(), kText.size());
}

RvUI_Window_Party::RvUI_Window_Party() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Party");
    // The rule texts are looked up once and kept as copies, because the manager's buffer does not
    // outlast the next lookup. SetDropRuleDisplay then only picks from them.
    for (int i = 0; i < RULES; ++i) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(TEXT_RULES[i]);
        ruleTexts[i] = GString(pcText ? pcText : u"");
    }
    ms_pkLast = this;
}

// The copy takes the data and not the controls; it has none until its own BuildContents runs. It
// also becomes the last window, just as a newly constructed one does.
RvUI_Window_Party::RvUI_Window_Party(const RvUI_Window_Party& kOther)
    : KvUI_WindowCtrl(kOther), dropRuleDisplay(kOther.dropRuleDisplay), members(kOther.members)
{
    for (int i = 0; i < RULES; ++i)
        ruleTexts[i] = kOther.ruleTexts[i];
    ms_pkLast = this;
}

RvUI_Window_Party::~RvUI_Window_Party()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    members.clear();
    // A newer window may already have taken the place while this one was still alive; the test
    // keeps its pointer from being wiped.
    if (ms_pkLast == this)
        ms_pkLast = nullptr;
}

// Within a row the child references go before the entry that contains them. BuildContents calls
// this first, so that nothing still points at controls from an earlier build.
void RvUI_Window_Party::ReleaseControls()
{
    for (int i = ROWS - 1; i >= 0; --i) {
        Row& kRow = rows[i];
        kRow.zone.Reset();
        kRow.name.Reset();
        kRow.icon.Reset();
        kRow.background.Reset();
        kRow.entry.Reset();
    }
    cover.Reset();
    for (GRef<KvUI_ButtonCtrl>& pkButton : buttons)
        pkButton.Reset();
    for (GRef<KvUI_ButtonCtrl>& pkToggle : toggles)
        pkToggle.Reset();
    for (GRef<KvUI_IconCtrl>& pkIcon : sortIcons)
        pkIcon.Reset();
    dropRuleLabel.Reset();
}

void RvUI_Window_Party::BuildRow(Row& kRow, GCtrl* pkParent, int iIndex)
{
    namespace w = party_window;
    // The entry is the row's clickable area and the parent of the four parts, so hiding or showing
    // the entry in FillRows affects the whole row. Its user data carries the row's index.
    KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, true, 0, 0x4CFF6600u, 0x33FF6600u);
    pkEntry->SetUserData(iIndex, -1);
    kRow.entry = Place(pkParent, pkEntry, ("Row" + std::to_string(iIndex)).c_str(), 0, w::ROW_HEIGHT * iIndex, WIDTH,
                       w::ROW_HEIGHT);
    GImageCtrl* pkBack = rvui_dialog::MakePaletteImage(IMAGE_ROW, 0);
    const GSize kBack = rvui_expert::BitmapSize(pkBack, GSize{WIDTH - 8, w::ROW_HEIGHT - 1});
    kRow.background = Place(pkEntry, pkBack, "Back", 8, 1, kBack.width, kBack.height);
    kRow.icon = Place(pkEntry, rvui_dialog::MakePaletteImage(IMAGE_MEMBER, 0), "Icon", 10, 2, 32, 32);
    kRow.name = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakePartyLabel(u"", 7), "Name", 51, 1, 200, 16));
    kRow.zone = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakePartyLabel(u"", 7), "Zone", 51, 17, 200, 16));
    // Without this the picture or the texts would catch the pointer, and a press on them would not
    // select the row.
    for (GCtrl* pkChild : {static_cast<GCtrl*>(kRow.background), static_cast<GCtrl*>(kRow.icon),
                           static_cast<GCtrl*>(kRow.name), static_cast<GCtrl*>(kRow.zone)})
        rvui_expert::NoHits(pkChild);
}

// Builds one toggle from left to right: icon at iX, button at iX + 38, caption at iX + 91. For the
// first slot, with iX = 8, that is 8, 46 and 99, and the caption ends at 171 at the latest, clear
// of the second toggle at 189.
void RvUI_Window_Party::BuildToggle(GCtrl* pkStrip, int iSlot, int iX)
{
    namespace w = party_window;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const int32_t iImage = iSlot == 0 ? IMAGE_TOGGLE_LOOKING : IMAGE_TOGGLE_RECRUITING;
    const int32_t iText = iSlot == 0 ? TEXT_TOGGLE_LOOKING : TEXT_TOGGLE_RECRUITING;
    const std::string kName = w::TOGGLE_NAMES[iSlot];
    rvui_expert::NoHits(
        Place(pkStrip, rvui_dialog::MakePaletteImage(iImage, 0), (kName + "Icon").c_str(), iX, 1, 32, 32));
    // The check mark follows the caption at 6 pixels a letter: the caption starts at the button's left in the
    // 12-point font, whose letters are 6 pixels wide, so the mark stays clear of it.
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(51, 17, true, 0, static_cast<int32_t>(GFC_CF_BUTTON_JUST_LEFT), 0,
                                                    GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    pkButton->SetCheckMode(true, false);
    // The address carries the toggle's public number, not its slot; HandleMessage and the public
    // methods turn that number back into a slot with ToggleSlot.
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, iSlot == 0 ? TOGGLE_LOOKING : TOGGLE_RECRUITING));
    toggles[iSlot] = Place(pkStrip, pkButton, kName.c_str(), iX + 38, 9, 51, 17);
    // The caption beside the button takes two lines of the 12-point font in its 72 x 34 and stops at the strip's
    // edge.
    const int iLabelX = iX + 38 + 51 + 2;
    const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(iText);
    // The caption is wrapped to two lines of 12 columns at 6 pixels, which is the 72 pixels of the
    // label. The min below narrows the label where the window ends earlier.
    const GString kCaption = rvui_dialog::WrapEvenly(GString(pcCaption ? pcCaption : u""), w::TOGGLE_LABEL_COLUMNS, 2);
    KvUI_LabelCtrl* pkCaption = w::MakePartyLabel(kCaption.GetBuffer(), 4);
    rvui_dialog::SetThemeFont(pkCaption, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    rvui_expert::NoHits(
        Place(pkStrip, pkCaption, (kName + "Label").c_str(), iLabelX, 0, std::min(72, WIDTH - iLabelX), 34));
    // The button gets its check and text from the stored state, so a toggle set before the build,
    // or before a rebuild, appears correctly.
    ShowToggle(iSlot);
}

// Creates the controls from top to bottom, then fills them from the data the window already holds.
// The old references are dropped first, and the fill comes after the base class has finished its
// own part.
void RvUI_Window_Party::BuildContents(int iArgument)
{
    namespace w = party_window;
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_expert::BuildTitleRow(this, IMAGE_MINIMIZE, KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE));

    rvui_expert::NoHits(Place(this, rvui_dialog::MakePaletteImage(0, 0x300), "HeaderStrip", 0, 39, WIDTH, 36));
    GImageCtrl* pkPlate = rvui_dialog::MakePaletteImage(IMAGE_RULE_PLATE, 0);
    const GSize kPlate = rvui_expert::BitmapSize(pkPlate, GSize{106, 30});
    Place(this, pkPlate, "RulePlate", 261, 42, kPlate.width, kPlate.height);
    dropRuleLabel = static_cast<GLabelCtrl*>(Place(pkPlate, w::MakePartyLabel(u"", 7), "Rule", 1, 14, 104, 15));
    for (int i = 0; i < COLUMNS; ++i) {
        // A header without a text number gets an empty caption but still has its sort icon.
        const char16_t* pcText = TEXT_HEADERS[i] ? KvUI_GFCManager::GetGFCMessageText(TEXT_HEADERS[i]) : u"";
        rvui_expert::NoHits(Place(this, rvui_expert::MakeLabel(pcText ? pcText : u"", 7),
                                  ("Header" + std::to_string(i)).c_str(), w::HEADER_X[i], 58, 60, 12));
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(2, false, -1);
        pkIcon->SetClickEnable(true);
        pkIcon->SetGCD(GCD(iHandle, GCD::KIND_WINDOW, 0, i));
        sortIcons[i] = Place(this, pkIcon, ("Sort" + std::to_string(i)).c_str(), w::ICON_X[i], 58, 12, 12);
    }

    GImageCtrl* pkList =
        Place(this, rvui_dialog::MakePaletteImage(0, 0), "Members", 0, w::LIST_Y, WIDTH, w::LIST_HEIGHT);
    for (int i = 0; i < ROWS; ++i)
        BuildRow(rows[i], pkList, i);

    GImageCtrl* pkToggles = Place(this, rvui_dialog::MakePaletteImage(0, 0), "Toggles", 0, 268, WIDTH, 34);
    for (int i = 0; i < 2; ++i)
        BuildToggle(pkToggles, i, w::TOGGLE_X[i]);

    GImageCtrl* pkRuleStrip = Place(this, rvui_dialog::MakePaletteImage(0, 0), "RuleStrip", 0, 305, WIDTH, 34);
    rvui_expert::NoHits(Place(pkRuleStrip, w::MakePartyLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_RULE_STRIP), 23),
                              "Text", 12, 0, WIDTH - 12, 34));

    GImageCtrl* pkBar =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BUTTON_BAR, 0x10), "ButtonBar", 0, 341, WIDTH, 19);
    for (int i = 0; i < BUTTONS; ++i) {
        // The manager's text buffer is reused by the next lookup: the caption is copied first.
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTONS[i]);
        const GString kCaption(pcCaption ? pcCaption : u"");
        KvUI_ButtonCtrl* pkButton = rvui_expert::MakeCommonButton(iHandle, i, kCaption.GetBuffer(), 0);
        const int iWidth = rvui_expert::CommonButtonWidth(kCaption.GetBuffer());
        // The x of 0 is provisional: LineUpStripButtons sets the final positions once the buttons
        // and their widths exist.
        buttons[i] = Place(pkBar, pkButton, w::BUTTON_NAMES[i], 0, 1, iWidth, 17);
    }
    rvui_sorted_list::LineUpStripButtons(buttons, BUTTONS);
    cover = static_cast<GCtrl*>(rvui_expert::BuildCover(this));

    KvUI_WindowCtrl::BuildContents(iArgument);
    // The rule and the members may have arrived before the controls did; the setters only stored
    // them then, and these two calls bring them onto the screen.
    SetDropRuleDisplay(dropRuleDisplay);
    FillRows();
}

void RvUI_Window_Party::SetSortIcon(int i, int32_t iLook)
{
    // The look is remembered even while the icon does not exist.
    sortLooks[i] = iLook;
    if (sortIcons[i])
        sortIcons[i]->SetMarkType(iLook, true);
}

// Replaces the members and, if directions are given, updates the sort icons. pucAscending must
// then hold one entry for each column; with null the icons stay as they are.
void RvUI_Window_Party::SetMemberList(const std::vector<RvUI_PartyWindowRow>& kList, int32_t iSortColumn,
                                      const uint8_t* pucAscending)
{
    // A list that is too long is refused as a whole, not shortened, and the previous members stay
    // on screen.
    if (kList.size() > static_cast<size_t>(ROWS))
        return;
    // A caller may pass the window's own list just to redraw it or to change the icons; then there
    // is nothing to copy.
    if (&kList != &members)
        members = kList;
    FillRows();
    if (!pucAscending)
        return;
    // Looks 2 and 3 are ascending and descending for a column that is not sorted by, 0 and 1 the
    // same for the one that is. With directions 1, 0, 1 and sort column 1 the first pass gives 2,
    // 3, 2 and the line after the loop turns the middle one into 1. A sort column out of range
    // leaves no column marked.
    for (int i = 0; i < COLUMNS; ++i)
        SetSortIcon(i, pucAscending[i] == 1 ? 2 : 3);
    if (iSortColumn >= 0 && iSortColumn < COLUMNS)
        SetSortIcon(iSortColumn, pucAscending[iSortColumn] == 1 ? 0 : 1);
}

// Each row is first hidden, deselected and given the normal colour, and only then are the rows
// with a member shown. A shorter list therefore leaves no old names behind, and a selection does
// not survive an update, where it could point at a different member.
void RvUI_Window_Party::FillRows()
{
    namespace w = party_window;
    for (Row& kRow : rows) {
        rvui_announce::ShowControl(kRow.entry, false);
        if (kRow.entry)
            kRow.entry->SetSelect(false);
        for (GLabelCtrl* pkLabel : {kRow.name, kRow.zone})
            if (KvUI_LabelCtrl* pkOwn = dynamic_cast<KvUI_LabelCtrl*>(pkLabel))
                pkOwn->SetTextColor(COLOR_ROW);
    }
    for (size_t i = 0; i < members.size() && i < static_cast<size_t>(ROWS); ++i) {
        Row& kRow = rows[i];
        const RvUI_PartyWindowRow& kMember = members[i];
        // The leader's name and zone share one colour, which sets the row apart from the others.
        const uint32_t uiColor = kMember.leader == 1 ? COLOR_LEADER : COLOR_ROW;
        rvui_announce::ShowControl(kRow.entry, true);
        // The buffers come from a UI event: read no further than their size.
        const std::string kName(kMember.memberName, strnlen(kMember.memberName, RvUI_PartyWindowRow::TEXT_BYTES));
        const std::string kZone(kMember.zoneName, strnlen(kMember.zoneName, RvUI_PartyWindowRow::TEXT_BYTES));
        w::SetLabel(kRow.name, kName.c_str(), uiColor);
        w::SetLabel(kRow.zone, kZone.c_str(), uiColor);
    }
}

void RvUI_Window_Party::SetDropRuleDisplay(int32_t iDisplayValue)
{
    // A value without a rule text blanks the label but leaves the stored value alone, so the next
    // BuildContents shows the last valid rule again.
    if (iDisplayValue < 0 || iDisplayValue >= RULES) {
        if (dropRuleLabel)
            dropRuleLabel->SetText(u"");
        return;
    }
    dropRuleDisplay = iDisplayValue;
    if (dropRuleLabel)
        dropRuleLabel->SetText(ruleTexts[iDisplayValue].GetBuffer());
}

// Starts with the buttons disabled and then opens those the flags permit. Close is open whatever
// the flags say; with FLAG_LEADER alone, drop rule, invite, disband and leave are open too, while
// FLAG_EMPTY alone leaves just invite and close.
void RvUI_Window_Party::SetButtonStates(uint32_t uiFlags)
{
    namespace w = party_window;
    for (KvUI_ButtonCtrl* pkButton : buttons)
        w::SetDisabled(pkButton, true);
    w::SetDisabled(buttons[4], false);
    w::SetDisabled(buttons[1], false);
    if (!(uiFlags & FLAG_EMPTY))
        w::SetDisabled(buttons[3], false);
    if (uiFlags & FLAG_LEADER) {
        w::SetDisabled(buttons[0], false);
        w::SetDisabled(buttons[2], false);
    }
    // This must come after invite was enabled above, so that the refusal has the last word, for a
    // leader too.
    if (uiFlags & FLAG_NO_INVITE)
        w::SetDisabled(buttons[1], true);
    // While an invitation is pending the same button offers to cancel it. The new caption can be
    // longer or shorter, so the width is computed again and applied to both the size and the
    // placement, with the left and top edges kept.
    if (KvUI_ButtonCtrl* pkInvite = buttons[1]) {
        const char16_t* pcCaption =
            KvUI_GFCManager::GetGFCMessageText((uiFlags & FLAG_INVITE_PENDING) ? TEXT_CANCEL_INVITE : TEXT_BUTTONS[1]);
        const GString kCaption(pcCaption ? pcCaption : u"");
        const int iWidth = rvui_expert::CommonButtonWidth(kCaption.GetBuffer());
        pkInvite->SetText(kCaption.GetBuffer());
        pkInvite->SetSize(iWidth, 17);
        const GRect& kAt = pkInvite->GetRect();
        pkInvite->SetPlacement(kGPlaceKeepZOrder, kAt.left, kAt.top, iWidth, 17);
    }
    // The buttons after a resized invite button move along with its new width.
    rvui_sorted_list::LineUpStripButtons(buttons, BUTTONS);
}

void RvUI_Window_Party::UnselectRows()
{
    for (Row& kRow : rows)
        if (kRow.entry)
            kRow.entry->SetSelect(false);
}

// The old selection goes first, so a number out of range, such as -1, simply leaves no row
// selected.
void RvUI_Window_Party::SelectRow(int32_t iRow)
{
    UnselectRows();
    if (iRow >= 0 && iRow < ROWS && rows[iRow].entry)
        rows[iRow].entry->SetSelect(true);
}

// Maps a toggle's public number to its place in toggles and toggleStates; -1 means the number is
// not a toggle, and callers must test for it before indexing.
int RvUI_Window_Party::ToggleSlot(int32_t iToggle)
{
    return iToggle == TOGGLE_LOOKING ? 0 : iToggle == TOGGLE_RECRUITING ? 1 : -1;
}

KvUI_ButtonCtrl* RvUI_Window_Party::GetToggleButton(int32_t iToggle) const
{
    const int iSlot = ToggleSlot(iToggle);
    return iSlot < 0 ? nullptr : toggles[iSlot].Get();
}

void RvUI_Window_Party::ShowToggle(int iSlot)
{
    KvUI_ButtonCtrl* pkToggle = toggles[iSlot];
    if (!pkToggle)
        return;
    pkToggle->SetCheck(toggleStates[iSlot]);
    // The caption repeats the check state in words, so both are set together from the same stored
    // value.
    pkToggle->SetText(KvUI_GFCManager::GetGFCMessageText(toggleStates[iSlot] ? TEXT_TOGGLE_ON : TEXT_TOGGLE_OFF));
}

// Sets just the named toggle. Unlike a click in HandleMessage it does not turn the other one off,
// so a caller that wants only one of them on has to set both.
void RvUI_Window_Party::SetToggle(int32_t iToggle, bool bOn)
{
    const int iSlot = ToggleSlot(iToggle);
    if (iSlot < 0)
        return;
    toggleStates[iSlot] = bOn;
    ShowToggle(iSlot);
}

bool RvUI_Window_Party::GetToggle(int32_t iToggle) const
{
    const int iSlot = ToggleSlot(iToggle);
    return iSlot >= 0 && toggleStates[iSlot];
}

void RvUI_Window_Party::EnableToggle(int32_t iToggle, bool bEnabled)
{
    const int iSlot = ToggleSlot(iToggle);
    if (iSlot >= 0)
        party_window::SetDisabled(toggles[iSlot], !bEnabled);
}

// Covering shows the cover and disables the window itself; OnRestore undoes both when the window
// is opened again.
void RvUI_Window_Party::SetCovered(bool bCovered)
{
    rvui_announce::ShowControl(cover, bCovered);
    party_window::SetDisabled(this, bCovered);
}

bool RvUI_Window_Party::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // The message is not asked for the row: the visible entries are checked for the one that
        // was clicked. The selection is cleared before that, so this depends on SetSelect(false)
        // leaving the click state alone.
        UnselectRows();
        for (Row& kRow : rows)
            if (kRow.entry && kRow.entry->IsVisible() && kRow.entry->IsClickSelected())
                kRow.entry->SetSelect(true);
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // The first parameter is the button's number. The command buttons come through here as
        // well; they give slot -1 and are left to the base class.
        const int iSlot = ToggleSlot(static_cast<int32_t>(kMessage.param[0]));
        if (iSlot >= 0) {
            toggleStates[iSlot] = !toggleStates[iSlot];
            ShowToggle(iSlot);
            // At most one toggle stays on after a click that turns one on. With Looking on, a
            // click on Recruiting makes both states true, and slot 1 - 1 = 0 is then switched off.
            // A click that turns a toggle off leaves the other untouched.
            if (toggleStates[iSlot] && toggleStates[1 - iSlot]) {
                toggleStates[1 - iSlot] = false;
                ShowToggle(1 - iSlot);
            }
        }
    }
    // Passed on in every case, and only now, so that whatever the base class triggers already sees
    // the new selection and toggle states.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// A window opened again must not show the selection or the cover of its last use, so both are
// reset before the base class restores it.
bool RvUI_Window_Party::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    UnselectRows();
    rvui_announce::ShowControl(cover, false);
    party_window::SetDisabled(this, false);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Returns true only if the event was applied. A window of another class, a null event or an
// unknown type gives false and changes nothing.
bool RvUI_Window_Party::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_Party* pkParty = KvUI_Cast<RvUI_Window_Party>(pkWindow);
    if (!pkParty || !pkEvent)
        return false;
    switch (pkEvent->m_iType) {
    case RvUI_PartyListEvent::TYPE:
        // The type number alone does not prove the event's class, so the cast checks it before the
        // fields are read; a mismatch counts as not applied. The clear event carries no data and
        // needs no such check.
        if (const auto* pkList = dynamic_cast<const RvUI_PartyListEvent*>(pkEvent)) {
            pkParty->SetMemberList(pkList->rows, pkList->sortColumn, pkList->ascending);
            return true;
        }
        return false;
    case UI_EVENT_CLEAR_LIST:
        pkParty->ClearMemberList();
        return true;
    case RvUI_PartyDropRuleEvent::TYPE:
        if (const auto* pkRule = dynamic_cast<const RvUI_PartyDropRuleEvent*>(pkEvent)) {
            pkParty->SetDropRuleDisplay(pkRule->displayValue);
            return true;
        }
        return false;
    default:
        return false;
    }
}
