#pragma once
// One conversation with one bazaar stall (type 101, "RvInterfaceBazaar"): it decides from the stall's state and the
// player's own bazaar whether the player visits someone else's stall (the items in the shop window, bought through
// the purchase confirmation, tried on in the fitting window) or sets up and runs their own (the terms, the clerk,
// the fifteen slots priced on the keypad, the inventory to place from, the comment). The own bazaar's record is the
// player data's; this task reads it for every refresh and keeps only the visited stall's items itself.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvWorldTables.h"
#include "client/game/records/RvItemRecord.h"
#include "client/graphics/KvNPC.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

class KvDevil;
class KvCharacter;
class RvPlayerData;
struct RvPickKey;
class RvTaskMessage;
class RvTaskMessage956;
class RvUnitStatus;
struct BazaarSlotView;
struct ShopItemView;

// One slot of a bazaar (the visited one here, the own one in the player data): the owned-item record with the
// price in m_amount, the state in m_state (0 on sale, 1 left over, 2 sold, 254 placed but not registered) and the
// time a sold entry stays in m_time. Its attribute block: durabilityShown is m_durability, durabilityRaw
// m_durabilityRaw, durabilityMax m_valueA; enchant1 and enchant2 are m_enchantIds[0] and [1].
using BazaarExhibitEntry = RvItemRecord;
// A row of BazaarClerkNPCData: clerk id, human-NPC id, motion id, the greeting, thanks and inventory-full texts.
using BazaarClerkRecord = RvBazaarClerkNPCDataRecord;

// The three values reply 470 carries for an item; the third is the reference price shown.
struct BazaarPriceInfo
{
    int32_t values[3] = {0, 0, 0};
};

class RvInterfaceBazaarTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_BAZAAR;
    static constexpr const char* TASK_NAME = "InterfaceBazaar";
    static constexpr int32_t FITTING_TYPE = RV_TASK_TYPE_INTERFACE_SHOP_FITTING;
    static constexpr int32_t CLOSE_DIALOG_TYPE = RV_TASK_TYPE_INTERFACE_YES_NO_WIDE;
    static constexpr int SLOTS = 15;
    static constexpr int INVENTORY_SLOTS = 50;
    static constexpr int32_t LOG_CHANNEL = 12;

    enum Mode
    {
        MODE_UNDECIDED = 0,
        MODE_SETUP = 1,
        MODE_CLERK = 2,
        MODE_RUNNING = 3,
        MODE_VISIT = 4,
        MODE_ENDING = 5,
    };
    enum BalloonText
    {
        BALLOON_NONE = -1,
        BALLOON_GREETING = 0,
        BALLOON_THANKS = 1,
        BALLOON_FULL = 2,
    };

    explicit RvInterfaceBazaarTask(int32_t iStallId = 0);
    explicit RvInterfaceBazaarTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceBazaarTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    virtual void OnWindowClosed(const RvTaskMessage& kMessage);
    virtual void OnControlEvent(const RvTaskMessage& kMessage);
    virtual void OnWindowNotify(const RvTaskMessage& kMessage);

    int32_t GetMode() const { return mode; }
    int32_t GetStallId() const { return stallId; }
    int32_t GetSelectedLine() const { return selectedLine; }
    int32_t GetPendingPurchaseSlot() const { return pendingPurchaseSlot; }
    int32_t GetBalloonText() const { return balloonText; }
    int32_t GetMinutesLeft() const { return minutesLeft; }
    int32_t GetSelectedInventorySlot() const { return selectedInventorySlot; }
    int32_t GetSelectedBazaarSlot() const { return selectedBazaarSlot; }
    int32_t GetClerkIndex() const { return clerkIndex; }
    const BazaarClerkRecord* GetClerk() const { return clerk; }
    const std::map<int32_t, BazaarExhibitEntry>& GetVisitedItems() const { return visitedItems; }
    const std::map<int8_t, int32_t>& GetTriedOn() const { return triedOn; }
    bool IsRequestPending() const { return requestPending != 0; }
    size_t GetNoticeCount() const { return notices.size(); }

    // The first inventory index 0-49 without an entry; -1 when all are taken.
    static int32_t FirstFreeInventorySlot(const RvUnitStatus& kStatus);
    // Whether the player meets the item's gender, alignment and level bytes (the list rule adjusts the level
    // limits by the enchantments' level bytes; the purchase rule reads the item's own bytes only).
    static uint8_t IsUsableInList(const BazaarExhibitEntry& kEntry, const RvUnitStatus& kStatus);
    static uint8_t IsUsableToBuy(const BazaarExhibitEntry& kEntry, const RvUnitStatus& kStatus);
    // Clerk ids a zone offers.
    static bool IsClerkAllowedInZone(int32_t iClerkId, int32_t iZoneId);
    // The smaller of the asked amount (-1: 50000) and the proceeds.
    static int32_t CollectAmount(int32_t iAsked, int32_t iProceeds);

private:
    struct Notice
    {
        int32_t text;
        bool endsTask;
    };

    void Reset();
    void EndTask(bool bCancelled);
    void ShowNotice(int32_t iText, bool bEndsTask);
    void OnNoticeClosed();
    bool Post(RvTaskMessage* pkMessage, int32_t iTypeId);
    void PostToAll(RvTaskMessage* pkMessage);
    float Now() const;
    RvUnitStatus* Status() const;
    RvPlayerData* Data() const;
    int32_t ZoneId() const;
    bool IsOwnStall() const;
    bool IsOwnOpen() const;
    void MarkInventoryFree();

    // The stall's entry in its market unit's stall map (the event scene's unit, else the market unit holding it).
    RvPickKey* FindStall();
    // Visiting and buying.
    void StallDecision();
    void BeginVisit();
    void OnContents(const RvTaskMessage& kMessage);
    void FillShopWindow();
    void FillView(ShopItemView& kView, const BazaarExhibitEntry& kEntry, bool bForList) const;
    void BuyCommand();
    void ConfirmClosed(int32_t iResult);
    void OnPurchaseResult(const RvTaskMessage& kMessage);
    void OnEntryGone(int32_t iSlot);
    void TryOn();
    void OnStallChanged(const RvTaskMessage& kMessage);
    void RefreshShopInventory();
    void RefreshBalloon();
    void PlaceBalloon();
    void FrameCamera();
    bool PendingNoticeEnds() const;

    // The own bazaar.
    void BeginSetup();
    void OnTerms(const RvTaskMessage& kMessage);
    void AcceptTerms();
    void Resume();
    void BeginClerkChoice();
    void StepClerk(int iDirection);
    void DecideClerk();
    void OnClerkFixed(int32_t iResult);
    void ShowClerk();
    void OpenManagement();
    void OnRecordRefreshed();
    void RecomputeSaleTimes();
    void Countdown();
    void RefreshClerkText();
    void RefreshInventoryList();
    void RefreshInventorySelection();
    void RefreshComment();
    void RefreshSlotList();
    void RefreshSelectedSlot();
    void RefreshRemaining();
    void PlaceItem(int32_t iInventory, int32_t iSlot);
    void ActOnEntry(int32_t iSlot, int32_t iInventory);
    void TakeBack(int32_t iSlot, int32_t iInventory);
    void Collect(int32_t iSlot, int32_t iInventory, int32_t iAmount);
    void ApplyPrice();
    void CancelPrice();
    void FinishComment();
    void AskClose();
    void OnCloseAnswer(int32_t iAnswer);
    void OnClosed(int32_t iResult);
    void OnOwnControl(const RvTaskMessage956& kEvent, int32_t iWindowId);
    void OpenDetail(int32_t iSlot, int32_t iSourceKind);
    void RemoveUnregistered();
    void RemoveOwnModel();

    int32_t npcUnitId = 0;
    int32_t stallId = 0;
    NiPoint3 stallPosition;
    NiPoint3 stallDirection;
    int32_t mode = MODE_UNDECIDED;
    uint8_t refreshClerkText = 0;
    uint8_t refreshInventoryList = 0;
    uint8_t refreshInventorySelection = 0;
    uint8_t refreshComment = 0;
    uint8_t refreshSlotList = 0;
    uint8_t refreshSelectedSlot = 0;
    uint8_t refreshRemaining = 0;
    uint8_t refreshShopList = 0;
    uint8_t refreshBalloon = 0;
    int32_t setupSeconds = -1;
    int32_t setupFee = -1;
    uint8_t clerkChosen = 0;
    int32_t clerkIndex = -1;
    const BazaarClerkRecord* clerk = nullptr;
    KvCharacter* clerkModel = nullptr;
    uint8_t clerkModelOwned = 0;
    uint8_t cameraPending = 0;
    uint8_t feePending = 0;
    uint8_t closeRequested = 0;
    uint8_t closed = 0;
    int32_t selectedInventorySlot = -1;
    int32_t selectedBazaarSlot = -1;
    int32_t selectedLine = -1;
    int32_t pendingPurchaseSlot = -1;
    int32_t minutesLeft = -1;
    float expiryTime = -1.0f;
    float latestSaleWait = -1.0f;
    std::string visitedTitle;
    std::map<int32_t, BazaarExhibitEntry> visitedItems;
    std::map<int32_t, int32_t> lineToSlot;
    std::string comment;
    std::map<int64_t, BazaarPriceInfo> priceInfo;
    int32_t balloonWindow = 0;
    int32_t balloonText = BALLOON_NONE;
    NiPoint3 balloonAnchor;
    int32_t balloonX = -1;
    int32_t balloonY = -1;
    std::list<Notice> notices;
    std::map<int8_t, int32_t> triedOn;
    uint8_t requestPending = 0;
    uint8_t refreshShopInventory = 1;
    KvDevilPtr ownedClerk;
};
