// The saved user id on arbitrary files: the title reads the first bytes of IFSaveUserID.bin into whether the
// id is kept and the id itself. Checked: a kept id comes from the bytes read (never longer, no comma or NUL in
// it), an id not kept is empty, and what the title writes for an id (the record SaveUserId writes) reads back
// as that id, cut where the read ends.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder given as its
// argument): records as the title writes them.

#include "client/tasks/RvInterfaceTitle.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The 64-byte record the title saves for an id ("1," and the id, or "0,").
std::string UserIdRecord(bool bSave, const std::string& kId)
{
    char acRecord[RvInterfaceTitle::USER_ID_RECORD] = {};
    std::snprintf(acRecord, sizeof(acRecord), "%s%s", bSave ? "1," : "0,", bSave ? kId.c_str() : "");
    return std::string(acRecord, sizeof(acRecord));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    std::string kId;
    const bool bSave = RvInterfaceTitle::ParseUserIdRecord(reinterpret_cast<const char*>(pucData), stSize, kId);
    if (!bSave && !kId.empty())
        __builtin_trap();
    if (kId.size() >= RvInterfaceTitle::USER_ID_READ || kId.size() >= stSize + (stSize == 0))
        __builtin_trap(); // longer than what was read
    if (kId.find(',') != std::string::npos || kId.find('\0') != std::string::npos)
        __builtin_trap();
    // What the title writes for that id reads back as the id, up to where the read ends.
    const std::string kRecord = UserIdRecord(bSave, kId);
    std::string kAgain;
    if (RvInterfaceTitle::ParseUserIdRecord(kRecord.data(), kRecord.size(), kAgain) != bSave ||
        kAgain != kId.substr(0, RvInterfaceTitle::USER_ID_READ - 2))
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::pair<const char*, std::string> akSeeds[] = {
        {"kept", UserIdRecord(true, "hero01")},
        {"not-kept", UserIdRecord(false, "")},
        {"long-id", UserIdRecord(true, "an-id-that-is-longer-than-thirty-bytes")},
    };
    for (const auto& kSeed : akSeeds)
        if (!FuzzWriteScratch(std::string(argv[1]) + "/" + kSeed.first, kSeed.second.data(), kSeed.second.size()))
            return 1;
    return 0;
}
#endif
