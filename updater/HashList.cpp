#include "updater/HashList.h"

#include "updater/UpdateRun.h"
#include "updater/UpdaterConnection.h"
#include "updater/UpdaterControls.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A bounded cursor over one line, reading the list's conversions.
class ListLineReader
{
public:
    ListLineReader(const char* pcLine, size_t stLength) : m_pc(pcLine), m_pcEnd(pcLine + stLength) {}

    void SkipSpace()
    {
        while (m_pc < m_pcEnd && std::isspace(static_cast<unsigned char>(*m_pc)))
            ++m_pc;
    }
    bool Literal(char c)
    {
        if (m_pc < m_pcEnd && *m_pc == c) {
            ++m_pc;
            return true;
        }
        return false;
    }
    // A run of characters not in pcStops (or, when bStopAtSpace, no white space). Empty when
    // nothing matches; bTooLong when the run is longer than stWidth.
    std::string Run(size_t stWidth, const char* pcStops, bool bStopAtSpace, bool& bTooLong)
    {
        const char* pcStart = m_pc;
        while (m_pc < m_pcEnd && !(bStopAtSpace && std::isspace(static_cast<unsigned char>(*m_pc))) &&
               !(pcStops && std::strchr(pcStops, *m_pc)))
            ++m_pc;
        const size_t stLength = static_cast<size_t>(m_pc - pcStart);
        bTooLong = stLength > stWidth;
        return std::string(pcStart, bTooLong ? 0 : stLength);
    }

private:
    const char* m_pc;
    const char* m_pcEnd;
};

struct ListLine
{
    std::string m_kType;
    std::string m_akField[5];
};

// False when a field is longer than its width.
bool ReadListLine(const char* pcLine, size_t stLength, ListLine& kOut)
{
    static const size_t s_astWidth[5] = {FILE_ENTRY_PATH_MAX, FILE_ENTRY_LIST_DIGEST_MAX, FILE_ENTRY_SIZE_MAX,
                                         FILE_ENTRY_LIST_DIGEST_MAX, FILE_ENTRY_SIZE_MAX};
    ListLineReader kReader(pcLine, stLength);
    bool bTooLong = false;
    kReader.SkipSpace();
    kOut.m_kType = kReader.Run(HASH_LIST_LINE_MAX, nullptr, true, bTooLong);
    if (bTooLong)
        return false;
    if (kOut.m_kType.empty())
        return true;
    kReader.SkipSpace();
    if (!kReader.Literal(':'))
        return true;
    for (int i = 0; i < 5; ++i) {
        if (i > 0 && !kReader.Literal(','))
            return true;
        kReader.SkipSpace();
        kOut.m_akField[i] = kReader.Run(s_astWidth[i], i < 4 ? ",\r\n" : ", \r\n", false, bTooLong);
        if (bTooLong)
            return false;
        if (kOut.m_akField[i].empty())
            return true;
    }
    return true;
}

} // namespace

FileEntrySet& GetUpdateFileSet()
{
    static FileEntrySet s_kSet;
    return s_kSet;
}

FileEntrySet& GetDeleteFileSet()
{
    static FileEntrySet s_kSet;
    return s_kSet;
}

void ParseHashListLine(const char* pcLine, size_t stLength)
{
    ListLine kLine;
    if (!ReadListLine(pcLine, stLength, kLine)) {
        WriteUpdaterLog("hash list : line with a field over its width skipped\n");
        return;
    }
    const bool bFile = kLine.m_kType == "FILE";
    const bool bDelete = kLine.m_kType == "DEL";
    if (kLine.m_kType == "EXE") {
        if (IsGameFolderPath(kLine.m_akField[0]))
            GetUpdaterSettings().m_kClientProgram = kLine.m_akField[0];
        else
            WriteUpdaterLog("hash list : program name [%s] outside the game folder ignored\n",
                            kLine.m_akField[0].c_str());
        return;
    }
    if (!bFile && !bDelete)
        return;

    FileEntry kEntry;
    kEntry.m_kPath = kLine.m_akField[0];
    if (bFile) {
        const size_t stCompressed = kEntry.m_kPath.find(".compressed");
        if (stCompressed != std::string::npos) {
            kEntry.m_kPath.resize(stCompressed);
            kEntry.m_bCompressed = true;
        }
        kEntry.m_kPayloadDigest = kLine.m_akField[1];
        kEntry.m_kPayloadSize = kLine.m_akField[2];
        kEntry.m_kFileDigest = kLine.m_akField[3];
        kEntry.m_kFileSize = kLine.m_akField[4];
    } else
        kEntry.m_kPayloadDigest = kLine.m_akField[1];
    if (!IsGameFolderPath(kEntry.m_kPath)) {
        WriteUpdaterLog("hash list : %s path [%s] outside the game folder ignored\n", kLine.m_kType.c_str(),
                        kEntry.m_kPath.c_str());
        return;
    }
    // The updater keeps its note of a temporary in flight under this name, and removes it at the
    // end of every replacement: a list file of that name would be fetched again at every run, a
    // file below it would make a folder where the note goes, and a deletion would take the note.
    if (StartsWithGameFolderName(kEntry.m_kPath, UPDATE_TEMPORARY_NOTE)) {
        WriteUpdaterLog("hash list : %s path [%s] is the updater's own note %s, ignored\n", kLine.m_kType.c_str(),
                        kEntry.m_kPath.c_str(), UPDATE_TEMPORARY_NOTE);
        return;
    }
    (bFile ? GetUpdateFileSet() : GetDeleteFileSet()).insert(kEntry);
}

bool ParseHashList(const char* pcText, size_t stLength)
{
    GetUpdateFileSet().clear();
    GetDeleteFileSet().clear();
    if (!pcText)
        return true;
    const void* pvZero = std::memchr(pcText, '\0', stLength);
    if (pvZero)
        stLength = static_cast<size_t>(static_cast<const char*>(pvZero) - pcText);

    size_t stStart = 0;
    while (stStart < stLength) {
        const void* pvEnd = std::memchr(pcText + stStart, '\n', stLength - stStart);
        const size_t stEnd = pvEnd ? static_cast<size_t>(static_cast<const char*>(pvEnd) - pcText) : stLength;
        if (stEnd - stStart > HASH_LIST_LINE_MAX) {
            WriteUpdaterLog("hash list : line longer than %d characters, list unreadable\n", HASH_LIST_LINE_MAX);
            GetUpdateFileSet().clear();
            GetDeleteFileSet().clear();
            return false;
        }
        ParseHashListLine(pcText + stStart, stEnd - stStart);
        stStart = stEnd + 1;
    }
    return true;
}

bool ConnectUpdateServer()
{
    UpdaterSettings& kSettings = GetUpdaterSettings();
    UpdaterConnection& kConnection = GetUpdaterConnection();
    CloseUpdaterConnection();
    WriteUpdaterLog("Internet : Trying connect to [Address : %s Port: %d] (User:%s)\n", kSettings.m_kServerHost.c_str(),
                    kSettings.m_iServerPort, kSettings.m_kUserName.c_str());
    SetControlText(IDC_STATUS_TEXT, "Trying to connect the server...\n");

    kConnection.m_hSession =
        InternetOpenA("TalveriUpdate", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_EXISTING_CONNECT);
    if (!kConnection.m_hSession) {
        WriteUpdaterLog("InternetOpen() : FAILED : Status = %X\n", static_cast<unsigned>(GetLastError()));
        MessageBoxA(GetUpdaterWindow(), "possibly you have troube internet connection", "ERROR",
                    MB_TOPMOST | MB_ICONERROR);
        return false;
    }
    WriteUpdaterLog("InternetOpen() : SUCCESS : Status = %X\n", static_cast<unsigned>(GetLastError()));
    static const DWORD s_adwTimeouts[] = {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT,
                                          INTERNET_OPTION_CONTROL_SEND_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                                          INTERNET_OPTION_DATA_RECEIVE_TIMEOUT};
    for (DWORD dwOption : s_adwTimeouts) {
        DWORD dwTimeout = UPDATER_INTERNET_TIMEOUT_MS;
        InternetSetOptionA(kConnection.m_hSession, dwOption, &dwTimeout, sizeof(dwTimeout));
    }

    kConnection.m_hConnection = InternetConnectA(
        kConnection.m_hSession, kSettings.m_kServerHost.c_str(), static_cast<INTERNET_PORT>(kSettings.m_iServerPort),
        kSettings.m_kUserName.c_str(), kSettings.m_kPassword.c_str(), INTERNET_SERVICE_HTTP, 0, 0);
    if (!kConnection.m_hConnection) {
        WriteUpdaterLog("InternetConnect() : Couldn't connect to %s:%d : Status = %X\n", kSettings.m_kServerHost.c_str(),
                        kSettings.m_iServerPort, 0u);
        MessageBoxA(GetUpdaterWindow(), "can't establish connection to the server\npossibly during maintenance.",
                    "ERROR", MB_TOPMOST | MB_ICONERROR);
        return false;
    }
    WriteUpdaterLog("InternetConnect() : SUCCESS : Status = %X\n", static_cast<unsigned>(GetLastError()));
    if (!DownloadHashList())
        return false;
    SetUpdateState(UPDATE_STATE_IDLE);
    return true;
}

namespace {

// A list that cannot be used fails the run as a missing one does; no game file is touched.
bool RefuseHashList(const std::string& kObject, const char* pcWhy)
{
    WriteUpdaterLog("[Error] hash list %s unreadable : %s\n", kObject.c_str(), pcWhy);
    GetUpdateFileSet().clear();
    GetDeleteFileSet().clear();
    ShowMissingFileBox(kObject.c_str());
    CloseUpdaterRequest();
    return false;
}

} // namespace

void ShowMissingFileBox(const char* pcName)
{
    char acText[UPDATER_MESSAGE_SIZE];
    std::snprintf(acText, sizeof(acText), "following files are missing on the server.\nFile : %spossibly during maintenance.",
                  pcName);
    MessageBoxA(GetUpdaterWindow(), acText, "ERROR", MB_TOPMOST | MB_ICONERROR);
}

bool DownloadHashList()
{
    GetUpdateFileSet().clear();
    GetDeleteFileSet().clear();
    const UpdaterSettings& kSettings = GetUpdaterSettings();
    const std::string kObject = kSettings.m_kDataPath + "/" + kSettings.m_kDataFile;
    WriteUpdaterLog("requested information file : %s\n", kObject.c_str());
    if (!SendUpdaterRequest(kObject)) {
        WriteUpdaterLog("HttpSendRequest() : FAILED : Status = %X\n", static_cast<unsigned>(GetLastError()));
        return RefuseHashList(kObject, "no answer");
    }
    const long lStatus = QueryStatusCode(2048);
    WriteUpdaterLog("HttpQueryInfo() HTTP_QUERY_STATUS_CODE" IDEOGRAPHIC_SPACE ": code %d \n", static_cast<int>(lStatus));
    if (lStatus != 200) {
        WriteUpdaterLog("HttpQueryInfo() HTTP_QUERY_STATUS_CODE" IDEOGRAPHIC_SPACE ": code %d \n",
                        static_cast<int>(lStatus));
        ShowMissingFileBox(kObject.c_str());
        CloseUpdaterRequest();
        return false;
    }
    uint64_t ullLength = 0;
    if (!QueryContentLength(HASH_LIST_BODY_MAX, ullLength))
        return RefuseHashList(kObject, "Content-Length missing, malformed or over the limit");
    std::vector<unsigned char> kBody;
    uint64_t ullReceived = 0;
    const BodyResult eResult = ReceiveBody(ullLength, kBody, ullReceived, nullptr);
    if (eResult != BodyResult::Complete)
        return RefuseHashList(kObject, eResult == BodyResult::Short ? "short body" : "body could not be read");
    kBody.push_back(0); // one byte more, terminated
    if (!ParseHashList(reinterpret_cast<const char*>(kBody.data()), static_cast<size_t>(ullLength)))
        return RefuseHashList(kObject, "line too long");
    CloseUpdaterRequest();
    return true;
}
