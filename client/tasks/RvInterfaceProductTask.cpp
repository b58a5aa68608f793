/*
 * Runs the client side of making an item from a recipe: it asks to start, shows recipe groups and
 * catalysts, has the chosen recipe checked, asks for confirmation and then sends the execute
 * request. RecvMsg hands incoming answers and window events to the handlers, which share the
 * selection indexes and the flags word. The pending bits in flags tie an answer to its request and
 * keep buttons from acting in between. Initialize only sends the opening request; the data is
 * built and the windows open when the acceptance reaches OnAccepted. Leaving also takes two steps:
 * RequestEnd asks for it, and PostEnd follows when the ended message arrives.
 */
#include "client/tasks/RvInterfaceProductTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfaceCraftTasks.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvCraftingRates.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

RV_INTERFACE_TASK(RvInterfaceProductTask);

namespace {
// Shared message codes under the role they have in this task. END_PROCESS, END_ACTIVITY and
// EXECUTE are sent from here; the others are cases in RecvMsg.
constexpr uint32_t PRODUCT_END_PROCESS = RV_TMES_END_PROCESS;
constexpr uint32_t PRODUCT_ACCEPTED = RV_TMES_ENCHANT_GO_ON;
constexpr uint32_t PRODUCT_ENDED = RV_TMES_ENCHANT_STOP;
constexpr uint32_t PRODUCT_END_ACTIVITY = RV_TMES_SKILL_REQUEST_REFUSE;
constexpr uint32_t PRODUCT_EXECUTE = 742;
constexpr uint32_t PRODUCT_EXECUTED = 765;
constexpr uint32_t PRODUCT_SKILL_LIST = RvTaskMessage431::CODE;
constexpr uint32_t PRODUCT_CLOSE_EVENT = RvTaskMessage956::CODE;
constexpr uint32_t PRODUCT_BUTTON_EVENT = RvTaskMessage957::CODE;
constexpr uint32_t PRODUCT_COMBO_EVENT = RV_TMES_COMBO_CHOICE;
constexpr uint32_t PRODUCT_CONFIRM_EVENT = RV_TMES_CONFIRM_BUTTON;
constexpr size_t PRODUCT_CHAT_BYTES = RvCoomon::LONG_LINE_BYTES;

// Posts the table text unformatted, so it suits texts that need no arguments.
void ProductChat(int32_t iTextId)
{
    RvCoomon::PostChatText(GetMessage(iTextId), RvCraftTasks::CHAT_SYSTEM);
}

} // namespace

RvInterfaceProductTask::RvInterfaceProductTask(int32_t iSkillId, uint8_t ucOptionByte)
    : skillId(iSkillId), optionByte(ucOptionByte)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceProductTask");
}

// Delegating with zeros first means that a null request, or one of another type, leaves skill 0
// and option 0 rather than unset fields.
RvInterfaceProductTask::RvInterfaceProductTask(const RvTaskMessage* pkRequest) : RvInterfaceProductTask(0, 0)
{
    if (const RvProcRequest91Message* pkOpen = dynamic_cast<const RvProcRequest91Message*>(pkRequest)) {
        optionByte = pkOpen->Get<0>();
        skillId = pkOpen->Get<1>();
    }
}

RvInterfaceProductTask::~RvInterfaceProductTask()
{
    CloseProductWindow();
    CloseConfirmWindow();
    // The id is given back only if OnAccepted managed to register it. The task that holds it is
    // looked up afresh and may be missing by now.
    if (interfaceRegistered)
        if (RvSkipNonvisualTask* pkModes =
                dynamic_cast<RvSkipNonvisualTask*>(RvCraftTasks::FindTask(RvSkipNonvisualTask::TYPE_ID)))
            pkModes->CloseWindowId(INTERFACE_ID);
}

// --- Windows ---

RvUI_Window_Product* RvInterfaceProductTask::ProductWindow() const
{
    // Only a handle is kept, so the window is looked up at each use. A zero handle gives null, and
    // callers have to test for it.
    return productHandle ? KvUI_Cast<RvUI_Window_Product>(KvUI_GFCManager::GetCtrl(productHandle)) : nullptr;
}

RvUI_Window_ProductConfirm* RvInterfaceProductTask::ConfirmWindow() const
{
    return confirmHandle ? KvUI_Cast<RvUI_Window_ProductConfirm>(KvUI_GFCManager::GetCtrl(confirmHandle)) : nullptr;
}

RvUI_Window_Product* RvInterfaceProductTask::OpenProductWindow()
{
    // The handle must be stored before ProductWindow is called, because that lookup reads it.
    productHandle = RvCraftTasks::OpenWindow(PRODUCT_WINDOW_ID);
    return ProductWindow();
}

RvUI_Window_ProductConfirm* RvInterfaceProductTask::OpenConfirmWindow()
{
    confirmHandle = RvCraftTasks::OpenWindow(CONFIRM_WINDOW_ID);
    return ConfirmWindow();
}

void RvInterfaceProductTask::CloseProductWindow()
{
    RvCraftTasks::CloseWindow(productHandle);
}

void RvInterfaceProductTask::CloseConfirmWindow()
{
    RvCraftTasks::CloseWindow(confirmHandle);
}

// --- Life ---

void RvInterfaceProductTask::PostEnd()
{
    // This asks the process manager to end the task type and then returns to the caller, which is
    // why PostCancel can still follow it in Initialize and RecvMsg.
    PostToTaskType(new RvTaskMessage(PRODUCT_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceProductTask::PostCancel()
{
    // The option byte from the opening request goes out as a signed byte, so 200 is sent as -56.
    PostToAllTasks(new RvTaskMessage296(RvCraftTasks::OwnUnit(), static_cast<int8_t>(optionByte)));
}

// Each early exit posts the end itself, and only missing player info returns false. On the normal
// path no window opens here.
bool RvInterfaceProductTask::Initialize()
{
    RvPlayerInfo* pkPlayer = RvCraftTasks::PlayerInfo();
    if (!pkPlayer) {
        PostEnd();
        return false;
    }
    const RvPlayerData* pkData = pkPlayer->GetPlayerData();
    if (!pkData) {
        PostEnd();
        PostCancel();
        return true;
    }
    if (!pkData->TestFlagSet256(FLAG_TANK_AND_CRAFTING)) {
        PostEnd();
        PostCancel();
        ProductChat(TEXT_NO_FEATURE);
        return true;
    }
    // Another request is already under way. The player is told with the skill's name put into the
    // busy text, and the task ends without sending its own request.
    if (pkData->m_pendingRequestKind != 0) {
        std::string kSkill;
        RvCoomon::GetSkillIdMessage(kSkill, skillId);
        const std::string kText = RvCoomon::FormatDataText(GetMessage(TEXT_BUSY), {kSkill.c_str()}, PRODUCT_CHAT_BYTES);
        RvCoomon::PostChatText(kText.c_str(), RvCraftTasks::CHAT_SYSTEM);
        PostEnd();
        return true;
    }
    // The player's own unit id goes along; OnAccepted later goes on only if the pending request's
    // target is that same id.
    PostToAllTasks(new RvTaskMessage730(skillId, pkPlayer->GetPlayerUnitId(), TYPE_ID));
    return true;
}

// A missing player or status counts as blocked, so the task asks to end instead of running on
// without a character.
bool RvInterfaceProductTask::IsProductBlocked() const
{
    RvPlayerInfo* pkPlayer = RvCraftTasks::PlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus || pkStatus->m_state == RvCraftTasks::DEAD_STATE || pkStatus->HasStatusEffect801())
        return true;
    return RvCraftTasks::EventOrLogoutRuns();
}

// Posts the request once, however often it is called; Update calls it on each pass while the
// player is blocked. The flag also tells RecvMsg to add a cancel when the ended message arrives.
void RvInterfaceProductTask::RequestEnd()
{
    if (flags & FLAG_END_REQUESTED)
        return;
    PostToAllTasks(new RvTaskMessage(PRODUCT_END_ACTIVITY));
    flags |= FLAG_END_REQUESTED;
}

bool RvInterfaceProductTask::Update()
{
    if (IsProductBlocked())
        RequestEnd();
    return true;
}

// --- Filling the windows ---

bool RvInterfaceProductTask::ShowGroupList()
{
    // A missing skill record is the only failure reported here, and RunStart stops on it. A window
    // that is not there is skipped and still gives true.
    const RvGameInfoTask* pkInfo = RvCraftTasks::GameInfo();
    const RvCSkillDataRecord* pkSkill = pkInfo ? pkInfo->GetCSkillData(skillId) : nullptr;
    RvUI_Window_Product* pkWindow = ProductWindow();
    if (!pkSkill)
        return false;
    const std::string kTitle =
        std::string(GetMessage(TEXT_TITLE)) + std::string(pkSkill->TextAt(RvTextField::CSKILL_NAME));
    std::vector<const char*> kNames;
    // kAt is a reference on purpose: if a name is stored inside its entry, a copy made for each
    // step would leave the pointer dangling.
    for (const auto& kAt : groups)
        kNames.push_back(kAt.second.name);
    if (pkWindow)
        pkWindow->SetGroupList(kTitle.c_str(), kNames);
    return true;
}

void RvInterfaceProductTask::ShowRecipeList()
{
    std::vector<ProductRecipeRow> kRows;
    // Without a selected list the rows stay empty, and the window is still handed that empty list.
    if (const std::vector<ProductRecipeEntry>* pkList = SelectedList())
        for (const ProductRecipeEntry& kEntry : *pkList)
            kRows.push_back(kEntry.row);
    if (RvUI_Window_Product* pkWindow = ProductWindow())
        pkWindow->SetRecipeList(kRows);
}

void RvInterfaceProductTask::ShowCatalysts()
{
    RvUI_Window_Product* pkWindow = ProductWindow();
    if (!pkWindow)
        return;
    for (int i = 0; i < 2; ++i) {
        const int32_t iSelected = selectedCatalysts[i];
        // An index of -1 means no catalyst. One past the end is treated the same way: a list of 3
        // entries accepts 0 to 2.
        if (iSelected >= 0 && iSelected < static_cast<int32_t>(catalystLists[i].size())) {
            const ProductCatalystEntry& kEntry = catalystLists[i][static_cast<size_t>(iSelected)];
            pkWindow->ShowCatalyst(i, kEntry.choice.iconId, kEntry.inStock, kEntry.choice.heldCount,
                                   kEntry.choice.description);
        } else {
            // The held count of -1 keeps an empty slot apart from a catalyst of which the player
            // holds 0.
            pkWindow->ShowCatalyst(i, 0, 0, -1, "");
        }
    }
}

void RvInterfaceProductTask::ShowProductDetail()
{
    RvUI_Window_Product* pkWindow = ProductWindow();
    // With no recipe selected, or when BuildProductDetail fails, the window keeps the detail it
    // already shows.
    if (!pkWindow || selectedRecipe < 0)
        return;
    // Two 6 KB texts: built on the heap.
    std::unique_ptr<ProductDetailView> spView(new ProductDetailView());
    if (BuildProductDetail(*spView))
        pkWindow->SetProductDetail(*spView);
}

void RvInterfaceProductTask::ShowMaterialPanel()
{
    RvUI_Window_Product* pkWindow = ProductWindow();
    ProductMaterialPanelView kView;
    if (pkWindow && BuildMaterialRows(kView))
        pkWindow->SetMaterialPanel(kView);
}

// Recomputes FLAG_CAN_MAKE and leaves the other bits alone. Catalyst stock counts only when asked
// for, and is not looked at if the materials already fail. The button itself does not change until
// a caller sets it from the flag.
void RvInterfaceProductTask::UpdateMakeFlag(bool bWithCatalysts)
{
    const bool bCanMake = CheckMaterials() && (!bWithCatalysts || CheckCatalystStock());
    flags = bCanMake ? flags | FLAG_CAN_MAKE : flags & ~FLAG_CAN_MAKE;
}

// Redraws what depends on the chosen recipe. The button state is read from FLAG_CAN_MAKE, so
// UpdateMakeFlag has to run first or the button shows the state of the earlier selection.
void RvInterfaceProductTask::ShowSelection()
{
    ShowProductDetail();
    ShowMaterialPanel();
    ShowSuccessRate();
    if (RvUI_Window_Product* pkWindow = ProductWindow())
        pkWindow->SetButtonEnable(RvUI_Window_Product::BUTTON_MAKE, (flags & FLAG_CAN_MAKE) != 0);
}

// Steps 2 and 3, then 6 to 11 of the start (a refresh runs them again on window 360 as it stands).
bool RvInterfaceProductTask::RunStart(bool bRefresh)
{
    // Both sets of data are built before a window opens, so a first start that fails here shows
    // nothing.
    if (!BuildRecipeGroups() || !BuildCatalystLists())
        return false;
    if (!bRefresh) {
        if (!OpenProductWindow())
            return false;
        OpenConfirmWindow();
        CloseConfirmWindow();
    }
    if (!ShowGroupList())
        return false;
    ShowRecipeList();
    if (RvUI_Window_Product* pkWindow = ProductWindow()) {
        std::vector<ProductCatalystChoice> kChoices[2];
        for (int i = 0; i < 2; ++i) {
            for (const ProductCatalystEntry& kEntry : catalystLists[i])
                kChoices[i].push_back(kEntry.choice);
            pkWindow->SetCatalystList(i, kChoices[i]);
        }
    }
    ShowCatalysts();
    // rowGroup remembers the group in which the row was picked, which SelectRow needs because row
    // numbers repeat from group to group.
    rowGroup = selectedGroup;
    selectedRecipe = 0;
    // The id is derived from the selection, so the row index must be set before this call.
    selectedRecipeId = GetSelectedRecipeId();
    UpdateMakeFlag(false);
    ShowSelection();
    return true;
}

void RvInterfaceProductTask::OnAccepted(const RvTaskMessage& kMessage)
{
    // A nonzero first parameter is a refusal.
    if (kMessage.GetParam1() != 0) {
        RequestEnd();
        return;
    }
    // These pointers are used without a test because RecvMsg has checked player info, status and
    // data just before the call.
    RvPlayerInfo* pkPlayer = RvCraftTasks::PlayerInfo();
    const RvPlayerData* pkData = pkPlayer->GetPlayerData();
    // An acceptance for another target, or a second one while the task is active, is ignored
    // without ending anything.
    if (pkData->m_pendingRequestTarget != pkPlayer->GetPlayerUnitId() || (flags & FLAG_ACTIVE))
        return;
    const RvGameInfoTask* pkInfo = RvCraftTasks::GameInfo();
    // The steps run from left to right and stop at the first failure, so RunStart is not tried
    // without a synthesis table.
    if (!pkInfo || !SetSynthesisTable(pkInfo->GetSynthesisTable()) || !RunStart(false)) {
        RequestEnd();
        return;
    }
    // The result is kept so that the destructor closes the id only if it was opened here.
    if (RvSkipNonvisualTask* pkModes =
            dynamic_cast<RvSkipNonvisualTask*>(RvCraftTasks::FindTask(RvSkipNonvisualTask::TYPE_ID)))
        interfaceRegistered = pkModes->OpenWindowId(INTERFACE_ID);
    // Set only after a complete start. Until then OnRefresh does nothing.
    flags |= FLAG_ACTIVE;
}

// --- Window events ---

void RvInterfaceProductTask::SelectRow(int32_t iRow)
{
    // Both values must match for the click to be a repeat. After a change from group 1 to group 2,
    // selectedRecipe is 0 but rowGroup is still 1, so a click on row 0 is handled as a new choice.
    if (iRow == selectedRecipe && selectedGroup == rowGroup)
        return;
    selectedRecipe = iRow;
    rowGroup = selectedGroup;
    selectedRecipeId = GetSelectedRecipeId();
    UpdateMakeFlag(true);
    ShowSelection();
}

void RvInterfaceProductTask::OnButton(int32_t iMain, int32_t iSub)
{
    // Clicks are dropped while an answer is outstanding, so no second request goes out and no
    // click changes the row under the first.
    if (flags & (FLAG_CHECK_PENDING | FLAG_EXECUTE_PENDING))
        return;
    // iSub decides how iMain is read: with SUB_ROW it is a row index, with 0 it is a button
    // number.
    if (iSub == RvUI_Window_Product::SUB_ROW) {
        SelectRow(iMain);
        return;
    }
    if (iSub != 0)
        return;
    if (iMain == RvUI_Window_Product::BUTTON_CANCEL) {
        RequestEnd();
    } else if (iMain == RvUI_Window_Product::BUTTON_MAKE) {
        if (flags & FLAG_CAN_MAKE) {
            // The product window makes way for the confirm window that OnCheckResult opens. The
            // selection stays in the task, so OnConfirm can bring the window back.
            CloseProductWindow();
            SendProductCheck();
        }
    } else if (iMain == RvUI_Window_Product::BUTTON_PANEL_OK) {
        if (RvUI_Window_Product* pkWindow = ProductWindow()) {
            // The combo's first position stands for no catalyst: position 0 becomes -1 and
            // position 1 becomes list index 0.
            selectedCatalysts[0] = pkWindow->GetCatalystSelection(0) - 1;
            selectedCatalysts[1] = pkWindow->GetCatalystSelection(1) - 1;
        }
        ShowCatalysts();
        UpdateMakeFlag(true);
        if (RvUI_Window_Product* pkWindow = ProductWindow())
            pkWindow->SetButtonEnable(RvUI_Window_Product::BUTTON_MAKE, (flags & FLAG_CAN_MAKE) != 0);
    }
}

void RvInterfaceProductTask::OnCombo(int32_t iCombo, int32_t iIndex)
{
    RvUI_Window_Product* pkWindow = ProductWindow();
    if (!pkWindow)
        return;
    if (iCombo == RvUI_Window_Product::COMBO_GROUPS) {
        if (iIndex == selectedGroup)
            return;
        selectedGroup = iIndex;
        selectedRecipe = 0;
        selectedRecipeId = GetSelectedRecipeId();
        UpdateMakeFlag(true);
        ShowRecipeList();
        ShowSelection();
        // This comes last because ShowRecipeList has just replaced the rows among which the
        // selection is marked.
        pkWindow->SelectRecipe(selectedGroup, selectedRecipe);
    } else if (iCombo == 0) {
        if (iIndex - 1 == selectedCatalysts[0])
            return;
        selectedCatalysts[0] = iIndex - 1;
        // Only the rate follows the combo at once. Icons, stock and the make flag wait for
        // BUTTON_PANEL_OK in OnButton.
        ShowSuccessRate();
    } else if (iCombo == 1) {
        selectedCatalysts[1] = iIndex - 1;
    }
}

void RvInterfaceProductTask::SendProductCheck()
{
    // An empty slot is sent as object id 0. The values come from the stored selection, not from
    // the product window, which OnButton has already closed.
    int64_t allObjects[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const int32_t iSelected = selectedCatalysts[i];
        if (iSelected >= 0 && iSelected < static_cast<int32_t>(catalystLists[i].size()))
            allObjects[i] = catalystLists[i][static_cast<size_t>(iSelected)].objectId;
    }
    PostToAllTasks(new RvTaskMessage741(static_cast<uint32_t>(selectedRecipeId), allObjects[0], allObjects[1]));
    // OnCheckResult accepts an answer only while this bit is set.
    flags |= FLAG_CHECK_PENDING;
}

// --- Server answers ---

void RvInterfaceProductTask::ShowResultText(int32_t iResult)
{
    // A result without a case of its own produces no text.
    switch (iResult) {
    case -21:
        ProductChat(33005);
        break;
    case -20:
        ProductChat(33006);
        break;
    case -6:
        RvCoomon::OutputSystemMessage(967, nullptr, nullptr, 0);
        break;
    case -1: {
        // The text is a format taken without arguments: whatever conversions it holds print nothing.
        const std::string kText = RvCoomon::FormatDataText(GetMessage(33007), {}, PRODUCT_CHAT_BYTES);
        RvCoomon::PostChatText(kText.c_str(), RvCraftTasks::CHAT_SYSTEM);
        break;
    }
    default:
        break;
    }
}

void RvInterfaceProductTask::OnCheckResult(const RvTaskMessage& kMessage)
{
    if (!(flags & FLAG_CHECK_PENDING))
        return;
    // Cleared before the exits below, so that even a reply of the wrong type does not leave the
    // buttons blocked.
    flags &= ~FLAG_CHECK_PENDING;
    const RvTaskMessage764* pkReply = dynamic_cast<const RvTaskMessage764*>(&kMessage);
    if (!pkReply)
        return;
    if (pkReply->m_result != 0) {
        // The product window was closed before the check was sent, so a refused check ends the
        // activity instead of returning to it.
        RequestEnd();
        ShowResultText(pkReply->m_result);
        return;
    }
    serverRate = pkReply->m_rate;
    const RvGameInfoTask* pkInfo = RvCraftTasks::GameInfo();
    const RvPlayerInfo* pkPlayer = RvCraftTasks::PlayerInfo();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    // The recipe is found by the id in the reply, not by the current selection, so the confirm
    // window shows what was actually checked.
    const RvSynthesisDataRecord* pkRecipe =
        pkInfo ? pkInfo->GetSynthesisData(static_cast<int32_t>(pkReply->m_synthesisId)) : nullptr;
    if (pkRecipe && pkData) {
        // Starts blank, so a product without a client record shows no leftovers from an earlier
        // check. Its materials are still listed.
        confirmView = ProductConfirmView();
        const int32_t iProduct = pkRecipe->Get<int32_t>(RvProductField::PRODUCT);
        if (const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iProduct)) {
            confirmView.iconId = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
            RvCraftTasks::CopyText(confirmView.name, pkClient->TextAt(RvTextField::CITEM_NAME));
            RvCraftTasks::CopyText(confirmView.rankText, RankText(pkRecipe->Get<uint8_t>(RvProductField::RANK)));
            confirmView.firstNumber = pkRecipe->Get<uint8_t>(RvProductField::FIRST_NUMBER);
            confirmView.secondNumber = pkRecipe->Get<uint8_t>(RvProductField::SECOND_NUMBER);
            // The rate arrives in hundredths of a percent: 7550 is shown as 75.5.
            confirmView.ratePercent = static_cast<float>(serverRate * 0.01);
        }
        confirmMaterials.clear();
        for (int i = 0; i < RvProductField::MATERIAL_SLOTS; ++i) {
            // Slots lie MATERIAL_SIZE bytes apart, each with a 32-bit item id and, 4 bytes
            // further, the 16-bit value given to MaterialRow.
            const size_t stAt = RvProductField::MATERIALS + RvProductField::MATERIAL_SIZE * i;
            const int32_t iItem = pkRecipe->Get<int32_t>(stAt);
            // Empty slots and items without a client record are left out, so the rows close up: if
            // only slots 0 and 2 are filled, they become rows 0 and 1.
            if (iItem != 0 && pkInfo->GetCItemData(iItem))
                confirmMaterials.push_back(MaterialRow(iItem, pkRecipe->Get<uint16_t>(stAt + 4), *pkData));
        }
    }
    const uint32_t auiCatalysts[2] = {pkReply->m_itemId1, pkReply->m_itemId2};
    for (int i = 0; i < 2; ++i) {
        // Reset first, so that an id without a record gives a blank slot instead of the catalyst
        // from an earlier check.
        confirmCatalysts[i] = ProductCatalystView();
        const RvCItemDataRecord* pkClient =
            pkInfo ? pkInfo->GetCItemData(static_cast<int32_t>(auiCatalysts[i])) : nullptr;
        if (pkClient) {
            confirmCatalysts[i].iconId = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
            RvCraftTasks::CopyText(confirmCatalysts[i].name, pkClient->TextAt(RvTextField::CITEM_NAME));
        }
    }
    if (RvUI_Window_ProductConfirm* pkWindow = OpenConfirmWindow()) {
        pkWindow->SetProduct(confirmView);
        pkWindow->SetMaterials(confirmMaterials);
        pkWindow->SetCatalyst(0, confirmCatalysts[0]);
        pkWindow->SetCatalyst(1, confirmCatalysts[1]);
    }
}

void RvInterfaceProductTask::OnConfirm(int32_t iChoice)
{
    if (flags & (FLAG_CHECK_PENDING | FLAG_EXECUTE_PENDING))
        return;
    if (iChoice == 0) {
        // The message carries no recipe or catalysts; those were named in the check request that
        // came before it.
        PostToAllTasks(new RvTaskMessage(PRODUCT_EXECUTE));
        flags |= FLAG_EXECUTE_PENDING;
        CloseConfirmWindow();
    } else if (iChoice == 1) {
        CloseConfirmWindow();
        RvUI_Window_Product* pkWindow = OpenProductWindow();
        // The window was closed for the check, so it is filled again from the groups and selection
        // still held here. Nothing is rebuilt.
        ShowGroupList();
        ShowRecipeList();
        ShowProductDetail();
        ShowMaterialPanel();
        ShowSuccessRate();
        ShowCatalysts();
        if (pkWindow)
            pkWindow->SelectRecipe(selectedGroup, selectedRecipe);
    }
}

void RvInterfaceProductTask::OnExecuteResult(int32_t iResult)
{
    // An answer that no execute request is waiting for is dropped.
    if (!(flags & FLAG_EXECUTE_PENDING))
        return;
    flags &= ~FLAG_EXECUTE_PENDING;
    // Success puts no text in the chat here; the product message comes from OnOutcome.
    if (iResult == 0) {
        const int32_t iOwn = RvCraftTasks::OwnUnit();
        PostToAllTasks(new RvTaskMessage295(iOwn, static_cast<int8_t>(optionByte), iOwn));
    } else {
        ShowResultText(iResult);
    }
}

void RvInterfaceProductTask::OnOutcome(const RvTaskMessage& kMessage)
{
    const RvTaskMessage766* pkOutcome = dynamic_cast<const RvTaskMessage766*>(&kMessage);
    // Outcomes that belong to another unit are ignored.
    if (!pkOutcome || pkOutcome->Get<0>() != RvCraftTasks::OwnUnit())
        return;
    // Message 973 is given the product name that OnCheckResult stored in confirmView, while 974
    // takes no argument.
    if (pkOutcome->Get<2>() != 0)
        RvCoomon::OutputSystemMessage(974, nullptr, nullptr, 0);
    else
        RvCoomon::OutputSystemMessage(973, confirmView.name, nullptr, 0);
}

void RvInterfaceProductTask::OnSkillNote(const RvTaskMessage& kMessage)
{
    if (RvCraftTasks::IsOwnLastSkillNote(kMessage, optionByte)) {
        // Posted directly and not through RequestEnd, so FLAG_END_REQUESTED is not set here and
        // this path does not make a later ended message add a cancel.
        PostToAllTasks(new RvTaskMessage(PRODUCT_END_ACTIVITY));
        PostEnd();
    }
}

void RvInterfaceProductTask::OnRefresh()
{
    // A refresh during an execute would wipe FLAG_EXECUTE_PENDING below, and OnExecuteResult would
    // then drop the answer.
    if (!(flags & FLAG_ACTIVE) || (flags & FLAG_EXECUTE_PENDING))
        return;
    CloseConfirmWindow();
    OpenProductWindow();
    // The lists are emptied before RunStart builds them again, so no entry or index from the old
    // data is carried over.
    groups.clear();
    catalystLists[0].clear();
    catalystLists[1].clear();
    flatList.clear();
    confirmView = ProductConfirmView();
    confirmMaterials.clear();
    confirmCatalysts[0] = ProductCatalystView();
    confirmCatalysts[1] = ProductCatalystView();
    selectedGroup = 0;
    rowGroup = -1;
    selectedRecipe = -1;
    selectedCatalysts[0] = selectedCatalysts[1] = -1;
    selectedRecipeId = 0;
    serverRate = 0;
    // A plain assignment, so the other bits are dropped as well. A check answer still on its way
    // then finds no FLAG_CHECK_PENDING and is ignored.
    flags = FLAG_ACTIVE;
    if (!RunStart(true))
        RequestEnd();
}

// Returns true for null and for codes it does not handle. False comes back in two cases: an
// acceptance without player info, status or data, and a requested end without player info.
bool RvInterfaceProductTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage304::CODE:
    case RvTaskMessage307::CODE:
        OnSkillNote(*pkMessage);
        break;
    case PRODUCT_SKILL_LIST:
        OnRefresh();
        break;
    case RvTaskMessage764::CODE:
        OnCheckResult(*pkMessage);
        break;
    case PRODUCT_EXECUTED:
        OnExecuteResult(pkMessage->GetParam1());
        break;
    case RvTaskMessage766::CODE:
        OnOutcome(*pkMessage);
        break;
    case PRODUCT_CLOSE_EVENT:
        if (pkMessage->GetParam1() == RvCraftTasks::CLOSE_SUB && pkMessage->GetParam2() == 4)
            RequestEnd();
        break;
    case PRODUCT_BUTTON_EVENT:
        OnButton(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case PRODUCT_COMBO_EVENT:
        OnCombo(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case PRODUCT_ACCEPTED: {
        RvPlayerInfo* pkPlayer = RvCraftTasks::PlayerInfo();
        if (!pkPlayer || !pkPlayer->GetPlayerStatus() || !pkPlayer->GetPlayerData())
            return false;
        OnAccepted(*pkMessage);
        break;
    }
    case PRODUCT_ENDED:
        // Posted before the player test, so the end goes out even when player info is gone. The
        // cancel is added only if this task had asked for the end.
        PostEnd();
        if (flags & FLAG_END_REQUESTED) {
            if (!RvCraftTasks::PlayerInfo())
                return false;
            PostCancel();
        }
        break;
    case PRODUCT_CONFIRM_EVENT:
        OnConfirm(pkMessage->GetParam1());
        break;
    default:
        break;
    }
    return true;
}
