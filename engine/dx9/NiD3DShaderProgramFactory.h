#pragma once
// The one place that knows the program directories (searched from the most recently added),
// the program creators by file extension, and every vertex and pixel program made so far by
// name, so that a program named twice is made once. The creator registry lives from the
// renderer library's start-up to its shutdown; the factory itself is made when a renderer
// binds the shader system and goes when it unbinds.

#include "engine/system/NiHashMap.h"
#include "engine/system/NiList.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>

class NiD3DPixelShader;
class NiD3DProgramCreator;
class NiD3DVertexShader;

class NiD3DShaderProgramFactory : public NiRefObject
{
public:
    static constexpr unsigned int MAX_DIRECTORY_LENGTH = 259;

    static NiD3DShaderProgramFactory* GetInstance() { return ms_pkInstance; }
    static NiD3DShaderProgramFactory* CreateInstance();
    static void DestroyInstance();

    bool AddProgramDirectory(const char* pcDirectory);
    bool RemoveProgramDirectory(const char* pcDirectory);
    void RemoveAllProgramDirectories();
    const NiList<char*>& GetProgramDirectories() const { return m_kDirectories; }
    // The full path of an existing file: the name itself, or the name in a listed directory.
    static bool ResolveProgramFile(const char* pcFileName, char* pcPath, unsigned int uiSize);

    static bool RegisterProgramCreator(const char* pcExtension, NiD3DProgramCreator* pkCreator);
    static void UnregisterProgramCreator(NiD3DProgramCreator* pkCreator);
    // By the extension of a file name, or a bare extension.
    static NiD3DProgramCreator* FindProgramCreator(const char* pcName);
    static void CreateCreatorRegistry();
    static void DestroyCreatorRegistry();

    // ORed into every creator's flags.
    static unsigned int GetUniversalShaderCreationFlags() { return ms_uiUniversalFlags; }
    static void SetUniversalShaderCreationFlags(unsigned int uiFlags) { ms_uiUniversalFlags = uiFlags; }

    static NiD3DVertexShader* CreateVertexShaderFromFile(const char* pcFileName, const char* pcName,
                                                         const char* pcEntryPoint, const char* pcTarget,
                                                         uintptr_t uiDeclaration, unsigned int uiUsage,
                                                         bool bSoftwareVP);
    static NiD3DVertexShader* CreateVertexShaderFromBuffer(const void* pvCode, unsigned int uiSize,
                                                           const char* pcSourceKind, const char* pcName,
                                                           const char* pcEntryPoint, const char* pcTarget,
                                                           uintptr_t uiDeclaration, unsigned int uiUsage,
                                                           bool bSoftwareVP);
    static NiD3DPixelShader* CreatePixelShaderFromFile(const char* pcFileName, const char* pcName,
                                                       const char* pcEntryPoint, const char* pcTarget);
    static NiD3DPixelShader* CreatePixelShaderFromBuffer(const void* pvCode, unsigned int uiSize,
                                                         const char* pcSourceKind, const char* pcName,
                                                         const char* pcEntryPoint, const char* pcTarget);

    void ForgetVertexProgram(NiD3DVertexShader* pkProgram);
    void ForgetPixelProgram(NiD3DPixelShader* pkProgram);
    bool RecreateVertexProgram(NiD3DVertexShader* pkProgram);
    bool RecreatePixelProgram(NiD3DPixelShader* pkProgram);

    NiD3DVertexShader* FindVertexProgram(const char* pcName) const;
    NiD3DPixelShader* FindPixelProgram(const char* pcName) const;

private:
    NiD3DShaderProgramFactory();
    ~NiD3DShaderProgramFactory() override;
    // At most 259 characters, '/' turned into '\'.
    static void NormaliseDirectory(const char* pcDirectory, char* pcOut);

    NiList<char*> m_kDirectories;
    NiStringHashMap<NiD3DVertexShader*> m_kVertexPrograms;
    NiStringHashMap<NiD3DPixelShader*> m_kPixelPrograms;

    static NiD3DShaderProgramFactory* ms_pkInstance;
    static NiStringHashMap<NiD3DProgramCreator*>* ms_pkCreators;
    static unsigned int ms_uiUniversalFlags;
};
