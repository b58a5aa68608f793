#include "client/graphics/KvWorldRenderer.h"

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvEffectList.h"
#include "client/graphics/KvExpandEffect.h"
#include "engine/scene/NiAVObject.h"

KvWorldRenderer::KvWorldRenderer() : m_fCurrentTime(0.0f) {}

KvWorldRenderer::~KvWorldRenderer()
{
    m_kRenderContext.GetEffectList().Clear();
    RemoveAllModels();
}

bool KvWorldRenderer::AddModel(KvCharacterBase* pkModel, const char* pcPath, bool bAsync, int iPriority)
{
    if (!pkModel)
        return false;
    pkModel->SetOwner(this);
    m_kModels.insert(pkModel);
    m_kRenderContext.AddModel(pkModel);
    if (KvCharacter* pkCharacter = NiDynamicCast<KvCharacter>(pkModel)) {
        if (KvCharacterManager::GetInstance()->Register(pkCharacter, pcPath, bAsync, iPriority) <= 0)
            return false;
    }
    return true;
}

bool KvWorldRenderer::RemoveModel(KvCharacterBase* pkModel)
{
    if (!pkModel || m_kModels.find(pkModel) == m_kModels.end())
        return false;
    m_kRenderContext.RemoveModel(pkModel);
    if (KvCharacter* pkCharacter = NiDynamicCast<KvCharacter>(pkModel))
        KvCharacterManager::GetInstance()->UnregisterCharacter(pkCharacter);
    pkModel->SetOwner(nullptr);
    m_kModels.erase(pkModel);
    return true;
}

void KvWorldRenderer::RemoveAllModels()
{
    while (!m_kModels.empty())
        RemoveModel(*m_kModels.begin());
}

bool KvWorldRenderer::Update(NiCamera* pkCamera, float fTime)
{
    m_fCurrentTime = fTime;
    m_kRenderContext.Cull(pkCamera, fTime, 0.0f);
    return true;
}

KvExpandEffectPtr KvWorldRenderer::CreateEffect(int iId, const char* pcPath, int iPriority, int iDistanceClass)
{
    KvExpandEffectPtr spEffect = new KvExpandEffect;
    if (!spEffect->Load(pcPath, iPriority, iDistanceClass, true))
        return nullptr;
    spEffect->SetId(iId);
    spEffect->SetEffectFlags(KvExpandEffect::EFLAG_REMOVE_WHEN_DONE);
    return spEffect;
}

void KvWorldRenderer::PlaceEffect(KvExpandEffect* pkEffect)
{
    pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_HAS_DURATION);
    m_kRenderContext.GetEffectList().Add(pkEffect);
    AddModel(pkEffect, nullptr, true, 2);
}

bool KvWorldRenderer::PlayEffect(int iId, const char* pcPath, const NiPoint3* pkPosition,
                                 const NiMatrix3* pkRotation, float fScale, int iPriority, int iDistanceClass,
                                 float fDuration, int iUserValue)
{
    KvExpandEffectPtr spEffect = CreateEffect(iId, pcPath, iPriority, iDistanceClass);
    KvExpandEffect* pkEffect = spEffect;
    if (!pkEffect)
        return false;
    KvEffectNode& kNode = pkEffect->GetEffectNode();
    if (pkPosition)
        kNode.SetTranslation(*pkPosition);
    if (pkRotation)
        kNode.SetRotation(*pkRotation);
    kNode.SetScale(fScale);
    pkEffect->KvEffectBase::UpdatePlacement(0.0f);
    if (fDuration > 0.0f)
        pkEffect->SetEndTime(m_fCurrentTime + fDuration);
    pkEffect->SetDuration(fDuration);
    pkEffect->SetUserValue(iUserValue);
    PlaceEffect(pkEffect);
    return true;
}

bool KvWorldRenderer::PlayEffectOnNode(int iId, const char* pcPath, NiAVObject* pkNode, int iPriority,
                                       int iDistanceClass, float fStartDelay, float fDuration, float fScale)
{
    if (!pkNode)
        return false;
    KvExpandEffectPtr spEffect = CreateEffect(iId, pcPath, iPriority, iDistanceClass);
    KvExpandEffect* pkEffect = spEffect;
    if (!pkEffect)
        return false;
    pkEffect->SetAttachedNode(pkNode);
    pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_FOLLOW_TRANSLATE | KvExpandEffect::EFLAG_FOLLOW_ROTATE);
    if (fScale > 0.0f)
        pkEffect->GetEffectNode().SetScale(fScale);
    else
        pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_FOLLOW_SCALE);
    pkEffect->SetPlacementFromNode(pkNode);
    if (fScale > 0.0f)
        pkEffect->GetEffectNode().SetScale(fScale);
    if (fStartDelay > 0.0f)
        pkEffect->SetStartTime(m_fCurrentTime + fStartDelay);
    pkEffect->SetDuration(fDuration);
    PlaceEffect(pkEffect);
    return true;
}
