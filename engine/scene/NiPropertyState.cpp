/*
 * Keeps one property pointer per type code in a fixed array indexed by that code. SetProperty
 * picks the slot from the property's own Type, and the typed getters read a fixed slot and cast
 * the result to its class. Copying a state shares the property objects instead of cloning them, so
 * a change made to a property shows in every state that holds it.
 */
#include "engine/scene/NiPropertyState.h"

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiDitherProperty.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiShadeProperty.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiWireframeProperty.h"
#include "engine/scene/NiZBufferProperty.h"

NiPropertyState::NiPropertyState() = default;

// The base is constructed afresh instead of being copied from kOther, so the new object's base
// state does not come from the source; only the slots do, through the assignment operator.
NiPropertyState::NiPropertyState(const NiPropertyState& kOther) : NiRefObject()
{
    *this = kOther;
}

NiPropertyState::~NiPropertyState() = default;

NiPropertyState& NiPropertyState::operator=(const NiPropertyState& kOther)
{
    // Empty slots are copied too, so this replaces the whole state and does not merge the two.
    for (int i = 0; i < NiProperty::MAX_TYPES; ++i)
        m_aspProps[i] = kOther.m_aspProps[i];
    return *this;
}

void NiPropertyState::SetProperty(NiProperty* pkProperty)
{
    if (!pkProperty)
        return;
    int iType = pkProperty->Type();
    // A type code outside the array is ignored without a sign to the caller. A property whose Type
    // is 3 goes into the MATERIAL slot and displaces the one that was there.
    if (iType >= 0 && iType < NiProperty::MAX_TYPES)
        m_aspProps[iType] = pkProperty;
}

void NiPropertyState::RemoveProperty(int iType)
{
    if (iType >= 0 && iType < NiProperty::MAX_TYPES)
        m_aspProps[iType] = nullptr;
}

void NiPropertyState::Reset()
{
    for (int i = 0; i < NiProperty::MAX_TYPES; ++i)
        m_aspProps[i] = nullptr;
}

NiProperty* NiPropertyState::GetProperty(int iType) const
{
    // The range check makes any int acceptable, including codes below zero; null therefore means
    // either an empty slot or an unknown code.
    return iType >= 0 && iType < NiProperty::MAX_TYPES ? m_aspProps[iType].Get() : nullptr;
}

// Each slot only ever holds a property of its own type.
NiAlphaProperty* NiPropertyState::GetAlpha() const
{
    // SetProperty files by type code and does not look at the class, so the cast is what ties the
    // slot to the class returned. The index is a constant within the array, so the getters need no
    // range check.
    return NiDynamicCast<NiAlphaProperty>(m_aspProps[NiProperty::ALPHA].Get());
}

NiDitherProperty* NiPropertyState::GetDither() const
{
    return NiDynamicCast<NiDitherProperty>(m_aspProps[NiProperty::DITHER].Get());
}

NiFogProperty* NiPropertyState::GetFog() const
{
    return NiDynamicCast<NiFogProperty>(m_aspProps[NiProperty::FOG].Get());
}

NiMaterialProperty* NiPropertyState::GetMaterial() const
{
    return NiDynamicCast<NiMaterialProperty>(m_aspProps[NiProperty::MATERIAL].Get());
}

NiShadeProperty* NiPropertyState::GetShade() const
{
    return NiDynamicCast<NiShadeProperty>(m_aspProps[NiProperty::SHADE].Get());
}

NiSpecularProperty* NiPropertyState::GetSpecular() const
{
    return NiDynamicCast<NiSpecularProperty>(m_aspProps[NiProperty::SPECULAR].Get());
}

NiStencilProperty* NiPropertyState::GetStencil() const
{
    return NiDynamicCast<NiStencilProperty>(m_aspProps[NiProperty::STENCIL].Get());
}

NiTexturingProperty* NiPropertyState::GetTexturing() const
{
    return NiDynamicCast<NiTexturingProperty>(m_aspProps[NiProperty::TEXTURING].Get());
}

NiVertexColorProperty* NiPropertyState::GetVertexColor() const
{
    return NiDynamicCast<NiVertexColorProperty>(m_aspProps[NiProperty::VERTEX_COLOR].Get());
}

NiWireframeProperty* NiPropertyState::GetWireframe() const
{
    return NiDynamicCast<NiWireframeProperty>(m_aspProps[NiProperty::WIREFRAME].Get());
}

NiZBufferProperty* NiPropertyState::GetZBuffer() const
{
    return NiDynamicCast<NiZBufferProperty>(m_aspProps[NiProperty::ZBUFFER].Get());
}

bool NiPropertyState::operator==(const NiPropertyState& kOther) const
{
    for (int i = 0; i < NiProperty::MAX_TYPES; ++i) {
        // Compares identity, not content: two separate property objects with equal values make the
        // states differ. Two empty slots match.
        if (m_aspProps[i] != kOther.m_aspProps[i].Get())
            return false;
    }
    return true;
}
