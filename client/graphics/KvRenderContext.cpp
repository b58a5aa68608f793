#include "client/graphics/KvRenderContext.h"

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvEffectList.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"

#include <algorithm>

KvRenderContext::KvRenderContext()
    : m_fClock(0.0f), m_fPlayerDistance(0.0f), m_bOcclusionTest(true), m_fCharacterDistance(0.0f),
      m_fOcclusionDistance(0.0f), m_pkEffects(new KvEffectList)
{
}

KvRenderContext::~KvRenderContext()
{
    for (KvCharacterBase* pkModel : m_kModels) {
        pkModel->LeaveAllCells();
        pkModel->SetRenderContext(nullptr);
    }
    m_kModels.clear();
    m_kRenderList.clear();
    delete m_pkEffects;
}

bool KvRenderContext::AddModel(KvCharacterBase* pkModel)
{
    if (!pkModel || pkModel->GetRenderContext())
        return false;
    pkModel->SetRenderContext(this);
    pkModel->LeaveAllCells();
    m_kModels.push_back(pkModel);
    InsertModel(pkModel);
    return true;
}

bool KvRenderContext::RemoveModel(KvCharacterBase* pkModel)
{
    if (!pkModel)
        return false;
    m_kRenderList.erase(std::remove(m_kRenderList.begin(), m_kRenderList.end(), pkModel), m_kRenderList.end());
    m_kModels.erase(std::remove(m_kModels.begin(), m_kModels.end(), pkModel), m_kModels.end());
    pkModel->LeaveAllCells();
    if (pkModel->GetRenderContext() != this)
        return false;
    pkModel->SetRenderContext(nullptr);
    return true;
}

bool KvRenderContext::InsertModel(KvCharacterBase* pkModel)
{
    if (!pkModel)
        return false;
    // Without a field every model lies in the root area.
    pkModel->AddToCell(&m_kRootArea);
    return true;
}

bool KvRenderContext::TestModelSegment(const KvCharacterBase* pkModel, const NiPoint3& kStart,
                                       const NiPoint3& kVector, int) const
{
    NiNode* pkRoot = pkModel ? pkModel->GetRootNode() : nullptr;
    if (!pkRoot)
        return false;
    const NiBoundSphere& kBound = pkRoot->GetWorldBound();
    float fRadius = kBound.m_fRadius * pkModel->GetHitRadiusScale();
    float fLengthSq = kVector.SqrLength();
    NiPoint3 kToCenter = kBound.m_kCenter - kStart;
    float fT = fLengthSq > 0.0f ? kToCenter.Dot(kVector) / fLengthSq : 0.0f;
    fT = fT < 0.0f ? 0.0f : (fT > 1.0f ? 1.0f : fT);
    NiPoint3 kNearest = kStart + kVector * fT;
    return (kBound.m_kCenter - kNearest).SqrLength() <= fRadius * fRadius;
}

void KvRenderContext::Cull(NiCamera* pkCamera, float fTime, float fPlayerDistance)
{
    m_fClock = fTime;
    m_pkEffects->Update(fTime);
    m_fPlayerDistance = fPlayerDistance;
    m_kRenderList.clear();
    std::vector<KvCharacterBase*> kOrdered(m_kModels);
    std::stable_sort(kOrdered.begin(), kOrdered.end(), [](const KvCharacterBase* pkA, const KvCharacterBase* pkB) {
        return pkA->GetDrawOrder() < pkB->GetDrawOrder();
    });
    for (KvCharacterBase* pkModel : kOrdered) {
        // An update may end and delete models of the scene (finished effects).
        if (std::find(m_kModels.begin(), m_kModels.end(), pkModel) == m_kModels.end())
            continue;
        if (PrepareModel(pkModel, pkCamera, fTime))
            m_kRenderList.push_back(pkModel);
    }
}

bool KvRenderContext::PrepareModel(KvCharacterBase* pkModel, NiCamera* pkCamera, float fTime)
{
    float fCap = pkModel->TestFlags(KvCharacterBase::FLAG_CAMERA_EXTRA) ? m_fCharacterDistance : 0.0f;
    pkModel->UpdateDistance(pkCamera, fCap);
    if (pkCamera && m_fPlayerDistance > 0.0f && m_bOcclusionTest) {
        NiPoint3 kEye = pkCamera->GetWorldTranslate();
        pkModel->UpdateOcclusion(kEye, kEye + pkCamera->GetWorldDirection() * m_fPlayerDistance);
    }
    if (!pkModel->TestFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE) &&
        (!pkModel->TestFlags(KvCharacterBase::FLAG_ENABLED) ||
         pkModel->TestFlags(KvCharacterBase::FLAG_BEYOND_DISTANCE | KvCharacterBase::FLAG_OUTSIDE_VIEW)))
        return false;
    pkModel->Update(fTime, pkCamera, true);
    pkModel->UpdateColor(fTime);
    return pkModel->IsVisible() && pkModel->TestFlags(KvCharacterBase::FLAG_ENABLED) &&
           !pkModel->TestFlags(KvCharacterBase::FLAG_OUTSIDE_VIEW | KvCharacterBase::FLAG_BEYOND_DISTANCE |
                               KvCharacterBase::FLAG_INVISIBLE);
}
