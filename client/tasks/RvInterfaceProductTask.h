#pragma once
// Crafting (type 160, "RvInterfaceProduct"): a production skill (5789, 5790) opens the task, which asks the server
// for the production activity (730) and, once it is granted, lists in window 360 the recipes the player may make
// (grouped by recipe skill, materials counted against the material tank, catalysts from the bag). Make asks the
// server to check the product (741); its answer (764) shows in window 361, whose execute sends 742. The server
// crafts and reports; the task ends with the activity (974) or the skill's note (304, 307).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvCraftingTables.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Product.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ProductConfirm.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RvPlayerData;
class RvTaskMessage;

// Where this client reads a SynthesisData recipe (128 bytes) and a CSynthesisCatalystData record.
namespace RvProductField {
constexpr size_t PRODUCT = 4;       // int32, the product's item id
constexpr size_t RECIPE_SKILL = 8;  // int32, the recipe skill the table lists the recipe under
constexpr size_t RATES = 12;        // uint16 x 8: none, the six catalysts, catalyst id 0
constexpr size_t RANK = 28;         // uint8, 1 = "A"
constexpr size_t GROUP_KEY = 32;    // int32, orders recipes within a group
constexpr size_t FIRST_NUMBER = 36; // uint8
constexpr size_t SECOND_NUMBER = 37;
constexpr size_t MATERIALS = 40; // 8 x {int32 item id (0 none), uint16 count, 2 bytes}
constexpr size_t MATERIAL_SIZE = 8;
constexpr int MATERIAL_SLOTS = 8;
constexpr size_t CATALYST_ITEM = 0; // CSynthesisCatalystData: int32 item id, uint8 kind (slot 0 or 1)
constexpr size_t CATALYST_KIND = 4;
} // namespace RvProductField

// One recipe as the task keeps it; the row is what the recipe list shows.
struct ProductRecipeEntry
{
    int32_t successRate = 0; // hundredths of a percent, for the selected recipe once shown
    const RvSynthesisDataRecord* recipe = nullptr;
    ProductRecipeRow row;
};

// The recipes of one recipe skill.
struct ProductRecipeGroup
{
    int32_t sortKey = 0;
    int32_t buildNumber = 0;
    char name[ProductRecipeRow::TEXT_SIZE] = {};
    std::vector<ProductRecipeEntry> recipes;
};

// One catalyst of a slot with the bag's stock of it.
struct ProductCatalystEntry
{
    int32_t itemId = 0;
    int64_t objectId = 0; // of the first bag place holding it
    uint8_t inStock = 0;
    ProductCatalystChoice choice;
};

class RvInterfaceProductTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PRODUCT;
    static constexpr int32_t PRODUCT_WINDOW_ID = RV_WINDOW_PRODUCT;
    static constexpr int32_t CONFIRM_WINDOW_ID = RV_WINDOW_PRODUCT_CONFIRM;
    static constexpr int32_t INTERFACE_ID = 7;
    static constexpr int32_t FLAG_TANK_AND_CRAFTING = 239;
    static constexpr uint32_t FLAG_END_REQUESTED = 0x1;
    static constexpr uint32_t FLAG_CHECK_PENDING = 0x2;
    static constexpr uint32_t FLAG_EXECUTE_PENDING = 0x4;
    static constexpr uint32_t FLAG_CAN_MAKE = 0x8;
    static constexpr uint32_t FLAG_ACTIVE = 0x10;
    static constexpr int32_t TEXT_NO_FEATURE = 33000;
    static constexpr int32_t TEXT_BUSY = 33001;
    static constexpr int32_t TEXT_NO_RECIPES = 33002;
    static constexpr int32_t TEXT_TITLE = 33003;
    static constexpr int32_t TEXT_RANK = 33004;

    RvInterfaceProductTask(int32_t iSkillId, uint8_t ucOptionByte);
    // From the 846 request of interface 91 (option byte, skill id).
    explicit RvInterfaceProductTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceProductTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The recipe catalogue; each fails without the game or player information task or the own player's data.
    bool BuildRecipeGroups();
    bool BuildCatalystLists();
    bool CheckMaterials() const;
    bool CheckCatalystStock() const;
    int32_t GetSelectedRecipeId() const;
    void ShowSuccessRate();
    bool BuildProductDetail(ProductDetailView& kView) const;
    bool BuildMaterialRows(ProductMaterialPanelView& kView) const;

    const std::map<int32_t, ProductRecipeGroup>& GetGroups() const { return groups; }
    const std::vector<ProductRecipeEntry>& GetFlatList() const { return flatList; }
    const std::vector<ProductCatalystEntry>& GetCatalysts(int iSlot) const { return catalystLists[iSlot & 1]; }
    uint32_t GetFlags() const { return flags; }
    int32_t GetSelectedGroup() const { return selectedGroup; }
    int32_t GetSelectedRecipe() const { return selectedRecipe; }
    int32_t GetSelectedCatalyst(int iSlot) const { return selectedCatalysts[iSlot & 1]; }
    const ProductConfirmView& GetConfirmView() const { return confirmView; }
    // The recipe list of the selected group (the flat list for group 0; null for a group beyond the map).
    const std::vector<ProductRecipeEntry>* SelectedList() const;
    std::vector<ProductRecipeEntry>* SelectedList();

private:
    bool IsProductBlocked() const;
    void RequestEnd();
    void PostEnd();
    void PostCancel();
    void OnAccepted(const RvTaskMessage& kMessage);
    bool RunStart(bool bRefresh);
    bool ShowGroupList();
    void ShowRecipeList();
    void ShowCatalysts();
    void ShowProductDetail();
    void ShowMaterialPanel();
    void UpdateMakeFlag(bool bWithCatalysts);
    void ShowSelection();
    void SelectRow(int32_t iRow);
    void OnButton(int32_t iMain, int32_t iSub);
    void OnCombo(int32_t iCombo, int32_t iIndex);
    void SendProductCheck();
    void OnCheckResult(const RvTaskMessage& kMessage);
    void OnConfirm(int32_t iChoice);
    void OnExecuteResult(int32_t iResult);
    void OnOutcome(const RvTaskMessage& kMessage);
    void OnSkillNote(const RvTaskMessage& kMessage);
    void OnRefresh();
    void ShowResultText(int32_t iResult);
    bool AddRecipeGroup(int32_t iRecipeSkill, const RvPlayerData& kPlayer);
    ProductMaterialRow MaterialRow(int32_t iItemId, int32_t iRequired, const RvPlayerData& kPlayer) const;
    std::string RankText(uint8_t ucRank) const;

    RvUI_Window_Product* OpenProductWindow();
    RvUI_Window_ProductConfirm* OpenConfirmWindow();
    void CloseProductWindow();
    void CloseConfirmWindow();
    RvUI_Window_Product* ProductWindow() const;
    RvUI_Window_ProductConfirm* ConfirmWindow() const;

    int32_t productHandle = 0;
    int32_t confirmHandle = 0;
    std::map<int32_t, ProductRecipeGroup> groups;
    std::vector<ProductCatalystEntry> catalystLists[2];
    int32_t selectedGroup = 0;
    int32_t rowGroup = -1;
    int32_t selectedRecipe = -1;
    int32_t selectedCatalysts[2] = {-1, -1};
    int32_t selectedRecipeId = 0;
    int32_t serverRate = 0;
    std::vector<ProductRecipeEntry> flatList;
    ProductConfirmView confirmView;
    std::vector<ProductMaterialRow> confirmMaterials;
    ProductCatalystView confirmCatalysts[2];
    int32_t skillId;
    uint8_t optionByte;
    uint32_t flags = 0;
    bool interfaceRegistered = false;
};
