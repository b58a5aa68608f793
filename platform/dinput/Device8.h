/*
 * Keeps what belongs to one opening of a device (references, format, level, acquisition and action
 * values), while the input itself stays in the DeviceState that the id leads to. Objects opened on
 * the same device thus share its buffer but are acquired and lost separately.
 */
#pragma once
// A DirectInput device object: one opened view of an attached device.

#include "platform/dinput/Machine.h"

namespace plat::dinput {

class Device8 final : public IDirectInputDevice8A
{
public:
    explicit Device8(DeviceId device);
    ~Device8();
    Device8(const Device8&) = delete;
    Device8& operator=(const Device8&) = delete;

    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObj) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;

    STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT lpdf) override;
    STDMETHOD(SetCooperativeLevel)(HWND hwnd, DWORD dwFlags) override;
    STDMETHOD(SetProperty)(REFGUID rguidProp, LPCDIPROPHEADER pdiph) override;
    STDMETHOD(Acquire)() override;
    STDMETHOD(Unacquire)() override;
    STDMETHOD(Poll)() override;
    STDMETHOD(GetDeviceState)(DWORD cbData, LPVOID lpvData) override;
    STDMETHOD(GetDeviceData)(DWORD cbObjectData, LPDIDEVICEOBJECTDATA rgdod, LPDWORD pdwInOut, DWORD dwFlags) override;
    STDMETHOD(EnumObjects)(LPDIENUMDEVICEOBJECTSCALLBACKA lpCallback, LPVOID pvRef, DWORD dwFlags) override;
    STDMETHOD(BuildActionMap)(LPDIACTIONFORMATA lpdiaf, LPCSTR lpszUserName, DWORD dwFlags) override;
    STDMETHOD(SetActionMap)(LPDIACTIONFORMATA lpdiaf, LPCSTR lpszUserName, DWORD dwFlags) override;

private:
    // DI_OK while the object may read; the reason it may not otherwise. Notices the program
    // leaving the foreground.
    HRESULT ReadableState();
    // Changes to m_acquired go through here, to keep the device's count right.
    void SetAcquired(bool acquired);

    // Starts at 1: whoever creates the object owns that reference.
    ULONG m_refs = 1;
    DeviceId m_device;
    // Points at one of the two global formats, or is null.
    const DIDATAFORMAT* m_format = nullptr;
    DWORD m_level = 0;
    bool m_acquired = false;
    // Set together with giving up the acquisition, so never true while m_acquired is.
    bool m_lost = false;
    bool m_actionMap = false;
    // Indexed by action, in the order of the last map set.
    std::vector<UINT_PTR> m_appData;
};

} // namespace plat::dinput
