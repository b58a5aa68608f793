// The WinINet stand-in's URL cracker and canonicaliser on arbitrary text. The input's first
// byte picks the buffer sizes of the crack (and which components point into the URL instead)
// and the canonicaliser's flags; the rest, up to a NUL, is the URL.
// Checked for the crack: a success names a host, every copied component is terminated where
// its length says and fits its buffer, every pointed-at one lies inside the URL, and a crack
// into large buffers agrees with one that points into the URL; a failure says why.
// Checked for the canonicaliser: the size it asks for is the size it then fills, nothing
// unsafe stays unescaped (blanks only with ICU_ENCODE_SPACES_ONLY, which changes nothing
// else), and a canonical URL is its own canonical form.
// The whole run is repeated with one heap allocation failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds: the URLs the updater
// cracks and the canonicaliser's own results for the paths the updater asks for.

#include "fuzz/FuzzSupport.h"

#include <wininet.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kUrlParts = 6;

struct CrackResult
{
    bool bCracked = false;
    std::string akParts[kUrlParts];
    INTERNET_PORT usPort = 0;
};

// Cracks the URL; each component with a buffer of its size from auiSizes (0: pointed at).
CrackResult FuzzCrack(const std::string& kUrl, const DWORD (&auiSizes)[kUrlParts], bool bChecked)
{
    URL_COMPONENTSA kParts = {};
    kParts.dwStructSize = sizeof(kParts);
    LPSTR* appcBuffers[kUrlParts] = {&kParts.lpszScheme,   &kParts.lpszHostName, &kParts.lpszUserName,
                                     &kParts.lpszPassword, &kParts.lpszUrlPath,  &kParts.lpszExtraInfo};
    DWORD* apdwLengths[kUrlParts] = {&kParts.dwSchemeLength,   &kParts.dwHostNameLength, &kParts.dwUserNameLength,
                                     &kParts.dwPasswordLength, &kParts.dwUrlPathLength,  &kParts.dwExtraInfoLength};
    std::vector<char> akBuffers[kUrlParts];
    for (int i = 0; i < kUrlParts; ++i) {
        if (auiSizes[i] > 0) {
            akBuffers[i].assign(auiSizes[i], '\x55');
            *appcBuffers[i] = akBuffers[i].data();
            *apdwLengths[i] = auiSizes[i];
        } else {
            *apdwLengths[i] = 1;
        }
    }
    CrackResult kResult;
    SetLastError(0);
    kResult.bCracked = InternetCrackUrlA(kUrl.c_str(), 0, 0, &kParts) != FALSE;
    if (!kResult.bCracked) {
        const DWORD dwError = GetLastError();
        if (bChecked && dwError != ERROR_INTERNET_INVALID_URL && dwError != ERROR_INSUFFICIENT_BUFFER &&
            dwError != ERROR_INTERNET_UNRECOGNIZED_SCHEME && dwError != ERROR_INVALID_PARAMETER)
            __builtin_trap(); // a failure that does not say why
        return kResult;
    }
    const char* pcBegin = kUrl.c_str();
    const char* pcEnd = pcBegin + kUrl.size();
    for (int i = 0; i < kUrlParts; ++i) {
        const char* pcPart = *appcBuffers[i];
        const DWORD dwLength = *apdwLengths[i];
        if (auiSizes[i] > 0) {
            if (pcPart != akBuffers[i].data() || dwLength >= auiSizes[i] || pcPart[dwLength] != '\0' ||
                std::strlen(pcPart) != dwLength)
                __builtin_trap(); // a copied component not where its length says, or past its buffer
        } else if (pcPart && (pcPart < pcBegin || pcPart > pcEnd || dwLength > static_cast<DWORD>(pcEnd - pcPart))) {
            __builtin_trap(); // a pointed-at component outside the URL
        }
        if (pcPart)
            kResult.akParts[i].assign(pcPart, dwLength);
    }
    if (kResult.akParts[1].empty())
        __builtin_trap(); // a URL without a host taken
    kResult.usPort = kParts.nPort;
    return kResult;
}

std::string FuzzCanonical(const std::string& kUrl, DWORD dwFlags)
{
    DWORD dwSize = 0;
    SetLastError(0);
    if (InternetCanonicalizeUrlA(kUrl.c_str(), nullptr, &dwSize, dwFlags) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER || dwSize == 0)
        __builtin_trap(); // no room at all must ask for room
    std::vector<char> kBuffer(dwSize, '\x55');
    DWORD dwLength = dwSize;
    if (!InternetCanonicalizeUrlA(kUrl.c_str(), kBuffer.data(), &dwLength, dwFlags) || dwLength + 1 != dwSize ||
        kBuffer[dwLength] != '\0' || std::strlen(kBuffer.data()) != dwLength)
        __builtin_trap(); // the size asked for is not the size filled
    if (dwSize > 1) {
        DWORD dwShort = dwSize - 1;
        if (InternetCanonicalizeUrlA(kUrl.c_str(), kBuffer.data(), &dwShort, dwFlags) || dwShort != dwSize)
            __builtin_trap(); // one byte short must fail and ask again
    }
    return std::string(kBuffer.data(), dwLength);
}

void FuzzUrl(uint8_t ucMode, const std::string& kUrl, bool bFailing)
{
    static const DWORD s_auiSizes[4] = {0, 1, 8, 64};
    DWORD auiSizes[kUrlParts];
    for (int i = 0; i < kUrlParts; ++i)
        auiSizes[i] = s_auiSizes[(ucMode >> i) & 3];
    FuzzCrack(kUrl, auiSizes, !bFailing);
    const DWORD auiWide[kUrlParts] = {4096, 4096, 4096, 4096, 4096, 4096};
    const DWORD auiPointed[kUrlParts] = {};
    const CrackResult kCopied = FuzzCrack(kUrl, auiWide, !bFailing);
    const CrackResult kPointed = FuzzCrack(kUrl, auiPointed, !bFailing);
    if (!bFailing && kCopied.bCracked != kPointed.bCracked)
        __builtin_trap();
    if (!bFailing && kCopied.bCracked) {
        for (int i = 0; i < kUrlParts; ++i)
            if (kCopied.akParts[i] != kPointed.akParts[i])
                __builtin_trap(); // copying and pointing cut the URL apart
        if (kCopied.usPort != kPointed.usPort)
            __builtin_trap();
    }

    static const DWORD s_adwFlags[4] = {0, ICU_ENCODE_SPACES_ONLY, ICU_NO_META, ICU_NO_ENCODE};
    const DWORD dwFlags = s_adwFlags[(ucMode >> 6) & 3];
    const std::string kCanonical = FuzzCanonical(kUrl, dwFlags);
    if (dwFlags == 0 || dwFlags == ICU_NO_META) {
        for (unsigned char c : kCanonical)
            if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c))
                __builtin_trap(); // an unsafe character left as it was
    }
    if (dwFlags == ICU_ENCODE_SPACES_ONLY) {
        std::string kBack;
        for (size_t i = 0; i < kCanonical.size(); ++i) {
            if (kCanonical.compare(i, 3, "%20") == 0 && kUrl.size() > kBack.size() && kUrl[kBack.size()] == ' ') {
                kBack += ' ';
                i += 2;
            } else {
                kBack += kCanonical[i];
            }
        }
        if (kBack != kUrl)
            __builtin_trap(); // blanks only must change nothing else
    }
    if (dwFlags == 0 && FuzzCanonical(kCanonical, 0) != kCanonical)
        __builtin_trap(); // a canonical URL is its own canonical form
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 1 || stSize > INTERNET_MAX_URL_LENGTH + 1)
        return 0;
    const uint8_t ucMode = pucData[0];
    const std::string kUrl = std::string(reinterpret_cast<const char*>(pucData + 1), stSize - 1).c_str();
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool bFailing) { FuzzUrl(ucMode, kUrl, bFailing); });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    // Base addresses as the settings file and /B give them, and the object paths the updater
    // canonicalises (in both of its passes) before it asks for them.
    const char* const apcUrls[] = {"http://patch.example/patch", "http://patch.example:8080/a/b?q=1#top",
                                   "https://user:secret@two.example:8443/", "ftp://three.example/c/d",
                                   "gopher://x/", "http://:80/", "nonsense"};
    const char* const apcPaths[] = {"data/./maps/../maps/field 01.bin", "/a/b/../../c/\"quoted\"<x>",
                                    "..\\up\\file.dat", "/patch/list.dat?v=2#frag"};
    int iSeed = 0;
    bool bWritten = true;
    auto write = [&](uint8_t ucMode, const std::string& kUrl) {
        char acName[32];
        std::snprintf(acName, sizeof(acName), "seed-%02d", iSeed++);
        const std::string kBytes = std::string(1, static_cast<char>(ucMode)) + kUrl;
        std::ofstream kOut(kFolder + "/" + acName, std::ios::binary);
        kOut.write(kBytes.data(), static_cast<std::streamsize>(kBytes.size()));
        bWritten = bWritten && static_cast<bool>(kOut);
    };
    for (const char* pcUrl : apcUrls)
        write(0xAA, pcUrl);
    for (const char* pcPath : apcPaths) {
        for (DWORD dwFlags : {0u, static_cast<unsigned>(ICU_ENCODE_SPACES_ONLY)}) {
            char acCanonical[1024];
            DWORD dwLength = sizeof(acCanonical);
            if (InternetCanonicalizeUrlA(pcPath, acCanonical, &dwLength, dwFlags))
                write(dwFlags ? 0x55 : 0x15, acCanonical);
        }
        write(0x00, pcPath);
    }
    return bWritten ? 0 : 1;
}
#endif
