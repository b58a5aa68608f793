/*
 * Shows images and six-digit numbers over the screen, each with an alpha track that fades it in,
 * holds, blinks or fades it out. Creating one only queues the load of its texture; the per-frame
 * update polls for the result, builds the geometry, starts the track chosen by the mode and writes
 * its value into the material's alpha. The manager owns the images by id, and an image leaves only
 * when its update returns false. DrawAll therefore has to run regularly, as it updates first and
 * then draws in ascending order.
 */
#include "client/graphics/KvScreenImage.h"

#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvModelBase.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiSourceTexture.h"

#include <algorithm>
#include <memory>

// ---------------------------------------------------------------------------------------------------
// Alpha track

void KvScreenImageTrack::AddKey(float fDuration, float fStart, float fEnd)
{
    // The four lists grow together and share one index, so a key must always be added to all of
    // them. The total is the length of the whole track.
    m_kKeyIds.push_back(0);
    m_kDurations.push_back(fDuration);
    m_kStartValues.push_back(fStart);
    m_kEndValues.push_back(fEnd);
    m_fTotal += fDuration;
}

// Adds the time since the last call, so the speed does not depend on the frame rate.
void KvScreenImageTrack::Update(float fNow)
{
    if (!m_bPlaying)
        return;
    m_fElapsed += fNow - m_fLastTime;
    m_fLastTime = fNow;
    if (m_fElapsed >= m_fTotal) {
        // The overshoot is kept, so a loop does not drift: with a total of 1.0, an elapsed time of
        // 1.03 goes on at 0.03. Just one round is taken off per call.
        if (m_bLoop && m_fTotal > 0.0f)
            m_fElapsed -= m_fTotal;
        else if (!m_bLoop)
            m_bPlaying = false;
    }
}

// A track without keys does not start. fNow becomes the reference for the first Update, so time
// before the start is not counted.
void KvScreenImageTrack::Start(float fNow, bool bLoop)
{
    if (m_kDurations.empty())
        return;
    m_bPlaying = true;
    m_fElapsed = 0.0f;
    m_fLastTime = fNow;
    m_bLoop = bLoop;
}

// Finds the first key whose end is not before the elapsed time and blends its start and end value.
// With keys of 2, 4 and 2 seconds that go 0 to 1, 1 to 1 and 1 to 0, time 7 lies in the third key
// at (7 - 6) / 2 = 0.5 and gives 0.5.
float KvScreenImageTrack::GetValue() const
{
    if (m_kDurations.empty())
        return 0.0f;
    float fKeyStart = 0.0f;
    size_t uiKey = 0;
    float fT = 1.0f;
    for (; uiKey < m_kDurations.size(); ++uiKey) {
        const float fKeyEnd = fKeyStart + m_kDurations[uiKey];
        if (fKeyEnd >= m_fElapsed) {
            // A key of no length counts as completed, which avoids a division by zero.
            fT = m_kDurations[uiKey] > 0.0f ? std::min((m_fElapsed - fKeyStart) / m_kDurations[uiKey], 1.0f) : 1.0f;
            break;
        }
        fKeyStart = fKeyEnd;
    }
    // Past the last key the track rests on that key's end value.
    if (uiKey == m_kDurations.size()) {
        uiKey = m_kDurations.size() - 1;
        fT = 1.0f;
    }
    return (1.0f - fT) * m_kStartValues[uiKey] + fT * m_kEndValues[uiKey];
}

// An empty track has elapsed and total both at 0 and so counts as finished; Update asks HasKeys
// first.
bool KvScreenImageTrack::IsFinished() const
{
    return !m_bLoop && m_fElapsed >= m_fTotal;
}

void KvScreenImageTrack::Clear()
{
    m_kKeyIds.clear();
    m_kDurations.clear();
    m_kStartValues.clear();
    m_kEndValues.clear();
    m_fLastTime = m_fTotal = m_fElapsed = 0.0f;
    m_bLoop = false;
    m_bPlaying = false;
}

// ---------------------------------------------------------------------------------------------------
// Screen elements over a texture

void AttachScreenElementsProperties(NiScreenElements* pkElements, NiTexture* pkTexture)
{
    NiAlphaProperty* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetFlags(0xED);
    pkElements->AddProperty(pkAlpha);

    NiVertexColorProperty* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->SetFlags(0x18);
    pkElements->AddProperty(pkVertexColor);

    NiTexturingProperty* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetBaseMapTexture(pkTexture);
    pkTexturing->SetBaseMapFilter(NiTexturingProperty::FILTER_BILERP);
    pkTexturing->SetBaseMapWrap(NiTexturingProperty::CLAMP_S_CLAMP_T);
    // Modulation multiplies the texture with the shaded colour; with white as diffuse colour and
    // as vertex colour the image keeps its own colours.
    pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    pkElements->AddProperty(pkTexturing);

    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->SetAlpha(1.0f);
    pkMaterial->SetRevisionID(pkMaterial->GetRevisionID() + 2);
    pkElements->AddProperty(pkMaterial);

    NiZBufferProperty* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetFlags(12);
    pkElements->AddProperty(pkZBuffer);

    // This has to come after the last property is attached, so that the elements' property state
    // takes in all of them.
    pkElements->Update(0.0f, true);
    pkElements->RefreshPropertyState();
}

// ---------------------------------------------------------------------------------------------------
// Screen image

KvScreenImage::KvScreenImage(int iId, int iTag, int iOrder, float fX, float fY)
    : m_iId(iId), m_iTag(iTag), m_iOrder(iOrder), m_bRemove(0), m_bStarted(0), m_bNumber(0), m_iNumber(0), m_fX(fX),
      m_fY(fY), m_fPlacedX(fX), m_fPlacedY(fY), m_fWidth(0.0f), m_fHeight(0.0f), m_iMode(0), m_fStartTime(0.0f),
      m_bAnimating(0), m_pkHolder(nullptr)
{
}

KvScreenImage::~KvScreenImage()
{
    m_spElements = nullptr;
    m_spTexture = nullptr;
    if (m_pkHolder) {
        m_pkHolder->DecRefCount();
        m_pkHolder = nullptr;
    }
}

// Success only means that the load was queued; Update polls for the texture. On failure the image
// stays as it was.
bool KvScreenImage::Load(const char* pcPath, int iMode, float fStartTime, bool bNumber)
{
    KvModelBase* pkHolder = new KvModelBase;
    pkHolder->IncRefCount();
    // The holder's reference goes unless the image takes it, also when the load's queueing cannot be allocated.
    struct Reference
    {
        KvModelBase* pkHolder;
        ~Reference()
        {
            if (pkHolder)
                pkHolder->DecRefCount();
        }
    } kReference{pkHolder};
    if (!LoadResourceAsync(pcPath, pkHolder, 2, 2, 1, 0))
        return false;
    // From here on the image owns the reference and the destructor gives it back, so the guard
    // must let go of it.
    kReference.pkHolder = nullptr;
    m_pkHolder = pkHolder;
    m_fStartTime = fStartTime;
    m_bNumber = bNumber ? 1 : 0;
    m_iMode = iMode;
    return true;
}

// Before the geometry exists there is no material, and the image reports full alpha.
float KvScreenImage::GetAlpha() const
{
    if (!m_spElements)
        return 1.0f;
    auto* pkMaterial = static_cast<NiMaterialProperty*>(m_spElements->GetPropertyOfType(NiProperty::MATERIAL));
    return pkMaterial ? pkMaterial->GetAlpha() : 1.0f;
}

// One step in the life of the image: removal, then loading, then start, then fading. False tells
// the manager to delete it now; while loading or waiting the result is true.
bool KvScreenImage::Update(float fNow)
{
    if (m_bRemove) {
        // An image that never became visible, or has no track to fade, goes at once.
        if (!m_bStarted || !m_kTrack.HasKeys())
            return false;
        // The value is read before Clear empties the track, so the fade begins at the alpha now
        // shown: removed halfway through a fade-in, the image goes from 0.5 to 0 in half a second.
        // Clearing m_bRemove keeps it alive and drawn meanwhile.
        const float fValue = m_kTrack.GetValue();
        m_kTrack.Clear();
        m_kTrack.AddKey(0.5f, fValue, 0.0f);
        m_kTrack.Start(fNow, false);
        m_bRemove = 0;
    }

    if (!m_spTexture && m_pkHolder) {
        if (!IsResourceLoaded(m_pkHolder))
            return true;
        // Texture files come back as textures; a scene file holding a texture as its root object.
        NiRefHandle<NiTexture> spLoaded = GetLoadedTexture(m_pkHolder).Get();
        if (!spLoaded)
            spLoaded = NiDynamicCast<NiTexture>(GetLoadedSceneRoot(m_pkHolder).Get());
        NiTexture* pkTexture = spLoaded;
        if (!pkTexture) {
            // A finished load that gave no texture (a failed read included) leaves the image without
            // geometry: invisible until it is removed.
            m_pkHolder->DecRefCount();
            m_pkHolder = nullptr;
            return true;
        }
        // Holding the texture keeps this block from running again.
        m_spTexture = pkTexture;
        // A texture read in the background without a renderer knows its size once the renderer has it.
        if (pkTexture->GetWidth() == 0)
            if (auto* pkSource = NiDynamicCast<NiSourceTexture>(pkTexture))
                pkSource->CreateRendererData();
        // BuildNumber sets its own position, so only the plain image needs Place.
        if (m_bNumber) {
            BuildNumber(pkTexture);
        } else {
            BuildQuad(pkTexture);
            Place();
        }
    }

    if (!m_spElements)
        return true;

    if (!m_bStarted) {
        if (fNow < m_fStartTime)
            return true;
        m_bStarted = 1;
        m_bAnimating = 1;
        m_kTrack.Clear();
        bool bLoop = false;
        switch (m_iMode) {
        case 0:
            // Two seconds in, four held, two out: the image ends by itself after 8 seconds.
            m_kTrack.AddKey(2.0f, 0.0f, 1.0f);
            m_kTrack.AddKey(4.0f, 1.0f, 1.0f);
            m_kTrack.AddKey(2.0f, 1.0f, 0.0f);
            break;
        case 1:
            // The second key lasts so long that the image in practice stays until it is removed.
            m_kTrack.AddKey(0.3f, 0.0f, 1.0f);
            m_kTrack.AddKey(10000000.0f, 1.0f, 1.0f);
            break;
        case 2:
            // A one-second blink: visible for about half of it, then dark for 0.4 seconds,
            // repeated until removal.
            m_kTrack.AddKey(0.1f, 0.0f, 1.0f);
            m_kTrack.AddKey(0.4f, 1.0f, 1.0f);
            m_kTrack.AddKey(0.1f, 1.0f, 0.0f);
            m_kTrack.AddKey(0.4f, 0.0f, 0.0f);
            bLoop = true;
            break;
        // Other modes get no keys, so the alpha stays at the material's 1.0 and a removal takes
        // effect without a fade.
        default:
            break;
        }
        m_kTrack.Start(fNow, bLoop);
    }

    if (m_bAnimating) {
        m_kTrack.Update(fNow);
        if (m_kTrack.HasKeys()) {
            auto* pkMaterial = static_cast<NiMaterialProperty*>(m_spElements->GetPropertyOfType(NiProperty::MATERIAL));
            if (pkMaterial) {
                pkMaterial->SetAlpha(m_kTrack.GetValue());
                // The revision moves with the alpha, so that code comparing revisions sees the
                // material as changed.
                pkMaterial->IncRevisionID();
                m_spElements->RefreshPropertyState();
            }
            if (m_kTrack.IsFinished()) {
                // The end of a track asks for the removal itself. With m_bStarted at 0, CanDraw
                // hides the image at once, and the next Update takes the early exit and returns
                // false.
                m_bStarted = 0;
                m_bRemove = 1;
                return true;
            }
        }
    }

    m_spElements->UpdateModelBound();
    m_spElements->Update(0.0f, true);
    return true;
}

// The size is read from the texture here and is used by the placement, so the texture must know
// its dimensions before this call.
void KvScreenImage::CreateElements(NiTexture* pkTexture)
{
    m_spElements = new NiScreenElements(new NiScreenElementsData(false, true, 1, 1, 1, 4, 1, 2, 1));
    m_fWidth = static_cast<float>(pkTexture->GetWidth());
    m_fHeight = static_cast<float>(pkTexture->GetHeight());
}

void KvScreenImage::AttachProperties(NiTexture* pkTexture)
{
    AttachScreenElementsProperties(m_spElements, pkTexture);
}

void KvScreenImage::BuildQuad(NiTexture* pkTexture)
{
    CreateElements(pkTexture);
    NiScreenElementsData* pkData = m_spElements->GetScreenElementsData();
    int iPolygon = pkData->Insert(4);
    // A provisional rectangle over the whole unit square; Place replaces it with the size the mode
    // asks for.
    pkData->SetRectangle(iPolygon, 0.0f, 0.0f, 1.0f, 1.0f);
    pkData->SetTextureCoordRect(iPolygon, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    pkData->SetColors(iPolygon, NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    m_spElements->UpdateModelBound();
    AttachProperties(pkTexture);
}

// Sets position and size in fractions of the screen. It writes to polygon 0, the one BuildQuad
// inserted.
void KvScreenImage::Place()
{
    if (!m_spElements)
        return;
    NiScreenElementsData* pkData = m_spElements->GetScreenElementsData();
    float fW = VIRTUAL_WIDTH;
    float fH = VIRTUAL_HEIGHT;
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer())
        if (Ni2DBuffer* pkBuffer = pkRenderer->GetDefaultBackBuffer()) {
            fW = static_cast<float>(pkBuffer->GetWidth());
            fH = static_cast<float>(pkBuffer->GetHeight());
        }
    switch (m_iMode) {
    case 0:
        m_fPlacedX = fW / 2.0f;
        m_fPlacedY = fH / 2.0f;
        m_spElements->SetTranslate(0.5f, 0.5f, 0.0f);
        // Centred at its pixel size. A 512 by 256 texture on a 1024 by 768 back buffer becomes 0.5
        // wide, starting 0.25 left of the centre, so it covers 0.25 to 0.75 across.
        pkData->SetRectangle(0, -0.5f * m_fWidth / fW, -0.5f * m_fHeight / fH, m_fWidth / fW, m_fHeight / fH);
        break;
    case 1:
    case 2:
        m_fPlacedX = m_fX;
        m_fPlacedY = m_fY;
        // Position and size are measured against the virtual screen, not the back buffer, so these
        // images scale with the real resolution.
        m_spElements->SetTranslate(m_fX / VIRTUAL_WIDTH, m_fY / VIRTUAL_HEIGHT, 0.0f);
        pkData->SetRectangle(0, 0.0f, 0.0f, m_fWidth / VIRTUAL_WIDTH, m_fHeight / VIRTUAL_HEIGHT);
        break;
    default:
        m_spElements->SetTranslate(0.0f, 0.0f, 0.0f);
        pkData->SetRectangle(0, 0.0f, 0.0f, 1.0f, 1.0f);
        break;
    }
    m_spElements->UpdateModelBound();
}

// Draws the number as eight cells in a row: two digits, a fixed cell, two digits, a fixed cell,
// two digits. Position and size do not depend on the mode, which still selects the alpha track.
void KvScreenImage::BuildNumber(NiTexture* pkTexture)
{
    CreateElements(pkTexture);
    NiScreenElementsData* pkData = m_spElements->GetScreenElementsData();

    unsigned int auiDigits[6];
    unsigned int uiValue = static_cast<unsigned int>(m_iNumber);
    // Filled from the right with leading zeros: 1234 becomes 0 0 1 2 3 4. Only the lowest six
    // digits are kept, so 1234567 shows as 234567.
    for (int i = 5; i >= 0; --i) {
        auiDigits[i] = uiValue % 10;
        uiValue /= 10;
    }

    uint16_t ausTriangles[48];
    for (uint16_t q = 0; q < 8; ++q) {
        const uint16_t usBase = static_cast<uint16_t>(4 * q);
        // Two triangles per cell over vertices ordered top left, bottom left, top right, bottom
        // right. The second cell uses 4 5 6 and 5 7 6; both triangles turn the same way.
        const uint16_t ausQuad[6] = {usBase,
                                     static_cast<uint16_t>(usBase + 1),
                                     static_cast<uint16_t>(usBase + 2),
                                     static_cast<uint16_t>(usBase + 1),
                                     static_cast<uint16_t>(usBase + 3),
                                     static_cast<uint16_t>(usBase + 2)};
        std::copy(ausQuad, ausQuad + 6, ausTriangles + 6 * q);
    }
    const int iPolygon = pkData->Insert(32, 16, ausTriangles);

    // A texture that reports no size would otherwise cause a division by zero below.
    const float fTexWidth = m_fWidth > 0.0f ? m_fWidth : 1.0f;
    const float fTexHeight = m_fHeight > 0.0f ? m_fHeight : 1.0f;
    const float fDu = 32.0f / fTexWidth;
    const float fDv = 42.0f / fTexHeight;
    unsigned int uiDigit = 0;
    for (unsigned int q = 0; q < 8; ++q) {
        // The cell measures 1/32 by 0.0546875, which is 32/1024 by 42/768, so a 32 by 42 texel
        // cell appears at its own size on a 1024 by 768 screen.
        const float fLeft = static_cast<float>(q) / 32.0f;
        const float fRight = fLeft + 1.0f / 32.0f;
        const unsigned int v = 4 * q;
        pkData->SetVertex(iPolygon, v, NiPoint2(fLeft, 0.0f));
        pkData->SetVertex(iPolygon, v + 1, NiPoint2(fLeft, 0.0546875f));
        pkData->SetVertex(iPolygon, v + 2, NiPoint2(fRight, 0.0f));
        pkData->SetVertex(iPolygon, v + 3, NiPoint2(fRight, 0.0546875f));
        float fU = 0.0f;
        float fV = 2.0f * fDv;
        // Cells 2 and 5 keep the first cell of the texture's third row and use up no digit. The
        // digits stand five to a row: 7 is in column 2 of the second row, at u = 64 / width and v
        // = 42 / height.
        if (q != 2 && q != 5) {
            const unsigned int d = auiDigits[uiDigit++];
            fU = static_cast<float>(d % 5) * fDu;
            fV = static_cast<float>(d / 5) * fDv;
        }
        pkData->SetTexture(iPolygon, v, 0, NiPoint2(fU, fV));
        pkData->SetTexture(iPolygon, v + 1, 0, NiPoint2(fU, fV + fDv));
        pkData->SetTexture(iPolygon, v + 2, 0, NiPoint2(fU + fDu, fV));
        pkData->SetTexture(iPolygon, v + 3, 0, NiPoint2(fU + fDu, fV + fDv));
    }
    pkData->SetColors(iPolygon, NiColorA(1.0f, 1.0f, 1.0f, 1.0f));

    m_fPlacedX = m_fX;
    m_fPlacedY = m_fY;
    m_spElements->SetTranslate(m_fX / VIRTUAL_WIDTH, m_fY / VIRTUAL_HEIGHT, 0.0f);
    m_spElements->UpdateModelBound();
    AttachProperties(pkTexture);
}

// A pending removal hides the image until Update has turned it into a fade.
bool KvScreenImage::CanDraw() const
{
    return m_bStarted && !m_bRemove && m_spElements;
}

// Immediate drawing needs an open frame and an active render target group; a null renderer is
// refused too.
bool CanDrawScreenElements(NiRenderer* pkRenderer)
{
    if (!pkRenderer)
        return false;
    NiRenderer::FrameState eState = pkRenderer->GetFrameState();
    return (eState == NiRenderer::FRAME_INSIDE || eState == NiRenderer::FRAME_INSIDE_OTHER) &&
           pkRenderer->IsRenderTargetGroupActive();
}

void DrawScreenElementsAdded(NiRenderer* pkRenderer, NiScreenElements* pkElements)
{
    // Direct3D render states persist between draws, so the blend operation is set to addition here
    // in case earlier drawing left another one.
    if (auto* pkDX9 = NiDynamicCast<NiDX9Renderer>(pkRenderer))
        if (NiDX9RenderStateCache* pkStates = pkDX9->GetRenderState())
            pkStates->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    pkElements->DrawImmediate(pkRenderer);
}

namespace {

void DrawScreenImage(NiRenderer* pkRenderer, KvScreenImage* pkImage)
{
    if (pkImage->CanDraw())
        DrawScreenElementsAdded(pkRenderer, pkImage->GetElements());
}

} // namespace

void KvScreenImage::Draw(NiRenderer* pkRenderer)
{
    if (!CanDrawScreenElements(pkRenderer))
        return;
    pkRenderer->SetScreenSpaceCameraData(nullptr);
    DrawScreenImage(pkRenderer, this);
}

// ---------------------------------------------------------------------------------------------------
// Manager

KvScreenImageManager* KvScreenImageManager::ms_pkInstance = nullptr;

// Created on first use; after DestroyInstance the next call makes a new, empty manager.
KvScreenImageManager* KvScreenImageManager::GetInstance()
{
    if (!ms_pkInstance)
        ms_pkInstance = new KvScreenImageManager;
    return ms_pkInstance;
}

void KvScreenImageManager::DestroyInstance()
{
    delete ms_pkInstance;
    ms_pkInstance = nullptr;
}

// The map holds plain pointers that the manager owns, so they must be deleted before it is
// cleared.
KvScreenImageManager::~KvScreenImageManager()
{
    for (auto& kEntry : m_kImages)
        delete kEntry.second;
    m_kImages.clear();
}

int KvScreenImageManager::Create(const char* pcPath, int iMode, int iTag, int iOrder, int iX, int iY, bool bNumber,
                                 uint32_t uiNumber)
{
    // Ids run from 1 to LAST_ID and then start again at 1. An id is used up even when the load
    // fails, and 0 is never given out, so it can stand for failure.
    m_iNextId = m_iNextId > LAST_ID - 1 ? 1 : m_iNextId + 1;
    const int iId = m_iNextId;
    // Held until the map holds it, so that an allocation failing on the way leaves nothing behind.
    std::unique_ptr<KvScreenImage> pkImage(
        new KvScreenImage(iId, iTag, iOrder, static_cast<float>(iX), static_cast<float>(iY)));
    if (bNumber)
        pkImage->SetNumber(uiNumber);
    if (!pkImage->Load(pcPath, iMode, 0.0f, bNumber))
        return 0;
    // An id still in use after the wrap gives its place to the new image.
    auto kFound = m_kImages.find(iId);
    if (kFound != m_kImages.end()) {
        delete kFound->second;
        kFound->second = pkImage.release();
    } else {
        // The pointer is released only after emplace has returned; if emplace throws, the
        // unique_ptr still deletes the image.
        m_kImages.emplace(iId, pkImage.get());
        pkImage.release();
    }
    return iId;
}

int KvScreenImageManager::CreateImage(const char* pcPath, int iMode, int iTag, int iOrder, int iX, int iY)
{
    return Create(pcPath, iMode, iTag, iOrder, iX, iY, false, 0);
}

int KvScreenImageManager::CreateNumber(uint32_t uiNumber, const char* pcPath, int iMode, int iTag, int iOrder, int iX,
                                       int iY)
{
    return Create(pcPath, iMode, iTag, iOrder, iX, iY, true, uiNumber);
}

KvScreenImage* KvScreenImageManager::GetImage(int iId) const
{
    // The 0 of a failed Create finds nothing here and needs no check by the caller.
    if (iId <= 0)
        return nullptr;
    auto kFound = m_kImages.find(iId);
    return kFound == m_kImages.end() ? nullptr : kFound->second;
}

bool KvScreenImageManager::HasImage(int iId) const
{
    return GetImage(iId) != nullptr;
}

// Only asks for the removal. The image stays in the map, and HasImage stays true, until UpdateAll
// finds its fade finished. True means that the id was known.
bool KvScreenImageManager::RemoveImage(int iId)
{
    KvScreenImage* pkImage = GetImage(iId);
    if (!pkImage)
        return false;
    pkImage->RequestRemove();
    return true;
}

bool KvScreenImageManager::RemoveImagesByTag(int iTag)
{
    bool bAny = false;
    for (auto& kEntry : m_kImages)
        if (kEntry.second->GetTag() == iTag) {
            kEntry.second->RequestRemove();
            bAny = true;
        }
    return bAny;
}

void KvScreenImageManager::RemoveAll()
{
    for (auto& kEntry : m_kImages)
        kEntry.second->RequestRemove();
}

// Images that report their end are deleted here, so a pointer from GetImage must not be kept
// across this call. erase returns the next entry, which keeps the loop valid.
void KvScreenImageManager::UpdateAll(float fNow)
{
    for (auto kIt = m_kImages.begin(); kIt != m_kImages.end();) {
        if (kIt->second->Update(fNow)) {
            ++kIt;
        } else {
            delete kIt->second;
            kIt = m_kImages.erase(kIt);
        }
    }
}

std::vector<KvScreenImage*> KvScreenImageManager::GetDrawOrder() const
{
    std::vector<KvScreenImage*> kOrder;
    kOrder.reserve(m_kImages.size());
    for (const auto& kEntry : m_kImages)
        kOrder.push_back(kEntry.second);
    // Lower orders are drawn first. The sort is stable, so images of equal order keep the map's
    // sequence and do not swap places between frames.
    std::stable_sort(kOrder.begin(), kOrder.end(),
                     [](const KvScreenImage* a, const KvScreenImage* b) { return a->GetOrder() < b->GetOrder(); });
    return kOrder;
}

void KvScreenImageManager::DrawAll(float fNow)
{
    // The update runs even when drawing is impossible, so loads, fades and removals go on without
    // a renderer or outside a frame.
    UpdateAll(fNow);
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!CanDrawScreenElements(pkRenderer))
        return;
    pkRenderer->SetScreenSpaceCameraData(nullptr);
    for (KvScreenImage* pkImage : GetDrawOrder())
        DrawScreenImage(pkRenderer, pkImage);
}
