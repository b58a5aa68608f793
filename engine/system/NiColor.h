/*
 * Provides three- and four-component colour values whose operators treat the components
 * independently and leave the range unchecked. Going from NiColor to NiColorA takes an explicit
 * constructor that supplies the alpha, and GetRGB goes back by dropping it.
 */
#pragma once
// RGB and RGBA colours of floats (usually 0..1). Plain values with public r, g, b (and a);
// default construction gives black (alpha 0 for NiColorA).

class NiColor
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    constexpr NiColor() = default;
    constexpr NiColor(float fR, float fG, float fB) : r(fR), g(fG), b(fB) {}

    NiColor operator+(const NiColor& kOther) const { return NiColor(r + kOther.r, g + kOther.g, b + kOther.b); }
    // Components can become negative, since nothing is clamped at 0.
    NiColor operator-(const NiColor& kOther) const { return NiColor(r - kOther.r, g - kOther.g, b - kOther.b); }
    NiColor operator*(float fScale) const { return NiColor(r * fScale, g * fScale, b * fScale); }
    // Component by component.
    NiColor operator*(const NiColor& kOther) const { return NiColor(r * kOther.r, g * kOther.g, b * kOther.b); }
    NiColor& operator+=(const NiColor& kOther);
    NiColor& operator*=(float fScale);
    // Exact float comparison, so colours that went through different arithmetic may differ in the
    // last bit.
    bool operator==(const NiColor& kOther) const { return r == kOther.r && g == kOther.g && b == kOther.b; }
    bool operator!=(const NiColor& kOther) const { return !(*this == kOther); }

    static const NiColor BLACK;
    static const NiColor WHITE;
};

// Lets the scale stand on the left, as in 0.5f * kColor, with the same result as the member
// operator.
inline NiColor operator*(float fScale, const NiColor& kColor)
{
    return kColor * fScale;
}

// Alpha takes part in the arithmetic as an ordinary fourth component; no operator here blends by
// it.
class NiColorA
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr NiColorA() = default;
    constexpr NiColorA(float fR, float fG, float fB, float fA) : r(fR), g(fG), b(fB), a(fA) {}
    // A colour with the given alpha (opaque unless said otherwise).
    constexpr explicit NiColorA(const NiColor& kColor, float fA = 1.0f) : r(kColor.r), g(kColor.g), b(kColor.b), a(fA)
    {
    }

    NiColorA operator+(const NiColorA& kOther) const;
    NiColorA operator-(const NiColorA& kOther) const;
    // Alpha is scaled too, so half of opaque white is (0.5, 0.5, 0.5, 0.5). To dim a colour and
    // keep its alpha, scale the RGB part and rebuild it with the old alpha.
    NiColorA operator*(float fScale) const { return NiColorA(r * fScale, g * fScale, b * fScale, a * fScale); }
    // Component by component.
    NiColorA operator*(const NiColorA& kOther) const;
    NiColorA& operator+=(const NiColorA& kOther);
    NiColorA& operator*=(float fScale);
    bool operator==(const NiColorA& kOther) const;
    bool operator!=(const NiColorA& kOther) const { return !(*this == kOther); }

    // The components are returned as stored, not multiplied by alpha.
    NiColor GetRGB() const { return NiColor(r, g, b); }

    // Opaque black and white.
    static const NiColorA BLACK;
    static const NiColorA WHITE;
};

inline NiColorA operator*(float fScale, const NiColorA& kColor)
{
    return kColor * fScale;
}

// Adding a member or a virtual function would change these sizes and stop the build, which
// protects code that relies on the packed layout.
static_assert(sizeof(NiColor) == 12, "three packed floats");
static_assert(sizeof(NiColorA) == 16, "four packed floats, r g b a");
