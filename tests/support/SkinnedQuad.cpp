/*
 * Builds a small skinned scene by hand and checks a picture of it pixel by pixel. The constructor
 * fills the shape, two bones, one skin partition, a material and the camera, all under one root.
 * The check never looks at the scene: it works from the projection's fixed numbers, so the quad's
 * plane, the frustum and the factor 0.4 must change together.
 */
#include "tests/support/SkinnedQuad.h"

#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/scene/NiTriShapeData.h"

#include <cstring>

namespace talveri::test {

FacingSkinnedQuad::FacingSkinnedQuad(float fRightSecondWeight)
{
    // The last two triangles are the first two with their winding reversed: 0,1,2 comes back as
    // 0,2,1.
    const uint16_t ausTris[12] = {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1};
    auto* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    auto* pkNormals = NiAllocGeometryArray<NiPoint3>(4);
    for (unsigned int v = 0; v < 4; ++v) {
        // Bit 1 of v picks y and bit 0 picks z, so vertex 1 is at y = -1, z = 1 and vertex 2 at y
        // = 1, z = -1.
        pkPoints[v] = NiPoint3(5.0f, (v >> 1) ? 1.0f : -1.0f, (v & 1) ? 1.0f : -1.0f);
        pkNormals[v] = NiPoint3(-1.0f, 0.0f, 0.0f);
    }
    auto* pkTris = NiAllocGeometryArray<uint16_t>(12);
    memcpy(pkTris, ausTris, sizeof(ausTris));
    spShape = new NiTriShape(
        new NiTriShapeData(4, pkPoints, pkNormals, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 4, pkTris));

    std::vector<NiAVObject*> kBonePointers;
    for (unsigned int b = 0; b < 2; ++b) {
        NiNodePtr spBone = new NiNode;
        spRoot->AttachChild(spBone);
        kBones.push_back(spBone);
        kBonePointers.push_back(spBone);
    }
    NiSkinDataPtr spData = new NiSkinData(2, new NiSkinData::BoneData[2], NiTransform());
    spSkin = new NiSkinInstance(spData, spRoot, kBonePointers.data());
    NiSkinPartitionPtr spPartition = new NiSkinPartition;
    auto* pkParts = new NiSkinPartition::Partition[1];
    NiSkinPartition::Partition& kPart = pkParts[0];
    kPart.m_usVertices = 4;
    kPart.m_usTriangles = 4;
    kPart.m_usBones = 2;
    kPart.m_usBonesPerVertex = 2;
    kPart.m_pusBones = NiAllocGeometryArray<uint16_t>(2);
    kPart.m_pusBones[0] = 0;
    kPart.m_pusBones[1] = 1;
    kPart.m_pfWeights = NiAllocGeometryArray<float>(8);
    kPart.m_pucBonePalette = NiAllocGeometryArray<uint8_t>(8);
    kPart.m_pusVertexMap = NiAllocGeometryArray<uint16_t>(4);
    for (unsigned int v = 0; v < 4; ++v) {
        // Odd vertices are the right edge. Each vertex has two slots, 2v for bone 0 and 2v + 1 for
        // bone 1, and its weights add up to 1: a second weight of 0.25 gives 0.75 and 0.25 on the
        // right, 1 and 0 on the left.
        const bool bRight = (v & 1) != 0;
        kPart.m_pusVertexMap[v] = static_cast<uint16_t>(v);
        kPart.m_pfWeights[2 * v] = bRight ? 1.0f - fRightSecondWeight : 1.0f;
        kPart.m_pfWeights[2 * v + 1] = bRight ? fRightSecondWeight : 0.0f;
        kPart.m_pucBonePalette[2 * v] = 0;
        kPart.m_pucBonePalette[2 * v + 1] = 1;
    }
    kPart.m_pusTriList = NiAllocGeometryArray<uint16_t>(12);
    memcpy(kPart.m_pusTriList, ausTris, sizeof(ausTris));
    spPartition->SetPartitions(1, pkParts);
    spSkin->SetSkinPartition(spPartition);
    spShape->SetSkinInstance(spSkin);

    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetDiffuseColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetEmittance(NiColor(1.0f, 1.0f, 1.0f));
    spShape->AddProperty(pkMaterial);
    spRoot->AttachChild(spShape);
    // Unrotated, the camera looks along +x with y up and z to the right; 0.5 either way at distance 1.
    spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f, false));
    spRoot->AttachChild(spCamera);
    // The updates come last so that they take in everything attached above.
    spRoot->Update(0.0f);
    spRoot->UpdateProperties();
    spRoot->UpdateEffects();
}

::testing::AssertionResult ShowsTheQuad(const plat::testing::d3d9::Image& kShown, float fRight)
{
    const double dW = kShown.width, dH = kShown.height;
    // The frustum's half width of 0.5 at distance 1 is 2.5 at depth 5, hence 1 / 2.5 = 0.4. For a
    // width of 200 the left edge falls at 60, and the right one at 140 for fRight = 1 or 160 for
    // 1.5.
    const double dLeft = dW / 2 * (1 + 0.4 * -1.0), dRight = dW / 2 * (1 + 0.4 * fRight);
    const double dTop = dH / 2 * (1 - 0.4 * 1.0), dBottom = dH / 2 * (1 - 0.4 * -1.0);
    // Without this an empty picture would pass, as the loops would check no pixel.
    if (kShown.width == 0 || kShown.height == 0)
        return ::testing::AssertionFailure() << "no picture";
    for (unsigned int y = 0; y < kShown.height; ++y)
        for (unsigned int x = 0; x < kShown.width; ++x) {
            const double dX = x, dY = y;
            // With edges at 60 and 140, columns 61 to 139 count as inside, up to 59 and from 141
            // as outside; 60 and 140 may be either.
            const bool bInside = dX > dLeft + 0.6 && dX < dRight - 0.6 && dY > dTop + 0.6 && dY < dBottom - 0.6;
            const bool bOutside = dX < dLeft - 0.6 || dX > dRight + 0.6 || dY < dTop - 0.6 || dY > dBottom + 0.6;
            uint32_t uiPixel;
            // Rows are pitch bytes apart, which may be more than 4 * width.
            memcpy(&uiPixel, kShown.bytes.data() + static_cast<size_t>(y) * kShown.pitch + 4 * x, 4);
            // The top byte is dropped, so only the three colour bytes are compared.
            uiPixel &= 0xFFFFFFu;
            if ((bInside && uiPixel != 0xFFFFFFu) || (bOutside && uiPixel != 0u))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << uiPixel;
        }
    return ::testing::AssertionSuccess();
}

} // namespace talveri::test
