/*
 * Turns numbers and tagged strings into display text and measures text in half-width columns. The
 * UTF-16 entry points first convert to length-limited UTF-8, then share one column walk with the
 * UTF-8 one; each supplies a visitor that adds up widths. Formatting uses a static buffer, so
 * callers share its result.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"

#include <gfc/GString.h>

#include <cstring>

namespace {

constexpr size_t UTF8_LIMIT = 6144;

std::string ToLimitedUtf8(const char16_t* pcText)
{
    std::string kUtf8 = GString(pcText ? pcText : u"").ToUtf8();
    // The cut backs up over continuation bytes so that no character is split; a split one would
    // make the walk fail and the width 0. A three-byte character starting at byte 6143 is dropped
    // whole, leaving 6143 bytes.
    if (kUtf8.size() > UTF8_LIMIT) {
        size_t uiEnd = UTF8_LIMIT;
        while (uiEnd > 0 && (static_cast<unsigned char>(kUtf8[uiEnd]) & 0xC0) == 0x80)
            --uiEnd;
        kUtf8.resize(uiEnd);
    }
    return kUtf8;
}

// Walks the characters; per character its column count. False on an invalid sequence.
template <class Visit>
bool WalkColumns(const std::string& kUtf8, Visit kVisit)
{
    size_t i = 0;
    while (i < kUtf8.size()) {
        const int iLength = Utf8SequenceLength(static_cast<unsigned char>(kUtf8[i]));
        if (iLength == 0 || i + static_cast<size_t>(iLength) > kUtf8.size())
            return false;
        // A visitor that stops early still yields true, so false means a malformed text and
        // nothing else.
        if (!kVisit(iLength == 1 ? 1 : 2))
            return true;
        i += static_cast<size_t>(iLength);
    }
    return true;
}

} // namespace

const char* FormatNumberWithCommas(int iValue)
{
    static char s_acBuffer[UTF8_LIMIT];
    char acDigits[16];
    // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
    int64_t iMagnitude = iValue < 0 ? -static_cast<int64_t>(iValue) : iValue;
    int iCount = 0;
    do {
        acDigits[iCount++] = static_cast<char>('0' + iMagnitude % 10);
        iMagnitude /= 10;
    } while (iMagnitude > 0);
    size_t uiOut = 0;
    if (iValue < 0)
        s_acBuffer[uiOut++] = '-';
    for (int i = iCount - 1; i >= 0; --i) {
        s_acBuffer[uiOut++] = acDigits[i];
        // i digits are still to come: for 1234567 commas follow at i = 6 and i = 3, giving
        // 1,234,567.
        if (i > 0 && i % 3 == 0)
            s_acBuffer[uiOut++] = ',';
    }
    s_acBuffer[uiOut] = 0;
    return s_acBuffer;
}

void ReplaceRTags(std::string& kText, const char* pcR1, const char* pcR2, const char* pcR3, const char* pcR4,
                  const char* pcR5)
{
    const char* apcArgs[5] = {pcR1, pcR2, pcR3, pcR4, pcR5};
    for (int n = 1; n <= 5; ++n) {
        const std::string kTag = "<R:" + std::to_string(n) + ">";
        const std::string kValue = apcArgs[n - 1] ? apcArgs[n - 1] : "";
        size_t uiAt = kText.find(kTag);
        while (uiAt != std::string::npos) {
            kText.replace(uiAt, kTag.size(), kValue);
            // Skipping the inserted value keeps an argument that contains its own tag from looping
            // forever. A higher-numbered tag inside it is still replaced in a later round.
            uiAt = kText.find(kTag, uiAt + kValue.size());
        }
    }
}

int Utf8SequenceLength(unsigned char ucLead)
{
    if (ucLead < 0x80)
        return 1;
    if (ucLead >= 0xC2 && ucLead <= 0xDF)
        return 2;
    if (ucLead >= 0xE0 && ucLead <= 0xEF)
        return 3;
    if (ucLead >= 0xF0 && ucLead <= 0xF4)
        return 4;
    return 0;
}

int CountDisplayColumnsUtf8(const char* pcText)
{
    std::string kUtf8 = pcText ? pcText : "";
    int iColumns = 0;
    if (!WalkColumns(kUtf8, [&](int iWidth) {
            iColumns += iWidth;
            return true;
        }))
        return 0;
    return iColumns;
}

int CountDisplayColumns(const char16_t* pcText)
{
    return CountDisplayColumnsUtf8(ToLimitedUtf8(pcText).c_str());
}

int CountCharsWithinColumns(const char16_t* pcText, int iColumns)
{
    int iTotal = 0;
    int iChars = 0;
    bool bCut = false;
    const bool bValid = WalkColumns(ToLimitedUtf8(pcText), [&](int iWidth) {
        if (iTotal + iWidth > iColumns) {
            bCut = true;
            return false;
        }
        iTotal += iWidth;
        ++iChars;
        return true;
    });
    // With 3 columns, one ASCII letter and two wide characters give 1 + 2 = 3, then 5 exceeds the
    // limit, so the result is 2. A first character that is already too wide also gives 0.
    return bValid && bCut ? iChars : 0;
}

float EvaluateCubicBezier(float fT, float fP0, float fP1, float fP2, float fP3)
{
    // The weights sum to 1; at fT = 0.5 they are 1/8, 3/8, 3/8 and 1/8. fT is not clamped.
    const float fU = 1.0f - fT;
    return fU * fU * fU * fP0 + 3.0f * fU * fU * fT * fP1 + 3.0f * fU * fT * fT * fP2 + fT * fT * fT * fP3;
}
