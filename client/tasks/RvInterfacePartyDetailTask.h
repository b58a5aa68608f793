#pragma once
// One party board entry in full (type 135, "RvInterfacePartyDetailTask", window 301). The search task opens it with
// the request of MakeOpenRequest (846, interface 63) or, while it runs, shows another entry with RvPartyDetailMessage
// (898). Another player's entry is asked for once (539 invite / 569 aspire) and shown 0.5 s after its details
// arrived (546 / 576); the own entry already holds them. The lines use the search task's purpose and play-style
// names, copied once it has them. From the window the player writes to the poster (the message task, interface 66)
// or withdraws the own entry (542 / 572).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/game/records/RvPartyBoardRecords.h"
#include "client/tasks/RvBoardDetailTask.h"

#include <cstdint>
#include <list>
#include <vector>

class RvUI_Window_PTDetail;
struct RvSearchListRecord;

class RvInterfacePartyDetailTask : public RvBoardDetailTask<RvUI_Window_PTDetail>
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTY_DETAIL;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PT_DETAIL;
    static constexpr int32_t INTERFACE_NUMBER = RV_INTERFACE_PARTY_DETAIL;
    static constexpr int32_t MESSAGE_TASK_TYPE = RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE;
    static constexpr int32_t MESSAGE_INTERFACE_NUMBER = RV_INTERFACE_PARTY_MESSAGE;
    static constexpr uint8_t MODE_INVITE = PARTY_BOARD_INVITE;
    static constexpr uint8_t MODE_ASPIRE = PARTY_BOARD_ASPIRE;
    static constexpr uint8_t OWN_ENTRY = PARTY_BOARD_OWN_ENTRY;
    static constexpr uint8_t OTHER_ENTRY = PARTY_BOARD_OTHER_ENTRY;
    static constexpr int32_t TEXT_TIME = 26121;

    enum StateFlag : uint16_t
    {
        FLAG_REQUESTED = BOARD_FLAG_REQUESTED,
        FLAG_DETAILS_PRESENT = BOARD_FLAG_DETAIL_PRESENT,
        FLAG_CHANNELS_COPIED = 0x0004,
        FLAG_PURPOSES_COPIED = 0x0008,
        FLAG_PLAY_STYLES_COPIED = 0x0010,
        FLAG_CHANNELS_RETRY = 0x0020,
        FLAG_PURPOSES_RETRY = 0x0040,
        FLAG_PLAY_STYLES_RETRY = 0x0080,
        FLAG_MESSAGE_SENT = 0x0100,
        FLAG_NOT_FILLED = 0x0200,
        FLAG_PARTY_LEADER = 0x0400,
        FLAG_PARTY_MEMBER = 0x0800,
    };

    // The 846 request that opens the detail (param 2 the entry id, then the mode and the ownership).
    static RvTaskMessage* MakeOpenRequest(int32_t iEntryId, uint8_t ucMode, uint8_t ucOwnership);
    // The 846 request that opens the message task for an entry (param 2 the entry id, then the mode).
    static RvTaskMessage* MakeMessageTaskRequest(int32_t iEntryId, uint8_t ucMode);

    RvInterfacePartyDetailTask(int32_t iEntryId, uint8_t ucMode, uint8_t ucOwnership);
    // From the open request; anything else gives a task without an entry, which shows nothing.
    explicit RvInterfacePartyDetailTask(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override;

    uint8_t GetMode() const { return kind; }

private:
    void ShowArrivedDetail() override;
    bool ReadShowMessage(const RvTaskMessage& kMessage) override;
    void CopyChannels();
    void CopyPurposes();
    void CopyPlayStyles();
    void RequestDetails();
    void CheckOwnership();
    void FillWindow();
    const RvSearchListRecord* CachedEntry() const;
    void SetButtons(int32_t iMask);

    std::vector<PartyBoardChannel> channels;
    std::list<PartyBoardText192> purposeNames;
    std::list<PartyBoardText192> playStyleNames;
};
