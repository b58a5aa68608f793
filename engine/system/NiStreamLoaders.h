#pragma once
// A library's table of streamable classes: the class name a file carries and the function
// that creates an empty object of it. A library registers its table with the object stream
// from its start-up function and takes it out again at shut-down, so that loading works for
// every class of a library a program uses, whichever of its classes the program names.

#include "engine/system/NiEngine.h"
#include "engine/system/NiObjectStream.h"

struct NiStreamLoader
{
    const char* m_pcClassName;
    NiObjectStream::CreateFunction m_pfnCreate;
};

#define NI_STREAM_LOADER(classname)                                                                                    \
    NiStreamLoader                                                                                                     \
    {                                                                                                                  \
#classname, &NiCreateStreamObject < classname>                                                                 \
    }

// Registers every entry; false when one could not be registered (the others stay).
bool NiRegisterStreamLoaders(const NiStreamLoader* pkLoaders, unsigned int uiCount);
void NiUnregisterStreamLoaders(const NiStreamLoader* pkLoaders, unsigned int uiCount);

// One library's table and where its start-up stands; constant-initialised, so that the
// library's units can register from their static initialisers in any order.
struct NiStreamLibrary
{
    const NiStreamLoader* m_pkLoaders;
    unsigned int m_uiCount;
    unsigned int m_uiRegistrations;
    bool m_bStarted;
};

// The first call registers the library's start-up and shut-down with the engine; true.
bool NiStreamLibraryRegister(NiStreamLibrary& kLibrary, NiLibraryHook pfnStartup, NiLibraryHook pfnShutdown);
// Registers the table once until the next shut-down.
void NiStreamLibraryStartup(NiStreamLibrary& kLibrary);
void NiStreamLibraryShutdown(NiStreamLibrary& kLibrary);
