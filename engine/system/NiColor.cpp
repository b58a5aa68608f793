/*
 * Defines the shared colour constants and the colour operators kept out of line. Results are not
 * clamped, so sums can exceed 1 and differences can fall below 0.
 */
#include "engine/system/NiColor.h"

// The constructors are constexpr and the arguments constant, so these values are ready before any
// dynamic initialisation runs.
const NiColor NiColor::BLACK(0.0f, 0.0f, 0.0f);
const NiColor NiColor::WHITE(1.0f, 1.0f, 1.0f);
const NiColorA NiColorA::BLACK(0.0f, 0.0f, 0.0f, 1.0f);
const NiColorA NiColorA::WHITE(1.0f, 1.0f, 1.0f, 1.0f);

NiColor& NiColor::operator+=(const NiColor& kOther)
{
    r += kOther.r;
    g += kOther.g;
    b += kOther.b;
    return *this;
}

NiColor& NiColor::operator*=(float fScale)
{
    r *= fScale;
    g *= fScale;
    b *= fScale;
    return *this;
}

NiColorA NiColorA::operator+(const NiColorA& kOther) const
{
    // Alpha is added like the other components: two opaque colours give alpha 2.
    return NiColorA(r + kOther.r, g + kOther.g, b + kOther.b, a + kOther.a);
}

NiColorA NiColorA::operator-(const NiColorA& kOther) const
{
    return NiColorA(r - kOther.r, g - kOther.g, b - kOther.b, a - kOther.a);
}

NiColorA NiColorA::operator*(const NiColorA& kOther) const
{
    return NiColorA(r * kOther.r, g * kOther.g, b * kOther.b, a * kOther.a);
}

NiColorA& NiColorA::operator+=(const NiColorA& kOther)
{
    r += kOther.r;
    g += kOther.g;
    b += kOther.b;
    a += kOther.a;
    return *this;
}

NiColorA& NiColorA::operator*=(float fScale)
{
    r *= fScale;
    g *= fScale;
    b *= fScale;
    a *= fScale;
    return *this;
}

bool NiColorA::operator==(const NiColorA& kOther) const
{
    // Compares exactly, without tolerance; a NaN component makes a colour unequal even to itself.
    return r == kOther.r && g == kOther.g && b == kOther.b && a == kOther.a;
}
