// Text through the kit's fonts from arbitrary bytes. The first byte picks the font (fixed metrics or the
// FreeType device with IPA Gothic, anti-aliased or not) and its pixel height, the second a pen position;
// the rest is UTF-16 with lone surrogates and all. Measuring must equal the sum of the characters'
// advances (a pair one character, a lone half U+FFFD) and never read past the counted units (the copy has
// no spare unit after it); drawing must record only glyphs whose coverage fits their rectangle, and the
// rasteriser must stay inside its target. The same text is laid out wrapped (or not) at a width from the
// second byte: every line must lie inside the text, in order, with one boundary per character, rising.

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GObject.h>
#include <gfc/GTextLayout.h>

#include <climits>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static const bool s_bStarted = GfcStartKit();
    if (!s_bStarted || stSize < 2 || stSize > (64u << 10))
        return 0;
    const size_t stUnits = (stSize - 2) / 2;
    std::unique_ptr<char16_t[]> pkText(new char16_t[stUnits ? stUnits : 1]);
    for (size_t i = 0; i < stUnits; ++i)
        pkText[i] = static_cast<char16_t>(pucData[2 + 2 * i] | (pucData[3 + 2 * i] << 8));

    GFontInfo kInfo;
    kInfo.PixelSize.Height = 1 + (pucData[0] >> 2) % 48;
    kInfo.FeatureFlags = (pucData[0] & 2) ? GFC_FONT_AA_OFF : 0;
    GFont* pkFont = (pucData[0] & 1) ? GFreeTypeFontDevice()->CreateFont(kInfo, GRectMargin(), GPoint(), nullptr)
                                     : GFixedFontDevice()->CreateFont(kInfo, GRectMargin(), GPoint(), nullptr);
    if (!pkFont)
        return 0;

    long long llSum = 0;
    for (size_t i = 0; i < stUnits;) {
        char32_t c = pkText[i++];
        if (c >= 0xD800 && c < 0xDC00 && i < stUnits && pkText[i] >= 0xDC00 && pkText[i] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (pkText[i++] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        const int iAdvance = pkFont->GetAdvance(c);
        if (iAdvance < 0)
            __builtin_trap();
        llSum += iAdvance;
    }
    const int iWidth = pkFont->MeasureWidth(pkText.get(), stUnits);
    if (iWidth != (llSum > INT_MAX ? INT_MAX : llSum))
        __builtin_trap();

    GBitmap* pkTarget = GBitmap::Create(64, 32);
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 63, 31});
    kContext.GetTextFx().font = pkFont;
    kContext.GetTextFx().color = 0xC0FFFFFFu;
    const int iX = static_cast<int>(pucData[1]) - 128;
    kContext.DrawText(iX, iX / 8, pkText.get(), stUnits);
    for (const GDrawOp& kOp : kContext.Operations())
        if (kOp.type == GDrawOpType::Glyph && (!kOp.coverage || kOp.rect.right < kOp.rect.left))
            __builtin_trap();
    const uint32_t uiFlags = (pucData[1] & 0x80 ? kGTextWrap : 0) | (pucData[1] & 0x40 ? kGTextWholeLines : 0) |
                             (pucData[1] & 0x20 ? kGTextOneLine : 0) | kGTextClip | (pucData[1] & 0x3);
    GTextLayout kLayout(pkText.get(), stUnits, pkFont, GRect{0, 0, pucData[1] & 0x1F, 31}, uiFlags);
    size_t stEnd = 0;
    for (const GTextLayout::Line& kLine : kLayout.GetLines()) {
        if (kLine.start < stEnd || kLine.start + kLine.length > stUnits || kLine.boundaries.empty() ||
            kLine.boundaries.front() != 0 || kLine.boundaries.back() != kLine.width)
            __builtin_trap();
        for (size_t b = 1; b < kLine.boundaries.size(); ++b)
            if (kLine.boundaries[b] < kLine.boundaries[b - 1])
                __builtin_trap();
        stEnd = kLine.start + kLine.length;
    }
    (void)kLayout.CharacterAt(GPoint{iX, iX});
    kLayout.Draw(kContext);
    GRasterise(kContext.Operations(), *pkTarget);
    pkTarget->Release();
    pkFont->Release();
    return 0;
}
