/*
 * Runs a pick and owns the records it yields. Pick lets NiRayPick walk the scene, which hands each
 * hit back through AddResult, and then reduces or sorts the array by distance. Records stay valid
 * until the next clearing, a non-appending Pick, a nearest-only reduction or the query's
 * destruction.
 */
#include "engine/collision/NiPickQuery.h"

#include "engine/collision/NiRayPick.h"

NiPickResult::NiPickResult(NiAVObject* pkObject)
    : m_spObject(pkObject), m_fDistance(0.0f), m_usTriangleIndex(0), m_ausVertexIndex{0, 0, 0}
{
}

NiPickResult::~NiPickResult() = default;

NiPickQuery::NiPickQuery()
    : m_ePickMode(PICK_ALL), m_eSortMode(SORT_BY_DISTANCE), m_eIntersectMode(TEST_TRIANGLES),
      m_eCoordinates(WORLD_SPACE), m_bFrontFacesOnly(true), m_bSkipAppCulled(false), m_kResults(0, 1),
      m_pkLastResult(nullptr), m_bWantTexCoords(false), m_bWantNormal(false), m_bWantSmoothNormal(false),
      m_bWantColor(false)
{
}

NiPickQuery::~NiPickQuery()
{
    ClearResults();
}

void NiPickQuery::ClearResults()
{
    for (size_t i = 0; i < m_kResults.GetSize(); ++i)
        delete m_kResults.GetAt(i);
    m_kResults.RemoveAll();
    // The last result points into the records just deleted, so it must be reset with them.
    m_pkLastResult = nullptr;
}

bool NiPickQuery::AddResult(NiPickResult* pkResult)
{
    // Starting at the size means append when no hole is found; with slots A, null, B the new
    // record goes to slot 1.
    size_t stSlot = m_kResults.GetSize();
    for (size_t i = 0; i < m_kResults.GetSize(); ++i) {
        if (!m_kResults.GetAt(i)) {
            stSlot = i;
            break;
        }
    }
    if (!m_kResults.SetAt(stSlot, pkResult)) {
        delete pkResult;
        return false;
    }
    m_pkLastResult = pkResult;
    return true;
}

bool NiPickQuery::Pick(const NiPoint3& kOrigin, const NiPoint3& kDirection, bool bAppend)
{
    if (!bAppend)
        ClearResults();
    if (!NiRayPick::PickObject(kOrigin, kDirection, *this, m_spRootObject))
        return false;
    if (GetResultCount() == 0)
        return false;
    // Bounds hits carry no measured distance, their m_fDistance stays 0, so ordering them would
    // mean nothing.
    if (m_eSortMode == SORT_NONE || m_eIntersectMode == TEST_BOUNDS || GetResultCount() == 1)
        return true;

    size_t stSize = m_kResults.GetSize();
    NiPickResult** ppkResults = m_kResults.GetBase();
    if (m_ePickMode != PICK_ALL) {
        // Keep the nearest; the first found wins among equal distances.
        NiPickResult* pkBest = ppkResults[0];
        // Each slot is emptied as its record is taken, so a record has one owner throughout.
        // Distances 5, 3, 3 keep the second record and delete the first and third.
        ppkResults[0] = nullptr;
        for (size_t i = 1; i < stSize; ++i) {
            NiPickResult* pkTaken = ppkResults[i];
            ppkResults[i] = nullptr;
            if (!pkTaken)
                continue;
            if (!pkBest || pkTaken->m_fDistance < pkBest->m_fDistance) {
                delete pkBest;
                pkBest = pkTaken;
            } else {
                delete pkTaken;
            }
        }
        m_kResults.RemoveAll();
        m_kResults.SetAt(0, pkBest);
        m_pkLastResult = pkBest;
        return true;
    }

    // An in-place exchange sort, nearest first; empty slots are skipped. m_pkLastResult still
    // names the record added last, not the farthest.
    for (size_t i = 0; i < stSize; ++i) {
        if (!ppkResults[i])
            continue;
        for (size_t j = i + 1; j < stSize; ++j) {
            if (ppkResults[j] && ppkResults[j]->m_fDistance < ppkResults[i]->m_fDistance) {
                NiPickResult* pkSwap = ppkResults[i];
                ppkResults[i] = ppkResults[j];
                ppkResults[j] = pkSwap;
            }
        }
    }
    return true;
}
