// The UI failure log: one line per record in "GFCInterfaceErrorLog.txt" beside the running program.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {
bool g_bInterfaceErrorLogEnabled = false;
}

void SetInterfaceErrorLogEnabled(bool bEnabled)
{
    g_bInterfaceErrorLogEnabled = bEnabled;
}

bool IsInterfaceErrorLogEnabled()
{
    return g_bInterfaceErrorLogEnabled;
}

// Does nothing while logging is off or when either string is null, so callers can report without
// checking first.
void WriteInterfaceErrorLog(const char* pcMessage, const char* pcSourceFile, int iLine)
{
    if (!g_bInterfaceErrorLogEnabled || !pcMessage || !pcSourceFile)
        return;
    char acPath[MAX_PATH + 32];
    DWORD uiLength = GetModuleFileNameA(nullptr, acPath, MAX_PATH);
    // A result of 0 means failure, and one of MAX_PATH or more means the path was cut. An accepted
    // path leaves at least the 32 extra bytes free, and the file name needs 25 with its
    // terminator.
    if (uiLength == 0 || uiLength >= MAX_PATH)
        return;
    acPath[uiLength] = 0;
    char* pcSlash = nullptr;
    for (char* pc = acPath; *pc; ++pc)
        if (*pc == '\\' || *pc == '/')
            pcSlash = pc;
    char* pcName = pcSlash ? pcSlash + 1 : acPath;
    // Overwrites the program's name after the last slash, leaving the folder in place.
    snprintf(pcName, sizeof(acPath) - static_cast<size_t>(pcName - acPath), "%s", "GFCInterfaceErrorLog.txt");

    FILE* pkFile = fopen(acPath, "at");
    if (!pkFile)
        return;
    SYSTEMTIME kTime;
    GetLocalTime(&kTime);
    fputs(pcMessage, pkFile);
    fprintf(pkFile, "\tFileName=%s, Line=%d", pcSourceFile, iLine);
    fprintf(pkFile, " Calender=%d %02d/%02d, Time=%02d:%02d:%02d\n", kTime.wYear, kTime.wMonth, kTime.wDay,
            kTime.wHour, kTime.wMinute, kTime.wSecond);
    fclose(pkFile);
    // This output takes no format string, so the percent signs appear exactly as written. It is
    // reached after the file could be opened.
    OutputDebugStringA("%%%%% ");
    OutputDebugStringA(pcMessage);
    OutputDebugStringA(" %%%%%\n");
}
