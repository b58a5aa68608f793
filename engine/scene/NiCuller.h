#pragma once
// The culling pass: walks a subtree and adds the geometry that may be seen by a camera to a
// visible array, in the order the walk meets it (children in index order, depth first).
//
// An object is dropped with its subtree when it is app-culled or when its world bound lies
// outside one of the camera's frustum planes (see NiFrustumPlanes). A bound wholly inside a
// plane switches that plane off for the object's subtree, since nothing below can cross it.
// The arrays are not emptied: several Process calls can fill one array.

#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiFrustumPlanes.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiViewFrustum.h"

class NiCamera;
class NiGeometry;
class NiVisibleArray;

class NiCuller : public NiCullVisitor, public NiMemObject
{
public:
    // The target array is the caller's (it must outlive its use here); null leaves the culler
    // without one, and Process then needs an array of its own.
    explicit NiCuller(NiVisibleArray* pkVisibleSet = nullptr);
    ~NiCuller() override;
    NiCuller(const NiCuller&) = delete;
    NiCuller& operator=(const NiCuller&) = delete;

    // Culls the subtree into pkVisibleSet, or into the target array when it is null. Nothing
    // for a null camera, a null root or when there is no array to fill.
    virtual void Process(const NiCamera* pkCamera, NiAVObject* pkScene, NiVisibleArray* pkVisibleSet = nullptr);

    NiVisibleArray* GetVisibleSet() const { return m_pkVisibleSet; }
    void SetVisibleSet(NiVisibleArray* pkVisibleSet) { m_pkVisibleSet = pkVisibleSet; }

    // During a pass: the camera, its frustum and planes (after it: those of the last pass).
    const NiCamera* GetCamera() const { return m_pkCamera; }
    const NiViewFrustum& GetFrustum() const { return m_kFrustum; }
    const NiFrustumPlanes& GetFrustumPlanes() const { return m_kPlanes; }

    // A geometry found visible: added to the array being filled (nothing outside a pass).
    void AppendVisible(NiGeometry* pkGeometry);

    // NiCullVisitor.
    const NiTransform& GetCameraWorldTransform() const override;
    void ProcessObject(NiAVObject* pkObject) override;

protected:
    const NiCamera* m_pkCamera;
    NiViewFrustum m_kFrustum;
    NiFrustumPlanes m_kPlanes;
    NiVisibleArray* m_pkVisibleSet;
    NiVisibleArray* m_pkCurrentSet;
};
