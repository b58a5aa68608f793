#pragma once
// One named animation of one character: bindings that pair an interpolator with the controller
// that applies it (and the blend interpolator of that controller that mixes all sequences),
// text keys, a cycle type, a frequency and a key-time range. While active, each update feeds
// the sequence's weight, ease factor and local time into its bindings' blend entries.
//
// Times: the caller's time plus the time offset is the input time; MapTime turns it into
// sequence time (scaled by the frequency, wrapped for LOOP, clamped to the key range).
// The weight, ease factor and time reach the blend entries through the sequence's feed, which
// each entry it adds reads; an update writes the feed alone.
//
// Record (current form): name, binding count, grow-by, per binding interpolator link,
// controller link and five tag strings, then weight, text-key link, cycle type, frequency,
// begin and end key times, manager link and accumulation root name. Older files keep the
// tags inline or as offsets into a string palette, or hold only object names and controllers.

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/animation/NiBlendItemFeed.h"
#include "engine/animation/NiInterpController.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/system/NiArray.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiSharedString.h"

#include <cfloat>
#include <cstdint>

class NiAVObject;
class NiControllerManager;
class NiSequence;

NI_DECLARE_HANDLE(NiTextKeyMatcher);

// Accepts the text keys whose text is its own (interned texts: the same handle).
class NiTextKeyMatcher : public NiRefObject
{
public:
    explicit NiTextKeyMatcher(const NiSharedString& kText) : m_kText(kText) {}
    ~NiTextKeyMatcher() override = default;

    virtual bool IsKeyMatch(const NiSharedString& kKeyText);

    const NiSharedString& GetText() const { return m_kText; }
    const NiSharedString& GetLastMatch() const { return m_kLastMatch; }

protected:
    NiSharedString m_kLastMatch;
    NiSharedString m_kText;
};

NI_DECLARE_HANDLE(NiControllerSequence);

class NiControllerSequence : public NiObject
{
    NI_DECLARE_CLASS(NiControllerSequence);

public:
    enum SequenceState : uint32_t
    {
        SEQ_INACTIVE = 0,
        SEQ_RUNNING = 1,
        SEQ_FADE_IN = 2,
        SEQ_FADE_OUT = 3,
        SEQ_BLEND_OUT = 4,
        SEQ_BLEND_IN = 5,
        SEQ_MORPH_OUT = 6,
    };

    class Binding
    {
    public:
        NiInterpolatorPtr m_spInterpolator;
        NiInterpControllerPtr m_spController;
        NiBlendInterpolator* m_pkBlendInterp = nullptr;
        uint8_t m_ucBlendIndex = NiBlendInterpolator::INVALID_INDEX;
    };

    class BindingTag
    {
    public:
        void Clear();
        bool operator==(const BindingTag& kOther) const;

        NiSharedString m_kObjectName;
        NiSharedString m_kPropertyType;
        NiSharedString m_kControllerType;
        NiSharedString m_kControllerID;
        NiSharedString m_kInterpolatorID;
    };

    NiControllerSequence();
    NiControllerSequence(const NiSharedString& kName, unsigned int uiBindingCount, unsigned int uiGrowBy);
    ~NiControllerSequence() override;

    // Properties.
    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }
    unsigned int GetBindingCount() const { return m_uiBindingCount; }
    unsigned int GetBindingGrowBy() const { return m_uiBindingGrowBy; }
    const Binding& GetBindingAt(unsigned int ui) const { return m_pkBindings[ui]; }
    const BindingTag& GetBindingTagAt(unsigned int ui) const { return m_pkBindingTags[ui]; }
    float GetWeight() const { return m_fWeight; }
    void SetWeight(float fWeight) { m_fWeight = fWeight < 0.0f ? 0.0f : fWeight; }
    NiTextKeyExtraData* GetTextKeys() const { return m_spTextKeys; }
    void SetTextKeys(NiTextKeyExtraData* pkKeys) { m_spTextKeys = pkKeys; }
    uint32_t GetCycleType() const { return m_eCycleType; }
    // LOOP or CLAMP; anything else is refused and changes nothing.
    bool SetCycleType(uint32_t eCycleType);
    float GetFrequency() const { return m_fFrequency; }
    void SetFrequency(float fFrequency) { m_fFrequency = fFrequency; }
    float GetBeginKeyTime() const { return m_fBeginKeyTime; }
    void SetBeginKeyTime(float fTime) { m_fBeginKeyTime = fTime; }
    float GetEndKeyTime() const { return m_fEndKeyTime; }
    void SetEndKeyTime(float fTime) { m_fEndKeyTime = fTime; }
    float GetLastTime() const { return m_fLastTime; }
    float GetLastScaledTime() const { return m_fLastScaledTime; }
    float GetLastSequenceTime() const { return m_fLastSequenceTime; }
    NiControllerManager* GetOwner() const { return m_pkOwner; }
    // False when a manager is given and the sequence already has one.
    bool SetOwner(NiControllerManager* pkOwner);
    SequenceState GetState() const { return m_eState; }
    float GetTimeOffset() const { return m_fTimeOffset; }
    void ResetTimeOffset() { m_fTimeOffset = -FLT_MAX; }
    float GetFadeStart() const { return m_fFadeStart; }
    float GetEndTime() const { return m_fFadeEnd; }
    float GetHoldTime() const { return m_fHoldTime; }
    NiControllerSequence* GetSyncPartner() const { return m_pkSyncPartner; }
    const NiSharedString& GetAccumRootName() const { return m_kAccumRootName; }
    void SetAccumRootName(const NiSharedString& kName) { m_kAccumRootName = kName; }
    NiAVObject* GetAccumRoot() const { return m_pkAccumRoot; }
    float GetLengthInSeconds() const { return m_fEndKeyTime / m_fFrequency; }
    float SequenceTimeToSeconds(float fTime) const { return fTime / m_fFrequency; }
    float SecondsToSequenceTime(float fSeconds) const { return fSeconds * m_fFrequency; }

    // Slots.
    // The first slot without an interpolator takes it (the arrays grow when full); -1 when
    // there is none.
    int AddBinding(NiInterpolator* pkInterpolator, const BindingTag& kTag);
    int AddBinding(NiInterpolator* pkInterpolator, const NiSharedString& kObjectName,
                   const NiSharedString& kPropertyType, const NiSharedString& kControllerType,
                   const NiSharedString& kControllerID, const NiSharedString& kInterpolatorID);
    NiInterpolatorPtr RemoveBinding(unsigned int uiIndex);
    void SetInterpolatorAt(NiInterpolator* pkInterpolator, unsigned int uiIndex);
    NiInterpController* GetControllerAt(unsigned int uiIndex) const;
    void SetControllerAt(NiInterpController* pkController, unsigned int uiIndex);
    // The blend interpolator that mixes the slot with other sequences, as binding finds it.
    void SetBlendInterpolatorAt(NiBlendInterpolator* pkBlend, unsigned int uiIndex);
    void ReleaseBindings();
    // Exactly n slots, keeping the first min(old, n).
    bool SetBindingCount(unsigned int uiCount);
    bool GrowBindings();

    // Binding to a character (the owner's target) and adding from controllers.
    bool BindToTargets(NiAVObject* pkRoot);
    // The target string is the object name, or name, "PROP" and property class on three lines.
    bool AddInterpController(const char* pcTargetString, NiInterpController* pkController);
    // A new text from NiAllocBytes that the caller frees; null for an empty slot.
    char* GetTargetString(unsigned int uiIndex) const;
    // Fills the target with pose interpolators on the blends this sequence is bound to.
    void CapturePose(NiControllerSequence* pkTarget, NiControllerSequence* pkFilter);

    // Loading. Files before 5.0.0.0 hold older sequence records, converted on the way.
    // A sequence of files before 5.0.0.0 as a controller sequence.
    static NiControllerSequencePtr ConvertFromOldSequence(NiSequence* pkOld);
    static NiControllerSequencePtr LoadFromStream(NiObjectStream& kStream, unsigned int uiIndex);
    static bool LoadAllFromStream(NiObjectStream& kStream, NiArray<NiControllerSequencePtr, uint32_t>& kSequences);
    static NiControllerSequencePtr LoadFromFile(const char* pcPath, unsigned int uiIndex);
    static bool LoadAllFromFile(const char* pcPath, NiArray<NiControllerSequencePtr, uint32_t>& kSequences);

    // Playing.
    bool Activate(uint8_t ucPriority, bool bRestart, float fWeight, float fFadeInTime,
                  NiControllerSequence* pkSyncPartner, bool bAsBlendTarget);
    bool Deactivate(float fFadeOutTime, bool bAsBlendSource);
    bool BlendInto(NiControllerSequence* pkTarget, float fDuration, float fTargetHoldTime, uint8_t ucPriority,
                   float fSourceWeight, float fTargetWeight, NiControllerSequence* pkTargetSyncPartner);
    bool BlendIntoAtKey(NiControllerSequence* pkTarget, float fDuration, const char* pcKeyName, uint8_t ucPriority,
                        float fSourceWeight, float fTargetWeight, NiControllerSequence* pkTargetSyncPartner);
    bool MorphInto(NiControllerSequence* pkTarget, float fDuration, uint8_t ucPriority, float fSourceWeight,
                   float fTargetWeight);
    bool CanSyncTo(NiControllerSequence* pkOther) const;
    void Update(float fTime, bool bApplyToBlends);
    float MapTime(float fInputTime, bool bStore);
    // This sequence's time matching the other's input time through their "morph:" keys.
    float MorphSyncTime(NiControllerSequence* pkOther, float fOtherInputTime);

    // Text keys.
    float FindKeyTime(const char* pcName) const;
    float FindKeyTime(NiTextKeyMatcher* pkMatcher) const;
    float FindKeyTimeInSeconds(const char* pcName) const;
    float TimeOfNextKey(NiTextKeyMatcher* pkMatcher, float fTime);
    float TimeOfNextKey(const char* pcName, float fTime);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void CopyMembers(NiControllerSequence* pkDest, NiCopyContext& kContext);
    void FixupCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void AfterLink(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    static bool IsMorphKey(const NiSharedString& kText);
    bool HasMatchingMorphKeys(const NiControllerSequence* pkOther) const;
    // Whether this sequence is the partner's partner or anywhere along the chain after it.
    bool IsInSyncChainOf(const NiControllerSequence* pkPartner) const;
    bool BindTransformsToMultiTarget(NiAVObject* pkRoot, class NiDefaultAVObjectPalette* pkPalette);
    void SortBindings();
    // Moves the controller directly behind the owner in the chain of the owner's target.
    void LinkBehindOwner(NiObjectNET* pkObject, NiTimeController* pkController);
    void AttachToBlends(uint8_t ucPriority);
    void DetachFromBlends();
    void FreeArrays();
    bool Reallocate(unsigned int uiCount);

    NiSharedString m_kName;
    unsigned int m_uiBindingCount;
    unsigned int m_uiBindingGrowBy;
    Binding* m_pkBindings;
    BindingTag* m_pkBindingTags;
    float m_fWeight;
    NiTextKeyExtraDataPtr m_spTextKeys;
    uint32_t m_eCycleType;
    float m_fFrequency;
    float m_fBeginKeyTime;
    float m_fEndKeyTime;
    float m_fLastTime;
    float m_fLastScaledTime;
    float m_fLastSequenceTime;
    NiControllerManager* m_pkOwner;
    SequenceState m_eState;
    float m_fTimeOffset;
    float m_fFadeStart;
    float m_fFadeEnd;
    float m_fHoldTime;
    NiControllerSequence* m_pkSyncPartner;
    NiSharedString m_kAccumRootName;
    NiAVObject* m_pkAccumRoot;
    NiStringPalettePtr m_spStringPalette;
    NiBlendItemFeedPtr m_spFeed;

    // Between loading and AfterLink: five palette offsets per slot (files that keep tags in
    // a palette), and whether the record was of the oldest form.
    uint32_t* m_puiTagOffsets;
    bool m_bOldForm;
};
