#pragma once
// The animated model of everything that moves: a model file with the animation-state file
// beside it, played through the engine's state machine with a base motion and four layer
// motions, text keys, effects on named nodes and weapon-trail ribbons. It loads through the
// resource cache at once or step by step over later frames.

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvEffectList.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiKfmStateMachine.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiTransform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class KvBlur;
class KvCharacter;
class KvCharacterManager;
class NiAVObject;

// The engine object that plays the sequences of one KFM file on one model.
typedef NiKfmStateMachine NiMotionSet;
typedef NiKfmStateMachinePtr NiMotionSetPtr;

// One motion slot: 0 the base motion, 1 to 4 layers.
struct KvMotionSlot
{
    int m_iRequested = -1;
    int m_iCurrent = -1;
    uint8_t m_ucLoop = 1;
    uint8_t m_ucPending = 0;
    float m_fSpeed = 1.0f;
    float m_fAppliedSpeed = 1.0f;
    float m_fStart = 0.0f;
    uint8_t m_ucStartIsFraction = 1;
    uint8_t m_ucRestart = 1;
};

struct KvTextKeyEffect
{
    std::string m_kKey;
    std::string m_kEffectFile;
    std::string m_kNodeName;
    std::set<int> m_kMotions;
};

// What the state machine calls for its events; only text keys matter to the character.
class KvTextKeyCallback : public NiMemObject, public NiKfmCallback
{
public:
    explicit KvTextKeyCallback(KvCharacter* pkCharacter) : m_pkCharacter(pkCharacter) {}
    virtual ~KvTextKeyCallback() = default;
    void OnActivated(NiKfmStateMachine*, uint32_t, float, float) override {}
    void OnDeactivated(NiKfmStateMachine*, uint32_t, float, float) override {}
    void OnTextKey(NiKfmStateMachine* pkMachine, uint32_t uiSequenceID, const NiSharedString& kText,
                   NiTextKeyMatcher* pkMatcher, float fCurrentTime, float fEventTime) override;
    void OnEnd(NiKfmStateMachine*, uint32_t, float, float) override {}

private:
    KvCharacter* m_pkCharacter;
};

// One weapon-trail ribbon between two named nodes, with its timing.
struct KvBlurLink
{
    KvBlurLink();
    ~KvBlurLink();
    KvBlurLink(const KvBlurLink&) = delete;
    KvBlurLink& operator=(const KvBlurLink&) = delete;

    uint8_t m_ucFinished;
    std::string m_kStartNode;
    std::string m_kEndNode;
    KvBlur* m_pkRibbon;
    float m_fStartTime;
    float m_fEndTime;
    float m_fDetachTime;
    float m_fFadeTime;
    NiNode* m_pkNodeRoot;
};

NI_DECLARE_HANDLE(KvCharacter);

class KvCharacter : public KvCharacterBase
{
    NI_DECLARE_CLASS(KvCharacter);

public:
    enum : uint32_t
    {
        STATE_REQUEST_MODEL = 0x1,
        STATE_MODEL_REQUESTED = 0x2,
        STATE_KFM_REQUESTED = 0x4,
        STATE_SEQUENCES_REQUESTED = 0x8,
        STATE_MODEL_ACCEPTED = 0x10,
        STATE_KFM_HOLDER = 0x20,
        STATE_SEQUENCE_HOLDERS = 0x40,
        STATE_MODEL_TAKEN = 0x80 | 0x400,
        STATE_MOTION_SET = 0x100,
        STATE_SEQUENCES_ADDED = 0x200,
        STATE_MOTION_SET_BOUND = 0x800,
        STATE_SEQUENCES_DONE = 0x1000,
        STATE_FINALIZE = 0x2000,
        STATE_READY = 0x4000,
        STATE_ROTATION_SET = 0x8000,
        STATE_POSITION_SET = 0x10000,
        STATE_SCALE_SET = 0x20000,
        STATE_EFFECT_NODES_SEARCHED = 0x80000,
        STATE_FOLLOWING = 0x100000,
        STATE_UPDATED = 0x200000,
        STATE_START_KEY = 0x400000,
        STATE_MODEL_REFUSED = 0x10000000,
    };
    static constexpr int NO_MOTION = -1;
    static constexpr int NO_SEQUENCE = -2;
    static constexpr int MAX_SYNC_LOAD_STEPS = 64;
    static constexpr int MAX_LOAD_RETRIES = 3;

    KvCharacter();
    ~KvCharacter() override;

    void UpdateDistance(NiCamera* pkCamera, float fDistanceCap) override;
    float GetDrawDistance() const override;
    NiNode* GetRootNode() const override { return m_spRoot; }
    bool GetWorldBound(NiBoundSphere& kBound) const override;
    void Update(float fTime, NiCamera* pkCamera, bool bRun) override;
    void SetVisible(bool bVisible) override;
    bool IsVisible() const override;
    virtual bool Load(KvCharacterManager* pkManager, const char* pcPath, bool bAsync, bool bDeferred, int iPriority);

    bool IsReady() const { return (m_uiState & STATE_READY) != 0; }
    uint32_t GetState() const { return m_uiState; }
    int GetManagerId() const { return m_iManagerId; }
    void SetManagerId(int iId) { m_iManagerId = iId; }
    void SetManager(KvCharacterManager* pkManager) { m_pkManager = pkManager; }
    KvCharacterManager* GetManager() const { return m_pkManager; }

    // Transform and nodes.
    void SetPosition(const NiPoint3& kPosition);
    void SetRotation(const NiMatrix3& kRotation);
    void SetScale(float fScale);
    const NiPoint3& GetPosition() const { return m_kTransform.m_Translate; }
    float GetScale() const { return m_kTransform.m_fScale; }
    const NiTransform& GetTransform() const { return m_kTransform; }
    bool SetFollowTarget(NiAVObject* pkTarget);
    bool GetNodeWorldPosition(const char* pcName, NiPoint3& kPosition) const;
    NiNode* GetModelRoot() const { return m_spModelRoot; }
    NiMotionSet* GetMotionSet() const { return m_spMotionSet; }
    NiControllerManager* GetControllerManager() const { return m_spControllerManager; }
    NiBoneLODController* GetBoneLodController() const { return m_spBoneLod; }
    KvEffectList& GetEffectList() { return m_kEffects; }
    void SetMountModel(KvCharacter* pkMount) { m_pkMountModel = pkMount; }
    // The rider's model follows the mount's node "h_e_ride"; false when a root or that node is
    // missing. Detaching lets the rider stand on its own again; false when a root is missing.
    static bool AttachRider(KvCharacter* pkMount, KvCharacter* pkRider);
    static bool DetachRider(KvCharacter* pkMount, KvCharacter* pkRider);
    KvCharacter* GetMountModel() const { return m_pkMountModel; }
    int GetLoadPriority() const { return m_iLoadPriority; }

    // Effects.
    bool AttachEffect(int iId, const char* pcEffectFile, const char* pcNodeName, float fScale, float fDuration,
                      int iUserValue, bool bKeepScale);
    bool StopEffect(int iId, float fFadeSeconds);

    // Motions.
    bool PlayMotion(int iId, uint8_t ucLoop, uint8_t ucRestart, float fSpeed, float fStart, uint8_t ucStartIsFraction);
    bool PlayLayerMotion(int iLayer, int iId, uint8_t ucLoop, uint8_t ucRestart);
    void StopMotion(int iId);
    bool StopLayerMotions();
    void StopAllMotions();
    void SetMotionSpeed(float fSpeed);
    bool SetMotionLoop(int iId, uint8_t ucLoop);
    int GetTargetMotion() const;
    int GetCurrentMotion() const;
    int GetMotionCount() const { return static_cast<int>(m_kSequenceIds.size()); }
    int GetMotionId(int iIndex) const;
    bool HasMotionId(int iId) const;
    float GetMotionLength(int iId) const;
    bool HasTextKey(const char* pcName) const;
    // The name the game code uses for HasTextKey.
    bool HasMotion(const char* pcName) const { return HasTextKey(pcName); }
    const KvMotionSlot& GetMotionSlot(int iSlot) const { return m_akSlots[iSlot]; }
    float GetTimeOffset() const { return m_fTimeOffset; }
    float GetPendingAdvance() const { return m_fPendingAdvance; }
    void OnTextKey(uint32_t uiSequenceId, const char* pcName);

    // Text-key effects.
    bool AddTextKeyEffect(const char* pcKey, const char* pcEffectFile, const char* pcNodeName);
    bool AddTextKeyEffectMotion(const char* pcKey, int iMotionId);
    // Registers the motion with every text-key effect placed at the node (the "muzzle"); false
    // when there is none.
    bool AddMuzzleMotion(const char* pcNodeName, int iMotionId);
    void RemoveTextKeyEffect(const char* pcKey);
    void ClearTextKeyEffects();
    // The attached effects by their other names.
    bool AttachNamedEffect(const char* pcName, const char* pcEffectFile, const char* pcNodeName)
    {
        return AddTextKeyEffect(pcName, pcEffectFile, pcNodeName);
    }
    void RemoveNamedEffect(const char* pcName) { RemoveTextKeyEffect(pcName); }
    void ClearAttachments() { ClearTextKeyEffects(); }

    // Weapon trails.
    bool AddTrail(const char* pcStartNode, const char* pcEndNode, float fStartDelay, float fEndTime,
                  float fDetachTime, float fFadeTime, const NiColorA& kColor, uint32_t uiSubdivisionStep,
                  float fMaxLength, float fEndAlphaMultiplier, float fFadeInLength);
    void SetTrail(int iMotionId, float fStartDelay, float fDuration);
    // The name the game code uses for SetTrail: the window from its start to its end time.
    void SetTrailWindow(int iMotionId, float fStart, float fEnd) { SetTrail(iMotionId, fStart, fEnd); }
    void RemoveTrail(int iMotionId);
    void ClearTrails();
    void SetTrailColor(const NiColorA& kColor) { m_kTrailColor = kColor; }
    void SetTrailTexture(const char* pcPath, bool bAsync);
    void EndAllTrails();
    unsigned int GetTrailCount() const { return static_cast<unsigned int>(m_kTrails.size()); }
    const KvBlurLink* GetTrail(unsigned int ui) const { return m_kTrails[ui]; }

protected:
    bool LoadStep(bool bAsync);
    bool RequestFile(const char* pcPath, KvModelBase* pkHolder);
    void UpdateMotions(float fTime);
    void UpdateTransform(float fTime, NiCamera* pkCamera);
    bool ActivateSlotMotion(int iSlot, int iCurrent, int iRequested, uint8_t ucLoop, float fTime, float fStartOffset);
    bool StopSlotSequence(int iId, float fTime);
    void RerequestLayers();
    void SearchEffectNodes(NiAVObject* pkObject);
    void UpdateTextKeyEffects();
    void UpdateTrails(float fTime);
    void RemoveFinishedTrails();
    void DeleteSequenceHolders(bool bDiscard);
    // Places the effect in this character's scene and list.
    void AddOwnEffect(class KvExpandEffect* pkEffect);

    KvCharacterManager* m_pkManager;
    int m_iManagerId;
    KvModelBasePtr m_spKfmHolder;
    std::vector<KvModelBasePtr> m_kSequenceHolders;
    std::vector<bool> m_kSequenceBound;
    int m_iLoadPriority;
    std::string m_kModelPath;
    std::string m_kModelFolder;
    NiNodePtr m_spRoot;
    NiNodePtr m_spModelRoot;
    NiMotionSetPtr m_spMotionSet;
    NiControllerManagerPtr m_spControllerManager;
    NiBoneLODControllerPtr m_spBoneLod;
    std::vector<uint32_t> m_kSequenceIds;
    KvTextKeyCallback* m_pkTextKeyCallback;
    std::set<std::string> m_kReachedKeys;
    KvMotionSlot m_akSlots[5];
    std::set<int> m_kLayerMotionIds;
    float m_fTimeOffset;
    float m_fPendingAdvance;
    uint32_t m_uiState;
    NiTransform m_kTransform;
    KvEffectList m_kEffects;
    std::map<std::string, KvTextKeyEffect*> m_kTextKeyEffects;
    std::vector<KvBlurLink*> m_kTrails;
    std::map<int, std::pair<float, float>> m_kTrailTable;
    NiColorA m_kTrailColor;
    std::string m_kTrailTexture;
    NiAVObject* m_pkFollowTarget;
    KvCharacter* m_pkMountModel;
    int m_iLoadRetries;
    bool m_bAsyncLoad = false;
};
