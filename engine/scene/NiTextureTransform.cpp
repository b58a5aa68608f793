/*
 * Keeps the parts of a 2D texture-coordinate transform and builds the 3 x 3 matrix from them on
 * demand. The setters store a value and raise the changed flag, and the matrix stays as it was
 * until UpdateTransform runs. Several changes between two updates therefore cost one rebuild.
 */
#include "engine/scene/NiTextureTransform.h"

#include "engine/system/NiObjectStream.h"

#include <cmath>

NiTextureTransform::NiTextureTransform(const NiPoint2& kTranslate, float fRotate, const NiPoint2& kScale,
                                       const NiPoint2& kCenter, uint32_t uiMethod)
    : m_kTranslate(kTranslate), m_fRotate(fRotate), m_kScale(kScale), m_kCenter(kCenter), m_ucChanged(1),
      m_uiMethod(uiMethod)
{
    // Works because the initialiser list sets the changed flag to 1; with 0 the call would return
    // without building the matrix.
    UpdateTransform();
}

void NiTextureTransform::SetTranslate(const NiPoint2& kTranslate)
{
    if (kTranslate != m_kTranslate) {
        m_kTranslate = kTranslate;
        MarkChanged();
    }
}

void NiTextureTransform::SetRotate(float fRotate)
{
    if (fRotate != m_fRotate) {
        m_fRotate = fRotate;
        MarkChanged();
    }
}

void NiTextureTransform::SetScale(const NiPoint2& kScale)
{
    if (kScale != m_kScale) {
        m_kScale = kScale;
        MarkChanged();
    }
}

void NiTextureTransform::SetCenter(const NiPoint2& kCenter)
{
    if (kCenter != m_kCenter) {
        m_kCenter = kCenter;
        MarkChanged();
    }
}

void NiTextureTransform::SetTransformMethod(uint32_t uiMethod)
{
    if (uiMethod != m_uiMethod) {
        m_uiMethod = uiMethod;
        MarkChanged();
    }
}

// Rotation 0, scale (2, 2), centre (0.5, 0.5) and no translation give f00 = f11 = 2 and f02 = f12
// = 0.5 - 1 = -0.5, so u = 0 maps to -0.5, u = 1 to 1.5, and the centre stays at 0.5.
void NiTextureTransform::UpdateTransform()
{
    if (!m_ucChanged)
        return;
    float fCos = std::cos(m_fRotate);
    float fSin = std::sin(m_fRotate);
    float f00 = fCos * m_kScale.x, f01 = -fSin * m_kScale.y;
    float f10 = fSin * m_kScale.x, f11 = fCos * m_kScale.y;
    float f02 = m_kCenter.x + m_kTranslate.x - (f00 * m_kCenter.x + f01 * m_kCenter.y);
    float f12 = m_kCenter.y + m_kTranslate.y - (f10 * m_kCenter.x + f11 * m_kCenter.y);
    m_kMatrix = NiMatrix3(f00, f01, f02, f10, f11, f12, 0.0f, 0.0f, 1.0f);
    m_ucChanged = 0;
}

bool NiTextureTransform::operator==(const NiTextureTransform& kOther) const
{
    return m_kTranslate == kOther.m_kTranslate && m_fRotate == kOther.m_fRotate && m_kScale == kOther.m_kScale &&
           m_kCenter == kOther.m_kCenter && m_uiMethod == kOther.m_uiMethod;
}

void NiTextureTransform::LoadBinary(NiObjectStream& kStream)
{
    kStream.Read(m_kTranslate.x);
    kStream.Read(m_kTranslate.y);
    kStream.Read(m_fRotate);
    kStream.Read(m_kScale.x);
    kStream.Read(m_kScale.y);
    kStream.Read(m_kCenter.x);
    kStream.Read(m_kCenter.y);
    kStream.Read(m_uiMethod);
    // The reads above bypass the setters, so the flag has to be raised by hand or UpdateTransform
    // would keep the old matrix.
    MarkChanged();
    UpdateTransform();
}

void NiTextureTransform::SaveBinary(NiObjectStream& kStream) const
{
    kStream.Write(m_kTranslate.x);
    kStream.Write(m_kTranslate.y);
    kStream.Write(m_fRotate);
    kStream.Write(m_kScale.x);
    kStream.Write(m_kScale.y);
    kStream.Write(m_kCenter.x);
    kStream.Write(m_kCenter.y);
    kStream.Write(m_uiMethod);
}
