/*
 * Routes shop messages between the network task, the game process manager and whichever shop task
 * is running. RecvMsg is the entry point: it stores notices and COMP prizes itself and passes the
 * rest to OpenShop, CloseShop, Forward or CatalogueArrived. Opening has two stages joined by
 * pendingShopId: OpenShop starts the shop task at once with the catalogue entry already held, or
 * null, and CatalogueArrived hands over the entry once the reply for that same shop id is
 * unpacked. Forward and CatalogueArrived look for running tasks in a fixed order and stop at the
 * first match among the buy, sell, repair and cosmetic tasks.
 */
#include "client/tasks/RvInterfaceShop.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceCOMPShopTask.h"
#include "client/tasks/RvInterfaceShopAssort.h"
#include "client/tasks/RvInterfaceShopBuy.h"
#include "client/tasks/RvInterfaceShopCosmetic.h"
#include "client/tasks/RvInterfaceShopFitting.h"
#include "client/tasks/RvInterfaceShopGacha.h"
#include "client/tasks/RvInterfaceShopRepair.h"
#include "client/tasks/RvInterfaceShopSell.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"

#include "engine/system/NiLog.h"

#include <cstring>

RV_INTERFACE_TASK(RvInterfaceShop);

namespace {

constexpr int SHOP_LOG_CHANNEL = 12;

// The shop family's windows, made once so that each exists before a shop opens.
constexpr int32_t SHOP_WINDOWS[] = {RV_WINDOW_SHOP_0,       RV_WINDOW_SHOP_CONFIRM, RV_WINDOW_SHOP_CONFIRM_STACK,
                                    RV_WINDOW_ICON_TABLE_2, RV_WINDOW_ICON_TABLE_3, RV_WINDOW_ICON_TABLE_4,
                                    RV_WINDOW_SHOP_FITTING, RV_WINDOW_SHOP_PRESENT, RV_WINDOW_SHOP_INVENTORY,
                                    RV_WINDOW_SYSTEM_MSG_1, RV_WINDOW_GACHA,        RV_WINDOW_ASSORT};

// The shop kinds of messages 3 and 4 and the task type each starts.
int32_t ShopTypeOfKind(int32_t iKind)
{
    switch (iKind) {
    case RvInterfaceShopBuy::SHOP_KIND:
        return RvInterfaceShop::BUY_TYPE;
    case RvInterfaceShopSell::SHOP_KIND:
        return RvInterfaceShop::SELL_TYPE;
    case RvInterfaceShopRepair::SHOP_KIND:
        return RvInterfaceShop::REPAIR_TYPE;
    case RvInterfaceShopCosmetic::SHOP_KIND:
        return RvInterfaceShop::COSMETIC_TYPE;
    case RvInterfaceShopGacha::SHOP_KIND:
        return RvInterfaceShop::GACHA_TYPE;
    case RvInterfaceShopAssort::SHOP_KIND:
        return RvInterfaceShop::ASSORT_TYPE;
    default:
        // 0 means the kind has no task here, which makes OpenShop stop after its catalogue
        // request. The fitting kind has no case either, since OpenShop starts that task itself
        // beside a buy or cosmetic shop.
        return 0;
    }
}

} // namespace

RvInterfaceShop::RvInterfaceShop() : catalogues(new RvShopCatalogue())
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    for (int32_t iWindowId : SHOP_WINDOWS) {
        // A handle of 0 counts as a failed creation and is skipped, so one missing window does not
        // stop the others from being made.
        const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
        if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
            pkWindow->Close(nullptr);
    }
}

// Defined here and not in the header because the header only forward-declares RvShopCatalogue, and
// unique_ptr needs the complete type to delete it.
RvInterfaceShop::~RvInterfaceShop() = default;

bool RvInterfaceShop::Exists(int32_t iTypeId) const
{
    // The task's own manager is preferred, with the global instance as fallback. With neither, the
    // answer is false, so callers treat the task as not running.
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager && pkManager->TaskExists(iTypeId);
}

// Takes over pkMessage: callers pass a new message and must not touch it afterwards. Without a
// manager it is deleted here and false is returned. Type 0 posts with no explicit target type, as
// CloseShop does for its closing message.
bool RvInterfaceShop::Post(RvTaskMessage* pkMessage, int32_t iTypeId)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (!pkManager) {
        delete pkMessage;
        return false;
    }
    return iTypeId == 0 ? pkManager->PostMessage(pkMessage) : pkManager->PostMessageToType(pkMessage, iTypeId);
}

// Does not end the task directly: it asks the game process manager to, with the type as first
// parameter. A type that is not running sends nothing.
void RvInterfaceShop::EndTaskOfType(int32_t iTypeId)
{
    if (Exists(iTypeId))
        Post(new RvTaskMessage(MSG_END_TASK, iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceShop::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    // Stays 0 when the message is addressed to another type or its code is not handled. A handled
    // message leaves 1, and the targeted ones set a step number of their own while their handler
    // runs.
    state = 0;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == MSG_NOTICE) {
        if (const RvTaskMessage221* pkNotice = dynamic_cast<const RvTaskMessage221*>(pkMessage)) {
            if (pkNotice->m_valueA == KEEPER_NOTICE_KIND) {
                // strnlen bounds the read to the array, so a text that fills it without a
                // terminating zero is still read correctly.
                keeperText.assign(pkNotice->m_text, strnlen(pkNotice->m_text, sizeof(pkNotice->m_text)));
                RvCoomon::ExpandStyleTags(keeperText);
            }
        }
        state = 1;
        return true;
    }
    if (uiCode == MSG_COMP_PRIZES) {
        if (const RvTaskMessage334* pkList = dynamic_cast<const RvTaskMessage334*>(pkMessage)) {
            compValue = pkList->m_value;
            for (const auto& [iKey, kPrize] : pkList->m_entries) {
                CompPrizeEntry kEntry;
                kEntry.key = kPrize.m_key;
                // Longer names are cut by bytes, so a 200-byte name keeps its first 191.
                kEntry.name = kPrize.m_text.substr(0, CompPrizeEntry::NAME_BYTES);
                kEntry.value1 = kPrize.m_value1;
                kEntry.value2 = kPrize.m_value2;
                kEntry.listed = kPrize.m_flag ? 1 : 0;
                kEntry.kind = kPrize.m_value3;
                kEntry.shopId = kPrize.m_value4;
                // Entries are merged by key: a repeated key replaces the old prize, while keys
                // absent from this message keep theirs.
                compPrizes[iKey] = kEntry;
            }
            if (RvInterfaceCOMPShopTask* pkComp = RvFindTask<RvInterfaceCOMPShopTask>(COMP_SHOP_TYPE))
                pkComp->SetPrizeMap(compPrizes);
        }
        state = 1;
        return true;
    }
    // Notices and prize lists are handled above this test, so they are taken whatever their target
    // type. Everything below must be addressed to this task.
    if (pkMessage->GetTargetType() != TYPE_ID)
        return true;
    switch (uiCode) {
    case MSG_CONTROL:
    case MSG_COMMAND:
    case MSG_VALUE:
        state = 2 + static_cast<int32_t>(uiCode);
        Forward(*pkMessage);
        break;
    case MSG_OPEN:
        state = 5;
        OpenShop(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case MSG_CLOSE:
        state = 6;
        CloseShop(pkMessage->GetParam1());
        break;
    case MSG_CATALOGUE:
        state = 7;
        CatalogueArrived(pkMessage);
        break;
    default:
        return true;
    }
    state = 1;
    return true;
}

// pendingShopId is set before anything can return, so the reply is matched to the latest shop
// asked for. The request goes out even if the shop task already runs, and carries the second
// member of the held entry, or 0 when the shop is not held yet.
void RvInterfaceShop::OpenShop(int32_t iKind, int32_t iShopId)
{
    pendingShopId = iShopId;
    RvShopEntry* pkEntry = catalogues->FindShop(iShopId);
    Post(new RvTaskMessage(MSG_REQUEST_CATALOGUE, iShopId, pkEntry ? ReadSecondMember(pkEntry) : 0), NETWORK_TYPE);
    const int32_t iType = ShopTypeOfKind(iKind);
    // A running task of this kind is not started twice; it receives the new entry through
    // CatalogueArrived.
    if (iType == 0 || Exists(iType))
        return;
    Post(new RvShopEntryMessage(MSG_START_SHOP, iKind, pkEntry), RV_TASK_TYPE_GAME_PROC_MANAGER);
    if (iKind == RvInterfaceShopBuy::SHOP_KIND || iKind == RvInterfaceShopCosmetic::SHOP_KIND)
        Post(new RvShopEntryMessage(MSG_START_SHOP, RvInterfaceShopFitting::SHOP_KIND, nullptr),
             RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceShop::CloseShop(int32_t iKind)
{
    // The COMP shop shares the fitting task with the buy shop. If kind buy closes while COMP is
    // open, only the buy task is ended: fitting stays and MSG_SHOP_CLOSED is not posted.
    const bool bCompOpen = Exists(COMP_SHOP_TYPE);
    if (iKind == RvInterfaceShopBuy::SHOP_KIND) {
        EndTaskOfType(BUY_TYPE);
        if (!bCompOpen)
            EndTaskOfType(FITTING_TYPE);
    } else if (iKind == RvInterfaceShopCosmetic::SHOP_KIND) {
        EndTaskOfType(COSMETIC_TYPE);
        EndTaskOfType(FITTING_TYPE);
    } else if (iKind == RvInterfaceShopSell::SHOP_KIND || iKind == RvInterfaceShopRepair::SHOP_KIND ||
               iKind == RvInterfaceShopGacha::SHOP_KIND || iKind == RvInterfaceShopAssort::SHOP_KIND) {
        EndTaskOfType(ShopTypeOfKind(iKind));
    }
    if (!bCompOpen)
        Post(new RvTaskMessage(MSG_SHOP_CLOSED), 0);
}

void RvInterfaceShop::Forward(const RvTaskMessage& kMessage)
{
    const uint32_t uiCode = kMessage.GetCode();
    const int32_t iFitting = RvUI_InterfaceManager::GetWindow(FITTING_WINDOW_ID);
    if (uiCode == MSG_CONTROL || uiCode == MSG_VALUE) {
        int32_t iWindow = kMessage.GetParam1();
        const RvGenericEventMessage* pkGeneric = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
        if (uiCode == MSG_CONTROL && pkGeneric)
            iWindow = pkGeneric->GetWord(RvGenericEventMessage::WINDOW_HANDLE);
        // Handle 0 means there is no fitting window; without this check an event carrying window 0
        // would be taken for one of its events.
        const bool bFittingWindow = iFitting != 0 && iWindow == iFitting;
        for (int32_t iType : {BUY_TYPE, SELL_TYPE, REPAIR_TYPE, COSMETIC_TYPE}) {
            if (!Exists(iType))
                continue;
            // Only the buy shop diverts the fitting window's events to the fitting task; with the
            // cosmetic shop open they go to the cosmetic task.
            const int32_t iTarget = iType == BUY_TYPE && bFittingWindow ? FITTING_TYPE : iType;
            // Post takes ownership and the received message is only borrowed, so a copy is sent.
            // The concrete class is tested first because copying through the base class would lose
            // the extra words of the derived messages.
            RvTaskMessage* pkCopy = nullptr;
            if (pkGeneric) {
                pkCopy = new RvGenericEventMessage(*pkGeneric);
            } else if (const RvTaskMessage3Int* pkValue = dynamic_cast<const RvTaskMessage3Int*>(&kMessage)) {
                pkCopy = new RvTaskMessage3Int(uiCode, kMessage.GetParam1(), kMessage.GetParam2(), pkValue->GetWord(0),
                                               pkValue->GetWord(1), -1);
            } else {
                pkCopy = new RvTaskMessage(kMessage);
            }
            pkCopy->SetCode(uiCode);
            Post(pkCopy, iTarget);
            return;
        }
        return;
    }
    const int32_t iParam1 = kMessage.GetParam1();
    const int32_t iParam2 = kMessage.GetParam2();
    const bool bFittingWindow = iFitting != 0 && iParam1 == iFitting;
    struct Route
    {
        int32_t iType;
        bool bFittingWindowToFitting;
        uint32_t uiCode;
    };
    static constexpr Route ROUTES[] = {
        {BUY_TYPE, true, MSG_COMMAND},      {SELL_TYPE, false, MSG_COMMAND},  {REPAIR_TYPE, false, MSG_COMMAND},
        {COSMETIC_TYPE, true, MSG_COMMAND}, {GACHA_TYPE, false, MSG_CONTROL}, {ASSORT_TYPE, false, MSG_CONTROL},
    };
    // The first running type in the table gets the command and the break ends the search. The code
    // column matters: gacha and assort receive the command as MSG_CONTROL, the other four as
    // MSG_COMMAND.
    for (const Route& kRoute : ROUTES) {
        if (!Exists(kRoute.iType))
            continue;
        const int32_t iTarget = kRoute.bFittingWindowToFitting && bFittingWindow ? FITTING_TYPE : kRoute.iType;
        Post(new RvTaskMessage(kRoute.uiCode, iParam1, iParam2), iTarget);
        break;
    }
    if (Exists(FITTING_TYPE))
        Post(new RvTaskMessage(MSG_COMMAND, iParam1, iParam2), FITTING_TYPE);
}

void RvInterfaceShop::CatalogueArrived(RvTaskMessage* pkMessage)
{
    RvTaskMessage329* pkCatalogue = dynamic_cast<RvTaskMessage329*>(pkMessage);
    if (!pkCatalogue)
        return;
    // Unpacked before the id is compared, so a catalogue for a shop other than the pending one is
    // still read into catalogues.
    const int iShopId = catalogues->UnpackShop(pkCatalogue->GetReader());
    if (iShopId == -1) {
        NiLogMessage(SHOP_LOG_CHANNEL, "RvInterfaceShop> a shop catalogue could not be read\n");
        return;
    }
    if (iShopId == pendingShopId && pendingShopId != NO_SHOP) {
        RvShopEntry* pkEntry = catalogues->FindShop(iShopId);
        // These four take the entry as MSG_OPEN, and only the first one running gets it. Gacha and
        // assort are checked separately below and take it as MSG_COMMAND.
        for (int32_t iType : {BUY_TYPE, SELL_TYPE, REPAIR_TYPE, COSMETIC_TYPE}) {
            if (Exists(iType)) {
                Post(new RvShopEntryMessage(MSG_OPEN, 0, pkEntry), iType);
                break;
            }
        }
        if (Exists(GACHA_TYPE))
            Post(new RvShopEntryMessage(MSG_COMMAND, 0, pkEntry), GACHA_TYPE);
        if (Exists(ASSORT_TYPE))
            Post(new RvShopEntryMessage(MSG_COMMAND, 0, pkEntry), ASSORT_TYPE);
    }
    // Outside the pending test, so the COMP shop's list is refreshed after any catalogue that
    // could be read.
    if (RvInterfaceCOMPShopTask* pkComp = RvFindTask<RvInterfaceCOMPShopTask>(COMP_SHOP_TYPE))
        pkComp->RefreshPrizeList();
}
