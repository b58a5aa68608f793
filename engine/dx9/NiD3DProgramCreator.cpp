/*
 * Turns shader source or byte code into program objects that hold a Direct3D 9 shader, and makes
 * that shader again from the code the program keeps. Each path runs the same way: load or compile
 * into a buffer allocated with NiAllocBytes, create the device shader from it, then fill the
 * program. The assembly and precompiled creators share the create and finish methods and differ in
 * the two virtual load methods, while the HLSL creator goes through one template that also carries
 * a constant table. All of them use one static device, so SetRenderer has to come before any
 * creation.
 */
#include "engine/dx9/NiD3DProgramCreator.h"

#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiShaderRegistry.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

// SetRenderer is the one writer of this pair and keeps both set or both null, so a renderer
// without a device counts as no renderer.
NiDX9Renderer* NiD3DProgramCreator::ms_pkRenderer = nullptr;
IDirect3DDevice9* NiD3DProgramCreator::ms_pkDevice = nullptr;

void NiD3DProgramCreator::SetRenderer(NiDX9Renderer* pkRenderer)
{
    IDirect3DDevice9* pkDevice = pkRenderer ? pkRenderer->GetD3DDevice() : nullptr;
    // The new device gains its reference before the old one loses its own. When the same device is
    // set again, the reverse order could drop the last reference and destroy it in between.
    // Passing null just lets go of the held device.
    if (pkDevice)
        pkDevice->AddRef();
    if (ms_pkDevice)
        ms_pkDevice->Release();
    ms_pkDevice = pkDevice;
    ms_pkRenderer = pkDevice ? pkRenderer : nullptr;
}

IDirect3DVertexShader9* NiD3DCreateVertexShader(const void* pvCode)
{
    IDirect3DVertexShader9* pkShader = nullptr;
    IDirect3DDevice9* pkDevice = NiD3DProgramCreator::GetD3DDevice();
    // A missing device or missing code is turned into an error code, so it runs through the same
    // report as a refusal by the device. No size is passed on: the device reads up to the end
    // token, so the code must be known to contain one.
    const HRESULT hr = pkDevice && pvCode
                           ? pkDevice->CreateVertexShader(static_cast<const DWORD*>(pvCode), &pkShader)
                           : D3DERR_INVALIDCALL;
    // The handle is tested as well as the result, so callers need only compare the returned
    // pointer with null. A non-null shader carries one reference that now belongs to the caller.
    if (FAILED(hr) || !pkShader) {
        NiShaderRegistry::ReportError(1, 0, "Failed to create vertex shader\nError 0x%08x\n",
                                      static_cast<unsigned int>(hr));
        return nullptr;
    }
    return pkShader;
}

IDirect3DPixelShader9* NiD3DCreatePixelShader(const void* pvCode)
{
    IDirect3DPixelShader9* pkShader = nullptr;
    IDirect3DDevice9* pkDevice = NiD3DProgramCreator::GetD3DDevice();
    const HRESULT hr = pkDevice && pvCode
                           ? pkDevice->CreatePixelShader(static_cast<const DWORD*>(pvCode), &pkShader)
                           : D3DERR_INVALIDCALL;
    if (FAILED(hr) || !pkShader) {
        NiShaderRegistry::ReportError(1, 0, "Failed to create pixel shader\nError 0x%08x\n",
                                      static_cast<unsigned int>(hr));
        return nullptr;
    }
    return pkShader;
}

NiD3DVertexShader* NiD3DProgramCreator::NewVertexShader(bool bHLSL)
{
    // The flag decides the real type behind the returned base pointer. The HLSL creator casts the
    // result down to NiD3DHLSLVertexShader, which is valid only because it passes true.
    return bHLSL ? new NiD3DHLSLVertexShader : new NiD3DVertexShader;
}

NiD3DPixelShader* NiD3DProgramCreator::NewPixelShader(bool bHLSL)
{
    return bHLSL ? new NiD3DHLSLPixelShader : new NiD3DPixelShader;
}

bool NiD3DProgramCreator::FindProgramFile(const char* pcFileName, char* pcPath, unsigned int uiSize)
{
    if (!pcFileName || !*pcFileName) {
        NiShaderRegistry::ReportError(1, 0, "Invalid shader file name\n");
        return false;
    }
    // uiSize is the room in pcPath, and callers pass the size of their whole array. The report
    // names the file as it was asked for, since there is no resolved path to show.
    if (!NiD3DShaderProgramFactory::ResolveProgramFile(pcFileName, pcPath, uiSize)) {
        NiShaderRegistry::ReportError(1, 0, "Failed to find shader program file %s\n", pcFileName);
        return false;
    }
    return true;
}

bool NiD3DProgramCreator::TakeCode(ID3DXBuffer* pkCode, void*& pvCode, unsigned int& uiSize)
{
    // A null blob and an empty one both end as size 0 and answer false, as does a failed
    // allocation. The outputs are written only on success, so a caller's null pointer and zero
    // size stay as they were.
    const DWORD uiBytes = pkCode ? pkCode->GetBufferSize() : 0;
    void* pvCopy = uiBytes ? NiAllocBytes(uiBytes) : nullptr;
    if (!pvCopy)
        return false;
    // The bytes are copied because the blob is released by FinishCompile right after, while the
    // program needs its code for as long as it may have to be recreated.
    memcpy(pvCopy, pkCode->GetBufferPointer(), uiBytes);
    pvCode = pvCopy;
    uiSize = uiBytes;
    return true;
}

char* NiD3DProgramCreator::CopyErrorText(ID3DXBuffer* pkErrors)
{
    const DWORD uiBytes = pkErrors ? pkErrors->GetBufferSize() : 0;
    if (uiBytes == 0)
        return nullptr;
    // One byte more than the blob, so the text always ends before it is printed.
    char* pcText = static_cast<char*>(NiAllocBytes(uiBytes + 1));
    if (!pcText)
        return nullptr;
    memcpy(pcText, pkErrors->GetBufferPointer(), uiBytes);
    pcText[uiBytes] = '\0';
    // A blob that starts with a terminator counts as no text, so callers get either a non-empty
    // string, which they free with NiFreeBytes, or null.
    if (!*pcText) {
        NiFreeBytes(pcText);
        return nullptr;
    }
    return pcText;
}

namespace {

void ReleaseBlob(ID3DXBuffer* pkBuffer)
{
    if (pkBuffer)
        pkBuffer->Release();
}

} // namespace

// Owns both blobs from the moment it is called and releases them on success and failure alike, so
// callers must not touch them afterwards. The code buffer and the table pass to the caller only
// when it answers true.
bool NiD3DProgramCreator::FinishCompile(HRESULT hr, ID3DXBuffer* pkCode, ID3DXBuffer* pkErrors, const char* pcWhat,
                                        void*& pvCode, unsigned int& uiSize, ID3DXConstantTable*& pkTable)
{
    bool bResult = false;
    if (FAILED(hr)) {
        // An error blob without text says nothing; no blob at all is reported as such.
        if (char* pcText = CopyErrorText(pkErrors)) {
            NiShaderRegistry::ReportError(1, 0, "%s\nError: %s\n", pcWhat, pcText);
            NiFreeBytes(pcText);
        } else if (!pkErrors) {
            NiShaderRegistry::ReportError(1, 0, "%s\nError: NONE REPORTED\n", pcWhat);
        }
    } else {
        // A successful compile can still end as false here, when the blob is empty or no memory is
        // left for the copy.
        bResult = TakeCode(pkCode, pvCode, uiSize);
    }
    // The blobs may go only now, after the code and the error text have been copied out of them.
    ReleaseBlob(pkCode);
    ReleaseBlob(pkErrors);
    // This covers the case where the compiler made a table but the code could not be taken.
    // Setting the caller's pointer to null keeps it from releasing the table a second time.
    if (!bResult && pkTable) {
        pkTable->Release();
        pkTable = nullptr;
    }
    return bResult;
}

// ---------------------------------------------------------------------------------------------
// Assembly

DWORD NiD3DAsmProgramCreator::AssemblerFlags() const
{
    // Flags set on this creator and those set for all creators are joined before the mask. With 5
    // here and 2 in the factory the union is 7, and 3 is passed on; the bit worth 4 is dropped.
    return (m_uiCreationFlags | NiD3DShaderProgramFactory::GetUniversalShaderCreationFlags()) & 3;
}

// The Create methods below call this through the virtual table, so a derived creator changes where
// the code comes from by overriding it and its buffer twin. On true the caller owns pvCode and
// frees it with NiFreeBytes or hands it to a program.
bool NiD3DAsmProgramCreator::LoadShaderCode(const char* pcFileName, void*& pvCode, unsigned int& uiSize)
{
    char acPath[_MAX_PATH];
    if (!FindProgramFile(pcFileName, acPath, sizeof(acPath)))
        return false;
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    const HRESULT hr = D3DXAssembleShaderFromFileA(acPath, nullptr, nullptr, AssemblerFlags(), &pkCode, &pkErrors);
    // There is room for the fixed words plus a long name, and snprintf cuts off anything beyond
    // that rather than writing past the array.
    char acWhat[2 * _MAX_PATH];
    snprintf(acWhat, sizeof(acWhat), "Failed to assemble shader %s", pcFileName);
    ID3DXConstantTable* pkNoTable = nullptr;
    return FinishCompile(hr, pkCode, pkErrors, acWhat, pvCode, uiSize, pkNoTable);
}

bool NiD3DAsmProgramCreator::LoadShaderCodeFromBuffer(const void* pvBuffer, unsigned int uiSize, void*& pvCode,
                                                      unsigned int& uiCodeSize)
{
    if (!pvBuffer || uiSize == 0) {
        NiShaderRegistry::ReportError(1, 0, "Invalid shader buffer\n");
        return false;
    }
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    const HRESULT hr = D3DXAssembleShader(static_cast<const char*>(pvBuffer), uiSize, nullptr, nullptr,
                                          AssemblerFlags(), &pkCode, &pkErrors);
    ID3DXConstantTable* pkNoTable = nullptr;
    return FinishCompile(hr, pkCode, pkErrors, "Failed to assemble shader from memory", pvCode, uiCodeSize,
                         pkNoTable);
}

// Takes over both the program and the code buffer, whatever the outcome. On success the code stays
// with the program; on failure both are disposed of here, so the caller has nothing left to clean
// up.
NiD3DVertexShader* NiD3DAsmProgramCreator::FinishVertexShader(NiD3DVertexShader* pkProgram, const char* pcName,
                                                              const char* pcFileName, void* pvCode,
                                                              unsigned int uiSize, uintptr_t uiDeclaration,
                                                              unsigned int uiUsage, bool bSoftwareVP)
{
    IDirect3DVertexShader9* pkShader = NiD3DCreateVertexShader(pvCode);
    if (!pkShader) {
        NiShaderRegistry::ReportError(1, 0, "Failed CreateVertexShader call on %s\n", pcName ? pcName : "");
        NiFreeBytes(pvCode);
        // Holding the program in a smart pointer for the rest of the block is what destroys it:
        // the pointer's reference is dropped on return.
        NiD3DShaderProgramPtr spDestroy = pkProgram;
        return nullptr;
    }
    pkProgram->SetName(pcName);
    pkProgram->SetProgramFileName(pcFileName);
    pkProgram->SetCode(uiSize, pvCode);
    // The same buffer that made the shader is kept, since RecreateVertexShader later reads it back
    // through GetCode.
    pkProgram->SetCreator(this);
    pkProgram->SetShaderHandle(pkShader);
    pkProgram->SetUsage(uiUsage);
    pkProgram->SetDeclaration(uiDeclaration);
    pkProgram->SetSoftwareVertexProcessing(bSoftwareVP);
    return pkProgram;
}

NiD3DPixelShader* NiD3DAsmProgramCreator::FinishPixelShader(NiD3DPixelShader* pkProgram, const char* pcName,
                                                            const char* pcFileName, void* pvCode, unsigned int uiSize)
{
    IDirect3DPixelShader9* pkShader = NiD3DCreatePixelShader(pvCode);
    // Failure follows the same ownership rule as for vertex shaders: code and program are both
    // gone when null comes back. Pixel programs have no usage, declaration or software processing
    // setting to fill in.
    if (!pkShader) {
        NiShaderRegistry::ReportError(1, 0, "Failed CreatePixelShader call on %s\n", pcName ? pcName : "");
        NiFreeBytes(pvCode);
        NiD3DShaderProgramPtr spDestroy = pkProgram;
        return nullptr;
    }
    pkProgram->SetName(pcName);
    pkProgram->SetProgramFileName(pcFileName);
    pkProgram->SetCode(uiSize, pvCode);
    pkProgram->SetCreator(this);
    pkProgram->SetShaderHandle(pkShader);
    return pkProgram;
}

namespace {

// A program being made: destroyed when the making ends early (a refusal, or an exception from
// a call it makes), handed out by Release.
template <class T> class NewProgramGuard
{
public:
    explicit NewProgramGuard(T* pkProgram) : m_pkProgram(pkProgram) {}
    ~NewProgramGuard()
    {
        if (m_pkProgram) {
            NiD3DShaderProgramPtr spDestroy = m_pkProgram;
        }
    }
    NewProgramGuard(const NewProgramGuard&) = delete;
    NewProgramGuard& operator=(const NewProgramGuard&) = delete;
    // Clears the member before returning, so the destructor finds null and the caller becomes the
    // sole owner.
    T* Release()
    {
        T* pkProgram = m_pkProgram;
        m_pkProgram = nullptr;
        return pkProgram;
    }

private:
    T* m_pkProgram;
};

} // namespace

NiD3DVertexShader* NiD3DAsmProgramCreator::CreateVertexShaderFromFile(const char* pcFileName, const char* pcName,
                                                                      const char*, const char*,
                                                                      uintptr_t uiDeclaration, unsigned int uiUsage,
                                                                      bool bSoftwareVP)
{
    // The program is made before the code is loaded, so a failed load must destroy it; the guard
    // does so on the early return. The two unnamed parameters, entry point and target, have no use
    // in assembly and are ignored.
    NewProgramGuard<NiD3DVertexShader> kProgram(NewVertexShader(false));
    void* pvCode = nullptr;
    unsigned int uiSize = 0;
    if (!LoadShaderCode(pcFileName, pvCode, uiSize)) {
        return nullptr;
    }
    // The guard lets go as the arguments are built, before FinishVertexShader runs. That method
    // destroys the program on failure, and a guard still holding it would do so again.
    return FinishVertexShader(kProgram.Release(), pcName, pcFileName, pvCode, uiSize, uiDeclaration, uiUsage, bSoftwareVP);
}

NiD3DVertexShader* NiD3DAsmProgramCreator::CreateVertexShaderFromBuffer(const void* pvBuffer, unsigned int uiSize,
                                                                        const char* pcName, const char*, const char*,
                                                                        uintptr_t uiDeclaration, unsigned int uiUsage,
                                                                        bool bSoftwareVP)
{
    NewProgramGuard<NiD3DVertexShader> kProgram(NewVertexShader(false));
    void* pvCode = nullptr;
    unsigned int uiCodeSize = 0;
    if (!LoadShaderCodeFromBuffer(pvBuffer, uiSize, pvCode, uiCodeSize)) {
        return nullptr;
    }
    // Code from memory has no file, so the program's file name is set from null.
    return FinishVertexShader(kProgram.Release(), pcName, nullptr, pvCode, uiCodeSize, uiDeclaration, uiUsage, bSoftwareVP);
}

NiD3DPixelShader* NiD3DAsmProgramCreator::CreatePixelShaderFromFile(const char* pcFileName, const char* pcName,
                                                                    const char*, const char*)
{
    NewProgramGuard<NiD3DPixelShader> kProgram(NewPixelShader(false));
    void* pvCode = nullptr;
    unsigned int uiSize = 0;
    if (!LoadShaderCode(pcFileName, pvCode, uiSize)) {
        return nullptr;
    }
    return FinishPixelShader(kProgram.Release(), pcName, pcFileName, pvCode, uiSize);
}

NiD3DPixelShader* NiD3DAsmProgramCreator::CreatePixelShaderFromBuffer(const void* pvBuffer, unsigned int uiSize,
                                                                      const char* pcName, const char*, const char*)
{
    NewProgramGuard<NiD3DPixelShader> kProgram(NewPixelShader(false));
    void* pvCode = nullptr;
    unsigned int uiCodeSize = 0;
    // On false the code pointer is still null, so the program in the guard is all there is to
    // clean up.
    if (!LoadShaderCodeFromBuffer(pvBuffer, uiSize, pvCode, uiCodeSize)) {
        return nullptr;
    }
    return FinishPixelShader(kProgram.Release(), pcName, nullptr, pvCode, uiCodeSize);
}

// Makes a new device shader from the stored code without reading a file or assembling again. Name,
// usage and declaration stay as they are, and on failure the program's present handle is not
// replaced.
bool NiD3DAsmProgramCreator::RecreateVertexShader(NiD3DVertexShader* pkProgram)
{
    if (!pkProgram || !pkProgram->GetCode())
        return false;
    IDirect3DVertexShader9* pkShader = NiD3DCreateVertexShader(pkProgram->GetCode());
    if (!pkShader)
        return false;
    pkProgram->SetShaderHandle(pkShader);
    return true;
}

bool NiD3DAsmProgramCreator::RecreatePixelShader(NiD3DPixelShader* pkProgram)
{
    // A program without stored code cannot be recreated, and the answer is false with no report,
    // unlike a refusal by the device.
    if (!pkProgram || !pkProgram->GetCode())
        return false;
    IDirect3DPixelShader9* pkShader = NiD3DCreatePixelShader(pkProgram->GetCode());
    if (!pkShader)
        return false;
    pkProgram->SetShaderHandle(pkShader);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Precompiled code

namespace {

// Whether precompiled code is one whole program within its bytes: a version token, then tokens
// (comment blocks and, from shader model 2 on, instructions by their own lengths) up to the
// end token. The device and D3DX read code up to that token, wherever it lies.
bool ProgramEndsWithin(const void* pvCode, unsigned int uiSize)
{
    constexpr uint32_t END_TOKEN = 0x0000FFFF;
    // Bytes after the last full token are left out: 18 bytes give 4 tokens. The smallest program
    // has two, a version and an end token.
    const size_t stTokens = uiSize / sizeof(uint32_t);
    if (stTokens < 2)
        return false;
    // Tokens are copied out with memcpy since a caller's buffer need not be aligned for 32-bit
    // reads.
    auto token = [pvCode](size_t st) {
        uint32_t uiToken;
        memcpy(&uiToken, static_cast<const unsigned char*>(pvCode) + st * sizeof(uint32_t), sizeof(uiToken));
        return uiToken;
    };
    // The major version sits in the second lowest byte: 0xFFFE0200 gives 2 and 0xFFFF0300 gives 3.
    const uint32_t uiMajor = (token(0) >> 8) & 0xFF;
    // Take the five tokens 0xFFFE0200, 0x02000001, two operands and 0x0000FFFF. The instruction at
    // index 1 has length 2, so the walk goes to 1 + 1 + 2 = 4 and finds the end token. With only
    // 16 bytes there are four tokens, index 4 is outside, and the answer is false. An operand that
    // happens to look like an end token is stepped over.
    for (size_t st = 1; st < stTokens;) {
        const uint32_t uiToken = token(st);
        if (uiToken == END_TOKEN)
            return true;
        // A comment holds its length in the 15 bits above the marker: 0x0003FFFE moves on by 4,
        // itself and three tokens of data. Comments are tested first because their top byte is not
        // an instruction length.
        if ((uiToken & 0xFFFF) == 0xFFFE)
            st += 1 + ((uiToken >> 16) & 0x7FFF);
        else if (uiMajor >= 2)
            st += 1 + ((uiToken >> 24) & 0x0F);
        else
            ++st;
    }
    return false;
}

} // namespace

bool NiD3DObjProgramCreator::LoadShaderCode(const char* pcFileName, void*& pvCode, unsigned int& uiSize)
{
    char acPath[_MAX_PATH];
    if (!FindProgramFile(pcFileName, acPath, sizeof(acPath)))
        return false;
    // Sharing is for reading only, so no one else can open the file for writing while the handle
    // is open, and the size asked for below still fits when the bytes are read.
    HANDLE hFile = CreateFileA(acPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        NiShaderRegistry::ReportError(1, 0, "Invalid shader file %s\n", acPath);
        return false;
    }
    const DWORD uiFileSize = GetFileSize(hFile, nullptr);
    // An empty file holds no program to hand the device.
    if (uiFileSize == INVALID_FILE_SIZE || uiFileSize == 0) {
        CloseHandle(hFile);
        return false;
    }
    // Four zeroed bytes follow the file's contents. They are not counted in the size handed back,
    // nor in the size the check below is given.
    unsigned char* pucBuffer = static_cast<unsigned char*>(NiAllocBytes(static_cast<size_t>(uiFileSize) + 4));
    if (!pucBuffer) {
        CloseHandle(hFile);
        return false;
    }
    memset(pucBuffer, 0, static_cast<size_t>(uiFileSize) + 4);
    DWORD uiRead = 0;
    const BOOL bRead = ReadFile(hFile, pucBuffer, uiFileSize, &uiRead, nullptr);
    CloseHandle(hFile);
    // A short read counts as a failure, since the rest of the buffer would hold zeros instead of
    // code.
    if (!bRead || uiRead < uiFileSize) {
        NiFreeBytes(pucBuffer);
        return false;
    }
    // The check has to come before the code is handed out, because shader creation gets a bare
    // pointer and no size to stop at.
    if (!ProgramEndsWithin(pucBuffer, uiFileSize)) {
        NiShaderRegistry::ReportError(1, 0, "Shader file %s holds no whole program\n", acPath);
        NiFreeBytes(pucBuffer);
        return false;
    }
    pvCode = pucBuffer;
    uiSize = uiFileSize;
    return true;
}

bool NiD3DObjProgramCreator::LoadShaderCodeFromBuffer(const void* pvBuffer, unsigned int uiSize, void*& pvCode,
                                                      unsigned int& uiCodeSize)
{
    if (!pvBuffer || uiSize == 0) {
        NiShaderRegistry::ReportError(1, 0, "Invalid shader buffer\n");
        return false;
    }
    // The caller's bytes are checked before any memory is taken, so a refusal leaves nothing to
    // free.
    if (!ProgramEndsWithin(pvBuffer, uiSize)) {
        NiShaderRegistry::ReportError(1, 0, "Shader buffer holds no whole program\n");
        return false;
    }
    void* pvCopy = NiAllocBytes(uiSize);
    if (!pvCopy)
        return false;
    // The program gets its own copy, so the caller may free or reuse its buffer after the call.
    memcpy(pvCopy, pvBuffer, uiSize);
    pvCode = pvCopy;
    uiCodeSize = uiSize;
    return true;
}

// ---------------------------------------------------------------------------------------------
// HLSL

bool NiD3DHLSLProgramCreator::CompileFile(const char* pcFileName, const char* pcEntryPoint, const char* pcTarget,
                                          void*& pvCode, unsigned int& uiSize, ID3DXConstantTable*& pkTable)
{
    char acPath[_MAX_PATH];
    if (!FindProgramFile(pcFileName, acPath, sizeof(acPath)))
        return false;
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    // All flag bits go to the compiler here, without the mask the assembler path applies.
    const DWORD uiFlags = m_uiCreationFlags | NiD3DShaderProgramFactory::GetUniversalShaderCreationFlags();
    const HRESULT hr = D3DXCompileShaderFromFileA(acPath, nullptr, nullptr, pcEntryPoint, pcTarget, uiFlags, &pkCode,
                                                  &pkErrors, &pkTable);
    char acWhat[2 * _MAX_PATH];
    snprintf(acWhat, sizeof(acWhat), "Failed to compile shader %s in file %s", pcEntryPoint, pcFileName);
    // The table filled in by the compiler goes through FinishCompile too, so on false pkTable is
    // null again and the caller has nothing to release.
    return FinishCompile(hr, pkCode, pkErrors, acWhat, pvCode, uiSize, pkTable);
}

bool NiD3DHLSLProgramCreator::CompileBuffer(const char* pcText, unsigned int uiLength, const char* pcEntryPoint,
                                            const char* pcTarget, void*& pvCode, unsigned int& uiSize,
                                            ID3DXConstantTable*& pkTable)
{
    if (!pcText || uiLength == 0) {
        NiShaderRegistry::ReportError(1, 0, "Invalid shader buffer\n");
        return false;
    }
    ID3DXBuffer* pkCode = nullptr;
    ID3DXBuffer* pkErrors = nullptr;
    const DWORD uiFlags = m_uiCreationFlags | NiD3DShaderProgramFactory::GetUniversalShaderCreationFlags();
    // The length is passed along, so the text needs no terminator. The entry point must not be
    // null, as it is also printed into the message below.
    const HRESULT hr = D3DXCompileShader(pcText, uiLength, nullptr, nullptr, pcEntryPoint, pcTarget, uiFlags, &pkCode,
                                         &pkErrors, &pkTable);
    char acWhat[_MAX_PATH];
    snprintf(acWhat, sizeof(acWhat), "Failed to assemble shader %s from memory", pcEntryPoint);
    return FinishCompile(hr, pkCode, pkErrors, acWhat, pvCode, uiSize, pkTable);
}

namespace {

// The steps every HLSL program shares: compile from the file (else the buffer), make the
// device shader with pfnCreate and fill the program. On failure the program is destroyed and
// null comes back.
template <class Program, class Shader>
Program* BuildHLSLProgram(NiD3DHLSLProgramCreator& kCreator, Program* pkProgram, Shader* (*pfnCreate)(const void*),
                          const char* pcCall, const char* pcFileName, const void* pvBuffer, unsigned int uiSize,
                          const char* pcName, const char* pcEntry, const char* pcProfile)
{
    void* pvCode = nullptr;
    unsigned int uiCodeSize = 0;
    ID3DXConstantTable* pkTable = nullptr;
    // The file name alone picks the source: any non-null name, even an empty one, means the file,
    // and the buffer is used only for null.
    const bool bCompiled =
        pcFileName ? kCreator.CompileFile(pcFileName, pcEntry, pcProfile, pvCode, uiCodeSize, pkTable)
                   : kCreator.CompileBuffer(static_cast<const char*>(pvBuffer), uiSize, pcEntry, pcProfile, pvCode,
                                            uiCodeSize, pkTable);
    // A failed compile leaves neither code nor table behind, so only the program has to go.
    if (!bCompiled) {
        NiD3DShaderProgramPtr spDestroy = pkProgram;
        return nullptr;
    }
    Shader* pkShader = pfnCreate(pvCode);
    // By this point code, table and program all exist, and each must be given up here before null
    // is returned.
    if (!pkShader) {
        NiShaderRegistry::ReportError(1, 0, "Failed %s call on %s\n", pcCall, pcName ? pcName : "");
        NiFreeBytes(pvCode);
        if (pkTable)
            pkTable->Release();
        NiD3DShaderProgramPtr spDestroy = pkProgram;
        return nullptr;
    }
    pkProgram->SetName(pcName);
    pkProgram->SetProgramFileName(pcFileName);
    pkProgram->SetCode(uiCodeSize, pvCode);
    pkProgram->SetCreator(&kCreator);
    pkProgram->SetShaderHandle(pkShader);
    pkProgram->SetEntryPoint(pcEntry);
    pkProgram->SetShaderTarget(pcProfile);
    pkProgram->SetConstantTable(pkTable);
    // The local reference is dropped once the program has been given the table. The shader handle
    // gets no such release, as its one reference stays with the program.
    if (pkTable)
        pkTable->Release();
    return pkProgram;
}

} // namespace

NiD3DVertexShader* NiD3DHLSLProgramCreator::CreateVertexShader(const char* pcFileName, const void* pvBuffer,
                                                               unsigned int uiSize, const char* pcName,
                                                               const char* pcEntryPoint, const char* pcTarget,
                                                               unsigned int uiUsage, bool bSoftwareVP)
{
    NiD3DHLSLVertexShader* pkProgram = static_cast<NiD3DHLSLVertexShader*>(NewVertexShader(true));
    // A null or empty entry point becomes main, and a null or empty target becomes the highest
    // vertex profile D3DX reports for the current device. The same source can therefore compile to
    // different profiles on different devices.
    const char* pcEntry = pcEntryPoint && *pcEntryPoint ? pcEntryPoint : "main";
    const char* pcProfile = pcTarget && *pcTarget ? pcTarget : D3DXGetVertexShaderProfile(ms_pkDevice);
    pkProgram = BuildHLSLProgram(*this, pkProgram, &NiD3DCreateVertexShader, "CreateVertexShader", pcFileName,
                                 pvBuffer, uiSize, pcName, pcEntry, pcProfile);
    // Usage and software processing exist only for vertex programs, so they are set here and not
    // in the shared template. The test is needed because a failed build has already destroyed the
    // program.
    if (pkProgram) {
        pkProgram->SetUsage(uiUsage);
        pkProgram->SetSoftwareVertexProcessing(bSoftwareVP);
    }
    return pkProgram;
}

NiD3DPixelShader* NiD3DHLSLProgramCreator::CreatePixelShader(const char* pcFileName, const void* pvBuffer,
                                                             unsigned int uiSize, const char* pcName,
                                                             const char* pcEntryPoint, const char* pcTarget)
{
    // The cast relies on true being passed, which makes the object an HLSL pixel program; the
    // template needs that type for the entry point, target and constant table.
    NiD3DHLSLPixelShader* pkProgram = static_cast<NiD3DHLSLPixelShader*>(NewPixelShader(true));
    const char* pcEntry = pcEntryPoint && *pcEntryPoint ? pcEntryPoint : "main";
    const char* pcProfile = pcTarget && *pcTarget ? pcTarget : D3DXGetPixelShaderProfile(ms_pkDevice);
    return BuildHLSLProgram(*this, pkProgram, &NiD3DCreatePixelShader, "CreatePixelShader", pcFileName, pvBuffer,
                            uiSize, pcName, pcEntry, pcProfile);
}

NiD3DVertexShader* NiD3DHLSLProgramCreator::CreateVertexShaderFromFile(const char* pcFileName, const char* pcName,
                                                                       const char* pcEntryPoint, const char* pcTarget,
                                                                       uintptr_t, unsigned int uiUsage,
                                                                       bool bSoftwareVP)
{
    // A null name is made empty so that the file path is still chosen and the error speaks of the
    // file name. Left null, it would select the buffer and report an invalid shader buffer
    // instead. The declaration argument is ignored for HLSL.
    return CreateVertexShader(pcFileName ? pcFileName : "", nullptr, 0, pcName, pcEntryPoint, pcTarget, uiUsage,
                              bSoftwareVP);
}

NiD3DVertexShader* NiD3DHLSLProgramCreator::CreateVertexShaderFromBuffer(const void* pvBuffer, unsigned int uiSize,
                                                                         const char* pcName, const char* pcEntryPoint,
                                                                         const char* pcTarget, uintptr_t,
                                                                         unsigned int uiUsage, bool bSoftwareVP)
{
    // The null file name is what sends the build to the buffer.
    return CreateVertexShader(nullptr, pvBuffer, uiSize, pcName, pcEntryPoint, pcTarget, uiUsage, bSoftwareVP);
}

NiD3DPixelShader* NiD3DHLSLProgramCreator::CreatePixelShaderFromFile(const char* pcFileName, const char* pcName,
                                                                     const char* pcEntryPoint, const char* pcTarget)
{
    return CreatePixelShader(pcFileName ? pcFileName : "", nullptr, 0, pcName, pcEntryPoint, pcTarget);
}

NiD3DPixelShader* NiD3DHLSLProgramCreator::CreatePixelShaderFromBuffer(const void* pvBuffer, unsigned int uiSize,
                                                                       const char* pcName, const char* pcEntryPoint,
                                                                       const char* pcTarget)
{
    return CreatePixelShader(nullptr, pvBuffer, uiSize, pcName, pcEntryPoint, pcTarget);
}

// The program must have been made by an HLSL creator, since it is cast to the HLSL type below. The
// text is not compiled again: the stored byte code serves for both the shader and the table.
bool NiD3DHLSLProgramCreator::RecreateVertexShader(NiD3DVertexShader* pkProgram)
{
    if (!pkProgram || !pkProgram->GetCode())
        return false;
    IDirect3DVertexShader9* pkShader = NiD3DCreateVertexShader(pkProgram->GetCode());
    if (!pkShader)
        return false;
    pkProgram->SetShaderHandle(pkShader);
    ID3DXConstantTable* pkTable = nullptr;
    // The table is read back from the byte code itself. If the code carries none, the program
    // keeps the table it has and the call still answers true, since the shader was made.
    if (SUCCEEDED(D3DXGetShaderConstantTable(static_cast<const DWORD*>(pkProgram->GetCode()), &pkTable)) && pkTable) {
        static_cast<NiD3DHLSLVertexShader*>(pkProgram)->SetConstantTable(pkTable);
        pkTable->Release();
    }
    return true;
}

bool NiD3DHLSLProgramCreator::RecreatePixelShader(NiD3DPixelShader* pkProgram)
{
    if (!pkProgram || !pkProgram->GetCode())
        return false;
    IDirect3DPixelShader9* pkShader = NiD3DCreatePixelShader(pkProgram->GetCode());
    if (!pkShader)
        return false;
    pkProgram->SetShaderHandle(pkShader);
    ID3DXConstantTable* pkTable = nullptr;
    // As for vertex programs, a missing table is no failure, and the local reference is released
    // once the program has been given the table.
    if (SUCCEEDED(D3DXGetShaderConstantTable(static_cast<const DWORD*>(pkProgram->GetCode()), &pkTable)) && pkTable) {
        static_cast<NiD3DHLSLPixelShader*>(pkProgram)->SetConstantTable(pkTable);
        pkTable->Release();
    }
    return true;
}
