#pragma once
// A bazaar: one unit (kind 4096) without a model of its own whose shops stand on the zone's
// bazaar spots (spot kind 8). For every spot with a shop it places a stall model and, while
// the shop is open, a clerk model (a devil model chosen by the shop's clerk record); it keeps
// the clerks' own motions going and shows a shop's title as a balloon over its clerk while
// the player is near or has just pointed at it.
//
// The shop list is the unit data's pick-content block: per spot id, the shop state (1 or 2:
// open with a clerk; other values: stall only), the clerk record id and the title.

#include "client/data/RvWorldTables.h"
#include "client/game/RvBaseUnit.h"
#include "client/graphics/KvNPC.h"

#include <map>
#include <string>

struct RvPickKey;

// One shop of a bazaar, by its spot (and clerk) id.
struct RvBazaarClerk
{
    int32_t m_spotId = 0;
    NiPoint3 m_position = NiPoint3(0.0f, 0.0f, 0.0f);
    float m_angle = 0.0f;
    NiPoint3 m_direction = NiPoint3(0.0f, 1.0f, 0.0f);
    KvNPCPtr m_stallModel;
    KvDevilPtr m_clerkModel;
    bool m_inView = false;
    int32_t m_currentMotion = -1;
    bool m_touched = false;
    uint32_t m_titleUntil = 0;
    std::string m_shownTitle;
    const RvBazaarClerkNPCDataRecord* m_clerkRecord = nullptr;
};

NI_DECLARE_HANDLE(RvBazaarNpcUnit);

class RvBazaarNpcUnit : public RvBaseUnit
{
    NI_DECLARE_CLASS(RvBazaarNpcUnit);

public:
    // Inside the title distance (units of the field) a clerk in view shows its shop's title.
    static constexpr float TITLE_DISTANCE = 1600.0f;
    // How long a touched clerk shows its title at any distance.
    static constexpr uint32_t TOUCH_TITLE_MS = 500;
    static constexpr int BAZAAR_SPOT_KIND = 8;

    RvBazaarNpcUnit(int32_t iUnitId, RvUnitData* pkData);
    ~RvBazaarNpcUnit() override;

    bool Initialize(int iArgument) override;
    bool CreateModel() override;
    bool AddFieldSystem(float fFadeSeconds) override;
    bool DelFieldSystem(float fDelaySeconds) override;
    bool UpdateMove(uint32_t uiNow, bool bInView) override;
    bool SetVisible(bool bVisible) override;
    bool ResetHeadInfo() override;
    bool UpdateHeadInfoMode() override;

    void SetClerkVisible(int32_t iClerkId, bool bVisible);
    bool IsClerkVisible(int32_t iClerkId) const;
    void SetClerkInView(int32_t iClerkId, bool bInView);
    bool IsClerkInView(int32_t iClerkId) const;
    KvNPC* GetStallModel(int32_t iClerkId) const;
    KvDevil* GetClerkModel(int32_t iClerkId) const;
    // The unit's own position or direction for a clerk id that is not a shop.
    const NiPoint3& GetClerkPosition(int32_t iClerkId) const;
    const NiPoint3& GetClerkDirection(int32_t iClerkId) const;
    // Without a clerk model: the unit's position and false.
    bool GetClerkNodePosition(int32_t iClerkId, const char* pcNode, NiPoint3& kPosition) const;
    bool PlayClerkMotion(int32_t iClerkId, int32_t iMotionId);
    bool TouchClerk(int32_t iClerkId, bool bTouched);
    int32_t FindClerkIdByModel(const KvCharacterBase* pkModel) const;
    int32_t FindClerkIdByStallModel(const KvCharacterBase* pkModel) const;
    int32_t FindClerkIdByClerkModel(const KvCharacterBase* pkModel) const;
    void ClearInView();
    bool UpdateClerk(int32_t iClerkId, int32_t iClerkRecordId, int32_t iShopState, const char* pcTitle);
    bool CreateStallModel(int32_t iClerkId);
    bool CreateClerkModel(int32_t iClerkId, int32_t iClerkRecordId);

    const std::map<int32_t, RvBazaarClerk>& GetClerks() const { return m_clerks; }
    // The shop's state in the shop list (1 or 2: open with a clerk); -1 without an entry.
    int32_t GetShopState(int32_t iClerkId) const;

    // The fields of a shop-list entry and of a clerk record.
    static int32_t ShopStateOf(const RvPickKey& kEntry);
    static int32_t ClerkRecordIdOf(const RvPickKey& kEntry);
    static int32_t HumanNpcIdOf(const RvBazaarClerkNPCDataRecord& kRecord);
    static int32_t ClerkMotionOf(const RvBazaarClerkNPCDataRecord& kRecord);
    // Byte offsets inside the clerk record (the id is at 0) and the human-NPC record.
    static constexpr size_t CLERK_HNPC_ID_OFFSET = 4;
    static constexpr size_t CLERK_MOTION_OFFSET = 8;
    static constexpr size_t HNPC_MODEL_KIND_OFFSET = 4;
    static constexpr size_t HNPC_MODEL_ID_OFFSET = 8;
    static constexpr uint8_t HNPC_DEVIL_MODEL = 2;

private:
    RvPickKey* FindShopEntry(int32_t iClerkId) const;
    void DeleteClerkModels(RvBazaarClerk& kClerk);
    void PlaceModel(KvCharacter* pkModel, const RvBazaarClerk& kClerk) const;

    std::map<int32_t, RvBazaarClerk> m_clerks;
};
