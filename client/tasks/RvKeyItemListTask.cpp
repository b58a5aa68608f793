/*
 * Keeps the key-item window filled with what the player holds. The constructor creates the window,
 * fills it and only then restores it; later rebuilds run from Update when the refresh flag is set.
 * BuildList depends on no task state, so it can be called with any manager, while Rebuild passes
 * its result to the window. The window is held by handle and looked up at each use, so a window
 * that is gone is simply skipped.
 */
#include "client/tasks/RvKeyItemListTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// The record's text from an offset, at most stField bytes, up to its terminator.
std::string FieldText(const RvCKeyItemDataRecord& kRecord, size_t stOffset, size_t stField)
{
    const unsigned char* pucAt = reinterpret_cast<const unsigned char*>(&kRecord) + stOffset;
    // The length is held to the field and to the end of the record. An offset of 180 in a record
    // of 200 bytes with a field of 64 leaves 20 bytes; an offset past the end leaves 0 and gives
    // an empty text.
    const size_t stRoom = sizeof(kRecord) > stOffset ? std::min(stField, sizeof(kRecord) - stOffset) : 0;
    const void* pvEnd = std::memchr(pucAt, 0, stRoom);
    return std::string(reinterpret_cast<const char*>(pucAt),
                       pvEnd ? static_cast<size_t>(static_cast<const unsigned char*>(pvEnd) - pucAt) : stRoom);
}

// Copies the bytes, so the offset need not be aligned for T. There is no range check: the whole
// value must lie inside the record.
template <class T> T RecordValue(const RvCKeyItemDataRecord& kRecord, size_t stOffset)
{
    T kValue{};
    std::memcpy(&kValue, reinterpret_cast<const unsigned char*>(&kRecord) + stOffset, sizeof(kValue));
    return kValue;
}

} // namespace

// The kind is copied first because the name, the type, the window number and the list options all
// come from it. Rebuild needs the window handle, so it follows the creation.
RvKeyItemListTask::RvKeyItemListTask(const Kind& kKind) : kind(kKind)
{
    SetName(kind.pcName);
    SetTypeId(kind.iTypeId);
    window = RvUI_InterfaceManager::CreateWindow(kind.iWindowId, nullptr, nullptr, true);
    Rebuild();
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
        pkWindow->OnRestore(nullptr, nullptr);
}

RvKeyItemListTask::~RvKeyItemListTask()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
        pkWindow->Close(nullptr);
}

RvUI_Window_Precious* RvKeyItemListTask::Window() const
{
    return KvUI_Cast<RvUI_Window_Precious>(KvUI_GFCManager::GetWindowCtrl(window));
}

bool RvKeyItemListTask::Update()
{
    if (refresh) {
        // Cleared before the rebuild; however many times it was set since the last run, the list
        // is built once.
        refresh = false;
        Rebuild();
    }
    return true;
}

bool RvKeyItemListTask::BuildList(const RvTaskManager* pkManager, bool bSkipHidden, size_t stDescriptionSize,
                                  std::list<KeyItemEntry>& kOut)
{
    kOut.clear();
    const RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(pkManager);
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvGameInfoTask* pkInfo =
        pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RV_TASK_TYPE_GAME_INFO)) : nullptr;
    if (!pkData || !pkInfo)
        return false;
    // By sort number; of two items with one sort number the later (higher) number stays.
    std::map<uint16_t, const RvCKeyItemDataRecord*> kOrdered;
    // The flag number is also the key-item number. A held number without a table record is left
    // out.
    for (uint32_t n = 0; n < 256; ++n)
        if (pkData->TestFlagSet256(n))
            if (const RvCKeyItemDataRecord* pkRecord = pkInfo->GetCKeyItemData(static_cast<int32_t>(n)))
                kOrdered[RecordValue<uint16_t>(*pkRecord, RvKeyItemField::SORT)] = pkRecord;
    for (const auto& kItem : kOrdered) {
        if (bSkipHidden && RecordValue<uint8_t>(*kItem.second, RvKeyItemField::HIDDEN) == 1)
            continue;
        KeyItemEntry kEntry;
        std::string kName = FieldText(*kItem.second, RvKeyItemField::NAME, KeyItemEntry::NAME_SIZE);
        RvCoomon::CutUtf8ToBytes(kName, KeyItemEntry::NAME_SIZE - 1);
        std::memcpy(kEntry.name, kName.data(), kName.size());
        // The description has no size of its own here: it runs up to the offset of the hidden
        // flag, so the difference of the two offsets is its length.
        kEntry.description = FieldText(*kItem.second, RvKeyItemField::DESCRIPTION, RvKeyItemField::HIDDEN - RvKeyItemField::DESCRIPTION);
        // One byte is kept for the terminator, so the size must be at least 1, or the subtraction
        // would wrap around.
        RvCoomon::CutUtf8ToBytes(kEntry.description, stDescriptionSize - 1);
        kOut.push_back(kEntry);
    }
    return true;
}

void RvKeyItemListTask::Rebuild()
{
    std::list<KeyItemEntry> kEntries;
    // The first build runs in the constructor, before the task has a manager of its own.
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (!BuildList(pkManager, kind.bSkipHidden, kind.stDescriptionSize, kEntries))
        return;
    // An empty list is passed on too, so the window is emptied when the player holds nothing.
    if (RvUI_Window_Precious* pkWindow = Window())
        pkWindow->SetItemList(kEntries);
}

void RvKeyItemListTask::CloseAndEnd()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(window))
        pkWindow->Close(nullptr);
    // The task does not end itself here; it goes on until the manager handles the message, and the
    // destructor then closes the window if it is still found.
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, kind.iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}
