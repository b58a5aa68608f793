/*
 * Keeps portals by name and answers what the camera sees through the chain of portals currently
 * looked through. SetCamera comes first, since the visibility tests return false without a camera;
 * PushPortal and PopPortal then grow and shrink the chain. Both visibility tests check the
 * camera's frustum planes and then the planes of each chained portal, so a longer chain can only
 * narrow the view. MarkNodesForUpdate applies the sphere test down a scene subtree.
 */
#include "client/graphics/KvFieldPortalManager.h"

#include "client/graphics/KvFieldDiagnostics.h"
#include "client/graphics/KvFieldPortal.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiPlane.h"

#include <algorithm>
#include <cmath>

KvFieldPortalManager::KvFieldPortalManager() : m_pkCamera(nullptr)
{
    m_kCameraPlanes.EnableAllPlanes();
}

KvFieldPortalManager::~KvFieldPortalManager()
{
    Clear();
}

bool KvFieldPortalManager::AddPortal(const char* pcName, const char* pcArea1, const char* pcArea2,
                                     const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                     const NiPoint3& kP3, const NiPoint3& kNormal, const NiBoundSphere& kBound)
{
    // A taken name is refused before anything is allocated: the map owns its portals through raw
    // pointers, so overwriting an entry would leak the old portal.
    if (!pcName || !*pcName || m_kPortals.count(pcName))
        return false;
    KvFieldPortal* pkPortal = new KvFieldPortal(pcName, pcArea1, pcArea2, kP0, kP1, kP2, kP3, kNormal, kBound);
    m_kPortals[pcName] = pkPortal;
    AppendFieldDiagnosticText("ポータル追加 :%s  ->", pcName);
    AppendFieldDiagnosticText("接続エリア1: %s, 接続エリア2: %s\n", pkPortal->GetAreaName(0).c_str(),
                              pkPortal->GetAreaName(1).c_str());
    return true;
}

KvFieldPortal* KvFieldPortalManager::FindPortal(const char* pcName) const
{
    if (!pcName)
        return nullptr;
    std::map<std::string, KvFieldPortal*>::const_iterator kFound = m_kPortals.find(pcName);
    return kFound == m_kPortals.end() ? nullptr : kFound->second;
}

void KvFieldPortalManager::SetCamera(NiCamera* pkCamera)
{
    m_pkCamera = pkCamera;
    // Chained portals carry planes built from the earlier eye position, so portals must be pushed
    // again after this call.
    m_kChain.clear();
    if (pkCamera)
        m_kCameraPlanes.Set(*pkCamera);
    m_kCameraPlanes.EnableAllPlanes();
}

bool KvFieldPortalManager::IsSphereVisible(const NiBoundSphere& kSphere) const
{
    if (!m_pkCamera || !KvPlaneTest::SphereInside(m_kCameraPlanes, kSphere))
        return false;
    // With an empty chain the camera's frustum is the only limit.
    for (const KvFieldPortal* pkPortal : m_kChain)
        if (!KvPlaneTest::SphereInside(pkPortal->GetPlanes(), kSphere))
            return false;
    return true;
}

bool KvFieldPortalManager::IsPortalVisible(const KvFieldPortal* pkPortal) const
{
    if (!m_pkCamera || !pkPortal)
        return false;
    const NiBoundSphere& kSphere = pkPortal->GetBound();
    if (!KvPlaneTest::SphereInside(m_kCameraPlanes, kSphere) ||
        !KvPlaneTest::CornersInside(m_kCameraPlanes, pkPortal->GetCorners()))
        return false;
    for (const KvFieldPortal* pkActive : m_kChain)
        if (!KvPlaneTest::SphereInside(pkActive->GetPlanes(), kSphere) ||
            !KvPlaneTest::CornersInside(pkActive->GetPlanes(), pkPortal->GetCorners()))
            return false;
    return true;
}

bool KvFieldPortalManager::PushPortal(KvFieldPortal* pkPortal)
{
    if (!pkPortal || std::find(m_kChain.begin(), m_kChain.end(), pkPortal) != m_kChain.end())
        return false;
    // The planes stay as built for this eye position until the portal is pushed again. Without a
    // camera the origin serves as the eye.
    pkPortal->BuildPlanes(m_pkCamera ? m_pkCamera->GetWorldTranslate() : NiPoint3(0.0f, 0.0f, 0.0f));
    m_kChain.push_back(pkPortal);
    return true;
}

bool KvFieldPortalManager::PopPortal()
{
    if (m_kChain.empty())
        return false;
    m_kChain.pop_back();
    return true;
}

bool KvFieldPortalManager::IsCameraInPortal(const KvFieldPortal* pkPortal) const
{
    if (!m_pkCamera || !pkPortal)
        return false;
    const NiBoundSphere& kBound = pkPortal->GetBound();
    NiPoint3 kView = kBound.m_kCenter - m_pkCamera->GetWorldDirection();
    kView.Normalize();
    if (std::fabs(pkPortal->GetNormal().Dot(kView)) <= 0.01745f)
        return true;
    const NiPoint3& kEye = m_pkCamera->GetWorldTranslate();
    // Coarse reject before the plane test: with a bound radius of 50, an eye 151 from the centre
    // is out, while one at 150 goes on.
    if ((kEye - kBound.m_kCenter).Length() > kBound.m_fRadius + 100.0f)
        return false;
    NiPlane kPlane(pkPortal->GetCorner(0), pkPortal->GetCorner(1), pkPortal->GetCorner(2));
    float fDistance = kPlane.Distance(kEye);
    // Either side of the portal counts: distances of -99 and 99 pass, exactly 100 does not.
    return fDistance < 100.0f && fDistance > -100.0f;
}

void KvFieldPortalManager::Clear()
{
    for (auto& kEntry : m_kPortals)
        delete kEntry.second;
    m_kPortals.clear();
    m_pkCamera = nullptr;
    // The chain holds pointers to the portals just deleted, so it must not outlive them.
    m_kChain.clear();
}

void KvFieldPortalManager::MarkNodesForUpdate(NiAVObject* pkObject)
{
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return;
    const NiBoundSphere& kBound = pkNode->GetWorldBound();
    // A zero radius skips the visibility test, so such a node is flagged and its children are
    // still visited.
    if (kBound.m_fRadius != 0.0f && !IsSphereVisible(kBound)) {
        pkNode->SetFlags(pkNode->GetFlags() & ~NiAVObject::SELECTIVE_UPDATE_MASK);
        // Nodes below keep whatever flags they had, because the walk stops here.
        return;
    }
    pkNode->SetFlags(pkNode->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK);
    for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
        if (NiNode* pkChild = NiDynamicCast<NiNode>(pkNode->GetAt(i)))
            MarkNodesForUpdate(pkChild);
}
