#pragma once
// The chat (type 44): sends what the player types on one of five channels, shows received chat,
// whispers and system texts as lines of the chat window, keeps the input history and the recent
// whisper partners ("Interface/IFSaveTell.bin", per world and character), drives the chat
// window's tabs, the option window, the emote menu, the daily chat log and the chat options
// ("Interface/IFSaveChatOpt.bin"), and the speech balloons over speaking units.
//
// Sources: messages, sending and showing in RvInterfaceChatTask.cpp; the option, log and whisper
// files in RvInterfaceChatTaskFiles.cpp; keys, tabs and menus in RvInterfaceChatTaskInput.cpp;
// balloons in RvInterfaceChatTaskBalloons.cpp.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvChatFiles.h"
#include "client/game/RvPartBalloonService.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class RvChatWindowOps;
class RvPlayerData;
class RvUnitStatus;
class RvTaskMessage;

class RvInterfaceChatTask : public RvTask, public RvPartBalloonService
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_CHAT;
    static constexpr const char* TASK_NAME = "RvInterfaceChatTask";
    static constexpr int32_t CHAT_WINDOW = RV_WINDOW_CHAT;
    static constexpr int32_t OPTION_WINDOW = RV_WINDOW_CHAT_OPTION;
    static constexpr int32_t POPUP_WINDOW = RV_WINDOW_POPUP_MENU;
    static constexpr int32_t BALLOON_WINDOW = RV_WINDOW_SPEECH_BALLOON;
    static constexpr int OPTION_COUNT = RvChatOptions::COUNT;
    static constexpr int HISTORY_SIZE = 10;
    static constexpr int WHISPER_NAMES = 7;
    static constexpr size_t NAME_FIELD = 33;
    static constexpr int MAX_RECORDS = 255;
    static constexpr size_t BALLOON_TEXT_BYTES = 767;
    static constexpr const char* WHISPER_FILE = "Interface/IFSaveTell.bin";

    struct HistoryEntry
    {
        int32_t iChannel = -1;
        std::string kText;
        std::string kTarget;
    };
    struct WhisperName
    {
        std::string kName;
        int32_t iUses = 0;
    };
    // A record of the whisper-name file.
    struct WhisperRecord
    {
        uint8_t ucWorldId = 0;
        std::string kCharacter;
        std::vector<std::string> kNames;
    };
    struct Balloon
    {
        int32_t iWindowHandle = 0;
        int32_t iUnitId = 0;
        int32_t iPart = -1;
        uint32_t uiExpiry = 0;
        uint32_t uiNextStep = 0;
        uint32_t uiInterval = 0;
        int16_t sRevealed = 1;
        uint8_t ucReveal = 0;
        uint8_t ucLoop = 0;
        std::string kText;
        int32_t iLastX = -1;
        int32_t iLastY = -1;
    };

    RvInterfaceChatTask();
    ~RvInterfaceChatTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Chat lines and the chat window.
    void ShowLine(const char* pcText, int32_t iLineKind, bool bHighlight);
    void SelectTab(int32_t iTab);
    void SetMessageText(const char* pcText);
    void SetPartEnabled(int32_t iIndex, bool bOn);
    bool SendChat(int32_t iChannel, const char* pcText, const char* pcTarget);
    void ShowReceivedChat(int32_t iKind, const char* pcSender, const char* pcText, int32_t iGroupId);
    void ShowSystemText(const char* pcText, int32_t iCategory);
    bool AddWhisperName(const char* pcName);

    // The options, the log (the in-game options switch it with GetChatLog().SetLogging) and
    // the whisper file.
    RvChatOptions& GetChatOptions() { return m_kOptions; }
    RvChatLog& GetChatLog() { return m_kLog; }
    void ApplyOptions();
    bool LoadWhisperNames();
    bool SaveWhisperNames();
    // The whisper-name file's records from its bytes: counts of one byte, names up to the first NUL
    // of their 33-byte field (a field without one gives its first 32 bytes); reading stops at the
    // first record that does not fit.
    static std::vector<WhisperRecord> ParseWhisperFile(const uint8_t* pucData, size_t stSize);
    static std::string WriteWhisperFile(const std::vector<WhisperRecord>& kRecords);

    // Keys, tabs and menus.
    void UpdateKeys();
    void RefreshTab2();
    void RefreshTab3();
    void BrowseHistory();
    void OnWindowButton(int32_t iWindowHandle, int32_t iValue);
    bool OpenEmoteMenu();
    void CloseEmoteMenu();
    void OnFullScreenEvent(int32_t iEnd, int32_t iPart5Off);

    // Speech balloons.
    bool SayBalloon(const char* pcName, const char* pcText, uint32_t uiDuration, bool bReveal, uint32_t uiInterval,
                    bool bLoop);
    bool SayBalloonById(int32_t iUnitId, const char* pcText, uint32_t uiDuration, bool bReveal, uint32_t uiInterval,
                        bool bLoop);
    bool SetPartBalloon(int32_t iUnitId, int32_t iPart, const char* pcText) override;
    void RemoveBalloon(int32_t iUnitId, int32_t iPart) override;
    bool UpdateBalloons();

    // State, for those who look.
    const std::deque<HistoryEntry>& GetHistory() const { return m_kHistory; }
    const std::vector<WhisperName>& GetWhisperNames() const { return m_kWhisperNames; }
    const std::vector<WhisperRecord>& GetOtherWhisperLists() const { return m_kOtherLists; }
    const std::vector<Balloon>& GetBalloons() const { return m_kBalloons; }
    bool IsTab2Enabled() const { return m_bTab2Enabled; }
    bool IsTab3Enabled() const { return m_bTab3Enabled; }
    bool IsEmoteMenuOpen() const { return m_bEmoteMenuOpen; }
    int32_t GetLineCounter() const { return m_iLineCounter; }
    int32_t GetHistoryPosition() const { return m_iHistoryPosition; }

private:
    RvChatWindowOps* ChatWindow() const;
    void AppendHistory(int32_t iChannel, const char* pcText, const char* pcTarget);
    void ShowTimedLine(std::string& kLine, int32_t iLineKind, bool bHighlight);
    void ResetChatWindow();
    void StepTab(int iStep);
    void CheckEmoteMenuClick();
    bool IsWindowShown(int32_t iHandle) const;
    bool BalloonServicesPresent() const;
    bool UnitAnchor(int32_t iUnitId, int32_t iPart, int32_t& iX, int32_t& iY, bool* pbNoPartNode) const;
    Balloon* FindBalloon(int32_t iUnitId, int32_t iPart, bool bCompareParts);
    void CloseBalloonWindow(const Balloon& kBalloon);
    void CloseAllBalloons();
    uint32_t Now() const;

    int32_t m_iLineCounter = 0;
    bool m_bTab2Enabled = false;
    bool m_bTab3Enabled = false;
    bool m_bTab2Pending = true;
    bool m_bTab3Pending = true;
    bool m_bEmoteMenuOpen = false;
    int32_t m_iPopupHandle = 0;
    int32_t m_iOptionHandle = 0;
    bool m_bChatWasMinimised = false;
    std::deque<HistoryEntry> m_kHistory;
    int32_t m_iHistoryPosition = -1;
    HistoryEntry m_kSavedInput;
    std::vector<WhisperName> m_kWhisperNames;
    std::vector<WhisperRecord> m_kOtherLists;
    uint8_t m_ucWorldId = 0;
    std::string m_kCharacterName;

    RvChatOptions m_kOptions;
    RvChatLog m_kLog;

    std::vector<Balloon> m_kBalloons;
};
