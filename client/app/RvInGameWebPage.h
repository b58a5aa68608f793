#pragma once
// The in-game web page of the application: a web-browser control laid over the game screen. The application
// that hosts the control installs it; until one is installed there is no page (Get answers null).

#include <string>

class RvInGameWebPage
{
public:
    virtual ~RvInGameWebPage() = default;

    // Opens the address with the body sent as a form POST (an empty body: a plain GET) in the rectangle.
    virtual bool Open(const std::string& kAddress, const std::string& kPostBody, int iX, int iY, int iWidth,
                      int iHeight) = 0;
    virtual void Close() = 0;
    virtual void Show(bool bShow) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Refresh() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsShown() const = 0;
    // The address of the page shown and the cookie string the shown site stored.
    virtual std::string GetLocation() const = 0;
    virtual std::string GetCookies() const = 0;

    static RvInGameWebPage* Get();
    // Not owned; null removes it.
    static void Install(RvInGameWebPage* pkPage);
};
