/*
 * Keeps a character selection screen in step with the data handed to its setters. The setters
 * store characters, worlds, mode or point figures and then call the update methods: LayoutList
 * attaches the controls a list needs, UpdateRows fills the rows, UpdateChannelList loads the
 * channel box for one character's world, and UpdateButtons derives the command states and the
 * hint. These methods share characters, channels, selectedIndex and mode, so a change to one of
 * them needs the matching update afterwards. Messages from the rows, scroll bar and channel box
 * re-enter the same methods, and Animate colours the buttons that UpdateButtons left in state 2.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect2.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce2.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvSoundPlayer.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <utility>

KVUI_IMPLEMENT_CLASS(RvUI_Window_CharaSelect2, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_CharaSelect2);

namespace rcs = rvui_charaselect;
using rvui_dialog::Place;

namespace {

constexpr uint32_t CHARASELECT2_CLEAR = 0x00FFFFFFu;
constexpr uint32_t CHARASELECT2_WARNING = 0xFFFEB8BAu;
constexpr int CHARASELECT2_PANEL_WIDTH = 334;
constexpr int CHARASELECT2_PANEL_HEIGHT = 522;
// Indexed by command number, like the names below, so the order has to match the Command enum.
// Entry 3 is the starting caption only: UpdateButtons swaps it between 30003 and 30005.
constexpr int32_t CHARASELECT2_COMMAND_TEXTS[5] = {30000, 30001, 30002, 30003, 30004};
constexpr const char* CHARASELECT2_COMMAND_NAMES[5] = {"Start", "Create", "Ticket", "Delete", "Exit"};

// "%s" formats of the UI table filled with a number written with thousands commas.
GString CharaSelectPointLine(int32_t iFormat, int32_t iValue)
{
    return rcs::ToWide(rcs::FormatWithValue(rcs::Text(iFormat), FormatNumberWithCommas(iValue)).c_str(),
                       rcs::MESSAGE_BYTES);
}

} // namespace

RvUI_Window_CharaSelect2::RvUI_Window_CharaSelect2()
    : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0})
{
    SetName("CharaSelect2");
    SetBackgroundType(5, true);
}

// The copy takes over every member except animating, which starts at its in-class false because
// the copy was never registered with the animation manager. Its destructor therefore does not try
// to remove it. The rows are a plain array and are assigned one by one in the body.
RvUI_Window_CharaSelect2::RvUI_Window_CharaSelect2(const RvUI_Window_CharaSelect2& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), listPanel(kOther.listPanel),
      ticketDigits(kOther.ticketDigits), ticketLine(kOther.ticketLine), countDigits(kOther.countDigits),
      scrollBar(kOther.scrollBar), countLine(kOther.countLine), channelBox(kOther.channelBox),
      channelFrame(kOther.channelFrame), channelCombo(kOther.channelCombo), commandButtons(kOther.commandButtons),
      buttonStates(kOther.buttonStates), statusText(kOther.statusText), logoutText(kOther.logoutText),
      dialogLayer(kOther.dialogLayer), dialogFrame(kOther.dialogFrame), dialogButtons(kOther.dialogButtons),
      pointLines(kOther.pointLines), balance(kOther.balance), price(kOther.price), selectedIndex(kOther.selectedIndex),
      firstVisibleIndex(kOther.firstVisibleIndex), hasSelection(kOther.hasSelection),
      channelListWorld(kOther.channelListWorld), mode(kOther.mode), characters(kOther.characters),
      canCreate(kOther.canCreate), ticketCount(kOther.ticketCount), worlds(kOther.worlds), channels(kOther.channels),
      hintText(kOther.hintText), blinkTrack(kOther.blinkTrack)
{
    for (int i = 0; i < VISIBLE_ROWS; ++i)
        rows[i] = kOther.rows[i];
}

RvUI_Window_CharaSelect2::~RvUI_Window_CharaSelect2()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // The manager was given this object's address in BuildContents, so the entry has to go before
    // the object does. It is skipped when AddAnimation never succeeded.
    if (animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    blinkTrack.Clear();
    hintText.clear();
    characters.clear();
    worlds.clear();
    channels.clear();
}

bool RvUI_Window_CharaSelect2::IsAttached(const GCtrl* pkControl, const GCtrl* pkParent) const
{
    return pkControl && pkControl->GetParentCtrl() == pkParent;
}

// Can run again on a window that is already built: it detaches the old controls, resets the
// selection state and creates everything anew. The stored characters, worlds and channels are
// kept. The new rows, lines and scroll bar become visible parts of the list only once LayoutList
// attaches them.
void RvUI_Window_CharaSelect2::BuildContents(int iArgument)
{
    // Controls of an earlier build leave the window before they are replaced.
    for (GCtrl* pkOld :
         {static_cast<GCtrl*>(listPanel), static_cast<GCtrl*>(channelBox), static_cast<GCtrl*>(channelFrame),
          static_cast<GCtrl*>(statusText), static_cast<GCtrl*>(logoutText), static_cast<GCtrl*>(dialogLayer)})
        rcs::Detach(this, pkOld);
    // The command buttons are children of the window itself. Rows, ticket and count lines and the
    // scroll bar are not detached here because LayoutList hangs them on listPanel, which has just
    // been taken out.
    for (KvUI_ImgButtonCtrl* pkButton : commandButtons)
        rcs::Detach(this, pkButton);

    selectedIndex = 0;
    firstVisibleIndex = 0;
    hasSelection = false;
    // -1 says that no world's channels are loaded, so the next UpdateChannelList looks the world
    // up instead of taking its same-world shortcut.
    channelListWorld = -1;
    mode = 0;
    ticketCount = 0;
    listPanel = rcs::CoverScreenWithList(this, CHARASELECT2_CLEAR, CHARASELECT2_PANEL_WIDTH, CHARASELECT2_PANEL_HEIGHT);
    // Read after CoverScreenWithList has run; the controls at the bottom of the window are placed
    // relative to H.
    const int W = GetWidth();
    const int H = GetHeight();

    rcs::BuildLine(this, ticketLine, "TicketLine", rcs::Text(30100));
    ticketDigits = rcs::AddDigits(ticketLine[2], "Tickets", 5, 25, 9, 20, 12);
    rcs::BuildLine(this, countLine, "CountLine", rcs::Text(30101));
    countDigits[0] = rcs::AddDigits(countLine[2], "Count", 5, 11, 9, 20, 12);
    countDigits[1] = rcs::AddDigits(countLine[2], "Limit", 6, 31, 11, 24, 10);
    // The limit is a literal text and has to be changed together with MAX_CHARACTERS.
    countDigits[1]->SetText(u"/20");

    // The range stays 0 to 0 until LayoutList finds more characters than rows. The link turns grip
    // movement into MID_CHARASELECT_SCROLL2, which HandleMessage answers by refilling the rows.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1);
    pkScroll->SetName("Scroll");
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_CHARASELECT_SCROLL2,
                             0);
    // Adopt takes over the reference that creation produced instead of adding another one.
    scrollBar.Adopt(pkScroll);

    // All ten rows are created once, whatever the list holds; LayoutList later attaches as many as
    // there are characters to show.
    for (int r = 0; r < VISIBLE_ROWS; ++r)
        rcs::BuildRow(this, rows[r], r, rcs::ROW_IDLE, false, 14, 17);

    rcs::BuildChannelBox(this, H - 107, MID_CHARASELECT_COMBOBOX2, channelBox, channelFrame, channelCombo);
    channelBox->SetTextUtf8(rcs::Text(30102), 15);
    channelBox->SetBalloonHelpText(KvUI_GFCManager::GetHelpMessageText(1201, 0));

    for (int i = 0; i < COMMAND_COUNT; ++i) {
        buttonStates[i] = 0;
        // Neighbouring buttons overlap by one pixel. Button 0 covers 0 to 149, button 1 starts at
        // 149 and is 149 wide, so it ends at 297, which is where button 2 starts.
        const int iX = i == 0 ? 0 : 148 * i + 1;
        KvUI_ImgButtonCtrl* pkButton =
            rcs::AddButton(this, rcs::MakeButton(this, i == 0 ? 150 : 149, 30, true, true, rcs::STANDARD_IDLE),
                           CHARASELECT2_COMMAND_NAMES[i], iX, H - 71);
        // The first parameter comes back as param[0] and names the command, the second as param[1]
        // and tells HandleMessage that a command button sent the event.
        pkButton->SetMessageParams(i, SUB_COMMAND);
        commandButtons[i] = pkButton;
    }
    for (int i = 0; i < COMMAND_COUNT; ++i)
        commandButtons[i]->SetTextUtf8(rcs::Text(CHARASELECT2_COMMAND_TEXTS[i]), 15);

    rcs::PlaceNotes(this, W, H, statusText, logoutText);
    const char* const apcAnswers[2] = {rcs::Text(30107), rcs::Text(30108)};
    KvUI_ImgButtonCtrl* pkDialog =
        rcs::BuildTicketDialog(this, W, H, 135, KvUI_GFCManager::GetGFCMessageText(30103), 30, apcAnswers, SUB_DIALOG,
                               dialogLayer, pointLines, dialogButtons);
    dialogFrame = pkDialog;
    // The three texts stack without gaps: 78 + 14 = 92, 92 + 14 = 106, and 106 + 29 = 135, the
    // same 135 that was passed to BuildTicketDialog. A change to one height moves the others.
    Place(pkDialog, rcs::MakeLabel(7, CHARASELECT2_WARNING, KvUI_GFCManager::GetGFCMessageText(30104)), "Note1", 10, 78,
          300, 14);
    Place(pkDialog, rcs::MakeLabel(7, CHARASELECT2_WARNING, KvUI_GFCManager::GetGFCMessageText(30105)), "Note2", 10, 92,
          300, 14);
    Place(pkDialog, rcs::MakeLabel(7, 0, KvUI_GFCManager::GetGFCMessageText(30106)), "Confirm", 10, 106, 300, 29);

    // A rebuild must not register the window twice, so the call is made only while animating is
    // false. The result is kept for the destructor.
    if (!animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            animating = pkAnimations->AddAnimation(this);
    // Cleared first, since a rebuild would otherwise append the same two keys again. The second
    // key runs the first one's colours in reverse, so the repeated track has no jump where it
    // starts over.
    blinkTrack.Clear();
    blinkTrack.AddKey(1, 1.2f, {0, 37, 60, 99}, {0, 255, 128, 160});
    blinkTrack.AddKey(1, 0.8f, {0, 255, 128, 160}, {0, 37, 60, 99});

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Row, command, scroll and channel events are handled here. Events with SUB_DIALOG match no branch
// and are just passed on, as is every other message.
bool RvUI_Window_CharaSelect2::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const int32_t iMain = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iSub = static_cast<int32_t>(kMessage.param[1]);
        if (iSub == SUB_ROW) {
            // The selection has to be stored before UpdateChannelList, because that method may
            // call UpdateButtons, which reads it. UpdateButtons is called again below since
            // UpdateChannelList can return early without doing so.
            hasSelection = true;
            selectedIndex = iMain;
            UpdateChannelList(iMain);
            UpdateRows();
            UpdateButtons();
            PlaySoundById(SOUND_ROW, 0, 0);
        } else if (iSub == SUB_COMMAND) {
            // The pressed command alone stays selected. UpdateButtons is not called in this
            // branch, as it would clear that mark at once.
            UnselectCommands();
            // The index comes out of a message, so it is range-checked before it reaches the
            // array.
            if (iMain >= 0 && iMain < COMMAND_COUNT && commandButtons[iMain])
                commandButtons[iMain]->SetSelected(true);
            ShowHint(nullptr);
            PlaySoundById(SOUND_COMMAND, 0, 0);
        }
    } else if (kMessage.id == MID_CHARASELECT_SCROLL2) {
        // Scrolling changes only which characters the rows show. selectedIndex counts in the whole
        // list and stays as it is, so the highlight moves with its character.
        UpdateRows();
        UpdateButtons();
    } else if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        UnselectCommands();
        OnChannelSelected(static_cast<int>(kMessage.param[0]));
    } else if (kMessage.id == MID_CHARASELECT_COMBOBOX2) {
        if (kMessage.param[0] == 1 && channelCombo && channelCombo->IsEnabled())
            PlaySoundById(SOUND_CHANNEL, 0, 0);
    }
    // The message goes to GCtrl's handler directly, not to that of KvUI_WindowCtrl, whether or not
    // a branch above used it.
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_CharaSelect2::UnselectCommands()
{
    for (KvUI_ImgButtonCtrl* pkButton : commandButtons)
        if (pkButton)
            pkButton->SetSelected(false);
}

// Replaces the whole mode word; bits are not merged with the earlier value. The UpdateButtons call
// also takes the selected mark off a pressed command.
void RvUI_Window_CharaSelect2::SetMode(int32_t iMode)
{
    mode = iMode;
    UpdateButtons();
}

void RvUI_Window_CharaSelect2::SetMessage(const char* pcText)
{
    // A null text clears the line, and a longer one is cut to MESSAGE_BYTES - 1 bytes plus the
    // terminator.
    char acText[rcs::MESSAGE_BYTES];
    snprintf(acText, sizeof(acText), "%s", pcText ? pcText : "");
    if (statusText)
        statusText->SetText(rcs::ToWide(acText, rcs::MESSAGE_BYTES).GetBuffer());
}

// Fits the panel to the current list by detaching every movable part and attaching only those
// needed. It reads characters and canCreate, so both have to be set before the call. UpdateButtons
// is left to the caller.
void RvUI_Window_CharaSelect2::LayoutList()
{
    if (!listPanel)
        return;
    const int iCount = static_cast<int>(characters.size());
    const int iVisible = iCount < VISIBLE_ROWS ? iCount : VISIBLE_ROWS;
    if (scrollBar) {
        // A replaced list starts at its top. UpdateRows takes the first visible index from this
        // value, so the reset has to come before it.
        scrollBar->SetRange(GRange{0, 0}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    rcs::Detach(listPanel, ticketLine[0]);
    rcs::Detach(listPanel, countLine[0]);
    rcs::Detach(listPanel, scrollBar);
    for (CharaSelectRow& kRow : rows)
        rcs::Detach(listPanel, kRow.rowButton);
    rcs::Detach(this, channelBox);
    rcs::Detach(this, channelFrame);

    const int H = GetHeight();
    // The panel grows upwards while its bottom edge stays put: the top H - 165 - ROW_STEP * n plus
    // the height 58 + ROW_STEP * n is H - 107 for any n, exactly where the channel box begins. The
    // 58 pixels hold the ticket and count lines, 29 each.
    listPanel->SetPlacement(kGPlaceKeepZOrder, 0, H - 165 - rcs::ROW_STEP * iVisible, listPanel->GetWidth(),
                            58 + rcs::ROW_STEP * iVisible);
    // With no characters everything detached above stays detached and the rows are not filled.
    if (iCount == 0)
        return;
    // The first character is preselected only when nothing was selected before. An earlier index
    // is kept as it is, and UpdateButtons checks it against the size of the new list.
    if (!hasSelection) {
        hasSelection = true;
        selectedIndex = 0;
        firstVisibleIndex = 0;
    }
    if (canCreate)
        rcs::Attach(listPanel, ticketLine[0], 0, 0);
    rcs::Attach(listPanel, countLine[0], 0, 29);
    for (int r = 0; r < iVisible; ++r)
        rcs::Attach(listPanel, rows[r].rowButton, 0, 58 + rcs::ROW_STEP * r);
    if (iCount > VISIBLE_ROWS && scrollBar) {
        listPanel->AddChild(scrollBar);
        scrollBar->SetPlacement(kGPlaceKeepZOrder, listPanel->GetWidth() - 11, 60, 11, listPanel->GetHeight() - 60);
        // The value is the index of the topmost character. With 14 characters the range is 0 to 4,
        // and at 4 the ten rows show characters 4 to 13.
        scrollBar->SetRange(GRange{0, iCount - VISIBLE_ROWS}, scrollBar->GetPageSize());
    }
    rcs::Attach(this, channelBox, 0, H - 107);
    rcs::Attach(this, channelFrame, 149, H - 107);
    UpdateRows();
}

// Refills the attached rows from the scroll position. The row controls are reused for different
// characters, so every visible part of a row is set again on each call.
void RvUI_Window_CharaSelect2::UpdateRows()
{
    const int iCount = static_cast<int>(characters.size());
    const int iVisible = iCount < VISIBLE_ROWS ? iCount : VISIBLE_ROWS;
    firstVisibleIndex = scrollBar ? scrollBar->GetValue() : 0;
    // A position that would run past the end falls back to the top. With 14 characters and ten
    // rows, 4 is the last valid start, which keeps firstVisibleIndex + r inside the vector.
    if (firstVisibleIndex < 0 || firstVisibleIndex > iCount - iVisible)
        firstVisibleIndex = 0;
    // Taken once, so that all rows count their remaining hours from the same moment.
    const time_t tNow = time(nullptr);
    for (int r = 0; r < iVisible; ++r) {
        CharaSelectRow& kRow = rows[r];
        const int iIndex = firstVisibleIndex + r;
        const CharaSelectCharacter& kCharacter = characters[static_cast<size_t>(iIndex)];
        // The row reports the list index and not its own number, so HandleMessage can store it as
        // selectedIndex without knowing the scroll position.
        if (kRow.rowButton)
            kRow.rowButton->SetMessageParams(iIndex, SUB_ROW);
        // Stays empty for a character that is not waiting for deletion; the empty text is still
        // handed to FillRow, as the row may have shown another character's hours before.
        GString kDeletion(u"");
        if (kCharacter.deletionPending == 1 && kCharacter.deletionTime > 0) {
            const std::string kHours = std::to_string(rcs::HoursUntilDeletion(kCharacter.deletionTime, tNow));
            kDeletion = rcs::ToWide(rcs::FormatWithValue(rcs::Text(30114), kHours.c_str()).c_str());
        }
        rcs::FillRow(kRow, kCharacter, kDeletion);
        // With selectedIndex 6 and first index 4, row 2 is highlighted. When the chosen character
        // is scrolled out of view the difference matches no row.
        if (kRow.rowButton)
            kRow.rowButton->SetSelected(hasSelection && selectedIndex - firstVisibleIndex == r);
    }
}

// Derives everything that can be clicked from mode, the list and the selection. State 0 is
// disabled, 1 is enabled, and 2 is enabled and blinking, which marks the suggested next step.
void RvUI_Window_CharaSelect2::UpdateButtons()
{
    // The two bits work together: mode 1 disables all commands, mode 17 disables all but Exit, and
    // 16 without the busy bit changes nothing.
    const bool bBusy = (mode & MODE_BUSY) != 0;
    const bool bKeepExit = (mode & MODE_KEEP_EXIT) != 0;
    const int iCount = static_cast<int>(characters.size());
    // An index outside the list counts as no selection, so a shorter list cannot lead to a read
    // past the end.
    const CharaSelectCharacter* pkSelected = hasSelection && selectedIndex >= 0 && selectedIndex < iCount
                                                 ? &characters[static_cast<size_t>(selectedIndex)]
                                                 : nullptr;
    const bool bMarked = pkSelected && pkSelected->deletionPending == 1;
    UnselectCommands();

    // Starting also needs a loaded channel list, which is why UpdateChannelList calls this method
    // after it has rebuilt the channels.
    buttonStates[COMMAND_START] = pkSelected && !bMarked && !bBusy && !channels.empty() ? 2 : 0;
    buttonStates[COMMAND_CREATE] = canCreate && !bBusy ? (iCount == 0 ? 2 : 1) : 0;
    // Tickets already held count against the limit: 17 characters and 2 tickets make 19 and leave
    // the button on, 18 and 2 make 20 and turn it off.
    buttonStates[COMMAND_TICKET] = iCount + ticketCount < MAX_CHARACTERS && !bBusy ? (iCount == 0 ? 2 : 1) : 0;
    if (pkSelected && !bBusy) {
        // For a character marked for deletion the same button carries text 30005 and blinks. While
        // the button is disabled it keeps its last caption.
        buttonStates[COMMAND_DELETE] = bMarked ? 2 : 1;
        if (commandButtons[COMMAND_DELETE])
            commandButtons[COMMAND_DELETE]->SetTextUtf8(rcs::Text(bMarked ? 30005 : 30003), 15);
    } else {
        buttonStates[COMMAND_DELETE] = 0;
    }
    buttonStates[COMMAND_EXIT] = bBusy && !bKeepExit ? 0 : 1;
    for (int i = 0; i < COMMAND_COUNT; ++i)
        if (commandButtons[i])
            commandButtons[i]->SetEnable(buttonStates[i] != 0, true);
    for (CharaSelectRow& kRow : rows)
        if (kRow.rowButton)
            kRow.rowButton->SetEnable(!bBusy, true);

    const bool bChannel = pkSelected && !bMarked && !bBusy;
    if (channelBox)
        channelBox->SetEnable(bChannel, true);
    if (channelFrame)
        channelFrame->SetEnable(bChannel, true);
    rvui_dialog::EnableControl(channelCombo, bChannel);
    // A busy screen shows no hint at all; the choice below is for a screen that accepts input.
    if (!bChannel && bBusy) {
        ShowHint(nullptr);
        return;
    }
    // The conditions are tried in order: an empty list, then no selection, then whether the chosen
    // character is marked for deletion.
    if (iCount == 0)
        ShowHint(rcs::Text(canCreate ? 30120 : 30119));
    else if (!pkSelected)
        ShowHint(rcs::Text(30121));
    else
        ShowHint(rcs::Text(bMarked ? 30123 : 30122));
}

void RvUI_Window_CharaSelect2::ShowHint(const char* pcText)
{
    // UpdateButtons asks for a hint on every call, so an unchanged text stops here and is not
    // added to the announcement window again. Null is never stopped.
    if (pcText && hintText == pcText)
        return;
    int32_t iHint = RvUI_InterfaceManager::GetWindow(HINT_WINDOW_ID);
    if (!iHint)
        iHint = RvUI_InterfaceManager::CreateWindow(HINT_WINDOW_ID, nullptr, nullptr, true);
    auto* pkHint = iHint ? KvUI_Cast<RvUI_Window_Announce2>(KvUI_GFCManager::GetCtrl(iHint)) : nullptr;
    if (!pcText) {
        // Forgetting the text lets the same hint be shown again later.
        hintText.clear();
        if (pkHint) {
            pkHint->ClearMessages();
            pkHint->Close(nullptr);
        }
        return;
    }
    // Stored before the window is checked, so a failed creation is logged once for a text and not
    // at every refresh.
    hintText = pcText;
    if (!pkHint) {
        WriteInterfaceErrorLog("ShowHint Error!", "RvUI_Window_CharaSelect2", __LINE__);
        return;
    }
    pkHint->AddMessage(pcText, 0xFFFFFFFFu, 0.0f, 0, 0, 0);
    pkHint->OnRestore(nullptr, nullptr);
}

// Used when a world has no channels. The state is set to 0 along with the button, or Animate would
// go on colouring it.
void RvUI_Window_CharaSelect2::DisableChannelStart()
{
    if (commandButtons[COMMAND_START])
        commandButtons[COMMAND_START]->SetEnable(false, true);
    buttonStates[COMMAND_START] = 0;
    rvui_dialog::EnableControl(channelCombo, false);
}

// Fills the combo box and channels from the same world in the same order, because item positions
// are used as indexes into channels elsewhere.
void RvUI_Window_CharaSelect2::RebuildChannels(const CharaSelectWorld& kWorld)
{
    if (channelCombo)
        channelCombo->RemoveAllItems();
    channels = kWorld.channels;
    for (const CharaSelectChannel& kChannel : channels)
        if (channelCombo)
            channelCombo->InsertItem(
                -1, rcs::ChannelItemText(kChannel, rcs::Text(rcs::LoadWordId(kChannel.load, 24, 39))).GetBuffer(), -1,
                0);
}

// Brings the channel box to the world of one character and picks a channel. It does nothing until
// both worlds and characters have arrived.
void RvUI_Window_CharaSelect2::UpdateChannelList(int iListIndex)
{
    if (worlds.empty() || characters.empty() || iListIndex < 0 || iListIndex >= static_cast<int>(characters.size()))
        return;
    const CharaSelectCharacter kCharacter = characters[static_cast<size_t>(iListIndex)];
    const bool bSameWorld = channelListWorld == kCharacter.worldId;
    if (bSameWorld) {
        // A character that was never played has no channel of its own, so the current choice
        // within the same world is left alone.
        if (!kCharacter.lastPlayed)
            return;
        const int iPosition = rcs::ChannelPosition(channels, kCharacter.lastChannel);
        if (channels.empty()) {
            DisableChannelStart();
            if (channelCombo)
                channelCombo->SelectItem(iPosition, true);
        } else if (channelCombo) {
            channelCombo->SetSelection(iPosition);
            channelCombo->SelectItem(iPosition, true);
        }
        // A position inside the list means the last channel was found and the loaded items can
        // stay. Otherwise the list is rebuilt below and the least loaded channel chosen.
        if (iPosition < static_cast<int>(channels.size()))
            return;
    }
    const CharaSelectWorld* pkWorld = nullptr;
    for (const CharaSelectWorld& kWorld : worlds)
        if (kWorld.id == kCharacter.worldId) {
            pkWorld = &kWorld;
            break;
        }
    // For a world that is not in the list, the box and channelListWorld stay as they were.
    if (!pkWorld)
        return;
    RebuildChannels(*pkWorld);
    // The last channel is used when the character has played and its world was not loaded yet. A
    // character never played, or one whose last channel was missing above, gets the least loaded
    // channel.
    const int iChosen = kCharacter.lastPlayed && !bSameWorld ? rcs::ChannelPosition(channels, kCharacter.lastChannel)
                                                             : rcs::LeastLoadedChannel(channels);
    channelListWorld = kCharacter.worldId;
    if (channels.empty())
        DisableChannelStart();
    else if (channelCombo)
        channelCombo->SetSelection(iChosen);
    if (channelCombo)
        channelCombo->SelectItem(iChosen, true);
    UpdateButtons();
}

void RvUI_Window_CharaSelect2::OnChannelSelected(int iItem)
{
    if (channels.empty())
        DisableChannelStart();
    else if (channelCombo)
        channelCombo->SetSelection(iItem);
}

void RvUI_Window_CharaSelect2::Animate(float fNow)
{
    // The track starts at the first tick that finds it stopped. All blinking buttons use this one
    // track and so change colour in step.
    if (!blinkTrack.IsPlaying() && blinkTrack.HasKeys())
        blinkTrack.Start(fNow, true);
    blinkTrack.Advance(fNow);
    const uint32_t uiColor = KvUI_ColorTrack::ToArgb(blinkTrack.Evaluate(blinkTrack.GetElapsed()));
    for (int i = 0; i < COMMAND_COUNT; ++i)
        if (buttonStates[i] == 2 && commandButtons[i]) {
            commandButtons[i]->Properties().SetColor(GFC_Control_Image_Color_Inner, uiColor);
            commandButtons[i]->Invalidate();
        }
}

void RvUI_Window_CharaSelect2::ReplaceCharacters(std::vector<CharaSelectCharacter>& kCharacters, int32_t iLogoutTime)
{
    // Moving a vector onto itself would leave its contents unspecified, so the list is moved only
    // when it is a different object.
    if (&kCharacters != &characters)
        characters = std::move(kCharacters);
    LayoutList();
    rcs::SetDigits(countDigits[0], static_cast<int32_t>(characters.size()));
    if (logoutText) {
        struct tm kLocal;
        if (iLogoutTime > 0 && rcs::LocalFields(iLogoutTime, kLocal)) {
            char aacFields[5][16];
            // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 0 is written as 01. The
            // fields go to ReplaceRTags in the order year, month, day, hour, minute.
            snprintf(aacFields[0], sizeof(aacFields[0]), "%4d", kLocal.tm_year + 1900);
            snprintf(aacFields[1], sizeof(aacFields[1]), "%02d", kLocal.tm_mon + 1);
            snprintf(aacFields[2], sizeof(aacFields[2]), "%02d", kLocal.tm_mday);
            snprintf(aacFields[3], sizeof(aacFields[3]), "%02d", kLocal.tm_hour);
            snprintf(aacFields[4], sizeof(aacFields[4]), "%02d", kLocal.tm_min);
            std::string kText = rcs::Text(30109);
            ReplaceRTags(kText, aacFields[0], aacFields[1], aacFields[2], aacFields[3], aacFields[4]);
            logoutText->SetText(rcs::ToWide(kText.c_str(), rcs::MESSAGE_BYTES).GetBuffer());
        } else {
            // Used for a time of zero or less and for one that LocalFields cannot convert.
            logoutText->SetText(rcs::ToWide(rcs::Text(30110), rcs::MESSAGE_BYTES).GetBuffer());
        }
    }
}

void RvUI_Window_CharaSelect2::SetCharacterList(std::vector<CharaSelectCharacter> kCharacters, bool bCanCreate,
                                                int32_t iLogoutTime)
{
    // Set before the list is replaced, since LayoutList uses it to decide whether the ticket line
    // is attached.
    canCreate = bCanCreate;
    ReplaceCharacters(kCharacters, iLogoutTime);
    UpdateButtons();
}

void RvUI_Window_CharaSelect2::SetCharacterListWithTickets(std::vector<CharaSelectCharacter> kCharacters,
                                                           int32_t iTicketCount, int32_t iLogoutTime)
{
    ticketCount = iTicketCount;
    // In this form the right to create follows from the tickets: any count other than zero allows
    // it.
    canCreate = iTicketCount != 0;
    ReplaceCharacters(kCharacters, iLogoutTime);
    rcs::SetDigits(ticketDigits, ticketCount);
    UpdateButtons();
}

void RvUI_Window_CharaSelect2::SetWorldList(std::vector<CharaSelectWorld> kWorlds)
{
    worlds = std::move(kWorlds);
    // Loads the channels for the first character. The character setters do not do this, so if the
    // worlds arrive first the box is filled by a row click or by OnRestore.
    UpdateChannelList(0);
}

void RvUI_Window_CharaSelect2::SetPointInfo(int32_t iBalance, int32_t iPrice)
{
    balance = iBalance;
    price = iPrice;
    // The third line is what remains after the purchase, so 500 points and a price of 800 give
    // -300. The subtraction is done in 64 bits before it is narrowed for display.
    const int32_t aiValues[3] = {iBalance, iPrice, static_cast<int32_t>(static_cast<int64_t>(iBalance) - iPrice)};
    for (int i = 0; i < 3; ++i)
        if (pointLines[i])
            pointLines[i]->SetText(CharaSelectPointLine(30111 + i, aiValues[i]).GetBuffer());
}

void RvUI_Window_CharaSelect2::ShowPurchaseDialog(bool bShow)
{
    for (KvUI_ImgButtonCtrl* pkButton : dialogButtons)
        if (pkButton)
            pkButton->SetSelected(false);
    if (dialogButtons[0]) {
        // Yes is switched off first and back on only if the balance covers the price; an exact
        // match is enough. The figures are those of the last SetPointInfo, which therefore has to
        // come before the dialog is shown.
        dialogButtons[0]->SetEnable(false, true);
        if (static_cast<int64_t>(balance) - price >= 0)
            dialogButtons[0]->SetEnable(true, true);
    }
    if (dialogLayer)
        dialogLayer->Show(bShow);
}

bool RvUI_Window_CharaSelect2::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    OutputDebugStringA("OnREstore!!\n");
    if (channelCombo)
        channelCombo->SetGCD(GCD(GetHandle(), KvUI_ComboBoxCtrl::GCD_KIND));
    hasSelection = !characters.empty();
    // Neither the busy nor the keep-exit bit is set in 2, so the screen accepts input when it
    // opens.
    mode = 2;
    selectedIndex = 0;
    firstVisibleIndex = 0;
    // Makes UpdateChannelList below reload the box even if the same world was loaded before.
    channelListWorld = -1;
    UpdateButtons();
    UpdateRows();
    UpdateChannelList(0);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Puts the window's lower edge on the lower edge of the screen, from the size the screen has
    // at this moment.
    MoveToPoint(GPoint{-1, iScreenHeight - GetHeight()});
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_CharaSelect2::Close(const WindowStateParam* pkParam)
{
    // The hint lives in a window of its own and would stay on screen after this one closes. It is
    // only looked up here, not created as in ShowHint.
    const int32_t iHint = RvUI_InterfaceManager::GetWindow(HINT_WINDOW_ID);
    if (KvUI_WindowCtrl* pkHint = iHint ? KvUI_GFCManager::GetWindowCtrl(iHint) : nullptr)
        pkHint->Close(nullptr);
    return KvUI_WindowCtrl::Close(pkParam);
}
