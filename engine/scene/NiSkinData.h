#pragma once
// The bind data of a skin: for each bone, the transform from skin space (the skinned
// geometry's model space) to the bone's space, the bone's bound in its own space and the
// vertices it moves with their weights; and the transform from the root parent's space to skin
// space.
//
// The bone array comes from new[] (BoneData is an engine object); each bone's weights are an
// NiAllocGeometryArray block. The constructor takes the bone array over. The weights can be
// freed once a renderer has packed them into its own buffers (FreeBoneVertData).

#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiTransform.h"

#include <cstdint>

class NiPoint3;

NI_DECLARE_HANDLE(NiSkinData);

class NiSkinData : public NiObject
{
    NI_DECLARE_CLASS(NiSkinData);

public:
    // One vertex a bone moves and the bone's share of it.
    struct BoneVertData
    {
        uint16_t m_usVert = 0;
        float m_fWeight = 0.0f;

        bool operator==(const BoneVertData& kOther) const
        {
            return m_usVert == kOther.m_usVert && m_fWeight == kOther.m_fWeight;
        }
    };

    class BoneData : public NiMemObject
    {
    public:
        BoneData() = default;
        ~BoneData();
        BoneData(const BoneData&) = delete;
        BoneData& operator=(const BoneData&) = delete;

        // Takes the weights over (an NiAllocGeometryArray block), freeing the old ones.
        void SetVertData(uint16_t usVerts, BoneVertData* pkVertData);

        NiTransform m_kSkinToBone;
        NiBoundSphere m_kBound;
        BoneVertData* m_pkBoneVertData = nullptr;
        uint16_t m_usVerts = 0;
    };

    NiSkinData();
    // Takes the bone array over. With a vertex array, each bone's bound is computed from the
    // vertices it weights (weights past uiVertexCount are left out).
    NiSkinData(unsigned int uiBones, BoneData* pkBoneData, const NiTransform& kRootParentToSkin,
               const NiPoint3* pkVertices = nullptr, unsigned int uiVertexCount = 0xFFFF);
    ~NiSkinData() override;

    unsigned int GetBoneCount() const { return m_uiBones; }
    BoneData* GetBoneData() const { return m_pkBoneData; }
    const NiTransform& GetRootParentToSkin() const { return m_kRootParentToSkin; }
    void SetRootParentToSkin(const NiTransform& kTransform) { m_kRootParentToSkin = kTransform; }

    // Each bone's bound: the sphere around its weighted vertices in bone space (radius 0 for a
    // bone without any).
    void ComputeBoneBounds(const NiPoint3* pkVertices, unsigned int uiVertexCount);
    // Frees every bone's weights.
    void FreeBoneVertData();
    // Whether any bone still has weights.
    bool HasBoneVertData() const;
    // Whether every weight names a vertex below the count.
    bool WeightsFit(unsigned int uiVertexCount) const;
    // The same for data a stream has just loaded (the check after linking), answered from the
    // largest vertex index the load met while it decoded the weights, without reading them again.
    // Data that was not loaded, or whose weights were freed or copied in through the data since,
    // is answered by WeightsFit; weights written straight into the bone array after a load are
    // not seen.
    bool LoadedWeightsFit(unsigned int uiVertexCount) const;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiSkinData* pkDest, NiCopyContext& kContext);

protected:
    void FreeBones();

    // No vertex count found by a load (see LoadedWeightsFit).
    static constexpr unsigned int NO_LOADED_VERTEX_BOUND = ~0u;

    unsigned int m_uiBones;
    BoneData* m_pkBoneData;
    NiTransform m_kRootParentToSkin;
    // Set by LoadBinary: every weight it read names a vertex below this (0 without weights).
    unsigned int m_uiLoadedVertexBound;
};
