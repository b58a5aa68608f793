/*
 * Builds an application's list of actions on top of one pool shared by all maps. AddAction takes
 * an object from the pool, fills it and puts it in a slot; the map's destructor gives its actions
 * back. The pool is created on first use and can be destroyed only when no action is taken.
 */
#include "engine/collision/NiInputActionMap.h"

#include "engine/collision/NiInputSystem.h"
#include "engine/system/NiMemory.h"

#include <cstring>
#include <new>

NI_DEFINE_ROOT_CLASS(NiInputActionMap)

namespace {
NiInputPool<NiInputAction>* g_pkActionPool = nullptr;
}

NiInputPool<NiInputAction>* NiInputActionMap::GetActionPool()
{
    // Creation does not throw: a failed allocation returns null, which callers check, and the next
    // call tries again.
    if (!g_pkActionPool)
        g_pkActionPool = new (std::nothrow) NiInputPool<NiInputAction>(8);
    return g_pkActionPool;
}

void NiInputActionMap::DestroyActionPool()
{
    // Actions still held by a map stay valid: the pool goes only once every action is back.
    if (g_pkActionPool && g_pkActionPool->GetTakenCount() == 0) {
        delete g_pkActionPool;
        // Resetting the pointer lets a later GetActionPool build a new pool.
        g_pkActionPool = nullptr;
    }
}

NiInputActionMap::NiInputActionMap()
{
    m_kActions.reserve(16);
}

NiInputActionMap::NiInputActionMap(const char* pcName, const GUID* pkGuid) : NiInputActionMap()
{
    // Only the pointer is kept, so the GUID must outlive the map.
    m_pkGuid = pkGuid;
    if (pcName) {
        size_t stLength = std::strlen(pcName);
        m_pcName = static_cast<char*>(NiAllocBytes(stLength + 1));
        if (m_pcName)
            std::memcpy(m_pcName, pcName, stLength + 1);
    }
}

NiInputActionMap::~NiInputActionMap()
{
    NiInputPool<NiInputAction>* pkPool = GetActionPool();
    for (NiInputAction* pkAction : m_kActions) {
        if (pkAction && pkPool) {
            // Drops the name's memory first, so an action waiting in the pool holds no text.
            pkAction->SetName(nullptr);
            pkPool->Give(pkAction);
        }
    }
    NiFreeBytes(m_pcName);
}

NiInputAction* NiInputActionMap::AddAction(const char* pcName, unsigned int uiAppData, unsigned int uiSemantic,
                                           unsigned int uiFlags, unsigned int uiDeviceID, int iRangeLow, int iRangeHigh,
                                           unsigned int uiContext, unsigned int uiKeyboardModifiers,
                                           unsigned int uiMouseModifiers, unsigned int uiGamePadModifiers)
{
    NiInputPool<NiInputAction>* pkPool = GetActionPool();
    NiInputAction* pkAction = pkPool ? pkPool->Take() : nullptr;
    if (!pkAction) {
        m_uiLastError = NIIERR_OUTOFMEMORY;
        return nullptr;
    }
    // Set zeroes the modifiers, so they have to be written after it.
    pkAction->Set(pcName, uiAppData, uiSemantic, uiFlags, uiDeviceID, iRangeLow, iRangeHigh, uiContext);
    pkAction->m_uiKeyboardModifiers = uiKeyboardModifiers;
    pkAction->m_uiMouseModifiers = uiMouseModifiers;
    pkAction->m_uiGamePadModifiers = uiGamePadModifiers;
    bool bPlaced = false;
    // Empty slots are filled before the list grows, so other actions keep their indices.
    for (NiInputAction*& pkSlot : m_kActions) {
        if (!pkSlot) {
            pkSlot = pkAction;
            bPlaced = true;
            break;
        }
    }
    if (!bPlaced) {
        // Grows in steps: with 16 slots all used, it reserves 24.
        if (m_kActions.size() == m_kActions.capacity())
            m_kActions.reserve(m_kActions.size() + m_usGrowBy);
        m_kActions.push_back(pkAction);
    }
    ++m_usCount;
    // The map keeps the action and returns it to the pool itself, so the caller must not free it.
    return pkAction;
}

NiInputAction* NiInputActionMap::GetAction(unsigned int uiIndex) const
{
    // Null for an index past the end, and also for an empty slot.
    return uiIndex < m_kActions.size() ? m_kActions[uiIndex] : nullptr;
}
