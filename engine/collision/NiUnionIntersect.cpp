// Unions against other volumes, unions and moving triangles: the first child in slot order
// whose test or find answers true decides and is remembered as the hit child.

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiUnionBV.h"

// The union must be the first volume, because the cast is unchecked, and the velocity passed with
// it serves for each child. The search stops at the first true answer. With slot 1 empty and slots
// 2 and 3 both touching, slot 1 is passed over, 2 is stored and 3 is not tested.
bool TestUnionAny(NI_BV_TEST_ARGS)
{
    NiUnionBV& kUnion = static_cast<NiUnionBV&>(kVolume0);
    for (unsigned int i = 0; i < kUnion.GetSize(); ++i) {
        NiBoundingVolume* pkChild = kUnion.GetBoundingVolume(i);
        if (pkChild && NiBoundingVolume::TestIntersect(fTime, *pkChild, kVelocity0, kVolume1, kVelocity1)) {
            kUnion.SetHitChildIndex(i);
            return true;
        }
    }
    // A miss leaves the stored index as it was, so it describes this call only when the answer is
    // true.
    return false;
}

// The contact time, point and normals come from the first child that hits, which need not be the
// earliest contact: if slot 0 answers with time 0.8 and slot 1 would give 0.3, the caller gets
// 0.8.
bool FindUnionAny(NI_BV_FIND_ARGS)
{
    NiUnionBV& kUnion = static_cast<NiUnionBV&>(kVolume0);
    for (unsigned int i = 0; i < kUnion.GetSize(); ++i) {
        NiBoundingVolume* pkChild = kUnion.GetBoundingVolume(i);
        if (pkChild && NiBoundingVolume::FindIntersect(fTime, *pkChild, kVelocity0, kVolume1, kVelocity1, fContactTime,
                                                       kContactPoint, bCalcNormals, kNormal0, kNormal1)) {
            kUnion.SetHitChildIndex(i);
            return true;
        }
    }
    return false;
}

bool TestUnionUnion(NI_BV_TEST_ARGS)
{
    NiUnionBV& kA = static_cast<NiUnionBV&>(kVolume0);
    NiUnionBV& kB = static_cast<NiUnionBV&>(kVolume1);
    for (unsigned int i = 0; i < kA.GetSize(); ++i) {
        NiBoundingVolume* pkChildA = kA.GetBoundingVolume(i);
        // Testing pkChildA in the loop condition skips the whole inner loop for an empty slot of
        // the first union.
        for (unsigned int j = 0; pkChildA && j < kB.GetSize(); ++j) {
            NiBoundingVolume* pkChildB = kB.GetBoundingVolume(j);
            if (pkChildB && NiBoundingVolume::TestIntersect(fTime, *pkChildA, kVelocity0, *pkChildB, kVelocity1)) {
                // Each union records its own half of the pair. The first union's slots run
                // outermost, so the pair (0, 3) wins over (1, 0).
                kA.SetHitChildIndex(i);
                kB.SetHitChildIndex(j);
                return true;
            }
        }
    }
    return false;
}

bool FindUnionUnion(NI_BV_FIND_ARGS)
{
    NiUnionBV& kA = static_cast<NiUnionBV&>(kVolume0);
    NiUnionBV& kB = static_cast<NiUnionBV&>(kVolume1);
    for (unsigned int i = 0; i < kA.GetSize(); ++i) {
        NiBoundingVolume* pkChildA = kA.GetBoundingVolume(i);
        for (unsigned int j = 0; pkChildA && j < kB.GetSize(); ++j) {
            NiBoundingVolume* pkChildB = kB.GetBoundingVolume(j);
            // As with a single union, the contact data belong to the first pair that answers, and
            // no later pair is compared with it.
            if (pkChildB && NiBoundingVolume::FindIntersect(fTime, *pkChildA, kVelocity0, *pkChildB, kVelocity1,
                                                            fContactTime, kContactPoint, bCalcNormals, kNormal0,
                                                            kNormal1)) {
                kA.SetHitChildIndex(i);
                kB.SetHitChildIndex(j);
                return true;
            }
        }
    }
    return false;
}

// The union moves with kVelocity and the triangle with kTriVelocity, and both go to each child
// unchanged.
bool TestUnionTri(NI_BV_TRI_TEST_ARGS)
{
    NiUnionBV& kUnion = static_cast<NiUnionBV&>(kVolume);
    for (unsigned int i = 0; i < kUnion.GetSize(); ++i) {
        NiBoundingVolume* pkChild = kUnion.GetBoundingVolume(i);
        if (pkChild &&
            NiBoundingVolume::TestTriIntersect(fTime, *pkChild, kVelocity, kVertex0, kVertex1, kVertex2, kTriVelocity)) {
            kUnion.SetHitChildIndex(i);
            return true;
        }
    }
    return false;
}

bool FindUnionTri(NI_BV_TRI_FIND_ARGS)
{
    NiUnionBV& kUnion = static_cast<NiUnionBV&>(kVolume);
    for (unsigned int i = 0; i < kUnion.GetSize(); ++i) {
        NiBoundingVolume* pkChild = kUnion.GetBoundingVolume(i);
        if (pkChild && NiBoundingVolume::FindTriIntersect(fTime, *pkChild, kVelocity, kVertex0, kVertex1, kVertex2,
                                                          kTriVelocity, fContactTime, kContactPoint, bCalcNormals,
                                                          kNormal0, kNormal1)) {
            kUnion.SetHitChildIndex(i);
            return true;
        }
    }
    return false;
}
