// Renderer-side controllers: an unbounded key range, and the walk that takes them off a scene
// and puts them back.

#include "engine/dx9/NiD3DController.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiCopyContext.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace talveri::test {
namespace {

// Two minimal controllers, one derived from the renderer's controller class and one directly from
// the general one, let the tests see which kind the detach walk picks. The walk takes renderer
// controllers off a whole subtree and notes them in a static record, and the reattach call puts
// them back from it. That record is shared by all tests in the program, so it should be empty when
// a test ends.
class D3DTestController : public NiD3DController
{
    NI_DECLARE_CLASS(D3DTestController);

public:
    NiObject* CreateCopy(NiCopyContext&) override { return new D3DTestController; }
    void Update(float) override {}
    bool CheckTargetKind() override { return true; }
};
NI_DEFINE_CLASS(D3DTestController, NiD3DController)

class SceneTestController : public NiTimeController
{
    NI_DECLARE_CLASS(SceneTestController);

public:
    NiObject* CreateCopy(NiCopyContext&) override { return new SceneTestController; }
    void Update(float) override {}
    bool CheckTargetKind() override { return true; }
};
NI_DEFINE_CLASS(SceneTestController, NiTimeController)

bool InChain(NiObjectNET* pkObject, NiTimeController* pkController)
{
    // Walks the object's linked controller list and compares by identity; an object without
    // controllers gives false.
    for (NiTimeController* pk = pkObject->GetControllers(); pk; pk = pk->GetNext()) {
        if (pk == pkController)
            return true;
    }
    return false;
}

TEST(NiD3DControllerTest, KeyRangeIsUnbounded)
{
    NiRefHandle<D3DTestController> spController = new D3DTestController;
    EXPECT_EQ(spController->GetLoKeyTime(), -FLT_MAX);
    EXPECT_EQ(spController->GetHiKeyTime(), FLT_MAX);
    spController->SetFrequency(2.0f);
    // With no finite key range there is nothing to clamp or wrap to, so only the frequency acts:
    // 1,000,000 × 2 = 2,000,000, and negative times stay negative.
    EXPECT_FLOAT_EQ(spController->ComputeScaledTime(1.0e6f), 2.0e6f);
    EXPECT_FLOAT_EQ(spController->ComputeScaledTime(-50.0f), -100.0f);
}

TEST(NiD3DControllerTest, DetachAndReattach)
{
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spChild = new NiNode;
    spRoot->AttachChild(spChild);
    NiRefHandle<D3DTestController> spRootD3D = new D3DTestController;
    NiRefHandle<SceneTestController> spScene = new SceneTestController;
    NiRefHandle<D3DTestController> spChildD3D = new D3DTestController;
    spRootD3D->SetTarget(spRoot);
    spScene->SetTarget(spRoot);
    spChildD3D->SetTarget(spChild);

    // Nothing of the renderer's: nothing recorded.
    NiNodePtr spPlain = new NiNode;
    NiD3DController::DetachD3DControllers(spPlain);
    NiD3DController::DetachD3DControllers(nullptr);
    EXPECT_EQ(NiD3DController::GetDetachedCount(), 0u);

    NiD3DController::DetachD3DControllers(spRoot);
    // One from the root and one from its child, so the walk descends; the scene controller on the
    // root is not counted.
    EXPECT_EQ(NiD3DController::GetDetachedCount(), 2u);
    EXPECT_FALSE(InChain(spRoot, spRootD3D));
    EXPECT_FALSE(InChain(spChild, spChildD3D));
    // Detaching clears the target, so reattaching depends on the record to know where each
    // controller belongs.
    EXPECT_EQ(spRootD3D->GetTarget(), nullptr);
    EXPECT_TRUE(InChain(spRoot, spScene));

    NiD3DController::ReattachD3DControllers();
    EXPECT_EQ(NiD3DController::GetDetachedCount(), 0u);
    EXPECT_TRUE(InChain(spRoot, spRootD3D));
    EXPECT_TRUE(InChain(spChild, spChildD3D));
    EXPECT_EQ(spChildD3D->GetTarget(), spChild.Get());
    EXPECT_TRUE(InChain(spRoot, spScene));
    NiD3DController::ClearDetached();
}

} // namespace
} // namespace talveri::test
