#pragma once
// The binary shader library: owns the loaded NSB shaders and answers the shader registry with a
// new binary shader by name; its creation entry loads the NSB files of shader folders and its
// compile entry turns the NSF sources of a folder into NSB files. The library's engine start-up
// and shutdown hooks are registered once by its static initialisation.

#include "engine/dx9/NiD3DShaderLib.h"
#include "engine/shaders/NSBShader.h"

#include <vector>

class NiRenderer;

class NSBShaderLib : public NiD3DShaderLib
{
public:
    NSBShaderLib();
    ~NSBShaderLib() override;

    NiShader* GetShader(NiRenderer* pkRenderer, const char* pcName, unsigned int uiImplementation) override;
    // Refuses null and a name already in the library.
    bool InsertShader(NSBShader* pkShader);
    NSBShader* FindShader(const char* pcName) const;
    unsigned int GetShaderCount() const { return static_cast<unsigned int>(m_kShaders.size()); }
    NSBShader* GetShaderAt(unsigned int uiIndex) const
    {
        return uiIndex < m_kShaders.size() ? m_kShaders[uiIndex].Get() : nullptr;
    }
    // Loads the directory's NSB files (a collector made and deleted around the call).
    bool LoadNSBShaders(const char* pcDirectory, bool bRecurse);

    // The renderer the creation entry was given.
    static NiDX9Renderer* GetLibraryRenderer();

private:
    std::vector<NSBShaderPtr> m_kShaders;
};

typedef NiRefHandle<NSBShaderLib> NSBShaderLibPtr;

// The files of one extension found in a directory (and its subfolders with recursion), in
// discovery order; each path a separate copy.
class NSBFileCollector : public NiMemObject
{
public:
    NSBFileCollector() = default;
    ~NSBFileCollector();
    NSBFileCollector(const NSBFileCollector&) = delete;
    NSBFileCollector& operator=(const NSBFileCollector&) = delete;

    // The number of files found; a path that does not fit its 260-byte buffer is skipped.
    unsigned int FindFiles(const char* pcDirectory, const char* pcExtension, bool bRecurse);
    unsigned int GetFileCount() const { return static_cast<unsigned int>(m_kPaths.size()); }
    const char* GetFile(unsigned int uiIndex) const { return uiIndex < m_kPaths.size() ? m_kPaths[uiIndex] : nullptr; }
    const char* GetFirstFile();
    const char* GetNextFile();
    // Loads every found NSB file into the library: true when one loaded or nothing failed.
    bool LoadAllNSBFiles(NSBShaderLib& kLibrary);
    // Compiles every found NSF file: the number of NSB files written.
    unsigned int CompileAllNSFFiles();
    void RemoveAll();

private:
    std::vector<char*> m_kPaths;
    unsigned int m_uiCursor = 0;
};

bool LoadNSBShaders(NSBShaderLib& kLibrary, const char* pcDirectory, bool bRecurse);

// The creation entry: a library from the NSB files of the directories, or false (and null)
// when none loaded.
bool NSBShaderLib_LoadShaderLibrary(NiRenderer* pkRenderer, unsigned int uiDirectoryCount,
                                    const char* const* ppcDirectories, bool bRecurse, NiShaderLib** ppkLibrary);
// The compile entry: the number of NSB files written from the directory's NSF sources.
unsigned int NSBShaderLib_RunShaderParser(const char* pcDirectory, bool bRecurse);

// The shader-library path of the renderer's shader layer: a kept copy (null or "" keeps none).
void SetShaderLibraryPath(const char* pcPath);
const char* GetShaderLibraryPath();

// The engine hooks of the library.
bool NSBShaderLibRegister();
void NSBShaderLibStartup();
void NSBShaderLibShutdown();
bool NSBShaderLibIsStarted();
