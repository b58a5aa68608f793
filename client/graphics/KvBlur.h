/*
 * Declares the ribbon and the sample record that serves both as its input history and as its
 * laid-out output. A caller sets the look through the setters, which only store values, and then
 * calls BuildRibbon(), UpdateColors() and Commit() for each new position. The values take effect
 * at the next of those calls that reads them.
 */
#pragma once
// A weapon-trail ribbon: a strip of quads between two moving points, built from a short
// history of their positions, optionally smoothed, faded along its length and drawn as one
// dynamic triangle shape of fixed capacity.

#include "client/graphics/KvCharacterBase.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeDynamicData.h"
#include "engine/system/NiPoint3.h"

#include <deque>
#include <vector>

class NiPoint2;
class NiTexture;

NI_DECLARE_HANDLE(KvBlur);

// One cross-section of the ribbon: the two edge points at one moment, or an interpolated pair
// between two moments.
struct KvBlurSample
{
    NiPoint3 m_kStart;
    NiPoint3 m_kEnd;
    // In the history this is the path length back from the newest sample, which itself has 0.
    float m_fDistance = 0.0f;
};

class KvBlur : public KvCharacterBase
{
    NI_DECLARE_CLASS(KvBlur);

public:
    static constexpr unsigned int MAX_SEGMENTS = 50;
    // A strip of n segments needs n + 1 pairs, so 50 segments take 102 vertices and 100 triangles.
    // The 16-bit indices and the constructor's loops depend on these three constants agreeing.
    static constexpr unsigned int VERTEX_CAPACITY = 2 * (MAX_SEGMENTS + 1);
    static constexpr unsigned int TRIANGLE_CAPACITY = 2 * MAX_SEGMENTS;

    explicit KvBlur(NiTexture* pkTexture);
    ~KvBlur() override;

    float GetDrawDistance() const override { return 10000.0f; }
    NiNode* GetRootNode() const override { return m_spRoot; }
    virtual bool CreateGeometry(uint16_t usVertices, NiPoint3* pkPositions, NiPoint3* pkNormals, NiColorA* pkColors,
                                NiPoint2* pkTextures, unsigned int uiTextureSets, uint16_t usTriangles,
                                uint16_t* pusTriList, NiTexture* pkTexture);

    void AddSample(const NiPoint3& kStart, const NiPoint3& kEnd);
    // Adds the sample itself, so calling AddSample() for the same position as well would store it
    // twice.
    void BuildRibbon(const NiPoint3& kStart, const NiPoint3& kEnd);
    void UpdateColors();
    // Returns false, with the shape hidden, while there is no segment to draw.
    bool Commit();

    static NiPoint3 SplinePoint4(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kP3,
                                 float fT);
    static NiPoint3 SplinePointNoPrev(const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kP3, float fT);
    static NiPoint3 SplinePointNoNext(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2, float fT);

    void SetBaseColor4(float fR, float fG, float fB, float fA);
    void SetAlphaMultiplier(float fMultiplier) { m_fAlphaMultiplier = fMultiplier; }
    // In the same units as the positions; 0 joins the samples with straight segments.
    void SetSubdivisionStep(unsigned int uiStep) { m_uiSubdivisionStep = uiStep; }
    void SetMaxLength(float fLength) { m_fMaxLength = fLength; }
    void SetEndAlphaMultiplier(float fMultiplier) { m_fEndAlphaMultiplier = fMultiplier; }
    // Distance over which alpha rises from 0 at the newest end; 0 leaves that end at full
    // strength.
    void SetFadeInLength(float fLength) { m_fFadeInLength = fLength; }

    NiTriShape* GetShape() const { return m_spShape; }
    NiTriShapeDynamicData* GetData() const { return m_spData; }
    unsigned int GetSegmentCount() const { return m_uiSegments; }
    unsigned int GetVertexCount() const { return m_uiVertices; }
    float GetCurrentLength() const { return m_fCurrentLength; }
    const std::deque<KvBlurSample>& GetHistory() const { return m_kHistory; }
    const std::vector<KvBlurSample>& GetOutput() const { return m_kOutput; }

private:
    void AppendPair(const NiPoint3& kStart, const NiPoint3& kEnd, float fDistance);

    // The node is the shape's parent, and the shape uses the data, whose arrays are rewritten on
    // each build.
    NiNodePtr m_spRoot;
    NiTriShapePtr m_spShape;
    NiTriShapeDynamicDataPtr m_spData;
    unsigned int m_uiMaxSegments;
    unsigned int m_uiSegments;
    float m_afBaseColor[4];
    float m_fAlphaMultiplier;
    // Newest sample first, at most m_uiMaxSegments + 1 entries.
    std::deque<KvBlurSample> m_kHistory;
    float m_fCurrentLength;
    unsigned int m_uiVertices;
    // Rebuilt from the history by each BuildRibbon(); entry k fills vertices 2k and 2k + 1.
    std::vector<KvBlurSample> m_kOutput;
    unsigned int m_uiSubdivisionStep;
    float m_fMaxLength;
    float m_fEndAlphaMultiplier;
    float m_fFadeInLength;
};
