// The DirectInput object: device creation, enumeration and the configuration dialog.

#include <dinput.h>

#include "platform/dinput/Device8.h"
#include "platform/dinput/Machine.h"

namespace plat::dinput {

namespace {

bool InClass(DWORD deviceClass, BYTE type)
{
    switch (deviceClass) {
    case DI8DEVCLASS_ALL:
        return true;
    case 2: // pointers
        return type == DI8DEVTYPE_MOUSE || type == DI8DEVTYPE_SCREENPOINTER;
    case 3: // keyboards
        return type == DI8DEVTYPE_KEYBOARD;
    case 4: // game controllers
        // Relies on the numeric order of the type constants: a game pad lies between the two ends,
        // while the supplemental type lies outside and is named separately.
        return (type >= DI8DEVTYPE_JOYSTICK && type <= DI8DEVTYPE_1STPERSON) || type == DI8DEVTYPE_SUPPLEMENTAL;
    default:
        return false;
    }
}

class DirectInput8 final : public IDirectInput8A
{
public:
    DirectInput8() { ++TheMachine().live; }
    ~DirectInput8() { --TheMachine().live; }
    DirectInput8(const DirectInput8&) = delete;
    DirectInput8& operator=(const DirectInput8&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObj) override
    {
        if (!ppvObj)
            return E_POINTER;
        *ppvObj = nullptr;
        if (riid != IID_IUnknown && riid != IID_IDirectInput8A)
            return E_NOINTERFACE;
        *ppvObj = this;
        // The returned pointer carries a reference of its own, which the caller must release.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* out, LPUNKNOWN outer) override
    {
        DeviceId id = -1;
        DeviceState* device = FindDevice(rguid, &id);
        Log("CreateDevice", id, {});
        if (!out)
            return DIERR_INVALIDPARAM;
        *out = nullptr;
        HRESULT result;
        // Injected results are looked up by device, so an unknown GUID skips them and fails below.
        if (device && TakeInjected(id, testing::dinput::Method::CreateDevice, result))
            return result;
        if (outer)
            return DIERR_INVALIDPARAM;
        // A device that is known but unplugged is refused just like an unknown one.
        if (!device || !device->attached)
            return DIERR_DEVICENOTREG;
        *out = new Device8(id);
        return DI_OK;
    }

    STDMETHODIMP EnumDevices(DWORD devType, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref, DWORD flags) override
    {
        Log("EnumDevices", -1, {static_cast<int64_t>(devType), static_cast<int64_t>(flags)});
        // Attaches newly plugged controllers first, so that this enumeration already lists them.
        TakeDesktopPads();
        Machine& machine = TheMachine();
        // A prepared failure works once. It is copied before the reset, which destroys the stored
        // value, and the next call goes on as normal.
        if (machine.failEnum) {
            HRESULT result = *machine.failEnum;
            machine.failEnum.reset();
            return result;
        }
        if (!callback)
            return DIERR_INVALIDPARAM;
        for (size_t i = 0; i < machine.devices.size(); ++i) {
            // The state is copied and the loop goes by index, since the callback may change the
            // device list. The size is read again on each pass, so a device added meanwhile is
            // visited too.
            const DeviceState device = machine.devices[i];
            // Without DIEDFL_ATTACHEDONLY, unplugged devices are reported as well.
            if ((!device.attached && (flags & DIEDFL_ATTACHEDONLY)) || !InClass(devType, device.model.type))
                continue;
            DIDEVICEINSTANCEA instance;
            FillInstance(static_cast<DeviceId>(i), device, instance);
            if (callback(&instance, ref) == DIENUM_STOP)
                break;
        }
        return DI_OK;
    }

    STDMETHODIMP EnumDevicesBySemantics(LPCSTR user, LPDIACTIONFORMATA format, LPDIENUMDEVICESBYSEMANTICSCBA callback,
                                        LPVOID ref, DWORD flags) override
    {
        Log("EnumDevicesBySemantics", -1, {user ? 1 : 0, static_cast<int64_t>(flags)});
        TakeDesktopPads();
        Machine& machine = TheMachine();
        if (FormatIsValid(format))
            RecordFormat("EnumDevicesBySemantics", -1, *format);
        if (machine.failSemantics) {
            HRESULT result = *machine.failSemantics;
            machine.failSemantics.reset();
            return result;
        }
        if (!callback || !FormatIsValid(format))
            return DIERR_INVALIDPARAM;
        // The ids are gathered beforehand because the callback is told how many devices are still
        // to come: with three attached it gets 2, 1 and 0.
        std::vector<DeviceId> attached;
        for (size_t i = 0; i < machine.devices.size(); ++i)
            if (machine.devices[i].attached)
                attached.push_back(static_cast<DeviceId>(i));
        for (size_t n = 0; n < attached.size(); ++n) {
            DIDEVICEINSTANCEA instance;
            FillInstance(attached[n], *FindDevice(attached[n]), instance);
            // The object is lent to the callback. A callback that wants to keep it must call
            // AddRef, or the Release below destroys it.
            auto* device = new Device8(attached[n]);
            BOOL go = callback(&instance, device, 0, static_cast<DWORD>(attached.size() - n - 1), ref);
            device->Release();
            if (go == DIENUM_STOP)
                break;
        }
        return DI_OK;
    }

    STDMETHODIMP ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSA params, DWORD flags,
                                  LPVOID) override
    {
        Log("ConfigureDevices", -1, {static_cast<int64_t>(flags)});
        if (!params || params->dwSize != sizeof(DICONFIGUREDEVICESPARAMSA) ||
            (params->dwcFormats > 0 && !params->lprgFormats))
            return DIERR_INVALIDPARAM;
        // Formats are recorded as they are checked, so those before an invalid one stay on record
        // although the call fails.
        for (DWORD i = 0; i < params->dwcFormats; ++i) {
            if (!FormatIsValid(&params->lprgFormats[i]))
                return DIERR_INVALIDPARAM;
            RecordFormat("ConfigureDevices", -1, params->lprgFormats[i]);
        }
        KeepNewest(TheMachine().configures);
        TheMachine().configures.push_back({flags, *params});
        // No dialog is shown: the call is noted and the machine's preset result returned.
        return TheMachine().configureResult;
    }

private:
    // The creator's reference, which DirectInput8Create hands to its caller.
    ULONG m_refs = 1;
};

} // namespace

} // namespace plat::dinput

HRESULT DirectInput8Create(HINSTANCE hinst, DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut, LPUNKNOWN punkOuter)
{
    using namespace plat::dinput;
    Log("DirectInput8Create", -1, {static_cast<int64_t>(dwVersion), hinst ? 1 : 0});
    if (!ppvOut)
        return DIERR_INVALIDPARAM;
    *ppvOut = nullptr;
    Machine& machine = TheMachine();
    // Comes after the output is cleared but before the other arguments are checked, so a prepared
    // failure wins over a wrong version and is used up by it.
    if (machine.failCreate) {
        HRESULT result = *machine.failCreate;
        machine.failCreate.reset();
        return result;
    }
    // The version must be exactly 0x0800; older and newer numbers are both refused, as is
    // aggregation.
    if (punkOuter || riidltf != IID_IDirectInput8A || dwVersion != 0x0800)
        return DIERR_INVALIDPARAM;
    if (!hinst)
        return DIERR_INVALIDPARAM;
    *ppvOut = static_cast<IDirectInput8A*>(new DirectInput8);
    return DI_OK;
}
