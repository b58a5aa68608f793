#pragma once
// Steering and inspection of the DirectInput 8 stand-in (platform/dinput) for tests.
//
// One machine per process. ResetInput() brings back the default machine: one keyboard and one
// mouse attached, fed nothing, no game pad, no injected result, an empty call log. A device is
// named by the id that Attach returns; the default keyboard and mouse are DefaultKeyboard() and
// DefaultMouse().
//
// A device gives state or data only while acquired. A device with DISCL_FOREGROUND cannot be
// acquired while the program is in the background (GetForegroundWindow of the window area is
// null: DIERR_OTHERAPPHASPRIO), and loses its acquisition when the program goes to the
// background: the next read answers DIERR_INPUTLOST. A detached device answers DIERR_UNPLUGGED
// to Acquire, Poll and reads until it is attached again.

#include <dinput.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::testing::dinput {

using DeviceId = int;

struct ObjectSpec
{
    GUID type;        // GUID_XAxis, GUID_Button, GUID_POV, GUID_Key, ...
    std::string name; // at most 259 characters are kept
    DWORD typeId = 0; // dwType
};

struct DeviceSpec
{
    BYTE type = DI8DEVTYPE_GAMEPAD; // the low byte of dwDevType
    std::string productName;
    std::string instanceName;
    std::vector<ObjectSpec> objects;
    // BuildActionMap fails (DIERR_INVALIDPARAM) for this device.
    bool refusesActionMap = false;
};

// The calls that take injected results.
enum class Method
{
    CreateDevice,
    SetDataFormat,
    SetCooperativeLevel,
    SetProperty,
    Acquire,
    Poll,
    GetDeviceState,
    GetDeviceData,
    BuildActionMap,
    SetActionMap,
};

void ResetInput();
// An empty machine (no keyboard, no mouse) for tests that build their own device set.
void DetachAll();

DeviceId Attach(const DeviceSpec& model);
DeviceId DefaultKeyboard();
DeviceId DefaultMouse();
// Unplugs the device (it stays known and keeps its id) and plugs it in again.
void Detach(DeviceId device);
void Reattach(DeviceId device);
// The instance GUID that enumeration reports for the device.
GUID InstanceGuid(DeviceId device);

// The next results of a call on the device (CreateDevice: of CreateDevice for its GUID), one per
// call, in order; the call then does nothing else.
void InjectResult(DeviceId device, Method method, HRESULT result, int count = 1);
// DirectInput8Create, EnumDevices and EnumDevicesBySemantics answer this once each.
void FailCreate(HRESULT result);
void FailEnumDevices(HRESULT result);
void FailEnumBySemantics(HRESULT result);
// What ConfigureDevices answers (default DI_OK).
void SetConfigureResult(HRESULT result);

// Keyboard: the 256-byte state of the next reads; each read takes the oldest queued state, and
// the last one taken stays.
void QueueKeyboardState(DeviceId device, const std::array<BYTE, 256>& state);
// Sets or clears one DIK value in a fresh state queued after the current one.
void PressKey(DeviceId device, BYTE dik);
void ReleaseKey(DeviceId device, BYTE dik);

// Mouse: buffered elements (offset DIMOFS_X, _Y, _Z or DIMOFS_BUTTON0 + b). Relative motion of
// zero is not queued. More elements than the buffer size since the last read lose the oldest,
// and the next read answers DI_BUFFEROVERFLOW.
void QueueMouseMove(DeviceId device, LONG dx, LONG dy, LONG wheel = 0);
void QueueMouseButton(DeviceId device, int button, bool down);
void ForceOverflow(DeviceId device);

// Game pads (after SetActionMap): an element whose application data is the action index.
void QueuePadElement(DeviceId device, UINT_PTR actionIndex, DWORD value);

// Inspection.
struct Call
{
    std::string method;
    DeviceId device = -1; // -1: the DirectInput object
    std::vector<int64_t> args;
};
// The newest calls (between 2048 and 4096 of them once that many were made), and likewise for
// the formats and configurations below: a long run holds a bounded record.
const std::vector<Call>& Calls();
void ClearCalls();
std::vector<Call> CallsOf(const std::string& method);

// The action formats passed to EnumDevicesBySemantics, BuildActionMap, SetActionMap and
// ConfigureDevices, copied with their actions and names.
struct RecordedAction
{
    UINT_PTR appData;
    DWORD semantic;
    DWORD flags;
    std::string name;
    DWORD objId;
    DWORD how;
};
struct RecordedFormat
{
    std::string method;
    DeviceId device = -1;
    DIACTIONFORMATA header;
    std::vector<RecordedAction> actions;
};
const std::vector<RecordedFormat>& Formats();

struct RecordedConfigure
{
    DWORD flags;
    DICONFIGUREDEVICESPARAMSA params;
};
const std::vector<RecordedConfigure>& Configures();

// Whether the device's objects are acquired now (any object made for it).
bool IsAcquired(DeviceId device);
// DirectInput and device objects not yet released.
int LiveObjects();

} // namespace plat::testing::dinput
