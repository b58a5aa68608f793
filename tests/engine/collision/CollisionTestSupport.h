#pragma once
// What the collision tests share: random points from a fixed seed, brute-force distance
// references written independently of the library (dense sampling and plain clamping), mesh
// builders and stream round trips.

#include "engine/collision/NiShapePrims.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiObjectStream.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace talveri::test {

class CollisionRandom
{
public:
    explicit CollisionRandom(unsigned int uiSeed) : m_kEngine(uiSeed) {}
    float Uniform(float fLow, float fHigh) { return std::uniform_real_distribution<float>(fLow, fHigh)(m_kEngine); }
    NiPoint3 Point(float fRange) { return NiPoint3(Uniform(-fRange, fRange), Uniform(-fRange, fRange), Uniform(-fRange, fRange)); }
    // A random rotation (the rows form a right-handed orthonormal basis).
    NiMatrix3 Rotation()
    {
        NiMatrix3 kRotation;
        kRotation.FromEulerAnglesXYZ(Uniform(-3.1f, 3.1f), Uniform(-3.1f, 3.1f), Uniform(-3.1f, 3.1f));
        return kRotation;
    }
    NiBoxPrim Box(float fRange, float fMinExtent, float fMaxExtent)
    {
        NiBoxPrim kBox;
        kBox.m_kCenter = Point(fRange);
        NiMatrix3 kRotation = Rotation();
        for (int i = 0; i < 3; ++i) {
            kBox.m_akAxis[i] = kRotation.GetRow(i);
            kBox.m_afExtent[i] = Uniform(fMinExtent, fMaxExtent);
        }
        return kBox;
    }

private:
    std::mt19937 m_kEngine;
};

// Exact references.
inline float RefPointSegment(const NiPoint3& kP, const NiPoint3& kA, const NiPoint3& kB)
{
    NiPoint3 kD = kB - kA;
    float fL = kD.SqrLength();
    float fU = fL > 0.0f ? std::clamp(((kP - kA) * kD) / fL, 0.0f, 1.0f) : 0.0f;
    return (kA + kD * fU - kP).SqrLength();
}

inline float RefPointBox(const NiPoint3& kP, const NiBoxPrim& kBox)
{
    float fSum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float fC = (kP - kBox.m_kCenter) * kBox.m_akAxis[i];
        float fOut = std::max(0.0f, std::fabs(fC) - kBox.m_afExtent[i]);
        fSum += fOut * fOut;
    }
    return fSum;
}

// Sampled references: the minimum over a grid of parameters, refined once around the best.
template <class F> float RefMinimum1(F&& kF, int iSteps = 200)
{
    float fBest = kF(0.0f);
    float fBestU = 0.0f;
    for (int i = 0; i <= iSteps; ++i) {
        float fU = static_cast<float>(i) / iSteps;
        float fValue = kF(fU);
        if (fValue < fBest) {
            fBest = fValue;
            fBestU = fU;
        }
    }
    float fLow = std::max(0.0f, fBestU - 1.0f / iSteps);
    float fHigh = std::min(1.0f, fBestU + 1.0f / iSteps);
    for (int i = 0; i <= 50; ++i) {
        float fValue = kF(fLow + (fHigh - fLow) * i / 50.0f);
        fBest = std::min(fBest, fValue);
    }
    return fBest;
}

inline float RefPointTriangle(const NiPoint3& kP, const NiPoint3& kV0, const NiPoint3& kV1, const NiPoint3& kV2)
{
    // Inside the prism of the face: the plane distance; else the nearest edge.
    NiPoint3 kN = (kV1 - kV0).Cross(kV2 - kV0);
    float fBest = std::min({RefPointSegment(kP, kV0, kV1), RefPointSegment(kP, kV1, kV2), RefPointSegment(kP, kV2, kV0)});
    float fNN = kN.SqrLength();
    if (fNN > 0.0f) {
        float fH = (kP - kV0) * kN;
        NiPoint3 kQ = kP - kN * (fH / fNN);
        NiPoint3 akV[3] = {kV0, kV1, kV2};
        bool bInside = true;
        for (int i = 0; i < 3; ++i) {
            if (((akV[(i + 1) % 3] - akV[i]).Cross(kQ - akV[i])) * kN < 0.0f)
                bInside = false;
        }
        if (bInside)
            fBest = std::min(fBest, fH * fH / fNN);
    }
    return fBest;
}

inline float RefSegmentSegment(const NiPoint3& kA0, const NiPoint3& kA1, const NiPoint3& kB0, const NiPoint3& kB1)
{
    return RefMinimum1([&](float fU) { return RefPointSegment(kA0 + (kA1 - kA0) * fU, kB0, kB1); });
}

inline float RefSegmentTriangle(const NiPoint3& kA0, const NiPoint3& kA1, const NiPoint3& kV0, const NiPoint3& kV1,
                                const NiPoint3& kV2)
{
    float fBest = std::min({RefSegmentSegment(kA0, kA1, kV0, kV1), RefSegmentSegment(kA0, kA1, kV1, kV2),
                            RefSegmentSegment(kA0, kA1, kV2, kV0), RefPointTriangle(kA0, kV0, kV1, kV2),
                            RefPointTriangle(kA1, kV0, kV1, kV2)});
    // A segment through the face.
    NiPoint3 kN = (kV1 - kV0).Cross(kV2 - kV0);
    float fD0 = (kA0 - kV0) * kN;
    float fD1 = (kA1 - kV0) * kN;
    if ((fD0 <= 0.0f && fD1 >= 0.0f) || (fD0 >= 0.0f && fD1 <= 0.0f)) {
        if (fD0 != fD1) {
            NiPoint3 kX = kA0 + (kA1 - kA0) * (fD0 / (fD0 - fD1));
            if (RefPointTriangle(kX, kV0, kV1, kV2) <= 1e-10f)
                fBest = 0.0f;
        }
    }
    return fBest;
}

inline float RefSegmentBox(const NiPoint3& kA0, const NiPoint3& kA1, const NiBoxPrim& kBox)
{
    return RefMinimum1([&](float fU) { return RefPointBox(kA0 + (kA1 - kA0) * fU, kBox); }, 500);
}

inline NiPoint3 BoxCorner(const NiBoxPrim& kBox, int iCorner)
{
    NiPoint3 kP = kBox.m_kCenter;
    for (int i = 0; i < 3; ++i)
        kP += kBox.m_akAxis[i] * (((iCorner >> i) & 1) ? kBox.m_afExtent[i] : -kBox.m_afExtent[i]);
    return kP;
}

inline bool RefPointInBox(const NiPoint3& kP, const NiBoxPrim& kBox, float fSlack = 0.0f)
{
    for (int i = 0; i < 3; ++i) {
        if (std::fabs((kP - kBox.m_kCenter) * kBox.m_akAxis[i]) > kBox.m_afExtent[i] + fSlack)
            return false;
    }
    return true;
}

// The twelve edges of a box as corner pairs.
inline std::vector<std::pair<NiPoint3, NiPoint3>> BoxEdges(const NiBoxPrim& kBox)
{
    std::vector<std::pair<NiPoint3, NiPoint3>> kEdges;
    for (int iCorner = 0; iCorner < 8; ++iCorner) {
        for (int i = 0; i < 3; ++i) {
            if (!((iCorner >> i) & 1))
                kEdges.emplace_back(BoxCorner(kBox, iCorner), BoxCorner(kBox, iCorner | (1 << i)));
        }
    }
    return kEdges;
}

// Whether a segment crosses the box (a point of it lies inside).
inline bool RefSegmentInBox(const NiPoint3& kA, const NiPoint3& kB, const NiBoxPrim& kBox)
{
    // Clip the segment against the three slabs.
    float fLow = 0.0f, fHigh = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float fP = (kA - kBox.m_kCenter) * kBox.m_akAxis[i];
        float fD = (kB - kA) * kBox.m_akAxis[i];
        float fE = kBox.m_afExtent[i];
        if (fD == 0.0f) {
            if (std::fabs(fP) > fE)
                return false;
            continue;
        }
        float fT0 = (-fE - fP) / fD, fT1 = (fE - fP) / fD;
        if (fT0 > fT1)
            std::swap(fT0, fT1);
        fLow = std::max(fLow, fT0);
        fHigh = std::min(fHigh, fT1);
        if (fLow > fHigh)
            return false;
    }
    return true;
}

// Two boxes overlap exactly when a corner of one lies in the other or an edge of one crosses
// the other.
inline bool RefBoxesOverlap(const NiBoxPrim& kA, const NiBoxPrim& kB)
{
    for (int i = 0; i < 8; ++i) {
        if (RefPointInBox(BoxCorner(kA, i), kB) || RefPointInBox(BoxCorner(kB, i), kA))
            return true;
    }
    for (const auto& kEdge : BoxEdges(kA)) {
        if (RefSegmentInBox(kEdge.first, kEdge.second, kB))
            return true;
    }
    for (const auto& kEdge : BoxEdges(kB)) {
        if (RefSegmentInBox(kEdge.first, kEdge.second, kA))
            return true;
    }
    return false;
}

// A segment against a triangle: the crossing of its line with the plane, inside both.
inline bool RefSegmentCrossesTriangle(const NiPoint3& kA, const NiPoint3& kB, const NiPoint3& kV0, const NiPoint3& kV1,
                                      const NiPoint3& kV2)
{
    NiPoint3 kN = (kV1 - kV0).Cross(kV2 - kV0);
    float fD0 = (kA - kV0) * kN;
    float fD1 = (kB - kV0) * kN;
    if ((fD0 > 0.0f && fD1 > 0.0f) || (fD0 < 0.0f && fD1 < 0.0f) || fD0 == fD1)
        return false;
    NiPoint3 kX = kA + (kB - kA) * (fD0 / (fD0 - fD1));
    return RefPointTriangle(kX, kV0, kV1, kV2) <= 1e-9f * kN.Length();
}

// A box and a triangle overlap when a vertex lies in the box, a triangle edge crosses the box
// or a box edge crosses the triangle.
inline bool RefBoxTriangleOverlap(const NiBoxPrim& kBox, const NiPoint3& kV0, const NiPoint3& kV1, const NiPoint3& kV2)
{
    const NiPoint3 akV[3] = {kV0, kV1, kV2};
    for (int i = 0; i < 3; ++i) {
        if (RefPointInBox(akV[i], kBox) || RefSegmentInBox(akV[i], akV[(i + 1) % 3], kBox))
            return true;
    }
    for (const auto& kEdge : BoxEdges(kBox)) {
        if (RefSegmentCrossesTriangle(kEdge.first, kEdge.second, kV0, kV1, kV2))
            return true;
    }
    return false;
}

// A triangle-list shape over the vertices and indices.
inline NiTriShapePtr MakeMesh(const std::vector<NiPoint3>& kVertices, const std::vector<uint16_t>& kIndices)
{
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(kVertices.size());
    std::copy(kVertices.begin(), kVertices.end(), pkVertex);
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(kIndices.size());
    if (pusList)
        std::copy(kIndices.begin(), kIndices.end(), pusList);
    NiTriShapeDataPtr spData =
        new NiTriShapeData(static_cast<uint16_t>(kVertices.size()), pkVertex, nullptr, nullptr, nullptr, 0,
                           NiGeometryData::NBT_METHOD_NONE, static_cast<uint16_t>(kIndices.size() / 3), pusList);
    spData->UpdateBound();
    return new NiTriShape(spData);
}

// A grid of n x n quads (two triangles each) in the plane z = fZ, spanning [-fHalf, fHalf].
inline NiTriShapePtr MakeGrid(int iN, float fHalf, float fZ, float fJitter = 0.0f, unsigned int uiSeed = 1)
{
    CollisionRandom kRandom(uiSeed);
    std::vector<NiPoint3> kVertices;
    std::vector<uint16_t> kIndices;
    for (int j = 0; j <= iN; ++j) {
        for (int i = 0; i <= iN; ++i) {
            float fX = -fHalf + 2.0f * fHalf * i / iN;
            float fY = -fHalf + 2.0f * fHalf * j / iN;
            kVertices.emplace_back(fX, fY, fZ + (fJitter > 0.0f ? kRandom.Uniform(-fJitter, fJitter) : 0.0f));
        }
    }
    for (int j = 0; j < iN; ++j) {
        for (int i = 0; i < iN; ++i) {
            uint16_t a = static_cast<uint16_t>(j * (iN + 1) + i);
            uint16_t b = static_cast<uint16_t>(a + 1);
            uint16_t c = static_cast<uint16_t>(a + iN + 1);
            uint16_t d = static_cast<uint16_t>(c + 1);
            kIndices.insert(kIndices.end(), {a, b, d, a, d, c});
        }
    }
    return MakeMesh(kVertices, kIndices);
}

// Saves the objects and loads them back; the loaded stream's top objects.
inline bool StreamRoundTrip(const std::vector<NiObject*>& kObjects, NiObjectStream& kLoaded,
                            unsigned int uiVersion = NiObjectStream::CURRENT_VERSION, bool bLittle = true)
{
    NiObjectStream kOut;
    for (NiObject* pkObject : kObjects)
        kOut.InsertObject(pkObject);
    kOut.SetSaveVersion(uiVersion);
    kOut.SetSaveLittleEndian(bLittle);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return false;
    bool bLoaded = kLoaded.LoadFromMemory(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    return bLoaded;
}

} // namespace talveri::test
