#include "client/graphics/KvFont.h"

#include <fonts/FontFace.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

NI_DEFINE_ROOT_CLASS(KvFont)

namespace {

constexpr unsigned int FONT_TEXTURE_SIZE = 512;

KvFontRasterizerFactory g_pfnRasterizerFactory = nullptr;

// The text of a code page 932 name as UTF-8.
std::string FaceNameToUtf8(const std::string& kName)
{
    if (kName.empty())
        return kName;
    int iWide = MultiByteToWideChar(932, 0, kName.data(), static_cast<int>(kName.size()), nullptr, 0);
    if (iWide <= 0)
        return kName;
    std::vector<WCHAR> kWide(static_cast<size_t>(iWide));
    MultiByteToWideChar(932, 0, kName.data(), static_cast<int>(kName.size()), kWide.data(), iWide);
    int iBytes = WideCharToMultiByte(CP_UTF8, 0, kWide.data(), iWide, nullptr, 0, nullptr, nullptr);
    if (iBytes <= 0)
        return kName;
    std::string kOut(static_cast<size_t>(iBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, kWide.data(), iWide, kOut.data(), iBytes, nullptr, nullptr);
    return kOut;
}

// The Japanese Gothic faces of the game's data are all served by IPA Gothic.
std::string ResolveFamily(const std::string& kUtf8Name)
{
    static const char* const s_apcGothic[] = {"ゴシック", "Gothic", "GOTHIC", "gothic"};
    for (const char* pcPart : s_apcGothic)
        if (kUtf8Name.find(pcPart) != std::string::npos)
            return "IPAGothic";
    return kUtf8Name;
}

char32_t NextCodePoint(const char16_t*& pwText, const char16_t* pwEnd)
{
    char32_t uiUnit = *pwText++;
    if (uiUnit >= 0xD800 && uiUnit < 0xDC00 && pwText < pwEnd && *pwText >= 0xDC00 && *pwText < 0xE000)
        return 0x10000 + ((uiUnit - 0xD800) << 10) + (*pwText++ - 0xDC00);
    return uiUnit;
}

// FreeType glyphs of the platform's font faces, with the height rule of GDI fonts.
class FreeTypeFontRasterizer : public KvFontRasterizer
{
public:
    explicit FreeTypeFontRasterizer(std::unique_ptr<plat::fonts::Face> pkFace) : m_pkFace(std::move(pkFace))
    {
        m_iCellWidth = m_pkFace->GetPixelHeight();
        // The widest advance among the wide and the wide-looking characters.
        static const char32_t s_auiProbe[] = {U'W', U'M', U'@', U'\u3042', U'\u6F22', U'\uFF37'};
        for (char32_t uiChar : s_auiProbe)
            if (m_pkFace->HasGlyph(uiChar))
                m_iCellWidth = std::max(m_iCellWidth, m_pkFace->GetAdvance(uiChar));
    }

    int GetCellHeight() const override { return m_pkFace->GetLineHeight(); }
    int GetCellWidth() const override { return m_iCellWidth; }

    int MeasureText(const char16_t* pwText, int iLength) override
    {
        int iWidth = 0;
        const char16_t* pwEnd = pwText + iLength;
        while (pwText < pwEnd)
            iWidth += m_pkFace->GetAdvance(NextCodePoint(pwText, pwEnd));
        return iWidth;
    }

    void DrawText(const char16_t* pwText, int iLength, int iX, int iY, uint32_t* puiPixels, int iWidth,
                  int iHeight) override
    {
        const int iExtent = MeasureText(pwText, iLength);
        const int iBottom = std::min(iHeight, iY + GetCellHeight());
        for (int y = std::max(0, iY); y < iBottom; ++y)
            for (int x = std::max(0, iX); x < std::min(iWidth, iX + iExtent); ++x)
                puiPixels[static_cast<size_t>(y) * iWidth + x] = 0;
        int iPen = iX;
        const int iBaseline = iY + m_pkFace->GetAscent();
        const char16_t* pwEnd = pwText + iLength;
        while (pwText < pwEnd) {
            const plat::fonts::Glyph& kGlyph = m_pkFace->GetGlyph(NextCodePoint(pwText, pwEnd));
            for (int gy = 0; gy < kGlyph.height; ++gy) {
                int y = iBaseline - kGlyph.top + gy;
                if (y < 0 || y >= iHeight)
                    continue;
                for (int gx = 0; gx < kGlyph.width; ++gx) {
                    int x = iPen + kGlyph.left + gx;
                    if (x < 0 || x >= iWidth)
                        continue;
                    uint32_t uiCoverage = kGlyph.coverage[static_cast<size_t>(gy) * kGlyph.width + gx];
                    uint32_t& uiPixel = puiPixels[static_cast<size_t>(y) * iWidth + x];
                    uiCoverage = std::max(uiCoverage, uiPixel & 0xFF);
                    uiPixel = uiCoverage | (uiCoverage << 8) | (uiCoverage << 16);
                }
            }
            iPen += kGlyph.advance;
        }
    }

private:
    std::unique_ptr<plat::fonts::Face> m_pkFace;
    int m_iCellWidth;
};

} // namespace

int Utf8SequenceLength(char cFirst)
{
    const unsigned char ucFirst = static_cast<unsigned char>(cFirst);
    if (ucFirst == 0)
        return 0;
    if (ucFirst < 0x80)
        return 1;
    if (ucFirst >= 0xC2 && ucFirst <= 0xDF)
        return 2;
    if (ucFirst >= 0xE0 && ucFirst <= 0xEF)
        return 3;
    if (ucFirst >= 0xF0 && ucFirst <= 0xF4)
        return 4;
    return 0;
}

bool Utf8NextChar(const char* pcText, uint32_t& uiCode, int& iLength, const char*& pcNext)
{
    if (!pcText)
        return false;
    int iBytes = Utf8SequenceLength(pcText[0]);
    if (iBytes == 0)
        return false;
    uint32_t uiPacked = 0;
    int i = 0;
    // A character cut short by the end of the text stops at its terminating zero.
    for (; i < iBytes && (i == 0 || pcText[i] != '\0'); ++i)
        uiPacked |= static_cast<uint32_t>(static_cast<unsigned char>(pcText[i])) << (8 * i);
    uiCode = uiPacked;
    iLength = i;
    pcNext = pcText + i;
    return true;
}

bool Utf8PrevChar(const char* pcText, int& iPosition, uint32_t& uiCode, int& iLength, const char*& pcChar)
{
    if (!pcText || iPosition <= 0)
        return false;
    int iStart = iPosition - 1;
    while (iStart > 0 && (static_cast<unsigned char>(pcText[iStart]) & 0xC0) == 0x80)
        --iStart;
    if (Utf8SequenceLength(pcText[iStart]) == 0)
        return false;
    uint32_t uiPacked = 0;
    int iBytes = std::min(iPosition - iStart, 4);
    for (int i = 0; i < iBytes; ++i)
        uiPacked |= static_cast<uint32_t>(static_cast<unsigned char>(pcText[iStart + i])) << (8 * i);
    uiCode = uiPacked;
    iLength = iPosition - iStart;
    pcChar = pcText + iStart;
    iPosition = iStart;
    return true;
}

bool IsLineBreak(uint32_t uiCode)
{
    return uiCode == 10;
}

void KvFont::SetRasterizerFactory(KvFontRasterizerFactory pfnFactory)
{
    g_pfnRasterizerFactory = pfnFactory;
}

std::unique_ptr<KvFontRasterizer> KvFont::CreateDefaultRasterizer(const KvFontRequest& kRequest)
{
    const bool bBold = kRequest.iWeight > 400;
    std::string kFamily = ResolveFamily(FaceNameToUtf8(kRequest.kFaceName));
    std::string kFile = plat::fonts::FindFontFile(kFamily, bBold, kRequest.bItalic);
    if (kFile.empty())
        return nullptr;
    // A negative height is the em height; a positive one the cell height, the em scaled down by
    // height / (ascent + descent).
    int iHeight = kRequest.iHeight == 0 ? 16 : kRequest.iHeight;
    int iEm = iHeight < 0 ? -iHeight : iHeight;
    std::unique_ptr<plat::fonts::Face> pkFace = plat::fonts::Face::Open(kFile, iEm, kRequest.bAntialiased, nullptr);
    if (!pkFace)
        return nullptr;
    if (iHeight > 0 && pkFace->GetLineHeight() > iHeight) {
        int iScaled = std::max(1, iEm * iHeight / pkFace->GetLineHeight());
        if (auto pkScaled = plat::fonts::Face::Open(kFile, iScaled, kRequest.bAntialiased, nullptr))
            pkFace = std::move(pkScaled);
    }
    return std::make_unique<FreeTypeFontRasterizer>(std::move(pkFace));
}

KvFont::KvFont(const char* pcFaceName, int iHeight, int iWeight, bool bAntialiased, bool bStrikeOut, bool bUnderline,
               bool bItalic)
    : m_uiCellHeight(0), m_iWeight(0), m_uiStyle(0), m_uiCellWidth(0), m_iCellCount(0), m_iFreeCells(0),
      m_iLastCell(-1), m_pkCells(nullptr), m_kGlyphMap(37), m_uiTexWidth(FONT_TEXTURE_SIZE),
      m_uiTexHeight(FONT_TEXTURE_SIZE), m_uiColumns(0), m_uiRows(0), m_uiLastError(0)
{
    Create(pcFaceName, iHeight, iWeight, bAntialiased, bStrikeOut, bUnderline, bItalic);
}

KvFont::~KvFont()
{
    Destroy();
}

void KvFont::Destroy()
{
    m_pkRasterizer.reset();
    delete[] m_pkCells;
    m_pkCells = nullptr;
    m_kGlyphMap.RemoveAll();
    m_spTexture = nullptr;
    m_spPixelData = nullptr;
}

bool KvFont::Create(const char* pcFaceName, int iHeight, int iWeight, bool bAntialiased, bool bStrikeOut,
                    bool bUnderline, bool bItalic)
{
    Destroy();
    m_kFaceName = pcFaceName ? pcFaceName : "";
    m_iWeight = iWeight;
    m_uiStyle = 0;
    if (iWeight > 400)
        m_uiStyle |= STYLE_BOLD;
    if (bStrikeOut)
        m_uiStyle |= STYLE_STRIKEOUT;
    if (bUnderline)
        m_uiStyle |= STYLE_UNDERLINE;
    if (bItalic)
        m_uiStyle |= STYLE_ITALIC;
    if (bAntialiased)
        m_uiStyle |= STYLE_ANTIALIASED;
    m_uiCellWidth = m_uiCellHeight = 0;
    m_iCellCount = m_iFreeCells = 0;
    m_uiColumns = m_uiRows = 0;
    m_iLastCell = -1;

    KvFontRequest kRequest;
    kRequest.kFaceName = m_kFaceName;
    kRequest.iHeight = iHeight;
    kRequest.iWeight = iWeight;
    kRequest.bAntialiased = bAntialiased;
    kRequest.bStrikeOut = bStrikeOut;
    kRequest.bUnderline = bUnderline;
    kRequest.bItalic = bItalic;
    std::unique_ptr<KvFontRasterizer> pkRasterizer =
        g_pfnRasterizerFactory ? g_pfnRasterizerFactory(kRequest) : CreateDefaultRasterizer(kRequest);
    if (!pkRasterizer) {
        m_uiLastError = ERROR_CREATE_FONT;
        return false;
    }
    if (!pkRasterizer->OpenContext()) {
        m_uiLastError = ERROR_CONTEXT;
        return false;
    }
    const int iCellWidth = pkRasterizer->GetCellWidth();
    const int iCellHeight = pkRasterizer->GetCellHeight();
    // Metrics that give no cell (or one larger than the texture) make no usable font.
    if (iCellWidth <= 0 || iCellHeight <= 0 || iCellWidth > static_cast<int>(m_uiTexWidth) ||
        iCellHeight > static_cast<int>(m_uiTexHeight)) {
        m_uiLastError = ERROR_CREATE_FONT;
        return false;
    }
    m_uiCellWidth = static_cast<unsigned int>(iCellWidth);
    m_uiCellHeight = static_cast<unsigned int>(iCellHeight);
    m_uiColumns = m_uiTexWidth / m_uiCellWidth;
    m_uiRows = m_uiTexHeight / m_uiCellHeight;
    m_iCellCount = static_cast<int>(m_uiColumns * m_uiRows);
    m_iFreeCells = m_iCellCount;
    m_pkCells = new KvGlyphCell[static_cast<size_t>(m_iCellCount)]();
    m_pkRasterizer = std::move(pkRasterizer);
    return true;
}

int KvFont::FindFreeCell() const
{
    for (int i = m_iLastCell + 1; i < m_iCellCount; ++i)
        if (m_pkCells[i].iRefCount == 0)
            return i;
    for (int i = 0; i <= m_iLastCell && i < m_iCellCount; ++i)
        if (m_pkCells[i].iRefCount == 0)
            return i;
    return -1;
}

bool KvFont::CacheGlyphs(const char* pcText)
{
    if (!pcText || !m_pkRasterizer)
        return false;
    if (!m_pkRasterizer->CreateSurface()) {
        m_uiLastError = ERROR_CONTEXT;
        return false;
    }
    // The drawing surface, top-down BGRX words starting at 0.
    std::vector<uint32_t> kSurface(static_cast<size_t>(m_uiTexWidth) * m_uiTexHeight, 0u);

    if (m_spTexture && m_spTexture->GetSourcePixelData())
        m_spPixelData = m_spTexture->GetSourcePixelData();
    else
        m_spPixelData = NiPixelData::Create(m_uiTexWidth, m_uiTexHeight, NiPixelLayout::A8B8G8R8, 1, 1);
    if (!m_spPixelData || !m_spPixelData->HasPixels()) {
        m_spPixelData = nullptr;
        m_uiLastError = ERROR_IMAGE;
        return false;
    }
    uint32_t* puiImage = reinterpret_cast<uint32_t*>(m_spPixelData->GetPixels());

    bool bDrawn = false;
    const char* pcChar = pcText;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    while (Utf8NextChar(pcChar, uiCode, iLength, pcNext)) {
        KvGlyphCell* pkCell = nullptr;
        if (m_kGlyphMap.GetAt(uiCode, pkCell)) {
            ++pkCell->iRefCount;
            pcChar = pcNext;
            continue;
        }
        int iCell = FindFreeCell();
        if (iCell < 0) {
            m_uiLastError = ERROR_CONTEXT;
            break;
        }
        char acBytes[5] = {};
        std::memcpy(acBytes, pcChar, static_cast<size_t>(iLength));
        WCHAR awWide[4] = {};
        int iWide = MultiByteToWideChar(CP_UTF8, 0, acBytes, -1, awWide, 4);
        iWide = iWide > 0 ? iWide - 1 : 0;
        const int iX = static_cast<int>((static_cast<unsigned int>(iCell) % m_uiColumns) * m_uiCellWidth);
        const int iY = static_cast<int>((static_cast<unsigned int>(iCell) / m_uiColumns) * m_uiCellHeight);
        const int iExtent = m_pkRasterizer->MeasureText(awWide, iWide);
        m_pkRasterizer->DrawText(awWide, iWide, iX, iY, kSurface.data(), static_cast<int>(m_uiTexWidth),
                                 static_cast<int>(m_uiTexHeight));

        KvGlyphCell& kCell = m_pkCells[iCell];
        if (kCell.uiCode != 0) {
            KvGlyphCell* pkHeld = nullptr;
            if (m_kGlyphMap.GetAt(kCell.uiCode, pkHeld) && pkHeld == &kCell)
                m_kGlyphMap.Remove(kCell.uiCode);
        }
        kCell.uiCode = uiCode;
        kCell.iRefCount = 1;
        kCell.uMin = static_cast<float>(iX) / static_cast<float>(m_uiTexWidth);
        kCell.vMin = static_cast<float>(iY) / static_cast<float>(m_uiTexHeight);
        kCell.uMax = static_cast<float>(iX + iExtent) / static_cast<float>(m_uiTexWidth);
        kCell.vMax = static_cast<float>(iY + static_cast<int>(m_uiCellHeight)) / static_cast<float>(m_uiTexHeight);
        m_iLastCell = iCell;

        for (unsigned int y = 0; y < m_uiCellHeight; ++y) {
            const size_t uiRow = (static_cast<size_t>(iY) + y) * m_uiTexWidth + static_cast<size_t>(iX);
            for (unsigned int x = 0; x < m_uiCellWidth; ++x) {
                uint32_t uiPixel = kSurface[uiRow + x];
                puiImage[uiRow + x] = uiPixel == 0 ? 0u : (((uiPixel & 0xFFu) << 24) | 0xFFFFFFu);
            }
        }
        m_kGlyphMap.SetAt(uiCode, &kCell);
        --m_iFreeCells;
        bDrawn = true;
        pcChar = pcNext;
    }

    if (bDrawn || !m_spTexture)
        RebuildTexture();
    m_spPixelData = nullptr;
    return true;
}

void KvFont::RebuildTexture()
{
    const NiTexture::FormatPrefs kPrefs(NiTexture::FormatPrefs::PIX_DEFAULT, NiTexture::FormatPrefs::ALPHA_DEFAULT,
                                        NiTexture::FormatPrefs::MIP_DEFAULT);
    m_spPixelData->MarkAsChanged();
    m_spTexture = NiSourceTexture::CreateFromPixelData(m_spPixelData, kPrefs);
    m_spPixelData = nullptr;
}

bool KvFont::ReleaseGlyphs(const char* pcText)
{
    if (!pcText)
        return false;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    while (Utf8NextChar(pcText, uiCode, iLength, pcNext)) {
        KvGlyphCell* pkCell = nullptr;
        if (m_kGlyphMap.GetAt(uiCode, pkCell) && pkCell->iRefCount > 0)
            --pkCell->iRefCount;
        pcText = pcNext;
    }
    return true;
}

bool KvFont::CanCache(const char* pcText) const
{
    if (!pcText)
        return false;
    std::vector<uint32_t> kNew;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    while (Utf8NextChar(pcText, uiCode, iLength, pcNext)) {
        KvGlyphCell* pkCell = nullptr;
        if (!m_kGlyphMap.GetAt(uiCode, pkCell) && std::find(kNew.begin(), kNew.end(), uiCode) == kNew.end())
            kNew.push_back(uiCode);
        pcText = pcNext;
    }
    return kNew.empty() || static_cast<int>(kNew.size()) < m_iFreeCells;
}

bool KvFont::GetGlyph(uint32_t uiCode, float& uMin, float& uMax, float& vMin, float& vMax) const
{
    KvGlyphCell* pkCell = GetGlyphCell(uiCode);
    if (!pkCell)
        return false;
    uMin = pkCell->uMin;
    uMax = pkCell->uMax;
    vMin = pkCell->vMin;
    vMax = pkCell->vMax;
    return true;
}

KvGlyphCell* KvFont::GetGlyphCell(uint32_t uiCode) const
{
    KvGlyphCell* pkCell = nullptr;
    return m_kGlyphMap.GetAt(uiCode, pkCell) ? pkCell : nullptr;
}

void KvFont::MeasureText(const char* pcText, float& fWidth, float& fHeight) const
{
    fWidth = 0.0f;
    fHeight = 0.0f;
    if (!pcText)
        return;
    float fLine = 0.0f;
    int iLines = 1;
    uint32_t uiCode = 0;
    int iLength = 0;
    const char* pcNext = nullptr;
    while (Utf8NextChar(pcText, uiCode, iLength, pcNext)) {
        if (IsLineBreak(uiCode)) {
            fWidth = std::max(fWidth, fLine);
            fLine = 0.0f;
            ++iLines;
        } else if (KvGlyphCell* pkCell = GetGlyphCell(uiCode)) {
            fLine += (pkCell->uMax - pkCell->uMin) * static_cast<float>(m_uiTexWidth);
        }
        pcText = pcNext;
    }
    fWidth = std::max(fWidth, fLine);
    fHeight = static_cast<float>(m_uiCellHeight) * static_cast<float>(iLines);
}
