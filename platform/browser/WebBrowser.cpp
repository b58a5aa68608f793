// The web-browser stand-in: records every property set and navigation and counts its references; it loads the
// http and https pages it is sent to (PageLoader: their cookies kept) and draws the page it ended on into its host
// window's picture (PageView), which stands over the window it is placed in; the wheel scrolls it. It keeps the
// pages visited for going back and forward.

#include "platform/browser/BrowserSystem.h"
#include "platform/browser/PageLoader.h"
#include "platform/browser/PageView.h"
#include "platform/windowing/Display.h"

#include <exdisp.h>

#include "win32/codepage.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

namespace {

std::string Utf8(const OLECHAR* text, UINT length)
{
    if (!text || length == 0)
        return {};
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string out(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), needed, nullptr, nullptr);
    return out;
}

constexpr int WHEEL_LINES = 3; // lines of text a wheel notch scrolls

bool IsEmpty(const VARIANT* value)
{
    return !value || value->vt == VT_EMPTY;
}

class WebBrowser final : public IWebBrowser2
{
public:
    WebBrowser(HWND host, std::shared_ptr<testing::BrowserRecord> record)
        : m_host(host), m_record(std::move(record)),
          m_loader([this](const testing::BrowserLoad& load, const PageDocument& document,
                          const std::vector<PageImage>& images) { Loaded(load, document, images); })
    {
    }

    // The wheel scrolls the page; 0 draws the page again at the host's size.
    void Wheel(int delta)
    {
        std::lock_guard<std::mutex> guard(m_viewLock);
        if (!m_laid)
            return;
        RECT client{};
        GetClientRect(m_host, &client);
        if (delta == 0 && client.right != m_view.Width()) {
            m_view.Lay(m_document, m_images, static_cast<int>(client.right));
        }
        m_scroll -= delta * WHEEL_LINES * PageView::TEXT_HEIGHT * 3 / 2 / WHEEL_DELTA; // (a line: 1.5 x the text)
        DrawPage(client);
    }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObj) override
    {
        if (!ppvObj)
            return E_POINTER;
        *ppvObj = nullptr;
        bool offers = false;
        {
            std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
            offers = m_record->offersWebBrowser2;
        }
        if (riid == IID_IUnknown || (riid == IID_IWebBrowser2 && offers)) {
            *ppvObj = static_cast<IWebBrowser2*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override
    {
        std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
        return static_cast<ULONG>(++m_record->references);
    }
    STDMETHODIMP_(ULONG) Release() override
    {
        long left = 0;
        {
            std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
            left = --m_record->references;
        }
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left < 0 ? 0 : left);
    }

    STDMETHODIMP put_Resizable(VARIANT_BOOL value) override { return Record("put_Resizable", value); }
    STDMETHODIMP put_FullScreen(VARIANT_BOOL value) override { return Record("put_FullScreen", value); }
    STDMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL value) override
    {
        return Record("put_RegisterAsDropTarget", value);
    }
    STDMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL value) override { return Record("put_RegisterAsBrowser", value); }

    STDMETHODIMP Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                          VARIANT* Headers) override
    {
        if (!URL)
            return E_INVALIDARG;
        const std::string address = Utf8(URL, SysStringLen(URL));
        const bool options = !IsEmpty(Flags) || !IsEmpty(TargetFrameName) || !IsEmpty(PostData) || !IsEmpty(Headers);
        std::string body;
        if (PostData && PostData->vt == (VT_ARRAY | VT_UI1) && PostData->parray) {
            void* data = nullptr;
            if (SUCCEEDED(SafeArrayAccessData(PostData->parray, &data))) {
                body.assign(static_cast<const char*>(data), PostData->parray->rgsabound[0].cElements);
                SafeArrayUnaccessData(PostData->parray);
            }
        }
        const std::string headers = Headers && Headers->vt == VT_BSTR && Headers->bstrVal
                                        ? Utf8(Headers->bstrVal, SysStringLen(Headers->bstrVal))
                                        : std::string();
        m_loader.Stop(); // (before the pages visited change: a load that ends writes where it ended)
        {
            std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
            m_record->calls.push_back("Navigate " + address + (options ? " +options" : ""));
            m_record->navigations.push_back(address);
            m_record->postData.push_back(body);
            m_record->headers.push_back(headers);
            m_location.assign(URL, URL + SysStringLen(URL));
            if (PageLoader::Loads(address)) {
                if (!m_history.empty())
                    m_history.resize(m_visited + 1);
                m_history.push_back(address);
                m_visited = m_history.size() - 1;
            }
        }
        // (The load starts with the lock left: a load that ends takes it.)
        if (PageLoader::Loads(address))
            m_loader.Start(address, body, headers);
        return S_OK;
    }
    // Back, forward and a refresh load a page visited again (without what was posted to it).
    STDMETHODIMP GoBack() override { return Move(-1, "GoBack"); }
    STDMETHODIMP GoForward() override { return Move(1, "GoForward"); }
    STDMETHODIMP Refresh() override { return Move(0, "Refresh"); }
    STDMETHODIMP get_LocationURL(BSTR* LocationURL) override
    {
        if (!LocationURL)
            return E_POINTER;
        std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
        *LocationURL = SysAllocString(m_location.c_str());
        return S_OK;
    }

private:
    HRESULT Record(const char* property, VARIANT_BOOL value)
    {
        std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
        m_record->calls.push_back(std::string(property) + " " + std::to_string(value));
        return S_OK;
    }
    HRESULT Record(const char* operation)
    {
        std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
        m_record->calls.push_back(operation);
        return S_OK;
    }
    HRESULT Move(int step, const char* operation)
    {
        Record(operation);
        m_loader.Stop();
        std::string address;
        {
            std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
            const long target = static_cast<long>(m_visited) + step;
            if (m_history.empty() || target < 0 || target >= static_cast<long>(m_history.size()))
                return S_OK; // nowhere to go
            m_visited = static_cast<size_t>(target);
            address = m_history[m_visited];
        }
        m_loader.Start(address, std::string(), std::string());
        return S_OK;
    }
    // (Under the view's lock.) The page at its scroll, which stays within the page, as the host's picture.
    void DrawPage(const RECT& client)
    {
        if (!m_host || client.right < 1 || client.bottom < 1)
            return;
        m_scroll = std::max(0, std::min(m_scroll, m_view.ContentHeight() - static_cast<int>(client.bottom)));
        std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * static_cast<size_t>(client.bottom));
        m_view.Draw(pixels.data(), static_cast<int>(client.right), static_cast<int>(client.bottom), m_scroll);
        display::SetWindowPicture(m_host, pixels, static_cast<int>(client.right), static_cast<int>(client.bottom));
    }
    // On the loader's thread: the load is recorded, and the page it ended on is the one shown (an empty page when
    // it was not loaded or could not be read).
    void Loaded(const testing::BrowserLoad& load, const PageDocument& document, const std::vector<PageImage>& images)
    {
        {
            std::lock_guard<std::mutex> guard(m_viewLock);
            RECT client{};
            GetClientRect(m_host, &client);
            m_document = document;
            m_images = images;
            m_view.Lay(m_document, m_images, static_cast<int>(client.right));
            m_laid = true;
            m_scroll = 0;
            DrawPage(client);
        }
        std::lock_guard<std::mutex> guard(BrowserSystem::Instance().lock);
        m_record->loads.push_back(load);
        if (load.status != 0) {
            const int needed = MultiByteToWideChar(CP_UTF8, 0, load.address.data(), static_cast<int>(load.address.size()),
                                                   nullptr, 0);
            std::u16string location(static_cast<size_t>(needed > 0 ? needed : 0), u'\0');
            if (needed > 0)
                MultiByteToWideChar(CP_UTF8, 0, load.address.data(), static_cast<int>(load.address.size()),
                                    location.data(), needed);
            m_location = location;
            if (m_visited < m_history.size())
                m_history[m_visited] = load.address; // where its redirects ended
        }
    }

    HWND m_host = nullptr;
    std::shared_ptr<testing::BrowserRecord> m_record;
    // The page shown, laid out for the host's width, and how far it is scrolled (under its own lock).
    std::mutex m_viewLock;
    PageDocument m_document;
    std::vector<PageImage> m_images;
    PageView m_view;
    bool m_laid = false;
    int m_scroll = 0;
    std::u16string m_location; // the last address navigated to, or the page a load ended on
    // The http and https pages navigated to, oldest first, and the one of them shown (under the record's lock).
    std::vector<std::string> m_history;
    size_t m_visited = 0;
    PageLoader m_loader;                // last: its thread ends before the rest goes
};

} // namespace

void WheelWebBrowser(IUnknown* control, int delta)
{
    if (control)
        static_cast<WebBrowser*>(static_cast<IWebBrowser2*>(control))->Wheel(delta);
}

IUnknown* CreateWebBrowser(HWND host, bool offersWebBrowser2)
{
    auto record = std::make_shared<testing::BrowserRecord>();
    record->offersWebBrowser2 = offersWebBrowser2;
    record->references = 1;
    BrowserSystem& system = BrowserSystem::Instance();
    {
        std::lock_guard<std::mutex> guard(system.lock);
        system.records.push_back(record);
    }
    return static_cast<IWebBrowser2*>(new WebBrowser(host, record));
}

} // namespace plat
