// The option store and the files that fill it, on arbitrary text. The input's first byte
// picks the reader: an option file (Load, line by line), a start-up file (ParseFile, line
// ends as blanks), a text (ParseText), the start-up sources (FillStartupOptions: the input up
// to its first NUL is the command line, the rest is "./cmdline.txt"), or the key
// configuration file. What loaded is saved and read back, and must come back the same: every
// key with its value, every binding. The whole operation runs again with one engine
// allocation failing and with all from one on failing; the text parser, which reads no file,
// also with heap allocations failing. (Heap failures are not injected where files are opened:
// the platform's file layer stands for the system there.)
//
// The target works in a scratch folder of its own, since the start-up sources are read from
// the working folder.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds with the store's and the
// key configuration's own Save.

#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvKeyConfig.h"
#include "fuzz/FuzzEngine.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string> FuzzEntries(const OptionStore& kStore)
{
    std::map<std::string, std::string> kEntries;
    kStore.ForEach([&](const char* pcKey, const char* pcValue) { kEntries[pcKey] = pcValue; });
    return kEntries;
}

// Saves the store and reads the file back: the same entries, unless a save failed because
// of an injected allocation failure.
void FuzzRoundTrip(const OptionStore& kStore, bool bFailing, bool bComparable)
{
    const std::string kPath = "saved.txt";
    if (!kStore.Save(kPath.c_str()))
        return;
    OptionStore kAgain;
    if (!kAgain.Load(kPath.c_str()))
        return;
    if (!bFailing && bComparable && FuzzEntries(kAgain) != FuzzEntries(kStore))
        __builtin_trap();
}

void FuzzKeyConfig(const std::string& kPath, bool bFailing)
{
    RvKeyConfig kConfig;
    if (!kConfig.Load(kPath.c_str()))
        return;
    if (!kConfig.Save("keys-saved.txt"))
        return;
    RvKeyConfig kAgain;
    if (!kAgain.Load("keys-saved.txt") || bFailing)
        return;
    for (int iAction = 0; iAction < RvKeyConfig::ACTION_COUNT; ++iAction) {
        if (kConfig.GetBoundKeyCode(iAction) != kAgain.GetBoundKeyCode(iAction))
            __builtin_trap();
    }
}

bool FuzzEnterScratchFolder()
{
    std::error_code ec;
    std::filesystem::path kFolder = FuzzScratchPath(".d");
    std::filesystem::create_directories(kFolder, ec);
    std::filesystem::current_path(kFolder, ec);
    return !ec;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static bool s_bInFolder = FuzzEnterScratchFolder();
    if (!s_bInFolder)
        __builtin_trap();
    if (stSize < 1 || stSize > 65536)
        return 0;
    const std::string kText(reinterpret_cast<const char*>(pucData + 1), stSize - 1);
    // A NUL inside the text ends what the store can save of a key or value.
    const bool bComparable = kText.find('\0') == std::string::npos;
    const std::string kPath = "input.txt";
    int iReader = pucData[0] % 5;
    std::filesystem::remove(COMMAND_LINE_OPTION_FILE);
    if (iReader == 3) {
        size_t stEnd = kText.find('\0');
        std::string kRest = stEnd == std::string::npos ? std::string() : kText.substr(stEnd + 1);
        if (!FuzzWriteScratch(COMMAND_LINE_OPTION_FILE, kRest.data(), kRest.size()))
            __builtin_trap();
    } else if (!FuzzWriteScratch(kPath, kText.data(), kText.size())) {
        __builtin_trap();
    }
    uint64_t ullSeed = FuzzHash(pucData, stSize);
    if (iReader == 2) {
        FuzzHeapSweep(ullSeed, [&](bool) {
            OptionStore kStore;
            kStore.ParseText(kText.c_str());
        });
    }
    FuzzAllocationSweep(ullSeed, kFuzzEngineSources, 1, [&](bool bFailing) {
        OptionStore kStore;
        switch (iReader) {
        case 0:
            kStore.Load(kPath.c_str());
            FuzzRoundTrip(kStore, bFailing, bComparable);
            break;
        case 1:
            kStore.ParseFile(kPath.c_str());
            FuzzRoundTrip(kStore, bFailing, bComparable);
            break;
        case 2:
            kStore.ParseText(kText.c_str());
            FuzzRoundTrip(kStore, bFailing, true);
            break;
        case 3:
            FillStartupOptions(kText.c_str());
            FuzzRoundTrip(GetOutsideOptions(), bFailing, true);
            GetOutsideOptions().Clear();
            break;
        default:
            FuzzKeyConfig(kPath, bFailing);
            break;
        }
    });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    OptionStore kStore;
    AddOutsideOptionDefaults(kStore);
    kStore.Set("Gamma", "1.25");
    kStore.Set("Name", "two words");
    kStore.Set("Negative", "-3");
    kStore.Set("Empty", "");
    bool bWritten = kStore.Save("seed-options.txt");
    RvKeyConfig kConfig;
    kConfig.SetBinding(3, 65, 1);
    kConfig.SetBinding(4, 0, 0);
    bWritten = kConfig.Save("seed-keys.txt") && bWritten;
    if (!bWritten)
        return 1;
    auto kCopy = [&](const char* pcFrom, const char* pcName, char cReader, const std::string& kPrefix) {
        std::string kBytes(1, cReader);
        kBytes += kPrefix;
        FILE* pkFile = std::fopen(pcFrom, "rb");
        if (!pkFile)
            return false;
        char acBuffer[4096];
        size_t n;
        while ((n = std::fread(acBuffer, 1, sizeof(acBuffer), pkFile)) > 0)
            kBytes.append(acBuffer, n);
        std::fclose(pkFile);
        return FuzzWriteScratch(kFolder + "/" + pcName, kBytes.data(), kBytes.size());
    };
    bWritten = kCopy("seed-options.txt", "option-file", 0, "") && kCopy("seed-options.txt", "startup-file", 1, "") &&
               kCopy("seed-options.txt", "text", 2, "") &&
               kCopy("seed-options.txt", "command-line", 3, std::string("-Windowed -ResolutionX 800", 27)) &&
               kCopy("seed-keys.txt", "key-config", 4, "");
    std::remove("seed-options.txt");
    std::remove("seed-keys.txt");
    return bWritten ? 0 : 1;
}
#endif
