/*
 * Shows a shopkeeper's lines in a speech balloon beside the NPC's head and hides it after a set
 * time. The constructor creates the window, fixes the balloon's place on the screen and may speak
 * a first line; later lines arrive as messages of code 0. Both ways lead to Say, which restores
 * the window and asks TalkText for the line, built from the shop's message table with numbers and
 * item names put in. Update closes the balloon when its time is over. The shop id and the last
 * number spoken are kept between lines, so their order matters.
 */
#include "client/tasks/RvInterfaceMasterTalk.h"
#include "client/tasks/RvInterfaceShopRepair.h"
#include "client/tasks/RvShopTaskSupport.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SpeechBalloon.h"
#include "client/app/NiAppFramework.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/graphics/KvScreenProjection.h"
#include "engine/system/NiLog.h"
#include "client/tasks/RvEventPlayTask.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceMasterTalk);

namespace {

constexpr size_t MASTER_PRODUCT_ITEM = 4; // ShopProductData: int32 item id after the product id
constexpr size_t MASTER_ITEM_NAME_SIZE = 100;

// The name of the item a product sells, or false when the product or its item is unknown.
bool ProductItemName(int32_t iProduct, std::string& kName)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvShopProductDataRecord* pkProduct = pkInfo ? pkInfo->GetShopProductData(iProduct) : nullptr;
    const RvCItemDataRecord* pkItem =
        pkProduct ? pkInfo->GetCItemData(RvRecordValue<int32_t>(*pkProduct, MASTER_PRODUCT_ITEM)) : nullptr;
    if (!pkItem)
        return false;
    const char* pcName = reinterpret_cast<const char*>(pkItem) + RvTextField::CITEM_NAME;
    size_t stLength = 0;
    // The name field need not be terminated when it is full, so the length is counted up to 100
    // bytes at most.
    while (stLength < MASTER_ITEM_NAME_SIZE && pcName[stLength])
        ++stLength;
    kName.assign(pcName, stLength);
    return true;
}

// The shop text formatted with the arguments it asks for: integers take the numbers in order, one string the
// name; a text asking for anything else is shown as it stands.
std::string FormatShopText(const std::string& kFormat, const char* pcName, int32_t iFirst, int32_t iSecond)
{
    // The text comes from a data table, so it is not handed to snprintf whole: a placeholder
    // without a matching argument would read memory that was never passed. Each one is checked and
    // replaced by itself.
    std::string kOut;
    int iNumber = 0;
    bool bNameUsed = false;
    for (size_t i = 0; i < kFormat.size(); ++i) {
        if (kFormat[i] != '%') {
            kOut += kFormat[i];
            continue;
        }
        // Skips flags and width, so j stands on the conversion letter or at the end of the text.
        size_t j = i + 1;
        while (j < kFormat.size() && strchr("-+ #0123456789", kFormat[j]))
            ++j;
        if (j < kFormat.size() && kFormat[j] == '%') {
            kOut += '%';
        } else if (j < kFormat.size() && kFormat[j] == 'd' && iNumber < 2) {
            // The format rebuilt here has exactly one integer placeholder: "%5d" with 30 gives
            // three spaces and 30. The first one takes iFirst, the second iSecond. snprintf cuts a
            // very wide field to 31 characters.
            char acValue[32];
            snprintf(acValue, sizeof(acValue), ("%" + kFormat.substr(i + 1, j - i)).c_str(),
                     iNumber++ == 0 ? iFirst : iSecond);
            kOut += acValue;
        } else if (j < kFormat.size() && kFormat[j] == 's' && pcName && !bNameUsed) {
            kOut += pcName;
            bNameUsed = true;
        } else {
            // Only the placeholder is copied unchanged; the text around it is still formatted.
            // This covers a third number, a second name, %s without a name and a lone % at the
            // end.
            kOut += kFormat.substr(i, j < kFormat.size() ? j - i + 1 : std::string::npos);
        }
        i = j;
    }
    return kOut;
}

} // namespace

RvInterfaceMasterTalk::RvInterfaceMasterTalk(int32_t iShopId, int32_t iTalkKind)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // The window is created once and closed right away, so it exists for the task's whole life but
    // appears only when Say restores it.
    balloon = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, false);
    if (KvUI_WindowCtrl* pkWindow = balloon ? KvUI_GFCManager::GetWindowCtrl(balloon) : nullptr)
        pkWindow->Close(nullptr);
    // Must come before the first Say, which passes the anchor on to the balloon.
    ComputeAnchor();
    if (iShopId != 0 && iTalkKind != 0) {
        shopId = iShopId;
        Say(iTalkKind, 0);
    }
    rememberedValue = 0;
}

// A missing request gives shop 0 and kind 0, so the task starts silent and waits for its first
// message.
RvInterfaceMasterTalk::RvInterfaceMasterTalk(const RvTaskMessage* pkRequest)
    : RvInterfaceMasterTalk(pkRequest ? pkRequest->GetParam1() : 0, pkRequest ? pkRequest->GetParam2() : 0)
{
}

RvInterfaceMasterTalk::~RvInterfaceMasterTalk()
{
    CloseBalloon();
}

void RvInterfaceMasterTalk::CloseBalloon()
{
    if (KvUI_WindowCtrl* pkWindow = balloon ? KvUI_GFCManager::GetWindowCtrl(balloon) : nullptr)
        pkWindow->Close(nullptr);
}

// Runs once, from the constructor, so the balloon does not follow later movement of the NPC or the
// camera. When a step fails, the anchor keeps its former value and the reason is logged.
void RvInterfaceMasterTalk::ComputeAnchor()
{
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    const RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvCameraManagerTask* pkCameras = RvFindTask<RvCameraManagerTask>(RvCameraManagerTask::TYPE_ID);
    if (!pkEvents || !pkUnits || !pkCameras) {
        NiLogMessage(0, "RvInterfaceMasterTalk> no event play, unit or camera task: the balloon keeps (%d, %d)\n",
                     anchorX, anchorY);
        return;
    }
    NiPoint3 kPoint(0.0f, 0.0f, 0.0f);
    const RvEventPlayTask* pkPlay = dynamic_cast<const RvEventPlayTask*>(pkEvents);
    const int32_t iNpc = pkPlay ? pkPlay->GetNpcUnitId() : -1;
    if (iNpc >= 1 && !pkUnits->GetUnitNodePosition(iNpc, "h_e_if", kPoint)) {
        NiLogMessage(0, "RvInterfaceMasterTalk> unit %d has no node h_e_if: the balloon keeps (%d, %d)\n", iNpc,
                     anchorX, anchorY);
        return;
    }
    const NiCamera* pkCamera = pkCameras->GetCamera();
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    float fX = 0.0f;
    float fY = 0.0f;
    float fDepth = 0.0f;
    if (!pkCamera || !pkApp || !ProjectToScreen(pkCamera, &kPoint, &fX, &fY, &fDepth, 0.00001f)) {
        NiLogMessage(0, "RvInterfaceMasterTalk> unit %d's head is not on the screen: the balloon keeps (%d, %d)\n",
                     iNpc, anchorX, anchorY);
        return;
    }
    anchorX = TruncateToPixel(fX * static_cast<float>(pkApp->GetFrameBufferWidth()));
    // The projected height counts from the bottom while pixels count from the top, so it is
    // flipped. At 1280 by 720 the point (0.25, 0.75) lands on (320, 180).
    anchorY = TruncateToPixel((1.0f - fY) * static_cast<float>(pkApp->GetFrameBufferHeight()));
}

bool RvInterfaceMasterTalk::TalkText(int32_t iTalkKind, int32_t iNumber, std::string& kText)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    // Shop and kind form one key: shop 12 with kind 3 reads text 1203. Kinds must stay below 100
    // or they would run into the next shop's texts.
    const char* pcText = pkInfo ? pkInfo->GetShopMessageText(shopId * 100 + iTalkKind) : nullptr;
    if (!pcText)
        return false;
    std::string kName;
    switch (iTalkKind) {
    case RvInterfaceShopRepair::TALK_PARTLY:
    case rv_shop::TALK_PRICE:
    case rv_shop::TALK_THANKS:
        // Kept for a later prize line, whose own number is already taken by the product id.
        rememberedValue = iNumber;
        kText = FormatShopText(pcText, nullptr, iNumber, 0);
        return true;
    case TALK_BOUGHT_ITEM:
        if (!ProductItemName(iNumber, kName))
            return false;
        kText = FormatShopText(pcText, kName.c_str(), 0, 0);
        return true;
    case rv_shop::TALK_PRIZE:
        if (!ProductItemName(iNumber, kName))
            return false;
        kText = FormatShopText(pcText, kName.c_str(), rememberedValue, 0);
        // The name comes from this message, the number from the last partly, price or thanks line;
        // before any of those it is 0.
        return true;
    default:
        kText = pcText;
        return true;
    }
}

void RvInterfaceMasterTalk::Say(int32_t iTalkKind, int32_t iNumber)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    // While a task of this type exists the shopkeeper stays silent, and neither the window nor the
    // timer is touched.
    if (pkManager && pkManager->TaskExists(COMP_SHOP_TYPE))
        return;
    KvUI_WindowCtrl* pkWindow = balloon ? KvUI_GFCManager::GetWindowCtrl(balloon) : nullptr;
    if (!pkWindow)
        return;
    pkWindow->OnRestore(nullptr, nullptr);
    // Each line starts the display time again, so a new one arriving shortly before the end is
    // shown for its full time.
    shownAt = GetTickCount();
    // Window 200 is the speech balloon window of the HUD; a balloon of the cut-scene windows takes its place where
    // they provide it.
    KvSpeechBalloon* pkBalloon = dynamic_cast<KvSpeechBalloon*>(pkWindow);
    // The two balloon classes are handled side by side because they take their text differently:
    // one as a plain buffer, the other as a formatted string object.
    RvUI_Window_SpeechBalloon* pkWindowBalloon = dynamic_cast<RvUI_Window_SpeechBalloon*>(pkWindow);
    if (pkBalloon) {
        pkBalloon->SetAnchor(anchorX, anchorY, true);
        pkBalloon->SetMode(0);
    } else if (pkWindowBalloon) {
        pkWindowBalloon->SetAnchor(anchorX, anchorY, true);
        pkWindowBalloon->SetMode(0);
    }
    std::string kText;
    if (!TalkText(iTalkKind, iNumber, kText) || (!pkBalloon && !pkWindowBalloon))
        return;
    const GString kWide = KvUI_Utf8ToBoundedText(kText.c_str(), TEXT_UNITS - 1);
    if (pkBalloon) {
        pkBalloon->SetText(kWide.GetBuffer(), true);
        return;
    }
    if (GFormattedString* pkText = GFormattedString::Create(kWide.GetBuffer())) {
        pkWindowBalloon->SetText(pkText, true);
        // Gives back the reference obtained from Create.
        pkText->Release();
    }
}

bool RvInterfaceMasterTalk::Update()
{
    // A shownAt of 0 means nothing is waiting to be closed. The unsigned difference stays right
    // when the tick counter wraps: from 0xFFFFFF00 to 0x00000100 is 512 milliseconds.
    if (shownAt != 0 && GetTickCount() - shownAt > SHOW_MILLISECONDS) {
        CloseBalloon();
        shownAt = 0;
    }
    return true;
}

bool RvInterfaceMasterTalk::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || pkMessage->GetCode() != 0 || pkMessage->GetTargetType() != TYPE_ID)
        return true;
    // The shop is stored first because TalkText builds its key from it.
    shopId = pkMessage->GetParam1();
    // The sender field does not name a sender here; it carries the line's number, which is an
    // amount or a product id depending on the kind.
    Say(pkMessage->GetParam2(), pkMessage->GetSender());
    return true;
}
