/*
 * Builds, animates and draws the numbers that pop up over units, with one manager owning them.
 * CreateNumber makes a number, has Build lay its digit and label quads into one geometry, and
 * files it in a map under an id. The caller then places it with AttachToNode or SetPosition, since
 * it starts at the world origin. Draw runs Update on the numbers in the map, deletes those that
 * are done and draws the visible rest. Initialize must succeed first, and the time given to Draw
 * must be on the clock that CreateNumber reads for the start time.
 */
#include "client/graphics/KvPopupNumber.h"

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvModelBase.h"
#include "client/graphics/KvScreenImage.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiSourceTexture.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Kinds 1 to 7: width and height in scale units, texel rectangle.
constexpr KvPopupLabel kPopupLabels[7] = {
    {5.95f, 2.27f * 2.55f, 332.0f, 38.0f, 90.0f, 50.0f},    {3.63f, 2.27f * 0.9f, 163.0f, 20.0f, 80.0f, 20.0f},
    {4.54f, 2.27f * 0.9f, 163.0f, 40.0f, 100.0f, 20.0f},    {4.54f, 2.27f * 0.9f, 163.0f, 60.0f, 100.0f, 20.0f},
    {3.7228f, 2.27f * 0.585f, 265.0f, 24.0f, 82.0f, 13.0f}, {2.951f, 2.27f * 0.585f, 355.0f, 24.0f, 65.0f, 13.0f},
    {3.405f, 2.27f * 0.585f, 426.0f, 24.0f, 75.0f, 13.0f},
};

} // namespace

// Returns a copy of the table entry, so the colour row shift below stays out of the shared table.
KvPopupLabel GetPopupLabel(int iKind, int iColorRow)
{
    if (iKind < 1 || iKind > 7)
        return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    KvPopupLabel kLabel = kPopupLabels[iKind - 1];
    // The pictures of kind 1 lie side by side, 90 texels apart: row 1 starts at 332 + 90 = 422.
    if (iKind == 1)
        kLabel.m_fU += 90.0f * static_cast<float>(iColorRow);
    return kLabel;
}

// ---------------------------------------------------------------------------------------------------
// One number

KvPopupNumber::KvPopupNumber(int iValue, int iColorRow, int iLabelKind, float fStartTime)
    : m_iId(0), m_iValue(iValue), m_iColorRow(iColorRow), m_iLabelKind(iLabelKind), m_fOffsetX(0.0f), m_fOffsetY(0.0f),
      m_kPosition(0.0f, 0.0f, 0.0f), m_iAnchorModelId(0), m_fStartTime(fStartTime), m_fEndTime(fStartTime + LIFETIME),
      m_ucVisible(0), m_ucRemoved(0)
{
}

KvPopupNumber::~KvPopupNumber() = default;

// On false m_spGeometry may already be set but hold no polygon, so the caller has to drop the
// number, as CreateNumber does.
bool KvPopupNumber::Build(NiTexture* pkTexture, float fScale)
{
    m_spGeometry = new NiScreenElements(new NiScreenElementsData(false, true, 1, 1, 1, 4, 1, 2, 1));
    NiScreenElementsData* pkData = m_spGeometry->GetScreenElementsData();

    // Digits come off the low end and go in at the front: 305 gives 5, then 0 5, then 3 0 5. The
    // do-while gives the value 0 its one digit. A negative value gives none, which leaves the
    // label alone.
    std::vector<unsigned int> kDigits;
    if (m_iValue >= 0) {
        unsigned int uiValue = static_cast<unsigned int>(m_iValue);
        do {
            kDigits.insert(kDigits.begin(), uiValue % 10);
            uiValue /= 10;
        } while (uiValue != 0);
    }
    // One quad per digit plus one for a label. The largest int has 10 digits, so at most 11 quads
    // and 44 vertices, well within the 16-bit indices.
    const unsigned int n = static_cast<unsigned int>(kDigits.size());
    const unsigned int q = n + (m_iLabelKind != 0 ? 1 : 0);
    if (q == 0)
        return false;

    std::vector<uint16_t> kTriangles;
    for (unsigned int i = 0; i < q; ++i) {
        // The corners of a quad are stored as top left, bottom left, top right, bottom right, and
        // the triangles 0 1 2 and 1 3 2 rely on that order. The vertex and texture writes below
        // have to keep it.
        const uint16_t usBase = static_cast<uint16_t>(4 * i);
        for (unsigned int uiOffset : {0u, 1u, 2u, 1u, 3u, 2u})
            kTriangles.push_back(static_cast<uint16_t>(usBase + uiOffset));
    }
    const int iPolygon = pkData->Insert(static_cast<uint16_t>(4 * q), static_cast<uint16_t>(2 * q), kTriangles.data());
    if (iPolygon < 0)
        return false;

    // A digit quad reaches fHeight both above and below the anchor, so it is twice fHeight tall:
    // scale 0.01 gives a width of 0.02 and a full height of about 0.033.
    const float fWidth = 2.0f * fScale;
    const float fHeight = 0.8333f * fWidth;
    const float fTotal = static_cast<float>(n) * fWidth;
    float fHalf = fHeight / 2.0f;
    for (unsigned int i = 0; i < n; ++i) {
        // Centres the row on x = 0: two digits of width 0.02 make a total of 0.04 and start at
        // -0.02 and 0.
        const float fLeft = static_cast<float>(i) * fWidth - fTotal / 2.0f;
        const float fRight = fLeft + fWidth;
        const unsigned int v = 4 * i;
        pkData->SetVertex(iPolygon, v, NiPoint2(fLeft, -fHeight));
        pkData->SetVertex(iPolygon, v + 1, NiPoint2(fLeft, fHeight));
        pkData->SetVertex(iPolygon, v + 2, NiPoint2(fRight, -fHeight));
        pkData->SetVertex(iPolygon, v + 3, NiPoint2(fRight, fHeight));
        // The atlas holds the digits in two lines of five, 60 texels apart across and 50 down,
        // with 100 texels between colour rows. Digit 7 in row 1 is at u = 212 + 2 * 60 = 332 and v
        // = 88 + 100 + 50 = 238, before the division by the atlas size.
        const unsigned int d = kDigits[i];
        const float fU = (212.0f + 60.0f * static_cast<float>(d % 5)) / ATLAS_SIZE;
        const float fV =
            (88.0f + 100.0f * static_cast<float>(m_iColorRow) + 50.0f * static_cast<float>(d / 5)) / ATLAS_SIZE;
        pkData->SetTexture(iPolygon, v, 0, NiPoint2(fU, fV));
        pkData->SetTexture(iPolygon, v + 1, 0, NiPoint2(fU, fV + DIGIT_DV));
        pkData->SetTexture(iPolygon, v + 2, 0, NiPoint2(fU + DIGIT_DU, fV));
        pkData->SetTexture(iPolygon, v + 3, 0, NiPoint2(fU + DIGIT_DU, fV + DIGIT_DV));
    }

    // A kind outside 1 to 7 still takes up its quad here, with zero size, because q has counted
    // it.
    if (m_iLabelKind != 0) {
        const KvPopupLabel kLabel = GetPopupLabel(m_iLabelKind, m_iColorRow);
        const float fL = kLabel.m_fWidth * fScale;
        const float fH = kLabel.m_fHeight * fScale;
        // Without digits the label sits centred on the anchor.
        if (n == 0)
            fHalf = -fH / 2.0f;
        // Screen y grows downwards, so subtracting the label height and the gap moves the label
        // up, over the digits.
        const float fGap = 0.2f * fH;
        const unsigned int v = 4 * n;
        pkData->SetVertex(iPolygon, v, NiPoint2(-fL / 2.0f, -fHalf - fH - fGap));
        pkData->SetVertex(iPolygon, v + 1, NiPoint2(-fL / 2.0f, -fHalf - fGap));
        pkData->SetVertex(iPolygon, v + 2, NiPoint2(fL / 2.0f, -fHalf - fH - fGap));
        pkData->SetVertex(iPolygon, v + 3, NiPoint2(fL / 2.0f, -fHalf - fGap));
        const float fU = kLabel.m_fU / ATLAS_SIZE;
        const float fV = kLabel.m_fV / ATLAS_SIZE;
        // Takes 1 % off the right and bottom of the rectangle, which keeps sampling off the texels
        // next to it.
        const float fDu = 0.99f * kLabel.m_fDu / ATLAS_SIZE;
        const float fDv = 0.99f * kLabel.m_fDv / ATLAS_SIZE;
        pkData->SetTexture(iPolygon, v, 0, NiPoint2(fU, fV));
        pkData->SetTexture(iPolygon, v + 1, 0, NiPoint2(fU, fV + fDv));
        pkData->SetTexture(iPolygon, v + 2, 0, NiPoint2(fU + fDu, fV));
        pkData->SetTexture(iPolygon, v + 3, 0, NiPoint2(fU + fDu, fV + fDv));
    }

    pkData->SetColors(iPolygon, NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    m_spGeometry->UpdateModelBound();
    AttachScreenElementsProperties(m_spGeometry, pkTexture);
    return true;
}

// Whether the number lives on depends on the removed flag and the time alone; being out of sight
// changes just m_ucVisible.
bool KvPopupNumber::Update(NiCamera* pkCamera, float fTime, float fDelta)
{
    if (m_ucRemoved)
        return false;
    const bool bRunning = fTime < m_fEndTime;

    // An anchor id of 0 means a fixed position. When the character or its node is not found,
    // m_kPosition keeps its last value, so the number finishes where the unit was last seen.
    if (m_iAnchorModelId > 0)
        if (KvCharacterManager* pkCharacters = KvCharacterManager::GetInstance())
            if (KvCharacter* pkCharacter = pkCharacters->FindCharacter(m_iAnchorModelId)) {
                NiPoint3 kNode;
                if (pkCharacter->GetNodeWorldPosition(m_kAnchorNode.c_str(), kNode))
                    m_kPosition = kNode;
            }

    // A number out of sight is not drawn, but its time still runs out.
    float fX = 0.0f;
    float fY = 0.0f;
    // This early return also skips the rise below, so a number that comes back into view goes on
    // from the height it had reached.
    if (!pkCamera || !m_spGeometry || !pkCamera->WorldToNormalizedScreen(m_kPosition, fX, fY, 0.00001f) ||
        (pkCamera->GetWorldTranslate() - m_kPosition).Length() > MAX_DISTANCE) {
        m_ucVisible = 0;
        return bRunning;
    }

    m_ucVisible = 1;
    // The clamp covers a frame time before the start or past the end.
    const float fT = std::clamp((fTime - m_fStartTime) / (m_fEndTime - m_fStartTime), 0.0f, 1.0f);
    const float fLeft = 1.0f - fT;
    // The rise starts fast and slows with the cube of the time left: 0.34 per second at the start,
    // 0.0775 at half time and 0.04 at the end, about 0.115 of the screen height in all. Negative
    // is up.
    m_fOffsetY -= (0.3f * fLeft * fLeft * fLeft + 0.04f) * fDelta;
    // The projection counts y from the bottom and the screen quads from the top, hence 1 - fY.
    m_spGeometry->SetTranslate(fX + m_fOffsetX, m_fOffsetY + (1.0f - fY), 0.0f);

    // The factor is 1 / (1 - FADE_START), so alpha goes from 1 at 0.7 through 0.5 at 0.85 to 0 at
    // the end.
    if (fT >= FADE_START)
        if (auto* pkMaterial =
                static_cast<NiMaterialProperty*>(m_spGeometry->GetPropertyOfType(NiProperty::MATERIAL))) {
            pkMaterial->SetAlpha(1.0f - (fT - FADE_START) * 3.3333333f);
            pkMaterial->IncRevisionID();
            m_spGeometry->RefreshPropertyState();
        }

    m_spGeometry->UpdateModelBound();
    m_spGeometry->Update(0.0f, true);
    return bRunning;
}

// ---------------------------------------------------------------------------------------------------
// Manager

KvPopupNumberManager* KvPopupNumberManager::ms_pkInstance = nullptr;

// Made on first use. Null when memory runs out, and the next call then tries again.
KvPopupNumberManager* KvPopupNumberManager::GetInstance()
{
    if (!ms_pkInstance) {
        try {
            ms_pkInstance = new KvPopupNumberManager;
        } catch (const std::bad_alloc&) {
            ms_pkInstance = nullptr;
        }
    }
    return ms_pkInstance;
}

void KvPopupNumberManager::DestroyInstance()
{
    delete ms_pkInstance;
    ms_pkInstance = nullptr;
}

// Deletes the numbers that still run, then gives back the texture and the holder reference taken
// in Initialize.
KvPopupNumberManager::~KvPopupNumberManager()
{
    for (auto& kEntry : m_kNumbers)
        delete kEntry.second;
    m_kNumbers.clear();
    m_spTexture = nullptr;
    if (m_pkHolder) {
        m_pkHolder->DecRefCount();
        m_pkHolder = nullptr;
    }
}

// Once it has succeeded, further calls return true without loading, even for another path.
bool KvPopupNumberManager::Initialize(const char* pcAtlasPath)
{
    if (m_pkHolder)
        return true;
    KvModelBase* pkHolder = new KvModelBase;
    // This reference keeps the holder alive through the load; the failure path or the destructor
    // gives it back.
    pkHolder->IncRefCount();
    NiTexturePtr spTexture;
    // The load has to be complete when LoadResource returns; a holder that is not loaded yet
    // counts as a failure.
    if (LoadResource(pcAtlasPath, pkHolder, 2, 0, 0) && pkHolder->IsLoaded()) {
        spTexture = GetLoadedTexture(pkHolder).Get();
        if (!spTexture)
            spTexture = NiDynamicCast<NiTexture>(GetLoadedSceneRoot(pkHolder).Get());
    }
    // A file that gives no texture is refused like a failed load, so that a later call can try again.
    if (!spTexture) {
        NiLogMessage(0, "KvPopupNumberManager::Initialize> no atlas texture from %s\n",
                     pcAtlasPath ? pcAtlasPath : "(null)");
        pkHolder->DecRefCount();
        return false;
    }
    m_pkHolder = pkHolder;
    m_spTexture = spTexture;
    return true;
}

int KvPopupNumberManager::CreateNumber(int iValue, float fScale, int iColorRow, int iLabelKind)
{
    // Refuses a number with neither digits nor label. 0 is the failure result and is not given out
    // as an id.
    if (!m_spTexture || (iValue < 0 && iLabelKind == 0))
        return 0;
    KvPopupNumber* pkNumber = new KvPopupNumber(iValue, iColorRow, iLabelKind, KvLoadItemManager::GetCacheTime());
    if (!pkNumber->Build(m_spTexture, fScale)) {
        delete pkNumber;
        return 0;
    }
    // Ids run from 1 to LAST_ID and then start again at 1, which stops the addition short of
    // integer overflow.
    m_iLastId = m_iLastId >= LAST_ID ? 1 : m_iLastId + 1;
    pkNumber->m_iId = m_iLastId;
    // An id still in use after the wrap gives its place to the new number.
    auto kFound = m_kNumbers.find(m_iLastId);
    if (kFound != m_kNumbers.end()) {
        delete kFound->second;
        kFound->second = pkNumber;
    } else {
        m_kNumbers.emplace(m_iLastId, pkNumber);
    }
    return m_iLastId;
}

// The manager keeps ownership. The pointer is good until Draw deletes the number or a wrapped id
// replaces it.
KvPopupNumber* KvPopupNumberManager::Find(int iId) const
{
    if (iId <= 0)
        return nullptr;
    auto kFound = m_kNumbers.find(iId);
    return kFound == m_kNumbers.end() ? nullptr : kFound->second;
}

bool KvPopupNumberManager::AttachToNode(int iId, int iModelId, const char* pcNodeName)
{
    KvPopupNumber* pkNumber = Find(iId);
    if (!pkNumber || iModelId <= 0)
        return false;
    pkNumber->m_iAnchorModelId = iModelId;
    pkNumber->m_kAnchorNode = pcNodeName ? pcNodeName : "";
    return true;
}

// Just marks the number: Update then returns false and the next Draw deletes it. Until then Find
// still returns it.
bool KvPopupNumberManager::Remove(int iId)
{
    KvPopupNumber* pkNumber = Find(iId);
    if (!pkNumber)
        return false;
    pkNumber->m_ucRemoved = 1;
    return true;
}

bool KvPopupNumberManager::SetPosition(int iId, const NiPoint3* pkPosition)
{
    KvPopupNumber* pkNumber = Find(iId);
    if (!pkNumber || !pkPosition)
        return false;
    pkNumber->m_kPosition = *pkPosition;
    // Without this, Update would put the position back on the anchor node in the next frame.
    pkNumber->m_iAnchorModelId = 0;
    return true;
}

// The updates come before the renderer check, so numbers still run out and are freed while nothing
// can be drawn.
void KvPopupNumberManager::Draw(NiCamera* pkCamera, float fTime, float fDelta)
{
    for (auto kIt = m_kNumbers.begin(); kIt != m_kNumbers.end();) {
        if (kIt->second && kIt->second->Update(pkCamera, fTime, fDelta)) {
            ++kIt;
        } else {
            delete kIt->second;
            // erase hands back the next entry, so the loop must not advance the iterator itself in
            // this branch.
            kIt = m_kNumbers.erase(kIt);
        }
    }
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!CanDrawScreenElements(pkRenderer))
        return;
    pkRenderer->BeginScreenSpaceDraw(nullptr);
    for (const auto& kEntry : m_kNumbers) {
        const KvPopupNumber* pkNumber = kEntry.second;
        if (pkNumber->m_spGeometry && !pkNumber->m_ucRemoved && pkNumber->m_ucVisible)
            DrawScreenElementsAdded(pkRenderer, pkNumber->m_spGeometry);
    }
}
