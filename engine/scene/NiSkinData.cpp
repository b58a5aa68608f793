#include "engine/scene/NiSkinData.h"

#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstddef>
#include <cstring>

NI_DEFINE_CLASS(NiSkinData, NiObject)

[[maybe_unused]] static const bool g_bNiSkinDataUnit = NiSceneLibraryRegister();

namespace {

// Bytes a bone's record needs at least: transform, bound, weight count and presence byte.
constexpr unsigned int SKIN_DATA_MIN_BONE_BYTES = 52 + 16 + 2 + 1;
static_assert(SKIN_DATA_MIN_BONE_BYTES == 17 * sizeof(float) + sizeof(uint16_t) + 1);
// Bytes of one weight in the file: vertex index and weight.
constexpr unsigned int SKIN_DATA_WEIGHT_BYTES = 6;

// One packed weight record (vertex index, then weight) into its place; the record may lie
// within the place it fills. Answers the vertex index.
inline uint16_t DecodeWeight(const char* pcRecord, NiSkinData::BoneVertData& kWeight)
{
    uint16_t usVert;
    float fWeight;
    std::memcpy(&usVert, pcRecord, sizeof(usVert));
    std::memcpy(&fWeight, pcRecord + sizeof(usVert), sizeof(fWeight));
    kWeight.m_usVert = usVert;
    kWeight.m_fWeight = fWeight;
    return usVert;
}

static_assert(sizeof(NiSkinData::BoneVertData) == 8 && offsetof(NiSkinData::BoneVertData, m_fWeight) == 4,
              "a weight in memory: the vertex index, two bytes of padding, the weight");

// Packed weight records apart from the array they fill, decoded in order; answers the largest
// vertex index among them (0 for none).
uint16_t DecodeWeights(const char* pcRecords, NiSkinData::BoneVertData* pkWeights, unsigned int uiCount)
{
    unsigned int w = 0;
    uint16_t usLargest = 0;
#if defined(__SSE2__)
    // Two records from one 16-byte load (the pair and four bytes of the next record): shifted up
    // a word, the index is spread over itself and the padding with the weight's two words
    // behind it, for each of the two. Two pairs a loop (stopping while five records are left),
    // then one while three are. The indices (words 0 and 4 of what is written) are compared as
    // signed words with the top bit turned.
    const __m128i kTopBit = _mm_set1_epi16(static_cast<int16_t>(0x8000));
    __m128i kLargest = kTopBit;
    const char* pcRecord = pcRecords;
    const char* const pcEnd = pcRecords + size_t(uiCount) * SKIN_DATA_WEIGHT_BYTES;
    NiSkinData::BoneVertData* pkWeight = pkWeights;
    auto DecodePair = [&kLargest, kTopBit](const char* pcPair, NiSkinData::BoneVertData* pkPair) {
        __m128i kPair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pcPair));
        kPair = _mm_shufflelo_epi16(_mm_slli_si128(kPair, 2), _MM_SHUFFLE(3, 2, 1, 1));
        kPair = _mm_shufflehi_epi16(kPair, _MM_SHUFFLE(2, 1, 0, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pkPair), kPair);
        kLargest = _mm_max_epi16(kLargest, _mm_xor_si128(kPair, kTopBit));
    };
    for (; pcEnd - pcRecord >= 5 * SKIN_DATA_WEIGHT_BYTES; pcRecord += 4 * SKIN_DATA_WEIGHT_BYTES, pkWeight += 4) {
        DecodePair(pcRecord, pkWeight);
        DecodePair(pcRecord + 2 * SKIN_DATA_WEIGHT_BYTES, pkWeight + 2);
    }
    if (pcEnd - pcRecord >= 3 * SKIN_DATA_WEIGHT_BYTES) {
        DecodePair(pcRecord, pkWeight);
        pkWeight += 2;
    }
    w = static_cast<unsigned int>(pkWeight - pkWeights);
    const uint16_t usFirst = static_cast<uint16_t>(_mm_extract_epi16(kLargest, 0) ^ 0x8000);
    const uint16_t usSecond = static_cast<uint16_t>(_mm_extract_epi16(kLargest, 4) ^ 0x8000);
    usLargest = usFirst > usSecond ? usFirst : usSecond;
#endif
    for (; w < uiCount; ++w) {
        const uint16_t usVert = DecodeWeight(pcRecords + w * SKIN_DATA_WEIGHT_BYTES, pkWeights[w]);
        usLargest = usVert > usLargest ? usVert : usLargest;
    }
    return usLargest;
}

// A bone's weight records (vertex index, weight): taken straight from the input's bytes when it
// has them in place, else read in one go into the front of the array, then moved to their
// places from the last (a record never lies past its place, and moving one never reaches a
// record still to be moved). usLargest is the largest vertex index read.
bool ReadWeights(NiObjectStream& kStream, NiSkinData::BoneVertData* pkWeights, unsigned int uiCount,
                 uint16_t& usLargest)
{
    if (const char* pcInPlace = kStream.ReadInPlace(uiCount * SKIN_DATA_WEIGHT_BYTES)) {
        usLargest = DecodeWeights(pcInPlace, pkWeights, uiCount);
        return true;
    }
    static const unsigned int s_auiComponents[2] = {2, 4};
    if (!kStream.Read(pkWeights, uiCount * SKIN_DATA_WEIGHT_BYTES, s_auiComponents, 2))
        return false;
    const char* pcRecords = reinterpret_cast<const char*>(pkWeights);
    usLargest = 0;
    for (unsigned int w = uiCount; w-- > 0;) {
        const uint16_t usVert = DecodeWeight(pcRecords + w * SKIN_DATA_WEIGHT_BYTES, pkWeights[w]);
        usLargest = usVert > usLargest ? usVert : usLargest;
    }
    return true;
}

// A bone's transform, bound, weight count and presence byte taken from the input's bytes when
// it has them in place, as the typed reads take them; false (nothing read) otherwise.
bool ReadBoneInPlace(NiObjectStream& kStream, NiSkinData::BoneData& kBone, uint16_t& usVerts, bool& bHasWeights)
{
    const char* pcBytes = kStream.ReadInPlace(SKIN_DATA_MIN_BONE_BYTES);
    if (!pcBytes)
        return false;
    // Rotation (nine, row by row), translation, scale, bound centre and radius.
    float afValues[17];
    std::memcpy(afValues, pcBytes, sizeof(afValues));
    NiTransform& kTransform = kBone.m_kSkinToBone;
    for (int i = 0; i < 9; ++i)
        kTransform.m_Rotate.SetEntry(i / 3, i % 3, afValues[i]);
    kTransform.m_Translate = NiPoint3(afValues[9], afValues[10], afValues[11]);
    kTransform.m_fScale = afValues[12];
    kBone.m_kBound.m_kCenter = NiPoint3(afValues[13], afValues[14], afValues[15]);
    kBone.m_kBound.m_fRadius = afValues[16];
    std::memcpy(&usVerts, pcBytes + sizeof(afValues), sizeof(usVerts));
    bHasWeights = pcBytes[sizeof(afValues) + sizeof(usVerts)] != 0;
    return true;
}

} // namespace

// The weights are freed as blocks of at least their count (kept for the next bones' weights of
// that count, as a model loaded again makes them).
NiSkinData::BoneData::~BoneData()
{
    NiFreeKeptBytes(m_pkBoneVertData, size_t(m_usVerts) * sizeof(BoneVertData));
}

void NiSkinData::BoneData::SetVertData(uint16_t usVerts, BoneVertData* pkVertData)
{
    if (m_pkBoneVertData != pkVertData)
        NiFreeKeptBytes(m_pkBoneVertData, size_t(m_usVerts) * sizeof(BoneVertData));
    m_pkBoneVertData = pkVertData;
    m_usVerts = pkVertData ? usVerts : 0;
}

NiSkinData::NiSkinData() : m_uiBones(0), m_pkBoneData(nullptr), m_uiLoadedVertexBound(NO_LOADED_VERTEX_BOUND)
{
}

NiSkinData::NiSkinData(unsigned int uiBones, BoneData* pkBoneData, const NiTransform& kRootParentToSkin,
                       const NiPoint3* pkVertices, unsigned int uiVertexCount)
    : m_uiBones(pkBoneData ? uiBones : 0), m_pkBoneData(pkBoneData), m_kRootParentToSkin(kRootParentToSkin),
      m_uiLoadedVertexBound(NO_LOADED_VERTEX_BOUND)
{
    if (pkVertices)
        ComputeBoneBounds(pkVertices, uiVertexCount);
}

NiSkinData::~NiSkinData()
{
    FreeBones();
}

void NiSkinData::FreeBones()
{
    delete[] m_pkBoneData;
    m_pkBoneData = nullptr;
    m_uiBones = 0;
    m_uiLoadedVertexBound = NO_LOADED_VERTEX_BOUND;
}

void NiSkinData::ComputeBoneBounds(const NiPoint3* pkVertices, unsigned int uiVertexCount)
{
    if (!pkVertices)
        return;
    for (unsigned int b = 0; b < m_uiBones; ++b) {
        BoneData& kBone = m_pkBoneData[b];
        NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(kBone.m_usVerts);
        if (!pkPoints) {
            kBone.m_kBound = NiBoundSphere();
            if (kBone.m_usVerts > 0)
                throw std::bad_alloc();
            continue;
        }
        unsigned int uiPoints = 0;
        for (unsigned int w = 0; w < kBone.m_usVerts; ++w) {
            uint16_t usVert = kBone.m_pkBoneVertData[w].m_usVert;
            if (usVert < uiVertexCount)
                pkPoints[uiPoints++] = kBone.m_kSkinToBone * pkVertices[usVert];
        }
        kBone.m_kBound.ComputeFromData(uiPoints, pkPoints);
        NiFreeBytes(pkPoints);
    }
}

void NiSkinData::FreeBoneVertData()
{
    m_uiLoadedVertexBound = NO_LOADED_VERTEX_BOUND;
    for (unsigned int b = 0; b < m_uiBones; ++b)
        m_pkBoneData[b].SetVertData(0, nullptr);
}

bool NiSkinData::HasBoneVertData() const
{
    for (unsigned int b = 0; b < m_uiBones; ++b) {
        if (m_pkBoneData[b].m_pkBoneVertData)
            return true;
    }
    return false;
}

bool NiSkinData::WeightsFit(unsigned int uiVertexCount) const
{
    for (unsigned int b = 0; b < m_uiBones; ++b) {
        const BoneData& kBone = m_pkBoneData[b];
        if (!kBone.m_pkBoneVertData)
            continue;
        // The largest index of the bone, in a loop without an early exit.
        uint16_t usLargest = 0;
        for (unsigned int w = 0; w < kBone.m_usVerts; ++w)
            usLargest = kBone.m_pkBoneVertData[w].m_usVert > usLargest ? kBone.m_pkBoneVertData[w].m_usVert : usLargest;
        if (kBone.m_usVerts && usLargest >= uiVertexCount)
            return false;
    }
    return true;
}

bool NiSkinData::LoadedWeightsFit(unsigned int uiVertexCount) const
{
    if (m_uiLoadedVertexBound == NO_LOADED_VERTEX_BOUND)
        return WeightsFit(uiVertexCount);
    return m_uiLoadedVertexBound <= uiVertexCount;
}

NiObject* NiSkinData::CreateCopy(NiCopyContext& kContext)
{
    NiSkinData* pkCopy = new NiSkinData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiSkinData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    FreeBones();
    kStream.Read(m_kRootParentToSkin);
    unsigned int uiBones = 0;
    if (!kStream.ReadCount(uiBones, SKIN_DATA_MIN_BONE_BYTES) || uiBones == 0)
        return;
    m_pkBoneData = new BoneData[uiBones];
    m_uiBones = uiBones;
    // One past the largest vertex index of all the bones' weights (0 while there are none).
    unsigned int uiVertexBound = 0;
    for (unsigned int b = 0; b < uiBones && !kStream.HasFailed(); ++b) {
        BoneData& kBone = m_pkBoneData[b];
        uint16_t usVerts = 0;
        bool bHasWeights = false;
        if (!ReadBoneInPlace(kStream, kBone, usVerts, bHasWeights)) {
            kStream.Read(kBone.m_kSkinToBone);
            kStream.Read(kBone.m_kBound);
            kStream.Read(usVerts);
            kStream.Read(bHasWeights);
        }
        if (!bHasWeights || usVerts == 0 || kStream.HasFailed())
            continue;
        if (usVerts > kStream.GetRecordBytesLeft() / SKIN_DATA_WEIGHT_BYTES) {
            kStream.SetFailed();
            return;
        }
        BoneVertData* pkWeights = static_cast<BoneVertData*>(NiAllocKeptBytes(size_t(usVerts) * sizeof(BoneVertData)));
        if (!pkWeights) {
            kStream.SetFailed();
            return;
        }
        kBone.SetVertData(usVerts, pkWeights);
        uint16_t usLargest = 0;
        if (!ReadWeights(kStream, pkWeights, usVerts, usLargest))
            return;
        uiVertexBound = usLargest >= uiVertexBound ? usLargest + 1u : uiVertexBound;
    }
    if (!kStream.HasFailed())
        m_uiLoadedVertexBound = uiVertexBound;
}

void NiSkinData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.Write(m_kRootParentToSkin);
    kStream.Write(static_cast<uint32_t>(m_uiBones));
    for (unsigned int b = 0; b < m_uiBones; ++b) {
        const BoneData& kBone = m_pkBoneData[b];
        kStream.Write(kBone.m_kSkinToBone);
        kStream.Write(kBone.m_kBound);
        bool bHasWeights = kBone.m_pkBoneVertData && kBone.m_usVerts > 0;
        kStream.Write(static_cast<uint16_t>(bHasWeights ? kBone.m_usVerts : 0));
        kStream.Write(bHasWeights);
        for (unsigned int w = 0; bHasWeights && w < kBone.m_usVerts; ++w) {
            kStream.Write(kBone.m_pkBoneVertData[w].m_usVert);
            kStream.Write(kBone.m_pkBoneVertData[w].m_fWeight);
        }
    }
}

bool NiSkinData::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiSkinData* pkData = static_cast<const NiSkinData*>(pkOther);
    if (pkData->m_uiBones != m_uiBones || pkData->m_kRootParentToSkin != m_kRootParentToSkin)
        return false;
    for (unsigned int b = 0; b < m_uiBones; ++b) {
        const BoneData& kA = m_pkBoneData[b];
        const BoneData& kB = pkData->m_pkBoneData[b];
        if (kA.m_kSkinToBone != kB.m_kSkinToBone || kA.m_kBound != kB.m_kBound || kA.m_usVerts != kB.m_usVerts ||
            !NiGeometryArraysEqual(kA.m_pkBoneVertData, kB.m_pkBoneVertData, kA.m_usVerts))
            return false;
    }
    return true;
}

void NiSkinData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSkinData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiBones", m_uiBones));
    kStrings.Append(NiMakeFieldStringPoint3("m_kRootParentToSkin.m_Translate", m_kRootParentToSkin.m_Translate));
    kStrings.Append(NiMakeFieldStringFloat("m_kRootParentToSkin.m_fScale", m_kRootParentToSkin.m_fScale));
}

void NiSkinData::CopyMembers(NiSkinData* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    pkDest->FreeBones();
    pkDest->m_kRootParentToSkin = m_kRootParentToSkin;
    if (m_uiBones == 0)
        return;
    pkDest->m_pkBoneData = new BoneData[m_uiBones];
    pkDest->m_uiBones = m_uiBones;
    for (unsigned int b = 0; b < m_uiBones; ++b) {
        const BoneData& kSource = m_pkBoneData[b];
        BoneData& kCopy = pkDest->m_pkBoneData[b];
        kCopy.m_kSkinToBone = kSource.m_kSkinToBone;
        kCopy.m_kBound = kSource.m_kBound;
        kCopy.SetVertData(kSource.m_usVerts, NiCopyGeometryArray(kSource.m_pkBoneVertData, kSource.m_usVerts));
    }
}
