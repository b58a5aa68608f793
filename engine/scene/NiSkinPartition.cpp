/*
 * Holds a skin's partitions and loads, saves, copies, compares and checks them. The counts in a
 * partition give the lengths of its arrays, so they must be known before an array is read or
 * copied, and the strip lengths before the triangle list. IsConsistent checks one partition
 * against its own counts: LoadBinary runs it without a bone limit, and BonesFit repeats it once
 * the skin's bone count is known. The partition array has a single owner, and both SetPartitions
 * and the destructor tell the renderer before giving it up.
 */
#include "engine/scene/NiSkinPartition.h"

#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/scene/NiTriStripsData.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiSkinPartition, NiObject)

[[maybe_unused]] static const bool g_bNiSkinPartitionUnit = NiSceneLibraryRegister();

namespace {

// Bytes a partition's record needs at least: five counts and five presence bytes.
constexpr unsigned int SKIN_PARTITION_MIN_BYTES = 5 * 2 + 5;

// The counts are compared first and && stops at the first difference, so the arrays are walked
// only with lengths that hold for both sides. Strip lengths come before the triangle list for the
// same reason: once they match, kA's index count is kB's too. The renderer's buffer pointer takes
// no part.
bool SkinPartitionArraysEqual(const NiSkinPartition::Partition& kA, const NiSkinPartition::Partition& kB)
{
    size_t stWeights = size_t(kA.m_usVertices) * kA.m_usBonesPerVertex;
    return kA.m_usVertices == kB.m_usVertices && kA.m_usTriangles == kB.m_usTriangles && kA.m_usBones == kB.m_usBones &&
           kA.m_usStrips == kB.m_usStrips && kA.m_usBonesPerVertex == kB.m_usBonesPerVertex &&
           NiGeometryArraysEqual(kA.m_pusBones, kB.m_pusBones, kA.m_usBones) &&
           NiGeometryArraysEqual(kA.m_pfWeights, kB.m_pfWeights, stWeights) &&
           NiGeometryArraysEqual(kA.m_pusVertexMap, kB.m_pusVertexMap, kA.m_usVertices) &&
           NiGeometryArraysEqual(kA.m_pucBonePalette, kB.m_pucBonePalette, stWeights) &&
           NiGeometryArraysEqual(kA.m_pusStripLengths, kB.m_pusStripLengths, kA.m_usStrips) &&
           NiGeometryArraysEqual(kA.m_pusTriList, kB.m_pusTriList, kA.GetIndexCount());
}

} // namespace

// Partition

NiSkinPartition::Partition::~Partition()
{
    FreeArrays();
}

void NiSkinPartition::Partition::FreeArrays()
{
    NiFreeBytes(m_pusBones);
    NiFreeBytes(m_pfWeights);
    NiFreeBytes(m_pusVertexMap);
    NiFreeBytes(m_pucBonePalette);
    NiFreeBytes(m_pusTriList);
    NiFreeBytes(m_pusStripLengths);
    // Nulling the pointers matters because the destructor calls this again after an explicit call,
    // and a block must not be released twice.
    m_pusBones = nullptr;
    m_pfWeights = nullptr;
    m_pusVertexMap = nullptr;
    m_pucBonePalette = nullptr;
    m_pusTriList = nullptr;
    m_pusStripLengths = nullptr;
    m_usVertices = 0;
    m_usTriangles = 0;
    m_usBones = 0;
    m_usStrips = 0;
    m_usBonesPerVertex = 0;
}

unsigned int NiSkinPartition::Partition::GetIndexCount() const
{
    // A plain list of 12 triangles has 36 indices; strips of 5 and 4 have 9, whatever
    // m_usTriangles says. Strips without a length array give 0. The largest possible sum, 65535
    // strips of 65535, still fits in 32 bits.
    if (!HasStrips())
        return 3u * m_usTriangles;
    unsigned int uiSum = 0;
    for (unsigned int i = 0; m_pusStripLengths && i < m_usStrips; ++i)
        uiSum += m_pusStripLengths[i];
    return uiSum;
}

// Checks each array only if it is present, so an absent one passes, except that strips must have
// their lengths. The vertex map is not examined here; VerticesFit does that, because it needs the
// geometry's vertex count.
bool NiSkinPartition::Partition::IsConsistent(unsigned int uiSkinBones) const
{
    if (m_usBonesPerVertex > MAX_BONES_PER_VERTEX)
        return false;
    if (HasStrips()) {
        // The stored triangle count must be the one the strip lengths produce, since GetIndexCount
        // ignores it when there are strips and would not reveal a difference.
        uint16_t usTriangles = 0;
        if (!m_pusStripLengths || !NiTriStripsData::CountTriangles(m_usStrips, m_pusStripLengths, usTriangles) ||
            usTriangles != m_usTriangles)
            return false;
    }
    unsigned int uiIndices = GetIndexCount();
    for (unsigned int i = 0; m_pusTriList && i < uiIndices; ++i) {
        // These indices count the partition's own vertices, not the geometry's: index 40 needs at
        // least 41 vertices here, and the vertex map then leads to the geometry vertex.
        if (m_pusTriList[i] >= m_usVertices)
            return false;
    }
    size_t stSlots = size_t(m_usVertices) * m_usBonesPerVertex;
    // Two levels of lookup are checked in turn. A palette entry selects a place in this
    // partition's bone list, and the entry there selects a bone of the skin. Palette value 3
    // therefore needs at least 4 bones in the list, and a list entry of 17 needs a skin with at
    // least 18.
    for (size_t i = 0; m_pucBonePalette && i < stSlots; ++i) {
        if (m_pucBonePalette[i] >= m_usBones)
            return false;
    }
    for (unsigned int i = 0; m_pusBones && i < m_usBones; ++i) {
        // The default limit of 0xFFFFFFFF is above every 16-bit value, so this test then always
        // passes.
        if (m_pusBones[i] >= uiSkinBones)
            return false;
    }
    return true;
}

// Skin partition

NiSkinPartition::NiSkinPartition() : m_uiPartitions(0), m_pkPartitions(nullptr)
{
}

NiSkinPartition::~NiSkinPartition()
{
    // The renderer's buffers hang on the individual partitions, so it has to be told while the
    // array still exists.
    NiRenderer::PurgeSkinPartitionRendererData(this);
    FreePartitions();
}

void NiSkinPartition::FreePartitions()
{
    // delete[] runs each partition's destructor, which frees its arrays; the array must therefore
    // come from new[] and not from the byte allocator. The count is cleared along with the pointer
    // because every loop here trusts it.
    delete[] m_pkPartitions;
    m_pkPartitions = nullptr;
    m_uiPartitions = 0;
}

void NiSkinPartition::SetPartitions(unsigned int uiPartitions, Partition* pkPartitions)
{
    // Passing the array already held changes only the count. Going on would delete the very array
    // that was passed in. The count must not exceed the array's real length.
    if (pkPartitions == m_pkPartitions) {
        m_uiPartitions = pkPartitions ? uiPartitions : 0;
        return;
    }
    NiRenderer::PurgeSkinPartitionRendererData(this);
    FreePartitions();
    m_pkPartitions = pkPartitions;
    // A null array forces the count to 0, so a non-zero count implies an array.
    m_uiPartitions = pkPartitions ? uiPartitions : 0;
}

bool NiSkinPartition::VerticesFit(unsigned int uiVertexCount) const
{
    for (unsigned int p = 0; p < m_uiPartitions; ++p) {
        const Partition& kPartition = m_pkPartitions[p];
        // A partition without a vertex map has nothing to test and passes. With a count of 100, a
        // mapped vertex of 99 fits and 100 does not.
        for (unsigned int v = 0; kPartition.m_pusVertexMap && v < kPartition.m_usVertices; ++v) {
            if (kPartition.m_pusVertexMap[v] >= uiVertexCount)
                return false;
        }
    }
    return true;
}

// Runs the whole of IsConsistent, not only the bone limit, so a damaged strip or index list also
// answers false. NiSkinInstance calls it while resolving links, when the skin data's bone count is
// available.
bool NiSkinPartition::BonesFit(unsigned int uiSkinBones) const
{
    for (unsigned int p = 0; p < m_uiPartitions; ++p) {
        if (!m_pkPartitions[p].IsConsistent(uiSkinBones))
            return false;
    }
    return true;
}

NiObject* NiSkinPartition::CreateCopy(NiCopyContext& kContext)
{
    NiSkinPartition* pkCopy = new NiSkinPartition;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSkinPartition::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    FreePartitions();
    unsigned int uiPartitions = 0;
    if (!kStream.ReadCount(uiPartitions, SKIN_PARTITION_MIN_BYTES) || uiPartitions == 0)
        return;
    // Array and count are set together before anything is read. If the stream fails halfway, the
    // partitions not reached are still empty by their default values and can be destroyed like the
    // rest.
    m_pkPartitions = new Partition[uiPartitions];
    m_uiPartitions = uiPartitions;
    for (unsigned int p = 0; p < uiPartitions && !kStream.HasFailed(); ++p) {
        Partition& kPartition = m_pkPartitions[p];
        kStream.Read(kPartition.m_usVertices);
        kStream.Read(kPartition.m_usTriangles);
        kStream.Read(kPartition.m_usBones);
        kStream.Read(kPartition.m_usStrips);
        kStream.Read(kPartition.m_usBonesPerVertex);
        // Tested before the product below is used, which limits a partition to 65535 x 4 = 262140
        // weight slots.
        if (kPartition.m_usBonesPerVertex > MAX_BONES_PER_VERTEX) {
            kStream.SetFailed();
            return;
        }
        size_t stSlots = size_t(kPartition.m_usVertices) * kPartition.m_usBonesPerVertex;
        bool bHas = false;
        // The bone list and the strip lengths carry no presence flag; their counts alone say how
        // much follows. The other arrays are preceded by a flag. SaveBinary writes the same
        // sequence, so the two must change together.
        kPartition.m_pusBones = NiLoadGeometryArray<uint16_t>(kStream, kPartition.m_usBones);
        kStream.Read(bHas);
        if (bHas)
            kPartition.m_pusVertexMap = NiLoadGeometryArray<uint16_t>(kStream, kPartition.m_usVertices);
        kStream.Read(bHas);
        if (bHas)
            kPartition.m_pfWeights = NiLoadGeometryArray<float>(kStream, stSlots);
        // Must be read ahead of the triangle list, because GetIndexCount adds up these lengths to
        // find how many indices follow.
        kPartition.m_pusStripLengths = NiLoadGeometryArray<uint16_t>(kStream, kPartition.m_usStrips);
        kStream.Read(bHas);
        if (bHas)
            kPartition.m_pusTriList = NiLoadGeometryArray<uint16_t>(kStream, kPartition.GetIndexCount());
        kStream.Read(bHas);
        if (bHas)
            kPartition.m_pucBonePalette = NiLoadGeometryArray<uint8_t>(kStream, stSlots);
        // The skin's bone count is not known at this stage, so only the partition's internal
        // agreement is checked.
        if (!kStream.HasFailed() && !kPartition.IsConsistent())
            kStream.SetFailed();
    }
}

void NiSkinPartition::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.Write(static_cast<uint32_t>(m_uiPartitions));
    for (unsigned int p = 0; p < m_uiPartitions; ++p) {
        const Partition& kPartition = m_pkPartitions[p];
        size_t stSlots = size_t(kPartition.m_usVertices) * kPartition.m_usBonesPerVertex;
        unsigned int uiIndices = kPartition.GetIndexCount();
        kStream.Write(kPartition.m_usVertices);
        kStream.Write(kPartition.m_usTriangles);
        // An absent array is written with a count of 0, since the loader has no other sign that
        // its elements are missing. When strips lack their lengths, uiIndices is 0 as well, and
        // the triangle list is marked absent below.
        kStream.Write(static_cast<uint16_t>(kPartition.m_pusBones ? kPartition.m_usBones : 0));
        kStream.Write(static_cast<uint16_t>(kPartition.m_pusStripLengths ? kPartition.m_usStrips : 0));
        kStream.Write(kPartition.m_usBonesPerVertex);
        NiSaveGeometryArray(kStream, kPartition.m_pusBones, kPartition.m_usBones);
        // An array of length zero is flagged as absent, so it comes back from a load as a null
        // pointer.
        bool bHas = kPartition.m_pusVertexMap && kPartition.m_usVertices > 0;
        kStream.Write(bHas);
        if (bHas)
            NiSaveGeometryArray(kStream, kPartition.m_pusVertexMap, kPartition.m_usVertices);
        bHas = kPartition.m_pfWeights && stSlots > 0;
        kStream.Write(bHas);
        if (bHas)
            NiSaveGeometryArray(kStream, kPartition.m_pfWeights, stSlots);
        NiSaveGeometryArray(kStream, kPartition.m_pusStripLengths, kPartition.m_usStrips);
        bHas = kPartition.m_pusTriList && uiIndices > 0;
        kStream.Write(bHas);
        if (bHas)
            NiSaveGeometryArray(kStream, kPartition.m_pusTriList, uiIndices);
        bHas = kPartition.m_pucBonePalette && stSlots > 0;
        kStream.Write(bHas);
        if (bHas)
            NiSaveGeometryArray(kStream, kPartition.m_pucBonePalette, stSlots);
    }
}

bool NiSkinPartition::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiSkinPartition* pkSkin = static_cast<const NiSkinPartition*>(pkOther);
    if (pkSkin->m_uiPartitions != m_uiPartitions)
        return false;
    // Partitions are compared place by place, so the same partitions in another order count as
    // different.
    for (unsigned int p = 0; p < m_uiPartitions; ++p) {
        if (!SkinPartitionArraysEqual(m_pkPartitions[p], pkSkin->m_pkPartitions[p]))
            return false;
    }
    return true;
}

void NiSkinPartition::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSkinPartition"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiPartitions", m_uiPartitions));
}

void NiSkinPartition::CopyMembers(NiSkinPartition* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    // Drops what the destination held, with notice to the renderer, and leaves it empty if there
    // is nothing to copy. pkDest must be another object, because this would otherwise discard the
    // source.
    pkDest->SetPartitions(0, nullptr);
    if (m_uiPartitions == 0)
        return;
    pkDest->m_pkPartitions = new Partition[m_uiPartitions];
    pkDest->m_uiPartitions = m_uiPartitions;
    for (unsigned int p = 0; p < m_uiPartitions; ++p) {
        const Partition& kSource = m_pkPartitions[p];
        Partition& kCopy = pkDest->m_pkPartitions[p];
        // Every array is duplicated at the length the source's counts give, so both objects can
        // free their own. m_pkBuffData is not carried over and stays null in the copy, as those
        // buffers belong to the renderer.
        size_t stSlots = size_t(kSource.m_usVertices) * kSource.m_usBonesPerVertex;
        kCopy.m_usVertices = kSource.m_usVertices;
        kCopy.m_usTriangles = kSource.m_usTriangles;
        kCopy.m_usBones = kSource.m_usBones;
        kCopy.m_usStrips = kSource.m_usStrips;
        kCopy.m_usBonesPerVertex = kSource.m_usBonesPerVertex;
        kCopy.m_pusBones = NiCopyGeometryArray(kSource.m_pusBones, kSource.m_usBones);
        kCopy.m_pfWeights = NiCopyGeometryArray(kSource.m_pfWeights, stSlots);
        kCopy.m_pusVertexMap = NiCopyGeometryArray(kSource.m_pusVertexMap, kSource.m_usVertices);
        kCopy.m_pucBonePalette = NiCopyGeometryArray(kSource.m_pucBonePalette, stSlots);
        kCopy.m_pusStripLengths = NiCopyGeometryArray(kSource.m_pusStripLengths, kSource.m_usStrips);
        kCopy.m_pusTriList = NiCopyGeometryArray(kSource.m_pusTriList, kSource.GetIndexCount());
    }
}
