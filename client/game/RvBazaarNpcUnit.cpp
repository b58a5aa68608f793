/*
 * Runs a group of bazaar shops as one unit that creates no model for itself. Each shop is an entry
 * in m_clerks, keyed by spot id, with a stall model and, in some states, a clerk model; its state,
 * clerk record and title sit under the same id in the unit data's pick contents. AddFieldSystem
 * builds the entries from the spot table, UpdateClerk changes a shop's data, and UpdateMove shows
 * or removes title balloons and returns clerks to their own motion. DelFieldSystem and the
 * destructor take the models out of the field again, which needs m_fieldSystem to be still set.
 */
#include "client/game/RvBazaarNpcUnit.h"

#include "client/app/RvTaskManager.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPartBalloonService.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMatrix3.h"

#include <cmath>
#include <cstdio>
#include <string>

NI_DEFINE_CLASS(RvBazaarNpcUnit, RvBaseUnit)

namespace {

constexpr float kBazaarProbeTop = 10000.0f;
constexpr float kBazaarProbeLength = 20000.0f;

// Returns null when there is no task manager, no such task, or a task of another class, so callers
// need only one check.
template <class Task> Task* FindTaskOf(int32_t iTypeId)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<Task*>(pkManager->FindTask(iTypeId)) : nullptr;
}

// The model's own visibility, whether or not it has loaded yet.
bool IsShown(const KvCharacterBase* pkModel)
{
    // The qualified name calls the base class version directly and bypasses any override.
    return pkModel && pkModel->KvCharacterBase::IsVisible();
}

float Distance(const NiPoint3& kA, const NiPoint3& kB)
{
    const NiPoint3 kD = kA - kB;
    return std::sqrt(kD.x * kD.x + kD.y * kD.y + kD.z * kD.z);
}

} // namespace

RvBazaarNpcUnit::RvBazaarNpcUnit(int32_t iUnitId, RvUnitData* pkData) : RvBaseUnit(iUnitId)
{
    if (pkData)
        m_unitData = pkData;
}

RvBazaarNpcUnit::~RvBazaarNpcUnit()
{
    for (auto& kEntry : m_clerks)
        DeleteClerkModels(kEntry.second);
    m_clerks.clear();
}

// This and the three overrides after it only report success, because the models belong to the
// single shops and are created in AddFieldSystem.
bool RvBazaarNpcUnit::Initialize(int)
{
    return true;
}

bool RvBazaarNpcUnit::CreateModel()
{
    return true;
}

bool RvBazaarNpcUnit::ResetHeadInfo()
{
    return true;
}

bool RvBazaarNpcUnit::UpdateHeadInfoMode()
{
    return true;
}

// The pick entry's fields have general names; here m_valueP carries the clerk record id and
// m_valueQ the shop state.
int32_t RvBazaarNpcUnit::ClerkRecordIdOf(const RvPickKey& kEntry)
{
    return kEntry.m_valueP;
}

int32_t RvBazaarNpcUnit::ShopStateOf(const RvPickKey& kEntry)
{
    return kEntry.m_valueQ;
}

int32_t RvBazaarNpcUnit::HumanNpcIdOf(const RvBazaarClerkNPCDataRecord& kRecord)
{
    return kRecord.Get<int32_t>(CLERK_HNPC_ID_OFFSET);
}

int32_t RvBazaarNpcUnit::ClerkMotionOf(const RvBazaarClerkNPCDataRecord& kRecord)
{
    return kRecord.Get<int32_t>(CLERK_MOTION_OFFSET);
}

// Returns a pointer to the live entry in the unit data, so writes through it, as in UpdateClerk,
// change the shop itself. It is null when the unit has no data, no list or no such id.
RvPickKey* RvBazaarNpcUnit::FindShopEntry(int32_t iClerkId) const
{
    RvUnitPickContents* pkList = m_unitData ? m_unitData->m_pickContents.Get() : nullptr;
    if (!pkList)
        return nullptr;
    auto kEntry = pkList->m_keys.find(iClerkId);
    return kEntry == pkList->m_keys.end() ? nullptr : &kEntry->second;
}

// -1 stands for a shop without an entry.
int32_t RvBazaarNpcUnit::GetShopState(int32_t iClerkId) const
{
    const RvPickKey* pkEntry = FindShopEntry(iClerkId);
    return pkEntry ? ShopStateOf(*pkEntry) : -1;
}

// Takes the models out of the field before letting go of them. The pointers end up null, so a
// second call on the same clerk does nothing more.
void RvBazaarNpcUnit::DeleteClerkModels(RvBazaarClerk& kClerk)
{
    if (m_fieldSystem) {
        if (kClerk.m_stallModel)
            m_fieldSystem->RemoveModel(kClerk.m_stallModel);
        if (kClerk.m_clerkModel)
            m_fieldSystem->RemoveModel(kClerk.m_clerkModel);
    }
    kClerk.m_stallModel = nullptr;
    kClerk.m_clerkModel = nullptr;
}

void RvBazaarNpcUnit::PlaceModel(KvCharacter* pkModel, const RvBazaarClerk& kClerk) const
{
    pkModel->SetPosition(kClerk.m_position);
    NiMatrix3 kRotation;
    // The clerk's angle is subtracted from the angle of the model's forward axis: with forward (0,
    // 1), which is 1.57, and a clerk angle of 0.5, the rotation is 1.07.
    kRotation.MakeZRotation(std::atan2(m_modelForward.y, m_modelForward.x) - kClerk.m_angle);
    pkModel->SetRotation(kRotation);
}

// Goes through the zone's spots and builds a shop for each one that is of the bazaar kind and also
// has an entry in the pick contents. A stall or clerk that can't be created does not stop the
// remaining shops.
bool RvBazaarNpcUnit::AddFieldSystem(float)
{
    if (!m_fieldSystem)
        return false;
    if (m_model)
        return true;
    RvUnitPickContents* pkList = m_unitData ? m_unitData->m_pickContents.Get() : nullptr;
    if (!pkList)
        return false;
    RvFieldInfoTask* pkField = FindTaskOf<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    const RvSpotDataTable* pkSpots = pkField ? pkField->GetSpotTable() : nullptr;
    if (!pkSpots)
        return false;
    for (int32_t i = 0; i < pkSpots->GetCount(); ++i) {
        const RvSpotDataRecord& kSpot = *pkSpots->GetRecord(i);
        const int32_t iSpotId = kSpot.Get<int32_t>(RvSpotField::ID);
        if (kSpot.Get<uint8_t>(RvSpotField::KIND) != BAZAAR_SPOT_KIND)
            continue;
        auto kEntry = pkList->m_keys.find(iSpotId);
        if (kEntry == pkList->m_keys.end())
            continue;
        RvBazaarClerk kClerk;
        kClerk.m_spotId = iSpotId;
        // The position is stored as three floats in a row, hence the byte offsets 4 and 8.
        kClerk.m_position = NiPoint3(kSpot.Get<float>(RvSpotField::X), kSpot.Get<float>(RvSpotField::X + 4),
                                     kSpot.Get<float>(RvSpotField::X + 8));
        NiPoint3 kGround = kClerk.m_position;
        // Subtracting the spot's own height makes the probe begin at an absolute height of 10000:
        // a spot at 120 passes 9880.
        ProbeGround(kGround, kBazaarProbeTop - kGround.z, kBazaarProbeLength);
        kClerk.m_position = kGround;
        kClerk.m_angle = kSpot.Get<float>(RvSpotField::ANGLE);
        kClerk.m_direction = NiPoint3(std::cos(kClerk.m_angle), std::sin(kClerk.m_angle), 0.0f);
        // On a repeated call the old models must leave the field before the entry is overwritten.
        // For a new spot the index operator creates an empty entry, for which there is nothing to
        // remove.
        DeleteClerkModels(m_clerks[iSpotId]);
        m_clerks[iSpotId] = kClerk;
        // The entry has to be in m_clerks by now, since both create methods look it up by id.
        CreateStallModel(iSpotId);
        const int32_t iState = ShopStateOf(kEntry->second);
        // In other states the stall stands without a clerk.
        if (iState == 1 || iState == 2)
            CreateClerkModel(iSpotId, ClerkRecordIdOf(kEntry->second));
    }
    SetVisible(m_visible);
    return true;
}

// The stall's look depends on the zone: zone 12 loads bz_12, and a unit without a status falls
// back to bz_0.
bool RvBazaarNpcUnit::CreateStallModel(int32_t iClerkId)
{
    auto kFound = m_clerks.find(iClerkId);
    if (kFound == m_clerks.end() || !m_fieldSystem)
        return false;
    RvBazaarClerk& kClerk = kFound->second;
    RvUnitStatus* pkStatus = GetStatus();
    char acPath[64];
    std::snprintf(acPath, sizeof(acPath), "Map/Zone/Gimmick/bz_%d", pkStatus ? pkStatus->m_zoneId : 0);
    KvNPCPtr spStall = new KvNPC;
    if (!m_fieldSystem->AddModel(spStall, MakeTestDataPath(acPath), true, m_loadPriority)) {
        m_fieldSystem->RemoveModel(spStall);
        return false;
    }
    PlaceModel(spStall, kClerk);
    // The old stall goes only after the new one has been added, so a failed load leaves the old
    // one standing.
    if (kClerk.m_stallModel)
        m_fieldSystem->RemoveModel(kClerk.m_stallModel);
    kClerk.m_stallModel = spStall;
    return true;
}

// Unlike the stall, the old clerk, its record and its shown title are dropped first, so a failure
// at a later step leaves the shop without a clerk. The empty shown title makes UpdateMove send the
// balloon again for the new clerk.
bool RvBazaarNpcUnit::CreateClerkModel(int32_t iClerkId, int32_t iClerkRecordId)
{
    auto kFound = m_clerks.find(iClerkId);
    if (kFound == m_clerks.end())
        return false;
    RvBazaarClerk& kClerk = kFound->second;
    if (kClerk.m_clerkModel && m_fieldSystem)
        m_fieldSystem->RemoveModel(kClerk.m_clerkModel);
    kClerk.m_clerkModel = nullptr;
    kClerk.m_clerkRecord = nullptr;
    kClerk.m_shownTitle.clear();
    RvGameInfoTask* pkGameInfo = FindTaskOf<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkGameInfo)
        return false;
    const RvBazaarClerkNPCDataRecord* pkRecord = pkGameInfo->GetBazaarClerkNPCData(iClerkRecordId);
    if (!pkRecord) {
        NiLogMessage(LOG_DATA, "No BazaarData ID[%d]\n", iClerkRecordId);
        return false;
    }
    // Stored before the model exists, so a record alone does not mean there is a clerk; UpdateMove
    // and PlayClerkMotion test for both.
    kClerk.m_clerkRecord = pkRecord;
    const int32_t iHumanNpcId = HumanNpcIdOf(*pkRecord);
    const RvHNPCDataRecord* pkHumanNpc = pkGameInfo->GetHNPCData(iHumanNpcId);
    if (!pkHumanNpc) {
        NiLogMessage(LOG_DATA, "No HNpcData ID[%d]\n", iHumanNpcId);
        return false;
    }
    // Only this kind of model is built here; with another kind the shop has no clerk.
    if (pkHumanNpc->Get<uint8_t>(HNPC_MODEL_KIND_OFFSET) != HNPC_DEVIL_MODEL)
        return false;
    const RvCModelDataRecord* pkModelData = pkGameInfo->GetCModelData1(pkHumanNpc->Get<int32_t>(HNPC_MODEL_ID_OFFSET));
    if (!pkModelData || !m_fieldSystem)
        return false;
    KvDevilPtr spClerk = new KvDevil;
    const std::string kPath = "Devil/Bone/" + RvMotionInfo::GetModelName(pkModelData);
    if (!m_fieldSystem->AddModel(spClerk, kPath.c_str(), true, 2)) {
        m_fieldSystem->RemoveModel(spClerk);
        return false;
    }
    spClerk->SetScale(RvMotionInfo::GetModelScale(pkModelData));
    PlaceModel(spClerk, kClerk);
    const int32_t iMotion = ClerkMotionOf(*pkRecord);
    spClerk->PlayMotion(iMotion, 1, 0, 1.0f, 0.0f, 1);
    // Remembering the motion lets UpdateMove notice when the clerk is playing something other than
    // its own.
    kClerk.m_currentMotion = iMotion;
    // A clerk created while the unit is hidden must start hidden too.
    spClerk->SetVisible(m_visible);
    kClerk.m_clerkModel = spClerk;
    return true;
}

// Empties m_clerks but leaves the shop data in the pick contents alone, so AddFieldSystem can
// build the shops again from it.
bool RvBazaarNpcUnit::DelFieldSystem(float)
{
    m_lastError[0] = '\0';
    for (auto& kEntry : m_clerks)
        DeleteClerkModels(kEntry.second);
    m_clerks.clear();
    return true;
}

// State and title are only written to the shop's entry; UpdateMove picks up the new title on a
// later frame. The clerk model is rebuilt only when the record id differs from the stored one.
bool RvBazaarNpcUnit::UpdateClerk(int32_t iClerkId, int32_t iClerkRecordId, int32_t iShopState, const char* pcTitle)
{
    RvPickKey* pkEntry = FindShopEntry(iClerkId);
    if (!pkEntry)
        return false;
    pkEntry->m_valueQ = iShopState;
    pkEntry->m_text = pcTitle ? pcTitle : "";
    if (iClerkRecordId != ClerkRecordIdOf(*pkEntry)) {
        CreateClerkModel(iClerkId, iClerkRecordId);
        // Stored after the comparison above and whatever CreateClerkModel returned, so an id that
        // failed is not tried again on each update.
        pkEntry->m_valueP = iClerkRecordId;
    }
    return true;
}

// Replaces the base version, so no path or action is processed here. Without the shop list, the
// player or the balloon service it returns early and leaves m_lastUpdateTime as it was.
bool RvBazaarNpcUnit::UpdateMove(uint32_t uiNow, bool)
{
    RvUnitPickContents* pkList = m_unitData ? m_unitData->m_pickContents.Get() : nullptr;
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    RvPartBalloonService* pkBalloons = FindPartBalloonService();
    if (!pkList || !pkPlayer || !pkBalloons)
        return false;
    const NiPoint3 kPlayer = pkPlayer->GetPlayerPosition();
    for (auto& kEntry : m_clerks) {
        RvBazaarClerk& kClerk = kEntry.second;
        if (!kClerk.m_clerkModel || !kClerk.m_clerkRecord)
            continue;
        auto kShop = pkList->m_keys.find(kEntry.first);
        if (kShop == pkList->m_keys.end())
            continue;
        // Balloons change only while the clerk is in view and shown; otherwise the last title
        // stays recorded as it is.
        if (kClerk.m_inView && IsShown(kClerk.m_clerkModel)) {
            const std::string& kTitle = kShop->second.m_text;
            // Two things bring up a title: a recent touch, at any distance, or the player being
            // near the clerk.
            if (uiNow < kClerk.m_titleUntil || Distance(kPlayer, kClerk.m_position) < TITLE_DISTANCE) {
                // Comparing with the title already shown keeps the balloon from being set again on
                // every frame.
                if (kClerk.m_shownTitle != kTitle) {
                    kClerk.m_shownTitle = kTitle;
                    pkBalloons->SetPartBalloon(m_unitId, kEntry.first, kTitle.c_str());
                }
            } else if (!kClerk.m_shownTitle.empty()) {
                pkBalloons->RemoveBalloon(m_unitId, kEntry.first);
                kClerk.m_shownTitle.clear();
            }
        }
        const int32_t iOwnMotion = ClerkMotionOf(*kClerk.m_clerkRecord);
        // A motion started by PlayClerkMotion runs out first; then the clerk goes back to looping
        // the motion from its record.
        if (kClerk.m_currentMotion != iOwnMotion && kClerk.m_clerkModel->HasMotion("end")) {
            kClerk.m_clerkModel->PlayMotion(iOwnMotion, 1, 0, 1.0f, 0.0f, 1);
            kClerk.m_currentMotion = iOwnMotion;
        }
    }
    m_lastUpdateTime = uiNow;
    return true;
}

// Applies to the clerk models and not to the stalls. The stored flag is also used for clerks
// created later.
bool RvBazaarNpcUnit::SetVisible(bool bVisible)
{
    m_visible = bVisible;
    for (auto& kEntry : m_clerks)
        if (kEntry.second.m_clerkModel)
            kEntry.second.m_clerkModel->SetVisible(bVisible);
    return true;
}

// Changes one clerk without touching m_visible, so the next SetVisible overrides it.
void RvBazaarNpcUnit::SetClerkVisible(int32_t iClerkId, bool bVisible)
{
    auto kFound = m_clerks.find(iClerkId);
    if (kFound != m_clerks.end() && kFound->second.m_clerkModel)
        kFound->second.m_clerkModel->SetVisible(bVisible);
}

bool RvBazaarNpcUnit::IsClerkVisible(int32_t iClerkId) const
{
    auto kFound = m_clerks.find(iClerkId);
    return kFound != m_clerks.end() && IsShown(kFound->second.m_clerkModel);
}

// Besides being returned by IsClerkInView, this flag decides whether UpdateMove handles the
// clerk's title.
void RvBazaarNpcUnit::SetClerkInView(int32_t iClerkId, bool bInView)
{
    auto kFound = m_clerks.find(iClerkId);
    if (kFound != m_clerks.end())
        kFound->second.m_inView = bInView;
}

bool RvBazaarNpcUnit::IsClerkInView(int32_t iClerkId) const
{
    auto kFound = m_clerks.find(iClerkId);
    return kFound != m_clerks.end() && kFound->second.m_inView;
}

// The pointer is borrowed: m_clerks keeps its own reference, which is dropped when the shop is
// rebuilt or deleted. The same goes for GetClerkModel.
KvNPC* RvBazaarNpcUnit::GetStallModel(int32_t iClerkId) const
{
    auto kFound = m_clerks.find(iClerkId);
    return kFound == m_clerks.end() ? nullptr : kFound->second.m_stallModel.Get();
}

KvDevil* RvBazaarNpcUnit::GetClerkModel(int32_t iClerkId) const
{
    auto kFound = m_clerks.find(iClerkId);
    return kFound == m_clerks.end() ? nullptr : kFound->second.m_clerkModel.Get();
}

// An unknown id gives the unit's own position. For a known one the reference points into m_clerks,
// so copy the value if it must outlast DelFieldSystem.
const NiPoint3& RvBazaarNpcUnit::GetClerkPosition(int32_t iClerkId) const
{
    auto kFound = m_clerks.find(iClerkId);
    return kFound == m_clerks.end() ? m_position : kFound->second.m_position;
}

const NiPoint3& RvBazaarNpcUnit::GetClerkDirection(int32_t iClerkId) const
{
    auto kFound = m_clerks.find(iClerkId);
    return kFound == m_clerks.end() ? m_direction : kFound->second.m_direction;
}

// Without a clerk model the output is still filled, with the unit's position, but the result is
// false.
bool RvBazaarNpcUnit::GetClerkNodePosition(int32_t iClerkId, const char* pcNode, NiPoint3& kPosition) const
{
    KvDevil* pkClerk = GetClerkModel(iClerkId);
    if (!pkClerk) {
        kPosition = m_position;
        return false;
    }
    return pkClerk->GetNodeWorldPosition(pcNode, kPosition);
}

bool RvBazaarNpcUnit::PlayClerkMotion(int32_t iClerkId, int32_t iMotionId)
{
    auto kFound = m_clerks.find(iClerkId);
    if (kFound == m_clerks.end() || !kFound->second.m_clerkModel || !kFound->second.m_clerkRecord)
        return false;
    // Played without looping, so that it can end and UpdateMove can bring back the clerk's own
    // motion.
    kFound->second.m_clerkModel->PlayMotion(iMotionId, 0, 0, 1.0f, 0.0f, 1);
    kFound->second.m_currentMotion = iMotionId;
    return true;
}

bool RvBazaarNpcUnit::TouchClerk(int32_t iClerkId, bool bTouched)
{
    auto kFound = m_clerks.find(iClerkId);
    if (kFound == m_clerks.end())
        return false;
    kFound->second.m_touched = bTouched;
    // The time window counts from the last UpdateMove, the same clock the title check uses.
    // Releasing the touch sets it to 0, after which only distance keeps the title up.
    kFound->second.m_titleUntil = bTouched ? m_lastUpdateTime + TOUCH_TITLE_MS : 0;
    return true;
}

// A stall match is taken before a clerk match. The test relies on spot ids not being negative,
// since -1 means not found.
int32_t RvBazaarNpcUnit::FindClerkIdByModel(const KvCharacterBase* pkModel) const
{
    const int32_t iStall = FindClerkIdByStallModel(pkModel);
    return iStall >= 0 ? iStall : FindClerkIdByClerkModel(pkModel);
}

int32_t RvBazaarNpcUnit::FindClerkIdByStallModel(const KvCharacterBase* pkModel) const
{
    // Without this check a null argument would match the first shop that has no stall model.
    if (!pkModel)
        return -1;
    for (const auto& kEntry : m_clerks)
        if (kEntry.second.m_stallModel.Get() == pkModel)
            return kEntry.first;
    return -1;
}

int32_t RvBazaarNpcUnit::FindClerkIdByClerkModel(const KvCharacterBase* pkModel) const
{
    // Shops without a clerk hold a null model here as well, so null has to be turned away first.
    if (!pkModel)
        return -1;
    for (const auto& kEntry : m_clerks)
        if (kEntry.second.m_clerkModel.Get() == pkModel)
            return kEntry.first;
    return -1;
}

// Afterwards UpdateMove leaves all titles as they are until SetClerkInView marks a clerk again.
void RvBazaarNpcUnit::ClearInView()
{
    for (auto& kEntry : m_clerks)
        kEntry.second.m_inView = false;
}
