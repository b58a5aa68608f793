#pragma once
// The partner devil detail (type 51, "InterfaceNakama", window 371) for one devil at a time: one of the player's
// partner devils, a stored devil, or the devil another task shows (a gift, a fusion preview). It keeps the shown
// page of the window current from the devil's unit data, turns a 3D preview and asks the server for the devil's
// details the first time. For the summoned partner the player uses, moves and sets skills and switches the six
// behaviours here.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilDetail.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvModelViewer.h"
#include "client/game/records/RvUnitData.h"

#include <cstdint>

class RvPlayerData;
class RvTaskMessage956;

class RvNakamaTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_NAKAMA;
    static constexpr int32_t WINDOW_ID = RvUI_Window_DevilDetail::WINDOW_ID;
    static constexpr uint32_t DIRTY_TITLE = 0x001;
    static constexpr uint32_t DIRTY_STATUS = 0x002;
    static constexpr uint32_t DIRTY_SLOTS = 0x004;
    static constexpr uint32_t DIRTY_MODEL = 0x008;
    static constexpr uint32_t DIRTY_SLOT_LIST = 0x010;
    static constexpr uint32_t DIRTY_LIST1 = 0x020;
    static constexpr uint32_t DIRTY_LIST2 = 0x040;
    static constexpr uint32_t DIRTY_BEHAVIOUR = 0x100;
    static constexpr uint32_t DIRTY_BEHAVIOUR_ENABLED = 0x200;
    static constexpr uint32_t DIRTY_TABLE_SKILLS = 0x1000;
    static constexpr uint32_t DIRTY_ALL = 0x137F;
    static constexpr uint32_t DIRTY_REFRESH = 0x1377;

    // Where the shown devil lives.
    enum DevilSource : uint8_t
    {
        SOURCE_PARTNERS = 0,
        SOURCE_GIFT = 1,
        SOURCE_FUSION = 2,
        SOURCE_STORAGE = 3,
        SOURCE_TRI_FUSION = 4,
    };

    struct SlotMirror
    {
        uint32_t skillId = 0;
        uint8_t usable = 0;
        int32_t state = 0;
    };

    RvNakamaTask(int32_t iSlot, int32_t iSource, int32_t iOpenMode, int32_t iPage);
    // From the 846 request: param2 the slot, then source, open mode and page.
    explicit RvNakamaTask(const RvTaskMessage* pkRequest);
    ~RvNakamaTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool GetShownDevil(uint8_t& ucSlot, uint8_t& ucSource) const;
    int32_t GetWindowState() const;
    // The shown devil's unit data; ends the task when there is none.
    RvUnitDataPtr ResolveDevil();
    void EndSelf();

    // ---- the requests of the summoned partner
    void UseSkill(int32_t iIndex);
    void MoveSkill(int32_t a, int32_t b);
    void AskSetSkill(int32_t iList, int32_t iPosition, int32_t iSlot);
    void ApplyBehaviour();

    // The view of one skill entry of the shown devil.
    RvDevilSkillView BuildSkillView(const RvSkillEntry& kEntry, const RvUnitStatus* pkStatus) const;
    static int32_t LoyaltyText(uint16_t usLoyalty);

    uint32_t GetDirty() const { return dirty; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    bool IsQuestionOpen() const { return questionOpen; }

    int32_t window = 0;
    uint8_t slot = 0;
    uint8_t source = 0;
    int32_t page = -1;
    int32_t openMode = 0;
    bool rebuild = false;
    uint32_t dirty = DIRTY_ALL;
    float nextCheck = -1.0f;
    int32_t unitId = -1;
    int16_t lastGauges[2] = {-1, -1};
    SlotMirror slotMirror[8];
    int32_t selectedList = -1;
    int32_t selectedIndex = -1;
    int32_t pendingRequest[4] = {-1, -1, -1, -1};
    KvModelViewer viewer;
    bool dragging = false;
    bool questionOpen = false;
    bool restoreWindow = false;
    void* modelImage = nullptr;

private:
    RvUI_Window_DevilDetail* Window() const;
    RvPlayerData* PlayerData() const;
    RvTask* FindTaskOfType(int32_t iType) const;
    bool EventPlaying() const;
    bool IsSummonedPartner(const RvUnitData& kDevil) const;
    bool Rebuild(int32_t iPage);
    void RequestDetails(const RvUnitData& kDevil);
    void RefreshButtons();
    void PeriodicChecks(const RvUnitData& kDevil);
    void ApplyDirty();
    bool RefreshTitle(const RvUnitData& kDevil);
    bool RefreshStatus(const RvUnitData& kDevil);
    bool RefreshSlots(const RvUnitData& kDevil, bool bAsList);
    bool RefreshList(const RvUnitData& kDevil, int iList);
    bool RefreshModel(const RvUnitData& kDevil);
    bool RefreshBehaviour(const RvUnitData& kDevil, bool bEnabledOnly);
    bool RefreshTableSkills(const RvUnitData& kDevil);
    int32_t SkillState(const RvSkillEntry& kEntry, const RvUnitStatus* pkStatus, RvDevilSkillView* pkView) const;
    void OnButton(int32_t iButton);
    void OnSwitch(int32_t iKind, int32_t iValue);
    void OnModelMouse(int32_t iEvent, int32_t iValue);
    void OnControlEvent(const RvTaskMessage956& kEvent);
    void OnAnswer(const RvTaskMessage& kAnswer);
    void Mark(uint32_t uiBits) { dirty |= uiBits; }
};
