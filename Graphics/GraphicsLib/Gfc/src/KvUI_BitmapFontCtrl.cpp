/*
 * Draws a short text as a row of glyph rectangles cut from one font image. The constructor looks
 * up the font's glyph table and image once, and measuring, painting and the preferred size then
 * all work from that table. SetText asks the kit for a new size as well as a repaint, because the
 * width follows the text unless a fixed width is set. With an unknown font the glyph count stays
 * 0, and the control measures 0 and draws no glyphs.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS_2(KvUI_BitmapFontCtrl, GCtrl, KvUI_Base)

namespace {

constexpr const char* BITMAP_FONT_SOURCE_FILE = "KvUI_BitmapFontCtrl";

} // namespace

KvUI_BitmapFontCtrl::KvUI_BitmapFontCtrl(int32_t iFontId, int32_t iFixedWidth, int32_t iFixedHeight)
    : GCtrl(0x1100, GRect(), 0, 0, 0), KvUI_Base(GCD_KIND), m_iFixedWidth(iFixedWidth), m_iFixedHeight(iFixedHeight),
      m_iFontId(iFontId)
{
    Selectable().SetOwner(this);
    // Reads m_iFontId, so it has to come after the member initialisers.
    SetUpFont();
    // The control neither takes hits nor hides what lies under it.
    SetCtrlFlags((GetFlagWord1() & ~GFC_CF_HITTEST) | GFC_CF_HITTEST_NOHIT, GetFlagWord2());
    SetCtrlFlags((GetFlagWord1() & ~0xC000000u) | GFC_CF_TRANSPARENT, GetFlagWord2());
}

KvUI_BitmapFontCtrl::KvUI_BitmapFontCtrl(const KvUI_BitmapFontCtrl& kOther)
    : GCtrl(kOther), KvUI_Base(kOther), m_kText(kOther.m_kText), m_pkGlyphs(kOther.m_pkGlyphs),
      m_iGlyphCount(kOther.m_iGlyphCount), m_uiColor(kOther.m_uiColor), m_iFixedWidth(kOther.m_iFixedWidth),
      m_iFixedHeight(kOther.m_iFixedHeight), m_iFontId(kOther.m_iFontId)
{
    Selectable().SetOwner(this);
    m_pkFontImage = kOther.m_pkFontImage;
    // The glyph table is shared as a plain pointer, but the image is counted and each copy
    // releases it in its destructor.
    if (m_pkFontImage)
        m_pkFontImage->AddRef();
}

KvUI_BitmapFontCtrl::~KvUI_BitmapFontCtrl()
{
    if (m_pkFontImage)
        m_pkFontImage->Release();
}

void KvUI_BitmapFontCtrl::SetUpFont()
{
    const FontUVInfo* pkFont = FindFontUVInfo(m_iFontId);
    // Logged and left at the defaults: no glyphs, a count of 0 and no image, which the other
    // methods can handle.
    if (!pkFont) {
        WriteInterfaceErrorLog("FontUVInfo not found", BITMAP_FONT_SOURCE_FILE, __LINE__);
        return;
    }
    m_pkGlyphs = pkFont->pkGlyphs;
    m_iGlyphCount = pkFont->iGlyphCount;
    // The control keeps the reference it gets here until its destructor.
    m_pkFontImage = KvUI_GFCManager::GetImageFromPaletteById(pkFont->iImageId);
}

// A linear search from the front, so the first of two equal characters wins. Null means that the
// font lacks the character.
const FontGlyph* KvUI_BitmapFontCtrl::FindGlyph(char16_t cCharacter) const
{
    for (int32_t i = 0; i < m_iGlyphCount; ++i)
        if (m_pkGlyphs[i].usCharacter == cCharacter)
            return &m_pkGlyphs[i];
    return nullptr;
}

int32_t KvUI_BitmapFontCtrl::GetTextWidth() const
{
    int32_t iWidth = 0;
    for (char16_t cCharacter : m_kText)
        if (const FontGlyph* pkGlyph = FindGlyph(cCharacter))
            iWidth += pkGlyph->iWidth;
    return iWidth;
}

void KvUI_BitmapFontCtrl::SetText(const char16_t* pcText)
{
    // Null is taken as an empty text, because a string cannot be assigned from a null pointer.
    m_kText = pcText ? pcText : u"";
    GMessage kMessage;
    kMessage.id = GFC_Control_Message_DoUpdateCalcSize;
    kMessage.param[0] = 7;
    SendMessage(kMessage);
    Invalidate();
}

void KvUI_BitmapFontCtrl::SetColor(uint32_t uiArgb)
{
    m_uiColor = uiArgb;
    Invalidate();
}

void KvUI_BitmapFontCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    if (!m_kText.empty() && m_iGlyphCount > 0) {
        // With a fixed width the text is set flush right: 50 wide with 30 of text starts at x =
        // 20. A text wider than the control starts at a negative x and loses its left part.
        // Without a fixed width it starts at 0.
        int iX = m_iFixedWidth != -1 ? m_iFixedWidth - GetTextWidth() : 0;
        kContext.PushEffect(GFx_Blit);
        // The glyph pixels are multiplied by the text colour, so one font image serves for all
        // colours.
        kContext.GetBlitFx().factorColor = m_uiColor;
        kContext.GetBlitFx().factorCombine = GColorCombine{Modulate, Modulate};
        for (char16_t cCharacter : m_kText) {
            const FontGlyph* pkGlyph = FindGlyph(cCharacter);
            if (!pkGlyph) {
                WriteInterfaceErrorLog("OnPaint error", BITMAP_FONT_SOURCE_FILE, __LINE__);
                // Drawing ends at the first character the font lacks, though GetTextWidth skips it
                // and counts those after it. The break leaves just the loop, so the pushed effect
                // is still popped.
                break;
            }
            const GRect kSource = GRectFromSize(pkGlyph->iU, pkGlyph->iV, pkGlyph->iWidth, pkGlyph->iHeight);
            // Without an image nothing is drawn, but the position still moves on.
            if (m_pkFontImage)
                kContext.Blit(iX, 0, m_pkFontImage, kGBlitPlain, &kSource);
            iX += pkGlyph->iWidth;
        }
        kContext.PopEffect(GFx_Blit);
    }
    GCtrl::OnPaint(kContext, kArea);
}

bool KvUI_BitmapFontCtrl::HandleInput(GInputMessage& kInput)
{
    // Goes straight to the kit and does not offer the input to the mouse part first.
    return GCtrl::HandleInput(kInput);
}

void KvUI_BitmapFontCtrl::OnShowChanged(bool bShown)
{
    GCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_BitmapFontCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut.width = m_iFixedWidth != -1 ? m_iFixedWidth : GetTextWidth();
    // The height is taken from the first glyph of the table, which stands for the whole font; an
    // empty table gives 0.
    kOut.height = m_iFixedHeight != -1 ? m_iFixedHeight : (m_iGlyphCount > 0 ? m_pkGlyphs[0].iHeight : 0);
    return true;
}
