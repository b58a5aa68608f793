/*
 * Fills an attribute description from the shader library's attribute.
 */
#include "engine/shaders/NiShaderAttributeInfo.h"

#include "engine/shaders/NSBAttribute.h"

NiShaderAttributeInfo::NiShaderAttributeInfo() = default;

NiShaderAttributeInfo::~NiShaderAttributeInfo() = default;

bool NiShaderAttributeInfo::CopyFrom(const NSBAttribute& kAttribute)
{
    SetName(kAttribute.GetName());
    SetDescription(kAttribute.GetDescription());
    // The result covers the value only; on false the name and description have already been
    // replaced.
    return CopyValueFrom(kAttribute);
}
