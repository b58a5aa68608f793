#pragma once
// The control host's state: the controls made, each host window's control and the tests'
// choice of what a host makes. One lock guards it; it is never held while a control's or a
// window's code runs.

#include "platform/testing/browser.h"

#include <unknwn.h>
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

class BrowserSystem
{
public:
    static BrowserSystem& Instance();

    std::mutex lock;
    testing::BrowserHostMode mode = testing::BrowserHostMode::Browser;
    std::vector<std::shared_ptr<testing::BrowserRecord>> records;
    std::map<HWND, IUnknown*> hosted; // each host window's control, one reference held

    void Reset();

private:
    BrowserSystem() = default;
};

// A new web-browser stand-in with one reference, recording into a new record.
IUnknown* CreateWebBrowser(bool offersWebBrowser2);

} // namespace plat
