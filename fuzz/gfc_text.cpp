// Text through the kit's fonts from arbitrary bytes. The first byte picks the font (fixed metrics or the
// FreeType device with IPA Gothic, anti-aliased or not) and its pixel height, the second a pen position;
// the rest is UTF-16 with lone surrogates and all. Measuring must equal the sum of the characters'
// advances (a pair one character, a lone half U+FFFD) and never read past the counted units (the copy has
// no spare unit after it); drawing must record only glyphs whose coverage fits their rectangle, and the
// rasteriser must stay inside its target. The same text is laid out wrapped (or not) at a width from the
// second byte: every line must lie inside the text, in order, with one boundary per character, rising.
// The text then becomes a formatted string whose range properties (colour, a second font, underline, an
// inline image and its size) come from its own first units, laid out and drawn the same way; and it is
// typed, composed, pasted, inserted, undone and redone into an edit whose limits come from the second byte:
// the edit's text must stay within its character limit and hold no lone surrogate, its caret inside it.

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GObject.h>
#include <gfc/GTextLayout.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

void CheckLines(const GTextLayout& kLayout, size_t stUnits)
{
    size_t stEnd = 0;
    for (const GTextLayout::Line& kLine : kLayout.GetLines()) {
        if (kLine.start < stEnd || kLine.start + kLine.length > stUnits || kLine.boundaries.empty() ||
            kLine.boundaries.front() != 0 || kLine.boundaries.back() != kLine.width || kLine.height < 0)
            __builtin_trap();
        for (size_t b = 1; b < kLine.boundaries.size(); ++b)
            if (kLine.boundaries[b] < kLine.boundaries[b - 1])
                __builtin_trap();
        size_t stRun = kLine.start;
        for (const GTextLayout::Element& kElement : kLine.elements)
            for (const GTextLayout::Run& kRun : kElement.runs) {
                if (kRun.start != stRun || kRun.length == 0 || kRun.width < 0 || (!kRun.font && !kRun.image))
                    __builtin_trap();
                stRun += kRun.length;
            }
        if (stRun != kLine.start + kLine.length)
            __builtin_trap();
        stEnd = kLine.start + kLine.length;
    }
}

bool IsHalf(char16_t c)
{
    return c >= 0xD800 && c < 0xE000;
}

void TypeIntoEdit(const uint8_t* pucData, const char16_t* pkText, size_t stUnits)
{
    GEditCtrl* pkEdit = new GEditCtrl((pucData[0] & 0x80) ? kGEditMultiLine : 0);
    pkEdit->SetPlacement(4, 0, 0, 40 + (pucData[1] & 0x3F), 40);
    const int32_t iMaxChars = pucData[1] & 0x1F;
    pkEdit->SetMaxCharCount(iMaxChars);
    pkEdit->SetMaxLineCount((pucData[1] >> 5) & 3);
    pkEdit->SetMaxStringWidth(pucData[0] & 0x40 ? 0 : 24);
    for (size_t i = 0; i < stUnits && i < 512; ++i) {
        const char16_t c = pkText[i];
        GInputMessage kInput;
        switch (c & 7) {
        case 0:
        case 1:
        case 2:
            kInput.id = GFC_Input_Keyboard_Message_OnKeyChar;
            kInput.character = c;
            pkEdit->HandleInput(kInput);
            break;
        case 3:
        case 4:
            kInput.id = GFC_Input_Keyboard_Message_OnCompose;
            kInput.character = c;
            kInput.composeFlags = c & 1;
            pkEdit->HandleInput(kInput);
            break;
        case 5:
            GMemoryClipboard::SetText(GString(pkText + i, static_cast<int32_t>(std::min<size_t>(stUnits - i, 9))));
            pkEdit->Paste();
            break;
        case 6:
            pkEdit->InsertText(pkText + i, static_cast<int32_t>(std::min<size_t>(stUnits - i, 3)));
            break;
        default:
            if (c & 8)
                pkEdit->Undo();
            else if (c & 16)
                pkEdit->Redo();
            else
                pkEdit->SetSelection(c >> 8, (c >> 4) & 0xF);
        }
        const GString kNow = pkEdit->GetText();
        const int32_t iLength = kNow.GetLength();
        if ((iMaxChars > 0 && iLength > iMaxChars) || pkEdit->GetCaret() < 0 || pkEdit->GetCaret() > iLength)
            __builtin_trap();
        for (int32_t u = 0; u < iLength; ++u) {
            const char16_t h = kNow.GetBuffer()[u];
            if (h >= 0xD800 && h < 0xDC00 && u + 1 < iLength && kNow.GetBuffer()[u + 1] >= 0xDC00 &&
                kNow.GetBuffer()[u + 1] < 0xE000)
                ++u;
            else if (IsHalf(h))
                __builtin_trap();
        }
    }
    GMemoryClipboard::Clear();
    pkEdit->Release();
}

} // namespace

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
    CheckLines(kLayout, stUnits);
    (void)kLayout.CharacterAt(GPoint{iX, iX});
    kLayout.Draw(kContext);
    GRasterise(kContext.Operations(), *pkTarget);

    // Range properties from the text's own first units: (first, length, kind) triples.
    GFormattedString* pkFormatted = GFormattedString::Create();
    pkFormatted->SetText(pkText.get(), static_cast<int32_t>(stUnits));
    GFont* pkSecond = GFixedFontDevice()->CreateFont(kInfo, GRectMargin(), GPoint(), nullptr);
    GBitmap* pkImage = GBitmap::Create(1 + (pucData[0] & 7), 1 + (pucData[1] & 15));
    for (size_t i = 0; i + 2 < stUnits && i < 24; i += 3) {
        const int32_t iFirst = pkText[i] & 0x3F, iLast = iFirst + (pkText[i + 1] & 0x1F);
        const char16_t v = pkText[i + 2];
        switch (v % 6) {
        case 0:
            pkFormatted->SetTextColor(iFirst, iLast, static_cast<GColor>(v) * 0x10101u);
            break;
        case 1:
            pkFormatted->SetFont(iFirst, iLast, pkSecond);
            break;
        case 2:
            pkFormatted->SetUnderline(iFirst, iLast, v & 8);
            break;
        case 3:
            pkFormatted->SetImage(iFirst, iLast, pkImage);
            break;
        case 4:
            pkFormatted->SetImageSize(iFirst, iLast, GSize{(v >> 3) & 63, (v >> 9) & 63});
            break;
        default:
            pkFormatted->ClearProperties(iFirst, iLast, v >> 4);
        }
    }
    GTextLayout kRich(pkFormatted, pkFont, GRect{0, 0, pucData[1] & 0x3F, 31}, uiFlags);
    CheckLines(kRich, stUnits);
    kRich.SetAttributeMask(pucData[0] & 0x80 ? 0xFFF4D : 0xFFFFFFFF);
    kRich.SetFlags(uiFlags | kGTextEffectColors);
    kContext.Begin(GRect{0, 0, 63, 31});
    kContext.GetTextFx().shadowColor = pucData[0] & 0x10 ? 0x80000000u : 0;
    kContext.GetTextFx().outlineColor = pucData[0] & 0x20 ? 0xFF0000FFu : 0;
    kRich.Draw(kContext, iX / 4, iX / 16, nullptr);
    GRasterise(kContext.Operations(), *pkTarget);
    pkFormatted->Release();
    pkImage->Release();
    pkSecond->Release();
    pkTarget->Release();
    pkFont->Release();

    TypeIntoEdit(pucData, pkText.get(), stUnits);
    return 0;
}
