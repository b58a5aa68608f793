#pragma once
// The base of a renderer's shaders: a name (interned) and the implementation asked for. The
// renderer's shader classes derive from it; a geometry holds its shader by a counted reference.

#include "engine/system/NiClassInfo.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"
#include "engine/system/NiSharedString.h"

class NiGeometry;

NI_DECLARE_HANDLE(NiShader);

class NiShader : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(NiShader);

public:
    NiShader();
    ~NiShader() override;

    // Prepares a geometry to be drawn with this shader; nothing to prepare here.
    virtual bool SetupGeometry(NiGeometry* pkGeometry);

    // The null handle until a name is given.
    const NiSharedString& GetName() const { return m_kName; }
    // Interns the text and replaces the name (null clears it).
    void SetName(const char* pcName) { m_kName = pcName; }

    unsigned int GetImplementation() const { return m_uiImplementation; }
    void SetImplementation(unsigned int uiImplementation) { m_uiImplementation = uiImplementation; }

protected:
    NiSharedString m_kName;
    unsigned int m_uiImplementation;
};
