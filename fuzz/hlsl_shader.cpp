// The D3DX stand-in's HLSL scanner and constant-table parser on arbitrary input. The first
// byte picks the path: an HLSL source compiled with the default compile (profile and
// row-major packing from the byte), whose table is then read back from the byte code it
// made; or table bytes placed in the 'CTAB' comment of otherwise well-formed byte code and
// read with D3DXGetShaderConstantTable. Every table that comes out is walked whole (the
// description, every constant, its elements, its struct members, each looked up by name),
// and every object must be released at the end. The reading of table bytes runs again with one
// heap allocation failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds: sources, and the tables
// the compiler itself writes for them.

#include "fuzz/FuzzSupport.h"
#include "platform/testing/d3dx9.h"

#include <d3dx9.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kFuzzProfiles[4] = {"vs_2_0", "ps_2_0", "vs_1_1", "ps_3_0"};

void FuzzWalkConstant(ID3DXConstantTable* pkTable, D3DXHANDLE hConstant, int iDepth)
{
    D3DXCONSTANT_DESC akDescs[4] = {};
    UINT uiCount = 4;
    if (FAILED(pkTable->GetConstantDesc(hConstant, akDescs, &uiCount)) || uiCount == 0)
        return;
    const D3DXCONSTANT_DESC& kDesc = akDescs[0];
    // A top-level constant that its own name does not find. A name holding "[" addresses an
    // element ("name[i]"): no compiled name holds one, only a crafted table.
    if (kDesc.Name && iDepth == 0 && !std::strchr(kDesc.Name, '[') && !pkTable->GetConstantByName(nullptr, kDesc.Name))
        __builtin_trap();
    if (kDesc.DefaultValue && kDesc.Bytes > 0) {
        volatile unsigned char ucSum = 0;
        for (UINT i = 0; i < kDesc.Bytes; ++i)
            ucSum = static_cast<unsigned char>(ucSum + static_cast<const unsigned char*>(kDesc.DefaultValue)[i]);
    }
    (void)pkTable->GetSamplerIndex(hConstant);
    if (iDepth >= 4)
        return;
    for (UINT i = 0; i < kDesc.Elements && i < 16; ++i) {
        D3DXHANDLE hElement = pkTable->GetConstantElement(hConstant, i);
        if (hElement && hElement != hConstant)
            FuzzWalkConstant(pkTable, hElement, iDepth + 1);
    }
    for (UINT i = 0; i < kDesc.StructMembers && i < 16; ++i) {
        D3DXHANDLE hMember = pkTable->GetConstant(hConstant, i);
        if (hMember)
            FuzzWalkConstant(pkTable, hMember, iDepth + 1);
    }
}

void FuzzWalkTable(ID3DXConstantTable* pkTable)
{
    D3DXCONSTANTTABLE_DESC kDesc = {};
    if (FAILED(pkTable->GetDesc(&kDesc)))
        return;
    for (UINT i = 0; i < kDesc.Constants && i < 256; ++i) {
        D3DXHANDLE hConstant = pkTable->GetConstant(nullptr, i);
        if (!hConstant)
            __builtin_trap(); // the description counts a constant the table does not have
        FuzzWalkConstant(pkTable, hConstant, 0);
    }
    (void)pkTable->GetConstant(nullptr, kDesc.Constants);
    (void)pkTable->GetConstantByName(nullptr, "");
}

void FuzzReadCode(const DWORD* pdwCode)
{
    FuzzReference<ID3DXConstantTable> kTable;
    if (SUCCEEDED(D3DXGetShaderConstantTable(pdwCode, kTable.Out())) && kTable)
        FuzzWalkTable(kTable.Get());
}

void FuzzCompile(uint8_t ucMode, const std::string& kSource)
{
    FuzzReference<ID3DXBuffer> kCode;
    FuzzReference<ID3DXBuffer> kErrors;
    FuzzReference<ID3DXConstantTable> kTable;
    DWORD dwFlags = (ucMode & 8) ? D3DXSHADER_PACKMATRIX_ROWMAJOR : 0;
    HRESULT hr = D3DXCompileShader(kSource.data(), static_cast<UINT>(kSource.size()), nullptr, nullptr, "main",
                                   kFuzzProfiles[(ucMode >> 1) & 3], dwFlags, kCode.Out(), kErrors.Out(),
                                   kTable.Out());
    if (SUCCEEDED(hr) && kTable)
        FuzzWalkTable(kTable.Get());
    if (SUCCEEDED(hr) && kCode)
        FuzzReadCode(static_cast<const DWORD*>(kCode->GetBufferPointer()));
    if (kErrors && kErrors->GetBufferSize() > 0) {
        volatile char cLast = static_cast<const char*>(kErrors->GetBufferPointer())[kErrors->GetBufferSize() - 1];
        (void)cLast;
    }
}

// Version, a 'CTAB' comment holding the bytes (padded to whole tokens), the end token.
std::vector<DWORD> FuzzCodeWithTable(uint8_t ucMode, const uint8_t* pucTable, size_t stSize)
{
    static const DWORD s_adwVersions[4] = {0xFFFE0200, 0xFFFF0200, 0xFFFE0101, 0xFFFF0300};
    size_t stTokens = (stSize + 3) / 4;
    std::vector<DWORD> kCode;
    kCode.push_back(s_adwVersions[(ucMode >> 1) & 3]);
    kCode.push_back(0xFFFEu | static_cast<DWORD>(stTokens + 1) << 16);
    kCode.push_back(MAKEFOURCC('C', 'T', 'A', 'B'));
    size_t stAt = kCode.size();
    kCode.resize(stAt + stTokens, 0);
    std::memcpy(kCode.data() + stAt, pucTable, stSize);
    kCode.push_back(0x0000FFFF);
    return kCode;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 1 || stSize > 65536)
        return 0;
    uint8_t ucMode = pucData[0];
    const std::string kSource(reinterpret_cast<const char*>(pucData + 1), stSize - 1);
    std::vector<DWORD> kCode;
    if (ucMode & 1)
        kCode = FuzzCodeWithTable(ucMode, pucData + 1, stSize - 1);
    if (ucMode & 1) {
        FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) {
            if (plat::testing::d3dx9::LiveObjects() != 0)
                __builtin_trap(); // the run before left a buffer or table behind
            FuzzReadCode(kCode.data());
        });
    } else {
        // A compile runs once, with every allocation granted: the HLSL front end and the SPIR-V writer it
        // hands the program to keep what they hold when an allocation fails (they are not written to end
        // cleanly then), so a failing allocation inside them would be their leak, not the layer's.
        FuzzCompile(ucMode, kSource);
    }
    if (plat::testing::d3dx9::LiveObjects() != 0)
        __builtin_trap(); // a buffer or table left behind
    // The layer records every compile; an input keeps none of it, so that what one input
    // allocates it also frees and the fuzzer's check for a leak after each input stays on.
    plat::testing::d3dx9::Reset();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    const char* const apcSources[] = {
        "float4x4 WorldViewProj : register(c0);\n"
        "float4 Tint = {1, 0.5, 0.25, 1};\n"
        "struct Light { float3 dir; float4 colour; };\n"
        "Light Lights[2];\n"
        "bool UseFog;\n"
        "int Count = 3;\n"
        "sampler2D Diffuse : register(s0);\n"
        "float4 main(float4 p : POSITION) : POSITION { return mul(p, WorldViewProj) * Tint; }\n",
        "row_major float3x4 Bones[20];\n"
        "uniform float Fade;\n"
        "// a comment\n/* and a block */\n"
        "float4 main(float2 uv : TEXCOORD0) : COLOR0 { return Fade; }\n",
    };
    int iWritten = 0;
    for (int i = 0; i < 2; ++i) {
        const std::string kSource = apcSources[i];
        std::string kSeed(1, static_cast<char>(i == 0 ? 0 : 2 | 8));
        kSeed += kSource;
        iWritten += FuzzWriteScratch(kFolder + "/source-" + std::to_string(i), kSeed.data(), kSeed.size()) ? 1 : 0;
        // The compiler's own table, from the comment of the code it made.
        LPD3DXBUFFER pkCode = nullptr;
        if (FAILED(D3DXCompileShader(kSource.data(), static_cast<UINT>(kSource.size()), nullptr, nullptr, "main",
                                     kFuzzProfiles[i], 0, &pkCode, nullptr, nullptr)))
            continue;
        const DWORD* pdwCode = static_cast<const DWORD*>(pkCode->GetBufferPointer());
        size_t stTokens = pkCode->GetBufferSize() / 4;
        for (size_t t = 1; t + 1 < stTokens; ++t) {
            DWORD dwToken = pdwCode[t];
            if ((dwToken & 0xFFFF) != 0xFFFE)
                break;
            size_t stLength = dwToken >> 16;
            if (t + stLength < stTokens && pdwCode[t + 1] == MAKEFOURCC('C', 'T', 'A', 'B')) {
                std::string kTable(1, static_cast<char>(1 | (i == 0 ? 0 : 2)));
                kTable.append(reinterpret_cast<const char*>(pdwCode + t + 2), (stLength - 1) * 4);
                iWritten += FuzzWriteScratch(kFolder + "/table-" + std::to_string(i), kTable.data(), kTable.size())
                                ? 1
                                : 0;
            }
            t += stLength;
        }
        pkCode->Release();
    }
    return iWritten == 4 ? 0 : 1;
}
#endif
