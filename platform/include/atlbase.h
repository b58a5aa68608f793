#pragma once
// ATL's module object: set up with the program's instance before any control is hosted and
// torn down after.

#include <unknwn.h>
#include <windows.h>

struct _ATL_OBJMAP_ENTRY;

class CComModule
{
public:
    // S_OK; the instance is kept (null: the program's own).
    HRESULT Init(_ATL_OBJMAP_ENTRY* pObjMap, HINSTANCE hInstance, const GUID* pLibID = nullptr);
    void Term();
    HINSTANCE GetModuleInstance() const { return m_hInst; }

private:
    HINSTANCE m_hInst = nullptr;
};
