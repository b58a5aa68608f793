/*
 * Connects the engine's input layer to DirectInput 8, from creating the interface to handing out
 * the keyboard, mouse and game pads. CreateDI8 stores the owner handles, runs Initialize and then
 * EnumerateDevices, which builds one action format and makes two enumeration passes. Game pads are
 * created during the first pass and kept in slots, so OpenGamePad only looks them up; the keyboard
 * and mouse are merely described in the second and get their devices when first opened. The action
 * format is shared state: its action array and names must live as long as it can still be applied
 * to a pad.
 */
#include "engine/collision/NiDI8InputSystem.h"

#include "engine/collision/NiInputDI8Keyboard.h"
#include "engine/collision/NiInputDI8Mouse.h"
#include "engine/dx9/NiDX9OnscreenBufferData.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMemory.h"

#include <cstring>
#include <new>

NI_DEFINE_CLASS(NiDI8InputSystem, NiInputSystem)
NI_DEFINE_CLASS_NAMED(NiDI8InputSystem::DI8CreateParams, "NiDI8InputSystem::DI8CreateParams",
                      NiInputSystem::CreateParams)

HWND NiDI8InputSystem::ms_hOwnerWindow = nullptr;
// Both owner handles are static, so all systems share them and a later CreateDI8 replaces them for
// all.
HINSTANCE NiDI8InputSystem::ms_hOwnerInstance = nullptr;

namespace {

struct DefaultAction
{
    DWORD m_dwSemantic;
    const char* m_pcName;
};

// The position in this table is the action's identity: BuildActionFormat sends index i as the
// application data, and GetControlName looks names up by the same i. Row 9, "R UP", therefore
// carries application data 9, and reordering rows changes what each number means. A row too many
// fails to compile, while a missing one leaves a zero semantic and a null name.
const DefaultAction g_akDefaultActions[NiDI8InputSystem::ACTION_COUNT] = {
    {0x9024204, "Stick 1 Horz"},
    {0x9010202, "Stick 1 Vert"},
    {0x9008201, "Stick 2 Horz"},
    {0x9018203, "Stick 2 Vert"},
    {0xFF004201, "Stick 3 Horz"},
    {0xFF004202, "Stick 3 Vert"},
    {0xFF004203, "Stick 4 Horz"},
    {0xFF004204, "Stick 4 Vert"},
    {0x9004601, "D-Pad (LUP/DOWN/LEFT/RIGHT)"},
    {0xFF004400, "R UP"},
    {0xFF004401, "R DOWN"},
    {0xFF004402, "R LEFT"},
    {0xFF004403, "R RIGHT"},
    {0xFF004404, "L1"},
    {0xFF004405, "R1"},
    {0xFF004406, "START"},
    {0xFF004407, "SELECT"},
    {0xFF004408, "L2"},
    {0xFF004409, "R2"},
    {0xFF00440A, "A"},
    {0xFF00440B, "B"},
};

// Identifies the default mapping to DirectInput, which keeps a user's saved assignments by action
// map GUID; with a changed value they would no longer be found.
constexpr GUID g_kActionMapGuid = {0xC0619DE4, 0x8481, 0x4211, {0x88, 0x29, 0xB8, 0xF5, 0xE2, 0xCD, 0xEF, 0x93}};

// Whatever is not a pointer or a keyboard counts as a game pad, so other device types must be
// filtered out beforehand, as both enumeration callbacks do before they reach MakeDesc.
unsigned int DescTypeOf(BYTE ucType)
{
    if (ucType == DI8DEVTYPE_MOUSE || ucType == DI8DEVTYPE_SCREENPOINTER)
        return NiInputDeviceDesc::MOUSE;
    if (ucType == DI8DEVTYPE_KEYBOARD)
        return NiInputDeviceDesc::KEYBOARD;
    return NiInputDeviceDesc::GAMEPAD;
}

bool IsPadType(BYTE ucType)
{
    // The range test relies on the SDK numbering the joystick, game pad, driving, flight and
    // first-person types consecutively; supplemental devices lie outside that run and need their
    // own test.
    return (ucType >= DI8DEVTYPE_JOYSTICK && ucType <= DI8DEVTYPE_1STPERSON) || ucType == DI8DEVTYPE_SUPPLEMENTAL;
}

} // namespace

bool NiDI8InputSystem::DI8CreateParams::SetGamePadControlName(unsigned int uiIndex, const char* pcName)
{
    if (uiIndex >= ACTION_COUNT)
        return false;
    // Keeps the caller's pointer, not a copy, so the string must stay valid until CreateDI8 has
    // duplicated it. A null brings the default name back.
    m_apcControlNames[uiIndex] = pcName;
    return true;
}

NiDI8InputSystem::NiDI8InputSystem() = default;

NiDI8InputSystem::~NiDI8InputSystem()
{
    // These are the copies allocated by CreateDI8; the default names from the table are never
    // stored here, so nothing static is freed.
    for (char*& pcName : m_apcControlNames) {
        NiFreeBytes(pcName);
        pcName = nullptr;
    }
    NiFreeBytes(m_pkActions);
    m_pkActions = nullptr;
    Shutdown();
}

NiInputSystem* NiDI8InputSystem::CreateDI8(CreateParams* pkParams)
{
    // The class check is what makes the static_cast below valid, since plain CreateParams carry no
    // owner handles or control names.
    if (!pkParams || !NiIsDerivedFrom(pkParams->GetClassInfo(), &DI8CreateParams::ms_kClassInfo))
        return nullptr;
    auto* pkDI8Params = static_cast<DI8CreateParams*>(pkParams);
    NiDI8InputSystem* pkSystem = new NiDI8InputSystem;
    // Holds a reference during setup, which the failure path below gives back with DecRefCount.
    pkSystem->IncRefCount();
    // The names must be in place before EnumerateDevices, because the action format takes its name
    // pointers from GetControlName. A null name or a failed allocation leaves the slot null, and
    // the default name applies.
    for (unsigned int i = 0; i < ACTION_COUNT; ++i) {
        const char* pcName = pkDI8Params->GetGamePadControlName(i);
        if (!pcName)
            continue;
        const size_t stLength = std::strlen(pcName);
        // Three zero bytes follow the text, so a name of 2 characters takes 5 bytes.
        char* pcCopy = static_cast<char*>(NiAllocBytes(stLength + 3));
        if (pcCopy) {
            std::memcpy(pcCopy, pcName, stLength);
            pcCopy[stLength] = pcCopy[stLength + 1] = pcCopy[stLength + 2] = 0;
        }
        pkSystem->m_apcControlNames[i] = pcCopy;
    }
    // Initialize checks the static handles, not the fields of its parameter, so they have to be
    // stored first.
    SetOwnerInstance(pkDI8Params->m_hOwnerInstance);
    SetOwnerWindow(pkDI8Params->m_hOwnerWindow);
    if (pkSystem->Initialize(pkParams) != 0) {
        pkSystem->DecRefCount();
        return nullptr;
    }
    // The result is not consulted: after a failed enumeration the caller still receives a system.
    pkSystem->EnumerateDevices();
    // The caller's handle takes the reference (engine objects start at a count of 0).
    pkSystem->m_uiRefCount = 0;
    return pkSystem;
}

const char* NiDI8InputSystem::GetControlName(unsigned int uiIndex) const
{
    if (uiIndex >= ACTION_COUNT)
        return nullptr;
    return m_apcControlNames[uiIndex] ? m_apcControlNames[uiIndex] : g_akDefaultActions[uiIndex].m_pcName;
}

unsigned int NiDI8InputSystem::Initialize(CreateParams* pkParams)
{
    if (NiInputSystem::Initialize(pkParams) != 0)
        return m_uiLastError;
    if (!ms_hOwnerInstance || !ms_hOwnerWindow) {
        m_uiLastError = NIIERR_INVALIDPARAMS;
        return m_uiLastError;
    }
    void* pvInput = nullptr;
    if (FAILED(DirectInput8Create(ms_hOwnerInstance, 0x0800, IID_IDirectInput8A, &pvInput, nullptr)) || !pvInput) {
        m_uiLastError = NIIERR_CREATE_FAILED;
        return m_uiLastError;
    }
    m_pkDirectInput = static_cast<IDirectInput8A*>(pvInput);
    return 0;
}

unsigned int NiDI8InputSystem::Shutdown()
{
    // The base shutdown goes first, while the interface that the devices were created from still
    // exists.
    NiInputSystem::Shutdown();
    if (m_pkDirectInput) {
        m_pkDirectInput->Release();
        // Nulling the pointer keeps the destructor's call from releasing the interface again after
        // an explicit Shutdown, and makes the Open methods refuse from here on.
        m_pkDirectInput = nullptr;
    }
    return 0;
}

void NiDI8InputSystem::BuildActionFormat()
{
    // An application action map held at enumeration gives the format its actions: each one
    // its application data, semantic and name, every other field 0. Without one the format
    // is the default game-pad format.
    const NiInputActionMap* pkMap = m_spActionMap;
    const unsigned int uiCount = pkMap ? pkMap->GetSize() : ACTION_COUNT;
    // The array is reused while the count stays the same. Going from the 21 defaults to a map of 5
    // actions frees it and allocates a new one.
    if (m_pkActions && uiCount != m_uiActionCount) {
        NiFreeBytes(m_pkActions);
        m_pkActions = nullptr;
    }
    m_uiActionCount = uiCount;
    // A count of 0 still allocates one element, so a null pointer can only mean that the
    // allocation failed.
    if (!m_pkActions)
        m_pkActions = static_cast<DIACTIONA*>(NiAllocBytes(sizeof(DIACTIONA) * (uiCount ? uiCount : 1)));
    if (!m_pkActions)
        return;
    for (unsigned int i = 0; i < uiCount; ++i) {
        DIACTIONA& kAction = m_pkActions[i];
        // Cleared first because the array may hold an earlier build, and because an index for
        // which the map returns no action must stay an all-zero entry.
        std::memset(&kAction, 0, sizeof(kAction));
        if (pkMap) {
            if (const NiInputAction* pkAction = pkMap->GetAction(i)) {
                kAction.uAppData = pkAction->m_uiAppData;
                kAction.dwSemantic = pkAction->m_uiSemantic;
                // The format borrows this pointer, so the action's name has to outlive every use
                // of the format.
                kAction.lptszActionName = pkAction->GetName();
            }
        } else {
            kAction.uAppData = i;
            kAction.dwSemantic = g_akDefaultActions[i].m_dwSemantic;
            kAction.lptszActionName = GetControlName(i);
        }
    }
    std::memset(&m_kActionFormat, 0, sizeof(m_kActionFormat));
    m_kActionFormat.dwSize = sizeof(DIACTIONFORMATA);
    m_kActionFormat.dwActionSize = sizeof(DIACTIONA);
    // Four bytes of data for each action: the 21 defaults give 84.
    m_kActionFormat.dwDataSize = 4 * uiCount;
    m_kActionFormat.dwNumActions = uiCount;
    m_kActionFormat.rgoAction = m_pkActions;
    m_kActionFormat.dwGenre = 0x9000000;
    m_kActionFormat.dwBufferSize = uiCount;
    m_kActionFormat.lAxisMin = m_iAxisLow;
    m_kActionFormat.lAxisMax = m_iAxisHigh;
    if (pkMap) {
        if (pkMap->GetGuid())
            m_kActionFormat.guidActionMap = *pkMap->GetGuid();
        if (pkMap->GetName()) {
            // Copying at most one character less than the array holds leaves the last zero of the
            // memset as terminator, so a long name is cut short.
            std::strncpy(m_kActionFormat.tszActionMap, pkMap->GetName(), sizeof(m_kActionFormat.tszActionMap) - 1);
        }
    } else {
        m_kActionFormat.guidActionMap = g_kActionMapGuid;
        std::strcpy(m_kActionFormat.tszActionMap, "NiInput Default");
    }
}

unsigned int NiDI8InputSystem::EnumerateDevices()
{
    if (!m_pkDirectInput)
        return NIIERR_INVALIDPARAMS;
    if (m_bEnumerated)
        return NIIERR_ENUM_COMPLETE;
    BuildActionFormat();
    if (!m_pkActions) {
        m_uiLastError = NIIERR_OUTOFMEMORY;
        return m_uiLastError;
    }
    // Pads come first, matched against the action format, then all attached devices. The two
    // callbacks accept separate device types, so a pad is not described again in the second pass.
    // If the first pass fails, the second does not run.
    if (FAILED(m_pkDirectInput->EnumDevicesBySemantics(nullptr, &m_kActionFormat, GamePadCallback, this, 0)) ||
        FAILED(m_pkDirectInput->EnumDevices(DI8DEVCLASS_ALL, DeviceCallback, this, DIEDFL_ATTACHEDONLY))) {
        m_uiLastError = NIIERR_CREATE_FAILED;
        return m_uiLastError;
    }
    m_bEnumerated = true;
    return 0;
}

unsigned int NiDI8InputSystem::CheckEnumerationStatus()
{
    if (!m_bEnumerated)
        return NIIERR_ENUM_NOTCOMPLETE;
    // Reading the completed state also clears it: the first call after an enumeration answers 0,
    // the next one NIIERR_ENUM_NOTCOMPLETE.
    m_bEnumerated = false;
    return 0;
}

// Numbers the descriptor with the count of those already held, so it must be added before another
// is made, or two would share a number. The names go through local buffers whose last byte is
// forced to zero, which ends them even if the source fills its whole array.
NiDI8InputDeviceDesc* NiDI8InputSystem::MakeDesc(const DIDEVICEINSTANCEA& kInstance) const
{
    char acProduct[MAX_PATH_DI];
    char acInstance[MAX_PATH_DI];
    std::memcpy(acProduct, kInstance.tszProductName, MAX_PATH_DI);
    std::memcpy(acInstance, kInstance.tszInstanceName, MAX_PATH_DI);
    acProduct[MAX_PATH_DI - 1] = acInstance[MAX_PATH_DI - 1] = 0;
    return new NiDI8InputDeviceDesc(DescTypeOf(GET_DIDEVICE_TYPE(kInstance.dwDevType)), GetDeviceDescCount(),
                                    kInstance.guidInstance, acProduct, acInstance);
}

// The device created here serves only to list the controls and is released before returning;
// OpenKeyboard and OpenMouse later create their own from the GUID in the descriptor. A device that
// cannot be created is skipped without ending the enumeration.
BOOL NiDI8InputSystem::DeviceCallback(LPCDIDEVICEINSTANCEA pkInstance, LPVOID pvSystem)
{
    auto* pkSystem = static_cast<NiDI8InputSystem*>(pvSystem);
    IDirectInputDevice8A* pkDevice = nullptr;
    if (FAILED(pkSystem->m_pkDirectInput->CreateDevice(pkInstance->guidInstance, &pkDevice, nullptr)) || !pkDevice)
        return DIENUM_CONTINUE;
    const BYTE ucType = GET_DIDEVICE_TYPE(pkInstance->dwDevType);
    if (ucType == DI8DEVTYPE_MOUSE || ucType == DI8DEVTYPE_KEYBOARD || ucType == DI8DEVTYPE_SCREENPOINTER) {
        NiInputDeviceDescPtr spDesc = pkSystem->MakeDesc(*pkInstance);
        pkSystem->EnumerateDeviceControls(spDesc, pkDevice);
        pkSystem->AddDeviceDesc(spDesc);
    }
    pkDevice->Release();
    return DIENUM_CONTINUE;
}

BOOL NiDI8InputSystem::GamePadCallback(LPCDIDEVICEINSTANCEA pkInstance, LPDIRECTINPUTDEVICE8A pkDevice, DWORD, DWORD,
                                       LPVOID pvSystem)
{
    auto* pkSystem = static_cast<NiDI8InputSystem*>(pvSystem);
    if (!IsPadType(GET_DIDEVICE_TYPE(pkInstance->dwDevType)))
        return DIENUM_CONTINUE;
    // MAX_GAMEPADS stands for "no free slot"; otherwise the lowest empty slot is taken.
    unsigned int uiSlot = MAX_GAMEPADS;
    for (unsigned int i = 0; i < MAX_GAMEPADS; ++i) {
        if (!pkSystem->m_aspGamePads[i]) {
            uiSlot = i;
            break;
        }
    }
    if (uiSlot == MAX_GAMEPADS) {
        pkSystem->m_uiLastError = NIIERR_GAMEPAD_SLOTS_FULL;
        return DIENUM_CONTINUE;
    }
    // Applied before anything is recorded, so a pad that is turned down here leaves neither a
    // descriptor nor a filled slot behind.
    if (pkSystem->ApplyActionFormat(pkDevice) != 0)
        return DIENUM_CONTINUE;
    NiInputDeviceDescPtr spDesc = pkSystem->MakeDesc(*pkInstance);
    pkSystem->EnumerateDeviceControls(spDesc, pkDevice);
    // The pad is kept only if the return value is one above its port: port 2 requires a 3. Any
    // other answer drops it before it takes a slot.
    if (pkSystem->AddDeviceDesc(spDesc) != spDesc->m_uiPort + 1)
        return DIENUM_CONTINUE;
    NiInputDI8GamePad* pkPad = new NiInputDI8GamePad(spDesc, pkDevice, pkSystem->m_iAxisLow, pkSystem->m_iAxisHigh);
    pkPad->SetSlot(uiSlot);
    pkPad->SetDIMapped(true);
    pkPad->SetStatus(0);
    pkSystem->m_aspGamePads[uiSlot] = pkPad;
    // A map that is already held is bound now, because OpenGamePad does no mapping of its own.
    if (pkSystem->m_spActionMap)
        pkSystem->MapGamePadActions(pkPad);
    return DIENUM_CONTINUE;
}

unsigned int NiDI8InputSystem::EnumerateDeviceControls(NiInputDeviceDesc* pkDesc, IDirectInputDevice8A* pkDevice)
{
    if (!m_pkDirectInput || !pkDesc || !pkDevice)
        return NIIERR_INVALIDPARAMS;
    pkDevice->EnumObjects(ControlCallback, pkDesc, DIDFT_ALL);
    return 0;
}

// Receives the raw descriptor pointer from EnumerateDeviceControls; the smart pointer in the
// enumeration callback keeps it alive, as EnumObjects returns only after its last callback. Axes,
// buttons and hats are recorded with their name and dwType, which carries the object's DirectInput
// identifier. Keys are added without either, and other object types are passed over.
BOOL NiDI8InputSystem::ControlCallback(LPCDIDEVICEOBJECTINSTANCEA pkObject, LPVOID pvDesc)
{
    auto* pkDesc = static_cast<NiInputDeviceDesc*>(pvDesc);
    const GUID& kType = pkObject->guidType;
    char acName[MAX_PATH_DI];
    std::memcpy(acName, pkObject->tszName, MAX_PATH_DI);
    acName[MAX_PATH_DI - 1] = 0;
    if (kType == GUID_XAxis || kType == GUID_YAxis || kType == GUID_ZAxis || kType == GUID_RxAxis ||
        kType == GUID_RyAxis || kType == GUID_RzAxis || kType == GUID_Slider)
        pkDesc->AddControlDesc(acName, NiInputControlDesc::AXIS, pkObject->dwType);
    else if (kType == GUID_Button)
        pkDesc->AddControlDesc(acName, NiInputControlDesc::BUTTON, pkObject->dwType);
    else if (kType == GUID_POV)
        pkDesc->AddControlDesc(acName, NiInputControlDesc::POV, pkObject->dwType);
    else if (kType == GUID_Key)
        pkDesc->AddKey();
    return DIENUM_CONTINUE;
}

// Creates the device on the first call and returns the same object afterwards. It works from the
// descriptors, so the enumeration must have run; with no keyboard among them the answer is null
// and NIIERR_DEVICE_NOTFOUND.
NiInputKeyboard* NiDI8InputSystem::OpenKeyboard()
{
    if (!m_pkDirectInput) {
        m_uiLastError = NIIERR_INVALIDPARAMS;
        return nullptr;
    }
    if (m_spKeyboard)
        return m_spKeyboard;
    NiDI8InputDeviceDesc* pkDesc = nullptr;
    for (const NiInputDeviceDescPtr& spDesc : m_kDescs) {
        if (spDesc->m_uiType == NiInputDeviceDesc::KEYBOARD) {
            pkDesc = NiDynamicCast<NiDI8InputDeviceDesc>(spDesc.Get());
            // The search ends at the first keyboard even if the cast yields null, which then
            // counts as not found.
            break;
        }
    }
    if (!pkDesc) {
        m_uiLastError = NIIERR_DEVICE_NOTFOUND;
        return nullptr;
    }
    IDirectInputDevice8A* pkDevice = nullptr;
    if (FAILED(m_pkDirectInput->CreateDevice(pkDesc->m_kGuid, &pkDevice, nullptr)) || !pkDevice) {
        m_uiLastError = NIIERR_DEVICE_CREATE;
        return nullptr;
    }
    NiInputKeyboardPtr spKeyboard = new NiInputDI8Keyboard(pkDesc, pkDevice, m_uiKeyboardFlags);
    // Device errors stay in the device; an error left in the system by the enumeration does not
    // refuse the device.
    spKeyboard->SetStatus(0);
    m_spKeyboard = spKeyboard;
    if (m_spActionMap)
        MapKeyboardActions();
    return m_spKeyboard;
}

// Follows the same steps as OpenKeyboard. The first MOUSE descriptor may also be a screen pointer,
// since DescTypeOf puts both under that type.
NiInputMouse* NiDI8InputSystem::OpenMouse()
{
    if (!m_pkDirectInput) {
        m_uiLastError = NIIERR_INVALIDPARAMS;
        return nullptr;
    }
    if (m_spMouse)
        return m_spMouse;
    NiDI8InputDeviceDesc* pkDesc = nullptr;
    for (const NiInputDeviceDescPtr& spDesc : m_kDescs) {
        if (spDesc->m_uiType == NiInputDeviceDesc::MOUSE) {
            pkDesc = NiDynamicCast<NiDI8InputDeviceDesc>(spDesc.Get());
            break;
        }
    }
    if (!pkDesc) {
        m_uiLastError = NIIERR_DEVICE_NOTFOUND;
        return nullptr;
    }
    IDirectInputDevice8A* pkDevice = nullptr;
    if (FAILED(m_pkDirectInput->CreateDevice(pkDesc->m_kGuid, &pkDevice, nullptr)) || !pkDevice) {
        m_uiLastError = NIIERR_DEVICE_CREATE;
        return nullptr;
    }
    NiInputMousePtr spMouse = new NiInputDI8Mouse(pkDesc, pkDevice, m_uiMouseFlags);
    // Device errors stay in the device; an error left in the system by the enumeration does not
    // refuse the device.
    spMouse->SetStatus(0);
    m_spMouse = spMouse;
    if (m_spActionMap)
        MapMouseActions();
    return m_spMouse;
}

// The pads exist since the enumeration, so this is a lookup that creates nothing. The port is
// compared with the descriptor's m_uiPort, not with the array slot; a port of MAX_GAMEPADS or more
// asks for the first pad present. The second argument is ignored, and a port without a pad gives
// null without setting an error.
NiInputGamePad* NiDI8InputSystem::OpenGamePad(unsigned int uiPort, unsigned int)
{
    if (!m_pkDirectInput) {
        m_uiLastError = NIIERR_INVALIDPARAMS;
        return nullptr;
    }
    for (const NiInputGamePadPtr& spPad : m_aspGamePads) {
        if (!spPad)
            continue;
        if (uiPort >= MAX_GAMEPADS || (spPad->GetDesc() && spPad->GetDesc()->m_uiPort == uiPort))
            return spPad;
    }
    return nullptr;
}

// Tries every open device even after one turns out lost. Only NIIERR_DEVICELOST reaches the
// result; other Acquire errors are not passed on.
unsigned int NiDI8InputSystem::AcquireAllDevices()
{
    m_uiLastError = 0;
    bool bLost = false;
    if (m_spKeyboard && m_spKeyboard->Acquire() == NIIERR_DEVICELOST)
        bLost = true;
    if (m_spMouse && m_spMouse->Acquire() == NIIERR_DEVICELOST)
        bLost = true;
    for (NiInputGamePadPtr& spPad : m_aspGamePads)
        if (spPad && spPad->Acquire() == NIIERR_DEVICELOST)
            bLost = true;
    if (bLost)
        m_uiLastError = NIIERR_DEVICELOST;
    return m_uiLastError;
}

unsigned int NiDI8InputSystem::ApplyActionFormat(IDirectInputDevice8A* pkDevice)
{
    if (!pkDevice)
        return NIIERR_INVALIDPARAMS;
    // DirectInput does not accept a new action map on an acquired device, so the device is let go
    // first. It is acquired again only when both calls succeed.
    pkDevice->Unacquire();
    if (FAILED(pkDevice->BuildActionMap(&m_kActionFormat, nullptr, 0)) ||
        FAILED(pkDevice->SetActionMap(&m_kActionFormat, nullptr, 0))) {
        m_uiLastError = NIIERR_ACTIONMAP_FAILED;
        return m_uiLastError;
    }
    pkDevice->Acquire();
    return m_uiLastError;
}

unsigned int NiDI8InputSystem::ApplyDeviceActionFormat(NiInputDevice* pkDevice)
{
    auto* pkPad = NiDynamicCast<NiInputDI8GamePad>(pkDevice);
    if (!pkPad) {
        // The keyboard and mouse are never created through action mapping here.
        return NIIERR_INVALIDDEVICE;
    }
    return ApplyActionFormat(pkPad->GetDIDevice());
}

unsigned int NiDI8InputSystem::ReapplyActionFormats()
{
    for (NiInputGamePadPtr& spPad : m_aspGamePads)
        if (spPad)
            ApplyDeviceActionFormat(spPad);
    return m_uiLastError;
}

unsigned int NiDI8InputSystem::ConfigureDevices()
{
    if (!m_pkDirectInput)
        return 0;
    // DirectInput's dialog needs a window: a full-screen renderer runs windowed at 640 x 480
    // while it is shown, and goes back to its former size after it.
    auto* pkRenderer = NiDynamicCast<NiDX9Renderer>(m_spRenderer.Get());
    // Without a DX9 renderer, a default group or an on-screen buffer, pkPresent ends up null and
    // the display mode is left alone.
    NiRenderTargetGroup* pkGroup = pkRenderer ? pkRenderer->GetDefaultRenderTargetGroup() : nullptr;
    const auto* pkOnscreen =
        pkGroup ? NiDynamicCast<NiDX9OnscreenBufferData>(pkGroup->GetBufferRendererData(0)) : nullptr;
    const D3DPRESENT_PARAMETERS* pkPresent = pkOnscreen ? &pkOnscreen->GetPresentParams() : nullptr;
    const bool bFullScreen = pkPresent && !pkPresent->Windowed;
    // The size is copied out before the first Recreate, so the way back does not depend on what
    // pkPresent shows afterwards.
    const unsigned int uiOldWidth = bFullScreen ? pkPresent->BackBufferWidth : 0;
    const unsigned int uiOldHeight = bFullScreen ? pkPresent->BackBufferHeight : 0;
    if (bFullScreen) {
        pkRenderer->Recreate(640, 480, NiDX9Renderer::USE_NOFLAGS, ms_hOwnerWindow, 0, D3DFMT_UNKNOWN, 1, 0, 0, 1,
                             0);
    }
    DICONFIGUREDEVICESPARAMSA kParams{};
    kParams.dwSize = sizeof(kParams);
    kParams.dwcUsers = 1;
    kParams.lptszUserNames = nullptr;
    kParams.dwcFormats = 1;
    kParams.lprgFormats = &m_kActionFormat;
    kParams.hwnd = ms_hOwnerWindow;
    kParams.dics.dwSize = sizeof(DICOLORSET);
    kParams.lpUnkDDSTarget = nullptr;
    const HRESULT hResult = m_pkDirectInput->ConfigureDevices(nullptr, &kParams, DICD_EDIT, this);
    // Comes before the test of hResult, so a failed dialog also returns to full screen.
    if (bFullScreen) {
        pkRenderer->Recreate(uiOldWidth, uiOldHeight, NiDX9Renderer::USE_FULLSCREEN, ms_hOwnerWindow, 0,
                             D3DFMT_UNKNOWN, 1, 0, 0, 1, 0);
    }
    if (FAILED(hResult))
        return 0;
    // The pads take up the changes made in the dialog only when the format is built and set on
    // them again.
    for (NiInputGamePadPtr& spPad : m_aspGamePads) {
        if (auto* pkPad = NiDynamicCast<NiInputDI8GamePad>(spPad.Get()))
            ApplyActionFormat(pkPad->GetDIDevice());
    }
    // The devices are acquired before UpdateAllDevices, because DirectInput delivers no input from
    // an unacquired device.
    for (NiInputGamePadPtr& spPad : m_aspGamePads)
        if (spPad)
            spPad->Acquire();
    if (m_spKeyboard)
        m_spKeyboard->Acquire();
    if (m_spMouse)
        m_spMouse->Acquire();
    UpdateAllDevices();
    return 0;
}
