#pragma once
// The client part that every client control carries as its second base, behind the kit part: the animation
// hook, the selectable part and the control's address. Code finds it on any control with KvUI_Base::Of; a
// kit-only control has none. The mouse behaviour part joins it with the client's controls.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Selectable.h"

#include <gfc/GObject.h>

class GCtrl;

class KvUI_Base : public GInterface
{
public:
    KvUI_Base() = default;
    explicit KvUI_Base(int32_t iKind) { m_kGCD.m_iKind = iKind; }
    KvUI_Base(const KvUI_Base&) = default;
    KvUI_Base& operator=(const KvUI_Base&) = default;

    static KvUI_Base* Of(GObject* pkObject);

    KvUI_AnimationClient& Animation() { return m_kAnimation; }
    KvUI_Selectable& Selectable() { return m_kSelectable; }
    const KvUI_Selectable& Selectable() const { return m_kSelectable; }
    GCD& GetGCD() { return m_kGCD; }
    const GCD& GetGCD() const { return m_kGCD; }
    void SetGCD(const GCD& kGCD) { m_kGCD = kGCD; }

private:
    KvUI_AnimationClient m_kAnimation;
    KvUI_Selectable m_kSelectable;
    GCD m_kGCD;
};

// In a class with a kit base and the client part: the interface's object operations go to the kit object.
#define KVUI_FORWARD_TO_KIT(Kit) \
    int32_t AddRef() override { return Kit::AddRef(); } \
    int32_t Release() override { return Kit::Release(); } \
    void* CastToClass(int32_t iClassId) override { return Kit::CastToClass(iClassId); } \
    int32_t GetClassId() const override { return ClassId(); } \
    int GetCountMode() const override { return IsCounted() ? 1 : 0; }
