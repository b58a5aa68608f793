#pragma once
// The title screen's task (type 86, "InterfaceTitle"): the opening sequence, the log-in form (264) with the
// logo (265) and the notice box (455), the remembered user id, the lobby connection it starts and the
// authentication it asks of it, the error texts of a refused login and the hand-over to the character scene.
// It reads the UI events of its screen itself and empties the queue every frame.
//
// Messages: takes 6 (2D draw), 138 (lobby connection result) and 152 (login result); posts 14 at its first
// run, 31 (screen fade-in), 142 (account and password), 1 (the program closes) and 5 to the title scene (87).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvTitleOpening.h"

#include <cstddef>
#include <cstdint>
#include <string>

class RvUI_Window_Title;

class RvInterfaceTitle : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TITLE;
    static constexpr int32_t TITLE_SCENE_TYPE = RV_TASK_TYPE_TITLE_SCENE;
    static constexpr int32_t GAME_INFO_TYPE = RV_TASK_TYPE_GAME_INFO;
    static constexpr int32_t LOBBY_TYPE = RV_TASK_TYPE_LOBBY_NETWORK;
    static constexpr int32_t NETWORK_TYPE = RV_TASK_TYPE_NETWORK;
    static constexpr int32_t USER_INFO_TYPE = RV_TASK_TYPE_USER_INFO;
    static constexpr int32_t TITLE_WINDOW = RV_WINDOW_TITLE;
    static constexpr int32_t LOGO_WINDOW = RV_WINDOW_TITLE_LOGO;
    static constexpr int32_t MESSAGE_WINDOW = RV_WINDOW_SYSTEM_MSG_0;
    static constexpr const char* USER_ID_FILE = "Interface/IFSaveUserID.bin";
    static constexpr size_t USER_ID_RECORD = 64;
    static constexpr size_t USER_ID_READ = 32;
    static constexpr float CLIENT_VERSION = 1.207f;
    static constexpr uint32_t NO_TIMER = 0xFFFFFFFFu;
    static constexpr uint32_t ACCEPTED_WAIT_MS = 4000;
    static constexpr uint32_t EXIT_WAIT_MS = 2000;
    static constexpr uint32_t REFUSED_WAIT_MS = 15000;
    static constexpr int32_t REFUSED_WITH_WAIT = -17;

    enum State
    {
        STATE_INTRO = 0,
        STATE_INPUT = 1,
        STATE_ACCEPTED = 2,
        STATE_EXITING = 3,
        STATE_REFUSED = 4,
        STATE_HAND_OVER = 5,
    };

    RvInterfaceTitle();
    ~RvInterfaceTitle() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The client message shown for a lobby result.
    static int32_t ErrorTextId(int32_t iResult);
    // Blanks and tabs dropped at the front, blanks, tabs, CR and LF at the end.
    static void Trim(char* pcText);
    // The saved-id file's first bytes (at most USER_ID_READ are read, up to a NUL): whether the id is kept (the
    // number before the comma), and the id (between the first comma and the next; empty when not kept).
    static bool ParseUserIdRecord(const char* pcBytes, size_t uiSize, std::string& kId);

    int GetState() const { return state; }
    uint32_t GetTimerStart() const { return timerStart; }
    bool IsLoginPending() const { return loginPending; }
    KvTitleIntroSequence& GetIntro() { return intro; }
    RvUI_Window_Title* GetTitleWindow() const;

private:
    void HandleIntroStage();
    void HandleButtonEvents();
    void HandleButton(int32_t iSourceWindow, int32_t iValue);
    void ConnectToLobby();
    void SendCredentials();
    void OnConnectResult(int32_t iResult);
    void OnLoginResult(int32_t iResult);
    void Refuse(int32_t iResult);
    void ShowMessage(int32_t iMessageId);
    void SetInputState(int iFlags);
    void SaveUserId();
    void LoadUserId();
    void OpenWindow(int32_t iWindowId);
    void CloseWindow(int32_t iWindowId);
    void EndLobby();
    uint8_t GameInfoStage(bool& bFound) const;

    int state;
    uint32_t timerStart;
    int prevIntroStage;
    KvTitleIntroSequence intro;
    int32_t titleWindow;
    int32_t logoWindow;
    int32_t messageWindow;
    bool loginPending;
};
