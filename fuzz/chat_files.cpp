// The chat's saved files on arbitrary bytes: the whisper-name reader and the chat option
// reader. Checked: the reader never yields more records or names than the bytes hold, every
// name fits its field, and what it read writes back to bytes that read the same again. The
// whisper reader runs under the heap's allocation-failure sweep.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument) with the project's own writer.

#include "client/game/RvInterfaceChatTask.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool SameRecords(const std::vector<RvInterfaceChatTask::WhisperRecord>& kA,
                 const std::vector<RvInterfaceChatTask::WhisperRecord>& kB)
{
    if (kA.size() != kB.size())
        return false;
    for (size_t i = 0; i < kA.size(); ++i)
        if (kA[i].ucWorldId != kB[i].ucWorldId || kA[i].kCharacter != kB[i].kCharacter || kA[i].kNames != kB[i].kNames)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > (1u << 20))
        return 0;
    std::vector<RvInterfaceChatTask::WhisperRecord> kRecords;
    FuzzHeapSweep(FuzzHash(pucData, stSize),
                  [&](bool) { kRecords = RvInterfaceChatTask::ParseWhisperFile(pucData, stSize); });
    size_t stFields = 0;
    for (const auto& kRecord : kRecords) {
        stFields += 1 + kRecord.kNames.size();
        if (kRecord.kCharacter.size() >= RvInterfaceChatTask::NAME_FIELD)
            __builtin_trap(); // a name longer than its field
        for (const std::string& kName : kRecord.kNames)
            if (kName.size() >= RvInterfaceChatTask::NAME_FIELD)
                __builtin_trap();
    }
    if (kRecords.size() > 255 || stFields * RvInterfaceChatTask::NAME_FIELD > stSize)
        __builtin_trap(); // more than the bytes hold
    const std::string kWritten = RvInterfaceChatTask::WriteWhisperFile(kRecords);
    const auto kAgain =
        RvInterfaceChatTask::ParseWhisperFile(reinterpret_cast<const uint8_t*>(kWritten.data()), kWritten.size());
    // Names with a NUL inside their field read back shorter only when the writer cut them; a
    // name read from a field holds no NUL, so a second round must give the same records.
    const std::string kWrittenAgain = RvInterfaceChatTask::WriteWhisperFile(kAgain);
    if (kWrittenAgain != kWritten ||
        !SameRecords(kAgain, RvInterfaceChatTask::ParseWhisperFile(
                                 reinterpret_cast<const uint8_t*>(kWrittenAgain.data()), kWrittenAgain.size())))
        __builtin_trap();

    uint8_t aucOptions[RvInterfaceChatTask::OPTION_COUNT] = {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0};
    const int iRead = RvChatOptions::ReadBytes(pucData, stSize, aucOptions);
    if (iRead < 0 || iRead > RvInterfaceChatTask::OPTION_COUNT || static_cast<size_t>(iRead) > stSize)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    RvInterfaceChatTask::WhisperRecord kHero{3, "Hero", {"alice", "bob"}};
    RvInterfaceChatTask::WhisperRecord kOther{4, "\xE9\xBB\x92\xE7\x8C\xAB", {}};
    const std::pair<const char*, std::string> akSeeds[] = {
        {"two_records", RvInterfaceChatTask::WriteWhisperFile({kHero, kOther})},
        {"one_record", RvInterfaceChatTask::WriteWhisperFile({kHero})},
        {"options", std::string("\x01\x00\x01\x00\x00\x00\x01\x00\x01\x01\x00", 11)},
        {"short", std::string("\x02\x03", 2)},
    };
    for (const auto& kSeed : akSeeds) {
        FILE* pkFile = fopen((std::string(argv[1]) + "/" + kSeed.first).c_str(), "wb");
        if (!pkFile || fwrite(kSeed.second.data(), 1, kSeed.second.size(), pkFile) != kSeed.second.size())
            return 1;
        fclose(pkFile);
    }
    return 0;
}
#endif
