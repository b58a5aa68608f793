/*
 * Runs the fusion cutscene as a chain of states: an intro that fades out the field, a polygon
 * movie with the source models placed in it, a debut scene that presents the result, and an end
 * that brings the field back. Initialize comes first, Start only records the request, and Update
 * then runs one state function per call. Each of those returns true when its state is over, having
 * already set the next one in m_iState. The states share m_fElapsed and m_uiStep, which Update
 * zeroes at every change. Reset makes the object ready for another Start, while Terminate also
 * lets go of what Initialize made.
 */
#include "client/graphics/KvUnionCutScene.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvCharacterTables.h"
#include "client/data/RvStringDataTable.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvPolyMoviePlayer.h"
#include "client/graphics/KvScreenProjection.h"
#include "client/graphics/KvSoundSystem.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <windows.h>

namespace {

// Two ninths of pi is 40 degrees, so the half angle is 20 degrees.
constexpr float HALF_FOV = 3.14159265358979f * 2.0f / 9.0f * 0.5f;
constexpr float STAGE_ASPECT = 1.33333f;
const char* const kMovieFolder = "Event/PolygonMovie/BinaryData/";
const char* const kDebutStage = "Event/PolygonMovie/Model/charamake_jyakyo.nif";
const char* const kPlainDebutModel = "NPC/Bone/N020_Base00";
const char* const kSmokeEffect = "effect/eff/P005_07_P00_01H.eff";
// Nodes of the movie's stage that mark where the sources stand, in the same order as m_aiSources.
const char* const kSourceNodes[3] = {"Devil01", "Devil02", "Devil03"};

// One step of a timeline: at the movie time, a source plays a motion once (motion > 0), is
// hidden (motion 0), or the screen fades out to white (source -1).
struct TimelineStep
{
    // Seconds of the movie player's time, not of m_fElapsed. Times rise through a table because
    // RunTimeline looks only at the next entry.
    float fTime;
    int iSource;
    int iMotion;
};
const TimelineStep kTwoWay[] = {{8.2f, 0, 3}, {13.1f, 1, 3}, {26.9f, -1, 0}};
const TimelineStep kThreeWay[] = {{11.6f, 2, 6}, {12.3f, 0, 6}, {13.0f, 1, 6}, {13.6f, 2, 1}, {14.2f, 2, 0},
                                  {14.3f, 0, 6}, {14.4f, 0, 0}, {14.6f, 1, 0}, {25.9f, -1, 0}};

// The length of the UTF-8 character at the text, 0 when it stops the reading.
size_t Utf8Length(const unsigned char* pucText, size_t stLeft)
{
    // The length is judged by the lead byte alone. Bytes that can't begin a character, such as
    // 0x80 to 0xC1 or those above 0xF4, leave it at 0.
    const unsigned char uc = pucText[0];
    size_t stLength = 0;
    if (uc == 0)
        return 0;
    if (uc < 0x80)
        stLength = 1;
    else if (uc >= 0xC2 && uc <= 0xDF)
        stLength = 2;
    else if (uc >= 0xE0 && uc <= 0xEF)
        stLength = 3;
    else if (uc >= 0xF0 && uc <= 0xF4)
        stLength = 4;
    // A character cut off by the end of the text also counts as 0, so the reader does not run past
    // the end.
    return stLength <= stLeft ? stLength : 0;
}

// Copies the stage camera's place and view, but fits the height to the real screen. At an aspect
// of 1.778 top and bottom shrink to 0.75 of their size while left and right stay, so the image is
// cropped instead of stretched. The stage camera itself is not changed, since the frustum is a
// copy.
void FollowStageCamera(NiCamera* pkCamera, NiCamera* pkStageCamera, float fAspect)
{
    NiViewFrustum kFrustum = pkStageCamera->GetViewFrustum();
    kFrustum.SetTop(kFrustum.GetTop() * STAGE_ASPECT / fAspect);
    kFrustum.SetBottom(kFrustum.GetBottom() * STAGE_ASPECT / fAspect);
    pkCamera->SetViewFrustum(kFrustum);
    pkCamera->SetTranslate(pkStageCamera->GetWorldTranslate());
    pkCamera->SetRotate(pkStageCamera->GetWorldRotate());
    pkCamera->Update(0.0f);
}

} // namespace

// In the sources and the sound channels -1 stands for none, so a Reset before the first Start has
// no sound to touch.
KvUnionCutScene::KvUnionCutScene()
    : m_ucShadows(1), m_aiSources{-1, -1, -1}, m_iExtra(0), m_iResultModel(0), m_iResultKind(0), m_iResultMessage(0),
      m_afSourceScales{1.0f, 1.0f, 1.0f}, m_fResultScale(1.0f), m_iState(STATE_INTRO), m_fElapsed(0.0f), m_uiStep(0),
      m_pkField(nullptr), m_pkDirector(nullptr), m_pkModels(nullptr), m_fAspect(1.0f), m_pkCurrentCamera(nullptr),
      m_ucInitialized(0), m_ucFlag(0), m_ucRunning(0), m_ucSkippable(0), m_fSavedBoneLod(1.0f), m_iZoneMusic(-1),
      m_iFusionMusic(-1), m_fDebutEnd(0.0f), m_ucDebutReady(0), m_ucDebutShown(0)
{
}

KvUnionCutScene::~KvUnionCutScene()
{
    Terminate();
}

// A second call returns true at once and keeps the pointers from the first. They are stored as
// plain pointers and used up to Terminate, so what they point at has to live that long.
bool KvUnionCutScene::Initialize(KvWorldRenderer* pkField, KvPolyMovieDirector* pkDirector, RvCModelDataTable* pkModels)
{
    if (m_ucInitialized)
        return true;
    m_pkField = pkField;
    m_pkDirector = pkDirector;
    m_pkModels = pkModels;
    unsigned int uiWidth = 0, uiHeight = 0;
    m_fAspect = GetScreenBufferSize(uiWidth, uiHeight) && uiHeight ? static_cast<float>(uiWidth) / uiHeight : 1.0f;
    m_spCamera = new NiCamera;
    // The frustum is given as slopes: at an aspect of 1.333 the sides lie at 0.364 * 1.333 = 0.485
    // and top and bottom at 0.364.
    const float fT = tanf(HALF_FOV);
    m_spCamera->SetViewFrustum(NiViewFrustum(-m_fAspect * fT, m_fAspect * fT, fT, -fT, 10.0f, 20000.0f, false));
    m_spCamera->SetViewPort(NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    m_spCamera->Update(0.0f);
    m_pkCurrentCamera = m_spCamera;
    const std::string kTable = MakeTestDataPath("BinaryData/Client/CMessageData_yorosiku.bin");
    const std::string kSchema = MakeTestDataPath("BinaryData/Client/CMessageDataFormat.txt");
    m_pkMessages.reset(new RvStringDataTable(kTable.c_str(), kSchema.c_str()));
    m_pkMessages->ReadTableBinary();
    char acLine[96];
    snprintf(acLine, sizeof(acLine), "Ｃ悪魔合体セリフ読み込み完了(%d)\n", m_pkMessages->GetCount());
    OutputDebugStringA(acLine);
    m_ucInitialized = 1;
    return true;
}

bool KvUnionCutScene::Start(int32_t iSource1, int32_t iSource2, int32_t iSource3, int32_t iResultKind,
                            int32_t iExtra, int32_t iResultModel, bool bSkippable, const char* pcResultName,
                            int32_t iResultMessage, float fResultScale, float fScale1, float fScale2, float fScale3)
{
    // Refused before Initialize and while a scene is running, so a running scene never has its
    // data changed under it.
    if (!m_ucInitialized || m_ucRunning)
        return false;
    // Nothing is loaded here; the intro turns the ids into model paths. A third source of -1
    // selects the two-source movie and timeline.
    m_aiSources[0] = iSource1;
    m_aiSources[1] = iSource2;
    m_aiSources[2] = iSource3;
    m_iResultKind = iResultKind;
    m_iExtra = iExtra;
    m_iResultModel = iResultModel;
    m_ucSkippable = bSkippable ? 1 : 0;
    m_kResultName = pcResultName ? pcResultName : "";
    m_iResultMessage = iResultMessage;
    m_fResultScale = fResultScale;
    m_afSourceScales[0] = fScale1;
    m_afSourceScales[1] = fScale2;
    m_afSourceScales[2] = fScale3;
    m_iState = STATE_INTRO;
    m_fElapsed = 0.0f;
    m_uiStep = 0;
    m_ucRunning = 1;
    return true;
}

// Turns a model id into a path below Devil/bone/. A negative id, an unknown record or an empty
// name gives an empty string, which callers take as no model.
std::string KvUnionCutScene::ModelPath(int32_t iModelId) const
{
    const RvCModelDataRecord* pkRecord = m_pkModels && iModelId >= 0 ? m_pkModels->Find(iModelId) : nullptr;
    if (!pkRecord)
        return std::string();
    const char* pcName = reinterpret_cast<const char*>(pkRecord->m_aucHead + MODEL_NAME_OFFSET);
    // The name sits in a field of fixed size and may fill it without a closing zero, so the length
    // is bounded by the field.
    const std::string kName(pcName, strnlen(pcName, MODEL_NAME_SIZE));
    return kName.empty() ? std::string() : "Devil/bone/" + kName;
}

void KvUnionCutScene::Update(float, float fFrameTime)
{
    if (!m_ucInitialized || !m_ucRunning)
        return;
    // The state functions change m_iState, so the state that ran is kept here for the check after
    // the switch.
    const int iRan = m_iState;
    bool bComplete = true;
    switch (iRan) {
    case STATE_INTRO:
        bComplete = RunIntro();
        break;
    case STATE_MOVIE:
        bComplete = RunMovie();
        break;
    case STATE_DEBUT:
        bComplete = RunDebut();
        break;
    case STATE_END:
        bComplete = RunEnd();
        break;
    default:
        break;
    }
    // Time is added after the state has run, so a state's first run sees exactly 0.
    m_fElapsed += fFrameTime;
    if (bComplete) {
        // The done state has no function of its own and counts as complete, so the update after
        // RunEnd lands here and resets everything.
        if (iRan == STATE_DONE) {
            Reset();
            return;
        }
        // m_uiStep means something different in each state, and RunIntro, RunTimeline and RunDebut
        // all expect to begin at 0.
        m_fElapsed = 0.0f;
        m_ucDebutReady = 0;
        m_ucDebutShown = 0;
        m_uiStep = 0;
    }
    // The debut scene is drawn at the time it is updated with (its own elapsed time): its models and effects run
    // again at the time a frame is drawn, and the game's clock there would take a once-played effect (the smoke)
    // past its end at its first frame.
    if (m_iState == STATE_DEBUT && m_kDebut.IsInitialized() && m_pkCurrentCamera) {
        const NiColorA kBlack(0.0f, 0.0f, 0.0f, 1.0f);
        m_kDebut.Render(KvWorldRenderer::RenderParams{m_pkCurrentCamera, m_fElapsed, &kBlack, false, 0.0f, false});
    }
}

bool KvUnionCutScene::RunIntro()
{
    // The first update; the step keeps a frame time of 0 from running it twice (which would
    // save the raised level-of-detail factor as the one to restore).
    if (m_fElapsed == 0.0f && m_uiStep == 0) {
        m_uiStep = 1;
        // The zone music is faded out but not stopped, and its channel is kept so that Reset can
        // fade the same sound back in.
        m_iZoneMusic = KvSound::FindPlayingSound(KvSound::KIND_MUSIC);
        if (m_iZoneMusic != -1)
            KvSound::FadeOutSound(m_iZoneMusic, 2000.0f);
        if (m_pkDirector)
            m_pkDirector->FadeOut(NiColor(0.0f, 0.0f, 0.0f), 1.0f);
        KvCharacterManager* pkCharacters = KvCharacterManager::GetInstance();
        // Saved before it is raised; RunEnd puts this value back.
        m_fSavedBoneLod = pkCharacters->GetBoneLodRange();
        pkCharacters->SetBoneLodRange(3.0f);
        OutputDebugStringA("=================== 合体悪魔 ====================\n");
        for (int i = 0; i < 3; ++i) {
            // All three paths are written on each run, even when empty, so none is left over from
            // an earlier scene.
            m_akSourcePaths[i] = ModelPath(m_aiSources[i]);
            if (m_akSourcePaths[i].empty())
                continue;
            char acLine[320];
            snprintf(acLine, sizeof(acLine), "素材悪魔[%d] = %s\n", i, m_akSourcePaths[i].c_str());
            OutputDebugStringA(acLine);
        }
        m_kResultPath = ModelPath(m_iResultModel);
        OutputDebugStringA(("合体結果 = " + m_kResultPath + "\n").c_str());
    }
    // Waits out the one second fade to black, so the field stops being drawn only once it can't be
    // seen.
    if (m_fElapsed < 1.0f)
        return false;
    if (m_pkField)
        m_pkField->SetDrawEnabled(false);
    m_iState = STATE_MOVIE;
    return true;
}

// Picks the movie by the number of sources and gives the director a new player. The old movie is
// stopped first, and the file is requested before the player is handed over. RunTimeline then
// waits until the player reports that it has started.
void KvUnionCutScene::StartMovie()
{
    if (!m_pkDirector)
        return;
    const std::string kFile = std::string(MakeTestDataPath(kMovieFolder)) +
                              (m_aiSources[2] == -1 ? "CMovieData_jyakyo.bin" : "CMovieData_3-unioon.bin");
    m_pkDirector->Stop();
    auto* pkPlayer = new KvPolyMoviePlayer;
    pkPlayer->SetShadowFlag(m_ucShadows != 0);
    pkPlayer->Initialize(0, 0);
    pkPlayer->LoadPolygonMovie(kFile.c_str());
    m_pkDirector->SetPlayer(pkPlayer);
    m_pkDirector->SetShadowFlag(m_ucShadows != 0);
    m_pkDirector->SetPlaying();
}

// Called once, when the movie has started. RunTimeline has found a player by then, so there is a
// director to use.
void KvUnionCutScene::PlaceSources()
{
    KvPolyMoviePlayer* pkPlayer = m_pkDirector ? m_pkDirector->GetPlayer() : nullptr;
    m_pkDirector->FadeInFromCurrent(1.0f);
    m_iFusionMusic = KvSound::PlaySoundById(FUSION_MUSIC, true, false);
    KvFieldData* pkStage = pkPlayer ? pkPlayer->GetStage() : nullptr;
    NiNode* pkRoot = pkStage ? pkStage->GetRootNode() : nullptr;
    for (int i = 0; i < 3 && pkRoot; ++i) {
        NiAVObject* pkNode = pkRoot->GetObjectByName(kSourceNodes[i]);
        // A source without a node or a path leaves its slot null, and the timeline later passes
        // over it.
        if (!pkNode || m_akSourcePaths[i].empty())
            continue;
        KvDevilPtr spDevil = new KvDevil;
        spDevil->SetFlags(0x4000);
        spDevil->ClearFlags(0x100);
        spDevil->SetPosition(pkNode->GetWorldTranslate());
        if (!pkPlayer->GetScene().AddModel(spDevil, m_akSourcePaths[i].c_str(), true, 0)) {
            // A model that failed to load is taken out of the scene again and not stored, so
            // m_aspSources holds only models that were added.
            pkPlayer->GetScene().RemoveModel(spDevil);
            continue;
        }
        spDevil->PlayMotion(1, 1, 0, 1.0f, 0.0f, 1);
        spDevil->SetScale(m_afSourceScales[i]);
        m_aspSources[i] = spDevil;
    }
}

// Moves on by at most one stage per call. m_uiStep 0 starts the movie, 1 waits for it and places
// the sources, and from 2 on it is the table index plus 2.
void KvUnionCutScene::RunTimeline()
{
    KvPolyMoviePlayer* pkPlayer = m_pkDirector ? m_pkDirector->GetPlayer() : nullptr;
    if (m_uiStep == 0) {
        StartMovie();
        m_uiStep = 1;
        return;
    }
    if (!pkPlayer)
        return;
    if (m_uiStep == 1) {
        if (!pkPlayer->IsStarted())
            return;
        PlaceSources();
        m_uiStep = 2;
        return;
    }
    const bool bTwoWay = m_aiSources[2] == -1;
    const TimelineStep* pkSteps = bTwoWay ? kTwoWay : kThreeWay;
    const size_t stCount = bTwoWay ? std::size(kTwoWay) : std::size(kThreeWay);
    // With two sources, m_uiStep 2 is entry 0 and waits for 8.2 seconds, and 3 is entry 1 and
    // waits for 13.1. If a long frame passes several times at once, the entries are caught up one
    // per update, in order.
    const size_t stIndex = m_uiStep - 2;
    if (stIndex >= stCount || pkPlayer->GetTime() < pkSteps[stIndex].fTime)
        return;
    const TimelineStep& kStep = pkSteps[stIndex];
    if (kStep.iSource < 0) {
        m_pkDirector->FadeOut(NiColor(1.0f, 1.0f, 1.0f), 0.5f);
    } else if (KvDevil* pkDevil = m_aspSources[kStep.iSource]) {
        if (kStep.iMotion > 0)
            pkDevil->PlayMotion(kStep.iMotion, 0, 0, 1.0f, 0.0f, 1);
        else
            pkDevil->SetVisible(false);
    }
    // Advances even if the source has no model, otherwise one missing model would hold up all
    // later entries, the closing fade among them.
    ++m_uiStep;
}

bool KvUnionCutScene::RunMovie()
{
    RunTimeline();
    if (!m_pkDirector)
        return false;
    if (m_pkDirector->IsFinished()) {
        m_pkDirector->Stop();
        m_iState = STATE_DEBUT;
        return true;
    }
    // Input counts only from step 2 on, when the movie has started and the sources are placed.
    if (m_uiStep >= 2 && m_ucSkippable && IsAnyInputPressed()) {
        m_pkDirector->Stop();
        // A fade of length 0 turns the screen white at once, so the debut fades in from white just
        // as it does after the timeline's own closing fade.
        m_pkDirector->FadeOut(NiColor(1.0f, 1.0f, 1.0f), 0.0f);
        m_iState = STATE_DEBUT;
        return true;
    }
    return false;
}

// Brings in the result once the debut stage is ready: fades the screen in, puts the model on its
// marker node, starts the smoke and plays the jingle. Each part that lacks its node is left out,
// and the jingle plays in any case.
void KvUnionCutScene::ShowDebut()
{
    if (m_pkDirector)
        m_pkDirector->FadeInFromCurrent(1.5f);
    KvFieldData* pkStage = m_kDebut.GetField();
    NiNode* pkRoot = pkStage ? pkStage->GetRootNode() : nullptr;
    NiAVObject* pkNode = pkRoot ? pkRoot->GetObjectByName("Devil_Debut") : nullptr;
    if (pkNode && !m_kResultPath.empty()) {
        KvDevilPtr spDevil = new KvDevil;
        spDevil->SetFlags(0x4000);
        spDevil->ClearFlags(0x100);
        spDevil->SetPosition(pkNode->GetWorldTranslate());
        // Kind 1 shows a fixed plain model in place of the result and leaves its scale alone,
        // since m_fResultScale belongs to the result's own model.
        const bool bPlain = m_iResultKind == 1;
        if (m_kDebut.AddModel(spDevil, bPlain ? kPlainDebutModel : m_kResultPath.c_str(), true, 0)) {
            if (!bPlain)
                spDevil->SetScale(m_fResultScale);
            spDevil->PlayMotion(1, 1, 0, 1.0f, 0.0f, 1);
            m_spDebutModel = spDevil;
        } else {
            m_kDebut.RemoveModel(spDevil);
        }
    }
    if (NiAVObject* pkSmoke = pkStage ? pkStage->FindEffectNode("&eff_Smoke01") : nullptr) {
        const std::string kEffect = MakeTestDataPath(kSmokeEffect);
        m_kDebut.PlayEffectOnNode(65534, kEffect.c_str(), pkSmoke, 0, 3, 0.0f, 0.0f, pkSmoke->GetScale());
    }
    KvSound::PlaySoundById(JINGLE, true, false);
}

// Splits the template into two lines and puts the name in place of the first %s of the first line.
// With the name Abc, "%s!", a line feed and "Hello" give "Abc!" and "Hello". A null or empty
// template gives the name alone.
void KvUnionCutScene::BuildResultMessage(const char* pcTemplate, const std::string& kName, std::string& kFirst,
                                         std::string& kSecond)
{
    kFirst.clear();
    kSecond.clear();
    const auto* pucText = reinterpret_cast<const unsigned char*>(pcTemplate ? pcTemplate : "");
    size_t stLeft = strlen(reinterpret_cast<const char*>(pucText));
    std::string kParts[2];
    int iPart = 0;
    while (stLeft > 0) {
        const size_t stLength = Utf8Length(pucText, stLeft);
        if (stLength == 0)
            break;
        // A line feed (10) or the byte 7 ends a line, and a second one ends the reading, so text
        // after the second line is dropped. Reading whole characters keeps a multi-byte character
        // from being split.
        if (stLength == 1 && (pucText[0] == 10 || pucText[0] == 7)) {
            if (++iPart > 1)
                break;
        } else {
            kParts[iPart].append(reinterpret_cast<const char*>(pucText), stLength);
        }
        pucText += stLength;
        stLeft -= stLength;
    }
    // When the first line is empty the name takes its place, and the second line is dropped as
    // well.
    if (kParts[0].empty()) {
        kFirst = kName;
        return;
    }
    kFirst = kParts[0];
    const size_t stAt = kFirst.find("%s");
    // Plain text replacement, not printf, so percent signs in the name or elsewhere in the line
    // stay as they are.
    if (stAt != std::string::npos)
        kFirst.replace(stAt, 2, kName);
    kSecond = kParts[1];
}

// Only kind 0 uses the message given to Start; the other kinds have fixed ids, and any kind
// besides 0, 1 and 2 gets 120.
int32_t KvUnionCutScene::ResultMessageId(int32_t iResultKind, int32_t iResultMessage)
{
    switch (iResultKind) {
    case 0:
        return iResultMessage;
    case 1:
        return 100;
    case 2:
        return 101;
    default:
        return 120;
    }
}

void KvUnionCutScene::ShowResultMessage()
{
    const int32_t iId = ResultMessageId(m_iResultKind, m_iResultMessage);
    const RvMessageRecord* pkRecord = m_pkMessages ? m_pkMessages->FindMessage(iId) : nullptr;
    // Without a record the result's name serves as the template, so the message normally comes
    // down to the name.
    const std::string kTemplate = pkRecord ? m_pkMessages->FindText(iId) : m_kResultName;
    std::string kFirst, kSecond;
    BuildResultMessage(kTemplate.c_str(), m_kResultName, kFirst, kSecond);
    if (m_pkDirector)
        m_pkDirector->ShowMessage(kFirst.c_str(), kSecond.empty() ? nullptr : kSecond.c_str(), 0.0f);
}

// Goes through its phases over many updates: set up the scene, wait for the stage, show the
// result, then let m_uiStep lead from the message through the input to the closing fade.
bool KvUnionCutScene::RunDebut()
{
    if (!m_ucDebutReady) {
        unsigned int uiWidth = 0, uiHeight = 0;
        GetScreenBufferSize(uiWidth, uiHeight);
        m_kDebut.Initialize(KvWorldRenderer::InitParams{1, uiWidth, uiHeight, false, false, 0, true, false, true,
                                                        true, 0});
        if (m_ucShadows) {
            m_kDebut.EnableShadows(0, 2.5f);
            m_kDebut.GetShadowMap().SetLightDirection(NiPoint3(0.3f, 0.3f, -1.0f));
        } else {
            m_kDebut.DisableShadows();
        }
        KvGlowEffect& kGlow = m_kDebut.GetGlow();
        kGlow.Enable();
        kGlow.SetGlowBlur(8, 0.9f);
        kGlow.SetGrayScaleCoefficient(0.5f, 0.7f, 0.08f, 0.0f);
        kGlow.SetGrayScaleUnder(0.0f, 0.0f, 0.0f, 0.0f);
        kGlow.SetGrayScaleOver(0.0f, 0.0f, 0.0f, 0.0f);
        m_kDebut.SetFadeAlpha(0.8f);
        const std::string kStage = MakeTestDataPath(kDebutStage);
        m_kDebut.LoadField(kStage.c_str(), true, false);
        m_ucDebutReady = 1;
        // Returns right after the load request, and the following updates ask whether the stage is
        // ready.
        return false;
    }
    if (!m_ucDebutShown) {
        m_kDebut.Update(m_pkCurrentCamera, m_fElapsed);
        if (!m_kDebut.IsFieldReady())
            return false;
        ShowDebut();
        m_ucDebutShown = 1;
        // Restarts the clock when the result appears, so the 3 seconds before the message don't
        // include the loading time.
        m_fElapsed = 0.0f;
        return false;
    }
    KvFieldData* pkStage = m_kDebut.GetField();
    // The view is copied before the scene's update, which is given the same camera. On a stage
    // without Camera01 the camera keeps the view it last had.
    if (NiCamera* pkStageCamera = pkStage ? pkStage->FindCamera("Camera01") : nullptr)
        FollowStageCamera(m_spCamera, pkStageCamera, m_fAspect);
    m_kDebut.Update(m_pkCurrentCamera, m_fElapsed);
    if (m_fElapsed < 3.0f)
        return false;
    if (m_uiStep == 0) {
        ShowResultMessage();
        m_uiStep = 1;
    } else if (m_uiStep == 1) {
        if (m_ucSkippable && IsAnyInputPressed()) {
            // The end lies one second ahead to match the fade to black: a press at 5.2 seconds
            // closes the scene at the first update from 6.2 on.
            m_fDebutEnd = m_fElapsed + 1.0f;
            if (m_pkDirector) {
                m_pkDirector->CloseMessage();
                m_pkDirector->FadeOut(NiColor(0.0f, 0.0f, 0.0f), 1.0f);
            }
            m_uiStep = 2;
        }
    } else if (m_fElapsed >= m_fDebutEnd) {
        // The models go first, because the debut model is removed from a scene that Terminate then
        // closes.
        DropModels();
        m_kDebut.Terminate();
        m_iState = STATE_END;
        return true;
    }
    return false;
}

// Takes one update to undo what the intro did to the field: the level-of-detail range, the black
// screen and the switched-off drawing. The zone music comes back one update later, in Reset.
bool KvUnionCutScene::RunEnd()
{
    if (m_iFusionMusic != -1) {
        KvSound::FadeOutSound(m_iFusionMusic, 1000.0f);
        KvSound::StopSoundAfter(m_iFusionMusic, 1000.0f);
        // Its stop is on its way; the reset does not cut it short.
        m_iFusionMusic = -1;
    }
    KvCharacterManager::GetInstance()->SetBoneLodRange(m_fSavedBoneLod);
    if (m_pkDirector)
        m_pkDirector->FadeInFromCurrent(1.0f);
    if (m_pkField)
        m_pkField->SetDrawEnabled(true);
    m_iState = STATE_DONE;
    return true;
}

// Each model is removed from the scene it was added to: the sources from the movie player's, the
// result from m_kDebut. Without a player only the references are dropped. A repeated call finds
// null references and removes nothing.
void KvUnionCutScene::DropModels()
{
    KvPolyMoviePlayer* pkPlayer = m_pkDirector ? m_pkDirector->GetPlayer() : nullptr;
    for (KvDevilPtr& spSource : m_aspSources) {
        if (spSource && pkPlayer)
            pkPlayer->GetScene().RemoveModel(spSource);
        spSource = nullptr;
    }
    if (m_spDebutModel)
        m_kDebut.RemoveModel(m_spDebutModel);
    m_spDebutModel = nullptr;
}

// Clears one run but keeps the camera, the message table and the stored pointers, so Start works
// again without Initialize. It ends a normal run and is also the first part of Terminate.
void KvUnionCutScene::Reset()
{
    if (m_iZoneMusic != -1) {
        KvSound::FadeInSound(m_iZoneMusic, 2000.0f);
        m_iZoneMusic = -1;
    }
    // Still set only if the scene ends before RunEnd, and then the music stops at once without a
    // fade.
    if (m_iFusionMusic != -1) {
        KvSound::StopSound(m_iFusionMusic);
        m_iFusionMusic = -1;
    }
    DropModels();
    m_kResultName.clear();
    m_iResultMessage = 0;
    m_aiSources[0] = m_aiSources[1] = m_aiSources[2] = -1;
    m_iResultModel = 0;
    m_iResultKind = 0;
    m_iExtra = 0;
    m_iState = STATE_INTRO;
    m_fElapsed = 0.0f;
    m_uiStep = 0;
    m_ucRunning = 0;
    m_ucSkippable = 0;
    m_ucFlag = 0;
    m_ucDebutReady = 0;
    m_ucDebutShown = 0;
    m_afSourceScales[0] = m_afSourceScales[1] = m_afSourceScales[2] = 1.0f;
    m_fResultScale = 1.0f;
}

void KvUnionCutScene::Terminate()
{
    // Runs first, while the director and the debut scene can still take their models back.
    Reset();
    m_spCamera = nullptr;
    // This was only a second pointer to the camera released above, so it must not outlive it.
    m_pkCurrentCamera = nullptr;
    m_fAspect = 1.0f;
    if (m_pkDirector) {
        m_pkDirector->Stop();
        m_pkDirector->SetLetterbox(false, true);
    }
    m_kDebut.Terminate();
    m_pkMessages.reset();
    m_ucInitialized = 0;
}

// The debut scene itself is rendered at the end of Update; this adds the screen pass over it. The
// state changes to debut one update before the scene is initialized, hence the second condition.
void KvUnionCutScene::Draw()
{
    if (m_iState == STATE_DEBUT && m_kDebut.IsInitialized())
        m_kDebut.DrawScreenBright(1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}
