#pragma once
// One 3D scene: the models placed in it, its render context, and the effects it plays at a
// place or on a node.

#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvRenderContext.h"
#include "engine/system/NiMemory.h"

#include <set>

class KvCharacterBase;
class NiAVObject;
class NiCamera;
class NiMatrix3;
class NiPoint3;

class KvWorldRenderer : public NiMemObject
{
public:
    KvWorldRenderer();
    ~KvWorldRenderer();
    KvWorldRenderer(const KvWorldRenderer&) = delete;
    KvWorldRenderer& operator=(const KvWorldRenderer&) = delete;

    // Places the model in the scene; a character is registered with the character manager,
    // which starts its load (false when that fails: the model stays in the scene).
    bool AddModel(KvCharacterBase* pkModel, const char* pcPath, bool bAsync, int iPriority);
    bool RemoveModel(KvCharacterBase* pkModel);
    void RemoveAllModels();
    // The per-frame pass over the scene's models.
    bool Update(NiCamera* pkCamera, float fTime);

    bool PlayEffect(int iId, const char* pcPath, const NiPoint3* pkPosition, const NiMatrix3* pkRotation, float fScale,
                    int iPriority, int iDistanceClass, float fDuration, int iUserValue);
    bool PlayEffectOnNode(int iId, const char* pcPath, NiAVObject* pkNode, int iPriority, int iDistanceClass,
                          float fStartDelay, float fDuration, float fScale);

    KvRenderContext& GetRenderContext() { return m_kRenderContext; }
    const std::set<KvCharacterBase*>& GetModels() const { return m_kModels; }
    float GetCurrentTime() const { return m_fCurrentTime; }

private:
    // A loaded effect of the scene with its id, or null; then its place in the scene.
    KvExpandEffectPtr CreateEffect(int iId, const char* pcPath, int iPriority, int iDistanceClass);
    void PlaceEffect(KvExpandEffect* pkEffect);

    float m_fCurrentTime;
    KvRenderContext m_kRenderContext;
    std::set<KvCharacterBase*> m_kModels;
};
