/*
 * Converts single pixels between their stored bytes and four floats, and writes depth and stencil
 * values into the bits of one pixel. DecodePixel and EncodePixel first look the format up in
 * kPacked and treat the pixel as one little-endian integer; a format not found there goes through
 * FloatChannels, which tells how many 16-bit or 32-bit channels to walk. CanConvertPixels asks the
 * same two lookups, so it agrees with what they handle. EncodeDepthStencil stands apart and shares
 * just the number and byte helpers.
 */
#include "platform/d3d9/PixelCodec.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace plat::d3d9 {

namespace {

// A packed format of at most 32 bits: bits and shift of each channel (0 bits: absent).
struct PackedLayout
{
    D3DFORMAT format;
    UINT bytes;
    UINT rBits, rShift, gBits, gShift, bBits, bShift, aBits, aShift;
    bool luminance;
};

// Shifts count from the lowest bit of the little-endian value: D3DFMT_R5G6B5 has red in bits 11 to
// 15, so pure red is 0xF800, stored as bytes 00 F8. Luminance formats keep their grey value in the
// red columns.
const PackedLayout kPacked[] = {
    {D3DFMT_A8R8G8B8, 4, 8, 16, 8, 8, 8, 0, 8, 24, false},
    {D3DFMT_X8R8G8B8, 4, 8, 16, 8, 8, 8, 0, 0, 0, false},
    {D3DFMT_R8G8B8, 3, 8, 16, 8, 8, 8, 0, 0, 0, false},
    {D3DFMT_R5G6B5, 2, 5, 11, 6, 5, 5, 0, 0, 0, false},
    {D3DFMT_X1R5G5B5, 2, 5, 10, 5, 5, 5, 0, 0, 0, false},
    {D3DFMT_A1R5G5B5, 2, 5, 10, 5, 5, 5, 0, 1, 15, false},
    {D3DFMT_A4R4G4B4, 2, 4, 8, 4, 4, 4, 0, 4, 12, false},
    {D3DFMT_X4R4G4B4, 2, 4, 8, 4, 4, 4, 0, 0, 0, false},
    {D3DFMT_R3G3B2, 1, 3, 5, 3, 2, 2, 0, 0, 0, false},
    {D3DFMT_A8R3G3B2, 2, 3, 5, 3, 2, 2, 0, 8, 8, false},
    {D3DFMT_A8, 1, 0, 0, 0, 0, 0, 0, 8, 0, false},
    {D3DFMT_A8B8G8R8, 4, 8, 0, 8, 8, 8, 16, 8, 24, false},
    {D3DFMT_X8B8G8R8, 4, 8, 0, 8, 8, 8, 16, 0, 0, false},
    {D3DFMT_A2R10G10B10, 4, 10, 20, 10, 10, 10, 0, 2, 30, false},
    {D3DFMT_A2B10G10R10, 4, 10, 0, 10, 10, 10, 20, 2, 30, false},
    {D3DFMT_G16R16, 4, 16, 0, 16, 16, 0, 0, 0, 0, false},
    {D3DFMT_L8, 1, 8, 0, 0, 0, 0, 0, 0, 0, true},
    {D3DFMT_A8L8, 2, 8, 0, 0, 0, 0, 0, 8, 8, true},
    {D3DFMT_A4L4, 1, 4, 0, 0, 0, 0, 0, 4, 4, true},
    {D3DFMT_L16, 2, 16, 0, 0, 0, 0, 0, 0, 0, true},
};

const PackedLayout* FindPacked(D3DFORMAT format)
{
    for (const PackedLayout& layout : kPacked) {
        if (layout.format == format)
            return &layout;
    }
    return nullptr;
}

float Clamp01(float value)
{
    // Negated so that NaN, which fails every comparison, becomes 0 too; Quantise could not convert
    // it to an integer.
    if (!(value > 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

// Rounds to the nearest level: 0.5 in 5 bits is 15.5, plus 0.5, floored to 16. The result never
// exceeds the channel's maximum, so callers shift it into place without masking.
uint32_t Quantise(float value, UINT bits)
{
    // In double: a float cannot hold 24-bit depth values exactly.
    uint32_t max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return static_cast<uint32_t>(std::floor(static_cast<double>(Clamp01(value)) * max + 0.5));
}

// Dividing by the largest value makes all ones exactly 1.0: red of 0xF800 in R5G6B5 is 31 / 31.
// Callers must skip channels of 0 bits, which would divide zero by zero.
float Expand(uint32_t raw, UINT bits, UINT shift)
{
    uint32_t max = (1u << bits) - 1;
    return static_cast<float>((raw >> shift) & max) / static_cast<float>(max);
}

// Going byte by byte needs no alignment and does not read past a 3-byte pixel.
uint32_t ReadLittle(const BYTE* pixel, UINT bytes)
{
    uint32_t value = 0;
    for (UINT i = 0; i < bytes; ++i)
        value |= static_cast<uint32_t>(pixel[i]) << (8 * i);
    return value;
}

void WriteLittle(BYTE* pixel, UINT bytes, uint32_t value)
{
    for (UINT i = 0; i < bytes; ++i)
        pixel[i] = static_cast<BYTE>(value >> (8 * i));
}

float HalfToFloat(uint16_t half)
{
    uint32_t sign = (half >> 15) & 1;
    uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;
    float value;
    // A zero exponent has no implicit leading one, so the mantissa counts steps of 2^-24.
    // Otherwise 25 is taken off the exponent, 15 for the bias and 10 for the mantissa's width:
    // 0x3C00 gives 1024 * 2^-10 = 1.0.
    if (exponent == 0)
        value = std::ldexp(static_cast<float>(mantissa), -24);
    else if (exponent == 31)
        value = mantissa ? NAN : INFINITY;
    else
        value = std::ldexp(static_cast<float>(mantissa | 0x400), static_cast<int>(exponent) - 25);
    return sign ? -value : value;
}

uint16_t FloatToHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    uint32_t sign = (bits >> 16) & 0x8000;
    float magnitude = std::fabs(value);
    // NaN is sorted out first, since it fails both comparisons below and would reach the exponent
    // arithmetic.
    if (std::isnan(value))
        return static_cast<uint16_t>(sign | 0x7E00);
    // The largest half is 65504; 65520 lies halfway to 65536 and rounds to infinity.
    if (magnitude >= 65520.0f)
        return static_cast<uint16_t>(sign | 0x7C00);
    // Counted in steps of 2^-24. Rounding up to 1024 gives 0x0400, the smallest normal half, so
    // this carry needs no extra step.
    if (magnitude < 6.1035156e-05f) // subnormal halves
        return static_cast<uint16_t>(sign | static_cast<uint32_t>(std::nearbyint(magnitude * 16777216.0f)));
    int exponent;
    float fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent, fraction in [0.5, 1)
    uint32_t mantissa = static_cast<uint32_t>(std::nearbyint((fraction * 2.0f - 1.0f) * 1024.0f));
    // The fraction starts at 0.5 rather than 1, hence the exponent less one; 15 is the bias. 1.5
    // arrives as 0.75 * 2^1 and gives mantissa 512, biased 15, result 0x3E00.
    uint32_t biased = static_cast<uint32_t>(exponent - 1 + 15);
    // Rounding can overflow the mantissa: 1.9999 gives 1024, which becomes mantissa 0 one exponent
    // higher, 2.0.
    if (mantissa == 1024) {
        mantissa = 0;
        ++biased;
    }
    return static_cast<uint16_t>(sign | (biased << 10) | mantissa);
}

// Returns 0 for a format it does not know. D3DFMT_A16B16G16R16 is counted here although its
// channels are integers, because 64 bits do not fit the packed table; it leaves half false, so
// callers test for it by name first.
UINT FloatChannels(D3DFORMAT format, bool& half)
{
    half = format == D3DFMT_R16F || format == D3DFMT_G16R16F || format == D3DFMT_A16B16G16R16F;
    switch (format) {
    case D3DFMT_R16F:
    case D3DFMT_R32F:
        return 1;
    case D3DFMT_G16R16F:
    case D3DFMT_G32R32F:
        return 2;
    case D3DFMT_A16B16G16R16F:
    case D3DFMT_A32B32G32R32F:
    case D3DFMT_A16B16G16R16:
        return 4;
    default:
        return 0;
    }
}

} // namespace

bool CanConvertPixels(D3DFORMAT format)
{
    bool half;
    return FindPacked(format) != nullptr || FloatChannels(format, half) != 0;
}

Rgba ColourToRgba(D3DCOLOR colour)
{
    return Rgba{static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 24) & 0xFF) / 255.0f};
}

Rgba DecodePixel(D3DFORMAT format, const BYTE* pixel)
{
    // Channels a format lacks keep these values, so D3DFMT_A8 decodes to black with its own alpha
    // and D3DFMT_L8 is opaque.
    Rgba colour{0.0f, 0.0f, 0.0f, 1.0f};
    if (const PackedLayout* layout = FindPacked(format)) {
        uint32_t raw = ReadLittle(pixel, layout->bytes);
        if (layout->luminance) {
            colour.r = colour.g = colour.b = Expand(raw, layout->rBits, layout->rShift);
        } else {
            if (layout->rBits)
                colour.r = Expand(raw, layout->rBits, layout->rShift);
            if (layout->gBits)
                colour.g = Expand(raw, layout->gBits, layout->gShift);
            if (layout->bBits)
                colour.b = Expand(raw, layout->bBits, layout->bShift);
        }
        if (layout->aBits)
            colour.a = Expand(raw, layout->aBits, layout->aShift);
        return colour;
    }
    bool half;
    UINT channels = FloatChannels(format, half);
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (UINT i = 0; i < channels; ++i) {
        if (format == D3DFMT_A16B16G16R16) {
            values[i] = static_cast<float>(ReadLittle(pixel + 2 * i, 2)) / 65535.0f;
        } else if (half) {
            values[i] = HalfToFloat(static_cast<uint16_t>(ReadLittle(pixel + 2 * i, 2)));
        } else {
            std::memcpy(&values[i], pixel + 4 * i, sizeof(float));
        }
    }
    // Channels are stored r, g, b, a from the low end.
    colour.r = values[0];
    if (channels > 1)
        colour.g = values[1];
    if (channels > 2) {
        colour.b = values[2];
        colour.a = values[3];
    }
    return colour;
}

void EncodePixel(D3DFORMAT format, const Rgba& colour, BYTE* pixel)
{
    if (const PackedLayout* layout = FindPacked(format)) {
        uint32_t raw = 0;
        if (layout->luminance) {
            float luminance = colour.r * 0.299f + colour.g * 0.587f + colour.b * 0.114f;
            raw |= Quantise(luminance, layout->rBits) << layout->rShift;
        } else {
            if (layout->rBits)
                raw |= Quantise(colour.r, layout->rBits) << layout->rShift;
            if (layout->gBits)
                raw |= Quantise(colour.g, layout->gBits) << layout->gShift;
            if (layout->bBits)
                raw |= Quantise(colour.b, layout->bBits) << layout->bShift;
        }
        // The sum of 24 keeps D3DFMT_G16R16 out, which also has 4 bytes and no alpha but uses all
        // 32 bits for colour.
        if (layout->aBits)
            raw |= Quantise(colour.a, layout->aBits) << layout->aShift;
        else if (layout->bytes == 4 && layout->rBits + layout->gBits + layout->bBits == 24)
            raw |= 0xFF000000u; // the unused byte of X8 formats reads as opaque
        WriteLittle(pixel, layout->bytes, raw);
        return;
    }
    bool half;
    UINT channels = FloatChannels(format, half);
    const float values[4] = {colour.r, colour.g, colour.b, colour.a};
    // Float formats take the value unclamped, whereas Quantise cuts it to 0..1.
    for (UINT i = 0; i < channels; ++i) {
        if (format == D3DFMT_A16B16G16R16) {
            WriteLittle(pixel + 2 * i, 2, Quantise(values[i], 16));
        } else if (half) {
            WriteLittle(pixel + 2 * i, 2, FloatToHalf(values[i]));
        } else {
            std::memcpy(pixel + 4 * i, &values[i], sizeof(float));
        }
    }
}

// Changes only the bits of the parts asked for, and the written bits do not depend on the old
// pixel. FillDepthStencil relies on both: it encodes into zeros and into ones and keeps the bits
// that differ.
void EncodeDepthStencil(D3DFORMAT format, bool writeDepth, float depth, bool writeStencil, DWORD stencil, BYTE* pixel)
{
    float z = Clamp01(depth);
    switch (format) {
    case D3DFMT_D16:
    case D3DFMT_D16_LOCKABLE:
        if (writeDepth)
            WriteLittle(pixel, 2, Quantise(z, 16));
        break;
    case D3DFMT_D15S1: {
        uint32_t raw = ReadLittle(pixel, 2);
        if (writeDepth)
            raw = (raw & 0x8000u) | Quantise(z, 15);
        if (writeStencil)
            raw = (raw & 0x7FFFu) | ((stencil & 1u) << 15);
        WriteLittle(pixel, 2, raw);
        break;
    }
    case D3DFMT_D32:
        // In double, 1.0 gives 4294967295.5, floored to 0xFFFFFFFF; a float would round up to
        // 2^32, which does not fit.
        if (writeDepth)
            WriteLittle(pixel, 4, static_cast<uint32_t>(std::floor(static_cast<double>(z) * 4294967295.0 + 0.5)));
        break;
    case D3DFMT_D32F_LOCKABLE:
        if (writeDepth)
            std::memcpy(pixel, &z, sizeof(float));
        break;
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D24FS8: {
        // Depth in the upper 24 bits, stencil in the low ones.
        uint32_t raw = ReadLittle(pixel, 4);
        if (writeDepth) {
            uint32_t value;
            if (format == D3DFMT_D24FS8) {
                uint32_t bits;
                std::memcpy(&bits, &z, sizeof(bits));
                value = bits >> 8;
            } else {
                value = Quantise(z, 24);
            }
            raw = (raw & 0xFFu) | (value << 8);
        }
        if (writeStencil) {
            // Bits outside the mask stay as they were; for D3DFMT_D24X8 the mask is 0 and a
            // stencil write changes nothing.
            uint32_t mask = format == D3DFMT_D24X4S4 ? 0x0Fu : (format == D3DFMT_D24X8 ? 0u : 0xFFu);
            raw = (raw & ~mask) | (stencil & mask);
        }
        WriteLittle(pixel, 4, raw);
        break;
    }
    default:
        break;
    }
}

} // namespace plat::d3d9
