#pragma once
// The base of the renderer-independent descriptions of shaders and shader libraries: a name
// and a description text, each an owned copy (null when there is none).

#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

NI_DECLARE_HANDLE(NiShaderInfoBase);

class NiShaderInfoBase : public NiRefObject
{
public:
    NiShaderInfoBase();
    ~NiShaderInfoBase() override;

    virtual const char* GetName() const;
    virtual const char* GetDescription() const;
    // A copy of the text; null or the empty text leaves none. A copy that cannot be had leaves
    // none as well.
    virtual void SetName(const char* pcName);
    virtual void SetDescription(const char* pcDescription);

private:
    char* m_pcName;
    char* m_pcDescription;
};
