/*
 * Plays a list of colour segments and packs a colour into 32 bits. Start and Advance keep the
 * running time, while Evaluate takes its time as an argument and leaves the track unchanged, so a
 * caller can ask for any moment. Channels are floats in the range 0 to 255, which ToArgb converts.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/KvUI_ColorTrack.h"

namespace {

uint32_t ColorTrackByte(float fValue)
{
    // The negated test also sends NaN to 0, and with the cap at 255 the cast only sees values a
    // byte can hold. Fractions are cut off: 127.9 gives 127.
    if (!(fValue > 0.0f))
        return 0;
    return fValue >= 255.0f ? 255u : static_cast<uint32_t>(fValue);
}

} // namespace

void KvUI_ColorTrack::AddKey(int32_t iKind, float fDuration, const Color& kStart, const Color& kEnd)
{
    kinds.push_back(iKind);
    durations.push_back(fDuration);
    startColors.push_back(kStart);
    endColors.push_back(kEnd);
    totalDuration += fDuration;
}

void KvUI_ColorTrack::Clear()
{
    kinds.clear();
    durations.clear();
    startColors.clear();
    endColors.clear();
    lastTime = 0.0f;
    totalDuration = 0.0f;
    looping = 0;
    elapsed = 0.0f;
    playing = 0;
}

KvUI_ColorTrack::Color KvUI_ColorTrack::Evaluate(float fElapsed) const
{
    if (durations.empty())
        return Color{};
    float fKeyStart = 0.0f;
    for (size_t i = 0; i < durations.size(); ++i) {
        const float fKeyEnd = fKeyStart + durations[i];
        // With durations 1 and 3 and a time of 2.5, the second segment runs from 1 to 4 and the
        // weight is 1.5 / 3 = 0.5, so a channel going from 100 to 200 gives 150.
        if (fKeyEnd >= fElapsed) {
            float fWeight = durations[i] > 0.0f ? (fElapsed - fKeyStart) / durations[i] : 1.0f;
            if (fWeight > 1.0f)
                fWeight = 1.0f;
            if (fWeight < 0.0f)
                fWeight = 0.0f;
            const Color& kFrom = startColors[i];
            const Color& kTo = endColors[i];
            return Color{kFrom.r + (kTo.r - kFrom.r) * fWeight, kFrom.g + (kTo.g - kFrom.g) * fWeight,
                         kFrom.b + (kTo.b - kFrom.b) * fWeight, kFrom.a + (kTo.a - kFrom.a) * fWeight};
        }
        fKeyStart = fKeyEnd;
    }
    return endColors.back();
}

void KvUI_ColorTrack::Start(float fNow, bool bLoop)
{
    elapsed = 0.0f;
    lastTime = fNow;
    looping = bLoop ? 1 : 0;
    playing = 1;
}

void KvUI_ColorTrack::Advance(float fNow)
{
    if (!playing)
        return;
    elapsed += fNow - lastTime;
    lastTime = fNow;
    // The total must be above 0 here, or the loop below would subtract 0 forever on a looping
    // track of no length.
    if (totalDuration > 0.0f && elapsed >= totalDuration) {
        if (looping) {
            elapsed -= totalDuration;
            // A long pause between two frames would otherwise leave the time past the end.
            while (elapsed >= totalDuration)
                elapsed -= totalDuration;
        } else {
            playing = 0;
        }
    }
}

uint32_t KvUI_ColorTrack::ToArgb(const Color& kColor)
{
    // Alpha takes the top byte, then red, green and blue; each part is at most 255, so the shifted
    // bytes cannot overlap.
    return ColorTrackByte(kColor.a) << 24 | ColorTrackByte(kColor.r) << 16 | ColorTrackByte(kColor.g) << 8 |
           ColorTrackByte(kColor.b);
}
