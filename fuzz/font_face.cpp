// A font file as a theme names one, on arbitrary bytes: the face opens at the sizes the windows take or is refused,
// and every glyph asked of it (those the face has, one it lacks, and one past the basic plane) stays within the
// face's glyph bound with exactly its box of coverage, however large the outline the file describes. The face's
// std::vector copies run under the heap sweep with one allocation failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds with the steering's own TrueType writer: an
// ordinary triangle, a tall one, and outlines of a hundred and two thousand ems.

#include "fuzz/FuzzSupport.h"

#include <fonts/FontFace.h>

#include "platform/testing/fonts.h"

#include <cstdio>
#include <string>

namespace {

void FontRun(const std::string& kPath, int iPixels)
{
    std::string kError;
    std::unique_ptr<plat::fonts::Face> spFace = plat::fonts::Face::Open(kPath, iPixels, iPixels < 20, &kError);
    if (!spFace)
        return;
    const int iLimit = spFace->GetMaxGlyphExtent();
    for (char32_t cCharacter : {U'A', U'Z', U'\u3042', U'\U0001F600'}) {
        const plat::fonts::Glyph& kGlyph = spFace->GetGlyph(cCharacter);
        if (kGlyph.width < 0 || kGlyph.height < 0 || kGlyph.width > iLimit || kGlyph.height > iLimit)
            __builtin_trap();
        if (kGlyph.coverage.size() != static_cast<size_t>(kGlyph.width) * static_cast<size_t>(kGlyph.height))
            __builtin_trap();
        volatile int iAdvance = spFace->GetAdvance(cCharacter);
        (void)iAdvance;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 65536)
        return 0;
    const std::string kPath = FuzzScratchPath("-face.ttf");
    if (!FuzzWriteScratch(kPath, pucData, stSize))
        return 0;
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) {
        for (int iPixels : {12, 200})
            FontRun(kPath, iPixels);
    });
    std::remove(kPath.c_str());
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    struct Seed
    {
        const char* pcName;
        uint16_t usUnitsPerEm;
        int16_t sWidth, sHeight;
    } akSeeds[] = {
        {"seed-triangle", 1000, 600, 700},
        {"seed-tall", 1000, 500, 3500},
        {"seed-hundred-ems", 16, 2000, 1600},
        {"seed-two-thousand-ems", 16, 32000, 32000},
    };
    bool bWritten = true;
    for (const Seed& k : akSeeds)
        bWritten = plat::testing::WriteTriangleFont(kFolder + "/" + k.pcName, k.usUnitsPerEm, k.sWidth, k.sHeight) &&
                   bWritten;
    return bWritten ? 0 : 1;
}
#endif
