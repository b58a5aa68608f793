/*
 * Sizes, stores, copies, compares and streams an image held as one block of bytes. ComputeLayout
 * works out the level sizes and offsets without touching the object, and Allocate then takes the
 * block and stores those sizes with it, so a failure in either leaves an empty object with zero
 * sizes. The constructor and LoadBinary both go through this pair. Loading takes two passes:
 * LoadBinary fills the layout and pixels, and ResolveLinks later attaches the palette.
 */
#include "engine/system/NiPixelData.h"

#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSystemLibrary.h"

#include <cstring>
#include <new>

NI_DEFINE_CLASS(NiPixelData, NiObject)

[[maybe_unused]] static const bool g_bNiPixelDataUnit = NiSystemLibraryRegister();

// Every size starts at zero and only Allocate sets it, so a refused size or failed allocation
// leaves HasPixels false and GetTotalSizeInBytes 0. The stride comes from the layout alone and is
// set even then.
NiPixelData::NiPixelData(unsigned int uiWidth, unsigned int uiHeight, const NiPixelLayout& kLayout,
                         unsigned int uiMipmapLevels, unsigned int uiFaces)
    : m_kLayout(kLayout), m_pucPixels(nullptr), m_auiWidth{}, m_auiHeight{}, m_auiOffset{}, m_uiLevels(0), m_uiFaces(0),
      m_uiPixelStride(StrideOf(kLayout)), m_uiRevision(1)
{
    Sizes kSizes;
    if (ComputeLayout(kLayout, uiWidth, uiHeight, uiMipmapLevels, uiFaces, kSizes))
        Allocate(kSizes, uiFaces);
}

NiPixelData::NiPixelData()
    : m_pucPixels(nullptr), m_auiWidth{}, m_auiHeight{}, m_auiOffset{}, m_uiLevels(0), m_uiFaces(0), m_uiPixelStride(0),
      m_uiRevision(1)
{
}

// Adds up the levels of one face, then multiplies by the faces. A 4x2 image at 4 bytes a pixel
// with a full chain has levels of 32, 8 and 4 bytes: offsets 0, 32 and 40, face size 44, and 264
// bytes for six faces. kSizes may be partly filled when the answer is false.
bool NiPixelData::ComputeLayout(const NiPixelLayout& kLayout, unsigned int uiWidth, unsigned int uiHeight,
                                unsigned int uiMipmapLevels, unsigned int uiFaces, Sizes& kSizes)
{
    unsigned int uiFull = ComputeMipmapLevels(uiWidth, uiHeight);
    if (uiFull == 0 || uiMipmapLevels == 0 || uiFaces == 0)
        return false;
    kSizes = Sizes{};
    // Asking for more levels than the chain has is no error here; the count is cut to the full
    // chain, which also keeps the loop inside the MAX_LEVELS arrays.
    kSizes.m_uiLevels = uiMipmapLevels < uiFull ? uiMipmapLevels : uiFull;
    unsigned long long ullFace = 0;
    unsigned int uiW = uiWidth;
    unsigned int uiH = uiHeight;
    for (unsigned int i = 0; i < kSizes.m_uiLevels; ++i) {
        unsigned long long ullLevel = 0;
        if (!ComputeLevelSize(kLayout, uiW, uiH, ullLevel))
            return false;
        kSizes.m_auiWidth[i] = uiW;
        kSizes.m_auiHeight[i] = uiH;
        kSizes.m_auiOffset[i] = static_cast<unsigned int>(ullFace);
        ullFace += ullLevel;
        // The sum is kept in 64 bits and checked after every level, so the narrowing to a 32-bit
        // offset in the next round loses nothing.
        if (ullFace > 0xFFFFFFFFull)
            return false;
        uiW = uiW > 1 ? uiW / 2 : 1;
        uiH = uiH > 1 ? uiH / 2 : 1;
    }
    unsigned long long ullTotal = ullFace * uiFaces;
    if (ullTotal > 0xFFFFFFFFull)
        return false;
    // The extra entry past the last level holds the face size. GetFaceSizeInBytes and
    // GetSizeInBytes for the last level both read it.
    kSizes.m_auiOffset[kSizes.m_uiLevels] = static_cast<unsigned int>(ullFace);
    kSizes.m_uiTotal = static_cast<unsigned int>(ullTotal);
    return true;
}

bool NiPixelData::Allocate(const Sizes& kSizes, unsigned int uiFaces)
{
    // The new block is taken before the old one is released, so the object keeps its pixels and
    // sizes when this fails.
    unsigned char* pucPixels = static_cast<unsigned char*>(NiAllocBytes(kSizes.m_uiTotal));
    if (!pucPixels)
        return false;
    std::memset(pucPixels, 0, kSizes.m_uiTotal);
    NiFreeBytes(m_pucPixels);
    m_pucPixels = pucPixels;
    std::memcpy(m_auiWidth, kSizes.m_auiWidth, sizeof(m_auiWidth));
    std::memcpy(m_auiHeight, kSizes.m_auiHeight, sizeof(m_auiHeight));
    std::memcpy(m_auiOffset, kSizes.m_auiOffset, sizeof(m_auiOffset));
    m_uiLevels = kSizes.m_uiLevels;
    m_uiFaces = uiFaces;
    return true;
}

NiPixelData::~NiPixelData()
{
    NiFreeBytes(m_pucPixels);
}

// The constructor cannot report failure, so the result is tested through HasPixels and an empty
// object is deleted. The caller owns what is returned.
NiPixelData* NiPixelData::Create(unsigned int uiWidth, unsigned int uiHeight, const NiPixelLayout& kLayout,
                                 unsigned int uiMipmapLevels, unsigned int uiFaces)
{
    NiPixelData* pkData = new NiPixelData(uiWidth, uiHeight, kLayout, uiMipmapLevels, uiFaces);
    if (!pkData->HasPixels()) {
        delete pkData;
        return nullptr;
    }
    return pkData;
}

// The copy gets its own pixels but shares the palette object, and its revision starts again at 1.
// An empty image copies to an empty one, since its sizes are all 0.
NiObject* NiPixelData::CreateCopy(NiCopyContext& kContext)
{
    NiPixelData* pkCopy = new NiPixelData(GetWidth(), GetHeight(), m_kLayout, m_uiLevels, m_uiFaces);
    if (HasPixels() && !pkCopy->HasPixels()) {
        // A copy has no way to answer null; it fails as an object allocation does.
        delete pkCopy;
        throw std::bad_alloc();
    }
    if (HasPixels())
        std::memcpy(pkCopy->m_pucPixels, m_pucPixels, GetTotalSizeInBytes());
    pkCopy->m_spPalette = m_spPalette;
    NiObject::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiPixelData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    NiPixelLayout kLayout;
    if (!kLayout.LoadBinary(kStream)) {
        kStream.SetFailed();
        return;
    }
    // The palette's id is read here only to step over it to the sizes; ResolveLinks sets the
    // palette.
    kStream.ReadLinkId();
    uint32_t uiWidth = 0;
    uint32_t uiHeight = 0;
    uint32_t uiLevels = 0;
    uint32_t uiFaces = 0;
    uint32_t uiBytes = 0;
    if (!kStream.Read(uiWidth) || !kStream.Read(uiHeight) || !kStream.Read(uiLevels) || !kStream.Read(uiFaces) ||
        !kStream.Read(uiBytes)) {
        kStream.SetFailed();
        return;
    }
    m_kLayout = kLayout;
    m_uiPixelStride = StrideOf(kLayout);
    // An empty image is saved as sizes of 0 and no bytes.
    if (uiBytes == 0 && uiWidth == 0 && uiHeight == 0 && uiLevels == 0 && uiFaces == 0)
        return;
    // The sizes must give exactly the byte count, and the bytes must be in the record, before
    // anything is allocated.
    Sizes kSizes;
    // The order of the tests matters: Allocate and ReadArray run only after the sizes are proven.
    // ComputeLayout would quietly cut a level count that is too high, so that is refused first.
    // Zero sizes mixed with nonzero ones also fail here.
    if (uiLevels > ComputeMipmapLevels(uiWidth, uiHeight) || uiFaces > 6 ||
        !ComputeLayout(kLayout, uiWidth, uiHeight, uiLevels, uiFaces, kSizes) || kSizes.m_uiTotal != uiBytes ||
        uiBytes > kStream.GetRecordBytesLeft() || !Allocate(kSizes, uiFaces) ||
        !kStream.ReadArray(m_pucPixels, uiBytes)) {
        kStream.SetFailed();
        return;
    }
}

void NiPixelData::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    m_spPalette = kStream.ReadObjectLinkAs<NiPalette>();
}

bool NiPixelData::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiObject::RegisterForSave(kStream))
        return false;
    // The palette is passed on only when the base class answers true, and its own answer does not
    // change the result.
    if (m_spPalette)
        m_spPalette->RegisterForSave(kStream);
    return true;
}

void NiPixelData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    m_kLayout.SaveBinary(kStream);
    // The order of the writes from here on must match the reads in LoadBinary.
    kStream.WriteLinkId(m_spPalette);
    kStream.Write(static_cast<uint32_t>(GetWidth()));
    kStream.Write(static_cast<uint32_t>(GetHeight()));
    kStream.Write(static_cast<uint32_t>(m_uiLevels));
    kStream.Write(static_cast<uint32_t>(m_uiFaces));
    kStream.Write(static_cast<uint32_t>(GetTotalSizeInBytes()));
    if (HasPixels())
        kStream.WriteArray(m_pucPixels, GetTotalSizeInBytes());
}

void NiPixelData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiPixelData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiWidth", GetWidth()));
    kStrings.Append(NiMakeFieldStringUInt("m_uiHeight", GetHeight()));
    kStrings.Append(NiMakeFieldStringUInt("m_uiLevels", m_uiLevels));
    kStrings.Append(NiMakeFieldStringUInt("m_uiFaces", m_uiFaces));
    kStrings.Append(NiMakeFieldStringPointer("m_spPalette", m_spPalette.Get()));
}

bool NiPixelData::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiPixelData* pkData = static_cast<const NiPixelData*>(pkOther);
    // Once the layout, levels, faces and first-level sizes agree, both images have the same byte
    // count, so the memcmp below stays within both blocks.
    if (pkData->m_kLayout != m_kLayout || pkData->m_uiLevels != m_uiLevels || pkData->m_uiFaces != m_uiFaces ||
        pkData->GetWidth() != GetWidth() || pkData->GetHeight() != GetHeight())
        return false;
    if (HasPixels() && std::memcmp(pkData->m_pucPixels, m_pucPixels, GetTotalSizeInBytes()) != 0)
        return false;
    NiPalette* pkMine = m_spPalette;
    NiPalette* pkTheirs = pkData->m_spPalette;
    // Two missing palettes are equal and one missing is a difference; two present ones are
    // compared by content, not by address.
    if (!pkMine || !pkTheirs)
        return pkMine == pkTheirs;
    return pkMine->IsEqual(pkTheirs);
}

unsigned int NiPixelData::GetSizeInBytes(unsigned int uiLevel) const
{
    // A level ends where the next begins: with offsets 0, 32, 40 and 44, level 1 has 40 - 32 = 8
    // bytes.
    return uiLevel < m_uiLevels ? m_auiOffset[uiLevel + 1] - m_auiOffset[uiLevel] : 0;
}

unsigned char* NiPixelData::GetPixels(unsigned int uiLevel, unsigned int uiFace)
{
    if (!m_pucPixels || uiLevel >= m_uiLevels || uiFace >= m_uiFaces)
        return nullptr;
    // With a face size of 44 and level 2 at offset 40, level 2 of face 1 starts at byte 84.
    return m_pucPixels + static_cast<size_t>(uiFace) * GetFaceSizeInBytes() + m_auiOffset[uiLevel];
}

const unsigned char* NiPixelData::GetPixels(unsigned int uiLevel, unsigned int uiFace) const
{
    return const_cast<NiPixelData*>(this)->GetPixels(uiLevel, uiFace);
}

// Counts halvings of the larger side: 5x3 goes 5, 2, 1 and gives 3 levels. The largest 32-bit side
// gives 32, which is why MAX_LEVELS is enough.
unsigned int NiPixelData::ComputeMipmapLevels(unsigned int uiWidth, unsigned int uiHeight)
{
    if (uiWidth == 0 || uiHeight == 0)
        return 0;
    unsigned int uiLargest = uiWidth > uiHeight ? uiWidth : uiHeight;
    unsigned int uiLevels = 1;
    while (uiLargest > 1) {
        uiLargest /= 2;
        ++uiLevels;
    }
    return uiLevels;
}

bool NiPixelData::ComputeLevelSize(const NiPixelLayout& kLayout, unsigned int uiWidth, unsigned int uiHeight,
                                   unsigned long long& ullBytes)
{
    // Units are 4x4 blocks for compressed layouts, pixels otherwise. Two 32-bit sides fit in
    // 64 bits, but their product times the unit's bytes may not: it is checked before it is made.
    unsigned long long ullAcross = uiWidth;
    unsigned long long ullDown = uiHeight;
    unsigned long long ullUnit = 0;
    if (kLayout.IsCompressed()) {
        ullUnit = kLayout.GetFormat() == NiPixelLayout::FORMAT_DXT1 ? 8 : 16;
        // Rounded up, so a side of 5 takes 2 blocks and a 1x1 level still takes a whole block.
        ullAcross = (ullAcross + 3) / 4;
        ullDown = (ullDown + 3) / 4;
    } else {
        ullUnit = kLayout.GetBytesPerPixel();
        // Besides refusing a layout without a size, this keeps the division below from dividing by
        // zero.
        if (ullUnit == 0)
            return false;
    }
    const unsigned long long ullUnits = ullAcross * ullDown;
    if (ullUnits > 0xFFFFFFFFull / ullUnit)
        return false;
    ullBytes = ullUnits * ullUnit;
    return true;
}
