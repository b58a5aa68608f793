#pragma once
// The shape of a scene object for collision: one of six kinds of bounding volume. A volume
// is a plain heap object (engine allocator) with one owner, deleted through its virtual
// destructor.
//
// A stored volume is a u32 kind and the kind's payload, every value a 4-byte element:
//   0 sphere     centre, radius                                    16 bytes
//   1 box        centre, three axes, three half extents            60 bytes
//   2 capsule    centre, axis, extent, radius                      32 bytes
//   3 legacy     three points and three floats, read into a sphere 48 bytes
//   4 union      u32 child count, then each child's whole record
//   5 half-space plane normal, constant, point                     28 bytes
//
// Pairwise tests reach the function written for the two kinds through tables filled at
// library start-up; a pair whose cell is empty is called the other way round, with the two
// normals exchanged. Both bodies move with constant velocities over [0, time]: a test
// answers whether they touch, a find also when (the first moment), where and, when asked,
// with which normals (each pointing out of its own body).

#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class NiBoundSphere;
class NiObjectStream;
class NiStringArray;
class NiTransform;

class NiBoundingVolume : public NiMemObject
{
public:
    enum BVType : int32_t
    {
        BASE_BV = -1,
        SPHERE_BV = 0,
        BOX_BV = 1,
        CAPSULE_BV = 2,
        LEGACY_BV = 3,
        UNION_BV = 4,
        HALFSPACE_BV = 5,
        BV_MAX_TYPES = 6
    };

    typedef bool (*TestFunction)(float fTime, NiBoundingVolume& kVolume0, const NiPoint3& kVelocity0,
                                 NiBoundingVolume& kVolume1, const NiPoint3& kVelocity1);
    typedef bool (*FindFunction)(float fTime, NiBoundingVolume& kVolume0, const NiPoint3& kVelocity0,
                                 NiBoundingVolume& kVolume1, const NiPoint3& kVelocity1, float& fContactTime,
                                 NiPoint3& kContactPoint, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
    typedef bool (*TriTestFunction)(float fTime, NiBoundingVolume& kVolume, const NiPoint3& kVelocity,
                                    const NiPoint3& kVertex0, const NiPoint3& kVertex1, const NiPoint3& kVertex2,
                                    const NiPoint3& kTriVelocity);
    typedef bool (*TriFindFunction)(float fTime, NiBoundingVolume& kVolume, const NiPoint3& kVelocity,
                                    const NiPoint3& kVertex0, const NiPoint3& kVertex1, const NiPoint3& kVertex2,
                                    const NiPoint3& kTriVelocity, float& fContactTime, NiPoint3& kContactPoint,
                                    bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
    typedef NiBoundingVolume* (*CreateFunction)(NiObjectStream& kStream);

    NiBoundingVolume() = default;
    NiBoundingVolume(const NiBoundingVolume&) = default;
    NiBoundingVolume& operator=(const NiBoundingVolume&) = delete;

    // The kind's payload (the factory has read the kind).
    virtual void LoadBinary(NiObjectStream& kStream);
    // The kind as a u32, then (in each kind) the payload.
    virtual void SaveBinary(NiObjectStream& kStream);
    virtual ~NiBoundingVolume();
    virtual BVType Type() const;
    // The child that satisfied the last test or find (unions only; 0 otherwise).
    virtual unsigned int GetHitChildIndex() const;
    // This world volume from a model volume of the same kind.
    virtual void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) = 0;
    // A new volume of the same kind with default values (a union keeps its children's kinds).
    virtual NiBoundingVolume* Create() const = 0;
    virtual NiBoundingVolume* Clone() const = 0;
    virtual void Copy(const NiBoundingVolume& kOther) = 0;
    virtual bool operator==(const NiBoundingVolume& kOther) const = 0;
    virtual bool operator!=(const NiBoundingVolume& kOther) const = 0;
    virtual void AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const = 0;

    // A stored volume; null for a kind outside 0 to 5 (only its 4 bytes read) or a record
    // that fails (the stream is then failed and nothing is kept).
    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

    static bool TestIntersect(float fTime, NiBoundingVolume& kVolume0, const NiPoint3& kVelocity0,
                              NiBoundingVolume& kVolume1, const NiPoint3& kVelocity1);
    static bool FindIntersect(float fTime, NiBoundingVolume& kVolume0, const NiPoint3& kVelocity0,
                              NiBoundingVolume& kVolume1, const NiPoint3& kVelocity1, float& fContactTime,
                              NiPoint3& kContactPoint, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
    static bool TestTriIntersect(float fTime, NiBoundingVolume& kVolume, const NiPoint3& kVelocity,
                                 const NiPoint3& kVertex0, const NiPoint3& kVertex1, const NiPoint3& kVertex2,
                                 const NiPoint3& kTriVelocity);
    static bool FindTriIntersect(float fTime, NiBoundingVolume& kVolume, const NiPoint3& kVelocity,
                                 const NiPoint3& kVertex0, const NiPoint3& kVertex1, const NiPoint3& kVertex2,
                                 const NiPoint3& kTriVelocity, float& fContactTime, NiPoint3& kContactPoint,
                                 bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);

    // The shared sphere overwritten with the bound (valid until the next call; not to be
    // deleted), and a new sphere of the bound. Null without the library.
    static NiBoundingVolume* ConvertBoundToSphere(const NiBoundSphere& kBound);
    static NiBoundingVolume* NewSphereFromBound(const NiBoundSphere& kBound);
    // A new box fitted to the points; null for no points or without the library.
    static NiBoundingVolume* NewBoxFromPoints(unsigned short usCount, const NiPoint3* pkPoints);

    // The tables (null outside start-up and shut-down), indexed type0 x 6 + type1 and by type.
    static TestFunction* GetTestTable();
    static FindFunction* GetFindTable();
    static TriTestFunction* GetTriTestTable();
    static TriFindFunction* GetTriFindTable();

    // One debug line from a format holding one %s and the label.
    static void AddFormattedLine(NiStringArray& kStrings, const char* pcFormat, const char* pcLabel);

protected:
    friend void NiCollisionLibraryInit();
    friend void NiCollisionLibraryShutdown();
};

// The library's start-up and shut-down: the "NiCollisionData" loader, the create table, the
// four dispatch tables and the conversion hooks. A second start-up changes nothing.
void NiCollisionLibraryInit();
void NiCollisionLibraryShutdown();
bool NiCollisionLibraryIsStarted();

// Constructed once in every unit that needs the library started; the first one registers the
// start-up and shut-down with the engine (NiAddLibraryHooks).
class NiCollisionLibraryHooks
{
public:
    NiCollisionLibraryHooks();
};
