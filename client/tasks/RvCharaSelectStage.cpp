/*
 * Passes the selection task's calls on to the scene's character stage and stands in for it when
 * there is none. Without a stage the calls that report success return false, a new place is -1 and
 * the others do nothing, so the caller need not test for the stage itself.
 */
#include "client/tasks/RvCharaSelectStage.h"

#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvCharacterStage.h"

bool RvCharaSelectStageOn::RemoveAllModels()
{
    return m_pkStage && m_pkStage->RemoveAllModels();
}

int RvCharaSelectStageOn::AddModel(const char* pcBonePath, int iIdleMotion)
{
    return m_pkStage ? m_pkStage->AddModel(pcBonePath, iIdleMotion) : -1;
}

bool RvCharaSelectStageOn::RemoveLastModel()
{
    return m_pkStage && m_pkStage->RemoveLastModel();
}

bool RvCharaSelectStageOn::SetUpAvatar(int iPlace, int iBody, int iHair, int iEye, int iFace,
                                       const std::map<int32_t, uint32_t>& kEquipment, int iEyeColor, int iHairColor)
{
    // A missing stage and a place without an avatar end the same way: nothing is changed and the
    // result is false.
    KvAvatar* pkAvatar = m_pkStage ? m_pkStage->GetAvatar(iPlace) : nullptr;
    if (!pkAvatar)
        return false;
    SetupAvatarEquipment(pkAvatar, iBody, iHair, iEye, iFace, kEquipment);
    SetAvatarColorIndices(pkAvatar, iEyeColor, iHairColor);
    return true;
}

bool RvCharaSelectStageOn::SetPlaceState(int iPlace, int iState)
{
    return m_pkStage && m_pkStage->SetPlaceState(iPlace, iState);
}

bool RvCharaSelectStageOn::FocusPlace(int iPlace)
{
    return m_pkStage && m_pkStage->FocusPlace(iPlace);
}

bool RvCharaSelectStageOn::SelectModel(int iPlace)
{
    return m_pkStage && m_pkStage->SelectModel(iPlace);
}

bool RvCharaSelectStageOn::SetCameraPreset(int iPreset)
{
    return m_pkStage && m_pkStage->SetCameraPreset(iPreset);
}

void RvCharaSelectStageOn::ResetSelectedRotation()
{
    if (m_pkStage)
        m_pkStage->ResetSelectedRotation();
}

void RvCharaSelectStageOn::StartLeaving()
{
    if (m_pkStage)
        m_pkStage->StartLeaving();
}

int RvCharaSelectStageOn::GetState() const
{
    // Without a stage the state is 0, which differs from the 2 that reports a finished leaving
    // sequence.
    return m_pkStage ? m_pkStage->GetState() : 0;
}
