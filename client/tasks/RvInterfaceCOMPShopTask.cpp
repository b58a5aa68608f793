/*
 * Runs a menu of prize shops and a second window that lists what a shop's prizes contain. A prize
 * map is turned into a flat list of headings and rows, and the index into that list is what the
 * menu, the selection and a postponed refresh share. Commands arrive through RecvMsg; opening a
 * row tells the root shop task to close the other kinds of shop and open the chosen one. The prize
 * list needs the shop's catalogue, so it is requested first when absent and shown later through
 * RefreshPrizeList. Update closes the shop when the state of the player or the facing unit demands
 * it.
 */
#include "client/tasks/RvInterfaceCOMPShopTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvPrizeRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceCOMPShopTask);

namespace {

constexpr int COMP_LOG_CHANNEL = 12;
constexpr uint32_t COMP_END_TASK = RV_TMES_END_PROCESS;
constexpr uint32_t COMP_SHOP_CLOSED = RV_TMES_SERVICE_ENDED;
constexpr uint32_t COMP_START_SHOP = RV_TMES_OPEN_SHOP;
constexpr int32_t COMP_FITTING_KIND = 5;
// Shop kinds as the root task is told them, which differ from the kinds in the prize map: a prize
// of kind 1 becomes a ROW_GACHA row, and OpenEntry turns that into kind 6 here.
constexpr int32_t COMP_KIND_BUYING = 1;
constexpr int32_t COMP_KIND_GACHA = 6;
constexpr int32_t COMP_KIND_BOXES = 7;
// Both ends belong to the range: TryOn treats classes 15 and 23 as appearance classes, but not 14
// or 24.
constexpr int32_t COMP_FIRST_APPEARANCE_CLASS = 15;
constexpr int32_t COMP_LAST_APPEARANCE_CLASS = 23;
// The prize list's own category; the sets follow it.
constexpr const char* COMP_PRIZE_CATEGORY_NAME = "賞品一覧";

RvTaskManager* CompManager()
{
    return RvTaskManager::GetInstance();
}

// Takes over the message: without a manager it is deleted here, so callers can pass a new message
// without checking first.
void CompPost(RvTaskMessage* pkMessage, int32_t iType)
{
    if (RvTaskManager* pkManager = CompManager())
        pkManager->PostMessageToType(pkMessage, iType);
    else
        delete pkMessage;
}

// The message is created after the manager is found, so nothing has to be freed when there is
// none.
void CompSendToRoot(uint32_t uiCode, int32_t iKind, int32_t iShopId)
{
    if (RvTaskManager* pkManager = CompManager())
        pkManager->SendMessageToType(new RvTaskMessage(uiCode, iKind, iShopId), RvInterfaceShop::TYPE_ID);
}

bool CompTaskExists(int32_t iType)
{
    RvTaskManager* pkManager = CompManager();
    return pkManager && pkManager->TaskExists(iType);
}

// Copies at most stSize - 1 bytes and then adds the terminator, so a 16-byte buffer gets up to 15
// bytes of text. stSize must be at least 1, because the subtraction would wrap at 0.
void CompCopyText(char* pcOut, size_t stSize, std::string_view kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, stSize - 1);
    std::memcpy(pcOut, kCut.data(), kCut.size());
    pcOut[kCut.size()] = '\0';
}

// State 6 counts for the player's own unit but not for the facing one; the other states stop the
// shop for both.
bool CompStopsOn(const RvUnitStatus& kStatus, bool bOwn)
{
    return kStatus.m_state == 1 || kStatus.m_state == 4 || (bOwn && kStatus.m_state == 6) || kStatus.m_actionState == 5;
}

} // namespace

RvInterfaceCOMPShopTask::RvInterfaceCOMPShopTask()
{
    SetName("RvInterfaceCOMPShopTask");
    SetTypeId(TYPE_ID);
    // Both windows are created up front and closed at once, so they can exist without being on
    // screen. IsPrizeWindowOpen therefore has to ask the window itself and not just look for a
    // handle.
    for (int32_t iWindowId : {RvUI_Window_COMP_Shop::WINDOW_ID, PRIZE_WINDOW_ID}) {
        const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
        if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
            pkWindow->Close(nullptr);
    }
    CompPost(new RvShopEntryMessage(COMP_START_SHOP, COMP_FITTING_KIND, nullptr), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

RvInterfaceCOMPShopTask::~RvInterfaceCOMPShopTask()
{
    for (int32_t iWindowId : {RvUI_Window_COMP_Shop::WINDOW_ID, PRIZE_WINDOW_ID})
        if (RvUI_InterfaceManager::GetWindow(iWindowId))
            RvUI_InterfaceManager::CloseWindow(iWindowId, nullptr);
    entries.clear();
}

// Looks the window up afresh on each call and gives null when it is not there or is of another
// type, which is why callers test the result before use.
RvUI_Window_COMP_Shop* RvInterfaceCOMPShopTask::MenuWindow() const
{
    return KvUI_Cast<RvUI_Window_COMP_Shop>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RvUI_Window_COMP_Shop::WINDOW_ID)));
}

bool RvInterfaceCOMPShopTask::IsPrizeWindowOpen() const
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(PRIZE_WINDOW_ID);
    const KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
    return pkWindow && pkWindow->IsOpen();
}

bool RvInterfaceCOMPShopTask::Initialize()
{
    const RvInterfaceShop* pkRoot = RvFindTask<RvInterfaceShop>(SHOP_ROOT_TYPE);
    if (!pkRoot) {
        // Without the root task there is no prize map to read yet, so the request goes out with
        // value 0 and the list stays unbuilt until SetPrizeMap is called.
        CompPost(new RvTaskMessage(MSG_REQUEST_PRIZES, 0, 0), RV_TASK_TYPE_GAMESV_NETWORK);
        return true;
    }
    if (RvUI_Window_COMP_Shop* pkMenu = MenuWindow())
        pkMenu->SetDescription("");
    CompPost(new RvTaskMessage(MSG_REQUEST_PRIZES, pkRoot->GetCompValue(), 0), RV_TASK_TYPE_GAMESV_NETWORK);
    // Builds the menu from the prizes the root already holds, without waiting for the request just
    // posted. A later SetPrizeMap replaces the whole list.
    RebuildEntries(pkRoot->GetCompPrizes());
    // The window is looked up again because RebuildEntries may have opened it since the first
    // lookup.
    if (RvUI_Window_COMP_Shop* pkMenu = MenuWindow())
        pkMenu->SetDescription(pkRoot->GetKeeperText().c_str());
    return true;
}

void RvInterfaceCOMPShopTask::SetPrizeMap(const std::map<int32_t, CompPrizeEntry>& kPrizes)
{
    RebuildEntries(kPrizes);
}

void RvInterfaceCOMPShopTask::SetInputEnabled(int32_t iFlag)
{
    if (RvUI_Window_COMP_Shop* pkMenu = MenuWindow())
        pkMenu->SetInputEnabled(iFlag);
}

// Rebuilds the list in two passes over the same map, one for each heading, and hands it to the
// menu. Rows and headings share one numbering: with two gacha or box prizes and three buying
// prizes, the headings are entries 0 and 3, and the rows are 1 to 2 and 4 to 6.
void RvInterfaceCOMPShopTask::RebuildEntries(const std::map<int32_t, CompPrizeEntry>& kPrizes)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    auto Heading = [&](int32_t iTextId) {
        CompShopEntry kHeading;
        kHeading.isHeading = 1;
        CompCopyText(kHeading.label, sizeof(kHeading.label), GetMessage(iTextId));
        entries.push_back(kHeading);
    };
    auto Row = [&](const CompPrizeEntry& kPrize, int32_t iKind) {
        CompShopEntry kRow;
        kRow.kind = iKind;
        kRow.tag = kPrize.value2;
        kRow.shopId = static_cast<int32_t>(kPrize.shopId);
        const RvCIconDataRecord* pkCategory =
            pkInfo ? pkInfo->GetCOMPShopCategory(static_cast<int32_t>(kPrize.shopId)) : nullptr;
        // The category text from the game tables wins; the name in the prize map is the fallback
        // when the tables or the record are absent.
        CompCopyText(kRow.label, sizeof(kRow.label), pkCategory ? pkCategory->GetText() : kPrize.name);
        entries.push_back(kRow);
    };
    entries.clear();
    Heading(TEXT_GACHA_HEADING);
    // A prize must have listed equal to 1 to get a row. Kinds 1 and 2 go under this heading and
    // kind 0 under the next; other kinds appear under neither.
    for (const auto& [iKey, kPrize] : kPrizes)
        if (kPrize.listed == 1 && (kPrize.kind == 1 || kPrize.kind == 2))
            Row(kPrize, kPrize.kind == 1 ? ROW_GACHA : ROW_BOXES);
    Heading(TEXT_BUYING_HEADING);
    int32_t iDefault = -1;
    for (const auto& [iKey, kPrize] : kPrizes) {
        if (kPrize.listed != 1 || kPrize.kind != 0)
            continue;
        Row(kPrize, ROW_BUYING);
        // The row was just added, so its index is the size minus one: if it is the sixth entry,
        // iDefault becomes 5. It stays -1 when the default shop is not listed, and then no row is
        // opened automatically.
        if (kPrize.shopId == static_cast<uint32_t>(DEFAULT_SHOP_ID))
            iDefault = static_cast<int32_t>(entries.size()) - 1;
    }

    if (!OpenInterfaceWindow(RvUI_Window_COMP_Shop::WINDOW_ID)) {
        NiLogMessage(COMP_LOG_CHANNEL, "RvInterfaceCOMPShopTask> window 374 could not be opened\n");
        return;
    }
    RvUI_Window_COMP_Shop* pkMenu = MenuWindow();
    if (!pkMenu)
        return;
    pkMenu->SetEntryList(entries);
    pkMenu->SetInputEnabled(1);
    if (iDefault >= 0) {
        // Set before the row is opened so that the button commands, which work on selectedEntry,
        // refer to the same row.
        selectedEntry = iDefault;
        OpenEntry(iDefault);
        pkMenu->PressEntry(iDefault);
    }
}

// Tells whether the shop has to go, checking event play first, then the player's own unit, then
// the unit the player targets. A missing task or status is no reason to close.
bool RvInterfaceCOMPShopTask::MustClose() const
{
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    if (pkEvents && !pkEvents->IsPlaying())
        return true;
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return false;
    if (const RvUnitStatus* pkOwn = pkPlayer->GetPlayerStatus())
        if (CompStopsOn(*pkOwn, true))
            return true;
    const RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvUnitStatus* pkFacing = pkUnits ? pkUnits->GetUnitStatus(pkPlayer->GetPlayerTargetId()) : nullptr;
    return pkFacing && CompStopsOn(*pkFacing, false);
}

bool RvInterfaceCOMPShopTask::Update()
{
    if (!MustClose())
        return true;
    CloseShop();
    return false;
}

// Sends the close messages and asks the process manager to end this task and, if it exists, the
// fitting task. The object is not destroyed here; the windows are closed by the destructor.
void RvInterfaceCOMPShopTask::CloseShop()
{
    if (closed)
        return;
    // Set before the messages go out, so a further call, for example from the next Update, returns
    // at the check above and does not send them twice.
    closed = true;
    for (int32_t iKind : {COMP_KIND_GACHA, COMP_KIND_BUYING, COMP_KIND_BOXES})
        CompSendToRoot(RvInterfaceShop::MSG_CLOSE, iKind, 0);
    if (RvTaskManager* pkManager = CompManager())
        pkManager->PostMessage(new RvTaskMessage(COMP_SHOP_CLOSED));
    CompPost(new RvTaskMessage(COMP_END_TASK, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    if (CompTaskExists(FITTING_TYPE))
        CompPost(new RvTaskMessage(COMP_END_TASK, FITTING_TYPE, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Opens the shop behind a row. The two other shop kinds are closed first, so the three do not stay
// open side by side; headings and indexes outside the list are ignored.
void RvInterfaceCOMPShopTask::OpenEntry(int32_t iIndex)
{
    if (!ValidEntry(iIndex) || entries[static_cast<size_t>(iIndex)].isHeading == 1)
        return;
    const CompShopEntry& kEntry = entries[static_cast<size_t>(iIndex)];
    int32_t aiEnds[2] = {};
    int32_t iOpen = 0;
    switch (kEntry.kind) {
    case ROW_GACHA:
        aiEnds[0] = COMP_KIND_BUYING;
        aiEnds[1] = COMP_KIND_BOXES;
        iOpen = COMP_KIND_GACHA;
        break;
    case ROW_BUYING:
        aiEnds[0] = COMP_KIND_GACHA;
        aiEnds[1] = COMP_KIND_BOXES;
        iOpen = COMP_KIND_BUYING;
        break;
    case ROW_BOXES:
        aiEnds[0] = COMP_KIND_BUYING;
        aiEnds[1] = COMP_KIND_GACHA;
        iOpen = COMP_KIND_BOXES;
        break;
    default:
        NiLogMessage(COMP_LOG_CHANNEL, "RvInterfaceCOMPShopTask> entry %d has an unknown kind %d\n", iIndex,
                     kEntry.kind);
        return;
    }
    // kEntry refers into entries, so the id is copied before messages are sent: a rebuild of the
    // list in the meantime would leave the reference dangling.
    const int32_t iShopId = kEntry.shopId;
    for (int32_t iKind : aiEnds)
        CompSendToRoot(RvInterfaceShop::MSG_CLOSE, iKind, 0);
    CompPost(new RvTaskMessage(RvInterfaceShop::MSG_OPEN, iOpen, iShopId), SHOP_ROOT_TYPE);
    // Opening a gacha row also closes the prize list window; the other two kinds leave it as it
    // is.
    if (iOpen == COMP_KIND_GACHA && RvUI_InterfaceManager::GetWindow(PRIZE_WINDOW_ID))
        RvUI_InterfaceManager::CloseWindow(PRIZE_WINDOW_ID, nullptr);
    if (RvUI_Window_COMP_Shop* pkMenu = MenuWindow())
        pkMenu->SelectEntry(iIndex);
}

// Handles buttons, which act on the selected row, and clicks on rows. The first click on a row
// selects it and a second click opens it: with row 1 selected, clicking row 2 just moves the
// selection, and clicking row 2 again calls OpenEntry.
void RvInterfaceCOMPShopTask::OnCommand(int32_t iValue, int32_t iWord)
{
    if (iWord == RvUI_Window_COMP_Shop::KIND_BUTTON) {
        if (iValue == COMMAND_OPEN)
            OpenEntry(selectedEntry);
        else if (iValue == COMMAND_PRIZES)
            ShowPrizeList(selectedEntry);
        else if (iValue == COMMAND_CLOSE)
            CloseShop();
        return;
    }
    if (iWord != RvUI_Window_COMP_Shop::KIND_ROW || !ValidEntry(iValue))
        return;
    if (iValue == selectedEntry) {
        OpenEntry(iValue);
        return;
    }
    selectedEntry = iValue;
    // While the prize window is open it follows the selection, so moving to another gacha row
    // shows that row's prizes without a button press.
    if (entries[static_cast<size_t>(iValue)].kind == ROW_GACHA && IsPrizeWindowOpen())
        ShowPrizeList(iValue);
}

// Finishes a prize list that had to wait for its catalogue, and does nothing when none is waiting.
void RvInterfaceCOMPShopTask::RefreshPrizeList()
{
    if (!refreshPending)
        return;
    // Cleared before the call because ShowPrizeList sets it again if the shop is still not in the
    // catalogue; clearing it afterwards would lose that second wait.
    refreshPending = 0;
    ShowPrizeList(refreshEntry);
}

// Fills the prize window for one row. The shop's prize category yields a product id, that id
// selects the fortune rows, and the prizes that are sets add further categories with their
// contents. Without the catalogue it requests it, remembers the row and returns.
void RvInterfaceCOMPShopTask::ShowPrizeList(int32_t iIndex)
{
    if (!ValidEntry(iIndex) || entries[static_cast<size_t>(iIndex)].isHeading == 1)
        return;
    const CompShopEntry& kEntry = entries[static_cast<size_t>(iIndex)];
    RvInterfaceShop* pkRoot = RvFindTask<RvInterfaceShop>(SHOP_ROOT_TYPE);
    RvShopEntry* pkShop =
        pkRoot && pkRoot->GetCatalogues() ? pkRoot->GetCatalogues()->FindShop(kEntry.shopId) : nullptr;
    if (!pkShop) {
        CompPost(new RvTaskMessage(RvInterfaceShop::MSG_REQUEST_CATALOGUE, kEntry.shopId, 0),
                 RV_TASK_TYPE_GAMESV_NETWORK);
        refreshPending = 1;
        refreshEntry = iIndex;
        return;
    }
    pkShop->FillSpecialCategories();
    const std::string kPrizeName = GetMessage(TEXT_PRIZE_CATEGORY);
    int32_t iProductId = 0;
    bool bFound = false;
    // Stops at the first category whose name matches the message text. Its first product supplies
    // the key for the fortune table; a matching category with no products leaves the key at 0.
    for (RvShopCategory* pkCategory = pkShop->FirstCategory(); pkCategory && !bFound;
         pkCategory = pkShop->NextCategory()) {
        if (kPrizeName != pkCategory->GetName())
            continue;
        bFound = true;
        if (const RvShopProduct* pkProduct = pkCategory->FirstProduct())
            iProductId = pkProduct->GetProductId();
    }
    if (!bFound)
        NiLogMessage(COMP_LOG_CHANNEL, "RvInterfaceCOMPShopTask> shop %d has no prize category\n", kEntry.shopId);

    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvCFortuneDataTable* pkFortune = pkInfo ? pkInfo->GetCFortuneTable() : nullptr;
    // kCategories goes to the window and prizeItems stays here, and both must keep the same order
    // and length, since TryOn uses the category and item numbers as indexes into prizeItems.
    // Category 0 is the prize list and exists even when no prize is found, so the window can still
    // open.
    std::vector<ShopCategory> kCategories(1);
    Utf8ToWide(kCategories[0].name, COMP_PRIZE_CATEGORY_NAME);
    prizeItems.assign(1, std::vector<int32_t>());
    std::vector<int32_t> kSets;
    if (pkFortune && bFound) {
        for (const RvCFortuneDataRecord* pkRow : pkFortune->FindAll(iProductId)) {
            // Prizes beyond PRIZE_PLACES are logged and left out of both lists.
            if (prizeItems[0].size() >= PRIZE_PLACES) {
                NiLogMessage(COMP_LOG_CHANNEL, "RvInterfaceCOMPShopTask> product %d has more than %zu prizes\n",
                             iProductId, PRIZE_PLACES);
                break;
            }
            // The fortune row names a shop product and not an item, hence false; BuildItemView
            // looks up the item behind it.
            ShopItemView kView = BuildItemView(pkRow->Get<int32_t>(RvFortuneField::PRIZE), false);
            kView.cashItem = pkRow->Get<uint8_t>(RvFortuneField::FLAG) == 1 ? 1 : 0;
            kCategories[0].items.push_back(kView);
            prizeItems[0].push_back(kView.itemId);
            const RvItemDataRecord* pkItem = pkInfo->GetItemData(kView.itemId);
            // Sets are collected now and expanded after the loop, so their categories come after
            // the prize list.
            if (pkItem && RvRecordValue<uint8_t>(*pkItem, RvItemField::SUB_KIND) == SET_ITEM_TYPE)
                kSets.push_back(kView.itemId);
        }
    }
    for (int32_t iSetId : kSets) {
        // pkInfo needs no test here: kSets has content just when the fortune table was found, and
        // that table came from pkInfo.
        const RvExchangeDataRecord* pkSet = pkInfo->GetExchangeData(iSetId);
        if (!pkSet) {
            NiLogMessage(COMP_LOG_CHANNEL, "RvInterfaceCOMPShopTask> set %d has no contents\n", iSetId);
            continue;
        }
        for (int iGroup = 0; iGroup < RvExchangeField::OPTIONS; ++iGroup) {
            std::string kName(RvExchangeField::ReadOptionName(*pkSet, iGroup));
            // An unnamed option gets no category in either list, so the numbering has no gaps. One
            // set with two named options gives category 0 for the prizes and 1 and 2 for the
            // options.
            if (kName.empty())
                continue;
            RvCoomon::TruncateUtf8ToWidth(kName, SET_NAME_COLUMNS);
            ShopCategory kCategory;
            Utf8ToWide(kCategory.name, kName.c_str());
            std::vector<int32_t> kItems;
            for (int iPair = 0; iPair < RvExchangeField::PAIRS; ++iPair) {
                const int32_t iItemId = pkSet->Get<int32_t>(RvExchangeField::PairId(iGroup, iPair));
                // An item id of 0 marks an unused pair. It is skipped in both lists, so the place
                // in the window still matches the place in kItems.
                if (iItemId == 0)
                    continue;
                ShopItemView kView = BuildItemView(iItemId, true);
                // Replaces the count of 1 that BuildItemView gives when it is passed an item id.
                kView.count = pkSet->Get<int32_t>(RvExchangeField::PairCount(iGroup, iPair));
                kCategory.items.push_back(kView);
                kItems.push_back(iItemId);
            }
            kCategories.push_back(kCategory);
            prizeItems.push_back(kItems);
        }
    }

    if (!OpenInterfaceWindow(PRIZE_WINDOW_ID)) {
        NiLogMessage(COMP_LOG_CHANNEL, "RvInterfaceCOMPShopTask> window 376 could not be opened\n");
        return;
    }
    RvUI_Window_Shop* pkPrizes =
        KvUI_Cast<RvUI_Window_Shop>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(PRIZE_WINDOW_ID)));
    if (!pkPrizes)
        return;
    pkPrizes->SetCategoryList(kCategories);
    // strnlen keeps the read inside the label array even if it held no terminator.
    pkPrizes->SetShopName(std::string(kEntry.label, strnlen(kEntry.label, sizeof(kEntry.label))).c_str());
}

// Sends the prize chosen in the prize window to the fitting task. The selection comes unchecked
// from a message and may predate the current list, so both indexes are tested against prizeItems
// here.
void RvInterfaceCOMPShopTask::TryOn()
{
    if (selectedCategory < 0 || static_cast<size_t>(selectedCategory) >= prizeItems.size())
        return;
    const std::vector<int32_t>& kItems = prizeItems[static_cast<size_t>(selectedCategory)];
    if (selectedItem < 0 || static_cast<size_t>(selectedItem) >= kItems.size())
        return;
    const ShopItemView kView = BuildItemView(kItems[static_cast<size_t>(selectedItem)], true);
    const bool bAppearance =
        kView.displayValue2 >= COMP_FIRST_APPEARANCE_CLASS && kView.displayValue2 <= COMP_LAST_APPEARANCE_CLASS;
    // Appearance classes are sent by display value and the rest by item id: class 18 sends
    // displayValue1, class 3 sends itemId. The class goes along as the second value.
    CompPost(new RvTaskMessage(MSG_TRY_ON, bAppearance ? kView.displayValue1 : kView.itemId, kView.displayValue2),
             FITTING_TYPE);
}

// Builds the view of one item from either of two kinds of id. With bItemId false, iId is a shop
// product that supplies the item and the count; with true it is the item itself and the count is
// 1. If a table or record is missing, the view comes back in its default state, so callers still
// get an entry to place.
ShopItemView RvInterfaceCOMPShopTask::BuildItemView(int32_t iId, bool bItemId)
{
    ShopItemView kView;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo)
        return kView;
    int32_t iItemId = iId;
    int32_t iCount = 1;
    if (!bItemId) {
        const RvShopProductDataRecord* pkProduct = pkInfo->GetShopProductData(iId);
        if (!pkProduct) {
            NiLogMessage(COMP_LOG_CHANNEL, "RvInterfaceCOMPShopTask> product %d is in no table\n", iId);
            return kView;
        }
        iItemId = pkProduct->Get<int32_t>(RvShopProductField::ITEM);
        iCount = pkProduct->Get<int32_t>(RvShopProductField::COUNT);
    }
    const RvItemDataRecord* pkItem = pkInfo->GetItemData(iItemId);
    const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItemId);
    // Both the item record and the client record are needed, as the fields below are drawn from
    // the two of them.
    if (!pkItem || !pkClient) {
        NiLogMessage(COMP_LOG_CHANNEL, "RvInterfaceCOMPShopTask> item %d is in no table\n", iItemId);
        return kView;
    }
    // Holds the id as it was passed in, so for a call with bItemId true this is an item id.
    kView.productId = iId;
    kView.iconId = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
    kView.itemId = iItemId;
    kView.displayValue1 = RvRecordValue<int16_t>(*pkItem, RvItemField::DISPLAY_VALUE);
    Utf8ToWide(kView.name, std::string(pkClient->TextAt(RvTextField::CITEM_NAME)).c_str());
    kView.price = -1;
    // A product count of zero or less is shown as 1.
    kView.count = iCount > 0 ? iCount : 1;
    kView.itemKind = RvRecordValue<uint8_t>(*pkItem, RvItemField::TYPE);
    kView.displayValue2 = RvRecordValue<int8_t>(*pkItem, RvItemField::EQUIP_CLASS);
    kView.maxStack = RvRecordValue<uint16_t>(*pkItem, RvItemField::MAX_STACK);
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    // Without a player status the requirements cannot be compared, and usable keeps its default.
    if (const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr)
        kView.usable = ShopItemView::MeetsRequirements(
            RvRecordValue<uint8_t>(*pkItem, RvItemField::GENDER), RvRecordValue<uint8_t>(*pkItem, RvItemField::LEVEL),
            RvRecordValue<uint8_t>(*pkItem, RvItemField::ALIGNMENT), pkStatus->m_gender, pkStatus->m_level,
            pkStatus->m_alignment, ShopItemView::LEVEL_MINIMUM_OR_MAXIMUM);
    std::string kDescription;
    RvCoomon::BuildItemDescription(kDescription, iItemId, -1, true);
    Utf8ToWide(kView.description, kDescription.c_str());
    kView.SetSlotCount(RvRecordValue<uint8_t>(*pkItem, RvItemField::SLOT_COUNT));
    return kView;
}

// Handles messages addressed to this task type and passes over the rest. It returns true on each
// path, whether or not the message was used.
bool RvInterfaceCOMPShopTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || pkMessage->GetTargetType() != TYPE_ID)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_PRIZE_COMMAND:
        if (pkMessage->GetParam1() == PRIZE_TRY_ON)
            TryOn();
        else if (pkMessage->GetParam1() == PRIZE_CLOSE && RvUI_InterfaceManager::GetWindow(PRIZE_WINDOW_ID))
            RvUI_InterfaceManager::CloseWindow(PRIZE_WINDOW_ID, nullptr);
        break;
    case MSG_CONTROL:
        if (const RvTaskMessage956* pkControl = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            if (pkControl->GetAction() == 1 && pkControl->GetSourceWord(1) != GCD::KIND_MINIMIZED_ICON &&
                pkControl->GetSourceWord(4) == GCD::SUB_CLOSE)
                CloseShop();
        break;
    case MSG_COMMAND:
        OnCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case MSG_PRIZE_VALUE:
        if (const RvTaskMessage3Int* pkValue = dynamic_cast<const RvTaskMessage3Int*>(pkMessage)) {
            // The item comes first and the category second. They are stored as received, and TryOn
            // does the range checks when the try-on command arrives.
            selectedItem = pkValue->GetWord(0);
            selectedCategory = pkValue->GetWord(1);
        }
        break;
    default:
        break;
    }
    return true;
}
