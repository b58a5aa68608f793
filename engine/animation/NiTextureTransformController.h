#pragma once
// Drives one component of the texture transform of one map of a texturing property (U or V
// translation, rotation, U or V scale); a map without a transform gets a default one first.
// Record: the float controller's, shader-map byte, map index, affected member; before
// 10.1.0.104 the link of old float data.

#include "engine/animation/NiFloatInterpController.h"
#include "engine/scene/NiTexturingProperty.h"

NI_DECLARE_HANDLE(NiTextureTransformController);

class NiTextureTransformController : public NiFloatInterpController
{
    NI_DECLARE_CLASS(NiTextureTransformController);

public:
    enum TransformMember : uint32_t
    {
        TT_TRANSLATE_U = 0,
        TT_TRANSLATE_V = 1,
        TT_ROTATE = 2,
        TT_SCALE_U = 3,
        TT_SCALE_V = 4
    };

    NiTextureTransformController();
    ~NiTextureTransformController() override;

    void SetMap(bool bShaderMap, unsigned int uiMapIndex);
    bool IsShaderMap() const { return m_bShaderMap; }
    unsigned int GetMapIndex() const { return m_uiMapIndex; }
    TransformMember GetAffectedMember() const { return m_eMember; }
    void SetAffectedMember(TransformMember eMember);
    // The driven map, looked up on the target once and kept; null when it is not there.
    NiTexturingProperty::Map* GetMap() const;

    void SetTarget(NiObjectNET* pkTarget) override;
    bool AcceptsTarget(NiObjectNET* pkTarget) const override;
    void ReadTargetValue(float& fValue) const override;
    const char* ControllerName() const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    void WriteTargetValue(float fValue) override;

private:
    mutable NiTexturingProperty::Map* m_pkMap;
    bool m_bShaderMap;
    unsigned int m_uiMapIndex;
    TransformMember m_eMember;
    mutable char m_acControllerID[50];
};
