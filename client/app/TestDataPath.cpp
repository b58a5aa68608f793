#include "client/app/TestDataPath.h"

#include <windows.h>

#include <cstring>
#include <mutex>

namespace {

const char* const g_apcEnvPathVariables[ENV_PATH_SLOT_COUNT] = {
    "WBT_SHADER_LIBRARY_PATH", nullptr, nullptr, nullptr, nullptr, nullptr, "ZEV_TALVERI_TEST_DATA_PATH",
};

struct EnvPathCache
{
    std::mutex kLock;
    bool abRead[ENV_PATH_SLOT_COUNT] = {};
    char aacText[ENV_PATH_SLOT_COUNT][ENV_PATH_SIZE] = {};
};

EnvPathCache& EnvPaths()
{
    static EnvPathCache s_kCache;
    return s_kCache;
}

void ReadEnvPath(int iSlot, char* pcText)
{
    pcText[0] = '\0';
    const char* pcName = g_apcEnvPathVariables[iSlot];
    if (!pcName)
        return;
    const bool bSlash = iSlot >= 2;
    const DWORD uiRoom = ENV_PATH_SIZE - (bSlash ? 1 : 0); // characters and terminator
    DWORD uiLength = GetEnvironmentVariableA(pcName, pcText, uiRoom);
    if (uiLength == 0) {
        pcText[0] = '\0';
        return;
    }
    if (uiLength >= uiRoom) {
        // Too long for the buffer: keep its first characters, as many as fit.
        char acWhole[32768];
        DWORD uiWhole = GetEnvironmentVariableA(pcName, acWhole, sizeof(acWhole));
        if (uiWhole == 0 || uiWhole >= sizeof(acWhole)) {
            pcText[0] = '\0';
            return;
        }
        uiLength = uiRoom - 1;
        memcpy(pcText, acWhole, uiLength);
        pcText[uiLength] = '\0';
    }
    if (bSlash) {
        pcText[uiLength] = '/';
        pcText[uiLength + 1] = '\0';
    }
}

} // namespace

const char* GetEnvPath(int iSlot)
{
    if (iSlot < 0 || iSlot >= ENV_PATH_SLOT_COUNT)
        return "";
    EnvPathCache& kCache = EnvPaths();
    std::lock_guard<std::mutex> kGuard(kCache.kLock);
    if (!kCache.abRead[iSlot]) {
        ReadEnvPath(iSlot, kCache.aacText[iSlot]);
        kCache.abRead[iSlot] = true;
    }
    return kCache.aacText[iSlot];
}

const char* MakeTestDataPath(const char* pcRelativePath)
{
    thread_local char t_acPath[TEST_DATA_PATH_SIZE];
    if (!pcRelativePath) {
        t_acPath[0] = '\0';
        return t_acPath;
    }
    const char* pcFolder = GetEnvPath(ENV_PATH_TEST_DATA);
    const char* pcPath = pcRelativePath;
    size_t uiFolder = strlen(pcFolder);
    size_t uiPath = strlen(pcPath);
    if (uiFolder + uiPath >= sizeof(t_acPath)) {
        t_acPath[0] = '\0';
        return t_acPath;
    }
    memcpy(t_acPath, pcFolder, uiFolder);
    memcpy(t_acPath + uiFolder, pcPath, uiPath + 1);
    return t_acPath;
}

void ForgetEnvPaths()
{
    EnvPathCache& kCache = EnvPaths();
    std::lock_guard<std::mutex> kGuard(kCache.kLock);
    for (int i = 0; i < ENV_PATH_SLOT_COUNT; ++i) {
        kCache.abRead[i] = false;
        kCache.aacText[i][0] = '\0';
    }
}
