// The D3DX shader entry points: compile and assemble (scripted, or the default described in
// d3dx9shader.h), byte code helpers and the device's profiles.

#include "platform/d3dx9/Assembler.h"
#include "platform/d3dx9/Buffer.h"
#include "platform/d3dx9/ConstantTable.h"
#include "platform/d3dx9/FileBytes.h"
#include "platform/d3dx9/HlslCompiler.h"
#include "platform/d3dx9/HlslScanner.h"
#include "platform/d3dx9/ShaderCode.h"
#include "platform/d3dx9/SteeringState.h"

#include <d3dx9shader.h>

#include <cctype>
#include <mutex>
#include <set>
#include <string>

using plat::d3dx9::Buffer;
using plat::d3dx9::Constant;
using plat::d3dx9::ConstantTable;
using plat::d3dx9::SteeringState;
using plat::testing::d3dx9::Outcome;
using plat::testing::d3dx9::ShaderCall;
using plat::testing::d3dx9::ShaderCallKind;
using plat::testing::d3dx9::ShaderScript;

namespace {

// What a compile or assembly produced, before Run turns it into COM objects. The code and
// constants matter on success, the errors on failure.
struct ShaderResult
{
    HRESULT result = D3D_OK;
    std::vector<DWORD> code;
    // Set by compiles; assembly leaves it empty, so no constant table is made for it.
    std::optional<std::vector<Constant>> constants;
    std::optional<std::string> errors; // nothing: no error buffer
};

// A default version for scripted code whose target the layer does not know.
DWORD FallbackVersion(const std::string& target)
{
    // Looks at the first letter in either case: a target starting with "p" gives pixel shader 2.0,
    // and everything else, an empty target included, gives vertex shader 2.0.
    return !target.empty() && std::tolower(static_cast<unsigned char>(target[0])) == 'p' ? D3DPS_VERSION(2, 0)
                                                                                         : D3DVS_VERSION(2, 0);
}

ShaderResult Failure(HRESULT result, std::string text)
{
    ShaderResult failure;
    failure.result = result;
    failure.errors = std::move(text);
    return failure;
}

// Runs the stages in order: check the target, preprocess, scan for constants and functions,
// compile, then wrap everything into byte code. The first stage to fail ends the compile with its
// own message.
ShaderResult DefaultCompile(const std::string& source, const std::string& sourceName, const std::string& defines,
                            ID3DXInclude* include, const std::string& entry, const std::string& target, DWORD flags)
{
    // Checked before preprocessing, so a bad target fails without the include handler being passed
    // on.
    DWORD version = plat::d3dx9::VersionOfProfile(target);
    if (version == 0)
        return Failure(E_FAIL, "error X3523: '" + target + "': invalid compile target\n");
    // The macros and included files first: the table and the compile read the whole text.
    const std::string name = sourceName.empty() ? "memory" : sourceName;
    std::string text, error;
    if (!plat::d3dx9::PreprocessHlsl(source, name, !sourceName.empty(), defines, include, text, error))
        return Failure(E_FAIL, error);
    plat::d3dx9::HlslSummary summary;
    if (!plat::d3dx9::ScanHlsl(text, (flags & D3DXSHADER_PACKMATRIX_ROWMAJOR) != 0, entry, summary, error))
        return Failure(E_FAIL, error + "\n");
    // The scan lists the functions of the text, so a missing entry point gets its own message
    // before the compiler is run.
    if (!summary.functions.count(entry))
        return Failure(E_FAIL, "error X3501: '" + entry + "': entrypoint not found\n");
    std::vector<DWORD> program;
    if (!plat::d3dx9::CompileHlsl(text, name, std::string(), entry, version, target, summary.constants, program, error))
        return Failure(E_FAIL, error);
    ShaderResult success;
    // The line breaks keep the three texts apart, so that entry "ab" with target "c" does not hash
    // like "a" with "bc". The source goes in as it was before preprocessing.
    auto code = plat::d3dx9::BuildCode(version, plat::d3dx9::Fingerprint(entry + '\n' + target + '\n' + source),
                                       &summary.constants, &program);
    if (!code)
        return Failure(E_FAIL, "error X5609: too many constants or instructions for the byte code\n");
    success.code = std::move(*code);
    // Moved after BuildCode, which reads the constants through a pointer.
    success.constants = std::move(summary.constants);
    return success;
}

// The assembler writes straight into the result, whose status is D3D_OK by default. The version
// comes from the source, so no target is needed.
ShaderResult DefaultAssemble(const std::string& source, const std::string& file)
{
    ShaderResult result;
    std::string errors;
    if (!plat::d3dx9::Assemble(source, file.empty() ? "memory" : file, result.code, errors))
        return Failure(E_FAIL, errors);
    return result;
}

// Turns a prepared script into a result. A failing script decides the status and the error buffer;
// a successful one may supply code, constants, both or neither, and the gaps are filled from the
// source and target.
ShaderResult Scripted(const ShaderScript& script, ShaderCallKind kind, const std::string& source,
                      const std::string& entry, const std::string& target, DWORD flags)
{
    if (script.outcome != Outcome::Success) {
        ShaderResult failure;
        failure.result = script.failure;
        // Three cases that Run keeps apart: a text, an empty error buffer, or no buffer at all.
        if (script.outcome == Outcome::ErrorText)
            failure.errors = script.errors;
        else if (script.outcome == Outcome::EmptyErrors)
            failure.errors = std::string();
        return failure;
    }
    ShaderResult success;
    if (kind == ShaderCallKind::Compile) {
        if (script.constants) {
            success.constants = script.constants;
        } else {
            plat::d3dx9::HlslSummary summary;
            std::string error;
            // The scan's verdict is ignored: a source it cannot read does not fail the scripted
            // call, and the table gets whatever the summary holds.
            plat::d3dx9::ScanHlsl(source, (flags & D3DXSHADER_PACKMATRIX_ROWMAJOR) != 0, entry, summary, error);
            success.constants = summary.constants;
        }
    }
    if (!script.code.empty()) {
        success.code = script.code;
        // Scripted code is returned as it is and need not contain a table. Remembering the
        // constants under the code lets D3DXGetShaderConstantTableEx find them later through
        // TableFor.
        if (success.constants)
            SteeringState::Instance().RememberTable(success.code, *success.constants);
        return success;
    }
    DWORD version = plat::d3dx9::VersionOfProfile(target);
    if (kind == ShaderCallKind::Assemble) {
        // Assembled for its version token alone; the instructions are dropped and the code is
        // built anew below. If the source does not assemble, the version becomes 0 and the
        // fallback applies.
        ShaderResult assembled = DefaultAssemble(source, std::string());
        version = assembled.code.empty() ? 0 : assembled.code.front();
    }
    if (version == 0)
        version = FallbackVersion(target);
    auto code = plat::d3dx9::BuildCode(version, plat::d3dx9::Fingerprint(entry + '\n' + target + '\n' + source),
                                       success.constants ? &*success.constants : nullptr);
    if (!code)
        return Failure(E_FAIL, "error X5609: too many constants for the constant table\n");
    success.code = std::move(*code);
    return success;
}

// Runs one compile or assembly and hands out its results.
HRESULT Run(ShaderCallKind kind, const std::string& file, const std::optional<std::string>& source,
            const std::string& defines, ID3DXInclude* include, const std::string& entry, const std::string& target,
            DWORD flags,
            LPD3DXBUFFER* ppShader, LPD3DXBUFFER* ppErrorMsgs, LPD3DXCONSTANTTABLE* ppConstantTable)
{
    // The outputs are cleared before any work, so a caller finds null in them on each failing
    // path.
    if (ppShader)
        *ppShader = nullptr;
    if (ppErrorMsgs)
        *ppErrorMsgs = nullptr;
    if (ppConstantTable)
        *ppConstantTable = nullptr;
    ShaderCall call;
    call.kind = kind;
    call.file = file;
    // An unreadable file is recorded with an empty source; the optional itself still tells it from
    // an empty file below.
    call.source = source ? *source : std::string();
    call.entry = entry;
    call.target = target;
    call.flags = flags;

    ShaderResult outcome;
    // Asked first, so a script can answer even for a file that could not be read or a call without
    // ppShader.
    std::optional<ShaderScript> script = SteeringState::Instance().TakeScript(kind, file, call.source, entry, target);
    if (script) {
        call.scripted = true;
        outcome = Scripted(*script, kind, call.source, entry, target, flags);
    } else if (!source) {
        outcome.result = D3DXERR_INVALIDDATA; // the file could not be read
    } else if (!ppShader) {
        outcome.result = D3DERR_INVALIDCALL;
    } else {
        outcome = kind == ShaderCallKind::Compile
                      ? DefaultCompile(*source, file, defines, include, entry, target, flags)
                      : DefaultAssemble(*source, file);
    }
    call.result = outcome.result;
    // Recorded once the result is known and before the early return, so failed calls are recorded
    // too.
    SteeringState::Instance().Record(call);

    if (FAILED(outcome.result)) {
        // No errors leave the pointer null, and an empty string gives a zero-length buffer rather
        // than a text.
        if (ppErrorMsgs && outcome.errors) {
            *ppErrorMsgs = outcome.errors->empty() ? Buffer::Make(nullptr, 0) : Buffer::MakeText(*outcome.errors);
        }
        return outcome.result;
    }
    if (ppShader)
        *ppShader = Buffer::Make(outcome.code.data(), outcome.code.size() * sizeof(DWORD));
    // Taking the first token is valid because results with constants also carry code, which begins
    // with the version.
    if (ppConstantTable && outcome.constants)
        *ppConstantTable = ConstantTable::Make(outcome.code.front(), *outcome.constants);
    return D3D_OK;
}

// The length is taken from the caller, so the text need not be terminated. Null gives nothing,
// which stays distinct from an empty text.
std::optional<std::string> TextOf(LPCSTR data, UINT length)
{
    if (!data)
        return std::nullopt;
    return std::string(data, length);
}

// Nothing means the file could not be read; an empty file gives an empty string.
std::optional<std::string> FileText(const std::string& path)
{
    std::optional<std::vector<BYTE>> bytes = plat::d3dx9::ReadWholeFile(path.c_str());
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The macros a compile is given, as lines read before its source.
std::string Defines(const D3DXMACRO* macros)
{
    std::string lines;
    // The array ends at an entry with a null name, and a null array gives no lines. Name "N" with
    // definition "4" becomes "#define N 4"; a null definition leaves the value blank.
    for (; macros && macros->Name; ++macros)
        lines += std::string("#define ") + macros->Name + " " + (macros->Definition ? macros->Definition : "") + "\n";
    return lines;
}

// Profile names handed out stay valid for the life of the process.
LPCSTR Interned(const std::string& name)
{
    static std::mutex mutex;
    static std::set<std::string> names;
    std::lock_guard<std::mutex> lock(mutex);
    // Elements of a std::set stay where they are when others are inserted, so the pointer remains
    // good. A repeated name returns the same pointer, and the lock covers callers on several
    // threads.
    return names.insert(name).first->c_str();
}

} // namespace

HRESULT WINAPI D3DXCompileShader(LPCSTR pSrcData, UINT SrcDataLen, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                 LPCSTR pFunctionName, LPCSTR pProfile, DWORD Flags, LPD3DXBUFFER* ppShader,
                                 LPD3DXBUFFER* ppErrorMsgs, LPD3DXCONSTANTTABLE* ppConstantTable)
{
    std::optional<std::string> text = TextOf(pSrcData, SrcDataLen);
    // Returns before Run, so a null source neither uses up a script nor is recorded. The outputs
    // must therefore be cleared here.
    if (!text) {
        if (ppShader)
            *ppShader = nullptr;
        if (ppErrorMsgs)
            *ppErrorMsgs = nullptr;
        if (ppConstantTable)
            *ppConstantTable = nullptr;
        return D3DERR_INVALIDCALL;
    }
    // A missing function name means "main". A missing profile becomes an empty target, which an
    // unscripted compile answers with the invalid target error.
    return Run(ShaderCallKind::Compile, std::string(), text, Defines(pDefines), pInclude,
               pFunctionName ? pFunctionName : "main",
               pProfile ? pProfile : "", Flags, ppShader, ppErrorMsgs, ppConstantTable);
}

HRESULT WINAPI D3DXCompileShaderFromFileA(LPCSTR pSrcFile, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                          LPCSTR pFunctionName, LPCSTR pProfile, DWORD Flags, LPD3DXBUFFER* ppShader,
                                          LPD3DXBUFFER* ppErrorMsgs, LPD3DXCONSTANTTABLE* ppConstantTable)
{
    // A null path becomes an empty one and goes on to Run, so the call is still recorded and can
    // be scripted. Without a script an unreadable file gives D3DXERR_INVALIDDATA.
    std::string path = pSrcFile ? pSrcFile : "";
    return Run(ShaderCallKind::Compile, path, FileText(path), Defines(pDefines), pInclude,
               pFunctionName ? pFunctionName : "main",
               pProfile ? pProfile : "", Flags, ppShader, ppErrorMsgs, ppConstantTable);
}

HRESULT WINAPI D3DXCompileShaderFromFileW(LPCWSTR pSrcFile, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                          LPCSTR pFunctionName, LPCSTR pProfile, DWORD Flags, LPD3DXBUFFER* ppShader,
                                          LPD3DXBUFFER* ppErrorMsgs, LPD3DXCONSTANTTABLE* ppConstantTable)
{
    // A path that cannot be converted is passed on as empty, and so takes the same way through Run
    // as other paths.
    std::optional<std::string> path = plat::d3dx9::NarrowPath(pSrcFile);
    return D3DXCompileShaderFromFileA(path ? path->c_str() : "", pDefines, pInclude, pFunctionName, pProfile, Flags,
                                      ppShader, ppErrorMsgs, ppConstantTable);
}

// The macros and the include handler are unnamed because they are not used: the source goes to the
// assembler as given.
HRESULT WINAPI D3DXAssembleShader(LPCSTR pSrcData, UINT SrcDataLen, const D3DXMACRO*, LPD3DXINCLUDE, DWORD Flags,
                                  LPD3DXBUFFER* ppShader, LPD3DXBUFFER* ppErrorMsgs)
{
    std::optional<std::string> text = TextOf(pSrcData, SrcDataLen);
    if (!text) {
        if (ppShader)
            *ppShader = nullptr;
        if (ppErrorMsgs)
            *ppErrorMsgs = nullptr;
        return D3DERR_INVALIDCALL;
    }
    return Run(ShaderCallKind::Assemble, std::string(), text, std::string(), nullptr, std::string(), std::string(), Flags,
               ppShader, ppErrorMsgs, nullptr);
}

HRESULT WINAPI D3DXAssembleShaderFromFileA(LPCSTR pSrcFile, const D3DXMACRO*, LPD3DXINCLUDE, DWORD Flags,
                                           LPD3DXBUFFER* ppShader, LPD3DXBUFFER* ppErrorMsgs)
{
    std::string path = pSrcFile ? pSrcFile : "";
    // Entry and target are empty for assembly, so a script is looked up by kind, file and source
    // with those two blank.
    return Run(ShaderCallKind::Assemble, path, FileText(path), std::string(), nullptr, std::string(), std::string(), Flags,
               ppShader, ppErrorMsgs, nullptr);
}

HRESULT WINAPI D3DXAssembleShaderFromFileW(LPCWSTR pSrcFile, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                           DWORD Flags, LPD3DXBUFFER* ppShader, LPD3DXBUFFER* ppErrorMsgs)
{
    std::optional<std::string> path = plat::d3dx9::NarrowPath(pSrcFile);
    // The macros and include handler are passed along, but the narrow version ignores them.
    return D3DXAssembleShaderFromFileA(path ? path->c_str() : "", pDefines, pInclude, Flags, ppShader, ppErrorMsgs);
}

HRESULT WINAPI D3DXGetShaderConstantTable(const DWORD* pFunction, LPD3DXCONSTANTTABLE* ppConstantTable)
{
    return D3DXGetShaderConstantTableEx(pFunction, 0, ppConstantTable);
}

// The flags are ignored. The output pointer is checked before it is cleared, and cleared before
// the code is looked at, so later failures leave null.
HRESULT WINAPI D3DXGetShaderConstantTableEx(const DWORD* pFunction, DWORD, LPD3DXCONSTANTTABLE* ppConstantTable)
{
    if (!ppConstantTable)
        return D3DERR_INVALIDCALL;
    *ppConstantTable = nullptr;
    if (!pFunction)
        return D3DERR_INVALIDCALL;
    // Also proves that the code has an end token before anything searches it, and gives TableFor
    // the length to compare.
    size_t tokens = plat::d3dx9::CodeTokens(pFunction);
    if (tokens == 0)
        return D3DXERR_INVALIDDATA;
    std::vector<Constant> constants;
    DWORD version = pFunction[0];
    // A table remembered for scripted code takes precedence over one embedded in a comment.
    if (auto scripted = SteeringState::Instance().TableFor(pFunction, tokens)) {
        constants = std::move(*scripted);
    } else {
        const BYTE* data = nullptr;
        size_t size = 0;
        DWORD tableVersion = 0;
        // The version inside the table is parsed but not used; the constant table gets the one
        // from the code's first token.
        if (!plat::d3dx9::FindComment(pFunction, plat::d3dx9::kTableFourCC, data, size) ||
            !plat::d3dx9::ParseTable(data, size, tableVersion, constants))
            return D3DXERR_INVALIDDATA;
    }
    *ppConstantTable = ConstantTable::Make(version, constants);
    return *ppConstantTable ? D3D_OK : E_OUTOFMEMORY;
}

DWORD WINAPI D3DXGetShaderVersion(const DWORD* pFunction)
{
    // Returns the first token without checking that valid code follows.
    return pFunction ? pFunction[0] : 0;
}

UINT WINAPI D3DXGetShaderSize(const DWORD* pFunction)
{
    // CodeTokens returns 0 for null and for code without an end token in reach, so the size is 0
    // then; five tokens give 20 bytes.
    return static_cast<UINT>(plat::d3dx9::CodeTokens(pFunction) * sizeof(DWORD));
}

HRESULT WINAPI D3DXFindShaderComment(const DWORD* pFunction, DWORD FourCC, LPCVOID* ppData, UINT* pSizeInBytes)
{
    if (!pFunction)
        return D3DERR_INVALIDCALL;
    const BYTE* data = nullptr;
    size_t size = 0;
    if (!plat::d3dx9::FindComment(pFunction, FourCC, data, size)) {
        if (ppData)
            *ppData = nullptr;
        if (pSizeInBytes)
            *pSizeInBytes = 0;
        // S_FALSE passes the SUCCEEDED test, so a caller must compare with D3D_OK or look at the
        // data pointer to learn whether the comment was found.
        return S_FALSE;
    }
    // Points into the caller's code rather than to a copy, so it must not be freed and is valid as
    // long as the code is.
    if (ppData)
        *ppData = data;
    if (pSizeInBytes)
        *pSizeInBytes = static_cast<UINT>(size);
    return D3D_OK;
}

LPCSTR WINAPI D3DXGetVertexShaderProfile(LPDIRECT3DDEVICE9 pDevice)
{
    // A profile set in the steering state wins before the device is touched, so it works with a
    // null device as well. It is interned because the local string ends with this call.
    std::string named = SteeringState::Instance().VertexProfile();
    if (!named.empty())
        return Interned(named);
    D3DCAPS9 caps{};
    if (!pDevice || FAILED(pDevice->GetDeviceCaps(&caps)))
        return nullptr;
    DWORD major = D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion);
    DWORD minor = D3DSHADER_VERSION_MINOR(caps.VertexShaderVersion);
    if (major >= 3)
        return "vs_3_0";
    // Any 2.x above 2.0 is reported as "vs_2_a".
    if (major == 2)
        return minor >= 1 ? "vs_2_a" : "vs_2_0";
    if (major == 1)
        return "vs_1_1";
    // A major version of 0, no vertex shader support, gives null like a failed capability query.
    return nullptr;
}

LPCSTR WINAPI D3DXGetPixelShaderProfile(LPDIRECT3DDEVICE9 pDevice)
{
    // As for vertex shaders, a steered name comes first and needs no device.
    std::string named = SteeringState::Instance().PixelProfile();
    if (!named.empty())
        return Interned(named);
    D3DCAPS9 caps{};
    if (!pDevice || FAILED(pDevice->GetDeviceCaps(&caps)))
        return nullptr;
    DWORD major = D3DSHADER_VERSION_MAJOR(caps.PixelShaderVersion);
    DWORD minor = D3DSHADER_VERSION_MINOR(caps.PixelShaderVersion);
    if (major >= 3)
        return "ps_3_0";
    if (major == 2)
        return minor >= 1 ? "ps_2_a" : "ps_2_0";
    if (major == 1) {
        static const char* const kProfiles[] = {"ps_1_1", "ps_1_1", "ps_1_2", "ps_1_3", "ps_1_4"};
        // Indexed by the minor version: 0 and 1 both give "ps_1_1", 4 gives "ps_1_4", and larger
        // values are held at 4 to stay inside the array.
        return kProfiles[minor > 4 ? 4 : minor];
    }
    return nullptr;
}
