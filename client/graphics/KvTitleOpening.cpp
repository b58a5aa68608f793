/*
 * Plays the title opening as a small state machine over textured screen quads. Load builds one
 * quad for each picture file it finds and queues the first logo; after that Update advances the
 * steps and Draw paints the quads of the current one. A step function that is done stores the
 * following step in m_iNextStep and returns true, and the next Update makes the switch through
 * Enter, which sets up the quads. Pictures that were not found leave null quads, which the steps
 * pass over while their timing goes on. Terminate lets go of the pictures and fades the music out.
 */
#include "client/graphics/KvTitleOpening.h"

#include "client/graphics/KvInputState.h"
#include "client/graphics/KvScreenProjection.h"
#include "client/graphics/KvSoundSystem.h"
#include "client/graphics/KvTexBlendElement.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/system/NiRenderer.h"

#include <algorithm>
#include <string>
#include <windows.h>

namespace {

// The order must match the Picture enum, since the same index picks the file name, the texture and
// the quad.
const char* const kPictureNames[KvTitleOpening::PICTURE_COUNT] = {
    "qelt_logo.dds", "pevra_logo.dds", "OP_image.dds", "OP_font_black.dds",
    "OP_font_white.dds", "OP_font_red.dds", "soft_logo.dds",
};

// Covers LogoStep's whole curve: half a second of fading in, full until 2.0, then half a second of
// fading out.
constexpr float LOGO_TIME = 2.5f;
constexpr float SCROLL_TIME = 25.0f;
constexpr float MUSIC_FADE_MILLISECONDS = 2000.0f;

float Clamp01(float fValue)
{
    return std::clamp(fValue, 0.0f, 1.0f);
}

NiMaterialProperty* MaterialOf(NiAVObject* pkQuad)
{
    return pkQuad ? static_cast<NiMaterialProperty*>(pkQuad->GetPropertyOfType(NiProperty::MATERIAL)) : nullptr;
}

} // namespace

// A change is already pending here, but Update does nothing until Load has set m_bInitialized.
KvTitleOpening::KvTitleOpening()
    : m_bInitialized(false), m_iStep(STEP_NONE), m_iNextStep(STEP_NONE), m_bChangePending(true), m_fTime(0.0f),
      m_fScreenWidth(0.0f), m_fScreenHeight(0.0f), m_bSkippable(true), m_bMusicOn(true), m_iMusicChannel(-1),
      m_pkCurrentLogo(nullptr), m_fScrollDuration(20.0f), m_fScrollRange(0.0f), m_fScrollPosition(0.0f),
      m_fScrollSpeed(0.0f), m_fTextX(0.1f), m_fTextY(0.1f)
{
}

KvTitleOpening::~KvTitleOpening()
{
    Terminate();
}

const char* KvTitleOpening::PictureName(int iPicture)
{
    return iPicture >= 0 && iPicture < PICTURE_COUNT ? kPictureNames[iPicture] : nullptr;
}

NiScreenElements* KvTitleOpening::GetQuad(int iPicture) const
{
    return iPicture >= 0 && iPicture < PICTURE_COUNT ? m_aspQuads[iPicture].Get() : nullptr;
}

float KvTitleOpening::GetAlpha(int iPicture) const
{
    const NiMaterialProperty* pkMaterial = MaterialOf(GetQuad(iPicture));
    return pkMaterial ? pkMaterial->GetAlpha() : 0.0f;
}

// Builds a quad whose rectangle is in fractions of the screen: a 512 pixel wide picture on a 1024
// wide screen gets width 0.5. It also records the screen size that PictureScreens needs later; if
// the size can't be read, the last known one stays in use.
NiScreenElementsPtr KvTitleOpening::MakeQuad(NiSourceTexture* pkTexture)
{
    unsigned int uiWidth = 0, uiHeight = 0;
    if (GetScreenBufferSize(uiWidth, uiHeight)) {
        m_fScreenWidth = static_cast<float>(uiWidth);
        m_fScreenHeight = static_cast<float>(uiHeight);
    }
    NiScreenElementsPtr spQuad = KvMakeScreenQuad(1, true);
    if (m_fScreenWidth > 0.0f && m_fScreenHeight > 0.0f)
        SetRect(spQuad, 0.0f, 0.0f, static_cast<float>(pkTexture->GetWidth()) / m_fScreenWidth,
                static_cast<float>(pkTexture->GetHeight()) / m_fScreenHeight);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetFlags(0xED);
    spQuad->AddProperty(pkAlpha);
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->SetFlags(0x18);
    spQuad->AddProperty(pkVertexColor);
    spQuad->AddProperty(KvMakeBaseTexturing(pkTexture, NiTexturingProperty::FILTER_BILERP,
                                            NiTexturingProperty::APPLY_MODULATE));
    // Each quad gets a material of its own, because the fades work by writing that material's
    // alpha. It starts opaque, and the small logo, which no step fades, stays that way.
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->SetAlpha(1.0f);
    spQuad->AddProperty(pkMaterial);
    spQuad->AddProperty(KvMakeNoDepth());
    KvRefreshQuad(spQuad);
    return spQuad;
}

bool KvTitleOpening::Load(const char* pcFolder, bool bMusicOn, bool bSkippable)
{
    m_bMusicOn = bMusicOn;
    m_bSkippable = bSkippable;
    const std::string kFolder = pcFolder ? pcFolder : "";
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        const std::string kPath = kFolder + kPictureNames[i];
        // A missing file is skipped before any texture is made, so its slot is left as it was and
        // Load still succeeds.
        if (GetFileAttributesA(kPath.c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;
        m_aspTextures[i] = NiSourceTexture::CreateFromFile(kPath.c_str());
        // The quads are sized by the pictures, which a texture knows once the renderer has it.
        if (m_aspTextures[i] && m_aspTextures[i]->GetWidth() == 0)
            m_aspTextures[i]->CreateRendererData();
    }
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        if (m_aspTextures[i])
            m_aspQuads[i] = MakeQuad(m_aspTextures[i]);
    }
    // Only queues the first logo. The next Update enters it and sets the time to 0, so time spent
    // loading does not eat into the fade.
    m_iStep = STEP_NONE;
    m_iNextStep = STEP_MAKER_LOGO;
    m_bChangePending = true;
    m_bInitialized = true;
    return true;
}

void KvTitleOpening::SetAlpha(NiScreenElements* pkQuad, float fAlpha)
{
    if (NiMaterialProperty* pkMaterial = MaterialOf(pkQuad)) {
        pkMaterial->SetAlpha(fAlpha);
        pkMaterial->IncRevisionID();
    }
}

// Position and size are fractions of the screen, with the top at 0. The bound is recomputed
// because it depends on the rectangle just written. A null quad is ignored, so callers can pass
// pictures that were not loaded.
void KvTitleOpening::SetRect(NiScreenElements* pkQuad, float fLeft, float fTop, float fWidth, float fHeight)
{
    if (!pkQuad)
        return;
    NiScreenElementsData* pkData = pkQuad->GetScreenElementsData();
    pkData->SetRectangle(0, fLeft, fTop, fWidth, fHeight);
    pkData->UpdateBound();
}

// A 1024 by 2048 picture on a 1280 by 960 screen gives 2 * 1.333 = 2.667 screens. Without a usable
// picture or screen size the answer is 1, which leaves nothing to scroll.
float KvTitleOpening::PictureScreens() const
{
    NiSourceTexture* pkPicture = m_aspTextures[PICTURE_OPENING];
    if (!pkPicture || !pkPicture->GetWidth() || m_fScreenHeight <= 0.0f)
        return 1.0f;
    return static_cast<float>(pkPicture->GetHeight()) / static_cast<float>(pkPicture->GetWidth()) *
           (m_fScreenWidth / m_fScreenHeight);
}

// A channel other than -1 means the music was already started, so a second call does not start it
// twice.
void KvTitleOpening::StartMusic()
{
    if (m_bMusicOn && m_iMusicChannel == -1)
        m_iMusicChannel = KvSound::PlaySoundById(TITLE_MUSIC, true, false);
}

// Runs once for each step change, called by Update before the step's first run. It sets every
// rectangle, alpha and offset the step relies on, so a step can be entered from any earlier one,
// as when a logo is skipped straight to the end.
void KvTitleOpening::Enter(int iStep)
{
    if (iStep == STEP_MAKER_LOGO || iStep == STEP_PUBLISHER_LOGO) {
        m_pkCurrentLogo = m_aspQuads[iStep == STEP_MAKER_LOGO ? PICTURE_MAKER : PICTURE_PUBLISHER];
        // Full width and centred in height: 0.17 above, 0.66 of logo and 0.17 below.
        SetRect(m_pkCurrentLogo, 0.0f, 0.17f, 1.0f, 0.66f);
        SetAlpha(m_pkCurrentLogo, 0.0f);
        return;
    }
    NiScreenElements* pkPicture = m_aspQuads[PICTURE_OPENING];
    if (iStep == STEP_SCROLL) {
        // Comes before the picture check, so the music plays even when there is no picture to
        // scroll.
        StartMusic();
        if (!pkPicture)
            return;
        const float fScreens = PictureScreens();
        SetRect(pkPicture, 0.0f, 0.0f, 1.0f, fScreens);
        m_fScrollRange = fScreens - 1.0f;
        m_fScrollPosition = 0.0f;
        m_fScrollDuration = 20.0f;
        // A twentieth of the range per second, which would cover it in the 20 seconds of
        // m_fScrollDuration if ScrollStep did not slow down near the end.
        m_fScrollSpeed = (fScreens - 1.0f) * 0.05f;
        SetAlpha(pkPicture, 0.0f);
        pkPicture->SetTranslate(0.0f, 0.0f, 0.0f);
        m_fTextX = 0.1f;
        m_fTextY = 0.1f;
        for (int i : {PICTURE_SHADOW, PICTURE_WHITE, PICTURE_RED}) {
            SetRect(m_aspQuads[i], 0.0f, 0.0f, 0.6f, 0.6f);
            SetAlpha(m_aspQuads[i], 0.0f);
        }
        if (m_aspQuads[PICTURE_SHADOW])
            m_aspQuads[PICTURE_SHADOW]->SetTranslate(0.105f, 0.105f, 0.0f);
        for (int i : {PICTURE_WHITE, PICTURE_RED}) {
            if (m_aspQuads[i])
                m_aspQuads[i]->SetTranslate(0.1f, 0.1f, 0.0f);
        }
        return;
    }
    if (iStep == STEP_FINAL && pkPicture) {
        const float fScreens = PictureScreens();
        SetRect(pkPicture, 0.0f, 0.0f, 1.0f, fScreens);
        SetAlpha(pkPicture, 1.0f);
        // Moves the picture up by all but one screen, so its lower edge meets the bottom of the
        // screen. At 2.667 screens the offset is -1.667, the same place where the scroll ends.
        pkPicture->SetTranslate(0.0f, -(fScreens - 1.0f), 0.0f);
        if (NiScreenElements* pkLogo = m_aspQuads[PICTURE_SMALL_LOGO]) {
            SetRect(pkLogo, 0.0f, 0.0f, 0.32f, 0.056f);
            pkLogo->SetTranslate(0.01f, 0.9359375f, 0.0f);
        }
    }
}

bool KvTitleOpening::LogoStep()
{
    float fAlpha = 1.0f;
    if (m_fTime < 0.5f)
        fAlpha = m_fTime * 2.0f;
    else if (m_fTime >= 2.0f)
        fAlpha = std::max(0.0f, 1.0f - (m_fTime - 2.0f) * 2.0f);
    SetAlpha(m_pkCurrentLogo, fAlpha);
    if (m_bSkippable && IsAnyInputPressed()) {
        // Skipping jumps over the scroll step, which would otherwise start the music, so it is
        // started here.
        m_iNextStep = STEP_FINAL;
        StartMusic();
        return true;
    }
    if (m_fTime >= LOGO_TIME) {
        // Relies on the order of the Step enum: the maker's logo leads to the publisher's, and
        // that to the pause.
        m_iNextStep = m_iStep + 1;
        return true;
    }
    return false;
}

bool KvTitleOpening::ScrollStep(float fDelta)
{
    if (NiScreenElements* pkPicture = m_aspQuads[PICTURE_OPENING]) {
        SetAlpha(pkPicture, m_fTime < 2.0f ? Clamp01(m_fTime * 0.5f) : 1.0f);
        // The clamp to m_fScrollRange stops the picture at its lower edge however long a frame
        // takes.
        m_fScrollPosition = std::min(m_fScrollPosition + fDelta * m_fScrollSpeed, m_fScrollRange);
        // Braking begins after 18 seconds. With a range of 2 the speed starts at 0.1 and loses
        // 0.024 each second, so the picture arrives at about 21.3 seconds instead of 20. The floor
        // of 0.001 keeps it from stopping short or turning back.
        if (m_fTime > m_fScrollDuration * 0.9f)
            m_fScrollSpeed = std::max(m_fScrollSpeed - fDelta * m_fScrollRange * 0.012f, 0.001f);
        pkPicture->SetTranslate(0.0f, -m_fScrollPosition, 0.0f);

        if (m_fTime >= 3.0f) {
            // The text pictures run on their own clock, which starts 3 seconds into the step.
            // Their formulas go below 0 before a picture's turn and after its fade-out, and
            // Clamp01 turns that into fully transparent.
            const float fH = m_fTime - 3.0f;
            if (NiScreenElements* pkShadow = m_aspQuads[PICTURE_SHADOW]) {
                float fAlpha = fH < 1.0f ? fH : 1.0f;
                if (fH > 16.0f)
                    fAlpha = 1.0f - (fH - 16.0f) * 0.25f;
                SetAlpha(pkShadow, Clamp01(fAlpha));
                pkShadow->SetTranslate(m_fTextX + 0.003f, m_fTextY + 0.003f, 0.0f);
            }
            if (NiScreenElements* pkRed = m_aspQuads[PICTURE_RED]) {
                // Red fades in from 1 to 9 on the text clock and out from 19 to 21. Meanwhile it
                // slides left by 0.2 of the screen, from 1 to 11.
                float fAlpha = fH - 1.0f < 8.0f ? (fH - 1.0f) * 0.125f : 1.0f;
                if (fH > 19.0f)
                    fAlpha = 1.0f - (fH - 19.0f) * 0.5f;
                SetAlpha(pkRed, Clamp01(fAlpha));
                const float fG = Clamp01((fH - 1.0f) * 0.1f);
                pkRed->SetTranslate(m_fTextX + 0.2f - fG * 0.2f, m_fTextY, 0.0f);
            }
            if (NiScreenElements* pkWhite = m_aspQuads[PICTURE_WHITE]) {
                // White starts at 4 on the text clock, is opaque at 7 and fades out from 16 to
                // 17.5. Its short slide of 0.015 to the right takes the first 1.5 seconds.
                const float fN = fH - 4.0f;
                float fAlpha = fN < 3.0f ? fN / 3.0f : 1.0f;
                if (fH > 16.0f)
                    fAlpha = 1.0f - (fH - 16.0f) * 0.6667f;
                SetAlpha(pkWhite, Clamp01(fAlpha));
                const float fK = Clamp01(fN * 0.6667f);
                pkWhite->SetTranslate(m_fTextX - 0.015f + fK * 0.015f, m_fTextY, 0.0f);
            }
        }
    }
    if ((m_bSkippable && IsAnyInputPressed()) || m_fTime >= SCROLL_TIME) {
        m_iNextStep = STEP_FINAL;
        return true;
    }
    return false;
}

void KvTitleOpening::Update(float, float fDelta)
{
    if (!m_bInitialized)
        return;
    // A change asked for by the last Update is carried out here, and the new step then runs in the
    // same call at time 0. Until then m_iStep still names the finished step, so Draw shows its
    // last image once more.
    if (m_bChangePending) {
        m_iStep = m_iNextStep;
        Enter(m_iStep);
        m_iNextStep = STEP_NONE;
        m_bChangePending = false;
        m_fTime = 0.0f;
    } else {
        m_fTime += fDelta;
    }
    bool bComplete = false;
    switch (m_iStep) {
    case STEP_MAKER_LOGO:
    case STEP_PUBLISHER_LOGO:
        bComplete = LogoStep();
        break;
    case STEP_PAUSE:
        // The pause lasts a single update and has nothing to draw.
        m_iNextStep = STEP_SCROLL;
        bComplete = true;
        break;
    case STEP_SCROLL:
        bComplete = ScrollStep(fDelta);
        break;
    default:
        break;
    }
    if (bComplete)
        m_bChangePending = true;
}

void KvTitleOpening::Draw()
{
    if (!m_bInitialized)
        return;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer)
        return;
    KvUseScreenSpace();
    const auto DrawQuad = [pkRenderer](NiScreenElements* pkQuad) {
        if (!pkQuad)
            return;
        KvRefreshQuad(pkQuad);
        pkQuad->RenderImmediate(pkRenderer);
    };
    if (m_iStep == STEP_MAKER_LOGO || m_iStep == STEP_PUBLISHER_LOGO) {
        DrawQuad(m_pkCurrentLogo);
    } else if (m_iStep == STEP_SCROLL && m_aspQuads[PICTURE_OPENING]) {
        // Drawn from back to front: the picture, then the shadow, with the white and red texts
        // over it. Without the opening picture none of the texts are drawn either.
        for (int i : {PICTURE_OPENING, PICTURE_SHADOW, PICTURE_WHITE, PICTURE_RED})
            DrawQuad(m_aspQuads[i]);
    } else if (m_iStep == STEP_FINAL && m_aspQuads[PICTURE_OPENING]) {
        DrawQuad(m_aspQuads[PICTURE_OPENING]);
        DrawQuad(m_aspQuads[PICTURE_SMALL_LOGO]);
    }
}

void KvTitleOpening::Terminate()
{
    // Can be called again at no cost, and the destructor does so. m_pkCurrentLogo only points at a
    // quad held by m_aspQuads, so it is cleared along with them.
    m_bInitialized = false;
    m_pkCurrentLogo = nullptr;
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        m_aspQuads[i] = nullptr;
        m_aspTextures[i] = nullptr;
    }
    if (m_iMusicChannel != -1) {
        // The stop is set for the moment the fade ends, so the music is not cut off while it can
        // still be heard.
        KvSound::FadeOutSound(m_iMusicChannel, MUSIC_FADE_MILLISECONDS);
        KvSound::StopSoundAfter(m_iMusicChannel, MUSIC_FADE_MILLISECONDS);
        m_iMusicChannel = -1;
    }
}
