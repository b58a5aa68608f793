/*
 * Keeps a gimmick's pick switch and open state in the unit's NPC block and applies both to its
 * model. AddFieldSystem obtains the model and then replays the stored values, because SetSwitch
 * and SetState do nothing without one. The own-model value decides whether the model is created
 * here or looked up in the zone's field, and whether removal goes through the base class or just
 * drops the reference.
 */
#include "client/game/RvGimmickNpcUnit.h"

#include "client/app/TestDataPath.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvNPC.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <cstdio>

NI_DEFINE_CLASS(RvGimmickNpcUnit, RvBaseUnit)

RvGimmickNpcUnit::RvGimmickNpcUnit(int32_t iUnitId, RvUnitData* pkData) : RvBaseUnit(iUnitId)
{
    m_unitData = pkData;
}

// This body runs before the base destructor, which therefore finds no model when the object was
// borrowed.
RvGimmickNpcUnit::~RvGimmickNpcUnit()
{
    // A borrowed zone object stays in the zone's field.
    if (m_model && OwnModel() == 0)
        m_model = nullptr;
}

RvUnitNpcInfo* RvGimmickNpcUnit::Npc() const
{
    return m_unitData ? m_unitData->m_npcInfo.Get() : nullptr;
}

int32_t RvGimmickNpcUnit::OwnModel() const
{
    const RvUnitNpcInfo* pkNpc = Npc();
    return pkNpc ? pkNpc->m_ownModel : 1;
}

KvNPC* RvGimmickNpcUnit::GimmickModel() const
{
    return NiDynamicCast<KvNPC>(m_model.Get());
}

bool RvGimmickNpcUnit::Initialize(int)
{
    return true;
}

// On failure the model stays null, so a later AddFieldSystem call tries again, for example once
// the field is there.
bool RvGimmickNpcUnit::CreateModel()
{
    const RvUnitNpcInfo* pkNpc = Npc();
    if (!pkNpc)
        return false;
    if (pkNpc->m_ownModel != 0) {
        m_model = new KvNPC;
    } else {
        KvFieldData* pkField = m_fieldSystem ? m_fieldSystem->GetField() : nullptr;
        m_model = pkField ? pkField->FindGimmick(pkNpc->m_helperName.c_str()) : nullptr;
    }
    return m_model != nullptr;
}

bool RvGimmickNpcUnit::AddFieldSystem(float)
{
    if (!m_fieldSystem)
        return false;
    // A second call is harmless: it neither loads the model again nor replays the states.
    if (m_model)
        return true;
    const RvUnitNpcInfo* pkNpc = Npc();
    if (!pkNpc || !CreateModel())
        return false;
    if (pkNpc->m_ownModel == 1) {
        m_modelPath = "Map/Zone/Gimmick/";
        if (m_unitData->m_modelData)
            m_modelPath += RvMotionInfo::GetModelName(m_unitData->m_modelData);
        m_fieldSystem->AddModel(m_model, MakeTestDataPath(m_modelPath.c_str()), true, m_loadPriority);
        // The ground probe gets a copy, so it does not write its result into the stored position.
        NiPoint3 kPlace = m_position;
        ProbeGround(kPlace, 10000.0f, 20000.0f);
        PlaceAt(kPlace, true);
        FaceDirection(m_direction);
    }
    // These calls need the model, so they come last. The state is replayed without sound.
    SetVisible(m_visible);
    SetSwitch(pkNpc->m_flagA);
    SetState(pkNpc->m_flagB, 0);
    return true;
}

bool RvGimmickNpcUnit::DelFieldSystem(float fDelaySeconds)
{
    if (OwnModel() == 0) {
        m_model = nullptr;
        return true;
    }
    if (!RvBaseUnit::DelFieldSystem(fDelaySeconds)) {
        std::snprintf(m_lastError, sizeof(m_lastError), "DelField2[%d]", 4);
        return false;
    }
    return true;
}

// The angle is in radians and becomes a unit vector in the XY plane: 0 gives (1, 0, 0). Only the
// unit's fields change here; an own model is placed in AddFieldSystem.
bool RvGimmickNpcUnit::SetPosition(const NiPoint3& kPosition, float fFacingAngle, uint32_t uiTime)
{
    m_position = kPosition;
    m_direction = NiPoint3(std::cos(fFacingAngle), std::sin(fFacingAngle), 0.0f);
    m_lastUpdateTime = uiTime;
    m_inView = false;
    return true;
}

bool RvGimmickNpcUnit::SnapToGround()
{
    return true;
}

bool RvGimmickNpcUnit::ResetHeadInfo()
{
    return true;
}

bool RvGimmickNpcUnit::UpdateHeadInfoMode()
{
    return m_unitData != nullptr;
}

// The flag has the opposite sense of the switch: the bit is set to exclude the model. Without a
// model the stored value stays unchanged too.
void RvGimmickNpcUnit::SetSwitch(uint8_t ucSwitch)
{
    RvUnitNpcInfo* pkNpc = Npc();
    if (!pkNpc || !m_model)
        return;
    if (ucSwitch != 0)
        m_model->ClearFlags(PICK_EXCLUDED_FLAG);
    else
        m_model->SetFlags(PICK_EXCLUDED_FLAG);
    pkNpc->m_flagA = ucSwitch;
}

void RvGimmickNpcUnit::SetState(uint8_t ucOpen, uint8_t ucWithSound)
{
    RvUnitNpcInfo* pkNpc = Npc();
    KvNPC* pkModel = GimmickModel();
    if (!pkNpc || !pkModel)
        return;
    int iSoundMotion = -1;
    if (ucOpen != 0) {
        pkModel->OpenGimmick(ucWithSound != 0);
        // The state is read after the call: a model already fully open has no movement to
        // accompany, so no sound is chosen. Closing works the same way.
        if (pkModel->m_iGimmickState != KvNPC::GIMMICK_OPEN)
            iSoundMotion = KvNPC::GIMMICK_OPENING;
    } else {
        pkModel->CloseGimmick(ucWithSound != 0);
        if (pkModel->m_iGimmickState != KvNPC::GIMMICK_CLOSED)
            iSoundMotion = KvNPC::GIMMICK_CLOSING;
    }
    RvMotionInfo kInfo;
    if (ucWithSound != 0 && iSoundMotion >= 0 && FindMotionInfo(iSoundMotion, kInfo) && kInfo.m_soundId > 0)
        PlayUnitSound(kInfo.m_soundId, 0, true, true);
    if (pkNpc->m_fieldIndex != 0 && RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID))
        NiLogMessage(LOG_DATA, "RvGimmickNpcUnit::SetState> the field data keeps no zone object table: the state %u "
                     "of object %d is not stored\n", ucOpen, pkNpc->m_fieldIndex);
    // Stored last and whether or not a sound was played, so that AddFieldSystem can restore it on
    // a new model.
    pkNpc->m_flagB = ucOpen;
}
