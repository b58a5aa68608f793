#pragma once
// The engine's interface to the shader registry of the renderer in use: shaders found by name
// and implementation, attached to geometry, and the shader libraries that make them on demand.
// One registry at a time is current (the renderer library makes its own current); the static
// operations here forward to it and do nothing without one.
//
// The application installs three callbacks on the current registry: one that makes a shader
// library (LoadAndRegisterShaderLibrary), one that runs a shader parser over a directory
// (RunShaderLibraryParser), and one that receives error reports (ReportError).
//
// A virtual operation that has a static forwarder of the same name carries the prefix Do_.

#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdarg>

class NiGeometry;
class NiRenderer;
class NiShader;
class NiShaderLib;
struct NiListNode;

NI_DECLARE_HANDLE(NiShaderRegistry);

class NiShaderRegistry : public NiRefObject
{
public:
    // Makes a library from the shader files of the directories; true with the library in the
    // out-parameter (a new object, or null when there was nothing to make).
    typedef bool (*ClassCreateCallback)(const char* pcLibraryName, NiRenderer* pkRenderer,
                                        unsigned int uiDirectoryCount, const char* const* ppcDirectories, bool bRecurse,
                                        NiShaderLib** ppkLibrary);
    // Runs the named parser over the directory; the parser's count.
    typedef unsigned int (*RunParserCallback)(const char* pcParserName, NiRenderer* pkRenderer, const char* pcDirectory,
                                              bool bRecurse);
    // Receives one report with its two codes; its answer is ReportError's.
    typedef int (*ErrorCallback)(const char* pcMessage, unsigned int uiCode1, unsigned int uiCode2);

    static constexpr unsigned int REPORT_BUFFER_SIZE = 2048;

    NiShaderRegistry();
    // The current registry that dies leaves none current.
    ~NiShaderRegistry() override;

    static NiShaderRegistry* GetInstance() { return ms_pkInstance; }
    static void SetInstance(NiShaderRegistry* pkRegistry) { ms_pkInstance = pkRegistry; }

    // Formats the message with the printf rules (cut to 2047 characters) and hands it with the
    // two codes to the current registry's error callback; the callback's answer, or 0 (and no
    // report) without a registry or callback.
    static int ReportError(unsigned int uiCode1, unsigned int uiCode2, const char* pcFormat, ...)
        __attribute__((format(printf, 3, 4)));
    static int ReportErrorV(unsigned int uiCode1, unsigned int uiCode2, const char* pcFormat, va_list kArgs);

    // Forwarded to the current registry; false without one.
    static bool AttachShaderByName(NiGeometry* pkGeometry, const char* pcName, unsigned int uiImplementation);
    static bool DetachShader(NiGeometry* pkGeometry);

    ClassCreateCallback GetClassCreateCallback() const { return m_pfnClassCreate; }
    void SetClassCreateCallback(ClassCreateCallback pfnCallback) { m_pfnClassCreate = pfnCallback; }
    RunParserCallback GetRunParserCallback() const { return m_pfnRunParser; }
    void SetRunParserCallback(RunParserCallback pfnCallback) { m_pfnRunParser = pfnCallback; }
    ErrorCallback GetErrorCallback() const { return m_pfnError; }
    void SetErrorCallback(ErrorCallback pfnCallback) { m_pfnError = pfnCallback; }

    // The registry's operations, in slot order after NiRefObject's. Those with a body answer
    // "nothing" (null, false) here.
    virtual NiShader* RetrieveShader(const char* pcName, unsigned int uiImplementation, bool bReportNotFound);
    virtual NiShader* FindShader(const char* pcName, unsigned int uiImplementation);
    virtual bool AttachShader(NiGeometry* pkGeometry, NiShader* pkShader);
    virtual bool Do_AttachShaderByName(NiGeometry* pkGeometry, const char* pcName, unsigned int uiImplementation);
    virtual bool Do_DetachShader(NiGeometry* pkGeometry);
    virtual void InsertShader(NiShader* pkShader, unsigned int uiImplementation);
    virtual bool RemoveShader(const char* pcName, unsigned int uiImplementation);
    virtual void RemoveAllShaders();
    virtual void InsertLibrary(NiShaderLib* pkLibrary);
    virtual NiShaderLib* FindLibrary(const char* pcName);
    virtual void RemoveLibrary(const char* pcName);
    virtual void RemoveAllLibraries();
    virtual NiShaderLib* GetFirstLibrary();
    virtual NiShaderLib* GetNextLibrary();
    virtual unsigned int GetPixelShaderMinorVersion(unsigned int uiVersion) const = 0;
    virtual unsigned int GetPixelShaderMajorVersion(unsigned int uiVersion) const = 0;
    virtual unsigned int MakePixelShaderVersion(unsigned int uiMajor, unsigned int uiMinor) const = 0;
    virtual unsigned int GetVertexShaderMinorVersion(unsigned int uiVersion) const = 0;
    virtual unsigned int GetVertexShaderMajorVersion(unsigned int uiVersion) const = 0;
    virtual unsigned int MakeVertexShaderVersion(unsigned int uiMajor, unsigned int uiMinor) const = 0;
    virtual const char* GetPlatformName() const = 0;
    // Walks the program directories: null at the end.
    virtual const char* GetFirstProgramDirectory(NiListNode*& pkCursor) = 0;
    virtual const char* GetNextProgramDirectory(NiListNode*& pkCursor) = 0;
    virtual bool AddProgramDirectory(const char* pcDirectory) = 0;
    virtual bool RemoveProgramDirectory(const char* pcDirectory) = 0;
    virtual bool RemoveAllProgramDirectories() = 0;

protected:
    ClassCreateCallback m_pfnClassCreate;
    RunParserCallback m_pfnRunParser;
    ErrorCallback m_pfnError;

private:
    static NiShaderRegistry* ms_pkInstance;
};

// Store the callback in the current registry; false without one.
bool SetShaderLibraryClassCreateCallback(NiShaderRegistry::ClassCreateCallback pfnCallback);
bool SetShaderLibraryRunParserCallback(NiShaderRegistry::RunParserCallback pfnCallback);
bool SetShaderLibraryErrorCallback(NiShaderRegistry::ErrorCallback pfnCallback);

// Asks the current registry's library-creation callback for a library made from the
// directories (with the current renderer) and inserts a library it makes into the registry.
// The callback's answer; false without a registry, and false with an error report (codes 1 and
// 0) without a callback.
bool LoadAndRegisterShaderLibrary(const char* pcLibraryName, unsigned int uiDirectoryCount,
                                  const char* const* ppcDirectories, bool bRecurse);

// Runs the current registry's parser callback over the directory (with the current renderer):
// its count; 0 without a registry, and 0 with an error report (codes 1 and 0) without a
// callback.
unsigned int RunShaderLibraryParser(const char* pcParserName, const char* pcDirectory, bool bRecurse);
