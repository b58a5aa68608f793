/*
 * Turns the recent positions of a moving pair of points into a fading ribbon inside one
 * preallocated triangle shape. BuildRibbon() records the new sample, lays out the vertex pairs in
 * m_kOutput and copies them to the vertex array; UpdateColors() then fades those same pairs, and
 * Commit() sets how many triangles are drawn and shows or hides the shape. They need that order,
 * because the later two read state the first one leaves behind. The arrays never grow; the segment
 * limit keeps the writes within them.
 */
#include "client/graphics/KvBlur.h"

#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiPoint2.h"
#include "engine/system/NiShaderRegistry.h"

#include <cmath>
#include <new>

NI_DEFINE_CLASS(KvBlur, KvCharacterBase)

KvBlur::KvBlur(NiTexture* pkTexture)
    : m_uiMaxSegments(MAX_SEGMENTS), m_uiSegments(0), m_afBaseColor{1.0f, 0.2f, 0.3f, 0.7f}, m_fAlphaMultiplier(1.0f),
      m_fCurrentLength(0.0f), m_uiVertices(0), m_uiSubdivisionStep(0), m_fMaxLength(300.0f),
      m_fEndAlphaMultiplier(1.0f), m_fFadeInLength(0.0f)
{
    // The arrays are sized once for the longest ribbon, so later updates rewrite them in place.
    // Texture coordinates exist only with a texture, which is why BuildRibbon() tests for them.
    NiPoint3* pkPositions = NiAllocGeometryArray<NiPoint3>(VERTEX_CAPACITY);
    NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(VERTEX_CAPACITY);
    NiColorA* pkColors = NiAllocGeometryArray<NiColorA>(VERTEX_CAPACITY);
    NiPoint2* pkTextures = pkTexture ? NiAllocGeometryArray<NiPoint2>(VERTEX_CAPACITY) : nullptr;
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3 * TRIANGLE_CAPACITY);
    // No geometry object holds the arrays yet, so a failed allocation has to release the others
    // here before throwing.
    if (!pkPositions || !pkNormals || !pkColors || (pkTexture && !pkTextures) || !pusTriangles) {
        NiFreeBytes(pkPositions);
        NiFreeBytes(pkNormals);
        NiFreeBytes(pkColors);
        NiFreeBytes(pkTextures);
        NiFreeBytes(pusTriangles);
        throw std::bad_alloc();
    }
    // Vertices 2i and 2i + 1 are the two edges of pair i, the layout BuildRibbon() and
    // UpdateColors() rely on. These positions are a placeholder strip, 100 wide with 50 between
    // pairs.
    for (unsigned int i = 0; i <= MAX_SEGMENTS; ++i) {
        pkPositions[2 * i] = NiPoint3(-50.0f, 50.0f * static_cast<float>(i), 0.0f);
        pkPositions[2 * i + 1] = NiPoint3(50.0f, 50.0f * static_cast<float>(i), 0.0f);
    }
    for (unsigned int i = 0; i < VERTEX_CAPACITY; ++i) {
        pkNormals[i] = NiPoint3(0.0f, 0.0f, 1.0f);
        pkColors[i] = NiColorA(m_afBaseColor[0], m_afBaseColor[1], m_afBaseColor[2], m_afBaseColor[3]);
        if (pkTextures)
            pkTextures[i] = NiPoint2(0.0f, 0.0f);
    }
    // Neighbouring triangles share an edge, so odd ones swap their last two indices to keep the
    // winding the same: triangle 0 is 0, 1, 2 and triangle 1 is 1, 3, 2. Triangle 99 is 99, 101,
    // 100, which ends at the last of the 102 vertices.
    for (unsigned int i = 0; i < TRIANGLE_CAPACITY; ++i) {
        uint16_t usI = static_cast<uint16_t>(i);
        pusTriangles[3 * i] = usI;
        pusTriangles[3 * i + 1] = static_cast<uint16_t>((i & 1) ? usI + 2 : usI + 1);
        pusTriangles[3 * i + 2] = static_cast<uint16_t>((i & 1) ? usI + 1 : usI + 2);
    }
    // Called from a constructor, this runs KvBlur's own version even if a derived class overrides
    // it.
    CreateGeometry(VERTEX_CAPACITY, pkPositions, pkNormals, pkColors, pkTextures, pkTexture ? 1 : 0,
                   TRIANGLE_CAPACITY, pusTriangles, pkTexture);
    // Nothing is drawn until Commit() raises this count.
    m_spData->SetActiveTriangleCount(0);
    m_uiFlags |= 0x4111;
    m_iDrawOrder = 500;
}

KvBlur::~KvBlur()
{
    if (m_spRoot && m_spShape)
        m_spRoot->DetachChild(m_spShape);
    // Runs while GetRootNode() still returns the node; clearing m_spRoot first would leave this
    // call with null.
    DetachFromScene();
    m_kCells.clear();
    m_spRoot = nullptr;
    m_spShape = nullptr;
    m_spData = nullptr;
}

bool KvBlur::CreateGeometry(uint16_t usVertices, NiPoint3* pkPositions, NiPoint3* pkNormals, NiColorA* pkColors,
                            NiPoint2* pkTextures, unsigned int uiTextureSets, uint16_t usTriangles,
                            uint16_t* pusTriList, NiTexture* pkTexture)
{
    m_spData = new NiTriShapeDynamicData(usVertices, pkPositions, pkNormals, pkColors, pkTextures, uiTextureSets,
                                         NiGeometryData::NBT_METHOD_NONE, usTriangles, pusTriList);
    // Positions and colours are rewritten during the ribbon's life, so the data must not be
    // treated as static.
    m_spData->SetConsistency(NiGeometryData::MUTABLE);
    m_spShape = new NiTriShape(m_spData);
    m_spShape->SetName("kermas_blur");
    NiStencilProperty* pkStencil = new NiStencilProperty;
    // A swung ribbon turns either face to the camera, so neither side may be culled.
    pkStencil->SetDrawMode(NiStencilProperty::DRAW_BOTH);
    m_spShape->AddProperty(pkStencil);
    NiVertexColorProperty* pkVertexColor = new NiVertexColorProperty;
    // Vertex colours act as the emissive source and no other lighting is used, so the look follows
    // UpdateColors() and not the scene's lights.
    pkVertexColor->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
    pkVertexColor->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    m_spShape->AddProperty(pkVertexColor);
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetEmittance(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetShineness(10.0f);
    pkMaterial->SetAlpha(1.0f);
    m_spShape->AddProperty(pkMaterial);
    if (!m_spShape->GetExtraData("ModelColor"))
        m_spShape->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1.0f, 1.0f, 1.0f, 1.0f)));
    if (pkTexture) {
        NiShaderRegistry::AttachShaderByName(m_spShape, "ZEV_Effecter", 1);
        NiTexturingProperty* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetBaseMapTexture(pkTexture);
        m_spShape->AddProperty(pkTexturing);
    } else {
        NiShaderRegistry::AttachShaderByName(m_spShape, "ZEV_Effecter", 39);
    }
    // The properties added above reach the shape's render state through this refresh, so it has to
    // follow the last AddProperty().
    m_spShape->RefreshPropertyState();
    m_spShape->RefreshEffectState();
    m_spShape->Update(0.0f, true);
    m_spRoot = new NiNode(0);
    m_spRoot->AttachChild(m_spShape, false);
    m_spRoot->Update(0.0f, true);
    return true;
}

void KvBlur::SetBaseColor4(float fR, float fG, float fB, float fA)
{
    m_afBaseColor[0] = fR;
    m_afBaseColor[1] = fG;
    m_afBaseColor[2] = fB;
    m_afBaseColor[3] = fA;
}

void KvBlur::AddSample(const NiPoint3& kStart, const NiPoint3& kEnd)
{
    // Measured before the push, while front() is still the previous sample. Only the start points
    // count towards length.
    float fDistance = m_kHistory.empty() ? 0.0f : (kStart - m_kHistory.front().m_kStart).Length();
    m_kHistory.push_front(KvBlurSample{kStart, kEnd, 0.0f});
    if (m_kHistory.size() > m_uiMaxSegments + 1)
        m_kHistory.pop_back();
    // Each older sample moves further from the new front, so m_fDistance stays the path length
    // back from the newest one. Moves of 10 and then 5 leave 0, 5, 15.
    for (size_t i = 1; i < m_kHistory.size(); ++i)
        m_kHistory[i].m_fDistance += fDistance;
}

// Pairs and m_uiVertices grow only here, which keeps the count at twice the list's size.
void KvBlur::AppendPair(const NiPoint3& kStart, const NiPoint3& kEnd, float fDistance)
{
    m_kOutput.push_back(KvBlurSample{kStart, kEnd, fDistance});
    m_uiVertices += 2;
}

// Uniform Catmull-Rom curve: it passes through kP1 at fT 0 and kP2 at fT 1, while the outer points
// only shape the tangents. Values 0, 0, 10, 10 at 0.5 give 5.
NiPoint3 KvBlur::SplinePoint4(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kP3,
                              float fT)
{
    float fT2 = fT * fT, fT3 = fT2 * fT;
    return (kP1 * 2.0f + (kP2 - kP0) * fT + (kP0 * 2.0f - kP1 * 5.0f + kP2 * 4.0f - kP3) * fT2 +
            (kP1 * 3.0f - kP0 - kP2 * 3.0f + kP3) * fT3) *
           0.5f;
}

// Quadratic for a span with no point before it, through kP1, kP2 and kP3 at fT 0, 1 and 2. Its
// slope at kP2 is (kP3 - kP1) / 2, the same as SplinePoint4() has there, so the spans join
// smoothly. Values 0, 10, 10 at 0.5 give 6.25.
NiPoint3 KvBlur::SplinePointNoPrev(const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kP3, float fT)
{
    return (kP1 * 2.0f + (kP2 * 4.0f - kP1 * 3.0f - kP3) * fT + (kP1 - kP2 * 2.0f + kP3) * (fT * fT)) * 0.5f;
}

// The mirror case for a span with no point after it: a quadratic through kP0, kP1 and kP2 at fT
// -1, 0 and 1. Values 0, 0, 10 at 0.5 give 3.75.
NiPoint3 KvBlur::SplinePointNoNext(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2, float fT)
{
    return (kP1 * 2.0f + (kP2 - kP0) * fT + (kP0 - kP1 * 2.0f + kP2) * (fT * fT)) * 0.5f;
}

void KvBlur::BuildRibbon(const NiPoint3& kStart, const NiPoint3& kEnd)
{
    AddSample(kStart, kEnd);
    m_kOutput.clear();
    m_uiSegments = 0;
    m_uiVertices = 0;
    m_fCurrentLength = 0.0f;
    for (size_t l = 0; l < m_kHistory.size(); ++l) {
        // The first pair adds no segment, so 50 segments mean 51 pairs, exactly the vertex
        // capacity.
        if (m_uiSegments >= m_uiMaxSegments)
            break;
        // Tested before a sample is added, so the pair that first passes the limit is still laid
        // out. With a limit of 300 and distances 0, 200, 400, 500, the 400 pair is kept, then the
        // length is cut to 300.
        if (m_fCurrentLength > m_fMaxLength) {
            m_fCurrentLength = m_fMaxLength;
            break;
        }
        const KvBlurSample& kSample = m_kHistory[l];
        if (l == 0) {
            AppendPair(kSample.m_kStart, kSample.m_kEnd, m_fCurrentLength);
        } else {
            unsigned int uiPieces = 0;
            // A step of 0 turns smoothing off and also keeps the division from failing. Step 10
            // with a distance of 35.7 gives 35 / 10 = 3 pieces; 0 or 1 piece takes the plain
            // branch below.
            if (m_uiSubdivisionStep > 0 && static_cast<float>(m_uiSubdivisionStep) < kSample.m_fDistance)
                uiPieces = static_cast<unsigned int>(floorf(kSample.m_fDistance)) / m_uiSubdivisionStep;
            if (uiPieces != 1 && uiPieces != 0) {
                const KvBlurSample& kPrev = m_kHistory[l - 1];
                // History runs from newest to oldest, so "before" is a newer sample. The newest
                // span lacks one, the oldest lacks an "after", and with just two samples the span
                // is a straight line.
                bool bBefore = l >= 2;
                bool bAfter = l + 1 < m_kHistory.size();
                // Starts at 1 because fT 0 is the pair already laid out; 4 pieces give 0.25, 0.5,
                // 0.75 and 1. The segment limit may end a span early.
                for (unsigned int j = 1; j <= uiPieces && m_uiSegments < m_uiMaxSegments; ++j) {
                    float fT = static_cast<float>(j) / static_cast<float>(uiPieces);
                    // Taking the member as a parameter runs both edges through the same curve at
                    // the same fT.
                    auto Interpolate = [&](NiPoint3 KvBlurSample::*pkMember) {
                        const NiPoint3& kP1 = kPrev.*pkMember;
                        const NiPoint3& kP2 = kSample.*pkMember;
                        if (bBefore && bAfter)
                            return SplinePoint4(m_kHistory[l - 2].*pkMember, kP1, kP2, m_kHistory[l + 1].*pkMember,
                                                fT);
                        if (bBefore)
                            return SplinePointNoNext(m_kHistory[l - 2].*pkMember, kP1, kP2, fT);
                        if (bAfter)
                            return SplinePointNoPrev(kP1, kP2, m_kHistory[l + 1].*pkMember, fT);
                        return kP1 * (1.0f - fT) + kP2 * fT;
                    };
                    AppendPair(Interpolate(&KvBlurSample::m_kStart), Interpolate(&KvBlurSample::m_kEnd),
                               m_fCurrentLength + fT * (kSample.m_fDistance - m_fCurrentLength));
                    ++m_uiSegments;
                }
            } else {
                AppendPair(kSample.m_kStart, kSample.m_kEnd, m_fCurrentLength);
                ++m_uiSegments;
            }
        }
        m_fCurrentLength = kSample.m_fDistance;
    }
    NiPoint3* pkPositions = m_spData->GetVertices();
    NiPoint2* pkTextures = m_spData->GetTextures();
    size_t stPairs = m_kOutput.size();
    for (size_t k = 0; k < stPairs; ++k) {
        pkPositions[2 * k] = m_kOutput[k].m_kStart;
        pkPositions[2 * k + 1] = m_kOutput[k].m_kEnd;
        if (pkTextures) {
            // Spreads the texture from 0.01 at the newest pair to 0.99 at the oldest: three pairs
            // get 0.01, 0.5 and 0.99. A single pair would otherwise divide by zero.
            float fU = stPairs > 1 ? 0.01f + static_cast<float>(k) * 0.98f / static_cast<float>(stPairs - 1) : 0.01f;
            pkTextures[2 * k] = NiPoint2(fU, 0.01f);
            pkTextures[2 * k + 1] = NiPoint2(fU, 0.99f);
        }
    }
    // The arrays were changed in place, so the renderer has to be told to take them again.
    m_spData->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::TEXTURE_MASK);
}

void KvBlur::UpdateColors()
{
    NiColorA* pkColors = m_spData->GetColors();
    float fLength = m_fCurrentLength;
    for (size_t k = 0; k < m_kOutput.size(); ++k) {
        float fAlpha = 1.0f;
        float fDistance = m_kOutput[k].m_fDistance;
        // Alpha falls from the newest end to the oldest, times an optional rise near the newest
        // end. Length 300, distance 75 and fade-in 150 give 0.75 * 0.5 = 0.375. A zero length
        // skips both and leaves 1.
        if (fLength > 0.0f) {
            fAlpha = 1.0f - fDistance / fLength;
            fAlpha = fAlpha < 0.0f ? 0.0f : (fAlpha > 1.0f ? 1.0f : fAlpha);
            if (m_fFadeInLength > 0.0f) {
                float fFadeIn = fDistance / m_fFadeInLength;
                fAlpha *= fFadeIn < 0.0f ? 0.0f : (fFadeIn > 1.0f ? 1.0f : fFadeIn);
            }
        }
        // The end multiplier touches only the second vertex of each pair, so alpha can also change
        // across the ribbon's width.
        float fBase = m_afBaseColor[3] * fAlpha * m_fAlphaMultiplier;
        pkColors[2 * k] = NiColorA(m_afBaseColor[0], m_afBaseColor[1], m_afBaseColor[2], fBase);
        pkColors[2 * k + 1] =
            NiColorA(m_afBaseColor[0], m_afBaseColor[1], m_afBaseColor[2], fBase * m_fEndAlphaMultiplier);
    }
    m_spData->MarkAsChanged(NiGeometryData::COLOR_MASK);
}

bool KvBlur::Commit()
{
    // One pair has no area, so after the first sample the shape is hidden instead of drawn with
    // stale triangles.
    if (m_uiSegments == 0) {
        m_spShape->SetAppCulled(true);
        return false;
    }
    m_spData->SetActiveTriangleCount(static_cast<uint16_t>(2 * m_uiSegments));
    m_spShape->SetAppCulled(false);
    // The bound is a fixed sphere around the newest start point, not one computed from the
    // vertices. It is set before the root updates so that they pick it up.
    m_spData->SetBound(NiBoundSphere(m_kHistory.front().m_kStart, 500.0f));
    m_spRoot->UpdateModelBound();
    m_spRoot->Update(0.0f, true);
    RefreshRenderEntry();
    return true;
}
