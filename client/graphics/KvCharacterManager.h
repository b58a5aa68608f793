#pragma once
// The registry of the characters that entered a scene: ids from 1, the load it starts, the
// character draw distance, the bone level-of-detail settings and the weapon-trail switch.

#include "engine/system/NiMemory.h"

#include <map>

class KvCharacter;

class KvCharacterManager : public NiMemObject
{
public:
    static KvCharacterManager* GetInstance();
    // The registry if one was made, else null; never makes one (for code that releases, which
    // must not allocate).
    static KvCharacterManager* FindInstance();
    static void DestroyInstance();

    KvCharacterManager();
    ~KvCharacterManager();
    KvCharacterManager(const KvCharacterManager&) = delete;
    KvCharacterManager& operator=(const KvCharacterManager&) = delete;

    int Register(KvCharacter* pkCharacter, const char* pcPath, bool bAsync, int iPriority);
    KvCharacter* FindCharacter(int iId) const;
    bool Unregister(int iId);
    bool UnregisterCharacter(KvCharacter* pkCharacter);
    bool Unregister(KvCharacter* pkCharacter) { return UnregisterCharacter(pkCharacter); }
    void UnregisterAll();

    void SetCharacterDistance(float fDistance);
    float GetCharacterDistance() const { return m_fCharacterDistance; }
    void SetBoneLodRange(float fFactor);
    float GetBoneLodRange() const { return m_fBoneLodRange; }
    void SetBoneLodEnabled(bool bEnabled) { m_bBoneLodEnabled = bEnabled; }
    bool IsBoneLodEnabled() const { return m_bBoneLodEnabled; }
    void SetBoneLodDistance(float fDistance) { m_fBoneLodDistance = fDistance < 0.0f ? 0.0f : fDistance; }
    float GetBoneLodDistance() const { return m_fBoneLodDistance; }
    void SetBlurEnabled(bool bEnabled) { m_bBlurEnabled = bEnabled; }
    bool IsBlurEnabled() const { return m_bBlurEnabled; }
    float GetLodDistance(int iLevel) const { return m_afLodDistances[iLevel]; }

    // Picks the character's bone level of detail for its distance to the camera.
    void SelectBoneLod(KvCharacter* pkCharacter, float fDistance);

private:
    void ComputeLodDistances();

    int m_iNextId;
    std::map<int, KvCharacter*> m_kCharacters;
    int m_iLodCount;
    float m_afLodDistances[3];
    float m_fBoneLodRange;
    int m_iLowestLod;
    float m_fCharacterDistance;
    bool m_bBoneLodEnabled;
    float m_fBoneLodDistance;
    bool m_bBlurEnabled;
};

// The bone LOD table: 4 rows (LOD steps) of 7 switch distances. Its base values are fixed;
// ScaleBoneLodTable sets every entry to its base value times the factor (a negative factor
// counts as 0), so scaling twice does not compound.
constexpr int BONE_LOD_TABLE_ROWS = 4;
constexpr int BONE_LOD_TABLE_COLUMNS = 7;
void ScaleBoneLodTable(float fFactor);
// 0 for a row or column outside the table.
float GetBoneLodTableValue(int iRow, int iColumn);
