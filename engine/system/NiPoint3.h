#pragma once
// A 3-vector of floats: positions, directions, normals. A plain value with public x, y, z
// and no virtual operations, so arrays of it are packed vertex data; default construction
// gives (0, 0, 0).

class NiMatrix3;

class NiPoint3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr NiPoint3() = default;
    constexpr NiPoint3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    // Component 0, 1 or 2 (x, y, z); any other index gives z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    const float& operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    NiPoint3 operator+(const NiPoint3& kOther) const { return NiPoint3(x + kOther.x, y + kOther.y, z + kOther.z); }
    NiPoint3 operator-(const NiPoint3& kOther) const { return NiPoint3(x - kOther.x, y - kOther.y, z - kOther.z); }
    NiPoint3 operator-() const { return NiPoint3(-x, -y, -z); }
    NiPoint3 operator*(float fScale) const { return NiPoint3(x * fScale, y * fScale, z * fScale); }
    NiPoint3 operator/(float fDivisor) const;
    // The dot product, as the engine writes it: a * b.
    float operator*(const NiPoint3& kOther) const { return Dot(kOther); }
    NiPoint3& operator+=(const NiPoint3& kOther)
    {
        x += kOther.x;
        y += kOther.y;
        z += kOther.z;
        return *this;
    }
    NiPoint3& operator-=(const NiPoint3& kOther)
    {
        x -= kOther.x;
        y -= kOther.y;
        z -= kOther.z;
        return *this;
    }
    NiPoint3& operator*=(float fScale)
    {
        x *= fScale;
        y *= fScale;
        z *= fScale;
        return *this;
    }
    NiPoint3& operator/=(float fDivisor);
    bool operator==(const NiPoint3& kOther) const { return x == kOther.x && y == kOther.y && z == kOther.z; }
    bool operator!=(const NiPoint3& kOther) const { return !(*this == kOther); }

    float Dot(const NiPoint3& kOther) const { return x * kOther.x + y * kOther.y + z * kOther.z; }
    NiPoint3 Cross(const NiPoint3& kOther) const;
    // The cross product scaled to unit length; the zero vector when its length is 1e-6 or less.
    NiPoint3 UnitCross(const NiPoint3& kOther) const;
    float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const;
    // Scales to unit length in place and returns the old length; a length of 1e-6 or less
    // gives the zero vector and returns 0.
    float Normalize();
    // The unit vector of this direction (zero by the same rule), leaving this one as it is.
    NiPoint3 UnitVector() const;

    // transpose(kMatrix) x kVector, the same as the row vector kVector times kMatrix.
    static NiPoint3 MultiplyTransposed(const NiMatrix3& kMatrix, const NiPoint3& kVector);
    // pkOut[k] += fWeight * pkIn[k] for k < uiCount.
    static void AddWeighted(NiPoint3* pkOut, float fWeight, const NiPoint3* pkIn, unsigned int uiCount);

    static const NiPoint3 ZERO;
    static const NiPoint3 UNIT_X;
    static const NiPoint3 UNIT_Y;
    static const NiPoint3 UNIT_Z;
    static const NiPoint3 UNIT_ALL;
    // The marker of a point that was never set: every component -FLT_MAX.
    static const NiPoint3 INVALID_POINT;
};

inline NiPoint3 operator*(float fScale, const NiPoint3& kPoint)
{
    return kPoint * fScale;
}

static_assert(sizeof(NiPoint3) == 12, "three packed floats, the layout of vertex arrays");
