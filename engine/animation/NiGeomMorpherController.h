#pragma once
// Morphs a geometry's vertices: one float interpolator per morph target gives the target's
// weight, and the weighted sum of the targets becomes the geometry's vertex array when the
// geometry is prepared for drawing. Morph data whose vertices per target differ from the
// geometry's vertex count is never applied.

#include "engine/animation/NiInterpController.h"
#include "engine/animation/NiMorphData.h"

class NiGeometry;

NI_DECLARE_HANDLE(NiGeomMorpherController);

class NiGeomMorpherController : public NiInterpController
{
    NI_DECLARE_CLASS(NiGeomMorpherController);

public:
    static constexpr uint16_t UPDATE_NORMALS_MASK = 0x0001;

    struct InterpItem
    {
        NiInterpolatorPtr m_spInterpolator;
        float m_fWeight = 0.0f;
    };

    explicit NiGeomMorpherController(NiMorphData* pkData = nullptr);
    ~NiGeomMorpherController() override;

    NiMorphData* GetMorphData() const { return m_spMorphData; }
    void SetMorphData(NiMorphData* pkData, bool bUpdateBound = true);
    void SetMorphTargets(NiMorphData::MorphTarget* pkTargets, unsigned int uiCount, unsigned int uiVertsPerTarget,
                         bool bUpdateBound = true);
    float GetWeight(unsigned int ui) const;
    void SetWeight(unsigned int ui, float fWeight);
    bool GetAlwaysUpdate() const { return m_bAlwaysUpdate; }
    void SetAlwaysUpdate(bool bAlways) { m_bAlwaysUpdate = bAlways; }
    uint16_t GetMorphFlags() const { return m_usMorphFlags; }
    void SetMorphFlags(uint16_t usFlags) { m_usMorphFlags = usFlags; }
    bool IsMorphPending() const { return m_bMorphPending; }
    // The morph data fits the target: as many vertices per target as the geometry has.
    bool FitsTarget() const;
    NiPoint3* GetTargetVertices() const;
    void UpdateTargetBound();

    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool ChangesGeometryData() const override { return true; }
    void OnTargetDraw() override;
    bool CheckTargetKind() override;

    uint16_t InterpolatorCount() const override;
    const char* InterpolatorName(uint16_t usIndex) const override;
    uint16_t InterpolatorIndex(const char* pcName) const override;
    NiInterpolator* InterpolatorAt(uint16_t usIndex) const override;
    void PutInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) override;
    bool RefreshKeyTimeRange() override;
    NiInterpolatorPtr MakePoseInterpolator(uint16_t usIndex) override;
    void MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t usIndex) override;
    NiBlendInterpolatorPtr MakeBlendInterpolator(uint16_t usIndex, bool bManagerControlled, float fWeightThreshold,
                                                 uint8_t ucArraySize) const override;
    void CoverTimeRange(float fStart, float fEnd) override;
    bool AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t usIndex) const override;
    bool AcceptsTarget(NiObjectNET* pkTarget) const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void FixupCopy(NiCopyContext& kContext) override;

private:
    void AllocateItems(unsigned int uiCount);
    NiGeometry* Geometry() const;

    uint16_t m_usMorphFlags;
    NiMorphDataPtr m_spMorphData;
    InterpItem* m_pkInterpItems;
    unsigned int m_uiInterpItems;
    bool m_bMorphPending;
    bool m_bAlwaysUpdate;
    bool m_bBoundComputed;
    // Between loading and linking.
    unsigned int m_uiLoadedLinks;
    unsigned int m_uiLoadVersion;
};
