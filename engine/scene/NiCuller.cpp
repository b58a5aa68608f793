/*
 * Walks a scene subtree against a camera's frustum planes and gathers the geometry that may be
 * seen. Process sets the camera, frustum, planes and target array, then hands the root to
 * ProcessObject, which tests the bound and calls OnVisible. That call gets the culler itself, so
 * children can come back to ProcessObject and geometry to AppendVisible.
 */
#include "engine/scene/NiCuller.h"

#include "engine/scene/NiCamera.h"
#include "engine/scene/NiGeometry.h"
#include "engine/system/NiVisibleArray.h"

NiCuller::NiCuller(NiVisibleArray* pkVisibleSet)
    : m_pkCamera(nullptr), m_pkVisibleSet(pkVisibleSet), m_pkCurrentSet(nullptr)
{
}

NiCuller::~NiCuller() = default;

void NiCuller::Process(const NiCamera* pkCamera, NiAVObject* pkScene, NiVisibleArray* pkVisibleSet)
{
    NiVisibleArray* pkTarget = pkVisibleSet ? pkVisibleSet : m_pkVisibleSet;
    if (!pkCamera || !pkScene || !pkTarget)
        return;
    // Kept so that a pass started from inside another (a cull hook culling a second camera)
    // gives the outer pass its state back.
    const NiCamera* pkOuterCamera = m_pkCamera;
    // A current set that is not null is the sign that another pass is already running.
    NiVisibleArray* pkOuterSet = m_pkCurrentSet;
    NiViewFrustum kOuterFrustum = m_kFrustum;
    NiFrustumPlanes kOuterPlanes = m_kPlanes;

    m_pkCamera = pkCamera;
    m_kFrustum = pkCamera->GetViewFrustum();
    m_kPlanes.Set(*pkCamera);
    m_pkCurrentSet = pkTarget;
    ProcessObject(pkScene);

    // Only a nested pass puts these back; after the outermost one they stay readable through the
    // getters.
    if (pkOuterSet) {
        m_pkCamera = pkOuterCamera;
        m_kFrustum = kOuterFrustum;
        m_kPlanes = kOuterPlanes;
    }
    m_pkCurrentSet = pkOuterSet;
}

void NiCuller::AppendVisible(NiGeometry* pkGeometry)
{
    if (m_pkCurrentSet)
        m_pkCurrentSet->Add(pkGeometry);
}

const NiTransform& NiCuller::GetCameraWorldTransform() const
{
    return m_pkCamera ? m_pkCamera->GetWorldTransform() : NiTransform::IDENTITY;
}

void NiCuller::ProcessObject(NiAVObject* pkObject)
{
    if (!pkObject || pkObject->GetAppCulled() || !m_pkCurrentSet)
        return;
    const NiBoundSphere& kBound = pkObject->GetWorldBound();
    uint32_t uiSaved = m_kPlanes.GetActivePlaneState();
    for (unsigned int i = 0; i < NiFrustumPlanes::MAX_PLANES; ++i) {
        if (!m_kPlanes.IsPlaneActive(i))
            continue;
        float fDistance = m_kPlanes.GetPlane(i).Distance(kBound.m_kCenter);
        // With radius 2, a distance of -2 drops the object, 2 switches the plane off and 1 keeps
        // it under test.
        if (fDistance <= -kBound.m_fRadius) {
            // Planes switched off earlier in this loop must come back, or the object's siblings
            // would skip them.
            m_kPlanes.SetActivePlaneState(uiSaved);
            return;
        }
        if (fDistance >= kBound.m_fRadius)
            m_kPlanes.DisablePlane(i);
    }
    pkObject->OnVisible(*this);
    m_kPlanes.SetActivePlaneState(uiSaved);
}
