#include "client/data/FileCipherSettings.h"

#include "client/app/OptionStore.h"

#include <cstring>

namespace {

// The values the data files are written with.
constexpr char g_acDefaultDataFileKey[] = "Tv8#qLm2$Wr5!Zx9";
constexpr unsigned char g_aucDefaultTailMask[FileCipherSettings::MASK_SIZE] = {
    0x5C, 0x13, 0xA7, 0x3E, 0x91, 0x0B, 0xE4, 0x68, 0x2F, 0xD6, 0x47, 0xB9, 0x80, 0x1D, 0x72, 0xC5,
};
static_assert(sizeof(g_acDefaultDataFileKey) == FileCipherSettings::KEY_SIZE + 1);

struct FileCipherValues
{
    unsigned char aucKey[FileCipherSettings::KEY_SIZE];
    unsigned char aucMask[FileCipherSettings::MASK_SIZE];
    FileCipherValues() { Reset(); }
    void Reset()
    {
        std::memcpy(aucKey, g_acDefaultDataFileKey, sizeof(aucKey));
        std::memcpy(aucMask, g_aucDefaultTailMask, sizeof(aucMask));
    }
};

FileCipherValues& FileCipherCurrent()
{
    static FileCipherValues s_kValues;
    return s_kValues;
}

int FileCipherHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void FileCipherSettings::CopyKey(unsigned char aucKey[KEY_SIZE])
{
    std::memcpy(aucKey, FileCipherCurrent().aucKey, KEY_SIZE);
}

const unsigned char* FileCipherSettings::TailMask()
{
    return FileCipherCurrent().aucMask;
}

bool FileCipherSettings::SetKey(const char* pcKey)
{
    if (!pcKey || std::strlen(pcKey) != KEY_SIZE)
        return false;
    for (size_t i = 0; i < KEY_SIZE; ++i) {
        if (pcKey[i] < 0x20 || pcKey[i] > 0x7E)
            return false;
    }
    std::memcpy(FileCipherCurrent().aucKey, pcKey, KEY_SIZE);
    return true;
}

void FileCipherSettings::SetTailMask(const unsigned char aucMask[MASK_SIZE])
{
    if (aucMask)
        std::memcpy(FileCipherCurrent().aucMask, aucMask, MASK_SIZE);
}

bool FileCipherSettings::SetTailMaskHex(const char* pcHex)
{
    if (!pcHex || std::strlen(pcHex) != 2 * MASK_SIZE)
        return false;
    unsigned char aucMask[MASK_SIZE];
    for (size_t i = 0; i < MASK_SIZE; ++i) {
        int iHigh = FileCipherHexDigit(pcHex[2 * i]);
        int iLow = FileCipherHexDigit(pcHex[2 * i + 1]);
        if (iHigh < 0 || iLow < 0)
            return false;
        aucMask[i] = static_cast<unsigned char>(iHigh << 4 | iLow);
    }
    SetTailMask(aucMask);
    return true;
}

bool FileCipherSettings::ApplyOptions(const OptionStore& kOptions)
{
    bool bAllTaken = true;
    if (const char* pcKey = kOptions.GetValue(OPTION_KEY))
        bAllTaken = SetKey(pcKey) && bAllTaken;
    if (const char* pcMask = kOptions.GetValue(OPTION_TAIL_MASK))
        bAllTaken = SetTailMaskHex(pcMask) && bAllTaken;
    return bAllTaken;
}

void FileCipherSettings::Reset()
{
    FileCipherCurrent().Reset();
}
