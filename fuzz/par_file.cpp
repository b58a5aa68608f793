// The particle set reader on arbitrary bytes: the header checks, the element allocation and
// every element's name resolution and resource request, made from a folder that holds
// nothing, so that every request is refused; then the set is set up, started and run a few
// frames. The whole run is repeated with one engine allocation failing and with all from one
// on failing. Every outcome must be a clean one: no crash, no read past the input, nothing left.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): headers of every element kind, a flipbook name, a long name, a
// header cut short and one asking for too many elements.

#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvParticleSet.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct ParFuzzCache
{
    ~ParFuzzCache() { DestroyLoadItemManager(); }
};

void ParFuzzRun(const uint8_t* pucData, size_t stSize)
{
    ParFuzzCache kCache;
    NiNodePtr spOwner = new NiNode;
    std::string kPath = FuzzScratchPath("-particles/par/in.par");
    KvParticleSet* pkSet = new KvParticleSet(kPath.c_str(), nullptr);
    struct Owner
    {
        KvParticleSet* pkSet;
        ~Owner() { delete pkSet; }
    } kOwner{pkSet};
    if (!pkSet->Load(spOwner, pucData, stSize, false, 2, nullptr, nullptr))
        return;
    pkSet->SetUpElements();
    pkSet->Start();
    for (int iFrame = 0; iFrame < 4; ++iFrame)
        pkSet->Update(1.0f + static_cast<float>(iFrame) / 30.0f, NiTransform(), NiMatrix3::IDENTITY,
                      NiColorA(1, 1, 1, 1), nullptr, 1);
    pkSet->Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 16)
        return 0;
    ParFuzzRun(pucData, stSize);
    int64_t llBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    FuzzAllocationSweep(FuzzHash(pucData, stSize), kFuzzEngineSources, 1,
                        [&](bool) { ParFuzzRun(pucData, stSize); });
    if (NiMemoryLiveBlocks() != llBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
#include "tests/client/graphics/ParticleTestSupport.h"

int main(int argc, char** argv)
{
    using talveri::test::ParHeader;
    if (argc != 2)
        return 1;
    std::string kFolder = argv[1];
    auto WriteSeed = [](const std::string& kIn, const char* pcName, const std::string& kBytes) {
        return FuzzWriteScratch(kIn + "/" + pcName, kBytes.data(), kBytes.size());
    };
    ParHeader kQuad;
    kQuad.SetU32(4, 8).SetU32(8, 2).SetU8(1, 2).SetFloat(32, 2.0f).SetFloat(44, 10.0f).SetFloat(48, 80.0f);
    ParHeader kModel;
    kModel.SetU8(1320, 1).SetName("a\\m.x").SetU8(1, 0).SetU8(88, 0x5f).SetU8(96, 0x06);
    ParHeader kFlipbook;
    kFlipbook.SetU8(1320, 2).SetName("fx/eff/f.p2a").SetU8(1, 7).SetU32(8, 0);
    ParHeader kLongName;
    kLongName.SetName(std::string(200, 'd') + "/" + std::string(60, 'n'));
    ParHeader kMany;
    kMany.SetU32(4, 0x10000000u);
    bool bOk = WriteSeed(kFolder, "quad-cone", kQuad.Bytes()) && WriteSeed(kFolder, "model-ring", kModel.Bytes()) &&
               WriteSeed(kFolder, "flipbook-drift", kFlipbook.Bytes()) &&
               WriteSeed(kFolder, "long-name", kLongName.Bytes()) &&
               WriteSeed(kFolder, "too-many-elements", kMany.Bytes()) &&
               WriteSeed(kFolder, "cut-short", kQuad.Bytes().substr(0, 1000)) && WriteSeed(kFolder, "empty-input", "");
    return bOk ? 0 : 1;
}
#endif
