#pragma once
// D3DX shaders: HLSL compilation, assembly, shader byte code helpers and constant tables.
//
// There is no HLSL compiler or assembler on this machine. Each compile and assembly has an
// outcome that a test may script (platform/testing/d3dx9.h); without a script:
//  - D3DXCompileShader* succeeds when the profile is a known one ("vs_1_1", "vs_2_0", "vs_2_a",
//    "vs_3_0", "ps_1_1" to "ps_1_4", "ps_2_0", "ps_2_a", "ps_2_b", "ps_3_0") and the source
//    defines a function of the entry point's name (else: E_FAIL with the reason in the error
//    buffer). The byte code is the profile's version token, a comment block with the constant
//    table, and the end token; "vs_2_a", "ps_2_a" and "ps_2_b" give version 2.1 ("2_x").
//    The constant table lists the source's top-level uniforms (globals that are not static):
//    scalars, vectors, matrices (float, half, double, int, bool, "matrix", "vector" and their
//    template forms), arrays of them and samplers. Explicit ": register(cN)" (or bN, iN, sN)
//    places are kept; the others get the lowest free registers of their set in declaration
//    order. float-like types go to the float registers, int to the integer registers, bool to
//    the boolean ones, samplers to sampler indices. A matrix takes one register per column
//    (per row with "row_major" or D3DXSHADER_PACKMATRIX_ROWMAJOR). Numeric initialisers become
//    the default values. Unlike a real compiler, nothing unused is left out.
//  - D3DXAssembleShader* succeeds when the text starts (after blanks and comments) with a
//    version instruction ("vs_2_0", "vs.1.1", "ps_1_4", ...); the byte code is that version
//    token, a comment block and the end token. There is no constant table.
// The error buffer, when one is made, holds NUL-terminated text.

#include <d3dx9core.h>
#include <d3dx9math.h>

typedef LPCSTR D3DXHANDLE;
typedef D3DXHANDLE* LPD3DXHANDLE;

// ---------------------------------------------------------------------------------------------
// Flags

#define D3DXSHADER_DEBUG (1 << 0)
#define D3DXSHADER_SKIPVALIDATION (1 << 1)
#define D3DXSHADER_SKIPOPTIMIZATION (1 << 2)
#define D3DXSHADER_PACKMATRIX_ROWMAJOR (1 << 3)
#define D3DXSHADER_PACKMATRIX_COLUMNMAJOR (1 << 4)
#define D3DXSHADER_PARTIALPRECISION (1 << 5)
#define D3DXSHADER_FORCE_VS_SOFTWARE_NOOPT (1 << 6)
#define D3DXSHADER_FORCE_PS_SOFTWARE_NOOPT (1 << 7)
#define D3DXSHADER_NO_PRESHADER (1 << 8)
#define D3DXSHADER_AVOID_FLOW_CONTROL (1 << 9)
#define D3DXSHADER_PREFER_FLOW_CONTROL (1 << 10)
#define D3DXSHADER_ENABLE_BACKWARDS_COMPATIBILITY (1 << 12)
#define D3DXSHADER_IEEE_STRICTNESS (1 << 13)
#define D3DXSHADER_USE_LEGACY_D3DX9_31_DLL (1 << 16)
#define D3DXSHADER_OPTIMIZATION_LEVEL0 (1 << 14)
#define D3DXSHADER_OPTIMIZATION_LEVEL1 0
#define D3DXSHADER_OPTIMIZATION_LEVEL2 ((1 << 14) | (1 << 15))
#define D3DXSHADER_OPTIMIZATION_LEVEL3 (1 << 15)

#define D3DXCONSTTABLE_LARGEADDRESSAWARE (1 << 17)

// ---------------------------------------------------------------------------------------------
// Preprocessor inputs (accepted and not used: nothing is preprocessed)

typedef struct _D3DXMACRO
{
    LPCSTR Name;
    LPCSTR Definition;
} D3DXMACRO, *LPD3DXMACRO;

typedef enum _D3DXINCLUDE_TYPE
{
    D3DXINC_LOCAL,
    D3DXINC_SYSTEM,
    D3DXINC_FORCE_DWORD = 0x7fffffff
} D3DXINCLUDE_TYPE;

struct ID3DXInclude
{
    virtual ~ID3DXInclude() = default;
    STDMETHOD(Open)
    (D3DXINCLUDE_TYPE IncludeType, LPCSTR pFileName, LPCVOID pParentData, LPCVOID* ppData, UINT* pBytes) PURE;
    STDMETHOD(Close)(LPCVOID pData) PURE;
};
typedef ID3DXInclude* LPD3DXINCLUDE;

// ---------------------------------------------------------------------------------------------
// Constant tables

typedef enum _D3DXREGISTER_SET
{
    D3DXRS_BOOL = 0,
    D3DXRS_INT4 = 1,
    D3DXRS_FLOAT4 = 2,
    D3DXRS_SAMPLER = 3,
    D3DXRS_FORCE_DWORD = 0x7fffffff
} D3DXREGISTER_SET;

typedef enum _D3DXPARAMETER_CLASS
{
    D3DXPC_SCALAR = 0,
    D3DXPC_VECTOR = 1,
    D3DXPC_MATRIX_ROWS = 2,
    D3DXPC_MATRIX_COLUMNS = 3,
    D3DXPC_OBJECT = 4,
    D3DXPC_STRUCT = 5,
    D3DXPC_FORCE_DWORD = 0x7fffffff
} D3DXPARAMETER_CLASS;

typedef enum _D3DXPARAMETER_TYPE
{
    D3DXPT_VOID = 0,
    D3DXPT_BOOL = 1,
    D3DXPT_INT = 2,
    D3DXPT_FLOAT = 3,
    D3DXPT_STRING = 4,
    D3DXPT_TEXTURE = 5,
    D3DXPT_TEXTURE1D = 6,
    D3DXPT_TEXTURE2D = 7,
    D3DXPT_TEXTURE3D = 8,
    D3DXPT_TEXTURECUBE = 9,
    D3DXPT_SAMPLER = 10,
    D3DXPT_SAMPLER1D = 11,
    D3DXPT_SAMPLER2D = 12,
    D3DXPT_SAMPLER3D = 13,
    D3DXPT_SAMPLERCUBE = 14,
    D3DXPT_PIXELSHADER = 15,
    D3DXPT_VERTEXSHADER = 16,
    D3DXPT_PIXELFRAGMENT = 17,
    D3DXPT_VERTEXFRAGMENT = 18,
    D3DXPT_UNSUPPORTED = 19,
    D3DXPT_FORCE_DWORD = 0x7fffffff
} D3DXPARAMETER_TYPE;

typedef struct _D3DXCONSTANTTABLE_DESC
{
    LPCSTR Creator;
    DWORD Version; // the shader's version token
    UINT Constants;
} D3DXCONSTANTTABLE_DESC, *LPD3DXCONSTANTTABLE_DESC;

typedef struct _D3DXCONSTANT_DESC
{
    LPCSTR Name;
    D3DXREGISTER_SET RegisterSet;
    UINT RegisterIndex;
    UINT RegisterCount;
    D3DXPARAMETER_CLASS Class;
    D3DXPARAMETER_TYPE Type;
    UINT Rows;
    UINT Columns;
    UINT Elements;
    UINT StructMembers;
    UINT Bytes;
    LPCVOID DefaultValue; // Bytes bytes of floats, ints or BOOLs, or null
} D3DXCONSTANT_DESC, *LPD3DXCONSTANT_DESC;

inline constexpr GUID IID_ID3DXConstantTable = {0x54616c76, 0x6478, 0x0002, {'T', 'a', 'l', 'v', 'd', '3', 'x', 2}};

// Handles are what GetConstant, GetConstantByName and GetConstantElement return; wherever a
// handle is taken, a constant's name ("name", or "name[i]" for an element) may stand instead.
//
// The setters write the device's constant registers of the table's shader kind (vertex or
// pixel, from the version token) in one call per constant, converting to the register set
// (floats, integers truncated, booleans as 0 or 1). The values fill the constant's elements in
// order, each element row by row; a matrix constant packed by columns gets its columns in
// consecutive registers (so SetMatrix writes the transpose of a row-packed matrix), one packed
// by rows its rows. Components a register has beyond the constant's are 0. Nothing is written
// past the constant's registers. Unknown handles and a null device: D3DERR_INVALIDCALL.
struct ID3DXConstantTable : public IUnknown
{
    // The table's own serialised form, as it sits in the byte code's comment block.
    STDMETHOD_(LPVOID, GetBufferPointer)() PURE;
    STDMETHOD_(DWORD, GetBufferSize)() PURE;

    STDMETHOD(GetDesc)(D3DXCONSTANTTABLE_DESC* pDesc) PURE;
    // *pCount holds the capacity of pConstantDesc on entry (pConstantDesc may be null to ask for
    // the count) and the number of descriptions on return (1 here).
    STDMETHOD(GetConstantDesc)(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pConstantDesc, UINT* pCount) PURE;
    // The sampler's index, or (UINT)-1 for a constant that is not a sampler.
    STDMETHOD_(UINT, GetSamplerIndex)(D3DXHANDLE hConstant) PURE;

    // Top-level constants only (a parent gives null): the index-th one, or the one named.
    STDMETHOD_(D3DXHANDLE, GetConstant)(D3DXHANDLE hConstant, UINT Index) PURE;
    STDMETHOD_(D3DXHANDLE, GetConstantByName)(D3DXHANDLE hConstant, LPCSTR pName) PURE;
    // Element Index of an array constant (its registers and a description with one element);
    // null past the last element.
    STDMETHOD_(D3DXHANDLE, GetConstantElement)(D3DXHANDLE hConstant, UINT Index) PURE;

    // Writes every constant that has default values.
    STDMETHOD(SetDefaults)(LPDIRECT3DDEVICE9 pDevice) PURE;
    // Raw values of the constant's type (4 bytes each), at most the constant's Bytes.
    STDMETHOD(SetValue)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, LPCVOID pData, UINT Bytes) PURE;
    STDMETHOD(SetBool)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, BOOL b) PURE;
    STDMETHOD(SetBoolArray)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const BOOL* pb, UINT Count) PURE;
    STDMETHOD(SetInt)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, INT n) PURE;
    STDMETHOD(SetIntArray)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const INT* pn, UINT Count) PURE;
    STDMETHOD(SetFloat)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, FLOAT f) PURE;
    STDMETHOD(SetFloatArray)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const FLOAT* pf, UINT Count) PURE;
    // A vector constant takes its columns from each vector; others take the four values in turn.
    STDMETHOD(SetVector)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXVECTOR4* pVector) PURE;
    STDMETHOD(SetVectorArray)
    (LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXVECTOR4* pVector, UINT Count) PURE;
    // A matrix constant of R rows and C columns takes the upper-left R x C of each matrix;
    // others take the sixteen values row by row.
    STDMETHOD(SetMatrix)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix) PURE;
    STDMETHOD(SetMatrixArray)
    (LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix, UINT Count) PURE;
    STDMETHOD(SetMatrixPointerArray)
    (LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX** ppMatrix, UINT Count) PURE;
    STDMETHOD(SetMatrixTranspose)(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix) PURE;
    STDMETHOD(SetMatrixTransposeArray)
    (LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix, UINT Count) PURE;
    STDMETHOD(SetMatrixTransposePointerArray)
    (LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX** ppMatrix, UINT Count) PURE;
};
typedef ID3DXConstantTable* LPD3DXCONSTANTTABLE;

// ---------------------------------------------------------------------------------------------
// Compiling and assembling

// pSrcData holds SrcDataLen bytes of HLSL. On success *ppShader holds the byte code and, when
// asked, *ppConstantTable its table; on failure both are null and *ppErrorMsgs (when asked)
// may hold the reason. pDefines and pInclude are accepted and not used.
HRESULT WINAPI D3DXCompileShader(LPCSTR pSrcData, UINT SrcDataLen, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                 LPCSTR pFunctionName, LPCSTR pProfile, DWORD Flags, LPD3DXBUFFER* ppShader,
                                 LPD3DXBUFFER* ppErrorMsgs, LPD3DXCONSTANTTABLE* ppConstantTable);
// A file that cannot be read: D3DXERR_INVALIDDATA, with no error buffer.
HRESULT WINAPI D3DXCompileShaderFromFileA(LPCSTR pSrcFile, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                          LPCSTR pFunctionName, LPCSTR pProfile, DWORD Flags, LPD3DXBUFFER* ppShader,
                                          LPD3DXBUFFER* ppErrorMsgs, LPD3DXCONSTANTTABLE* ppConstantTable);
HRESULT WINAPI D3DXCompileShaderFromFileW(LPCWSTR pSrcFile, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                          LPCSTR pFunctionName, LPCSTR pProfile, DWORD Flags, LPD3DXBUFFER* ppShader,
                                          LPD3DXBUFFER* ppErrorMsgs, LPD3DXCONSTANTTABLE* ppConstantTable);

HRESULT WINAPI D3DXAssembleShader(LPCSTR pSrcData, UINT SrcDataLen, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                  DWORD Flags, LPD3DXBUFFER* ppShader, LPD3DXBUFFER* ppErrorMsgs);
HRESULT WINAPI D3DXAssembleShaderFromFileA(LPCSTR pSrcFile, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                           DWORD Flags, LPD3DXBUFFER* ppShader, LPD3DXBUFFER* ppErrorMsgs);
HRESULT WINAPI D3DXAssembleShaderFromFileW(LPCWSTR pSrcFile, const D3DXMACRO* pDefines, LPD3DXINCLUDE pInclude,
                                           DWORD Flags, LPD3DXBUFFER* ppShader, LPD3DXBUFFER* ppErrorMsgs);

#define D3DXCompileShaderFromFile D3DXCompileShaderFromFileA
#define D3DXAssembleShaderFromFile D3DXAssembleShaderFromFileA

// ---------------------------------------------------------------------------------------------
// Byte code

// The table of byte code made by this layer's compiler (or scripted with a table);
// D3DXERR_INVALIDDATA for any other code.
HRESULT WINAPI D3DXGetShaderConstantTable(const DWORD* pFunction, LPD3DXCONSTANTTABLE* ppConstantTable);
HRESULT WINAPI D3DXGetShaderConstantTableEx(const DWORD* pFunction, DWORD Flags, LPD3DXCONSTANTTABLE* ppConstantTable);
// The version token; 0 for null.
DWORD WINAPI D3DXGetShaderVersion(const DWORD* pFunction);
// Bytes up to and including the end token; 0 for null or code without an end token.
UINT WINAPI D3DXGetShaderSize(const DWORD* pFunction);
// The data of the first comment block that starts with FourCC (the code after it), and its size
// in bytes. S_FALSE when there is none.
HRESULT WINAPI D3DXFindShaderComment(const DWORD* pFunction, DWORD FourCC, LPCVOID* ppData, UINT* pSizeInBytes);

// The best profile of the device, from its caps ("vs_2_0", "ps_1_4", ...; a test may name
// others, such as "ps_2_b"); null for a device without that kind of shader.
LPCSTR WINAPI D3DXGetVertexShaderProfile(LPDIRECT3DDEVICE9 pDevice);
LPCSTR WINAPI D3DXGetPixelShaderProfile(LPDIRECT3DDEVICE9 pDevice);
