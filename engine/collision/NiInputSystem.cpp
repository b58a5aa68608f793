/*
 * Owns the open devices, the device descriptions, the action map and the queue of action data.
 * Setting a map binds its actions to the devices; UpdateActionMaps then lets each device append
 * results through AddActionData, and the caller reads them with the Get methods or removes them
 * with PopActionData. Queue entries come from a pool that exists once a map has been set, so the
 * queue must be emptied before the pool goes. Most failures are also kept in m_uiLastError.
 */
#include "engine/collision/NiInputSystem.h"

#include "engine/collision/NiDI8InputSystem.h"

#include <algorithm>

NI_DEFINE_ROOT_CLASS(NiInputSystem)
NI_DEFINE_ROOT_CLASS(NiInputSystem::CreateParams)

namespace {
// Shared by every system: the sequence counter of action data and the keyboard modifiers last
// copied into the mouse.
unsigned int g_uiActionSequence = 0;
unsigned int g_uiLastKeyboardModifiers = 0;
} // namespace

NiInputSystem::NiInputSystem() = default;

NiInputSystem::~NiInputSystem()
{
    m_spActionMap = nullptr;
    // The queue holds plain pointers into the pool's blocks, so the entries are given back while
    // the pool still exists.
    ReleaseAllActionData();
    m_pkDataPool.reset();
    NiInputActionMap::DestroyActionPool();
    m_spRenderer = nullptr;
}

NiInputSystem* NiInputSystem::Create(CreateParams* pkParams)
{
    return NiDI8InputSystem::CreateDI8(pkParams);
}

NiInputDevice* NiInputSystem::OpenDevice(unsigned int uiType, unsigned int uiPort, unsigned int uiSlot)
{
    switch (uiType) {
    case NiInputDeviceDesc::KEYBOARD:
        return OpenKeyboard();
    case NiInputDeviceDesc::MOUSE:
        return OpenMouse();
    case NiInputDeviceDesc::GAMEPAD:
        return OpenGamePad(uiPort, uiSlot);
    default:
        m_uiLastError = NIIERR_INVALIDDEVICE;
        return nullptr;
    }
}

// Closing means dropping this system's reference. Null and a device that isn't open here also
// return 0.
unsigned int NiInputSystem::CloseDevice(NiInputDevice* pkDevice)
{
    if (!pkDevice)
        return 0;
    if (m_spKeyboard == pkDevice)
        m_spKeyboard = nullptr;
    else if (m_spMouse == pkDevice)
        m_spMouse = nullptr;
    else
        for (NiInputGamePadPtr& spPad : m_aspGamePads)
            if (spPad == pkDevice)
                spPad = nullptr;
    return 0;
}

NiInputGamePad* NiInputSystem::OpenGamePad(NiInputDeviceDesc* pkDesc)
{
    return pkDesc ? OpenGamePad(pkDesc->m_uiPort, pkDesc->m_uiSlot) : nullptr;
}

// These plain versions of the open calls just record NIIERR_NOTSUPPORTED; Create returns the
// DirectInput 8 system instead of this class.
NiInputGamePad* NiInputSystem::OpenGamePad(unsigned int, unsigned int)
{
    m_uiLastError = NIIERR_NOTSUPPORTED;
    return nullptr;
}

NiInputMouse* NiInputSystem::OpenMouse()
{
    m_uiLastError = NIIERR_NOTSUPPORTED;
    return nullptr;
}

NiInputKeyboard* NiInputSystem::OpenKeyboard()
{
    m_uiLastError = NIIERR_NOTSUPPORTED;
    return nullptr;
}

unsigned int NiInputSystem::UpdateAllDevices()
{
    m_uiLastError = 0;
    bool bLost = false;
    if (m_spKeyboard) {
        const unsigned int uiResult = m_spKeyboard->UpdateDevice();
        bLost = uiResult == NIIERR_DEVICELOST;
        // The keyboard is updated first so that the mouse has the new modifiers before its own
        // update. After a lost keyboard its modifiers aren't passed on.
        if (!bLost && m_spMouse) {
            const unsigned int uiModifiers = m_spKeyboard->GetModifiers();
            if (uiModifiers != g_uiLastKeyboardModifiers) {
                // The XOR leaves only the changed bits: going from 0x1 to 0x41 gives 0x40, so a
                // single call sets bit 6. The loop ends at 8 because KMOD_CAPS_LOCK, 0x100, is the
                // highest modifier.
                const unsigned int uiChanged = uiModifiers ^ g_uiLastKeyboardModifiers;
                for (unsigned int b = 0; b <= 8; ++b)
                    if (uiChanged & (1u << b))
                        m_spMouse->SetKeyboardModifierBit(b, (uiModifiers & (1u << b)) != 0);
                g_uiLastKeyboardModifiers = uiModifiers;
            }
        }
    }
    // One lost device doesn't stop the others from being updated; the loss is reported once at the
    // end.
    if (m_spMouse && m_spMouse->UpdateDevice() == NIIERR_DEVICELOST)
        bLost = true;
    for (NiInputGamePadPtr& spPad : m_aspGamePads)
        if (spPad && spPad->UpdateDevice() == NIIERR_DEVICELOST)
            bLost = true;
    if (bLost)
        m_uiLastError = NIIERR_DEVICELOST;
    return m_uiLastError;
}

unsigned int NiInputSystem::UpdateActionMaps()
{
    m_uiLastError = 0;
    bool bLost = false;
    // The keyboard and mouse versions call UpdateDevice themselves, so this doesn't need
    // UpdateAllDevices to run first.
    if (m_spKeyboard && m_spKeyboard->UpdateActionMap(this) == NIIERR_DEVICELOST)
        bLost = true;
    if (m_spMouse && m_spMouse->UpdateActionMap(this) == NIIERR_DEVICELOST)
        bLost = true;
    for (NiInputGamePadPtr& spPad : m_aspGamePads)
        if (spPad && spPad->UpdateActionMap(this) == NIIERR_DEVICELOST)
            bLost = true;
    if (bLost)
        m_uiLastError = NIIERR_DEVICELOST;
    return m_uiLastError;
}

unsigned int NiInputSystem::SetActionMap(NiInputActionMap* pkMap)
{
    // Setting the same map again binds nothing, even if its actions have changed; UpdateMapping
    // does that.
    if (m_spActionMap == pkMap)
        return 0;
    // Must be stored before UpdateMapping, whose helpers read the map from this member.
    m_spActionMap = pkMap;
    if (pkMap) {
        m_uiActionMapActive = 1;
        if (!m_pkDataPool)
            m_pkDataPool = std::make_unique<NiInputPool<NiInputActionData>>(8);
        UpdateMapping();
    } else if (m_uiActionMapActive == 1) {
        // Entries go back before the pool is reset. An entry the caller popped earlier and still
        // holds becomes invalid with the pool.
        ReleaseAllActionData();
        ClearAllMappedActions();
        m_pkDataPool.reset();
        m_uiActionMapActive = 0;
    }
    return m_uiLastError;
}

void NiInputSystem::ClearAllMappedActions()
{
    if (m_spKeyboard && m_spKeyboard->GetMappedActionCount())
        m_spKeyboard->ClearMappedActions();
    if (m_spMouse && m_spMouse->GetMappedActionCount())
        m_spMouse->ClearMappedActions();
    for (NiInputGamePadPtr& spPad : m_aspGamePads)
        if (spPad && spPad->GetMappedActionCount())
            spPad->ClearMappedActions();
}

// Hands the oldest entry to the caller, who returns it with FreeActionData. The memory still
// belongs to the pool, so it must not be deleted.
NiInputActionData* NiInputSystem::PopActionData()
{
    if (m_kActionData.empty())
        return nullptr;
    NiInputActionData* pkData = m_kActionData.front();
    m_kActionData.pop_front();
    // Removing the front shifts the rest down by one, so a cursor of 3 becomes 2 and still points
    // at the same next entry.
    if (m_stDataCursor > 0)
        --m_stDataCursor;
    return pkData;
}

NiInputActionData* NiInputSystem::GetFirstActionData()
{
    m_stDataCursor = 0;
    return GetNextActionData();
}

NiInputActionData* NiInputSystem::GetNextActionData()
{
    // The entry stays in the queue, so the caller must not free it: the pool could hand it out
    // again while it is still queued. Null marks the end.
    return m_stDataCursor < m_kActionData.size() ? m_kActionData[m_stDataCursor++] : nullptr;
}

void NiInputSystem::ReleaseAllActionData()
{
    for (NiInputActionData* pkData : m_kActionData)
        FreeActionData(pkData);
    m_kActionData.clear();
    m_stDataCursor = 0;
}

unsigned int NiInputSystem::Initialize(CreateParams* pkParams)
{
    if (!pkParams) {
        m_uiLastError = NIIERR_INVALIDPARAMS;
        return m_uiLastError;
    }
    m_spRenderer = pkParams->m_spRenderer;
    m_uiKeyboardFlags = pkParams->m_uiKeyboardFlags;
    m_uiMouseFlags = pkParams->m_uiMouseFlags;
    m_uiReserved = pkParams->m_uiReserved;
    m_iAxisLow = pkParams->m_iAxisLow;
    m_iAxisHigh = pkParams->m_iAxisHigh;
    // Stores the map without binding it. A later SetActionMap with this same map returns early, so
    // binding goes through UpdateMapping.
    m_spActionMap = pkParams->m_spActionMap;
    if (m_spActionMap) {
        m_uiActionMapActive = 1;
        if (!m_pkDataPool)
            m_pkDataPool = std::make_unique<NiInputPool<NiInputActionData>>(8);
    }
    return m_uiLastError;
}

unsigned int NiInputSystem::Shutdown()
{
    m_spKeyboard = nullptr;
    m_spMouse = nullptr;
    for (NiInputGamePadPtr& spPad : m_aspGamePads)
        spPad = nullptr;
    m_kDescs.clear();
    m_stDescCursor = 0;
    return 0;
}

unsigned int NiInputSystem::AddDeviceDesc(NiInputDeviceDesc* pkDesc)
{
    // Must not be null: RemoveDeviceDesc and FindDeviceDesc read each entry without a check.
    m_kDescs.push_back(pkDesc);
    return GetDeviceDescCount();
}

bool NiInputSystem::RemoveDeviceDesc(unsigned int uiPort, unsigned int uiSlot)
{
    for (auto kIt = m_kDescs.begin(); kIt != m_kDescs.end(); ++kIt) {
        if ((*kIt)->m_uiPort == uiPort && (*kIt)->m_uiSlot == uiSlot) {
            m_kDescs.erase(kIt);
            // Erasing shifts the later entries, so a listing in progress starts again from the
            // first one. The iterator is invalid too, hence the return straight after.
            m_stDescCursor = 0;
            return true;
        }
    }
    return false;
}

NiInputDeviceDesc* NiInputSystem::GetFirstDeviceDesc()
{
    m_stDescCursor = 0;
    return GetNextDeviceDesc();
}

NiInputDeviceDesc* NiInputSystem::GetNextDeviceDesc()
{
    return m_stDescCursor < m_kDescs.size() ? m_kDescs[m_stDescCursor++].Get() : nullptr;
}

NiInputDeviceDesc* NiInputSystem::FindDeviceDesc(unsigned int uiPort, unsigned int uiSlot)
{
    for (const NiInputDeviceDescPtr& spDesc : m_kDescs)
        if (spDesc->m_uiPort == uiPort && spDesc->m_uiSlot == uiSlot)
            return spDesc;
    return nullptr;
}

unsigned int NiInputSystem::UpdateMapping()
{
    const unsigned int uiKeyboard = MapKeyboardActions();
    const unsigned int uiMouse = MapMouseActions();
    unsigned int uiPads = 0;
    for (NiInputGamePadPtr& spPad : m_aspGamePads)
        if (spPad && MapGamePadActions(spPad) != 0)
            uiPads = 1;
    // Every device is mapped before one code is chosen. If several fail, the keyboard's error
    // hides the mouse's, and the mouse's hides the pads'.
    m_uiLastError = uiKeyboard ? NIIERR_MAP_KEYBOARD : uiMouse ? NIIERR_MAP_MOUSE : uiPads ? NIIERR_MAP_GAMEPADS : 0;
    return m_uiLastError;
}

unsigned int NiInputSystem::MapKeyboardActions()
{
    return MapDeviceActions(m_spKeyboard, NI_SEMANTIC_KEYBOARD, &NiInputAction::m_uiKeyboardModifiers);
}

unsigned int NiInputSystem::MapMouseActions()
{
    return MapDeviceActions(m_spMouse, NI_SEMANTIC_MOUSE, &NiInputAction::m_uiMouseModifiers);
}

// Binds the map's actions of one device class. The member pointer picks the keyboard or mouse
// modifiers for the conflict test, so both devices share this loop. A device that isn't open is no
// error.
unsigned int NiInputSystem::MapDeviceActions(NiInputDevice* pkDevice, unsigned int uiClass,
                                             unsigned int NiInputAction::*puiModifiers)
{
    if (!pkDevice)
        return 0;
    if (!m_spActionMap)
        return NIIERR_NO_ACTIONMAP;
    unsigned int uiError = 0;
    // Old bindings go first; otherwise a second run would find its own earlier bindings and report
    // conflicts.
    if (pkDevice->GetMappedActionCount())
        pkDevice->ClearMappedActions();
    for (unsigned int i = 0; i < m_spActionMap->GetSize(); ++i) {
        NiInputAction* pkAction = m_spActionMap->GetAction(i);
        if (!pkAction || !(pkAction->m_uiSemantic & uiClass))
            continue;
        if (NiInputSemanticIsUnbindable(pkAction->m_uiSemantic)) {
            pkAction->m_uiStatus = NiInputAction::NOT_BINDABLE;
            continue;
        }
        const int iControl = GetControlFromSemantic(pkAction->m_uiSemantic);
        // The first action in map order keeps the control. A later one that clashes is skipped
        // with its status and m_iControl unchanged, and the loop goes on, so uiError ends up with
        // the last failure.
        if (pkDevice->IsControlBound(iControl, pkAction->m_uiSemantic,
                                     (pkAction->m_uiFlags & NiInputAction::USE_MODIFIERS) != 0,
                                     pkAction->*puiModifiers)) {
            uiError = NIIERR_CONTROL_BOUND;
            continue;
        }
        pkAction->m_iControl = iControl;
        const unsigned int uiResult = pkDevice->AddMappedAction(pkAction);
        if (uiResult != 0) {
            uiError = uiResult;
            pkAction->m_uiStatus = NiInputAction::BINDING_FAILED;
        } else {
            pkAction->m_uiStatus = NiInputAction::BOUND;
        }
    }
    m_uiLastError = uiError;
    return uiError;
}

unsigned int NiInputSystem::MapGamePadActions(NiInputGamePad* pkPad)
{
    if (!pkPad)
        return NIIERR_INVALIDPARAMS;
    if (!m_spActionMap)
        return NIIERR_NO_ACTIONMAP;
    if (pkPad->GetMappedActionCount())
        pkPad->ClearMappedActions();
    for (unsigned int i = 0; i < m_spActionMap->GetSize(); ++i) {
        NiInputAction* pkAction = m_spActionMap->GetAction(i);
        if (!pkAction || !(pkAction->m_uiSemantic & NI_SEMANTIC_GAMEPAD))
            continue;
        if (NiInputSemanticIsUnbindable(pkAction->m_uiSemantic)) {
            pkAction->m_uiStatus = NiInputAction::NOT_BINDABLE;
        } else if (NiInputSemanticIsGamePadAxis(pkAction->m_uiSemantic) ||
                   NiInputSemanticIsGamePadButton(pkAction->m_uiSemantic)) {
            // Pads share the map's action objects, so each open pad writes the same control number
            // here. Unlike MapDeviceActions, this loop doesn't ask IsControlBound first.
            pkAction->m_iControl = GetControlFromSemantic(pkAction->m_uiSemantic);
            const unsigned int uiResult = pkPad->AddMappedAction(pkAction);
            if (uiResult != 0)
                m_uiLastError = uiResult;
        }
    }
    return 0;
}

unsigned int NiInputSystem::AddActionData(NiInputDevice* pkDevice, unsigned int uiAppData, unsigned int uiSequence,
                                          int iValue, unsigned int uiContext)
{
    NiInputActionData* pkData = AllocateActionData();
    // Allocation returns null when there is no pool, as before a map has been set.
    if (!pkData)
        return NIIERR_OUTOFMEMORY;
    pkData->m_uiAppData = uiAppData;
    pkData->m_iValue = iValue;
    pkData->m_uiContext = uiContext;
    // 0 asks for a number from the shared counter, which is what the keyboard and mouse pass. The
    // first such entry gets 0, the next 1, so the order holds across devices and systems.
    pkData->m_uiSequence = uiSequence ? uiSequence : g_uiActionSequence++;
    pkData->m_uiDeviceID = pkDevice ? pkDevice->GetDeviceID() : 0xFFFFFFFF;
    m_kActionData.push_back(pkData);
    return 0;
}

NiInputActionData* NiInputSystem::AllocateActionData()
{
    if (!m_pkDataPool)
        return nullptr;
    // The pool starts with a block of 8. A ninth entry taken while the others are out adds a block
    // of 16, making 24. A reused entry still has its old contents, so it is reset before it is
    // returned.
    NiInputActionData* pkData = m_pkDataPool->Take();
    *pkData = NiInputActionData{};
    return pkData;
}

void NiInputSystem::FreeActionData(NiInputActionData* pkData)
{
    // Without a pool there is nothing to return to, as the entry's memory went with the pool's
    // blocks.
    if (m_pkDataPool)
        m_pkDataPool->Give(pkData);
}
