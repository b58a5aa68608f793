#include "engine/system/NiPixelData.h"

#include <cstring>
#include <new>

NI_DEFINE_CLASS(NiPixelData, NiObject)

NiPixelData::NiPixelData(unsigned int uiWidth, unsigned int uiHeight, const NiPixelLayout& kLayout,
                         unsigned int uiMipmapLevels, unsigned int uiFaces)
    : m_kLayout(kLayout), m_pucPixels(nullptr), m_auiWidth{}, m_auiHeight{}, m_auiOffset{}, m_uiLevels(0), m_uiFaces(0),
      m_uiPixelStride(kLayout.IsCompressed() ? 0 : kLayout.GetBytesPerPixel()), m_uiRevision(1)
{
    unsigned int uiFull = ComputeMipmapLevels(uiWidth, uiHeight);
    if (uiFull == 0 || uiMipmapLevels == 0 || uiFaces == 0)
        return;
    unsigned int uiLevels = uiMipmapLevels < uiFull ? uiMipmapLevels : uiFull;

    unsigned long long ullFace = 0;
    unsigned int uiW = uiWidth;
    unsigned int uiH = uiHeight;
    for (unsigned int i = 0; i < uiLevels; ++i) {
        unsigned long long ullLevel = 0;
        if (!ComputeLevelSize(kLayout, uiW, uiH, ullLevel))
            return;
        m_auiWidth[i] = uiW;
        m_auiHeight[i] = uiH;
        m_auiOffset[i] = static_cast<unsigned int>(ullFace);
        ullFace += ullLevel;
        if (ullFace > 0xFFFFFFFFull)
            return;
        uiW = uiW > 1 ? uiW / 2 : 1;
        uiH = uiH > 1 ? uiH / 2 : 1;
    }
    unsigned long long ullTotal = ullFace * uiFaces;
    if (ullTotal > 0xFFFFFFFFull)
        return;
    m_pucPixels = static_cast<unsigned char*>(NiAllocBytes(static_cast<size_t>(ullTotal)));
    if (!m_pucPixels)
        return;
    std::memset(m_pucPixels, 0, static_cast<size_t>(ullTotal));
    m_auiOffset[uiLevels] = static_cast<unsigned int>(ullFace);
    m_uiLevels = uiLevels;
    m_uiFaces = uiFaces;
}

NiPixelData::~NiPixelData()
{
    NiFreeBytes(m_pucPixels);
}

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

bool NiPixelData::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiPixelData* pkData = static_cast<const NiPixelData*>(pkOther);
    if (pkData->m_kLayout != m_kLayout || pkData->m_uiLevels != m_uiLevels || pkData->m_uiFaces != m_uiFaces ||
        pkData->GetWidth() != GetWidth() || pkData->GetHeight() != GetHeight())
        return false;
    if (HasPixels() && std::memcmp(pkData->m_pucPixels, m_pucPixels, GetTotalSizeInBytes()) != 0)
        return false;
    NiPalette* pkMine = m_spPalette;
    NiPalette* pkTheirs = pkData->m_spPalette;
    if (!pkMine || !pkTheirs)
        return pkMine == pkTheirs;
    return pkMine->IsEqual(pkTheirs);
}

unsigned int NiPixelData::GetSizeInBytes(unsigned int uiLevel) const
{
    return uiLevel < m_uiLevels ? m_auiOffset[uiLevel + 1] - m_auiOffset[uiLevel] : 0;
}

unsigned char* NiPixelData::GetPixels(unsigned int uiLevel, unsigned int uiFace)
{
    if (!m_pucPixels || uiLevel >= m_uiLevels || uiFace >= m_uiFaces)
        return nullptr;
    return m_pucPixels + static_cast<size_t>(uiFace) * GetFaceSizeInBytes() + m_auiOffset[uiLevel];
}

const unsigned char* NiPixelData::GetPixels(unsigned int uiLevel, unsigned int uiFace) const
{
    return const_cast<NiPixelData*>(this)->GetPixels(uiLevel, uiFace);
}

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
    unsigned long long ullW = uiWidth;
    unsigned long long ullH = uiHeight;
    if (kLayout.IsCompressed()) {
        unsigned long long ullBlock = kLayout.GetFormat() == NiPixelLayout::FORMAT_DXT1 ? 8 : 16;
        ullBytes = ((ullW + 3) / 4) * ((ullH + 3) / 4) * ullBlock;
    } else {
        unsigned int uiStride = kLayout.GetBytesPerPixel();
        if (uiStride == 0)
            return false;
        ullBytes = ullW * ullH * uiStride;
    }
    return ullBytes <= 0xFFFFFFFFull;
}
