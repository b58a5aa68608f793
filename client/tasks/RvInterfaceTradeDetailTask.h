#pragma once
// One trade-board offer in full (type 121, "RvInterfaceTradeDetail", window 307). The search and own-offers tasks
// open it with the request of MakeOpenRequest (846, interface 49) or, while it runs, show another offer with
// RvTradeDetailMessage (894). Another player's offer is asked for once (689 sell / 659 buy) and shown 0.5 s after
// its detail arrived (696 / 666); an own offer already holds its detail. From the window the player writes to the
// poster (the message task, interface 52) or withdraws an own offer (692 / 662).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/game/records/RvTradeBoardRecords.h"
#include "client/tasks/RvBoardDetailTask.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;
class RvUI_Window_TradeDetail;

class RvInterfaceTradeDetailTask : public RvBoardDetailTask<RvUI_Window_TradeDetail>
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE_DETAIL;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE_DETAIL;
    static constexpr int32_t INTERFACE_NUMBER = RV_INTERFACE_TRADE_DETAIL;
    static constexpr int32_t MESSAGE_TASK_TYPE = RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE;
    static constexpr int32_t MESSAGE_INTERFACE_NUMBER = RV_INTERFACE_TRADE_MESSAGE;
    static constexpr uint8_t OWN_OFFER = 1;
    static constexpr uint8_t OTHER_OFFER = 2;
    static constexpr int32_t MASK_OWN = 4;
    static constexpr int32_t MASK_OTHER_UNKNOWN = 6;
    static constexpr int32_t MASK_OTHER = 2;

    enum StateFlag : uint16_t
    {
        FLAG_REQUESTED = BOARD_FLAG_REQUESTED,
        FLAG_DETAIL_PRESENT = BOARD_FLAG_DETAIL_PRESENT,
        FLAG_ACCOUNT_COPIED = 0x04,
        FLAG_CHOICES_COPIED = 0x08,
        FLAG_ACCOUNT_RETRY = 0x10,
        FLAG_CHOICES_RETRY = 0x20,
    };

    // The 846 request that opens the detail (param 2 the entry id, then the board kind and the ownership).
    static RvTaskMessage* MakeOpenRequest(int32_t iEntryId, uint8_t ucBoardKind, uint8_t ucOwnership);
    // The 846 request that opens the message task for an entry (param 2 the entry id, then the board kind).
    static RvTaskMessage* MakeMessageTaskRequest(int32_t iEntryId, uint8_t ucBoardKind);

    RvInterfaceTradeDetailTask(int32_t iEntryId, uint8_t ucBoardKind, uint8_t ucOwnership);
    // From the open request; anything else gives an empty task that shows nothing.
    explicit RvInterfaceTradeDetailTask(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override;

    uint8_t GetBoardKind() const { return kind; }

private:
    void ShowArrivedDetail() override;
    bool ReadShowMessage(const RvTaskMessage& kMessage) override;
    void CopyFromSearchTask();
    void RequestDetail();
    void UpdateOwnership();
    void ShowDetail();
    const TradeOffer* SourceOffer() const;
    const TradeOffer* SearchResult() const;
    void SetMask(int32_t iMask);

    std::vector<TradeAccountCharacter> accountCharacters;
    std::vector<TradeName> choiceTexts;
};
