/*
 * Combines several independent reasons to fade, tint or hide a model into one colour and writes it
 * to the model's geometry. The distance and occlusion tests and the colour setters only adjust
 * faders and raise change flags. UpdateColor then advances the faders, adds the time-of-day
 * window, multiplies the results and walks the scene tree if a change flag is set. Setters start
 * fades on the render context's clock, so the time given to UpdateColor has to run on that same
 * clock. The rest keeps the model's membership in field cells and its render context in step.
 */
#include "client/graphics/KvCharacterBase.h"

#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvFieldArea.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvRenderContext.h"
#include "client/graphics/KvWorldClock.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiExtraData.h"

#include <vector>

NI_DEFINE_CLASS(KvCharacterBase, KvModelBase)

namespace {

constexpr uint32_t kColorDirtyFlags =
    KvCharacterBase::FLAG_DISTANCE_CHANGED | KvCharacterBase::FLAG_USER_CHANGED | KvCharacterBase::FLAG_TIME_CHANGED |
    KvCharacterBase::FLAG_OCCLUSION_CHANGED | KvCharacterBase::FLAG_BASE_CHANGED;

} // namespace

// Only FLAG_ENABLED is set, so the distance test, distance fade and occlusion test do nothing
// until their flags are raised. The window 0 to 1440 covers the whole day in minutes.
KvCharacterBase::KvCharacterBase()
    : m_uiFlags(FLAG_ENABLED), m_kFinalColor(1.0f, 1.0f, 1.0f, 1.0f), m_kBaseColor(1.0f, 1.0f, 1.0f, 1.0f),
      m_fVisibleStart(0.0f), m_fVisibleEnd(1440.0f), m_iDrawOrder(100), m_fHitRadiusScale(0.15f),
      m_pkRenderContext(nullptr), m_pkOwner(nullptr)
{
}

KvCharacterBase::~KvCharacterBase()
{
    KvCharacterBase::DetachFromScene();
    m_kCells.clear();
}

float KvCharacterBase::GetContextClock() const
{
    return m_pkRenderContext ? m_pkRenderContext->GetClock() : 0.0f;
}

// Each pointer is cleared after its holder has been told to remove the model, so a second call
// finds nothing left to do and still returns true.
bool KvCharacterBase::DetachFromScene()
{
    if (m_pkRenderContext)
        m_pkRenderContext->RemoveModel(this);
    LeaveAllCells();
    m_pkRenderContext = nullptr;
    if (m_pkOwner)
        m_pkOwner->RemoveModel(this);
    m_pkOwner = nullptr;
    return true;
}

bool KvCharacterBase::RefreshRenderEntry()
{
    if (!m_pkRenderContext)
        return false;
    Relocate();
    return true;
}

void KvCharacterBase::UpdateDistance(NiCamera* pkCamera, float fDistanceCap)
{
    if ((m_uiFlags & (FLAG_ENABLED | FLAG_DISTANCE_TEST)) != (FLAG_ENABLED | FLAG_DISTANCE_TEST) || !pkCamera)
        return;
    // A limit of 0, which the base GetDrawDistance returns, turns the whole distance step off and
    // leaves the flags as they were.
    float fLimit = GetDrawDistance();
    if (fLimit == 0.0f || !GetSceneObject())
        return;
    // The cap can only shorten the model's own limit; a cap of 0 or less means no cap.
    if (fDistanceCap > 0.0f && fDistanceCap < fLimit)
        fLimit = fDistanceCap;
    NiBoundSphere kBound;
    if (!GetWorldBound(kBound))
        return;
    float fDistance = (kBound.m_kCenter - pkCamera->GetWorldTranslate()).Length();
    if (fDistance >= fLimit) {
        m_uiFlags |= FLAG_BEYOND_DISTANCE;
    } else {
        m_uiFlags &= ~FLAG_BEYOND_DISTANCE;
        if (m_uiFlags & FLAG_DISTANCE_FADE) {
            float fOld = m_kDistanceFader.GetColor().a;
            // The fade covers the last 30 percent of the range. With a limit of 1000 the alpha is
            // 1 at 700, (1000 - 850) / 300 = 0.5 at 850, and nears 0 at the limit, where
            // FLAG_BEYOND_DISTANCE takes over.
            if (fDistance >= 0.7f * fLimit)
                m_kDistanceFader.SetAlpha((fLimit - fDistance) / (0.3f * fLimit), 0.0f, 0.0f);
            else if (fOld != 1.0f)
                m_kDistanceFader.SetAlpha(1.0f, 0.0f, 0.0f);
            if (m_kDistanceFader.GetColor().a != fOld)
                m_uiFlags |= FLAG_DISTANCE_CHANGED;
        }
    }
    // Cleared first, then set again only on odd frames for models at or past the bone LOD
    // distance, so that the flag alternates from frame to frame there.
    m_uiFlags &= ~FLAG_BONE_LOD_SKIP;
    KvCharacterManager* pkManager = KvCharacterManager::GetInstance();
    if (pkManager->IsBoneLodEnabled() && pkManager->GetBoneLodDistance() <= fDistance && (GetFrameCount() & 1))
        m_uiFlags |= FLAG_BONE_LOD_SKIP;
}

void KvCharacterBase::UpdateOcclusion(const NiPoint3& kStart, const NiPoint3& kEnd)
{
    if ((m_uiFlags & (FLAG_ENABLED | FLAG_OCCLUSION)) != (FLAG_ENABLED | FLAG_OCCLUSION) || !GetRootNode())
        return;
    bool bOnSegment = false;
    if (m_pkRenderContext)
        bOnSegment = m_pkRenderContext->TestModelSegment(this, kStart, kEnd - kStart, 128);
    // A model on the segment fades towards alpha 0.3, any other back to 1. Without a render
    // context the model counts as not on the segment.
    m_kOcclusionFader.SetAlpha(bOnSegment ? 0.3f : 1.0f, GetContextClock(), 0.4f);
}

bool KvCharacterBase::IsHiddenAtTime(float fMinute) const
{
    // Both ends of the window belong to it. A window of 0 to 0 counts as empty, so the model is
    // hidden even at minute 0.
    bool bOutside = fMinute < m_fVisibleStart || fMinute > m_fVisibleEnd ||
                    (m_fVisibleStart == 0.0f && m_fVisibleEnd == 0.0f);
    bool bWraps = (m_uiFlags & FLAG_TIME_WRAPS) != 0;
    // A wrapping window is stored with its ends swapped, which inverts the test. A window from
    // 1200 to 300 is stored as 300 to 1200: minute 600 lies inside and is hidden, minute 1300 lies
    // outside and is shown.
    return bOutside != bWraps;
}

void KvCharacterBase::UpdateColor(float fTime)
{
    NiNode* pkRoot = GetRootNode();
    // Without a root the faders do not advance and the change flags stay set, so a pending colour
    // is applied once a root exists.
    if (!pkRoot)
        return;
    if (m_kUserFader.Update(fTime))
        m_uiFlags |= FLAG_USER_CHANGED;
    if (m_kDistanceFader.Update(fTime))
        m_uiFlags |= FLAG_DISTANCE_CHANGED;
    if (m_kOcclusionFader.Update(fTime))
        m_uiFlags |= FLAG_OCCLUSION_CHANGED;

    bool bHidden = IsHiddenAtTime(GetTimeOfDay());
    // FLAG_TIME_HIDDEN remembers which way the last fade went, so the five-second fade starts only
    // when the window is crossed and is not restarted on every call.
    if (bHidden && !(m_uiFlags & FLAG_TIME_HIDDEN)) {
        m_kTimeFader.SetAlpha(0.0f, fTime, 5.0f);
        m_uiFlags |= FLAG_TIME_HIDDEN;
    } else if (!bHidden && (m_uiFlags & FLAG_TIME_HIDDEN)) {
        m_kTimeFader.SetAlpha(1.0f, fTime, 5.0f);
        m_uiFlags &= ~FLAG_TIME_HIDDEN;
    }
    if (m_kTimeFader.Update(fTime))
        m_uiFlags |= FLAG_TIME_CHANGED;

    if (m_uiFlags & kColorDirtyFlags) {
        const NiColorA& kDistance = m_kDistanceFader.GetColor();
        const NiColorA& kUser = m_kUserFader.GetColor();
        m_kFinalColor = NiColorA(kDistance.r * kUser.r, kDistance.g * kUser.g, kDistance.b * kUser.b,
                                 kDistance.a * kUser.a);
        // Occlusion and time of day affect alpha alone, while the distance, user and base colours
        // also tint. A user alpha of 0.5 with an occlusion alpha of 0.3 gives 0.15 if the others
        // are 1.
        m_kFinalColor.a *= m_kOcclusionFader.GetColor().a * m_kTimeFader.GetColor().a;
        m_kFinalColor.r *= m_kBaseColor.r;
        m_kFinalColor.g *= m_kBaseColor.g;
        m_kFinalColor.b *= m_kBaseColor.b;
        m_kFinalColor.a *= m_kBaseColor.a;
        ApplyColor(m_kFinalColor, pkRoot);
    }
    m_uiFlags &= ~(FLAG_DISTANCE_CHANGED | FLAG_USER_CHANGED | FLAG_TIME_CHANGED | FLAG_BASE_CHANGED);
    if (m_kFinalColor.a < 0.02f)
        m_uiFlags |= FLAG_INVISIBLE;
    else
        m_uiFlags &= ~FLAG_INVISIBLE;
}

void KvCharacterBase::ApplyColor(const NiColorA& kColor, NiObject* pkObject)
{
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject))
        SetModelColor(pkGeometry, kColor);
    else if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
            // Child slots of a node can be empty, so each one is checked before the descent.
            if (NiAVObject* pkChild = pkNode->GetAt(i))
                ApplyColor(kColor, pkChild);
        }
    }
}

void KvCharacterBase::SetModelColor(NiGeometry* pkGeometry, const NiColorA& kColor)
{
    // Geometry without a colour extra data named "ModelColor" is skipped and keeps its look.
    if (NiColorExtraData* pkData = NiDynamicCast<NiColorExtraData>(pkGeometry->GetExtraData("ModelColor")))
        pkData->SetValue(kColor);
}

// Writes the colour straight to the geometry and leaves m_kFinalColor alone, so below this model's
// root the next recolouring in UpdateColor replaces it.
void KvCharacterBase::SetModelColorTree(NiObject* pkObject, const NiColorA& kColor)
{
    if (NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject))
        SetModelColor(pkGeometry, kColor);
    else if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
            if (NiAVObject* pkChild = pkNode->GetAt(i))
                SetModelColorTree(pkChild, kColor);
        }
    }
}

NiAVObject* KvCharacterBase::GetSceneObject() const
{
    return GetRootNode();
}

float KvCharacterBase::GetDrawDistance() const
{
    return 0.0f;
}

bool KvCharacterBase::GetWorldBound(NiBoundSphere& kBound) const
{
    NiNode* pkRoot = GetRootNode();
    if (!pkRoot)
        return false;
    kBound = pkRoot->GetWorldBound();
    return true;
}

void KvCharacterBase::Update(float fTime, NiCamera*, bool bRun)
{
    NiNode* pkRoot = GetRootNode();
    if (bRun && pkRoot)
        pkRoot->UpdateSelected(fTime);
}

void KvCharacterBase::OnDraw(void*, void*) {}

void KvCharacterBase::SetColor(const NiColorA& kColor, float fSeconds)
{
    m_kUserFader.SetColor(kColor, GetContextClock(), fSeconds);
    // Raised here as well as by the fader's update, so the next UpdateColor recomputes the colour
    // in any case.
    m_uiFlags |= FLAG_USER_CHANGED;
}

void KvCharacterBase::SetAlpha(float fAlpha, float fSeconds)
{
    m_kUserFader.SetAlpha(fAlpha, GetContextClock(), fSeconds);
    m_uiFlags |= FLAG_USER_CHANGED;
}

void KvCharacterBase::SetRGB(float fR, float fG, float fB, float fSeconds)
{
    m_kUserFader.SetRGB(fR, fG, fB, GetContextClock(), fSeconds);
    m_uiFlags |= FLAG_USER_CHANGED;
}

void KvCharacterBase::SetBaseColor(const NiColorA& kColor)
{
    m_kBaseColor = kColor;
    m_uiFlags |= FLAG_BASE_CHANGED;
}

// Gives the colour as UpdateColor last computed it; a colour set since then does not show yet. The
// pointer is optional and receives a copy.
const NiColorA& KvCharacterBase::GetColor(NiColorA* pkColor) const
{
    if (pkColor)
        *pkColor = m_kFinalColor;
    return m_kFinalColor;
}

void KvCharacterBase::SetVisible(bool bVisible)
{
    if (bVisible)
        m_uiFlags &= ~FLAG_HIDDEN;
    else
        m_uiFlags |= FLAG_HIDDEN;
}

// Reports only the switch set by SetVisible. A model faded out, beyond its distance or outside its
// time window still counts as visible here.
bool KvCharacterBase::IsVisible() const
{
    return !(m_uiFlags & FLAG_HIDDEN);
}

void KvCharacterBase::SetVisibleTime(float fStart, float fEnd)
{
    m_uiFlags &= ~FLAG_TIME_WRAPS;
    auto Clamp = [](float fValue) { return fValue < 0.0f ? 0.0f : (fValue > 1440.0f ? 1440.0f : fValue); };
    fStart = Clamp(fStart);
    fEnd = Clamp(fEnd);
    // A start later than the end means the window runs over midnight. The ends are swapped to keep
    // start <= end, and the flag records the inversion for IsHiddenAtTime.
    if (fStart > fEnd) {
        float fSwap = fStart;
        fStart = fEnd;
        fEnd = fSwap;
        m_uiFlags |= FLAG_TIME_WRAPS;
    }
    m_fVisibleStart = fStart;
    m_fVisibleEnd = fEnd;
    // Outside the new window the model vanishes at once, without the five-second fade. If it was
    // hidden and is now inside, UpdateColor sees the change and fades it in.
    if (IsHiddenAtTime(GetTimeOfDay())) {
        m_uiFlags |= FLAG_TIME_HIDDEN;
        m_kTimeFader.SetAlpha(0.0f, GetContextClock(), 0.0f);
        m_uiFlags |= FLAG_TIME_CHANGED;
    }
}

void KvCharacterBase::AddToCell(KvFieldArea* pkCell)
{
    // The cell is entered in the set before it is told, and a duplicate stops here, so a cell gets
    // the model only once.
    if (!pkCell || !m_kCells.insert(pkCell).second)
        return;
    pkCell->AddModel(this);
}

void KvCharacterBase::RemoveFromCell(KvFieldArea* pkCell)
{
    std::set<KvFieldArea*>::iterator kFound = m_kCells.find(pkCell);
    if (kFound == m_kCells.end())
        return;
    pkCell->RemoveModel(this);
    m_kCells.erase(kFound);
}

void KvCharacterBase::LeaveAllCells()
{
    std::set<KvFieldArea*> kCells;
    // The set is emptied before the cells are called, so a cell that calls back into
    // RemoveFromCell finds no entry and cannot disturb the loop.
    kCells.swap(m_kCells);
    for (KvFieldArea* pkCell : kCells)
        pkCell->RemoveModel(this);
}

// Without a render context the model ends up in no cell at all.
void KvCharacterBase::Relocate()
{
    LeaveAllCells();
    if (m_pkRenderContext)
        m_pkRenderContext->InsertModel(this);
}

void KvCharacterBase::SetHitRadiusScale(float fScale)
{
    // Keeps the scale above zero; 0 or a negative value becomes 0.001.
    m_fHitRadiusScale = fScale < 0.001f ? 0.001f : fScale;
}

void KvCharacterBase::SetFadeColor(const NiColorA& kColor, float fSeconds)
{
    m_kDistanceFader.SetColor(kColor, GetContextClock(), fSeconds);
    m_uiFlags |= FLAG_DISTANCE_CHANGED;
}

void KvCharacterBase::SetFadeRGB(float fR, float fG, float fB, float fSeconds)
{
    m_kDistanceFader.SetRGB(fR, fG, fB, GetContextClock(), fSeconds);
    m_uiFlags |= FLAG_DISTANCE_CHANGED;
}

// Shares its fader with UpdateDistance. With FLAG_DISTANCE_FADE on, that method overwrites this
// alpha: by the distance ratio in the outer 30 percent, and with 1 when nearer.
void KvCharacterBase::SetFadeAlpha(float fAlpha, float fSeconds)
{
    m_kDistanceFader.SetAlpha(fAlpha, GetContextClock(), fSeconds);
    m_uiFlags |= FLAG_DISTANCE_CHANGED;
}
