/*
 * Checks each call on an opened input device against the object's own state, then reads or changes
 * the DeviceState found by its id, which other objects opened on that device share. Many calls
 * first log themselves and then let TakeInjected supply a result in place of the normal work. A
 * caller sets a data format or an action map, acquires the device and then reads it. ReadableState
 * stands before the reads and turns a lost foreground or an unplugged device into a lost state,
 * which lasts until Acquire succeeds again.
 */
#include "platform/dinput/Device8.h"

#include "platform/windowing/WindowSystem.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace plat::dinput {

namespace {

// The axes of c_dfDIMouse2; its object count of 3 must match this array.
const DIOBJECTDATAFORMAT kMouseObjects[] = {
    {&GUID_XAxis, DIMOFS_X, 0, 0},
    {&GUID_YAxis, DIMOFS_Y, 0, 0},
    {&GUID_ZAxis, DIMOFS_Z, 0, 0},
};

bool ProgramInForeground()
{
    return GetForegroundWindow() != nullptr;
}

// The number goes into the log and also decides support: SetProperty refuses a property that gives
// 0.
int64_t PropertyNumber(REFGUID property)
{
    if (property == DIPROP_BUFFERSIZE)
        return 1;
    if (property == DIPROP_DEADZONE)
        return 5;
    return 0;
}

} // namespace

Device8::Device8(DeviceId device) : m_device(device)
{
    // The DirectInput object counts itself in the same total, so live covers both kinds of object.
    ++TheMachine().live;
}

Device8::~Device8()
{
    // An object destroyed while acquired must still give back its share of the device's
    // acquiredObjects count.
    SetAcquired(false);
    --TheMachine().live;
}

STDMETHODIMP Device8::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid != IID_IUnknown)
        return E_NOINTERFACE;
    *ppvObj = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) Device8::AddRef()
{
    return ++m_refs;
}

STDMETHODIMP_(ULONG) Device8::Release()
{
    // The count is copied first because the members are gone after delete this.
    ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

// Touches the shared count only on a real change, so repeated calls can't count one object twice.
// Two objects holding the same device make it 2.
void Device8::SetAcquired(bool acquired)
{
    if (acquired == m_acquired)
        return;
    m_acquired = acquired;
    if (DeviceState* state = FindDevice(m_device))
        state->acquiredObjects += acquired ? 1 : -1;
}

STDMETHODIMP Device8::SetDataFormat(LPCDIDATAFORMAT lpdf)
{
    Log("SetDataFormat", m_device, {lpdf == &c_dfDIKeyboard ? 0 : lpdf == &c_dfDIMouse2 ? 1 : -1});
    HRESULT result;
    if (TakeInjected(m_device, Method::SetDataFormat, result))
        return result;
    // Formats are told apart by address, not contents: a copy of c_dfDIKeyboard is refused.
    // GetDeviceState relies on the same comparison.
    if (lpdf != &c_dfDIKeyboard && lpdf != &c_dfDIMouse2)
        return DIERR_INVALIDPARAM;
    if (m_acquired)
        return DIERR_ACQUIRED;
    m_format = lpdf;
    return DI_OK;
}

STDMETHODIMP Device8::SetCooperativeLevel(HWND hwnd, DWORD dwFlags)
{
    Log("SetCooperativeLevel", m_device, {static_cast<int64_t>(dwFlags)});
    HRESULT result;
    if (TakeInjected(m_device, Method::SetCooperativeLevel, result))
        return result;
    // Exactly one flag of each pair is required. DISCL_NONEXCLUSIVE with DISCL_FOREGROUND passes;
    // DISCL_FOREGROUND alone fails for want of an exclusivity flag.
    const DWORD exclusivity = dwFlags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const DWORD place = dwFlags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    if (!hwnd || !IsWindow(hwnd) || exclusivity == 0 || exclusivity == (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE) ||
        place == 0 || place == (DISCL_FOREGROUND | DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    m_level = dwFlags;
    return DI_OK;
}

STDMETHODIMP Device8::SetProperty(REFGUID rguidProp, LPCDIPROPHEADER pdiph)
{
    const auto* value = reinterpret_cast<const DIPROPDWORD*>(pdiph);
    Log("SetProperty", m_device,
        {PropertyNumber(rguidProp), pdiph ? static_cast<int64_t>(value->dwData) : -1,
         pdiph ? static_cast<int64_t>(pdiph->dwHow) : -1, pdiph ? static_cast<int64_t>(pdiph->dwObj) : -1});
    HRESULT result;
    if (TakeInjected(m_device, Method::SetProperty, result))
        return result;
    if (!pdiph || pdiph->dwSize != sizeof(DIPROPDWORD) || pdiph->dwHeaderSize != sizeof(DIPROPHEADER) ||
        pdiph->dwHow != DIPH_DEVICE || pdiph->dwObj != 0 || PropertyNumber(rguidProp) == 0)
        return DIERR_INVALIDPARAM;
    // The limit is inclusive: 10000 is accepted and 10001 refused.
    if (rguidProp == DIPROP_DEADZONE && value->dwData > 10000)
        return DIERR_INVALIDPARAM;
    // The size belongs to the device, so it applies to every object opened on it, though only this
    // object's own acquisition blocks the change.
    if (rguidProp == DIPROP_BUFFERSIZE) {
        if (m_acquired)
            return DIERR_ACQUIRED;
        if (DeviceState* state = FindDevice(m_device))
            state->bufferSize = value->dwData;
    }
    return DI_OK;
}

STDMETHODIMP Device8::Acquire()
{
    Log("Acquire", m_device, {});
    HRESULT result;
    if (TakeInjected(m_device, Method::Acquire, result))
        return result;
    // The device is tested before the no-effect case, so an object that still counts as acquired
    // learns here that its device was unplugged.
    DeviceState* state = FindDevice(m_device);
    if (!state || !state->attached)
        return DIERR_UNPLUGGED;
    if (!m_format && !m_actionMap)
        return DIERR_INVALIDPARAM;
    // The level starts at 0, so without a call to SetCooperativeLevel the foreground isn't tested.
    if ((m_level & DISCL_FOREGROUND) && !ProgramInForeground())
        return DIERR_OTHERAPPHASPRIO;
    if (m_acquired && !m_lost)
        return DI_NOEFFECT;
    SetAcquired(true);
    m_lost = false;
    return DI_OK;
}

STDMETHODIMP Device8::Unacquire()
{
    Log("Unacquire", m_device, {});
    // A lost object is no longer acquired, so it ends here and stays lost.
    if (!m_acquired)
        return DI_NOEFFECT;
    SetAcquired(false);
    m_lost = false;
    return DI_OK;
}

HRESULT Device8::ReadableState()
{
    DeviceState* state = FindDevice(m_device);
    // Loss is noticed only when a read or poll comes by, not when it happens. A foreground object
    // whose program is in the background gives up its acquisition here.
    if (m_acquired && (!state || !state->attached || ((m_level & DISCL_FOREGROUND) && !ProgramInForeground()))) {
        SetAcquired(false);
        m_lost = true;
    }
    // The reason is worked out anew on each call: a lost object reports DIERR_UNPLUGGED while its
    // device is detached and DIERR_INPUTLOST once it is back.
    if (m_lost)
        return state && !state->attached ? DIERR_UNPLUGGED : DIERR_INPUTLOST;
    return m_acquired ? DI_OK : DIERR_NOTACQUIRED;
}

STDMETHODIMP Device8::Poll()
{
    Log("Poll", m_device, {});
    HRESULT result;
    if (TakeInjected(m_device, Method::Poll, result))
        return result;
    result = ReadableState();
    return result == DI_OK ? DI_NOEFFECT : result;
}

STDMETHODIMP Device8::GetDeviceState(DWORD cbData, LPVOID lpvData)
{
    Log("GetDeviceState", m_device, {static_cast<int64_t>(cbData)});
    HRESULT result;
    if (TakeInjected(m_device, Method::GetDeviceState, result))
        return result;
    // An object with only an action map gets size 0 and is refused; its input comes through
    // GetDeviceData.
    const DWORD size = m_format == &c_dfDIKeyboard ? 256 : m_format == &c_dfDIMouse2 ? sizeof(DIMOUSESTATE2) : 0;
    if (!lpvData || size == 0 || cbData != size)
        return DIERR_INVALIDPARAM;
    result = ReadableState();
    if (result != DI_OK)
        return result;
    // ReadableState gives DI_OK only when the device was found, so the pointer can't be null here.
    DeviceState& state = *FindDevice(m_device);
    if (m_format == &c_dfDIKeyboard) {
        // Each call uses up one queued snapshot. With two queued, the third call repeats the
        // second, so keys stay as they last were.
        if (!state.keyQueue.empty()) {
            state.lastKeys = state.keyQueue.front();
            state.keyQueue.pop_front();
        }
        std::memcpy(lpvData, state.lastKeys.data(), 256);
        // A headless run's input script, and the desktop's keyboard where real windows are shown, press the default
        // keyboard's keys.
        if (m_device == testing::dinput::DefaultKeyboard()) {
            // The scripted keys go into the caller's buffer and not into lastKeys, so they don't
            // linger in later reads.
            plat::WindowSystem& windows = plat::WindowSystem::Instance();
            std::lock_guard<std::mutex> guard(windows.lock);
            windows.AddScriptedKeys(static_cast<BYTE*>(lpvData));
        }
    } else {
        std::memset(lpvData, 0, cbData);
    }
    return DI_OK;
}

STDMETHODIMP Device8::GetDeviceData(DWORD cbObjectData, LPDIDEVICEOBJECTDATA rgdod, LPDWORD pdwInOut, DWORD dwFlags)
{
    Log("GetDeviceData", m_device,
        {static_cast<int64_t>(cbObjectData), rgdod ? 1 : 0, pdwInOut ? static_cast<int64_t>(*pdwInOut) : -1});
    HRESULT result;
    if (TakeInjected(m_device, Method::GetDeviceData, result)) {
        // A caller that ignores the result still sees no elements instead of its own old count.
        if (pdwInOut)
            *pdwInOut = 0;
        return result;
    }
    if (cbObjectData != sizeof(DIDEVICEOBJECTDATA) || !pdwInOut || dwFlags != 0 || (!m_format && !m_actionMap))
        return DIERR_INVALIDPARAM;
    // A null array is allowed only with INFINITE, which empties the buffer and reports how many
    // elements were dropped.
    if (!rgdod && *pdwInOut != INFINITE)
        return DIERR_INVALIDPARAM;
    result = ReadableState();
    if (result != DI_OK) {
        *pdwInOut = 0;
        return result;
    }
    // Takes in waiting controller input first, so that this same read can return it. It may also
    // attach a pad, so the device is looked up afterwards.
    TakeDesktopPads();
    DeviceState& state = *FindDevice(m_device);
    // The desktop's mouse moves the default mouse while real windows are shown.
    if (m_device == testing::dinput::DefaultMouse()) {
        std::vector<plat::DesktopInput::MouseElement> elements;
        {
            // The window lock is held only while the elements are taken; they are pushed after it
            // is released.
            plat::WindowSystem& windows = plat::WindowSystem::Instance();
            std::lock_guard<std::mutex> guard(windows.lock);
            elements = windows.TakeDesktopMouse();
        }
        for (const plat::DesktopInput::MouseElement& element : elements)
            PushElement(state, element.offset, element.data, 0);
    }
    // Asking for 16 with 5 buffered gives 5; whatever doesn't fit stays for the next call.
    const size_t count = std::min<size_t>(*pdwInOut, state.buffer.size());
    for (size_t i = 0; i < count; ++i) {
        DIDEVICEOBJECTDATA element = state.buffer.front();
        state.buffer.pop_front();
        // Under an action map a buffered element carries the action's index, which is swapped here
        // for this object's own value: index 2 becomes m_appData[2].
        if (m_actionMap && element.uAppData < m_appData.size())
            element.uAppData = m_appData[element.uAppData];
        if (rgdod)
            rgdod[i] = element;
    }
    *pdwInOut = static_cast<DWORD>(count);
    // Overflow is reported once and then cleared. The elements are delivered all the same, as
    // DI_BUFFEROVERFLOW is a success code.
    const bool overflow = state.overflow;
    state.overflow = false;
    return overflow ? DI_BUFFEROVERFLOW : DI_OK;
}

STDMETHODIMP Device8::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA lpCallback, LPVOID pvRef, DWORD dwFlags)
{
    Log("EnumObjects", m_device, {static_cast<int64_t>(dwFlags)});
    DeviceState* state = FindDevice(m_device);
    if (!lpCallback || !state)
        return DIERR_INVALIDPARAM;
    // Walks a copy, so the callback may change the device without upsetting the loop.
    const std::vector<testing::dinput::ObjectSpec> objects = state->model.objects;
    DWORD offset = 0;
    for (const auto& object : objects) {
        DIDEVICEOBJECTINSTANCEA instance{};
        instance.dwSize = sizeof(instance);
        instance.guidType = object.type;
        instance.dwOfs = offset;
        offset += 4;
        instance.dwType = object.typeId;
        // The structure starts zeroed, so a name cut at the limit still ends in a zero.
        std::strncpy(instance.tszName, object.name.c_str(), MAX_PATH_DI - 1);
        if (lpCallback(&instance, pvRef) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

STDMETHODIMP Device8::BuildActionMap(LPDIACTIONFORMATA lpdiaf, LPCSTR lpszUserName, DWORD dwFlags)
{
    Log("BuildActionMap", m_device, {lpszUserName ? 1 : 0, static_cast<int64_t>(dwFlags)});
    // Recorded before any injected failure, so refused calls leave a record too. Past the checks,
    // this call changes nothing on the device.
    if (FormatIsValid(lpdiaf))
        RecordFormat("BuildActionMap", m_device, *lpdiaf);
    HRESULT result;
    if (TakeInjected(m_device, Method::BuildActionMap, result))
        return result;
    DeviceState* state = FindDevice(m_device);
    if (!FormatIsValid(lpdiaf) || !state || state->model.refusesActionMap)
        return DIERR_INVALIDPARAM;
    return DI_OK;
}

STDMETHODIMP Device8::SetActionMap(LPDIACTIONFORMATA lpdiaf, LPCSTR lpszUserName, DWORD dwFlags)
{
    Log("SetActionMap", m_device, {lpszUserName ? 1 : 0, static_cast<int64_t>(dwFlags)});
    if (FormatIsValid(lpdiaf))
        RecordFormat("SetActionMap", m_device, *lpdiaf);
    HRESULT result;
    if (TakeInjected(m_device, Method::SetActionMap, result))
        return result;
    DeviceState* state = FindDevice(m_device);
    if (!FormatIsValid(lpdiaf) || !state || state->model.refusesActionMap)
        return DIERR_INVALIDPARAM;
    if (m_acquired)
        return DIERR_ACQUIRED;
    // From here on Acquire and GetDeviceData work without a data format.
    m_actionMap = true;
    m_appData.clear();
    state->semantics.clear();
    // Both lists are filled in step, so one index means the same action in each. The semantics
    // belong to the device: a later map set through another object replaces them, while each
    // object keeps its own m_appData.
    for (DWORD i = 0; i < lpdiaf->dwNumActions; ++i) {
        m_appData.push_back(lpdiaf->rgoAction[i].uAppData);
        state->semantics.push_back(lpdiaf->rgoAction[i].dwSemantic);
    }
    // Pad sticks are scaled to this range: with -1000 to 1000, a centred stick gives 0 and a value
    // of 32767 gives 1000.
    state->axisMin = lpdiaf->lAxisMin;
    state->axisMax = lpdiaf->lAxisMax;
    state->bufferSize = lpdiaf->dwBufferSize;
    return DI_OK;
}

} // namespace plat::dinput

const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), 0, 256, 0, nullptr};
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT),       sizeof(DIOBJECTDATAFORMAT), 2, sizeof(DIMOUSESTATE2), 3,
                                   plat::dinput::kMouseObjects};
