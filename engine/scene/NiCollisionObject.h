#pragma once
// The abstract base of the collision data a scene object may carry. It points back at its
// scene object (not counted: the scene object holds the collision object). The collision
// library supplies the concrete class.

#include "engine/system/NiObject.h"

class NiAVObject;

NI_DECLARE_HANDLE(NiCollisionObject);

class NiCollisionObject : public NiObject
{
    NI_DECLARE_CLASS(NiCollisionObject);

public:
    // Stores the scene object and, when the object's collision object is not this one,
    // makes it so.
    explicit NiCollisionObject(NiAVObject* pkSceneObject = nullptr);
    ~NiCollisionObject() override;

    NiAVObject* GetSceneObject() const { return m_pkSceneObject; }

    // The operations after NiObject's, in slot order.
    virtual void SetSceneObject(NiAVObject* pkSceneObject);
    // After each world-transform update of the scene object (and after its geometry data
    // was replaced).
    virtual bool UpdateWorldData() = 0;
    // Before UpdateWorldData when the scene object's geometry data is replaced.
    virtual void ModelDataChanged() = 0;
    // Collision data that files up to 5.0.0.18 kept inside the scene object's record: the
    // scene object, the old mode, whether a bounding volume follows in the stream.
    virtual void LoadOldAVObjectCollision(NiAVObject* pkSceneObject, unsigned int uiOldMode, bool bHasVolume,
                                          NiObjectStream& kStream);
    // Turns the combined mode of files before 10.0.1.6 into the current modes.
    virtual void ConvertOldModes(unsigned int uiFileVersion, unsigned int uiUnused = 0);

    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    // Drops the link to a scene object the file names that does not hold this collision
    // object (nothing would clear it when that object goes; old files hold such orphans).
    void AfterLink(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // Both with a scene object or both without.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    // The copy's scene object becomes the copy of this one's, when there is one.
    void FixupCopy(NiCopyContext& kContext) override;

    void CopyMembers(NiCollisionObject* pkDest, NiCopyContext& kContext);

protected:
    friend class NiAVObject;

    // The member lines of the debug text.
    virtual void AppendMemberStrings(NiStringArray& kStrings) const;

    NiAVObject* m_pkSceneObject;
};
