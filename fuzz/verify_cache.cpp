// The updater's verification-cache reader on arbitrary files: every entry it takes holds no
// field over its width, and writing the cache and reading it back gives the same entries
// for paths without white space, also after the longest line the writer makes (255 characters);
// an entry whose line would be longer is not written.

#include "fuzz/FuzzSupport.h"

#include "updater/VerifyCache.h"

#include <cctype>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > (1u << 20))
        return 0;
    GetVerifyCache().clear();
    if (!FuzzWriteScratch(VERIFY_CACHE_FILE, pucData, stSize))
        __builtin_trap();
    LoadVerifyCache();
    const std::map<std::string, FileEntry> kLoaded = GetVerifyCache();
    for (const auto& kPair : kLoaded) {
        const FileEntry& kEntry = kPair.second;
        if (kEntry.m_kPath.empty() || kEntry.m_kPath.size() > FILE_ENTRY_PATH_MAX ||
            kEntry.m_kPayloadDigest.size() > FILE_ENTRY_CACHE_DIGEST_MAX ||
            kEntry.m_kPayloadSize.size() > FILE_ENTRY_SIZE_MAX ||
            kEntry.m_kFileDigest.size() > FILE_ENTRY_CACHE_DIGEST_MAX ||
            kEntry.m_kFileSize.size() > FILE_ENTRY_SIZE_MAX)
            __builtin_trap();
    }
    // The longest line the writer writes goes first in path order: what follows must still be read. One a
    // character longer is left out.
    std::map<std::string, FileEntry> kWritten = kLoaded;
    FileEntry kWidest;
    kWidest.m_kPath.assign(VERIFY_CACHE_LINE_MAX - 2 * FILE_ENTRY_CACHE_DIGEST_MAX - 2 * FILE_ENTRY_SIZE_MAX - 6, '!');
    kWidest.m_kPayloadDigest.assign(FILE_ENTRY_CACHE_DIGEST_MAX, 'd');
    kWidest.m_kPayloadSize.assign(FILE_ENTRY_SIZE_MAX, '9');
    kWidest.m_kFileDigest.assign(FILE_ENTRY_CACHE_DIGEST_MAX, 'f');
    kWidest.m_kFileSize.assign(FILE_ENTRY_SIZE_MAX, '9');
    FileEntry kTooLong = kWidest;
    kTooLong.m_kPath.assign(kWidest.m_kPath.size() + 1, '!');
    const bool bTooLongNew = !kLoaded.empty() && !kLoaded.count(kTooLong.m_kPath);
    if (!kLoaded.empty() && kWritten.emplace(kWidest.m_kPath, kWidest).second)
        RememberVerifiedEntry(kWidest);
    if (bTooLongNew)
        RememberVerifiedEntry(kTooLong);
    SaveVerifyCache();
    if (!GetVerifyCache().empty())
        __builtin_trap();
    LoadVerifyCache();
    if (bTooLongNew && GetVerifyCache().count(kTooLong.m_kPath))
        __builtin_trap();
    for (const auto& kPair : kWritten) {
        // an entry with all six fields comes back as it went
        const FileEntry& kEntry = kPair.second;
        if (kEntry.m_kFileSize.empty())
            continue;
        const auto kBack = GetVerifyCache().find(kPair.first);
        if (kBack == GetVerifyCache().end() || !kBack->second.SameAs(kEntry))
            __builtin_trap();
    }
    GetVerifyCache().clear();
    return 0;
}
