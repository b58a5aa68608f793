#pragma once
// The base of the animation controllers, as far as the object model needs it: the link into
// the target's controller chain (an owning reference to the next controller, a plain pointer
// back to the target), the shared fields, the stream record, copying and equality. The
// controller operations after NiObject's (start, stop, update, the scaled time, ...) belong
// to the animation library and are added here in slot order.

#include "engine/system/NiObject.h"

#include <cstdint>

class NiObjectNET;

NI_DECLARE_HANDLE(NiTimeController);

class NiTimeController : public NiObject
{
    NI_DECLARE_CLASS(NiTimeController);

public:
    // Bits of the flags word.
    static constexpr uint16_t ANIMTYPE_MASK = 0x0001;
    static constexpr uint16_t CYCLETYPE_MASK = 0x0006;
    static constexpr uint16_t ACTIVE_MASK = 0x0008;
    static constexpr uint16_t DIRECTION_MASK = 0x0010;
    static constexpr uint16_t MANAGERCONTROLLED_MASK = 0x0020;
    static constexpr uint16_t SKIPUNCHANGED_MASK = 0x0040;
    static constexpr uint16_t FORCEUPDATE_MASK = 0x0080;
    static constexpr uint16_t DEFAULT_FLAGS = 0x004C;

    NiTimeController();
    ~NiTimeController() override;

    // The class is abstract: subclasses allocate their copy and call CopyMembers.
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

    void CopyMembers(NiTimeController* pkDest, NiCopyContext& kContext);

    // Whether the controller drives its target's local transform, or its vertex data; the
    // scene graph asks when it decides what an update must recompute and whether geometry
    // data can be kept static.
    virtual bool ChangesTransform() const { return false; }
    virtual bool ChangesGeometryData() const { return false; }

    NiTimeController* GetNext() const { return m_spNextController; }
    void SetNext(NiTimeController* pkNext) { m_spNextController = pkNext; }
    NiObjectNET* GetTarget() const { return m_pkTarget; }
    // Controllers from pkFirst to the end of its chain.
    static unsigned int GetChainLength(const NiTimeController* pkFirst);

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    float GetFrequency() const { return m_fFrequency; }
    void SetFrequency(float fFrequency) { m_fFrequency = fFrequency; }
    float GetPhase() const { return m_fPhase; }
    void SetPhase(float fPhase) { m_fPhase = fPhase; }
    float GetLoKeyTime() const { return m_fLoKeyTime; }
    void SetLoKeyTime(float fTime) { m_fLoKeyTime = fTime; }
    float GetHiKeyTime() const { return m_fHiKeyTime; }
    void SetHiKeyTime(float fTime) { m_fHiKeyTime = fTime; }

protected:
    uint16_t m_usFlags;
    float m_fFrequency;
    float m_fPhase;
    float m_fLoKeyTime;
    float m_fHiKeyTime;
    float m_fStartTime;
    float m_fLastTime;
    float m_fAccumTime;
    float m_fLastScaledTime;
    NiObjectNET* m_pkTarget;
    NiTimeControllerPtr m_spNextController;
};
