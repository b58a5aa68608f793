#pragma once
// The name-to-object lookup of a scene graph, through which animation binds its targets by
// name. The palette holds plain pointers: the scene owns its objects.

#include "engine/scene/NiAVObject.h"

NI_DECLARE_HANDLE(NiAVObjectPalette);

class NiAVObjectPalette : public NiObject
{
    NI_DECLARE_CLASS(NiAVObjectPalette);

public:
    NiAVObjectPalette();
    ~NiAVObjectPalette() override;

    // The object of the name, or null.
    virtual NiAVObject* GetAVObject(const NiSharedString& kName) = 0;
    // Records the object under the name (null removes the name); false for the null name or
    // when no storage can be had.
    virtual bool SetAVObject(const NiSharedString& kName, NiAVObject* pkObject) = 0;
};
