/*
 * Keeps the two texts as separate heap copies that the object frees, so callers may drop theirs
 * after a set call. A pointer got from GetName or GetDescription lasts only until that text is set
 * again or the object goes.
 */
#include "engine/system/NiShaderInfoBase.h"

#include "engine/system/NiMemory.h"

#include <cstring>

namespace {

// An owned copy of the text, or null for null, the empty text or no storage.
char* CopyShaderInfoText(const char* pcText)
{
    if (!pcText || !*pcText)
        return nullptr;
    size_t stLength = strlen(pcText);
    char* pcCopy = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (pcCopy)
        memcpy(pcCopy, pcText, stLength + 1);
    return pcCopy;
}

} // namespace

NiShaderInfoBase::NiShaderInfoBase() : m_pcName(nullptr), m_pcDescription(nullptr)
{
}

NiShaderInfoBase::~NiShaderInfoBase()
{
    NiFreeBytes(m_pcName);
    NiFreeBytes(m_pcDescription);
}

const char* NiShaderInfoBase::GetName() const
{
    return m_pcName;
}

const char* NiShaderInfoBase::GetDescription() const
{
    return m_pcDescription;
}

void NiShaderInfoBase::SetName(const char* pcName)
{
    // Copied before the old text is freed, so passing in the object's own name works.
    char* pcCopy = CopyShaderInfoText(pcName);
    NiFreeBytes(m_pcName);
    m_pcName = pcCopy;
}

void NiShaderInfoBase::SetDescription(const char* pcDescription)
{
    char* pcCopy = CopyShaderInfoText(pcDescription);
    NiFreeBytes(m_pcDescription);
    m_pcDescription = pcCopy;
}
