#pragma once
// The in-game web page over the system web-browser control, hosted by ATL's control-hosting window as a child
// of the application's main window (a top-level window when there is none yet). One page at a time: opening
// another address replaces it.

#include "client/app/RvInGameWebPage.h"

#include <windows.h>

struct IWebBrowser2;

class RvHostedWebPage : public RvInGameWebPage
{
public:
    static constexpr int LOG_CHANNEL = 12;

    RvHostedWebPage() = default;
    ~RvHostedWebPage() override;
    RvHostedWebPage(const RvHostedWebPage&) = delete;
    RvHostedWebPage& operator=(const RvHostedWebPage&) = delete;

    // A non-empty body goes as a form POST ("application/x-www-form-urlencoded"); it is never logged.
    bool Open(const std::string& kAddress, const std::string& kPostBody, int iX, int iY, int iWidth,
              int iHeight) override;
    void Close() override;
    void Show(bool bShow) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    bool IsOpen() const override { return m_hHost != nullptr; }
    bool IsShown() const override { return m_hHost != nullptr && m_bShown; }
    std::string GetLocation() const override;
    // The cookies the shown page's site left for its address (the system's store, through WinINet); "" when none.
    std::string GetCookies() const override;

    // The page that the client program installs (RvInGameWebPage::Install).
    static RvHostedWebPage& Program();

private:
    HWND m_hHost = nullptr;
    IWebBrowser2* m_pkBrowser = nullptr;
    bool m_bShown = false;
};
