/*
 * Copies text into a member's fixed fields and grades activity from the contribution figures.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvClanMemberEntry.h"

#include <cstring>

void RvClanMemberEntry::CopyText(char* pcField, size_t stSize, const char* pcText)
{
    if (!pcField || stSize == 0)
        return;
    std::memset(pcField, 0, stSize);
    if (!pcText)
        return;
    size_t stLength = std::strlen(pcText);
    if (stLength > stSize - 1) {
        stLength = stSize - 1;
        // Backs off while the first byte left out is a continuation byte (10xxxxxx), so a
        // character straddling the limit is dropped whole.
        while (stLength > 0 && (static_cast<unsigned char>(pcText[stLength]) & 0xC0) == 0x80)
            --stLength;
    }
    std::memcpy(pcField, pcText, stLength);
}

int RvClanMemberEntry::ActivityLevel() const
{
    int64_t llValue = contributionPoints;
    // Takes off 1 + 2 + ... + step: step 10 with 200 points leaves 145, which is level 1.
    if (contributionStep > 0)
        llValue -= static_cast<int64_t>(contributionStep) * (contributionStep + 1) / 2;
    if (llValue >= 620)
        return 0;
    if (llValue >= 140)
        return 1;
    if (llValue >= -69)
        return 2;
    if (llValue >= -309)
        return 3;
    return 4;
}
