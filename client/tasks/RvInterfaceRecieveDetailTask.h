#pragma once
// The six detail tasks of the received-offers board (types 126-131): one reply in its detail window (296 sell, 297
// buy, 294 party, 295 party entry, 292 clan, 293 clan entry). A received reply is asked for from the server when
// its detail has not come yet and is then answered (accepted, or refused on the party and clan boards; on the
// trade boards the first button turns to the chat with the sender's name); a sent reply can be withdrawn. The
// list task (125) opens the tasks and re-targets an open one with 897.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RecieveDetail.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;
struct RvReceivedMessageRecord;
struct RvSentMessageRecord;

// What tells one detail task from another.
struct RvRecieveDetailFamily
{
    int32_t iTypeId;
    const char* pcClassName;
    int32_t iWindowId;
    int32_t iKind;  // the header's kind, 0-5
    int iBoard;     // the board of the player data's lists (the search-list task's board order)
    uint32_t uiDetailRequest;
    uint32_t uiDetailReply;
    uint32_t uiAnswer;
    uint32_t uiWithdraw;
};

class RvInterfaceRecieveDetailTask : public RvTask
{
public:
    static constexpr uint32_t RETARGET = 897;

    enum Flag : uint16_t
    {
        FLAG_REQUESTED = 0x01,
        FLAG_FILL_PENDING = 0x02,
    };

    // The entry id and mode of the 846 that opens the task (param2 and its first value).
    RvInterfaceRecieveDetailTask(const RvRecieveDetailFamily& kFamily, const RvTaskMessage* pkRequest);
    ~RvInterfaceRecieveDetailTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    const RvRecieveDetailFamily& GetFamily() const { return family; }
    uint16_t GetFlags() const { return flags; }
    int32_t GetEntryId() const { return entryId; }
    uint8_t GetMode() const { return mode; }

private:
    RvUI_Window_RecieveDetail* Window() const;
    bool Trade() const { return family.iKind >= 4; }
    const RvReceivedMessageRecord* FindReceived() const;
    const RvSentMessageRecord* FindSent() const;
    void RequestOrShow();
    void Fill();
    void HandToWindow(const RecieveDetailHeader& kHeader, uint32_t uiItemId, const char* pcComment);
    void Answer(int32_t iFlag);
    void Withdraw();
    void ChatWithSender();
    void CloseAndEnd();
    void OnButton(int32_t iButton);

    const RvRecieveDetailFamily& family;
    int32_t windowHandle = 0;
    RvUI_Window_RecieveDetail* window = nullptr;
    uint16_t flags = 0;
    float timerDue = 0.0f;
    uint8_t timerArmed = 0;
    uint8_t timerActive = 0;
    int32_t entryId = -1;
    uint8_t mode = 0;
};

// The members of the family by their kind: 0 clan, 1 clan entry, 2 party, 3 party entry, 4 sell, 5 buy.
const RvRecieveDetailFamily& RvRecieveDetailFamilyOfKind(int iKind);

template <int Kind> class RvInterfaceRecieveDetailTaskOf : public RvInterfaceRecieveDetailTask
{
public:
    static constexpr int32_t TYPE_ID = Kind == 0   ? RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN
                                       : Kind == 1 ? RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY
                                       : Kind == 2 ? RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY
                                       : Kind == 3 ? RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY
                                       : Kind == 4 ? RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL
                                                   : RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY;
    explicit RvInterfaceRecieveDetailTaskOf(const RvTaskMessage* pkRequest = nullptr)
        : RvInterfaceRecieveDetailTask(RvRecieveDetailFamilyOfKind(Kind), pkRequest)
    {
    }
};

using RvInterfaceRecieveDetailClanTask = RvInterfaceRecieveDetailTaskOf<0>;
using RvInterfaceRecieveDetailClanEntryTask = RvInterfaceRecieveDetailTaskOf<1>;
using RvInterfaceRecieveDetailPartyTask = RvInterfaceRecieveDetailTaskOf<2>;
using RvInterfaceRecieveDetailPartyEntryTask = RvInterfaceRecieveDetailTaskOf<3>;
using RvInterfaceRecieveDetailSellTask = RvInterfaceRecieveDetailTaskOf<4>;
using RvInterfaceRecieveDetailBuyTask = RvInterfaceRecieveDetailTaskOf<5>;
