#pragma once
// The web-browser control: its class id and the part of IWebBrowser2 that a host's program
// drives (window properties, navigation and its history, the address shown). The stand-in
// renders nothing; it records what it is given (platform/testing/browser.h).

#include <oleauto.h>
#include <unknwn.h>

// {8856F961-340A-11D0-A96B-00C04FD705A2}
inline constexpr GUID CLSID_WebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// {D30C1661-CDAF-11D0-8A3E-00C04FC9E26E}
inline constexpr GUID IID_IWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

struct IWebBrowser2 : public IUnknown
{
    STDMETHOD(put_Resizable)(VARIANT_BOOL Value) PURE;
    STDMETHOD(put_FullScreen)(VARIANT_BOOL bFullScreen) PURE;
    STDMETHOD(put_RegisterAsDropTarget)(VARIANT_BOOL bRegister) PURE;
    STDMETHOD(put_RegisterAsBrowser)(VARIANT_BOOL bRegister) PURE;
    // The address and the optional flags, target frame, post data and headers (null or empty
    // VARIANTs when absent). E_INVALIDARG for a null address.
    STDMETHOD(Navigate)(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers) PURE;
    STDMETHOD(GoBack)() PURE;
    STDMETHOD(GoForward)() PURE;
    STDMETHOD(Refresh)() PURE;
    // The address of the page shown, a new string the caller frees (SysFreeString); E_POINTER for null.
    STDMETHOD(get_LocationURL)(BSTR* LocationURL) PURE;
};
