/*
 * Opens a page in three steps that build on each other: a control host window, the browser
 * interface taken from it, and a navigation with an optional form body. Once the window exists, a
 * failing step goes through Close, so Open leaves either a whole page or none. The other methods
 * work on the window and the interface that Open stored, and do nothing or return an empty string
 * while there is no page.
 */
#include "client/app/RvHostedWebPage.h"

#include "client/app/NiAppFramework.h"
#include "engine/system/NiLog.h"

#include <atlhost.h>
#include <exdisp.h>
#include <oleauto.h>
#include <wininet.h>

#include <cstring>
#include <string>

namespace {

// The host window's text names the control it makes.
constexpr const char* WEB_BROWSER_CLASS_ID = "{8856F961-340A-11D0-A96B-00C04FD705A2}";
const char16_t FORM_HEADERS[] = u"Content-Type: application/x-www-form-urlencoded\r\n";

std::u16string WebPageWide(const std::string& kText)
{
    if (kText.empty())
        return {};
    // The first call only counts the UTF-16 units. The length is passed in, so no terminator is
    // counted; the string adds its own.
    const int iNeeded = MultiByteToWideChar(CP_UTF8, 0, kText.data(), static_cast<int>(kText.size()), nullptr, 0);
    if (iNeeded <= 0)
        return {};
    std::u16string kWide(static_cast<size_t>(iNeeded), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, kText.data(), static_cast<int>(kText.size()), kWide.data(), iNeeded);
    return kWide;
}

std::string WebPageNarrow(BSTR pcText)
{
    // The length comes from the BSTR itself and is 0 for null. The caller keeps ownership and
    // frees it.
    const UINT uiLength = SysStringLen(pcText);
    if (!pcText || uiLength == 0)
        return {};
    const int iNeeded =
        WideCharToMultiByte(CP_UTF8, 0, pcText, static_cast<int>(uiLength), nullptr, 0, nullptr, nullptr);
    if (iNeeded <= 0)
        return {};
    std::string kText(static_cast<size_t>(iNeeded), '\0');
    WideCharToMultiByte(CP_UTF8, 0, pcText, static_cast<int>(uiLength), kText.data(), iNeeded, nullptr, nullptr);
    return kText;
}

} // namespace

RvHostedWebPage::~RvHostedWebPage()
{
    Close();
}

RvHostedWebPage& RvHostedWebPage::Program()
{
    static RvHostedWebPage s_kPage;
    return s_kPage;
}

bool RvHostedWebPage::Open(const std::string& kAddress, const std::string& kPostBody, int iX, int iY, int iWidth,
                           int iHeight)
{
    // Runs before the arguments are checked, so a refused call still closes the page shown before.
    Close();
    if (kAddress.empty() || iWidth < 1 || iHeight < 1 || !AtlAxWinInit()) {
        NiLogMessage(LOG_CHANNEL, "RvHostedWebPage::Open> no page: no address, no room or no control host\n");
        return false;
    }
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    HWND hParent = pkApp ? pkApp->GetMainWindow() : nullptr;
    // A child window needs a parent, and its position counts from the parent's client area; a
    // popup's counts from the screen.
    const DWORD uiStyle = (hParent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    m_hHost = CreateWindowExA(0, CAXWIN_CLASSNAME, WEB_BROWSER_CLASS_ID, uiStyle, iX, iY, iWidth, iHeight, hParent,
                              nullptr, nullptr, nullptr);
    if (!m_hHost) {
        NiLogMessage(LOG_CHANNEL, "RvHostedWebPage::Open> the control host window was not made\n");
        return false;
    }
    m_bShown = true;
    const UINT uiGetControl = RegisterWindowMessageA(ATL_GETCONTROL_MESSAGE);
    IUnknown* pkControl = uiGetControl ? reinterpret_cast<IUnknown*>(SendMessageA(m_hHost, uiGetControl, 0, 0)) : nullptr;
    if (!pkControl ||
        FAILED(pkControl->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_pkBrowser))) || !m_pkBrowser) {
        m_pkBrowser = nullptr;
        NiLogMessage(LOG_CHANNEL, "RvHostedWebPage::Open> the host holds no web-browser control\n");
        Close();
        return false;
    }
    // Otherwise a file or link dropped on the page could navigate it away.
    m_pkBrowser->put_RegisterAsDropTarget(VARIANT_FALSE);

    const std::u16string kWideAddress = WebPageWide(kAddress);
    BSTR pcAddress = SysAllocString(kWideAddress.c_str());
    // Empty variants stand for arguments left out, so without a body the request is a plain GET.
    VARIANT kEmpty;
    VariantInit(&kEmpty);
    VARIANT kPost;
    VariantInit(&kPost);
    VARIANT kHeaders;
    VariantInit(&kHeaders);
    bool bReady = pcAddress != nullptr;
    if (bReady && !kPostBody.empty()) {
        SAFEARRAY* pkBytes = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(kPostBody.size()));
        void* pvData = nullptr;
        bReady = pkBytes && SUCCEEDED(SafeArrayAccessData(pkBytes, &pvData));
        if (bReady) {
            std::memcpy(pvData, kPostBody.data(), kPostBody.size());
            // A locked array cannot be destroyed, so it is unlocked before the variant takes it
            // over and VariantClear frees it.
            SafeArrayUnaccessData(pkBytes);
            kPost.vt = VT_ARRAY | VT_UI1;
            kPost.parray = pkBytes;
            kHeaders.vt = VT_BSTR;
            kHeaders.bstrVal = SysAllocString(FORM_HEADERS);
        } else if (pkBytes) {
            // The variant does not own the array yet, so it is freed by hand.
            SafeArrayDestroy(pkBytes);
        }
    }
    // Success means that the navigation was accepted; the page itself loads later.
    const bool bOpened = bReady && SUCCEEDED(m_pkBrowser->Navigate(pcAddress, &kEmpty, &kEmpty, &kPost, &kHeaders));
    VariantClear(&kPost);
    VariantClear(&kHeaders);
    SysFreeString(pcAddress);
    if (!bOpened) {
        NiLogMessage(LOG_CHANNEL, "RvHostedWebPage::Open> the control did not take the address\n");
        Close();
        return false;
    }
    return true;
}

void RvHostedWebPage::Close()
{
    if (m_pkBrowser) {
        m_pkBrowser->Release();
        m_pkBrowser = nullptr;
    }
    if (m_hHost) {
        // Destroying the main window takes its child windows along, so the handle may be dead
        // already.
        if (IsWindow(m_hHost))
            DestroyWindow(m_hHost);
        m_hHost = nullptr;
    }
    m_bShown = false;
}

void RvHostedWebPage::Show(bool bShow)
{
    // Without a page the wish is not remembered: Open starts each new page shown.
    if (!m_hHost)
        return;
    ShowWindow(m_hHost, bShow ? SW_SHOW : SW_HIDE);
    m_bShown = bShow;
}

void RvHostedWebPage::GoBack()
{
    // The control reports an error when there is no earlier page; it is ignored, so the call then
    // does nothing.
    if (m_pkBrowser)
        m_pkBrowser->GoBack();
}

void RvHostedWebPage::GoForward()
{
    if (m_pkBrowser)
        m_pkBrowser->GoForward();
}

void RvHostedWebPage::Refresh()
{
    if (m_pkBrowser)
        m_pkBrowser->Refresh();
}

std::string RvHostedWebPage::GetLocation() const
{
    BSTR pcLocation = nullptr;
    if (!m_pkBrowser || FAILED(m_pkBrowser->get_LocationURL(&pcLocation)))
        return {};
    std::string kLocation = WebPageNarrow(pcLocation);
    SysFreeString(pcLocation);
    return kLocation;
}

std::string RvHostedWebPage::GetCookies() const
{
    // The control's pages keep their cookies in the system's store, which WinINet reads for an address.
    const std::string kLocation = GetLocation();
    if (kLocation.empty())
        return {};
    DWORD dwSize = 0;
    // Without a buffer the call only reports the size; it fails when the address has no cookies.
    // Cookies marked HttpOnly are not returned.
    if (!InternetGetCookieA(kLocation.c_str(), nullptr, nullptr, &dwSize) || dwSize == 0)
        return {};
    std::string kCookies(dwSize, '\0');
    if (!InternetGetCookieA(kLocation.c_str(), nullptr, kCookies.data(), &dwSize))
        return {};
    kCookies.resize(dwSize);
    return kCookies;
}
