#pragma once
// The three-way fusion (type 155, "RvInterfaceTriUnion"): three players each put one devil into one of three
// source slots, the host's client computes what they fuse into, the host offers items to each guest, every
// guest agrees and the server performs the fusion. Windows 332 (with 333), 334, 335 and 336; requests 512-518
// go to the network task. The server decides who takes part and accepts or refuses every step.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/FusionPreviewRecord.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvUnionSceneStage.h"
#include "client/graphics/KvUnionViewStage.h"
#include "client/tasks/TriUnionSession.h"
#include "client/tasks/UnionCalculator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KvPolyMovieDirector;
class RvPlayerData;
class RvTaskManager;
class RvTaskMessage;
class RvUI_Window_TriUnion;
class RvUnitStatus;
struct TriUnionCandidateView;
struct TriUnionDevilView;
struct TriUnionResultView;

class RvInterfaceTriUnionTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRI_UNION;
    static constexpr const char* TASK_NAME = "RvInterfaceTriUnionTask";
    static constexpr int32_t SLOTS = 3;
    static constexpr uint8_t NONE = 255;
    static constexpr uint16_t MIN_LOYALTY = 4000; // a devil needs more than this
    static constexpr uint32_t PARTNER_DATA_INTERVAL_MS = 5000;
    static constexpr uint8_t ROLE_HOST = 1;
    static constexpr uint8_t ROLE_GUEST = 2;

    // The state flags, one bit each.
    enum Flag : uint32_t
    {
        PREVIEW_SHOWN = 1u << 0,
        PREVIEW_NOT_POSSIBLE = 1u << 1,
        MODEL_STAGE_READY = 1u << 2,
        PREVIEW_OPEN = 1u << 3,
        PREVIEW_REQUESTED = 1u << 4,
        PREVIEW_CLOSING = 1u << 5,
        RESULT_CONFIRMED = 1u << 6,
        REWARD_PHASE = 1u << 7,
        FUSION_REQUESTED = 1u << 8,
        REWARD_CHANGE_PENDING = 1u << 9,
        INVENTORY_REFRESH = 1u << 10,
        REWARD_MARKS_STALE = 1u << 11,
        REWARDS_DONE_SENT = 1u << 12,
        REWARDS_CANCELLED = 1u << 13,
        AGREEMENT_SENT = 1u << 14,
        REFUSED = 1u << 15,
        SCENE_PLAYING = 1u << 16,
        SCENE_READY = 1u << 17,
        PARTNER_DATA_READY = 1u << 18,
        PARTNER_DATA_WAITING = 1u << 19,
        JOIN_ACCEPTED = 1u << 20,
        SPECIAL_RESULT = 1u << 21,
        PLAN_DURING_SCENE = 1u << 22,
        CONFIRM_DURING_SCENE = 1u << 23,
        CLOSE_DURING_SCENE = 1u << 24,
        ENDING = 1u << 25,
        WINDOWS_OPEN = 1u << 26,
        CONFIRM_PHASE = 1u << 27,
        CONFIRM_WINDOW_SHOWN = 1u << 28,
        FUSION_FAILED = 1u << 29,
    };
    static constexpr uint32_t BUSY = FUSION_REQUESTED | REWARD_CHANGE_PENDING | REWARDS_DONE_SENT | AGREEMENT_SENT |
                                     REFUSED | ENDING | CLOSE_DURING_SCENE;

    explicit RvInterfaceTriUnionTask(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceTriUnionTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // ---- session data
    void AddParticipantId(int32_t iUnitId);
    int32_t GetParticipantId(int iIndex) const;
    uint8_t GetParticipantIndex(int32_t iUnitId) const;
    bool GetParticipant(int32_t iUnitId, TriUnionParticipant& kOut) const;
    bool GetDevil(int32_t iUnitId, int8_t cRow, TriUnionDevilEntry& kOut) const;
    bool FindDevil(int32_t iUnitId, int64_t llSerial, TriUnionDevilEntry& kOut) const;
    bool IsDevilEligible(int iParticipantIndex, int iRow) const;
    bool CanUseForSlot(int iParticipantIndex, int iSlot) const;
    // Slot, participant index and row of the next open choice; false when there is none.
    bool FindNextOpenChoice(int& iSlot, int& iParticipantIndex, int& iRow) const;
    int FindParticipantWithoutDevil() const;
    bool AllSlotsFilled() const;
    bool SetSlot(int iSlot, int32_t iUnitId, int iRow, bool bWaiting);
    bool FindOwnedItem(int64_t llSerial, RvItemRecord& kOut) const;
    bool FindOwnedItemByPlace(int iPlace, RvItemRecord& kOut) const;
    bool BuildResultEntry(int32_t iDevilId, TriUnionResultEntry& kOut) const;
    bool BuildOwnParticipant();

    // ---- results
    bool SetUpCalculator();
    bool CalculateResults();
    bool ShowPreview();
    // Kind 0: participant a's devil row b; 1: selection slot a; 2: confirmed slot a. Only a devil of loyalty above
    // 4000 gets a unit.
    bool BuildDetailUnit(int iKind, int iA, int iB);
    // The devil the partner devil task shows for the keys of kind 4.
    RvUnitData* GetDetailUnit() const { return detailUnit; }
    const std::vector<FusionPreviewRecord>& GetPreviews() const { return previews; }

    uint32_t GetFlags() const { return flags; }
    bool Has(uint32_t uiFlag) const { return (flags & uiFlag) != 0; }
    uint8_t GetRole() const { return role; }
    int32_t GetHostId() const { return hostId; }
    const std::vector<int32_t>& GetOrder() const { return order; }
    const TriUnionSourceSlot& GetSlot(int i) const { return slots[i >= 0 && i < SLOTS ? i : 0]; }
    const TriUnionSourceSlot& GetConfirmedSlot(int i) const { return confirmedSlots[i >= 0 && i < SLOTS ? i : 0]; }
    const std::vector<TriUnionResultEntry>& GetResults() const { return results; }
    const TriUnionRewardPage& GetRewardPage(int i) const { return rewardPages[i == 1 ? 1 : 0]; }
    uint8_t GetSelectedSlot() const { return selectedSlot; }
    uint8_t GetSelectedParticipant() const { return selectedParticipant; }
    uint8_t GetSelectedRow() const { return selectedRow; }
    const TriUnionResultEntry& GetConfirmedResult() const { return confirmedResult; }
    // The system message shown last (0: none yet).
    int32_t GetLastSystemMessage() const { return lastSystemMessage; }
    KvUnionSceneStage* GetSceneStage() const { return sceneStage.get(); }

private:
    RvTaskManager* Manager() const;
    void Post(RvTaskMessage* pkMessage) const;
    void PostTo(RvTaskMessage* pkMessage, int32_t iType) const;
    bool RefreshLinks();
    RvPlayerData* PlayerData() const;
    RvUnitStatus* PlayerStatus() const;
    int32_t OwnUnitId() const;
    void SystemMessage(int32_t iId, const char* pcText = nullptr) const;
    void Set(uint32_t uiFlag, bool bOn = true) { flags = bOn ? flags | uiFlag : flags & ~uiFlag; }

    void EnsurePartnerData();
    bool OpenSelectionWindows(bool bWaitingMarker);
    void RefreshSelectionWindows();
    void ShowSessionWindows();
    void AskToJoin();
    // The host's name: its participant's, the one it had when it left, or its unit's in the field.
    std::string HostName() const;
    void EndRequest();
    void EndTask();
    void CloseAllWindows();
    void EndDetailTasks();

    void OnCommand(int32_t iValue, int32_t iKind);
    void OnDevilChosen(int iRow);
    void OnSlotChosen(int iSlot);
    void OnParticipantChosen(int iIndex);
    void OnFuse();
    void OnDevilList(const RvTaskMessage& kMessage);
    void OnLoyalty(const RvTaskMessage& kMessage);
    void OnParticipantLeft(int32_t iUnitId);
    void OnSessionClosed(int32_t iReason);
    void OnFusionReply(const RvTaskMessage& kMessage);
    void OnFade();
    void OnRewardCommand(int32_t iValue);
    void OnRewardsReply(int32_t iResult);
    void OnRewardsDone(const RvTaskMessage& kMessage);
    void OnAgreementCommand(int32_t iValue, int32_t iKind);
    void OnAgreementReply(int32_t iResult);
    void OnAgreed(int32_t iUnitId, int32_t iAgreed);
    void OnFusionResult(const RvTaskMessage& kMessage);
    bool StartScene();
    void SceneStep();
    void AfterScene();
    void SwitchNpc(bool bShown);
    // The partner devil task's key for a row: the own devil's partner slot (kind 0), or a detail unit built for a
    // participant's row (participant * 10 + row) or a confirmed slot (50 + row), both of kind 4. False: no devil.
    bool DetailKey(int iRow, int iParticipantIndex, int32_t& iKey, int32_t& iKind);
    void ToggleDevilDetail(int iRow, int iParticipantIndex);
    // The partner devil task, when it shows a devil, shows the newly selected one.
    void RefreshDetail(int iRow, int iParticipantIndex);
    void OnConfirmedPlan(const RvTaskMessage& kMessage);
    void ComputeConfirmedFigures();
    void UpdateRewardPage(int32_t iOwner, int iPlace, int64_t llSerial, const RvItemRecord* pkItem, bool bOwnReply);
    void OnRewardIcon(const RvTaskMessage& kMessage);
    void OnInventoryIcon(const RvTaskMessage& kMessage);
    bool PutOnPage(int64_t llSerial, int iPage, int iPlace);
    void OnFusionCompleted(const RvTaskMessage& kMessage);
    void BuildInventoryView();
    void ClosePreview(bool bFadeIn);
    void SplitSelectedStack();
    void OnSplitAmount(int32_t iAmount, int32_t iConfirmed);
    void OnItemsChanged(int32_t iFirstByte);
    KvPolyMovieDirector* Director() const;

    RvUI_Window_TriUnion* SelectionWindow() const;
    void DrawParticipants();
    void DrawCandidates();
    void DrawSlot(int iSlot);
    void DrawResults();
    TriUnionDevilView ConfirmedDevilView(int iSlot) const;
    void OpenRewardWindows(bool bWithInventory);
    void OpenConfirmWindow(bool bGuestLayout);
    TriUnionResultView ResultView(const TriUnionResultEntry& kEntry) const;

    int32_t openingArgument = 0;
    uint8_t role = ROLE_HOST;
    int32_t hostId = -1;
    UnionCalculator calculator;
    uint32_t flags = 0;
    std::map<int32_t, TriUnionParticipant> participants;
    std::vector<int32_t> order;
    TriUnionSourceSlot slots[SLOTS];
    TriUnionSourceSlot confirmedSlots[SLOTS];
    TriUnionRewardPage rewardPages[2];
    std::vector<TriUnionResultEntry> results;
    std::vector<FusionPreviewRecord> previews;
    RvUnitDataPtr normalUnit;
    RvUnitDataPtr specialUnit;
    RvUnitDataPtr detailUnit;
    std::unique_ptr<KvUnionViewStage> modelStage;
    std::unique_ptr<KvUnionSceneStage> sceneStage;
    TriUnionResultEntry confirmedResult;
    double confirmedLoyaltyBonus = 0.0;
    int32_t confirmedCost = 0;
    int32_t confirmedRate = 0;
    std::map<int, uint32_t> lastPartnerRequest;
    uint8_t selectedParticipant = 0;
    int32_t selectedParticipantId = -1;
    uint8_t selectedRow = NONE;
    uint8_t selectedSlot = 0;
    uint8_t selectedResult = 0;
    uint8_t previewRow = 0;
    int32_t resultCode = 0;
    int32_t resultDevilId = 0;
    uint8_t lastDetailed = NONE;
    int32_t pickedPage = -1;
    int32_t pickedPlace = -1;
    int32_t pickedInventoryPlace = -1;
    uint8_t inventoryAvailable[50] = {};
    int32_t selectedInventoryPlace = -1;
    uint8_t refreshCountdown = 0;
    mutable int32_t lastSystemMessage = 0;
    std::string leftHostName;
};
