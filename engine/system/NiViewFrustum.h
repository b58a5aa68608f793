#pragma once
// A camera's view volume: the left, right, top and bottom edges at unit distance (tangents of
// the half angles for a perspective view, plain extents for an orthographic one) and the near
// and far distances.

class NiViewFrustum
{
public:
    constexpr NiViewFrustum() = default;
    constexpr NiViewFrustum(float fLeft, float fRight, float fTop, float fBottom, float fNear, float fFar,
                            bool bOrtho = false)
        : m_fLeft(fLeft), m_fRight(fRight), m_fTop(fTop), m_fBottom(fBottom), m_fNear(fNear), m_fFar(fFar),
          m_bOrtho(bOrtho)
    {
    }

    float GetLeft() const { return m_fLeft; }
    float GetRight() const { return m_fRight; }
    float GetTop() const { return m_fTop; }
    float GetBottom() const { return m_fBottom; }
    float GetNear() const { return m_fNear; }
    float GetFar() const { return m_fFar; }
    bool GetOrthographic() const { return m_bOrtho; }

    void SetLeft(float fLeft) { m_fLeft = fLeft; }
    void SetRight(float fRight) { m_fRight = fRight; }
    void SetTop(float fTop) { m_fTop = fTop; }
    void SetBottom(float fBottom) { m_fBottom = fBottom; }
    void SetNear(float fNear) { m_fNear = fNear; }
    void SetFar(float fFar) { m_fFar = fFar; }
    void SetOrthographic(bool bOrtho) { m_bOrtho = bOrtho; }

    bool operator==(const NiViewFrustum& kOther) const = default;

    float m_fLeft = -0.5f;
    float m_fRight = 0.5f;
    float m_fTop = 0.5f;
    float m_fBottom = -0.5f;
    float m_fNear = 1.0f;
    float m_fFar = 2.0f;
    bool m_bOrtho = false;
};
