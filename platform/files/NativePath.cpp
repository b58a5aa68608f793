#include "platform/files/NativePath.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

namespace {

bool PathExists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

char FoldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(const char* name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldedAscii(c);
    return folded;
}

// A folder's names as read once: each name folded to lower case, with the first in byte order of
// the names that fold alike. Kept with the folder's identity and change times at the reading.
struct Listing
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    int watch = -1; // the change watch on the folder, or -1
    std::unordered_map<std::string, std::string> names;
};

// Games look up the same missing files in the same folders frame after frame; reading a large
// folder each time costs milliseconds. A listing is used again only while the folder shows the
// same identity and times, and it is kept only when either the folder's last change of entries
// lies well before the reading began (any later change then moves its time past the kept one,
// even where the file system keeps coarse times, and a time set back changes the other), or a
// change watch set on the folder before the reading reports every later change of its entries:
// a folder just written, as a game's is while it installs or a test writes it, is then read once
// too.
constexpr time_t kSettledSeconds = 2;
constexpr size_t kMaxListings = 32;
std::mutex g_listingLock;
std::unordered_map<std::string, Listing> g_listings;
int g_watches = -2; // the change-watch descriptor; -2 before the first try, -1 when there is none

constexpr uint32_t kWatchedChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                     IN_MOVE_SELF | IN_ATTRIB | IN_ONLYDIR;

int Watches()
{
    if (g_watches == -2)
        g_watches = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return g_watches;
}

// Takes the watch off the folder unless another kept listing (another spelling of the same folder) has it.
void Release(int watch)
{
    if (watch < 0 || g_watches < 0)
        return;
    for (const auto& kept : g_listings)
        if (kept.second.watch == watch)
            return;
    inotify_rm_watch(g_watches, watch);
}

void Forget(std::unordered_map<std::string, Listing>::iterator kept)
{
    const int watch = kept->second.watch;
    g_listings.erase(kept);
    Release(watch);
}

// Reads the reported changes; the listings of folders that changed are dropped (all of them when changes were
// lost). Returns whether the watch `pending` (when not -1) reported one.
bool TakeChanges(int pending = -1)
{
    bool reported = false;
    if (g_watches < 0)
        return reported;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(g_watches, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const bool lost = (event->mask & IN_Q_OVERFLOW) != 0;
            if (lost || event->wd == pending)
                reported = true;
            for (auto it = g_listings.begin(); it != g_listings.end();) {
                if (it->second.watch >= 0 && (lost || it->second.watch == event->wd)) {
                    inotify_rm_watch(g_watches, it->second.watch);
                    it = g_listings.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    return reported;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Answer(const Listing& listing, const std::string& folded, std::string& found)
{
    auto entry = listing.names.find(folded);
    if (entry == listing.names.end())
        return false;
    found = entry->second;
    return true;
}

// The entry of `folder` whose name equals `name` ignoring ASCII case; with several, the
// first in byte order, so the choice does not depend on the order of the directory.
bool FindIgnoringCase(const std::string& folder, const std::string& name, std::string& found)
{
    const char* where = folder.empty() ? "." : folder.c_str();
    struct stat status;
    if (stat(where, &status) != 0)
        return false;
    const std::string folded = Folded(name.c_str());
    int watch = -1;
    {
        std::lock_guard<std::mutex> lock(g_listingLock);
        TakeChanges();
        auto kept = g_listings.find(folder);
        if (kept != g_listings.end()) {
            Listing& listing = kept->second;
            if (listing.device == status.st_dev && listing.inode == status.st_ino &&
                SameTime(listing.modified, status.st_mtim) && SameTime(listing.changed, status.st_ctim))
                return Answer(listing, folded, found);
            Forget(kept);
        }
        // Set before the reading, so that a change while it reads is reported too.
        if (Watches() >= 0)
            watch = inotify_add_watch(g_watches, where, kWatchedChanges);
    }
    timespec began{};
    clock_gettime(CLOCK_REALTIME, &began);
    // Closed however the reading ends: building the names allocates, and an allocation may throw.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(where), &closedir);
    if (!dir) {
        std::lock_guard<std::mutex> lock(g_listingLock);
        Release(watch);
        return false;
    }
    Listing listing;
    listing.device = status.st_dev;
    listing.inode = status.st_ino;
    listing.modified = status.st_mtim;
    listing.changed = status.st_ctim;
    while (dirent* entry = readdir(dir.get())) {
        auto [slot, added] = listing.names.try_emplace(Folded(entry->d_name), entry->d_name);
        if (!added && std::strcmp(entry->d_name, slot->second.c_str()) < 0)
            slot->second = entry->d_name;
    }
    dir.reset();
    const bool any = Answer(listing, folded, found);
    std::lock_guard<std::mutex> lock(g_listingLock);
    // A change reported since the watch was set may have come before the folder's times were read.
    const bool watched = watch >= 0 && !TakeChanges(watch);
    // Another reading of the folder kept meanwhile gives way; a watch it shares with this reading stays.
    if (auto kept = g_listings.find(folder); kept != g_listings.end()) {
        const int old = kept->second.watch;
        g_listings.erase(kept);
        if (old != watch)
            Release(old);
    }
    if (watched || status.st_mtim.tv_sec + kSettledSeconds < began.tv_sec) {
        if (g_listings.size() >= kMaxListings) {
            std::vector<int> old;
            for (const auto& kept : g_listings)
                old.push_back(kept.second.watch);
            g_listings.clear();
            for (int other : old)
                if (other != watch)
                    Release(other);
        }
        listing.watch = watched ? watch : -1;
        g_listings[folder] = std::move(listing);
        if (!watched)
            Release(watch);
    } else {
        Release(watch);
    }
    return any;
}

} // namespace

std::string LexicalPath(const char* path)
{
    if (!path)
        return {};
    const char* text = path;
    if (std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
        text += 2;
        if (*text == '\0')
            return ".";
    }

    std::string lexical;
    lexical.reserve(std::strlen(text));
    for (const char* p = text; *p; ++p) {
        if (*p == '\\' || *p == '/') {
            if (lexical.empty() || lexical.back() != '/')
                lexical.push_back('/');
        } else {
            lexical.push_back(*p);
        }
    }
    return lexical;
}

std::string NativePath(const char* path)
{
    std::string lexical = LexicalPath(path);
    if (lexical.empty() || PathExists(lexical))
        return lexical;
    return NativePathOfMissing(std::move(lexical));
}

std::string NativePathOfMissing(std::string lexical)
{
    if (lexical.empty())
        return lexical;
    // Walk the components; once one is missing under every spelling, the rest are kept
    // as written.
    std::vector<std::string> parts;
    size_t start = lexical[0] == '/' ? 1 : 0;
    while (start < lexical.size()) {
        size_t end = lexical.find('/', start);
        if (end == std::string::npos)
            end = lexical.size();
        parts.emplace_back(lexical, start, end - start);
        start = end + 1;
    }

    // The longest leading part that exists as written needs no look-up (every component of an
    // existing path exists as written), so the walk starts after it, found from the end: a
    // missing file in a folder that exists costs one look-up of the folder.
    const std::string root = lexical[0] == '/' ? "/" : "";
    const auto leading = [&](size_t count) {
        std::string path = root;
        for (size_t i = 0; i < count; ++i) {
            path += parts[i];
            if (i + 1 < count)
                path.push_back('/');
        }
        return path;
    };
    size_t kept = parts.empty() ? 0 : parts.size() - 1;
    while (kept > 0 && !PathExists(leading(kept)))
        --kept;
    std::string out = leading(kept);
    if (kept > 0)
        out.push_back('/');
    bool resolving = true;
    for (size_t i = kept; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string name = part;
        if (resolving && part != "." && part != ".." && !PathExists(out + part)) {
            std::string found;
            if (FindIgnoringCase(out, part, found))
                name = found;
            else
                resolving = false;
        }
        out += name;
        if (i + 1 < parts.size())
            out.push_back('/');
    }
    if (lexical.back() == '/' && (out.empty() || out.back() != '/'))
        out.push_back('/');
    return out;
}

} // namespace plat
