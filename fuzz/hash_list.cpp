// The updater's hash-list parser on arbitrary list bodies. Every entry it takes must stay in
// the game folder and hold no field over its width; the client program name too.

#include "fuzz/FuzzSupport.h"

#include "updater/HashList.h"
#include "updater/UpdateRun.h"
#include "updater/UpdaterSettings.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    // A body over the limit is skipped whole, not cut down, so the parser is never run here on
    // more than HASH_LIST_BODY_MAX bytes.
    if (stSize > HASH_LIST_BODY_MAX)
        return 0;
    // The checks below read the parser's results through global getters that outlive one input, so
    // the reset has to come before the parse.
    ResetUpdaterSettings();
    ParseHashList(reinterpret_cast<const char*>(pucData), stSize);
    for (const FileEntrySet* pkSet : {&GetUpdateFileSet(), &GetDeleteFileSet()})
        for (const FileEntry& kEntry : *pkSet) {
            if (!IsGameFolderPath(kEntry.m_kPath) || kEntry.m_kPath.size() > FILE_ENTRY_PATH_MAX ||
                kEntry.m_kPayloadDigest.size() > FILE_ENTRY_LIST_DIGEST_MAX ||
                kEntry.m_kPayloadSize.size() > FILE_ENTRY_SIZE_MAX ||
                kEntry.m_kFileDigest.size() > FILE_ENTRY_LIST_DIGEST_MAX ||
                kEntry.m_kFileSize.size() > FILE_ENTRY_SIZE_MAX)
                __builtin_trap();
            // The search covers the string's full counted length, so a NUL in the middle of a path
            // is found too, not taken for its end.
            if (kEntry.m_kPath.find('\n') != std::string::npos || kEntry.m_kPath.find('\0') != std::string::npos)
                __builtin_trap();
        }
    for (const FileEntry& kEntry : GetUpdateFileSet()) {
        std::string kObject;
        // An entry that yields no object name is passed over, not counted as a failure.
        if (!BuildObjectName(kEntry, kObject))
            continue;
        if (kObject.size() > FILE_ENTRY_PATH_MAX)
            __builtin_trap();
        for (unsigned char c : kObject)
            if (c <= 0x20 || c >= 0x7F)
                __builtin_trap();
    }
    // This runs even for an empty body, so the program name must pass when no list has set it.
    if (!IsGameFolderPath(GetUpdaterSettings().m_kClientProgram))
        __builtin_trap();
    return 0;
}
