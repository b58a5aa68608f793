#pragma once
// The effects that one owner plays (a character, an avatar part, the zone field, a scene):
// the list owns them, places them every frame and stops them by id.

#include "engine/system/NiMatrix3.h"
#include "engine/system/NiMemory.h"

#include <vector>

class KvExpandEffect;

class KvEffectList : public NiMemObject
{
public:
    KvEffectList();
    ~KvEffectList();
    KvEffectList(const KvEffectList&) = delete;
    KvEffectList& operator=(const KvEffectList&) = delete;

    bool Add(KvExpandEffect* pkEffect);
    void Update(float fTime);
    void SetVisible(bool bVisible);
    void StopById(int iId, float fFadeSeconds);
    void Clear();

    void SetOwnerRotation(const NiMatrix3& kRotation) { m_kOwnerRotation = kRotation; }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_kEffects.size()); }
    KvExpandEffect* GetAt(unsigned int ui) const { return m_kEffects[ui]; }
    float GetTime() const { return m_fTime; }
    bool IsVisible() const { return m_bVisible; }

private:
    std::vector<KvExpandEffect*> m_kEffects;
    float m_fTime;
    NiMatrix3 m_kOwnerRotation;
    bool m_bVisible;
};
