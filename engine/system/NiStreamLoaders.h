#pragma once
// A library's table of streamable classes: the class name a file carries and the function
// that creates an empty object of it. A library registers its table with the object stream
// from its start-up function and takes it out again at shut-down, so that loading works for
// every class of a library a program uses, whichever of its classes the program names.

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
