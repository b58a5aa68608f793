/*
 * Builds and drives a scrolling character list with a channel chooser, five command buttons and a
 * purchase dialog. BuildContents creates the controls that the other methods work on.
 * SetCharacterList then stores the characters and calls LayoutList, which places the rows and the
 * scroll bar and ends in UpdateRows to fill them. firstVisibleIndex ties list and screen together,
 * turning a list index into one of the row controls. A row press reaches HandleMessage with its
 * list index, marks the row and refills the channel combo from that character's world.
 * SetCommandState sets which buttons can be pressed, from mode bits, canCreate and the list
 * length.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvSoundPlayer.h"

#include <windows.h>

#include <cstdio>
#include <utility>

KVUI_IMPLEMENT_CLASS(RvUI_Window_CharaSelect, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_CharaSelect);

namespace rcs = rvui_charaselect;
using rvui_dialog::Place;

namespace {

// The order fixes the command numbers: BuildContents sends each index as the main index of a
// press, and SetCommandState, UpdateChannelList and HandleMessage use the literals 0 to 4. Moving
// an entry means changing them all.
constexpr const char* CHARASELECT1_COMMANDS[5] = {"ゲーム開始", "キャラクター作成", "チケット購入", "キャラクター削除",
                                                  "ゲーム終了"};
// Control names, parallel to the captions above.
constexpr const char* CHARASELECT1_COMMAND_NAMES[5] = {"Start", "Create", "Ticket", "Delete", "Exit"};
// The two captions of command 3. SetCommandState puts this one back on each call and swaps in the
// other for mode bit 8.
constexpr const char* CHARASELECT1_DELETE = "キャラクター削除";
constexpr const char* CHARASELECT1_RESTORE = "キャラクター復活";
constexpr uint32_t CHARASELECT1_CLEAR = 0x00FFFFFFu;

} // namespace

RvUI_Window_CharaSelect::RvUI_Window_CharaSelect()
    : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0})
{
    SetName("CharaSelect");
    SetBackgroundType(5, true);
}

// Copies the references, so both windows refer to the same controls, while the character, world
// and channel vectors are separate copies.
RvUI_Window_CharaSelect::RvUI_Window_CharaSelect(const RvUI_Window_CharaSelect& kOther)
    : KvUI_WindowCtrl(kOther), listPanel(kOther.listPanel), countDigits(kOther.countDigits),
      scrollBar(kOther.scrollBar), countLine(kOther.countLine), channelBox(kOther.channelBox),
      channelFrame(kOther.channelFrame), channelCombo(kOther.channelCombo), commandButtons(kOther.commandButtons),
      statusText(kOther.statusText), logoutText(kOther.logoutText), dialogLayer(kOther.dialogLayer),
      dialogFrame(kOther.dialogFrame), dialogButtons(kOther.dialogButtons), pointLines(kOther.pointLines),
      firstVisibleIndex(kOther.firstVisibleIndex), characters(kOther.characters), canCreate(kOther.canCreate),
      worlds(kOther.worlds), channels(kOther.channels)
{
    for (int i = 0; i < ROW_COUNT; ++i)
        rows[i] = kOther.rows[i];
    newRow = kOther.newRow;
}

RvUI_Window_CharaSelect::~RvUI_Window_CharaSelect()
{
    // Takes the handle out of the interface manager, so that it is not left registered after the
    // window is gone.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_CharaSelect::BuildContents(int iArgument)
{
    // Removes the controls of an earlier build, so a second call does not leave two sets on the
    // window. The casts give the list one element type, which the loop over a braced list needs.
    for (GCtrl* pkOld :
         {static_cast<GCtrl*>(listPanel), static_cast<GCtrl*>(channelBox), static_cast<GCtrl*>(channelFrame),
          static_cast<GCtrl*>(statusText), static_cast<GCtrl*>(logoutText), static_cast<GCtrl*>(dialogLayer)})
        rcs::Detach(this, pkOld);
    for (KvUI_ImgButtonCtrl* pkButton : commandButtons)
        rcs::Detach(this, pkButton);

    firstVisibleIndex = 0;
    listPanel = rcs::CoverScreenWithList(this, CHARASELECT1_CLEAR, 334, 522);
    const int W = GetWidth();
    const int H = GetHeight();

    rcs::BuildLine(this, countLine, "CountLine", "キャラクター数");
    countDigits[0] = rcs::AddDigits(countLine[2], "Count", 5, 11, 9, 20, 12);
    countDigits[1] = rcs::AddDigits(countLine[2], "Limit", 6, 31, 11, 24, 10);
    // The limit is plain text, so it has to be changed together with MAX_CHARACTERS.
    countDigits[1]->SetText(u"/20");

    // Starts with the empty range 0 to 0 and joins no panel yet; LayoutList adds it only when the
    // list is longer than the rows on show. Moving the grip sends MID_CHARASELECT_SCROLL to this
    // window.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1);
    pkScroll->SetName("Scroll");
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_CHARASELECT_SCROLL, 0);
    scrollBar.Adopt(pkScroll);

    for (int r = 0; r < ROW_COUNT; ++r)
        rcs::BuildRow(this, rows[r], r, rcs::ROW_IDLE, false, 17, 17);
    // Clears what an earlier build left; only the button of this row is filled in below.
    newRow = CharaSelectRow{};
    KvUI_ImgButtonCtrl* pkNew = rcs::MakeButton(this, rcs::ROW_WIDTH, rcs::ROW_HEIGHT, true, true, rcs::ROW_IDLE);
    pkNew->SetName("NewCharacter");
    pkNew->SetTextUtf8("新しいキャラクターを作成できます。", 15);
    pkNew->SetTextColor(rcs::NOTE_COLOR);
    // A first index only. SetCharacterList replaces it with the list length, the value by which
    // HandleMessage tells this row from a character.
    pkNew->SetMessageParams(ROW_COUNT, 0);
    newRow.rowButton.Adopt(pkNew);

    rcs::BuildChannelBox(this, H - 107, MID_CHARASELECT_COMBOBOX, channelBox, channelFrame, channelCombo);
    channelBox->SetTextW(KvUI_GFCManager::GetHelpMessageText(1201, 0), 15);

    // Neighbours share one pixel column: button 0 covers x 0 to 149 and button 1 starts at 148 * 1
    // + 1 = 149, covers up to 297, and button 2 starts at 297.
    for (int i = 0; i < 5; ++i) {
        KvUI_ImgButtonCtrl* pkButton =
            rcs::AddButton(this, rcs::MakeButton(this, i == 0 ? 150 : 149, 30, true, true, rcs::STANDARD_IDLE),
                           CHARASELECT1_COMMAND_NAMES[i], i == 0 ? 0 : 148 * i + 1, H - 71);
        // Sub id 1 marks a command press; the rows use sub id 0 with a list index.
        pkButton->SetMessageParams(i, 1);
        pkButton->SetTextUtf8(CHARASELECT1_COMMANDS[i], 15);
        commandButtons[i] = pkButton;
    }

    rcs::PlaceNotes(this, W, H, statusText, logoutText);
    const char* const apcAnswers[2] = {"はい", "いいえ"};
    KvUI_ImgButtonCtrl* pkDialog = rcs::BuildTicketDialog(this, W, H, 100, u"キャラクターチケットを購入します。", 29,
                                                          apcAnswers, 2, dialogLayer, pointLines, dialogButtons);
    dialogFrame = pkDialog;
    Place(pkDialog, rcs::MakeLabel(7, 0, u"本当によろしいですか？"), "Confirm", 10, 71, 300, 29);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Number of row controls that hold a character. The new-character row takes the eleventh place
// when creation is allowed: 11 characters give 10 rows with it and 11 without, while 10 characters
// give 10 either way. LayoutList follows the same split, so the two must change together.
int RvUI_Window_CharaSelect::VisibleRows() const
{
    const int iCount = static_cast<int>(characters.size());
    int iVisible = iCount < ROW_COUNT ? iCount : ROW_COUNT;
    if (iCount >= ROW_COUNT && canCreate)
        iVisible = ROW_COUNT - 1;
    return iVisible;
}

// Rebuilds the panel from the list length and canCreate, so both must be set before the call. In
// every branch the top and height add up to a bottom edge at H - 107, the height at which the
// channel box is built, so the list grows upwards.
void RvUI_Window_CharaSelect::LayoutList()
{
    if (!listPanel)
        return;
    const int iCount = static_cast<int>(characters.size());
    const int n = iCount < 10 ? iCount : 10;
    if (scrollBar) {
        // Back to the top before the new range is known; UpdateRows at the end reads this value
        // for its first index.
        scrollBar->SetRange(GRange{0, 0}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    // Everything comes off first, since the new length may need fewer rows, or no count line or
    // scroll bar; the branches below attach only what they use.
    rcs::Detach(listPanel, countLine[0]);
    rcs::Detach(listPanel, scrollBar);
    rcs::Detach(listPanel, newRow.rowButton);
    for (CharaSelectRow& kRow : rows)
        rcs::Detach(listPanel, kRow.rowButton);
    const int H = GetHeight();
    const int iWidth = listPanel->GetWidth();
    int iScrollLast = -1;
    // An empty list shows the new-character row alone, without the count line.
    if (iCount == 0) {
        rcs::Attach(listPanel, newRow.rowButton, 0, 30);
        listPanel->SetPlacement(kGPlaceKeepZOrder, 0, H - 177, iWidth, 70);
    } else {
        for (int r = 0; r < n; ++r)
            rcs::Attach(listPanel, rows[r].rowButton, 0, 29 + rcs::ROW_STEP * r);
        rcs::Attach(listPanel, countLine[0], 0, 0);
        // Ten characters at most, then the new-character row under them. With 15 characters the
        // last scroll position is 15 - 10 = 5, which shows indices 5 to 14.
        if (canCreate) {
            rcs::Attach(listPanel, newRow.rowButton, 0, 29 + rcs::ROW_STEP * n);
            listPanel->SetPlacement(kGPlaceKeepZOrder, 0, H - 177 - rcs::ROW_STEP * n, iWidth, 70 + rcs::ROW_STEP * n);
            if (iCount > 10)
                iScrollLast = iCount - 10;
        } else if (iCount > 10) {
            // With no new-character row, its place goes to an eleventh character, so 15 characters
            // scroll only to 15 - 11 = 4.
            rcs::Attach(listPanel, rows[10].rowButton, 0, 29 + rcs::ROW_STEP * n);
            listPanel->SetPlacement(kGPlaceKeepZOrder, 0, H - 177 - rcs::ROW_STEP * n, iWidth, 70 + rcs::ROW_STEP * n);
            if (iCount > 11)
                iScrollLast = iCount - 11;
        } else {
            listPanel->SetPlacement(kGPlaceKeepZOrder, 0, H - 136 - rcs::ROW_STEP * n, iWidth, 29 + rcs::ROW_STEP * n);
        }
    }
    // iScrollLast is still -1 when the whole list fits, and the bar then stays off the panel with
    // its range at 0 to 0.
    if (iScrollLast > 0 && scrollBar) {
        listPanel->AddChild(scrollBar);
        scrollBar->SetPlacement(kGPlaceKeepZOrder, iWidth - 11, 30, 11, listPanel->GetHeight() - 30);
        scrollBar->SetRange(GRange{0, iScrollLast}, scrollBar->GetPageSize());
    }
    UpdateRows();
}

// Fills the visible rows from the scroll position. Rows past VisibleRows keep their old content,
// so the layout must not leave them on the panel.
void RvUI_Window_CharaSelect::UpdateRows()
{
    const int iCount = static_cast<int>(characters.size());
    const int iVisible = VisibleRows();
    firstVisibleIndex = scrollBar ? scrollBar->GetValue() : 0;
    // A position that would run past the end falls back to the top: with 15 characters and 10 rows
    // the largest start is 5, so 6 becomes 0. This keeps the indexing below inside the vector.
    if (firstVisibleIndex < 0 || firstVisibleIndex > iCount - iVisible)
        firstVisibleIndex = 0;
    // Read once, so all rows count their hours from the same moment.
    const time_t tNow = time(nullptr);
    for (int r = 0; r < iVisible; ++r) {
        const int iIndex = firstVisibleIndex + r;
        const CharaSelectCharacter& kCharacter = characters[static_cast<size_t>(iIndex)];
        // The press carries the list index, not the row number, and so has to be renewed after
        // each scroll.
        if (rows[r].rowButton)
            rows[r].rowButton->SetMessageParams(iIndex, 0);
        // Stays empty unless deletion is pending and has a positive time, so a row used earlier
        // for a marked character loses its note.
        GString kDeletion(u"");
        if (kCharacter.deletionPending == 1 && kCharacter.deletionTime > 0) {
            char acText[128];
            snprintf(acText, sizeof(acText), "削除まであと%2d時間以内",
                     rcs::HoursUntilDeletion(kCharacter.deletionTime, tNow));
            kDeletion = rcs::ToWide(acText);
        }
        rcs::FillRow(rows[r], kCharacter, kDeletion);
    }
}

void RvUI_Window_CharaSelect::UnselectRows()
{
    for (CharaSelectRow& kRow : rows)
        if (kRow.rowButton)
            kRow.rowButton->SetSelected(false);
    if (newRow.rowButton)
        newRow.rowButton->SetSelected(false);
}

void RvUI_Window_CharaSelect::SelectRowOf(int iListIndex)
{
    // With the first visible index at 5, list index 12 is row 7. An index scrolled out of view, or
    // a negative one, marks nothing.
    const int iRow = iListIndex - firstVisibleIndex;
    if (iRow >= 0 && iRow < VisibleRows() && rows[iRow].rowButton)
        rows[iRow].rowButton->SetSelected(true);
}

void RvUI_Window_CharaSelect::SetRowsEnabled(bool bEnable)
{
    for (CharaSelectRow& kRow : rows)
        if (kRow.rowButton)
            kRow.rowButton->SetEnable(bEnable, true);
    if (newRow.rowButton)
        newRow.rowButton->SetEnable(bEnable, true);
}

// Switches everything off, then enables what the mode allows. Bits 1, 2, 4, 8 and 16 are tried in
// that order and the first one set wins, while bit 32 is read on its own: 34 gives mode 2 plus the
// first dialog button. With none of the first five set, only the ticket button can be on.
void RvUI_Window_CharaSelect::SetCommandState(int32_t iModeBits)
{
    SetRowsEnabled(false);
    for (int i : {0, 1, 3, 4})
        if (commandButtons[i])
            commandButtons[i]->SetEnable(false, true);
    if (KvUI_ImgButtonCtrl* pkDelete = commandButtons[3]) {
        pkDelete->SetTextUtf8(CHARASELECT1_DELETE, 15);
        pkDelete->SetSelected(false);
    }
    rvui_dialog::EnableControl(channelCombo, false);
    if (KvUI_ImgButtonCtrl* pkTicket = commandButtons[2]) {
        pkTicket->SetEnable(false, true);
        pkTicket->SetSelected(false);
        // The ticket button follows the list rather than the mode: it is on when no character can
        // be created but fewer than MAX_CHARACTERS exist. Only mode bit 1 turns it off again, so
        // canCreate and characters must be current before this call.
        if (!canCreate && characters.size() < static_cast<size_t>(MAX_CHARACTERS))
            pkTicket->SetEnable(true, true);
    }
    auto Enable = [this](int i) {
        if (commandButtons[i])
            commandButtons[i]->SetEnable(true, true);
    };
    if (iModeBits & 1) {
        if (commandButtons[2])
            commandButtons[2]->SetEnable(false, true);
    } else if (iModeBits & 2) {
        // Mode for an ordinary character: start, delete, exit and the channel choice.
        SetRowsEnabled(true);
        Enable(0);
        Enable(3);
        Enable(4);
        rvui_dialog::EnableControl(channelCombo, true);
    } else if (iModeBits & 4) {
        // Mode for the new-character row: create and exit.
        SetRowsEnabled(true);
        Enable(1);
        Enable(4);
    } else if (iModeBits & 8) {
        // Mode for a character marked for deletion: command 3 offers the restore caption, and
        // start stays off.
        SetRowsEnabled(true);
        Enable(3);
        if (commandButtons[3])
            commandButtons[3]->SetTextUtf8(CHARASELECT1_RESTORE, 15);
        Enable(4);
    } else if (iModeBits & 16) {
        Enable(4);
    }
    if (dialogButtons[0])
        dialogButtons[0]->SetEnable((iModeBits & 32) != 0, true);
}

void RvUI_Window_CharaSelect::SetCharacterList(std::vector<CharaSelectCharacter> kCharacters, bool bCanCreate,
                                               int32_t iLogoutTime, bool bSelectionOnly, int32_t iSelectedIndex)
{
    // The short path changes the characters, the marked row and the button states. It ignores
    // bCanCreate and iLogoutTime, so the count and the logout line stay as they were.
    if (bSelectionOnly) {
        characters = std::move(kCharacters);
        UpdateRows();
        UnselectRows();
        SelectRowOf(iSelectedIndex);
        // The range is tested before the vector is indexed, so -1 or an index past the end counts
        // as unmarked and gives mode 2.
        const bool bMarked = iSelectedIndex >= 0 && iSelectedIndex < static_cast<int>(characters.size()) &&
                             characters[static_cast<size_t>(iSelectedIndex)].deletionPending == 1;
        SetCommandState(bMarked ? 8 : 2);
        LayoutList();
        return;
    }
    firstVisibleIndex = 0;
    characters = std::move(kCharacters);
    canCreate = bCanCreate;
    LayoutList();
    const int iCount = static_cast<int>(characters.size());
    // The new-character row is counted too when it is offered: 5 characters show as 6 with it and
    // as 5 without.
    rcs::SetDigits(countDigits[0], canCreate ? iCount + 1 : iCount);
    // HandleMessage compares a press with the list length, so this index has to follow each new
    // list.
    if (newRow.rowButton)
        newRow.rowButton->SetMessageParams(iCount, 0);
    if (logoutText) {
        struct tm kLocal;
        char acText[128];
        // A time below 1, or one that cannot be split into local fields, gives the dashed line.
        // The tm fields count years from 1900 and months from 0, hence the two additions.
        if (iLogoutTime >= 1 && rcs::LocalFields(iLogoutTime, kLocal))
            snprintf(acText, sizeof(acText), "前回のログアウト日時 : %4d/%02d/%02d %02d:%02d", kLocal.tm_year + 1900,
                     kLocal.tm_mon + 1, kLocal.tm_mday, kLocal.tm_hour, kLocal.tm_min);
        else
            snprintf(acText, sizeof(acText), "前回のログアウト日時 : ----/--/-- --:--");
        logoutText->SetText(rcs::ToWide(acText).GetBuffer());
    }
}

// Fills the combo for the first character. With no characters yet it only stores the worlds, and a
// later OnRestore or row press fills the combo.
void RvUI_Window_CharaSelect::SetWorldList(std::vector<CharaSelectWorld> kWorlds)
{
    worlds = std::move(kWorlds);
    UpdateChannelList(0);
}

void RvUI_Window_CharaSelect::SetMessage(const char* pcText)
{
    if (statusText)
        statusText->SetText(rcs::ToWide(pcText, MESSAGE_UNITS).GetBuffer());
}

void RvUI_Window_CharaSelect::SetPointInfo(int32_t iBalance, int32_t iPrice)
{
    const char* apcFormats[3] = {"現在のCP残高   : %s CP", "チケットの価格 : %s CP", "購入後のCP残高 : %s CP"};
    // The subtraction runs in 64 bits, so a large balance and a negative price cannot overflow it.
    // A balance of 1000 and a price of 300 give 700 on the third line.
    const int32_t aiValues[3] = {iBalance, iPrice, static_cast<int32_t>(static_cast<int64_t>(iBalance) - iPrice)};
    for (int i = 0; i < 3; ++i)
        if (pointLines[i])
            pointLines[i]->SetText(
                rcs::ToWide(rcs::FormatWithValue(apcFormats[i], FormatNumberWithCommas(aiValues[i])).c_str())
                    .GetBuffer());
}

// Clears the answer marks on both showing and hiding, so the dialog does not open with an earlier
// answer still marked.
void RvUI_Window_CharaSelect::ShowPurchaseDialog(bool bShow)
{
    for (KvUI_ImgButtonCtrl* pkButton : dialogButtons)
        if (pkButton)
            pkButton->SetSelected(false);
    if (dialogLayer)
        dialogLayer->Show(bShow);
}

// Offers the channels of the character's world and picks one. Without worlds, with an index
// outside the list (as for the new-character row) or with an unknown world id, it returns before
// touching the combo or channels.
void RvUI_Window_CharaSelect::UpdateChannelList(int iListIndex)
{
    if (worlds.empty() || iListIndex < 0 || iListIndex >= static_cast<int>(characters.size()))
        return;
    const CharaSelectCharacter& kCharacter = characters[static_cast<size_t>(iListIndex)];
    const CharaSelectWorld* pkWorld = nullptr;
    for (const CharaSelectWorld& kWorld : worlds)
        if (kWorld.id == kCharacter.worldId) {
            pkWorld = &kWorld;
            break;
        }
    if (!pkWorld)
        return;
    if (channelCombo)
        channelCombo->RemoveAllItems();
    channels = pkWorld->channels;
    // Items go in by the order of channels, because the position chosen below is used directly as
    // the combo item.
    for (const CharaSelectChannel& kChannel : channels)
        if (channelCombo)
            channelCombo->InsertItem(
                -1, rcs::ChannelItemText(kChannel, rcs::Text(rcs::LoadWordId(kChannel.load, 24, 74))).GetBuffer(), -1,
                0);
    // A character played before gets its last channel; any other gets the one LeastLoadedChannel
    // picks.
    const int iChosen = kCharacter.lastPlayed ? rcs::ChannelPosition(channels, kCharacter.lastChannel)
                                              : rcs::LeastLoadedChannel(channels);
    // A world without channels cannot be started, so this turns off what mode 2 may have enabled.
    // SetCommandState therefore has to run before this method, not after it.
    if (channels.empty()) {
        if (commandButtons[0])
            commandButtons[0]->SetEnable(false, true);
        rvui_dialog::EnableControl(channelCombo, false);
    }
    if (channelCombo)
        channelCombo->SelectItem(iChosen, true);
}

void RvUI_Window_CharaSelect::OnChannelSelected(int iItem)
{
    if (channels.empty()) {
        if (commandButtons[0])
            commandButtons[0]->SetEnable(false, true);
        rvui_dialog::EnableControl(channelCombo, false);
    } else if (channelCombo) {
        channelCombo->SetSelection(iItem);
    }
}

bool RvUI_Window_CharaSelect::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const int32_t iMain = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iSub = static_cast<int32_t>(kMessage.param[1]);
        // Sub id 0 is a row. An index equal to the list length is the new-character row, which has
        // no world and so leaves the channel combo alone.
        if (iSub == 0) {
            UnselectRows();
            if (iMain == static_cast<int32_t>(characters.size())) {
                if (newRow.rowButton)
                    newRow.rowButton->SetSelected(true);
            } else {
                SelectRowOf(iMain);
                UpdateChannelList(iMain);
            }
            PlaySoundById(1012, 0, 0);
        } else if (iSub == 1) {
            for (KvUI_ImgButtonCtrl* pkButton : commandButtons)
                if (pkButton)
                    pkButton->SetSelected(false);
            if (iMain >= 0 && iMain < 5 && commandButtons[iMain])
                commandButtons[iMain]->SetSelected(true);
            // Every command press but the ticket one, number 2, plays the sound here.
            if (iMain != 2)
                PlaySoundById(1013, 0, 0);
        }
    } else if (kMessage.id == MID_CHARASELECT_SCROLL) {
        // After a scroll the rows stand for other characters, so the mark is dropped and mode 16
        // leaves no character command on. That mode also disables the rows, so they are enabled
        // again right after it to allow a new choice.
        UnselectRows();
        SetCommandState(16);
        SetRowsEnabled(true);
        UpdateRows();
    } else if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        OnChannelSelected(static_cast<int>(kMessage.param[0]));
    } else if (kMessage.id == MID_CHARASELECT_COMBOBOX) {
        if (kMessage.param[0] == 1)
            PlaySoundById(1016, 0, 0);
    }
    // Messages handled above are passed on too, and the result is that of the base call.
    return GCtrl::HandleMessage(kMessage);
}

// Puts the form in its starting state: the first character marked, or the new-character row if
// there is none, with the mode that fits it. A first character pending deletion gives mode 8, any
// other mode 2.
bool RvUI_Window_CharaSelect::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    if (channelCombo)
        channelCombo->SetGCD(GCD(GetHandle(), KvUI_ComboBoxCtrl::GCD_KIND));
    UnselectRows();
    if (characters.empty()) {
        if (newRow.rowButton)
            newRow.rowButton->SetSelected(true);
        SetCommandState(canCreate ? 4 : 16);
    } else {
        SelectRowOf(0);
        SetCommandState(characters[0].deletionPending == 1 ? 8 : 2);
    }
    for (KvUI_ImgButtonCtrl* pkButton : commandButtons)
        if (pkButton)
            pkButton->SetSelected(false);
    // Comes after SetCommandState, so that a world without channels can still turn the start
    // button and the combo off.
    UpdateChannelList(0);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}
