#pragma once
// The engine's description of one binary shader: its requirements (the shader's version ranges
// and platforms, and implementation 0's skinning values), one requirement description per
// implementation, and the descriptions of the attributes a material may set.

#include "engine/shaders/NiShaderAttributeInfo.h"
#include "engine/system/NiShaderRequirementInfo.h"

#include <vector>

NI_DECLARE_HANDLE(NiShaderInfo);

class NiShaderInfo : public NiShaderRequirementInfo
{
public:
    NiShaderInfo();
    ~NiShaderInfo() override;

    void SetImplementationCount(unsigned int uiCount) { m_uiImplementationCount = uiCount; }
    unsigned int GetImplementationCount() const { return m_uiImplementationCount; }
    // Takes ownership; the array grows as needed.
    void SetImplementationInfo(unsigned int uiIndex, NiShaderRequirementInfo* pkInfo);
    NiShaderRequirementInfo* GetImplementationInfo(unsigned int uiIndex) const
    {
        return uiIndex < m_kImplementations.size() ? m_kImplementations[uiIndex] : nullptr;
    }

    void AddAttribute(NiShaderAttributeInfo* pkAttribute);
    void RemoveAttribute(const char* pcName);
    unsigned int GetAttributeCount() const { return static_cast<unsigned int>(m_kAttributes.size()); }
    NiShaderAttributeInfo* GetFirstAttribute();
    NiShaderAttributeInfo* GetNextAttribute();
    // The description of that name, compared without regard to case.
    NiShaderAttributeInfo* GetAttributeByName(const char* pcName) const;

private:
    unsigned int m_uiImplementationCount;
    std::vector<NiShaderRequirementInfoPtr> m_kImplementations;
    std::vector<NiShaderAttributeInfoPtr> m_kAttributes;
    unsigned int m_uiCursor;
};
