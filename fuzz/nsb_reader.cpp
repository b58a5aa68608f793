// The NSB shader reader on arbitrary bytes: a shader read from a memory stream is written in
// both byte orders and read back, and after a second round trip what is written must be the
// same bytes; then the whole run is repeated with allocations failing. Every outcome must be a
// clean one: no crash, no read past the input, nothing left behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument) with the shader writer, in both byte orders.

#include "engine/shaders/NSBShader.h"
#include "engine/system/NiMemStream.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// bStrict: no allocation fails, so what was written must read back.
void NSBFuzzRun(const uint8_t* pucData, size_t stSize, bool bStrict)
{
    NSBShaderPtr spShader = new NSBShader;
    NiMemStream kIn(pucData, static_cast<unsigned int>(stSize));
    if (!spShader->LoadBinary(kIn))
        return;
    for (bool bSwap : {false, true}) {
        NiMemStream kOut;
        if (!spShader->SaveBinary(kOut, bSwap) || !kOut.IsGood())
            continue;
        NSBShaderPtr spBack = new NSBShader;
        NiMemStream kBack(kOut.GetBuffer(), kOut.GetSize());
        if (!spBack->LoadBinary(kBack)) {
            if (bStrict)
                __builtin_trap();
            continue;
        }
        if (!bStrict)
            continue;
        // Packing definitions that share a bucket of the name table come back in reverse order
        // each time they are read and written again, so the bytes repeat after two round trips.
        NiMemStream kAgain;
        if (!spBack->SaveBinary(kAgain, bSwap) || !kAgain.IsGood())
            continue;
        NSBShaderPtr spThird = new NSBShader;
        NiMemStream kThirdIn(kAgain.GetBuffer(), kAgain.GetSize());
        if (!spThird->LoadBinary(kThirdIn))
            __builtin_trap();
        NiMemStream kThird;
        if (spThird->SaveBinary(kThird, bSwap) && kThird.IsGood() &&
            (kThird.GetSize() != kOut.GetSize() || memcmp(kThird.GetBuffer(), kOut.GetBuffer(), kOut.GetSize()) != 0))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 20)
        return 0;
    NSBFuzzRun(pucData, stSize, true);
    const int64_t llBlocks = NiMemoryLiveBlocks();
    const unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    FuzzEngineSweep(FuzzHash(pucData, stSize), [&](bool) { NSBFuzzRun(pucData, stSize, false); });
    if (NiMemoryLiveBlocks() != llBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
#include "tests/engine/shaders/NSBTestShaders.cpp"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    NSBShaderPtr spShader = NSBMakeTestShader("Seed");
    bool bOk = true;
    for (bool bSwap : {false, true}) {
        NiMemStream kOut;
        bOk = bOk && spShader->SaveBinary(kOut, bSwap);
        const std::string kPath = kFolder + (bSwap ? "/shader-big" : "/shader-little");
        FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        bOk = bOk && pkFile && std::fwrite(kOut.GetBuffer(), 1, kOut.GetSize(), pkFile) == kOut.GetSize();
        if (pkFile)
            std::fclose(pkFile);
    }
    return bOk ? 0 : 1;
}
#endif
