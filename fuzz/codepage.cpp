// Code page 932 and UTF-8/UTF-16 conversion on arbitrary text. The input's first byte picks
// the code page (932 or UTF-8), whether invalid sequences stop the conversion, whether the
// output buffer is cut short, and the direction (bytes to UTF-16 and back, or the input's
// pairs of bytes as UTF-16 to bytes and back). Each conversion asks for the length first and
// must then write exactly that many units, or fill a short buffer and say so; a valid UTF-8
// text must come back unchanged through UTF-16. Upper-casing in the ANSI code page runs over
// the text too. The whole operation runs again with one heap allocation failing and with all
// from one on failing.

#include "fuzz/FuzzSupport.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

void FuzzFromBytes(UINT uiCodePage, DWORD dwFlags, bool bShort, const char* pcText, int iLength)
{
    int iNeeded = MultiByteToWideChar(uiCodePage, dwFlags, pcText, iLength, nullptr, 0);
    if (iNeeded <= 0)
        return;
    int iSize = bShort && iNeeded > 1 ? iNeeded / 2 : iNeeded;
    std::vector<WCHAR> kWide(static_cast<size_t>(iSize) + 1, 0x5A5A);
    int iWritten = MultiByteToWideChar(uiCodePage, dwFlags, pcText, iLength, kWide.data(), iSize);
    if (kWide[static_cast<size_t>(iSize)] != 0x5A5A)
        __builtin_trap(); // past the buffer's size
    if (bShort && iSize < iNeeded) {
        if (iWritten != 0 || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            __builtin_trap();
        return;
    }
    if (iWritten != iNeeded)
        __builtin_trap();
    int iBack = WideCharToMultiByte(uiCodePage, 0, kWide.data(), iWritten, nullptr, 0, nullptr, nullptr);
    if (iBack <= 0)
        return;
    std::vector<char> kBytes(static_cast<size_t>(iBack));
    if (WideCharToMultiByte(uiCodePage, 0, kWide.data(), iWritten, kBytes.data(), iBack, nullptr, nullptr) != iBack)
        __builtin_trap();
    int iSource = iLength < 0 ? static_cast<int>(std::strlen(pcText)) + 1 : iLength;
    if (uiCodePage == CP_UTF8 && (dwFlags & MB_ERR_INVALID_CHARS) &&
        (iBack != iSource || std::memcmp(kBytes.data(), pcText, static_cast<size_t>(iSource)) != 0))
        __builtin_trap(); // valid UTF-8 must survive the trip through UTF-16
}

void FuzzFromWide(UINT uiCodePage, DWORD dwFlags, bool bShort, const WCHAR* pwcText, int iLength)
{
    BOOL bUsedDefault = FALSE;
    LPBOOL pbUsedDefault = uiCodePage == CP_UTF8 ? nullptr : &bUsedDefault;
    int iNeeded = WideCharToMultiByte(uiCodePage, dwFlags, pwcText, iLength, nullptr, 0, nullptr, pbUsedDefault);
    if (iNeeded <= 0)
        return;
    int iSize = bShort && iNeeded > 1 ? iNeeded / 2 : iNeeded;
    std::vector<char> kBytes(static_cast<size_t>(iSize) + 1, 'Z');
    int iWritten =
        WideCharToMultiByte(uiCodePage, dwFlags, pwcText, iLength, kBytes.data(), iSize, nullptr, pbUsedDefault);
    if (kBytes[static_cast<size_t>(iSize)] != 'Z')
        __builtin_trap();
    if (bShort && iSize < iNeeded)
        return;
    if (iWritten != iNeeded)
        __builtin_trap();
    int iBack = MultiByteToWideChar(uiCodePage, 0, kBytes.data(), iWritten, nullptr, 0);
    if (iBack > 0) {
        std::vector<WCHAR> kWide(static_cast<size_t>(iBack));
        if (MultiByteToWideChar(uiCodePage, 0, kBytes.data(), iWritten, kWide.data(), iBack) != iBack)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 2 || stSize > 65536)
        return 0;
    uint8_t ucMode = pucData[0];
    UINT uiCodePage = (ucMode & 1) ? CP_UTF8 : 932;
    bool bStrict = (ucMode & 2) != 0;
    bool bShort = (ucMode & 4) != 0;
    bool bWide = (ucMode & 8) != 0;
    bool bTerminated = (ucMode & 16) != 0;
    std::vector<char> kText(pucData + 1, pucData + stSize);
    std::vector<WCHAR> kWide((kText.size() + 1) / 2);
    std::memcpy(kWide.data(), kText.data(), kText.size() / 2 * sizeof(WCHAR));
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) {
        if (bWide) {
            DWORD dwFlags = bStrict ? (uiCodePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS) : 0;
            std::vector<WCHAR> kCopy(kWide);
            kCopy.push_back(0);
            FuzzFromWide(uiCodePage, dwFlags, bShort, kCopy.data(),
                         bTerminated ? -1 : static_cast<int>(kWide.size()));
        } else {
            std::vector<char> kCopy(kText);
            kCopy.push_back('\0');
            FuzzFromBytes(uiCodePage, bStrict ? MB_ERR_INVALID_CHARS : 0, bShort, kCopy.data(),
                          bTerminated ? -1 : static_cast<int>(kText.size()));
            CharUpperA(kCopy.data());
        }
    });
    return 0;
}
