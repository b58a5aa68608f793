/*
 * Plays one movie: it loads the stage and keys of the table's first record, moves the movie time
 * with the clock, applies the keys and renders the stage. Initialize has to come before
 * LoadPolygonMovie, which otherwise skips the stage. Update is then called once a frame. Movie
 * time stands at 0 until the stage is ready and AttachStep has placed the characters; from then on
 * each frame hands the interval from m_fPreviousTime to m_fTime to RunKeyPass. Problems with the
 * record or the stage mark the movie as ended, so its owner need not handle them apart. Terminate
 * returns the player to its unloaded state.
 */
#include "client/graphics/KvPolyMoviePlayer.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvWorldTables.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderer.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <windows.h>

namespace {

// Two ninths of pi are 40 degrees of vertical view, and the frustum needs half of that, 20
// degrees.
constexpr float MOVIE_HALF_FOV = 3.14159265358979f * 2.0f / 9.0f * 0.5f;
constexpr float MOVIE_NEAR = 10.0f;
constexpr float MOVIE_FAR = 20000.0f;
constexpr float DEFAULT_END_TIME = 100.0f;
const NiPoint3 kDefaultMovieLight(-0.4f, -0.4f, -1.0f);

// Key lists of a record in the order the loader builds them.
template <class Item, class Key> void AddKeys(KvPolyMoviePlayer& kPlayer, const RvListMember<Item>& kList)
{
    // AddKey takes over each new key. List order counts, because of two exclusive keys with the
    // same start the later one wins.
    for (const Item& kItem : kList)
        kPlayer.AddKey(new Key(kItem));
}

std::string SlotText(std::string_view kText)
{
    return std::string(kText);
}

bool FileExists(const char* pcPath)
{
    return pcPath && *pcPath && GetFileAttributesA(pcPath) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

// The movie is set to play from the outset but has not started. m_fProcessedTime begins at -1, a
// time the movie cannot have, so that the first key pass at 0 is not skipped as already done.
KvPolyMoviePlayer::KvPolyMoviePlayer()
    : m_pkDirector(nullptr), m_ucInitialized(0), m_ucStarted(0), m_ucShadows(1), m_kBackground(0.0f, 0.0f, 0.0f, 1.0f),
      m_fAspect(1.0f), m_pkCurrentCamera(nullptr), m_iEffectCounter(0), m_ucSound(1), m_apkCurrent{},
      m_fPreviousClock(0.0f), m_fClock(0.0f), m_fStep(0.0f), m_ucPlaying(1), m_ucEnded(0), m_fPreviousTime(0.0f),
      m_fTime(0.0f), m_fEndTime(DEFAULT_END_TIME), m_fSpeed(1.0f), m_fProcessedTime(-1.0f)
{
}

// Terminate calls the director if one is set, so the director must still exist when its player is
// deleted.
KvPolyMoviePlayer::~KvPolyMoviePlayer()
{
    Terminate();
}

bool KvPolyMoviePlayer::Initialize(uint32_t uiWidth, uint32_t uiHeight)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    Ni2DBuffer* pkBack = pkRenderer ? pkRenderer->GetDefaultBackBuffer() : nullptr;
    if (!pkBack)
        return false;
    // If either size is zero, both are taken from the back buffer.
    if (!uiWidth || !uiHeight) {
        uiWidth = pkBack->GetWidth();
        uiHeight = pkBack->GetHeight();
    }
    // Also keeps the aspect below from dividing by zero.
    if (!uiWidth || !uiHeight)
        return false;
    KvWorldRenderer::InitParams kParams{1, uiWidth, uiHeight, false, false, 0, true, false, true, true, 0};
    if (!m_kScene.Initialize(kParams))
        return false;
    // The shadow flag is read here and again when the movie is loaded, so it has to be set before
    // both.
    if (m_ucShadows)
        m_kScene.EnableShadows(0, 2.5f);
    else
        m_kScene.DisableShadows();
    m_kScene.SetLodDistances(20000.0f, 30000.0f, 40000.0f, true);

    m_spCamera = new NiCamera;
    m_fAspect = static_cast<float>(uiWidth) / static_cast<float>(uiHeight);
    const float fT = tanf(MOVIE_HALF_FOV);
    // The tangent of 20 degrees is about 0.364. At 16:9 the sides lie at 0.647 to the left and
    // right for a height of 0.364 up and down.
    m_spCamera->SetViewFrustum(NiViewFrustum(-m_fAspect * fT, m_fAspect * fT, fT, -fT, MOVIE_NEAR, MOVIE_FAR, false));
    m_spCamera->SetViewPort(NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    NiMatrix3 kX, kY;
    kX.MakeXRotation(-3.14159265358979f * 0.5f);
    kY.MakeYRotation(-3.14159265358979f * 0.5f);
    // This placing is only the view until the first camera key copies a stage camera over it.
    m_spCamera->SetRotate(kX * kY);
    m_spCamera->SetTranslate(0.0f, -1000.0f, 0.0f);
    m_spCamera->Update(0.0f);
    // A plain pointer to the camera that m_spCamera keeps alive; the two must be cleared together.
    m_pkCurrentCamera = m_spCamera;
    m_ucInitialized = 1;
    return true;
}

bool KvPolyMoviePlayer::LoadPolygonMovie(const char* pcTablePath)
{
    const std::string kSchema = MakeTestDataPath(SCHEMA_PATH);
    m_pkTable.reset(new RvPolygonMovieTable(pcTablePath, kSchema.c_str()));
    if (!m_pkTable)
        return false;
    m_pkTable->ReadTableBinary();
    const RvCPolygonMovieDataRecord* pkRecord = m_pkTable->GetRecord(0);
    if (!pkRecord) {
        // Nothing to play: the movie is over before it starts, so its director moves on.
        NiLogMessage(0, "KvPolyMoviePlayer> no movie record in %s\n", pcTablePath ? pcTablePath : "(null)");
        m_ucEnded = 1;
        return true;
    }

    if (m_ucInitialized) {
        const std::string kStage =
            std::string(MakeTestDataPath(MODEL_FOLDER)) + SlotText(std::string_view(
                                                              pkRecord->m_acModelFile,
                                                              strnlen(pkRecord->m_acModelFile, sizeof(pkRecord->m_acModelFile))));
        // A missing stage does not stop the loading: the keys are still built and the method still
        // returns true, but the movie counts as ended.
        if (!FileExists(kStage.c_str()) || !m_kScene.LoadField(kStage.c_str(), true, false)) {
            NiLogMessage(0, "KvPolyMoviePlayer> stage %s cannot be loaded\n", kStage.c_str());
            m_ucEnded = 1;
        }
    }

    const auto Component = [](uint8_t ucValue) { return static_cast<float>(static_cast<int8_t>(ucValue)) / 255.0f; };
    m_kBackground = NiColorA(Component(pkRecord->m_aucColour[0]), Component(pkRecord->m_aucColour[1]),
                             Component(pkRecord->m_aucColour[2]), 1.0f);
    SetEndTime(pkRecord->m_fValue);
    if (m_ucShadows) {
        float afLight[3];
        // Copied by bytes because the record body is a byte array, which need not be aligned for
        // floats.
        std::memcpy(afLight, pkRecord->m_aucBody, sizeof(afLight));
        // A zero vector has no direction, so the default light stands in for it.
        if (afLight[0] == 0.0f && afLight[1] == 0.0f && afLight[2] == 0.0f)
            m_kScene.GetShadowMap().SetLightDirection(kDefaultMovieLight);
        else
            m_kScene.GetShadowMap().SetLightDirection(NiPoint3(afLight[0], afLight[1], afLight[2]));
    }

    // An item holds the node name in 0 to 36 and the model path in 36 to 104, followed by scale
    // and motion. The characters are only noted here, since the nodes they stand on exist once the
    // stage is ready.
    for (const RvPMAttachCharacterTblItem& kItem : pkRecord->m_kAttachKeys) {
        const std::string kNode = SlotText(kItem.TextAt(0).substr(0, 36));
        const std::string kPath = MakeTestDataPath(SlotText(kItem.TextAt(36).substr(0, 68)).c_str());
        AddAttachCharacter(kPath.c_str(), kNode.c_str(), kItem.Get<float>(104), kItem.Get<int32_t>(108));
    }
    for (const RvPMScalingHelperTblItem& kItem : pkRecord->m_kScalingKeys)
        AddScalingHelper(SlotText(kItem.TextAt(0).substr(0, 36)).c_str(), kItem.Get<float>(36));

    // The order of these calls does not matter, as RunKeyPass sorts the keys by kind.
    AddKeys<RvPMCameraKeyTblItem, KvPolyMovieCameraKey>(*this, pkRecord->m_kCameraKeys);
    AddKeys<RvPMMsgKeyTblItem, KvPolyMovieMessageKey>(*this, pkRecord->m_kMessageKeys);
    AddKeys<RvPMBGMKeyTblItem, KvPolyMovieBgmKey>(*this, pkRecord->m_kMusicKeys);
    AddKeys<RvPMSEKeyTblItem, KvPolyMovieSeKey>(*this, pkRecord->m_kSoundKeys);
    AddKeys<RvPMEffectKeyTblItem, KvPolyMovieEffectKey>(*this, pkRecord->m_kEffectKeys);
    AddKeys<RvPMFadeKeyTblItem, KvPolyMovieFadeKey>(*this, pkRecord->m_kFadeKeys);
    AddKeys<RvPMGouraudKeyTblItem, KvPolyMovieGlowKey>(*this, pkRecord->m_kGouraudKeys);
    AddKeys<RvPMFogKeyTblItem, KvPolyMovieFogKey>(*this, pkRecord->m_kFogKeys);
    return true;
}

KvFieldData* KvPolyMoviePlayer::GetStage() const
{
    return m_kScene.GetField();
}

// Null for a kind outside the table and for one whose exclusive keys have not yet applied.
KvPolyMovieKey* KvPolyMoviePlayer::GetCurrentExclusiveKey(int iKind) const
{
    return iKind >= 0 && iKind < KvPolyMovieKey::KIND_COUNT ? m_apkCurrent[iKind] : nullptr;
}

void KvPolyMoviePlayer::Update(float fClock)
{
    if (!m_ucInitialized)
        return;
    m_kScene.SetDrawEnabled(m_ucStarted != 0);
    KvCharacterManager* pkCharacters = KvCharacterManager::GetInstance();
    // The character manager is shared with the rest of the client. Its range is changed for this
    // frame only and put back at the end, so a return added in between would leave the movie's
    // value behind.
    const float fSavedLod = pkCharacters->GetBoneLodRange();
    pkCharacters->SetBoneLodRange(3.0f);

    if (m_ucStarted) {
        // The first clock value only sets the base. If the clock reads 120.0 at the start, the
        // step is 0 and not 120 seconds; with 120.02 next, the movie moves by 0.02.
        if (m_fPreviousClock == 0.0f) {
            m_fPreviousClock = fClock;
            m_fStep = 0.0f;
        } else {
            m_fStep = fClock - m_fClock;
        }
        // Kept up to date during a pause as well, so that the movie does not jump by the paused
        // time when it goes on.
        m_fClock = fClock;
        if (m_ucPlaying) {
            m_fPreviousTime = m_fTime;
            m_fTime += m_fSpeed * m_fStep;
            // Stopping exactly at the end gives keys placed there their pass.
            if (m_fTime >= m_fEndTime) {
                m_fTime = m_fEndTime;
                m_ucEnded = 1;
            }
        }
        // The keys run before the scene is updated and rendered, so a camera cut shows in the same
        // frame.
        RunKeyPass();
    }

    m_kScene.Update(m_pkCurrentCamera, m_fTime);
    // A stage whose load finished without a scene never gets ready: the movie is over.
    KvFieldData* pkStage = GetStage();
    if (!m_ucStarted && !m_ucEnded && pkStage && !m_kScene.IsFieldReady() && KvModelBase::IsItemDone(pkStage)) {
        NiLogMessage(0, "KvPolyMoviePlayer> the stage %s failed to load\n", pkStage->GetPath());
        // Also keeps the message from being logged again in the next frame.
        m_ucEnded = 1;
    }
    KvWorldRenderer::RenderParams kRender{m_pkCurrentCamera, m_fTime, &m_kBackground, false, 0.0f, false};
    if (m_pkCurrentCamera)
        m_kScene.Render(kRender);
    // Comes last, so the movie starts with the next Update, and its first key pass stands at time
    // 0.
    AttachStep();
    pkCharacters->SetBoneLodRange(fSavedLod);
}

void KvPolyMoviePlayer::Draw(float fBrightness)
{
    m_kScene.DrawScreenBright(fBrightness, 0.0f, 0.0f, 1.0f, 1.0f);
}

// Sorts the keys into those to apply and those to leave before it calls any of them. For an
// exclusive kind only the active key with the latest start applies: with cameras at 0, 4 and 9 the
// one at 4 is chosen at time 5.
void KvPolyMoviePlayer::RunKeyPass()
{
    // One pass for each time. While the movie is paused or ended nothing is applied again, and a
    // seek to the present time does nothing.
    if (m_fTime == m_fProcessedTime)
        return;
    m_fProcessedTime = m_fTime;
    std::vector<KvPolyMovieKey*> akApply[KvPolyMovieKey::KIND_COUNT];
    std::vector<KvPolyMovieKey*> akLeave[KvPolyMovieKey::KIND_COUNT];
    // The search starts at 0, so an exclusive key with a negative start is not chosen.
    float afBest[KvPolyMovieKey::KIND_COUNT] = {};
    for (KvPolyMovieKey* pkKey : m_kKeys) {
        const int iKind = pkKey->GetKind();
        // The kind is used as an index into the arrays below.
        if (iKind < 0 || iKind >= KvPolyMovieKey::KIND_COUNT)
            continue;
        const bool bActive = pkKey->IsActive(m_fPreviousTime, m_fTime);
        if (bActive && pkKey->IsExclusive()) {
            // A key with an equal start passes this test and replaces the one found before.
            if (pkKey->GetStart() < afBest[iKind])
                continue;
            afBest[iKind] = pkKey->GetStart();
            akApply[iKind].clear();
            akApply[iKind].push_back(pkKey);
        } else if (bActive) {
            akApply[iKind].push_back(pkKey);
        } else if (!pkKey->IsExclusive()) {
            // Goes to inactive keys in each pass, even to those that have not applied yet, so
            // Leave must do no harm on an unfired key. Exclusive keys are told to leave only when
            // another replaces them.
            akLeave[iKind].push_back(pkKey);
        }
    }
    for (int iKind = 0; iKind < KvPolyMovieKey::KIND_COUNT; ++iKind) {
        for (KvPolyMovieKey* pkKey : akApply[iKind]) {
            if (pkKey->IsExclusive()) {
                // The old key leaves before the new one applies, which re-arms it for a seek back.
                if (m_apkCurrent[iKind] && m_apkCurrent[iKind] != pkKey)
                    m_apkCurrent[iKind]->Leave(m_fPreviousTime, m_fTime);
                m_apkCurrent[iKind] = pkKey;
            }
            pkKey->Apply(m_fPreviousTime, m_fTime);
        }
        for (KvPolyMovieKey* pkKey : akLeave[iKind])
            pkKey->Leave(m_fPreviousTime, m_fTime);
    }
}

// Does its work once, in the first frame with a ready stage, and then lets the movie time run.
void KvPolyMoviePlayer::AttachStep()
{
    if (!m_ucInitialized || m_ucStarted || !m_kScene.IsFieldReady())
        return;
    KvFieldData* pkStage = GetStage();
    for (std::unique_ptr<AttachRecord>& pkRecord : m_kAttach) {
        if (!pkRecord || pkRecord->ucAttached)
            continue;
        NiAVObject* pkNode = pkStage ? pkStage->FindObject(pkRecord->kNodeName.c_str()) : nullptr;
        if (pkNode) {
            pkRecord->pkNode = pkNode;
            KvAvatarPtr spModel = new KvAvatar;
            spModel->SetFlags(0x4000);
            spModel->ClearFlags(0x100);
            spModel->SetPosition(pkNode->GetWorldTranslate());
            spModel->SetRotation(pkNode->GetWorldRotate());
            spModel->SetScale(pkRecord->fScale);
            spModel->PlayMotion(pkRecord->iMotionId, pkRecord->iMotionId != 3 ? 1 : 0, 0, 1.0f, 0.0f, 1);
            // The position set above is only the starting point; following the node carries the
            // character along when the node moves.
            spModel->SetFollowTarget(pkNode);
            if (m_kScene.AddModel(spModel, pkRecord->kModelPath.c_str(), false, 2)) {
                pkRecord->spModel = spModel;
                pkRecord->ucAttached = 1;
                continue;
            }
            // A model that could not be added is taken out again, and its record is dropped below
            // like one whose node is missing.
            m_kScene.RemoveModel(spModel);
        }
        // Empties the slot and does not erase it, because the loop is still walking the list.
        // Later loops therefore test for null.
        pkRecord.reset();
    }
    for (std::unique_ptr<ScalingRecord>& pkRecord : m_kScaling) {
        if (!pkRecord)
            continue;
        NiAVObject* pkNode = pkStage ? pkStage->FindObject(pkRecord->kNodeName.c_str()) : nullptr;
        if (pkNode)
            pkNode->SetScale(fabsf(pkRecord->fScale));
        else
            pkRecord.reset();
    }
    // Set even if some characters or nodes were not found; the movie plays without them.
    m_ucStarted = 1;
}

bool KvPolyMoviePlayer::AddAttachCharacter(const char* pcModelPath, const char* pcNodeName, float fScale,
                                           int32_t iMotionId)
{
    // Written as a negated comparison so that a scale that is not a number is refused too.
    if (!pcModelPath || !pcNodeName || !(fScale > 0.0f))
        return false;
    auto pkRecord = std::make_unique<AttachRecord>();
    pkRecord->kModelPath = pcModelPath;
    pkRecord->kNodeName = pcNodeName;
    pkRecord->fScale = fScale;
    pkRecord->iMotionId = iMotionId;
    m_kAttach.push_back(std::move(pkRecord));
    return true;
}

bool KvPolyMoviePlayer::AddScalingHelper(const char* pcNodeName, float fScale)
{
    if (!pcNodeName || !(fScale > 0.0f))
        return false;
    m_kScaling.push_back(std::make_unique<ScalingRecord>(ScalingRecord{pcNodeName, fScale}));
    return true;
}

// The key must come from new and must not be deleted by the caller, as Terminate deletes it.
bool KvPolyMoviePlayer::AddKey(KvPolyMovieKey* pkKey)
{
    if (!pkKey)
        return false;
    pkKey->SetOwner(this);
    // The player owns the key from here on, also when there is no room to list it.
    try {
        m_kKeys.push_back(pkKey);
    } catch (...) {
        delete pkKey;
        throw;
    }
    return true;
}

// Stop also re-arms the music, so a key whose range holds the present time plays again in the next
// pass.
void KvPolyMoviePlayer::StopSoundKeys()
{
    for (KvPolyMovieKey* pkKey : m_kKeys) {
        if (pkKey->GetKind() == KvPolyMovieKey::KIND_BGM || pkKey->GetKind() == KvPolyMovieKey::KIND_SE)
            pkKey->Stop();
    }
}

void KvPolyMoviePlayer::SetSoundEnabled(bool bEnabled)
{
    const bool bWasOn = m_ucSound != 0;
    m_ucSound = bEnabled ? 1 : 0;
    // Only the change from on to off acts at once. After switching on, music whose range still
    // holds comes back with the next key pass.
    if (bWasOn && !bEnabled)
        StopSoundKeys();
}

void KvPolyMoviePlayer::Rewind()
{
    m_fPreviousTime = m_fTime = 0.0f;
    // Has to come before the pass: a music key that is still marked as fired would not start again
    // at 0.
    StopSoundKeys();
    RunKeyPass();
}

void KvPolyMoviePlayer::Seek(float fSeconds)
{
    if (fSeconds < 0.0f)
        fSeconds = 0.0f;
    if (fSeconds > m_fEndTime)
        fSeconds = m_fEndTime;
    // Equal times make a standing pass. Keys whose range holds the new time apply, while instant
    // keys that were jumped over are not made up for. With an end of 100, a seek to 130 lands on
    // 100 and one to -5 on 0.
    m_fPreviousTime = m_fTime = fSeconds;
    RunKeyPass();
}

// Takes the characters out of the scene, so it has to run before the scene is terminated.
void KvPolyMoviePlayer::DestroyRecords()
{
    for (std::unique_ptr<AttachRecord>& pkRecord : m_kAttach) {
        if (pkRecord && pkRecord->spModel)
            m_kScene.RemoveModel(pkRecord->spModel);
    }
    m_kAttach.clear();
    m_kScaling.clear();
}

void KvPolyMoviePlayer::Terminate()
{
    if (m_pkDirector)
        m_pkDirector->CloseMessage();
    for (KvPolyMovieKey* pkKey : m_kKeys) {
        // Stop lets go of the sounds while the key still knows its handles; after the delete
        // nobody could stop them.
        pkKey->Stop();
        delete pkKey;
    }
    m_kKeys.clear();
    // These point to the keys just deleted, and the next pass would otherwise call Leave on one of
    // them.
    for (KvPolyMovieKey*& pkCurrent : m_apkCurrent)
        pkCurrent = nullptr;
    DestroyRecords();
    m_spCamera = nullptr;
    m_pkCurrentCamera = nullptr;
    m_fAspect = 1.0f;
    m_kScene.Terminate();
    m_kScene.ReleaseField();
    m_kBackground = NiColorA(0.0f, 0.0f, 0.0f, 1.0f);
    m_fSpeed = 1.0f;
    m_fPreviousClock = m_fClock = m_fStep = 0.0f;
    m_fPreviousTime = m_fTime = 0.0f;
    m_ucPlaying = 1;
    m_ucEnded = 0;
    m_fEndTime = DEFAULT_END_TIME;
    // Without this a new movie whose first pass falls on the last processed time would miss that
    // pass. The director, the sound switch and the shadow flag are not reset and carry over.
    m_fProcessedTime = -1.0f;
    m_pkTable.reset();
    m_ucInitialized = 0;
    m_ucStarted = 0;
}
