/*
 * Turns the records of a movie's key lists into timed actions on the camera, the message line,
 * sound, stage effects, the screen fade, glow and fog. The constructors copy their values out of
 * the table items, so a key does not refer to the table afterwards. The player sets itself as
 * owner, asks IsActive about the interval of a key pass and follows with Apply or Leave. An active
 * key gets Apply in pass after pass, so several keys set m_ucFired to act once and clear it in
 * Leave or Stop. A pass of zero length comes from a seek, a rewind or the first frame.
 */
#include "client/graphics/KvPolyMovieKey.h"

#include "client/app/TestDataPath.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvPolyMoviePlayer.h"
#include "client/graphics/KvSoundSystem.h"
#include "engine/scene/NiCamera.h"

#include <cstring>
#include <string_view>

NI_DEFINE_ROOT_CLASS(KvPolyMovieKey)
NI_DEFINE_CLASS(KvPolyMovieCameraKey, KvPolyMovieKey)
NI_DEFINE_CLASS(KvPolyMovieMessageKey, KvPolyMovieKey)
NI_DEFINE_CLASS(KvPolyMovieBgmKey, KvPolyMovieKey)
NI_DEFINE_CLASS(KvPolyMovieSeKey, KvPolyMovieKey)
NI_DEFINE_CLASS(KvPolyMovieEffectKey, KvPolyMovieKey)
NI_DEFINE_CLASS(KvPolyMovieFadeKey, KvPolyMovieKey)
NI_DEFINE_CLASS(KvPolyMovieGlowKey, KvPolyMovieKey)
NI_DEFINE_CLASS(KvPolyMovieFogKey, KvPolyMovieKey)

namespace {

// The stage cameras are authored for a 4:3 screen.
constexpr float STAGE_ASPECT = 1.33333f;
// In seconds. Music fades of this length or less are skipped, and the sound starts or stops
// directly.
constexpr float SHORT_FADE = 0.01f;
// Used both for the fade and for the delayed stop in the music key's Stop, so that the channel
// ends when its fade does.
constexpr float KEY_STOP_MILLISECONDS = 500.0f;
constexpr const char* EFFECT_FOLDER = "effect/eff/";

// Cuts a text to the width of its slot in the table item, so that it cannot run on into the next
// field. In a message item the text slot starts at 8 and is 260 wide, which ends it at 268, where
// the seconds are stored.
std::string SlotText(std::string_view kText, size_t stSlot)
{
    return std::string(kText.substr(0, stSlot));
}

using namespace KvSound;

// Whether the channel still exists and plays that sound (its handle may have been reused).
bool IsChannelOf(int iHandle, int iSoundId)
{
    const SoundChannel* pkChannel = GetSoundInfo(iHandle);
    return pkChannel && pkChannel->m_iSoundId == iSoundId;
}

// A paused or muted movie starts no sounds. Music that is refused here stays unfired and is tried
// again in the next pass that meets its range; a sound effect is not made up for later.
bool OwnerPlaysSound(const KvPolyMoviePlayer* pkOwner)
{
    return pkOwner && pkOwner->IsPlaying() && pkOwner->IsSoundEnabled();
}


} // namespace

// ---------------------------------------------------------------------------------------------------
// Base

KvPolyMovieKey::KvPolyMovieKey(int iKind, bool bExclusive, float fStart, float fEnd)
    : m_pkOwner(nullptr), m_iKind(iKind), m_iExclusive(bExclusive ? 1 : 0), m_fStart(fStart), m_fEnd(fEnd),
      m_ucFired(0)
{
}

KvPolyMovieKey::~KvPolyMovieKey() = default;

bool KvPolyMovieKey::IsActive(float fPrevious, float fTime) const
{
    if (m_fEnd == 0.0f)
        return fPrevious <= m_fStart && m_fStart <= fTime;
    if (m_fEnd < 0.0f)
        return m_fStart <= fTime;
    return m_fStart <= fTime && fPrevious <= m_fEnd;
}

// The three empty defaults let a key override just the steps it needs; the camera key, for one,
// has nothing to undo.
void KvPolyMovieKey::Apply(float, float)
{
}

void KvPolyMovieKey::Leave(float, float)
{
}

void KvPolyMovieKey::Stop()
{
}

// ---------------------------------------------------------------------------------------------------
// Camera

KvPolyMovieCameraKey::KvPolyMovieCameraKey(float fStart, const std::string& kCamera)
    : KvPolyMovieKey(KIND_CAMERA, true, fStart, -1.0f), m_kCamera(kCamera)
{
}

// The delegated constructor gives the key an end of -1, so a camera cut holds until a camera key
// with a later start takes over.
KvPolyMovieCameraKey::KvPolyMovieCameraKey(const RvPMCameraKeyTblItem& kItem)
    : KvPolyMovieCameraKey(kItem.Get<float>(0), SlotText(kItem.TextAt(4), 36))
{
}

// Has no m_ucFired guard: the view is copied again in each pass, so the movie camera follows a
// stage camera that moves.
void KvPolyMovieCameraKey::Apply(float, float)
{
    if (!m_pkOwner || m_kCamera.empty())
        return;
    KvFieldData* pkStage = m_pkOwner->GetStage();
    NiCamera* pkCamera = m_pkOwner->GetCamera();
    if (!pkStage || !pkCamera)
        return;
    // The first stage camera with the wanted name wins. Without a match the movie camera keeps its
    // last view.
    for (NiCamera* pkStageCamera : pkStage->GetCameras()) {
        const char* pcName = pkStageCamera ? pkStageCamera->GetName().c_str() : nullptr;
        if (!pcName || !*pcName || m_kCamera != pcName)
            continue;
        NiViewFrustum kFrustum = pkStageCamera->GetViewFrustum();
        // Keeps the authored width and fits the height to the screen. At an aspect of 16:9 the
        // factor is 1.33333 / 1.77778, about 0.75, so top and bottom lose a quarter and the
        // picture is not stretched.
        const float fScale = STAGE_ASPECT / m_pkOwner->GetAspect();
        kFrustum.SetTop(kFrustum.GetTop() * fScale);
        kFrustum.SetBottom(kFrustum.GetBottom() * fScale);
        pkCamera->SetViewFrustum(kFrustum);
        // The world transform is taken because a stage camera may hang below other nodes, while
        // the movie camera is placed directly.
        pkCamera->SetTranslate(pkStageCamera->GetWorldTranslate());
        pkCamera->SetRotate(pkStageCamera->GetWorldRotate());
        pkCamera->Update(0.0f);
        return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Message

KvPolyMovieMessageKey::KvPolyMovieMessageKey(float fStart, const std::string& kText, float fSeconds)
    : KvPolyMovieKey(KIND_MESSAGE, false, fStart, 0.0f), m_fSeconds(fSeconds)
{
    // For "one\ntwo\nthree" the line feeds are at 3 and 7, which gives "one" and, with a length of
    // 7 - 3 - 1 = 3, "two". Without a line feed substr takes the whole text and the second line
    // stays empty.
    const size_t stFirst = kText.find('\n');
    m_kFirst = kText.substr(0, stFirst);
    if (stFirst != std::string::npos) {
        const size_t stSecond = kText.find('\n', stFirst + 1);
        m_kSecond = kText.substr(stFirst + 1, stSecond == std::string::npos ? std::string::npos
                                                                             : stSecond - stFirst - 1);
    }
}

KvPolyMovieMessageKey::KvPolyMovieMessageKey(const RvPMMsgKeyTblItem& kItem)
    : KvPolyMovieMessageKey(kItem.Get<float>(0), SlotText(kItem.TextAt(8), 260), kItem.Get<float>(268))
{
}

// Without the m_ucFired guard the message would be shown again, and its time restarted, when two
// neighbouring passes both touch the start.
void KvPolyMovieMessageKey::Apply(float, float)
{
    if (!m_pkOwner || m_ucFired)
        return;
    m_ucFired = 1;
    if (KvPolyMovieDirector* pkDirector = m_pkOwner->GetDirector())
        pkDirector->ShowMessage(m_kFirst.c_str(), m_kSecond.c_str(), m_fSeconds);
}

// Re-arms the key, so that the line is shown again after a rewind or a seek back. The message
// itself is left to its own time.
void KvPolyMovieMessageKey::Leave(float, float)
{
    m_ucFired = 0;
}

// ---------------------------------------------------------------------------------------------------
// Music

KvPolyMovieBgmKey::KvPolyMovieBgmKey(float fStart, float fEnd, int32_t iSoundId, float fFadeIn, float fFadeOut,
                                     float fVolume)
    : KvPolyMovieKey(KIND_BGM, false, fStart, fEnd), m_iSoundId(iSoundId), m_iHandle(-1), m_fFadeIn(fFadeIn),
      m_fFadeOut(fFadeOut), m_fVolume(fVolume)
{
}

KvPolyMovieBgmKey::KvPolyMovieBgmKey(const RvPMBGMKeyTblItem& kItem)
    : KvPolyMovieBgmKey(kItem.Get<float>(0), kItem.Get<float>(4), kItem.Get<int32_t>(8), kItem.Get<float>(12),
                        kItem.Get<float>(16), kItem.Get<float>(20))
{
}

// m_ucFired is set only once a channel was obtained, so a failed start is retried in the next
// active pass.
void KvPolyMovieBgmKey::Apply(float, float)
{
    if (!m_pkOwner || m_ucFired || m_iSoundId == 0 || !OwnerPlaysSound(m_pkOwner))
        return;
    if (m_iHandle != -1) {
        StopSound(m_iHandle);
        m_iHandle = -1;
    }
    m_iHandle = PlaySoundById(m_iSoundId, 1, 0);
    if (m_iHandle == -1)
        return;
    m_ucFired = 1;
    // The volume goes to zero before the fade starts, so that the music is not heard at full level
    // first. The key holds seconds and the sound system takes milliseconds: 1.5 becomes 1500.
    if (m_fFadeIn > SHORT_FADE) {
        SetSoundVolume(m_iHandle, 0.0f);
        FadeInSound(m_iHandle, m_fFadeIn * 1000.0f);
    } else {
        SetSoundVolume(m_iHandle, m_fVolume);
    }
}

// Called for an inactive key in each pass, so the guards make all calls after the first do
// nothing.
void KvPolyMovieBgmKey::Leave(float, float)
{
    if (!m_pkOwner || !m_ucFired || m_iSoundId == 0 || m_iHandle == -1)
        return;
    m_ucFired = 0;
    if (m_fFadeOut > SHORT_FADE) {
        FadeOutSound(m_iHandle, m_fFadeOut * 1000.0f);
        StopSoundAfter(m_iHandle, m_fFadeOut * 1000.0f);
    } else {
        StopSound(m_iHandle);
    }
    // The channel ends by itself from here. Dropping the handle keeps a later Stop from touching a
    // channel that may then carry another sound.
    m_iHandle = -1;
}

void KvPolyMovieBgmKey::Stop()
{
    if (m_iHandle != -1) {
        FadeOutSound(m_iHandle, KEY_STOP_MILLISECONDS);
        StopSoundAfter(m_iHandle, KEY_STOP_MILLISECONDS);
    }
    m_iHandle = -1;
    // Lets the music start afresh in the next active pass, which rewinding and switching the sound
    // back on rely on.
    m_ucFired = 0;
}

// ---------------------------------------------------------------------------------------------------
// Sound effect

KvPolyMovieSeKey::KvPolyMovieSeKey(float fStart, int32_t iSoundId, float fVolume)
    : KvPolyMovieKey(KIND_SE, false, fStart, 0.0f), m_iSoundId(iSoundId), m_iHandle(-1), m_fVolume(fVolume)
{
}

KvPolyMovieSeKey::KvPolyMovieSeKey(const RvPMSEKeyTblItem& kItem)
    : KvPolyMovieSeKey(kItem.Get<float>(0), kItem.Get<int32_t>(4), kItem.Get<float>(8))
{
}

// Apply has no fired guard, so this test alone keeps the sound single. A key at 2.0 sounds in the
// pass from 1.9 to 2.0 but not in the one from 2.0 to 2.1. A key at 0 is caught by the first pass,
// which stands still at 0.
bool KvPolyMovieSeKey::IsActive(float fPrevious, float fTime) const
{
    if (fPrevious == fTime)
        return m_fStart == fTime;
    return fPrevious < m_fStart && m_fStart <= fTime;
}

void KvPolyMovieSeKey::Apply(float, float)
{
    if (!m_pkOwner || m_iSoundId == 0 || !OwnerPlaysSound(m_pkOwner))
        return;
    m_iHandle = PlaySoundById(m_iSoundId, 1, 0);
    if (m_iHandle != -1)
        SetSoundVolume(m_iHandle, m_fVolume);
}

void KvPolyMovieSeKey::Stop()
{
    // A sound effect can finish long before Stop is called, so the channel is checked before it is
    // stopped.
    if (m_iHandle != -1 && IsChannelOf(m_iHandle, m_iSoundId))
        StopSound(m_iHandle);
    m_iHandle = -1;
}

// ---------------------------------------------------------------------------------------------------
// Effect

KvPolyMovieEffectKey::KvPolyMovieEffectKey(float fStart, float fEnd, const std::string& kFile,
                                           const std::string& kTarget, float fFadeOut, float fScale)
    : KvPolyMovieKey(KIND_EFFECT, false, fStart, fEnd), m_kFile(kFile), m_kTarget(kTarget), m_fFadeOut(fFadeOut),
      m_iEffectId(0), m_fScale(fScale <= 0.0f ? 1.0f : fScale)
{
}

// The two names fill 8 to 44 and 44 to 80, with the fade-out and the scale behind them. A scale of
// 0 or less is taken as 1.
KvPolyMovieEffectKey::KvPolyMovieEffectKey(const RvPMEffectKeyTblItem& kItem)
    : KvPolyMovieEffectKey(kItem.Get<float>(0), kItem.Get<float>(4), SlotText(kItem.TextAt(8), 36),
                           SlotText(kItem.TextAt(44), 36), kItem.Get<float>(80), kItem.Get<float>(84))
{
}

void KvPolyMovieEffectKey::Apply(float, float)
{
    if (!m_pkOwner || m_ucFired)
        return;
    // Set before the search, so a missing stage or target node is not looked for again until the
    // key has been left.
    m_ucFired = 1;
    KvFieldData* pkStage = m_pkOwner->GetStage();
    if (!pkStage)
        return;
    for (NiAVObject* pkObject : pkStage->GetEffectNodes()) {
        const char* pcName = pkObject ? pkObject->GetName().c_str() : nullptr;
        if (!pcName || !*pcName || m_kTarget != pcName)
            continue;
        const int iId = m_pkOwner->NextEffectId();
        const std::string kPath = MakeTestDataPath((std::string(EFFECT_FOLDER) + m_kFile).c_str());
        // The id is kept only when the effect did start; 0 stands for no effect in Leave.
        if (m_pkOwner->GetScene().PlayEffectOnNode(iId, kPath.c_str(), pkObject, 1, 3, 0.0f, 0.0f, m_fScale))
            m_iEffectId = iId;
        return;
    }
}

void KvPolyMovieEffectKey::Leave(float fPrevious, float fTime)
{
    if (!m_pkOwner || !m_ucFired)
        return;
    m_ucFired = 0;
    // After a seek or a rewind both times are equal and the effect is cut at once, so that it does
    // not fade over a scene it does not belong to.
    if (m_iEffectId && m_fFadeOut > 0.0f)
        m_pkOwner->GetScene().StopEffect(m_iEffectId, fPrevious == fTime ? 0.0f : m_fFadeOut);
    m_iEffectId = 0;
}

// ---------------------------------------------------------------------------------------------------
// Fade

KvPolyMovieFadeKey::KvPolyMovieFadeKey(float fStart, uint8_t ucDirection, uint8_t ucColor, float fSeconds)
    : KvPolyMovieKey(KIND_FADE, true, fStart, -1.0f), m_ucDirection(ucDirection), m_ucColor(ucColor),
      m_fSeconds(fSeconds)
{
}

KvPolyMovieFadeKey::KvPolyMovieFadeKey(const RvPMFadeKeyTblItem& kItem)
    : KvPolyMovieFadeKey(kItem.Get<float>(0), kItem.Get<uint8_t>(4), kItem.Get<uint8_t>(5), kItem.Get<float>(8))
{
}

// A fade key has no end and stays active until another replaces it. The guard keeps the fade from
// starting over in each pass. A direction other than 0 and 1 changes nothing on the screen.
void KvPolyMovieFadeKey::Apply(float, float)
{
    KvPolyMovieDirector* pkDirector = m_pkOwner ? m_pkOwner->GetDirector() : nullptr;
    if (!pkDirector || m_ucFired)
        return;
    m_ucFired = 1;
    const NiColor kColor = m_ucColor == 1 ? NiColor(1.0f, 1.0f, 1.0f) : NiColor(0.0f, 0.0f, 0.0f);
    if (m_ucDirection == 0)
        pkDirector->FadeIn(kColor, m_fSeconds);
    else if (m_ucDirection == 1)
        pkDirector->FadeOut(kColor, m_fSeconds);
}

void KvPolyMovieFadeKey::Leave(float, float)
{
    m_ucFired = 0;
}

// ---------------------------------------------------------------------------------------------------
// Glow

KvPolyMovieGlowKey::KvPolyMovieGlowKey(const RvPMGouraudKeyTblItem& kItem)
    : KvPolyMovieKey(KIND_GLOW, true, kItem.Get<float>(0), -1.0f), m_ucEnabled(1), m_fTaps(kItem.Get<float>(4)),
      m_fDeviation(kItem.Get<float>(8)),
      m_afCoefficient{kItem.Get<float>(12), kItem.Get<float>(16), kItem.Get<float>(20)},
      m_fUnder(kItem.Get<float>(24)), m_fOver(kItem.Get<float>(28)), m_fOverlayAlpha(kItem.Get<float>(32))
{
}

// Sets the same values again in each pass while the key is the current one; there is no Leave, so
// they stay until something else changes them.
void KvPolyMovieGlowKey::Apply(float, float)
{
    if (!m_pkOwner)
        return;
    KvWorldRenderer& kScene = m_pkOwner->GetScene();
    KvGlowEffect& kGlow = kScene.GetGlow();
    if (!m_ucEnabled) {
        kGlow.Disable();
        return;
    }
    kGlow.Enable();
    kGlow.SetGlowBlur(KvGlowEffect::TapCountOf(m_fTaps, "KvPolyMovieGlowKey"), m_fDeviation);
    kGlow.SetGrayScaleCoefficient(m_afCoefficient[0], m_afCoefficient[1], m_afCoefficient[2], 0.0f);
    kGlow.SetGrayScaleOver(0.0f, 0.0f, 0.0f, m_fOver);
    kGlow.SetGrayScaleUnder(0.0f, 0.0f, 0.0f, m_fUnder);
    kScene.SetFadeAlpha(m_fOverlayAlpha);
}

// ---------------------------------------------------------------------------------------------------
// Fog

KvPolyMovieFogKey::KvPolyMovieFogKey(const RvPMFogKeyTblItem& kItem)
    : KvPolyMovieKey(KIND_FOG, true, kItem.Get<float>(0), -1.0f),
      m_kColor(kItem.Get<uint8_t>(4) / 255.0f, kItem.Get<uint8_t>(5) / 255.0f, kItem.Get<uint8_t>(6) / 255.0f),
      m_fFogStart(kItem.Get<float>(8) * 100.0f), m_fFogEnd(kItem.Get<float>(12) * 100.0f),
      m_fSeconds(kItem.Get<float>(16))
{
}

void KvPolyMovieFogKey::Apply(float fPrevious, float fTime)
{
    if (!m_pkOwner || m_ucFired)
        return;
    m_ucFired = 1;
    KvFog& kFog = m_pkOwner->GetScene().GetFog();
    kFog.SetEnabled(true);
    const NiPoint3 kColor(m_kColor.r, m_kColor.g, m_kColor.b);
    // Both distances were multiplied by 100 in the constructor, so a table value of 50 arrives as
    // 5000. A seek passes 0 seconds and shows the new fog at once instead of blending to it.
    kFog.SetFog(&kColor, m_fFogStart, m_fFogEnd, fPrevious == fTime ? 0.0f : m_fSeconds);
}

void KvPolyMovieFogKey::Leave(float, float)
{
    m_ucFired = 0;
}
