#pragma once
// The automation types that the web-browser control's interface takes: wide strings (BSTR),
// VARIANT_BOOL, one-dimensional byte arrays (a form's post data) and VARIANT for the optional
// arguments.

#include <unknwn.h>
#include <windows.h>

typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;
typedef const OLECHAR* LPCOLESTR;

typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

typedef unsigned short VARTYPE;
#define VT_EMPTY 0
#define VT_I4 3
#define VT_BSTR 8
#define VT_BOOL 11
#define VT_UI1 17
#define VT_ARRAY 0x2000

// A one-dimensional array of elements of one size, its data in one block.
typedef struct tagSAFEARRAYBOUND
{
    ULONG cElements;
    LONG lLbound;
} SAFEARRAYBOUND;

typedef struct tagSAFEARRAY
{
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
} SAFEARRAY;

// Only the kinds above are used (VT_ARRAY | VT_UI1 for post data); an empty VARIANT is an absent
// optional argument.
typedef struct tagVARIANT
{
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONG lVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        SAFEARRAY* parray;
    };
} VARIANT;

// A string with its length kept before it and a terminator after it; null for a null text.
BSTR SysAllocString(const OLECHAR* psz);
// Frees a string from SysAllocString; null does nothing.
void SysFreeString(BSTR bstrString);
// The length in characters; 0 for null.
UINT SysStringLen(BSTR pbstr);

// VT_EMPTY.
void VariantInit(VARIANT* pvarg);
// Frees what the VARIANT owns (its string or array) and makes it VT_EMPTY.
HRESULT VariantClear(VARIANT* pvarg);

// A one-dimensional array of cElements zeroed elements of the type (VT_UI1 only); null otherwise
// or without memory.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// The data block, with the array locked until SafeArrayUnaccessData.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000DL)
// Frees the array; E_INVALIDARG for null, DISP_E_ARRAYISLOCKED while locked.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
