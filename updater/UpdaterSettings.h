#pragma once
// The values that steer the updater, one instance for the process: the settings file
// "./TalveriUpdate.dat" (section "Setting"), the alternative server addresses "BaseURL1".. and
// the command-line switches. Filled on the window thread at program start, in the order
// ResetUpdaterSettings, ScanSettingsFileSwitch, LoadUpdaterSettings, ApplyCommandLine; read
// afterwards, except the client program, which an "EXE" line of the hash list may replace.

#include <cstdint>
#include <string>

#define UPDATER_SETTINGS_FILE "./TalveriUpdate.dat"
#define UPDATER_SETTINGS_SECTION "Setting"
#define UPDATER_CLIENT_PROGRAM "TalveriClient.exe"
#define UPDATER_SETTINGS_PROGRAM "TalveriOption.exe"
#define UPDATER_DEFAULT_DATA_FILE "hashlist.dat"
// A settings value holds at most 255 characters, a switch value at most 259.
#define UPDATER_SETTING_SIZE 256
#define UPDATER_SWITCH_VALUE_MAX 259
#define UPDATER_BASE_URL_MAX 10
// The URL cracker's buffer for each component.
#define UPDATER_URL_PART_SIZE 1000

struct UpdaterSettings
{
    std::string m_kServerHost;
    int m_iServerPort = 0; // 0: the connection takes the default HTTP port
    std::string m_kUserName;
    std::string m_kPassword; // never written to the log
    std::string m_kDataPath = "/";
    std::string m_kDataFile;
    std::string m_kInformation;
    std::string m_kClientProgram = UPDATER_CLIENT_PROGRAM;
    std::string m_kSettingsProgram = UPDATER_SETTINGS_PROGRAM;
    std::string m_kId;
    std::string m_kSettingsFile;
};

struct BaseUrlEntry
{
    std::string m_kHost;
    uint16_t m_usPort = 0;
    std::string m_kPath;
};

// What the second scan of the command line asks of the program start.
struct CommandLineAction
{
    bool m_bCleanup = false;      // /C: delete the working copy and end with 0
    bool m_bRestart = false;      // /R: delete the working copy, start again with the kept arguments
    std::string m_kKeptArguments; // the line after /R
};

UpdaterSettings& GetUpdaterSettings();

// The fixed initial values.
void ResetUpdaterSettings();

// First scan: only /P is acted on (a later one wins).
void ScanSettingsFileSwitch(const char* pcCommandLine);

// Reads the settings file and chooses one of the base addresses at random (seeded with the
// tick count). Always true.
bool LoadUpdaterSettings();

// Second scan: the switches from left to right. An empty line logs that no option was given.
CommandLineAction ApplyCommandLine(const char* pcCommandLine);

// Splits a URL with the platform's cracker into host, port and path (without query or
// fragment). False, with a log line naming what, when the cracker rejects it.
bool CrackBaseUrl(const char* pcUrl, const char* pcWhat, BaseUrlEntry& kEntry);
