#pragma once
// The model data of a geometry: the vertex arrays (positions, normals, colours, texture
// coordinates), their bound, and the state the renderer keeps about them.
//
// Arrays: positions and normals are NiPoint3 per vertex; with binormals and tangents (NBT)
// the normal array holds the normals, then the binormals, then the tangents, vertex count
// each. Colours are NiColorA per vertex. Texture coordinates are NiPoint2 per vertex and set,
// set i starting at i x vertex count. Every array is optional (null). The data owns its
// arrays; they come from the engine's byte allocator (NiAllocGeometryArray) and are given
// back with NiFreeBytes. Constructors and Replace take arrays over.
//
// Dirty flags (16 bits): the low twelve bits say which arrays changed since the renderer last
// packed them (bit 0 positions, 1 normals, 2 colours, 3 texture coordinates, 4 connectivity);
// the top four hold the consistency: 0 mutable (may change now and then), 0x4 static (never
// changes once packed), 0x8 volatile (changes every frame; the renderer rewrites a fresh
// buffer for it).
//
// Keep flags say which arrays the data keeps once a static geometry has been packed into
// renderer buffers; the others may be freed then.

#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPoint2.h"
#include "engine/system/NiPoint3.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The renderer's buffers for one data (or one skin partition, or one screen texture); the
// renderer makes and frees them.
class NiDX9GeometryBufferSet;

// An array of count elements from the engine's byte allocator; null for a count of 0, a
// count whose size overflows, or a failed allocation. Nothing is constructed: the element
// types are plain values.
template <class T> T* NiAllocGeometryArray(size_t stCount)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>, "plain vertex data");
    if (stCount == 0 || stCount > SIZE_MAX / sizeof(T))
        return nullptr;
    return static_cast<T*>(NiAllocBytes(stCount * sizeof(T)));
}

// A copy of an array in a new NiAllocGeometryArray block; null for a null source or count 0.
// Raises std::bad_alloc when no storage can be had (the copy operations of objects do).
template <class T> T* NiCopyGeometryArray(const T* pkSource, size_t stCount)
{
    if (!pkSource || stCount == 0)
        return nullptr;
    T* pkCopy = NiAllocGeometryArray<T>(stCount);
    if (!pkCopy)
        throw std::bad_alloc();
    for (size_t i = 0; i < stCount; ++i)
        pkCopy[i] = pkSource[i];
    return pkCopy;
}

// Reads count elements of a plain array from a record into a new NiAllocGeometryArray block.
// The count is checked against what is left of the record before anything is allocated; a
// short record or a failed allocation fails the load and answers null. Count 0 answers null.
template <class T> T* NiLoadGeometryArray(NiObjectStream& kStream, size_t stCount)
{
    if (stCount == 0 || kStream.HasFailed())
        return nullptr;
    if (stCount > kStream.GetRecordBytesLeft() / sizeof(T)) {
        kStream.SetFailed();
        return nullptr;
    }
    T* pkArray = NiAllocGeometryArray<T>(stCount);
    if (!pkArray) {
        kStream.SetFailed();
        return nullptr;
    }
    bool bRead;
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, float>) {
        bRead = kStream.ReadArray(pkArray, static_cast<unsigned int>(stCount));
    } else {
        static_assert(sizeof(T) % sizeof(float) == 0, "an array of float tuples");
        bRead = kStream.ReadArray(reinterpret_cast<float*>(pkArray),
                                  static_cast<unsigned int>(stCount * (sizeof(T) / sizeof(float))));
    }
    if (!bRead) {
        NiFreeBytes(pkArray);
        return nullptr;
    }
    return pkArray;
}

template <class T> void NiSaveGeometryArray(NiObjectStream& kStream, const T* pkArray, size_t stCount)
{
    if (!pkArray || stCount == 0)
        return;
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, float>) {
        kStream.WriteArray(pkArray, static_cast<unsigned int>(stCount));
    } else {
        kStream.WriteArray(reinterpret_cast<const float*>(pkArray),
                           static_cast<unsigned int>(stCount * (sizeof(T) / sizeof(float))));
    }
}

// Both null, or both present with equal bytes.
template <class T> bool NiGeometryArraysEqual(const T* pkA, const T* pkB, size_t stCount)
{
    if (!pkA || !pkB)
        return !pkA == !pkB;
    for (size_t i = 0; i < stCount; ++i) {
        if (!(pkA[i] == pkB[i]))
            return false;
    }
    return true;
}

NI_DECLARE_HANDLE(NiGeometryData);

class NiGeometryData : public NiObject
{
    NI_DECLARE_CLASS(NiGeometryData);

public:
    // Dirty flags.
    static constexpr uint16_t VERTEX_MASK = 0x0001;
    static constexpr uint16_t NORMAL_MASK = 0x0002;
    static constexpr uint16_t COLOR_MASK = 0x0004;
    static constexpr uint16_t TEXTURE_MASK = 0x0008;
    static constexpr uint16_t CONNECTIVITY_MASK = 0x0010;
    static constexpr uint16_t DIRTY_MASK = 0x0FFF;
    static constexpr uint16_t CONSISTENCY_MASK = 0xF000;

    enum Consistency : uint16_t
    {
        MUTABLE = 0x0000,
        STATIC = 0x4000,
        VOLATILE = 0x8000
    };

    // Keep flags.
    static constexpr uint8_t KEEP_XYZ = 0x01;
    static constexpr uint8_t KEEP_NORM = 0x02;
    static constexpr uint8_t KEEP_COLOR = 0x04;
    static constexpr uint8_t KEEP_UV = 0x08;
    static constexpr uint8_t KEEP_INDICES = 0x10;
    static constexpr uint8_t KEEP_BONEDATA = 0x20;
    static constexpr uint8_t KEEP_ALL = 0x3F;

    // The texture-set byte: the set count in its low six bits.
    static constexpr uint8_t TEXTURE_SET_MASK = 0x3F;
    static constexpr unsigned int MAX_TEXTURE_SETS = TEXTURE_SET_MASK;

    // Whether the normal array also holds binormals and tangents.
    enum NBTMethod : uint8_t
    {
        NBT_METHOD_NONE = 0,
        NBT_METHOD_PRESENT = 1
    };

    ~NiGeometryData() override;

    uint16_t GetVertexCount() const { return m_usVertices; }
    // The vertices drawn; all of them unless a kind of data keeps fewer active.
    virtual uint16_t GetActiveVertexCount() const { return m_usVertices; }

    NiPoint3* GetVertices() const { return m_pkVertex; }
    NiPoint3* GetNormals() const { return m_pkNormal; }
    // Null without NBT data.
    NiPoint3* GetBinormals() const;
    NiPoint3* GetTangents() const;
    NBTMethod GetNormalBinormalTangentMethod() const { return m_eNBTMethod; }
    NiColorA* GetColors() const { return m_pkColor; }
    // All sets, set 0 first.
    NiPoint2* GetTextures() const { return m_pkTexture; }
    // Set i, or null past the set count.
    NiPoint2* GetTextureSet(unsigned int uiSet) const;
    unsigned int GetTextureSets() const { return m_ucTextureSets & TEXTURE_SET_MASK; }
    uint8_t GetTextureSetByte() const { return m_ucTextureSets; }

    // Swaps in the given arrays (taken over) and frees the old ones that are not among them.
    // Passing the current array keeps it. The dirty bits of every array are set.
    void Replace(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor, NiPoint2* pkTexture,
                 unsigned int uiTextureSets, NBTMethod eNBTMethod);
    // Frees the arrays whose keep flag is clear (used once a static geometry is packed).
    void ReleaseArraysNotKept();

    const NiBoundSphere& GetBound() const { return m_kBound; }
    void SetBound(const NiBoundSphere& kBound) { m_kBound = kBound; }
    // Recomputes the bound from the active vertices (radius 0 at the origin without any).
    virtual void UpdateBound();

    uint16_t GetDirtyFlags() const { return m_usDirtyFlags; }
    void SetDirtyFlags(uint16_t usFlags) { m_usDirtyFlags = usFlags; }
    // Sets changed bits (only the low twelve are taken).
    void MarkAsChanged(uint16_t usFlags);
    // Clears the changed bits; the consistency stays.
    void ClearChanged() { m_usDirtyFlags = static_cast<uint16_t>(m_usDirtyFlags & CONSISTENCY_MASK); }
    uint16_t GetChangedFlags() const { return static_cast<uint16_t>(m_usDirtyFlags & DIRTY_MASK); }
    Consistency GetConsistency() const { return static_cast<Consistency>(m_usDirtyFlags & CONSISTENCY_MASK); }
    // Writes the top four bits, keeping the low twelve.
    void SetConsistency(Consistency eConsistency);

    uint8_t GetKeepFlags() const { return m_ucKeepFlags; }
    void SetKeepFlags(uint8_t ucFlags) { m_ucKeepFlags = ucFlags; }

    // The renderer's buffers; the renderer sets and frees them.
    NiDX9GeometryBufferSet* GetRendererData() const { return m_pkBuffData; }
    void SetRendererData(NiDX9GeometryBufferSet* pkBuffData) { m_pkBuffData = pkBuffData; }

    // Triangles: none for data without connectivity.
    virtual uint16_t GetTriangleCount() const;
    virtual uint16_t GetActiveTriangleCount() const;
    // The three vertex indices of triangle i; false past the count.
    virtual bool GetTriangleIndices(unsigned int uiTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const;
    // Recomputes the normals from the vertices and the triangles (nothing without them).
    virtual void CalculateNormals();

    // The class is abstract: subclasses allocate their copy and call CopyMembers.
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // Counts, arrays, bound, consistency and keep flags.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    unsigned int GetArrayByteSize() const override;

    // The arrays are copied; the renderer's buffers are not.
    void CopyMembers(NiGeometryData* pkDest, NiCopyContext& kContext);

protected:
    NiGeometryData();
    NiGeometryData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor, NiPoint2* pkTexture,
                   unsigned int uiTextureSets, NBTMethod eNBTMethod);

    // Elements of the normal array: the normals, and the binormals and tangents with NBT.
    size_t GetNormalArrayLength() const;
    void FreeArrays();

    uint16_t m_usVertices;
    uint16_t m_usDirtyFlags;
    uint8_t m_ucKeepFlags;
    uint8_t m_ucTextureSets;
    NBTMethod m_eNBTMethod;
    NiBoundSphere m_kBound;
    NiPoint3* m_pkVertex;
    NiPoint3* m_pkNormal;
    NiColorA* m_pkColor;
    NiPoint2* m_pkTexture;
    NiDX9GeometryBufferSet* m_pkBuffData;
};
