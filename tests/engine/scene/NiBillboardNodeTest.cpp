#include "engine/scene/NiBillboardNode.h"

#include "SceneTestObjects.h"

#include <gtest/gtest.h>

using namespace talveri::test;

namespace {

void ExpectBillboardAxis(const NiPoint3& kActual, const NiPoint3& kExpected, const char* pcWhat)
{
    EXPECT_NEAR(kActual.x, kExpected.x, 1e-4f) << pcWhat;
    EXPECT_NEAR(kActual.y, kExpected.y, 1e-4f) << pcWhat;
    EXPECT_NEAR(kActual.z, kExpected.z, 1e-4f) << pcWhat;
}

// A camera at (0, 0, 10) looking down -z, up +y, right +x (columns: view, up, right).
NiTransform MakeBillboardCamera()
{
    NiTransform kCamera;
    kCamera.m_Rotate = NiMatrix3(NiPoint3(0, 0, -1), NiPoint3(0, 1, 0), NiPoint3(1, 0, 0));
    kCamera.m_Translate = NiPoint3(0, 0, 10);
    return kCamera;
}

} // namespace

TEST(NiBillboardNodeTest, FacesTheCameraByMode)
{
    struct Case
    {
        const char* pcWhat;
        NiBillboardNode::FaceMode eMode;
        NiPoint3 kNode;
        NiPoint3 kZ;
        NiPoint3 kY;
    };
    const Case akCases[] = {
        // Straight in front: +z back at the camera, +y up.
        {"always, in front", NiBillboardNode::ALWAYS_FACE_CAMERA, NiPoint3(0, 0, 0), NiPoint3(0, 0, 1),
         NiPoint3(0, 1, 0)},
        // Off to the side it points at the camera's location.
        {"always, aside", NiBillboardNode::ALWAYS_FACE_CAMERA, NiPoint3(10, 0, 0), NiPoint3(-0.707107f, 0, 0.707107f),
         NiPoint3(0, 1, 0)},
        // Rigid: the camera's orientation wherever the node is.
        {"rigid, aside", NiBillboardNode::RIGID_FACE_CAMERA, NiPoint3(10, 0, 0), NiPoint3(0, 0, 1), NiPoint3(0, 1, 0)},
        // About the up axis only: the height difference does not tilt it.
        {"about up, below", NiBillboardNode::ROTATE_ABOUT_UP, NiPoint3(0, -10, 0), NiPoint3(0, 0, 1),
         NiPoint3(0, 1, 0)},
    };
    for (const Case& kCase : akCases) {
        NiBillboardNodePtr spBillboard = new NiBillboardNode;
        NiRefHandle<SceneTestLeaf> spLeaf = new SceneTestLeaf("quad", 1.0f);
        spBillboard->AttachChild(spLeaf);
        spLeaf->SetTranslate(1.0f, 0.0f, 0.0f);
        spBillboard->SetMode(kCase.eMode);
        spBillboard->SetTranslate(kCase.kNode);
        spBillboard->Update(0.0f);
        SceneTestCuller kCuller(MakeBillboardCamera());
        kCuller.Cull(spBillboard);
        ExpectBillboardAxis(spBillboard->GetWorldZAxis(), kCase.kZ, kCase.pcWhat);
        ExpectBillboardAxis(spBillboard->GetWorldYAxis(), kCase.kY, kCase.pcWhat);
        // The children follow the turn.
        ExpectBillboardAxis(spLeaf->GetWorldTranslate(), kCase.kNode + spBillboard->GetWorldXAxis(), kCase.pcWhat);
        EXPECT_EQ(kCuller.m_kVisibleLeaves.size(), 1u) << kCase.pcWhat;
    }
}

TEST(NiBillboardNodeTest, BoundHoldsEveryOrientation)
{
    NiBillboardNodePtr spBillboard = new NiBillboardNode;
    NiRefHandle<SceneTestLeaf> spLeaf = new SceneTestLeaf("quad", 1.0f);
    spBillboard->AttachChild(spLeaf);
    spLeaf->SetTranslate(3.0f, 0.0f, 0.0f);
    spBillboard->Update(0.0f);
    EXPECT_EQ(spBillboard->GetWorldBound(), NiBoundSphere(NiPoint3(0, 0, 0), 4.0f));
    // Mode 2 is written into the low bits of the billboard flags.
    spBillboard->SetBillboardFlags(0x0010);
    spBillboard->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    EXPECT_EQ(spBillboard->GetBillboardFlags(), 0x0012);
}
