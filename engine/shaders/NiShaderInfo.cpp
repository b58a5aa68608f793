/*
 * Keeps a binary shader's implementation and attribute descriptions in two lists of counted
 * references. Attributes are found by name or walked with GetFirstAttribute and GetNextAttribute,
 * which share one cursor in the object, so only one walk can run at a time.
 */
#include "engine/shaders/NiShaderInfo.h"

#include <cstring>
#include <strings.h>

NiShaderInfo::NiShaderInfo() : m_uiImplementationCount(0), m_uiCursor(0)
{
}

NiShaderInfo::~NiShaderInfo() = default;

void NiShaderInfo::SetImplementationInfo(unsigned int uiIndex, NiShaderRequirementInfo* pkInfo)
{
    // Referenced before the array grows, so the description is not leaked if resize throws.
    NiShaderRequirementInfoPtr spInfo = pkInfo;
    if (uiIndex >= m_kImplementations.size())
        m_kImplementations.resize(static_cast<size_t>(uiIndex) + 1);
    m_kImplementations[uiIndex] = spInfo;
}

void NiShaderInfo::AddAttribute(NiShaderAttributeInfo* pkAttribute)
{
    // Nulls are kept out because the name searches dereference every entry unchecked.
    if (pkAttribute)
        m_kAttributes.push_back(pkAttribute);
}

void NiShaderInfo::RemoveAttribute(const char* pcName)
{
    for (size_t st = 0; pcName && st < m_kAttributes.size(); ++st) {
        const char* pcAttribute = m_kAttributes[st]->GetName();
        // Case matters here, unlike in GetAttributeByName, and only the first match is removed.
        if (pcAttribute && strcmp(pcAttribute, pcName) == 0) {
            m_kAttributes.erase(m_kAttributes.begin() + static_cast<std::ptrdiff_t>(st));
            return;
        }
    }
}

NiShaderAttributeInfo* NiShaderInfo::GetFirstAttribute()
{
    m_uiCursor = 0;
    return GetNextAttribute();
}

NiShaderAttributeInfo* NiShaderInfo::GetNextAttribute()
{
    return m_uiCursor < m_kAttributes.size() ? m_kAttributes[m_uiCursor++].Get() : nullptr;
}

NiShaderAttributeInfo* NiShaderInfo::GetAttributeByName(const char* pcName) const
{
    for (const NiShaderAttributeInfoPtr& spAttribute : m_kAttributes) {
        if (pcName && spAttribute->GetName() && strcasecmp(spAttribute->GetName(), pcName) == 0)
            return spAttribute;
    }
    return nullptr;
}
