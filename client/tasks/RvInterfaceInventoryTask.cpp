/*
 * Runs the item bag window: shows the player's items and carries out the commands given on them.
 * Most input is not acted on at once; buttons and icon events store one pending action with its
 * slot, and the next Update runs it before it redraws. The redraw builds a fresh view of each
 * slot, compares it with the cached one and sends just the icons that differ. While a split keypad
 * or discard question is open, busy blocks further button commands, uses and drops, until the
 * reply handler clears it. A window that is to be opened stays closed until the first redraw has
 * sent its contents.
 */
#include "client/tasks/RvInterfaceInventoryTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/KvUI_CtrlStateEvent.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvItemSlots.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"

#include <cstdio>
#include <string>

RV_INTERFACE_TASK(RvInterfaceInventoryTask);

namespace {
constexpr uint32_t BAG_END_PROCESS = RV_TMES_END_PROCESS;
// The kind part of the addresses of this window's controls. A cell is addressed by kind and slot,
// a button by kind, row and index.
constexpr int32_t BAG_KIND_TABLE = 4;
constexpr int32_t BAG_KIND_CELL = 5;
constexpr int32_t BAG_KIND_BUTTON = 8;
constexpr int32_t BAG_KIND_VALUE_TEXT = 9;
// The event type has to fit the data object sent with it: icon data for the cells, button data for
// captions, bitmap font data for the number texts.
constexpr int32_t BAG_EVENT_ICON = 2;
constexpr int32_t BAG_EVENT_BUTTON = 5;
constexpr int32_t BAG_EVENT_BITMAP_FONT = 13;
constexpr int32_t BAG_WINDOW_CHARACTER_DETAIL = RV_WINDOW_PC_DETAIL;
constexpr int32_t BAG_WINDOW_TRADE_FIRST = RV_WINDOW_TRADE_ENTRY_0;
constexpr int32_t BAG_WINDOW_TRADE_SECOND = RV_WINDOW_TRADE_ENTRY_1;
// Passed along with the keypad and discard requests and returned as the code of the reply, which
// is how RecvMsg tells the two apart.
constexpr uint32_t BAG_REPLY_DISCARD = 855;
constexpr uint32_t BAG_REPLY_SPLIT = 857;

RvPlayerInfo* BagPlayerInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

bool BagTaskRuns(int32_t iTypeId)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager && pkManager->TaskExists(iTypeId);
}

void BagPostAll(RvTaskMessage* pkMessage)
{
    PostToAllTasks(pkMessage);
}

void BagPostProc(RvTaskMessage* pkMessage)
{
    PostToTaskType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER);
}

uint8_t BagDataByte(const RvItemDataRecord& kData, size_t stOffset)
{
    return RvRecordValue<uint8_t>(kData, stOffset);
}

uint16_t BagStackLimit(const RvItemDataRecord& kData)
{
    return RvRecordValue<uint16_t>(kData, RvItemField::MAX_STACK);
}

// Widens byte by byte, so it suits plain ASCII such as formatted numbers. Null gives an empty
// string, and the unsigned cast prevents sign extension of bytes above 127.
std::u16string BagAscii16(const char* pcText)
{
    std::u16string kOut;
    for (const char* pc = pcText; pc && *pc; ++pc)
        kOut += static_cast<char16_t>(static_cast<unsigned char>(*pc));
    return kOut;
}

std::string BagItemName(const RvCItemDataRecord& kClient)
{
    return std::string(kClient.TextAt(RvTextField::CITEM_NAME));
}

// Counts the slots inside the bag's range; entries with other keys in the same map are skipped, as
// they are when the views are filled.
int32_t BagCount(const RvUnitStatus& kStatus)
{
    int32_t iCount = 0;
    for (const auto& kEntry : kStatus.m_items)
        if (kEntry.first >= 0 && kEntry.first < RvInterfaceInventoryTask::SLOT_COUNT)
            ++iCount;
    return iCount;
}

} // namespace

// Decides whether a slot's icon must be sent again. The start times are not compared, as they go
// out along with their end times. A cooldown counts only when it ends later than the cached one: a
// change from 50 to 80 resends the icon, one from 50 to 40 does not by itself.
bool BagIconView::DiffersForIcon(const BagIconView& k) const
{
    return itemId != k.itemId || serial != k.serial || count != k.count || useKind != k.useKind || usable != k.usable ||
           actionEnd != k.actionEnd || selected != k.selected || wornMark != k.wornMark ||
           cooldownEnd > k.cooldownEnd || discardable != k.discardable || splittable != k.splittable ||
           durability != k.durability || durabilityLimit != k.durabilityLimit || firstEnchantId != k.firstEnchantId ||
           secondEnchantId != k.secondEnchantId;
}

RvInterfaceInventoryTask::RvInterfaceInventoryTask()
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceInventoryTask");
    for (BagIconView& kView : slotCache)
        kView = BagIconView();
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (windowHandle) {
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle);
        // A window that is already in the normal state is taken over as it is; in any other state
        // it is prepared and opened by the next view pass.
        if (pkWindow && pkWindow->GetState() != KvUI_WindowCtrl::STATE_NORMAL) {
            ResetTable();
            openPending = true;
        }
        return;
    }
    windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle)) {
        ResetTable();
        // Closed again right after creation, so the player does not see an unfilled bag;
        // openPending makes the view pass restore it once the icons are sent.
        pkWindow->Close(nullptr);
        openPending = true;
    }
}

RvInterfaceInventoryTask::~RvInterfaceInventoryTask()
{
    // Looks the window up again by its id and asks for the end of the process only if it still
    // exists.
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID))) {
        pkWindow->Close(nullptr);
        BagPostProc(new RvTaskMessage(BAG_END_PROCESS, TYPE_ID, 0));
    }
}

void RvInterfaceInventoryTask::ResetTable()
{
    const GCD kTable(windowHandle, BAG_KIND_TABLE);
    // Brings the table to exactly SLOT_COUNT cells: three cells too few post an event of code 1
    // with the amount 3, three too many one of code 2 with 3. A negative count matches neither
    // branch and leaves the table alone.
    const int32_t iCells = KvUI_GFCManager::GetTableItemCountByGCD(&kTable, 0);
    if (iCells >= 0 && iCells < SLOT_COUNT)
        KvUI_GFCManager::PostTableEvent(kTable, 1, 0, SLOT_COUNT - iCells, 1);
    else if (iCells > SLOT_COUNT)
        KvUI_GFCManager::PostTableEvent(kTable, 2, 0, iCells - SLOT_COUNT, 1);
    // With an empty cache each occupied slot differs from its view, so the next pass sends all the
    // items again.
    for (BagIconView& kView : slotCache)
        kView = BagIconView();
}

void RvInterfaceInventoryTask::EndTask()
{
    BagPostProc(new RvTaskMessage(BAG_END_PROCESS, TYPE_ID, 0));
}

// Opens a closed bag, or closes an open one and ends the task with it. If there is no window, one
// is created the same way as in the constructor.
void RvInterfaceInventoryTask::Toggle()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle)) {
        if (pkWindow->GetState() == KvUI_WindowCtrl::STATE_CLOSED) {
            ResetTable();
            // The window is not restored here but at the end of the next view pass, after its
            // icons are up to date.
            openPending = true;
        } else {
            pkWindow->Close(nullptr);
            EndTask();
        }
        return;
    }
    windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle)) {
        ResetTable();
        pkWindow->Close(nullptr);
        openPending = true;
    }
}

bool RvInterfaceInventoryTask::Update()
{
    // Commands run first, so that a moved item or a new selection already shows in the view pass
    // of the same frame.
    RunAction();
    BagViewPass();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The bag view pass

void RvInterfaceInventoryTask::UpdateTexts(const RvUnitStatus& kStatus)
{
    const int32_t aiValues[3] = {BagCount(kStatus), kStatus.m_itemCount799, kStatus.m_itemCount800};
    int32_t* apiShown[3] = {&shownCount, &shownMoney1, &shownMoney2};
    // The index also names the text control: 0 is the number of used slots, 1 and 2 are the two
    // amounts. A text is posted only when its value has changed.
    for (int i = 0; i < 3; ++i) {
        if (aiValues[i] == *apiShown[i])
            continue;
        *apiShown[i] = aiValues[i];
        std::u16string kText;
        if (i == 0) {
            char acText[32];
            // Counts below ten get a leading zero, so 7 starts the text with 07.
            snprintf(acText, sizeof(acText), aiValues[0] < 10 ? "0%d/%d" : "%d/%d", aiValues[0], SLOT_COUNT);
            kText = BagAscii16(acText);
        } else {
            kText = BagAscii16(FormatNumberWithCommas(aiValues[i]));
        }
        KvUI_BitmapFontEventData* pkData = new KvUI_BitmapFontEventData();
        pkData->SetText(kText);
        KvUI_GFCManager::PostEventMessage(
            new KvUI_ControlEvent(BAG_EVENT_BITMAP_FONT, GCD(windowHandle, BAG_KIND_VALUE_TEXT, i), pkData), true);
    }
}

void RvInterfaceInventoryTask::ApplyTankLook()
{
    RvPlayerInfo* pkPlayer = BagPlayerInfo();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    // Without player data the button is disabled, just as when the flag is not set.
    SetButtonEnabled(0, 0, pkData && pkData->TestFlagSet256(TANK_FLAG_BIT));
}

void RvInterfaceInventoryTask::SetButtonEnabled(int32_t iRow, int32_t iIndex, bool bEnabled)
{
    KvUI_CtrlStateData* pkData = new KvUI_CtrlStateData();
    pkData->SetEnabled(bEnabled);
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(KvUI_CtrlStateEvent::TYPE, GCD(windowHandle, BAG_KIND_BUTTON, iRow, iIndex), pkData),
        true);
}

void RvInterfaceInventoryTask::SetButtonCaption(int32_t iIndex, int32_t iMessageId)
{
    KvUI_ButtonEventData* pkData = new KvUI_ButtonEventData();
    const GString kCaption = KvUI_Utf8ToBoundedText(GetMessage(iMessageId), 64);
    pkData->SetCaption(kCaption.GetBuffer());
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(BAG_EVENT_BUTTON, GCD(windowHandle, BAG_KIND_BUTTON, 1, iIndex), pkData), true);
}

// Expects freshly constructed views and leaves those of empty slots untouched. The first loop
// takes the items, the permitted commands and the cooldowns; the second adds the timing of the
// skill being executed.
void RvInterfaceInventoryTask::FillViews(BagIconView (&akViews)[SLOT_COUNT], const RvUnitStatus& kStatus)
{
    RvPlayerInfo* pkPlayer = BagPlayerInfo();
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const int32_t iBagCount = BagCount(kStatus);
    // In state 6 use, discard and split are all refused; the tests below can take a permission
    // away but not give it back.
    const bool bCanAct = kStatus.m_state != 6;
    // Found again in each pass. Move and MergeStacks run before the pass of their frame, so they
    // work with the slot found by the previous one.
    skillInUseSlot = -1;
    for (const auto& kEntry : kStatus.m_items) {
        const int32_t iSlot = kEntry.first;
        if (iSlot < 0 || iSlot >= SLOT_COUNT)
            continue;
        const RvItemRecord& kItem = kEntry.second;
        BagIconView& kView = akViews[iSlot];
        kView.itemId = static_cast<int32_t>(kItem.m_itemId);
        kView.serial = kItem.m_objectId;
        kView.count = kItem.m_count;
        kView.usable = kView.discardable = kView.splittable = bCanAct ? 1 : 0;
        kView.durability = kItem.m_durability;
        kView.durabilityLimit = static_cast<uint8_t>(kItem.m_valueA);
        kView.firstEnchantId = kItem.m_enchantIds[0];
        kView.secondEnchantId = kItem.m_enchantIds[1];
        // An item with a stack limit of 1 shows no number; SendIcon then passes -1 in place of the
        // count.
        if (kItem.m_itemData && BagStackLimit(*kItem.m_itemData) == 1)
            kView.stackable = 0;
        // A split needs room for the new stack and at least two pieces, so it is refused from 50
        // used slots on and for a count of 1.
        if (iBagCount > 49 || kItem.m_count < 2)
            kView.splittable = 0;
        int32_t iSkill = 0;
        if (const RvItemDataRecord* pkItemData = kItem.m_itemData) {
            const uint32_t uiFlags = RvRecordValue<uint32_t>(*pkItemData, RvItemField::FLAG_WORD);
            if (!(uiFlags & RvItemField::FLAG_DISCARDABLE))
                kView.discardable = 0;
            const uint8_t ucKind = BagDataByte(*pkItemData, RvItemField::CATEGORY);
            // Category 0 is equipment: use kind 1 when not worn and 2 when worn, which selects the
            // caption of the use button. All such items share EQUIP_SKILL, so its cooldown appears
            // on each of them.
            if (ucKind == 0) {
                kView.usable &= kItem.m_kindUsable ? 1 : 0;
                if (kItem.m_equipped) {
                    kView.useKind = 2;
                    kView.wornMark = 1;
                    if (BagDataByte(*pkItemData, RvItemField::SUB_KIND) == RvItemSlots::SUB_KIND_WORN)
                        kView.splittable = 0;
                } else {
                    kView.useKind = 1;
                }
                iSkill = EQUIP_SKILL;
            } else if (ucKind == 1) {
                kView.usable &= kItem.m_usable ? 1 : 0;
                kView.useKind = 0;
                iSkill = RvRecordValue<int32_t>(*pkItemData, RvItemField::LINKED_SKILL);
                // The object id singles out the very item being used, not another stack of the
                // same kind. While its skill runs, in any action state except 0 and 5, it can be
                // neither split nor discarded, and its slot is kept out of merges.
                if (kStatus.m_actionState != 0 && kStatus.m_actionState != 5 && kStatus.m_skillId == iSkill &&
                    kStatus.m_actionItemId == kItem.m_objectId) {
                    kView.splittable = 0;
                    kView.discardable = 0;
                    skillInUseSlot = iSlot;
                }
            } else {
                // Items of any other category cannot be used; UpdateButtons switches the use
                // button off for this kind.
                kView.useKind = 3;
            }
        }
        if (iSkill != 0 && pkData) {
            // If the player has no entry for the skill, the usable value found so far stands and
            // no cooldown is set.
            const auto kState = pkData->m_skills.find(static_cast<uint32_t>(iSkill));
            if (kState != pkData->m_skills.end()) {
                kView.usable &= kState->second.m_usable ? 1 : 0;
                kView.cooldownEnd = kState->second.m_cooldownEnd;
                kView.cooldownStart = static_cast<int32_t>(kState->second.m_lastUseTick);
            }
        }
    }
    const RvGameInfoTask* pkInfo = RvItemSlots::GameInfo();
    // Marks each item linked to the current skill, not just the one in use, so equal stacks show
    // the same progress.
    for (BagIconView& kView : akViews) {
        if (kView.itemId == 0 || !pkInfo)
            continue;
        const RvItemDataRecord* pkItemData = pkInfo->GetItemData(kView.itemId);
        if (!pkItemData || RvRecordValue<int32_t>(*pkItemData, RvItemField::LINKED_SKILL) != kStatus.m_skillId)
            continue;
        if (kStatus.m_actionState == 1) {
            kView.actionEnd = kStatus.m_skillCastTime;
            kView.actionStart = kStatus.m_skillStartTime;
        } else if (kStatus.m_actionState == 2) {
            // SendIcon treats an end of exactly 0 as a case of its own and sets overlay type 3
            // without timer values.
            kView.actionEnd = 0.0f;
        }
    }
}

void RvInterfaceInventoryTask::UpdateButtons(const BagIconView (&akViews)[SLOT_COUNT])
{
    // BagViewPass has already checked this value: it is -1 or the index of an occupied slot. With
    // -1 the four buttons below are switched off.
    const int32_t s = selectedSlot;
    uint8_t ucCaption = 0;
    uint8_t ucUse = 0;
    uint8_t ucDiscard = 0;
    uint8_t ucSplit = 0;
    uint8_t ucDetail = 0;
    if (s >= 0) {
        const BagIconView& kView = akViews[s];
        ucDetail = 1;
        ucCaption = kView.useKind == 1 ? 1 : kView.useKind == 2 ? 2 : 0;
        ucUse = kView.useKind == 3 ? 0 : kView.usable;
        ucDiscard = kView.discardable;
        ucSplit = kView.splittable;
    }
    if (ucCaption != shownUseCaption) {
        shownUseCaption = ucCaption;
        // The caption texts have consecutive message ids: 112 by default, 113 for equipment that
        // can be put on, 114 for worn equipment.
        SetButtonCaption(0, 112 + ucCaption);
    }
    // Joins the remembered state of a button with the state it should have now. The pointer lets
    // the loop write the new state back to the right member.
    struct Shown
    {
        uint8_t* pucShown;
        uint8_t ucNow;
        int32_t iButton;
    };
    // Merge (button 1) and close (button 5) are not in this table, because they do not depend on
    // the selected item.
    const Shown akButtons[4] = {{&shownUseEnabled, ucUse, 0},
                                {&shownSplitEnabled, ucSplit, 2},
                                {&shownDiscardEnabled, ucDiscard, 3},
                                {&shownDetailEnabled, ucDetail, 4}};
    for (const Shown& kButton : akButtons) {
        if (*kButton.pucShown == kButton.ucNow)
            continue;
        *kButton.pucShown = kButton.ucNow;
        SetButtonEnabled(1, kButton.iButton, kButton.ucNow != 0);
        // A split that can no longer be made closes its keypad.
        if (kButton.iButton == 2 && !kButton.ucNow && busy && s >= 0 && keypadSlot == s) {
            // Applies only while the keypad's own slot is still selected; choosing another slot
            // that cannot be split leaves the keypad open.
            BagPostProc(new RvTaskMessage(BAG_END_PROCESS, RV_TASK_TYPE_INTERFACE_CALCULATOR, 0));
            busy = false;
            keypadSlot = -1;
        }
    }
}

void RvInterfaceInventoryTask::SendIcon(int iSlot, const BagIconView& kView, const RvUnitStatus& kStatus)
{
    KvUI_IconEventData* pkData = new KvUI_IconEventData();
    if (kView.itemId != 0) {
        const RvGameInfoTask* pkInfo = RvItemSlots::GameInfo();
        const RvCItemDataRecord* pkClient = pkInfo ? pkInfo->GetCItemData(kView.itemId) : nullptr;
        // A missing client record gives the replacement icon, while a record with icon 0 gives no
        // image at all.
        const int32_t iIcon = pkClient ? pkClient->Get<uint16_t>(RvTextField::CITEM_ICON) : MISSING_ICON;
        if (iIcon != 0) {
            GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(iIcon);
            pkData->SetImage(pkImage);
            // Gives back the reference from the lookup, so the event data has to hold its own; the
            // balloon text below is handled in the same way.
            if (pkImage)
                pkImage->Release();
        }
        const auto kItem = kStatus.m_items.find(iSlot);
        std::string kTooltip;
        // The tooltip is built from the live item, which holds more detail than the view. If the
        // text cannot be built, the icon is sent without a balloon.
        if (kItem != kStatus.m_items.end() && RvCoomon::BuildItemInstanceTooltip(kItem->second, kTooltip, 0)) {
            const GString kWide = KvUI_Utf8ToBoundedText(kTooltip.c_str(), KvUI_IconEventData::BALLOON_UNITS);
            if (GFormattedString* pkBalloon = CreateGTMLText(kWide.GetBuffer())) {
                pkData->SetBalloonHelp(pkBalloon);
                pkBalloon->Release();
            }
        }
        pkData->SetDragEnable(1);
        pkData->SetClickEnable(1);
        pkData->SetSelectable(1);
        pkData->SetSelected(kView.selected);
        pkData->SetNumber(kView.stackable ? kView.count : -1);
        pkData->SetText(kView.wornMark ? u"E" : u"");
        // A first choice, 0 for usable and 1 for not; the skill timing below may replace it with 2
        // or 3.
        pkData->SetOverlayType(kView.usable ? 0 : 1);
        const RvGameSystem* pkClock = RvGameSystem::Find();
        const float fNow = pkClock ? pkClock->GetServerTime() : 0.0f;
        // Clears both timers first, so that a finished action or cooldown does not leave old
        // values on the icon.
        pkData->SetOverlayValues(-1.0f, -1.0f);
        pkData->SetSecondOverlay(-1.0f, -1.0f);
        // The skill being executed comes before the cooldown. An end of 0 gives overlay 3, a
        // positive end gives 2 until it is reached and 3 from then on, and the cooldown is looked
        // at only if the action end is negative.
        if (kView.actionEnd == 0.0f) {
            pkData->SetOverlayType(3);
        } else if (kView.actionEnd > 0.0f) {
            pkData->SetOverlayType(fNow < kView.actionEnd ? 2 : 3);
            const float fStart = static_cast<float>(kView.actionStart);
            pkData->SetOverlayValues(kView.actionEnd - fStart, fNow - fStart);
        } else if (kView.cooldownEnd > 0.0f) {
            const float fStart = static_cast<float>(kView.cooldownStart);
            pkData->SetSecondOverlay(kView.cooldownEnd - fStart, fNow - fStart);
        }
    } else {
        RvItemSlots::SetEmptySlotIcon(*pkData, true, false);
    }
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(BAG_EVENT_ICON, GCD(windowHandle, BAG_KIND_CELL, 0, iSlot), pkData), true);
}

// Brings the window in line with the player's status. The order matters: the views are filled
// first, then the selection is marked in them, then buttons and icons are derived from them, and a
// pending opening comes last.
void RvInterfaceInventoryTask::BagViewPass()
{
    RvPlayerInfo* pkPlayer = BagPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    // Leaves openPending and refreshLook as they are, so both are still carried out once status
    // and window exist.
    if (!pkStatus || !windowHandle)
        return;
    UpdateTexts(*pkStatus);
    if (refreshLook) {
        ApplyTankLook();
        refreshLook = false;
    }
    BagIconView akViews[SLOT_COUNT];
    FillViews(akViews, *pkStatus);
    // The selection is dropped when its slot has become empty. The mark is set before the
    // comparison below, so a changed selection resends both the old and the new icon.
    if (selectedSlot >= 0 && selectedSlot < SLOT_COUNT && akViews[selectedSlot].itemId != 0)
        akViews[selectedSlot].selected = 1;
    else
        selectedSlot = -1;
    UpdateButtons(akViews);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!akViews[i].DiffersForIcon(slotCache[i]))
            continue;
        slotCache[i] = akViews[i];
        SendIcon(i, akViews[i], *pkStatus);
    }
    // Comes after the loop, so the icons have been sent by the time the window is restored.
    if (openPending) {
        openPending = false;
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
            pkWindow->OnRestore(nullptr, nullptr);
        ApplyTankLook();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Messages and commands

bool RvInterfaceInventoryTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage404::CODE:
        // Only noted here; the next view pass sets the button, when the window handle has been
        // renewed.
        refreshLook = true;
        break;
    case RV_TMES_INVENTORY_AGAIN:
        if (pkMessage->GetParam1() == 0)
            Toggle();
        break;
    case RV_TMES_INVENTORY_BUTTON:
        // While a keypad or question is open, all buttons of the window are ignored.
        if (!busy)
            OnButton(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case BAG_REPLY_DISCARD:
        OnDiscardReply(*pkMessage);
        break;
    case BAG_REPLY_SPLIT:
        OnSplitReply(pkMessage->GetParam1(), pkMessage->GetParam2() != 0);
        break;
    case RvTaskMessage956::CODE:
        if (const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            OnIconEvent(*pkEvent);
        break;
    case RV_TMES_INVENTORY_RESELECT:
        if (selectedSlot >= 0)
            ReselectIcon();
        break;
    default:
        break;
    }
    return true;
}

// Asks the icon control itself and not the cache, so a selection the control has lost in the
// meantime is noticed. Slots outside the bag, including -1, count as not selected.
bool RvInterfaceInventoryTask::IsSlotIconSelected(int32_t iSlot) const
{
    if (iSlot < 0 || iSlot >= SLOT_COUNT)
        return false;
    const KvUI_IconCtrl* pkIcon =
        KvUI_Cast<KvUI_IconCtrl>(KvUI_GFCManager::GetControlByGCD(GCD(windowHandle, BAG_KIND_CELL, 0, iSlot)));
    return pkIcon && pkIcon->Selectable().IsSelected();
}

void RvInterfaceInventoryTask::DeselectAll()
{
    selectedSlot = -1;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // The cache is cleared along with the icons; otherwise the next pass would find a
        // difference and send the previously selected icon once more.
        slotCache[i].selected = 0;
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        pkData->SetSelected(0);
        KvUI_GFCManager::PostEventMessage(
            new KvUI_ControlEvent(BAG_EVENT_ICON, GCD(windowHandle, BAG_KIND_CELL, 0, i), pkData), true);
    }
}

// Sets the mark directly on the icon. The cache already holds this slot as selected, so the view
// pass would see no difference and would not restore a mark the control had lost.
void RvInterfaceInventoryTask::ReselectIcon()
{
    if (selectedSlot < 0 || selectedSlot >= SLOT_COUNT)
        return;
    KvUI_IconEventData* pkData = new KvUI_IconEventData();
    pkData->SetSelected(1);
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(BAG_EVENT_ICON, GCD(windowHandle, BAG_KIND_CELL, 0, selectedSlot), pkData), true);
}

void RvInterfaceInventoryTask::OnButton(int32_t iIndex, int32_t iRow)
{
    // Row 0 opens or closes other windows and needs no selected item.
    if (iRow == 0) {
        const int32_t aiActions[4] = {ACTION_TANK, ACTION_KEY_ITEMS, ACTION_MAP_LIST, ACTION_CHARACTER_DETAIL};
        if (iIndex >= 0 && iIndex < 4)
            pendingAction = aiActions[iIndex];
        return;
    }
    if (iRow != 1)
        return;
    // These four commands work on the selected item. If its icon no longer shows as selected, the
    // selection is cleared and nothing is run.
    if (iIndex == 0 || iIndex == 2 || iIndex == 3 || iIndex == 4) {
        if (!IsSlotIconSelected(selectedSlot)) {
            DeselectAll();
            return;
        }
    }
    switch (iIndex) {
    case 0:
        // There is room for one pending action, so a later input before the next Update replaces
        // this one.
        pendingAction = ACTION_USE;
        actionSlot = selectedSlot;
        actionParameter = -1;
        break;
    case 1:
        pendingAction = ACTION_MERGE;
        break;
    case 2:
        // Needs no action slot, as RunAction splits the slot that is selected when it runs.
        pendingAction = ACTION_SPLIT;
        break;
    case 3:
        pendingAction = ACTION_DISCARD;
        actionSlot = selectedSlot;
        break;
    case 4:
        pendingAction = ACTION_ITEM_DETAIL;
        actionSlot = selectedSlot;
        break;
    case 5:
        Toggle();
        break;
    default:
        break;
    }
}

void RvInterfaceInventoryTask::OnIconEvent(const RvTaskMessage956& kEvent)
{
    const int32_t iSlot = kEvent.GetSourceWord(5);
    // A click with button 1 opens the item detail without changing the selection, and does so even
    // while busy.
    if (kEvent.GetButton() == 1) {
        if (kEvent.GetAction() == KvUI_IconCtrl::ACTION_CLICK) {
            pendingAction = ACTION_ITEM_DETAIL;
            actionSlot = iSlot;
        }
        return;
    }
    if (kEvent.GetButton() != 0)
        return;
    switch (kEvent.GetAction()) {
    case KvUI_IconCtrl::ACTION_PRESS:
        // The first press on an item selects it, and selectPending keeps the click that ends this
        // press from using it. With slot 5 selected, pressing slot 3 selects 3 and its click is
        // ignored; the next press on 3 clears the flag, and the click after it uses the item.
        if (iSlot != selectedSlot) {
            selectPending = true;
            pendingAction = ACTION_SELECT;
            actionSlot = iSlot;
        } else {
            selectPending = false;
        }
        break;
    case KvUI_IconCtrl::ACTION_CLICK:
        if (!busy && !selectPending && iSlot == selectedSlot) {
            pendingAction = ACTION_USE;
            actionSlot = iSlot;
            actionParameter = -1;
        }
        break;
    case KvUI_IconCtrl::ACTION_DROP: {
        if (busy)
            break;
        const int32_t iKind = kEvent.GetTargetKind();
        // A drop on an icon (kind 1) carries its window in another field than the other kinds do.
        const int32_t iTargetWindow =
            iKind == 1 ? kEvent.GetTargetIconWindowHandle() : static_cast<int32_t>(kEvent.GetTargetWindowHandle());
        const int32_t iTargetId = RvUI_InterfaceManager::GetWindowIdOfHandle(iTargetWindow);
        if (iKind == 1 || iKind == 2) {
            if (iKind == 1 && iTargetId == WINDOW_ID) {
                // A drop on another cell of the bag is a move; the index of the target icon
                // becomes the target slot.
                pendingAction = ACTION_MOVE;
                actionSlot = iSlot;
                actionParameter = kEvent.GetTargetIconMainIndex();
                actionSourceWindow = kEvent.GetSourceWord(0);
                actionTargetWindow = iTargetWindow;
            } else if (iTargetId == BAG_WINDOW_CHARACTER_DETAIL) {
                pendingAction = ACTION_USE;
                actionSlot = iSlot;
                // On the character window an icon gives its index and the rest of the window gives
                // -2, which Use refuses for consumable items.
                actionParameter = iKind == 1 ? kEvent.GetTargetIconMainIndex() : -2;
            } else if (iTargetId == BAG_WINDOW_TRADE_FIRST || iTargetId == BAG_WINDOW_TRADE_SECOND) {
                // Sent at once and not as a pending action, because it changes nothing in the bag.
                PostTradeEntry(iTargetId == BAG_WINDOW_TRADE_FIRST ? RV_TMES_TRADE_SELL_ENTRY_ITEM
                                                                   : RV_TMES_TRADE_BUY_ENTRY_ITEM,
                               iSlot);
            }
        } else if (iKind == 3 && iSlot >= 0 && iSlot < SLOT_COUNT && slotCache[iSlot].discardable) {
            // Kind 3 leads to the discard question, provided the cached view allows discarding;
            // the question itself checks the item's record again.
            pendingAction = ACTION_DISCARD;
            actionSlot = iSlot;
        }
        break;
    }
    default:
        break;
    }
}

void RvInterfaceInventoryTask::PostTradeEntry(uint32_t uiCode, int32_t iSlot)
{
    RvPlayerInfo* pkPlayer = BagPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const auto kAt = pkStatus ? pkStatus->m_items.find(iSlot) : std::map<int32_t, RvItemRecord>::const_iterator();
    // The status test has to come first: without a status kAt is a default iterator that must not
    // be compared with end().
    if (!pkStatus || kAt == pkStatus->m_items.end())
        return;
    const RvItemRecord& kItem = kAt->second;
    RvTradeEntryItemMessage* pkEntry = new RvTradeEntryItemMessage(
        uiCode, static_cast<int32_t>(kItem.m_itemId), kItem.m_durability, static_cast<uint8_t>(kItem.m_valueA));
    // Enchantments and modifiers are copied as well, so the trade entry describes this very item
    // and not just its kind.
    for (int i = 0; i < 2; ++i)
        pkEntry->SetEnchantId(i, static_cast<uint16_t>(kItem.m_enchantIds[i]));
    for (int i = 0; i < 5; ++i)
        pkEntry->SetModificationId(i, kItem.m_modifiers[i]);
    BagPostAll(pkEntry);
}

void RvInterfaceInventoryTask::RunAction()
{
    const int32_t iAction = pendingAction;
    // Cleared before the action runs, so each command is carried out once.
    pendingAction = ACTION_NONE;
    switch (iAction) {
    case ACTION_MERGE:
        MergeStacks();
        break;
    case ACTION_SPLIT:
        // busy is set only if the keypad was really requested; otherwise no reply would come to
        // clear it and the window would stay blocked.
        if (OpenSplitKeypad(selectedSlot)) {
            busy = true;
            keypadSlot = splitSlot = selectedSlot;
        }
        break;
    case ACTION_DISCARD:
        // Selects the item in question, so that a refusal puts the mark back on the right icon.
        if (actionSlot >= 0)
            selectedSlot = actionSlot;
        if (OpenDiscardConfirmation(actionSlot))
            busy = true;
        break;
    case ACTION_USE:
        Use(actionSlot, actionParameter);
        break;
    case ACTION_SELECT:
        selectedSlot = actionSlot;
        break;
    case ACTION_MOVE:
        Move(actionSlot, actionParameter);
        break;
    case ACTION_KEY_ITEMS:
        // A running list gets a message and stays in charge of its own window; otherwise the
        // process manager is asked to start it. The map list below works the same way.
        if (BagTaskRuns(RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST))
            PostToTaskType(new RvTaskMessage(RV_TMES_PRECIOUS_LIST_WINDOW, 0, 0), RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST);
        else
            BagPostProc(new RvProcRequestMessage(RV_INTERFACE_PRECIOUS_LIST, 0, 0, 0, 0));
        break;
    case ACTION_MAP_LIST:
        if (BagTaskRuns(RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST))
            PostToTaskType(new RvTaskMessage(RV_TMES_ZONE_FLAG_LIST_BUTTON, 1, 0),
                           RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST);
        else
            BagPostProc(new RvProcRequestMessage(RV_INTERFACE_ZONE_FLAG_LIST, 0, 0, 0, 0));
        break;
    case ACTION_CHARACTER_DETAIL:
        // Here a running task is ended instead of being sent a message, so the button opens and
        // closes the window by turns. The tank button does the same.
        if (BagTaskRuns(RV_TASK_TYPE_INTERFACE_DETAIL_PC))
            BagPostProc(new RvTaskMessage(BAG_END_PROCESS, RV_TASK_TYPE_INTERFACE_DETAIL_PC, 0));
        else
            BagPostProc(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, 0));
        break;
    case ACTION_ITEM_DETAIL: {
        RvPlayerInfo* pkPlayer = BagPlayerInfo();
        // The detail window is given the unit and the slot, not the item, so the slot must lie
        // inside the bag.
        if (pkPlayer && actionSlot >= 0 && actionSlot < SLOT_COUNT)
            BagPostProc(
                new RvProcRequestMessage(RV_INTERFACE_ITEM_DETAIL, pkPlayer->GetPlayerUnitId(), actionSlot, 0, 0));
        break;
    }
    case ACTION_TANK:
        if (BagTaskRuns(RV_TASK_TYPE_INTERFACE_TANK))
            BagPostProc(new RvTaskMessage(BAG_END_PROCESS, RV_TASK_TYPE_INTERFACE_TANK, 0));
        else
            BagPostProc(new RvProcRequestMessage(RV_INTERFACE_TANK, 0, 0, 0, 0));
        break;
    default:
        break;
    }
}

// Checks the item again before it asks for its skill, because the press was judged by an earlier
// view. Every failed test ends the method without a message.
void RvInterfaceInventoryTask::Use(int32_t iSlot, int32_t iParameter)
{
    RvPlayerInfo* pkPlayer = BagPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvGameInfoTask* pkInfo = RvItemSlots::GameInfo();
    if (iSlot < 0 || iSlot >= SLOT_COUNT || !pkStatus || !pkData || !pkInfo)
        return;
    // The item id comes from the last view that was shown, the record below from the live bag;
    // both must exist for the use to go on.
    const int32_t iItemId = slotCache[iSlot].itemId;
    const RvItemDataRecord* pkItemData = pkInfo->GetItemData(iItemId);
    const auto kAt = pkStatus->m_items.find(iSlot);
    if (!pkItemData || !pkInfo->GetCItemData(iItemId) || kAt == pkStatus->m_items.end())
        return;
    const RvItemRecord& kItem = kAt->second;
    const uint8_t ucKind = BagDataByte(*pkItemData, RvItemField::CATEGORY);
    int32_t iSkill = 0;
    if (ucKind == 0) {
        if (!kItem.m_kindUsable)
            return;
        iSkill = EQUIP_SKILL;
    } else if (ucKind == 1) {
        // A parameter of -2 means a drop on the character window beside its icons, which is
        // accepted for equipment but not for consumables.
        if (iParameter == -2 || !kItem.m_usable)
            return;
        iSkill = RvRecordValue<int32_t>(*pkItemData, RvItemField::LINKED_SKILL);
    } else {
        return;
    }
    // The upper half carries the sign of the 64-bit id, so this rejects negative ids such as -1.
    if (RvItemSlots::High(kItem.m_objectId) < 0)
        return;
    // The same skill is not requested again while it is in action state 1 or 3.
    if (iSkill == pkStatus->m_skillId && (pkStatus->m_actionState == 1 || pkStatus->m_actionState == 3))
        return;
    // Reads the present state of the skill, which may have changed since the button or icon was
    // last updated.
    if (!pkData->m_skills[static_cast<uint32_t>(iSkill)].m_usable)
        return;
    if (ucKind == 0)
        BagPostAll(
            new RvTaskMessage92(iSkill, RvItemSlots::Low(kItem.m_objectId), RvItemSlots::High(kItem.m_objectId)));
    else
        BagPostAll(new RvUseItemMessage(iSkill, RvItemSlots::Low(kItem.m_objectId), RvItemSlots::High(kItem.m_objectId),
                                        1, -1, -1));
}

// Changes the player's bag directly and posts no message; the next view pass finds the differing
// slots and redraws them.
void RvInterfaceInventoryTask::Move(int32_t iSource, int32_t iTarget)
{
    RvPlayerInfo* pkPlayer = BagPlayerInfo();
    RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus || iSource < 0 || iTarget < 0 || iSource >= SLOT_COUNT || iTarget >= SLOT_COUNT || iSource == iTarget)
        return;
    std::map<int32_t, RvItemRecord>& kBag = pkStatus->m_items;
    const auto kSource = kBag.find(iSource);
    if (kSource == kBag.end())
        return;
    const auto kTarget = kBag.find(iTarget);
    bool bMerge = false;
    if (kTarget != kBag.end()) {
        const RvItemRecord& s = kSource->second;
        const RvItemRecord& t = kTarget->second;
        // Stacks join only if the item is the same, the target has room, neither is of the worn
        // kind and neither is in use by a running skill. With a limit of 20, a target of 15 can
        // take more, while one of 20 fails the test and changes places with the source.
        bMerge = s.m_itemId == t.m_itemId && t.m_itemData && t.m_count < BagStackLimit(*t.m_itemData) &&
                 !RvItemSlots::IsWornKind(s) && !RvItemSlots::IsWornKind(t) && iSource != skillInUseSlot &&
                 iTarget != skillInUseSlot;
    }
    if (bMerge)
        RvItemSlots::MergeInto(kBag, iTarget, iSource, BagStackLimit(*kTarget->second.m_itemData));
    else
        RvItemSlots::MoveOrSwap(kBag, iSource, iTarget);
}

void RvInterfaceInventoryTask::MergeStacks()
{
    RvPlayerInfo* pkPlayer = BagPlayerInfo();
    RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return;
    // The slot of the item in use is handed over so that gathering can treat it separately; it is
    // -1 when there is none.
    RvItemSlots::GatherStacks(pkStatus->m_items, skillInUseSlot);
}

bool RvInterfaceInventoryTask::OpenSplitKeypad(int32_t iSlot)
{
    RvPlayerInfo* pkPlayer = BagPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvGameInfoTask* pkInfo = RvItemSlots::GameInfo();
    // The quick tests use the values shown last: a full bag or a single piece is refused before
    // the live item is looked up.
    if (iSlot < 0 || iSlot >= SLOT_COUNT || shownCount >= SLOT_COUNT || slotCache[iSlot].count <= 1 || !pkStatus ||
        !pkInfo)
        return false;
    const auto kAt = pkStatus->m_items.find(iSlot);
    if (kAt == pkStatus->m_items.end() || !kAt->second.m_itemData || RvItemSlots::IsWornKind(kAt->second))
        return false;
    const int32_t iItemId = static_cast<int32_t>(kAt->second.m_itemId);
    const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItemId);
    if (!pkClient || !pkInfo->GetItemData(iItemId))
        return false;
    const int32_t iCount = kAt->second.m_count;
    // At least one piece stays in the old slot: a stack of 10 allows a split of up to 9.
    splitLimit = iCount - 1;
    const std::string kName = BagItemName(*pkClient);
    const std::string kText = RvCoomon::FormatDataText(GetMessage(RvItemSlots::TEXT_SPLIT), {kName}, 127);
    BagPostProc(RvItemSlots::SplitRequest(iCount, kText, kName, *pkClient, BAG_REPLY_SPLIT, windowHandle));
    return true;
}

void RvInterfaceInventoryTask::OnSplitReply(int32_t iAmount, bool bConfirmed)
{
    if (bConfirmed) {
        const uint16_t usAmount = static_cast<uint16_t>(iAmount);
        RvPlayerInfo* pkPlayer = BagPlayerInfo();
        const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
        bool bFree = false;
        // Looks for a free slot again, since the bag may have filled up while the keypad was open.
        for (int i = 0; pkStatus && i < SLOT_COUNT && !bFree; ++i)
            bFree = pkStatus->m_items.find(i) == pkStatus->m_items.end();
        // Refuses an amount of zero, one above the limit noted at opening, a full bag and a
        // missing slot; the keypad is closed all the same.
        if (usAmount != 0 && usAmount <= splitLimit && bFree && splitSlot >= 0) {
            RvTaskMessage190* pkSplit = new RvTaskMessage190(-1);
            pkSplit->SetItemCount(splitSlot, usAmount);
            BagPostAll(pkSplit);
        }
    } else {
        // On cancel the item gets its selection mark back, so the buttons can be used on it again.
        ReselectIcon();
    }
    // Runs for both answers. Without clearing busy the buttons, uses and drops would stay blocked.
    BagPostProc(new RvTaskMessage(BAG_END_PROCESS, RV_TASK_TYPE_INTERFACE_CALCULATOR, 0));
    busy = false;
    keypadSlot = -1;
    splitSlot = -1;
}

bool RvInterfaceInventoryTask::OpenDiscardConfirmation(int32_t iSlot)
{
    const RvGameInfoTask* pkInfo = RvItemSlots::GameInfo();
    if (iSlot < 0 || iSlot >= SLOT_COUNT || !pkInfo)
        return false;
    const int32_t iItemId = slotCache[iSlot].itemId;
    const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItemId);
    const RvItemDataRecord* pkItemData = pkInfo->GetItemData(iItemId);
    // The item's record decides here, independently of the cached flag that enabled the button.
    if (!pkClient || !pkItemData || !RvItemSlots::IsDiscardable(*pkItemData))
        return false;
    // Slot and serial are both kept: the serial is compared with the one in the reply, the slot
    // tells which entry to remove.
    discardSlot = iSlot;
    discardItem = slotCache[iSlot].serial;
    const std::string kText =
        RvCoomon::FormatDataText(GetMessage(RvItemSlots::TEXT_DISCARD), {BagItemName(*pkClient)}, 383);
    // An item with a stack limit of 1 passes -1, so the question gets no count for it.
    const int32_t iCount = BagStackLimit(*pkItemData) > 1 ? slotCache[iSlot].count : -1;
    // The serial travels with the question in two halves and comes back in the answer, where they
    // are joined again.
    BagPostProc(RvItemSlots::DiscardRequest(iCount, kText, *pkClient, BAG_REPLY_DISCARD, windowHandle,
                                            RvItemSlots::Low(discardItem), RvItemSlots::High(discardItem)));
    return true;
}

void RvInterfaceInventoryTask::OnDiscardReply(const RvTaskMessage& kReply)
{
    const RvDialogAnswerMessage* pkAnswer = dynamic_cast<const RvDialogAnswerMessage*>(&kReply);
    // A reply of another type gives -1, which the tests below reject.
    const int64_t llSerial = pkAnswer ? RvJoinHalves(pkAnswer->passValue1, pkAnswer->passValue2) : -1;
    // A first parameter of 0 is the confirmation; any other value puts the selection mark back.
    if (kReply.GetParam1() == 0) {
        // Only the answer for the item last asked about counts; one that carries another serial
        // discards nothing.
        if (pkAnswer && llSerial == discardItem && llSerial >= 0) {
            BagPostAll(new RvTaskMessage189(RvItemSlots::Low(llSerial), RvItemSlots::High(llSerial)));
            RvPlayerInfo* pkPlayer = BagPlayerInfo();
            // Takes the item out of the local bag at once, so the next view pass shows the slot as
            // empty.
            if (RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr)
                pkStatus->m_items.erase(discardSlot);
        }
    } else {
        ReselectIcon();
    }
    // Forgets the item in every case, so a second answer with the same serial no longer matches.
    discardSlot = -1;
    discardItem = -1;
    BagPostProc(new RvTaskMessage(BAG_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO, 0));
    busy = false;
}
