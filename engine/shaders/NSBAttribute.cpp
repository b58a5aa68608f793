/*
 * Adds an owned name and description to a shader attribute value, and reads and writes the whole
 * as one record. Both texts are freed with the object.
 */
#include "engine/shaders/NSBAttribute.h"

#include "engine/shaders/NSBStream.h"

NSBAttribute::NSBAttribute() : m_pcName(nullptr), m_pcDescription(nullptr)
{
}

NSBAttribute::~NSBAttribute()
{
    NiFreeBytes(m_pcName);
    NiFreeBytes(m_pcDescription);
}

bool NSBAttribute::SetName(const char* pcName)
{
    return NSBAssignText(m_pcName, pcName);
}

bool NSBAttribute::SetDescription(const char* pcDescription)
{
    return NSBAssignText(m_pcDescription, pcDescription);
}

bool NSBAttribute::SaveBinary(NiByteStream& kStream) const
{
    NSBSaveString(kStream, m_pcName);
    NSBSaveString(kStream, m_pcDescription);
    NSBWriteU32(kStream, GetFlags());
    NSBWriteU32(kStream, GetType());
    return SaveValue(kStream);
}

bool NSBAttribute::LoadBinary(NiByteStream& kStream)
{
    unsigned int uiSize = 0;
    uint32_t uiFlags = 0, uiType = 0;
    // Reading stops at the first failure, and the texts read up to then may already have replaced
    // the old ones.
    if (!NSBLoadString(kStream, m_pcName, uiSize) || !NSBLoadString(kStream, m_pcDescription, uiSize) ||
        !NSBReadU32(kStream, uiFlags) || !NSBReadU32(kStream, uiType))
        return false;
    // The type must be set before LoadValue, which reads a value whose layout depends on it.
    SetType(uiType);
    SetFlags(uiFlags);
    return LoadValue(kStream);
}
