#pragma once
// The engine's description of one shader attribute: name and description with the attribute's
// type, flags, value and bounds.

#include "engine/shaders/NSBAttributeValue.h"
#include "engine/system/NiShaderInfoBase.h"

class NSBAttribute;

NI_DECLARE_HANDLE(NiShaderAttributeInfo);

class NiShaderAttributeInfo : public NiShaderInfoBase, public NSBAttributeValue
{
public:
    NiShaderAttributeInfo();
    ~NiShaderAttributeInfo() override;

    // Name, description, type, flags, value and bounds of the library's attribute; false when
    // storage could not be had.
    bool CopyFrom(const NSBAttribute& kAttribute);
};
