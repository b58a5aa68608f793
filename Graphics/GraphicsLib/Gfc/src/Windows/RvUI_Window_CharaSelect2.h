/*
 * Holds the data and controls of a screen whose appearance is recomputed from its members rather
 * than changed piecemeal. Callers pass lists and figures to the Set methods, which take them by
 * value, store them and run the update methods. User input arrives through HandleMessage and
 * changes the selection before the same updates run. The getters expose the derived state without
 * changing it.
 */
#pragma once
// The character-selection screen's window (384): over the character stage, the list of the account's characters
// (up to 20, ten rows and a scroll bar beyond), the ticket and count lines, the channel of the chosen character's
// world, five command buttons whose states and blinking it derives from the task's mode word and the list, the
// task's message, the previous logout time, the hint in the announcement window 214 and the ticket purchase
// dialog. Rows post button events with sub id 0 and the list index, the command buttons sub id 1 and 0-4, the
// dialog's yes and no sub id 2 and 0 or 1; the channel box posts combo-box events with the item index.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/KvUI_ColorTrack.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharaSelectParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The controls are held in GRef members that are empty until BuildContents has run, so the update
// methods test most of them before use.
class RvUI_Window_CharaSelect2 : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_CharaSelect2)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CHARA_SELECT2;
    static constexpr int32_t HINT_WINDOW_ID = RV_WINDOW_ANNOUNCE2_4;
    // Size of the rows array and the number of characters visible at once; a longer list brings in
    // the scroll bar.
    static constexpr int VISIBLE_ROWS = 10;
    // Decides when the ticket button is available. The list itself is not cut to this length.
    static constexpr int MAX_CHARACTERS = 20;
    static constexpr int32_t SUB_ROW = 0;
    static constexpr int32_t SUB_COMMAND = 1;
    static constexpr int32_t SUB_DIALOG = 2;
    // Bits of the mode word. The keep-exit bit matters only while the busy bit is set.
    static constexpr int32_t MODE_BUSY = 1;
    static constexpr int32_t MODE_KEEP_EXIT = 16;
    static constexpr int32_t SOUND_ROW = 1012;
    static constexpr int32_t SOUND_COMMAND = 1013;
    static constexpr int32_t SOUND_CHANNEL = 1016;
    // The values index commandButtons and buttonStates and travel as the first parameter of a
    // button event, so they must stay consecutive from 0.
    enum Command
    {
        COMMAND_START = 0,
        COMMAND_CREATE = 1,
        COMMAND_TICKET = 2,
        COMMAND_DELETE = 3,
        COMMAND_EXIT = 4,
        COMMAND_COUNT = 5,
    };

    RvUI_Window_CharaSelect2();
    RvUI_Window_CharaSelect2(const RvUI_Window_CharaSelect2& kOther);
    ~RvUI_Window_CharaSelect2() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    void Animate(float fNow) override;

    void SetMode(int32_t iMode);
    void SetMessage(const char* pcText);
    // Leaves the ticket count as it is and takes the right to create from the caller, while the
    // next setter derives it from the number of tickets.
    void SetCharacterList(std::vector<CharaSelectCharacter> kCharacters, bool bCanCreate, int32_t iLogoutTime);
    void SetCharacterListWithTickets(std::vector<CharaSelectCharacter> kCharacters, int32_t iTicketCount,
                                     int32_t iLogoutTime);
    void SetWorldList(std::vector<CharaSelectWorld> kWorlds);
    void SetPointInfo(int32_t iBalance, int32_t iPrice);
    // Relies on the figures stored by SetPointInfo to decide whether yes can be pressed.
    void ShowPurchaseDialog(bool bShow);

    void LayoutList();
    void UpdateRows();
    void UpdateButtons();
    // Takes an index into the whole list, not a row number.
    void UpdateChannelList(int iListIndex);
    void OnChannelSelected(int iItem);
    // Null takes the hint away.
    void ShowHint(const char* pcText);

    int32_t GetMode() const { return mode; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    bool HasSelection() const { return hasSelection; }
    int32_t GetFirstVisibleIndex() const { return firstVisibleIndex; }
    int32_t GetChannelListWorld() const { return channelListWorld; }
    int GetButtonState(int iCommand) const
    {
        // An unknown command gives -1, which no real state uses.
        return iCommand >= 0 && iCommand < COMMAND_COUNT ? buttonStates[iCommand] : -1;
    }
    KvUI_ImgButtonCtrl* GetCommandButton(int iCommand) const
    {
        return iCommand >= 0 && iCommand < COMMAND_COUNT ? commandButtons[iCommand].Get() : nullptr;
    }
    // A reference cannot be null, so a row number outside 0 to 9 yields row 0.
    const CharaSelectRow& GetRow(int iRow) const { return rows[iRow >= 0 && iRow < VISIBLE_ROWS ? iRow : 0]; }
    KvUI_WindowCtrl* GetListPanel() const { return listPanel; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_ComboBoxCtrl* GetChannelCombo() const { return channelCombo; }
    KvUI_ImgButtonCtrl* GetChannelBox() const { return channelBox; }
    KvUI_ImgButtonCtrl* GetDialogButton(int i) const { return i == 0 || i == 1 ? dialogButtons[i].Get() : nullptr; }
    GImageCtrl* GetDialogLayer() const { return dialogLayer; }
    const std::vector<CharaSelectCharacter>& GetCharacters() const { return characters; }
    const std::vector<CharaSelectChannel>& GetChannels() const { return channels; }
    const std::string& GetHintText() const { return hintText; }
    bool CanCreate() const { return canCreate; }
    int32_t GetTicketCount() const { return ticketCount; }

private:
    void ReplaceCharacters(std::vector<CharaSelectCharacter>& kCharacters, int32_t iLogoutTime);
    void RebuildChannels(const CharaSelectWorld& kWorld);
    void DisableChannelStart();
    void UnselectCommands();
    bool IsAttached(const GCtrl* pkControl, const GCtrl* pkParent) const;

    GRef<KvUI_WindowCtrl> listPanel;
    GRef<KvUI_BitmapFontCtrl> ticketDigits;
    // Element 0 is the part attached to the list panel and element 2 carries the digits; countLine
    // is used the same way.
    std::array<GRef<KvUI_ImgButtonCtrl>, 3> ticketLine;
    std::array<GRef<KvUI_BitmapFontCtrl>, 2> countDigits;
    GRef<GScrollCtrl> scrollBar;
    std::array<GRef<KvUI_ImgButtonCtrl>, 3> countLine;
    GRef<KvUI_ImgButtonCtrl> channelBox;
    GRef<KvUI_ImgButtonCtrl> channelFrame;
    GRef<KvUI_ComboBoxCtrl> channelCombo;
    std::array<GRef<KvUI_ImgButtonCtrl>, COMMAND_COUNT> commandButtons;
    // 0 is disabled, 1 enabled, 2 enabled and blinking. Kept beside the buttons because Animate
    // chooses by it.
    std::array<uint8_t, COMMAND_COUNT> buttonStates = {};
    GRef<GLabelCtrl> statusText;
    GRef<GLabelCtrl> logoutText;
    GRef<GImageCtrl> dialogLayer;
    GRef<KvUI_ImgButtonCtrl> dialogFrame;
    std::array<GRef<KvUI_ImgButtonCtrl>, 2> dialogButtons;
    // Balance, price and remainder, in the order of texts 30111 to 30113.
    std::array<GRef<GLabelCtrl>, 3> pointLines;
    int32_t balance = 0;
    int32_t price = 0;
    // Index into characters. It has a meaning only while hasSelection is true and may need a check
    // against the list size.
    int32_t selectedIndex = 0;
    int32_t firstVisibleIndex = 0;
    bool hasSelection = false;
    // The world whose channels are loaded in the combo box, or -1 for none.
    int32_t channelListWorld = -1;
    int32_t mode = 0;
    CharaSelectRow rows[VISIBLE_ROWS];
    std::vector<CharaSelectCharacter> characters;
    bool canCreate = false;
    int32_t ticketCount = 0;
    std::vector<CharaSelectWorld> worlds;
    // A copy of the loaded world's channels, in the same order as the combo box items.
    std::vector<CharaSelectChannel> channels;
    // The hint last asked for, used to skip repeated requests; empty when the hint was taken away.
    std::string hintText;
    KvUI_ColorTrack blinkTrack;
    // True once the animation manager has accepted the window. It prevents a second registration
    // and tells the destructor whether to withdraw.
    bool animating = false;
};
