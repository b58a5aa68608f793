/*
 * Keeps a map from positive ids to characters it does not own, and turns a draw distance into the
 * three distances at which bone detail changes. Register loads a character and files it under a
 * new id; the unregister calls clear the character's back pointer before its entry goes, so
 * neither side keeps a link to the other. A change of draw distance or range factor recomputes the
 * thresholds that SelectBoneLod reads. The separate bone LOD table at the end is shared by the
 * whole process and takes no part in that choice.
 */
#include "client/graphics/KvCharacterManager.h"

#include "client/graphics/KvCharacter.h"

namespace {

KvCharacterManager* g_pkCharacterManager = nullptr;

// Each row holds the switch distance of one bone LOD step for every column.
constexpr float BONE_LOD_BASE[BONE_LOD_TABLE_ROWS] = {1000.0f, 2000.0f, 3000.0f, 4000.0f};

struct BoneLodTable
{
    float m_afValues[BONE_LOD_TABLE_ROWS][BONE_LOD_TABLE_COLUMNS];
    BoneLodTable() { Scale(1.0f); }
    void Scale(float fFactor)
    {
        const float fUsed = fFactor < 0.0f ? 0.0f : fFactor;
        for (int iRow = 0; iRow < BONE_LOD_TABLE_ROWS; ++iRow)
            for (float& fValue : m_afValues[iRow])
                fValue = BONE_LOD_BASE[iRow] * fUsed;
    }
};

// Built on the first call, so the table is already filled at factor 1 whichever of the two
// functions below runs first.
BoneLodTable& TheBoneLodTable()
{
    static BoneLodTable s_kTable;
    return s_kTable;
}

} // namespace

KvCharacterManager* KvCharacterManager::GetInstance()
{
    if (!g_pkCharacterManager)
        g_pkCharacterManager = new KvCharacterManager;
    return g_pkCharacterManager;
}

KvCharacterManager* KvCharacterManager::FindInstance()
{
    return g_pkCharacterManager;
}

void KvCharacterManager::DestroyInstance()
{
    delete g_pkCharacterManager;
    g_pkCharacterManager = nullptr;
}

KvCharacterManager::KvCharacterManager()
    : m_iNextId(0), m_iLodCount(3), m_afLodDistances{0.0f, 0.0f, 0.0f}, m_fBoneLodRange(1.0f), m_iLowestLod(0),
      m_fCharacterDistance(5000.0f), m_bBoneLodEnabled(false), m_fBoneLodDistance(3000.0f), m_bBlurEnabled(true)
{
    ComputeLodDistances();
}

KvCharacterManager::~KvCharacterManager()
{
    UnregisterAll();
}

int KvCharacterManager::Register(KvCharacter* pkCharacter, const char* pcPath, bool bAsync, int iPriority)
{
    if (!pkCharacter)
        return 0;
    // The id is used up even when the load fails: if the first call fails and the second succeeds,
    // the second character gets id 2.
    int iId = ++m_iNextId;
    if (!pkCharacter->Load(this, pcPath, bAsync, true, iPriority)) {
        // Load keeps the manager it was given; a character left unregistered must not reach
        // back into a manager that may be gone before it.
        pkCharacter->SetManager(nullptr);
        return 0;
    }
    m_kCharacters[iId] = pkCharacter;
    pkCharacter->SetManagerId(iId);
    return iId;
}

KvCharacter* KvCharacterManager::FindCharacter(int iId) const
{
    std::map<int, KvCharacter*>::const_iterator kFound = m_kCharacters.find(iId);
    return iId > 0 && kFound != m_kCharacters.end() ? kFound->second : nullptr;
}

bool KvCharacterManager::Unregister(int iId)
{
    std::map<int, KvCharacter*>::iterator kFound = m_kCharacters.find(iId);
    if (iId <= 0 || kFound == m_kCharacters.end())
        return false;
    // Must come before the erase, which makes the iterator invalid. The character itself is not
    // deleted.
    kFound->second->SetManager(nullptr);
    m_kCharacters.erase(kFound);
    return true;
}

bool KvCharacterManager::UnregisterCharacter(KvCharacter* pkCharacter)
{
    // The pointer is compared as well as the id, so a character carrying an id filed for another
    // one cannot remove that entry.
    return pkCharacter && FindCharacter(pkCharacter->GetManagerId()) == pkCharacter &&
           Unregister(pkCharacter->GetManagerId());
}

void KvCharacterManager::UnregisterAll()
{
    for (std::map<int, KvCharacter*>::value_type& kEntry : m_kCharacters)
        kEntry.second->SetManager(nullptr);
    m_kCharacters.clear();
}

void KvCharacterManager::SetCharacterDistance(float fDistance)
{
    m_fCharacterDistance = fDistance < 0.0f ? 0.0f : fDistance;
    ComputeLodDistances();
}

void KvCharacterManager::SetBoneLodRange(float fFactor)
{
    m_fBoneLodRange = fFactor < 0.0f ? 0.0f : fFactor;
    ComputeLodDistances();
}

void KvCharacterManager::ComputeLodDistances()
{
    const float afShares[3] = {0.2f, 0.4f, 0.6f};
    for (int i = 0; i < 3; ++i) {
        // With the constructor's range 1 and distance 5000 the thresholds are 1000, 2000 and 3000;
        // at distance 2000 they become 400, 800 and 1200.
        float fDistance = m_fBoneLodRange * m_fCharacterDistance * afShares[i];
        m_afLodDistances[i] = fDistance < 0.0f ? 0.0f : fDistance;
    }
}

void KvCharacterManager::SelectBoneLod(KvCharacter* pkCharacter, float fDistance)
{
    NiBoneLODController* pkLod = pkCharacter ? pkCharacter->GetBoneLodController() : nullptr;
    if (!pkLod)
        return;
    for (int i = 0; i < m_iLodCount; ++i) {
        if (i < m_iLowestLod)
            continue;
        // The test is strict and the last level takes whatever is left: with thresholds 1000, 2000
        // and 3000, distance 999 gives level 0, 1000 gives level 1 and 4500 gives level 2.
        if (fDistance < m_afLodDistances[i] || i == m_iLodCount - 1) {
            if (pkLod->GetBoneLOD() != i)
                pkLod->SetLevel(i);
            return;
        }
    }
}

void ScaleBoneLodTable(float fFactor)
{
    TheBoneLodTable().Scale(fFactor);
}

float GetBoneLodTableValue(int iRow, int iColumn)
{
    if (iRow < 0 || iRow >= BONE_LOD_TABLE_ROWS || iColumn < 0 || iColumn >= BONE_LOD_TABLE_COLUMNS)
        return 0.0f;
    return TheBoneLodTable().m_afValues[iRow][iColumn];
}
