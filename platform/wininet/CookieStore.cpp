// The process's cookie store: what Set-Cookie headers left, by host, path and name.

#include "platform/wininet/CookieStore.h"

#include <wininet.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <vector>

namespace plat::internet {

namespace {

// Parses Set-Cookie values into an in-memory list and builds from it the cookie text for a request
// address. Both directions first reduce the address with the same splitter, so hosts compare in
// lower case and paths carry no query. One process-wide list sits behind a single mutex that is
// held for each lookup or change. A cookie is identified by name, host and path together, and a
// replacement inherits the age of the one it displaces. Expired entries are dropped when cookies
// are next asked for, not by a timer. The exported C function works on the finished text and takes
// no lock itself.
struct Cookie
{
    std::string name;
    std::string value;
    std::string host;   // lower case
    bool hostOnly = true; // no Domain attribute: this host only, else the host and its sub-domains
    std::string path;
    bool secure = false;
    // False means no end time: the cookie stays until it is replaced, removed or the store is
    // cleared, and until is not read.
    bool expires = false;
    std::chrono::system_clock::time_point until;
    // Creation rank, used for sorting because a replaced cookie moves to the end of the vector.
    unsigned long long order = 0;
};

struct Store
{
    std::mutex lock;
    std::vector<Cookie> cookies;
    unsigned long long next = 0;
};

Store& TheStore()
{
    static Store s_store;
    return s_store;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // The first search found a character, so the last one finds one too and the length is at least
    // 1.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The scheme, host and path of an http or https address; false for any other.
bool Split(const std::string& address, bool& https, std::string& host, std::string& path)
{
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos)
        return false;
    const std::string scheme = Lower(address.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https")
        return false;
    https = scheme == "https";
    const size_t hostStart = schemeEnd + 3;
    const size_t hostEnd = address.find_first_of("/?#", hostStart);
    std::string authority = address.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Drops user information before the port is looked for, since "user:pw@host" has a ':' of its
    // own.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    // A bracketed IPv6 host contains colons, so it is cut after ']' and not at the first ':'.
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        host = Lower(authority.substr(0, close == std::string::npos ? std::string::npos : close + 1));
    } else {
        host = Lower(authority.substr(0, authority.find(':')));
    }
    if (host.empty())
        return false;
    path = hostEnd == std::string::npos || address[hostEnd] != '/'
               ? "/"
               : address.substr(hostEnd, address.find_first_of("?#", hostEnd) - hostEnd);
    return true;
}

// The path a cookie without a Path attribute takes: the request path up to its last '/'.
std::string DefaultPath(const std::string& path)
{
    // "/a/b" gives "/a" and "/a" gives "/", so the result is not empty, which PathMatches relies
    // on when it calls back().
    const size_t last = path.rfind('/');
    return last == std::string::npos || last == 0 ? "/" : path.substr(0, last);
}

bool DomainMatches(const Cookie& cookie, const std::string& host)
{
    if (host == cookie.host)
        return true;
    // The character before the suffix must be a dot: for "example.com", "shop.example.com" matches
    // with '.' at 16 - 11 - 1 = 4, while "myexample.com" has 'y' there and does not.
    return !cookie.hostOnly && host.size() > cookie.host.size() &&
           host.compare(host.size() - cookie.host.size(), cookie.host.size(), cookie.host) == 0 &&
           host[host.size() - cookie.host.size() - 1] == '.';
}

bool PathMatches(const std::string& cookiePath, const std::string& path)
{
    if (path.compare(0, cookiePath.size(), cookiePath) != 0)
        return false;
    // "/shop" covers "/shop" and "/shop/cart" but not "/shopping". The cookie path must not be
    // empty here; StoreCookie takes only a default path or one that begins with '/'.
    return path.size() == cookiePath.size() || cookiePath.back() == '/' || path[cookiePath.size()] == '/';
}

} // namespace

void StoreCookie(const std::string& address, const std::string& setCookie)
{
    bool https = false;
    std::string host, path;
    if (!Split(address, https, host, path))
        return;
    std::vector<std::string> parts;
    // "sid=abc; Path=/shop; Secure" becomes "sid=abc", "Path=/shop" and "Secure". An empty header
    // still yields one empty part, which the name check below turns away.
    for (size_t at = 0; at <= setCookie.size();) {
        const size_t end = setCookie.find(';', at);
        parts.push_back(Trim(setCookie.substr(at, end == std::string::npos ? std::string::npos : end - at)));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    const size_t equal = parts.empty() ? std::string::npos : parts[0].find('=');
    if (equal == std::string::npos || Trim(parts[0].substr(0, equal)).empty())
        return;
    Cookie cookie;
    // Only the first '=' separates name from value, so "t=a=b" stores the value "a=b".
    cookie.name = Trim(parts[0].substr(0, equal));
    cookie.value = Trim(parts[0].substr(equal + 1));
    cookie.host = host;
    cookie.path = DefaultPath(path);
    bool remove = false;
    bool maxAgeGiven = false;
    const auto now = std::chrono::system_clock::now();
    // Attributes are applied in turn, so a repeated one overrides the earlier; unknown names are
    // skipped.
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t attrEqual = parts[i].find('=');
        const std::string name = Lower(Trim(parts[i].substr(0, attrEqual)));
        const std::string value = attrEqual == std::string::npos ? std::string() : Trim(parts[i].substr(attrEqual + 1));
        if (name == "path" && !value.empty() && value[0] == '/') {
            cookie.path = value;
        } else if (name == "domain" && !value.empty()) {
            std::string domain = Lower(value[0] == '.' ? value.substr(1) : value);
            // The probe reuses the suffix rule: the request host must equal the named domain or
            // lie beneath it.
            Cookie probe;
            probe.host = domain;
            probe.hostOnly = false;
            if (domain.empty() || !DomainMatches(probe, host))
                return; // a cookie for another site is not kept
            cookie.host = domain;
            cookie.hostOnly = false;
        } else if (name == "secure") {
            cookie.secure = true;
        } else if (name == "max-age" && !value.empty()) {
            char* end = nullptr;
            const long long seconds = std::strtoll(value.c_str(), &end, 10);
            // The whole value must be a number: "60x" is ignored and leaves any other expiry in
            // force.
            if (end && *end == '\0') {
                maxAgeGiven = true;
                remove = seconds <= 0;
                cookie.expires = true;
                cookie.until = now + std::chrono::seconds(seconds);
            }
        } else if (name == "expires" && !maxAgeGiven) {
            // Max-Age wins in either order: given first it blocks this branch, given later it
            // overwrites until and remove.
            const time_t when = curl_getdate(value.c_str(), nullptr);
            if (when != -1) {
                cookie.expires = true;
                cookie.until = std::chrono::system_clock::from_time_t(when);
                remove = cookie.until <= now;
            }
        }
    }
    if (cookie.secure && !https)
        return;
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    // The host compared is the Domain value if one was given, so the same name set for
    // "example.com" and for "shop.example.com" makes two cookies.
    auto same = std::find_if(store.cookies.begin(), store.cookies.end(), [&](const Cookie& kept) {
        return kept.name == cookie.name && kept.host == cookie.host && kept.path == cookie.path;
    });
    if (same != store.cookies.end()) {
        // Keeping the old rank means an updated cookie stays in its place in the text CookiesFor
        // builds.
        cookie.order = same->order;
        store.cookies.erase(same);
    } else {
        cookie.order = store.next++;
    }
    if (!remove)
        store.cookies.push_back(cookie);
}

std::string CookiesFor(const std::string& address)
{
    bool https = false;
    std::string host, path;
    if (!Split(address, https, host, path))
        return {};
    const auto now = std::chrono::system_clock::now();
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    // Purging comes before the pointers below are collected, because erasing would invalidate
    // them; the lock keeps the vector unchanged until the text is built.
    store.cookies.erase(std::remove_if(store.cookies.begin(), store.cookies.end(),
                                       [&](const Cookie& kept) { return kept.expires && kept.until <= now; }),
                        store.cookies.end());
    std::vector<const Cookie*> sent;
    for (const Cookie& kept : store.cookies)
        if (DomainMatches(kept, host) && PathMatches(kept.path, path) && (https || !kept.secure))
            sent.push_back(&kept);
    // After a=1, b=2, a=3 the vector holds b, a with ranks 1, 0, and sorting gives "a=3; b=2".
    std::sort(sent.begin(), sent.end(), [](const Cookie* a, const Cookie* b) { return a->order < b->order; });
    std::string text;
    for (const Cookie* kept : sent)
        text += (text.empty() ? "" : "; ") + kept->name + "=" + kept->value;
    return text;
}

void ForgetCookies()
{
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    store.cookies.clear();
}

} // namespace plat::internet

// Follows the size protocol: a null buffer reports the bytes needed with the terminator and
// succeeds, a short one does the same but fails, and a filled one reports the length without it.
// For "a=1; b=2" that is 9, 9 and 8.
BOOL InternetGetCookieA(LPCSTR lpszUrl, LPCSTR lpszCookieName, LPSTR lpszCookieData, LPDWORD lpdwSize)
{
    if (!lpszUrl || !lpdwSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string cookies = plat::internet::CookiesFor(lpszUrl);
    if (lpszCookieName && *lpszCookieName) {
        // The '=' makes the match cover the whole name, and it is tested only at the start of a
        // pair, so "id" does not find "sid=1". The comparison is case-sensitive.
        const std::string wanted = std::string(lpszCookieName) + "=";
        std::string found;
        // Splitting on "; " undoes the joining in CookiesFor; a stored value holds no ';' because
        // StoreCookie cuts there. Of several cookies with this name, the oldest is returned.
        for (size_t at = 0; at < cookies.size();) {
            const size_t end = cookies.find("; ", at);
            const std::string one = cookies.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (one.compare(0, wanted.size(), wanted) == 0) {
                found = one;
                break;
            }
            at = end == std::string::npos ? cookies.size() : end + 2;
        }
        cookies = found;
    }
    if (cookies.empty()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    const DWORD needed = static_cast<DWORD>(cookies.size() + 1);
    if (!lpszCookieData) {
        *lpdwSize = needed;
        return TRUE;
    }
    if (*lpdwSize < needed) {
        *lpdwSize = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(lpszCookieData, cookies.c_str(), needed);
    *lpdwSize = needed - 1;
    return TRUE;
}
