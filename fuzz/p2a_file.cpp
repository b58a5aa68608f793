// The flipbook reader on arbitrary bytes: the table, frame and path checks, then the texture
// requests from a folder that holds nothing, so that every request is refused, the build and
// a few frames of animation. The whole run is repeated with one allocation (engine or heap)
// failing and with all from one on failing. Every outcome must be a clean one: no crash, no
// read past the input, nothing left.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): books of one, two and three layers, holds, one without textures and
// one cut short.

#include "client/graphics/KvFlipbook.h"
#include "client/graphics/KvLoadItemManager.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <string>

namespace {

struct FlipbookFuzzCache
{
    ~FlipbookFuzzCache() { DestroyLoadItemManager(); }
};

void FlipbookFuzzRun(const uint8_t* pucData, size_t stSize)
{
    FlipbookFuzzCache kCache;
    NiNodePtr spOwner = new NiNode;
    std::string kPath = FuzzScratchPath("-flipbook/eff/in.p2a");
    KvFlipbook kBook(kPath.c_str(), nullptr);
    if (!kBook.Parse(pucData, stSize))
        return;
    kBook.LoadTextures(spOwner, false, 2, kBook.GetDirectory(), 255);
    kBook.Build();
    kBook.Restart();
    for (uint32_t uiFrame = 0; uiFrame < 4; ++uiFrame)
        kBook.Animate(static_cast<float>(uiFrame) / 30.0f, uiFrame * 7, spOwner);
    kBook.Stop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 20)
        return 0;
    FlipbookFuzzRun(pucData, stSize);
    int64_t llBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    FuzzEngineSweep(FuzzHash(pucData, stSize), [&](bool) { FlipbookFuzzRun(pucData, stSize); });
    if (NiMemoryLiveBlocks() != llBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
#include "tests/client/graphics/ParticleTestSupport.h"

int main(int argc, char** argv)
{
    using namespace talveri::test;
    if (argc != 2)
        return 1;
    std::string kFolder = argv[1];
    auto WriteSeed = [](const std::string& kIn, const char* pcName, const std::string& kBytes) {
        return FuzzWriteScratch(kIn + "/" + pcName, kBytes.data(), kBytes.size());
    };
    std::vector<FlipFrame> kHeld = SheetFrames(6);
    kHeld[2].sHold = 3;
    std::string kTwo = P2aFile(SheetFrames(), {"a/eff/b.dds", "a/c.DDS"}, 2, 1, 2, 0x2);
    bool bOk = WriteSeed(kFolder, "one-layer", P2aFile(SheetFrames(), {"x/eff/b.dds"}, 1, 1, 1)) &&
               WriteSeed(kFolder, "two-layers", kTwo) &&
               WriteSeed(kFolder, "three-offsets", P2aFile(kHeld, {"b.dds", "c.dds"}, 3, 1, 4, 0x4)) &&
               WriteSeed(kFolder, "no-textures", P2aFile(SheetFrames(2), {"b.tga"}, 1, 0, 1)) &&
               WriteSeed(kFolder, "cut-short", kTwo.substr(0, kTwo.size() - 12)) &&
               WriteSeed(kFolder, "empty-input", "");
    return bOk ? 0 : 1;
}
#endif
