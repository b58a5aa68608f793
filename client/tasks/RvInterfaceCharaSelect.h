#pragma once
// The character selection screen's task (type 84, "RvInterfaceCharaSelect"): asks the lobby for the worlds and
// the account's characters, shows them in window 384 and as models on the character stage, selects characters and
// channels, deletes and restores characters, buys creation tickets, hands over to character creation and carries
// out the entry into the game: the chosen character and channel to the lobby, the game-server task on the address
// the lobby answers, the fade and the hand-over to the character scene.
//
// Messages: takes 153-155 and 157-160 from the network tasks, and 0 (window events), 1 (channel), 2 and 4 addressed
// to it; posts 143-145 and 147-149, 29 (fade), 1 (the program closes), and sends 6 and 7 to the scene (85).

#include "client/app/RvTask.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharaSelectParts.h"
#include "client/app/RvLobbyMessages.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RvCharaSelectStage;
class RvUI_Window_CharaSelect2;

class RvInterfaceCharaSelect : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CHARA_SELECT;
    static constexpr int32_t SCENE_TYPE = RV_TASK_TYPE_CHARACTER_SCENE;
    static constexpr int32_t GAME_INFO_TYPE = RV_TASK_TYPE_GAME_INFO;
    static constexpr int32_t NETWORK_TYPE = RV_TASK_TYPE_NETWORK;
    static constexpr int32_t USER_INFO_TYPE = RV_TASK_TYPE_USER_INFO;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CHARA_SELECT2;
    static constexpr int32_t FIRST_FORM_WINDOW_ID = RV_WINDOW_CHARA_SELECT;
    static constexpr int32_t GAME_NETWORK_RUN_ORDER = 177;
    static constexpr int MAX_CHARACTERS = 20;
    static constexpr uint32_t NO_TIMER = 0xFFFFFFFFu;
    static constexpr uint32_t ANSWER_TIMEOUT_MS = 10000;
    static constexpr uint32_t REFRESH_INTERVAL_MS = 120000;
    static constexpr uint32_t LEAVE_WAIT_MS = 2000;
    static constexpr uint32_t FADE_WAIT_MS = 3000;
    static constexpr uint32_t EXIT_WAIT_MS = 2000;
    static constexpr const char* LAST_LOGIN_FILE = "_TalveriLogin.dat";

    enum State
    {
        STATE_IDLE = 0,
        STATE_WAITING = 1,
        STATE_CONNECTED = 2,
        STATE_FADING = 3,
        STATE_EXITING = 4,
    };
    // The window's mode words.
    enum WindowState
    {
        WINDOW_BUSY = 1,
        WINDOW_NORMAL = 2,
        WINDOW_EMPTY_SLOT = 4,
        WINDOW_MARKED = 8,
        WINDOW_EXIT_ONLY = 17,
        WINDOW_CAN_BUY = 34,
    };

    // The stage of the character scene (type 85) when there is one.
    RvInterfaceCharaSelect();
    // The stage given (owned; null: none).
    explicit RvInterfaceCharaSelect(RvCharaSelectStage* pkStage);
    ~RvInterfaceCharaSelect() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The client message shown for a result of the character screens; 0 for none.
    static int32_t ErrorTextId(int32_t iResult);

    int GetState() const { return state; }
    uint32_t GetTimerStart() const { return timerStart; }
    uint32_t GetRefreshStart() const { return refreshStart; }
    bool IsSilentRefresh() const { return silentRefresh; }
    int GetSelectedCharacter() const { return selectedCharacter; }
    int GetSelectedWorld() const { return selectedWorld; }
    int GetSelectedChannel() const { return selectedChannel; }
    bool IsStartPending() const { return startPending; }
    const std::vector<int>& GetChannelIds() const { return channelIds; }
    const std::vector<CharacterListEntry>& GetCharacters() const { return characters; }
    const std::vector<WorldEntry>& GetWorlds() const { return worlds; }
    // The character each row shows (its index in the lobby's list), in row order.
    const std::vector<int>& GetRowCharacters() const { return rowCharacters; }
    RvUI_Window_CharaSelect2* GetWindow() const;

private:
    void Construct();
    void SetWindowState(int32_t iState);
    void ShowMessage(int32_t iMessageId);
    void ShowError(int32_t iResult);
    void StartWait();
    void Post(RvTaskMessage* pkMessage);
    void OpenWindow();
    void CloseOwnWindow();
    bool TablesLoaded(bool& bFound) const;

    void OnWorldList(const RvTaskMessage& kMessage);
    void OnCharacterList(const RvTaskMessage& kMessage);
    void OnServerAddress(const RvTaskMessage& kMessage);
    void OnTicketOffer(const RvTaskMessage& kMessage);
    void OnWindowEvent(int32_t iValue, int32_t iKind);
    void Select(int iIndex);
    void PressButton(int iButton);
    void BackFromCreation();
    void BuildList();
    void RebuildChannelIds(int iWorld);
    int WorldIndexOf(int iWorldId) const;
    void EnterStep0();
    void EnterStep2();
    void EnterStep3();

    uint32_t timerStart;
    uint32_t refreshStart;
    bool silentRefresh;
    std::unique_ptr<RvCharaSelectStage> stage;
    int32_t window;
    int state;
    std::vector<CharacterListEntry> characters;
    std::vector<WorldEntry> worlds;
    int32_t listTime;
    uint8_t listCount;
    int selectedCharacter;
    int selectedWorld;
    int selectedChannel;
    bool keepSelection;
    bool keepMessage;
    bool startPending;
    std::vector<int> channelIds;
    std::vector<int> rowCharacters;
};
