// The effect file reader on arbitrary bytes: the header and size checks, every element with
// its path resolution and resource request, made from a folder that holds nothing but the
// input, so that every request is refused; then the element records are built and played a
// few frames. The whole run is repeated with one engine allocation failing and with all from
// one on failing. Every outcome must be a clean one: no crash, no read past the input, nothing left.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): effect files with model and billboard elements, one cut short.

#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvLoadItemManager.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The cache is process-wide: it goes at the end of every run, also one that ends in an
// allocation failure.
struct EffectFuzzCache
{
    ~EffectFuzzCache() { DestroyLoadItemManager(); }
};

void EffectFuzzRun(const uint8_t* pucData, size_t stSize)
{
    EffectFuzzCache kCache;
    {
        KvExpandEffectPtr spEffect = new KvExpandEffect;
        // The effect's own folder: the input is the only file in it.
        std::string kPath = FuzzScratchPath("-effect/eff/in.eff");
        if (spEffect->KvEffectBase::Load(kPath.c_str(), false, 2, nullptr)) {
            for (int iFrame = 0; iFrame < 4; ++iFrame)
                spEffect->Update(static_cast<float>(iFrame) / 30.0f, nullptr, true);
        } else {
            spEffect->ParseFileBytes(pucData, stSize);
        }
        for (unsigned int i = 0; i < spEffect->GetElementCount(); ++i)
            spEffect->GetElement(i)->BuildNode();
    }
}

bool EffectFuzzWriteInput(const uint8_t* pucData, size_t stSize)
{
    std::string kPath = FuzzScratchPath("-effect/eff/in.eff");
    std::error_code kError;
    std::filesystem::create_directories(kPath.substr(0, kPath.rfind('/')), kError);
    return FuzzWriteScratch(kPath, pucData, stSize);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 20 || !EffectFuzzWriteInput(pucData, stSize))
        return 0;
    EffectFuzzRun(pucData, stSize);
    int64_t llBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    // Failures through the engine's memory hooks: the effect, its elements, nodes and cache
    // items; the platform's file layer beneath stands for the system.
    FuzzAllocationSweep(FuzzHash(pucData, stSize), kFuzzEngineSources, 1,
                        [&](bool) { EffectFuzzRun(pucData, stSize); });
    if (NiMemoryLiveBlocks() != llBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

void PutU32(std::string& kBytes, size_t stOffset, uint32_t uiValue)
{
    memcpy(&kBytes[stOffset], &uiValue, 4);
}

void PutFloat(std::string& kBytes, size_t stOffset, float fValue)
{
    memcpy(&kBytes[stOffset], &fValue, 4);
}

std::string Element(uint8_t ucKind, const char* pcPath, uint8_t ucEndMode, uint8_t ucFlags)
{
    std::string kBytes(1500, '\0');
    kBytes[0] = 0x16;
    kBytes[1] = static_cast<char>(ucKind);
    memcpy(&kBytes[2], pcPath, strlen(pcPath));
    kBytes[258] = 2;
    kBytes[259] = static_cast<char>(ucEndMode);
    kBytes[262] = 1;
    kBytes[264] = static_cast<char>(ucFlags);
    PutU32(kBytes, 268, 2);
    PutU32(kBytes, 272, 10);
    PutFloat(kBytes, 684, 0.5f);
    for (size_t stTrack = 0; stTrack < 13; ++stTrack) {
        for (size_t stKey = 0; stKey < 5; ++stKey) {
            size_t stAt = 720 + 60 * stTrack + 12 * stKey;
            PutU32(kBytes, stAt, static_cast<uint32_t>(stKey * 3));
            PutFloat(kBytes, stAt + 4, 1.0f + static_cast<float>(stKey));
            PutFloat(kBytes, stAt + 8, 0.25f);
        }
    }
    return kBytes;
}

std::string File(uint32_t uiLength, uint32_t uiEndMode, const std::string& kElements, uint32_t uiCount)
{
    std::string kBytes(20, '\0');
    kBytes[0] = 0x13;
    PutU32(kBytes, 4, uiCount);
    PutU32(kBytes, 8, uiLength);
    PutU32(kBytes, 12, uiEndMode);
    return kBytes + kElements;
}

bool WriteSeed(const std::string& kFolder, const char* pcName, const std::string& kBytes)
{
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    bool bWritten = pkFile && std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile) == kBytes.size();
    if (pkFile)
        std::fclose(pkFile);
    return bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    std::string kFolder = argv[1];
    std::string kModel = Element(0, "effect/eff/ring.x", 0, 0x3f);
    std::string kBillboard = Element(1, "sub/fire.dds", 2, 0x15);
    std::string kParticles = Element(2, "fx/eff/smoke.par", 1, 0);
    std::string kBad = kModel;
    kBad[0] = 0x15;
    bool bOk = WriteSeed(kFolder, "model-billboard", File(40, 0, kModel + kBillboard, 2)) &&
               WriteSeed(kFolder, "looping-particles", File(20, 1, kParticles + kBillboard, 2)) &&
               WriteSeed(kFolder, "bad-element-tag", File(20, 2, kBad + kModel, 2)) &&
               WriteSeed(kFolder, "cut-short", File(20, 0, (kModel + kBillboard).substr(0, 2100), 2)) &&
               WriteSeed(kFolder, "empty-input", "");
    return bOk ? 0 : 1;
}
#endif
