/*
 * Carries shader constants from their entries to the device and manages the life of pixel and
 * vertex programs. Plain programs write to the register stored in the entry, while HLSL programs
 * look the entry's variable up in a constant table and take the register from there. Most writes
 * end in the renderer's state cache, so a program without a renderer refuses them. Programs take
 * their renderer from the program creator when constructed, and the program factory rebuilds their
 * device shaders after DestroyRendererData has dropped them.
 */
#include "engine/dx9/NiD3DShaderProgram.h"

#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DUtility.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiDebug.h"

#include <atomic>
#include <cstring>

namespace {

// A text of exactly its length; the stored pointer itself changes nothing.
void ReplaceExactText(char*& pcBuffer, const char* pcText)
{
    // Without this test the text would be freed first and then read for the copy.
    if (pcText == pcBuffer)
        return;
    NiFreeBytes(pcBuffer);
    pcBuffer = nullptr;
    // Null and empty text both end as a null buffer, so readers need to handle only one form of
    // "no text".
    if (!pcText || !*pcText)
        return;
    const size_t stLength = strlen(pcText);
    pcBuffer = static_cast<char*>(NiAllocBytes(stLength + 1));
    // When the allocation fails the buffer stays null and the old text is gone.
    if (pcBuffer)
        memcpy(pcBuffer, pcText, stLength + 1);
}

// Registers the value buffers of the constant maps hold at most: sixteen floats.
constexpr unsigned int MAX_VALUE_REGISTERS = 4;

// The four mappings whose matrices are already in register layout; SetNamedConstantArray does not
// transpose them for vertex programs.
bool IsBoneMapping(unsigned int uiMapping)
{
    return uiMapping == NiD3DDefinedMapping::BoneMatrix3 || uiMapping == NiD3DDefinedMapping::BoneMatrix4 ||
           uiMapping == NiD3DDefinedMapping::SkinBoneMatrix3 || uiMapping == NiD3DDefinedMapping::SkinBoneMatrix4;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Base

NiD3DShaderProgram::NiD3DShaderProgram()
    : m_pcName(nullptr), m_pcProgramFileName(nullptr), m_uiCodeSize(0), m_pvCode(nullptr), m_pkCreator(nullptr),
      m_pkDevice(nullptr), m_pkRenderer(nullptr), m_pkRenderState(nullptr)
{
    // Null when no renderer is bound yet; the program then has no device or cache until
    // SetRenderer is called.
    SetRenderer(NiD3DProgramCreator::GetRenderer());
}

NiD3DShaderProgram::~NiD3DShaderProgram()
{
    NiFreeBytes(m_pcName);
    NiFreeBytes(m_pcProgramFileName);
    NiFreeBytes(m_pvCode);
    // The derived destructors have already run by now, so they could still use m_pkRenderer to
    // release their shader.
    SetRenderer(nullptr);
}

void NiD3DShaderProgram::SetRenderer(NiDX9Renderer* pkRenderer)
{
    IDirect3DDevice9* pkDevice = pkRenderer ? pkRenderer->GetD3DDevice() : nullptr;
    // Reference first, release after: setting the same renderer again must not drop the last
    // reference to its device.
    if (pkDevice)
        pkDevice->AddRef();
    if (m_pkDevice)
        m_pkDevice->Release();
    m_pkDevice = pkDevice;
    m_pkRenderer = pkRenderer;
    m_pkRenderState = pkRenderer ? pkRenderer->GetRenderState() : nullptr;
}

void NiD3DShaderProgram::SetName(const char* pcName)
{
    NiAssignText(m_pcName, pcName, false);
}

void NiD3DShaderProgram::SetProgramFileName(const char* pcFileName)
{
    NiAssignText(m_pcProgramFileName, pcFileName, false);
}

void NiD3DShaderProgram::SetCode(unsigned int uiSize, void* pvCode)
{
    // The program takes the buffer over and frees it with NiFreeBytes, so it has to come from the
    // matching allocator. Passing the current buffer again changes just the size.
    if (pvCode != m_pvCode)
        NiFreeBytes(m_pvCode);
    m_uiCodeSize = uiSize;
    m_pvCode = pvCode;
}

unsigned int NiD3DShaderProgram::RegistersPerElement(const NiD3DConstantEntry* pkEntry)
{
    // How many constant registers one value fills: a MATRIX3 takes 3, a MATRIX4 takes 4, and every
    // other type counts as 1.
    switch (pkEntry->GetAttributeType()) {
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3:
        return 3;
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4:
        return 4;
    default:
        return 1;
    }
}

bool NiD3DShaderProgram::WriteFloats(bool bVertex, unsigned int uiRegister, const float* pfData, unsigned int uiCount)
{
    // Count and register are in units of four floats. All float writes of both program kinds pass
    // through here or report false without a cache.
    if (!m_pkRenderState)
        return false;
    return bVertex ? m_pkRenderState->SetVertexShaderConstantF(uiRegister, pfData, uiCount)
                   : m_pkRenderState->SetPixelShaderConstantF(uiRegister, pfData, uiCount);
}

bool NiD3DShaderProgram::SetRegisterConstant(bool bVertex, NiD3DConstantEntry* pkEntry, const void* pvData,
                                             unsigned int uiCount)
{
    // Writes one entry to the register it names. The value comes from the caller or, when pvData
    // is null, from the entry itself.
    if (!pkEntry || !m_pkRenderState)
        return false;
    // Zero asks for the entry's own register count, and an entry that gives zero as well is
    // written as one register.
    if (uiCount == 0)
        uiCount = pkEntry->GetRegisterCount() ? pkEntry->GetRegisterCount() : 1;
    // No write reads past the buffer that holds the value.
    unsigned int uiAvailable = MAX_VALUE_REGISTERS;
    // The caller's data is taken to hold at most four registers. The entry's own data is measured
    // instead, rounding down: with registers of 16 bytes, 40 bytes allow 2 registers, and fewer
    // than 16 bytes allow none, which fails below.
    if (!pvData) {
        pvData = pkEntry->GetDataSource();
        uiAvailable = pkEntry->GetDataSize() / REGISTER_BYTES;
    }
    if (!pvData || uiAvailable == 0)
        return false;
    // A larger request is shortened, not refused: asking for 6 registers with 4 available writes
    // 4.
    if (uiCount > uiAvailable)
        uiCount = uiAvailable;

    const unsigned int uiRegister = pkEntry->GetShaderRegister();
    const unsigned int uiType = pkEntry->GetAttributeType();
    // Booleans, integers and floats live in separate register sets on the device, so the attribute
    // type picks the call. Types other than BOOL and UNSIGNEDINT are sent as floats.
    auto Write = [&](unsigned int uiAt, const void* pvFrom, unsigned int uiRegisters) {
        if (uiType == NiD3DConstantEntry::ATTRIB_TYPE_BOOL) {
            return bVertex ? m_pkRenderState->SetVertexShaderConstantB(uiAt, static_cast<const BOOL*>(pvFrom),
                                                                       uiRegisters)
                           : m_pkRenderState->SetPixelShaderConstantB(uiAt, static_cast<const BOOL*>(pvFrom),
                                                                      uiRegisters);
        }
        if (uiType == NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT) {
            return bVertex ? m_pkRenderState->SetVertexShaderConstantI(uiAt, static_cast<const int*>(pvFrom),
                                                                       uiRegisters)
                           : m_pkRenderState->SetPixelShaderConstantI(uiAt, static_cast<const int*>(pvFrom),
                                                                      uiRegisters);
        }
        return WriteFloats(bVertex, uiAt, static_cast<const float*>(pvFrom), uiRegisters);
    };
    const unsigned int uiPerElement = RegistersPerElement(pkEntry);
    // Exactly one whole value goes out in a single write.
    if (uiCount == uiPerElement)
        return Write(uiRegister, pvData, uiCount);
    const unsigned char* pucData = static_cast<const unsigned char*>(pvData);
    // Other counts go out value by value, the last one possibly cut short. A MATRIX3 entry with a
    // count of 4 at register 10 writes registers 10 to 12, then register 13 alone. A refused write
    // ends the loop, and the registers written before it keep their new values.
    for (unsigned int uiDone = 0; uiDone < uiCount; uiDone += uiPerElement) {
        const unsigned int uiRun = uiCount - uiDone < uiPerElement ? uiCount - uiDone : uiPerElement;
        if (!Write(uiRegister + uiDone, pucData + static_cast<size_t>(uiDone) * REGISTER_BYTES, uiRun))
            return false;
    }
    return true;
}

bool NiD3DShaderProgram::SetRegisterConstantArray(bool bVertex, NiD3DConstantEntry* pkEntry, const void* pvData,
                                                  unsigned int uiCount, unsigned int uiStride,
                                                  const uint16_t* pusIndices)
{
    // There is no fallback to the entry's own data here: the caller must pass both the matrices
    // and the indices.
    if (!pkEntry || !pvData || !pusIndices)
        return false;
    const unsigned int uiType = pkEntry->GetAttributeType();
    // The type only decides whether the entry is accepted; the size of each matrix comes from
    // uiStride.
    if (uiType != NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3 && uiType != NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4)
        return false;
    const unsigned char* pucData = static_cast<const unsigned char*>(pvData);
    unsigned int uiRegister = pkEntry->GetShaderRegister();
    // Gathers scattered matrices into consecutive registers. uiStride is both the spacing in the
    // source and the registers written per matrix. With stride 3, register 10 and indices 5 and 2,
    // source registers 15 to 17 go to 10 to 12, and source registers 6 to 8 go to 13 to 15.
    for (unsigned int i = 0; i < uiCount; ++i) {
        const float* pfSource =
            reinterpret_cast<const float*>(pucData + static_cast<size_t>(uiStride) * pusIndices[i] * REGISTER_BYTES);
        // A refused write does not stop the palette.
        WriteFloats(bVertex, uiRegister, pfSource, uiStride);
        uiRegister += uiStride;
    }
    // True means the arguments were accepted, not that each write succeeded.
    return true;
}

D3DXHANDLE NiD3DShaderProgram::FindNamedConstant(ID3DXConstantTable* pkTable, const NiD3DConstantEntry* pkEntry,
                                                 const char* pcFunction) const
{
    // The entry's variable name, or its key when it has none.
    const char* pcVariable = pkEntry->GetVariableName() ? pkEntry->GetVariableName() : pkEntry->GetKey();
    // Searches the top level of the table. With neither a variable name nor a key there is nothing
    // to search for, and the result is null. pcFunction serves the trace message only.
    D3DXHANDLE hConstant = pcVariable ? pkTable->GetConstantByName(nullptr, pcVariable) : nullptr;
    if (!hConstant)
        NiDebugTrace("%s - %s - variable %s not found\n", pcFunction, m_pcName ? m_pcName : "",
                     pcVariable ? pcVariable : "");
    return hConstant;
}

bool NiD3DShaderProgram::SetNamedConstant(bool bVertex, ID3DXConstantTable* pkTable, uint64_t uiTableStamp,
                                          NiD3DConstantEntry* pkEntry, const void* pvData, const char* pcFunction)
{
    // Finds where the table placed the entry's variable, remembers that in the entry, then writes
    // the value by type. The result is true when the write succeeded or when the table described
    // the constant.
    if (!pkTable || !m_pkDevice || !pkEntry || !m_pkRenderState)
        return false;
    unsigned int uiAvailable = MAX_VALUE_REGISTERS;
    if (!pvData) {
        pvData = pkEntry->GetDataSource();
        uiAvailable = pkEntry->GetDataSize() / REGISTER_BYTES;
    }
    // A table's constants never change: what it said of the entry's name once holds for its life.
    NiD3DConstantEntry::NamedRegisters kNamed = pkEntry->GetNamedRegisters();
    // The entry remembers one table, marked by its stamp. An entry used in turn by two programs is
    // searched again at each change of table. Stamp 0 stands for no valid stamp, so it neither
    // matches nor gets stored.
    if (uiTableStamp == 0 || kNamed.m_uiTableStamp != uiTableStamp) {
        // A name the table lacks is searched (and reported) again at every write.
        D3DXHANDLE hConstant = FindNamedConstant(pkTable, pkEntry, pcFunction);
        if (!hConstant)
            return false;
        // Zeroed first, so a failed call that fills in nothing leaves a count of 0 instead of
        // stray values.
        D3DXCONSTANT_DESC kTableDesc{};
        UINT uiDescs = 1;
        kNamed.m_bDescribed = SUCCEEDED(pkTable->GetConstantDesc(hConstant, &kTableDesc, &uiDescs));
        kNamed.m_uiRegister = kTableDesc.RegisterIndex;
        kNamed.m_uiCount = kTableDesc.RegisterCount;
        kNamed.m_uiTableStamp = uiTableStamp;
        if (uiTableStamp != 0)
            pkEntry->SetNamedRegisters(kNamed);
    }
    const bool bDesc = kNamed.m_bDescribed;
    // With no value to write, the call still answers whether the table described the variable.
    if (!pvData || uiAvailable == 0)
        return bDesc;
    // The smaller of what the shader declares and what the value holds: 4 declared registers with
    // 2 available give 2. The count asked for by the caller plays no part for named constants.
    unsigned int uiCount = kNamed.m_uiCount < uiAvailable ? kNamed.m_uiCount : uiAvailable;
    bool bWritten = false;
    switch (pkEntry->GetAttributeType()) {
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3:
    case NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4: {
        // HLSL matrices are column-major by default while D3DXMATRIX is stored by rows, so each
        // register has to receive one source column. With a count of 3, the first three columns
        // are written and the fourth is left out. The transposed copy keeps the source unchanged.
        D3DXMATRIX kTransposed;
        D3DXMatrixTranspose(&kTransposed, static_cast<const D3DXMATRIX*>(pvData));
        bWritten = WriteFloats(bVertex, kNamed.m_uiRegister, &kTransposed._11, uiCount);
        break;
    }
    case NiD3DConstantEntry::ATTRIB_TYPE_FLOAT:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT2:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT3:
    case NiD3DConstantEntry::ATTRIB_TYPE_POINT4:
    case NiD3DConstantEntry::ATTRIB_TYPE_COLOR:
        bWritten = WriteFloats(bVertex, kNamed.m_uiRegister, static_cast<const float*>(pvData), uiCount);
        break;
    case NiD3DConstantEntry::ATTRIB_TYPE_UNSIGNEDINT:
        bWritten = bVertex ? m_pkRenderState->SetVertexShaderConstantI(kNamed.m_uiRegister,
                                                                       static_cast<const int*>(pvData), uiCount)
                           : m_pkRenderState->SetPixelShaderConstantI(kNamed.m_uiRegister,
                                                                      static_cast<const int*>(pvData), uiCount);
        break;
    case NiD3DConstantEntry::ATTRIB_TYPE_BOOL:
        bWritten = bVertex ? m_pkRenderState->SetVertexShaderConstantB(kNamed.m_uiRegister,
                                                                       static_cast<const BOOL*>(pvData), uiCount)
                           : m_pkRenderState->SetPixelShaderConstantB(kNamed.m_uiRegister,
                                                                      static_cast<const BOOL*>(pvData), uiCount);
        break;
    // Any other attribute type has no register form and fails, even when the table knows the name.
    default:
        return false;
    }
    // A refused write still counts as success once the constant was described; false therefore
    // means neither worked.
    return bWritten || bDesc;
}

bool NiD3DShaderProgram::SetNamedConstantArray(bool bVertex, ID3DXConstantTable* pkTable,
                                               NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount,
                                               unsigned int uiStride, const uint16_t* pusIndices,
                                               const char* pcFunction)
{
    // Writes an array of matrices to a named variable in one of three ways: element by element
    // when indices are given, as one block for bone matrices of a vertex program, or through D3DX
    // for the rest. The name is searched at every call, as the entry's remembered registers are
    // not used here.
    if (!pkTable || !m_pkDevice || !pkEntry)
        return false;
    const unsigned int uiType = pkEntry->GetAttributeType();
    if (uiType != NiD3DConstantEntry::ATTRIB_TYPE_MATRIX3 && uiType != NiD3DConstantEntry::ATTRIB_TYPE_MATRIX4)
        return false;
    if (!pvData)
        pvData = pkEntry->GetDataSource();
    D3DXHANDLE hConstant = FindNamedConstant(pkTable, pkEntry, pcFunction);
    if (!hConstant)
        return false;
    // Checked after the search, so a missing variable is traced even when there is no data to
    // write.
    if (!pvData)
        return false;
    D3DXCONSTANT_DESC kDesc{};
    UINT uiDescs = 1;
    const bool bDesc = SUCCEEDED(pkTable->GetConstantDesc(hConstant, &kDesc, &uiDescs));
    // Bone palettes are laid out for the registers already (vertex programs only).
    const bool bTranspose = !(bVertex && IsBoneMapping(pkEntry->GetShaderMap()));
    const unsigned char* pucData = static_cast<const unsigned char*>(pvData);
    if (pusIndices) {
        bool bAnyWritten = false;
        // Each array element is described on its own, because the table decides its register and
        // size. Elements it lacks or cannot describe are skipped: with 20 indices and an array of
        // 16, the last four are passed over.
        for (unsigned int i = 0; i < uiCount; ++i) {
            D3DXHANDLE hElement = pkTable->GetConstantElement(hConstant, i);
            D3DXCONSTANT_DESC kElement{};
            UINT uiElementDescs = 1;
            if (!hElement || FAILED(pkTable->GetConstantDesc(hElement, &kElement, &uiElementDescs)))
                continue;
            // The index counts matrices of uiStride registers: stride 4 and index 2 start at
            // register 8 of the source, which is byte 128 with 16-byte registers.
            const D3DXMATRIX* pkSource = reinterpret_cast<const D3DXMATRIX*>(
                pucData + static_cast<size_t>(uiStride) * pusIndices[i] * REGISTER_BYTES);
            // A local copy, so that both cases below write from the same place; bone matrices keep
            // the layout they came in.
            D3DXMATRIX kMatrix = *pkSource;
            if (bTranspose)
                D3DXMatrixTranspose(&kMatrix, pkSource);
            // kMatrix holds four registers, so an element that declares more is cut to four.
            const unsigned int uiRegisters = kElement.RegisterCount < MAX_VALUE_REGISTERS ? kElement.RegisterCount
                                                                                         : MAX_VALUE_REGISTERS;
            // A refused write ends a vertex program's array at once. A pixel program goes on if
            // the array was described or an earlier element was written, and fails otherwise.
            if (!WriteFloats(bVertex, kElement.RegisterIndex, &kMatrix._11, uiRegisters)) {
                if (bVertex || (!bDesc && !bAnyWritten))
                    return false;
                continue;
            }
            bAnyWritten = true;
        }
        // Reached even when every element was skipped, so true does not prove that something was
        // written.
        return true;
    }
    // The palette is already contiguous and in register layout, so it goes out in one write. Its
    // length is the register count declared in the table; uiCount is not used.
    if (bVertex && !bTranspose)
        return bDesc && WriteFloats(bVertex, kDesc.RegisterIndex, static_cast<const float*>(pvData),
                                    kDesc.RegisterCount);
    // D3DX arranges the matrices for the shader and writes them through the device itself. This
    // path needs m_pkDevice and does not pass through WriteFloats.
    return SUCCEEDED(pkTable->SetMatrixArray(m_pkDevice, hConstant, static_cast<const D3DXMATRIX*>(pvData), uiCount));
}

// ---------------------------------------------------------------------------------------------
// Pixel and vertex programs

NiD3DPixelShader::~NiD3DPixelShader()
{
    // The factory is told before the shader goes. It may be gone already, as UnbindRenderer
    // destroys it, and then there is nobody to tell.
    if (NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance())
        pkFactory->ForgetPixelProgram(this);
    ReleaseShader();
}

void NiD3DPixelShader::ReleaseShader()
{
    // Makes repeated calls harmless, such as DestroyRendererData followed by the destructor.
    if (!m_pkShader)
        return;
    // The renderer takes the shader out of its state cache first.
    if (m_pkRenderer) {
        // On this path the release of m_pkShader is left to the renderer.
        m_pkRenderer->ReleasePixelShader(this);
        return;
    }
    // Without a renderer the reference is given back directly, and the null pointer stops a second
    // release.
    m_pkShader->Release();
    m_pkShader = nullptr;
}

bool NiD3DPixelShader::SetPixelShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount)
{
    // The false picks the pixel constant registers; vertex programs pass true to the same helpers.
    return SetRegisterConstant(false, pkEntry, pvData, uiCount);
}

bool NiD3DPixelShader::SetPixelShaderConstantArray(NiD3DConstantEntry* pkEntry, const void* pvData,
                                                   unsigned int uiCount, unsigned int uiStride,
                                                   const uint16_t* pusIndices)
{
    return SetRegisterConstantArray(false, pkEntry, pvData, uiCount, uiStride, pusIndices);
}

void NiD3DPixelShader::DestroyRendererData()
{
    // Drops the device shader only. Name, file name and code stay, so the program object can be
    // rebuilt later.
    ReleaseShader();
}

bool NiD3DPixelShader::RecreateRendererData()
{
    // False when no factory exists or when it cannot rebuild the shader.
    NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance();
    return pkFactory && pkFactory->RecreatePixelProgram(this);
}

NiD3DVertexShader::~NiD3DVertexShader()
{
    // Same order as for pixel programs: leave the factory, then release the shader while
    // m_pkRenderer is still set.
    if (NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance())
        pkFactory->ForgetVertexProgram(this);
    ReleaseShader();
}

void NiD3DVertexShader::ReleaseShader()
{
    if (!m_pkShader)
        return;
    // The renderer takes the shader out of its state cache first.
    if (m_pkRenderer) {
        m_pkRenderer->ReleaseVertexShader(this);
        return;
    }
    // Reached only without a renderer; clearing the pointer lets the guard above stop a second
    // release.
    m_pkShader->Release();
    m_pkShader = nullptr;
}

bool NiD3DVertexShader::SetVertexShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount)
{
    return SetRegisterConstant(true, pkEntry, pvData, uiCount);
}

bool NiD3DVertexShader::SetVertexShaderConstantArray(NiD3DConstantEntry* pkEntry, const void* pvData,
                                                     unsigned int uiCount, unsigned int uiStride,
                                                     const uint16_t* pusIndices)
{
    return SetRegisterConstantArray(true, pkEntry, pvData, uiCount, uiStride, pusIndices);
}

void NiD3DVertexShader::DestroyRendererData()
{
    // The program object itself survives and can get a new shader through RecreateRendererData.
    ReleaseShader();
}

bool NiD3DVertexShader::RecreateRendererData()
{
    NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance();
    return pkFactory && pkFactory->RecreateVertexProgram(this);
}

// ---------------------------------------------------------------------------------------------
// HLSL programs

NiD3DHLSLProgramData::~NiD3DHLSLProgramData()
{
    // The HLSL shader destructors have cleared the table already; a second call with null returns
    // early.
    SetConstantTable(nullptr);
    NiFreeBytes(m_pcEntryPoint);
    NiFreeBytes(m_pcShaderTarget);
}

void NiD3DHLSLProgramData::SetEntryPoint(const char* pcEntryPoint)
{
    ReplaceExactText(m_pcEntryPoint, pcEntryPoint);
}

void NiD3DHLSLProgramData::SetShaderTarget(const char* pcTarget)
{
    ReplaceExactText(m_pcShaderTarget, pcTarget);
}

void NiD3DHLSLProgramData::SetConstantTable(ID3DXConstantTable* pkTable)
{
    // Setting the same table again keeps its stamp, so the registers that entries remember for it
    // stay valid.
    if (pkTable == m_pkConstantTable)
        return;
    if (m_pkConstantTable)
        m_pkConstantTable->Release();
    // The program takes its own reference, so the caller still has to release the one it holds.
    // Releasing the old table first is fine because the two pointers differ here.
    m_pkConstantTable = pkTable;
    if (m_pkConstantTable)
        m_pkConstantTable->AddRef();
    // Programs may be made on loader threads.
    static std::atomic<uint64_t> s_uiLastStamp{0};
    // Each table set gets a number not used before: 1 for the first, 2 for the next, and 0 for
    // none. Comparing stamps instead of addresses keeps a new table from being mistaken for a
    // freed one at the same address. Relaxed order is enough, since the number only has to be
    // unique and guards no other data.
    m_uiTableStamp = pkTable ? s_uiLastStamp.fetch_add(1, std::memory_order_relaxed) + 1 : 0;
}

NiD3DHLSLPixelShader::~NiD3DHLSLPixelShader()
{
    SetConstantTable(nullptr);
}

bool NiD3DHLSLPixelShader::SetPixelShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int)
{
    // The count argument is ignored, as the register count comes from the constant table.
    return SetNamedConstant(false, m_pkConstantTable, m_uiTableStamp, pkEntry, pvData,
                            "NiD3DHLSLPixelShader::SetPixelShaderConstant");
}

bool NiD3DHLSLPixelShader::SetPixelShaderConstantArray(NiD3DConstantEntry* pkEntry, const void* pvData,
                                                       unsigned int uiCount, unsigned int uiStride,
                                                       const uint16_t* pusIndices)
{
    return SetNamedConstantArray(false, m_pkConstantTable, pkEntry, pvData, uiCount, uiStride, pusIndices,
                                 "NiD3DHLSLPixelShader::SetPixelShaderConstantArray");
}

void NiD3DHLSLPixelShader::DestroyRendererData()
{
    // The table goes together with the shader it describes. Until a new one is set, named writes
    // return false; the new table brings a new stamp, which makes each entry search again.
    SetConstantTable(nullptr);
    NiD3DPixelShader::DestroyRendererData();
}

NiD3DHLSLVertexShader::~NiD3DHLSLVertexShader()
{
    SetConstantTable(nullptr);
}

bool NiD3DHLSLVertexShader::SetVertexShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int)
{
    // As for HLSL pixel programs, the caller's count has no effect; only the register set differs.
    return SetNamedConstant(true, m_pkConstantTable, m_uiTableStamp, pkEntry, pvData,
                            "NiD3DHLSLVertexShader::SetVertexShaderConstant");
}

bool NiD3DHLSLVertexShader::SetVertexShaderConstantArray(NiD3DConstantEntry* pkEntry, const void* pvData,
                                                         unsigned int uiCount, unsigned int uiStride,
                                                         const uint16_t* pusIndices)
{
    // The true also matters for layout: bone matrices skip the transpose for vertex programs only.
    return SetNamedConstantArray(true, m_pkConstantTable, pkEntry, pvData, uiCount, uiStride, pusIndices,
                                 "NiD3DHLSLVertexShader::SetVertexShaderConstantArray");
}

void NiD3DHLSLVertexShader::DestroyRendererData()
{
    // Clearing the table first also sets its stamp to 0, so no remembered register is matched
    // before the program gets a new table.
    SetConstantTable(nullptr);
    NiD3DVertexShader::DestroyRendererData();
}
