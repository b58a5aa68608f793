/*
 * Shows a book of devils, marks the ones the player has registered and displays their details with
 * a rendered model. BuildEntries compares the book table with the player's flags and makes one
 * entry per base devil plus a list of its registered variants; SortEntries orders them and
 * PushList hands the rows to the window. Window controls arrive as messages and go through
 * OnControl, which sorts, steps or opens the detail page. The current record has to be set before
 * ShowDetail, LoadModel or PlayMotion, as the shown stats and the motion depend on it. The model
 * is drawn into the viewer's own texture, which the window displays.
 */
#include "client/tasks/RvInterfaceDevilBookTask.h"
#include "client/tasks/RvInterfaceTaskCommon.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvCraftingTables.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvStatCalc.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/graphics/KvInputState.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderedTexture.h"

#include <algorithm>
#include <cstring>
#include <memory>

RV_INTERFACE_TASK(RvInterfaceDevilBookTask);

namespace {
constexpr int BOOK_LOG = 12;
// Resistance rows: the parameter of the value and the parameter of the text code.
constexpr int BOOK_RESISTANCE_VALUE[23] = {0,  0,  28, 29, 30, 31, 32, 33, 34, 35, 36, 38,
                                           37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};
// Both tables share the row index and must be changed together: row 2 takes its value from
// parameter 28 and its text code from parameter 51.
constexpr int BOOK_RESISTANCE_CODE[23] = {72, 73, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61,
                                          60, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
constexpr int BOOK_PARAMETERS[16] = {6, 7, 0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 19, 20, 21};

const RvGameInfoTask* BookGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

RvPlayerData* BookPlayerData()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

// Cuts to N - 1 bytes so that the terminator fits: a buffer of 40 takes at most 39 bytes of text.
// The cut falls between UTF-8 characters, so none is left half written.
template <size_t N> void BookCopy(char (&acOut)[N], std::string_view kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, N - 1);
    std::memcpy(acOut, kCut.data(), kCut.size());
    acOut[kCut.size()] = '\0';
}

// The view points into the record and is not a copy, so it must not outlive the table.
std::string_view BookDevilName(const RvDevilDataRecord& kDevil)
{
    const std::string_view kName = kDevil.TextAt(RvDevilField::NAME);
    return kName.substr(0, std::min(kName.size(), RvDevilField::NAME_SIZE));
}

int32_t BookLncClass(int16_t sLnc)
{
    // Both limits belong to the outer classes: -5000 gives 0, -4999 to 4999 give 1, and 5000 gives
    // 2.
    return sLnc <= -5000 ? 0 : sLnc >= 5000 ? 2 : 1;
}

int16_t BookParameter(const RvDevilDataRecord& kDevil, int iIndex)
{
    // The parameters are 16-bit values in a row, so index 28 lies 56 bytes after the start.
    return kDevil.Get<int16_t>(RvDevilField::BASE_PARAMS + 2 * static_cast<size_t>(iIndex));
}

// An owned entry of the devil: false when its DevilData or CModelData2 record is missing.
bool BookFillOwned(DevilBookEntry& kEntry, int32_t iBaseDevil, int32_t iBookNumber)
{
    const RvGameInfoTask* pkInfo = BookGameInfo();
    const RvDevilDataTable* pkTable = pkInfo ? pkInfo->GetDevilTable() : nullptr;
    const RvDevilDataRecord* pkDevil = pkTable ? pkTable->Find(iBaseDevil) : nullptr;
    const RvCModelDataRecord* pkModel =
        pkDevil ? pkInfo->GetCModelData2(pkDevil->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
    // This one test covers a missing table, devil or model, as each lookup gives null when the one
    // before it did. The entry is not written before this point, so a failure leaves it as it was.
    if (!pkModel) {
        NiLogMessage(BOOK_LOG, "RvInterfaceDevilBookTask> no DevilData or CModelData2 for devil %d\n", iBaseDevil);
        return false;
    }
    kEntry = DevilBookEntry();
    kEntry.owned = 1;
    kEntry.baseDevilId = iBaseDevil;
    kEntry.bookNumber = iBookNumber;
    kEntry.family = pkDevil->Get<uint8_t>(RvDevilField::FAMILY);
    kEntry.race = pkDevil->Get<uint8_t>(RvDevilField::RACE);
    DevilBookRow& kRow = kEntry.row;
    kRow.iconId = RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON);
    kRow.lncClass = BookLncClass(pkDevil->Get<int16_t>(RvDevilField::LNC));
    GetDevilFamilyText(kRow.familyText, sizeof(kRow.familyText), kEntry.family);
    std::string kRace;
    RvCoomon::GetItemTypeName(kEntry.race, kRace);
    BookCopy(kRow.raceText, kRace);
    BookCopy(kRow.name, BookDevilName(*pkDevil));
    kRow.level = pkDevil->Get<uint8_t>(RvDevilField::LEVEL);
    // A second copy of the name as a string, which SortEntries compares.
    kRow.nameString = kRow.name;
    return true;
}

} // namespace

RvInterfaceDevilBookTask::RvInterfaceDevilBookTask()
{
    SetStep(0);
    SetName("RvInterfaceDevilBookTask");
    SetTypeId(TYPE_ID);
    SetStep(100);
}

RvInterfaceDevilBookTask::~RvInterfaceDevilBookTask()
{
    SetStep(200);
    if (RvUI_Window_DevilBook* pkWindow = Window()) {
        // The window holds only a pointer to the viewer's texture, so it is taken away before the
        // model is released and the window closes.
        pkWindow->SetStageTexture(nullptr);
        viewer.ReleaseModel();
        pkWindow->Close(nullptr);
        SetStep(300);
    }
    windowHandle = 0;
    entries.clear();
    variants.clear();
    currentVariants.clear();
}

RvUI_Window_DevilBook* RvInterfaceDevilBookTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_DevilBook>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

// Only posts a request; the task lives on until the manager acts. The flag prevents a second
// request and makes Update and RecvMsg do nothing in the meantime.
void RvInterfaceDevilBookTask::EndSelf()
{
    if (ended)
        return;
    ended = true;
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceDevilBookTask::Initialize()
{
    SetStep(400);
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_DevilBook* pkWindow = Window();
    SetStep(410);
    if (!pkWindow) {
        EndSelf();
        return true;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    SetStep(420);
    currentRecord = 0;
    nextCheckTime = 0;
    selectedIndex = variantIndex = -1;
    modelShown = false;
    ownedCount = percentage = totalDevils = entryTotal = 0;
    sortSlot = 0;
    motion = 0;
    variants.clear();
    entries.clear();
    std::memset(flagSnapshot, 0, sizeof(flagSnapshot));
    SetStep(430);
    // Each sort slot starts with the key of its own number and the order flag 1.
    for (int n = 0; n < SORT_SLOTS; ++n) {
        sortKeys[n] = n;
        orderFlags[n] = 1;
    }
    SetStep(440);
    page = 0;
    pkWindow->SetPage(0);
    // The window gets an empty list first, so it shows no old rows if the stage or the entries
    // fail below.
    std::list<DevilBookRow> kEmpty;
    pkWindow->SetList(kEmpty, 0, 0, 0);
    pkWindow->ShowSortButtons(0, orderFlags);
    SetStep(450);
    if (!SetUpStage(*pkWindow)) {
        EndSelf();
        return true;
    }
    SetStep(460);
    if (!Rebuild()) {
        EndSelf();
        return true;
    }
    SetStep(500);
    return true;
}

bool RvInterfaceDevilBookTask::SetUpStage(RvUI_Window_DevilBook& kWindow)
{
    if (!viewer.Initialize(693, 417, 20000.0f, MakeTestDataPath("Map/Zone/Model/ui_box_0001.nif")))
        return false;
    NiRenderedTexture* pkRendered = viewer.GetRenderTexture();
    // The cast gives null if the renderer's data is not of the DirectX 9 kind; without a texture
    // the stage fails and Initialize ends the task.
    const NiDX9BaseTextureData* pkData =
        pkRendered ? dynamic_cast<const NiDX9BaseTextureData*>(pkRendered->GetRendererData()) : nullptr;
    stageTexture = pkData ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : nullptr;
    if (!stageTexture)
        return false;
    kWindow.SetStageTexture(stageTexture);
    return true;
}

// The order matters: PushList sends what BuildEntries has just made. When this gives false, both
// Initialize and Update end the task.
bool RvInterfaceDevilBookTask::Rebuild()
{
    RvUI_Window_DevilBook* pkWindow = Window();
    if (!BuildEntries() || !PushList() || !pkWindow)
        return false;
    pkWindow->ShowSortButtons(sortSlot, orderFlags);
    SetStep(470);
    return true;
}

bool RvInterfaceDevilBookTask::Update()
{
    SetStep(600);
    if (ended)
        return true;
    // Mouse input moves the camera only while a model is shown and the cursor is over it, so the
    // wheel does nothing to the model from elsewhere.
    if (modelShown && Window() && Window()->IsCursorOnStage())
        UpdateStageInput();
    RvGameSystem* pkSystem = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    // The time counts in milliseconds since the last sync. BuildEntries sets both the next check
    // time and the flag snapshot compared below.
    if (pkSystem && pkSystem->GetElapsedSinceSync() > nextCheckTime) {
        SetStep(610);
        if (!RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID))
            return false;
        const RvPlayerData* pkData = BookPlayerData();
        if (!pkData)
            return false;
        // Comparing the raw flag bytes finds any newly registered devil without walking the table;
        // the entries are rebuilt only when a byte differs.
        if (std::memcmp(flagSnapshot, pkData->m_devilBook, sizeof(flagSnapshot)) != 0 && !Rebuild())
            EndSelf();
    }
    SetStep(700);
    return true;
}

void RvInterfaceDevilBookTask::UpdateStageInput()
{
    const RvClientApplication* pkApplication = GetApplication();
    // Without an application the frame time is 0, so the viewer still gets its call but no time
    // passes for it.
    viewer.UpdateInput(pkApplication ? pkApplication->GetFrameTime() : 0.0f, GetMouseWheel() * 4, 1);
}

bool RvInterfaceDevilBookTask::RecvMsg(RvTaskMessage* pkMessage)
{
    SetStep(800);
    if (!pkMessage || ended)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_DRAW_OFFSCREEN:
        DrawStage(GetTaskTime());
        break;
    case RvTaskMessage956::CODE:
        // The window's close control arrives as an icon event; other icon events are ignored here.
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == RV_CLOSE_CONTROL_ACTION)
            EndSelf();
        break;
    case RvTaskMessage957::CODE:
        // The first parameter is the control's value and the second its kind; OnControl takes them
        // in that order.
        OnControl(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    default:
        break;
    }
    SetStep(900);
    return true;
}

void RvInterfaceDevilBookTask::DrawStage(float fTime)
{
    viewer.Draw(fTime);
}

void RvInterfaceDevilBookTask::OnControl(int32_t iValue, int32_t iKind)
{
    SetStep(1000);
    if (iKind >= 0 && iKind <= 7)
        SetStep(1010 + 10 * iKind);
    RvUI_Window_DevilBook* pkWindow = Window();
    switch (iKind) {
    case RvUI_Window_DevilBook::KIND_TITLE:
        if (iValue == 1)
            EndSelf();
        break;
    case RvUI_Window_DevilBook::KIND_LIST_BAR:
        if (iValue == 0)
            EndSelf();
        else if (iValue == 1)
            OpenDetail();
        break;
    case RvUI_Window_DevilBook::KIND_DETAIL_BAR:
        // On the detail bar 0 steps back, 2 steps forward and 1 returns to the list. Returning
        // clears modelShown, which stops the camera input.
        if (iValue == 0 || iValue == 2) {
            StepEntry(iValue == 0 ? -1 : 1);
        } else if (iValue == 1 && pkWindow) {
            page = 0;
            pkWindow->SetPage(0);
            modelShown = false;
        }
        break;
    case RvUI_Window_DevilBook::KIND_TAB:
        // The tabs count from 0, but page 0 is the list, so tab 0 is page 1 and tab 2 is page 3.
        if (iValue >= 0 && iValue <= 2)
            page = iValue + 1;
        break;
    case RvUI_Window_DevilBook::KIND_MOTION:
        if (iValue >= 0 && iValue < MOTION_BUTTONS) {
            // The motion is kept in a member so that LoadModel can start it again on the next
            // model.
            motion = MOTIONS[iValue];
            PlayMotion();
        } else if (iValue == RvUI_Window_DevilBook::CAMERA_RESET) {
            ResetCamera();
        }
        break;
    case RvUI_Window_DevilBook::KIND_SORT:
        if (iValue >= 0 && iValue < SORT_SLOTS)
            ChangeSort(iValue);
        break;
    case RvUI_Window_DevilBook::KIND_ROW:
        // The value is stored unchecked. IsEntryOwned and GetVariants test the range each time the
        // index is used.
        selectedIndex = iValue;
        break;
    case RvUI_Window_DevilBook::KIND_VARIANT:
        if (iValue == 0 || iValue == 1)
            StepVariant(iValue == 0 ? -1 : 1);
        break;
    default:
        break;
    }
    SetStep(1100);
}

void RvInterfaceDevilBookTask::ChangeSort(int32_t iSlot)
{
    SetStep(1400);
    sortSlot = iSlot;
    // Each slot keeps its own flag, and a press flips it before sorting. As all flags start at 1,
    // the first press on a slot sorts with 0 and the second with 1 again.
    orderFlags[iSlot] = orderFlags[iSlot] ? 0 : 1;
    SortEntries(sortKeys[iSlot], orderFlags[iSlot]);
    RvUI_Window_DevilBook* pkWindow = Window();
    if (!PushList() || !pkWindow) {
        EndSelf();
        return;
    }
    pkWindow->ShowSortButtons(iSlot, orderFlags);
    SetStep(1500);
}

// Opens only for a registered entry with at least one variant; a press on a blank row does
// nothing. The first variant is shown with motion 1, whatever was played before.
void RvInterfaceDevilBookTask::OpenDetail()
{
    RvUI_Window_DevilBook* pkWindow = Window();
    if (!pkWindow || !IsEntryOwned(selectedIndex) || !GetVariants(selectedIndex) || currentVariants.empty())
        return;
    // Must come before ShowDetail and LoadModel: the stats are read from this record, and
    // PlayMotion does nothing while it is 0.
    currentRecord = currentVariants.front().recordId;
    variantIndex = 0;
    motion = 1;
    page = 2;
    pkWindow->SetPage(2);
    ShowDetail(currentVariants.front().baseDevilId);
    LoadModel(currentRecord);
    modelShown = true;
}

void RvInterfaceDevilBookTask::StepEntry(int iStep)
{
    const int32_t iCount = static_cast<int32_t>(entries.size());
    int32_t iIndex = selectedIndex;
    // Looks for the next registered entry and wraps at both ends. With 5 entries of which 0 to 2
    // are registered, a step forward from 2 passes 3 and 4 and lands on 0. After one full round
    // the search stops, so it cannot run forever when nothing is registered.
    for (int32_t i = 0; i < iCount; ++i) {
        iIndex += iStep;
        if (iIndex < 0)
            iIndex = iCount - 1;
        else if (iIndex >= iCount)
            iIndex = 0;
        if (IsEntryOwned(iIndex)) {
            selectedIndex = iIndex;
            break;
        }
    }
    // With a single entry there is nowhere to step to, so the page stays as it is.
    if (!IsEntryOwned(selectedIndex) || !GetVariants(selectedIndex) || currentVariants.empty() || iCount <= 1)
        return;
    currentRecord = currentVariants.front().recordId;
    variantIndex = 0;
    ShowDetail(currentVariants.front().baseDevilId);
    LoadModel(currentRecord);
    modelShown = true;
}

void RvInterfaceDevilBookTask::StepVariant(int iStep)
{
    if (!GetVariants(selectedIndex) || currentVariants.size() < 2)
        return;
    const int32_t iCount = static_cast<int32_t>(currentVariants.size());
    // Adding the count keeps the sum from going negative, since the remainder in C++ takes the
    // sign of the left side. With 3 variants, a step back from 0 gives (0 - 1 + 3) % 3 = 2.
    variantIndex = ((variantIndex < 0 ? 0 : variantIndex) + iStep + iCount) % iCount;
    currentRecord = currentVariants[static_cast<size_t>(variantIndex)].recordId;
    // The base devil id is the same for all variants in the list; which variant's stats appear is
    // decided by currentRecord.
    ShowDetail(currentVariants.front().baseDevilId);
    modelShown = true;
}

bool RvInterfaceDevilBookTask::IsEntryOwned(int32_t iIndex) const
{
    if (iIndex < 0 || iIndex >= static_cast<int32_t>(entries.size()))
        return false;
    return entries[static_cast<size_t>(iIndex)].owned != 0;
}

bool RvInterfaceDevilBookTask::GetVariants(int32_t iIndex)
{
    if (iIndex < 0 || iIndex >= static_cast<int32_t>(entries.size()))
        return false;
    const auto kAt = variants.find(entries[static_cast<size_t>(iIndex)].baseDevilId);
    if (kAt == variants.end())
        return false;
    // This is a copy, so the detail page can go on using its variants after BuildEntries has
    // cleared the map.
    currentVariants = kAt->second;
    return true;
}

// Gives one entry per base devil, even if several book records share it. On success the entries
// are sorted, the totals set and the snapshot taken; without the game system nothing is touched
// and the old entries stay.
bool RvInterfaceDevilBookTask::BuildEntries()
{
    if (!Window())
        return false;
    RvGameSystem* pkSystem = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    if (!pkSystem)
        return true;
    const RvGameInfoTask* pkInfo = BookGameInfo();
    const RvPlayerData* pkData = BookPlayerData();
    const RvDevilBookDataTable* pkTable = pkInfo ? pkInfo->GetDevilBookTable() : nullptr;
    // Tested before anything is cleared, so a missing player or game data leaves the old entries
    // intact.
    if (!pkInfo || !pkData)
        return false;
    variants.clear();
    entries.clear();
    // Holds the base devils that already have an entry, blank or registered, so that none is
    // entered twice.
    std::map<int32_t, int32_t> kSeen;
    ownedCount = 0;
    percentage = 0;
    totalDevils = pkTable ? pkTable->GetDevilTotal() : 0;
    entryTotal = pkTable ? pkTable->GetEntryTotal() : 0;
    const int32_t iRecords = pkTable ? pkTable->GetCount() : 0;
    for (int32_t i = 0; i < iRecords; ++i) {
        const RvDevilBookDataRecord* pkRecord = pkTable->GetRecord(i);
        if (!pkRecord)
            continue;
        const int32_t iRecordId = pkRecord->Get<int32_t>(RvDevilBookField::ID);
        const int32_t iFlag = pkRecord->Get<int32_t>(RvDevilBookField::FLAG_INDEX);
        const int32_t iBase = pkRecord->Get<int32_t>(RvDevilBookField::BASE_DEVIL_ID);
        const int32_t iNumber = pkRecord->Get<uint16_t>(RvDevilBookField::BOOK_NUMBER);
        // Records that are not listed, or have no flag of their own, never reach the book.
        if (pkRecord->Get<uint8_t>(RvDevilBookField::LISTED) == 0 || iFlag == 0)
            continue;
        if (!pkData->TestIdFlag(static_cast<uint32_t>(iFlag))) {
            // An unregistered devil gets a blank row with icon -1, but only if its base has no
            // entry yet; a registered sibling found earlier keeps its row.
            if (kSeen.emplace(iBase, iFlag).second) {
                DevilBookEntry& kEntry = entries.emplace_back();
                kEntry.baseDevilId = iBase;
                kEntry.bookNumber = iNumber;
                kEntry.row.iconId = -1;
            }
            continue;
        }
        auto kVariants = variants.find(iBase);
        // The variant map has a base only once one of its flags is set, so this branch runs once
        // per registered devil and ownedCount counts base devils, not records.
        if (kVariants == variants.end()) {
            kVariants = variants.emplace(iBase, std::vector<DevilBookVariant>()).first;
            if (kSeen.find(iBase) == kSeen.end()) {
                DevilBookEntry kEntry;
                if (!BookFillOwned(kEntry, iBase, iNumber))
                    return false;
                entries.push_back(std::move(kEntry));
                kSeen.emplace(iBase, iFlag);
                ++ownedCount;
            } else {
                // An earlier unregistered sibling left a blank entry, which is now filled in
                // place. If records 100 and 101 share base 100 and only the flag of 101 is set,
                // 100 makes the blank row and 101 turns it into a registered one.
                for (DevilBookEntry& kEntry : entries) {
                    if (kEntry.baseDevilId != iBase || kEntry.owned)
                        continue;
                    if (!BookFillOwned(kEntry, iBase, iNumber))
                        return false;
                    ++ownedCount;
                }
            }
        }
        std::vector<DevilBookVariant>& kList = kVariants->second;
        // One variant is kept per flag. If record 150 came first and record 100 has the same flag
        // and is itself the base devil, 100 takes over the place of 150; any other later record is
        // left out.
        auto kSame = std::find_if(kList.begin(), kList.end(),
                                  [iFlag](const DevilBookVariant& k) { return k.flagIndex == iFlag; });
        if (kSame == kList.end())
            kList.push_back({iRecordId, iFlag, iBase});
        else if (iRecordId == iBase && kSame->recordId != iBase)
            *kSame = {iRecordId, iFlag, iBase};
    }
    // Uses the sort the player chose last, so a rebuild during play does not reset the order.
    SortEntries(sortKeys[sortSlot], orderFlags[sortSlot]);
    // The fraction is cut off, so 299 of 300 gives 99, and 100 appears only when the book is full.
    // The test avoids a division by zero when there is no table.
    percentage = totalDevils == 0
                     ? 0
                     : static_cast<int32_t>(static_cast<double>(ownedCount) / static_cast<double>(totalDevils) * 100.0);
    // The snapshot comes last, from the same flags the entries were built from, so the next check
    // reacts only to later changes.
    std::memcpy(flagSnapshot, pkData->m_devilBook, sizeof(flagSnapshot));
    nextCheckTime = pkSystem->GetElapsedSinceSync() + CHECK_INTERVAL_MS;
    return true;
}

// Sorts all entries by the key and then puts the registered ones before the blank ones, keeping
// the sorted order inside each group. Entries with equal keys may come out in any order, as
// std::sort is not stable.
void RvInterfaceDevilBookTask::SortEntries(int32_t iKey, uint8_t ucOrderFlag)
{
    std::vector<DevilBookEntry> kWork = std::move(entries);
    entries.clear();
    const bool bAscending = ucOrderFlag != 0;
    auto Less = [iKey, bAscending](const DevilBookEntry& a, const DevilBookEntry& b) {
        switch (iKey) {
        case DEVILBOOK_SORT_NUMBER:
            // Compared as unsigned, so a negative number would come after all others when
            // ascending.
            return bAscending ? static_cast<uint32_t>(a.bookNumber) < static_cast<uint32_t>(b.bookNumber)
                              : static_cast<uint32_t>(a.bookNumber) > static_cast<uint32_t>(b.bookNumber);
        case DEVILBOOK_SORT_FAMILY:
            return bAscending ? static_cast<uint32_t>(a.family) < static_cast<uint32_t>(b.family)
                              : static_cast<uint32_t>(a.family) > static_cast<uint32_t>(b.family);
        case DEVILBOOK_SORT_RACE:
            return bAscending ? static_cast<uint32_t>(a.race) < static_cast<uint32_t>(b.race)
                              : static_cast<uint32_t>(a.race) > static_cast<uint32_t>(b.race);
        case DEVILBOOK_SORT_NAME:
            // Byte-wise: the flag 1 sorts the names descending.
            return bAscending ? a.row.nameString > b.row.nameString : a.row.nameString < b.row.nameString;
        default:
            return bAscending ? a.row.level < b.row.level : a.row.level > b.row.level;
        }
    };
    // A key out of range skips the sort, but the split into registered and blank entries still
    // happens.
    if (iKey >= 0 && iKey < SORT_SLOTS)
        std::sort(kWork.begin(), kWork.end(), Less);
    // The first pass takes entries with owned 1, the second those with 0; an entry with any other
    // value would be lost. Moving an entry out leaves its owned number readable, so the second
    // pass does not take it again.
    for (int iOwned = 1; iOwned >= 0; --iOwned)
        for (DevilBookEntry& kEntry : kWork)
            if (kEntry.owned == iOwned)
                entries.push_back(std::move(kEntry));
}

// The rows go out in the order of the entries. The row number the window reports back is used as
// an index into them, so each reordering has to be followed by this call.
bool RvInterfaceDevilBookTask::PushList()
{
    RvUI_Window_DevilBook* pkWindow = Window();
    if (!pkWindow)
        return false;
    std::list<DevilBookRow> kRows;
    for (const DevilBookEntry& kEntry : entries)
        kRows.push_back(kEntry.row);
    pkWindow->SetList(kRows, percentage, ownedCount, totalDevils);
    return true;
}

std::string RvInterfaceDevilBookTask::GetGrowthName(int32_t iGrowthKey)
{
    const RvGameInfoTask* pkInfo = BookGameInfo();
    const RvDevilLVUpRateDataRecord* pkGrowth = pkInfo ? pkInfo->GetDevilLVUpRateData(iGrowthKey) : nullptr;
    if (!pkGrowth)
        return std::string();
    const std::string_view kName = pkGrowth->TextAt(RvDevilLevelUpField::NAME);
    // The name field has a fixed size, and its last byte is never taken as text.
    return std::string(kName.substr(0, std::min(kName.size(), RvDevilLevelUpField::NAME_SIZE - 1)));
}

// Splits the code into a high part and a last part, and picks the text from both. Code 1002 gives
// 100 and 2, so text 10461; code 502 gives 5 and 2, so text 10460. The high part is 100 only for
// codes from 1000 up.
int32_t RvInterfaceDevilBookTask::ResistanceTextId(int32_t iCode, int32_t iValue)
{
    int32_t iHigh = 0;
    int32_t iLow = 0;
    if (iCode >= 1000) {
        iHigh = 100;
        iLow = iCode % 1000;
    } else if (iCode >= 100) {
        iHigh = iCode / 100;
        iLow = iCode % 100;
    } else {
        iHigh = iCode / 10;
        iLow = iCode % 10;
    }
    switch (iLow) {
    case 1:
        return iHigh == 100 ? 10463 : 10462;
    case 2:
        return iHigh == 100 ? 10461 : 10460;
    case 3:
        return iHigh == 100 ? 10465 : 10464;
    default:
        // Any other last part falls back to the sign of the value: 50 gives 10466, -50 gives 10467
        // and 0 gives 10468.
        return iValue > 0 ? 10466 : iValue < 0 ? 10467 : 10468;
    }
}

// Fills the header mostly from the base devil and the detail from the variant in currentRecord.
// Both reach the window together at the end, so a missing record leaves the page as it was.
bool RvInterfaceDevilBookTask::ShowDetail(int32_t iBaseDevilId)
{
    SetStep(2000);
    RvUI_Window_DevilBook* pkWindow = Window();
    const RvGameInfoTask* pkInfo = BookGameInfo();
    const RvDevilDataRecord* pkVariant = pkInfo && currentRecord != 0 ? pkInfo->GetDevilData(currentRecord) : nullptr;
    const RvDevilDataRecord* pkBase = pkInfo ? pkInfo->GetDevilData(iBaseDevilId) : nullptr;
    const RvCModelDataRecord* pkBaseModel =
        pkBase ? pkInfo->GetCModelData2(pkBase->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
    // All records are checked here, before any field is read; the code below uses them without
    // further tests.
    if (!pkWindow || !pkVariant || !pkBaseModel ||
        !pkInfo->GetCModelData2(pkVariant->Get<int32_t>(RvDevilField::MODEL_ID)))
        return false;
    SetStep(2010);
    DevilBookHeader kHeader;
    kHeader.iconId = RvRecordValue<int32_t>(*pkBaseModel, RvShortcutDevilField::ICON);
    kHeader.lncClass = BookLncClass(pkVariant->Get<int16_t>(RvDevilField::LNC));
    GetDevilFamilyText(kHeader.familyText, sizeof(kHeader.familyText), pkBase->Get<uint8_t>(RvDevilField::FAMILY));
    std::string kRace;
    RvCoomon::GetItemTypeName(pkBase->Get<uint8_t>(RvDevilField::RACE), kRace);
    BookCopy(kHeader.raceText, kRace);
    BookCopy(kHeader.name, BookDevilName(*pkBase));
    kHeader.level = pkBase->Get<uint8_t>(RvDevilField::LEVEL);

    SetStep(2020);
    // About 57 KB: built on the heap.
    auto spDetail = std::make_unique<DevilBookDetail>();
    // Zeroing the whole block leaves unused skill slots and names empty, so only found records
    // need to be written.
    std::memset(spDetail.get(), 0, sizeof(DevilBookDetail));
    DevilBookDetail& d = *spDetail;
    const char* pcDescription = pkInfo->GetDevilBookMessageText(iBaseDevilId);
    BookCopy(d.description, pcDescription ? pcDescription : "");
    BookCopy(d.name, BookDevilName(*pkVariant));
    d.lncClass = kHeader.lncClass;
    const uint8_t ucLevel = pkVariant->Get<uint8_t>(RvDevilField::LEVEL);
    d.level = ucLevel;
    // Needs the family and race texts that were put into the header above. The separator is
    // message 3, or nothing if that text is missing.
    BookCopy(d.raceLine, std::string(kHeader.familyText) + (GetMessage(3) ? GetMessage(3) : "") + kHeader.raceText);
    d.number = pkVariant->Get<int32_t>(RvDevilField::NUMBER);
    // The level times the record's factor: level 20 with factor 3 gives 60.
    d.levelProduct = ucLevel * pkVariant->Get<uint8_t>(RvDevilField::FORMULA);
    GetDevilTypeText(d.typeText, sizeof(d.typeText), pkVariant->Get<uint8_t>(RvDevilField::INHERIT_ROW));
    BookCopy(d.growthName, GetGrowthName(pkVariant->Get<uint8_t>(RvDevilField::GROWTH_KEY)));

    SetStep(2030);
    RvStatSkillMap kSkills;
    // Counts only the skills that were found, so the list has no gaps: if the second of three is
    // missing, the third moves up to slot 1.
    int iSlot = 0;
    for (int i = 0; i < RvDevilField::SKILL_COUNT; ++i) {
        const int32_t iSkillId = pkVariant->Get<int32_t>(RvDevilField::SKILLS + 4 * static_cast<size_t>(i));
        const RvCSkillDataRecord* pkClient = pkInfo->GetCSkillData(iSkillId);
        const RvSkillDataRecord* pkSkill = pkInfo->GetSkillData(iSkillId);
        if (!pkClient || !pkSkill)
            continue;
        d.skills[iSlot].iconId = RvRecordValue<uint16_t>(*pkClient, RvCSkillField::ICON);
        std::string kText;
        RvCoomon::BuildSkillDescription(kText, iSkillId);
        BookCopy(d.skills[iSlot].text, kText);
        ++iSlot;
        if (RvRecordValue<uint8_t>(*pkSkill, RvSkillField::PASSIVE) == 0)
            kSkills[iSkillId] = pkSkill;
    }
    SetStep(2040);
    RvStatParam akParams[RV_STAT_PARAM_COUNT];
    RvStatCalc kCalc;
    // The order is fixed: the base stats for the level are loaded first, the calculation then
    // works on the same array, and only after it are the final values read.
    kCalc.LoadDevilBaseStats(akParams, currentRecord, ucLevel, pkInfo->GetDevilTable(),
                             pkInfo->GetDevilLVUpRateTable());
    RvCalcCharacterStats(akParams, kSkills, RvStatEffectList(), ucLevel);
    for (int i = 0; i < RvUI_Window_DevilBook::PARAMETERS; ++i)
        d.parameters[i] = akParams[BOOK_PARAMETERS[i]].m_final;
    for (int r = 0; r < RvUI_Window_DevilBook::RESISTANCES; ++r) {
        const int32_t iValue = BookParameter(*pkVariant, BOOK_RESISTANCE_VALUE[r]);
        const int32_t iCode = BookParameter(*pkVariant, BOOK_RESISTANCE_CODE[r]);
        d.resistanceValues[r] = iValue;
        const char* pcText = GetMessage(ResistanceTextId(iCode, iValue));
        BookCopy(d.resistanceTexts[r], pcText ? pcText : "");
    }
    for (int i = 0; i < RvDevilField::FURTHER_SKILL_COUNT; ++i) {
        // These names keep their own index, unlike the skills above, so an id of 0 or an unknown
        // skill leaves an empty line in its place.
        const int32_t iSkillId = pkVariant->Get<int32_t>(RvDevilField::FURTHER_SKILLS + 4 * static_cast<size_t>(i));
        const RvCSkillDataRecord* pkClient = iSkillId != 0 ? pkInfo->GetCSkillData(iSkillId) : nullptr;
        if (pkClient)
            BookCopy(d.skillNames[i], pkClient->TextAt(RvCSkillField::NAME));
    }
    pkWindow->SetHeader(kHeader);
    pkWindow->SetDetail(d);
    SetStep(2100);
    return true;
}

// The camera settings come from the base devil's model record, so variants of one base share them.
// If any record on the way is missing, the camera keeps its present settings.
void RvInterfaceDevilBookTask::ApplyCamera(int32_t iRecordId)
{
    const RvGameInfoTask* pkInfo = BookGameInfo();
    const RvDevilBookDataRecord* pkBook = pkInfo ? pkInfo->GetDevilBookData(iRecordId) : nullptr;
    const RvDevilDataRecord* pkBase =
        pkBook ? pkInfo->GetDevilData(pkBook->Get<int32_t>(RvDevilBookField::BASE_DEVIL_ID)) : nullptr;
    const RvCModelDataRecord* pkModel =
        pkBase ? pkInfo->GetCModelData2(pkBase->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
    if (!pkModel)
        return;
    float afShorts[6];
    // The six shorts lie 2 bytes apart, at offsets 0 to 10, and are widened to float for the
    // viewer.
    for (int i = 0; i < 6; ++i)
        afShorts[i] = RvRecordValue<int16_t>(*pkModel, RvCModelField::CAMERA_SHORTS + 2 * static_cast<size_t>(i));
    viewer.SetCameraSettings(RvRecordValue<int32_t>(*pkModel, RvCModelField::CAMERA_INTS),
                             RvRecordValue<int32_t>(*pkModel, RvCModelField::CAMERA_INTS + 4), afShorts[0], afShorts[1],
                             afShorts[2], afShorts[3], afShorts[4], afShorts[5],
                             RvRecordValue<float>(*pkModel, RvCModelField::CAMERA_FLOATS),
                             RvRecordValue<float>(*pkModel, RvCModelField::CAMERA_FLOATS + 4),
                             RvRecordValue<float>(*pkModel, RvCModelField::CAMERA_FLOATS + 8));
}

// Goes from the book record to its base devil and from there to the model, so the model shown is
// the base devil's for each variant.
void RvInterfaceDevilBookTask::LoadModel(int32_t iRecordId)
{
    SetStep(2400);
    const RvGameInfoTask* pkInfo = BookGameInfo();
    const RvDevilBookDataRecord* pkBook = pkInfo ? pkInfo->GetDevilBookData(iRecordId) : nullptr;
    const RvDevilDataRecord* pkBase =
        pkBook ? pkInfo->GetDevilData(pkBook->Get<int32_t>(RvDevilBookField::BASE_DEVIL_ID)) : nullptr;
    const RvCModelDataRecord* pkModel =
        pkBase ? pkInfo->GetCModelData2(pkBase->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
    if (!pkModel)
        return;
    const std::string kPath = "Devil/Bone/" + RvMotionInfo::GetModelName(pkModel);
    // The avatar is set first, because PlayMotion below asks the viewer for its model and gives up
    // without one.
    viewer.SetAvatar(true, MakeTestDataPath(kPath.c_str()), true);
    ApplyCamera(iRecordId);
    PlayMotion();
    SetStep(2500);
}

void RvInterfaceDevilBookTask::PlayMotion()
{
    SetStep(2200);
    const RvGameInfoTask* pkInfo = BookGameInfo();
    const RvDevilDataRecord* pkVariant = pkInfo && currentRecord ? pkInfo->GetDevilData(currentRecord) : nullptr;
    KvAvatar* pkCharacter = viewer.GetModel();
    // Before a detail page has been opened the record is 0 and there is no variant, so a motion
    // button then only stores its choice.
    if (!pkVariant || !pkInfo->GetCModelData2(pkVariant->Get<int32_t>(RvDevilField::MODEL_ID)) || !pkCharacter)
        return;
    pkCharacter->PlayMotion(motion, 1, 1, 1.0f, 0.0f, 0);
    SetStep(2300);
}

// Reads the settings from the tables again instead of keeping a start position, so it works after
// any amount of turning or zooming.
void RvInterfaceDevilBookTask::ResetCamera()
{
    ApplyCamera(currentRecord);
}
