#include "platform/windowing/DesktopKeys.h"

namespace plat::desktop {

namespace {

// DirectInput codes are the keyboard's scan codes; those above 0x80 are the extended keys (E0-prefixed).
constexpr BYTE kExtended = 0x80;

// A to Z in alphabetical order (usages 4 to 29), and 1 to 9, 0 (usages 30 to 39).
constexpr BYTE kLetterKeys[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr BYTE kDigitKeys[10] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};

struct UsageKey
{
    int usage;
    BYTE directInputKey;
    WPARAM virtualKey;
};

// Virtual keys without a name in the layer's header are written as their numbers: the numeric pad's 0x60-0x6F,
// the punctuation keys' 0xBA-0xDE (as a US keyboard places them), the Windows keys 0x5B/0x5C, the menu key 0x5D,
// Num Lock 0x90 and Scroll Lock 0x91.
constexpr UsageKey kOtherKeys[] = {
    {40, 0x1C, VK_RETURN}, {41, 0x01, VK_ESCAPE},   {42, 0x0E, VK_BACK},        {43, 0x0F, VK_TAB},
    {44, 0x39, VK_SPACE},  {45, 0x0C, 0xBD},        {46, 0x0D, 0xBB},           {47, 0x1A, 0xDB},
    {48, 0x1B, 0xDD},      {49, 0x2B, 0xDC},        {50, 0x2B, 0xDC},           {51, 0x27, 0xBA},
    {52, 0x28, 0xDE},      {53, 0x29, 0xC0},        {54, 0x33, 0xBC},           {55, 0x34, 0xBE},
    {56, 0x35, 0xBF},      {57, 0x3A, VK_CAPITAL},  {58, 0x3B, VK_F1},          {59, 0x3C, VK_F2},
    {60, 0x3D, VK_F3},     {61, 0x3E, VK_F4},       {62, 0x3F, VK_F5},          {63, 0x40, VK_F6},
    {64, 0x41, VK_F7},     {65, 0x42, VK_F8},       {66, 0x43, VK_F9},          {67, 0x44, VK_F10},
    {68, 0x57, VK_F11},    {69, 0x58, VK_F12},      {70, 0xB7, VK_SNAPSHOT},    {71, 0x46, 0x91},
    {72, 0xC5, VK_PAUSE},  {73, 0xD2, VK_INSERT},   {74, 0xC7, VK_HOME},        {75, 0xC9, VK_PRIOR},
    {76, 0xD3, VK_DELETE}, {77, 0xCF, VK_END},      {78, 0xD1, VK_NEXT},        {79, 0xCD, VK_RIGHT},
    {80, 0xCB, VK_LEFT},   {81, 0xD0, VK_DOWN},     {82, 0xC8, VK_UP},          {83, 0x45, 0x90},
    {84, 0xB5, 0x6F},      {85, 0x37, 0x6A},        {86, 0x4A, 0x6D},           {87, 0x4E, 0x6B},
    {88, 0x9C, VK_RETURN}, {89, 0x4F, 0x61},        {90, 0x50, 0x62},           {91, 0x51, 0x63},
    {92, 0x4B, 0x64},      {93, 0x4C, 0x65},        {94, 0x4D, 0x66},           {95, 0x47, 0x67},
    {96, 0x48, 0x68},      {97, 0x49, 0x69},        {98, 0x52, 0x60},           {99, 0x53, 0x6E},
    {100, 0x56, 0xE2},     {101, 0xDD, 0x5D},       {135, 0x73, 0xC1},          {136, 0x70, VK_KANA},
    {137, 0x7D, 0xDC},     {138, 0x79, VK_CONVERT}, {139, 0x7B, VK_NONCONVERT}, {224, 0x1D, VK_CONTROL},
    {225, 0x2A, VK_SHIFT}, {226, 0x38, VK_MENU},    {227, 0xDB, 0x5B},          {228, 0x9D, VK_CONTROL},
    {229, 0x36, VK_SHIFT}, {230, 0xB8, VK_MENU},    {231, 0xDC, 0x5C},
};

} // namespace

KeyCodes KeyOfUsage(int usage)
{
    if (usage >= 4 && usage <= 29)
        return {kLetterKeys[usage - 4], static_cast<WPARAM>('A' + (usage - 4))};
    if (usage >= 30 && usage <= 39)
        return {kDigitKeys[usage - 30], static_cast<WPARAM>(usage == 39 ? '0' : '1' + (usage - 30))};
    for (const UsageKey& key : kOtherKeys)
        if (key.usage == usage)
            return {key.directInputKey, key.virtualKey};
    return {};
}

LPARAM KeyMessageParameter(BYTE directInputKey, bool down, bool repeat, bool alt)
{
    LPARAM parameter = 1 | (static_cast<LPARAM>(directInputKey & ~kExtended) << 16);
    if (directInputKey & kExtended)
        parameter |= LPARAM(1) << 24;
    if (alt)
        parameter |= LPARAM(1) << 29;
    if (!down || repeat)
        parameter |= LPARAM(1) << 30;
    if (!down)
        parameter |= LPARAM(1) << 31;
    return parameter;
}

} // namespace plat::desktop
