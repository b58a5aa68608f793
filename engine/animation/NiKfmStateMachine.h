#pragma once
// Plays one character's animations as the state machine that its KFM file describes: the owner
// names a target sequence id, and each update walks from the current sequence towards it along
// the transitions the file allows (blend at text keys, morph, cross-fade, chains through
// intermediate sequences), driving the character's controller manager. Layered sequences play
// beside the current one. Registered events (activation, deactivation, text keys, "end") are
// predicted on a timeline and reported to the owner's callback object as the clock passes them.

#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiKfmFile.h"
#include "engine/system/NiArray.h"
#include "engine/system/NiHashMap.h"
#include "engine/system/NiRefObject.h"

#include <cfloat>
#include <cstdint>

class NiAVObject;
class NiKfmStateMachine;
class NiObjectStream;
struct NiKfmEventNode;

// The owner's side of the events; the times are the update's and the event's own.
class NiKfmCallback
{
public:
    virtual void OnActivated(NiKfmStateMachine* pkMachine, uint32_t uiSequenceID, float fCurrentTime,
                             float fEventTime) = 0;
    virtual void OnDeactivated(NiKfmStateMachine* pkMachine, uint32_t uiSequenceID, float fCurrentTime,
                               float fEventTime) = 0;
    virtual void OnTextKey(NiKfmStateMachine* pkMachine, uint32_t uiSequenceID, const NiSharedString& kText,
                           NiTextKeyMatcher* pkMatcher, float fCurrentTime, float fEventTime) = 0;
    virtual void OnEnd(NiKfmStateMachine* pkMachine, uint32_t uiSequenceID, float fCurrentTime,
                       float fEventTime) = 0;

protected:
    ~NiKfmCallback() = default;
};

NI_DECLARE_HANDLE(NiKfmCallbackRegistration);

class NiKfmCallbackRegistration : public NiRefObject
{
public:
    uint32_t m_eEventType = 0;
    uint32_t m_uiSequenceID = 0;
    NiTextKeyMatcherPtr m_spMatcher;
};

class NiKfmEvent
{
public:
    float m_fTime = -FLT_MAX;
    uint32_t m_eEventType = 0;
    uint32_t m_uiSequenceID = 0;
    NiTextKeyMatcherPtr m_spMatcher;
    NiSharedString m_kText;
};

NI_DECLARE_HANDLE(NiKfmStateMachine);

class NiKfmStateMachine : public NiRefObject
{
public:
    enum EventType : uint32_t
    {
        EVENT_ACTIVATED = 0,
        EVENT_DEACTIVATED = 1,
        EVENT_TEXT_KEY = 2,
        EVENT_END = 3,
    };
    enum TransitionState : uint32_t
    {
        TRANS_NONE = 0,
        TRANS_BLEND = 1,
        TRANS_MORPH = 2,
        TRANS_CROSSFADE = 3,
    };
    static constexpr uint32_t NO_SEQUENCE = 0xFFFFFFFEu;
    static constexpr uint32_t ALL_SEQUENCES = 0xFFFFFFFFu;

    NiKfmStateMachine(NiKfmFile* pkKfmFile, bool bCumulative);
    ~NiKfmStateMachine() override;

    // Creation and loading; null or false on failure.
    static NiKfmStateMachinePtr Create(const char* pcKfmPath, bool bCumulative, bool bLoadFiles,
                                       NiObjectStream* pkStream = nullptr);
    static NiKfmStateMachinePtr Create(NiKfmFile* pkKfmFile, const char* pcKfmPath, bool bCumulative,
                                       bool bLoadFiles, NiObjectStream* pkStream = nullptr);
    bool LoadModelFile(NiObjectStream* pkStream, bool bLoadFile);
    bool ReplaceModelRoot(NiAVObject* pkRoot);
    bool LoadSequence(uint32_t uiID, bool bLoadFile, NiObjectStream* pkStream);
    void LoadAllSequences(NiObjectStream* pkStream);
    bool LoadModelAndSequences(NiObjectStream* pkStream);
    bool ChangeSequence(uint32_t uiID, NiControllerSequence* pkSequence);
    void UnloadSequence(uint32_t uiID);
    int ChangeSequenceID(uint32_t uiOldID, uint32_t uiNewID);
    NiControllerSequence* GetSequence(uint32_t uiID) const;
    uint32_t FindSequenceID(const char* pcName) const;
    NiKfmStateMachinePtr Clone();

    // Playing.
    bool SetTargetSequence(uint32_t uiID);
    void Update(float fTime);
    void Reset();
    bool ActivateLayer(uint32_t uiID, uint8_t ucPriority, bool bRestart, float fWeight, float fFadeInTime,
                       uint32_t uiSyncID = NO_SEQUENCE);
    bool DeactivateLayer(uint32_t uiID, float fFadeOutTime);

    // Events.
    bool RegisterCallback(uint32_t eEventType, uint32_t uiSequenceID, const char* pcKeyName = nullptr);
    bool RegisterCallback(uint32_t eEventType, uint32_t uiSequenceID, NiTextKeyMatcher* pkMatcher);
    void UnregisterCallback(uint32_t eEventType, uint32_t uiSequenceID, NiTextKeyMatcher* pkMatcher);
    void UnregisterCallback(uint32_t eEventType, uint32_t uiSequenceID, const char* pcKeyText);
    void SetCallbackObject(NiKfmCallback* pkCallback) { m_pkCallbackObject = pkCallback; }
    NiKfmCallback* GetCallbackObject() const { return m_pkCallbackObject; }
    unsigned int GetEventCount() const;
    float GetNextEventTime() const { return m_fNextEventTime; }

    NiKfmFile* GetKfmFile() const { return m_spKfmFile; }
    NiControllerManager* GetManager() const { return m_spManager; }
    NiAVObject* GetModelRoot() const { return m_spModelRoot; }
    NiBoneLODController* GetBoneLOD() const { return m_spBoneLOD; }
    uint32_t GetCurrentID() const { return m_uiCurrentID; }
    uint32_t GetNextID() const { return m_uiNextID; }
    uint32_t GetTargetID() const { return m_uiTargetID; }
    float GetTime() const { return m_fTime; }
    TransitionState GetTransitionState() const { return m_eTransitionState; }
    float GetTransitionStartTime() const { return m_fTransStartTime; }
    float GetTransitionEndTime() const { return m_fTransEndTime; }
    bool IsChainActive() const { return m_bChainActive; }
    unsigned int GetLayerCount() const { return m_kLayerIDs.GetCount(); }

private:
    typedef NiKfmEventNode EventNode;
    struct Timing;

    void DispatchEvents();
    void RebuildTimeline();
    void ClearTimeline();
    void InsertEvent(const NiKfmEvent& kEvent);
    void RemoveEvents(uint32_t eEventType, uint32_t uiSequenceID, const NiTextKeyMatcher* pkMatcher);
    void NotifyNow(uint32_t eEventType, uint32_t uiID);
    bool IsLayer(uint32_t uiID) const;
    float PredictEvent(uint32_t eEventType, uint32_t uiID, NiTextKeyMatcher* pkMatcher, NiSharedString& kText);
    float PredictKey(NiControllerSequence* pkSequence, NiTextKeyMatcher* pkMatcher, float fActive, float fStartFrame,
                     float fEndFrame, NiSharedString& kText) const;
    // Times along the pending transition and the rest of the chain; false when the id is not on it.
    bool SimulateChain(uint32_t uiID, float& fArrive, float& fStartFrame, float& fEndFrame, float& fLeave);
    Timing TimeTransition(uint32_t uiSource, uint32_t uiDest, const NiKfmFile::TransitionEntry* pkEntry, float fS,
                          float fR) const;

    NiKfmFilePtr m_spKfmFile;
    NiRefHandle<NiAVObject> m_spModelRoot;
    NiControllerManagerPtr m_spManager;
    NiBoneLODControllerPtr m_spBoneLOD;
    NiKfmCallback* m_pkCallbackObject;
    uint32_t m_uiTargetID;
    float m_fTime;
    float m_fNextEventTime;
    bool m_bRebuildEvents;
    bool m_bSyncStartPending;
    TransitionState m_eTransitionState;
    float m_fTransStartTime;
    float m_fTransEndTime;
    float m_fSourceStartTime;
    const char* m_pcTargetKey;
    uint32_t m_uiCurrentID;
    NiControllerSequence* m_pkCurrentSequence;
    uint32_t m_uiNextID;
    NiControllerSequence* m_pkNextSequence;
    float m_fChainStepTime;
    NiKfmFile::List<uint32_t> m_kChainIDs;
    NiKfmFile::List<float> m_kChainDurations;
    bool m_bChainActive;
    bool m_bCumulative;
    NiHashMap<uint32_t, NiControllerSequence*> m_kSequences;
    NiArray<NiKfmCallbackRegistrationPtr, uint32_t> m_kCallbacks;
    // The predicted events in time order, nodes from the shared pool.
    struct EventList
    {
        EventNode* m_pkHead = nullptr;
        EventNode* m_pkTail = nullptr;
    } m_kEvents;
    NiKfmFile::List<uint32_t> m_kLayerIDs;
};

// Frees the blocks of the shared event-node pool (the animation library's shut-down).
void NiKfmEventPoolShutdown();
