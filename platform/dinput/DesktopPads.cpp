// The desktop's game controllers as DirectInput game pads, where real windows are shown. A controller plugged in is
// attached as a pad with two sticks, a direction pad and twelve buttons; through its action map, the format's axis
// actions take the sticks in their order (left x, left y, right x, right y), its first direction-pad action the
// pad's directions (in hundredths of a degree, or centred), and its button actions the buttons in their order: Y, A,
// X, B, the left and right shoulders, start, back, the left and right triggers, the left and right stick presses.

#include "platform/dinput/Machine.h"

#include "platform/windowing/WindowSystem.h"

#include <algorithm>
#include <string>

namespace plat::dinput {

namespace {

// The semantic's kind (bits 9 and 10 of a DirectInput semantic).
constexpr DWORD kSemanticKind = 0x600;
constexpr DWORD kAxisKind = 0x200;
constexpr DWORD kButtonKind = 0x400;
constexpr DWORD kDirectionKind = 0x600;
constexpr DWORD kCentred = 0xFFFFFFFF;

// SDL's game controller numbers of the buttons, in the pad's button order; -1 and -2 stand for the triggers.
constexpr int kButtonOrder[] = {3, 0, 2, 1, 9, 10, 6, 4, -1, -2, 7, 8};
constexpr int kDirectionButtons[] = {11, 12, 13, 14}; // up, down, left, right

testing::dinput::DeviceSpec PadModel(const std::string& name)
{
    testing::dinput::DeviceSpec model;
    model.type = DI8DEVTYPE_GAMEPAD;
    model.productName = name;
    model.instanceName = name;
    model.objects = {{GUID_XAxis, "X Axis", 0x002},
                     {GUID_YAxis, "Y Axis", 0x102},
                     {GUID_RxAxis, "X Rotation", 0x302},
                     {GUID_RyAxis, "Y Rotation", 0x402},
                     {GUID_POV, "Hat Switch", 0x010}};
    for (int b = 0; b < 12; ++b)
        model.objects.push_back({GUID_Button, "Button " + std::to_string(b), static_cast<DWORD>(0x0C + (b << 8))});
    return model;
}

// The index in the device's action map of the `nth` action of a kind, or -1.
int ActionOf(const DeviceState& device, DWORD kind, int nth)
{
    for (size_t i = 0; i < device.semantics.size(); ++i)
        if ((device.semantics[i] & kSemanticKind) == kind && nth-- == 0)
            return static_cast<int>(i);
    return -1;
}

DWORD DirectionAngle(unsigned directions)
{
    const bool up = directions & 1, down = directions & 2, left = directions & 4, right = directions & 8;
    if (up && !down)
        return right && !left ? 4500 : left && !right ? 31500 : 0;
    if (down && !up)
        return right && !left ? 13500 : left && !right ? 22500 : 18000;
    if (right && !left)
        return 9000;
    if (left && !right)
        return 27000;
    return kCentred;
}

void Queue(DeviceId id, DWORD kind, int nth, DWORD value)
{
    DeviceState* device = FindDevice(id);
    if (!device)
        return;
    const int action = ActionOf(*device, kind, nth);
    if (action >= 0)
        PushElement(*device, static_cast<DWORD>(action) * 4, value, static_cast<UINT_PTR>(action));
}

void Apply(DesktopPad& pad, const DesktopInput::PadElement& element)
{
    DeviceState* device = FindDevice(pad.device);
    if (!device)
        return;
    if (!element.button && element.index < 4) {
        const long long low = device->axisMin, high = device->axisMax;
        const long long scaled = low + (static_cast<long long>(element.value) + 32768) * (high - low) / 65535;
        Queue(pad.device, kAxisKind, element.index, static_cast<DWORD>(static_cast<LONG>(scaled)));
        return;
    }
    if (!element.button) {
        // A trigger is a button, down beyond half its travel.
        const int trigger = element.index - 4;
        const bool down = element.value > 16384;
        if (trigger > 1 || pad.triggers[trigger] == down)
            return;
        pad.triggers[trigger] = down;
        Queue(pad.device, kButtonKind, trigger == 0 ? 8 : 9, down ? 0x80 : 0);
        return;
    }
    for (int d = 0; d < 4; ++d) {
        if (kDirectionButtons[d] != element.index)
            continue;
        pad.directions = element.value ? pad.directions | (1u << d) : pad.directions & ~(1u << d);
        Queue(pad.device, kDirectionKind, 0, DirectionAngle(pad.directions));
        return;
    }
    const int* found = std::find(std::begin(kButtonOrder), std::end(kButtonOrder), element.index);
    if (found != std::end(kButtonOrder))
        Queue(pad.device, kButtonKind, static_cast<int>(found - std::begin(kButtonOrder)), element.value ? 0x80 : 0);
}

} // namespace

void TakeDesktopPads()
{
    std::vector<DesktopInput::Pad> pads;
    std::deque<DesktopInput::PadElement> elements;
    {
        WindowSystem& windows = WindowSystem::Instance();
        std::lock_guard<std::mutex> guard(windows.lock);
        pads = windows.desktopInput.pads;
        elements.swap(windows.desktopInput.padElements);
    }
    Machine& machine = TheMachine();
    for (const DesktopInput::Pad& pad : pads) {
        auto known = machine.desktopPads.find(pad.id);
        if (known == machine.desktopPads.end()) {
            if (!pad.attached)
                continue;
            known = machine.desktopPads.emplace(pad.id, DesktopPad{}).first;
            known->second.device = testing::dinput::Attach(PadModel(pad.name));
        }
        if (DeviceState* device = FindDevice(known->second.device))
            device->attached = pad.attached;
    }
    for (const DesktopInput::PadElement& element : elements) {
        auto known = machine.desktopPads.find(element.pad);
        if (known != machine.desktopPads.end())
            Apply(known->second, element);
    }
}

} // namespace plat::dinput
