// The NSF shader compiler on arbitrary source text: every shader the parser builds is written
// to NSB and read back; then the whole run is repeated with allocations failing. Every outcome
// must be a clean one: no crash, no exit, nothing left behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): small sources that use the language's constructs.

#include "engine/shaders/NSFParsedShader.h"
#include "engine/shaders/NSFParserActions.h"
#include "engine/system/NiMemStream.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// bStrict: no allocation fails, so what was written must read back.
void NSFFuzzRun(const uint8_t* pucData, size_t stSize, bool bStrict)
{
    ParseNSFSource("fuzz.nsf", pucData, static_cast<uint32_t>(stSize));
    for (NSFParsedShader* pkHolder : NSFGetParsedShaders()) {
        NiMemStream kOut;
        if (!pkHolder->Save(kOut) || !kOut.IsGood())
            continue;
        NiMemStream kBack(kOut.GetBuffer(), kOut.GetSize());
        NSFParsedShader kRead;
        if (!kRead.Load(kBack) && bStrict)
            __builtin_trap();
    }
    NSFClearParsedShaders();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 16)
        return 0;
    ResetNSFLexer();
    NSFFuzzRun(pucData, stSize, true);
    const int64_t llBlocks = NiMemoryLiveBlocks();
    const unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    FuzzEngineSweep(FuzzHash(pucData, stSize), [&](bool) {
        try {
            NSFFuzzRun(pucData, stSize, false);
        } catch (...) {
            NSFClearParsedShaders();
            throw;
        }
    });
    if (NiMemoryLiveBlocks() != llBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    const char* const apcSources[][2] = {
        {"attributes", "NSFShader a { \"d\" ATTRIBUTES { ATTRIB_UINT u ARTIST 5 [1 10] ATTRIB_COLOR c HIDDEN 1.0, 0.5, "
                       "0.0 [(0.0, 0.0, 0.0)(1.0, 1.0, 1.0)] ATTRIB_TEXTURE t ARTIST 1 Tex/a.dds } GLOBAL_ATTRIBUTES { "
                       "ATTRIB_TRANSFORM m ARTIST 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, "
                       "0.0, 1.0 } OBJECTS { EFFECT_POINTLIGHT 0 L } }"},
        {"implementation",
         "NSFShader s { PACKINGDEF P { PD_STREAM 0 PDP_POSITION 0 PDT_FLOAT3 PDP_EXTRADATA 1 2 } IMPLEMENTATION i { "
         "PACKINGDEF P REQUIREMENTS { PSVERSION = v2.0 PLATFORM = DX9 } RENDERSTATES { SRCBLEND = INVSRCALPHA SAVE } "
         "VS_CONSTANTMAP { CM_DEFINED BONEMATRIX3 20 0 30 CM_CONSTANT k 1 1 1.0, 2.0, 3.0, 4.0 { PLATFORM = XENON "
         "CM_CONSTANT x 2 1 1.0 } } PASS p { VSPROGRAM a/b.vsh Main vs_2_0 STAGE 0 { TSS_TEXTURE = NTM_BASE "
         "TSS_COLOROP = TOP_MODULATE } SAMPLER 0 { TSAMP_MAGFILTER = USEMAPVALUE } USERDEFINEDDATA u { x = 1 } } } }"},
        {"errors", "NSFShader e { IMPLEMENTATION i { PASS { STAGE 99 { } } } } /* open"},
    };
    bool bOk = true;
    for (const auto& apcSource : apcSources) {
        const std::string kPath = kFolder + "/" + apcSource[0];
        FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        const size_t stLength = std::char_traits<char>::length(apcSource[1]);
        bOk = bOk && pkFile && std::fwrite(apcSource[1], 1, stLength, pkFile) == stLength;
        if (pkFile)
            std::fclose(pkFile);
    }
    return bOk ? 0 : 1;
}
#endif
