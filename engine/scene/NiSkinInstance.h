#pragma once
// One use of a skin: the skin data and (for hardware skinning) its partition, the root parent
// (the node whose space the skin data's root-parent-to-skin transform starts from) and the
// scene objects that are the bones, one per bone of the skin data. Root parent and bones are
// plain pointers into the scene graph that owns them.
//
// The renderer keeps its per-frame results here: the frame stamp of the last bone-matrix
// computation, the bone-matrix array with its capacity (in bones) and kind, and the
// skin-to-world matrix. It allocates both with NiAllocBytes and frees them when told to purge
// the instance (PurgeSkinInstance, which the destructor calls); what is left then is freed
// here.
//
// Software skinning (Deform) moves vertices from skin space into the skinned geometry's model
// space through each bone's current world transform:
//   world-to-skin = root-parent-to-skin x inverse(root parent's world transform)
//   bone matrix b = world-to-skin x bone b's world transform x bone b's skin-to-bone transform
//   v' = sum over the bones weighting v of weight x (bone matrix b applied to v)
// Normals, binormals and tangents take the bones' rotations only and are made unit again.

#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiTransform.h"

#include <cstdint>

class NiAVObject;
class NiBoundSphere;

NI_DECLARE_HANDLE(NiSkinInstance);

class NiSkinInstance : public NiObject
{
    NI_DECLARE_CLASS(NiSkinInstance);

public:
    // The kind the renderer's bone matrices have after a purge (4 x 4 matrices).
    static constexpr uint32_t DEFAULT_MATRIX_KIND = 4;

    NiSkinInstance();
    // A bone array of the skin data's bone count, copied from ppkBones when given (else empty
    // slots to be filled with SetBone).
    NiSkinInstance(NiSkinData* pkSkinData, NiAVObject* pkRootParent, NiAVObject* const* ppkBones = nullptr);
    ~NiSkinInstance() override;

    NiSkinData* GetSkinData() const { return m_spSkinData; }
    // Replaces the data; the bone array is resized to its bone count (new slots empty).
    void SetSkinData(NiSkinData* pkSkinData);
    NiSkinPartition* GetSkinPartition() const { return m_spSkinPartition; }
    void SetSkinPartition(NiSkinPartition* pkPartition) { m_spSkinPartition = pkPartition; }
    NiAVObject* GetRootParent() const { return m_pkRootParent; }
    void SetRootParent(NiAVObject* pkRootParent) { m_pkRootParent = pkRootParent; }

    unsigned int GetBoneCount() const { return m_uiBoneCount; }
    NiAVObject* const* GetBones() const { return m_ppkBones; }
    // Null past the count.
    NiAVObject* GetBone(unsigned int uiIndex) const { return uiIndex < m_uiBoneCount ? m_ppkBones[uiIndex] : nullptr; }
    // False past the count.
    bool SetBone(unsigned int uiIndex, NiAVObject* pkBone);

    // The renderer's fields.
    uint32_t GetFrameID() const { return m_uiFrameID; }
    void SetFrameID(uint32_t uiFrameID) { m_uiFrameID = uiFrameID; }
    uint32_t GetBoneMatrixCapacity() const { return m_uiBoneMatrixCapacity; }
    uint32_t GetMatrixKind() const { return m_uiMatrixKind; }
    void* GetBoneMatrices() const { return m_pvBoneMatrices; }
    // Takes the array over (NiAllocBytes), freeing the old one when it is another.
    void SetBoneMatrices(void* pvMatrices, uint32_t uiCapacity, uint32_t uiKind);
    void* GetSkinToWorldMatrix() const { return m_pvSkinToWorldMatrix; }
    void SetSkinToWorldMatrix(void* pvMatrix);
    // Frees both and resets the stamp, the capacity and the kind.
    void FreeRendererData();

    // Whether root parent and every bone are set.
    bool IsComplete() const;
    // world-to-skin (see the top of this file); identity-based without a root parent.
    NiTransform GetWorldToSkin() const;
    // The transform that takes skin space into the geometry's model space for bone b; false
    // without data or bone.
    bool GetBoneMatrix(unsigned int uiBone, const NiTransform& kWorldToSkin, NiTransform& kMatrix) const;

    // Writes the deformed vectors of the first uiVertexCount vertices to the destinations that
    // are non-null, one vector (three floats) every uiStride bytes. pkNormals holds the
    // normals and, when binormal or tangent destinations are given, the binormals and tangents
    // after them (uiVertexCount each). Weights naming a vertex past the count, bones that are
    // not set and an incomplete instance are skipped (an incomplete one writes nothing and
    // answers false).
    bool Deform(const NiPoint3* pkPositions, const NiPoint3* pkNormals, unsigned int uiVertexCount,
                void* pvDstPositions, void* pvDstNormals, void* pvDstBinormals, void* pvDstTangents,
                unsigned int uiStride) const;

    // The sphere around every bone's bound in world space; false (and nothing written) when no
    // bone has a bound.
    bool ComputeWorldBound(NiBoundSphere& kBound) const;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    // The bones must match the skin data's bone count; the partition's bones must be bones of
    // the skin data.
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // Data and partition (both or neither, equal), bone counts, and bones and root parent
    // present in the same places.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    // The copy's root parent and bones become the copies of this one's where those were copied.
    void FixupCopy(NiCopyContext& kContext) override;

    // Data and partition are shared; root parent and bones point at the same objects until
    // FixupCopy.
    void CopyMembers(NiSkinInstance* pkDest, NiCopyContext& kContext);

protected:
    // Resizes the bone array (raises std::bad_alloc when no storage can be had).
    void ResizeBones(unsigned int uiCount);

    NiSkinDataPtr m_spSkinData;
    NiSkinPartitionPtr m_spSkinPartition;
    NiAVObject* m_pkRootParent;
    NiAVObject** m_ppkBones;
    unsigned int m_uiBoneCount;

    uint32_t m_uiFrameID;
    uint32_t m_uiBoneMatrixCapacity;
    uint32_t m_uiMatrixKind;
    void* m_pvBoneMatrices;
    void* m_pvSkinToWorldMatrix;
};
