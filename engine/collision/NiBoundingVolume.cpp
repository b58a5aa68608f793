/*
 * Dispatches collision queries between bounding volumes, and queries of a volume against a
 * triangle, through function tables indexed by volume kind. NiCollisionLibraryInit fills the
 * tables, the stream creators and the conversion hooks in one shared state;
 * NiCollisionLibraryShutdown empties it. Outside that span the queries answer false and the
 * creating functions return null. A static NiCollisionLibraryHooks object registers both functions
 * with the engine.
 */
#include "engine/collision/NiBoundingVolume.h"

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int BV_KINDS = NiBoundingVolume::BV_MAX_TYPES;

typedef NiBoundingVolume* (*BoundToSphereHook)(float fRadius, const NiPoint3& kCenter);
typedef NiBoundingVolume* (*PointsToBoxHook)(unsigned short usCount, const NiPoint3* pkPoints);

// Null in a table pointer, a cell or a hook means not available, and the callers test for it.
// Zeroed state is therefore the valid state of a library that has not started.
struct CollisionLibraryState
{
    bool m_bStarted;
    NiBoundingVolume::CreateFunction m_apfnCreate[BV_KINDS];
    NiBoundingVolume::TestFunction* m_ppfnTest;
    NiBoundingVolume::FindFunction* m_ppfnFind;
    NiBoundingVolume::TriTestFunction* m_ppfnTriTest;
    NiBoundingVolume::TriFindFunction* m_ppfnTriFind;
    BoundToSphereHook m_pfnBoundToSharedSphere;
    BoundToSphereHook m_pfnBoundToNewSphere;
    PointsToBoxHook m_pfnPointsToNewBox;
};

// Both are initialised at compile time, so a static NiCollisionLibraryHooks object in another file
// can use the counter before this file's own static objects are constructed.
constinit CollisionLibraryState g_kCollisionLibrary = {};
constinit unsigned int g_uiCollisionHookObjects = 0;

// The sphere that ConvertBoundToSphere overwrites.
NiSphereBV& SharedSphere()
{
    static NiSphereBV s_kSphere(1.0f, NiPoint3::ZERO);
    return s_kSphere;
}

// The library owns the result and the next call overwrites it. Converting two bounds and testing
// the results would test one sphere against itself, so a volume to be kept comes from
// BoundToNewSphere.
NiBoundingVolume* BoundToSharedSphere(float fRadius, const NiPoint3& kCenter)
{
    NiSphereBV& kSphere = SharedSphere();
    kSphere.SetCenter(kCenter);
    kSphere.SetRadius(fRadius);
    return &kSphere;
}

NiBoundingVolume* BoundToNewSphere(float fRadius, const NiPoint3& kCenter)
{
    return new NiSphereBV(fRadius, kCenter);
}

NiBoundingVolume* PointsToNewBox(unsigned short usCount, const NiPoint3* pkPoints)
{
    // Without points there is nothing to fit, so the caller gets null instead of a box and must
    // check for it.
    if (usCount == 0 || !pkPoints)
        return nullptr;
    NiBoxPrim kBox;
    kBox.FitToPoints(usCount, pkPoints);
    NiBoxBV* pkBox = new NiBoxBV;
    pkBox->SetBox(kBox);
    return pkBox;
}

NiObject* CreateCollisionData()
{
    return new NiCollisionData;
}

template <class T> T* AllocTable(int iCells)
{
    T* ppfnTable = static_cast<T*>(NiAllocBytes(sizeof(T) * iCells));
    if (ppfnTable) {
        // The cells are cleared here because the dispatchers read null as no function for this
        // pair.
        for (int i = 0; i < iCells; ++i)
            ppfnTable[i] = nullptr;
    }
    return ppfnTable;
}

int Cell(NiBoundingVolume::BVType eRow, NiBoundingVolume::BVType eColumn)
{
    // Row-major order: with 6 kinds, say, row 1 and column 2 give cell 8, while the swapped pair
    // gives 13.
    return eRow * BV_KINDS + eColumn;
}

bool ValidKind(int iKind)
{
    return iKind >= 0 && iKind < BV_KINDS;
}

} // namespace

// CreateFromStream has already read the kind that SaveBinary writes, so the base has nothing left
// to read.
void NiBoundingVolume::LoadBinary(NiObjectStream&)
{
}

void NiBoundingVolume::SaveBinary(NiObjectStream& kStream)
{
    kStream.Write(static_cast<uint32_t>(Type()));
}

NiBoundingVolume::~NiBoundingVolume() = default;

NiBoundingVolume::BVType NiBoundingVolume::Type() const
{
    return BASE_BV;
}

unsigned int NiBoundingVolume::GetHitChildIndex() const
{
    return 0;
}

void NiBoundingVolume::AddFormattedLine(NiStringArray& kStrings, const char* pcFormat, const char* pcLabel)
{
    if (!pcLabel)
        pcLabel = "";
    // The first pass only measures. pcFormat must take exactly one string argument; "%s!" with the
    // label Box measures 4, and 5 bytes are allocated to hold the terminating zero.
    int iLength = std::snprintf(nullptr, 0, pcFormat, pcLabel);
    if (iLength < 0)
        return;
    char* pcLine = static_cast<char*>(NiAllocBytes(static_cast<size_t>(iLength) + 1));
    if (!pcLine)
        return;
    std::snprintf(pcLine, static_cast<size_t>(iLength) + 1, pcFormat, pcLabel);
    kStrings.Append(pcLine);
}

NiBoundingVolume* NiBoundingVolume::CreateFromStream(NiObjectStream& kStream)
{
    uint32_t uiKind = 0;
    if (!kStream.Read(uiKind))
        return nullptr;
    // The kind is checked as a signed number: 0xFFFFFFFF turns into -1 and is refused before it
    // can index the creators.
    int iKind = static_cast<int32_t>(uiKind);
    if (!ValidKind(iKind) || !g_kCollisionLibrary.m_apfnCreate[iKind])
        return nullptr;
    NiBoundingVolume* pkVolume = g_kCollisionLibrary.m_apfnCreate[iKind](kStream);
    // A creator may return a volume although a read failed on the way; it is deleted here so that
    // callers do not get a half-read one.
    if (pkVolume && kStream.HasFailed()) {
        delete pkVolume;
        return nullptr;
    }
    return pkVolume;
}

bool NiBoundingVolume::TestIntersect(float fTime, NiBoundingVolume& kVolume0, const NiPoint3& kVelocity0,
                                     NiBoundingVolume& kVolume1, const NiPoint3& kVelocity1)
{
    BVType e0 = kVolume0.Type();
    BVType e1 = kVolume1.Type();
    TestFunction* ppfnTable = g_kCollisionLibrary.m_ppfnTest;
    if (!ppfnTable || !ValidKind(e0) || !ValidKind(e1))
        return false;
    if (TestFunction pfnTest = ppfnTable[Cell(e0, e1)])
        return pfnTest(fTime, kVolume0, kVelocity0, kVolume1, kVelocity1);
    // A mixed pair is registered in one order. For a sphere and a box the direct cell is empty, so
    // the box-sphere cell is used, with volumes and velocities swapped together.
    if (TestFunction pfnTest = ppfnTable[Cell(e1, e0)])
        return pfnTest(fTime, kVolume1, kVelocity1, kVolume0, kVelocity0);
    // Also reached when no function exists for the pair, so false does not prove the volumes are
    // apart.
    return false;
}

bool NiBoundingVolume::FindIntersect(float fTime, NiBoundingVolume& kVolume0, const NiPoint3& kVelocity0,
                                     NiBoundingVolume& kVolume1, const NiPoint3& kVelocity1, float& fContactTime,
                                     NiPoint3& kContactPoint, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1)
{
    BVType e0 = kVolume0.Type();
    BVType e1 = kVolume1.Type();
    FindFunction* ppfnTable = g_kCollisionLibrary.m_ppfnFind;
    if (!ppfnTable || !ValidKind(e0) || !ValidKind(e1))
        return false;
    if (FindFunction pfnFind = ppfnTable[Cell(e0, e1)])
        return pfnFind(fTime, kVolume0, kVelocity0, kVolume1, kVelocity1, fContactTime, kContactPoint, bCalcNormals,
                       kNormal0, kNormal1);
    // The normals are swapped along with the volumes, so kNormal0 still belongs to the caller's
    // kVolume0. Contact time and point are the same in either order.
    if (FindFunction pfnFind = ppfnTable[Cell(e1, e0)])
        return pfnFind(fTime, kVolume1, kVelocity1, kVolume0, kVelocity0, fContactTime, kContactPoint, bCalcNormals,
                       kNormal1, kNormal0);
    // The output arguments are not written on this path.
    return false;
}

bool NiBoundingVolume::TestTriIntersect(float fTime, NiBoundingVolume& kVolume, const NiPoint3& kVelocity,
                                        const NiPoint3& kVertex0, const NiPoint3& kVertex1, const NiPoint3& kVertex2,
                                        const NiPoint3& kTriVelocity)
{
    BVType eType = kVolume.Type();
    TriTestFunction* ppfnTable = g_kCollisionLibrary.m_ppfnTriTest;
    // A triangle has no kind, so one row indexed by the volume's kind is enough and no swapped
    // lookup is needed.
    if (!ppfnTable || !ValidKind(eType) || !ppfnTable[eType])
        return false;
    return ppfnTable[eType](fTime, kVolume, kVelocity, kVertex0, kVertex1, kVertex2, kTriVelocity);
}

bool NiBoundingVolume::FindTriIntersect(float fTime, NiBoundingVolume& kVolume, const NiPoint3& kVelocity,
                                        const NiPoint3& kVertex0, const NiPoint3& kVertex1, const NiPoint3& kVertex2,
                                        const NiPoint3& kTriVelocity, float& fContactTime, NiPoint3& kContactPoint,
                                        bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1)
{
    BVType eType = kVolume.Type();
    TriFindFunction* ppfnTable = g_kCollisionLibrary.m_ppfnTriFind;
    // Contact time, point and normals keep the caller's values when there is no function.
    if (!ppfnTable || !ValidKind(eType) || !ppfnTable[eType])
        return false;
    return ppfnTable[eType](fTime, kVolume, kVelocity, kVertex0, kVertex1, kVertex2, kTriVelocity, fContactTime,
                            kContactPoint, bCalcNormals, kNormal0, kNormal1);
}

// Returns the shared sphere: use it before the next conversion and do not delete it.
// NewSphereFromBound gives one that the caller owns.
NiBoundingVolume* NiBoundingVolume::ConvertBoundToSphere(const NiBoundSphere& kBound)
{
    BoundToSphereHook pfnHook = g_kCollisionLibrary.m_pfnBoundToSharedSphere;
    return pfnHook ? pfnHook(kBound.m_fRadius, kBound.m_kCenter) : nullptr;
}

NiBoundingVolume* NiBoundingVolume::NewSphereFromBound(const NiBoundSphere& kBound)
{
    BoundToSphereHook pfnHook = g_kCollisionLibrary.m_pfnBoundToNewSphere;
    return pfnHook ? pfnHook(kBound.m_fRadius, kBound.m_kCenter) : nullptr;
}

NiBoundingVolume* NiBoundingVolume::NewBoxFromPoints(unsigned short usCount, const NiPoint3* pkPoints)
{
    PointsToBoxHook pfnHook = g_kCollisionLibrary.m_pfnPointsToNewBox;
    return pfnHook ? pfnHook(usCount, pkPoints) : nullptr;
}

// This is the live table, not a copy: null before the start, and a pointer kept past shutdown
// refers to freed memory.
NiBoundingVolume::TestFunction* NiBoundingVolume::GetTestTable()
{
    return g_kCollisionLibrary.m_ppfnTest;
}

NiBoundingVolume::FindFunction* NiBoundingVolume::GetFindTable()
{
    return g_kCollisionLibrary.m_ppfnFind;
}

NiBoundingVolume::TriTestFunction* NiBoundingVolume::GetTriTestTable()
{
    return g_kCollisionLibrary.m_ppfnTriTest;
}

NiBoundingVolume::TriFindFunction* NiBoundingVolume::GetTriFindTable()
{
    return g_kCollisionLibrary.m_ppfnTriFind;
}

void NiCollisionLibraryInit()
{
    CollisionLibraryState& kState = g_kCollisionLibrary;
    // Starts are not counted: repeated calls do nothing, and one shutdown undoes them all.
    if (kState.m_bStarted)
        return;
    kState.m_bStarted = true;

    NiObjectStream::RegisterLoader("NiCollisionData", &CreateCollisionData);

    kState.m_apfnCreate[NiBoundingVolume::SPHERE_BV] = &NiSphereBV::CreateFromStream;
    kState.m_apfnCreate[NiBoundingVolume::BOX_BV] = &NiBoxBV::CreateFromStream;
    kState.m_apfnCreate[NiBoundingVolume::CAPSULE_BV] = &NiCapsuleBV::CreateFromStream;
    // Legacy records are read by the sphere class through a loader of their own.
    kState.m_apfnCreate[NiBoundingVolume::LEGACY_BV] = &NiSphereBV::CreateFromLegacyStream;
    kState.m_apfnCreate[NiBoundingVolume::UNION_BV] = &NiUnionBV::CreateFromStream;
    kState.m_apfnCreate[NiBoundingVolume::HALFSPACE_BV] = &NiHalfSpaceBV::CreateFromStream;

    using BV = NiBoundingVolume;
    kState.m_ppfnTest = AllocTable<BV::TestFunction>(BV_KINDS * BV_KINDS);
    // If the allocation fails the table stays null and its queries answer false; the other tables
    // are still filled.
    if (BV::TestFunction* ppfnTest = kState.m_ppfnTest) {
        ppfnTest[Cell(BV::SPHERE_BV, BV::SPHERE_BV)] = &TestSphereSphere;
        ppfnTest[Cell(BV::BOX_BV, BV::SPHERE_BV)] = &TestBoxSphere;
        ppfnTest[Cell(BV::BOX_BV, BV::BOX_BV)] = &TestBoxBox;
        ppfnTest[Cell(BV::BOX_BV, BV::CAPSULE_BV)] = &TestBoxCapsule;
        ppfnTest[Cell(BV::CAPSULE_BV, BV::SPHERE_BV)] = &TestCapsuleSphere;
        ppfnTest[Cell(BV::CAPSULE_BV, BV::CAPSULE_BV)] = &TestCapsuleCapsule;
        ppfnTest[Cell(BV::UNION_BV, BV::SPHERE_BV)] = &TestUnionAny;
        ppfnTest[Cell(BV::UNION_BV, BV::BOX_BV)] = &TestUnionAny;
        ppfnTest[Cell(BV::UNION_BV, BV::CAPSULE_BV)] = &TestUnionAny;
        ppfnTest[Cell(BV::UNION_BV, BV::UNION_BV)] = &TestUnionUnion;
        // The union takes the row here, though a half-space is otherwise the first volume.
        ppfnTest[Cell(BV::UNION_BV, BV::HALFSPACE_BV)] = &TestUnionAny;
        ppfnTest[Cell(BV::HALFSPACE_BV, BV::SPHERE_BV)] = &TestHalfSpaceSphere;
        ppfnTest[Cell(BV::HALFSPACE_BV, BV::BOX_BV)] = &TestHalfSpaceBox;
        ppfnTest[Cell(BV::HALFSPACE_BV, BV::CAPSULE_BV)] = &TestHalfSpaceCapsule;
        ppfnTest[Cell(BV::HALFSPACE_BV, BV::HALFSPACE_BV)] = &TestHalfSpaceHalfSpace;
    }
    kState.m_ppfnFind = AllocTable<BV::FindFunction>(BV_KINDS * BV_KINDS);
    if (BV::FindFunction* ppfnFind = kState.m_ppfnFind) {
        ppfnFind[Cell(BV::SPHERE_BV, BV::SPHERE_BV)] = &FindSphereSphere;
        ppfnFind[Cell(BV::BOX_BV, BV::SPHERE_BV)] = &FindBoxSphere;
        ppfnFind[Cell(BV::BOX_BV, BV::BOX_BV)] = &FindBoxBox;
        ppfnFind[Cell(BV::BOX_BV, BV::CAPSULE_BV)] = &FindBoxCapsule;
        ppfnFind[Cell(BV::CAPSULE_BV, BV::SPHERE_BV)] = &FindCapsuleSphere;
        ppfnFind[Cell(BV::CAPSULE_BV, BV::CAPSULE_BV)] = &FindCapsuleCapsule;
        ppfnFind[Cell(BV::UNION_BV, BV::SPHERE_BV)] = &FindUnionAny;
        ppfnFind[Cell(BV::UNION_BV, BV::BOX_BV)] = &FindUnionAny;
        ppfnFind[Cell(BV::UNION_BV, BV::CAPSULE_BV)] = &FindUnionAny;
        ppfnFind[Cell(BV::UNION_BV, BV::LEGACY_BV)] = &FindUnionAny;
        ppfnFind[Cell(BV::UNION_BV, BV::UNION_BV)] = &FindUnionUnion;
        ppfnFind[Cell(BV::UNION_BV, BV::HALFSPACE_BV)] = &FindUnionAny;
        ppfnFind[Cell(BV::HALFSPACE_BV, BV::SPHERE_BV)] = &FindHalfSpaceSphere;
        ppfnFind[Cell(BV::HALFSPACE_BV, BV::BOX_BV)] = &FindHalfSpaceBox;
        ppfnFind[Cell(BV::HALFSPACE_BV, BV::CAPSULE_BV)] = &FindHalfSpaceCapsule;
        ppfnFind[Cell(BV::HALFSPACE_BV, BV::HALFSPACE_BV)] = &FindHalfSpaceHalfSpace;
    }
    kState.m_ppfnTriTest = AllocTable<BV::TriTestFunction>(BV_KINDS);
    if (BV::TriTestFunction* ppfnTriTest = kState.m_ppfnTriTest) {
        ppfnTriTest[BV::SPHERE_BV] = &TestSphereTri;
        ppfnTriTest[BV::BOX_BV] = &TestBoxTri;
        ppfnTriTest[BV::CAPSULE_BV] = &TestCapsuleTri;
        ppfnTriTest[BV::UNION_BV] = &TestUnionTri;
        ppfnTriTest[BV::HALFSPACE_BV] = &TestHalfSpaceTri;
    }
    kState.m_ppfnTriFind = AllocTable<BV::TriFindFunction>(BV_KINDS);
    if (BV::TriFindFunction* ppfnTriFind = kState.m_ppfnTriFind) {
        ppfnTriFind[BV::SPHERE_BV] = &FindSphereTri;
        ppfnTriFind[BV::BOX_BV] = &FindBoxTri;
        ppfnTriFind[BV::CAPSULE_BV] = &FindCapsuleTri;
        ppfnTriFind[BV::UNION_BV] = &FindUnionTri;
        ppfnTriFind[BV::HALFSPACE_BV] = &FindHalfSpaceTri;
    }

    kState.m_pfnBoundToSharedSphere = &BoundToSharedSphere;
    kState.m_pfnBoundToNewSphere = &BoundToNewSphere;
    kState.m_pfnPointsToNewBox = &PointsToNewBox;
}

void NiCollisionLibraryShutdown()
{
    CollisionLibraryState& kState = g_kCollisionLibrary;
    if (!kState.m_bStarted)
        return;
    kState.m_bStarted = false;

    NiObjectStream::UnregisterLoader("NiCollisionData");
    for (NiBoundingVolume::CreateFunction& pfnCreate : kState.m_apfnCreate)
        pfnCreate = nullptr;
    NiFreeBytes(kState.m_ppfnTest);
    NiFreeBytes(kState.m_ppfnFind);
    NiFreeBytes(kState.m_ppfnTriTest);
    NiFreeBytes(kState.m_ppfnTriFind);
    // Cleared after the release so that later queries answer false instead of reading freed
    // memory, and so that the library can be started again.
    kState.m_ppfnTest = nullptr;
    kState.m_ppfnFind = nullptr;
    kState.m_ppfnTriTest = nullptr;
    kState.m_ppfnTriFind = nullptr;
    kState.m_pfnBoundToSharedSphere = nullptr;
    kState.m_pfnBoundToNewSphere = nullptr;
    kState.m_pfnPointsToNewBox = nullptr;
}

bool NiCollisionLibraryIsStarted()
{
    return g_kCollisionLibrary.m_bStarted;
}

NiCollisionLibraryHooks::NiCollisionLibraryHooks()
{
    // Many files may hold such an object; the post-increment lets just the first see 0, so the
    // pair is registered once.
    if (g_uiCollisionHookObjects++ == 0)
        NiAddLibraryHooks(&NiCollisionLibraryInit, &NiCollisionLibraryShutdown);
}

// Constructing this object is its whole use: it registers the library during static
// initialisation, even when no other file holds one.
[[maybe_unused]] static const NiCollisionLibraryHooks g_kNiBoundingVolumeHooks;
