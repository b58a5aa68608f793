#pragma once
// The base of the render properties that objects carry in their property lists. Each kind
// has a type code; a property state holds at most one property per code, and the renderer
// reads them by code.

#include "engine/system/NiObjectNET.h"

NI_DECLARE_HANDLE(NiProperty);

class NiProperty : public NiObjectNET
{
    NI_DECLARE_CLASS(NiProperty);

public:
    enum PropertyType
    {
        ALPHA = 0,
        DITHER = 1,
        FOG = 2,
        MATERIAL = 3,
        REND_SPEC = 4,
        SHADE = 5,
        SPECULAR = 6,
        STENCIL = 7,
        TEXTURING = 8,
        VERTEX_COLOR = 9,
        WIREFRAME = 10,
        ZBUFFER = 11,
        MAX_TYPES = 12
    };

    NiProperty();
    ~NiProperty() override;

    // The type code of the property's kind.
    virtual int Type() const = 0;
    // The update pass of the objects that carry the property: runs its controllers; a
    // property with derived values then refreshes them (the texturing property its texture
    // transforms).
    virtual void Update(float fTime);

    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiProperty* pkDest, NiCopyContext& kContext);
};
