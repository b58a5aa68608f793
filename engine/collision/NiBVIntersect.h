#pragma once
// The functions of the dispatch tables (see NiBoundingVolume.h for the calling contract).
// In a pair function the first volume is of the row kind and the second of the column kind;
// normal 0 belongs to the first volume.

#include "engine/collision/NiBoundingVolume.h"

#define NI_BV_TEST_ARGS                                                                                                \
    float fTime, NiBoundingVolume &kVolume0, const NiPoint3 &kVelocity0, NiBoundingVolume &kVolume1,                   \
        const NiPoint3 &kVelocity1
#define NI_BV_FIND_ARGS                                                                                                \
    NI_BV_TEST_ARGS, float &fContactTime, NiPoint3 &kContactPoint, bool bCalcNormals, NiPoint3 &kNormal0,              \
        NiPoint3 &kNormal1
#define NI_BV_TRI_TEST_ARGS                                                                                            \
    float fTime, NiBoundingVolume &kVolume, const NiPoint3 &kVelocity, const NiPoint3 &kVertex0,                       \
        const NiPoint3 &kVertex1, const NiPoint3 &kVertex2, const NiPoint3 &kTriVelocity
#define NI_BV_TRI_FIND_ARGS                                                                                            \
    NI_BV_TRI_TEST_ARGS, float &fContactTime, NiPoint3 &kContactPoint, bool bCalcNormals, NiPoint3 &kNormal0,          \
        NiPoint3 &kNormal1

// Spheres, boxes against spheres and capsules, spheres against triangles.
bool TestSphereSphere(NI_BV_TEST_ARGS);
bool FindSphereSphere(NI_BV_FIND_ARGS);
bool TestBoxSphere(NI_BV_TEST_ARGS);
bool FindBoxSphere(NI_BV_FIND_ARGS);
bool TestBoxCapsule(NI_BV_TEST_ARGS);
bool FindBoxCapsule(NI_BV_FIND_ARGS);
bool TestSphereTri(NI_BV_TRI_TEST_ARGS);
bool FindSphereTri(NI_BV_TRI_FIND_ARGS);

// Boxes against boxes and triangles.
bool TestBoxBox(NI_BV_TEST_ARGS);
bool FindBoxBox(NI_BV_FIND_ARGS);
bool TestBoxTri(NI_BV_TRI_TEST_ARGS);
bool FindBoxTri(NI_BV_TRI_FIND_ARGS);

// Capsules.
bool TestCapsuleSphere(NI_BV_TEST_ARGS);
bool FindCapsuleSphere(NI_BV_FIND_ARGS);
bool TestCapsuleCapsule(NI_BV_TEST_ARGS);
bool FindCapsuleCapsule(NI_BV_FIND_ARGS);
bool TestCapsuleTri(NI_BV_TRI_TEST_ARGS);
bool FindCapsuleTri(NI_BV_TRI_FIND_ARGS);

// Half-spaces (always the first volume).
bool TestHalfSpaceSphere(NI_BV_TEST_ARGS);
bool FindHalfSpaceSphere(NI_BV_FIND_ARGS);
bool TestHalfSpaceBox(NI_BV_TEST_ARGS);
bool FindHalfSpaceBox(NI_BV_FIND_ARGS);
bool TestHalfSpaceCapsule(NI_BV_TEST_ARGS);
bool FindHalfSpaceCapsule(NI_BV_FIND_ARGS);
bool TestHalfSpaceHalfSpace(NI_BV_TEST_ARGS);
bool FindHalfSpaceHalfSpace(NI_BV_FIND_ARGS);
bool TestHalfSpaceTri(NI_BV_TRI_TEST_ARGS);
bool FindHalfSpaceTri(NI_BV_TRI_FIND_ARGS);

// Unions (the union first); the first child that answers true decides.
bool TestUnionAny(NI_BV_TEST_ARGS);
bool FindUnionAny(NI_BV_FIND_ARGS);
bool TestUnionUnion(NI_BV_TEST_ARGS);
bool FindUnionUnion(NI_BV_FIND_ARGS);
bool TestUnionTri(NI_BV_TRI_TEST_ARGS);
bool FindUnionTri(NI_BV_TRI_FIND_ARGS);

// Moves a contact point found on two boxes at time t into both of them.
void RefineBoxBoxContact(float fTime, NiBoundingVolume& kBoxP, const NiPoint3& kVelocityP, NiBoundingVolume& kBoxQ,
                         const NiPoint3& kVelocityQ, float fContactTime, NiPoint3& kPoint);
