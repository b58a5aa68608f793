#pragma once
// The unit manager (type 179, "UnitInfo"): it owns every unit of the current field. It creates
// units of the class of their kind, finds them by unit id or by a second id (alias), a
// character name, a model, a head-information entry, a shop clerk or a picking model, shows
// them in the field and takes them out again, removes them (after their fade-out when one
// runs), steps all of them once a frame, keeps the riding links between riders and mounts and
// the filter that decides which units are shown. The rest of the client reaches units only
// through its by-id accessors; an id the manager does not hold gives the accessor's default.
//
// Creation, look-up, show, depop and removal, the frame and riding: RvUnitInfo.cpp; the by-id
// accessors and the bazaar accessors: RvUnitInfoAccess.cpp; the accessors that forward to the
// picking-point and gimmick classes: RvUnitInfoNpc.cpp; the class of each kind:
// RvUnitFactory.cpp.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvBaseUnit.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class KvCharacterBase;
class RvBazaarNpcUnit;
struct RvPickEntry;

// A failed depop's text ("DepopChar[%d] %s", or "DepopChar[%d]" without a detach text).
struct RvDepopFailure
{
    static constexpr int TEXT_SIZE = 400;
    char m_acText[TEXT_SIZE] = {};
};

class RvUnitInfo : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_UNIT_INFO;
    static constexpr const char* TASK_NAME = "UnitInfo";
    static constexpr int32_t RUN_ORDER = 7;
    static constexpr int32_t FIRST_EFFECT_ID = 523;

    RvUnitInfo();
    ~RvUnitInfo() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The running unit manager, or null.
    static RvUnitInfo* Find();

    // Life of a unit.
    bool AddUnit(int iKind, int32_t iUnitId, const char* pcName, int iArgument, const float afPosition[3],
                 float fFacingAngle, RvUnitData* pkData);
    // The unit with that id or alias, or null; the pointer is borrowed from the maps.
    RvBaseUnit* FindUnit(int32_t iUnitId) const;
    bool ShowInField(int32_t iUnitId, float fFadeSeconds);
    // False with the text in the failure (when given) when the unit's detach failed part-way.
    bool Depop(int32_t iUnitId, uint8_t ucPopState, float fDelaySeconds, RvDepopFailure* pkFailure = nullptr);
    bool RemoveUnit(int32_t iUnitId);
    void ClearUnits(bool bEverything);
    bool Ride(int32_t iRiderId, int32_t iMountId, bool bMount);
    void SetVisibleFilter(bool bShowAll, std::vector<int32_t> kIds);

    // The manager's own state.
    int CollectKinds(int iKindMask, std::map<int32_t, int>& kUnits) const;
    void RefreshUnitsOfKind(int iKindMask);
    bool IsKnownUnit(int32_t iUnitId) const;
    int GetUnitKindById(int32_t iUnitId) const;
    int GetUnitCount() const { return static_cast<int>(m_kindById.size()); }
    int GetModelCount() const { return static_cast<int>(m_idByModel.size()); }
    int GetInViewCount() const { return static_cast<int>(m_inViewIds.size()); }
    int32_t GetOwnPlayerId() const { return m_ownPlayerId; }
    int32_t GetPartnerUnitIdOfOwn() const { return m_ownPartnerId; }
    bool GetShowAll() const { return m_showAll; }
    void SetNameDisplay(uint8_t ucValue) { m_nameDisplay = ucValue; }
    uint8_t GetNameDisplay() const { return m_nameDisplay; }
    const std::vector<int32_t>& GetPendingRemovals() const { return m_pendingRemoval; }
    int32_t GetUnitIdByModel(const KvCharacterBase* pkModel) const;
    int32_t FindUnitIdByName(const char* pcName) const;
    int32_t GetUnitIdByHeadInfo(int32_t iHeadInfoId) const;
    int32_t GetBazaarIdByClerk(int32_t iClerkId) const;
    int32_t GetBazaarIdByClerkModel(const KvCharacterBase* pkModel) const;
    int32_t GetPickingIdByModel(const KvCharacterBase* pkModel) const;
    bool SetUnitAlias(int32_t iUnitId, int32_t iAliasId);
    int32_t GetUnitAlias(int32_t iUnitId) const;
    // The unit record's second id, -1 without the unit.
    int32_t GetLinkedUnitId(int32_t iUnitId) const { return GetUnitAlias(iUnitId); }
    bool TurnUnitToUnit(int32_t iUnitId, int32_t iOtherId, uint32_t uiStartTime);
    RvUnitData* GetOwnPlayerUnitData() const;
    bool PlayDeathEffect(int32_t iUnitId);
    // -1 when the unit is absent or filtered out.
    int PlayUnitSound(int32_t iUnitId, int iSoundId, int iOption, bool bPositional, bool bOriented);

    // By-id accessors.
    void SetUnitLoadPriority(int32_t iUnitId, int32_t iPriority);
    // 255 when absent: a unit not yet shown without a fade answers 255 too, 0 once shown so.
    uint8_t GetUnitPopState(int32_t iUnitId) const;
    bool PlaceUnitAt(int32_t iUnitId, const NiPoint3& kPoint);
    bool SetUnitFacing(int32_t iUnitId, const NiPoint3& kDirection);
    bool AddUnitPathPoint(int32_t iUnitId, const NiPoint3& kTarget, int iKind, uint32_t uiStart, uint32_t uiEnd);
    // A path of kind 3 (slide), 4 (dash) or 5 (shift) from now to the end time.
    bool SlideUnit(int32_t iUnitId, const NiPoint3& kTarget, uint32_t uiEnd);
    bool DashUnit(int32_t iUnitId, const NiPoint3& kTarget, uint32_t uiEnd);
    bool ShiftUnit(int32_t iUnitId, const NiPoint3& kTarget, uint32_t uiEnd);
    bool CorrectUnitPosition(int32_t iUnitId, uint32_t uiStamp, const NiPoint3& kPoint);
    bool TurnUnitToAngle(int32_t iUnitId, float fRadians, uint32_t uiStart, int iRateIndex);
    bool SetUnitSpeed(int32_t iUnitId, float fSpeed, int iIndex);
    bool SetUnitTurnRate(int32_t iUnitId, float fRate, int iIndex);
    NiPoint3 GetUnitPosition(int32_t iUnitId) const;
    NiPoint3 GetUnitDirection(int32_t iUnitId) const;
    float GetUnitMoveSpeed(int32_t iUnitId, int iIndex) const;
    float GetUnitTurnRate(int32_t iUnitId, int iIndex) const;
    RvPathSegment* GetUnitSegment(int32_t iUnitId) const;
    NiPoint3 GetOwnPlayerPosition() const { return GetUnitPosition(m_ownPlayerId); }
    NiPoint3 GetOwnPlayerDirection() const { return GetUnitDirection(m_ownPlayerId); }
    float GetOwnPlayerMoveSpeed(int iIndex) const { return GetUnitMoveSpeed(m_ownPlayerId, iIndex); }
    float GetOwnPlayerTurnRate(int iIndex) const { return GetUnitTurnRate(m_ownPlayerId, iIndex); }
    int GetUnitAction(int32_t iUnitId) const;
    bool SetUnitAction(int32_t iUnitId, int iAction);
    bool ClearUnitAction(int32_t iUnitId);
    bool PlayUnitCastMotion(int32_t iUnitId, int iMotionA, int iMotionB);
    bool PlayUnitEffect(int32_t iUnitId, int iMotionId, bool bTrail, bool bVariantA, bool bMuzzle, bool bVariantB);
    bool SetUnitRideMotions(int32_t iUnitId, int iMotionA, int iMotionB);
    bool AttachUnitEffect(int32_t iUnitId, int iEffectId, const char* pcEffectFile, const char* pcNode, float fScale,
                          float fDuration, int iUserValue);
    bool ClearUnitEffects(int32_t iUnitId, int iEffectId, float fFadeSeconds);
    bool StopDeathEffect(int32_t iUnitId);
    bool GetUnitNodePosition(int32_t iUnitId, const char* pcNode, NiPoint3& kPosition) const;
    // A part of a unit is a bazaar's clerk; other units have no parts (their position and false).
    bool GetUnitPartNodePosition(int32_t iUnitId, int32_t iPart, const char* pcNode, NiPoint3& kPosition) const;
    bool IsUnitPartShown(int32_t iUnitId, int32_t iPart) const;
    int GetUnitCharacterId(int32_t iUnitId) const;
    KvCharacter* GetUnitModel(int32_t iUnitId) const;
    RvUnitData* GetUnitData(int32_t iUnitId) const;
    RvUnitStatus* GetUnitStatus(int32_t iUnitId) const;
    RvUnitServerIds* GetUnitServerIds(int32_t iUnitId) const;
    RvUnitAppearance* GetUnitAppearance(int32_t iUnitId) const;
    RvPlayerData* GetPlayerData(int32_t iUnitId) const;
    RvUnitDevilInfo* GetUnitDevilBlock(int32_t iUnitId) const;
    RvUnitPartnerInfo* GetUnitPartnerInfo(int32_t iUnitId) const;
    RvUnitNpcInfo* GetUnitBlock40(int32_t iUnitId) const;
    RvUnitPickContents* GetUnitPickContents(int32_t iUnitId) const;
    RvPlayerUiState* GetUnitUiState(int32_t iUnitId) const;
    const RvCModelDataRecord* GetUnitModelData(int32_t iUnitId) const;
    void SetUnitRest(int32_t iUnitId, bool bResting, float fSpeed);
    RvBaseUnit* RefreshUnit(int32_t iUnitId);
    void SetUnitGaugeMode(int32_t iUnitId, int8_t cMode);
    void StepUnitGaugeMode(int32_t iUnitId, bool bUp);
    void ShowDamageState(int32_t iUnitId, bool bShort);
    bool RefreshAppearance(int32_t iUnitId);
    void SetUnitIdleDelay(int32_t iUnitId, uint32_t uiDelay);
    bool FadeUnitModel(int32_t iUnitId, float fAlpha, float fSeconds);
    float GetUnitModelAlpha(int32_t iUnitId) const;
    void SetUnitVisible(int32_t iUnitId, bool bVisible);
    bool IsUnitVisible(int32_t iUnitId) const;
    void SetUnitFade(int32_t iUnitId, float fAlpha, float fSeconds);
    float GetUnitAlpha(int32_t iUnitId) const;
    // The names the skill code uses for the operations above.
    bool PlayUseMotion(int32_t iUnitId, int iMotionId, bool bSpeed, bool bDevil, bool bMuzzle)
    {
        return PlayUnitEffect(iUnitId, iMotionId, bSpeed, bDevil, bMuzzle, false);
    }
    bool StopUnitEffect(int32_t iUnit, int iEffect, float fFade) { return ClearUnitEffects(iUnit, iEffect, fFade); }
    int PlaySoundAtUnit(int32_t iUnitId, int iSoundId, int iOption, bool b3d, bool bOriented)
    {
        return PlayUnitSound(iUnitId, iSoundId, iOption, b3d, bOriented);
    }
    void ShowUnitGauge(int32_t iUnitId, bool bShort) { ShowDamageState(iUnitId, bShort); }
    void FadeUnit(int32_t iUnitId, float fAlpha, float fSeconds) { SetUnitFade(iUnitId, fAlpha, fSeconds); }
    bool IsUnitHidden(int32_t iUnitId) const;
    void SetUnitHeadInfoEnabled(int32_t iUnitId, bool bEnabled);
    bool IsUnitHeadInfoEnabled(int32_t iUnitId) const;
    bool IsUnitInView(int32_t iUnitId) const;

    // Shops, by clerk id or by a stall or clerk model.
    int32_t GetBazaarClerkIdByModel(const KvCharacterBase* pkModel) const;
    bool GetBazaarClerkByModel(const KvCharacterBase* pkModel, int32_t& iShopId, int32_t& iClerkId) const;
    NiPoint3 GetBazaarSpotPosition(int32_t iClerkId) const;
    NiPoint3 GetBazaarClerkDirection(int32_t iClerkId) const;
    KvCharacter* GetBazaarClerkModel(int32_t iClerkId) const;
    bool UpdateBazaarClerk(int32_t iShopId, int32_t iClerkId, int32_t iClerkRecordId, int32_t iShopState,
                           const char* pcTitle);
    void SetBazaarClerkVisible(int32_t iClerkId, bool bVisible);
    bool IsBazaarClerkVisible(int32_t iClerkId) const;
    bool PlayBazaarClerkMotion(int32_t iClerkId, int32_t iMotionId);
    bool TouchBazaarClerk(int32_t iClerkId, bool bTouched);
    bool GetBazaarClerkNodePosition(int32_t iClerkId, const char* pcNode, NiPoint3& kPosition) const;
    bool IsBazaarClerkInView(int32_t iClerkId) const;
    // The bazaar task's names: a stall's position and its clerk's visibility.
    NiPoint3 GetBazaarClerkPosition(int32_t iClerkId) const { return GetBazaarSpotPosition(iClerkId); }
    void SetBazaarClerkState(int32_t iClerkId, int32_t iValue) { SetBazaarClerkVisible(iClerkId, iValue != 0); }

    // Picking points and gimmicks.
    bool GetPickByModel(const KvCharacterBase* pkModel, int32_t& iPickingId, int32_t& iEntryKey) const;
    NiPoint3 GetPickSpotPosition(int32_t iUnitId, int32_t iEntryKey) const;
    NiPoint3 GetPickPointPosition(int32_t iUnitId, int32_t iEntryKey) const
    {
        return GetPickSpotPosition(iUnitId, iEntryKey);
    }
    NiPoint3 GetPickEntryDirection(int32_t iUnitId, int32_t iEntryKey) const;
    bool SetPickEntryState(int32_t iUnitId, int8_t cEntryKey, int32_t iState);
    bool SetPickEntry(int32_t iUnitId, int8_t cEntryKey, int32_t iState, float fX, float fY, float fAngle);
    void SetGimmickSwitch(int32_t iUnitId, uint8_t ucSwitch);
    void SetGimmickState(int32_t iUnitId, uint8_t ucOpen, uint8_t ucWithSound);

    // Event scenes (RvUnitInfoEvent.cpp).
    enum UnitStance
    {
        STANCE_NORMAL = 0,
        STANCE_ENTERING = 1,
        STANCE_HELD = 2,
        STANCE_LEAVING = 3,
    };
    // RvBaseUnit::SetVisible on the unit; false for an unknown unit.
    bool CallUnitSlot10(int32_t iUnitId, bool bVisible);
    void SetEventVisibility(bool bShowAll, std::vector<int32_t> kIds) { SetVisibleFilter(bShowAll, std::move(kIds)); }
    // Into the stance (entering it when animated) or out of it (leaving it when animated); false for an unknown unit.
    bool SetUnitStance(int32_t iUnitId, bool bOn, bool bAnimated);
    int GetUnitStance(int32_t iUnitId) const;
    // On clears the model's draw flag 0x20, off sets it; the value is kept. False for an unknown unit.
    bool SetUnitDrawFlag(int32_t iUnitId, bool bOn);
    // The value last given (true when none was).
    bool GetUnitDrawFlag(int32_t iUnitId) const;
    static constexpr uint32_t EVENT_DRAW_FLAG = 0x20;
    // The camera task's head locator: node "h_e_if" of the unit's (or clerk's) model, else 160 above the unit.
    static bool LocateHead(int32_t iId, bool bClerk, NiPoint3& kHead);

protected:
    // The unit of the class of the kind (RvUnitFactory.cpp), or null.
    virtual RvBaseUnit* CreateUnit(int iKind, int32_t iUnitId, RvUnitData* pkData);

private:
    typedef std::unordered_map<int32_t, RvBaseUnitPtr> UnitMap;
    typedef std::unordered_map<const KvCharacterBase*, int32_t> ModelMap;

    UnitMap* MapOfKind(int iKind);
    const UnitMap* MapOfKind(int iKind) const;
    // The id an id or alias stands for, or -1 when neither is known.
    int32_t ResolveId(int32_t iUnitId) const;
    RvBazaarNpcUnit* FindBazaar(int32_t iShopId) const;
    RvBazaarNpcUnit* FindBazaarOfClerk(int32_t iClerkId) const;
    bool IsVisibleByFilter(int32_t iUnitId) const;
    static uint32_t Now();
    static uint32_t PreviousNow();
    // The shop's stall and clerk models: in the clerk model map, or out of it.
    bool RegisterBazaarModels(RvBazaarNpcUnit* pkShop, int32_t iShopId);
    void UnregisterBazaarModels(RvBazaarNpcUnit* pkShop);
    // The models and the clerk ids.
    void UnregisterBazaarClerks(RvBazaarNpcUnit* pkShop);
    // The same for the models of a picking point's entries (RvUnitInfoNpc.cpp).
    bool RegisterPickingModels(RvBaseUnit* pkPoint, int32_t iPointId);
    void UnregisterPickingModels(RvBaseUnit* pkPoint);
    void MarkClerkInView(const KvCharacterBase* pkModel, int32_t iShopId);
    void StepUnits();
    void RemovePendingUnits();

    std::unordered_map<int32_t, int> m_kindById;
    UnitMap m_players;
    UnitMap m_devilsA;
    UnitMap m_devilsB;
    UnitMap m_humanNpcs;
    UnitMap m_devilsC;
    UnitMap m_npcs;
    UnitMap m_gimmicks;
    UnitMap m_bazaars;
    UnitMap m_pickings;
    ModelMap m_idByModel;
    std::unordered_map<std::string, int32_t> m_idByName;
    std::unordered_map<int32_t, int32_t> m_idByHeadInfo;
    std::unordered_map<int32_t, int32_t> m_idByAlias;
    std::vector<int32_t> m_inViewIds;
    // The same ids as m_inViewIds, for the per-unit in-view test.
    std::unordered_set<int32_t> m_inViewSet;
    std::vector<int32_t> m_pendingRemoval;
    std::unordered_map<int32_t, int32_t> m_bazaarByClerk;
    ModelMap m_bazaarByClerkModel;
    ModelMap m_pickingByModel;
    std::unordered_map<int32_t, int32_t> m_rideLinks;
    uint8_t m_nameDisplay;
    int32_t m_ownPlayerId;
    int32_t m_ownPartnerId;
    bool m_showAll;
    std::vector<int32_t> m_visibleIds;
    int32_t m_nextEffectId;
    std::unordered_map<int32_t, int> m_stanceById;
    std::unordered_map<int32_t, bool> m_drawFlagById;
};

// Registers the unit manager's constructor with the task factory.
void RegisterUnitInfoTask();
