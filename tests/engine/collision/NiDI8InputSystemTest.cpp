/*
 * Drives NiDI8InputSystem against a simulated DirectInput that supplies the devices, injects
 * failures and logs calls and action formats. Most tests first arrange devices and failures, then
 * create the system, because enumeration happens during creation, and finally read its state or
 * the logs. The system lives in the fixture's spSystem; a test that starts over clears that handle
 * before it resets the simulation. Raw pointers obtained from the system are valid only until
 * then.
 */
#include "engine/collision/NiDI8InputSystem.h"

#include "engine/collision/NiInputDI8Keyboard.h"
#include "tests/engine/collision/InputFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

namespace di = plat::testing::dinput;
using talveri::test::InputSystemTest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class NiDI8InputSystemTest : public InputSystemTest
{
};

TEST_F(NiDI8InputSystemTest, CreationAcceptsOnlyDirectInputParameters)
{
    EXPECT_EQ(NiInputSystem::Create(nullptr), nullptr);
    // The base parameter type carries no DirectInput settings, so creation refuses it just as it
    // refuses null.
    NiRefHandle<NiInputSystem::CreateParams> spBase = new NiInputSystem::CreateParams;
    EXPECT_EQ(NiInputSystem::Create(spBase), nullptr);
    // no owner window
    auto spParams = Params();
    spParams->m_hOwnerWindow = nullptr;
    // The same parameters are accepted elsewhere with their window in place, so the null window
    // alone causes the refusal.
    EXPECT_EQ(NiInputSystem::Create(spParams), nullptr);
    // DirectInput cannot be created
    di::FailCreate(DIERR_GENERIC);
    EXPECT_EQ(NiInputSystem::Create(Params()), nullptr);
    // a control name index above 20 is refused
    EXPECT_FALSE(Params()->SetGamePadControlName(21, "x"));
}

TEST_F(NiDI8InputSystemTest, DeviceSetsGiveTheirDescriptionsAndOpenResults)
{
    // An error of 0 means that opening the device must succeed; any other value means a null
    // result with that code as the last error.
    struct Case
    {
        const char* pcWhat;
        bool bKeyboard, bMouse;
        int iPads;
        unsigned int uiKeyboardError, uiMouseError, uiLastError;
    } const akCases[] = {
        {"none", false, false, 0, NIIERR_DEVICE_NOTFOUND, NIIERR_DEVICE_NOTFOUND, NIIERR_DEVICE_NOTFOUND},
        {"keyboard only", true, false, 0, 0, NIIERR_DEVICE_NOTFOUND, NIIERR_DEVICE_NOTFOUND},
        {"keyboard and mouse", true, true, 0, 0, 0, 0},
        {"nine pads: the ninth is refused", true, true, 9, 0, 0, NIIERR_GAMEPAD_SLOTS_FULL},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcWhat);
        // The old system goes first, so that it releases its device objects before the simulation
        // is reset beneath it. After the reset a keyboard and a mouse are attached by default,
        // which is why the cases detach them.
        spSystem = nullptr;
        di::ResetInput();
        if (!c.bKeyboard)
            di::Detach(di::DefaultKeyboard());
        if (!c.bMouse)
            di::Detach(di::DefaultMouse());
        for (int i = 0; i < c.iPads; ++i)
            di::Attach(Pad(("Pad " + std::to_string(i)).c_str()));
        NiDI8InputSystem* pkSystem = Start();
        ASSERT_NE(pkSystem, nullptr);
        EXPECT_EQ(pkSystem->GetLastError(), c.iPads > 8 ? NIIERR_GAMEPAD_SLOTS_FULL : 0u);
        // The status can be collected once: the first call returns 0 for the finished enumeration,
        // the second already reports it as not complete.
        EXPECT_EQ(pkSystem->CheckEnumerationStatus(), 0u);
        EXPECT_EQ(pkSystem->CheckEnumerationStatus(), NIIERR_ENUM_NOTCOMPLETE);
        unsigned int uiPads = 0;
        for (unsigned int s = 0; s < 8; ++s)
            uiPads += pkSystem->GetGamePad(s) ? 1 : 0;
        EXPECT_EQ(uiPads, static_cast<unsigned int>(std::min(c.iPads, 8)));
        // Only pads that got a slot are described. With nine attached, eight fit, so the count is
        // 1 + 1 + 8 = 10.
        EXPECT_EQ(pkSystem->GetDeviceDescCount(), (c.bKeyboard ? 1u : 0u) + (c.bMouse ? 1u : 0u) + uiPads);
        EXPECT_EQ(pkSystem->OpenKeyboard() != nullptr, c.uiKeyboardError == 0);
        // The error is read before the mouse is opened, since a failure there would replace it.
        if (c.uiKeyboardError) {
            EXPECT_EQ(pkSystem->GetLastError(), c.uiKeyboardError);
        }
        EXPECT_EQ(pkSystem->OpenMouse() != nullptr, c.uiMouseError == 0);
        if (c.uiMouseError) {
            EXPECT_EQ(pkSystem->GetLastError(), c.uiMouseError);
        }
    }
}

TEST_F(NiDI8InputSystemTest, EnumerationFailuresAndRefusingDevices)
{
    // a failed semantic enumeration leaves the status incomplete
    di::FailEnumBySemantics(DIERR_GENERIC);
    NiDI8InputSystem* pkSystem = Start();
    // A failed enumeration does not make creation return null; the system exists and carries the
    // failure as its last error.
    ASSERT_NE(pkSystem, nullptr);
    EXPECT_EQ(pkSystem->GetLastError(), NIIERR_CREATE_FAILED);
    EXPECT_EQ(pkSystem->CheckEnumerationStatus(), NIIERR_ENUM_NOTCOMPLETE);

    // a pad that refuses the action map is not used; a device whose CreateDevice fails is left out
    spSystem = nullptr;
    di::ResetInput();
    di::Attach(Pad("Refusing", true));
    di::InjectResult(di::DefaultMouse(), di::Method::CreateDevice, DIERR_GENERIC);
    pkSystem = Start();
    EXPECT_EQ(pkSystem->GetLastError(), NIIERR_ACTIONMAP_FAILED);
    EXPECT_EQ(pkSystem->GetGamePad(0), nullptr);
    // Of keyboard, mouse and pad only the keyboard is left: the pad refused the action map and the
    // mouse could not be created.
    EXPECT_EQ(pkSystem->GetDeviceDescCount(), 1u);
    EXPECT_NE(pkSystem->OpenKeyboard(), nullptr);
    EXPECT_EQ(pkSystem->OpenMouse(), nullptr);
    EXPECT_EQ(pkSystem->GetLastError(), NIIERR_DEVICE_NOTFOUND);

    // CreateDevice failing when the keyboard is opened
    spSystem = nullptr;
    di::ResetInput();
    pkSystem = Start();
    // Injected after Start, so the keyboard has been enumerated and the failure strikes on
    // opening. The error is therefore NIIERR_DEVICE_CREATE, whereas the mouse above, which failed
    // during enumeration, gave NIIERR_DEVICE_NOTFOUND.
    di::InjectResult(di::DefaultKeyboard(), di::Method::CreateDevice, DIERR_GENERIC);
    EXPECT_EQ(pkSystem->OpenKeyboard(), nullptr);
    EXPECT_EQ(pkSystem->GetLastError(), NIIERR_DEVICE_CREATE);
    // the base operations
    EXPECT_EQ(pkSystem->OpenDevice(7, 0, 0), nullptr);
    EXPECT_EQ(pkSystem->GetLastError(), NIIERR_INVALIDDEVICE);
}

TEST_F(NiDI8InputSystemTest, TheCallLogShowsLevelsPropertiesAndTheActionFormat)
{
    // The flags passed to Start affect the mouse's level only; the keyboard is expected to be
    // nonexclusive in both cases.
    struct Case
    {
        unsigned int uiMouseFlags;
        DWORD dwMouseLevel;
    } const akCases[] = {
        {0x50000000, DISCL_EXCLUSIVE | DISCL_FOREGROUND},    // full screen
        {0x90000000, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND}, // windowed
    };
    for (const Case& c : akCases) {
        spSystem = nullptr;
        di::ResetInput();
        di::DeviceId pad = di::Attach(Pad("Pad"));
        NiDI8InputSystem* pkSystem = Start(c.uiMouseFlags);
        ASSERT_NE(pkSystem->OpenKeyboard(), nullptr);
        ASSERT_NE(pkSystem->OpenMouse(), nullptr);
        for (const di::Call& kCall : di::CallsOf("SetCooperativeLevel")) {
            if (kCall.device == di::DefaultKeyboard()) {
                EXPECT_EQ(kCall.args[0], DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
            }
            if (kCall.device == di::DefaultMouse()) {
                EXPECT_EQ(kCall.args[0], c.dwMouseLevel);
            }
        }
        // The order matters for the indexes. The pad is set up during Start without being opened
        // by the test, so its property precedes the mouse's, which comes with OpenMouse. The
        // keyboard sets none, hence exactly two.
        auto properties = di::CallsOf("SetProperty");
        ASSERT_EQ(properties.size(), 2u);
        EXPECT_EQ(properties[0].device, pad);
        EXPECT_EQ(properties[0].args[0], 5); // dead zone
        // DirectInput measures dead zones in ten-thousandths of the range from the centre, so 2500
        // is 25 percent.
        EXPECT_EQ(properties[0].args[1], 2500);
        EXPECT_EQ(properties[1].device, di::DefaultMouse());
        EXPECT_EQ(properties[1].args[0], 1); // buffer size
        EXPECT_EQ(properties[1].args[1], 64);
    }
    const auto& kFormat = di::Formats().at(0);
    EXPECT_EQ(kFormat.method, "EnumDevicesBySemantics");
    EXPECT_EQ(kFormat.header.dwSize, sizeof(DIACTIONFORMATA));
    EXPECT_EQ(kFormat.header.dwActionSize, sizeof(DIACTIONA));
    // One four-byte DWORD per action: 21 * 4 = 84.
    EXPECT_EQ(kFormat.header.dwDataSize, 84u);
    EXPECT_EQ(kFormat.header.dwNumActions, 21u);
    EXPECT_EQ(kFormat.header.dwGenre, 0x9000000u);
    EXPECT_EQ(kFormat.header.dwBufferSize, 21u);
    EXPECT_EQ(kFormat.header.lAxisMin, -100);
    EXPECT_EQ(kFormat.header.lAxisMax, 100);
    EXPECT_STREQ(kFormat.header.tszActionMap, "NiInput Default");
    const GUID kGuid = {0xC0619DE4, 0x8481, 0x4211, {0x88, 0x29, 0xB8, 0xF5, 0xE2, 0xCD, 0xEF, 0x93}};
    EXPECT_TRUE(kFormat.header.guidActionMap == kGuid);
    // Indexed by action number, which is also the appData checked below, so the order is part of
    // the expectation. Entry 8 is the D-pad; entries 9 to 20 count up by one from 0xFF004400 to
    // 0xFF00440B.
    const DWORD adwSemantics[21] = {0x9024204,  0x9010202,  0x9008201,  0x9018203,  0xFF004201, 0xFF004202, 0xFF004203,
                                    0xFF004204, 0x9004601,  0xFF004400, 0xFF004401, 0xFF004402, 0xFF004403, 0xFF004404,
                                    0xFF004405, 0xFF004406, 0xFF004407, 0xFF004408, 0xFF004409, 0xFF00440A, 0xFF00440B};
    ASSERT_EQ(kFormat.actions.size(), 21u);
    for (unsigned int i = 0; i < 21; ++i) {
        EXPECT_EQ(kFormat.actions[i].appData, i);
        EXPECT_EQ(kFormat.actions[i].semantic, adwSemantics[i]);
        // The OR is zero only if all three fields are zero.
        EXPECT_EQ(kFormat.actions[i].flags | kFormat.actions[i].objId | kFormat.actions[i].how, 0u);
    }
    EXPECT_EQ(kFormat.actions[8].name, "D-Pad (LUP/DOWN/LEFT/RIGHT)");
    EXPECT_EQ(kFormat.actions[20].name, "B");
}

TEST_F(NiDI8InputSystemTest, AnApplicationActionMapGivesTheActionFormat)
{
    const GUID kMapGuid = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    NiInputActionMapPtr spMap = new NiInputActionMap("Talveri Test Map", &kMapGuid);
    // The flag, modifier and range arguments are deliberately nonzero, so the closing loop can
    // tell that none of them reaches the DirectInput format.
    ASSERT_NE(spMap->AddAction("Jump", 77, NI_SEMANTIC_KEYBOARD | 30, NiInputAction::USE_MODIFIERS, 5, -3, 3, 9, 1, 2,
                               3),
              nullptr);
    ASSERT_NE(spMap->AddAction("Fire", 12, NI_SEMANTIC_GAMEPAD | 0x4401, 0, 0, 0, 0, 0, 0, 0, 0), nullptr);
    di::Attach(Pad("Pad"));
    auto spParams = Params(0x90000000);
    spParams->m_spActionMap = spMap;
    spParams->m_iAxisLow = -50;
    spParams->m_iAxisHigh = 60;
    spSystem = NiInputSystem::Create(spParams);
    ASSERT_NE(spSystem, nullptr);

    const auto& kFormat = di::Formats().at(0);
    EXPECT_EQ(kFormat.method, "EnumDevicesBySemantics");
    EXPECT_EQ(kFormat.header.dwSize, sizeof(DIACTIONFORMATA));
    EXPECT_EQ(kFormat.header.dwActionSize, sizeof(DIACTIONA));
    // Two actions of four bytes each, so the size follows the map and not the default set of 21.
    EXPECT_EQ(kFormat.header.dwDataSize, 8u);
    EXPECT_EQ(kFormat.header.dwNumActions, 2u);
    EXPECT_EQ(kFormat.header.dwBufferSize, 2u);
    EXPECT_EQ(kFormat.header.dwGenre, 0x9000000u);
    EXPECT_EQ(kFormat.header.lAxisMin, -50);
    EXPECT_EQ(kFormat.header.lAxisMax, 60);
    EXPECT_STREQ(kFormat.header.tszActionMap, "Talveri Test Map");
    EXPECT_TRUE(kFormat.header.guidActionMap == kMapGuid);
    ASSERT_EQ(kFormat.actions.size(), 2u);
    // With an application map, appData carries the application's own number, 77 or 12, in place of
    // the action's index.
    EXPECT_EQ(kFormat.actions[0].appData, 77u);
    EXPECT_EQ(kFormat.actions[0].semantic, NI_SEMANTIC_KEYBOARD | 30u);
    EXPECT_EQ(kFormat.actions[0].name, "Jump");
    EXPECT_EQ(kFormat.actions[1].appData, 12u);
    EXPECT_EQ(kFormat.actions[1].name, "Fire");
    for (const auto& kAction : kFormat.actions)
        EXPECT_EQ(kAction.flags | kAction.objId | kAction.how, 0u); // flags, modifiers and range stay out
}

TEST_F(NiDI8InputSystemTest, ControlNamesReplaceTheDefaultsAndControlsAreDescribed)
{
    di::DeviceSpec model = Pad("Pad");
    model.objects.push_back({GUID_XAxis, "X", 9}); // the same name, kind and flags: stored once
    di::Attach(model);
    auto spParams = Params();
    // Index 20 is the last valid one and is named B by default; its neighbour at 19 must keep the
    // name A.
    spParams->SetGamePadControlName(20, "Jump");
    spSystem = NiInputSystem::Create(spParams);
    auto* pkSystem = static_cast<NiDI8InputSystem*>(spSystem.Get());
    EXPECT_EQ(di::Formats().at(0).actions[20].name, "Jump");
    EXPECT_EQ(di::Formats().at(0).actions[19].name, "A");
    NiInputDeviceDesc* pkDesc = pkSystem->GetGamePad(0)->GetDesc();
    EXPECT_EQ(pkDesc->m_uiType, 3u);
    EXPECT_EQ(pkDesc->m_uiPort, 0u);
    EXPECT_EQ(pkDesc->m_kProductName, "Pad");
    EXPECT_EQ(pkDesc->m_uiAxisCount, 2u);
    EXPECT_EQ(pkDesc->m_uiButtonCount, 1u);
    EXPECT_EQ(pkDesc->m_uiPOVCount, 1u);
    // Two axes, one button and one POV make four; the repeated X axis adds neither a control nor
    // an axis.
    EXPECT_EQ(pkDesc->GetControlCount(), 4u);
    EXPECT_EQ(pkDesc->GetFirstControlDesc()->GetFlags(), 0x12u);
    // The pad is in use straight after creation, without any open call from the test.
    EXPECT_TRUE(pkDesc->m_bInUse);
    // the keyboard's keys count as buttons
    NiInputDeviceDesc* pkKeyboard = pkSystem->FindDeviceDesc(1, 0);
    ASSERT_NE(pkKeyboard, nullptr);
    EXPECT_EQ(pkKeyboard->m_uiType, 1u);
    EXPECT_EQ(pkKeyboard->m_uiButtonCount, 255u);
}

TEST_F(NiDI8InputSystemTest, OpenGamePadFindsByPortOrTheFirstSlot)
{
    for (int i = 0; i < 3; ++i)
        di::Attach(Pad("Pad"));
    NiDI8InputSystem* pkSystem = Start();
    pkSystem->CloseDevice(pkSystem->GetGamePad(0));
    // pads in slots 1 and 2 with ports 1 and 2
    EXPECT_EQ(pkSystem->OpenGamePad(9, 0), pkSystem->GetGamePad(1));
    // Closing slot 0 does not move the other pads down. Port 9 matches no pad and yields the first
    // occupied slot, slot 1, while port 2 is found by its number.
    EXPECT_EQ(pkSystem->OpenGamePad(2, 0), pkSystem->GetGamePad(2));
    // Port 0 belonged to the closed pad. The result is null, without the fallback to the first pad
    // that port 9 gets.
    EXPECT_EQ(pkSystem->OpenGamePad(0, 0), nullptr);
}

TEST_F(NiDI8InputSystemTest, ShutdownReleasesEveryObject)
{
    di::Attach(Pad("Pad"));
    NiDI8InputSystem* pkSystem = Start();
    pkSystem->OpenKeyboard();
    pkSystem->OpenMouse();
    // Shows that objects existed beforehand, so the zero after the release means something.
    // Clearing spSystem destroys the system, and pkSystem must not be used after that.
    EXPECT_GT(di::LiveObjects(), 0);
    spSystem = nullptr;
    EXPECT_EQ(di::LiveObjects(), 0);
}

TEST_F(NiDI8InputSystemTest, ConfigureDevicesPassesTheFormatAndReacquires)
{
    NiDI8InputSystem* pkSystem = Start();
    pkSystem->OpenKeyboard();
    pkSystem->OpenMouse();
    // Drops the calls made while opening the devices, so the Acquire count below comes from
    // ConfigureDevices alone.
    di::ClearCalls();
    EXPECT_EQ(pkSystem->ConfigureDevices(), 0u);
    ASSERT_EQ(di::Configures().size(), 1u);
    EXPECT_EQ(di::Configures()[0].flags, static_cast<DWORD>(DICD_EDIT));
    EXPECT_EQ(di::Configures()[0].params.dwcUsers, 1u);
    EXPECT_EQ(di::Configures()[0].params.dwcFormats, 1u);
    EXPECT_EQ(di::Configures()[0].params.hwnd, window);
    EXPECT_EQ(di::CallsOf("Acquire").size(), 3u); // keyboard and mouse, then the mouse read of the update
    di::SetConfigureResult(DIERR_GENERIC);
    di::ClearCalls();
    // A failure of the configuration call still returns 0 here; what shows it is that no device is
    // acquired again.
    EXPECT_EQ(pkSystem->ConfigureDevices(), 0u);
    EXPECT_TRUE(di::CallsOf("Acquire").empty());
}

} // namespace
