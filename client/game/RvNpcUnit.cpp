/*
 * Sets up an NPC unit from its unit data: Initialize picks a model path by NPC type, CreateModel
 * makes the model object, and the two head info methods colour the name plate and set its mark.
 * The unit data is needed by Initialize, CreateModel and the mark, which answer false without it.
 */
#include "client/game/RvNpcUnit.h"

#include "client/game/RvUnitLooks.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvNPC.h"

NI_DEFINE_CLASS(RvNpcUnit, RvBaseUnit)

RvNpcUnit::RvNpcUnit(int32_t iUnitId, RvUnitData* pkData) : RvBaseUnit(iUnitId)
{
    m_unitData = pkData;
}

RvNpcUnit::~RvNpcUnit() = default;

bool RvNpcUnit::Initialize(int)
{
    const RvUnitNpcInfo* pkNpc = m_unitData ? m_unitData->m_npcInfo.Get() : nullptr;
    if (!pkNpc)
        return false;
    switch (pkNpc->m_npcType) {
    case 4:
        m_modelPath = "NPC/Bone/";
        // Without model data the path stays the bare folder.
        if (m_unitData->m_modelData)
            m_modelPath += RvMotionInfo::GetModelName(m_unitData->m_modelData);
        break;
    case 6:
        m_modelPath = "casket/giftbox_a00";
        break;
    case 7:
        m_modelPath = "casket/giftbox_b00";
        break;
    case 8:
        m_modelPath = "casket/casket_a00";
        break;
    case 9:
        m_modelPath = "casket/box01";
        break;
    // Other types leave the path untouched and still succeed.
    default:
        break;
    }
    return true;
}

bool RvNpcUnit::CreateModel()
{
    if (!m_unitData)
        return false;
    m_model = new KvNPC;
    return m_model != nullptr;
}

bool RvNpcUnit::ResetHeadInfo()
{
    // An id of 0 or less means no name plate; the colours are then skipped and the answer is still
    // true.
    if (KvHeadInfoManager* pkHeadInfo = m_headInfoId > 0 ? KvHeadInfoManager::GetInstance() : nullptr) {
        float afColour[4];
        RvByteColour(afColour, 111, 218, 134, 0.0f);
        pkHeadInfo->SetNameColor(m_headInfoId, afColour);
        pkHeadInfo->SetSubNameColor(m_headInfoId, afColour);
    }
    return true;
}

bool RvNpcUnit::UpdateHeadInfoMode()
{
    const RvUnitStatus* pkStatus = GetStatus();
    const RvUnitNpcInfo* pkNpc = m_unitData ? m_unitData->m_npcInfo.Get() : nullptr;
    if (!pkStatus || !pkNpc)
        return false;
    // Only types 6 and 7 carry the mark: 2 while items remain, 0 once the list is empty.
    if (pkNpc->m_npcType == 6 || pkNpc->m_npcType == 7) {
        if (KvHeadInfoManager* pkHeadInfo = m_headInfoId > 0 ? KvHeadInfoManager::GetInstance() : nullptr)
            pkHeadInfo->SetMark(m_headInfoId, pkStatus->m_items.empty() ? 0 : 2);
    }
    return true;
}
