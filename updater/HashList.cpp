#include "updater/HashList.h"

#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"

#include <cctype>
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
    WriteUpdaterLog("Internet : the HTTP client is not available in this build, cannot connect\n");
    return false;
}

bool DownloadHashList()
{
    GetUpdateFileSet().clear();
    GetDeleteFileSet().clear();
    WriteUpdaterLog("Internet : the HTTP client is not available in this build, cannot fetch the hash list\n");
    return false;
}
