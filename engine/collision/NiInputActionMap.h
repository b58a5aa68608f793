#pragma once
// The application's actions: the system binds each to a control of an open device.

#include "engine/collision/NiInputAction.h"
#include "engine/collision/NiInputPool.h"
#include "engine/system/NiRefHandle.h"

#include <dinput.h>

#include <vector>

NI_DECLARE_HANDLE(NiInputActionMap);

class NiInputActionMap : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(NiInputActionMap);

    NiInputActionMap();
    NiInputActionMap(const char* pcName, const GUID* pkGuid);
    ~NiInputActionMap() override;

    // Null (last error 0x8000000d) when the pool has no action to give.
    NiInputAction* AddAction(const char* pcName, unsigned int uiAppData, unsigned int uiSemantic, unsigned int uiFlags,
                             unsigned int uiDeviceID, int iRangeLow, int iRangeHigh, unsigned int uiContext,
                             unsigned int uiKeyboardModifiers, unsigned int uiMouseModifiers,
                             unsigned int uiGamePadModifiers);
    NiInputAction* GetAction(unsigned int uiIndex) const;
    unsigned int GetSize() const { return static_cast<unsigned int>(m_kActions.size()); }
    unsigned int GetCount() const { return m_usCount; }
    const char* GetName() const { return m_pcName; }
    const GUID* GetGuid() const { return m_pkGuid; }
    unsigned int GetLastError() const { return m_uiLastError; }

    // The program-wide pool actions come from; the input system's destructor destroys it.
    static NiInputPool<NiInputAction>* GetActionPool();
    static void DestroyActionPool();

private:
    char* m_pcName = nullptr;
    const GUID* m_pkGuid = nullptr;
    unsigned int m_uiLastError = 0;
    std::vector<NiInputAction*> m_kActions;
    unsigned short m_usCount = 0;
    unsigned short m_usGrowBy = 8;
};
