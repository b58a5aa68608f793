// The windows' text helpers on arbitrary bytes: the "<R:n>" tags, the column counts (UTF-8 and
// UTF-16) and the number format. The input's first byte gives the column limit; the rest is
// cut at its NUL bytes into a text and five arguments. Checked against computations written
// here from what the helpers promise: every tag of a number replaced in one pass left to right
// (the search going on after each inserted text), a width of 1 a one-byte character and 2 any
// longer one (0 for a text with a bad sequence), the longest head that fits the limit, and
// the digits of a number in groups of three. The whole run is repeated with one heap
// allocation failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds: message texts with their
// tags and the arguments the windows put in, numbers as the format writes them, and texts in
// both widths.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Each tag "<R:n>" in turn, replaced in one scan.
std::string ReferenceTags(std::string kText, const std::string (&akArgs)[5])
{
    for (int n = 1; n <= 5; ++n) {
        const std::string kTag = "<R:" + std::to_string(n) + ">";
        std::string kOut;
        for (size_t i = 0; i < kText.size();) {
            if (kText.compare(i, kTag.size(), kTag) == 0) {
                kOut += akArgs[n - 1];
                i += kTag.size();
            } else {
                kOut += kText[i++];
            }
        }
        kText = kOut;
    }
    return kText;
}

// The columns of each character; false on a bad sequence.
bool ReferenceColumns(const std::string& kText, std::string& kWidths)
{
    kWidths.clear();
    for (size_t i = 0; i < kText.size();) {
        const unsigned char c = static_cast<unsigned char>(kText[i]);
        const size_t stLength = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (stLength == 0 || i + stLength > kText.size())
            return false;
        kWidths.push_back(stLength == 1 ? 1 : 2);
        i += stLength;
    }
    return true;
}

int Sum(const std::string& kWidths, size_t stCount)
{
    int iSum = 0;
    for (size_t i = 0; i < stCount && i < kWidths.size(); ++i)
        iSum += kWidths[i];
    return iSum;
}

void FuzzTexts(int iColumns, int iNumber, const std::string& kText, const std::string (&akArgs)[5], bool bFailing)
{
    std::string kTagged = kText;
    ReplaceRTags(kTagged, akArgs[0].c_str(), akArgs[1].c_str(), akArgs[2].c_str(), akArgs[3].c_str(),
                 akArgs[4].c_str());
    if (!bFailing && kTagged != ReferenceTags(kText, akArgs))
        __builtin_trap();

    std::string kWidths;
    const bool bValid = ReferenceColumns(kText, kWidths);
    if (CountDisplayColumnsUtf8(kText.c_str()) != (bValid ? Sum(kWidths, kWidths.size()) : 0))
        __builtin_trap();

    // The same text as UTF-16 units, two bytes each; the text holds no NUL, so a high byte of
    // 1 stands for 0.
    std::u16string kUnits;
    for (size_t i = 0; i + 1 < kText.size(); i += 2) {
        const unsigned int uiHigh = static_cast<unsigned char>(kText[i + 1]);
        kUnits.push_back(static_cast<char16_t>(static_cast<unsigned char>(kText[i]) | ((uiHigh == 1 ? 0 : uiHigh) << 8)));
    }
    const int iUnitColumns = CountDisplayColumns(kUnits.c_str());
    const int iFit = CountCharsWithinColumns(kUnits.c_str(), iColumns);
    if (iUnitColumns < 0 || iFit < 0 || (iUnitColumns > 0 && iUnitColumns <= iColumns && iFit != 0))
        __builtin_trap(); // a text that fits has no cut
    bool bHalves = false;
    for (char16_t c : kUnits)
        bHalves = bHalves || (c >= 0xD800 && c < 0xE000);
    if (!bHalves && kUnits.size() < 2000) {
        // Without surrogates every unit is one character: below 0x80 one column, else two.
        std::string kUnitWidths;
        for (char16_t c : kUnits)
            kUnitWidths.push_back(c < 0x80 ? 1 : 2);
        if (iUnitColumns != Sum(kUnitWidths, kUnitWidths.size()))
            __builtin_trap();
        const int iTotal = Sum(kUnitWidths, kUnitWidths.size());
        if (iTotal > iColumns) {
            if (Sum(kUnitWidths, static_cast<size_t>(iFit)) > iColumns ||
                Sum(kUnitWidths, static_cast<size_t>(iFit) + 1) <= iColumns)
                __builtin_trap(); // not the longest head that fits
        }
    }

    const std::string kNumber = FormatNumberWithCommas(iNumber);
    std::string kDigits;
    for (size_t i = 0; i < kNumber.size(); ++i) {
        const size_t stFromEnd = kNumber.size() - i;
        if (kNumber[i] == ',') {
            if (stFromEnd % 4 != 0)
                __builtin_trap(); // a comma not before a group of three
            continue;
        }
        kDigits += kNumber[i];
    }
    if (kDigits != std::to_string(iNumber) || kNumber.find(",,") != std::string::npos)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 5 || stSize > 8192)
        return 0;
    const int iColumns = pucData[0];
    int32_t iNumber = 0;
    std::memcpy(&iNumber, pucData + 1, sizeof(iNumber));
    std::string akPieces[6];
    size_t stPiece = 0;
    for (size_t i = 5; i < stSize; ++i) {
        if (pucData[i] == 0 && stPiece < 5)
            ++stPiece;
        else
            akPieces[stPiece].push_back(static_cast<char>(pucData[i]));
    }
    std::string akArgs[5];
    for (int i = 0; i < 5; ++i)
        akArgs[i] = akPieces[i + 1].c_str();
    const std::string kText = akPieces[0];
    FuzzHeapSweep(FuzzHash(pucData, stSize),
                  [&](bool bFailing) { FuzzTexts(iColumns, iNumber, kText, akArgs, bFailing); });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    struct Seed
    {
        int iColumns;
        int iNumber;
        const char* pcText;
        const char* apcArgs[5];
    };
    const Seed akSeeds[] = {
        {20, 1234567, "<R:1> gave you <R:2> gold.", {"Aino", FormatNumberWithCommas(1234567), "", "", ""}},
        {8, -2147483647 - 1, "<R:2><R:1><R:1>", {"<R:2>", "x", "", "", ""}},
        {3, 999, "\xE3\x81\x82\xE3\x81\x84" "abc", {"", "", "", "", ""}},
        {0, 1000, "<R:5>/<R:4>/<R:3>", {"a", "b", "c", "d", "e"}},
        // UTF-16 (a high byte of 1 for 0): "a", U+3042, a lone half
        {2, 0, "a\x01\x42\x30\x02\xD8", {"", "", "", "", ""}},
    };
    int iSeed = 0;
    bool bWritten = true;
    for (const Seed& kSeed : akSeeds) {
        std::string kBytes(1, static_cast<char>(kSeed.iColumns));
        kBytes.append(reinterpret_cast<const char*>(&kSeed.iNumber), sizeof(kSeed.iNumber));
        // The text as tagged, then again as ReplaceRTags writes it, for a second seed.
        std::string kText = kSeed.pcText;
        for (int iPass = 0; iPass < 2; ++iPass) {
            std::string kInput = kBytes + kText;
            for (const char* pcArg : kSeed.apcArgs)
                kInput += std::string(1, '\0') + pcArg;
            char acName[32];
            std::snprintf(acName, sizeof(acName), "seed-%02d-%d", iSeed, iPass);
            FILE* pkFile = std::fopen((kFolder + "/" + acName).c_str(), "wb");
            bWritten = pkFile && std::fwrite(kInput.data(), 1, kInput.size(), pkFile) == kInput.size() && bWritten;
            if (pkFile)
                std::fclose(pkFile);
            ReplaceRTags(kText, kSeed.apcArgs[0], kSeed.apcArgs[1], kSeed.apcArgs[2], kSeed.apcArgs[3],
                         kSeed.apcArgs[4]);
        }
        ++iSeed;
    }
    return bWritten ? 0 : 1;
}
#endif
