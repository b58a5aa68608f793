/*
 * Dresses, animates and labels a player character on top of what RvBaseUnit does. The constructor
 * takes a hold on the action table shared by player units, CreateModel makes the avatar, and
 * AddFieldSystem then fills the motion map, applies the appearance and starts the first motion.
 * The appearance block drives the avatar parts, weapon motions and weapon effects, while the
 * status block drives the stance motions and, with the player's own data, the name plate. The
 * order of writes to m_motionMap matters: SetupMotionMap puts in the defaults and
 * SetupWeaponMotions then replaces four of them.
 */
#include "client/game/RvPlayerUnit.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvClassActionTable.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitLooks.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvHeadInfoManager.h"

#include <string>

NI_DEFINE_CLASS(RvPlayerUnit, RvBaseUnit)

namespace {

// The closing number of a row is how many inner entries it fills: 2 for rows 11 and 108, 1 for the
// rest. Adding or removing an entry means changing that number too.
constexpr RvActionRow g_akPlayerActions[] = {
    {11, false, false, -1, {{11, false, 0.0f, 0.0f}, {10, true, 0.0f, 0.0f}}, 2},
    {12, false, false, -1, {{12, false, 0.0f, 1.75f}}, 1},
    {15, false, false, -1, {{15, false, 0.0f, 0.0f}}, 1},
    {105, false, false, -1, {{14, false, 0.0f, 0.0f}}, 1},
    {106, false, true, 256, {{14, false, 0.0f, 0.0f}}, 1},
    {108, true, false, -1, {{106, false, 0.0f, 0.0f}, {107, true, 0.0f, 0.0f}}, 2},
    {109, true, false, -1, {{106, false, 0.0f, 0.0f}}, 1},
    {110, true, false, -1, {{110, false, 0.0f, 0.0f}}, 1},
    {111, true, false, 154, {{110, false, 0.0f, 0.0f}}, 1},
    {154, false, false, 256, {{13, false, 0.0f, 0.0f}}, 1},
    {157, false, false, 256, {{13, false, 10.0f, 0.0f}}, 1},
    {160, true, false, -1, {{140, false, 0.0f, 0.0f}}, 1},
};

// Pairs of motion map key and motion, copied by SetupMotionMap. The values for keys 0, 1, 2 and
// 100 hold only until SetupWeaponMotions replaces them. The ids that GetMotionIds can set, 121 to
// 127 and 130, each have a row here.
constexpr int g_aaiPlayerMotions[][2] = {
    {0, 73},    {1, 75},    {2, 76},    {5, 17},    {6, 18},    {10, 6},    {11, 5},    {12, 7},
    {13, 2},    {14, 1},    {15, 15},   {100, 54},  {106, 30},  {107, 31},  {120, 8},   {121, 80},
    {122, 82},  {123, 14},  {124, 85},  {125, 237}, {126, 297}, {127, 277}, {130, 81},  {140, 4},
};

// The base motion layer's breathing motion.
constexpr int LAYER_MOTION = 500;
// The weapon's equipment slot.
constexpr int WEAPON_SLOT = 13;

struct WeaponMotions
{
    int iRest, iWalk, iRun, iResting;
};

// A class without a case, 0 included, gets the default set. Sets may differ in a single value:
// classes 3 and 4 share 73, 75 and 76 and differ only in iResting, 74 against 94.
WeaponMotions WeaponMotionsOf(int iWeaponClass)
{
    switch (iWeaponClass) {
    case 2:
        return {53, 55, 56, 54};
    case 3:
        return {73, 75, 76, 74};
    case 4:
        return {73, 75, 76, 94};
    case 5:
        return {113, 75, 116, 114};
    case 6:
        return {73, 75, 116, 134};
    case 7:
        return {153, 75, 156, 154};
    case 8:
        return {113, 75, 116, 174};
    case 11:
        return {231, 75, 234, 232};
    case 12:
    case 15:
        return {291, 75, 294, 292};
    case 13:
        return {271, 75, 274, 272};
    default:
        return {73, 75, 76, 54};
    }
}


} // namespace

RvClassActionTable RvPlayerUnit::ms_kActions(g_akPlayerActions, std::size(g_akPlayerActions));

RvPlayerUnit::RvPlayerUnit(int32_t iUnitId, RvUnitData* pkData) : RvBaseUnit(iUnitId)
{
    // This Acquire is paired with the Release in the destructor; a further constructor would have
    // to acquire too, or the count of units using the table would go wrong.
    m_actionTable = ms_kActions.Acquire();
    m_unitData = pkData ? pkData : new RvUnitData(RV_MASK_BARE_PLAYER);
}

RvPlayerUnit::~RvPlayerUnit()
{
    // The pointer is dropped before Release, because the shared table may go away with its last
    // user.
    m_actionTable = nullptr;
    ms_kActions.Release();
}

const RvActionTable* RvPlayerUnit::GetClassActionTable()
{
    return ms_kActions.Get();
}

int RvPlayerUnit::GetClassUnitCount()
{
    return ms_kActions.GetUnitCount();
}

bool RvPlayerUnit::Initialize(int)
{
    return true;
}

bool RvPlayerUnit::CreateModel()
{
    m_model = new KvAvatar;
    if (!m_model)
        return false;
    // Without model data the path keeps its value and the method still reports success.
    if (m_unitData && m_unitData->m_modelData)
        m_modelPath = "Avatar/Bone/" + RvMotionInfo::GetModelName(m_unitData->m_modelData);
    return true;
}

bool RvPlayerUnit::AddFieldSystem(float fFadeSeconds)
{
    if (!RvBaseUnit::AddFieldSystem(fFadeSeconds))
        return false;
    if (m_unitData && m_unitData->m_modelData)
        m_model->SetScale(RvMotionInfo::GetModelScale(m_unitData->m_modelData));
    m_model->PlayLayerMotion(1, LAYER_MOTION, 1, 0);
    // The defaults must go in before ApplyAppearance, which overwrites keys 0, 1, 2 and 100 for
    // the weapon; the other way round the weapon's motions would be lost. PlayIdleOrDeath comes
    // last so that it starts with the finished map. A failed ApplyAppearance does not fail the
    // method.
    SetupMotionMap();
    ApplyAppearance();
    PlayIdleOrDeath();
    return true;
}

bool RvPlayerUnit::SetAction(int iAction)
{
    // Actions 154 and 157 silence the layer motions. The layer starts again on leaving 154, 157 or
    // ACTION_HOLD, but not on entering ACTION_HOLD: going from 154 to ACTION_HOLD to 11 restarts
    // it only at the last step. The test needs the old m_action, so the base call that takes the
    // new action has to follow it.
    if (iAction == 154 || iAction == 157) {
        if (m_model)
            m_model->StopLayerMotions();
    } else if ((m_action == 154 || m_action == 157 || m_action == ACTION_HOLD) && m_model && iAction != ACTION_HOLD) {
        m_model->PlayLayerMotion(1, LAYER_MOTION, 1, 0);
    }
    RvBaseUnit::SetAction(iAction);
    return true;
}

bool RvPlayerUnit::ApplyAppearance()
{
    KvAvatar* pkAvatar = NiDynamicCast<KvAvatar>(m_model.Get());
    // A model that is no KvAvatar has nothing to dress and counts as success, whereas a missing
    // appearance or status block is a failure.
    if (!pkAvatar)
        return true;
    RvUnitAppearance* pkLook = m_unitData ? m_unitData->m_appearance.Get() : nullptr;
    RvUnitStatus* pkStatus = GetStatus();
    if (!pkLook || !pkStatus)
        return false;
    RvCoomon::SetupAvatarParts(pkAvatar, pkLook->m_bodyType, pkLook->m_hairStyle, pkLook->m_eyeStyle, pkLook->m_face,
                               pkLook->m_equipment, !pkStatus->HasStatusEffect801());
    RvCoomon::SetAvatarEyeAndHairColor(pkAvatar, pkLook->m_eyeColor, pkLook->m_hairColor);
    SetupWeaponMotions();
    SetupWeaponEffects();
    return true;
}

bool RvPlayerUnit::SetupMotionMap()
{
    // Existing keys are overwritten, so calling this again also puts the defaults back over the
    // weapon's four motions.
    for (const auto& aiEntry : g_aaiPlayerMotions)
        m_motionMap[aiEntry[0]] = aiEntry[1];
    return true;
}

bool RvPlayerUnit::SetupWeaponMotions()
{
    const RvUnitAppearance* pkLook = m_unitData ? m_unitData->m_appearance.Get() : nullptr;
    if (!pkLook)
        return false;
    // With class 12 the map ends up with 0 to 291, 1 to 75, 2 to 294 and 100 to 292. Other keys
    // are left alone.
    const WeaponMotions kMotions = WeaponMotionsOf(pkLook->m_weaponClass);
    m_motionMap[0] = kMotions.iRest;
    m_motionMap[1] = kMotions.iWalk;
    m_motionMap[2] = kMotions.iRun;
    m_motionMap[100] = kMotions.iResting;
    return true;
}

bool RvPlayerUnit::SetupWeaponEffects()
{
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvUnitAppearance* pkLook = m_unitData ? m_unitData->m_appearance.Get() : nullptr;
    if (!pkGameInfo || !pkLook || !m_model)
        return false;
    // Effects of the former weapon are cleared before the new one is looked up, so they cannot
    // outlast a weapon change. When the method fails above, they stay as they were.
    m_model->ClearTextKeyEffects();
    auto kWeapon = pkLook->m_equipment.find(WEAPON_SLOT);
    const RvCItemDataRecord* pkItem =
        kWeapon == pkLook->m_equipment.end() ? nullptr : pkGameInfo->GetCItemData(static_cast<int32_t>(kWeapon->second));
    // An empty weapon slot and an item id without a record are handled alike, and both count as
    // success.
    if (!pkItem) {
        m_model->SetTrailTexture("", true);
        return true;
    }
    RvSetUnitTrail(m_model, RvFieldText(*pkItem, RvCItemField::TRAIL_TEXTURE, RvCItemField::TEXT_SIZE),
                   pkItem->Get<uint8_t>(RvCItemField::TRAIL_COLOUR), pkItem->Get<uint8_t>(RvCItemField::TRAIL_COLOUR + 1),
                   pkItem->Get<uint8_t>(RvCItemField::TRAIL_COLOUR + 2));
    const std::string kMuzzle(RvFieldText(*pkItem, RvCItemField::MUZZLE_EFFECT, RvCItemField::TEXT_SIZE));
    if (!kMuzzle.empty())
        m_model->AddTextKeyEffect("muzzle", MakeTestDataPath(("effect/eff/" + kMuzzle).c_str()), "h_e_muzzle");
    else
        m_model->RemoveTextKeyEffect("muzzle");
    return true;
}

bool RvPlayerUnit::GetMotionIds(int& iRest, int& iWalk, int& iRun)
{
    // The base class supplies all three ids first; the code below only replaces some of them, so
    // each early return leaves usable base values in place.
    RvBaseUnit::GetMotionIds(iRest, iWalk, iRun);
    const RvUnitStatus* pkStatus = GetStatus();
    if (!pkStatus || pkStatus->m_kind != 0 || pkStatus->m_actionState != 2)
        return true;
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkGameInfo)
        return false;
    const RvSkillDataRecord* pkSkill = pkGameInfo->GetSkillData(pkStatus->m_skillId);
    if (!pkSkill)
        return true;
    const RvUnitAppearance* pkLook = m_unitData->m_appearance;
    // Stances without a case keep the base ids. Only stance 5 changes the walk id as well, and
    // none touches the run id.
    switch (RvRecordValue<uint8_t>(*pkSkill, RvSkillField::STANCE)) {
    case 1:
        iRest = 124;
        break;
    case 4: {
        // Stance 4 depends on the weapon: class 11 rests with 125, classes 12 and 15 with 126,
        // class 13 with 127. Any other class, or a missing appearance block, keeps the base rest
        // id.
        const int iWeaponClass = pkLook ? pkLook->m_weaponClass : 0;
        if (iWeaponClass == 11)
            iRest = 125;
        else if (iWeaponClass == 12 || iWeaponClass == 15)
            iRest = 126;
        else if (iWeaponClass == 13)
            iRest = 127;
        break;
    }
    case 5:
        iRest = 121;
        iWalk = 130;
        break;
    case 6:
        iRest = 122;
        break;
    case 7:
        iRest = 123;
        break;
    default:
        break;
    }
    return true;
}

bool RvPlayerUnit::SetHandItemsVisible(bool bVisible)
{
    KvAvatar* pkAvatar = NiDynamicCast<KvAvatar>(m_model.Get());
    if (!pkAvatar)
        return false;
    pkAvatar->SetPartVisible(19, bVisible);
    pkAvatar->SetPartVisible(20, bVisible);
    return true;
}

bool RvPlayerUnit::ResetHeadInfo()
{
    const RvUnitStatus* pkStatus = GetStatus();
    const RvUnitAppearance* pkLook = m_unitData ? m_unitData->m_appearance.Get() : nullptr;
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    const RvPlayerData* pkOwn = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkStatus || !pkLook || !pkOwn)
        return false;
    float afFirst[4];
    // The first match wins, so the order is the priority: a unit in state 6 gets the first colour
    // whatever its privilege, and a privilege from 10 to 19 outranks being the own unit, a party
    // member or a clan member.
    if (pkStatus->m_state == 6) {
        RvByteColour(afFirst, 169, 169, 156);
    } else if (pkLook->m_privilege >= 10 && pkLook->m_privilege <= 19) {
        RvByteColour(afFirst, 255, 184, 0);
    } else if (m_unitId == pkPlayer->GetPlayerUnitId()) {
        RvByteColour(afFirst, 168, 215, 255);
    } else if (pkOwn->m_party.count(m_unitId)) {
        RvByteColour(afFirst, 193, 237, 237);
    } else if (RvIsClanMemberName(*pkOwn, pkStatus->m_name)) {
        RvByteColour(afFirst, 190, 172, 255);
    } else {
        RvByteColour(afFirst, 255, 255, 255);
    }
    float afSecond[4];
    // Each bound is the first level of the next colour: 4 takes the first, 5 to 9 the second, 10
    // to 13 the third, 14 and above the last.
    if (pkStatus->m_emblemLevel < 5)
        RvByteColour(afSecond, 190, 172, 255);
    else if (pkStatus->m_emblemLevel < 10)
        RvByteColour(afSecond, 209, 174, 133);
    else if (pkStatus->m_emblemLevel < 14)
        RvByteColour(afSecond, 158, 211, 101);
    else
        RvByteColour(afSecond, 88, 214, 253);
    if (KvHeadInfoManager* pkHeadInfo = m_headInfoId > 0 ? KvHeadInfoManager::GetInstance() : nullptr) {
        pkHeadInfo->SetNameColor(m_headInfoId, afFirst);
        pkHeadInfo->SetSubNameColor(m_headInfoId, afSecond);
    }
    return true;
}

bool RvPlayerUnit::UpdateHeadInfoMode()
{
    const RvUnitStatus* pkStatus = GetStatus();
    if (!pkStatus)
        return false;
    KvHeadInfoManager* pkHeadInfo = m_headInfoId > 0 ? KvHeadInfoManager::GetInstance() : nullptr;
    uint8_t ucFlag3 = 0;
    uint8_t ucFlag4 = 0;
    // Stays -1 when the emblem is shown instead of a mark; 0 means neither.
    int iMode = -1;
    const uint8_t ucMarks = pkStatus->m_markFlags;
    // Tested in order of priority, not of bit value: marks 0x3 give mode 13, because 0x2 is tested
    // before 0x1. The emblem is reached only when no mark bit and no head info flag is set.
    if (ucMarks & 0x4) {
        iMode = 1;
    } else if (ucMarks & 0x8) {
        iMode = 2;
    } else if (pkStatus->m_headInfoFlag) {
        iMode = 3;
    } else if (ucMarks & 0x2) {
        iMode = 13;
    } else if (ucMarks & 0x1) {
        iMode = 14;
    } else if (pkStatus->m_emblemLevel >= 3) {
        ucFlag4 = 1;
        if (pkHeadInfo) {
            // Element 0 of each emblem part goes out one higher, a stored 0 as 1; elements 1 to 3
            // are that part's colour bytes.
            pkHeadInfo->SetEmblem(m_headInfoId, pkStatus->m_emblemPart1[0] + 1, pkStatus->m_emblemPart2[0] + 1);
            float afFirst[4];
            float afSecond[4];
            RvByteColour(afFirst, pkStatus->m_emblemPart1[1], pkStatus->m_emblemPart1[2], pkStatus->m_emblemPart1[3]);
            RvByteColour(afSecond, pkStatus->m_emblemPart2[1], pkStatus->m_emblemPart2[2], pkStatus->m_emblemPart2[3]);
            pkHeadInfo->SetEmblemColors(m_headInfoId, afFirst, afSecond);
        }
    } else {
        iMode = 0;
    }
    if (iMode > 0)
        ucFlag3 = 1;
    if (pkHeadInfo) {
        // Parts 3 and 4 are never visible together: a mode above 0 shows part 3, the emblem shows
        // part 4 and leaves the mark unset, and mode 0 hides both.
        if (iMode >= 0)
            pkHeadInfo->SetMark(m_headInfoId, iMode);
        pkHeadInfo->SetPartVisible(m_headInfoId, 3, ucFlag3);
        pkHeadInfo->SetPartVisible(m_headInfoId, 4, ucFlag4);
    }
    return true;
}
