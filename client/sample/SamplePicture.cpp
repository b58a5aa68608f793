/*
 * Turns UTF-8 text into glyph pixels blended onto ARGB images, and serialises such images as DDS
 * bytes. Drawing and measuring decode the text alike and take their glyphs from one cache of faces
 * keyed by pixel height, so a measured width matches what is drawn. Centring measures first, then
 * hands a start and baseline to the plain drawing, which blends pixel by pixel. The DDS output
 * reads only the finished image.
 */
#include "client/sample/SamplePicture.h"

#include "fonts/FontFace.h"

#include <map>
#include <memory>

namespace {

// The map owns the faces and drops none, so the returned pointer stays good for later calls. A
// failed lookup or open is stored as null too, so that size keeps answering null without another
// try.
plat::fonts::Face* FaceOfSize(int iPixelHeight)
{
    static std::map<int, std::unique_ptr<plat::fonts::Face>> s_kFaces;
    auto kFound = s_kFaces.find(iPixelHeight);
    if (kFound != s_kFaces.end())
        return kFound->second.get();
    const std::string kFile = plat::fonts::FindFontFile(plat::fonts::ResolveJapaneseGothic("IPAGothic"), false, false);
    std::string kError;
    std::unique_ptr<plat::fonts::Face> spFace =
        kFile.empty() ? nullptr : plat::fonts::Face::Open(kFile, iPixelHeight, true, &kError);
    // Taken before the move below, which leaves spFace empty.
    plat::fonts::Face* pkFace = spFace.get();
    s_kFaces[iPixelHeight] = std::move(spFace);
    return pkFace;
}

// The code points of UTF-8 text; a byte that starts no character stands for itself.
std::u32string CodePoints(const std::string& kUtf8)
{
    std::u32string kOut;
    for (size_t i = 0; i < kUtf8.size();) {
        const unsigned char ucLead = static_cast<unsigned char>(kUtf8[i]);
        const int iLength = ucLead < 0x80 ? 1 : (ucLead >> 5) == 0x6 ? 2 : (ucLead >> 4) == 0xE ? 3 : 4;
        // The mask keeps the lead byte's payload bits, and each following byte adds six: E3 81 82
        // gives 3, then 0xC1, then 0x3042. The loop's bound stops a sequence cut off by the end of
        // the text from reading past it.
        char32_t cCode = iLength == 1 ? ucLead : ucLead & (0x7F >> iLength);
        for (int k = 1; k < iLength && i + static_cast<size_t>(k) < kUtf8.size(); ++k)
            cCode = (cCode << 6) | (static_cast<unsigned char>(kUtf8[i + static_cast<size_t>(k)]) & 0x3F);
        kOut.push_back(cCode);
        i += static_cast<size_t>(iLength);
    }
    return kOut;
}

// Source over destination, straight alpha.
void Blend(TalveriThemeImage& kImage, int iX, int iY, uint32_t uiArgb, int iCoverage)
{
    if (iX < 0 || iY < 0 || iX >= kImage.Width() || iY >= kImage.Height() || iCoverage <= 0)
        return;
    const uint32_t uiUnder = kImage.Pixel(iX, iY);
    const uint32_t uiSourceAlpha = ((uiArgb >> 24) & 0xFF) * static_cast<uint32_t>(iCoverage) / 255;
    const uint32_t uiUnderAlpha = (uiUnder >> 24) & 0xFF;
    // The pixel beneath counts only as far as the source lets it through: opaque white at coverage
    // 128 over opaque black gives weights 128 and 127, so alpha 255 and channels of 128.
    const uint32_t uiUnderWeight = uiUnderAlpha * (255 - uiSourceAlpha) / 255;
    const uint32_t uiOutAlpha = uiSourceAlpha + uiUnderWeight;
    // Nothing visible results, and the division by uiOutAlpha below needs it non-zero.
    if (uiOutAlpha == 0)
        return;
    uint32_t uiOut = uiOutAlpha << 24;
    for (int iShift : {0, 8, 16}) {
        const uint32_t uiChannel =
            (((uiArgb >> iShift) & 0xFF) * uiSourceAlpha + ((uiUnder >> iShift) & 0xFF) * uiUnderWeight) / uiOutAlpha;
        uiOut |= (uiChannel > 255 ? 255 : uiChannel) << iShift;
    }
    kImage.Set(iX, iY, uiOut);
}

} // namespace

bool SamplePicture::DrawText(TalveriThemeImage& kImage, int iX, int iBaseline, const std::string& kUtf8,
                             int iPixelHeight, uint32_t uiArgb)
{
    plat::fonts::Face* pkFace = FaceOfSize(iPixelHeight);
    if (!pkFace)
        return false;
    int iPen = iX;
    for (char32_t cCode : CodePoints(kUtf8)) {
        const plat::fonts::Glyph& kGlyph = pkFace->GetGlyph(cCode);
        // Glyph rows run downwards from top, which is measured up from the baseline. Pixels off
        // the image are skipped in Blend, while the pen still advances.
        for (int y = 0; y < kGlyph.height; ++y)
            for (int x = 0; x < kGlyph.width; ++x)
                Blend(kImage, iPen + kGlyph.left + x, iBaseline - kGlyph.top + y, uiArgb,
                      kGlyph.coverage[static_cast<size_t>(y * kGlyph.width + x)]);
        iPen += kGlyph.advance;
    }
    return true;
}

int SamplePicture::TextWidth(const std::string& kUtf8, int iPixelHeight)
{
    plat::fonts::Face* pkFace = FaceOfSize(iPixelHeight);
    if (!pkFace)
        return 0;
    int iWidth = 0;
    for (char32_t cCode : CodePoints(kUtf8))
        iWidth += pkFace->GetGlyph(cCode).advance;
    return iWidth;
}

bool SamplePicture::DrawCentredText(TalveriThemeImage& kImage, int iLeft, int iTop, int iRight, int iBottom,
                                    const std::string& kUtf8, int iPixelHeight, uint32_t uiArgb)
{
    plat::fonts::Face* pkFace = FaceOfSize(iPixelHeight);
    if (!pkFace)
        return false;
    // The + 1 counts the inclusive right edge: from 0 to 17 is 18 pixels, so text 12 wide starts
    // at 3. Wider text starts left of the rectangle and is not clipped to it.
    const int iX = iLeft + (iRight - iLeft + 1 - TextWidth(kUtf8, iPixelHeight)) / 2;
    const int iTextHeight = pkFace->GetAscent() + pkFace->GetDescent();
    const int iBaseline = iTop + (iBottom - iTop + 1 - iTextHeight) / 2 + pkFace->GetAscent();
    return DrawText(kImage, iX, iBaseline, kUtf8, iPixelHeight, uiArgb);
}

std::string SamplePicture::Dds(const TalveriThemeImage& kImage)
{
    std::string kBytes;
    // Shifting writes the low byte first whatever the host's byte order, as DDS requires.
    const auto U32 = [&kBytes](uint32_t uiValue) {
        for (int iShift : {0, 8, 16, 24})
            kBytes += static_cast<char>((uiValue >> iShift) & 0xFF);
    };
    const uint32_t uiWidth = static_cast<uint32_t>(kImage.Width());
    const uint32_t uiHeight = static_cast<uint32_t>(kImage.Height());
    kBytes += "DDS ";
    U32(124);                            // header size
    U32(0x1 | 0x2 | 0x4 | 0x1000 | 0x8); // caps, height, width, pixel format, pitch
    U32(uiHeight);
    U32(uiWidth);
    U32(uiWidth * 4); // pitch
    U32(0);           // depth
    U32(0);           // mip levels
    for (int i = 0; i < 11; ++i)
        U32(0);
    U32(32);          // pixel format size
    U32(0x40 | 0x1);  // RGB with alpha
    U32(0);           // no four-character code
    U32(32);          // bits
    U32(0x00FF0000u); // red
    U32(0x0000FF00u); // green
    U32(0x000000FFu); // blue
    U32(0xFF000000u); // alpha
    U32(0x1000);      // caps: texture
    for (int i = 0; i < 4; ++i)
        U32(0);
    // Rows follow without padding, matching the pitch of width * 4. Each ARGB value lands as blue,
    // green, red, alpha bytes, which the masks above describe.
    for (int y = 0; y < kImage.Height(); ++y)
        for (int x = 0; x < kImage.Width(); ++x)
            U32(kImage.Pixel(x, y));
    return kBytes;
}
