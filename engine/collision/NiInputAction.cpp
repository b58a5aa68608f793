/*
 * Stores one input action and sorts semantic codes into controls. Set fills an action in a single
 * pass so that pooled objects can be reused, and the text of its name is owned through SetName.
 * The free functions work on the code alone, by ranges and bits, and share no state.
 */
#include "engine/collision/NiInputAction.h"

#include "engine/system/NiMemory.h"

#include <cstring>

NI_DEFINE_ROOT_CLASS(NiInputAction)

NiInputAction::NiInputAction() = default;

NiInputAction::NiInputAction(const char* pcName, unsigned int uiAppData, unsigned int uiSemantic, unsigned int uiFlags,
                             unsigned int uiDeviceID, int iRangeLow, int iRangeHigh, unsigned int uiContext)
{
    Set(pcName, uiAppData, uiSemantic, uiFlags, uiDeviceID, iRangeLow, iRangeHigh, uiContext);
}

NiInputAction::~NiInputAction()
{
    // Clearing the name is what releases the owned copy.
    SetName(nullptr);
}

void NiInputAction::SetName(const char* pcName)
{
    // Equal text returns before the free, so passing an action its own name is harmless.
    if (pcName && m_pcName && std::strcmp(pcName, m_pcName) == 0)
        return;
    NiFreeBytes(m_pcName);
    m_pcName = nullptr;
    if (!pcName)
        return;
    // One extra byte holds the terminator: "fire" takes 5. If the allocation fails the name stays
    // null.
    size_t stLength = std::strlen(pcName);
    m_pcName = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (m_pcName)
        std::memcpy(m_pcName, pcName, stLength + 1);
}

void NiInputAction::Set(const char* pcName, unsigned int uiAppData, unsigned int uiSemantic, unsigned int uiFlags,
                        unsigned int uiDeviceID, int iRangeLow, int iRangeHigh, unsigned int uiContext)
{
    SetName(pcName);
    m_uiAppData = uiAppData;
    m_uiSemantic = uiSemantic;
    m_uiFlags = uiFlags;
    m_uiDeviceID = uiDeviceID;
    m_iRangeLow = iRangeLow;
    m_iRangeHigh = iRangeHigh;
    m_uiContext = uiContext;
    // A reused action still carries its last owner's modifiers, control and status, so they are
    // reset here. Modifiers must therefore be assigned after Set, as AddAction does.
    m_uiKeyboardModifiers = m_uiMouseModifiers = m_uiGamePadModifiers = 0;
    m_iControl = 0;
    m_uiStatus = 0;
}

int GetControlFromSemantic(unsigned int uiSemantic)
{
    static const int s_aiStickControls[4] = {0x10001, 0x10002, 0x20001, 0x20002};
    if (uiSemantic >= 0x10000001 && uiSemantic <= 0x10000004)
        return s_aiStickControls[uiSemantic - 0x10000001];
    // Buttons are numbered from 0: 0x10000103 gives 3.
    if (uiSemantic >= 0x10000100 && uiSemantic <= 0x1000010F)
        return static_cast<int>(uiSemantic - 0x10000100);
    if (uiSemantic >= 0x40000001 && uiSemantic <= 0x40000003)
        return static_cast<int>(uiSemantic - 0x40000001);
    if (uiSemantic >= 0x40001000 && uiSemantic <= 0x40001007)
        return static_cast<int>(uiSemantic - 0x40001000);
    // A keyboard code with bit 0x10000 also set has no control. Otherwise the class bit is
    // stripped, so 0x2000001E gives 0x1E.
    if ((uiSemantic & NI_SEMANTIC_KEYBOARD) && (uiSemantic & 0x20010000) != 0x20010000)
        return static_cast<int>(uiSemantic & ~NI_SEMANTIC_KEYBOARD);
    return -1;
}

// GetControlFromSemantic returns -1 for every code accepted here, so this check is what tells a
// recognised code from an unknown one.
bool NiInputSemanticIsUnbindable(unsigned int uiSemantic)
{
    if ((uiSemantic & 0x20010000) == 0x20010000)
        return true;
    switch (uiSemantic) {
    case 0x40010001:
    case 0x40010002:
    case 0x40010003:
    case 0x40010100:
    case 0x10010100:
        return true;
    default:
        break;
    }
    return (uiSemantic >= 0x10010000 && uiSemantic <= 0x10010003) ||
           (uiSemantic >= 0x10001004 && uiSemantic <= 0x10001007);
}

bool NiInputSemanticIsMouseAxis(unsigned int uiSemantic)
{
    return uiSemantic >= 0x40000001 && uiSemantic <= 0x40000003;
}

bool NiInputSemanticIsGamePadAxis(unsigned int uiSemantic)
{
    // The range holds eight codes, of which GetControlFromSemantic maps the first four to stick
    // codes.
    return uiSemantic >= 0x10000001 && uiSemantic <= 0x10000008;
}

bool NiInputSemanticIsGamePadButton(unsigned int uiSemantic)
{
    return uiSemantic >= 0x10000100 && uiSemantic <= 0x1000010F;
}
