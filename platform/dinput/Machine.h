#pragma once
// The stand-in's machine: the attached devices, what tests queued for them, the injected
// results and the call log.

#include <dinput.h>

#include "platform/testing/dinput.h"

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace plat::dinput {

using testing::dinput::DeviceId;
using testing::dinput::DeviceSpec;
using testing::dinput::Method;

struct DeviceState
{
    DeviceSpec model;
    bool attached = true;
    GUID guid{};
    std::map<Method, std::deque<HRESULT>> injected;
    std::deque<std::array<BYTE, 256>> keyQueue;
    std::array<BYTE, 256> lastKeys{};
    std::deque<DIDEVICEOBJECTDATA> buffer;
    DWORD bufferSize = 0;
    bool overflow = false;
    int acquiredObjects = 0;
    // The action map's semantics in the format's order, and its axes' range (SetActionMap).
    std::vector<DWORD> semantics;
    LONG axisMin = 0;
    LONG axisMax = 0;
};

// A game controller of the desktop attached as a pad: its device, and the triggers and pad directions held.
struct DesktopPad
{
    DeviceId device = -1;
    bool triggers[2] = {};
    unsigned directions = 0; // up, down, left, right
};

struct Machine
{
    std::vector<DeviceState> devices;
    std::vector<testing::dinput::Call> calls;
    std::vector<testing::dinput::RecordedFormat> formats;
    std::vector<testing::dinput::RecordedConfigure> configures;
    std::optional<HRESULT> failCreate, failEnum, failSemantics;
    HRESULT configureResult = DI_OK;
    int live = 0;
    DWORD sequence = 0;
    DeviceId keyboard = -1, mouse = -1;
    std::map<int, DesktopPad> desktopPads; // by SDL's instance id
};

// A long run keeps the newest records only: when a record list is full, its oldest half goes.
inline constexpr size_t kKeptRecords = 4096;
template <typename T> void KeepNewest(std::vector<T>& records)
{
    if (records.size() >= kKeptRecords)
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kKeptRecords / 2));
}

Machine& TheMachine();
// Null for an unknown id.
DeviceState* FindDevice(DeviceId device);
DeviceState* FindDevice(REFGUID guid, DeviceId* id);
// Takes the next injected result of the call on the device, if there is one.
bool TakeInjected(DeviceId device, Method method, HRESULT& result);
void Log(const char* method, DeviceId device, std::vector<int64_t> args);
// False when the format's sizes are not this build's.
bool FormatIsValid(const DIACTIONFORMATA* format);
void RecordFormat(const char* method, DeviceId device, const DIACTIONFORMATA& format);
void FillInstance(DeviceId id, const DeviceState& device, DIDEVICEINSTANCEA& instance);
// The desktop's game controllers (where real windows are shown) attached, detached and their elements queued.
void TakeDesktopPads();

// Appends a buffered element, dropping the oldest beyond the buffer size.
void PushElement(DeviceState& device, DWORD offset, DWORD data, UINT_PTR appData);

} // namespace plat::dinput
