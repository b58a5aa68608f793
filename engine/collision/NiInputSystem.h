/*
 * Declares an abstract, reference-counted base class; a platform system completes it by
 * implementing CheckEnumerationStatus, the one pure virtual call. Settings arrive in a
 * CreateParams record, through Create and then Initialize, and the opened devices, renderer and
 * action map are held by reference handles. Action data takes another path: its records are raw
 * pointers in a queue, backed by a pool that the system owns. The walks over descriptions and over
 * queued data keep their position in the system itself, so each list supports one walk at a time.
 */
#pragma once
// The platform-neutral input system: the device descriptions found at creation, the opened
// keyboard, mouse and eight game-pad slots, an optional action map and the queue of action data.

#include "engine/collision/NiInputActionData.h"
#include "engine/collision/NiInputActionMap.h"
#include "engine/collision/NiInputDeviceDesc.h"
#include "engine/collision/NiInputGamePad.h"
#include "engine/collision/NiInputKeyboard.h"
#include "engine/collision/NiInputMouse.h"
#include "engine/collision/NiInputPool.h"
#include "engine/system/NiRenderer.h"

#include <deque>
#include <memory>
#include <vector>

// Result codes of the input system and its devices (0 is success).
inline constexpr unsigned int NIIERR_ACTIONMAP_UPDATE = 0x80000000;
// The codes are unsigned with the top bit set, so a test for a value below zero would never
// succeed; compare with 0 instead.
inline constexpr unsigned int NIIERR_NOTSUPPORTED = 0x80000001;
inline constexpr unsigned int NIIERR_INVALIDPARAMS = 0x80000002;
inline constexpr unsigned int NIIERR_CREATE_FAILED = 0x80000003;
inline constexpr unsigned int NIIERR_INVALIDDEVICE = 0x80000004;
inline constexpr unsigned int NIIERR_DEVICE_NOTFOUND = 0x80000005;
inline constexpr unsigned int NIIERR_DEVICELOST = 0x80000006;
inline constexpr unsigned int NIIERR_DEVICE_CREATE = 0x80000007;
inline constexpr unsigned int NIIERR_DEVICEINIT = 0x80000008;
inline constexpr unsigned int NIIERR_GENERIC = 0x80000009;
inline constexpr unsigned int NIIERR_GAMEPAD_LOST = 0x8000000a;
inline constexpr unsigned int NIIERR_GAMEPAD_SLOTS_FULL = 0x8000000b;
inline constexpr unsigned int NIIERR_ACTIONMAP_FAILED = 0x8000000c;
inline constexpr unsigned int NIIERR_OUTOFMEMORY = 0x8000000d;
inline constexpr unsigned int NIIERR_MAPPEDACTION_NOTFOUND = 0x8000000e;
inline constexpr unsigned int NIIERR_NO_ACTIONMAP = 0x8000000f;
// The numbering jumps from 0x8000000f to 0x80000011, and again from 0x80000014 to 0x80000030, so a
// code cannot be derived from its position in this list.
inline constexpr unsigned int NIIERR_MAP_GAMEPADS = 0x80000011;
inline constexpr unsigned int NIIERR_MAP_KEYBOARD = 0x80000012;
inline constexpr unsigned int NIIERR_MAP_MOUSE = 0x80000013;
inline constexpr unsigned int NIIERR_CONTROL_BOUND = 0x80000014;
// Both enumeration states are nonzero, so a plain test against 0 cannot tell a finished
// enumeration from one still running.
inline constexpr unsigned int NIIERR_ENUM_NOTCOMPLETE = 0x80000030;
inline constexpr unsigned int NIIERR_ENUM_COMPLETE = 0x80000031;

NI_DECLARE_HANDLE(NiInputSystem);

class NiInputSystem : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(NiInputSystem);

    // Sizes m_aspGamePads and bounds GetGamePad, so the valid slots are 0 to 7.
    static constexpr unsigned int MAX_GAMEPADS = 8;

    // Named here so that Create and Initialize can take a pointer to it; code that reads its
    // fields needs the definition that follows this class.
    class CreateParams;
    typedef NiRefHandle<CreateParams> CreateParamsPtr;

    // The only accepted parameters are NiDI8InputSystem::DI8CreateParams (or derived).
    static NiInputSystem* Create(CreateParams* pkParams);

    ~NiInputSystem() override;

    virtual NiInputDevice* OpenDevice(unsigned int uiType, unsigned int uiPort, unsigned int uiSlot);
    virtual unsigned int CloseDevice(NiInputDevice* pkDevice);
    virtual NiInputGamePad* OpenGamePad(NiInputDeviceDesc* pkDesc);
    virtual NiInputGamePad* OpenGamePad(unsigned int uiPort, unsigned int uiSlot);
    virtual NiInputMouse* OpenMouse();
    virtual NiInputKeyboard* OpenKeyboard();
    virtual unsigned int UpdateAllDevices();
    virtual unsigned int UpdateActionMaps();
    virtual NiInputActionMap* GetActionMap() const { return m_spActionMap; }
    virtual unsigned int SetActionMap(NiInputActionMap* pkMap);
    // Counts queued records; one taken from the pool but not yet queued is not included.
    virtual unsigned int GetActionDataCount() const { return static_cast<unsigned int>(m_kActionData.size()); }
    virtual NiInputActionData* PopActionData();
    // The First and Next pair takes no iterator, so a nested walk over the same queue would
    // disturb the outer one.
    virtual NiInputActionData* GetFirstActionData();
    virtual NiInputActionData* GetNextActionData();
    virtual void ReleaseAllActionData();
    // This and the other inline bodies returning 0 do nothing and report success, so a platform
    // without such a step need not override them.
    virtual unsigned int AcquireAllDevices() { return 0; }
    virtual unsigned int Reserved1() { return 0; }
    virtual unsigned int Reserved2() { return 0; }
    virtual unsigned int CheckEnumerationStatus() = 0;
    virtual unsigned int ConfigureDevices() { return 0; }
    virtual unsigned int Initialize(CreateParams* pkParams);
    virtual unsigned int Shutdown();
    virtual unsigned int AddDeviceDesc(NiInputDeviceDesc* pkDesc);
    virtual bool RemoveDeviceDesc(unsigned int uiPort, unsigned int uiSlot);
    virtual unsigned int GetDeviceDescCount() const { return static_cast<unsigned int>(m_kDescs.size()); }
    virtual NiInputDeviceDesc* GetFirstDeviceDesc();
    virtual NiInputDeviceDesc* GetNextDeviceDesc();
    virtual NiInputDeviceDesc* FindDeviceDesc(unsigned int uiPort, unsigned int uiSlot);

    // Binds the open devices' actions to the map.
    unsigned int UpdateMapping();
    unsigned int AddActionData(NiInputDevice* pkDevice, unsigned int uiAppData, unsigned int uiSequence, int iValue,
                               unsigned int uiContext);
    NiInputActionData* AllocateActionData();
    void FreeActionData(NiInputActionData* pkData);

    unsigned int GetLastError() const { return m_uiLastError; }
    NiInputKeyboard* GetKeyboard() const { return m_spKeyboard; }
    NiInputMouse* GetMouse() const { return m_spMouse; }
    NiInputGamePad* GetGamePad(unsigned int uiSlot) const
    {
        // The index is unsigned, so a negative argument turns into a huge value and gives null,
        // just as slot 8 does. The pointer carries no reference; a caller that keeps it needs its
        // own handle.
        return uiSlot < MAX_GAMEPADS ? m_aspGamePads[uiSlot].Get() : nullptr;
    }
    bool GetActionMapActive() const { return m_uiActionMapActive != 0; }
    unsigned int GetKeyboardFlags() const { return m_uiKeyboardFlags; }
    unsigned int GetMouseFlags() const { return m_uiMouseFlags; }
    int GetAxisLow() const { return m_iAxisLow; }
    int GetAxisHigh() const { return m_iAxisHigh; }
    NiRenderer* GetRenderer() const { return m_spRenderer; }
    // The system keeps ownership through its unique_ptr, so callers must not delete the pool or
    // use it after the system is gone.
    NiInputPool<NiInputActionData>* GetActionDataPool() const { return m_pkDataPool.get(); }

protected:
    NiInputSystem();
    unsigned int MapKeyboardActions();
    unsigned int MapMouseActions();
    unsigned int MapGamePadActions(NiInputGamePad* pkPad);
    // The keyboard's and mouse's binding: the device, its semantic class and the action's
    // modifiers for that class.
    unsigned int MapDeviceActions(NiInputDevice* pkDevice, unsigned int uiClass,
                                  unsigned int NiInputAction::*puiModifiers);
    void ClearAllMappedActions();

    unsigned int m_uiLastError = 0;
    NiRendererPtr m_spRenderer;
    unsigned int m_uiActionMapActive = 0;
    unsigned int m_uiKeyboardFlags = 0;
    unsigned int m_uiMouseFlags = 0;
    unsigned int m_uiReserved = 0;
    // The default axis range is symmetric, -100 to 100, and matches the default in CreateParams.
    int m_iAxisLow = -100;
    int m_iAxisHigh = 100;
    bool m_bEnumerated = false;
    std::vector<NiInputDeviceDescPtr> m_kDescs;
    size_t m_stDescCursor = 0;
    NiInputKeyboardPtr m_spKeyboard;
    NiInputMousePtr m_spMouse;
    NiInputGamePadPtr m_aspGamePads[MAX_GAMEPADS];
    NiInputActionMapPtr m_spActionMap;
    // Raw pointers: clearing or destroying the deque releases no record, so each one has to be
    // given back separately.
    std::deque<NiInputActionData*> m_kActionData;
    size_t m_stDataCursor = 0;
    // Declared after the queue and therefore destroyed before it; the deque's destructor does not
    // dereference the pointers it still holds.
    std::unique_ptr<NiInputPool<NiInputActionData>> m_pkDataPool;
};

class NiInputSystem::CreateParams : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(CreateParams);

    CreateParams() = default;

    NiInputActionMapPtr m_spActionMap;
    unsigned int m_uiKeyboardFlags = 0;
    unsigned int m_uiMouseFlags = 0;
    // Starts at 8, whereas the system's field of the same name starts at 0, so a system that never
    // received parameters differs here from one given default ones.
    unsigned int m_uiReserved = 8;
    int m_iAxisLow = -100;
    int m_iAxisHigh = 100;
    NiRendererPtr m_spRenderer;
};
