#pragma once
// The automation types that the web-browser control's interface takes: wide strings (BSTR),
// VARIANT_BOOL and VARIANT for the optional arguments.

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

// Only the kinds above are used; an empty VARIANT is an absent optional argument.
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
