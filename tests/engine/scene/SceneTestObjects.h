#pragma once
// Objects the scene-graph tests build trees from: a leaf with a model bound that keeps the
// states handed down to it, a controller that records its updates, a culling pass that
// records what it is handed, and a collision object that counts its world-data updates.

#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiCollisionObject.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/system/NiTimeController.h"

#include <vector>

namespace talveri::test {

// A spatial leaf with a bound in its own model space (what geometry has).
class SceneTestLeaf : public NiAVObject
{
    NI_DECLARE_CLASS(SceneTestLeaf);

public:
    explicit SceneTestLeaf(const char* pcName = nullptr, float fRadius = 1.0f);

    NiBoundSphere m_kModelBound;
    NiPropertyStatePtr m_spPropertyState;
    NiDynamicEffectStatePtr m_spEffectState;

    void UpdateWorldBound() override;
    void UpdatePropertiesDownward(NiPropertyState* pkParentState) override;
    void UpdateEffectsDownward(NiDynamicEffectState* pkParentState) override;
    void OnVisible(NiCullVisitor& kVisitor) override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
};

// Records the times it is updated with; may claim to change its target's transform.
class SceneTestController : public NiTimeController
{
    NI_DECLARE_CLASS(SceneTestController);

public:
    explicit SceneTestController(bool bChangesTransform = false) : m_bChangesTransform(bChangesTransform) {}

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    bool ChangesTransform() const override { return m_bChangesTransform; }
    void Update(float fTime) override { m_kTimes.push_back(fTime); }
    bool CheckTargetKind() override { return m_pkTarget != nullptr; }

    bool m_bChangesTransform;
    std::vector<float> m_kTimes;
};

// A culling pass that takes everything handed to it as visible and records it.
class SceneTestCuller : public NiCullVisitor
{
public:
    explicit SceneTestCuller(const NiTransform& kCamera = NiTransform()) : m_kCamera(kCamera) {}

    const NiTransform& GetCameraWorldTransform() const override { return m_kCamera; }
    void ProcessObject(NiAVObject* pkObject) override;
    // Hands the root to the pass.
    void Cull(NiAVObject* pkRoot) { ProcessObject(pkRoot); }

    NiTransform m_kCamera;
    std::vector<NiAVObject*> m_kProcessed;
    std::vector<NiAVObject*> m_kVisibleLeaves;
};

class SceneTestCollision : public NiCollisionObject
{
    NI_DECLARE_CLASS(SceneTestCollision);

public:
    explicit SceneTestCollision(NiAVObject* pkSceneObject = nullptr) : NiCollisionObject(pkSceneObject) {}

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    bool UpdateWorldData() override;
    void ModelDataChanged() override {}
    void LoadOldAVObjectCollision(NiAVObject* pkSceneObject, unsigned int uiOldMode, bool bHasVolume,
                                  NiObjectStream& kStream) override;
    void ConvertOldModes(unsigned int uiFileVersion, unsigned int uiUnused) override;

    unsigned int m_uiWorldUpdates = 0;
    NiTransform m_kLastWorld;
    unsigned int m_uiOldMode = 0;
    bool m_bLoadedOld = false;
    unsigned int m_uiConvertedVersion = 0;
};

// Registers the loaders of the test classes once.
void RegisterSceneTestLoaders();

} // namespace talveri::test
