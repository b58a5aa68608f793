// Device9: vertex input, shaders and their constants, and the draws.

#include "platform/d3d9/Device9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/IndexBuffer9.h"
#include "platform/d3d9/Rasteriser.h"
#include "platform/d3d9/Shader9.h"
#include "platform/d3d9/VertexBuffer9.h"
#include "platform/d3d9/VertexDeclaration9.h"
#include "platform/d3d9/World.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <type_traits>
#include <utility>

namespace plat::d3d9 {

using testing::d3d9::Method;

namespace {

// The longest shader function that is looked through for its end token.
constexpr size_t kLongestShader = size_t(1) << 20;

// The text is cut to fit 128 bytes and stays terminated, since snprintf never writes past the size
// it is given. "no vertex buffer" and 2 give "no vertex buffer (stream 2)".
std::string StreamText(const char* text, UINT stream)
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%s (stream %u)", text, stream);
    return buffer;
}

} // namespace

// Shared body of the six constant setters. It checks the range, copies into the register file in
// m_state, then stamps what was written with a rising write count. A register is perRegister
// values wide: 4 for floats and ints, 1 for bools. A refused call leaves the file, the stamps and
// the count as they were.
template <class T>
HRESULT Device9::SetConstants(CallScope& call, std::vector<T>& file, UINT perRegister, UINT registers, UINT start,
                              const T* data, UINT count)
{
    if (call.Stopped())
        return call.Result();
    // A null pointer is accepted when count is 0. Such a call copies nothing but still passes the
    // range test and advances the write count.
    if (!data && count > 0)
        return call.Refuse("null constant data");
    // The caller's limit is cut to what the file holds, so 0xFFFFFFFF means the whole file. A file
    // of 1024 floats at 4 per register holds 256 registers.
    if (registers > file.size() / perRegister)
        registers = static_cast<UINT>(file.size() / perRegister);
    // The sum is taken in 64 bits, because in 32 bits a start of 0xFFFFFFFF with a count of 1
    // would wrap to 0 and pass. With 256 registers, start 250 and count 6 is accepted and count 7
    // is refused.
    if (uint64_t(start) + count > registers)
        return call.Refuse("registers beyond the device's register file");
    if (count > 0)
        std::memcpy(file.data() + static_cast<size_t>(start) * perRegister, data,
                    static_cast<size_t>(count) * perRegister * sizeof(T));
    // The stage is told by which member of m_state the file is, compared by address. The pointers
    // go through const void because the vectors have different element types. A new pixel register
    // file has to be added here, or its writes would be stamped as vertex writes.
    const bool pixel = static_cast<const void*>(&file) == &m_state.pixelFloats ||
                       static_cast<const void*>(&file) == &m_state.pixelInts ||
                       static_cast<const void*>(&file) == &m_state.pixelBools;
    ConstantStamps& stamps = m_constantStamps[pixel ? 1 : 0];
    const uint64_t now = ++m_constantWrites[pixel ? 1 : 0];
    // The width picks out the bools, since BOOL is a typedef of int and T alone could not tell
    // them from the integer registers. Bools and ints get one stamp for their whole file, floats
    // one for each register.
    if (perRegister == 1)
        stamps.bools = now;
    else if constexpr (std::is_same_v<T, float>) {
        // Both ends are clamped to the stamp array, so the fill stays inside it whatever the
        // file's size. The range is half open: start 10 and count 4 stamp registers 10 to 13 and
        // leave lastLo at 10 and lastHi at 14.
        const size_t lo = std::min<size_t>(start, stamps.floats.size());
        const size_t hi = std::min<size_t>(size_t(start) + count, stamps.floats.size());
        std::fill(stamps.floats.begin() + lo, stamps.floats.begin() + hi, now);
        stamps.last = now;
        stamps.lastLo = static_cast<UINT>(lo);
        stamps.lastHi = static_cast<UINT>(hi);
    }
    else
        stamps.ints = now;
    // An accepted write carries its values, so that a recorded frame can be replayed.
    call.AddWords(data, static_cast<size_t>(count) * perRegister * sizeof(T));
    return call.Return(D3D_OK);
}

// Shared body of the six constant getters, and the counterpart of SetConstants. It changes neither
// the register file nor the stamps, and the bound is the size of the file itself. On a refusal the
// caller's array is left untouched.
template <class T>
HRESULT Device9::GetConstants(CallScope& call, const std::vector<T>& file, UINT perRegister, UINT start, T* data,
                              UINT count)
{
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!data && count > 0)
        return call.Refuse("null constant data");
    if (uint64_t(start) + count > file.size() / perRegister)
        return call.Refuse("registers beyond the device's register file");
    if (count > 0)
        std::memcpy(data, file.data() + static_cast<size_t>(start) * perRegister,
                    static_cast<size_t>(count) * perRegister * sizeof(T));
    return call.Return(D3D_OK);
}

// Copies the caller's elements while checking them one at a time, and makes the object once the
// end marker is reached. A refusal inside the loop therefore leaves nothing to undo, and the
// out-pointer stays null.
HRESULT Device9::CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements, IDirect3DVertexDeclaration9** ppDecl)
{
    CallScope call(Method::CreateVertexDeclaration, this, {Word(pVertexElements), Word(ppDecl)});
    // The pointers are tested ahead of Stopped() so that the out-pointer can be cleared even when
    // the call goes no further.
    if (!ppDecl || !pVertexElements)
        return call.Refuse("null elements or out-pointer");
    *ppDecl = nullptr;
    if (call.Stopped())
        return call.Result();
    std::vector<D3DVERTEXELEMENT9> elements;
    // Usage and usage index together name an element for the whole declaration. The stream is not
    // part of the key, so the same pair on two different streams also counts as a duplicate.
    std::set<std::pair<BYTE, BYTE>> usages;
    for (size_t i = 0;; ++i) {
        // The caller passes no length, so this bound is what ends the walk when the marker is
        // absent. The test is > and not >=, which leaves room for MAXD3DDECLLENGTH elements
        // followed by the marker.
        if (i > MAXD3DDECLLENGTH)
            return call.Refuse("no end marker within MAXD3DDECLLENGTH elements");
        const D3DVERTEXELEMENT9& element = pVertexElements[i];
        // Stored before the marker test, so the kept list ends with the marker itself.
        elements.push_back(element);
        if (element.Stream == 0xFF && element.Type == D3DDECLTYPE_UNUSED)
            break;
        // An element with stream 0xFF but a type other than D3DDECLTYPE_UNUSED is not the marker
        // and is refused here.
        if (element.Stream >= m_caps.MaxStreams || element.Stream >= 16)
            return call.Refuse("an element on a stream beyond MaxStreams");
        // This and the next two tests compare with the last value of each D3D9 enumeration.
        // D3DDECLTYPE_UNUSED lies just above D3DDECLTYPE_FLOAT16_4, so it is refused on any stream
        // other than the marker's.
        if (element.Type > D3DDECLTYPE_FLOAT16_4)
            return call.Refuse("unknown element type");
        if (element.Method > D3DDECLMETHOD_LOOKUPPRESAMPLED)
            return call.Refuse("unknown element method");
        if (element.Usage > D3DDECLUSAGE_SAMPLE)
            return call.Refuse("unknown element usage");
        if (element.Offset % 4 != 0)
            return call.Refuse("an element offset that is not a multiple of 4");
        if (!usages.insert({element.Usage, element.UsageIndex}).second)
            return call.Refuse("two elements with the same usage and usage index");
    }
    VertexDeclaration9* declaration = World::Instance().Make<VertexDeclaration9>(this, std::move(elements));
    declaration->SetCreatedBy(call.Sequence());
    declaration->SetParent(this, false);
    declaration->StartReferenced();
    *ppDecl = declaration;
    return call.Return(D3D_OK);
}

// A null declaration is accepted and unbinds the current one. As the FVF is cleared too, a draw
// then has no vertex layout until one of the two is set again.
HRESULT Device9::SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl)
{
    CallScope call(Method::SetVertexDeclaration, this, {Word(pDecl)});
    if (call.Stopped())
        return call.Result();
    if (pDecl && !Own<VertexDeclaration9>(pDecl))
        return call.Refuse("not a declaration of this device");
    // The FVF and the declaration are one state: setting either replaces the other.
    Rebind(m_state.declaration, pDecl);
    m_state.fvf = 0;
    return call.Return(D3D_OK);
}

// Hands out the bound declaration, or null if there is none. As COM requires, the returned pointer
// carries a reference that the caller must release. The other getters that return an interface
// follow the same order: test the pointers, clear the output, then look at Stopped().
HRESULT Device9::GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl)
{
    CallScope call(Method::GetVertexDeclaration, this, {Word(ppDecl)});
    if (!ppDecl)
        return call.Refuse("null out-pointer");
    *ppDecl = nullptr;
    if (call.Stopped())
        return call.Result();
    if (m_state.declaration)
        CoreOf(m_state.declaration)->AddRefExternal();
    *ppDecl = m_state.declaration;
    return call.Return(D3D_OK);
}

HRESULT Device9::SetFVF(DWORD FVF)
{
    CallScope call(Method::SetFVF, this, {FVF});
    if (call.Stopped())
        return call.Result();
    // A size of 0 from FvfVertexSize marks a format that cannot be used. An FVF of 0 skips the
    // test and clears the layout, since the declaration is dropped below as well.
    if (FVF != 0 && FvfVertexSize(FVF) == 0)
        return call.Refuse("an FVF without a valid position");
    m_state.fvf = FVF;
    Rebind(m_state.declaration, static_cast<IDirect3DVertexDeclaration9*>(nullptr));
    return call.Return(D3D_OK);
}

HRESULT Device9::GetFVF(DWORD* pFVF)
{
    CallScope call(Method::GetFVF, this, {Word(pFVF)});
    if (call.Stopped())
        return call.Result();
    // Tested after Stopped(), unlike the interface getters: a stopped call leaves the caller's
    // value as it was.
    if (!pFVF)
        return call.Refuse("null out-pointer");
    *pFVF = m_state.fvf;
    return call.Return(D3D_OK);
}

// All tests come before the first write to m_state, so a refused call leaves the stream's binding
// whole. Whether the buffer is long enough is not decided here but in CheckDraw, once the range of
// vertices is known.
HRESULT Device9::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                                 UINT Stride)
{
    CallScope call(Method::SetStreamSource, this, {StreamNumber, Word(pStreamData), OffsetInBytes, Stride});
    if (call.Stopped())
        return call.Result();
    if (StreamNumber >= m_caps.MaxStreams || StreamNumber >= m_state.streams.size())
        return call.Refuse("a stream beyond MaxStreams");
    // Offset and stride are tested when a buffer is given. Unbinding with null accepts any values,
    // and they are stored all the same.
    if (pStreamData) {
        if (!Own<VertexBuffer9>(pStreamData))
            return call.Refuse("not a vertex buffer of this device");
        if (OffsetInBytes % 4 != 0)
            return call.Refuse("a stream offset that is not a multiple of 4");
        if (OffsetInBytes != 0 && !(m_caps.DevCaps2 & D3DDEVCAPS2_STREAMOFFSET))
            return call.Refuse("a stream offset on a device without D3DDEVCAPS2_STREAMOFFSET");
        if (Stride > m_caps.MaxStreamStride)
            return call.Refuse("a stride beyond MaxStreamStride");
    }
    testing::d3d9::StreamSource& stream = m_state.streams[StreamNumber];
    // m_streamsSet is one more than the highest stream set so far: setting stream 3 makes it 4.
    // Setting a lower stream, or unbinding one, does not bring it down here.
    if (StreamNumber >= m_streamsSet)
        m_streamsSet = static_cast<uint8_t>(StreamNumber + 1);
    Rebind(stream.buffer, pStreamData);
    stream.offset = OffsetInBytes;
    stream.stride = Stride;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                                 UINT* pStride)
{
    CallScope call(Method::GetStreamSource, this,
                   {StreamNumber, Word(ppStreamData), Word(pOffsetInBytes), Word(pStride)});
    // All three outputs are required. When the call stops or is refused after this test, the
    // buffer pointer is null while offset and stride keep the caller's values.
    if (!ppStreamData || !pOffsetInBytes || !pStride)
        return call.Refuse("null out-pointer");
    *ppStreamData = nullptr;
    if (call.Stopped())
        return call.Result();
    if (StreamNumber >= m_caps.MaxStreams || StreamNumber >= m_state.streams.size())
        return call.Refuse("a stream beyond MaxStreams");
    const testing::d3d9::StreamSource& stream = m_state.streams[StreamNumber];
    if (stream.buffer)
        CoreOf(stream.buffer)->AddRefExternal();
    *ppStreamData = stream.buffer;
    *pOffsetInBytes = stream.offset;
    *pStride = stream.stride;
    return call.Return(D3D_OK);
}

// Null unbinds the index buffer. DrawIndexedPrimitive then refuses to draw, while DrawPrimitive
// does not look at the indices.
HRESULT Device9::SetIndices(IDirect3DIndexBuffer9* pIndexData)
{
    CallScope call(Method::SetIndices, this, {Word(pIndexData)});
    if (call.Stopped())
        return call.Result();
    if (pIndexData && !Own<IndexBuffer9>(pIndexData))
        return call.Refuse("not an index buffer of this device");
    Rebind(m_state.indices, pIndexData);
    return call.Return(D3D_OK);
}

HRESULT Device9::GetIndices(IDirect3DIndexBuffer9** ppIndexData)
{
    CallScope call(Method::GetIndices, this, {Word(ppIndexData)});
    if (!ppIndexData)
        return call.Refuse("null out-pointer");
    *ppIndexData = nullptr;
    if (call.Stopped())
        return call.Result();
    if (m_state.indices)
        CoreOf(m_state.indices)->AddRefExternal();
    *ppIndexData = m_state.indices;
    return call.Return(D3D_OK);
}

// Checks the version token, measures the function, translates it, and makes the object last. A
// function that cannot be translated thus fails here and not at the first draw that uses it.
HRESULT Device9::CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader)
{
    CallScope call(Method::CreateVertexShader, this, {Word(pFunction), Word(ppShader)});
    if (!pFunction || !ppShader)
        return call.Refuse("null function or out-pointer");
    *ppShader = nullptr;
    if (call.Stopped())
        return call.Result();
    DWORD version = pFunction[0];
    // The high word of the first token names the kind of shader: 0xFFFE for vertex, 0xFFFF for
    // pixel. The low word holds the major and minor version.
    if ((version & 0xFFFF0000) != 0xFFFE0000)
        return call.Refuse("not a vertex shader version token");
    // Software vertex processing runs every vertex shader model.
    DWORD highest = (m_identity.behaviour & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING))
                        ? D3DVS_VERSION(3, 0)
                        : m_caps.VertexShaderVersion;
    // The high words are equal by now, so comparing whole tokens compares versions: 0xFFFE0300 is
    // above 0xFFFE0200. Reject differs from Refuse in that it may return false, and the call then
    // goes on in spite of the broken rule.
    if (version > highest && call.Reject("a vertex shader version above the device's"))
        return call.Result();
    // The length is counted in DWORDs, as the copy below adds it to pFunction. It must be known
    // before the translation and the copy, since the caller passes no size. 0 stands for an end
    // token that was not found.
    size_t length = ShaderFunctionLength(pFunction, kLongestShader);
    if (length == 0)
        return call.Refuse("no end token in the shader function");
    std::shared_ptr<const ShaderTranslation> translation = TranslateShader(pFunction, length);
    // A translation is returned even on failure, and a non-empty refusal text marks it. That text
    // goes to stderr because the call itself is refused with a general reason.
    if (!translation->refusal.empty()) {
        std::fprintf(stderr, "D3D9: a vertex shader is refused: %s\n", translation->refusal.c_str());
        return call.Refuse("a shader function it cannot run");
    }
    VertexShader9* shader = World::Instance().Make<VertexShader9>(
        this, std::vector<DWORD>(pFunction, pFunction + length), std::move(translation));
    shader->SetCreatedBy(call.Sequence());
    shader->SetParent(this, false);
    shader->StartReferenced();
    *ppShader = shader;
    return call.Return(D3D_OK);
}

// Null unbinds the shader. The interface pointer in m_state and the object pointer in
// m_boundShaders[0] describe the same binding, so both are handed to BindShader together. Code
// that changed one alone would leave them disagreeing.
HRESULT Device9::SetVertexShader(IDirect3DVertexShader9* pShader)
{
    CallScope call(DeviceStateCall{Solo()}, Method::SetVertexShader, this, {Word(pShader)});
    if (call.Stopped())
        return call.Result();
    VertexShader9* shader = pShader ? Own<VertexShader9>(pShader) : nullptr;
    if (pShader && !shader)
        return call.Refuse("not a vertex shader of this device");
    // The lock has to be taken before BindShader, because that is the step that lets the old
    // shader go.
    if (m_boundShaders[0] && m_boundShaders[0]->Released())
        call.Lock(); // the shader let go is destroyed: the world's objects change
    BindShader(m_state.vertexShader, m_boundShaders[0], pShader, shader);
    return call.Return(D3D_OK);
}

HRESULT Device9::GetVertexShader(IDirect3DVertexShader9** ppShader)
{
    CallScope call(Method::GetVertexShader, this, {Word(ppShader)});
    if (!ppShader)
        return call.Refuse("null out-pointer");
    *ppShader = nullptr;
    if (call.Stopped())
        return call.Result();
    if (m_state.vertexShader)
        CoreOf(m_state.vertexShader)->AddRefExternal();
    *ppShader = m_state.vertexShader;
    return call.Return(D3D_OK);
}

// Takes the same path as CreateVertexShader, except that the highest version comes from the caps
// whatever the vertex processing mode.
HRESULT Device9::CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader)
{
    CallScope call(Method::CreatePixelShader, this, {Word(pFunction), Word(ppShader)});
    if (!pFunction || !ppShader)
        return call.Refuse("null function or out-pointer");
    *ppShader = nullptr;
    if (call.Stopped())
        return call.Result();
    DWORD version = pFunction[0];
    if ((version & 0xFFFF0000) != 0xFFFF0000)
        return call.Refuse("not a pixel shader version token");
    if (version > m_caps.PixelShaderVersion && call.Reject("a pixel shader version above the device's"))
        return call.Result();
    size_t length = ShaderFunctionLength(pFunction, kLongestShader);
    if (length == 0)
        return call.Refuse("no end token in the shader function");
    std::shared_ptr<const ShaderTranslation> translation = TranslateShader(pFunction, length);
    if (!translation->refusal.empty()) {
        std::fprintf(stderr, "D3D9: a pixel shader is refused: %s\n", translation->refusal.c_str());
        return call.Refuse("a shader function it cannot run");
    }
    PixelShader9* shader = World::Instance().Make<PixelShader9>(this, std::vector<DWORD>(pFunction, pFunction + length),
                                                                std::move(translation));
    shader->SetCreatedBy(call.Sequence());
    shader->SetParent(this, false);
    shader->StartReferenced();
    *ppShader = shader;
    return call.Return(D3D_OK);
}

// Works as SetVertexShader does, with slot 1 of m_boundShaders for the pixel stage.
HRESULT Device9::SetPixelShader(IDirect3DPixelShader9* pShader)
{
    CallScope call(DeviceStateCall{Solo()}, Method::SetPixelShader, this, {Word(pShader)});
    if (call.Stopped())
        return call.Result();
    PixelShader9* shader = pShader ? Own<PixelShader9>(pShader) : nullptr;
    if (pShader && !shader)
        return call.Refuse("not a pixel shader of this device");
    if (m_boundShaders[1] && m_boundShaders[1]->Released())
        call.Lock(); // the shader let go is destroyed: the world's objects change
    BindShader(m_state.pixelShader, m_boundShaders[1], pShader, shader);
    return call.Return(D3D_OK);
}

HRESULT Device9::GetPixelShader(IDirect3DPixelShader9** ppShader)
{
    CallScope call(Method::GetPixelShader, this, {Word(ppShader)});
    if (!ppShader)
        return call.Refuse("null out-pointer");
    *ppShader = nullptr;
    if (call.Stopped())
        return call.Result();
    if (m_state.pixelShader)
        CoreOf(m_state.pixelShader)->AddRefExternal();
    *ppShader = m_state.pixelShader;
    return call.Return(D3D_OK);
}

// Of the six constant setters, this one has a limit that depends on the device's mode. The other
// five pass 0xFFFFFFFF and are bounded by their register file.
HRESULT Device9::SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount)
{
    CallScope call(DeviceStateCall{Solo()}, Method::SetVertexShaderConstantF, this, {StartRegister, Word(pConstantData), Vector4fCount});
    return SetConstants(call, m_state.vertexFloats, 4, VertexFloatRegisters(), StartRegister, pConstantData,
                        Vector4fCount);
}

HRESULT Device9::GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount)
{
    CallScope call(Method::GetVertexShaderConstantF, this, {StartRegister, Word(pConstantData), Vector4fCount});
    return GetConstants(call, m_state.vertexFloats, 4, StartRegister, pConstantData, Vector4fCount);
}

HRESULT Device9::SetVertexShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount)
{
    CallScope call(DeviceStateCall{Solo()}, Method::SetVertexShaderConstantI, this, {StartRegister, Word(pConstantData), Vector4iCount});
    return SetConstants(call, m_state.vertexInts, 4, 0xFFFFFFFF, StartRegister, pConstantData, Vector4iCount);
}

HRESULT Device9::GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount)
{
    CallScope call(Method::GetVertexShaderConstantI, this, {StartRegister, Word(pConstantData), Vector4iCount});
    return GetConstants(call, m_state.vertexInts, 4, StartRegister, pConstantData, Vector4iCount);
}

HRESULT Device9::SetVertexShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount)
{
    CallScope call(DeviceStateCall{Solo()}, Method::SetVertexShaderConstantB, this, {StartRegister, Word(pConstantData), BoolCount});
    return SetConstants(call, m_state.vertexBools, 1, 0xFFFFFFFF, StartRegister, pConstantData, BoolCount);
}

HRESULT Device9::GetVertexShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount)
{
    CallScope call(Method::GetVertexShaderConstantB, this, {StartRegister, Word(pConstantData), BoolCount});
    return GetConstants(call, m_state.vertexBools, 1, StartRegister, pConstantData, BoolCount);
}

HRESULT Device9::SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount)
{
    CallScope call(DeviceStateCall{Solo()}, Method::SetPixelShaderConstantF, this, {StartRegister, Word(pConstantData), Vector4fCount});
    return SetConstants(call, m_state.pixelFloats, 4, 0xFFFFFFFF, StartRegister, pConstantData, Vector4fCount);
}

HRESULT Device9::GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount)
{
    CallScope call(Method::GetPixelShaderConstantF, this, {StartRegister, Word(pConstantData), Vector4fCount});
    return GetConstants(call, m_state.pixelFloats, 4, StartRegister, pConstantData, Vector4fCount);
}

HRESULT Device9::SetPixelShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount)
{
    CallScope call(DeviceStateCall{Solo()}, Method::SetPixelShaderConstantI, this, {StartRegister, Word(pConstantData), Vector4iCount});
    return SetConstants(call, m_state.pixelInts, 4, 0xFFFFFFFF, StartRegister, pConstantData, Vector4iCount);
}

HRESULT Device9::GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount)
{
    CallScope call(Method::GetPixelShaderConstantI, this, {StartRegister, Word(pConstantData), Vector4iCount});
    return GetConstants(call, m_state.pixelInts, 4, StartRegister, pConstantData, Vector4iCount);
}

HRESULT Device9::SetPixelShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount)
{
    CallScope call(DeviceStateCall{Solo()}, Method::SetPixelShaderConstantB, this, {StartRegister, Word(pConstantData), BoolCount});
    return SetConstants(call, m_state.pixelBools, 1, 0xFFFFFFFF, StartRegister, pConstantData, BoolCount);
}

HRESULT Device9::GetPixelShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount)
{
    CallScope call(Method::GetPixelShaderConstantB, this, {StartRegister, Word(pConstantData), BoolCount});
    return GetConstants(call, m_state.pixelBools, 1, StartRegister, pConstantData, BoolCount);
}

// With software processing every register of the file may be written. Otherwise the limit is the
// one the device reports in its caps. The file holds 4 floats to a register, hence the division.
UINT Device9::VertexFloatRegisters() const
{
    if (SoftwareProcessing())
        return static_cast<UINT>(m_state.vertexFloats.size() / 4);
    return m_caps.MaxVertexShaderConst;
}

// Checks what both kinds of draw have in common, with firstVertex and vertices giving the range
// read from the streams. On false the outcome is already in the call, and the caller must return
// call.Result(). On true the draw goes ahead, possibly with a broken rule that Reject let pass.
bool Device9::CheckDraw(CallScope& call, D3DPRIMITIVETYPE type, UINT primitives, uint64_t firstVertex,
                        uint64_t vertices)
{
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) {
        call.Refuse("unknown primitive type");
        return false;
    }
    if (primitives > m_caps.MaxPrimitiveCount) {
        call.Refuse("more primitives than MaxPrimitiveCount");
        return false;
    }
    // This test and the scene test stand before the shortcut below, so they are made for every
    // draw. They call Reject directly and so do not affect whether the streams are remembered as
    // checked.
    if (primitives == 0 && call.Reject("a draw of no primitives"))
        return false;
    if (!m_state.inScene && call.Reject("a draw outside BeginScene/EndScene"))
        return false;
    // The streams were found to hold the last checked draw's vertices, and only shader calls came since: a draw
    // within those vertices finds them as they were.
    const CallLog& log = World::Instance().Log();
    // Shader calls raise both counts and cancel out, so the difference moves when some other state
    // call is logged. After a check of vertices 0 to 99 the end is 100: with the difference
    // unchanged, 40 vertices from 60 pass at once, while 41 from 60 are checked anew.
    const uint64_t otherCalls = log.StateCalls() - log.ShaderCalls();
    if (otherCalls == m_checkedStreams.otherCalls && firstVertex + vertices <= m_checkedStreams.vertexEnd)
        return true;
    // Dropped before the walk, so that a return halfway does not leave the earlier result
    // standing.
    m_checkedStreams = CheckedStreams{};
    bool clean = true; // no rule broken: the streams hold what the draw reads
    // Notes the breach even when Reject lets the draw go on. Such a draw is then not remembered,
    // and the next one goes through the stream tests again.
    auto reject = [&](const std::string& text) {
        clean = false;
        return call.Reject(text);
    };
    VertexDeclaration9* declaration = Own<VertexDeclaration9>(m_state.declaration);
    if (!declaration && m_state.fvf == 0) {
        call.Refuse("no vertex declaration and no FVF");
        return false;
    }
    // Only the streams the vertices read: every stream of a declaration up to its last, stream 0 of an FVF.
    const UINT streamsRead = declaration ? declaration->StreamsRead() : 1;
    const UINT fvfBytes = declaration ? 0 : FvfVertexSize(m_state.fvf);
    for (UINT stream = 0; stream < streamsRead && stream < m_state.streams.size(); ++stream) {
        const UINT vertexBytes = declaration ? declaration->StreamBytes(stream) : fvfBytes;
        // A declaration may skip a stream, for example by using 0 and 2. The gap has no bytes to
        // read and needs no buffer.
        if (vertexBytes == 0)
            continue;
        const testing::d3d9::StreamSource& source = m_state.streams[stream];
        VertexBuffer9* buffer = Own<VertexBuffer9>(source.buffer);
        if (!buffer) {
            call.Refuse(StreamText("no vertex buffer on a stream the vertices read", stream));
            return false;
        }
        if (buffer->Locked() && reject(StreamText("a draw from a locked vertex buffer", stream)))
            return false;
        // A declaration may leave unused bytes between vertices, so its stride can be longer than
        // the elements. For an FVF the stride must equal the vertex size exactly.
        if (declaration) {
            if (source.stride < vertexBytes && reject(StreamText("a stride shorter than the elements", stream)))
                return false;
        } else if (source.stride != vertexBytes &&
                   reject(StreamText("a stride that does not match the FVF", stream))) {
            return false;
        }
        // Without this, firstVertex + vertices - 1 would wrap round in unsigned arithmetic when
        // both are 0.
        if (vertices == 0)
            continue;
        // The last vertex needs its own bytes but not a full stride. With offset 0, first vertex
        // 2, 3 vertices, a stride of 32 and 24 bytes read, the end is 4 * 32 + 24 = 152, not 160.
        const uint64_t end = source.offset + (firstVertex + vertices - 1) * source.stride + vertexBytes;
        if (end > buffer->Length() && reject(StreamText("vertices past the end of the vertex buffer", stream)))
            return false;
    }
    if (clean)
        m_checkedStreams = CheckedStreams{otherCalls, firstVertex + vertices};
    return true;
}

// The vertex count follows from the primitive type: 2 triangles read 6 vertices as a list and 4 as
// a strip. That count gives CheckDraw its range. The draw is recorded and rasterised once the
// checks have let it through.
HRESULT Device9::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount)
{
    CallScope call(DeviceStateCall{Solo()}, Method::DrawPrimitive, this,
                   {static_cast<uint64_t>(PrimitiveType), StartVertex, PrimitiveCount});
    if (call.Stopped())
        return call.Result();
    uint64_t vertices = PrimitiveVertexCount(PrimitiveType, PrimitiveCount);
    if (!CheckDraw(call, PrimitiveType, PrimitiveCount, StartVertex, vertices))
        return call.Result();
    RecordDraw(call, false, PrimitiveType, static_cast<INT>(StartVertex), 0, static_cast<UINT>(vertices), 0,
               PrimitiveCount);
    Rasterise(DrawCall{PrimitiveType, false, static_cast<INT>(StartVertex), 0, static_cast<UINT>(vertices), 0,
                       PrimitiveCount, call.Sequence(), World::Instance().Log().StateCalls(),
                       World::Instance().Log().ShaderCalls()},
              call);
    return call.Return(D3D_OK);
}

// The vertex range comes from the caller's MinVertexIndex and NumVertices, and CheckDraw tests the
// streams against it. The indices are then compared with that same range, which ties what they
// point at to the vertices already checked.
HRESULT Device9::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                                      UINT NumVertices, UINT startIndex, UINT primCount)
{
    // BaseVertexIndex may be negative. The step through uint32_t keeps it a 32-bit word, so -1 is
    // passed as 0xFFFFFFFF and not extended to 64 bits.
    CallScope call(DeviceStateCall{Solo()}, Method::DrawIndexedPrimitive, this,
                   {static_cast<uint64_t>(PrimitiveType), static_cast<uint64_t>(static_cast<uint32_t>(BaseVertexIndex)),
                    MinVertexIndex, NumVertices, startIndex, primCount});
    if (call.Stopped())
        return call.Result();
    // Added in signed 64 bits so that a negative sum shows before the cast to unsigned below. A
    // base of -10 with a minimum of 10 gives 0 and is accepted; a base of -5 with a minimum of 3
    // gives -2 and is refused.
    int64_t first = int64_t(BaseVertexIndex) + MinVertexIndex;
    if (first < 0)
        return call.Refuse("BaseVertexIndex + MinVertexIndex below 0");
    if (NumVertices == 0 && call.Reject("NumVertices of 0"))
        return call.Result();
    if (!CheckDraw(call, PrimitiveType, primCount, static_cast<uint64_t>(first), NumVertices))
        return call.Result();
    IndexBuffer9* indices = Own<IndexBuffer9>(m_state.indices);
    if (!indices)
        return call.Refuse("no index buffer");
    if (indices->Locked() && call.Reject("a draw from a locked index buffer"))
        return call.Result();
    uint64_t count = PrimitiveVertexCount(PrimitiveType, primCount);
    // The end is in bytes: start index 6 and 6 indices of 2 bytes each need 24.
    uint64_t end = (uint64_t(startIndex) + count) * indices->IndexSize();
    // When Reject lets an overlong range pass, the scan in the else branch is skipped, since it
    // would read beyond the buffer's bytes.
    if (end > indices->Length()) {
        if (call.Reject("indices past the end of the index buffer"))
            return call.Result();
    } else {
        const BYTE* bytes = indices->Bytes().data();
        for (uint64_t i = 0; i < count; ++i) {
            uint64_t at = (uint64_t(startIndex) + i) * indices->IndexSize();
            uint32_t value = 0;
            if (indices->IndexSize() == 2) {
                uint16_t small;
                // Copied with memcpy because the storage is plain bytes, and reading it through an
                // index pointer would depend on alignment and break the aliasing rules.
                std::memcpy(&small, bytes + at, sizeof(small));
                value = small;
            } else {
                std::memcpy(&value, bytes + at, sizeof(value));
            }
            // Indices are compared before BaseVertexIndex is added, as MinVertexIndex is relative
            // to it too. A minimum of 100 and 50 vertices allow 100 to 149. The upper bound is
            // formed in 64 bits so that it cannot wrap.
            if (value < MinVertexIndex || uint64_t(value) >= uint64_t(MinVertexIndex) + NumVertices) {
                char text[160];
                std::snprintf(text, sizeof(text),
                              "index %u at position %llu lies outside MinVertexIndex %u + NumVertices %u", value,
                              static_cast<unsigned long long>(startIndex + i), MinVertexIndex, NumVertices);
                if (call.Reject(text))
                    return call.Result();
                // One index outside the range is enough. The scan ends at the first, so a draw
                // reports this breach at most once.
                break;
            }
        }
    }
    RecordDraw(call, true, PrimitiveType, BaseVertexIndex, MinVertexIndex, NumVertices, startIndex, primCount);
    Rasterise(DrawCall{PrimitiveType, true, BaseVertexIndex, MinVertexIndex, NumVertices, startIndex, primCount,
                       call.Sequence(), World::Instance().Log().StateCalls(), World::Instance().Log().ShaderCalls()},
              call);
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
