#pragma once
// The base of the animation controllers: the link into the target's controller chain (an
// owning reference to the next controller, a plain pointer back to the target), the mapping
// of application time to the controller's scaled time (frequency, phase, key range and the
// three cycle types), the run state (active, start and last times), the update test, the
// stream record, copying and equality. Subclasses do the per-frame work in Update and say
// which targets they drive (CheckTargetKind).
//
// The scene graph calls Update from its update pass and OnTargetDraw when a geometry is
// prepared for drawing. The target-side steps that need the scene graph (marking geometry
// data volatile, walking properties and children) are virtuals of NiObjectNET.

#include "engine/system/NiObject.h"

#include <cstdint>

class NiObjectNET;

NI_DECLARE_HANDLE(NiTimeController);

// Steps 5-7 of the scaled time: the cycle of fScaled over the key range [fLo, fHi], clamped to
// it, reversed when playing backwards (an unset bound leaves fScaled uncycled).
float NiTimeControllerCycleTime(float fScaled, float fLo, float fHi, unsigned int uiCycle, bool bBackwards);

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
    // ForceUpdate: the next SkipUpdate does not skip (and clears the bit).
    static constexpr uint16_t FORCEUPDATE_MASK = 0x0080;
    static constexpr uint16_t DEFAULT_FLAGS = 0x004C;

    enum AnimType : uint16_t
    {
        APP_TIME = 0,
        APP_INIT = 1
    };
    enum CycleType : uint16_t
    {
        LOOP = 0,
        REVERSE = 1,
        CLAMP = 2
    };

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

    // Sets Active and forgets the last time; an APP_INIT controller also starts at fTime.
    virtual void Start(float fTime);
    // Clears Active and forgets the last time; an APP_INIT controller forgets its start.
    virtual void Stop();
    virtual void Update(float fTime) = 0;
    // Moves the controller into the target's chain (out of the old target's); a controller
    // that changes geometry data marks the new target's data volatile.
    virtual void SetTarget(NiObjectNET* pkTarget);
    // Whether the controller drives its target's local transform, or its vertex data; the
    // scene graph asks when it decides what an update must recompute and whether geometry
    // data can be kept static.
    virtual bool ChangesTransform() const { return false; }
    virtual bool ChangesGeometryData() const { return false; }
    // Application time to scaled time; accumulates the elapsed time step by step.
    virtual float ComputeScaledTime(float fTime);
    // Called for each controller of a geometry's chain when the geometry is drawn.
    virtual void OnTargetDraw() {}
    // A controller that answers false is left out of the saved chain.
    virtual bool IsSavable() const { return true; }
    // True when the target is set and of the class the controller drives.
    virtual bool CheckTargetKind() = 0;

    // True when the update at fTime is to be skipped (inactive, same application time, or
    // same scaled time with SkipUnchangedTime); every concrete Update asks first.
    bool SkipUpdate(float fTime);
    bool ShouldSkipUpdate(float fTime) { return SkipUpdate(fTime); }
    bool DontDoUpdate(float fTime) { return SkipUpdate(fTime); }

    // Start (Stop) every controller of the object, its properties and, for a node, its
    // children's subtrees.
    static void StartControllersInTree(NiObjectNET* pkObject, float fTime);
    static void StartControllersInTree(NiObjectNET* pkObject);
    static void StopControllersInTree(NiObjectNET* pkObject);
    // The first controller from pkFirst on (itself included) that is saved; null when none.
    static NiTimeController* FirstSavable(NiTimeController* pkFirst);

    AnimType GetAnimType() const { return static_cast<AnimType>(GetBits(ANIMTYPE_MASK, 0)); }
    void SetAnimType(AnimType eType);
    CycleType GetCycleType() const { return static_cast<CycleType>(GetBits(CYCLETYPE_MASK, 1)); }
    void SetCycleType(CycleType eType) { SetBits(eType, CYCLETYPE_MASK, 1); }
    bool GetActive() const { return GetBit(ACTIVE_MASK); }
    void SetActive(bool bActive) { SetBit(bActive, ACTIVE_MASK); }
    bool GetPlayBackwards() const { return GetBit(DIRECTION_MASK); }
    void SetPlayBackwards(bool bBackwards) { SetBit(bBackwards, DIRECTION_MASK); }
    bool GetManagerControlled() const { return GetBit(MANAGERCONTROLLED_MASK); }
    void SetManagerControlled(bool bManaged) { SetBit(bManaged, MANAGERCONTROLLED_MASK); }
    bool GetSkipUnchangedTime() const { return GetBit(SKIPUNCHANGED_MASK); }
    void SetSkipUnchangedTime(bool bSkip) { SetBit(bSkip, SKIPUNCHANGED_MASK); }
    bool GetForceUpdate() const { return GetBit(FORCEUPDATE_MASK); }
    void SetForceUpdate(bool bForce) { SetBit(bForce, FORCEUPDATE_MASK); }
    void SetBits(uint16_t usValue, uint16_t usMask, unsigned int uiShift)
    {
        m_usFlags = static_cast<uint16_t>((usValue << uiShift) | (m_usFlags & ~usMask));
    }
    uint16_t GetBits(uint16_t usMask, unsigned int uiShift) const
    {
        return static_cast<uint16_t>((m_usFlags & usMask) >> uiShift);
    }
    void SetBit(bool bValue, uint16_t usMask)
    {
        m_usFlags = static_cast<uint16_t>(bValue ? (m_usFlags | usMask) : (m_usFlags & ~usMask));
    }
    bool GetBit(uint16_t usMask) const { return (m_usFlags & usMask) != 0; }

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
    float GetStartTime() const { return m_fStartTime; }
    void SetStartTime(float fTime) { m_fStartTime = fTime; }
    float GetLastTime() const { return m_fLastTime; }
    float GetLastScaledTime() const { return m_fLastScaledTime; }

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
