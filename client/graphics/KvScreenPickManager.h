#pragma once
// The registry of screen rectangles under the cursor. Each entry carries two user values; a pick
// at a pixel returns the values of every enabled entry under it, nearest first. Head-information
// parts register with first value 1 and their id, units with 2 and the unit id, anchored at a
// world position whose projected square is computed at pick time.

#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <map>
#include <vector>

class NiCamera;

struct KvScreenPickEntry : public NiMemObject
{
    int m_iId = 0;
    uint8_t m_bEnabled = 1;
    uint8_t m_bOnScreen = 0;
    int m_iX = 0; // top-left corner in back-buffer pixels, y downwards
    int m_iY = 0;
    int m_iW = 0; // never below 0
    int m_iH = 0;
    float m_fDepth = 0.0f; // smaller is nearer
    uint8_t m_bAnchored = 0;
    NiPoint3 m_kWorldPosition = NiPoint3(0.0f, 0.0f, 0.0f);
    float m_fWorldSize = 0.0f;
    int m_iUserA = 0;
    int m_iUserB = 0;
};

class KvScreenPickManager : public NiMemObject
{
public:
    static constexpr int LAST_ID = 0x7FFFFFF8;
    static constexpr float DEFAULT_PICK_DISTANCE = 3000.0f;
    static constexpr float MIN_DEPTH = 0.00001f;

    static KvScreenPickManager* GetInstance();
    static void DestroyInstance();
    // The instance if there is one; never makes it.
    static KvScreenPickManager* PeekInstance() { return ms_pkInstance; }

    KvScreenPickManager(const KvScreenPickManager&) = delete;
    KvScreenPickManager& operator=(const KvScreenPickManager&) = delete;
    ~KvScreenPickManager();

    int Register(int iUserA, int iUserB, int iX, int iY, int iW, int iH, float fDepth);
    int Register3D(int iUserA, int iUserB, const NiPoint3* pkPosition, float fSize);
    bool Unregister(int iId);
    KvScreenPickEntry* Find(int iId) const;

    bool SetPosition(int iId, int iX, int iY);
    bool SetRect(int iId, int iX, int iY, float fDepth);
    bool SetSize(int iId, int iW, int iH);
    bool SetDepth(int iId, float fDepth);
    bool GetRect(int iId, int* piX, int* piY, float* pfDepth) const;
    bool GetSize(int iId, int* piW, int* piH) const;
    bool SetEnabled(int iId, uint8_t bEnabled);
    bool IsActive(int iId) const;
    bool SetWorldPosition(int iId, const NiPoint3* pkPosition);
    bool SetWorldSize(int iId, float fSize);

    // Every enabled entry under (x, y), edges included, by ascending depth and equal depths by id.
    bool Pick(int iX, int iY, std::vector<int>& kUsersA, std::vector<int>& kUsersB, const NiCamera* pkCamera);
    bool PickFirst(int iX, int iY, int* piUserA, int* piUserB, const NiCamera* pkCamera);
    // The entries by the names the game code uses: a sphere of a kind and id, its move, and the
    // kinds and ids under a point, nearest first.
    int AddSphere(int iKind, int iId, const NiPoint3& kCentre, float fRadius) { return Register3D(iKind, iId, &kCentre, fRadius); }
    bool MoveSphere(int iEntryId, const NiPoint3& kCentre) { return SetWorldPosition(iEntryId, &kCentre); }
    bool PickAt(int iX, int iY, const NiCamera* pkCamera, std::vector<int>& kKinds, std::vector<int>& kIds)
    {
        return Pick(iX, iY, kKinds, kIds, pkCamera);
    }

    float GetPickDistance() const { return m_fPickDistance; }
    size_t GetEntryCount() const { return m_kEntries.size(); }
    // The id the last entry was given (tests start the count elsewhere with it).
    int GetLastId() const { return m_iLastId; }
    void SetLastId(int iId) { m_iLastId = iId; }

    // The next id of a registry counting from 1 that starts again at 1 after LAST_ID.
    static int NextId(int iLast) { return iLast >= LAST_ID ? 1 : iLast + 1; }

private:
    KvScreenPickManager() = default;
    int Insert(KvScreenPickEntry* pkEntry);
    // The projected square of an anchored entry; false (and off screen) when it has none.
    bool ComputeAnchoredRect(KvScreenPickEntry& kEntry, const NiCamera& kCamera) const;
    static void UpdateOnScreen(KvScreenPickEntry& kEntry);

    int m_iLastId = 0;
    std::map<int, KvScreenPickEntry*> m_kEntries;
    float m_fPickDistance = DEFAULT_PICK_DISTANCE;

    static KvScreenPickManager* ms_pkInstance;
};
