#pragma once
// The property state of a geometry: one property per property type code (null where the
// object and its ancestors have none of that type). Made empty; setting a property replaces
// the one of its type. The renderer reads it while it draws the geometry.

#include "engine/scene/NiProperty.h"
#include "engine/system/NiRefObject.h"

class NiAlphaProperty;
class NiDitherProperty;
class NiFogProperty;
class NiMaterialProperty;
class NiShadeProperty;
class NiSpecularProperty;
class NiStencilProperty;
class NiTexturingProperty;
class NiVertexColorProperty;
class NiWireframeProperty;
class NiZBufferProperty;

class NiPropertyState : public NiRefObject
{
public:
    NiPropertyState();
    NiPropertyState(const NiPropertyState& kOther);
    ~NiPropertyState() override;
    NiPropertyState& operator=(const NiPropertyState& kOther);

    // Stores the property in the slot of its type; null is ignored.
    void SetProperty(NiProperty* pkProperty);
    // Empties one slot (no effect for a code out of range).
    void RemoveProperty(int iType);
    void Reset();
    // Null when the slot is empty or the code out of range.
    NiProperty* GetProperty(int iType) const;
    NiProperty* operator[](int iType) const { return GetProperty(iType); }

    NiAlphaProperty* GetAlpha() const;
    NiDitherProperty* GetDither() const;
    NiFogProperty* GetFog() const;
    NiMaterialProperty* GetMaterial() const;
    NiProperty* GetRendererSpecific() const { return GetProperty(NiProperty::REND_SPEC); }
    NiShadeProperty* GetShade() const;
    NiSpecularProperty* GetSpecular() const;
    NiStencilProperty* GetStencil() const;
    NiTexturingProperty* GetTexturing() const;
    NiVertexColorProperty* GetVertexColor() const;
    NiWireframeProperty* GetWireframe() const;
    NiZBufferProperty* GetZBuffer() const;

    // Every slot holds the same property (or both are empty).
    bool operator==(const NiPropertyState& kOther) const;
    bool operator!=(const NiPropertyState& kOther) const { return !(*this == kOther); }

private:
    NiPropertyPtr m_aspProps[NiProperty::MAX_TYPES];
};

// The name some callers use for it.
typedef NiPropertyState NiPropertySet;
