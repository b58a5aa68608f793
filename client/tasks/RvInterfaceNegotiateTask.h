#pragma once
// The negotiation talk lines (type 78, a standing process of the game scene): when the player uses a
// negotiation skill (117) a line of the player's talk group goes to announcement window 202, and when the skill
// execution reports what a unit says (118) a line of that unit's group goes to window 203. The lines come from
// the battle talk table, which the task loads from "BinaryData/Shield/" and owns; each request draws one of the
// matching lines at random.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/FileCipherContext.h"

#include <cstdint>
#include <string>
#include <vector>

class RvCBattleTalkTable;

class RvInterfaceNegotiateTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_NEGOTIATE;
    static constexpr const char* TASK_NAME = "InterfaceNegotiate";
    static constexpr int32_t PLAYER_WINDOW = RV_WINDOW_ANNOUNCE_1;
    static constexpr int32_t UNIT_WINDOW = RV_WINDOW_ANNOUNCE_2;
    static constexpr int32_t DIRECTOR_WINDOW = RV_WINDOW_ANNOUNCE2_2;
    static constexpr uint32_t MSG_PLAYER_SKILL = RV_TMES_PLAYER_TALK_SKILL;
    static constexpr uint32_t MSG_UNIT_TALK = 118;
    static constexpr uint32_t MSG_INTERFACE_STARTED = RV_TMES_INTERFACE_STARTED;
    static constexpr int32_t FALLBACK_SKILL = 5602;
    // The announcement text buffer, in UTF-16 units with its terminator.
    static constexpr size_t ANNOUNCE_TEXT_UNITS = 2048;
    static constexpr uint32_t DATA_BUFFER_SIZE = 0x6400000;
    static constexpr uint32_t SCHEMA_BUFFER_SIZE = 0x100000;
    static constexpr size_t TEXT_UNITS = 2048;
    static constexpr int LOG_CHANNEL = 1;
    static constexpr const char* TABLE_FILE = "CBattleTalk.bin";
    static constexpr const char* SCHEMA_FILE = "TalkMessageDataFormat.txt";

    RvInterfaceNegotiateTask();
    ~RvInterfaceNegotiateTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Each gives false when it showed nothing (a window, the player or the unit missing).
    bool ShowPlayerTalk(int32_t iSkillId);
    bool ShowUnitTalk(int32_t iUnitId, int32_t iValue, int32_t iSituation);
    bool ShowAnnounce(int32_t iWindowId, const std::string& kText);
    void EnsureWindows();

    const RvCBattleTalkTable* GetTable() const { return table; }
    // The line last given to an announcement window and that window's id (0 before the first).
    const std::string& GetLastLine() const { return lastLine; }
    int32_t GetLastWindow() const { return lastWindow; }

private:
    // The decrypted copy of the file (kept until the task ends), or null.
    unsigned char* LoadShieldFile(unsigned char* pucWork, uint32_t uiWorkSize, const FileCipherContext& kCipher,
                                  const char* pcName, uint32_t* puiSize);
    void FreeFileCopies();

    std::vector<unsigned char*> fileCopies;
    RvCBattleTalkTable* table = nullptr;
    std::string lastLine;
    int32_t lastWindow = 0;
};
