#pragma once
// Particle set headers and flipbook files built byte by byte for the particle tests.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace talveri::test {

// The 1584-byte header of a ".par" file: one element, bursts of one every 10 frames for 60
// frames, a long lifetime, no motion model, zero tracks and a unit base scale.
class ParHeader
{
public:
    ParHeader() : m_kBytes(1584, '\0')
    {
        SetU8(0, 0x12);
        SetU8(1, 8);
        SetU32(4, 1);
        SetU32(8, 1);
        SetU32(12, 60);
        SetU32(16, 1000);
        SetU32(20, 10);
        SetU8(93, 3);
        for (size_t i = 0; i < 3; ++i)
            SetFloat(136 + 4 * i, 1.0f);
        SetName("a/p.dds");
    }
    ParHeader& SetU8(size_t stOffset, uint8_t ucValue)
    {
        m_kBytes[stOffset] = static_cast<char>(ucValue);
        return *this;
    }
    ParHeader& SetU32(size_t stOffset, uint32_t uiValue)
    {
        memcpy(&m_kBytes[stOffset], &uiValue, 4);
        return *this;
    }
    ParHeader& SetFloat(size_t stOffset, float fValue)
    {
        memcpy(&m_kBytes[stOffset], &fValue, 4);
        return *this;
    }
    // Five keys at frame 0 with the value and no range, so the track is the value everywhere.
    ParHeader& SetConstTrack(size_t stOffset, float fValue)
    {
        for (size_t k = 0; k < 5; ++k)
            SetFloat(stOffset + 12 * k + 4, fValue);
        return *this;
    }
    ParHeader& SetName(const std::string& kName)
    {
        memset(&m_kBytes[1321], 0, 1584 - 1321);
        memcpy(&m_kBytes[1321], kName.data(), kName.size() < 263 ? kName.size() : 263);
        return *this;
    }
    const std::string& Bytes() const { return m_kBytes; }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(m_kBytes.data()); }
    size_t Size() const { return m_kBytes.size(); }

private:
    std::string m_kBytes;
};

// One frame record of a ".p2a" file.
struct FlipFrame
{
    float fLeft, fTop, fRight, fBottom;
    int16_t sHold;
};

// A ".p2a" file: the 28-byte header, the frames, the layer table and the path blocks.
inline std::string P2aFile(const std::vector<FlipFrame>& kFrames, const std::vector<std::string>& kPaths,
                           uint16_t usLayerCount = 0, uint16_t usHasTextures = 1, uint32_t uiTrackCount = 2,
                           uint32_t uiWord4 = 0)
{
    if (usLayerCount == 0)
        usLayerCount = static_cast<uint16_t>(kPaths.size());
    auto PutU32 = [](std::string& kBytes, size_t stAt, uint32_t uiValue) { memcpy(&kBytes[stAt], &uiValue, 4); };
    std::string kBytes(28, '\0');
    uint32_t uiFrameOffset = 28;
    uint32_t uiTable = uiFrameOffset + 32 * static_cast<uint32_t>(kFrames.size());
    PutU32(kBytes, 0, uiTable);
    PutU32(kBytes, 4, uiTrackCount);
    PutU32(kBytes, 8, uiFrameOffset);
    PutU32(kBytes, 20, static_cast<uint32_t>(kFrames.size()));
    PutU32(kBytes, 24, uiWord4);
    for (const FlipFrame& kFrame : kFrames) {
        std::string kRecord(32, '\0');
        memcpy(&kRecord[8], &kFrame.fLeft, 4);
        memcpy(&kRecord[12], &kFrame.fTop, 4);
        memcpy(&kRecord[16], &kFrame.fRight, 4);
        memcpy(&kRecord[20], &kFrame.fBottom, 4);
        memcpy(&kRecord[26], &kFrame.sHold, 2);
        kBytes += kRecord;
    }
    size_t stOffsets = usLayerCount == 1 ? 1 : usLayerCount == 2 ? 2 : 3;
    std::string kTable(4 + 4 * stOffsets, '\0');
    memcpy(&kTable[0], &usLayerCount, 2);
    memcpy(&kTable[2], &usHasTextures, 2);
    uint32_t uiAt = uiTable + static_cast<uint32_t>(kTable.size());
    for (size_t i = 0; i < stOffsets; ++i) {
        PutU32(kTable, 4 + 4 * i, uiAt);
        if (i < kPaths.size())
            uiAt += static_cast<uint32_t>(kPaths[i].size() + 1);
    }
    kBytes += kTable;
    for (const std::string& kPath : kPaths)
        kBytes += kPath + std::string(1, '\0');
    return kBytes;
}

// Eight frames across a 4x2 sheet, frame i at column i % 4, row i / 4, no holds.
inline std::vector<FlipFrame> SheetFrames(int iCount = 8)
{
    std::vector<FlipFrame> kFrames;
    for (int i = 0; i < iCount; ++i) {
        float fU = 0.25f * static_cast<float>(i % 4), fV = 0.5f * static_cast<float>(i / 4);
        kFrames.push_back({fU, fV, fU + 0.25f, fV + 0.5f, 0});
    }
    return kFrames;
}

} // namespace talveri::test
