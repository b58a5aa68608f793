/*
 * Owns the per-vertex arrays of a model (positions, normals, colours, texture coordinates) and
 * handles their replacement, saving, comparison and deep copying. The vertex count, texture set
 * count and NBT method together give the array lengths, so they must change along with the arrays.
 * Change marks and the consistency setting share m_usDirtyFlags, and the code that writes either
 * has to mask out the other. The bound is stored separately and is refreshed only by UpdateBound,
 * loading or copying.
 */
#include "engine/scene/NiGeometryData.h"

#include "engine/system/NiFieldString.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiGeometryData, NiObject)

NiGeometryData::NiGeometryData()
    : m_usVertices(0), m_usDirtyFlags(0), m_ucKeepFlags(0), m_ucTextureSets(0), m_eNBTMethod(NBT_METHOD_NONE),
      m_pkVertex(nullptr), m_pkNormal(nullptr), m_pkColor(nullptr), m_pkTexture(nullptr), m_pkBuffData(nullptr)
{
}

// Takes ownership of the arrays: they are later released with NiFreeBytes, so they must come from
// the matching allocator and must not be freed by the caller.
NiGeometryData::NiGeometryData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                               NiPoint2* pkTexture, unsigned int uiTextureSets, NBTMethod eNBTMethod)
    : NiGeometryData()
{
    m_usVertices = usVertices;
    m_pkVertex = pkVertex;
    m_pkNormal = pkNormal;
    m_pkColor = pkColor;
    m_pkTexture = pkTexture;
    // The count shares its byte with other bits, so it is cut to the mask, and it is 0 when there
    // is no texture array.
    m_ucTextureSets = static_cast<uint8_t>(pkTexture ? (uiTextureSets & TEXTURE_SET_MASK) : 0);
    m_eNBTMethod = pkNormal ? eNBTMethod : NBT_METHOD_NONE;
    // Needs the vertex pointer and count, so it follows their assignment.
    NiGeometryData::UpdateBound();
    m_usDirtyFlags = DIRTY_MASK;
}

NiGeometryData::~NiGeometryData()
{
    // The renderer drops what it holds for this data while the object and its arrays still exist.
    NiRenderer::PurgeGeometryData(this);
    FreeArrays();
}

void NiGeometryData::FreeArrays()
{
    NiFreeBytes(m_pkVertex);
    NiFreeBytes(m_pkNormal);
    NiFreeBytes(m_pkColor);
    NiFreeBytes(m_pkTexture);
    // The pointers are cleared because loading and copying call this on objects that live on; a
    // stale pointer would be freed again later. The counts are left for the caller to set.
    m_pkVertex = nullptr;
    m_pkNormal = nullptr;
    m_pkColor = nullptr;
    m_pkTexture = nullptr;
}

size_t NiGeometryData::GetNormalArrayLength() const
{
    // With an NBT method the array holds three blocks in a row: for 100 vertices, normals at 0-99,
    // binormals at 100-199 and tangents at 200-299.
    return m_eNBTMethod == NBT_METHOD_NONE ? m_usVertices : size_t(m_usVertices) * 3;
}

NiPoint3* NiGeometryData::GetBinormals() const
{
    return m_pkNormal && m_eNBTMethod != NBT_METHOD_NONE ? m_pkNormal + m_usVertices : nullptr;
}

NiPoint3* NiGeometryData::GetTangents() const
{
    return m_pkNormal && m_eNBTMethod != NBT_METHOD_NONE ? m_pkNormal + 2 * size_t(m_usVertices) : nullptr;
}

NiPoint2* NiGeometryData::GetTextureSet(unsigned int uiSet) const
{
    if (!m_pkTexture || uiSet >= GetTextureSets())
        return nullptr;
    // Sets lie one after another, each a full vertex count long: with 100 vertices, set 2 starts
    // at entry 200.
    return m_pkTexture + size_t(uiSet) * m_usVertices;
}

void NiGeometryData::Replace(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                             NiPoint2* pkTexture, unsigned int uiTextureSets, NBTMethod eNBTMethod)
{
    // An array passed back in unchanged is kept, so a caller can swap some arrays and retain
    // others. A retained array must still be long enough for the new counts. Arrays that differ
    // are freed, and the new ones become owned.
    if (m_pkVertex != pkVertex)
        NiFreeBytes(m_pkVertex);
    if (m_pkNormal != pkNormal)
        NiFreeBytes(m_pkNormal);
    if (m_pkColor != pkColor)
        NiFreeBytes(m_pkColor);
    if (m_pkTexture != pkTexture)
        NiFreeBytes(m_pkTexture);
    m_usVertices = usVertices;
    m_pkVertex = pkVertex;
    m_pkNormal = pkNormal;
    m_pkColor = pkColor;
    m_pkTexture = pkTexture;
    // Only the set count is replaced; the other bits of the byte survive.
    m_ucTextureSets = static_cast<uint8_t>((m_ucTextureSets & ~TEXTURE_SET_MASK) |
                                           (pkTexture ? (uiTextureSets & TEXTURE_SET_MASK) : 0));
    // Binormals and tangents live in the normal array, so the method cannot outlast it.
    m_eNBTMethod = pkNormal ? eNBTMethod : NBT_METHOD_NONE;
    MarkAsChanged(DIRTY_MASK);
}

void NiGeometryData::ReleaseArraysNotKept()
{
    // Arrays without a keep bit are passed as null, and Replace frees them. Dropping the texture
    // array also brings the set count to 0, and dropping the normals resets the NBT method. The
    // vertex count and bound remain, so the object can still be culled; UpdateBound must not
    // follow the loss of the vertices, as it would reset the bound.
    Replace(m_usVertices, (m_ucKeepFlags & KEEP_XYZ) ? m_pkVertex : nullptr,
            (m_ucKeepFlags & KEEP_NORM) ? m_pkNormal : nullptr, (m_ucKeepFlags & KEEP_COLOR) ? m_pkColor : nullptr,
            (m_ucKeepFlags & KEEP_UV) ? m_pkTexture : nullptr, GetTextureSets(), m_eNBTMethod);
    // Nothing was rewritten: the packed buffers stay as they are.
    ClearChanged();
}

void NiGeometryData::UpdateBound()
{
    if (!m_pkVertex) {
        m_kBound = NiBoundSphere();
        return;
    }
    // Only active vertices count, so the bound has to be refreshed when their number or positions
    // change.
    m_kBound.ComputeFromData(GetActiveVertexCount(), m_pkVertex);
}

void NiGeometryData::MarkAsChanged(uint16_t usFlags)
{
    // Marks accumulate, and bits outside DIRTY_MASK are dropped so that a caller cannot disturb
    // the consistency setting.
    m_usDirtyFlags = static_cast<uint16_t>(m_usDirtyFlags | (usFlags & DIRTY_MASK));
}

void NiGeometryData::SetConsistency(Consistency eConsistency)
{
    // The opposite masking: pending change marks survive and only the consistency bits are
    // replaced.
    m_usDirtyFlags = static_cast<uint16_t>((m_usDirtyFlags & DIRTY_MASK) | (eConsistency & CONSISTENCY_MASK));
}

uint16_t NiGeometryData::GetTriangleCount() const
{
    // The base holds vertices but no connectivity, so it reports no triangles.
    return 0;
}

uint16_t NiGeometryData::GetActiveTriangleCount() const
{
    return 0;
}

bool NiGeometryData::GetTriangleIndices(unsigned int, uint16_t&, uint16_t&, uint16_t&) const
{
    // The three index outputs are not written, so they mean nothing after false.
    return false;
}

void NiGeometryData::CalculateNormals()
{
}

// Stream

void NiGeometryData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    // Frees what an object that is loaded again already held, before the pointers are overwritten.
    FreeArrays();
    uint8_t ucNBT = 0;
    uint16_t usConsistency = 0;
    kStream.Read(m_usVertices);
    kStream.Read(m_ucKeepFlags);
    kStream.Read(m_ucTextureSets);
    kStream.Read(ucNBT);
    kStream.Read(usConsistency);
    // Change marks are never saved, so finding one in the consistency field means bad data. An
    // unknown NBT value is refused before it can be cast and used to size the normal array.
    if (ucNBT > NBT_METHOD_PRESENT || (usConsistency & DIRTY_MASK) != 0) {
        kStream.SetFailed();
        return;
    }
    m_eNBTMethod = static_cast<NBTMethod>(ucNBT);
    // Freshly loaded arrays count as changed throughout.
    m_usDirtyFlags = static_cast<uint16_t>(usConsistency | DIRTY_MASK);

    bool bHasVertices = false;
    bool bHasNormals = false;
    bool bHasColors = false;
    bool bHasTextures = false;
    kStream.Read(bHasVertices);
    if (bHasVertices)
        m_pkVertex = NiLoadGeometryArray<NiPoint3>(kStream, m_usVertices);
    kStream.Read(bHasNormals);
    // The length depends on m_eNBTMethod, which therefore has to be set first.
    if (bHasNormals)
        m_pkNormal = NiLoadGeometryArray<NiPoint3>(kStream, GetNormalArrayLength());
    else
        m_eNBTMethod = NBT_METHOD_NONE;
    kStream.Read(bHasColors);
    if (bHasColors)
        m_pkColor = NiLoadGeometryArray<NiColorA>(kStream, m_usVertices);
    kStream.Read(bHasTextures);
    if (bHasTextures)
        m_pkTexture = NiLoadGeometryArray<NiPoint2>(kStream, size_t(GetTextureSets()) * m_usVertices);
    // Also covers a texture flag whose load gave no array, so a set count never stands without its
    // texture coordinates.
    if (!m_pkTexture)
        m_ucTextureSets = static_cast<uint8_t>(m_ucTextureSets & ~TEXTURE_SET_MASK);
    // The bound comes from the file and is not recomputed from the vertices.
    kStream.Read(m_kBound);
}

void NiGeometryData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.Write(m_usVertices);
    kStream.Write(m_ucKeepFlags);
    kStream.Write(m_ucTextureSets);
    kStream.Write(static_cast<uint8_t>(m_eNBTMethod));
    // Change marks describe the state of this run, so only the consistency bits are written.
    kStream.Write(static_cast<uint16_t>(m_usDirtyFlags & CONSISTENCY_MASK));
    // An array that would have no entries is written as absent, so LoadBinary leaves its pointer
    // null.
    bool bHasVertices = m_pkVertex && m_usVertices > 0;
    bool bHasNormals = m_pkNormal && m_usVertices > 0;
    bool bHasColors = m_pkColor && m_usVertices > 0;
    bool bHasTextures = m_pkTexture && m_usVertices > 0 && GetTextureSets() > 0;
    kStream.Write(bHasVertices);
    if (bHasVertices)
        NiSaveGeometryArray(kStream, m_pkVertex, m_usVertices);
    kStream.Write(bHasNormals);
    if (bHasNormals)
        NiSaveGeometryArray(kStream, m_pkNormal, GetNormalArrayLength());
    kStream.Write(bHasColors);
    if (bHasColors)
        NiSaveGeometryArray(kStream, m_pkColor, m_usVertices);
    kStream.Write(bHasTextures);
    if (bHasTextures)
        NiSaveGeometryArray(kStream, m_pkTexture, size_t(GetTextureSets()) * m_usVertices);
    kStream.Write(m_kBound);
}

bool NiGeometryData::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiGeometryData* pkData = static_cast<const NiGeometryData*>(pkOther);
    // The counts and method are compared first because they set the lengths used below; with them
    // equal, one length fits both sides. Change marks are left out, so data that differs only in
    // them is equal.
    if (pkData->m_usVertices != m_usVertices || pkData->GetTextureSets() != GetTextureSets() ||
        pkData->m_eNBTMethod != m_eNBTMethod || pkData->m_ucKeepFlags != m_ucKeepFlags ||
        pkData->GetConsistency() != GetConsistency() || pkData->m_kBound != m_kBound)
        return false;
    return NiGeometryArraysEqual(m_pkVertex, pkData->m_pkVertex, m_usVertices) &&
           NiGeometryArraysEqual(m_pkNormal, pkData->m_pkNormal, GetNormalArrayLength()) &&
           NiGeometryArraysEqual(m_pkColor, pkData->m_pkColor, m_usVertices) &&
           NiGeometryArraysEqual(m_pkTexture, pkData->m_pkTexture, size_t(GetTextureSets()) * m_usVertices);
}

void NiGeometryData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiGeometryData"));
    kStrings.Append(NiMakeFieldStringU16("m_usVertices", m_usVertices));
    kStrings.Append(NiMakeFieldStringU16("m_usDirtyFlags", m_usDirtyFlags));
    kStrings.Append(NiMakeFieldStringU8("m_ucKeepFlags", m_ucKeepFlags));
    kStrings.Append(NiMakeFieldStringUInt("Texture sets", GetTextureSets()));
    kStrings.Append(NiMakeFieldStringPoint3("m_kBound.m_kCenter", m_kBound.m_kCenter));
    kStrings.Append(NiMakeFieldStringFloat("m_kBound.m_fRadius", m_kBound.m_fRadius));
    kStrings.Append(NiMakeFieldStringPointer("m_pkVertex", m_pkVertex));
    kStrings.Append(NiMakeFieldStringPointer("m_pkNormal", m_pkNormal));
    kStrings.Append(NiMakeFieldStringPointer("m_pkColor", m_pkColor));
    kStrings.Append(NiMakeFieldStringPointer("m_pkTexture", m_pkTexture));
}

unsigned int NiGeometryData::GetArrayByteSize() const
{
    // Counts the vertex arrays alone, not the object or m_pkBuffData. With 100 vertices, an NBT
    // method and 2 texture sets that is 400 NiPoint3 and 200 NiPoint2 entries, plus 100 NiColorA
    // if there are colours.
    size_t stBytes = 0;
    if (m_pkVertex)
        stBytes += sizeof(NiPoint3) * m_usVertices;
    if (m_pkNormal)
        stBytes += sizeof(NiPoint3) * GetNormalArrayLength();
    if (m_pkColor)
        stBytes += sizeof(NiColorA) * m_usVertices;
    if (m_pkTexture)
        stBytes += sizeof(NiPoint2) * m_usVertices * GetTextureSets();
    return static_cast<unsigned int>(stBytes);
}

void NiGeometryData::CopyMembers(NiGeometryData* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    // The destination's own arrays go first, since the pointers are overwritten below.
    pkDest->FreeArrays();
    pkDest->m_usVertices = m_usVertices;
    // The copy keeps the consistency but starts with everything marked changed. m_pkBuffData is
    // not carried over.
    pkDest->m_usDirtyFlags = static_cast<uint16_t>((m_usDirtyFlags & CONSISTENCY_MASK) | DIRTY_MASK);
    pkDest->m_ucKeepFlags = m_ucKeepFlags;
    pkDest->m_ucTextureSets = m_ucTextureSets;
    pkDest->m_eNBTMethod = m_eNBTMethod;
    pkDest->m_kBound = m_kBound;
    // Each array is duplicated, so the two objects can be edited and destroyed independently.
    pkDest->m_pkVertex = NiCopyGeometryArray(m_pkVertex, m_usVertices);
    pkDest->m_pkNormal = NiCopyGeometryArray(m_pkNormal, GetNormalArrayLength());
    pkDest->m_pkColor = NiCopyGeometryArray(m_pkColor, m_usVertices);
    pkDest->m_pkTexture = NiCopyGeometryArray(m_pkTexture, size_t(GetTextureSets()) * m_usVertices);
}
