/*
 * Takes one animated model from file requests to per-frame motion, effects and weapon trails.
 * Loading is a chain of stages kept as bits in m_uiState; LoadStep moves it on, called in a loop
 * by a blocking Load or once per Update. Motion calls only write requests into five slots, the
 * base at 0 and layers at 1 to 4, which UpdateMotions later hands to the motion set. Text keys
 * reached while the motion set updates are gathered for one frame and start effects, and a "start"
 * key starts trails one Update later.
 */
#include "client/graphics/KvCharacter.h"

#include "client/graphics/KvBlur.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmFile.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiSourceTexture.h"

#include <windows.h>

#include <cmath>
#include <cstring>

NI_DEFINE_CLASS(KvCharacter, KvCharacterBase)

namespace {

// Caps the sequences bound in one LoadStep: 70 loaded files take three calls, with 30, 30 and 10.
constexpr unsigned int kSequencesPerStep = 30;

// Start and end node of each possible trail. UpdateTrails adds a trail for each pair whose start
// node exists in the model.
const char* const kTrailNodes[6][2] = {
    {"h_e_blur_s01", "h_e_blur_e01"}, {"h_e_blur_s02", "h_e_blur_e02"}, {"h_e_blur_s03", "h_e_blur_e03"},
    {"h_e_blur_s04", "h_e_blur_e04"}, {"h_e_blur_s05", "h_e_blur_e05"}, {"h_e_blur_s06", "h_e_blur_e06"},
};

bool FileExists(const std::string& kPath)
{
    return GetFileAttributesA(kPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

void KvTextKeyCallback::OnTextKey(NiKfmStateMachine*, uint32_t uiSequenceID, const NiSharedString& kText,
                                  NiTextKeyMatcher*, float, float)
{
    m_pkCharacter->OnTextKey(uiSequenceID, kText.c_str());
}

KvBlurLink::KvBlurLink()
    : m_ucFinished(0), m_pkRibbon(nullptr), m_fStartTime(0.0f), m_fEndTime(0.0f), m_fDetachTime(0.0f),
      m_fFadeTime(0.0f), m_pkNodeRoot(nullptr)
{
}

KvBlurLink::~KvBlurLink()
{
    // Gives back the reference AddTrail took; the ribbon lives on if another holder still has one.
    if (m_pkRibbon)
        m_pkRibbon->DecRefCount();
}

KvCharacter::KvCharacter()
    : m_pkManager(nullptr), m_iManagerId(0), m_iLoadPriority(2), m_pkTextKeyCallback(nullptr), m_fTimeOffset(0.0f),
      m_fPendingAdvance(0.0f), m_uiState(0), m_kTrailColor(0.38f, 0.79f, 1.0f, 1.0f), m_pkFollowTarget(nullptr),
      m_pkMountModel(nullptr), m_iLoadRetries(0)
{
    m_spRoot = new NiNode(0);
    m_spRoot->SetName("KvCharacterRoot");
    m_uiFlags |= 0x5000511;
}

KvCharacter::~KvCharacter()
{
    DetachFromScene();
    if (m_pkManager)
        m_pkManager->Unregister(m_iManagerId);
    for (KvBlurLink* pkLink : m_kTrails)
        delete pkLink;
    m_kTrails.clear();
    ClearTextKeyEffects();
    m_kEffects.Clear();
    DeleteSequenceHolders(false);
    // The motion set must let go of the callback object before it is deleted below, or it would
    // keep a dangling pointer.
    if (m_spMotionSet)
        m_spMotionSet->SetCallbackObject(nullptr);
    delete m_pkTextKeyCallback;
    m_pkTextKeyCallback = nullptr;
    m_spKfmHolder = nullptr;
    m_spControllerManager = nullptr;
    m_spBoneLod = nullptr;
    m_spMotionSet = nullptr;
    m_spModelRoot = nullptr;
    m_spRoot = nullptr;
}

// The three lists are parallel, with index i meaning the same sequence in each, so they are
// cleared together. Discarding is for files that loaded as the wrong class and are to be requested
// again.
void KvCharacter::DeleteSequenceHolders(bool bDiscard)
{
    if (bDiscard) {
        for (KvModelBasePtr& spHolder : m_kSequenceHolders)
            spHolder->DiscardResource();
    }
    m_kSequenceHolders.clear();
    m_kSequenceBound.clear();
    m_kSequenceIds.clear();
}

// m_bAsyncLoad, set beforehand by Load or LoadStep, picks the blocking or the queued loader, so
// both ways of loading share the same stages. False means the request was refused.
bool KvCharacter::RequestFile(const char* pcPath, KvModelBase* pkHolder)
{
    // Every file of the character is the character's own at its priority.
    return m_bAsyncLoad ? LoadResourceAsync(pcPath, pkHolder, m_iLoadPriority, KV_COPY_CLONE, KV_DESTROY_TIMER, 0)
                        : LoadResource(pcPath, pkHolder, KV_COPY_CLONE, KV_DESTROY_TIMER, 0);
}

// The path comes without an extension; ".nif" and ".kfm" are added later. A deferred load only
// sets the request bit and leaves the request itself to the first Update, while a plain
// asynchronous one sends it now.
bool KvCharacter::Load(KvCharacterManager* pkManager, const char* pcPath, bool bAsync, bool bDeferred, int iPriority)
{
    if (!pkManager)
        return false;
    m_pkManager = pkManager;
    if (pcPath) {
        m_kModelPath = pcPath;
        char acDrive[_MAX_DRIVE];
        char acDir[_MAX_DIR];
        _splitpath(pcPath, acDrive, acDir, nullptr, nullptr);
        // Directory text from _splitpath keeps its trailing slash, so "d:/unit/wolf" gives
        // "d:/unit/" and sequence file names can be appended directly.
        m_kModelFolder = std::string(acDrive) + acDir;
    }
    m_iLoadPriority = iPriority;
    if (!pcPath) {
        // A character without a model is ready at once: its root is drawn (m_bAppCulled, bit 0 of
        // the flags word, cleared).
        m_spRoot->SetAppCulled(false);
        m_uiState |= STATE_READY | STATE_POSITION_SET;
    } else if (!bAsync) {
        m_uiState |= STATE_REQUEST_MODEL;
        // A file that keeps loading as the wrong class would otherwise hold this loop for ever.
        bool bEnded = false;
        for (int iStep = 0; iStep < MAX_SYNC_LOAD_STEPS && !bEnded; ++iStep)
            bEnded = LoadStep(false);
        // LoadStep also returns true on a refusal, so STATE_FINALIZE is what shows success. The
        // finalising stage itself has not run yet: the loop stops at the step that set the bit,
        // and the character becomes ready in its first Update.
        if (!bEnded || !(m_uiState & STATE_FINALIZE))
            return false;
    } else if (bDeferred) {
        m_uiState |= STATE_REQUEST_MODEL;
    } else {
        m_bAsyncLoad = true;
        // The request goes out right here, so stage A of LoadStep must not send it a second time.
        m_uiState &= ~STATE_REQUEST_MODEL;
        if (!RequestFile((m_kModelPath + ".nif").c_str(), this)) {
            m_uiState |= STATE_MODEL_REFUSED;
            return false;
        }
        m_uiState |= STATE_MODEL_REQUESTED | STATE_MODEL_ACCEPTED;
    }
    m_spRoot->Update(0.0f, true);
    m_spRoot->RefreshPropertyState();
    m_spRoot->RefreshEffectState();
    m_spRoot->UpdateModelBound();
    return true;
}

// Tests the stages in order and can pass through several in one call. True means this run of steps
// has ended, by refusal, by reaching STATE_FINALIZE or by finalising, so it does not mean ready;
// false asks for another call.
bool KvCharacter::LoadStep(bool bAsync)
{
    m_bAsyncLoad = bAsync;
    // A: the model file.
    if (m_uiState & STATE_REQUEST_MODEL) {
        // Cleared before the request, so a refused file is not asked for again on each frame.
        m_uiState &= ~STATE_REQUEST_MODEL;
        if (!RequestFile((m_kModelPath + ".nif").c_str(), this)) {
            m_uiState |= STATE_MODEL_REFUSED;
            return true;
        }
        m_uiState |= STATE_MODEL_REQUESTED | STATE_MODEL_ACCEPTED;
        return false;
    }
    // B: finalisation.
    if (m_uiState & STATE_FINALIZE) {
        // This stage stands before the later ones, so it runs in the call after STATE_FINALIZE was
        // set, when all sequences are bound or the motion set has been given up.
        if (m_spMotionSet) {
            m_spControllerManager = m_spMotionSet->GetManager();
            m_spBoneLod = m_spMotionSet->GetBoneLOD();
            if (!m_pkTextKeyCallback)
                m_pkTextKeyCallback = new KvTextKeyCallback(this);
            m_spMotionSet->SetCallbackObject(m_pkTextKeyCallback);
            // Registers each text key of each sequence by name, so that OnTextKey is told when
            // playback reaches it.
            for (uint32_t uiId : m_kSequenceIds) {
                NiControllerSequence* pkSequence = m_spMotionSet->GetSequence(uiId);
                NiTextKeyExtraData* pkKeys = pkSequence ? pkSequence->GetTextKeys() : nullptr;
                unsigned int uiCount = 0;
                NiTextKey* pkKey = pkKeys ? pkKeys->GetKeys(uiCount) : nullptr;
                for (unsigned int i = 0; i < uiCount; ++i)
                    m_spMotionSet->RegisterCallback(NiKfmStateMachine::EVENT_TEXT_KEY, uiId,
                                                    pkKey[i].GetText().c_str());
            }
        }
        m_spRoot->SetAppCulled(false);
        m_uiFlags |= FLAG_USER_CHANGED;
        m_uiState |= STATE_READY | STATE_POSITION_SET;
        return true;
    }
    // C: the model root, then the animation-state file.
    if ((m_uiState & (STATE_MODEL_REQUESTED | STATE_MODEL_ACCEPTED)) ==
            (STATE_MODEL_REQUESTED | STATE_MODEL_ACCEPTED) &&
        !(m_uiState & 0x80) && IsLoaded()) {
        NiObjectPtr spScene = GetLoadedSceneRoot(this);
        NiNode* pkModel = NiDynamicCast<NiNode>(spScene.Get());
        if (!pkModel) {
            DiscardResource();
            // The retry count is shared by the model, motion and sequence stages and is not reset
            // between them, so it limits the wrong-class reloads of the whole character.
            if (++m_iLoadRetries > MAX_LOAD_RETRIES) {
                m_uiState |= STATE_MODEL_REFUSED;
                return true;
            }
            m_uiState |= STATE_REQUEST_MODEL;
            return false;
        }
        m_spModelRoot = pkModel;
        m_uiState |= STATE_MODEL_TAKEN;
        std::string kKfmPath = m_kModelPath + ".kfm";
        bool bHasKfm = FileExists(kKfmPath);
        if (bHasKfm) {
            m_uiState |= STATE_KFM_REQUESTED;
            if (!m_spKfmHolder)
                m_spKfmHolder = new KvModelBase;
            bHasKfm = RequestFile(kKfmPath.c_str(), m_spKfmHolder);
            m_uiState |= STATE_KFM_HOLDER;
        }
        // Reached when the .kfm file is absent or its request was refused. The model is attached
        // directly and finalised without a motion set, so it is drawn but plays no motions.
        if (!bHasKfm) {
            m_uiState &= ~(STATE_KFM_REQUESTED | STATE_KFM_HOLDER);
            m_spRoot->AttachChild(m_spModelRoot, false);
            m_uiState |= STATE_FINALIZE;
            return true;
        }
    }
    // D: the motion set.
    if ((m_uiState & STATE_KFM_HOLDER) && !(m_uiState & STATE_MOTION_SET_BOUND) && m_spKfmHolder->IsLoaded()) {
        NiKfmFilePtr spKfm = GetLoadedKfm(m_spKfmHolder);
        if (!spKfm) {
            m_spKfmHolder->DiscardResource();
            // With these bits cleared stage C can run again and request the .kfm file once more,
            // reusing the same holder.
            m_uiState &= ~(STATE_KFM_HOLDER | 0x80u);
            if (++m_iLoadRetries > MAX_LOAD_RETRIES) {
                m_uiState |= STATE_MODEL_REFUSED;
                return true;
            }
            return false;
        }
        m_spMotionSet = NiKfmStateMachine::Create(spKfm, (m_kModelPath + ".kfm").c_str(), false, false, nullptr);
        // As with an absent file, the model goes on without motions instead of failing to load.
        if (!m_spMotionSet) {
            m_uiState &= ~(STATE_KFM_REQUESTED | STATE_KFM_HOLDER);
            m_spRoot->AttachChild(m_spModelRoot, false);
            m_uiState |= STATE_FINALIZE;
            return true;
        }
        m_uiState |= STATE_MOTION_SET;
        // The motion set must animate this character's own model, and the root it then reports is
        // the one attached to the scene node below.
        m_spMotionSet->ReplaceModelRoot(m_spModelRoot);
        NiAVObject* pkSceneRoot = m_spMotionSet->GetModelRoot();
        m_spRoot->AttachChild(pkSceneRoot ? pkSceneRoot : m_spModelRoot.Get(), false);
        m_uiState |= STATE_MOTION_SET_BOUND;
    }
    // E: the sequence files.
    if ((m_uiState & STATE_MOTION_SET_BOUND) && !(m_uiState & (STATE_SEQUENCES_DONE | STATE_SEQUENCE_HOLDERS))) {
        NiKfmFile* pkKfm = m_spMotionSet->GetKfmFile();
        uint32_t* puiIds = nullptr;
        unsigned int uiCount = 0;
        if (pkKfm)
            pkKfm->ListSequenceIds(puiIds, uiCount);
        bool bRefused = false;
        for (unsigned int i = 0; i < uiCount; ++i) {
            NiKfmFile::SequenceEntry* pkEntry = pkKfm->FindSequence(puiIds[i]);
            const char* pcFile = pkEntry && pkEntry->m_pcKfPath ? pkEntry->m_pcKfPath : "";
            // The folder already ends in a slash: "unit/" and "/walk.kf" join as "unit/walk.kf".
            while (*pcFile == '/')
                ++pcFile;
            KvModelBasePtr spHolder = new KvModelBase;
            if (!RequestFile((m_kModelFolder + pcFile).c_str(), spHolder)) {
                // Leaves the loop instead of the function, so the id array is still freed below.
                bRefused = true;
                break;
            }
            m_uiState |= STATE_SEQUENCES_REQUESTED | STATE_SEQUENCE_HOLDERS;
            m_kSequenceIds.push_back(puiIds[i]);
            m_kSequenceHolders.push_back(spHolder);
            m_kSequenceBound.push_back(false);
        }
        NiFreeBytes(puiIds);
        // One refused sequence gives up motions altogether. The model was attached in stage D and
        // stays as a still one.
        if (uiCount == 0 || bRefused) {
            m_spMotionSet = nullptr;
            m_uiState &= ~(STATE_KFM_REQUESTED | STATE_SEQUENCES_REQUESTED | STATE_KFM_HOLDER |
                           STATE_SEQUENCE_HOLDERS | STATE_MOTION_SET | STATE_MOTION_SET_BOUND);
            DeleteSequenceHolders(false);
            m_uiState |= STATE_FINALIZE;
            return true;
        }
    }
    // F: the sequences into the motion set.
    if ((m_uiState & (STATE_SEQUENCES_REQUESTED | STATE_SEQUENCE_HOLDERS)) ==
            (STATE_SEQUENCES_REQUESTED | STATE_SEQUENCE_HOLDERS) &&
        !(m_uiState & STATE_SEQUENCES_ADDED)) {
        bool bWaiting = false;
        unsigned int uiBound = 0;
        for (size_t i = 0; i < m_kSequenceHolders.size(); ++i) {
            if (m_kSequenceBound[i])
                continue;
            // Files not loaded yet and files beyond this call's quota are both left for a later
            // call; m_kSequenceBound keeps finished ones from being bound twice.
            if (!m_kSequenceHolders[i]->IsLoaded() || uiBound >= kSequencesPerStep) {
                bWaiting = true;
                continue;
            }
            NiObjectPtr spObject = GetLoadedSceneRoot(m_kSequenceHolders[i]);
            NiControllerSequence* pkSequence = NiDynamicCast<NiControllerSequence>(spObject.Get());
            if (!pkSequence) {
                // Clearing these bits sends the next call back to stage E, which requests all the
                // sequence files again, including those already bound.
                m_uiState &= ~(STATE_SEQUENCES_REQUESTED | STATE_SEQUENCE_HOLDERS);
                DeleteSequenceHolders(true);
                if (++m_iLoadRetries > MAX_LOAD_RETRIES) {
                    m_spMotionSet = nullptr;
                    m_uiState |= STATE_MODEL_REFUSED;
                    return true;
                }
                return false;
            }
            m_spMotionSet->ChangeSequence(m_kSequenceIds[i], pkSequence);
            m_kSequenceBound[i] = true;
            ++uiBound;
        }
        if (!bWaiting) {
            m_uiState |= STATE_SEQUENCES_ADDED | STATE_SEQUENCES_DONE | STATE_FINALIZE;
            return true;
        }
    }
    return false;
}

void KvCharacter::UpdateDistance(NiCamera* pkCamera, float fDistanceCap)
{
    KvCharacterBase::UpdateDistance(pkCamera, fDistanceCap);
    // The base call has just refreshed this flag. Trails are ended and not paused, so coming back
    // into range does not revive them.
    if (m_uiFlags & FLAG_BEYOND_DISTANCE)
        EndAllTrails();
}

float KvCharacter::GetDrawDistance() const
{
    return m_pkManager ? m_pkManager->GetCharacterDistance() : 0.0f;
}

bool KvCharacter::GetWorldBound(NiBoundSphere& kBound) const
{
    if (!m_spRoot)
        return false;
    // The radius is fixed and not measured from the mesh, so a size derived from it is the same
    // for a small model and a large one.
    kBound = NiBoundSphere(m_spRoot->GetWorldTranslate(), 400.0f);
    return true;
}

void KvCharacter::SetVisible(bool bVisible)
{
    KvCharacterBase::SetVisible(bVisible);
    m_kEffects.SetVisible(bVisible);
}

bool KvCharacter::IsVisible() const
{
    // STATE_UPDATED is set at the end of a full Update, and the Update that makes the character
    // ready returns before that point. A new model is therefore first visible after the following
    // Update.
    return IsReady() && (m_uiState & STATE_UPDATED) && KvCharacterBase::IsVisible();
}

void KvCharacter::Update(float fTime, NiCamera* pkCamera, bool)
{
    // Set by ActivateSlotMotion in an earlier Update. Adding it only now normally lets the new
    // sequence be updated once on the old clock before time jumps ahead by the start offset.
    if (m_fPendingAdvance > 0.0f) {
        m_fTimeOffset += m_fPendingAdvance;
        m_fPendingAdvance = 0.0f;
    }
    // Must be read before the keys are cleared below: a "start" left by the previous Update
    // becomes a state bit that UpdateTrails tests in this one.
    if (m_kReachedKeys.count("start"))
        m_uiState |= STATE_START_KEY;
    else
        m_uiState &= ~STATE_START_KEY;
    // A reached key lives from the update that reports it to this line in the next Update.
    m_kReachedKeys.clear();
    if (!IsReady()) {
        LoadStep(true);
        if (IsReady()) {
            // Poses the model in the same call that made it ready; effects and trails wait for the
            // next Update.
            UpdateMotions(fTime);
            UpdateTransform(fTime, pkCamera);
        }
        return;
    }
    UpdateMotions(fTime);
    // Skipping the pose leaves motion requests untouched, as UpdateMotions has already handled
    // them.
    if (!(m_uiFlags & FLAG_BONE_LOD_SKIP))
        UpdateTransform(fTime, pkCamera);
    if (!(m_uiState & STATE_EFFECT_NODES_SEARCHED)) {
        // The node tree is walked only once, after loading has attached the model.
        m_uiState |= STATE_EFFECT_NODES_SEARCHED;
        SearchEffectNodes(m_spRoot);
    }
    // Has to follow the motion set's update, whose callbacks fill m_kReachedKeys.
    UpdateTextKeyEffects();
    // UpdateMotions may just have ended trails through EndAllTrails; their links are deleted here
    // before the rest are updated.
    RemoveFinishedTrails();
    UpdateTrails(fTime);
    m_kEffects.SetOwnerRotation(m_kTransform.m_Rotate);
    m_kEffects.Update(fTime);
    m_uiState |= STATE_UPDATED;
}

void KvCharacter::UpdateTransform(float fTime, NiCamera* pkCamera)
{
    // The animation clock is the caller's time plus all start offsets so far. An offset of 0.5 at
    // time 10 makes the motion set run at 10.5.
    float fLocal = fTime + m_fTimeOffset;
    if (m_spMotionSet)
        m_spMotionSet->Update(fLocal);
    if (m_spControllerManager)
        m_spControllerManager->Update(fLocal);
    // Copies the target's world pose as last computed. It has to happen before the root's update
    // below, so that the nodes of this model move along in the same frame.
    if (m_pkFollowTarget && (m_uiState & STATE_FOLLOWING)) {
        SetPosition(m_pkFollowTarget->GetWorldTranslate());
        m_kTransform.m_Rotate = m_pkFollowTarget->GetWorldRotate();
        m_spRoot->SetRotate(m_kTransform.m_Rotate);
        m_uiState |= STATE_ROTATION_SET;
    }
    m_spRoot->Update(fLocal, true);
    m_spRoot->UpdateModelBound();
    m_spRoot->RefreshPropertyState();
    m_spRoot->RefreshEffectState();
    if (pkCamera && m_pkManager)
        m_pkManager->SelectBoneLod(this, (m_kTransform.m_Translate - pkCamera->GetWorldTranslate()).Length());
    // The root update above has carried the new pose into the tree, so the change marks are
    // dropped.
    m_uiState &= ~(STATE_ROTATION_SET | STATE_POSITION_SET | STATE_SCALE_SET);
}

void KvCharacter::SetPosition(const NiPoint3& kPosition)
{
    m_kTransform.m_Translate = kPosition;
    m_spRoot->SetTranslate(kPosition);
    // Refreshes the root's world position at once, so GetWorldBound and GetNodeWorldPosition's
    // fallback see the new place before the next Update. SetRotation and SetScale leave this to
    // UpdateTransform.
    m_spRoot->UpdateWorldTransform();
    RefreshRenderEntry();
    m_uiState |= STATE_POSITION_SET;
}

void KvCharacter::SetRotation(const NiMatrix3& kRotation)
{
    m_kTransform.m_Rotate = kRotation;
    m_spRoot->SetRotate(kRotation);
    m_uiState |= STATE_ROTATION_SET;
}

void KvCharacter::SetScale(float fScale)
{
    m_kTransform.m_fScale = fScale;
    // The root gets the size without the sign while m_kTransform keeps it: -2 is stored as -2 and
    // drawn at scale 2.
    m_spRoot->SetScale(fabsf(fScale));
    m_uiState |= STATE_SCALE_SET;
}

// Null ends the following, and the character stays in the last pose copied from the target.
bool KvCharacter::SetFollowTarget(NiAVObject* pkTarget)
{
    m_pkFollowTarget = pkTarget;
    if (pkTarget)
        m_uiState |= STATE_FOLLOWING;
    else
        m_uiState &= ~STATE_FOLLOWING;
    return true;
}

// The position is written in both cases. When the node is missing it is a substitute based on the
// root, and the false result lets a caller use its own fallback instead.
bool KvCharacter::GetNodeWorldPosition(const char* pcName, NiPoint3& kPosition) const
{
    NiAVObject* pkNode = pcName ? m_spRoot->GetObjectByName(pcName) : nullptr;
    if (pkNode) {
        kPosition = pkNode->GetWorldTranslate();
        return true;
    }
    kPosition = m_spRoot->GetWorldTranslate();
    kPosition.y += 130.0f;
    return false;
}

void KvCharacter::AddOwnEffect(KvExpandEffect* pkEffect)
{
    // A character exempt from the distance test passes the exemption on to its effects, so they
    // are not dropped while it stays.
    if (!(m_uiFlags & FLAG_DISTANCE_TEST))
        pkEffect->ClearFlags(FLAG_DISTANCE_TEST);
    m_kEffects.Add(pkEffect);
    // The effect is updated from m_kEffects, and the owner, if there is one, is given it as a
    // model of its own.
    if (m_pkOwner)
        m_pkOwner->AddModel(pkEffect, nullptr, true, 2);
}

bool KvCharacter::AttachEffect(int iId, const char* pcEffectFile, const char* pcNodeName, float fScale,
                               float fDuration, int iUserValue, bool bKeepScale)
{
    if (!m_spRoot)
        return false;
    KvExpandEffectPtr spEffect = new KvExpandEffect;
    // On failure the smart pointer frees the effect; nothing has been added to the character yet.
    if (!spEffect->Load(pcEffectFile, m_iLoadPriority, 1, true))
        return false;
    spEffect->SetId(iId);
    spEffect->SetEffectFlags(KvExpandEffect::EFLAG_REMOVE_WHEN_DONE);
    spEffect->GetEffectNode().SetScale(fScale);
    spEffect->AttachToNamedNode(m_spRoot, pcNodeName, bKeepScale);
    // A duration of 0 or less sets no end time here. Otherwise the end lies on the load item clock
    // and not on the time passed to Update.
    if (fDuration > 0.0f)
        spEffect->SetEndTime(GetLoadItemClock() + fDuration);
    spEffect->SetUserValue(iUserValue);
    spEffect->SetEffectFlags(KvExpandEffect::EFLAG_HAS_DURATION);
    spEffect->GetEffectNode().SetTranslation(1000000.0f, 1000000.0f, 1000000.0f);
    AddOwnEffect(spEffect);
    return true;
}

bool KvCharacter::StopEffect(int iId, float fFadeSeconds)
{
    m_kEffects.StopById(iId, fFadeSeconds);
    return true;
}

void KvCharacter::SearchEffectNodes(NiAVObject* pkObject)
{
    // Child slots of a NiNode can be empty, so the recursion may pass null.
    if (!pkObject)
        return;
    const char* pcName = pkObject->GetName().c_str();
    // A leading '&' marks a node that stands for an effect. Its children are searched as well,
    // whether or not the effect loads.
    if (pcName && pcName[0] == '&') {
        KvExpandEffectPtr spEffect = new KvExpandEffect;
        if (spEffect->LoadHelperEffect(pkObject, m_iLoadPriority, 1, true)) {
            spEffect->SetAttachedNode(pkObject);
            AddOwnEffect(spEffect);
        }
    }
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
            SearchEffectNodes(pkNode->GetAt(i));
    }
}

// Motions.

bool KvCharacter::PlayMotion(int iId, uint8_t ucLoop, uint8_t ucRestart, float fSpeed, float fStart,
                             uint8_t ucStartIsFraction)
{
    // Keeps the speed positive, so 0 or a negative value makes the motion all but stand still
    // instead of stopping or running backwards.
    if (fSpeed < 1e-6f)
        fSpeed = 1e-6f;
    if (fStart < 0.0f)
        return false;
    KvMotionSlot& kBase = m_akSlots[0];
    // Repeating the call for the motion already playing in the same loop mode does not start it
    // over unless a restart is asked for.
    if (kBase.m_iCurrent == iId && kBase.m_ucLoop == ucLoop && ucRestart != 1)
        return true;
    // One sequence cannot serve two slots at a time, so a waiting request for the same id is
    // withdrawn wherever it is.
    for (KvMotionSlot& kSlot : m_akSlots) {
        if (kSlot.m_ucPending && kSlot.m_iRequested == iId) {
            kSlot.m_iRequested = -1;
            kSlot.m_ucPending = 0;
        }
    }
    // Only a request is written. UpdateMotions acts on it in the next Update, and of several calls
    // before then the last one wins.
    kBase.m_iRequested = iId;
    kBase.m_ucLoop = ucLoop;
    kBase.m_ucPending = 1;
    kBase.m_fStart = fStart;
    kBase.m_ucStartIsFraction = ucStartIsFraction;
    kBase.m_ucRestart = ucRestart;
    kBase.m_fSpeed = fSpeed;
    return true;
}

bool KvCharacter::PlayLayerMotion(int iLayer, int iId, uint8_t ucLoop, uint8_t ucRestart)
{
    if (iLayer < 1 || iLayer > 4)
        return false;
    for (KvMotionSlot& kSlot : m_akSlots) {
        if (kSlot.m_ucPending && kSlot.m_iRequested == iId) {
            kSlot.m_iRequested = -1;
            kSlot.m_ucPending = 0;
        }
    }
    KvMotionSlot& kSlot = m_akSlots[iLayer];
    kSlot.m_iRequested = iId;
    kSlot.m_ucLoop = ucLoop;
    kSlot.m_ucPending = 1;
    // Layers start at their beginning and at normal speed; just the base slot takes a start point
    // and a speed.
    kSlot.m_fStart = 0.0f;
    kSlot.m_ucStartIsFraction = 1;
    kSlot.m_ucRestart = ucRestart;
    kSlot.m_fSpeed = 1.0f;
    // OnTextKey ignores ids in this set, so a layer's keys do not set off effects or trails.
    m_kLayerMotionIds.insert(iId);
    return true;
}

void KvCharacter::StopMotion(int iId)
{
    // -1 marks an empty slot, so passing it on would match each idle slot below.
    if (iId == -1)
        return;
    for (KvMotionSlot& kSlot : m_akSlots) {
        if (kSlot.m_iCurrent == iId) {
            // A pending request for -1 is how a stop is written; UpdateMotions carries it out.
            kSlot.m_iRequested = -1;
            kSlot.m_ucPending = 1;
        }
    }
}

bool KvCharacter::StopLayerMotions()
{
    bool bAny = false;
    for (int i = 1; i < 5; ++i) {
        if (m_akSlots[i].m_iCurrent != -1) {
            m_akSlots[i].m_iRequested = -1;
            m_akSlots[i].m_ucPending = 1;
            bAny = true;
        }
    }
    return bAny;
}

void KvCharacter::StopAllMotions()
{
    StopMotion(m_akSlots[0].m_iCurrent);
    StopLayerMotions();
}

void KvCharacter::SetMotionSpeed(float fSpeed)
{
    // No sequence is touched here: UpdateMotions notices that the value differs from
    // m_fAppliedSpeed and sets the frequency.
    m_akSlots[0].m_fSpeed = fSpeed < 1e-6f ? 1e-6f : fSpeed;
}

bool KvCharacter::SetMotionLoop(int iId, uint8_t ucLoop)
{
    NiControllerSequence* pkSequence =
        IsReady() && m_spMotionSet ? m_spMotionSet->GetSequence(static_cast<uint32_t>(iId)) : nullptr;
    if (!pkSequence)
        return false;
    // Values other than 1 select clamping, which holds the last frame once the sequence has
    // played.
    pkSequence->SetCycleType(ucLoop == 1 ? NiTimeController::LOOP : NiTimeController::CLAMP);
    return true;
}

int KvCharacter::GetTargetMotion() const
{
    if (!IsReady() || !m_spMotionSet)
        return NO_SEQUENCE;
    // Asks the motion set where it is heading, which during a transition can differ from what
    // GetCurrentMotion reads from the base slot.
    return static_cast<int>(m_spMotionSet->GetTargetID());
}

int KvCharacter::GetCurrentMotion() const
{
    return IsReady() ? m_akSlots[0].m_iCurrent : NO_SEQUENCE;
}

int KvCharacter::GetMotionId(int iIndex) const
{
    if (iIndex < 0 || iIndex >= GetMotionCount())
        return 0;
    return static_cast<int>(m_kSequenceIds[static_cast<size_t>(iIndex)]);
}

bool KvCharacter::HasMotionId(int iId) const
{
    for (uint32_t uiId : m_kSequenceIds) {
        if (static_cast<int>(uiId) == iId)
            return true;
    }
    return false;
}

float KvCharacter::GetMotionLength(int iId) const
{
    NiControllerSequence* pkSequence =
        IsReady() && m_spMotionSet ? m_spMotionSet->GetSequence(static_cast<uint32_t>(iId)) : nullptr;
    // -1 means there is no such sequence or the character is not ready; UpdateMotions compares
    // with exactly this value to drop a request.
    return pkSequence ? pkSequence->GetEndKeyTime() : -1.0f;
}

bool KvCharacter::HasTextKey(const char* pcName) const
{
    return pcName && m_kReachedKeys.count(pcName) != 0;
}

void KvCharacter::OnTextKey(uint32_t uiSequenceId, const char* pcName)
{
    int iId = static_cast<int>(uiSequenceId);
    // Keys count only when they come from the base slot's current motion. While another one is
    // being activated, m_iCurrent still holds the previous id.
    if (pcName && !m_kLayerMotionIds.count(iId) && iId == m_akSlots[0].m_iCurrent)
        m_kReachedKeys.insert(pcName);
}

// Resetting the motion set drops the layers too, so their motions are requested anew. When slot 0
// caused the reset, UpdateMotions reaches slots 1 to 4 later in the same pass and starts them
// again.
void KvCharacter::RerequestLayers()
{
    for (int i = 1; i < 5; ++i) {
        if (m_akSlots[i].m_iCurrent > 0)
            PlayLayerMotion(i, m_akSlots[i].m_iCurrent, m_akSlots[i].m_ucLoop, m_akSlots[i].m_ucRestart);
    }
}

bool KvCharacter::StopSlotSequence(int iId, float fTime)
{
    NiControllerSequence* pkSequence =
        IsReady() && m_spMotionSet ? m_spMotionSet->GetSequence(static_cast<uint32_t>(iId)) : nullptr;
    if (!pkSequence || pkSequence->GetState() == NiControllerSequence::SEQ_INACTIVE)
        return false;
    uint32_t uiId = static_cast<uint32_t>(iId);
    // A sequence the machine has as current or next is ended by giving it no target; one that runs
    // as a layer is deactivated by its id.
    if (uiId != m_spMotionSet->GetCurrentID() && uiId != m_spMotionSet->GetNextID())
        m_spMotionSet->DeactivateLayer(uiId, 0.0f);
    else
        m_spMotionSet->SetTargetSequence(NiKfmStateMachine::NO_SEQUENCE);
    // Applies the stop right away, before UpdateMotions goes on to the next slot.
    m_spMotionSet->Update(fTime + m_fTimeOffset);
    return true;
}

// Slot 0 sets the motion set's target sequence, while slots 1 to 4 activate layers on top of it. A
// false result makes UpdateMotions keep the slot's current motion.
bool KvCharacter::ActivateSlotMotion(int iSlot, int, int iRequested, uint8_t ucLoop, float fTime,
                                     float fStartOffset)
{
    NiControllerSequence* pkSequence =
        IsReady() && m_spMotionSet ? m_spMotionSet->GetSequence(static_cast<uint32_t>(iRequested)) : nullptr;
    if (!pkSequence)
        return false;
    uint32_t uiId = static_cast<uint32_t>(iRequested);
    // A layer may not take over the sequence the base is playing.
    if (iSlot > 0 && (uiId == m_spMotionSet->GetCurrentID() || iRequested == m_akSlots[0].m_iCurrent))
        return false;
    KvMotionSlot& kSlot = m_akSlots[iSlot];
    bool bActive = pkSequence->GetState() != NiControllerSequence::SEQ_INACTIVE;
    // Already running and no restart wanted: returning here also spares the reached keys and the
    // trails, which are cleared at the end.
    if (kSlot.m_ucRestart == 0 && bActive && kSlot.m_iCurrent == iRequested)
        return true;
    if (!SetMotionLoop(iRequested, ucLoop))
        return false;
    bool bReset = false;
    bool bResult = false;
    if (!bActive) {
        if (iSlot == 0) {
            // Read before a possible Reset, so the test below still knows whether this sequence
            // was the current one.
            uint32_t uiCurrentBefore = m_spMotionSet->GetCurrentID();
            if (m_spMotionSet->GetNextID() != NiKfmStateMachine::NO_SEQUENCE && fStartOffset > 0.0f) {
                // A transition is still under way, and the start offset would advance it as well;
                // the reset drops it first.
                m_spMotionSet->Reset();
                RerequestLayers();
                bReset = true;
            }
            bResult = m_spMotionSet->SetTargetSequence(uiId);
            if (uiCurrentBefore != uiId)
                m_fPendingAdvance = fStartOffset;
        } else {
            bResult = m_spMotionSet->ActivateLayer(uiId, static_cast<uint8_t>(iSlot), true, 1.0f, 0.0f,
                                                   NiKfmStateMachine::NO_SEQUENCE);
        }
    } else {
        // A sequence that is already active has to be taken off before it can start over: a layer
        // on its own, the base motion by resetting the machine.
        if (uiId != m_spMotionSet->GetCurrentID() && uiId != m_spMotionSet->GetNextID()) {
            m_spMotionSet->DeactivateLayer(uiId, 0.0f);
        } else {
            m_spMotionSet->Reset();
            RerequestLayers();
            bReset = true;
        }
        if (iSlot == 0) {
            bResult = m_spMotionSet->SetTargetSequence(uiId);
            // Starts the sequence on the old clock; the offset added next makes the following
            // update find it that many seconds in.
            m_spMotionSet->Update(fTime + m_fTimeOffset);
            m_fTimeOffset += fStartOffset;
        } else if (uiId != m_spMotionSet->GetNextID()) {
            bResult = m_spMotionSet->ActivateLayer(uiId, static_cast<uint8_t>(iSlot), true, 1.0f, 0.0f,
                                                   NiKfmStateMachine::NO_SEQUENCE);
        }
    }
    m_kReachedKeys.clear();
    // Stands in for the sequence's own key, so that the next Update sets STATE_START_KEY and
    // trails can begin. After a reset only a "start" reported through OnTextKey does so.
    if (iSlot == 0 && !bReset)
        m_kReachedKeys.insert("start");
    // Running trails belong to the previous swing and must not stretch into the new motion.
    EndAllTrails();
    return bResult;
}

void KvCharacter::UpdateMotions(float fTime)
{
    if (!IsReady() || !m_spMotionSet)
        return;
    // The base goes first: layers are checked against its new motion, and layers re-requested
    // after a reset are still ahead in the loop.
    for (int i = 0; i < 5; ++i) {
        KvMotionSlot& kSlot = m_akSlots[i];
        if (!kSlot.m_ucPending)
            continue;
        if (kSlot.m_iRequested == -1) {
            StopSlotSequence(kSlot.m_iCurrent, fTime);
        } else {
            float fOffset = 0.0f;
            if (kSlot.m_fStart > 0.0f) {
                if (!kSlot.m_ucStartIsFraction) {
                    fOffset = kSlot.m_fStart;
                } else {
                    float fLength = GetMotionLength(kSlot.m_iRequested);
                    if (fLength == -1.0f) {
                        kSlot.m_ucPending = 0;
                        continue;
                    }
                    // A fraction is capped at the whole length: 0.25 of a 2 second motion starts
                    // 0.5 seconds in, and 3.0 starts at its end. Without the fraction flag the
                    // value is used as seconds.
                    fOffset = (kSlot.m_fStart < 1.0f ? kSlot.m_fStart : 1.0f) * fLength;
                }
            } else if (GetMotionLength(kSlot.m_iRequested) == -1.0f) {
                kSlot.m_ucPending = 0;
                continue;
            }
            if (ActivateSlotMotion(i, kSlot.m_iCurrent, kSlot.m_iRequested, kSlot.m_ucLoop, fTime, fOffset)) {
                if (i == 0) {
                    if (NiControllerSequence* pkSequence =
                            m_spMotionSet->GetSequence(static_cast<uint32_t>(kSlot.m_iRequested)))
                        pkSequence->SetFrequency(kSlot.m_fSpeed);
                }
                // Changes only on success, so a refused request leaves the former motion recorded
                // as current.
                kSlot.m_iCurrent = kSlot.m_iRequested;
                kSlot.m_fAppliedSpeed = kSlot.m_fSpeed;
            }
        }
        // The request is used up either way; a failed one is not tried again.
        kSlot.m_iRequested = -1;
        kSlot.m_ucPending = 0;
    }
    KvMotionSlot& kBase = m_akSlots[0];
    // Catches speed changes made by SetMotionSpeed while the motion keeps running.
    if (kBase.m_iCurrent != -1 && kBase.m_fSpeed != kBase.m_fAppliedSpeed) {
        if (NiControllerSequence* pkSequence = m_spMotionSet->GetSequence(static_cast<uint32_t>(kBase.m_iCurrent)))
            pkSequence->SetFrequency(kBase.m_fSpeed);
        kBase.m_fAppliedSpeed = kBase.m_fSpeed;
    }
}

// Text-key effects.

bool KvCharacter::AddTextKeyEffect(const char* pcKey, const char* pcEffectFile, const char* pcNodeName)
{
    std::string kKey(pcKey ? pcKey : "");
    // The lookup inserts a null pointer for a new key. A known key has its record updated in place
    // and so keeps the motions already added to it.
    KvTextKeyEffect*& pkRecord = m_kTextKeyEffects[kKey];
    if (!pkRecord)
        pkRecord = new KvTextKeyEffect;
    pkRecord->m_kKey = kKey;
    pkRecord->m_kEffectFile = pcEffectFile ? pcEffectFile : "";
    pkRecord->m_kNodeName = pcNodeName ? pcNodeName : "";
    return true;
}

// The key has to be registered first. A record without any motion never fires, because
// UpdateTextKeyEffects looks for the current motion in its set.
bool KvCharacter::AddTextKeyEffectMotion(const char* pcKey, int iMotionId)
{
    std::map<std::string, KvTextKeyEffect*>::iterator kFound = m_kTextKeyEffects.find(pcKey ? pcKey : "");
    if (kFound == m_kTextKeyEffects.end())
        return false;
    kFound->second->m_kMotions.insert(iMotionId);
    return true;
}

// Matches by node name and not by key, so one call can add the motion to several records.
bool KvCharacter::AddMuzzleMotion(const char* pcNodeName, int iMotionId)
{
    bool bFound = false;
    for (auto& kEntry : m_kTextKeyEffects) {
        if (kEntry.second->m_kNodeName == (pcNodeName ? pcNodeName : "")) {
            kEntry.second->m_kMotions.insert(iMotionId);
            bFound = true;
        }
    }
    return bFound;
}

bool KvCharacter::AttachRider(KvCharacter* pkMount, KvCharacter* pkRider)
{
    if (!pkMount || !pkRider || !pkMount->m_spRoot || !pkRider->m_spRoot)
        return false;
    NiAVObject* pkNode = pkMount->m_spRoot->GetObjectByName("h_e_ride");
    if (!pkNode)
        return false;
    // The rider is not attached to the mount's tree. It copies this node's world pose in its own
    // UpdateTransform.
    pkRider->SetFollowTarget(pkNode);
    pkRider->SetMountModel(pkMount);
    return true;
}

bool KvCharacter::DetachRider(KvCharacter* pkMount, KvCharacter* pkRider)
{
    if (!pkMount || !pkRider || !pkMount->m_spRoot || !pkRider->m_spRoot)
        return false;
    // The rider stays where the mount last carried it until it is given another position.
    pkRider->SetFollowTarget(nullptr);
    pkRider->SetMountModel(nullptr);
    return true;
}

void KvCharacter::RemoveTextKeyEffect(const char* pcKey)
{
    std::map<std::string, KvTextKeyEffect*>::iterator kFound = m_kTextKeyEffects.find(pcKey ? pcKey : "");
    if (kFound == m_kTextKeyEffects.end())
        return;
    delete kFound->second;
    m_kTextKeyEffects.erase(kFound);
}

void KvCharacter::ClearTextKeyEffects()
{
    for (std::map<std::string, KvTextKeyEffect*>::value_type& kEntry : m_kTextKeyEffects)
        delete kEntry.second;
    m_kTextKeyEffects.clear();
}

void KvCharacter::UpdateTextKeyEffects()
{
    int iCurrent = GetCurrentMotion();
    for (std::map<std::string, KvTextKeyEffect*>::value_type& kEntry : m_kTextKeyEffects) {
        const KvTextKeyEffect* pkRecord = kEntry.second;
        // Both must hold in the same frame: the current base motion is listed for the effect, and
        // its key has just been reached.
        if (!pkRecord->m_kMotions.count(iCurrent) || !HasTextKey(pkRecord->m_kKey.c_str()))
            continue;
        // The node is checked first, so a model without it gets no effect.
        if (m_spRoot->GetObjectByName(pkRecord->m_kNodeName.c_str()))
            AttachEffect(-9999, pkRecord->m_kEffectFile.c_str(), pkRecord->m_kNodeName.c_str(), 1.0f, 0.0f, 3,
                         false);
    }
}

// Weapon trails.

bool KvCharacter::AddTrail(const char* pcStartNode, const char* pcEndNode, float fStartDelay, float fEndTime,
                           float fDetachTime, float fFadeTime, const NiColorA& kColor, uint32_t uiSubdivisionStep,
                           float fMaxLength, float fEndAlphaMultiplier, float fFadeInLength)
{
    NiSourceTexturePtr spTexture;
    if (!m_kTrailTexture.empty()) {
        KvModelBasePtr spHolder = new KvModelBase;
        // A blocking load with a holder of its own. A refusal cancels the trail, while a file
        // accepted but not loaded leaves the ribbon without a texture.
        if (!LoadResource(m_kTrailTexture.c_str(), spHolder, KV_COPY_NONE, KV_DESTROY_NEVER, 0))
            return false;
        if (spHolder->IsLoaded())
            spTexture = GetLoadedTexture(spHolder);
    }
    KvBlurLink* pkLink = new KvBlurLink;
    pkLink->m_kStartNode = pcStartNode ? pcStartNode : "";
    pkLink->m_kEndNode = pcEndNode ? pcEndNode : "";
    pkLink->m_pkRibbon = new KvBlur(spTexture);
    // This reference belongs to the link, whose destructor releases it.
    pkLink->m_pkRibbon->IncRefCount();
    pkLink->m_pkNodeRoot = m_spRoot;
    pkLink->m_pkRibbon->SetBaseColor4(kColor.r, kColor.g, kColor.b, kColor.a);
    pkLink->m_pkRibbon->SetSubdivisionStep(uiSubdivisionStep);
    pkLink->m_pkRibbon->SetMaxLength(fMaxLength);
    pkLink->m_pkRibbon->SetEndAlphaMultiplier(fEndAlphaMultiplier);
    pkLink->m_pkRibbon->SetFadeInLength(fFadeInLength);
    float fNow = GetLoadItemClock();
    // Delays become absolute times on the load item clock, and an end or detach of 0 stays 0,
    // meaning none. At time 100, a delay of 0.2, detach of 0.6 and end of 1.0 give 100.2, 100.6
    // and 101.0.
    pkLink->m_fStartTime = fNow + fStartDelay;
    pkLink->m_fEndTime = fEndTime != 0.0f ? fNow + fEndTime : 0.0f;
    pkLink->m_fDetachTime = fDetachTime != 0.0f ? fNow + fDetachTime : 0.0f;
    pkLink->m_fFadeTime = fFadeTime;
    m_kTrails.push_back(pkLink);
    if (m_pkOwner)
        m_pkOwner->AddModel(pkLink->m_pkRibbon, nullptr, true, 2);
    return true;
}

void KvCharacter::SetTrail(int iMotionId, float fStartDelay, float fDuration)
{
    // Two zeros are ignored and do not erase an earlier entry; RemoveTrail does that.
    if (!KvCharacterManager::GetInstance()->IsBlurEnabled() || (fStartDelay == 0.0f && fDuration == 0.0f))
        return;
    m_kTrailTable[iMotionId] = std::make_pair(fStartDelay, fDuration);
}

void KvCharacter::RemoveTrail(int iMotionId)
{
    m_kTrailTable.erase(iMotionId);
}

void KvCharacter::ClearTrails()
{
    // Empties only the table of motions that start trails; those already running play out.
    m_kTrailTable.clear();
}

void KvCharacter::SetTrailTexture(const char* pcPath, bool bAsync)
{
    m_kTrailTexture = pcPath ? pcPath : "";
    if (m_kTrailTexture.empty())
        return;
    // No holder is passed, so nothing is kept here; AddTrail asks for the texture again with its
    // own holder when a trail starts.
    if (bAsync)
        LoadResourceAsync(m_kTrailTexture.c_str(), nullptr, 3, KV_COPY_NONE, KV_DESTROY_NEVER, 0);
    else
        LoadResource(m_kTrailTexture.c_str(), nullptr, KV_COPY_NONE, KV_DESTROY_NEVER, 0);
}

// Hides the ribbons at once but only marks the links, which RemoveFinishedTrails deletes later.
void KvCharacter::EndAllTrails()
{
    for (KvBlurLink* pkLink : m_kTrails) {
        pkLink->m_pkNodeRoot = nullptr;
        pkLink->m_ucFinished = 1;
        pkLink->m_pkRibbon->SetVisible(false);
    }
}

void KvCharacter::RemoveFinishedTrails()
{
    std::vector<KvBlurLink*> kKept;
    for (KvBlurLink* pkLink : m_kTrails) {
        if (pkLink->m_ucFinished)
            delete pkLink;
        else
            kKept.push_back(pkLink);
    }
    m_kTrails.swap(kKept);
}

// Trail times come from the load item clock, so fTime must run on that same clock.
void KvCharacter::UpdateTrails(float fTime)
{
    float fModelAlpha = GetColor().a;
    for (KvBlurLink* pkLink : m_kTrails) {
        if (pkLink->m_ucFinished)
            continue;
        float fWeight = 1.0f;
        if (fTime < pkLink->m_fStartTime) {
            fWeight = 0.0f;
        } else if (pkLink->m_fEndTime > 0.0f && pkLink->m_fFadeTime > 0.0f &&
                   fTime > pkLink->m_fEndTime - pkLink->m_fFadeTime) {
            // Falls from 1 to 0 over the fade time. With an end of 101.0 and a fade of 0.4, time
            // 100.9 gives 1 - 0.3 / 0.4 = 0.25.
            fWeight = 1.0f - (fTime - (pkLink->m_fEndTime - pkLink->m_fFadeTime)) / pkLink->m_fFadeTime;
            if (fWeight < 0.0f)
                fWeight = 0.0f;
        }
        KvBlur* pkRibbon = pkLink->m_pkRibbon;
        pkRibbon->SetAlphaMultiplier(fWeight * fModelAlpha);
        // Points are collected from 0.15 seconds before the start, still at zero alpha, so the
        // ribbon already has some length when it appears.
        if (pkLink->m_pkNodeRoot && fTime >= pkLink->m_fStartTime - 0.15f) {
            NiAVObject* pkStart = pkLink->m_pkNodeRoot->GetObjectByName(pkLink->m_kStartNode.c_str());
            NiAVObject* pkEnd = pkLink->m_pkNodeRoot->GetObjectByName(pkLink->m_kEndNode.c_str());
            if (pkStart && pkEnd)
                pkRibbon->BuildRibbon(pkStart->GetWorldTranslate(), pkEnd->GetWorldTranslate());
        }
        pkRibbon->UpdateColors();
        pkRibbon->Commit();
        // Without a node root the ribbon gets no new points, yet it is still drawn and faded until
        // its end time.
        if (pkLink->m_fDetachTime > 0.0f && fTime > pkLink->m_fDetachTime)
            pkLink->m_pkNodeRoot = nullptr;
        if (pkLink->m_fEndTime > 0.0f && fTime >= pkLink->m_fEndTime)
            pkLink->m_ucFinished = 1;
    }
    std::map<int, std::pair<float, float>>::const_iterator kEntry = m_kTrailTable.find(GetCurrentMotion());
    // STATE_START_KEY holds for one Update, so a motion start adds one set of trails. None are
    // added when frames average 0.1 seconds or longer.
    if (!KvCharacterManager::GetInstance()->IsBlurEnabled() || !(m_uiState & STATE_START_KEY) ||
        kEntry == m_kTrailTable.end() || GetAverageFrameTime() >= 0.1f)
        return;
    float fDelay = kEntry->second.first > 0.0f ? kEntry->second.first : 0.0f;
    float fDuration = kEntry->second.second;
    for (const auto& kPair : kTrailNodes) {
        // The fade fills the time after detaching: a duration of 0.6 detaches at 0.6 and ends at
        // 1.0, fading over the last 0.4. The new trail is first updated in the next Update, as the
        // loop above has already run.
        if (m_spRoot->GetObjectByName(kPair[0]))
            AddTrail(kPair[0], kPair[1], fDelay, fDuration + 0.4f, fDuration, 0.4f, m_kTrailColor, 20, 500.0f, 0.6f,
                     20.0f);
    }
}
