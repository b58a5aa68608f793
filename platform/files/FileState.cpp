#include "platform/files/FileState.h"

#include "platform/files/NativePath.h"
#include "win32/files.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace plat {

namespace {

constexpr DWORD kStoredBits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
constexpr DWORD kForcibleBits = kStoredBits | FILE_ATTRIBUTE_READONLY;

std::string LowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string CurrentFolder()
{
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        return "/";
    return buffer;
}

// Drops "." and empty components and folds "x/..", for paths whose folder cannot be resolved.
std::string FoldLexically(const std::string& absolute)
{
    std::string out;
    size_t start = 0;
    while (start <= absolute.size()) {
        size_t end = absolute.find('/', start);
        if (end == std::string::npos)
            end = absolute.size();
        std::string part = absolute.substr(start, end - start);
        if (part == "..") {
            size_t slash = out.rfind('/');
            out.resize(slash == std::string::npos ? 0 : slash);
        } else if (!part.empty() && part != ".") {
            out += "/" + part;
        }
        start = end + 1;
    }
    return out.empty() ? "/" : out;
}

} // namespace

std::string PathKey(const std::string& nativePath)
{
    std::string absolute =
        !nativePath.empty() && nativePath[0] == '/' ? nativePath : CurrentFolder() + "/" + nativePath;
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();

    size_t slash = absolute.rfind('/');
    std::string folder = slash == 0 ? "/" : absolute.substr(0, slash);
    std::string leaf = absolute.substr(slash + 1);
    if (leaf == "." || leaf == "..") {
        folder = absolute;
        leaf.clear();
    }
    std::string key;
    if (char* real = realpath(folder.c_str(), nullptr)) {
        key = real;
        free(real);
        if (!leaf.empty())
            key = (key == "/" ? "" : key) + "/" + leaf;
    } else {
        key = FoldLexically(absolute);
    }
    return LowerAscii(key);
}

std::string PathKeyInFolder(const std::string& folderKey, const char* name)
{
    return LowerAscii((folderKey == "/" ? std::string() : folderKey) + "/" + name);
}

OpenFileKey::OpenFileKey(std::string nativePath, std::string key) : m_path(std::move(nativePath))
{
    if (!key.empty())
        std::call_once(m_made, [this, &key] { m_key = std::move(key); });
}

const std::string& OpenFileKey::Get() const
{
    std::call_once(m_made, [this] { m_key = PathKey(m_path); });
    return m_key;
}

FileState& FileState::Instance()
{
    static FileState* state = new FileState; // outlives every static destructor
    return *state;
}

DWORD FileState::FailureFor(testing::FileOp op, const std::string& nativePath)
{
    if (!Active())
        return ERROR_SUCCESS;
    return FailureForKey(op, PathKey(nativePath));
}

DWORD FileState::FailureForKey(testing::FileOp op, const std::string& key)
{
    if (!Active())
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_aborts.count({op, key}))
        std::_Exit(testing::kFileOperationAbortExitCode);
    auto it = m_failures.find({op, key});
    return it == m_failures.end() ? ERROR_SUCCESS : it->second;
}

bool FileState::IsBusy(const std::string& nativePath)
{
    if (!Active())
        return false;
    std::string key = PathKey(nativePath);
    std::lock_guard<std::mutex> guard(m_lock);
    return m_busy.count(key) != 0;
}

bool FileState::IsSteeredKey(const std::string& key)
{
    if (!Active())
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_busy.count(key))
        return true;
    for (const auto& failure : m_failures) {
        if (failure.first.second == key)
            return true;
    }
    for (const auto& abort : m_aborts) {
        if (abort.second == key)
            return true;
    }
    return false;
}

DWORD FileState::Attributes(const std::string& key, DWORD synthesized)
{
    std::lock_guard<std::mutex> guard(m_lock);
    DWORD attributes = synthesized;
    auto stored = m_stored.find(key);
    if (stored != m_stored.end())
        attributes = (attributes & ~kStoredBits) | stored->second;
    auto forced = m_forced.find(key);
    if (forced != m_forced.end())
        attributes = (attributes & ~forced->second.mask) | (forced->second.value & forced->second.mask);
    attributes &= ~FILE_ATTRIBUTE_NORMAL;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

void FileState::StoreAttributes(const std::string& key, DWORD attributes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_stored[key] = attributes & kStoredBits;
    UpdateActive();
}

void FileState::ForgetAttributes(const std::string& key)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_stored.erase(key);
    UpdateActive();
}

void FileState::MoveAttributes(const std::string& fromKey, const std::string& toKey)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_stored.find(fromKey);
    if (it == m_stored.end()) {
        m_stored.erase(toKey);
    } else {
        DWORD attributes = it->second;
        m_stored.erase(it);
        m_stored[toKey] = attributes;
    }
    UpdateActive();
}

void FileState::CopyAttributes(const std::string& fromKey, const std::string& toKey)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_stored.find(fromKey);
    if (it == m_stored.end())
        m_stored.erase(toKey);
    else
        m_stored[toKey] = it->second;
    UpdateActive();
}

void FileState::Override(const std::string& key, DWORD setBits, DWORD clearBits)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Forced& forced = m_forced[key];
    setBits &= kForcibleBits;
    clearBits &= kForcibleBits & ~setBits;
    forced.mask |= setBits | clearBits;
    forced.value = (forced.value & ~clearBits) | setBits;
    UpdateActive();
}

void FileState::SetBusy(const std::string& key, bool busy)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (busy)
        m_busy.insert(key);
    else
        m_busy.erase(key);
    UpdateActive();
}

void FileState::Fail(testing::FileOp op, const std::string& key, DWORD error)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_failures[{op, key}] = error;
    UpdateActive();
}

void FileState::AbortAt(testing::FileOp op, const std::string& key)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_aborts.insert({op, key});
    UpdateActive();
}

void FileState::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_aborts.clear();
    m_stored.clear();
    m_forced.clear();
    m_busy.clear();
    m_failures.clear();
    UpdateActive();
}

void FileState::UpdateActive()
{
    bool active = !m_stored.empty() || !m_forced.empty() || !m_busy.empty() || !m_failures.empty() || !m_aborts.empty();
    m_active.store(active, std::memory_order_release);
}

namespace testing {

void OverrideFileAttributes(const char* path, DWORD setBits, DWORD clearBits)
{
    FileState::Instance().Override(PathKey(NativePath(path)), setBits, clearBits);
}

void SetFileBusy(const char* path, bool busy)
{
    FileState::Instance().SetBusy(PathKey(NativePath(path)), busy);
}

void FailFileOperation(FileOp op, const char* path, DWORD error)
{
    FileState::Instance().Fail(op, PathKey(NativePath(path)), error);
}

void AbortAtFileOperation(FileOp op, const char* path)
{
    FileState::Instance().AbortAt(op, PathKey(NativePath(path)));
}

void ResetFileSteering()
{
    FileState::Instance().Reset();
}

} // namespace testing

} // namespace plat
