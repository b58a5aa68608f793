#pragma once
// The base of shader libraries: a named source of shaders that the shader registry asks, in
// turn, for a shader it does not have yet. A library answers "no shader" unless it knows one;
// every library describes itself (NiShaderLibraryInfo).

#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

class NiRenderer;
class NiShader;
class NiShaderLibraryInfo;

NI_DECLARE_HANDLE(NiShaderLib);

class NiShaderLib : public NiRefObject
{
public:
    // Keeps a copy of the name; null or the empty text leaves none.
    explicit NiShaderLib(const char* pcName);
    ~NiShaderLib() override;

    // The library's shader of that name and implementation for the renderer; null here.
    virtual NiShader* GetShader(NiRenderer* pkRenderer, const char* pcName, unsigned int uiImplementation);
    virtual NiShaderLibraryInfo* GetDescription() = 0;
    virtual void SetDescription(NiShaderLibraryInfo* pkDescription) = 0;

    const char* GetName() const { return m_pcName; }

private:
    char* m_pcName;
};

// The same class under the name the shader libraries use for it.
typedef NiShaderLib NiShaderLibraryBase;
