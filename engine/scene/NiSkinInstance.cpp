/*
 * Ties skin data to the scene objects that serve as its bones and blends vertices by those bones'
 * world transforms into caller buffers. The bone array takes its length from the skin data, so the
 * data is set first and the slots are filled afterwards. Deform obtains world-to-skin once, asks
 * GetBoneMatrix for each bone and adds up weighted results. Loading has two stages: LoadBinary
 * takes in link ids, and ResolveLinks turns them into pointers in the order SaveBinary wrote them.
 * Copying has two stages as well: CopyMembers repeats the pointers, then FixupCopy redirects them
 * to copied objects.
 */
#include "engine/scene/NiSkinInstance.h"

#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"

#include <cstring>

NI_DEFINE_CLASS(NiSkinInstance, NiObject)

[[maybe_unused]] static const bool g_bNiSkinInstanceUnit = NiSceneLibraryRegister();

namespace {

// Destinations are written a vector at a time at any stride, so they are reached bytewise.
NiPoint3 SkinInstanceLoad(const void* pvBase, size_t stOffset)
{
    NiPoint3 kValue;
    // memcpy makes no alignment demand on the address, so a stride that is not a multiple of a
    // float's size still works, where reading through a cast NiPoint3 pointer would not be valid.
    memcpy(&kValue, static_cast<const char*>(pvBase) + stOffset, sizeof(kValue));
    return kValue;
}

void SkinInstanceStore(void* pvBase, size_t stOffset, const NiPoint3& kValue)
{
    memcpy(static_cast<char*>(pvBase) + stOffset, &kValue, sizeof(kValue));
}

// A null base makes this a no-op, which lets Deform call it for every destination without testing
// first. Only the bytes of one vector are touched per stride, so other attributes interleaved in
// the same vertex buffer keep their contents.
void SkinInstanceZero(void* pvBase, unsigned int uiCount, unsigned int uiStride)
{
    for (unsigned int i = 0; pvBase && i < uiCount; ++i)
        SkinInstanceStore(pvBase, size_t(i) * uiStride, NiPoint3::ZERO);
}

void SkinInstanceNormalize(void* pvBase, unsigned int uiCount, unsigned int uiStride)
{
    for (unsigned int i = 0; pvBase && i < uiCount; ++i) {
        NiPoint3 kValue = SkinInstanceLoad(pvBase, size_t(i) * uiStride);
        kValue.Normalize();
        SkinInstanceStore(pvBase, size_t(i) * uiStride, kValue);
    }
}

void SkinInstanceAccumulate(void* pvBase, size_t stOffset, const NiPoint3& kAdd)
{
    // Reads, adds and writes back, so the slot must hold a defined value beforehand; Deform zeroes
    // its destinations for this reason.
    SkinInstanceStore(pvBase, stOffset, SkinInstanceLoad(pvBase, stOffset) + kAdd);
}

} // namespace

NiSkinInstance::NiSkinInstance()
    : m_pkRootParent(nullptr), m_ppkBones(nullptr), m_uiBoneCount(0), m_uiFrameID(0), m_uiBoneMatrixCapacity(0),
      m_uiMatrixKind(DEFAULT_MATRIX_KIND), m_pvBoneMatrices(nullptr), m_pvSkinToWorldMatrix(nullptr)
{
}

// Delegating to the default constructor gives every pointer a defined value before SetSkinData
// resizes the array. It also means that if the resize throws, the object already counts as
// constructed and its destructor runs.
NiSkinInstance::NiSkinInstance(NiSkinData* pkSkinData, NiAVObject* pkRootParent, NiAVObject* const* ppkBones)
    : NiSkinInstance()
{
    m_pkRootParent = pkRootParent;
    SetSkinData(pkSkinData);
    // The loop is bounded by the count SetSkinData just took from the data, so ppkBones must hold
    // at least that many entries.
    for (unsigned int i = 0; ppkBones && i < m_uiBoneCount; ++i)
        m_ppkBones[i] = ppkBones[i];
}

NiSkinInstance::~NiSkinInstance()
{
    // The renderer is told while the matrix pointers are still in place; FreeRendererData then
    // releases whatever it left. Only the array of bone pointers is freed at the end, not the
    // bones, which the scene graph owns.
    NiRenderer::PurgeSkinInstance(this);
    FreeRendererData();
    NiFreeBytes(m_ppkBones);
}

void NiSkinInstance::ResizeBones(unsigned int uiCount)
{
    if (uiCount == m_uiBoneCount)
        return;
    // The new array is filled completely before the old one is released, because the kept entries
    // are read from it. A failed allocation therefore leaves the old array and count as they were.
    // Growing from 3 to 5 keeps slots 0 to 2 and makes 3 and 4 null; shrinking from 5 to 3 drops
    // the last two.
    NiAVObject** ppkBones = nullptr;
    if (uiCount > 0) {
        ppkBones = NiAllocGeometryArray<NiAVObject*>(uiCount);
        if (!ppkBones)
            throw std::bad_alloc();
        for (unsigned int i = 0; i < uiCount; ++i)
            ppkBones[i] = i < m_uiBoneCount ? m_ppkBones[i] : nullptr;
    }
    NiFreeBytes(m_ppkBones);
    m_ppkBones = ppkBones;
    m_uiBoneCount = uiCount;
}

void NiSkinInstance::SetSkinData(NiSkinData* pkSkinData)
{
    m_spSkinData = pkSkinData;
    ResizeBones(pkSkinData ? pkSkinData->GetBoneCount() : 0);
}

bool NiSkinInstance::SetBone(unsigned int uiIndex, NiAVObject* pkBone)
{
    if (uiIndex >= m_uiBoneCount)
        return false;
    m_ppkBones[uiIndex] = pkBone;
    return true;
}

void NiSkinInstance::SetBoneMatrices(void* pvMatrices, uint32_t uiCapacity, uint32_t uiKind)
{
    // Handing back the array already held only updates capacity and kind; freeing it here would
    // leave the member pointing at released memory.
    if (m_pvBoneMatrices != pvMatrices)
        NiFreeBytes(m_pvBoneMatrices);
    m_pvBoneMatrices = pvMatrices;
    m_uiBoneMatrixCapacity = pvMatrices ? uiCapacity : 0;
    m_uiMatrixKind = uiKind;
}

void NiSkinInstance::SetSkinToWorldMatrix(void* pvMatrix)
{
    if (m_pvSkinToWorldMatrix != pvMatrix)
        NiFreeBytes(m_pvSkinToWorldMatrix);
    m_pvSkinToWorldMatrix = pvMatrix;
}

void NiSkinInstance::FreeRendererData()
{
    NiFreeBytes(m_pvBoneMatrices);
    NiFreeBytes(m_pvSkinToWorldMatrix);
    m_pvBoneMatrices = nullptr;
    m_pvSkinToWorldMatrix = nullptr;
    // Stamp, capacity and kind describe the freed blocks, so they go back to the constructor's
    // values together with the pointers.
    m_uiFrameID = 0;
    m_uiBoneMatrixCapacity = 0;
    m_uiMatrixKind = DEFAULT_MATRIX_KIND;
}

bool NiSkinInstance::IsComplete() const
{
    // The count is compared again because ResolveLinks accepts a bone list of any length when
    // there is no skin data. A skin partition is not required.
    if (!m_spSkinData || !m_pkRootParent || m_uiBoneCount != m_spSkinData->GetBoneCount())
        return false;
    for (unsigned int i = 0; i < m_uiBoneCount; ++i) {
        if (!m_ppkBones[i])
            return false;
    }
    return true;
}

NiTransform NiSkinInstance::GetWorldToSkin() const
{
    NiTransform kRootToSkin = m_spSkinData ? m_spSkinData->GetRootParentToSkin() : NiTransform();
    // A world scale of zero has no inverse, so the root parent's transform is left out in that
    // case, just as when there is no root parent.
    if (!m_pkRootParent || m_pkRootParent->GetWorldScale() == 0.0f)
        return kRootToSkin;
    return kRootToSkin * m_pkRootParent->GetWorldTransform().Inverse();
}

bool NiSkinInstance::GetBoneMatrix(unsigned int uiBone, const NiTransform& kWorldToSkin, NiTransform& kMatrix) const
{
    if (!m_spSkinData || uiBone >= m_uiBoneCount || uiBone >= m_spSkinData->GetBoneCount() || !m_ppkBones[uiBone])
        return false;
    // The product applies from right to left: skin space to bone space, bone space to world, world
    // back to skin. The caller passes world-to-skin in so that the inverse is worked out once and
    // not per bone. kMatrix is untouched when the answer is false.
    kMatrix =
        kWorldToSkin * m_ppkBones[uiBone]->GetWorldTransform() * m_spSkinData->GetBoneData()[uiBone].m_kSkinToBone;
    return true;
}

bool NiSkinInstance::Deform(const NiPoint3* pkPositions, const NiPoint3* pkNormals, unsigned int uiVertexCount,
                            void* pvDstPositions, void* pvDstNormals, void* pvDstBinormals, void* pvDstTangents,
                            unsigned int uiStride) const
{
    if (!IsComplete())
        return false;
    // A destination without source vectors is dropped here, so the loops below need to test only
    // the destinations. Binormals and tangents go with the normals because all three are read from
    // pkNormals.
    if (!pkPositions)
        pvDstPositions = nullptr;
    if (!pkNormals)
        pvDstNormals = pvDstBinormals = pvDstTangents = nullptr;
    // Clearing comes before any source is read, so a destination must not overlap the source
    // arrays. A vertex that no weight names stays at zero.
    SkinInstanceZero(pvDstPositions, uiVertexCount, uiStride);
    SkinInstanceZero(pvDstNormals, uiVertexCount, uiStride);
    SkinInstanceZero(pvDstBinormals, uiVertexCount, uiStride);
    SkinInstanceZero(pvDstTangents, uiVertexCount, uiStride);

    NiTransform kWorldToSkin = GetWorldToSkin();
    const NiSkinData::BoneData* pkBones = m_spSkinData->GetBoneData();
    for (unsigned int b = 0; b < m_uiBoneCount; ++b) {
        NiTransform kMatrix;
        if (!GetBoneMatrix(b, kWorldToSkin, kMatrix))
            continue;
        const NiSkinData::BoneData& kBone = pkBones[b];
        // The weights are stored per bone, so one vertex gathers its result over several passes of
        // the outer loop. With weight 0.75 on a bone that puts x at 4 and 0.25 on one that puts it
        // at 8, x grows to 3 and then to 5. Weights are used as they are, so a sum other than 1
        // scales the position.
        for (unsigned int w = 0; kBone.m_pkBoneVertData && w < kBone.m_usVerts; ++w) {
            unsigned int v = kBone.m_pkBoneVertData[w].m_usVert;
            float fWeight = kBone.m_pkBoneVertData[w].m_fWeight;
            if (v >= uiVertexCount)
                continue;
            size_t stOffset = size_t(v) * uiStride;
            if (pvDstPositions)
                SkinInstanceAccumulate(pvDstPositions, stOffset, (kMatrix * pkPositions[v]) * fWeight);
            if (pvDstNormals)
                SkinInstanceAccumulate(pvDstNormals, stOffset, (kMatrix.m_Rotate * pkNormals[v]) * fWeight);
            // Binormals follow all the normals and tangents follow all the binormals. With 100
            // vertices, vertex 7 has its normal at index 7, its binormal at 107 and its tangent at
            // 207.
            if (pvDstBinormals) {
                SkinInstanceAccumulate(pvDstBinormals, stOffset,
                                       (kMatrix.m_Rotate * pkNormals[uiVertexCount + v]) * fWeight);
            }
            if (pvDstTangents) {
                SkinInstanceAccumulate(pvDstTangents, stOffset,
                                       (kMatrix.m_Rotate * pkNormals[2 * size_t(uiVertexCount) + v]) * fWeight);
            }
        }
    }
    // Blending shortens directions: half of (1,0,0) plus half of (0,1,0) is (0.5,0.5,0), about
    // 0.71 long. This has to wait until every bone has added its share.
    SkinInstanceNormalize(pvDstNormals, uiVertexCount, uiStride);
    SkinInstanceNormalize(pvDstBinormals, uiVertexCount, uiStride);
    SkinInstanceNormalize(pvDstTangents, uiVertexCount, uiStride);
    return true;
}

bool NiSkinInstance::ComputeWorldBound(NiBoundSphere& kBound) const
{
    if (!m_spSkinData)
        return false;
    bool bFound = false;
    NiBoundSphere kResult;
    // Unlike Deform, this accepts an instance with empty slots or a differing count, so the
    // smaller count keeps both arrays in range.
    unsigned int uiBones = m_uiBoneCount < m_spSkinData->GetBoneCount() ? m_uiBoneCount : m_spSkinData->GetBoneCount();
    for (unsigned int b = 0; b < uiBones; ++b) {
        const NiAVObject* pkBone = m_ppkBones[b];
        const NiBoundSphere& kBoneBound = m_spSkinData->GetBoneData()[b].m_kBound;
        if (!pkBone || kBoneBound.m_fRadius <= 0.0f)
            continue;
        const NiTransform& kWorld = pkBone->GetWorldTransform();
        // The radius grows with the bone's world scale: a radius of 2 under a scale of 3 becomes
        // 6.
        NiBoundSphere kWorldBound(kWorld * kBoneBound.m_kCenter, kWorld.m_fScale * kBoneBound.m_fRadius);
        if (bFound) {
            kResult.Merge(kWorldBound);
        } else {
            // The first usable bound is assigned, not merged, so the default sphere has no
            // influence on the result.
            kResult = kWorldBound;
            bFound = true;
        }
    }
    if (bFound)
        kBound = kResult;
    return bFound;
}

// Stream

NiObject* NiSkinInstance::CreateCopy(NiCopyContext& kContext)
{
    NiSkinInstance* pkCopy = new NiSkinInstance;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSkinInstance::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    // Three single ids and then the counted bone list, matching SaveBinary field for field; a
    // change to one needs the same change in the other and in ResolveLinks.
    kStream.ReadLinkId();
    kStream.ReadLinkId();
    kStream.ReadLinkId();
    kStream.ReadLinkIdList();
}

void NiSkinInstance::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    m_spSkinData = kStream.ReadObjectLinkAs<NiSkinData>();
    m_spSkinPartition = kStream.ReadObjectLinkAs<NiSkinPartition>();
    m_pkRootParent = kStream.ReadObjectLinkAs<NiAVObject>();
    unsigned int uiBones = kStream.ReadLinkCount();
    if (kStream.HasFailed())
        return;
    // The data's records are read before any link is resolved, so its bone count is known.
    if ((m_spSkinData && uiBones != m_spSkinData->GetBoneCount()) ||
        (m_spSkinData && m_spSkinPartition && !m_spSkinPartition->BonesFit(m_spSkinData->GetBoneCount()))) {
        kStream.SetFailed();
        return;
    }
    ResizeBones(uiBones);
    for (unsigned int i = 0; i < uiBones && !kStream.HasFailed(); ++i)
        m_ppkBones[i] = kStream.ReadObjectLinkAs<NiAVObject>();
}

bool NiSkinInstance::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiObject::RegisterForSave(kStream))
        return false;
    if (m_spSkinData)
        m_spSkinData->RegisterForSave(kStream);
    if (m_spSkinPartition)
        m_spSkinPartition->RegisterForSave(kStream);
    // The bones live in the scene graph; they are registered too so that saving a part of a
    // scene keeps the links (an object registered already is left alone).
    if (m_pkRootParent)
        m_pkRootParent->RegisterForSave(kStream);
    for (unsigned int i = 0; i < m_uiBoneCount; ++i) {
        if (m_ppkBones[i])
            m_ppkBones[i]->RegisterForSave(kStream);
    }
    return true;
}

void NiSkinInstance::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.WriteLinkId(m_spSkinData);
    kStream.WriteLinkId(m_spSkinPartition);
    kStream.WriteLinkId(m_pkRootParent);
    kStream.Write(static_cast<uint32_t>(m_uiBoneCount));
    // Empty slots are written too, since a bone's position in the list is its index in the skin
    // data.
    for (unsigned int i = 0; i < m_uiBoneCount; ++i)
        kStream.WriteLinkId(m_ppkBones[i]);
}

bool NiSkinInstance::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiSkinInstance* pkSkin = static_cast<const NiSkinInstance*>(pkOther);
    // The leading negations turn the pointers into present or absent, so the deeper comparison
    // runs only when both sides have the object.
    if (!m_spSkinData != !pkSkin->m_spSkinData || (m_spSkinData && !m_spSkinData->IsEqual(pkSkin->m_spSkinData)))
        return false;
    if (!m_spSkinPartition != !pkSkin->m_spSkinPartition ||
        (m_spSkinPartition && !m_spSkinPartition->IsEqual(pkSkin->m_spSkinPartition)))
        return false;
    if (pkSkin->m_uiBoneCount != m_uiBoneCount || !m_pkRootParent != !pkSkin->m_pkRootParent)
        return false;
    // Bones are compared by presence alone, so instances bound to different scene objects can
    // still be equal.
    for (unsigned int i = 0; i < m_uiBoneCount; ++i) {
        if (!m_ppkBones[i] != !pkSkin->m_ppkBones[i])
            return false;
    }
    return true;
}

void NiSkinInstance::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSkinInstance"));
    kStrings.Append(NiMakeFieldStringPointer("m_spSkinData", m_spSkinData.Get()));
    kStrings.Append(NiMakeFieldStringPointer("m_spSkinPartition", m_spSkinPartition.Get()));
    kStrings.Append(NiMakeFieldStringPointer("m_pkRootParent", m_pkRootParent));
    kStrings.Append(NiMakeFieldStringUInt("Bones", m_uiBoneCount));
    kStrings.Append(NiMakeFieldStringUInt("m_uiFrameID", m_uiFrameID));
}

// The renderer's stamp and matrix blocks are left out on purpose of ownership: each instance frees
// its own, and a shared pointer would be freed twice.
void NiSkinInstance::CopyMembers(NiSkinInstance* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    pkDest->m_spSkinData = m_spSkinData;
    pkDest->m_spSkinPartition = m_spSkinPartition;
    pkDest->m_pkRootParent = m_pkRootParent;
    pkDest->ResizeBones(m_uiBoneCount);
    for (unsigned int i = 0; i < m_uiBoneCount; ++i)
        pkDest->m_ppkBones[i] = m_ppkBones[i];
}

void NiSkinInstance::FixupCopy(NiCopyContext& kContext)
{
    NiObject::FixupCopy(kContext);
    NiObject* pkCopy = nullptr;
    // This runs on the source object, which looks up its own copy in the context and patches that
    // one.
    if (!kContext.GetCopy(this, pkCopy) || !pkCopy)
        return;
    NiSkinInstance* pkSkinCopy = static_cast<NiSkinInstance*>(pkCopy);
    NiObject* pkTarget = nullptr;
    if (m_pkRootParent && kContext.GetCopy(m_pkRootParent, pkTarget) && pkTarget)
        pkSkinCopy->m_pkRootParent = static_cast<NiAVObject*>(pkTarget);
    for (unsigned int i = 0; i < m_uiBoneCount && i < pkSkinCopy->m_uiBoneCount; ++i) {
        // Cleared for each bone so that a result from the previous lookup cannot be taken for this
        // one. A bone that was not copied keeps pointing at the original object, so copying a skin
        // without its skeleton leaves it following the same bones.
        pkTarget = nullptr;
        if (m_ppkBones[i] && kContext.GetCopy(m_ppkBones[i], pkTarget) && pkTarget)
            pkSkinCopy->m_ppkBones[i] = static_cast<NiAVObject*>(pkTarget);
    }
}
