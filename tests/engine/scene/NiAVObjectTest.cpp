/*
 * Checks how scene objects turn local state into world state on small trees. Update carries
 * transforms from parent to child and then merges bounds from child to parent; controllers,
 * properties and collision objects are served on the same walk. Setters change only local data, so
 * the tests call Update or UpdateSelected before they read world transforms or bounds. Many of
 * them start from AVTree, whose two leaves at different depths show which branch a walk reached.
 * The rest cover the property list, the links to collision objects, and the flag bits that let
 * UpdateSelected skip whole subtrees.
 */
#include "engine/scene/NiAVObject.h"

#include "SceneTestObjects.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiZBufferProperty.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace talveri::test;

namespace {

// Half of pi in radians. As a rounded float its cosine is not exactly zero, one reason the results
// are compared with a tolerance.
constexpr float AV_QUARTER_TURN = 1.5707963f;

// Builds a local transform with one uniform scale. With the matrix rows used here a quarter turn
// sends (x, y) to (y, -x), so a child at (2, 0, 0) ends up at (0, -2, 0).
NiTransform MakeAVTransform(float fAngleZ, const NiPoint3& kTranslate, float fScale)
{
    NiTransform kTransform;
    kTransform.m_Rotate.MakeZRotation(fAngleZ);
    kTransform.m_Translate = kTranslate;
    kTransform.m_fScale = fScale;
    return kTransform;
}

// Compares each component to within 1e-4; pcWhat goes into the failure message so that a failing
// table row can be identified.
void ExpectAVPointNear(const NiPoint3& kActual, const NiPoint3& kExpected, const char* pcWhat)
{
    EXPECT_NEAR(kActual.x, kExpected.x, 1e-4f) << pcWhat;
    EXPECT_NEAR(kActual.y, kExpected.y, 1e-4f) << pcWhat;
    EXPECT_NEAR(kActual.z, kExpected.z, 1e-4f) << pcWhat;
}

// root -> arm -> hand (radius 1), root -> body (radius 2).
struct AVTree
{
    // The handles hold references of their own, besides those of the tree, so a detached object
    // lives until its handle is cleared too.
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spArm = new NiNode;
    NiRefHandle<SceneTestLeaf> spHand = new SceneTestLeaf("hand", 1.0f);
    NiRefHandle<SceneTestLeaf> spBody = new SceneTestLeaf("body", 2.0f);
    AVTree()
    {
        // All local transforms are still identity and no world data has been computed; each test
        // runs its own first Update.
        spRoot->AttachChild(spArm);
        spRoot->AttachChild(spBody);
        spArm->AttachChild(spHand);
    }
};

} // namespace

TEST(NiAVObjectTest, UpdatePropagatesTransformsAndBoundsDownTheTree)
{
    struct Case
    {
        const char* pcWhat;
        // Local transforms, each relative to its parent. The body keeps the identity, so its world
        // transform is the root's.
        NiTransform kRoot, kArm, kHand;
        NiPoint3 kHandWorld;
        // Also the expected world radius of the hand, whose model radius is 1.
        float fHandScale;
        // The smallest sphere around the hand's and the body's world bounds.
        NiBoundSphere kRootBound;
    };
    // For two spheres where neither holds the other, the merged radius is half of the distance
    // plus both radii. In "translations" the hand is at (11, 5, 0) with radius 1 and the body at
    // (10, 0, 0) with radius 2; the distance is 5.09902, so the radius is 8.09902 / 2 = 4.04951.
    // In "scales" the hand is at 2 * (1 + 3 * 1) = 8 with radius 6 and the body at 0 with radius
    // 4, so x runs from -4 to 14: centre 5, radius 9.
    const Case akCases[] = {
        // Identity everywhere: the body's sphere holds the hand's.
        {"identity", NiTransform(), NiTransform(), NiTransform(), NiPoint3(0, 0, 0), 1.0f,
         NiBoundSphere(NiPoint3(0, 0, 0), 2.0f)},
        // Translations add up along the path; the root bound is the smallest one around both.
        {"translations", MakeAVTransform(0, NiPoint3(10, 0, 0), 1), MakeAVTransform(0, NiPoint3(0, 5, 0), 1),
         MakeAVTransform(0, NiPoint3(1, 0, 0), 1), NiPoint3(11, 5, 0), 1.0f,
         NiBoundSphere(NiPoint3(10.401942f, 2.009710f, 0), 4.049510f)},
        // The parent's rotation turns the child's translation (rows (c, s, 0), (-s, c, 0)).
        {"rotated root", MakeAVTransform(AV_QUARTER_TURN, NiPoint3(0, 0, 0), 1),
         MakeAVTransform(0, NiPoint3(2, 0, 0), 1), MakeAVTransform(0, NiPoint3(1, 0, 0), 1), NiPoint3(0, -3, 0), 1.0f,
         NiBoundSphere(NiPoint3(0, -1, 0), 3.0f)},
        // Scales multiply and scale the translations below them and the bounds.
        {"scales", MakeAVTransform(0, NiPoint3(0, 0, 0), 2), MakeAVTransform(0, NiPoint3(1, 0, 0), 3),
         MakeAVTransform(0, NiPoint3(1, 0, 0), 1), NiPoint3(8, 0, 0), 6.0f, NiBoundSphere(NiPoint3(5, 0, 0), 9.0f)},
        // A node's own rotation applies to its child's translation, not to its own.
        {"rotated arm", NiTransform(), MakeAVTransform(AV_QUARTER_TURN, NiPoint3(0, 0, 1), 1),
         MakeAVTransform(0, NiPoint3(1, 0, 0), 1), NiPoint3(0, -1, 1), 1.0f,
         NiBoundSphere(NiPoint3(0, -0.146447f, 0.146447f), 2.207107f)},
    };
    for (const Case& kCase : akCases) {
        // A new tree for each row, so no transform or bound carries over.
        AVTree kTree;
        kTree.spRoot->SetLocalTransform(kCase.kRoot);
        kTree.spArm->SetLocalTransform(kCase.kArm);
        kTree.spHand->SetLocalTransform(kCase.kHand);
        kTree.spRoot->Update(0.0f);
        ExpectAVPointNear(kTree.spHand->GetWorldTranslate(), kCase.kHandWorld, kCase.pcWhat);
        EXPECT_NEAR(kTree.spHand->GetWorldScale(), kCase.fHandScale, 1e-5f) << kCase.pcWhat;
        EXPECT_NEAR(kTree.spHand->GetWorldBound().m_fRadius, kCase.fHandScale, 1e-5f) << kCase.pcWhat;
        // The arm's bound is its only child's.
        EXPECT_EQ(kTree.spArm->GetWorldBound(), kTree.spHand->GetWorldBound()) << kCase.pcWhat;
        ExpectAVPointNear(kTree.spRoot->GetWorldBound().m_kCenter, kCase.kRootBound.m_kCenter, kCase.pcWhat);
        EXPECT_NEAR(kTree.spRoot->GetWorldBound().m_fRadius, kCase.kRootBound.m_fRadius, 1e-4f) << kCase.pcWhat;
    }
}

TEST(NiAVObjectTest, UpdateOfASubtreeGrowsTheAncestorsBounds)
{
    AVTree kTree;
    // Gives every object valid world data first; the later update starts at the hand and relies on
    // its parent's world transform.
    kTree.spRoot->Update(0.0f);
    NiTransform kBodyWorld = kTree.spBody->GetWorldTransform();

    kTree.spHand->SetTranslate(20.0f, 0.0f, 0.0f);
    // Started at a leaf: the ancestors' bounds must be refitted on the way up, without an Update
    // on the root.
    kTree.spHand->Update(0.0f);

    ExpectAVPointNear(kTree.spHand->GetWorldTranslate(), NiPoint3(20, 0, 0), "moved hand");
    // Hand [19, 21] and body [-2, 2] on x.
    ExpectAVPointNear(kTree.spRoot->GetWorldBound().m_kCenter, NiPoint3(9.5f, 0, 0), "root centre");
    // The x range from -2 to 21 is 23 wide, hence radius 11.5 and centre 9.5.
    EXPECT_NEAR(kTree.spRoot->GetWorldBound().m_fRadius, 11.5f, 1e-4f);
    EXPECT_EQ(kTree.spArm->GetWorldBound(), kTree.spHand->GetWorldBound());
    // The sibling was not visited.
    EXPECT_EQ(kTree.spBody->GetWorldTransform(), kBodyWorld);
}

TEST(NiAVObjectTest, NodeBoundSkipsChildrenWithoutBound)
{
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spEmpty = new NiNode;
    spRoot->AttachChild(spEmpty);
    spRoot->SetTranslate(3.0f, 4.0f, 5.0f);
    // Far enough away that the root's bound would visibly stretch if this node were counted, even
    // as a single point.
    spEmpty->SetTranslate(100.0f, 0.0f, 0.0f);
    spRoot->Update(0.0f);
    // Nothing below has a bound: radius 0 at the node.
    EXPECT_EQ(spRoot->GetWorldBound(), NiBoundSphere(NiPoint3(3, 4, 5), 0.0f));

    NiRefHandle<SceneTestLeaf> spLeaf = new SceneTestLeaf("leaf", 1.0f);
    spRoot->AttachChild(spLeaf);
    // Attaching alone computes no world data. This pass places the leaf at the root's translation,
    // because its own local transform is the identity.
    spRoot->Update(0.0f);
    // The empty node far away adds nothing.
    EXPECT_EQ(spRoot->GetWorldBound(), NiBoundSphere(NiPoint3(3, 4, 5), 1.0f));
}

TEST(NiAVObjectTest, PropertyListKeepsNewestFirst)
{
    NiRefHandle<SceneTestLeaf> spLeaf = new SceneTestLeaf;
    NiAlphaPropertyPtr spAlpha1 = new NiAlphaProperty;
    NiAlphaPropertyPtr spAlpha2 = new NiAlphaProperty;
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;

    // Null is refused with false and leaves the list as it was.
    EXPECT_FALSE(spLeaf->AddProperty(nullptr));
    EXPECT_TRUE(spLeaf->AddProperty(spAlpha1));
    EXPECT_TRUE(spLeaf->AddProperty(spMaterial));
    // A second property of the same type is accepted; only the very same object is refused.
    EXPECT_TRUE(spLeaf->AddProperty(spAlpha2));
    // The same property twice is refused.
    EXPECT_FALSE(spLeaf->AddProperty(spMaterial));
    EXPECT_EQ(spLeaf->GetPropertyCount(), 3u);
    EXPECT_EQ(spLeaf->GetPropertyList().GetHead(), spAlpha2.Get());
    // One reference from the local handle and one from the list; the refused and repeated calls
    // must not add more.
    EXPECT_EQ(spAlpha1->GetRefCount(), 2u);

    // The search starts at the head, so the newer alpha property hides the older one.
    EXPECT_EQ(spLeaf->GetPropertyOfType(NiProperty::ALPHA), spAlpha2.Get());
    EXPECT_EQ(spLeaf->GetPropertyOfType(NiProperty::MATERIAL), spMaterial.Get());
    EXPECT_EQ(spLeaf->GetPropertyOfType(NiProperty::ZBUFFER), nullptr);

    // Detaching by type takes out only the first match, and the older alpha property becomes the
    // one found.
    NiPropertyPtr spDetached = spLeaf->DetachProperty(NiProperty::ALPHA);
    EXPECT_EQ(spDetached, spAlpha2.Get());
    EXPECT_EQ(spLeaf->GetPropertyOfType(NiProperty::ALPHA), spAlpha1.Get());
    EXPECT_EQ(spLeaf->DetachProperty(NiProperty::ZBUFFER), nullptr);
    EXPECT_TRUE(spLeaf->DetachProperty(spMaterial.Get()));
    // Already gone, so the second attempt reports false instead of touching the list.
    EXPECT_FALSE(spLeaf->DetachProperty(spMaterial.Get()));
    EXPECT_EQ(spLeaf->GetPropertyCount(), 1u);
    spLeaf->DetachAllProperties();
    // Clearing the list gives up its reference, leaving only the handle's.
    EXPECT_EQ(spAlpha1->GetRefCount(), 1u);
}

TEST(NiAVObjectTest, CollisionObjectFollowsItsSceneObject)
{
    AVTree kTree;
    // Constructing it over a scene object sets the link in both directions, with no call to the
    // setter.
    NiRefHandle<SceneTestCollision> spCollision = new SceneTestCollision(kTree.spHand);
    // Made over the hand, it is the hand's already.
    EXPECT_EQ(kTree.spHand->GetCollisionObject(), spCollision.Get());
    EXPECT_EQ(spCollision->GetSceneObject(), kTree.spHand.Get());

    kTree.spRoot->SetTranslate(1.0f, 2.0f, 3.0f);
    kTree.spRoot->Update(0.0f);
    // Updating from the root reaches the hand once, so its collision object is told once.
    EXPECT_EQ(spCollision->m_uiWorldUpdates, 1u);
    // It is told after the world transform was computed.
    EXPECT_EQ(spCollision->m_kLastWorld, kTree.spHand->GetWorldTransform());

    // Setting it again changes nothing; another object takes it over through the setter.
    kTree.spHand->SetCollisionObject(spCollision);
    // The test's handle and the hand: setting the same object again must not leave an extra
    // reference behind.
    EXPECT_EQ(spCollision->GetRefCount(), 2u);
    NiRefHandle<SceneTestCollision> spOther = new SceneTestCollision;
    // Replacing has to undo the old link as well: the former object loses both its back pointer
    // and the hand's reference.
    kTree.spHand->SetCollisionObject(spOther);
    EXPECT_EQ(spOther->GetSceneObject(), kTree.spHand.Get());
    EXPECT_EQ(spCollision->GetSceneObject(), nullptr);
    EXPECT_EQ(spCollision->GetRefCount(), 1u);

    // The scene object going clears the back link of a collision object that outlives it.
    kTree.spArm->DetachChild(kTree.spHand);
    // The arm's reference went with DetachChild, so clearing this handle destroys the hand. The
    // collision object holds no reference to it; otherwise the hand would survive and the back
    // link would still be set.
    kTree.spHand = nullptr;
    EXPECT_EQ(spOther->GetSceneObject(), nullptr);
}

TEST(NiAVObjectTest, UpdateRunsControllers)
{
    AVTree kTree;
    NiRefHandle<SceneTestController> spArmController = new SceneTestController;
    NiRefHandle<SceneTestController> spPropertyController = new SceneTestController;
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    kTree.spArm->PrependController(spArmController);
    // Hung on a property, not on a scene object, so it runs only if the walk also visits the
    // properties of each object.
    spMaterial->PrependController(spPropertyController);
    kTree.spBody->AddProperty(spMaterial);

    kTree.spRoot->Update(1.5f);
    // With false the controllers are not run, so 2.0 must be missing from both recorded lists.
    kTree.spRoot->Update(2.0f, false);
    kTree.spArm->Update(2.5f);

    EXPECT_EQ(spArmController->m_kTimes, (std::vector<float>{1.5f, 2.5f}));
    // The body is below the root only.
    EXPECT_EQ(spPropertyController->m_kTimes, (std::vector<float>{1.5f}));
}

TEST(NiAVObjectTest, ControllerTreeWalksReachPropertiesAndChildren)
{
    AVTree kTree;
    NiRefHandle<SceneTestController> spArm = new SceneTestController;
    NiRefHandle<SceneTestController> spProperty = new SceneTestController;
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    kTree.spArm->PrependController(spArm);
    spMaterial->PrependController(spProperty);
    kTree.spBody->AddProperty(spMaterial);
    // Stopped first, so that the active state seen after the start call can only come from that
    // call.
    NiTimeController::StopControllersInTree(kTree.spRoot);
    EXPECT_FALSE(spArm->GetActive());
    EXPECT_FALSE(spProperty->GetActive());
    NiTimeController::StartControllersInTree(kTree.spRoot, 1.0f);
    EXPECT_TRUE(spArm->GetActive());
    EXPECT_TRUE(spProperty->GetActive());
}

TEST(NiAVObjectTest, SelectiveUpdateVisitsOnlyWhatCanChange)
{
    AVTree kTree;
    NiRefHandle<SceneTestLeaf> spStatic = new SceneTestLeaf("static", 1.0f);
    kTree.spRoot->AttachChild(spStatic);
    // The mover sits on the arm and affects all that hangs below it; the fader sits on a property
    // of the body and marks the body itself.
    NiRefHandle<SceneTestController> spMover = new SceneTestController(true);
    NiRefHandle<SceneTestController> spFader = new SceneTestController(false);
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    spMaterial->PrependController(spFader);
    kTree.spBody->AddProperty(spMaterial);
    kTree.spArm->PrependController(spMover);

    // The full update gives the static leaf its world position at the origin, which the selective
    // pass must later leave untouched.
    kTree.spRoot->Update(0.0f);
    // The bits are derived from the controllers present now, so this has to follow every
    // attachment above.
    kTree.spRoot->RecomputeSelectiveUpdateFlags();
    struct Case
    {
        const char* pcWhat;
        NiAVObject* pkObject;
        bool bSelective;
    };
    const Case akCases[] = {
        // Something below changes.
        {"root", kTree.spRoot, true},
        // Its own controller moves it.
        {"arm", kTree.spArm, true},
        // It moves with the arm.
        {"hand", kTree.spHand, true},
        // A property of it is animated.
        {"body", kTree.spBody, true},
        // Nothing can change it.
        {"static", spStatic, false},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(kCase.pkObject->GetSelectiveUpdate(), kCase.bSelective) << kCase.pcWhat;

    // The full update already recorded time 0 in both lists.
    spMover->m_kTimes.clear();
    spFader->m_kTimes.clear();
    kTree.spArm->SetTranslate(0.0f, 1.0f, 0.0f);
    // A new local position for an object without the bit. It does not reach the world transform,
    // since UpdateSelected passes the leaf by.
    spStatic->SetTranslate(0.0f, 9.0f, 0.0f);
    kTree.spRoot->UpdateSelected(3.0f);
    EXPECT_EQ(spMover->m_kTimes, (std::vector<float>{3.0f}));
    EXPECT_EQ(spFader->m_kTimes, (std::vector<float>{3.0f}));
    ExpectAVPointNear(kTree.spHand->GetWorldTranslate(), NiPoint3(0, 1, 0), "hand follows the arm");
    // The static leaf keeps its world data.
    ExpectAVPointNear(spStatic->GetWorldTranslate(), NiPoint3(0, 0, 0), "static leaf");

    // An object without the bit is left alone with its subtree.
    kTree.spArm->SetSelectiveUpdate(false);
    kTree.spRoot->UpdateSelected(4.0f);
    EXPECT_EQ(spMover->m_kTimes, (std::vector<float>{3.0f}));
    EXPECT_EQ(spFader->m_kTimes, (std::vector<float>{3.0f, 4.0f}));

    // Recomputed from below, the animated ancestor counts and the path up gets the bit.
    for (NiAVObject* pkObject : {static_cast<NiAVObject*>(kTree.spRoot), static_cast<NiAVObject*>(kTree.spArm),
                                 static_cast<NiAVObject*>(kTree.spHand)})
        pkObject->SetSelectiveUpdate(false);
    // The hand has no controller of its own. Its bit comes from the mover on the arm above, so the
    // walk has to look upwards before it marks the path to the root.
    kTree.spHand->RecomputeSelectiveUpdateFlags();
    EXPECT_TRUE(kTree.spHand->GetSelectiveUpdate());
    EXPECT_TRUE(kTree.spArm->GetSelectiveUpdate());
    EXPECT_TRUE(kTree.spRoot->GetSelectiveUpdate());
}

TEST(NiAVObjectTest, FlagBitsAsTheCallersReadThem)
{
    NiRefHandle<SceneTestLeaf> spLeaf = new SceneTestLeaf;
    spLeaf->SetAppCulled(true);
    // An exact comparison, so a new leaf must start with no other flag set: culling is bit 0 and
    // selective update bit 1.
    EXPECT_EQ(spLeaf->GetFlags(), 0x0001);
    spLeaf->SetSelectiveUpdate(true);
    EXPECT_EQ(spLeaf->GetFlags(), 0x0003);
    spLeaf->SetAppCulled(false);
    // Each setter may touch only its own bit: clearing bit 0 of 0x0003 leaves 0x0002.
    EXPECT_EQ(spLeaf->GetFlags(), 0x0002);
    EXPECT_TRUE(spLeaf->GetSelectiveUpdate());
}
