// Memory DCs, DIB sections, selection and deletion, and the text calls.

#include "platform/gdi/GdiObjects.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace plat::gdi {
namespace {

// Memory DCs hold links to a font and a 32-bit bitmap, and the text calls draw into that bitmap's
// pixels. Every call takes the System lock first and then looks its handle up, so a dead handle
// ends in the call's failure value. Selection is recorded on both sides: the DC points at its font
// and bitmap, the font counts its selections and the bitmap names its DC. SelectObject and
// DeleteDC must keep the two sides in step, because DeleteObject decides from the object's side
// alone. Text goes from TextDC through Extent and Fill for the background to DrawGlyph and Blend
// for the glyphs.
constexpr LONG kLargestSide = 16384;

// Compares handles with the stock fonts only, so a stock pen or brush gives false and SelectObject
// and DeleteObject do not accept it on this ground.
bool IsStockFont(HGDIOBJ object)
{
    for (int stock : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                      SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT})
        if (object == GetStockObject(stock))
            return true;
    return false;
}

// The DC and its font for a text call; null (with a line in the log for the stock font) otherwise.
DC* TextDC(HDC hdc, const char* call)
{
    // Takes no lock itself: the caller must hold it already, and keep it for as long as it uses
    // the returned DC.
    DC* dc = System::Instance().Find<DC>(hdc, Kind::DC);
    if (dc && !dc->font) {
        std::fprintf(stderr, "GDI: %s needs a font selected into the DC; the stock font is not drawn here\n", call);
        return nullptr;
    }
    return dc;
}

int Extent(FontRenderer& renderer, const char16_t* text, size_t length)
{
    // Summed in 64 bits and capped at INT32_MAX, so a very long string cannot wrap to a negative
    // width. NextCodePoint moves text forward, which is why the loop has no step of its own.
    long long width = 0;
    for (const char16_t* end = text + length; text < end;)
        width += renderer.GetAdvance(NextCodePoint(text, end));
    return static_cast<int>(std::min<long long>(width, INT32_MAX));
}

// COLORREF keeps red in the low byte, the bitmap keeps blue there. RGB(255, 128, 0) is 0x000080FF
// as a COLORREF and becomes 0x00FF8000 here.
uint32_t Word(COLORREF color)
{
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

void Fill(Bitmap& bitmap, long long left, long long top, long long right, long long bottom, uint32_t word)
{
    // Edges are half-open and are clamped while still 64-bit, before the narrowing to int. On a
    // bitmap 8 wide, left -5 and right 10 become columns 0 to 7.
    const int x0 = static_cast<int>(std::clamp<long long>(left, 0, bitmap.width));
    const int x1 = static_cast<int>(std::clamp<long long>(right, 0, bitmap.width));
    const int y0 = static_cast<int>(std::clamp<long long>(top, 0, bitmap.height));
    const int y1 = static_cast<int>(std::clamp<long long>(bottom, 0, bitmap.height));
    for (int y = y0; y < y1; ++y)
        std::fill(bitmap.Row(y) + x0, bitmap.Row(y) + x1, word);
}

// The text colour over what is there, by coverage, channel by channel.
void Blend(uint32_t& pixel, uint32_t text, unsigned coverage)
{
    // Leaves the whole word as it was, top byte included; any other coverage writes a word whose
    // top byte is zero.
    if (coverage == 0)
        return;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int under = static_cast<int>((pixel >> shift) & 0xFF);
        const int over = static_cast<int>((text >> shift) & 0xFF);
        // The 127 takes the sign of the difference because integer division drops the fraction
        // towards zero, so both directions round to the nearest value. Black text over 255 at
        // coverage 128 gives 255 + (-32640 - 127) / 255 = 255 - 128 = 127. Coverage 255 gives the
        // text colour exactly.
        const int mixed = under + ((over - under) * static_cast<int>(coverage) + (over >= under ? 127 : -127)) / 255;
        out |= static_cast<uint32_t>(mixed) << shift;
    }
    pixel = out;
}

void DrawGlyph(Bitmap& bitmap, const fonts::Glyph& glyph, long long penX, long long baseline, uint32_t text)
{
    for (int gy = 0; gy < glyph.height; ++gy) {
        // glyph.top counts rows upwards from the baseline to the glyph's first row. With baseline
        // 22 and top 12, row 0 lands on y = 10. Rows and columns outside the bitmap are skipped
        // one by one, so a glyph may hang over any edge.
        const long long y = baseline - glyph.top + gy;
        if (y < 0 || y >= bitmap.height)
            continue;
        uint32_t* row = bitmap.Row(static_cast<int>(y));
        // Coverage is one byte a pixel with rows packed at glyph.width, without padding.
        const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(gy) * glyph.width;
        for (int gx = 0; gx < glyph.width; ++gx) {
            const long long x = penX + glyph.left + gx;
            if (x >= 0 && x < bitmap.width)
                Blend(row[x], text, coverage[gx]);
        }
    }
}

// The DC's colour before; CLR_INVALID for a DC that is not live.
COLORREF SwapColor(HDC hdc, COLORREF DC::*field, COLORREF color)
{
    auto lock = System::Instance().Lock();
    DC* dc = System::Instance().Find<DC>(hdc, Kind::DC);
    if (!dc)
        return CLR_INVALID;
    // After the swap color holds the DC's former value, which is what the caller gets back.
    std::swap(dc->*field, color);
    return color;
}

} // namespace
} // namespace plat::gdi

using plat::gdi::Bitmap;
using plat::gdi::DC;
using plat::gdi::Font;
using plat::gdi::Kind;
using plat::gdi::System;

HDC CreateCompatibleDC(HDC hdc)
{
    auto lock = System::Instance().Lock();
    // A null hdc is accepted, a handle that is not a live DC is refused. Nothing is taken over
    // from hdc; the new DC starts with its defaults.
    if (hdc && !System::Instance().Find<DC>(hdc, Kind::DC))
        return nullptr;
    if (System::Instance().ShouldFail(plat::testing::GdiCreator::CompatibleDC))
        return nullptr;
    return static_cast<HDC>(System::Instance().Add(std::make_unique<DC>()));
}

BOOL DeleteDC(HDC hdc)
{
    auto lock = System::Instance().Lock();
    DC* dc = System::Instance().Find<DC>(hdc, Kind::DC);
    if (!dc)
        return FALSE;
    // Both links are released while the DC is still live. Otherwise the font's count would never
    // fall back to zero and the bitmap would name a dead DC, and DeleteObject would go on refusing
    // them.
    if (dc->font)
        --dc->font->selections;
    if (dc->bitmap)
        dc->bitmap->selectedInto = nullptr;
    System::Instance().Remove(hdc);
    return TRUE;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset)
{
    // Cleared before any check, so every failure below leaves the caller with a null pointer.
    if (ppvBits)
        *ppvBits = nullptr;
    auto lock = System::Instance().Lock();
    if (hdc && !System::Instance().Find<DC>(hdc, Kind::DC))
        return nullptr;
    if (!pbmi || usage != DIB_RGB_COLORS || hSection || offset != 0)
        return nullptr;
    const BITMAPINFOHEADER& header = pbmi->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || header.biCompression != BI_RGB)
        return nullptr;
    if (header.biBitCount != 32) {
        std::fprintf(stderr, "GDI: DIB sections of %d bits a pixel are not made here, only 32\n", header.biBitCount);
        return nullptr;
    }
    // Widened before the sign is changed, since the most negative LONG has no positive counterpart
    // in 32 bits. A negative height means rows from the top down, and only its magnitude counts
    // for the size.
    const long long height = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (header.biWidth <= 0 || height == 0 || header.biWidth > plat::gdi::kLargestSide ||
        height > plat::gdi::kLargestSide)
        return nullptr;
    // Comes after the argument checks, so a request refused for its arguments never reaches it.
    if (System::Instance().ShouldFail(plat::testing::GdiCreator::DIBSection))
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = header.biWidth;
    bitmap->height = static_cast<int>(height);
    bitmap->topDown = header.biHeight < 0;
    // calloc makes the new bitmap all zero, which is black. The side limit keeps the largest
    // request at 16384 x 16384 x 4 bytes, 1 GiB, and the cast makes the product a size_t one.
    bitmap->pixels.reset(
        static_cast<uint32_t*>(std::calloc(static_cast<size_t>(bitmap->width) * bitmap->height, sizeof(uint32_t))));
    if (!bitmap->pixels)
        return nullptr;
    // Taken before the move below, which leaves bitmap empty.
    void* bits = bitmap->pixels.get();
    HBITMAP made = static_cast<HBITMAP>(System::Instance().Add(std::move(bitmap)));
    if (ppvBits)
        *ppvBits = bits;
    return made;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    auto lock = System::Instance().Lock();
    DC* dc = System::Instance().Find<DC>(hdc, Kind::DC);
    if (!dc || !h)
        return nullptr;
    auto handleOf = [](plat::gdi::Object* object) -> HGDIOBJ { return object; };
    if (plat::gdi::IsStockFont(h) || System::Instance().Find<Font>(h, Kind::Font)) {
        // Null when h is a stock font that System does not hold as a Font; the DC then has no font
        // of its own, and TextDC turns text calls away.
        Font* font = System::Instance().Find<Font>(h, Kind::Font);
        HGDIOBJ previous = dc->font ? handleOf(dc->font) : GetStockObject(SYSTEM_FONT);
        // The old font is released before the new one is counted, so selecting the same font again
        // goes from 1 to 0 and back to 1.
        if (dc->font)
            --dc->font->selections;
        dc->font = font;
        if (font)
            ++font->selections;
        return previous;
    }
    Bitmap* bitmap = System::Instance().Find<Bitmap>(h, Kind::Bitmap);
    if (!bitmap && h != plat::gdi::DefaultBitmap())
        return nullptr;
    // A bitmap is selected into one DC at a time.
    if (bitmap && bitmap->selectedInto && bitmap->selectedInto != hdc)
        return nullptr;
    // Read before the link changes. The old bitmap is freed before the new one is marked, so
    // selecting the bitmap already in this DC ends with selectedInto set again.
    HGDIOBJ previous = dc->bitmap ? handleOf(dc->bitmap) : plat::gdi::DefaultBitmap();
    if (dc->bitmap)
        dc->bitmap->selectedInto = nullptr;
    dc->bitmap = bitmap;
    if (bitmap)
        bitmap->selectedInto = hdc;
    return previous;
}

BOOL DeleteObject(HGDIOBJ ho)
{
    auto lock = System::Instance().Lock();
    // Objects System does not know are never removed: stock fonts and the default bitmap report
    // success with nothing done, while null and unknown handles report failure. A live DC is
    // refused further down, as DCs go through DeleteDC.
    plat::gdi::Object* object = System::Instance().FindAny(ho);
    if (!object)
        return ho && (plat::gdi::IsStockFont(ho) || ho == plat::gdi::DefaultBitmap()) ? TRUE : FALSE;
    // An object in use by a DC stays until it is selected out (the platform refuses as well).
    if (object->kind == Kind::DC || (object->kind == Kind::Font && static_cast<Font*>(object)->selections > 0) ||
        (object->kind == Kind::Bitmap && static_cast<Bitmap*>(object)->selectedInto))
        return FALSE;
    System::Instance().Remove(ho);
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return plat::gdi::SwapColor(hdc, &DC::textColor, color);
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return plat::gdi::SwapColor(hdc, &DC::bkColor, color);
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    auto lock = System::Instance().Lock();
    DC* dc = System::Instance().Find<DC>(hdc, Kind::DC);
    if (!dc)
        return GDI_ERROR;
    // TA_LEFT | TA_TOP is 0, so a successful call returns 0 and failure is told by GDI_ERROR. A
    // refused value leaves the DC's alignment alone.
    if (align != (TA_LEFT | TA_TOP)) {
        std::fprintf(stderr, "GDI: text alignment 0x%X is not drawn here, only TA_LEFT | TA_TOP\n", align);
        return GDI_ERROR;
    }
    std::swap(dc->align, align);
    return align;
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm)
{
    auto lock = System::Instance().Lock();
    DC* dc = plat::gdi::TextDC(hdc, "GetTextMetricsA");
    if (!dc || !lptm)
        return FALSE;
    const plat::gdi::FontRenderer::Metrics& metrics = dc->font->renderer->GetMetrics();
    const plat::testing::GdiFontInfo& info = dc->font->info;
    *lptm = TEXTMETRICA();
    lptm->tmHeight = metrics.ascent + metrics.descent;
    lptm->tmAscent = metrics.ascent;
    lptm->tmDescent = metrics.descent;
    lptm->tmAveCharWidth = metrics.aveCharWidth;
    lptm->tmMaxCharWidth = metrics.maxCharWidth;
    // The request's "don't care" values are replaced by concrete ones: weight FW_DONTCARE reads
    // back as FW_NORMAL, and DEFAULT_CHARSET below as SHIFTJIS_CHARSET.
    lptm->tmWeight = info.weight == FW_DONTCARE ? FW_NORMAL : info.weight;
    lptm->tmDigitizedAspectX = 96;
    lptm->tmDigitizedAspectY = 96;
    lptm->tmFirstChar = 0x20;
    lptm->tmLastChar = 0xFF;
    lptm->tmDefaultChar = 0x1F;
    lptm->tmBreakChar = 0x20;
    lptm->tmItalic = info.italic ? 0xFF : 0;
    lptm->tmUnderlined = info.underline ? 0xFF : 0;
    lptm->tmStruckOut = info.strikeOut ? 0xFF : 0;
    lptm->tmPitchAndFamily = static_cast<BYTE>(info.pitchAndFamily);
    lptm->tmCharSet = static_cast<BYTE>(info.charSet == DEFAULT_CHARSET ? SHIFTJIS_CHARSET : info.charSet);
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl)
{
    auto lock = System::Instance().Lock();
    DC* dc = plat::gdi::TextDC(hdc, "GetTextExtentPoint32W");
    if (!dc || !psizl || c < 0 || (c > 0 && !lpString))
        return FALSE;
    plat::gdi::FontRenderer& renderer = *dc->font->renderer;
    // An empty string may come with a null pointer; it is 0 wide but still one cell high.
    psizl->cx = c > 0 ? plat::gdi::Extent(renderer, lpString, static_cast<size_t>(c)) : 0;
    psizl->cy = renderer.GetMetrics().ascent + renderer.GetMetrics().descent;
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c, const INT* lpDx)
{
    auto lock = System::Instance().Lock();
    DC* dc = plat::gdi::TextDC(hdc, "ExtTextOutW");
    if (!dc || (c > 0 && !lpString) || c > INT32_MAX)
        return FALSE;
    if ((options & ~static_cast<UINT>(ETO_OPAQUE)) != 0 || lpDx) {
        std::fprintf(stderr, "GDI: ExtTextOutW draws no options but ETO_OPAQUE and no spacing array here\n");
        return FALSE;
    }
    Bitmap* bitmap = dc->bitmap;
    if (!bitmap)
        return TRUE; // the DC's own 1 x 1 bitmap keeps nothing
    plat::gdi::FontRenderer& renderer = *dc->font->renderer;
    const plat::gdi::FontRenderer::Metrics& metrics = renderer.GetMetrics();
    const plat::testing::GdiFontInfo& info = dc->font->info;
    const uint32_t background = plat::gdi::Word(dc->bkColor);
    const uint32_t text = plat::gdi::Word(dc->textColor);
    if ((options & ETO_OPAQUE) && lprect)
        plat::gdi::Fill(*bitmap, lprect->left, lprect->top, lprect->right, lprect->bottom, background);
    const int width = plat::gdi::Extent(renderer, lpString, c);
    const long long left = x, top = y, baseline = top + metrics.ascent;
    // The whole cell is filled with or without ETO_OPAQUE, and in one go before any glyph, so a
    // glyph reaching past its advance is not wiped by its neighbour's background. For y = 10,
    // ascent 12 and descent 4 this is rows 10 to 25, with the baseline at 22.
    plat::gdi::Fill(*bitmap, left, top, left + width, top + metrics.ascent + metrics.descent, background);
    long long pen = left;
    for (const char16_t *at = lpString, *end = lpString + c; at < end;) {
        const plat::fonts::Glyph& glyph = renderer.GetGlyph(plat::gdi::NextCodePoint(at, end));
        plat::gdi::DrawGlyph(*bitmap, glyph, pen, baseline, text);
        // The pen moves by the glyph's own advance while width came from GetAdvance; a renderer
        // must give the same number in both, or the background and lines will not match the text.
        pen += glyph.advance;
    }
    if (info.underline) {
        // The underline offset counts down from the baseline, the strikeout offset below counts up
        // from it.
        const long long lineTop = baseline + metrics.underlineOffset;
        plat::gdi::Fill(*bitmap, left, lineTop, left + width, lineTop + metrics.underlineThickness, text);
    }
    if (info.strikeOut) {
        const long long lineTop = baseline - metrics.strikeoutOffset;
        plat::gdi::Fill(*bitmap, left, lineTop, left + width, lineTop + metrics.strikeoutThickness, text);
    }
    return TRUE;
}
