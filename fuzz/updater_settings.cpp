// The updater's settings file and command line on arbitrary bytes: the input up to its first
// NUL is the settings file, the rest the command line. Both scans and the file are read in
// the program's order. Checked: no value is longer than its reader takes, the data file is
// never empty, a reserved user name never stays, the arguments kept for a restart are the end
// of the line, and no file stays open. The whole run is repeated with one heap allocation
// failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds: settings files with every
// key the reader takes (the program has no writer of that file; these are the lines its
// reader expects) and the command lines the updater passes when it starts itself again.

#include "fuzz/FuzzSupport.h"

#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool EndsWith(const std::string& kText, const std::string& kEnd)
{
    return kText.size() >= kEnd.size() && kText.compare(kText.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

void RunSettings(const std::string& kFile, const std::string& kLine, bool bFailing)
{
    ResetUpdaterSettings();
    ScanSettingsFileSwitch(kLine.c_str());
    UpdaterSettings& kSettings = GetUpdaterSettings();
    if (kSettings.m_kSettingsFile.size() > UPDATER_SWITCH_VALUE_MAX)
        __builtin_trap();
    // Whatever /P named, the file read is the input's.
    kSettings.m_kSettingsFile = kFile;
    LoadUpdaterSettings();
    const CommandLineAction kAction = ApplyCommandLine(kLine.c_str());
    if (bFailing)
        return;
    for (const std::string* pkValue : {&kSettings.m_kUserName, &kSettings.m_kPassword})
        if (pkValue->size() >= UPDATER_SETTING_SIZE)
            __builtin_trap();
    for (const char* pcReserved : {"ANONYMOUS", "GUEST", "ADMIN", "ROOT", "TEST"})
        if (kSettings.m_kUserName == pcReserved)
            __builtin_trap();
    for (const std::string* pkValue : {&kSettings.m_kDataFile, &kSettings.m_kInformation, &kSettings.m_kId})
        if (pkValue->size() > UPDATER_SWITCH_VALUE_MAX)
            __builtin_trap();
    if (kSettings.m_kDataFile.empty() && kLine.find("/D") == std::string::npos &&
        kLine.find("/d") == std::string::npos)
        __builtin_trap();
    if (kAction.m_bRestart && !EndsWith(kLine, kAction.m_kKeptArguments))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 16384)
        return 0;
    const char* pcBytes = reinterpret_cast<const char*>(pucData);
    const char* pcNul = static_cast<const char*>(std::memchr(pcBytes, 0, stSize));
    const size_t stFile = pcNul ? static_cast<size_t>(pcNul - pcBytes) : stSize;
    const std::string kLine = pcNul ? std::string(pcNul + 1, stSize - stFile - 1).c_str() : std::string();
    const std::string kPath = FuzzScratchPath("-updater.dat");
    if (!FuzzWriteScratch(kPath, pucData, stFile))
        return 0;
    const size_t stFiles = FuzzOpenFiles();
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool bFailing) { RunSettings(kPath, kLine, bFailing); });
    ResetUpdaterSettings();
    // The log stays open from its first line on; closed, a run ends with the files it began with.
    CloseUpdaterLog();
    if (FuzzOpenFiles() != stFiles)
        __builtin_trap(); // a file left open
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

bool WriteSettingsSeed(const std::string& kFolder, const char* pcName, const std::string& kFile,
                       const std::string& kLine)
{
    const std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (!pkFile)
        return false;
    std::string kBytes = kFile;
    kBytes.push_back('\0');
    kBytes += kLine;
    const bool bWritten = std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile) == kBytes.size();
    return std::fclose(pkFile) == 0 && bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    const std::string kFull = "[Setting]\r\nServerAddress=patch.example:8080\r\nFTPUserName=player\r\n"
                              "FTPPassword=secret\r\nGameServer=game.example\r\nData=/patch\r\n"
                              "Information=http://info.example/news\r\nDataFile=hashlist.dat\r\n"
                              "BaseURL1=http://one.example/a\r\nBaseURL2=https://two.example:8443/b?q#f\r\n"
                              "BaseURL3=ftp://user:pw@three.example/c\r\n";
    const std::string kReserved = "[Setting]\nFTPUserName=GUEST\nBaseURL1=nonsense\nBaseURL2=http://:0/x\n";
    // What RestartUpdater passes: "/R " or "/C " and the arguments it kept.
    const std::string kKept = "/B http://alt.example:81/p /D list.dat /H info /I 1234 /L";
    bool bWritten = WriteSettingsSeed(kFolder, "seed-full", kFull, kKept) &&
                    WriteSettingsSeed(kFolder, "seed-restart", kFull, "/R " + kKept) &&
                    WriteSettingsSeed(kFolder, "seed-cleanup", kFull, "/C " + kKept) &&
                    WriteSettingsSeed(kFolder, "seed-reserved", kReserved, "/P other.dat /x /b") &&
                    WriteSettingsSeed(kFolder, "seed-empty", "", "");
    return bWritten ? 0 : 1;
}
#endif
