#pragma once
// The player character: a character whose model gives the skeleton and the attach nodes,
// dressed with up to 28 part models chosen by file name. Skinned parts are re-targeted to
// the avatar's bones, accessories hang under "H" + their part name, three slots can be
// tinted, and most accessories hide beyond a distance of their own.

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvEffectList.h"
#include "engine/scene/NiAVObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class NiGeometry;

class KvAvatarParts : public KvModelBase
{
    NI_DECLARE_CLASS(KvAvatarParts);

public:
    enum : uint32_t
    {
        PART_SKIN_FILE = 0x1,
        PART_REMOVAL = 0x2,
        PART_TO_REQUEST = 0x4,
        PART_LOADING = 0x8,
        PART_LOADED = 0x10,
        PART_BOUND = 0x20,
        PART_SKINNED = 0x80,
        PART_ACCESSORY = 0x100,
        PART_BIND_FAILED = 0x10000000,
    };

    KvAvatarParts();
    ~KvAvatarParts() override;

    uint32_t m_uiPartFlags;
    std::string m_kFilePath;
    std::string m_kBaseName;
    std::string m_kAttachNodeName;
    int m_iPartNumber;
    NiAVObjectPtr m_spSceneRoot;
    std::vector<NiGeometry*> m_kGeometries;
    KvEffectList m_kEffects;
    int m_iRetries;
};

struct KvAvatarPartSlot
{
    KvAvatarPartSlot();
    ~KvAvatarPartSlot();
    KvAvatarPartSlot(const KvAvatarPartSlot&) = delete;
    KvAvatarPartSlot& operator=(const KvAvatarPartSlot&) = delete;

    uint32_t m_uiFlags;
    KvAvatarParts* m_pkCurrent;
    KvAvatarParts* m_pkPending;
    NiColorA m_kColor;
};

// The process-wide colour new avatars start with (white until the zone sets it).
void SetDefaultAvatarColor(const NiColorA& kColor);
const NiColorA& GetDefaultAvatarColor();

NI_DECLARE_HANDLE(KvAvatar);

class KvAvatar : public KvCharacter
{
    NI_DECLARE_CLASS(KvAvatar);

public:
    static constexpr int PART_COUNT = 28;
    enum : uint32_t
    {
        SLOT_TINT_PENDING = 0x1,
        SLOT_TINT_KNOWN = 0x2,
        SLOT_SHOWN = 0x4,
        SLOT_REEVALUATE = 0x8,
        SLOT_VISIBLE = 0x10,
        SLOT_NEAR = 0x20,
        SLOT_BACKGROUND = 0x100,
    };

    KvAvatar();
    ~KvAvatar() override;

    void Update(float fTime, NiCamera* pkCamera, bool bRun) override;
    void SetVisible(bool bVisible) override;

    int SetPartFile(const char* pcFile, bool bAsync);
    int RemovePart(int iPart);
    void SetPartVisible(int iPart, bool bVisible);
    bool SetPartColor(int iPart, const NiColorA& kColor);

    const char* GetPartFile(int iPart) const;
    bool IsPartSkinFile(int iPart) const;
    bool IsPartEmpty(int iPart) const;
    bool IsPartTintKnown(int iPart) const;
    bool IsPartShown(int iPart) const;
    const NiColorA& GetPartColor(int iPart) const;
    const KvAvatarParts* GetCurrentPart(int iPart) const;
    uint32_t GetSlotFlags(int iPart) const;

    // The part number that a part file name gives (token 2 of its '_'-separated name), or -1.
    static int PartNumberOfFile(const char* pcFile);
    static const char* GetPartName(int iPart);
    static float GetHideDistance(int iPart);

private:
    void FilePass();
    void LoadPass();
    void AttachPass();
    void TintPass();
    void VisibilityPass(NiCamera* pkCamera);
    bool BindPart(int iSlot);
    bool RemoveCurrentPart(int iSlot);
    void AttachPartEffects(KvAvatarParts* pkPart, NiAVObject* pkObject);

    bool m_bFilesChanged;
    bool m_bLoadsPending;
    bool m_bPartsToAttach;
    bool m_bColorsDirty;
    KvAvatarPartSlot m_akSlots[PART_COUNT];
};

// The interface screens' entries that dress and tint an avatar (equipment: slot -> item id).
// They forward to the game's own part rules and palette, RvCoomon::SetupAvatarParts (weapon
// parts shown) and RvCoomon::SetAvatarEyeAndHairColor, and are defined with them in the game
// library, which the screens link.
bool SetupAvatarEquipment(KvAvatar* pkAvatar, int iBodyType, int iHairId, int iEyeId, int iFaceId,
                          const std::map<int32_t, uint32_t>& kEquipment);
bool SetAvatarColorIndices(KvAvatar* pkAvatar, int iEyeColor, int iHairColor);
