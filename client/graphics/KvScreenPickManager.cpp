/*
 * Keeps a map from id to owned rectangle entries and answers which of them lie under a pixel. Flat
 * entries get their rectangle from the caller and refresh a stored on-screen flag whenever
 * position or size changes. Anchored entries hold only a world position and size until a pick with
 * a camera projects them into the same rectangle fields. A pick then filters by the enabled and
 * on-screen flags, tests the point and sorts the hits by depth.
 */
#include "client/graphics/KvScreenPickManager.h"

#include "client/graphics/KvScreenProjection.h"
#include "engine/scene/NiCamera.h"

#include <algorithm>
#include <new>

KvScreenPickManager* KvScreenPickManager::ms_pkInstance = nullptr;

KvScreenPickManager* KvScreenPickManager::GetInstance()
{
    // Created on first use. A failed allocation leaves the pointer null, so callers can get null
    // here and a later call tries again.
    if (!ms_pkInstance) {
        try {
            ms_pkInstance = new KvScreenPickManager;
        } catch (const std::bad_alloc&) {
            ms_pkInstance = nullptr;
        }
    }
    return ms_pkInstance;
}

void KvScreenPickManager::DestroyInstance()
{
    delete ms_pkInstance;
    // Resetting the pointer lets a later GetInstance build a fresh, empty registry whose ids start
    // over at 1.
    ms_pkInstance = nullptr;
}

KvScreenPickManager::~KvScreenPickManager()
{
    for (auto& kPair : m_kEntries)
        delete kPair.second;
    m_kEntries.clear();
}

// Takes ownership of the entry and gives it the next id: 1 follows 0, and 1 also follows LAST_ID.
int KvScreenPickManager::Insert(KvScreenPickEntry* pkEntry)
{
    m_iLastId = NextId(m_iLastId);
    pkEntry->m_iId = m_iLastId;
    // After a full cycle an id may still be held by an entry nobody gave back.
    auto kOld = m_kEntries.find(m_iLastId);
    if (kOld != m_kEntries.end()) {
        // The newcomer takes over the slot and the former holder is freed, so pointers to it from
        // an earlier Find are dead from here on.
        delete kOld->second;
        kOld->second = pkEntry;
    } else {
        m_kEntries.emplace(m_iLastId, pkEntry);
    }
    return m_iLastId;
}

int KvScreenPickManager::Register(int iUserA, int iUserB, int iX, int iY, int iW, int iH, float fDepth)
{
    KvScreenPickEntry* pkEntry = new KvScreenPickEntry;
    pkEntry->m_iUserA = iUserA;
    pkEntry->m_iUserB = iUserB;
    pkEntry->m_iX = iX;
    pkEntry->m_iY = iY;
    // A negative size becomes 0, and Pick skips entries with a zero side, so such an entry stays
    // registered but is not hit.
    pkEntry->m_iW = std::max(iW, 0);
    pkEntry->m_iH = std::max(iH, 0);
    pkEntry->m_fDepth = fDepth;
    UpdateOnScreen(*pkEntry);
    return Insert(pkEntry);
}

int KvScreenPickManager::Register3D(int iUserA, int iUserB, const NiPoint3* pkPosition, float fSize)
{
    KvScreenPickEntry* pkEntry = new KvScreenPickEntry;
    pkEntry->m_iUserA = iUserA;
    pkEntry->m_iUserB = iUserB;
    // The on-screen flag keeps its default 0, so IsActive stays false for this entry until a pick
    // has projected it.
    pkEntry->m_bAnchored = 1;
    // Without a position the entry stays anchored at the world origin.
    if (pkPosition)
        pkEntry->m_kWorldPosition = *pkPosition;
    pkEntry->m_fWorldSize = fSize;
    return Insert(pkEntry);
}

bool KvScreenPickManager::Unregister(int iId)
{
    auto kFound = iId > 0 ? m_kEntries.find(iId) : m_kEntries.end();
    if (kFound == m_kEntries.end())
        return false;
    delete kFound->second;
    m_kEntries.erase(kFound);
    return true;
}

KvScreenPickEntry* KvScreenPickManager::Find(int iId) const
{
    if (iId <= 0)
        return nullptr;
    auto kFound = m_kEntries.find(iId);
    return kFound == m_kEntries.end() ? nullptr : kFound->second;
}

void KvScreenPickManager::UpdateOnScreen(KvScreenPickEntry& kEntry)
{
    unsigned int uiW = 0, uiH = 0;
    if (!GetScreenBufferSize(uiW, uiH)) {
        kEntry.m_bOnScreen = 0;
        return;
    }
    // In 64 bits so that corners near the int limits cannot overflow.
    const int64_t iX = kEntry.m_iX, iY = kEntry.m_iY;
    // Touching an edge counts as on screen: with x = -20 and width 20 the right edge is 0 and
    // passes, with x = -21 it is -1 and fails.
    kEntry.m_bOnScreen =
        (iX + kEntry.m_iW >= 0 && iX <= int64_t(uiW) && iY + kEntry.m_iH >= 0 && iY <= int64_t(uiH)) ? 1 : 0;
}

bool KvScreenPickManager::SetPosition(int iId, int iX, int iY)
{
    KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry)
        return false;
    pkEntry->m_iX = iX;
    pkEntry->m_iY = iY;
    UpdateOnScreen(*pkEntry);
    return true;
}

bool KvScreenPickManager::SetRect(int iId, int iX, int iY, float fDepth)
{
    KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry)
        return false;
    pkEntry->m_iX = iX;
    pkEntry->m_iY = iY;
    pkEntry->m_fDepth = fDepth;
    UpdateOnScreen(*pkEntry);
    return true;
}

bool KvScreenPickManager::SetSize(int iId, int iW, int iH)
{
    KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry)
        return false;
    pkEntry->m_iW = std::max(iW, 0);
    pkEntry->m_iH = std::max(iH, 0);
    UpdateOnScreen(*pkEntry);
    return true;
}

bool KvScreenPickManager::SetDepth(int iId, float fDepth)
{
    KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry)
        return false;
    // Depth only orders hits, so the on-screen flag needs no refresh here.
    pkEntry->m_fDepth = fDepth;
    return true;
}

bool KvScreenPickManager::GetRect(int iId, int* piX, int* piY, float* pfDepth) const
{
    const KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry)
        return false;
    if (piX)
        *piX = pkEntry->m_iX;
    if (piY)
        *piY = pkEntry->m_iY;
    if (pfDepth)
        *pfDepth = pkEntry->m_fDepth;
    return true;
}

bool KvScreenPickManager::GetSize(int iId, int* piW, int* piH) const
{
    const KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry)
        return false;
    if (piW)
        *piW = pkEntry->m_iW;
    if (piH)
        *piH = pkEntry->m_iH;
    return true;
}

bool KvScreenPickManager::SetEnabled(int iId, uint8_t bEnabled)
{
    KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry)
        return false;
    pkEntry->m_bEnabled = bEnabled ? 1 : 0;
    return true;
}

bool KvScreenPickManager::IsActive(int iId) const
{
    const KvScreenPickEntry* pkEntry = Find(iId);
    return pkEntry && pkEntry->m_bEnabled && pkEntry->m_bOnScreen;
}

bool KvScreenPickManager::SetWorldPosition(int iId, const NiPoint3* pkPosition)
{
    KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry || !pkPosition)
        return false;
    // The projected rectangle keeps its old values until the next pick that computes it.
    pkEntry->m_kWorldPosition = *pkPosition;
    return true;
}

bool KvScreenPickManager::SetWorldSize(int iId, float fSize)
{
    KvScreenPickEntry* pkEntry = Find(iId);
    if (!pkEntry)
        return false;
    pkEntry->m_fWorldSize = fSize;
    return true;
}

// Turns the anchor into a square centred on its projected point, overwriting any rectangle and
// depth set by hand. The caller still has to run UpdateOnScreen on success, because only failures
// touch the flag here.
bool KvScreenPickManager::ComputeAnchoredRect(KvScreenPickEntry& kEntry, const NiCamera& kCamera) const
{
    unsigned int uiW = 0, uiH = 0;
    if (!GetScreenBufferSize(uiW, uiH))
        return false;
    // The distance is measured from the camera to the anchor itself; the world size does not
    // extend the reach.
    if ((kCamera.GetWorldTranslate() - kEntry.m_kWorldPosition).Length() > m_fPickDistance) {
        kEntry.m_bOnScreen = 0;
        return false;
    }
    float fX = 0.0f, fY = 0.0f, fDepth = 0.0f;
    if (!ProjectToScreen(&kCamera, &kEntry.m_kWorldPosition, &fX, &fY, &fDepth, MIN_DEPTH)) {
        kEntry.m_bOnScreen = 0;
        return false;
    }
    const int iX = TruncateToPixel(fX * float(uiW));
    // The projected y grows upwards while entry rectangles count y downwards, hence the flip.
    const int iY = TruncateToPixel((1.0f - fY) * float(uiH));
    // A second point, one world size along the camera's right vector, is projected to find how
    // many pixels that size covers at this depth.
    const NiPoint3 kSide = kEntry.m_kWorldPosition + kCamera.GetWorldRightVector() * kEntry.m_fWorldSize;
    float fX2 = 0.0f, fY2 = 0.0f, fDepth2 = 0.0f;
    if (!ProjectToScreen(&kCamera, &kSide, &fX2, &fY2, &fDepth2, MIN_DEPTH)) {
        kEntry.m_bOnScreen = 0;
        return false;
    }
    // Half the side in pixels. On a buffer 1024 wide, a centre at 0.5 gives 512 and a side point
    // at 0.53125 gives 544, so the half is 32, the side 64 and the left edge 480.
    const int64_t iR = int64_t(TruncateToPixel(fX2 * float(uiW))) - iX;
    // A negative half, as from a negative world size, yields side 0, which Pick then skips.
    const int iSide = int(std::clamp<int64_t>(2 * iR, 0, INT32_MAX));
    kEntry.m_iW = kEntry.m_iH = iSide;
    kEntry.m_iX = int(std::clamp<int64_t>(int64_t(iX) - iR, INT32_MIN, INT32_MAX));
    kEntry.m_iY = int(std::clamp<int64_t>(int64_t(iY) - iR, INT32_MIN, INT32_MAX));
    kEntry.m_fDepth = fDepth;
    return true;
}

bool KvScreenPickManager::Pick(int iX, int iY, std::vector<int>& kUsersA, std::vector<int>& kUsersB,
                               const NiCamera* pkCamera)
{
    kUsersA.clear();
    kUsersB.clear();
    std::vector<const KvScreenPickEntry*> kHits;
    // The map is walked in ascending id, which together with the stable sort below keeps equal
    // depths in id order.
    for (auto& kPair : m_kEntries) {
        KvScreenPickEntry& kEntry = *kPair.second;
        if (!kEntry.m_bEnabled)
            continue;
        if (kEntry.m_bAnchored) {
            // Without a camera, anchored entries are left out altogether, even if an earlier pick
            // gave them a rectangle.
            if (!pkCamera || !ComputeAnchoredRect(kEntry, *pkCamera))
                continue;
            UpdateOnScreen(kEntry);
        }
        if (!kEntry.m_bOnScreen || kEntry.m_iW == 0 || kEntry.m_iH == 0)
            continue;
        // Both edges are inclusive, so x = 5 with width 10 matches pixels 5 to 15. The sums are
        // made in 64 bits because x plus width can exceed an int.
        if (int64_t(kEntry.m_iX) <= iX && iX <= int64_t(kEntry.m_iX) + kEntry.m_iW && int64_t(kEntry.m_iY) <= iY &&
            iY <= int64_t(kEntry.m_iY) + kEntry.m_iH)
            kHits.push_back(&kEntry);
    }
    std::stable_sort(kHits.begin(), kHits.end(), [](const KvScreenPickEntry* pkA, const KvScreenPickEntry* pkB) {
        return pkA->m_fDepth < pkB->m_fDepth;
    });
    for (const KvScreenPickEntry* pkHit : kHits) {
        // Both lists grow in step, so the same index in each belongs to one entry.
        kUsersA.push_back(pkHit->m_iUserA);
        kUsersB.push_back(pkHit->m_iUserB);
    }
    return !kHits.empty();
}

bool KvScreenPickManager::PickFirst(int iX, int iY, int* piUserA, int* piUserB, const NiCamera* pkCamera)
{
    std::vector<int> kA, kB;
    const bool bHit = Pick(iX, iY, kA, kB, pkCamera);
    // A miss writes 0 to both outputs; since 0 can also be a registered value, only the return
    // value tells the two apart.
    if (piUserA)
        *piUserA = bHit ? kA.front() : 0;
    if (piUserB)
        *piUserB = bHit ? kB.front() : 0;
    return bHit;
}
