// The platform's profile (INI) reader on arbitrary files. The input's first line names up to
// four "section/key" pairs to look up (besides fixed ones); the rest is the file. Each lookup
// asks for the text with a buffer the input's first byte sizes, and for the number, and the
// text must come back terminated inside its buffer at the length the call returns. The
// whole operation runs again with one heap allocation failing and with all from one on
// failing; no file may stay open.

#include "fuzz/FuzzSupport.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> FuzzLookups(const std::string& kLine)
{
    std::vector<std::pair<std::string, std::string>> kLookups = {
        {"Option", "Gamma"}, {"Server", "Address"}, {"", ""}, {" spaced ", " name "}};
    size_t stStart = 0;
    while (stStart <= kLine.size() && kLookups.size() < 8) {
        size_t stEnd = kLine.find(';', stStart);
        std::string kPair = kLine.substr(stStart, stEnd == std::string::npos ? std::string::npos : stEnd - stStart);
        size_t stSlash = kPair.find('/');
        if (stSlash != std::string::npos)
            kLookups.emplace_back(kPair.substr(0, stSlash), kPair.substr(stSlash + 1));
        if (stEnd == std::string::npos)
            break;
        stStart = stEnd + 1;
    }
    return kLookups;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static const std::string s_kPath = FuzzScratchPath(".ini");
    if (stSize < 1 || stSize > (2u << 20))
        return 0;
    const std::string kInput(reinterpret_cast<const char*>(pucData + 1), stSize - 1);
    size_t stLineEnd = kInput.find('\n');
    std::string kLine = kInput.substr(0, stLineEnd);
    if (!FuzzWriteScratch(s_kPath, kInput.data(), kInput.size()))
        __builtin_trap();
    const DWORD dwSize = pucData[0] % 2 ? pucData[0] / 2 : 4096;
    const size_t stFiles = FuzzOpenFiles();
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) {
        std::vector<char> kBuffer(static_cast<size_t>(dwSize) + 1, 'Z');
        for (const auto& kLookup : FuzzLookups(kLine)) {
            DWORD dwCopied = GetPrivateProfileStringA(kLookup.first.c_str(), kLookup.second.c_str(), "fallback  ",
                                                      kBuffer.data(), dwSize, s_kPath.c_str());
            if (kBuffer[dwSize] != 'Z')
                __builtin_trap(); // past the buffer
            // A value may hold NUL bytes of its own; the text still ends where the count says.
            if (dwSize > 0 && (dwCopied >= dwSize || kBuffer[dwCopied] != '\0'))
                __builtin_trap();
            (void)GetPrivateProfileIntA(kLookup.first.c_str(), kLookup.second.c_str(), -7, s_kPath.c_str());
        }
    });
    if (FuzzOpenFiles() != stFiles)
        __builtin_trap(); // a profile left open
    return 0;
}
