/*
 * Fills a device description and walks its controls. AddControlDesc appends to the list and keeps
 * the counts per kind, while GetFirstControlDesc and GetNextControlDesc move a cursor stored in
 * the description itself. Only one walk can therefore run at a time on a description.
 */
#include "engine/collision/NiInputDeviceDesc.h"

NI_DEFINE_ROOT_CLASS(NiInputDeviceDesc)
NI_DEFINE_CLASS(NiDI8InputDeviceDesc, NiInputDeviceDesc)

NiInputControlDesc::NiInputControlDesc(unsigned int uiIndex, const char* pcName, Kind eKind, unsigned int uiFlags,
                                       unsigned int uiTypeID)
    : m_uiIndex(uiIndex), m_kName(pcName ? pcName : ""), m_eKind(eKind), m_uiFlags(uiFlags), m_uiTypeID(uiTypeID)
{
}

// Null names become empty strings, since a std::string must not be built from a null pointer.
NiInputDeviceDesc::NiInputDeviceDesc(unsigned int uiType, unsigned int uiPort, unsigned int uiSlot,
                                     const char* pcProductName, const char* pcInstanceName)
    : m_uiType(uiType), m_uiPort(uiPort), m_uiSlot(uiSlot), m_kProductName(pcProductName ? pcProductName : ""),
      m_kInstanceName(pcInstanceName ? pcInstanceName : "")
{
}

void NiInputDeviceDesc::AddControlDesc(const char* pcName, NiInputControlDesc::Kind eKind, unsigned int uiTypeID)
{
    // The flags follow from the kind, so two buttons of the same name but different uiTypeID still
    // count as duplicates, and the first one stays.
    const unsigned int uiFlags = eKind == NiInputControlDesc::AXIS ? 0x12 : 0x11;
    const std::string kName = pcName ? pcName : "";
    for (const NiInputControlDesc& kControl : m_kControls)
        if (kControl.GetKind() == eKind && kControl.GetFlags() == uiFlags && kName == kControl.GetName())
            return;
    if (eKind == NiInputControlDesc::AXIS)
        ++m_uiAxisCount;
    else if (eKind == NiInputControlDesc::POV)
        ++m_uiPOVCount;
    else
        ++m_uiButtonCount;
    // The count before the append becomes the index, so it equals the position in the list.
    m_kControls.emplace_back(GetControlCount(), kName.c_str(), eKind, uiFlags, uiTypeID);
}

const NiInputControlDesc* NiInputDeviceDesc::GetFirstControlDesc()
{
    m_stCursor = 0;
    return GetNextControlDesc();
}

const NiInputControlDesc* NiInputDeviceDesc::GetNextControlDesc()
{
    // At the end the cursor stays put, so further calls keep returning null until
    // GetFirstControlDesc resets it.
    return m_stCursor < m_kControls.size() ? &m_kControls[m_stCursor++] : nullptr;
}

NiDI8InputDeviceDesc::NiDI8InputDeviceDesc(unsigned int uiType, unsigned int uiPort, const GUID& kGuid,
                                           const char* pcProductName, const char* pcInstanceName)
    : NiInputDeviceDesc(uiType, uiPort, 0, pcProductName, pcInstanceName), m_kGuid(kGuid)
{
}
