#pragma once
// A skin cut into partitions that the renderer can draw with a small palette of bone matrices
// each. A partition lists the bones it uses (indices into the skin data's bones), and for each
// of its vertices: the geometry vertex it stands for (vertex map), its blend weights (bones per
// vertex of them) and the palette slots of those bones (bone palette; absent when vertex v
// uses the partition's bones in order). Its triangles are a list (three partition-vertex
// indices each) or, when it has strips, the strips' indices one after the other.
//
// Arrays are NiAllocGeometryArray blocks owned by the partition; the partition array comes
// from new[] and is taken over by SetPartitions. The renderer hangs its buffers on each
// partition and is told when the skin partition goes.

#include "engine/system/NiMemory.h"
#include "engine/system/NiObject.h"

#include <cstdint>

class NiDX9GeometryBufferSet;

NI_DECLARE_HANDLE(NiSkinPartition);

class NiSkinPartition : public NiObject
{
    NI_DECLARE_CLASS(NiSkinPartition);

public:
    static constexpr uint16_t MAX_BONES_PER_VERTEX = 4;

    class Partition : public NiMemObject
    {
    public:
        Partition() = default;
        ~Partition();
        Partition(const Partition&) = delete;
        Partition& operator=(const Partition&) = delete;

        // Indices in the triangle list: the strip lengths' sum with strips, else three per
        // triangle.
        unsigned int GetIndexCount() const;
        bool HasStrips() const { return m_usStrips != 0; }
        // Frees every array and zeroes the counts (the buffers stay the renderer's).
        void FreeArrays();
        // The arrays agree with the counts and with each other, and every bone index is
        // below uiSkinBones (no limit for 0xFFFFFFFF).
        bool IsConsistent(unsigned int uiSkinBones = 0xFFFFFFFFu) const;

        uint16_t* m_pusBones = nullptr;
        float* m_pfWeights = nullptr;
        uint16_t* m_pusVertexMap = nullptr;
        uint8_t* m_pucBonePalette = nullptr;
        uint16_t* m_pusTriList = nullptr;
        uint16_t* m_pusStripLengths = nullptr;
        uint16_t m_usVertices = 0;
        uint16_t m_usTriangles = 0;
        uint16_t m_usBones = 0;
        uint16_t m_usStrips = 0;
        uint16_t m_usBonesPerVertex = 0;
        NiDX9GeometryBufferSet* m_pkBuffData = nullptr;
    };

    NiSkinPartition();
    ~NiSkinPartition() override;

    unsigned int GetPartitionCount() const { return m_uiPartitions; }
    Partition* GetPartitions() const { return m_pkPartitions; }
    // Takes the array over (from new[]), dropping the old partitions.
    void SetPartitions(unsigned int uiPartitions, Partition* pkPartitions);

    // Every partition's vertex map names a vertex below the count.
    bool VerticesFit(unsigned int uiVertexCount) const;
    // Every partition's bone list names a bone below the count.
    bool BonesFit(unsigned int uiSkinBones) const;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiSkinPartition* pkDest, NiCopyContext& kContext);

protected:
    void FreePartitions();

    unsigned int m_uiPartitions;
    Partition* m_pkPartitions;
};
