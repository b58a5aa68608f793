#pragma once
// The devil compendium (type 145, "RvInterfaceDevilBook"): every devil of the compendium table in window 321, the
// player's registered ones marked and counted, sortable by five keys, and a detail page for a registered devil with
// its data, skills, resistances and its model turning on a stage. It reads the data tables and the player's
// registration flags only (no request to the server) and rebuilds the list when the flags change.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilBook.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvModelViewer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RvTaskMessage;
struct IDirect3DTexture9;

// One base devil of the list.
struct DevilBookEntry
{
    uint8_t owned = 0;
    int32_t baseDevilId = 0;
    int32_t family = 0;
    int32_t race = 0;
    int32_t bookNumber = 0;
    DevilBookRow row;
};

// One registered record of a base devil.
struct DevilBookVariant
{
    int32_t recordId = 0;
    int32_t flagIndex = 0;
    int32_t baseDevilId = 0;
};

// Keys of the five sort slots: book number, family, race, name, level.
enum DevilBookSortKey : int32_t
{
    DEVILBOOK_SORT_NUMBER = 0,
    DEVILBOOK_SORT_FAMILY = 1,
    DEVILBOOK_SORT_RACE = 2,
    DEVILBOOK_SORT_NAME = 3,
    DEVILBOOK_SORT_LEVEL = 4,
};

class RvInterfaceDevilBookTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_DEVIL_BOOK;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_DEVIL_BOOK;
    static constexpr int SORT_SLOTS = 5;
    static constexpr int MOTION_BUTTONS = 9;
    static constexpr uint32_t CHECK_INTERVAL_MS = 5000;
    static constexpr size_t FLAG_BYTES = 512;
    // The motion of each motion button.
    static constexpr uint8_t MOTIONS[MOTION_BUTTONS] = {1, 2, 3, 4, 5, 6, 7, 22, 23};

    RvInterfaceDevilBookTask();
    ~RvInterfaceDevilBookTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool BuildEntries();
    void SortEntries(int32_t iKey, uint8_t ucOrderFlag);
    bool PushList();
    bool GetVariants(int32_t iIndex);
    bool IsEntryOwned(int32_t iIndex) const;
    bool ShowDetail(int32_t iBaseDevilId);
    // "%s" of the growth record's name; empty when it is missing.
    static std::string GetGrowthName(int32_t iGrowthKey);
    // The client text of a resistance code and value.
    static int32_t ResistanceTextId(int32_t iCode, int32_t iValue);

    const std::vector<DevilBookEntry>& GetEntries() const { return entries; }
    const std::vector<DevilBookVariant>& GetCurrentVariants() const { return currentVariants; }
    int32_t GetOwnedCount() const { return ownedCount; }
    int32_t GetPercentage() const { return percentage; }
    int32_t GetTotalDevils() const { return totalDevils; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    int32_t GetVariantIndex() const { return variantIndex; }
    int32_t GetCurrentRecord() const { return currentRecord; }
    int32_t GetSortSlot() const { return sortSlot; }
    const uint8_t* GetOrderFlags() const { return orderFlags; }
    uint8_t GetMotion() const { return motion; }
    bool IsModelShown() const { return modelShown; }
    int32_t GetPage() const { return page; }

protected:
    // The stage: the model viewer set up and its picture's texture handed to the window; false when the texture
    // cannot be had.
    virtual bool SetUpStage(RvUI_Window_DevilBook& kWindow);
    virtual void LoadModel(int32_t iRecordId);
    virtual void PlayMotion();
    virtual void ResetCamera();
    virtual void DrawStage(float fTime);
    virtual void UpdateStageInput();
    // The CModelData2 record's eleven camera values into the viewer.
    void ApplyCamera(int32_t iRecordId);

    KvModelViewer viewer;

private:
    void OnControl(int32_t iValue, int32_t iKind);
    void OpenDetail();
    void StepEntry(int iStep);
    void StepVariant(int iStep);
    void ChangeSort(int32_t iSlot);
    bool Rebuild();
    void EndSelf();
    RvUI_Window_DevilBook* Window() const;

    int32_t windowHandle = 0;
    uint8_t flagSnapshot[FLAG_BYTES] = {};
    uint32_t nextCheckTime = 0;
    IDirect3DTexture9* stageTexture = nullptr;
    int32_t currentRecord = 0;
    bool modelShown = false;
    int32_t selectedIndex = -1;
    int32_t variantIndex = -1;
    int32_t page = 0;
    uint8_t motion = 0;

    std::vector<DevilBookEntry> entries;
    std::map<int32_t, std::vector<DevilBookVariant>> variants;
    std::vector<DevilBookVariant> currentVariants;
    int32_t ownedCount = 0;
    int32_t percentage = 0;
    int32_t totalDevils = 0;
    int32_t entryTotal = 0;
    int32_t sortKeys[SORT_SLOTS] = {0, 1, 2, 3, 4};
    uint8_t orderFlags[SORT_SLOTS] = {1, 1, 1, 1, 1};
    int32_t sortSlot = 0;
    bool ended = false;
};
