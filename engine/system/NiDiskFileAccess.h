#pragma once
// How the engine opens files and asks whether it can: two replaceable functions, so that a
// program can serve the engine's files from elsewhere (an archive, memory) without the
// readers knowing. NiOpenDiskFile itself is declared with NiByteStream.

#include "engine/system/NiByteStream.h"

// (path, mode 0 read / 1 write, buffer size) -> a new stream the caller deletes, or null.
typedef NiByteStream* (*NiFileCreateFunction)(const char* pcPath, int iMode, unsigned int uiBufferSize);
// (path, mode) -> whether the file can be opened with that mode.
typedef bool (*NiFileAccessFunction)(const char* pcPath, int iMode);

// NiOpenDiskFile creates its stream through this hook; null makes every open answer null.
extern NiFileCreateFunction NiFileCreateHook;
// NiCheckFileAccess asks this hook; null makes every check answer false.
extern NiFileAccessFunction NiFileAccessHook;

// The defaults. Creation makes an NiFile even when the file does not open (its IsGood then
// fails). The access test opens the file: mode 0 for reading; mode 1 for writing, without
// emptying it (a check must not destroy what it checks), so a missing file is created.
// Other modes answer false.
NiByteStream* NiDefaultFileCreate(const char* pcPath, int iMode, unsigned int uiBufferSize);
bool NiDefaultFileAccess(const char* pcPath, int iMode);

// Through NiFileAccessHook.
bool NiCheckFileAccess(const char* pcPath, int iMode);
