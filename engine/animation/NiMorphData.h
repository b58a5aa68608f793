#pragma once
// The targets of a vertex morph: per target a vertex array (one vertex per vertex of the
// geometry), a name, and from older files a weight or an interpolator. Relative data holds
// offsets from the first (base) target in every later target.

#include "engine/animation/NiInterpolator.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiSharedString.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiMorphData);

class NiMorphData : public NiObject
{
    NI_DECLARE_CLASS(NiMorphData);

public:
    class MorphTarget : public NiMemObject
    {
    public:
        ~MorphTarget();
        NiPoint3* m_pkVerts = nullptr;
        NiSharedString m_pcName;
        float m_fLegacyWeight = 0.0f;
        NiInterpolatorPtr m_spLegacyInterpolator;
    };

    NiMorphData() = default;
    ~NiMorphData() override;

    unsigned int GetNumTargets() const { return m_uiNumTargets; }
    unsigned int GetNumVertsPerTarget() const { return m_uiNumVertsPerTarget; }
    MorphTarget* GetTarget(unsigned int ui) const { return ui < m_uiNumTargets ? &m_pkTargets[ui] : nullptr; }
    // Takes the array (from new[]) and frees the old one.
    void SetTargets(MorphTarget* pkTargets, unsigned int uiCount, unsigned int uiVertsPerTarget);
    bool GetRelativeTargets() const { return m_bRelativeTargets; }
    void SetRelativeTargets(bool bRelative);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    unsigned int m_uiNumTargets = 0;
    unsigned int m_uiNumVertsPerTarget = 0;
    MorphTarget* m_pkTargets = nullptr;
    bool m_bRelativeTargets = false;
};
