#pragma once
// The web-browser stand-in's loading of a page over libcurl: an http or https address fetched on a thread of its
// own (a POST with the body and headers given), redirects followed as a browser follows them, and the cookies the
// answers set kept in the process's cookie store (and sent back). The page it ends on is read (PageDocument) and
// its images fetched and decoded, for the control to draw. Each load ends with one line on the standard error
// with the address (its query left out), the status and what was shown; bodies, post data and cookies are never
// written out.

#include "platform/browser/PageDocument.h"
#include "platform/browser/PageImage.h"
#include "platform/testing/browser.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace plat {

class PageLoader
{
public:
    // Called on the loader's thread when a load ends: what became of it, the page read (empty when it was not
    // loaded or could not be read) and its images by their index (an empty one was not loaded or not decoded).
    using Finished =
        std::function<void(const testing::BrowserLoad&, const PageDocument&, const std::vector<PageImage>&)>;

    explicit PageLoader(Finished finished) : m_finished(std::move(finished)) {}
    ~PageLoader() { Stop(); }
    PageLoader(const PageLoader&) = delete;
    PageLoader& operator=(const PageLoader&) = delete;

    // Whether the stand-in loads this address (http and https only).
    static bool Loads(const std::string& address);
    // Ends a load under way (its end is not reported), then starts this one.
    void Start(const std::string& address, const std::string& postData, const std::string& headers);
    // Ends a load under way; returns once its thread has.
    void Stop();

private:
    Finished m_finished;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::thread m_thread;
};

} // namespace plat
