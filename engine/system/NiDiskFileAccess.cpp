/*
 * Opens files and tests access through two replaceable hooks, which start out on the NiFile
 * defaults. A null hook counts as a failure.
 */
#include "engine/system/NiDiskFileAccess.h"

#include "engine/system/NiFile.h"

NiFileCreateFunction NiFileCreateHook = &NiDefaultFileCreate;
NiFileAccessFunction NiFileAccessHook = &NiDefaultFileAccess;

NiByteStream* NiDefaultFileCreate(const char* pcPath, int iMode, unsigned int uiBufferSize)
{
    return new NiFile(pcPath, iMode, uiBufferSize);
}

bool NiDefaultFileAccess(const char* pcPath, int iMode)
{
    if (iMode != NiFile::READ_ONLY && iMode != NiFile::WRITE_ONLY)
        return false;
    // Write access is tested in append mode, which keeps existing contents; the test file object
    // goes away on return.
    NiFile kFile(pcPath, iMode == NiFile::READ_ONLY ? NiFile::READ_ONLY : NiFile::APPEND_ONLY, 0);
    return kFile.IsGood();
}

NiByteStream* NiOpenDiskFile(const char* pcPath, int iMode, unsigned int uiBufferSize)
{
    NiFileCreateFunction pfnCreate = NiFileCreateHook;
    return pfnCreate ? pfnCreate(pcPath, iMode, uiBufferSize) : nullptr;
}

bool NiCheckFileAccess(const char* pcPath, int iMode)
{
    NiFileAccessFunction pfnAccess = NiFileAccessHook;
    return pfnAccess && pfnAccess(pcPath, iMode);
}
