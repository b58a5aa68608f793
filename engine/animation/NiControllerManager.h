/*
 * Gives a character one place that holds its sequences and drives the moves between them.
 * Sequences sit in a slot array with a name map beside it, and the transitions come in two sets,
 * one taking sequences and one taking names. A sequence that has been given an owner reads it back
 * while binding: the object palette turns tag names into scene objects, and the cumulative flag
 * decides how the accumulation root is blended. Pooled blend sequences are kept in an array of
 * their own, apart from the named ones.
 */
#pragma once
// The controller on a character's root that owns the character's sequences: it binds each new
// sequence to the character's scene graph (through its object palette), advances every active
// sequence once per update, and offers the transitions between them, by object or by name,
// including blends from the current pose through pooled temporary sequences.
//
// Record after the time controller's: cumulative byte, u32 sequence count and the sequence
// links, then (10.1.0.104 on) the object palette link.

#include "engine/animation/NiControllerSequence.h"
#include "engine/scene/NiDefaultAVObjectPalette.h"
#include "engine/system/NiArray.h"
#include "engine/system/NiHashMap.h"
#include "engine/system/NiTimeController.h"

NI_DECLARE_HANDLE(NiControllerManager);

class NiControllerManager : public NiTimeController
{
    NI_DECLARE_CLASS(NiControllerManager);

public:
    static constexpr const char* TEMP_BLEND_NAME = "__TempBlendSequence__";

    NiControllerManager();
    NiControllerManager(NiAVObject* pkTarget, bool bCumulative);
    ~NiControllerManager() override;

    // Ownership.
    bool AddSequence(NiControllerSequence* pkSequence, const NiSharedString& kName = NiSharedString(),
                     bool bBind = true);
    // The index is a position among the objects of the file, not among its sequences. The sequence
    // class's own loader yields null when that position is out of range or holds an object of
    // another class.
    NiControllerSequence* AddSequenceFromFile(const char* pcPath, unsigned int uiIndex,
                                              const NiSharedString& kName = NiSharedString());
    NiControllerSequence* AddSequenceFromStream(NiObjectStream& kStream, unsigned int uiIndex,
                                                const NiSharedString& kName = NiSharedString());
    bool AddAllSequencesFromFile(const char* pcPath);
    NiControllerSequencePtr RemoveSequence(const NiSharedString& kName);
    NiControllerSequencePtr RemoveSequence(NiControllerSequence* pkSequence);
    void RemoveAllSequences();
    NiControllerSequence* GetSequence(const NiSharedString& kName) const;
    unsigned int GetSequenceCount() const { return static_cast<unsigned int>(m_kSequences.GetSize()); }
    NiControllerSequence* GetSequenceAt(unsigned int ui) const { return m_kSequences.GetAt(ui); }
    // NiControllerSequence::BindToTargets returns at once, still answering true, while this is
    // null. The palette therefore has to exist before a sequence is bound, or the sequence stays
    // without controllers and blends.
    NiDefaultAVObjectPalette* GetObjectPalette() const { return m_spObjectPalette; }
    // Read while a sequence binds. When true, the accumulation root is kept out of the shared
    // multi-target controller and gets a blend interpolator of its own.
    bool GetCumulative() const { return m_bCumulative; }
    // Pooled sequences are counted here and not by GetSequenceCount(), because the two read
    // different arrays. Code that must reach both kinds has to walk both.
    unsigned int GetTempBlendPoolCount() const { return static_cast<unsigned int>(m_kTempBlendPool.GetSize()); }
    NiControllerSequence* GetTempBlendPoolAt(unsigned int ui) const { return m_kTempBlendPool.GetAt(ui); }
    void DeactivateAll(float fFadeTime);

    // Transitions by sequence.
    bool ActivateSequence(NiControllerSequence* pkSequence, uint8_t ucPriority, bool bRestart, float fWeight,
                          float fFadeInTime, NiControllerSequence* pkSyncPartner);
    // The sequence itself treats a fade time of zero or less as an immediate stop. With a positive
    // time it stays active, and in its blends, until an update reaches the end of the fade.
    bool DeactivateSequence(NiControllerSequence* pkSequence, float fFadeOutTime);
    bool CrossFade(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fDuration,
                   uint8_t ucPriority, bool bRestart, float fTargetWeight, NiControllerSequence* pkSyncPartner);
    bool StopCrossFade(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fFadeTime);
    bool StopBlend(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fFadeTime);
    bool StopPair(NiControllerSequence* pkA, NiControllerSequence* pkB, float fFadeTime);
    bool Blend(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fDuration,
               float fTargetHoldTime, uint8_t ucPriority, float fSourceWeight, float fTargetWeight,
               NiControllerSequence* pkSyncPartner);
    bool Blend(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fDuration, const char* pcKeyName,
               uint8_t ucPriority, float fSourceWeight, float fTargetWeight, NiControllerSequence* pkSyncPartner);
    bool Morph(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fDuration, uint8_t ucPriority,
               float fSourceWeight, float fTargetWeight);
    bool ActivateWeightedPair(NiControllerSequence* pkA, NiControllerSequence* pkB, float fWeight,
                              uint8_t ucPriority, float fFadeInTime);
    bool SetPairWeights(NiControllerSequence* pkA, NiControllerSequence* pkB, float fWeight);
    bool BlendFromPose(NiControllerSequence* pkTarget, float fTargetHoldTime, float fDuration, uint8_t ucPriority,
                       NiControllerSequence* pkFilter);
    bool BlendFromPose(NiControllerSequence* pkTarget, const char* pcKeyName, float fDuration, uint8_t ucPriority,
                       NiControllerSequence* pkFilter);

    // The same by name; an unknown name (an optional one included) answers false.
    bool ActivateSequence(const NiSharedString& kName, uint8_t ucPriority, bool bRestart, float fWeight,
                          float fFadeInTime, const NiSharedString& kSyncPartner = NiSharedString());
    bool DeactivateSequence(const NiSharedString& kName, float fFadeOutTime);
    bool CrossFade(const NiSharedString& kSource, const NiSharedString& kTarget, float fDuration, uint8_t ucPriority,
                   bool bRestart, float fTargetWeight, const NiSharedString& kSyncPartner = NiSharedString());
    bool Blend(const NiSharedString& kSource, const NiSharedString& kTarget, float fDuration, float fTargetHoldTime,
               uint8_t ucPriority, float fSourceWeight, float fTargetWeight,
               const NiSharedString& kSyncPartner = NiSharedString());
    bool Morph(const NiSharedString& kSource, const NiSharedString& kTarget, float fDuration, uint8_t ucPriority,
               float fSourceWeight, float fTargetWeight);
    bool BlendFromPose(const NiSharedString& kTarget, float fTargetHoldTime, float fDuration, uint8_t ucPriority,
                       const NiSharedString& kFilter = NiSharedString());

    // A temporary sequence holding the current pose of what the sequence animates.
    NiControllerSequence* GetTempBlendSequence(NiControllerSequence* pkSequence, NiControllerSequence* pkFilter);

    // Accumulation.
    NiAVObject* GetAccumRoot() const;
    void ClearCumulativeTransform();
    void SetCumulativeTransform(const NiPoint3& kTranslate, const NiQuaternion& kRotate, float fScale);

    // Start and Stop are empty, so calls made through a NiTimeController pointer change nothing.
    // Playback is controlled by activating and deactivating sequences instead.
    void Start(float) override {}
    void Stop() override {}
    void Update(float fTime) override;
    // Accepts the call and ignores it, so a manager cannot be moved to another object this way.
    // Sequences compare objects with the manager's target when they order controllers.
    void SetTarget(NiObjectNET*) override {}
    bool CheckTargetKind() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void CopyMembers(NiControllerManager* pkDest, NiCopyContext& kContext);
    void FixupCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void AfterLink(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;

private:
    // Owner, accumulation root name and a slot, without binding.
    bool StoreSequence(NiControllerSequence* pkSequence);
    // The class keyword in the return type also declares the interpolator's name, so this header
    // needs no include for it.
    class NiBlendAccumTransformInterpolator* GetAccumBlend() const;
    NiSharedString TargetName() const;

    // Counted pointers, so a sequence stays alive while it has a slot here even if nothing else
    // refers to it.
    NiArray<NiControllerSequencePtr, uint32_t> m_kSequences;
    // Holds a number for each name and no pointer, so an entry here does not keep a sequence
    // alive. It has to change together with m_kSequences.
    NiStringHashMap<unsigned int> m_kSequenceMap;
    bool m_bCumulative;
    // Kept out of m_kSequences, so GetSequenceAt() cannot return a pooled sequence.
    NiArray<NiControllerSequencePtr, uint32_t> m_kTempBlendPool;
    NiDefaultAVObjectPalettePtr m_spObjectPalette;
    unsigned int m_uiLoadedCount;
};
