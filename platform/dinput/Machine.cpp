/*
 * Keeps one process-wide machine of simulated input devices, and lets callers queue input, choose
 * results and read back what was recorded. A device is known by its index in the machine's list,
 * which the lookups turn into a pointer for the other functions to work on. Mouse and pad input
 * goes through PushElement into a buffer that can be bounded, while keyboard input waits as whole
 * 256-byte snapshots in its own queue. The state is shared without a lock, and a pointer to a
 * device holds only until the list grows or is reset.
 */
#include "platform/dinput/Machine.h"

#include <algorithm>
#include <cstring>

namespace plat::dinput {

namespace {

DeviceState MakeDevice(const DeviceSpec& model, DeviceId id)
{
    DeviceState device;
    device.model = model;
    // The id is added to the GUID's first field and the rest is fixed, so each device gets its
    // own: id 1 gives 0x7A1A0001.
    device.guid = {
        0x7A1A0000u + static_cast<DWORD>(id), 0x0D18, 0x0008, {0x54, 0x41, 0x4C, 0x56, 0x44, 0x45, 0x56, 0x00}};
    return device;
}

void AddDefaults(Machine& machine)
{
    DeviceSpec keyboard;
    keyboard.type = DI8DEVTYPE_KEYBOARD;
    keyboard.productName = "Keyboard";
    keyboard.instanceName = "Keyboard";
    // The index goes in from bit 8 up, so key 1 gets 0x100 and key 255 gets 0xFF00; index 0 gets
    // no object.
    for (int i = 1; i < 256; ++i)
        keyboard.objects.push_back({GUID_Key, "Key " + std::to_string(i), static_cast<DWORD>(i) << 8});
    DeviceSpec mouse;
    mouse.type = DI8DEVTYPE_MOUSE;
    mouse.productName = "Mouse";
    mouse.instanceName = "Mouse";
    mouse.objects = {{GUID_XAxis, "X-axis", 0x001}, {GUID_YAxis, "Y-axis", 0x101}, {GUID_ZAxis, "Wheel", 0x201}};
    // Button ids carry on from the axes' 0x001, 0x101 and 0x201: button 0 gets 0x300 and button 7
    // gets 0xA00.
    for (int b = 0; b < 8; ++b)
        mouse.objects.push_back({GUID_Button, "Button " + std::to_string(b), static_cast<DWORD>(0x300 + b * 0x100)});
    machine.keyboard = testing::dinput::Attach(keyboard);
    machine.mouse = testing::dinput::Attach(mouse);
}

} // namespace

Machine& TheMachine()
{
    static Machine machine;
    static bool started = false;
    if (!started) {
        // Set before AddDefaults runs, because Attach calls TheMachine again; with the flag still
        // false that call would start adding the defaults anew, without end.
        started = true;
        AddDefaults(machine);
    }
    return machine;
}

// Detached devices are found too, since detaching only clears a flag.
DeviceState* FindDevice(DeviceId device)
{
    auto& devices = TheMachine().devices;
    return device >= 0 && static_cast<size_t>(device) < devices.size() ? &devices[device] : nullptr;
}

// Writes the id only on a match; otherwise the caller's value stays as it was.
DeviceState* FindDevice(REFGUID guid, DeviceId* id)
{
    auto& devices = TheMachine().devices;
    for (size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].guid == guid) {
            *id = static_cast<DeviceId>(i);
            return &devices[i];
        }
    }
    return nullptr;
}

// Hands out results in the order they were injected, each one once. When it returns false, result
// is untouched. A queue that has run dry stays in the map, so an entry that is found may still be
// empty.
bool TakeInjected(DeviceId device, Method method, HRESULT& result)
{
    DeviceState* state = FindDevice(device);
    if (!state)
        return false;
    auto found = state->injected.find(method);
    if (found == state->injected.end() || found->second.empty())
        return false;
    result = found->second.front();
    found->second.pop_front();
    return true;
}

void Log(const char* method, DeviceId device, std::vector<int64_t> args)
{
    // Trimming comes before the append: with 4096 calls held, the oldest 2048 go and the new one
    // makes 2049.
    KeepNewest(TheMachine().calls);
    TheMachine().calls.push_back({method, device, std::move(args)});
}

bool FormatIsValid(const DIACTIONFORMATA* format)
{
    if (!format || format->dwSize != sizeof(DIACTIONFORMATA) || format->dwActionSize != sizeof(DIACTIONA))
        return false;
    if (format->dwNumActions > 0 && !format->rgoAction)
        return false;
    // Each action needs four bytes of device data, so three actions need a dwDataSize of at least
    // 12. With no actions, a null rgoAction is accepted as well.
    return format->dwDataSize >= 4 * format->dwNumActions;
}

void RecordFormat(const char* method, DeviceId device, const DIACTIONFORMATA& format)
{
    testing::dinput::RecordedFormat recorded;
    recorded.method = method;
    recorded.device = device;
    recorded.header = format;
    // The format only points at the caller's action array, so the actions are copied out one by
    // one. A null name is recorded as an empty one.
    for (DWORD i = 0; i < format.dwNumActions; ++i) {
        const DIACTIONA& action = format.rgoAction[i];
        recorded.actions.push_back({action.uAppData, action.dwSemantic, action.dwFlags,
                                    action.lptszActionName ? action.lptszActionName : "", action.dwObjID,
                                    action.dwHow});
    }
    KeepNewest(TheMachine().formats);
    TheMachine().formats.push_back(std::move(recorded));
}

void FillInstance(DeviceId, const DeviceState& device, DIDEVICEINSTANCEA& instance)
{
    // strncpy adds no terminator to a name that reaches its limit, so the zeroed bytes have to
    // supply it.
    std::memset(&instance, 0, sizeof(instance));
    instance.dwSize = sizeof(instance);
    instance.guidInstance = device.guid;
    instance.guidProduct = device.guid;
    instance.dwDevType = device.model.type | 0x100u;
    std::strncpy(instance.tszInstanceName, device.model.instanceName.c_str(), MAX_PATH_DI - 1);
    std::strncpy(instance.tszProductName, device.model.productName.c_str(), MAX_PATH_DI - 1);
}

void PushElement(DeviceState& device, DWORD offset, DWORD data, UINT_PTR appData)
{
    Machine& machine = TheMachine();
    DIDEVICEOBJECTDATA element{};
    element.dwOfs = offset;
    element.dwData = data;
    // The counter belongs to the machine, not to the device, so the numbers also give the order of
    // elements across devices. The time stamp below repeats the number instead of reading a clock.
    element.dwSequence = ++machine.sequence;
    element.dwTimeStamp = element.dwSequence;
    element.uAppData = appData;
    device.buffer.push_back(element);
    // A size of 0 means no limit. With a size of 2, the third element pushes out the first and
    // marks the overflow.
    if (device.bufferSize > 0 && device.buffer.size() > device.bufferSize) {
        device.buffer.pop_front();
        device.overflow = true;
    }
}

} // namespace plat::dinput

namespace plat::testing::dinput {

using namespace plat::dinput;

void ResetInput()
{
    Machine& machine = TheMachine();
    // The reset does not release the objects that live counts, so the count is carried across it.
    int live = machine.live;
    machine = Machine{};
    machine.live = live;
    // TheMachine adds the defaults on first use only, so they must be put back here. The list is
    // empty at this point, which makes the keyboard id 0 and the mouse id 1 again.
    AddDefaults(machine);
}

void DetachAll()
{
    for (auto& device : TheMachine().devices)
        device.attached = false;
}

DeviceId Attach(const DeviceSpec& model)
{
    auto& devices = TheMachine().devices;
    // The size before the append is the index the new device will get. Devices are not removed one
    // by one, so an id stays valid until ResetInput.
    auto id = static_cast<DeviceId>(devices.size());
    devices.push_back(MakeDevice(model, id));
    return id;
}

DeviceId DefaultKeyboard()
{
    return TheMachine().keyboard;
}

DeviceId DefaultMouse()
{
    return TheMachine().mouse;
}

void Detach(DeviceId device)
{
    if (DeviceState* state = FindDevice(device))
        state->attached = false;
}

void Reattach(DeviceId device)
{
    if (DeviceState* state = FindDevice(device))
        state->attached = true;
}

GUID InstanceGuid(DeviceId device)
{
    DeviceState* state = FindDevice(device);
    return state ? state->guid : GUID{};
}

// Adds behind any results already waiting for the method; a count of 0 or less adds nothing.
void InjectResult(DeviceId device, Method method, HRESULT result, int count)
{
    if (DeviceState* state = FindDevice(device))
        for (int i = 0; i < count; ++i)
            state->injected[method].push_back(result);
}

void FailCreate(HRESULT result)
{
    TheMachine().failCreate = result;
}

void FailEnumDevices(HRESULT result)
{
    TheMachine().failEnum = result;
}

void FailEnumBySemantics(HRESULT result)
{
    TheMachine().failSemantics = result;
}

void SetConfigureResult(HRESULT result)
{
    TheMachine().configureResult = result;
}

void QueueKeyboardState(DeviceId device, const std::array<BYTE, 256>& state)
{
    if (DeviceState* found = FindDevice(device))
        found->keyQueue.push_back(state);
}

namespace {
void QueueKeyChange(DeviceId device, BYTE dik, BYTE value)
{
    DeviceState* found = FindDevice(device);
    if (!found)
        return;
    // Builds on the newest queued snapshot, or on lastKeys when none waits, so that changes add
    // up: pressing A and then B queues one state with A down and a second with both down.
    std::array<BYTE, 256> state = found->keyQueue.empty() ? found->lastKeys : found->keyQueue.back();
    state[dik] = value;
    found->keyQueue.push_back(state);
}
} // namespace

void PressKey(DeviceId device, BYTE dik)
{
    QueueKeyChange(device, dik, 0x80);
}

void ReleaseKey(DeviceId device, BYTE dik)
{
    QueueKeyChange(device, dik, 0);
}

void QueueMouseMove(DeviceId device, LONG dx, LONG dy, LONG wheel)
{
    DeviceState* found = FindDevice(device);
    if (!found)
        return;
    const LONG values[3] = {dx, dy, wheel};
    // An axis that did not move queues nothing. A move of (5, 0, -120) gives two elements: 5 at
    // DIMOFS_X and -120, as its two's complement bits, at DIMOFS_X + 8.
    for (DWORD axis = 0; axis < 3; ++axis)
        if (values[axis] != 0)
            PushElement(*found, DIMOFS_X + 4 * axis, static_cast<DWORD>(values[axis]), 0);
}

// Button offsets are one byte apart, where the axes' are four.
void QueueMouseButton(DeviceId device, int button, bool down)
{
    if (DeviceState* found = FindDevice(device))
        PushElement(*found, DIMOFS_BUTTON0 + static_cast<DWORD>(button), down ? 0x80 : 0, 0);
}

void ForceOverflow(DeviceId device)
{
    if (DeviceState* found = FindDevice(device))
        found->overflow = true;
}

// The index serves twice, as the element's application data and as its offset: index 3 gives
// offset 12, in line with the four bytes per action that FormatIsValid asks for.
void QueuePadElement(DeviceId device, UINT_PTR actionIndex, DWORD value)
{
    if (DeviceState* found = FindDevice(device))
        PushElement(*found, static_cast<DWORD>(actionIndex * 4), value, actionIndex);
}

// The reference is to the live list, so calls logged later show up in it and ClearCalls empties
// it; CallsOf returns a copy instead.
const std::vector<Call>& Calls()
{
    return TheMachine().calls;
}

// Empties all three record lists but leaves devices, queued input and injected results alone.
void ClearCalls()
{
    TheMachine().calls.clear();
    TheMachine().formats.clear();
    TheMachine().configures.clear();
}

std::vector<Call> CallsOf(const std::string& method)
{
    std::vector<Call> found;
    std::copy_if(Calls().begin(), Calls().end(), std::back_inserter(found),
                 [&](const Call& call) { return call.method == method; });
    return found;
}

const std::vector<RecordedFormat>& Formats()
{
    return TheMachine().formats;
}

const std::vector<RecordedConfigure>& Configures()
{
    return TheMachine().configures;
}

// Tests a count, not a flag, so the answer stays true until the count is back at zero. An unknown
// id gives false.
bool IsAcquired(DeviceId device)
{
    DeviceState* found = FindDevice(device);
    return found && found->acquiredObjects > 0;
}

int LiveObjects()
{
    return TheMachine().live;
}

} // namespace plat::testing::dinput
