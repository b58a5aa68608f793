// The page loads of the web-browser stand-in.

#include "platform/browser/PageLoader.h"

#include "platform/browser/PageDocument.h"
#include "platform/browser/PageImage.h"
#include "platform/wininet/CookieStore.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>
#include <vector>

namespace plat {

namespace {

// Loads a page on a worker thread: the request with its redirects, then the reading of the page,
// then its images one after another. Start gives the thread copies of its arguments; Load calls
// Fetch for each request, and OnHeader and OnBody fill an Answer while curl runs. Cookies go
// through the shared store before and after a request, so one set by a redirect is stored before
// the next request asks for its own. The worker and its owner share the stop flag, which Stop
// raises before it joins, and the finished callback runs on the worker.
constexpr int MOST_REDIRECTS = 10;
// Both limits hold for one request, not for the whole load: each redirect and each image starts
// them anew.
constexpr long CONNECT_SECONDS = 30;
constexpr long LOAD_SECONDS = 60;

// What one request brought back. Each request needs a fresh one, because OnBody appends and
// tooLarge is not lowered again.
struct Answer
{
    long status = 0;
    std::vector<std::string> setCookies;
    std::string contentType;
    size_t bytes = 0;
    std::string body; // up to PageDocument::MOST_BYTES; a longer one ends the request
    bool tooLarge = false;
};

size_t OnHeader(char* data, size_t size, size_t count, void* answer)
{
    Answer& kept = *static_cast<Answer*>(answer);
    // curl's data has no terminating null, and the comparisons below need one.
    const std::string line(data, size * count);
    // A status line opens a new set of headers, such as the final answer after a 100 Continue, so
    // what the earlier set left is dropped. In "HTTP/1.1 200 OK" the number after the first blank
    // gives 200.
    if (line.compare(0, 5, "HTTP/") == 0) {
        kept.status = 0;
        kept.setCookies.clear();
        kept.contentType.clear();
        const size_t blank = line.find(' ');
        kept.status = blank == std::string::npos ? 0 : std::atol(line.c_str() + blank + 1);
    } else if (strncasecmp(line.c_str(), "Set-Cookie:", 11) == 0) {
        std::string value = line.substr(11);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
            value.pop_back();
        kept.setCookies.push_back(value);
    } else if (strncasecmp(line.c_str(), "Content-Type:", 13) == 0) {
        kept.contentType = line.substr(13);
        while (!kept.contentType.empty() && (kept.contentType.back() == '\r' || kept.contentType.back() == '\n'))
            kept.contentType.pop_back();
    }
    // curl takes a count other than the one it offered as a failure, so lines of no interest are
    // reported as handled too.
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* answer)
{
    Answer& kept = *static_cast<Answer*>(answer);
    // Tested before the append, so the body does not grow past MOST_BYTES. curl itself reports
    // only a write error; tooLarge lets Fetch give the actual reason.
    if (kept.body.size() + size * count > PageDocument::MOST_BYTES) {
        kept.tooLarge = true;
        return 0; // (ends the request)
    }
    kept.bytes += size * count;
    kept.body.append(data, size * count);
    return size * count;
}

// The address as the log shows it: without its query or fragment (which may carry what is not for a log).
std::string Shown(const std::string& address)
{
    return address.substr(0, address.find_first_of("?#"));
}

// One request of a load, moved on while the stop flag stays down. False, with the reason, when it failed.
bool Fetch(const std::string& address, bool post, const std::string& body, const std::vector<std::string>& headers,
           const std::atomic<bool>& stop, Answer& answer, std::string& redirect, std::string& error)
{
    const std::string trusted = testing::BrowserAuthorities();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* lines = nullptr;
    bool ok = easy && multi;
    if (ok) {
        for (const std::string& header : headers)
            lines = curl_slist_append(lines, header.c_str());
        const std::string cookies = internet::CookiesFor(address);
        if (!cookies.empty())
            lines = curl_slist_append(lines, ("Cookie: " + cookies).c_str());
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for its timeouts; they act on the whole process, not on
        // this thread alone.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (!trusted.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, trusted.c_str()); // (still verified: against these authorities)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, LOAD_SECONDS);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; web-browser control)");
        // curl keeps the pointer and does not copy the list, so the list is freed only after the
        // handle is gone.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &answer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
        if (post) {
            // The size comes first: COPYPOSTFIELDS copies that many bytes, and without it would
            // stop at the first null byte of the body.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
        ok = curl_multi_add_handle(multi, easy) == CURLM_OK;
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    while (ok && !done) {
        // The poll below waits at most 20 ms, so the flag is looked at again soon even while the
        // server is silent.
        if (stop) {
            error = "stopped";
            ok = false;
            break;
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE) {
                done = true;
                result = message->data.result;
            }
        if (!done)
            curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    if (ok && result != CURLE_OK) {
        error = answer.tooLarge ? "larger than " + std::to_string(PageDocument::MOST_BYTES) + " bytes"
                                : curl_easy_strerror(result);
        ok = false;
    }
    if (ok) {
        char* location = nullptr;
        // curl is not told to follow redirects; it only works out the absolute target, and Load
        // decides whether to go there. The string belongs to the handle, so it is copied before
        // the cleanup.
        if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            redirect = location;
        for (const std::string& setCookie : answer.setCookies)
            internet::StoreCookie(address, setCookie);
    }
    // The easy handle has to leave the multi handle before either is cleaned up.
    if (multi && easy)
        curl_multi_remove_handle(multi, easy);
    if (easy)
        curl_easy_cleanup(easy);
    if (multi)
        curl_multi_cleanup(multi);
    curl_slist_free_all(lines);
    return ok;
}

void Load(std::string address, std::string body, std::string headerText, std::shared_ptr<std::atomic<bool>> stop,
          const PageLoader::Finished& finished)
{
    std::vector<std::string> headers;
    for (size_t at = 0; at < headerText.size();) {
        const size_t end = headerText.find("\r\n", at);
        const std::string line = headerText.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty())
            headers.push_back(line);
        at = end == std::string::npos ? headerText.size() : end + 2;
    }
    // Without a body the request is a GET.
    bool post = !body.empty();
    testing::BrowserLoad load;
    std::string error;
    Answer answer;
    bool ok = false;
    // Hops 0 to 10 make eleven requests at most: ten redirects are followed and an eleventh fails
    // the load.
    for (int hop = 0; hop <= MOST_REDIRECTS; ++hop) {
        answer = Answer();
        std::string redirect;
        ok = Fetch(address, post, body, headers, *stop, answer, redirect, error);
        // An answer that is no redirect ends the loop with ok still true whatever its status, so
        // the page of a 404 is read like another.
        if (!ok || redirect.empty() || answer.status < 300 || answer.status > 399)
            break;
        if (hop == MOST_REDIRECTS || !PageLoader::Loads(redirect)) {
            ok = false;
            error = hop == MOST_REDIRECTS ? "too many redirects" : "a redirect to an address that is not loaded";
            break;
        }
        // 307 and 308 repeat the request as it was; the others fetch the new address.
        if (answer.status != 307 && answer.status != 308) {
            post = false;
            body.clear();
            headers.erase(std::remove_if(headers.begin(), headers.end(),
                                         [](const std::string& header) {
                                             return strncasecmp(header.c_str(), "Content-Type:", 13) == 0;
                                         }),
                          headers.end());
        }
        address = redirect;
    }
    // A load found stopped here ends without calling `finished`. The flag can still go up after
    // the last of these tests, so the callback may also run while Stop waits in its join, and must
    // not wait for the thread that called Stop.
    if (*stop)
        return;
    load.address = address;
    load.status = ok ? static_cast<int>(answer.status) : 0;
    load.bytes = ok ? answer.bytes : 0;
    load.error = ok ? std::string() : error;
    PageDocument document;
    std::vector<PageImage> images;
    std::string unread;
    // A page that Read refuses still counts as loaded: load.error stays empty and the callback
    // gets an empty document.
    if (ok && document.Read(answer.body, answer.contentType, &unread)) {
        load.shown = true;
        // The page's images, each fetched once with the site's cookies (a failed one shows its alternative text),
        // within one budget of pixels.
        size_t pixelsLeft = PageDocument::MOST_IMAGE_PIXELS;
        for (const std::string& written : document.images) {
            PageImage image;
            const std::string source = ResolveAddress(address, written);
            Answer picture;
            std::string imageRedirect, imageError;
            // A redirected image is not followed, as its status fails the test for 200 to 299.
            // Decode accepts at most pixelsLeft pixels, so the subtraction below cannot wrap.
            if (!source.empty() && PageLoader::Loads(source) &&
                Fetch(source, false, std::string(), {}, *stop, picture, imageRedirect, imageError) &&
                picture.status >= 200 && picture.status <= 299 && image.Decode(picture.body, pixelsLeft)) {
                ++load.images;
                pixelsLeft -= image.pixels.size();
            }
            // Added even when empty: the list has to stay parallel to document.images, since
            // PageRun::image is an index into it.
            images.push_back(std::move(image));
            if (*stop)
                return;
        }
    }
    if (ok && load.shown)
        std::fprintf(stderr, "Browser: \"%s\" answered %ld (%zu bytes); shown with %d of its %zu images\n",
                     Shown(address).c_str(), answer.status, answer.bytes, load.images, document.images.size());
    else if (ok)
        std::fprintf(stderr, "Browser: \"%s\" answered %ld (%zu bytes); shown empty: %s\n", Shown(address).c_str(),
                     answer.status, answer.bytes, unread.c_str());
    else
        std::fprintf(stderr, "Browser: \"%s\" was not loaded: %s\n", Shown(address).c_str(), error.c_str());
    finished(load, document, images);
}

} // namespace

// The scheme may be in any letter case, and at least one character has to follow the "://".
bool PageLoader::Loads(const std::string& address)
{
    const size_t end = address.find("://");
    if (end == std::string::npos)
        return false;
    std::string scheme = address.substr(0, end);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (scheme == "http" || scheme == "https") && address.size() > end + 3;
}

// Stops the running load first, because assigning to a thread that is still joinable ends the
// program. Each load gets a flag of its own, and the worker has copies of the strings, so the
// caller's may go away at once.
void PageLoader::Start(const std::string& address, const std::string& postData, const std::string& headers)
{
    Stop();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread(Load, address, postData, headers, m_stop, m_finished);
}

// Blocks until the worker has returned, and does nothing when there is no load. It must not be
// called from the finished callback, which runs on the very thread this joins.
void PageLoader::Stop()
{
    // Raised before the join; otherwise the wait would last for the rest of the load.
    if (m_stop)
        *m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_stop.reset();
}

} // namespace plat
