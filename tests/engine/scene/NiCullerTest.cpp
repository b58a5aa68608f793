#include "engine/scene/NiCuller.h"

#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiAccumulator.h"
#include "engine/system/NiMath.h"
#include "engine/system/NiVisibleArray.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace niculler_test {

using talveri::test::GeometrySphereShape;
using talveri::test::GeometryTestFrame;

// At the origin looking along +x (up +y, right +z), edges at slope 0.5, near 1, far 100.
NiCameraPtr CullerCamera(bool bOrtho = false)
{
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f, bOrtho));
    spCamera->Update(0.0f);
    return spCamera;
}

std::vector<std::string> VisibleNames(const NiVisibleArray& kVisible)
{
    std::vector<std::string> kNames;
    for (unsigned int i = 0; i < kVisible.GetCount(); ++i) {
        const char* pcName = kVisible.GetAt(i)->GetName().c_str();
        kNames.push_back(pcName ? pcName : "");
    }
    return kNames;
}

TEST(NiCullerTest, DropsWhatLiesOutsideAPlaneOrIsAppCulled)
{
    struct Case
    {
        const char* pcWhat;
        NiPoint3 kAt;
        bool bAppCulled;
        bool bOrtho;
        bool bVisible;
    };
    // Every shape has radius 1.
    const Case akCases[] = {
        // Well inside.
        {"inside", NiPoint3(10, 0, 0), false, false, true},
        // Inside but app-culled.
        {"app-culled", NiPoint3(10, 0, 0), true, false, false},
        // Wholly in front of the near plane.
        {"before near", NiPoint3(-1.5f, 0, 0), false, false, false},
        // Touching the near plane from outside still counts as outside.
        {"touching near", NiPoint3(0, 0, 0), false, false, false},
        // Crossing the near plane.
        {"straddling near", NiPoint3(0.5f, 0, 0), false, false, true},
        // Wholly beyond the far plane.
        {"beyond far", NiPoint3(102, 0, 0), false, false, false},
        // Crossing the far plane.
        {"straddling far", NiPoint3(100.5f, 0, 0), false, false, true},
        // Past each side plane (right is +z, up is +y).
        {"left", NiPoint3(10, 0, -8), false, false, false},
        {"right", NiPoint3(10, 0, 8), false, false, false},
        {"top", NiPoint3(10, 8, 0), false, false, false},
        {"bottom", NiPoint3(10, -8, 0), false, false, false},
        // Crossing a side plane.
        {"straddling left", NiPoint3(10, 0, -5.5f), false, false, true},
        // Orthographic: the sides are parallel, half a unit off the axis.
        {"orthographic inside", NiPoint3(50, 0, 1.2f), false, true, true},
        {"orthographic right", NiPoint3(50, 0, 1.6f), false, true, false},
        {"orthographic top", NiPoint3(50, 1.6f, 0), false, true, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiNodePtr spRoot = new NiNode;
        NiTriShapePtr spShape = GeometrySphereShape("shape", kCase.kAt, 1.0f);
        spShape->SetAppCulled(kCase.bAppCulled);
        spRoot->AttachChild(spShape);
        spRoot->Update(0.0f);

        NiVisibleArray kVisible;
        NiCuller kCuller(&kVisible);
        NiCameraPtr spCamera = CullerCamera(kCase.bOrtho);
        kCuller.Process(spCamera, spRoot);
        EXPECT_EQ(kVisible.GetCount(), kCase.bVisible ? 1u : 0u);
        if (kVisible.GetCount() == 1) {
            EXPECT_EQ(kVisible.GetAt(0), spShape.Get());
        }
    }
}

TEST(NiCullerTest, WalksTheTreeInChildOrderAndSkipsCulledSubtrees)
{
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spFront = new NiNode;
    NiNodePtr spHidden = new NiNode;
    spRoot->AttachChild(GeometrySphereShape("a", NiPoint3(10, 0, 0), 1.0f));
    spRoot->AttachChild(spFront);
    spFront->AttachChild(GeometrySphereShape("b", NiPoint3(20, 1, 0), 1.0f));
    spFront->AttachChild(GeometrySphereShape("behind", NiPoint3(-20, 0, 0), 1.0f));
    spFront->AttachChild(GeometrySphereShape("c", NiPoint3(30, 0, 1), 1.0f));
    spRoot->AttachChild(spHidden);
    spHidden->SetAppCulled(true);
    spHidden->AttachChild(GeometrySphereShape("under hidden", NiPoint3(10, 0, 0), 1.0f));
    spRoot->AttachChild(GeometrySphereShape("d", NiPoint3(40, 0, 0), 1.0f));
    spRoot->Update(0.0f);

    NiVisibleArray kVisible;
    NiCuller kCuller(&kVisible);
    kCuller.Process(CullerCamera(), spRoot);
    EXPECT_EQ(VisibleNames(kVisible), (std::vector<std::string>{"a", "b", "c", "d"}));
    // After the pass every plane is active again.
    EXPECT_TRUE(kCuller.GetFrustumPlanes().AreAllPlanesActive());
}

TEST(NiCullerTest, FollowsTheCameraWhereverItLooks)
{
    NiNodePtr spRoot = new NiNode;
    spRoot->AttachChild(GeometrySphereShape("ahead", NiPoint3(10, 0, 0), 1.0f));
    spRoot->AttachChild(GeometrySphereShape("south", NiPoint3(0, -10, 0), 1.0f));
    spRoot->Update(0.0f);

    NiNodePtr spRig = new NiNode;
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f));
    spRig->AttachChild(spCamera);
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(NI_HALF_PI);
    spRig->SetRotate(kTurn);
    spRig->Update(0.0f);

    NiVisibleArray kVisible;
    NiCuller kCuller(&kVisible);
    kCuller.Process(spCamera, spRoot);
    EXPECT_EQ(VisibleNames(kVisible), (std::vector<std::string>{"south"}));
    EXPECT_EQ(&kCuller.GetCameraWorldTransform(), &spCamera->GetWorldTransform());
}

TEST(NiCullerTest, ProcessChoosesItsArrayAndNeverEmptiesIt)
{
    NiNodePtr spRoot = new NiNode;
    spRoot->AttachChild(GeometrySphereShape("a", NiPoint3(10, 0, 0), 1.0f));
    spRoot->Update(0.0f);
    NiCameraPtr spCamera = CullerCamera();

    NiVisibleArray kTarget;
    NiVisibleArray kOther;
    NiCuller kCuller(&kTarget);
    // Into the culler's own target, twice: the second pass appends.
    kCuller.Process(spCamera, spRoot);
    kCuller.Process(spCamera, spRoot);
    EXPECT_EQ(kTarget.GetCount(), 2u);
    // An array given to the pass is used instead of the target.
    kCuller.Process(spCamera, spRoot, &kOther);
    EXPECT_EQ(kTarget.GetCount(), 2u);
    EXPECT_EQ(kOther.GetCount(), 1u);
    // Nothing without a camera or a root.
    kCuller.Process(nullptr, spRoot);
    kCuller.Process(spCamera, nullptr);
    EXPECT_EQ(kTarget.GetCount(), 2u);
    // Nothing without any array.
    NiCuller kBare;
    kBare.Process(spCamera, spRoot);
    EXPECT_EQ(kBare.GetVisibleSet(), nullptr);
    // A geometry seen outside a pass goes nowhere.
    kCuller.AppendVisible(NiDynamicCast<NiGeometry>(spRoot->GetAt(0)));
    EXPECT_EQ(kTarget.GetCount(), 2u);
}

// A sorter that records what it is asked.
class CullerTestSorter : public NiAccumulator
{
public:
    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void StartAccumulating(const NiCamera* pkCamera) override
    {
        m_kEvents.push_back("start");
        NiAccumulator::StartAccumulating(pkCamera);
        m_pkStartCamera = pkCamera;
    }
    void EndAccumulating() override
    {
        m_kEvents.push_back("end");
        NiAccumulator::EndAccumulating();
    }
    void RegisterObjects(NiVisibleArray& kArray) override
    {
        m_kEvents.push_back("register " + std::to_string(kArray.GetCount()));
    }

    std::vector<std::string> m_kEvents;
    const NiCamera* m_pkStartCamera = nullptr;
};

TEST(NiCullAndDrawTest, CullsThenDrawsAtOnceOrThroughTheSorter)
{
    GeometryTestFrame kFrame;
    NiNodePtr spRoot = new NiNode;
    spRoot->AttachChild(GeometrySphereShape("a", NiPoint3(10, 0, 0), 1.0f));
    spRoot->AttachChild(GeometrySphereShape("out", NiPoint3(-10, 0, 0), 1.0f));
    spRoot->AttachChild(GeometrySphereShape("b", NiPoint3(20, 0, 0), 1.0f));
    spRoot->Update(0.0f);
    NiCameraPtr spCamera = CullerCamera();
    NiVisibleArray kVisible;
    NiCuller kCuller(&kVisible);

    // Outside a frame the array is filled but nothing reaches the renderer.
    EXPECT_EQ(NiCullAndDraw(spCamera, spRoot, kCuller, kVisible), 2u);
    EXPECT_EQ(kFrame.Count("RenderShape"), 0u);
    EXPECT_EQ(kFrame.Count("SetCameraData"), 0u);

    // Inside a frame: the camera first, then each visible shape at once. The array is
    // emptied first, so nothing is drawn twice.
    kFrame.Enter();
    EXPECT_EQ(NiCullAndDraw(spCamera, spRoot, kCuller, kVisible), 2u);
    ASSERT_EQ(kFrame.m_kRenderer.m_kCalls, (std::vector<std::string>{"SetCameraData", "RenderShape", "RenderShape"}));

    // Kept contents when asked: the new pass appends.
    EXPECT_EQ(NiCullScene(spCamera, spRoot, kCuller, kVisible, false), 2u);
    EXPECT_EQ(kVisible.GetCount(), 4u);

    // With a sorter, the array goes to it between its start and end.
    NiRefHandle<CullerTestSorter> spSorter = new CullerTestSorter;
    kFrame.m_kRenderer.SetSorter(spSorter);
    kFrame.m_kRenderer.m_kCalls.clear();
    EXPECT_EQ(NiCullAndDraw(spCamera, spRoot, kCuller, kVisible), 2u);
    EXPECT_EQ(spSorter->m_kEvents, (std::vector<std::string>{"start", "register 2", "end"}));
    EXPECT_EQ(spSorter->m_pkStartCamera, spCamera.Get());
    EXPECT_EQ(kFrame.Count("RenderShape"), 0u);
    kFrame.m_kRenderer.SetSorter(nullptr);
}

TEST(NiCullAndDrawTest, DrawSceneNeedsARenderer)
{
    NiVisibleArray kVisible;
    NiCameraPtr spCamera = CullerCamera();
    EXPECT_EQ(NiDrawScene(spCamera, kVisible), 0u);
}

} // namespace niculler_test
