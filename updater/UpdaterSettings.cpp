#include "updater/UpdaterSettings.h"

#include "updater/UpdaterLog.h"

#include <shlwapi.h>
#include <wininet.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Names the program never uses as the server's user name.
const char* const RESERVED_USER_NAMES[] = {"ANONYMOUS", "GUEST", "ADMIN", "ROOT", "TEST"};

// "No option was given." in the system code page.
const char NO_OPTION_MESSAGE[] = "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xCC\x8E\x77\x92\xE8\x82\xCD\x82\xA0"
                                 "\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\n";

std::string ReadSetting(const char* pcKey)
{
    char acValue[UPDATER_SETTING_SIZE] = {};
    GetPrivateProfileStringA(UPDATER_SETTINGS_SECTION, pcKey, "", acValue, sizeof(acValue),
                             GetUpdaterSettings().m_kSettingsFile.c_str());
    return acValue;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool TakesValue(char cSwitch)
{
    return std::strchr("BDHILP", cSwitch) != nullptr;
}

// One switch of the line: its upper-case letter and, for those that take one, its value.
struct SwitchToken
{
    char m_cLetter = 0;
    std::string m_kValue;
    bool m_bValueTooLong = false;
    const char* m_pcAfterLetter = nullptr;
};

// Walks the line; pcfnVisit(token) returns false to stop.
template <typename Visit> void ForEachSwitch(const char* pcLine, Visit pcfnVisit)
{
    if (!pcLine)
        return;
    const char* pc = pcLine;
    while (*pc) {
        if (pc[0] != '/' || !((pc[1] >= 'a' && pc[1] <= 'z') || (pc[1] >= 'A' && pc[1] <= 'Z'))) {
            ++pc;
            continue;
        }
        SwitchToken kToken;
        char acLetter[2] = {pc[1], '\0'};
        CharUpperA(acLetter);
        kToken.m_cLetter = acLetter[0];
        pc += 2;
        kToken.m_pcAfterLetter = pc;
        if (TakesValue(kToken.m_cLetter)) {
            while (IsBlank(*pc))
                ++pc;
            const char* pcStart = pc;
            while (*pc && !IsBlank(*pc))
                ++pc;
            const size_t stLength = static_cast<size_t>(pc - pcStart);
            if (stLength > UPDATER_SWITCH_VALUE_MAX)
                kToken.m_bValueTooLong = true;
            else
                kToken.m_kValue.assign(pcStart, stLength);
        }
        if (kToken.m_bValueTooLong) {
            WriteUpdaterLog("Option /%c : value longer than %d characters ignored\n", kToken.m_cLetter,
                            UPDATER_SWITCH_VALUE_MAX);
            continue;
        }
        if (!pcfnVisit(kToken))
            return;
    }
}

} // namespace

UpdaterSettings& GetUpdaterSettings()
{
    static UpdaterSettings s_kSettings;
    return s_kSettings;
}

void ResetUpdaterSettings()
{
    GetUpdaterSettings() = UpdaterSettings();
}

void ScanSettingsFileSwitch(const char* pcCommandLine)
{
    ForEachSwitch(pcCommandLine, [](const SwitchToken& kToken) {
        if (kToken.m_cLetter == 'P')
            GetUpdaterSettings().m_kSettingsFile = kToken.m_kValue;
        return kToken.m_cLetter != 'C';
    });
}

bool CrackBaseUrl(const char* pcUrl, const char* pcWhat, BaseUrlEntry& kEntry)
{
    URL_COMPONENTSA kParts = {};
    kParts.dwStructSize = sizeof(kParts);
    // Every component into its own buffer, so that none of them lands in another.
    std::vector<char> akBuffers[6];
    struct
    {
        LPSTR* ppcBuffer;
        DWORD* pdwLength;
    } akComponents[6] = {
        {&kParts.lpszScheme, &kParts.dwSchemeLength},     {&kParts.lpszHostName, &kParts.dwHostNameLength},
        {&kParts.lpszUserName, &kParts.dwUserNameLength}, {&kParts.lpszPassword, &kParts.dwPasswordLength},
        {&kParts.lpszUrlPath, &kParts.dwUrlPathLength},   {&kParts.lpszExtraInfo, &kParts.dwExtraInfoLength}};
    for (int i = 0; i < 6; ++i) {
        akBuffers[i].assign(UPDATER_URL_PART_SIZE, '\0');
        *akComponents[i].ppcBuffer = akBuffers[i].data();
        *akComponents[i].pdwLength = UPDATER_URL_PART_SIZE;
    }
    if (!InternetCrackUrlA(pcUrl, 0, 0, &kParts)) {
        // The URL may carry credentials: only its length goes to the log.
        WriteUpdaterLog("%s : URL of %u characters not understood (error %u), ignored\n", pcWhat,
                        static_cast<unsigned>(std::strlen(pcUrl)), static_cast<unsigned>(GetLastError()));
        return false;
    }
    kEntry.m_kHost = kParts.lpszHostName;
    kEntry.m_usPort = kParts.nPort;
    kEntry.m_kPath = kParts.lpszUrlPath;
    return true;
}

bool LoadUpdaterSettings()
{
    UpdaterSettings& kSettings = GetUpdaterSettings();
    if (kSettings.m_kSettingsFile.empty())
        kSettings.m_kSettingsFile = UPDATER_SETTINGS_FILE;

    std::string kAddress = ReadSetting("ServerAddress");
    const size_t stColon = kAddress.find(':');
    if (stColon != std::string::npos) {
        kSettings.m_iServerPort = StrToIntA(kAddress.c_str() + stColon + 1);
        kAddress.resize(stColon);
    }
    kSettings.m_kServerHost = kAddress;

    kSettings.m_kUserName = ReadSetting("FTPUserName");
    for (const char* pcReserved : RESERVED_USER_NAMES)
        if (kSettings.m_kUserName == pcReserved)
            kSettings.m_kUserName.clear();
    kSettings.m_kPassword = ReadSetting("FTPPassword");
    ReadSetting("GameServer");
    kSettings.m_kDataPath = ReadSetting("Data");
    kSettings.m_kInformation = ReadSetting("Information");
    kSettings.m_kDataFile = ReadSetting("DataFile");
    if (kSettings.m_kDataFile.empty())
        kSettings.m_kDataFile = UPDATER_DEFAULT_DATA_FILE;

    std::vector<BaseUrlEntry> kBaseUrls;
    for (int n = 1; n <= UPDATER_BASE_URL_MAX; ++n) {
        char acKey[32];
        std::snprintf(acKey, sizeof(acKey), "BaseURL%d", n);
        const std::string kUrl = ReadSetting(acKey);
        if (kUrl.empty())
            break;
        BaseUrlEntry kEntry;
        if (CrackBaseUrl(kUrl.c_str(), acKey, kEntry))
            kBaseUrls.push_back(kEntry);
    }

    srand(GetTickCount());
    if (!kBaseUrls.empty()) {
        const BaseUrlEntry& kChosen = kBaseUrls[static_cast<size_t>(rand()) % kBaseUrls.size()];
        kSettings.m_kServerHost = kChosen.m_kHost;
        kSettings.m_iServerPort = kChosen.m_usPort;
        kSettings.m_kDataPath = kChosen.m_kPath;
    }
    return true;
}

CommandLineAction ApplyCommandLine(const char* pcCommandLine)
{
    CommandLineAction kAction;
    const char* pcFirst = pcCommandLine ? pcCommandLine : "";
    while (IsBlank(*pcFirst))
        ++pcFirst;
    if (!*pcFirst) {
        WriteUpdaterLog("%s", NO_OPTION_MESSAGE);
        return kAction;
    }
    UpdaterSettings& kSettings = GetUpdaterSettings();
    ForEachSwitch(pcCommandLine, [&](const SwitchToken& kToken) {
        switch (kToken.m_cLetter) {
        case 'B': {
            BaseUrlEntry kEntry;
            if (CrackBaseUrl(kToken.m_kValue.c_str(), "Option /B", kEntry)) {
                kSettings.m_kServerHost = kEntry.m_kHost;
                kSettings.m_kDataPath = kEntry.m_kPath;
            }
            break;
        }
        case 'C':
            kAction.m_bCleanup = true;
            return false;
        case 'D':
            kSettings.m_kDataFile = kToken.m_kValue;
            break;
        case 'H':
            kSettings.m_kInformation = kToken.m_kValue;
            break;
        case 'I':
            kSettings.m_kId = kToken.m_kValue;
            WriteUpdaterLog("ID = %s\n", kSettings.m_kId.c_str());
            break;
        case 'R': {
            kAction.m_bRestart = true;
            const char* pcRest = kToken.m_pcAfterLetter;
            while (IsBlank(*pcRest))
                ++pcRest;
            kAction.m_kKeptArguments = pcRest;
            break;
        }
        default: // /L and /P take their token and do nothing here; other letters are ignored
            break;
        }
        return true;
    });
    return kAction;
}
