/*
 * Keeps the registry of units and moves each through its life: AddUnit creates it, ShowInField
 * puts it into the field, Depop takes it out and RemoveUnit forgets it. The kind index decides
 * which per-kind map owns a unit, and the model, name, head info and alias indexes lead back to
 * its id, so they must change together. Update notes which units were drawn, joins riders to
 * mounts, steps the units and then finishes postponed removals. Ride links are kept for both
 * sides: the rider's entry holds the mount's id, the mount's holds -1.
 */
#include "client/game/RvUnitInfo.h"

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/game/RvBazaarNpcUnit.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGimmickNpcUnit.h"
#include "client/game/RvUnitFactory.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* HEAD_INFO_NODE = "h_e_if";
constexpr const char* RIDER_HEAD_INFO_NODE = "h_e_ifR";

RvTask* CreateUnitInfoTask(const RvTaskMessage*)
{
    return new RvUnitInfo;
}

// Null when the task manager or the field task is not there, or when the task found is of another
// class. AddUnit then refuses and Update does nothing.
KvWorldRenderer* FindFieldSystem()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvFieldInfoTask* pkField =
        pkManager ? dynamic_cast<RvFieldInfoTask*>(pkManager->FindTask(RvFieldInfoTask::TYPE_ID)) : nullptr;
    return pkField ? pkField->GetFieldSystem() : nullptr;
}

bool HasNode(KvCharacter* pkModel, const char* pcNode)
{
    NiNode* pkRoot = pkModel ? pkModel->GetRootNode() : nullptr;
    return pkRoot && pkRoot->GetObjectByName(pcNode);
}

// The rider's two riding motions (action keys 5 and 6) by the mount's devil id.
void RideMotionsOfDevil(int32_t iDevilId, int& iRest, int& iMove)
{
    switch (iDevilId) {
    case 1835:
    case 1836:
        iRest = 19, iMove = 20;
        break;
    case 1837:
        iRest = 21, iMove = 22;
        break;
    case 1838:
    case 1839:
    case 1887:
        iRest = 17, iMove = 18;
        break;
    case 1840:
    case 1955:
        iRest = 23, iMove = 24;
        break;
    case 1884:
    case 1885:
        iRest = 25, iMove = 26;
        break;
    case 1886:
    case 1888:
        iRest = 27, iMove = 28;
        break;
    // An id outside the list still gets a pair, so both outputs are set on every path: 1837 gives
    // 21 and 22, while 1900 gives 73 and 76.
    default:
        iRest = 73, iMove = 76;
        break;
    }
}

} // namespace

RvUnitInfo::RvUnitInfo()
    : m_nameDisplay(1), m_ownPlayerId(-1), m_ownPartnerId(-1), m_showAll(true), m_nextEffectId(FIRST_EFFECT_ID)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // The camera task gets its locator on construction, before Initialize has run.
    RvCameraTask::SetHeadLocator(&RvUnitInfo::LocateHead);
}

RvUnitInfo::~RvUnitInfo()
{
    ClearUnits(true);
}

RvUnitInfo* RvUnitInfo::Find()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvUnitInfo*>(pkManager->FindTask(TYPE_ID)) : nullptr;
}

// Brings the task back to its starting state. The pending list is emptied here because ClearUnits
// leaves it alone, and effect ids start again from the first one.
bool RvUnitInfo::Initialize()
{
    ClearUnits(true);
    m_inViewIds.clear();
    m_inViewSet.clear();
    m_pendingRemoval.clear();
    m_showAll = true;
    m_visibleIds.clear();
    m_nameDisplay = 1;
    m_nextEffectId = FIRST_EFFECT_ID;
    return true;
}

bool RvUnitInfo::RecvMsg(RvTaskMessage*)
{
    return true;
}

uint32_t RvUnitInfo::Now()
{
    return RvGameSystem::GetGameClock();
}

// Time used to step movement in StepUnits, while AddUnit stamps a new position with Now. Gives 0
// without a game system.
uint32_t RvUnitInfo::PreviousNow()
{
    RvGameSystem* pkSystem = RvGameSystem::Find();
    return pkSystem ? pkSystem->GetPrevElapsedSinceSync() : 0;
}

RvBaseUnit* RvUnitInfo::CreateUnit(int iKind, int32_t iUnitId, RvUnitData* pkData)
{
    return CreateUnitOfKind(iKind, iUnitId, pkData);
}

RvUnitInfo::UnitMap* RvUnitInfo::MapOfKind(int iKind)
{
    // The const overload does the selection; casting const away is allowed because this overload
    // is only called on a non-const object.
    return const_cast<UnitMap*>(static_cast<const RvUnitInfo*>(this)->MapOfKind(iKind));
}

// Own and other players share one map, as do own and other partners, so a change between those
// kinds stays within the same map. Null means that the kind has no storage.
const RvUnitInfo::UnitMap* RvUnitInfo::MapOfKind(int iKind) const
{
    switch (iKind) {
    case RV_UNIT_OWN_PLAYER:
    case RV_UNIT_OTHER_PLAYER:
        return &m_players;
    case RV_UNIT_OWN_PARTNER:
    case RV_UNIT_OTHER_PARTNER:
        return &m_devilsA;
    case RV_UNIT_FIELD_DEVIL:
        return &m_devilsB;
    case RV_UNIT_HUMAN_NPC:
        return &m_humanNpcs;
    case RV_UNIT_DEVIL_NPC:
        return &m_devilsC;
    case RV_UNIT_NPC:
        return &m_npcs;
    case RV_UNIT_GIMMICK:
        return &m_gimmicks;
    case RV_UNIT_BAZAAR:
        return &m_bazaars;
    case RV_UNIT_PICKING:
        return &m_pickings;
    default:
        return nullptr;
    }
}

bool RvUnitInfo::AddUnit(int iKind, int32_t iUnitId, const char* pcName, int iArgument, const float afPosition[3],
                         float fFacingAngle, RvUnitData* pkData)
{
    KvWorldRenderer* pkFieldSystem = FindFieldSystem();
    if (!pkFieldSystem)
        return false;
    UnitMap* pkMap = MapOfKind(iKind);
    if (!pkMap)
        return false;
    if (iKind == RV_UNIT_OWN_PLAYER)
        m_ownPlayerId = iUnitId;
    else if (iKind == RV_UNIT_OWN_PARTNER)
        m_ownPartnerId = iUnitId;
    // The factory returns an uncounted object; the smart pointer takes it at once, so an early
    // return releases it.
    RvBaseUnitPtr spUnit = CreateUnit(iKind, iUnitId, pkData);
    if (!spUnit)
        return false;
    // A unit under the same id is replaced: nothing may find it through its old entries.
    if (RvBaseUnit* pkOld = FindUnit(iUnitId); pkOld && pkOld->GetUnitId() == iUnitId) {
        m_idByModel.erase(pkOld->GetModel());
        m_idByHeadInfo.erase(pkOld->GetHeadInfoId());
        // The old kind has a map, since FindUnit has just found the unit in it. The erase must
        // come before the new unit is stored: when another player becomes the own player, both
        // kinds use the same map and a later erase would drop the new unit.
        const int iOldKind = m_kindById[iUnitId];
        if (iOldKind != iKind)
            MapOfKind(iOldKind)->erase(iUnitId);
    }
    const bool bPlayer = iKind == RV_UNIT_OWN_PLAYER || iKind == RV_UNIT_OTHER_PLAYER;
    const std::string kName = pcName ? pcName : "";
    (*pkMap)[iUnitId] = spUnit;
    if (bPlayer)
        m_idByName[kName] = iUnitId;
    // The unit is already in its map here but a new id has no kind entry yet, so FindUnit cannot
    // return it while it initializes.
    if (!spUnit->Initialize(iArgument)) {
        // A refused unit is not kept: nothing could find or remove it any more.
        if (!m_kindById.count(iUnitId)) {
            pkMap->erase(iUnitId);
            if (bPlayer)
                m_idByName.erase(kName);
        }
        return false;
    }
    spUnit->SetFieldSystem(pkFieldSystem);
    const NiPoint3 kPosition =
        afPosition ? NiPoint3(afPosition[0], afPosition[1], afPosition[2]) : NiPoint3(0.0f, 0.0f, 0.0f);
    spUnit->SetPosition(kPosition, fFacingAngle, Now());
    spUnit->RefreshHeadInfo(true);
    // The kind entry is written last: from here on FindUnit, StepUnits and the mask functions
    // reach a newly added id.
    m_kindById[iUnitId] = iKind;
    return true;
}

// Gives the id under which a unit is registered. An alias is followed one step only, and one whose
// target has gone gives -1.
int32_t RvUnitInfo::ResolveId(int32_t iUnitId) const
{
    if (m_kindById.count(iUnitId))
        return iUnitId;
    auto kAlias = m_idByAlias.find(iUnitId);
    return kAlias != m_idByAlias.end() && m_kindById.count(kAlias->second) ? kAlias->second : -1;
}

// Looks up the kind first and then the map of that kind. With alias 900 standing for field devil
// 12, the search for 900 misses, goes on with 12 and ends in the field devil map. The returned
// unit can therefore have another id than the one asked for, which AddUnit and ShowInField check.
// The pointer is not counted: removing the unit can end it.
RvBaseUnit* RvUnitInfo::FindUnit(int32_t iUnitId) const
{
    auto kKind = m_kindById.find(iUnitId);
    if (kKind == m_kindById.end()) {
        auto kAlias = m_idByAlias.find(iUnitId);
        if (kAlias == m_idByAlias.end())
            return nullptr;
        iUnitId = kAlias->second;
        kKind = m_kindById.find(iUnitId);
        if (kKind == m_kindById.end())
            return nullptr;
    }
    if (kKind->second < 0)
        return nullptr;
    const UnitMap* pkMap = MapOfKind(kKind->second);
    if (!pkMap)
        return nullptr;
    auto kUnit = pkMap->find(iUnitId);
    return kUnit == pkMap->end() ? nullptr : kUnit->second.Get();
}

bool RvUnitInfo::IsVisibleByFilter(int32_t iUnitId) const
{
    return m_showAll || std::find(m_visibleIds.begin(), m_visibleIds.end(), iUnitId) != m_visibleIds.end();
}

RvBazaarNpcUnit* RvUnitInfo::FindBazaar(int32_t iShopId) const
{
    auto kShop = m_bazaars.find(iShopId);
    // The cast relies on AddUnit, which fills this map only with units that the factory built for
    // the bazaar kind.
    return kShop == m_bazaars.end() ? nullptr : static_cast<RvBazaarNpcUnit*>(kShop->second.Get());
}

// Goes from clerk to shop id to shop, so an entry whose shop is no longer stored gives null.
RvBazaarNpcUnit* RvUnitInfo::FindBazaarOfClerk(int32_t iClerkId) const
{
    auto kShop = m_bazaarByClerk.find(iClerkId);
    return kShop == m_bazaarByClerk.end() ? nullptr : FindBazaar(kShop->second);
}

// A shop has several models instead of one, so each is indexed to the shop's id. Fails without a
// shop list, and ShowInField then fails too.
bool RvUnitInfo::RegisterBazaarModels(RvBazaarNpcUnit* pkShop, int32_t iShopId)
{
    RvUnitData* pkData = pkShop->GetUnitData();
    if (!pkData || !pkData->m_pickContents)
        return false;
    for (const auto& kEntry : pkShop->GetClerks()) {
        const RvBazaarClerk& kClerk = kEntry.second;
        m_bazaarByClerk[kEntry.first] = iShopId;
        if (kClerk.m_stallModel)
            m_bazaarByClerkModel[kClerk.m_stallModel.Get()] = iShopId;
        // The stall model is entered in any state, the clerk's own model only in states 1 and 2.
        const int32_t iState = pkShop->GetShopState(kEntry.first);
        if (kClerk.m_clerkModel && (iState == 1 || iState == 2))
            m_bazaarByClerkModel[kClerk.m_clerkModel.Get()] = iShopId;
    }
    return true;
}

void RvUnitInfo::UnregisterBazaarModels(RvBazaarNpcUnit* pkShop)
{
    // Both models are erased whatever the clerk's state is, since erasing a key that was never
    // entered does nothing.
    for (const auto& kEntry : pkShop->GetClerks()) {
        m_bazaarByClerkModel.erase(kEntry.second.m_stallModel.Get());
        m_bazaarByClerkModel.erase(kEntry.second.m_clerkModel.Get());
    }
}

// Goes further than UnregisterBazaarModels: the clerk ids are forgotten too, so this belongs to a
// final removal, while Depop drops only the models.
void RvUnitInfo::UnregisterBazaarClerks(RvBazaarNpcUnit* pkShop)
{
    UnregisterBazaarModels(pkShop);
    for (const auto& kEntry : pkShop->GetClerks())
        m_bazaarByClerk.erase(kEntry.first);
    // A shop taken out of the field has no clerks left; its shop list still names them.
    RvUnitData* pkData = pkShop->GetUnitData();
    // The comparison with this shop's id keeps the entry of a clerk that has since been registered
    // to another shop.
    if (pkData && pkData->m_pickContents)
        for (const auto& kEntry : pkData->m_pickContents->m_keys)
            if (GetBazaarIdByClerk(kEntry.first) == pkShop->GetUnitId())
                m_bazaarByClerk.erase(kEntry.first);
}

bool RvUnitInfo::ShowInField(int32_t iUnitId, float fFadeSeconds)
{
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return false;
    // When the unit was found through an alias, the field and the indexes are left untouched and
    // only the pop state below may change.
    if (pkUnit->GetUnitId() == iUnitId) {
        if (!pkUnit->AddFieldSystem(fFadeSeconds))
            return false;
        pkUnit->SetVisible(IsVisibleByFilter(iUnitId));
        if (KvCharacter* pkModel = pkUnit->GetModel()) {
            m_idByModel[pkModel] = iUnitId;
        } else {
            // No single model: a bazaar or a picking point registers its own set, and failing to
            // do so fails the whole call.
            const int iKind = GetUnitKindById(iUnitId);
            if (iKind == RV_UNIT_BAZAAR && !RegisterBazaarModels(static_cast<RvBazaarNpcUnit*>(pkUnit), iUnitId))
                return false;
            if (iKind == RV_UNIT_PICKING && !RegisterPickingModels(pkUnit, iUnitId))
                return false;
        }
        if (pkUnit->GetHeadInfoId() > 0)
            m_idByHeadInfo[pkUnit->GetHeadInfoId()] = iUnitId;
    }
    // Only a fade of exactly 0 completes the appearance here; with 0.5 seconds the pop state stays
    // as it was.
    if (fFadeSeconds == 0.0f)
        pkUnit->SetPopState(0);
    return true;
}

// Takes the unit out of the field for pop states 1 and 2 but keeps it registered; other states are
// merely stored. With state 2, a following RemoveUnit is postponed until the model has gone.
bool RvUnitInfo::Depop(int32_t iUnitId, uint8_t ucPopState, float fDelaySeconds, RvDepopFailure* pkFailure)
{
    int iStep = 1;
    RvBaseUnit* pkUnit = FindUnit(iUnitId);
    if (!pkUnit)
        return false;
    if (ucPopState == 1 || ucPopState == 2) {
        iStep = 2;
        // The ride has to end before the detach below, because Ride needs the models of both
        // units.
        auto kLink = m_rideLinks.find(iUnitId);
        if (kLink != m_rideLinks.end()) {
            const int32_t iMountId = kLink->second;
            // A link of 1 or more means that this unit is the rider. Otherwise it is the mount,
            // whose entry holds -1, and the rider is found as the devil's owner.
            if (iMountId >= 1) {
                Ride(iUnitId, iMountId, false);
            } else {
                RvUnitDevilInfo* pkDevil = GetUnitDevilBlock(iUnitId);
                if (pkDevil)
                    Ride(pkDevil->m_ownerId, iUnitId, false);
            }
        }
        iStep = 3;
        // The index is keyed by the model pointer, so the entry is erased while the unit still
        // gives that pointer.
        m_idByModel.erase(pkUnit->GetModel());
        // The shop's and the point's models are deleted with their detach: their entries go first.
        const int iKind = GetUnitKindById(pkUnit->GetUnitId());
        if (iKind == RV_UNIT_BAZAAR)
            UnregisterBazaarModels(static_cast<RvBazaarNpcUnit*>(pkUnit));
        else if (iKind == RV_UNIT_PICKING)
            UnregisterPickingModels(pkUnit);
        iStep = 4;
        m_idByHeadInfo.erase(pkUnit->GetHeadInfoId());
        iStep = 5;
        // A failure here leaves the pop state unchanged. The step is 5 at this point, so the text
        // starts with "DepopChar[5]", followed by the unit's own error if it has one.
        if (!pkUnit->DelFieldSystem(fDelaySeconds)) {
            if (pkFailure) {
                if (pkUnit->GetLastError()[0])
                    std::snprintf(pkFailure->m_acText, sizeof(pkFailure->m_acText), "DepopChar[%d] %s", iStep,
                                  pkUnit->GetLastError());
                else
                    std::snprintf(pkFailure->m_acText, sizeof(pkFailure->m_acText), "DepopChar[%d]", iStep);
            }
            return false;
        }
    }
    iStep = 6;
    pkUnit->SetPopState(ucPopState);
    return true;
}

// Accepts a registered id or an alias. An unknown id counts as already removed, and true is also
// returned when the removal is only postponed or the unit is kept.
bool RvUnitInfo::RemoveUnit(int32_t iUnitId)
{
    const bool bAlias = !m_kindById.count(iUnitId);
    const int32_t iAliasId = iUnitId;
    const int32_t iId = ResolveId(iUnitId);
    if (iId < 0)
        return true;
    const int iKind = m_kindById[iId];
    // The counted pointer keeps the unit alive to the end of the call, after its map entry has
    // been erased.
    RvBaseUnitPtr spUnit = FindUnit(iId);
    if (spUnit) {
        // State 2 waits on the pending list, entered once however often removal is asked for;
        // RemovePendingUnits calls back later. State 3 keeps the unit and queues nothing.
        if (spUnit->GetPopState() == 2) {
            if (std::find(m_pendingRemoval.begin(), m_pendingRemoval.end(), iId) == m_pendingRemoval.end())
                m_pendingRemoval.push_back(iId);
            return true;
        }
        if (spUnit->GetPopState() == 3)
            return true;
        KvWorldRenderer* pkFieldSystem = spUnit->GetFieldSystem();
        if (pkFieldSystem && spUnit->GetModel()) {
            // A gimmick drawn by a zone object leaves the object in the zone's field.
            RvGimmickNpcUnit* pkGimmick = NiDynamicCast<RvGimmickNpcUnit>(spUnit.Get());
            if (!pkGimmick || !pkGimmick->BorrowsZoneObject())
                pkFieldSystem->RemoveModel(spUnit->GetModel());
            m_idByModel.erase(spUnit->GetModel());
        }
        m_idByHeadInfo.erase(spUnit->GetHeadInfoId());
    }
    m_rideLinks.erase(iId);
    switch (iKind) {
    case RV_UNIT_OWN_PLAYER:
    case RV_UNIT_OTHER_PLAYER:
        if (iKind == RV_UNIT_OWN_PLAYER)
            m_ownPlayerId = -1;
        if (spUnit && spUnit->GetStatusName())
            m_idByName.erase(spUnit->GetStatusName());
        break;
    case RV_UNIT_OWN_PARTNER:
        if (iId == m_ownPartnerId)
            m_ownPartnerId = -1;
        break;
    case RV_UNIT_BAZAAR:
        if (spUnit)
            UnregisterBazaarClerks(static_cast<RvBazaarNpcUnit*>(spUnit.Get()));
        break;
    case RV_UNIT_PICKING:
        if (spUnit)
            UnregisterPickingModels(spUnit);
        break;
    default:
        break;
    }
    if (UnitMap* pkMap = MapOfKind(iKind))
        pkMap->erase(iId);
    if (bAlias)
        m_idByAlias.erase(iAliasId);
    // Erased late because FindUnit and the kind lookup depend on this entry.
    m_kindById.erase(iId);
    return true;
}

// Empties every map and index. With bEverything false, the own player and own partner survive a
// change of field and are entered again afterwards.
void RvUnitInfo::ClearUnits(bool bEverything)
{
    RvBaseUnitPtr spPlayer;
    RvBaseUnitPtr spPartner;
    bool bPlayerRode = false;
    if (!bEverything) {
        // Counted pointers must be taken before the maps are cleared, otherwise clearing could
        // delete the two units that are to be kept.
        spPlayer = FindUnit(m_ownPlayerId);
        spPartner = FindUnit(m_ownPartnerId);
        bPlayerRode = m_rideLinks.count(m_ownPlayerId) != 0;
    }
    // One kind is named per map; the other player and other partner kinds are covered by the maps
    // they share.
    for (int iKind : {RV_UNIT_OWN_PLAYER, RV_UNIT_OWN_PARTNER, RV_UNIT_FIELD_DEVIL, RV_UNIT_HUMAN_NPC,
                      RV_UNIT_DEVIL_NPC, RV_UNIT_NPC, RV_UNIT_GIMMICK, RV_UNIT_BAZAAR, RV_UNIT_PICKING})
        MapOfKind(iKind)->clear();
    m_kindById.clear();
    m_idByModel.clear();
    m_idByName.clear();
    m_idByHeadInfo.clear();
    m_idByAlias.clear();
    m_bazaarByClerk.clear();
    m_bazaarByClerkModel.clear();
    m_pickingByModel.clear();
    m_rideLinks.clear();
    if (bEverything) {
        m_ownPlayerId = m_ownPartnerId = -1;
        return;
    }
    if (m_ownPlayerId > 0 && spPlayer) {
        m_kindById[m_ownPlayerId] = RV_UNIT_OWN_PLAYER;
        m_players[m_ownPlayerId] = spPlayer;
        if (spPlayer->GetStatusName())
            m_idByName[spPlayer->GetStatusName()] = m_ownPlayerId;
        // The kept unit leaves its old field as well. Its model and head info entries were cleared
        // above and return with the next ShowInField.
        spPlayer->DelFieldSystem(0.0f);
        spPlayer->SetAction(-1);
    }
    if (m_ownPartnerId > 0 && spPartner) {
        m_kindById[m_ownPartnerId] = RV_UNIT_OWN_PARTNER;
        m_devilsA[m_ownPartnerId] = spPartner;
        spPartner->DelFieldSystem(0.0f);
        spPartner->SetAction(-1);
    }
    // Rebuilds both sides of the link from the own ids, with the partner as the mount.
    if (bPlayerRode) {
        m_rideLinks[m_ownPlayerId] = m_ownPartnerId;
        m_rideLinks[m_ownPartnerId] = -1;
    }
}

void RvUnitInfo::MarkClerkInView(const KvCharacterBase* pkModel, int32_t iShopId)
{
    RvBazaarNpcUnit* pkShop = FindBazaar(iShopId);
    if (!pkShop)
        return;
    // The model index holds stall models as well as clerks, so the shop is asked which clerk the
    // model belongs to, and only an id above 0 is marked.
    const int32_t iClerkId = pkShop->FindClerkIdByClerkModel(pkModel);
    if (iClerkId > 0)
        pkShop->SetClerkInView(iClerkId, true);
}

bool RvUnitInfo::Update()
{
    KvWorldRenderer* pkFieldSystem = FindFieldSystem();
    if (!pkFieldSystem)
        return true;
    // Last update's marks are cleared first, so a clerk or unit that is no longer drawn does not
    // stay in view.
    for (auto& kShop : m_bazaars)
        static_cast<RvBazaarNpcUnit*>(kShop.second.Get())->ClearInView();
    m_inViewIds.clear();
    m_inViewSet.clear();
    for (const KvCharacterBase* pkModel : pkFieldSystem->GetDrawnModels()) {
        auto kUnit = m_idByModel.find(pkModel);
        if (kUnit != m_idByModel.end() && kUnit->second >= 1) {
            // The same ids go into a list and a set; StepUnits uses the set for its test per unit.
            m_inViewIds.push_back(kUnit->second);
            m_inViewSet.insert(kUnit->second);
            continue;
        }
        auto kShop = m_bazaarByClerkModel.find(pkModel);
        if (kShop != m_bazaarByClerkModel.end())
            MarkClerkInView(pkModel, kShop->second);
    }
    // Each pair is handled once: for rider 5 on mount 9 the links are 5 to 9 and 9 to -1, and the
    // second is skipped. The attachment is repeated on every update, provided that the rider's
    // model has the head info node.
    for (const auto& kLink : m_rideLinks) {
        if (kLink.second < 1)
            continue;
        RvBaseUnit* pkRider = FindUnit(kLink.first);
        RvBaseUnit* pkMount = FindUnit(kLink.second);
        if (pkRider && pkMount && pkRider->GetModel() && pkMount->GetModel() &&
            HasNode(pkRider->GetModel(), HEAD_INFO_NODE))
            KvCharacter::AttachRider(pkMount->GetModel(), pkRider->GetModel());
    }
    StepUnits();
    RemovePendingUnits();
    return true;
}

void RvUnitInfo::StepUnits()
{
    const uint32_t uiNow = PreviousNow();
    // Nothing called in this loop may remove the current unit, as that would invalidate the
    // iteration. Postponed removals therefore run after StepUnits.
    for (const auto& kEntry : m_kindById) {
        const int32_t iId = kEntry.first;
        RvBaseUnit* pkUnit = FindUnit(iId);
        if (!pkUnit)
            continue;
        pkUnit->SetNameDisplay(m_nameDisplay);
        pkUnit->UpdateMove(uiNow, m_inViewSet.count(iId) != 0);
        if (kEntry.second != RV_UNIT_FIELD_DEVIL)
            continue;
        RvUnitData* pkData = pkUnit->GetUnitData();
        RvUnitStatus* pkStatus = pkData ? pkData->m_status.Get() : nullptr;
        // A field devil in state 0 that has a target and no movement segment is turned towards
        // that target; a moving one is left alone.
        if (pkStatus && pkStatus->m_state == 0 && pkStatus->m_targetId > 0 && !pkUnit->GetCurrentSegment())
            TurnUnitToUnit(iId, pkStatus->m_targetId, 2);
    }
}

void RvUnitInfo::RemovePendingUnits()
{
    // Works on a copy, because the loop body takes entries out of the member list.
    const std::vector<int32_t> kPending = m_pendingRemoval;
    for (int32_t iId : kPending) {
        RvBaseUnit* pkUnit = FindUnit(iId);
        const bool bGone = !pkUnit;
        // The removal waits while the model still exists. An id whose pop state is no longer 2
        // also stays on the list.
        if (!bGone && (pkUnit->GetPopState() != 2 || pkUnit->GetModel()))
            continue;
        auto kSlot = std::find(m_pendingRemoval.begin(), m_pendingRemoval.end(), iId);
        // The last entry fills the gap, so order is not kept: taking 4 out of 4, 7, 9 leaves 9, 7.
        if (kSlot != m_pendingRemoval.end()) {
            *kSlot = m_pendingRemoval.back();
            m_pendingRemoval.pop_back();
        }
        // An id whose unit went another way (a zone change, a later removal) only leaves the list.
        if (bGone)
            continue;
        // RemoveUnit would put a unit in state 2 back on the list, so the state is changed before
        // the call.
        pkUnit->SetPopState(1);
        RemoveUnit(iId);
    }
}

// Mounts or dismounts, and needs both units with their models either way. A failed attachment
// returns before links or head info change.
bool RvUnitInfo::Ride(int32_t iRiderId, int32_t iMountId, bool bMount)
{
    RvBaseUnit* pkRider = FindUnit(iRiderId);
    RvBaseUnit* pkMount = FindUnit(iMountId);
    if (!pkRider || !pkMount || !pkRider->GetModel() || !pkMount->GetModel())
        return false;
    KvHeadInfoManager* pkHeadInfo = pkRider->GetHeadInfoId() > 0 ? KvHeadInfoManager::GetInstance() : nullptr;
    if (!bMount) {
        KvCharacter::DetachRider(pkMount->GetModel(), pkRider->GetModel());
        m_rideLinks.erase(iRiderId);
        m_rideLinks.erase(iMountId);
        // The rider's head info goes back to the node on its own model; while riding it hangs on
        // the mount's rider node.
        if (pkHeadInfo)
            pkHeadInfo->SetAnchor(pkRider->GetHeadInfoId(), pkRider->GetModel()->GetManagerId(), HEAD_INFO_NODE);
        pkMount->SetHeadInfoEnabled(true);
        return true;
    }
    if (!KvCharacter::AttachRider(pkMount->GetModel(), pkRider->GetModel()))
        return false;
    m_rideLinks[iRiderId] = iMountId;
    m_rideLinks[iMountId] = -1;
    if (RvUnitDevilInfo* pkDevil = GetUnitDevilBlock(iMountId)) {
        int iRest = 0, iMove = 0;
        RideMotionsOfDevil(pkDevil->m_devilId, iRest, iMove);
        SetUnitRideMotions(iRiderId, iRest, iMove);
    }
    if (pkHeadInfo)
        pkHeadInfo->SetAnchor(pkRider->GetHeadInfoId(), pkMount->GetModel()->GetManagerId(), RIDER_HEAD_INFO_NODE);
    // The mount's own head info is off while it is ridden, and dismounting turns it on again.
    pkMount->SetHeadInfoEnabled(false);
    const NiPoint3 kPosition = pkRider->GetPosition();
    const NiPoint3 kDirection = pkRider->GetDirection();
    // The mount is brought to the rider, not the rider to the mount, and takes over its facing.
    PlaceUnitAt(iMountId, kPosition);
    SetUnitFacing(iMountId, kDirection);
    return true;
}

// With bShowAll set, the id list is ignored. Otherwise only listed units stay visible, and an
// empty list hides all of them. Units shown later are tested by ShowInField.
void RvUnitInfo::SetVisibleFilter(bool bShowAll, std::vector<int32_t> kIds)
{
    m_showAll = bShowAll;
    m_visibleIds.clear();
    if (!bShowAll)
        m_visibleIds = std::move(kIds);
    for (const auto& kEntry : m_kindById)
        if (RvBaseUnit* pkUnit = FindUnit(kEntry.first))
            pkUnit->SetVisible(IsVisibleByFilter(kEntry.first));
    std::vector<int32_t>().swap(kIds);
}

// The kind values are tested as bits of the mask, so several kinds can be collected in one call.
// Earlier contents of the output map are dropped.
int RvUnitInfo::CollectKinds(int iKindMask, std::map<int32_t, int>& kUnits) const
{
    kUnits.clear();
    for (const auto& kEntry : m_kindById)
        if (kEntry.second & iKindMask)
            kUnits[kEntry.first] = kEntry.second;
    return static_cast<int>(kUnits.size());
}

void RvUnitInfo::RefreshUnitsOfKind(int iKindMask)
{
    for (const auto& kEntry : m_kindById)
        if (kEntry.second & iKindMask)
            if (RvBaseUnit* pkUnit = FindUnit(kEntry.first))
                pkUnit->MarkHeadInfoDirty();
}

// An alias counts as known even if its target has gone, so true does not promise that FindUnit
// gives a unit.
bool RvUnitInfo::IsKnownUnit(int32_t iUnitId) const
{
    return m_kindById.count(iUnitId) || m_idByAlias.count(iUnitId);
}

// Does not follow aliases, which is why Depop passes the unit's own id. The 0 for an unknown id
// matches no mask.
int RvUnitInfo::GetUnitKindById(int32_t iUnitId) const
{
    auto kKind = m_kindById.find(iUnitId);
    return kKind == m_kindById.end() ? 0 : kKind->second;
}

// Must run before the factory is asked for a task of this type.
void RegisterUnitInfoTask()
{
    RvTaskFactory::Register(RvUnitInfo::TYPE_ID, &CreateUnitInfoTask);
}
