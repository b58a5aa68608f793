#pragma once
// The player's own party board notice (types 132 invite board and 133 aspire board, window 300): a purpose, a play
// style, a playing time and a comment, posted as the board's register request (540 invite, 570 aspire). The lookup
// lists come from the search task once it has them; the post button stays disabled until they are copied and while
// the player holds an entry on either board. The two tasks are one design with the board's values.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/tasks/RvBoardWindowTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvPartyBoardRecords.h"

#include <cstdint>
#include <list>
#include <vector>

class RvTaskMessage;
class RvUI_Window_PTEntry;

class RvInterfacePartyEntryTask : public RvBoardWindowTask<RvUI_Window_PTEntry>
{
public:
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PT_ENTRY;

    enum StateFlag : uint16_t
    {
        FLAG_PURPOSES200_COPIED = 0x0001,
        FLAG_CHANNELS_COPIED = 0x0002,
        FLAG_PURPOSES_COPIED = 0x0004,
        FLAG_PLAY_STYLES_COPIED = 0x0008,
        FLAG_PURPOSES200_RETRY = 0x0010,
        FLAG_CHANNELS_RETRY = 0x0020,
        FLAG_PURPOSES_RETRY = 0x0040,
        FLAG_PLAY_STYLES_RETRY = 0x0080,
        FLAG_POSTED = 0x0100,
        FLAG_ENTRY_HELD = 0x0200,
    };

    ~RvInterfacePartyEntryTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetMode() const { return mode; }
    uint16_t GetStateFlags() const { return flags; }

protected:
    RvInterfacePartyEntryTask(int32_t iTypeId, const char* pcName, int32_t iMode, uint32_t uiPostCode);

private:
    void CloseAndEnd();
    void FillForm();
    void CopyPurposes200();
    void CopyChannels();
    void CopyPurposes();
    void CopyPlayStyles();
    void Post();

    int32_t mode;
    uint32_t postCode;
    uint16_t flags = 0;
    std::vector<PartyBoardChannel> channels;
    std::list<PartyBoardText200> purposeNames200;
    std::list<PartyBoardText192> purposeNames;
    std::list<PartyBoardText192> playStyleNames;
};

class RvInterfacePartyEntryInviteTask : public RvInterfacePartyEntryTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE;
    RvInterfacePartyEntryInviteTask()
        : RvInterfacePartyEntryTask(TYPE_ID, "RvInterfacePartyEntryInviteTask", PARTY_BOARD_INVITE, 540)
    {
    }
};

class RvInterfacePartyEntryAspireTask : public RvInterfacePartyEntryTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE;
    RvInterfacePartyEntryAspireTask()
        : RvInterfacePartyEntryTask(TYPE_ID, "RvInterfacePartyEntryAspireTask", PARTY_BOARD_ASPIRE, 570)
    {
    }
};
