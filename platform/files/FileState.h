#pragma once
// What the file area keeps beside the file system: the attributes SetFileAttributesA was
// given, and the steering that tests set (attribute overrides, busy paths, failures).
// Entries are keyed by PathKey, so every spelling of a path finds the same entry.

#include "platform/testing/files.h"
#include "win32/types.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace plat {

// The key of a path: absolute, its folder with links resolved, in ASCII lower case (names
// differ only in case on this platform, never in meaning).
std::string PathKey(const std::string& nativePath);

// The key of an entry of a folder whose key is known.
std::string PathKeyInFolder(const std::string& folderKey, const char* name);

// The steering key of a file kept open. Opened while steering is active, the file takes its
// key at once; otherwise the key is made from the path the first time steering asks for it,
// so that an open without steering does no path resolution.
class OpenFileKey
{
public:
    // key: the path's key when the opener made it already, or empty.
    OpenFileKey(std::string nativePath, std::string key);

    const std::string& Get() const;

private:
    std::string m_path;
    mutable std::string m_key;
    mutable std::once_flag m_made;
};

class FileState
{
public:
    static FileState& Instance();

    // The key of a path for an open, or empty while nothing is kept (OpenFileKey makes it later).
    std::string KeyForOpen(const std::string& nativePath) const { return Active() ? PathKey(nativePath) : std::string(); }

    // False while nothing is kept: callers then skip making keys.
    bool Active() const { return m_active.load(std::memory_order_acquire); }

    // The error steered for the operation on the path, or ERROR_SUCCESS; an abort steered
    // for it ends the process here.
    DWORD FailureFor(testing::FileOp op, const std::string& nativePath);
    DWORD FailureForKey(testing::FileOp op, const std::string& key);
    bool IsBusy(const std::string& nativePath);
    // Whether any failure or busy mark names the key.
    bool IsSteeredKey(const std::string& key);

    // The attributes of a path whose file-system attributes are `synthesized`.
    DWORD Attributes(const std::string& key, DWORD synthesized);
    // Keeps HIDDEN, SYSTEM and ARCHIVE of `attributes` for the path.
    void StoreAttributes(const std::string& key, DWORD attributes);
    void ForgetAttributes(const std::string& key);
    // The stored attributes follow a file that was moved or copied.
    void MoveAttributes(const std::string& fromKey, const std::string& toKey);
    void CopyAttributes(const std::string& fromKey, const std::string& toKey);

    void Override(const std::string& key, DWORD setBits, DWORD clearBits);
    void SetBusy(const std::string& key, bool busy);
    void Fail(testing::FileOp op, const std::string& key, DWORD error);
    void AbortAt(testing::FileOp op, const std::string& key);
    void Reset();

private:
    struct Forced
    {
        DWORD mask = 0;
        DWORD value = 0;
    };

    void UpdateActive();

    std::mutex m_lock;
    std::atomic<bool> m_active{false};
    std::unordered_map<std::string, DWORD> m_stored;
    std::unordered_map<std::string, Forced> m_forced;
    std::set<std::string> m_busy;
    std::map<std::pair<testing::FileOp, std::string>, DWORD> m_failures;
    std::set<std::pair<testing::FileOp, std::string>> m_aborts;
};

} // namespace plat
