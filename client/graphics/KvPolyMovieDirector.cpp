/*
 * Plays the movie files of an event direction one after another, draws a fade and letterbox bars
 * over them, and sends message text to an announce window. Start queues the files named by the
 * direction table; Update, which does nothing while m_ucPlaying is zero, makes a player for the
 * current file and moves on when it ends. Draw renders the player, then the fade, then the bars,
 * so the bars lie over a faded screen. Fade and bars advance in Draw by its frame time, whether or
 * not a movie is playing.
 */
#include "client/graphics/KvPolyMovieDirector.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvEventDirectionTable.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/graphics/KvPolyMoviePlayer.h"
#include "client/graphics/KvTexBlendElement.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderer.h"

#include <algorithm>
#include <memory>
#include <windows.h>

namespace {

constexpr float MESSAGE_FOREVER = 10000000.0f;
constexpr uint32_t MESSAGE_COLOR = 0xFFDCFFFF; // red 220, green 255, blue 255
constexpr float BOTTOM_BAR_TOP = 0.85f;

NiMaterialProperty* QuadMaterial(NiAVObject* pkQuad)
{
    return static_cast<NiMaterialProperty*>(pkQuad->GetPropertyOfType(NiProperty::MATERIAL));
}

} // namespace

KvPolyMovieDirector::KvPolyMovieDirector()
    : m_ucShadows(1), m_ucBarsVisible(0), m_ucBarsMoving(0), m_fBarsTarget(0.0f), m_fBarsPosition(0.0f),
      m_ucFadeVisible(0), m_ucFadeRunning(0), m_fFadeDuration(0.0f), m_fFadeElapsed(0.0f),
      m_kFadeStart(0.0f, 0.0f, 0.0f, 0.0f), m_kFadeEnd(0.0f, 0.0f, 0.0f, 0.0f), m_kFadeCurrent(0.0f, 0.0f, 0.0f, 0.0f),
      m_iDirectionId(0), m_ucPlaying(0), m_ucFinished(0), m_pkPlayer(nullptr), m_uiFileIndex(0), m_fMessageTime(0.0f)
{
}

KvPolyMovieDirector::~KvPolyMovieDirector()
{
    Terminate();
}

NiScreenElementsPtr KvPolyMovieDirector::CreateScreenQuad(float fWidth, float fHeight, const NiColorA& kColor,
                                                          bool bBlended)
{
    // The data is held until the quad holds it: a quad that cannot be made lets it go.
    NiScreenElementsDataPtr spData = new NiScreenElementsData(false, true, 0, 1, 1, 4, 1, 2, 1);
    NiScreenElementsData* pkData = spData;
    NiScreenElementsPtr spQuad = new NiScreenElements(pkData);
    const int iPolygon = pkData->Insert(4);
    pkData->SetRectangle(iPolygon, 0.0f, 0.0f, fWidth, fHeight);
    pkData->SetColors(iPolygon, kColor);
    pkData->UpdateBound();
    if (bBlended) {
        auto* pkAlpha = new NiAlphaProperty;
        pkAlpha->SetFlags(0xED);
        spQuad->AddProperty(pkAlpha);
    }
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->SetFlags(0x18);
    spQuad->AddProperty(pkVertexColor);
    if (bBlended) {
        auto* pkMaterial = new NiMaterialProperty;
        pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
        pkMaterial->SetAlpha(1.0f);
        pkMaterial->IncRevisionID();
        spQuad->AddProperty(pkMaterial);
    }
    spQuad->AddProperty(KvMakeNoDepth());
    KvRefreshQuad(spQuad);
    return spQuad;
}

bool KvPolyMovieDirector::Initialize(const char* pcTablePath)
{
    const NiColorA kBlack(0.0f, 0.0f, 0.0f, 1.0f);
    m_spTopBar = CreateScreenQuad(1.0f, BAR_HEIGHT, kBlack, false);
    m_spBottomBar = CreateScreenQuad(1.0f, BAR_HEIGHT, kBlack, false);
    m_spFadeQuad = CreateScreenQuad(1.0f, 1.0f, m_kFadeCurrent, true);
    m_spTopBar->SetTranslate(0.0f, 0.0f, 0.0f);
    m_spBottomBar->SetTranslate(0.0f, BOTTOM_BAR_TOP, 0.0f);
    m_spFadeQuad->SetTranslate(0.0f, 0.0f, 0.0f);
    // The quads are made before this test, so fades and bars work without a table. Start then
    // finds no record and marks the direction finished.
    if (!pcTablePath)
        return true;
    return LoadDirectionTable(pcTablePath);
}

bool KvPolyMovieDirector::LoadDirectionTable(const char* pcTablePath)
{
    const std::string kSchema = MakeTestDataPath(SCHEMA_PATH);
    m_pkTable.reset(new RvEventDirectionTable(pcTablePath, kSchema.c_str()));
    if (!m_pkTable)
        return false;
    m_pkTable->ReadTableBinary();
    OutputDebugStringA("ポリゴン演出バイナリデータ読み込み完了!\n");
    return true;
}

void KvPolyMovieDirector::DeletePlayer()
{
    delete m_pkPlayer;
    m_pkPlayer = nullptr;
}

bool KvPolyMovieDirector::Start(int32_t iDirectionId)
{
    // Stop has to come first, because it clears m_ucFinished and the file list and would wipe what
    // is set below.
    Stop();
    const RvEventDirectionRecord* pkRecord = m_pkTable ? m_pkTable->Find(iDirectionId) : nullptr;
    if (!pkRecord) {
        // Nothing can play: the direction is over at once, so whoever waits on it goes on.
        NiLogMessage(0, "KvPolyMovieDirector::Start> no event direction %d\n", iDirectionId);
        m_ucFinished = 1;
        return false;
    }
    m_iDirectionId = iDirectionId;
    // The list ends at the first empty slot: names A, B, empty, D queue two files. Each name is
    // copied with the folder in front, so the list does not point into the table.
    for (int i = 0; i < RvEventDirectionRecord::FILE_SLOTS; ++i) {
        const std::string_view kName = pkRecord->FileName(i);
        if (kName.empty())
            break;
        m_kFiles.push_back(std::string(MakeTestDataPath(DATA_FOLDER)) + std::string(kName));
    }
    if (m_kFiles.empty()) {
        NiLogMessage(0, "KvPolyMovieDirector::Start> event direction %d names no movie\n", iDirectionId);
        m_ucFinished = 1;
    }
    return true;
}

// The fade, the bars and the message are left as they are; this ends just the movie side.
void KvPolyMovieDirector::Stop()
{
    DeletePlayer();
    m_kFiles.clear();
    m_iDirectionId = 0;
    m_ucPlaying = 0;
    m_ucFinished = 0;
    m_uiFileIndex = 0;
}

void KvPolyMovieDirector::Update(float fAppTime)
{
    if (!m_ucPlaying)
        return;
    if (m_pkPlayer && !m_pkPlayer->IsEnded()) {
        m_pkPlayer->Update(fAppTime);
        return;
    }
    if (m_pkPlayer) {
        // The current movie is over. With two files the index goes from 0 to 1 and the second
        // player is made in this same call; when that one ends, 2 is past the list and the
        // direction is finished. The last player is kept, so Draw still has one to draw.
        ++m_uiFileIndex;
        if (m_kFiles.empty() || m_uiFileIndex >= m_kFiles.size()) {
            m_ucFinished = 1;
            m_pkPlayer->Update(fAppTime);
            return;
        }
        DeletePlayer();
    }
    if (m_uiFileIndex < m_kFiles.size()) {
        // Owned here until it is the director's: its set-up may run out of memory.
        auto pkPlayer = std::make_unique<KvPolyMoviePlayer>();
        pkPlayer->SetShadowFlag(m_ucShadows != 0);
        pkPlayer->Initialize(0, 0);
        pkPlayer->LoadPolygonMovie(m_kFiles[m_uiFileIndex].c_str());
        pkPlayer->SetDirector(this);
        m_pkPlayer = pkPlayer.release();
        m_pkPlayer->Update(fAppTime);
    }
}

void KvPolyMovieDirector::Draw(float fFrameTime, float fBrightness)
{
    KvUseScreenSpace();
    if (m_ucPlaying && m_pkPlayer)
        m_pkPlayer->Draw(fBrightness);
    UpdateFade(fFrameTime);
    UpdateLetterbox(fFrameTime);
}

void KvPolyMovieDirector::StartFade(const NiColorA& kStart, const NiColorA& kEnd, float fSeconds)
{
    m_kFadeStart = kStart;
    m_kFadeEnd = kEnd;
    m_fFadeElapsed = 0.0f;
    if (fSeconds != 0.0f) {
        m_ucFadeRunning = 1;
        m_fFadeDuration = fSeconds;
    } else {
        // A zero duration must not reach the division in UpdateFade, so the end is applied here.
        // Just the alpha is taken over; red, green and blue stay those of m_kFadeCurrent, which is
        // why FadeOut and FadeIn set it before they call.
        m_ucFadeRunning = 0;
        m_fFadeDuration = 0.0f;
        m_kFadeCurrent.a = kEnd.a;
    }
}

void KvPolyMovieDirector::FadeOut(const NiColor& kColor, float fSeconds)
{
    m_kFadeCurrent = NiColorA(kColor.r, kColor.g, kColor.b, 0.0f);
    StartFade(NiColorA(kColor.r, kColor.g, kColor.b, 0.0f), NiColorA(kColor.r, kColor.g, kColor.b, 1.0f), fSeconds);
}

void KvPolyMovieDirector::FadeIn(const NiColor& kColor, float fSeconds)
{
    m_kFadeCurrent = NiColorA(kColor.r, kColor.g, kColor.b, 1.0f);
    StartFade(NiColorA(kColor.r, kColor.g, kColor.b, 1.0f), NiColorA(kColor.r, kColor.g, kColor.b, 0.0f), fSeconds);
}

void KvPolyMovieDirector::FadeInFromCurrent(float fSeconds)
{
    // Starting from the present colour avoids a jump when a fade is turned back midway: an alpha
    // of 0.6 goes down to 0 over the full fSeconds.
    NiColorA kEnd = m_kFadeCurrent;
    kEnd.a = 0.0f;
    StartFade(m_kFadeCurrent, kEnd, fSeconds);
}

void KvPolyMovieDirector::FadeOutFromCurrent(float fSeconds)
{
    NiColorA kEnd = m_kFadeCurrent;
    kEnd.a = 1.0f;
    StartFade(m_kFadeCurrent, kEnd, fSeconds);
}

void KvPolyMovieDirector::UpdateFade(float fFrameTime)
{
    if (m_ucFadeRunning) {
        // The clamp lands elapsed exactly on the duration, so the equality test below is sure to
        // hit. The end colour is then copied, not blended, and a fade to alpha 0 really passes the
        // hidden test. A FadeOut of 0.5 seconds has fT 0.4, and so alpha 0.4, after 0.2 seconds.
        m_fFadeElapsed = std::min(m_fFadeElapsed + fFrameTime, m_fFadeDuration);
        const float fT = m_fFadeElapsed / m_fFadeDuration;
        if (m_fFadeElapsed == m_fFadeDuration) {
            m_kFadeCurrent = m_kFadeEnd;
            m_ucFadeRunning = 0;
            m_fFadeDuration = m_fFadeElapsed = 0.0f;
        } else {
            m_kFadeCurrent = m_kFadeStart * (1.0f - fT) + m_kFadeEnd * fT;
        }
    }
    m_ucFadeVisible = m_kFadeCurrent.a != 0.0f ? 1 : 0;
    if (!m_ucFadeVisible || !m_spFadeQuad)
        return;
    m_spFadeQuad->GetScreenElementsData()->SetColors(0, m_kFadeCurrent);
    if (NiMaterialProperty* pkMaterial = QuadMaterial(m_spFadeQuad)) {
        pkMaterial->SetAlpha(m_kFadeCurrent.a);
        pkMaterial->IncRevisionID();
    }
    m_spFadeQuad->Update(0.0f);
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer())
        m_spFadeQuad->RenderImmediate(pkRenderer);
}

void KvPolyMovieDirector::SetLetterbox(bool bShow, bool bAnimate)
{
    // The position is not reset for an animated change, so a show that interrupts a hide, or the
    // reverse, slides on from where the bars are.
    if (bShow) {
        m_ucBarsVisible = 1;
        m_fBarsTarget = 1.0f;
        m_ucBarsMoving = bAnimate ? 1 : 0;
        if (!bAnimate)
            m_fBarsPosition = 1.0f;
        return;
    }
    m_fBarsTarget = 0.0f;
    if (bAnimate) {
        // The bars stay visible while they slide out; UpdateLetterbox hides them once the position
        // is 0.
        m_ucBarsMoving = 1;
    } else {
        m_fBarsPosition = 0.0f;
        m_ucBarsMoving = 0;
        m_ucBarsVisible = 0;
    }
    CloseMessage();
}

void KvPolyMovieDirector::UpdateLetterbox(float fFrameTime)
{
    if (m_ucBarsMoving) {
        // The position runs between 0 and 1 at 2 per second: a full slide takes half a second, and
        // a frame of 0.1 seconds moves it by 0.2. Clamping to the target makes the equality test
        // exact.
        const float fStep = 2.0f * fFrameTime;
        if (m_fBarsPosition < m_fBarsTarget)
            m_fBarsPosition = std::min(m_fBarsPosition + fStep, m_fBarsTarget);
        else
            m_fBarsPosition = std::max(m_fBarsPosition - fStep, m_fBarsTarget);
        if (m_fBarsPosition == m_fBarsTarget)
            m_ucBarsMoving = 0;
        m_ucBarsVisible = m_fBarsPosition != 0.0f ? 1 : 0;
    }
    if (!m_ucBarsVisible || !m_spTopBar || !m_spBottomBar)
        return;
    // At position 0 the top bar sits at -BAR_HEIGHT and the bottom bar at 1, both just off the
    // screen. At position 1 they are at 0 and 1 - BAR_HEIGHT, fully in view.
    m_spTopBar->SetTranslate(0.0f, m_fBarsPosition * BAR_HEIGHT - BAR_HEIGHT, 0.0f);
    m_spBottomBar->SetTranslate(0.0f, 1.0f - m_fBarsPosition * BAR_HEIGHT, 0.0f);
    m_spTopBar->Update(0.0f);
    m_spBottomBar->Update(0.0f);
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        m_spTopBar->RenderImmediate(pkRenderer);
        m_spBottomBar->RenderImmediate(pkRenderer);
    }
}

void KvPolyMovieDirector::ShowMessage(const char* pcText, const char* pcSecondLine, float fSeconds)
{
    // Zero or a negative time asks for a message with no practical limit, about 115 days in
    // seconds; CloseMessage takes it down.
    if (fSeconds <= 0.0f)
        fSeconds = MESSAGE_FOREVER;
    m_fMessageTime = fSeconds;
    std::string kMessage = pcText ? pcText : "";
    if (pcSecondLine) {
        kMessage += '\n';
        kMessage += pcSecondLine;
    }
    if (KvAnnounceLines* pkLines = FindAnnounceWindow("KvPolyMovieDirector::ShowMessage", MESSAGE_WINDOW, true))
        pkLines->AddMessage(kMessage.c_str(), MESSAGE_COLOR, fSeconds);
}

void KvPolyMovieDirector::CloseMessage()
{
    m_fMessageTime = 0.0f;
    if (KvAnnounceLines* pkLines = FindAnnounceWindow("KvPolyMovieDirector::CloseMessage", MESSAGE_WINDOW, false))
        pkLines->ClearMessages();
}

void KvPolyMovieDirector::SetPlayer(KvPolyMoviePlayer* pkPlayer)
{
    // The director takes ownership of the player it is given. The current player must be ignored,
    // since DeletePlayer would destroy it before it was stored again. The file list is untouched:
    // when this player ends, Update goes on to the next index, or finishes if there is none.
    if (!pkPlayer || pkPlayer == m_pkPlayer)
        return;
    DeletePlayer();
    m_pkPlayer = pkPlayer;
    m_pkPlayer->SetDirector(this);
}

NiRenderedTexture* KvPolyMovieDirector::GetPlayerRenderTexture() const
{
    return m_pkPlayer ? m_pkPlayer->GetScene().GetRenderTexture() : nullptr;
}

// May run twice, as when the destructor follows an explicit call, because what it releases is left
// null. Later draws skip the fade and the bars, whose quads are gone.
void KvPolyMovieDirector::Terminate()
{
    Stop();
    m_fMessageTime = 0.0f;
    m_spTopBar = nullptr;
    m_spBottomBar = nullptr;
    m_spFadeQuad = nullptr;
    m_ucBarsVisible = 0;
    m_pkTable.reset();
}
