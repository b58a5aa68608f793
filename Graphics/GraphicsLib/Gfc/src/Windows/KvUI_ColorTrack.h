#pragma once
// A keyframe colour animation: keys follow each other from time 0, each blending linearly from its start colour
// to its end colour over its duration. Colours are four floats (red, green, blue, alpha) on a 0-255 scale. The
// track plays from a start time on, optionally looping over its total duration.

#include <cstddef>
#include <cstdint>
#include <vector>

class KvUI_ColorTrack
{
public:
    struct Color
    {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };

    void AddKey(int32_t iKind, float fDuration, const Color& kStart, const Color& kEnd);
    // Empties the keys, zeroes the times and stops.
    void Clear();
    // The colour at the time into the track; past the last key its end colour; all zero without keys.
    Color Evaluate(float fElapsed) const;

    // Starts playing at the time given (elapsed 0).
    void Start(float fNow, bool bLoop);
    // Moves the elapsed time to the time given; at the total duration it wraps when looping, else the track stops.
    void Advance(float fNow);
    // The colour as an ARGB word, each component cut toward zero.
    static uint32_t ToArgb(const Color& kColor);

    bool HasKeys() const { return !durations.empty(); }
    bool IsPlaying() const { return playing != 0; }
    float GetElapsed() const { return elapsed; }
    float GetTotalDuration() const { return totalDuration; }
    size_t GetKeyCount() const { return durations.size(); }

private:
    std::vector<int32_t> kinds;
    std::vector<float> durations;
    std::vector<Color> startColors;
    std::vector<Color> endColors;
    float lastTime = 0.0f;
    float totalDuration = 0.0f;
    uint8_t looping = 0;
    float elapsed = 0.0f;
    uint8_t playing = 0;
};
