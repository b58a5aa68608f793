/*
 * Sets up a human NPC in steps: Initialize picks the model path from the NPC block, CreateModel
 * supplies an avatar, and AddFieldSystem lets the base class do its part before it scales, dresses
 * and animates the model. NPC type 1 decides between an avatar dressed from part files and a model
 * used as it comes. The steps that read the unit data cope with it being null.
 */
#include "client/game/RvHumanNpcUnit.h"

#include "client/app/TestDataPath.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvUnitLooks.h"
#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvHeadInfoManager.h"

#include <string>

NI_DEFINE_CLASS(RvHumanNpcUnit, RvBaseUnit)

RvHumanNpcUnit::RvHumanNpcUnit(int32_t iUnitId, RvUnitData* pkData) : RvBaseUnit(iUnitId)
{
    m_unitData = pkData;
}

RvHumanNpcUnit::~RvHumanNpcUnit() = default;

bool RvHumanNpcUnit::Initialize(int)
{
    const RvUnitNpcInfo* pkNpc = m_unitData ? m_unitData->m_npcInfo.Get() : nullptr;
    if (!pkNpc)
        return false;
    // The model name is appended directly, so both prefixes must end in a slash. Without model
    // data the path stays a bare folder.
    m_modelPath = pkNpc->m_npcType == 1 ? "Avatar/Bone/" : "NPC/Bone/";
    if (m_unitData->m_modelData)
        m_modelPath += RvMotionInfo::GetModelName(m_unitData->m_modelData);
    return true;
}

bool RvHumanNpcUnit::CreateModel()
{
    m_model = new KvAvatar;
    return m_model != nullptr;
}

bool RvHumanNpcUnit::AddFieldSystem(float fFadeSeconds)
{
    // The base class goes first, and its failure ends the call, because the lines below use
    // m_model without a null check.
    if (!RvBaseUnit::AddFieldSystem(fFadeSeconds))
        return false;
    if (m_unitData && m_unitData->m_modelData)
        m_model->SetScale(RvMotionInfo::GetModelScale(m_unitData->m_modelData));
    ApplyAppearance();
    SetupMotionMap();
    PlayIdleOrDeath();
    return true;
}

bool RvHumanNpcUnit::ApplyAppearance()
{
    KvAvatar* pkAvatar = NiDynamicCast<KvAvatar>(m_model.Get());
    // A model that is not a KvAvatar has nothing to dress and counts as success, whereas a missing
    // NPC block is a failure.
    if (!pkAvatar)
        return true;
    const RvUnitNpcInfo* pkNpc = m_unitData ? m_unitData->m_npcInfo.Get() : nullptr;
    if (!pkNpc)
        return false;
    if (pkNpc->m_npcType != 1)
        return true;
    for (const auto& kPart : pkNpc->m_partFiles) {
        const char* pcFolder = RvCoomon::GetAvatarSlotFolder(kPart.first);
        // A slot without a folder is skipped, and the remaining parts are still applied.
        if (!pcFolder)
            continue;
        pkAvatar->SetPartFile(MakeTestDataPath((std::string(pcFolder) + kPart.second).c_str()), true);
    }
    pkAvatar->SetPartColor(9, RvCoomon::GetPaletteColor(pkNpc->m_eyeColor));
    pkAvatar->SetPartColor(8, RvCoomon::GetPaletteColor(pkNpc->m_hairColor));
    return true;
}

bool RvHumanNpcUnit::SetupMotionMap()
{
    m_motionMap[0] = 1;
    m_motionMap[1] = 2;
    m_motionMap[2] = 2;
    return true;
}

bool RvHumanNpcUnit::ResetHeadInfo()
{
    if (KvHeadInfoManager* pkHeadInfo = m_headInfoId > 0 ? KvHeadInfoManager::GetInstance() : nullptr) {
        float afColour[4];
        RvByteColour(afColour, 111, 218, 134);
        pkHeadInfo->SetNameColor(m_headInfoId, afColour);
        pkHeadInfo->SetSubNameColor(m_headInfoId, afColour);
    }
    return true;
}
