#pragma once
// A 2-vector of floats (texture coordinates, screen positions). A plain value: public
// components, no virtual operations; default construction gives (0, 0).

class NiPoint2
{
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr NiPoint2() = default;
    constexpr NiPoint2(float fX, float fY) : x(fX), y(fY) {}

    NiPoint2 operator+(const NiPoint2& kOther) const { return NiPoint2(x + kOther.x, y + kOther.y); }
    NiPoint2 operator-(const NiPoint2& kOther) const { return NiPoint2(x - kOther.x, y - kOther.y); }
    NiPoint2 operator-() const { return NiPoint2(-x, -y); }
    NiPoint2 operator*(float fScale) const { return NiPoint2(x * fScale, y * fScale); }
    NiPoint2 operator/(float fDivisor) const { return NiPoint2(x / fDivisor, y / fDivisor); }
    NiPoint2& operator+=(const NiPoint2& kOther);
    NiPoint2& operator-=(const NiPoint2& kOther);
    NiPoint2& operator*=(float fScale);
    bool operator==(const NiPoint2& kOther) const { return x == kOther.x && y == kOther.y; }
    bool operator!=(const NiPoint2& kOther) const { return !(*this == kOther); }

    float Dot(const NiPoint2& kOther) const { return x * kOther.x + y * kOther.y; }
    float SqrLength() const { return x * x + y * y; }
    float Length() const;
    // Scales to unit length and returns the old length; a length of 1e-6 or less gives
    // the zero vector and returns 0.
    float Normalize();

    static const NiPoint2 ZERO;
    static const NiPoint2 UNIT_X;
    static const NiPoint2 UNIT_Y;
};

inline NiPoint2 operator*(float fScale, const NiPoint2& kPoint)
{
    return kPoint * fScale;
}

static_assert(sizeof(NiPoint2) == 8, "two packed floats");
