/*
 * A bounding volume made of other volumes, which it owns and deletes. Children sit in numbered
 * slots that may be empty, and the slot number ties a model union to its world counterpart: Create
 * and Copy keep the gaps, while UpdateWorldData and the comparison go slot by slot. Reading goes
 * from CreateFromStream to LoadBinary, which may come back here for nested unions and hands each
 * child to AddBoundingVolume.
 */
#include "engine/collision/NiUnionBV.h"

#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>

namespace {

// How deep the union records being read on this thread are nested.
thread_local unsigned int t_uiUnionStreamDepth = 0;

// Holds one nesting level for as long as it lives, so the counter drops again on early returns and
// exceptions too.
struct UnionStreamLevel
{
    UnionStreamLevel() { ++t_uiUnionStreamDepth; }
    ~UnionStreamLevel() { --t_uiUnionStreamDepth; }
    UnionStreamLevel(const UnionStreamLevel&) = delete;
    UnionStreamLevel& operator=(const UnionStreamLevel&) = delete;
};

} // namespace

NiUnionBV::NiUnionBV() : m_kBoundingVolumes(2, 1), m_uiHitChildIndex(0)
{
}

NiUnionBV::~NiUnionBV()
{
    RemoveAllBoundingVolumes();
}

void NiUnionBV::LoadBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::LoadBinary(kStream);
    unsigned int uiCount = 0;
    if (!kStream.ReadCount(uiCount, 4))
        return;
    // A union may contain unions, so the stream's data decides how deep this recursion goes. The
    // limit is checked before the level is taken, and failing the stream stops the loops of the
    // enclosing unions as well.
    if (t_uiUnionStreamDepth >= MAX_STREAM_DEPTH) {
        kStream.SetFailed();
        return;
    }
    UnionStreamLevel kLevel;
    for (unsigned int i = 0; i < uiCount && !kStream.HasFailed(); ++i) {
        NiBoundingVolume* pkChild = NiBoundingVolume::CreateFromStream(kStream);
        // A refused child has already been deleted by AddBoundingVolume, so only the stream is
        // marked here.
        if (pkChild && AddBoundingVolume(pkChild) < 0)
            kStream.SetFailed();
    }
    // A failed read leaves no half-filled union behind.
    if (kStream.HasFailed())
        RemoveAllBoundingVolumes();
}

void NiUnionBV::SaveBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::SaveBinary(kStream);
    // The count must match the records written below, as LoadBinary reads exactly that many. Gaps
    // are not saved: children in slots 0 and 2 come back in an empty union as 0 and 1.
    kStream.Write(static_cast<uint32_t>(m_kBoundingVolumes.GetEffectiveSize()));
    for (size_t i = 0; i < m_kBoundingVolumes.GetSize(); ++i) {
        if (NiBoundingVolume* pkChild = m_kBoundingVolumes.GetAt(i))
            pkChild->SaveBinary(kStream);
    }
}

void NiUnionBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld)
{
    if (kModel.Type() != UNION_BV)
        return;
    const NiUnionBV& kUnion = static_cast<const NiUnionBV&>(kModel);
    for (size_t i = 0; i < m_kBoundingVolumes.GetSize(); ++i) {
        NiBoundingVolume* pkChild = m_kBoundingVolumes.GetAt(i);
        NiBoundingVolume* pkModelChild = kUnion.m_kBoundingVolumes.GetAt(i);
        // A child is updated only from a model child of the same type in the same slot; other
        // slots keep their old world data.
        if (pkChild && pkModelChild && pkChild->Type() == pkModelChild->Type())
            pkChild->UpdateWorldData(*pkModelChild, kWorld);
    }
}

// Builds the same slots with new children of the same types but copies no values into them; Clone
// goes through Copy for that.
NiBoundingVolume* NiUnionBV::Create() const
{
    NiUnionBV* pkUnion = new NiUnionBV;
    try {
        pkUnion->m_kBoundingVolumes.SetCapacity(m_kBoundingVolumes.GetSize());
        for (size_t i = 0; i < m_kBoundingVolumes.GetSize(); ++i) {
            if (NiBoundingVolume* pkChild = m_kBoundingVolumes.GetAt(i)) {
                NiBoundingVolume* pkNew = pkChild->Create();
                if (!pkUnion->m_kBoundingVolumes.SetAt(i, pkNew))
                    delete pkNew;
            }
        }
    } catch (...) {
        delete pkUnion;
        throw;
    }
    return pkUnion;
}

NiBoundingVolume* NiUnionBV::Clone() const
{
    NiUnionBV* pkUnion = new NiUnionBV;
    try {
        pkUnion->Copy(*this);
    } catch (...) {
        delete pkUnion;
        throw;
    }
    // Copy leaves the hit index alone, so it is carried over separately.
    pkUnion->m_uiHitChildIndex = m_uiHitChildIndex;
    return pkUnion;
}

void NiUnionBV::Copy(const NiBoundingVolume& kOther)
{
    // Copying from itself has to stop here, because the next step deletes the children that would
    // be read.
    if (kOther.Type() != UNION_BV || &kOther == this)
        return;
    const NiUnionBV& kUnion = static_cast<const NiUnionBV&>(kOther);
    RemoveAllBoundingVolumes();
    m_kBoundingVolumes.SetCapacity(kUnion.m_kBoundingVolumes.GetSize());
    for (size_t i = 0; i < kUnion.m_kBoundingVolumes.GetSize(); ++i) {
        if (NiBoundingVolume* pkChild = kUnion.m_kBoundingVolumes.GetAt(i)) {
            NiBoundingVolume* pkNew = pkChild->Create();
            pkNew->Copy(*pkChild);
            if (!m_kBoundingVolumes.SetAt(i, pkNew))
                delete pkNew;
        }
    }
}

bool NiUnionBV::operator==(const NiBoundingVolume& kOther) const
{
    if (kOther.Type() != UNION_BV)
        return false;
    const NiUnionBV& kUnion = static_cast<const NiUnionBV&>(kOther);
    if (kUnion.m_kBoundingVolumes.GetSize() != m_kBoundingVolumes.GetSize())
        return false;
    for (size_t i = 0; i < m_kBoundingVolumes.GetSize(); ++i) {
        NiBoundingVolume* pkMine = m_kBoundingVolumes.GetAt(i);
        NiBoundingVolume* pkTheirs = kUnion.m_kBoundingVolumes.GetAt(i);
        // Two empty slots match, an empty one against a filled one does not. The same children in
        // another order therefore compare unequal, and the hit index plays no part.
        if (!pkMine || !pkTheirs) {
            if (pkMine != pkTheirs)
                return false;
        } else if (*pkMine != *pkTheirs) {
            return false;
        }
    }
    return true;
}

void NiUnionBV::AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const
{
    AddFormattedLine(kStrings, "%s = UNION_BV", pcLabel);
    for (size_t i = 0; i < m_kBoundingVolumes.GetSize(); ++i) {
        if (NiBoundingVolume* pkChild = m_kBoundingVolumes.GetAt(i)) {
            // Nine characters of text, three digits and the terminator fill the 13 bytes, so
            // indices up to 999 fit and snprintf cuts longer ones.
            char acLabel[13];
            std::snprintf(acLabel, sizeof(acLabel), "   child %i", static_cast<int>(i));
            pkChild->AddViewerStrings(acLabel, kStrings);
        }
    }
}

// Takes ownership of the child and answers its slot. On failure the child is deleted, so the
// caller must not touch it after -1.
int NiUnionBV::AddBoundingVolume(NiBoundingVolume* pkChild)
{
    if (!pkChild)
        return -1;
    size_t stSize = m_kBoundingVolumes.GetSize();
    size_t stFree = stSize;
    for (size_t i = 0; i < stSize; ++i) {
        NiBoundingVolume* pkSlot = m_kBoundingVolumes.GetAt(i);
        // The search goes on past the first gap, since the child may sit in a later slot; storing
        // it twice would delete it twice.
        if (pkSlot == pkChild)
            return static_cast<int>(i);
        if (!pkSlot && stFree == stSize)
            stFree = i;
    }
    if (!m_kBoundingVolumes.SetAt(stFree, pkChild)) {
        delete pkChild;
        return -1;
    }
    return static_cast<int>(stFree);
}

void NiUnionBV::RemoveBoundingVolume(NiBoundingVolume* pkChild)
{
    if (!pkChild)
        return;
    for (size_t i = 0; i < m_kBoundingVolumes.GetSize(); ++i) {
        if (m_kBoundingVolumes.GetAt(i) == pkChild) {
            // A volume that is not in this union is left alone. AddBoundingVolume refuses
            // duplicates, so the first match is enough.
            delete m_kBoundingVolumes.RemoveAt(i);
            return;
        }
    }
}

void NiUnionBV::RemoveAllBoundingVolumes()
{
    for (size_t i = 0; i < m_kBoundingVolumes.GetSize(); ++i)
        delete m_kBoundingVolumes.GetAt(i);
    // The slots still hold the deleted pointers until this clears them.
    m_kBoundingVolumes.RemoveAll();
}

// A union is returned even when the stream has failed, so the caller has to check the stream; the
// caller owns the result.
NiBoundingVolume* NiUnionBV::CreateFromStream(NiObjectStream& kStream)
{
    NiUnionBV* pkUnion = new NiUnionBV;
    try {
        pkUnion->LoadBinary(kStream);
    } catch (...) {
        delete pkUnion;
        throw;
    }
    return pkUnion;
}
