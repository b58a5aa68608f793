// The engine's shader program files on arbitrary bytes: assembly text through the D3DX
// assembler stand-in and precompiled code, read by the program creators from a file or from
// memory. The input's first byte picks the kind (vertex or pixel), the creator (assembly or
// precompiled) and the source (file or buffer); the rest is the file. Code a creator accepts is
// what the device is handed: its size as the code's own tokens tell it must lie within what was
// read, and its version, comments and constant table are read, and a device of the Direct3D
// stand-in makes a shader of it. Creating a program the same way (no renderer is bound, so the
// device step fails) must leave nothing behind, no file open either. The whole run is
// repeated with one engine allocation failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds: program texts as the
// engine's shader files hold them, and the code the assembler makes of them.

#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzEngine.h"
#include "platform/testing/d3d9.h"
#include "platform/testing/d3dx9.h"

#include <d3dx9.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

IDirect3DDevice9* FuzzProgramDevice()
{
    namespace sim = plat::testing::d3d9;
    HWND hWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7200));
    sim::Reset(sim::ShaderModel3());
    sim::SetLogCapacity(0);
    sim::SetQuietMode(true);
    sim::SetClientSize(hWindow, 32, 32);
    IDirect3D9* pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!pkDirect3D)
        return nullptr;
    D3DPRESENT_PARAMETERS kParameters{};
    kParameters.BackBufferWidth = 32;
    kParameters.BackBufferHeight = 32;
    kParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    kParameters.BackBufferCount = 1;
    kParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    kParameters.hDeviceWindow = hWindow;
    kParameters.Windowed = TRUE;
    IDirect3DDevice9* pkDevice = nullptr;
    if (FAILED(pkDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWindow,
                                        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &kParameters, &pkDevice)))
        return nullptr;
    return pkDevice;
}

// What the device and D3DX read of accepted code.
void FuzzWorkCode(IDirect3DDevice9* pkDevice, bool bVertex, const void* pvCode, unsigned int uiSize)
{
    if (!pvCode || uiSize < sizeof(DWORD))
        __builtin_trap(); // accepted code too short for its version token
    const DWORD* pdwCode = static_cast<const DWORD*>(pvCode);
    const UINT uiTokens = D3DXGetShaderSize(pdwCode);
    if (uiTokens == 0 || uiTokens > uiSize)
        __builtin_trap(); // the device would read past the code
    volatile DWORD dwVersion = D3DXGetShaderVersion(pdwCode);
    (void)dwVersion;
    LPCVOID pvComment = nullptr;
    UINT uiComment = 0;
    if (D3DXFindShaderComment(pdwCode, MAKEFOURCC('C', 'T', 'A', 'B'), &pvComment, &uiComment) == D3D_OK &&
        (static_cast<const char*>(pvComment) < static_cast<const char*>(pvCode) ||
         static_cast<const char*>(pvComment) + uiComment > static_cast<const char*>(pvCode) + uiSize))
        __builtin_trap(); // a comment outside the code
    FuzzReference<ID3DXConstantTable> kTable;
    if (SUCCEEDED(D3DXGetShaderConstantTable(pdwCode, kTable.Out())) && kTable) {
        D3DXCONSTANTTABLE_DESC kDesc = {};
        kTable->GetDesc(&kDesc);
    }
    if (bVertex) {
        FuzzReference<IDirect3DVertexShader9> kShader;
        pkDevice->CreateVertexShader(pdwCode, kShader.Out());
    } else {
        FuzzReference<IDirect3DPixelShader9> kShader;
        pkDevice->CreatePixelShader(pdwCode, kShader.Out());
    }
}

void FuzzPrograms(IDirect3DDevice9* pkDevice, uint8_t ucMode, const uint8_t* pucFile, unsigned int uiSize,
                  const std::string& kPath)
{
    const bool bVertex = (ucMode & 1) != 0;
    const bool bObject = (ucMode & 2) != 0;
    const bool bFromFile = (ucMode & 4) != 0;
    NiD3DAsmProgramCreator kAssembly;
    NiD3DObjProgramCreator kObject;
    kAssembly.SetCreationFlags(ucMode >> 4);
    NiD3DAsmProgramCreator& kCreator = bObject ? kObject : kAssembly;
    void* pvCode = nullptr;
    unsigned int uiCode = 0;
    const bool bLoaded = bFromFile ? kCreator.LoadShaderCode(kPath.c_str(), pvCode, uiCode)
                                   : kCreator.LoadShaderCodeFromBuffer(pucFile, uiSize, pvCode, uiCode);
    if (bLoaded) {
        struct Owned
        {
            void* pv;
            ~Owned() { NiFreeBytes(pv); }
        } kOwned{pvCode};
        FuzzWorkCode(pkDevice, bVertex, pvCode, uiCode);
    }
    // The whole creation: without a bound renderer the device step fails and the program goes.
    if (bVertex) {
        NiD3DVertexShaderPtr spProgram =
            bFromFile ? kCreator.CreateVertexShaderFromFile(kPath.c_str(), "fuzz", nullptr, nullptr, 0, 0, false)
                      : kCreator.CreateVertexShaderFromBuffer(pucFile, uiSize, "fuzz", nullptr, nullptr, 0, 0, false);
        if (spProgram)
            __builtin_trap(); // a program without a device
    } else {
        NiD3DPixelShaderPtr spProgram = bFromFile
                                            ? kCreator.CreatePixelShaderFromFile(kPath.c_str(), "fuzz", nullptr, nullptr)
                                            : kCreator.CreatePixelShaderFromBuffer(pucFile, uiSize, "fuzz", nullptr, nullptr);
        if (spProgram)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static const bool s_bStarted = (NiEngineStartup(), true);
    static IDirect3DDevice9* s_pkDevice = FuzzProgramDevice();
    static const size_t s_stBaseline = plat::testing::d3d9::LiveObjects().size();
    if (!s_bStarted || !s_pkDevice)
        __builtin_trap();
    if (stSize < 1 || stSize > 65536)
        return 0;
    const std::string kPath = FuzzScratchPath(".vso");
    if (!FuzzWriteScratch(kPath, pucData + 1, stSize - 1))
        return 0;
    const int64_t iBlocks = NiMemoryLiveBlocks();
    const unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    const size_t stFiles = FuzzOpenFiles();
    FuzzEngineSweep(FuzzHash(pucData, stSize), [&](bool) {
        FuzzPrograms(s_pkDevice, pucData[0], pucData + 1, static_cast<unsigned int>(stSize - 1), kPath);
    });
    if (NiMemoryLiveBlocks() != iBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    if (plat::testing::d3d9::LiveObjects().size() != s_stBaseline)
        __builtin_trap(); // a shader left on the device
    if (plat::testing::d3dx9::LiveObjects() != 0 || FuzzOpenFiles() != stFiles)
        __builtin_trap(); // a buffer or a program file left behind
    // The layers keep what was released and every assembly; an input keeps none of it, so the
    // fuzzer's leak check after each input stays on.
    plat::testing::d3d9::DropReleasedObjects();
    plat::testing::d3dx9::Reset();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    // Program texts as shader files hold them; each is written as assembly text (vertex and
    // pixel) and as the code the assembler makes of it (precompiled, both sources).
    const char* const apcTexts[] = {
        "vs_2_0\n// transforms\ndcl_position v0\nm4x4 oPos, v0, c0\n",
        "; old style\nvs.1.1\nmov oPos, v0\n",
        "ps_2_0\ndcl t0\ntexld r0, t0, s0\nmov oC0, r0\n",
        "/* block */ ps_1_4\nmov r0, c0\n",
    };
    bool bWritten = true;
    int iSeed = 0;
    auto write = [&](uint8_t ucMode, const void* pvBytes, size_t stBytes) {
        char acName[32];
        std::snprintf(acName, sizeof(acName), "seed-%02d", iSeed++);
        FILE* pkFile = std::fopen((kFolder + "/" + acName).c_str(), "wb");
        bWritten = pkFile && std::fputc(ucMode, pkFile) != EOF &&
                   std::fwrite(pvBytes, 1, stBytes, pkFile) == stBytes && bWritten;
        if (pkFile)
            std::fclose(pkFile);
    };
    for (const char* pcText : apcTexts) {
        const bool bVertex = pcText[0] == 'v' || std::strstr(pcText, "vs") != nullptr;
        const uint8_t ucKind = bVertex ? 1 : 0;
        write(ucKind, pcText, std::strlen(pcText));
        write(static_cast<uint8_t>(ucKind | 4), pcText, std::strlen(pcText));
        LPD3DXBUFFER pkCode = nullptr;
        if (SUCCEEDED(D3DXAssembleShader(pcText, static_cast<UINT>(std::strlen(pcText)), nullptr, nullptr, 0, &pkCode,
                                         nullptr)) &&
            pkCode) {
            write(static_cast<uint8_t>(ucKind | 2), pkCode->GetBufferPointer(), pkCode->GetBufferSize());
            write(static_cast<uint8_t>(ucKind | 6), pkCode->GetBufferPointer(), pkCode->GetBufferSize());
            pkCode->Release();
        }
    }
    return bWritten ? 0 : 1;
}
#endif
