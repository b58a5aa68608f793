#pragma once
// Screen text made of segments: each segment is a UTF-8 text drawn with one font of a font list,
// chosen so that the font's glyph cache can hold its characters; a new font like the first one is
// made when none can.

#include "client/graphics/KvFont.h"
#include "engine/system/NiColor.h"

#include <string>
#include <vector>

// Fonts shared by strings; the list keeps its fonts alive.
typedef std::vector<KvFontPtr> KvFontList;

struct KvFontStringSegment
{
    std::string kText;
    int iFont = -1;
};

NI_DECLARE_HANDLE(KvFontString);

class KvFontString : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(KvFontString);

public:
    static constexpr uint32_t SHOW_END = 0x200;

    KvFontString(KvFont* pkFont, const NiColorA& kColor, uint32_t uiFlags, const char* pcText);
    KvFontString(const char* pcFaceName, int iHeight, const NiColorA& kColor, uint32_t uiFlags, const char* pcText);
    KvFontString(KvFontList* pkFonts, const NiColorA& kColor, uint32_t uiFlags, const char* pcText);
    ~KvFontString() override;

    int SetText(const char* pcText, bool bAppend);
    int ChooseFont(const char* pcText);
    int AddFontLike(KvFont* pkModel);
    void ReleaseAllGlyphs();

    KvFontList& GetFonts() const { return *m_pkFonts; }
    KvFont* GetFont(int iIndex) const;
    int GetSegmentCount() const { return m_iSegmentCount; }
    const KvFontStringSegment& GetSegment(int iIndex) const { return m_kSegments[static_cast<size_t>(iIndex)]; }
    bool IsDirty() const { return m_bDirty != 0; }
    void SetDirty() { m_bDirty = 1; }
    const NiColorA& GetDefaultColor() const { return m_kDefaultColor; }
    uint32_t GetFlags() const { return m_uiFlags; }

protected:
    std::vector<KvFontStringSegment> m_kSegments;
    KvFontList* m_pkFonts;
    KvFontList m_kOwnFonts;
    KvFontPtr m_pkOwnedFont;
    NiColorA m_kDefaultColor;
    uint32_t m_uiFlags;
    uint8_t m_bDirty;
    int m_iSegmentCount;
};
