#pragma once
// The client part that every client control carries as its second base, behind the kit part: the mouse
// behaviour part, the animation hook, the selectable part and the control's address. Code finds it on any
// control with KvUI_Base::Of; a kit-only control has none.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_OnMouseBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Selectable.h"

#include <gfc/GObject.h>

class GCtrl;

class KvUI_Base : public GInterface, public KvUI_OnMouseBase, public KvUI_AnimationClient, public KvUI_Selectable
{
public:
    KvUI_Base() = default;
    explicit KvUI_Base(int32_t iKind) { m_kGCD.m_iKind = iKind; }
    KvUI_Base(const KvUI_Base&) = default;
    KvUI_Base& operator=(const KvUI_Base&) = default;

    // The client part of a control, or null for a kit-only control.
    static KvUI_Base* Of(GObject* pkObject);

    // The mouse part's owner is the control; the selectable part keeps its own back link.
    using KvUI_OnMouseBase::GetOwner;
    using KvUI_OnMouseBase::SetOwner;

    KvUI_OnMouseBase& Mouse() { return *this; }
    const KvUI_OnMouseBase& Mouse() const { return *this; }
    KvUI_AnimationClient& Animation() { return *this; }
    KvUI_Selectable& Selectable() { return *this; }
    const KvUI_Selectable& Selectable() const { return *this; }
    GCD& GetGCD() { return m_kGCD; }
    const GCD& GetGCD() const { return m_kGCD; }
    void SetGCD(const GCD& kGCD) { m_kGCD = kGCD; }

private:
    GCD m_kGCD;
};

// In a class with a kit base and the client part: the interface's object operations go to the kit object.
#define KVUI_FORWARD_TO_KIT(Kit) \
    int32_t AddRef() override { return Kit::AddRef(); } \
    int32_t Release() override { return Kit::Release(); } \
    void* CastToClass(int32_t iClassId) override { return Kit::CastToClass(iClassId); } \
    int32_t GetClassId() const override { return ClassId(); } \
    int GetCountMode() const override { return IsCounted() ? 1 : 0; }

// A control's kit input goes to its mouse part first; what that leaves goes to the kit class.
#define KVUI_MOUSE_INPUT(Kit) \
    bool HandleInput(GInputMessage& kInput) override \
    { \
        return DispatchInput(this, kInput) || Kit::HandleInput(kInput); \
    }

// Sends a control a mouse leave, so that its hover and press end (controls do it when hidden).
void KvUI_SendMouseLeave(GCtrl* pkControl);
