// The web-browser stand-in's reading of what a site sends: the input's first byte picks a page (even) or an image
// (odd); the rest is the bytes. A page is read (UTF-8, or Shift_JIS when the byte's second bit is set), laid out
// at a width taken from the first byte and drawn at two scrolls; every run must be in bounds (image indexes
// within the images, no more runs and images than the reader keeps). An image is decoded (within a budget of 64
// pixels when the byte's second bit is set); a decoded one must be within the sides and the budget and hold its
// pixels. No allocation-failure sweep: the reading keeps its data in standard containers only, whose failure
// unwinds.

#include "fuzz/FuzzSupport.h"
#include "platform/browser/PageDocument.h"
#include "platform/browser/PageImage.h"
#include "platform/browser/PageView.h"

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 1 || stSize > (1u << 20))
        return 0;
    const uint8_t ucMode = pucData[0];
    const std::string_view kBytes(reinterpret_cast<const char*>(pucData + 1), stSize - 1);
    if (ucMode & 1) {
        plat::PageImage kImage;
        const size_t stBudget = (ucMode & 2) ? 64 : plat::PageDocument::MOST_IMAGE_PIXELS;
        const bool bDecoded = kImage.Decode(kBytes, stBudget);
        if (bDecoded != !kImage.pixels.empty() ||
            (bDecoded && (kImage.width < 1 || kImage.height < 1 ||
                          kImage.width > plat::PageDocument::MOST_IMAGE_SIDE ||
                          kImage.height > plat::PageDocument::MOST_IMAGE_SIDE ||
                          kImage.pixels.size() != static_cast<size_t>(kImage.width) * kImage.height ||
                          kImage.pixels.size() > stBudget)))
            __builtin_trap();
        return 0;
    }
    plat::PageDocument kDocument;
    const bool bRead = kDocument.Read(kBytes, (ucMode & 2) ? "text/html; charset=Shift_JIS" : "", nullptr);
    if (kDocument.runs.size() > plat::PageDocument::MOST_RUNS ||
        kDocument.images.size() > plat::PageDocument::MOST_IMAGES || (!bRead && !kDocument.runs.empty()))
        __builtin_trap();
    for (const plat::PageRun& kRun : kDocument.runs)
        if (kRun.image >= static_cast<int>(kDocument.images.size()) || kRun.heading < 0 || kRun.heading > 6)
            __builtin_trap();
    // Every other image decoded as a small picture, the rest missing (their alternative text shown).
    std::vector<plat::PageImage> kImages(kDocument.images.size());
    for (size_t i = 0; i < kImages.size(); i += 2) {
        kImages[i].width = 3;
        kImages[i].height = 2;
        kImages[i].pixels.assign(6, 0x80FF0000u);
    }
    plat::PageView kView;
    const int iWidth = 16 + (ucMode >> 2) * 8;
    kView.Lay(kDocument, kImages, iWidth);
    std::vector<uint32_t> kPixels(static_cast<size_t>(iWidth) * 40);
    kView.Draw(kPixels.data(), iWidth, 40, 0);
    kView.Draw(kPixels.data(), iWidth, 40, kView.ContentHeight() / 2);
    return 0;
}
