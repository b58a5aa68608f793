/*
 * Keeps a list of text segments and holds references on their glyphs in the fonts that draw them.
 * SetText fills the segment slots in order, and ChooseFont picks the font for each new text or
 * adds one to the list. The list is the string's own or one shared by the caller, which must then
 * outlive the string, because the destructor still releases glyphs through it.
 */
#include "client/graphics/KvFontString.h"

NI_DEFINE_ROOT_CLASS(KvFontString)

KvFontString::KvFontString(KvFont* pkFont, const NiColorA& kColor, uint32_t uiFlags, const char* pcText)
    : m_pkFonts(&m_kOwnFonts), m_kDefaultColor(kColor), m_uiFlags(uiFlags), m_bDirty(1), m_iSegmentCount(0)
{
    m_kOwnFonts.push_back(pkFont);
    SetText(pcText, false);
}

KvFontString::KvFontString(const char* pcFaceName, int iHeight, const NiColorA& kColor, uint32_t uiFlags,
                           const char* pcText)
    : m_pkFonts(&m_kOwnFonts), m_kDefaultColor(kColor), m_uiFlags(uiFlags), m_bDirty(1), m_iSegmentCount(0)
{
    m_pkOwnedFont = new KvFont(pcFaceName, iHeight, 400, false, false, false, false);
    m_kOwnFonts.push_back(m_pkOwnedFont);
    SetText(pcText, false);
}

KvFontString::KvFontString(KvFontList* pkFonts, const NiColorA& kColor, uint32_t uiFlags, const char* pcText)
    : m_pkFonts(pkFonts ? pkFonts : &m_kOwnFonts), m_kDefaultColor(kColor), m_uiFlags(uiFlags), m_bDirty(1),
      m_iSegmentCount(0)
{
    SetText(pcText, false);
}

KvFontString::~KvFontString()
{
    ReleaseAllGlyphs();
}

KvFont* KvFontString::GetFont(int iIndex) const
{
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= m_pkFonts->size())
        return nullptr;
    return (*m_pkFonts)[static_cast<size_t>(iIndex)];
}

// Without bAppend, filling restarts at slot 0, but later slots keep their text and glyph
// references until overwritten. Returns the slot's index.
int KvFontString::SetText(const char* pcText, bool bAppend)
{
    if (!pcText)
        pcText = "";
    if (!bAppend)
        m_iSegmentCount = 0;
    const size_t n = static_cast<size_t>(m_iSegmentCount);
    if (n < m_kSegments.size()) {
        KvFontStringSegment& kStored = m_kSegments[n];
        // Setting the same texts again in the same order ends here, with no glyph work.
        if (kStored.kText == pcText) {
            m_iSegmentCount = static_cast<int>(n + 1);
            return static_cast<int>(n);
        }
        // Released before the new text is cached, so that its cells can be recycled.
        if (KvFont* pkFont = GetFont(kStored.iFont))
            pkFont->ReleaseGlyphs(kStored.kText.c_str());
    }
    const int iFont = ChooseFont(pcText);
    if (KvFont* pkFont = GetFont(iFont))
        pkFont->CacheGlyphs(pcText);
    if (n == m_kSegments.size())
        m_kSegments.push_back({pcText, iFont});
    else
        m_kSegments[n] = {pcText, iFont};
    m_bDirty = 1;
    m_iSegmentCount = static_cast<int>(n + 1);
    return static_cast<int>(n);
}

int KvFontString::ChooseFont(const char* pcText)
{
    for (size_t i = 0; i < m_pkFonts->size(); ++i)
        if ((*m_pkFonts)[i] && (*m_pkFonts)[i]->CanCache(pcText))
            return static_cast<int>(i);
    // None can hold the text: a new font like the first one there is; without any, no glyphs.
    for (const KvFontPtr& spFont : *m_pkFonts)
        if (spFont)
            return AddFontLike(spFont);
    return -1;
}

int KvFontString::AddFontLike(KvFont* pkModel)
{
    if (!pkModel)
        return -1;
    // A positive height means cell height to CreateFont, so the model's measured cell height
    // yields the same size.
    KvFontPtr spFont =
        new KvFont(pkModel->GetFaceName(), static_cast<int>(pkModel->m_uiCellHeight), pkModel->GetWeight(),
                   pkModel->IsAntialiased(), pkModel->IsStrikeOut(), pkModel->IsUnderline(), pkModel->IsItalic());
    m_pkFonts->push_back(spFont);
    return static_cast<int>(m_pkFonts->size() - 1);
}

void KvFontString::ReleaseAllGlyphs()
{
    // Covers all stored slots, including those past m_iSegmentCount, since they hold references
    // too.
    for (const KvFontStringSegment& kSegment : m_kSegments)
        if (KvFont* pkFont = GetFont(kSegment.iFont))
            pkFont->ReleaseGlyphs(kSegment.kText.c_str());
}
