/*
 * Small stateless helpers shared by interface tasks. The text getters turn a code into a message
 * id with ByRange and copy the text through WriteCut, so they share its limits on the buffer. The
 * others open windows, recognise close events and clicks beside the popup menu, and build or read
 * skill messages.
 */
#include "client/tasks/RvInterfaceTaskHelpers.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/graphics/KvInputState.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes the text whole, or cut before the first character that would not fit with the terminator.
size_t WriteCut(char* pcOut, size_t uiSize, const char* pcText, size_t uiLength)
{
    // With no buffer or no room even for the terminator, nothing is written.
    if (!pcOut || uiSize == 0)
        return 0;
    size_t uiTaken = uiLength < uiSize - 1 ? uiLength : uiSize - 1;
    // Steps back over UTF-8 continuation bytes so that no character is split. With 5 bytes of
    // room, "abcé" (5 bytes) is first cut to 4, inside the é, and then to 3, leaving "abc".
    if (uiTaken < uiLength)
        while (uiTaken > 0 && (static_cast<unsigned char>(pcText[uiTaken]) & 0xC0) == 0x80)
            --uiTaken;
    memcpy(pcOut, pcText, uiTaken);
    pcOut[uiTaken] = '\0';
    return uiTaken;
}

size_t WriteMessage(char* pcOut, size_t uiSize, int32_t iTextId)
{
    const char* pcText = GetMessage(iTextId);
    if (!pcText)
        pcText = "";
    return WriteCut(pcOut, uiSize, pcText, strlen(pcText));
}

// Maps codes 0 to iCount - 1 onto consecutive ids and the rest onto the fallback: with 14 codes
// from 10000, code 13 gives 10013, while 14 and 200 give 10014.
int32_t ByRange(int32_t iCode, int32_t iCount, int32_t iFirstId, int32_t iFallbackId)
{
    return iCode >= 0 && iCode < iCount ? iFirstId + iCode : iFallbackId;
}

} // namespace

void GetDevilKindText(char* pcOut, size_t uiSize, int32_t iCode)
{
    // Only the low byte counts, so 0x10D is read as 13 and gives text 10013.
    WriteMessage(pcOut, uiSize, ByRange(iCode & 0xFF, 14, 10000, 10014));
}

void GetExpertName(char* pcOut, size_t uiSize, int32_t iClass)
{
    // The class is not masked here, unlike the codes of the neighbouring getters: a negative or
    // larger value gets the fallback text.
    WriteMessage(pcOut, uiSize, ByRange(iClass, 59, 10070, 10129));
}

void GetDevilSubKindText(char* pcOut, size_t uiSize, int32_t iCode)
{
    WriteMessage(pcOut, uiSize, ByRange(iCode & 0xFF, 21, 10140, 10161));
}

void GetExpertTitleName(char* pcOut, size_t uiSize, int32_t iTitleId)
{
    // Empties the buffer first, so the caller has a valid string even when the tables or the
    // record are not found.
    WriteCut(pcOut, uiSize, "", 0);
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvGameInfoTask* pkTables =
        pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
    const RvExpertTitleDataRecord* pkRecord = pkTables ? pkTables->GetExpertTitleData(iTitleId) : nullptr;
    if (!pkRecord)
        return;
    // The text follows the record's 4-byte id and may fill the record without a terminator.
    const char* pcText = reinterpret_cast<const char*>(pkRecord) + 4;
    const size_t uiRoom = sizeof(RvExpertTitleDataRecord) - 4;
    WriteCut(pcOut, uiSize, pcText, strnlen(pcText, uiRoom));
}

void GetTradeCategoryText(char* pcOut, size_t uiSize, int32_t iCode)
{
    WriteMessage(pcOut, uiSize, ByRange(iCode & 0xFF, 30, 10170, 10200));
}

// Returns the bytes written without the terminator, after any cut.
int GetTradeSearchText(char* pcOut, size_t uiSize, int32_t iCode)
{
    return static_cast<int>(WriteMessage(pcOut, uiSize, ByRange(iCode & 0xFF, 11, 10500, 10511)));
}

// Low bytes 0 to 17 clear the flag and 18 to 24 set it. Higher values leave it as it was, so the
// caller must give it a value beforehand.
void IsExpertClassInUpperGroup(uint8_t* pucFlag, int32_t iClass)
{
    if (!pucFlag)
        return;
    const int32_t iLow = iClass & 0xFF;
    if (iLow <= 17)
        *pucFlag = 0;
    else if (iLow <= 24)
        *pucFlag = 1;
}

// False also for an empty text, though the buffer then holds a valid empty string.
bool Utf8ToWide(char16_t* pcOut, size_t uiUnits, const char* pcText)
{
    if (!pcOut || uiUnits == 0)
        return false;
    // The bound matters for the terminator below: it goes to index uiLength, so the bounded text
    // must be shorter than uiUnits.
    const GString kText = KvUI_Utf8ToBoundedText(pcText ? pcText : "", uiUnits);
    const size_t uiLength = static_cast<size_t>(kText.GetLength());
    memcpy(pcOut, kText.GetBuffer(), uiLength * sizeof(char16_t));
    pcOut[uiLength] = u'\0';
    return uiLength > 0;
}

int32_t OpenInterfaceWindow(int32_t iWindowId)
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (!iHandle)
        return RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    // Only a window that already existed is restored; a new one returns straight from
    // CreateWindow.
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle))
        pkWindow->OnRestore(nullptr, nullptr);
    return iHandle;
}

// Unlike OpenInterfaceWindow, leaves an existing window as it is, without restoring it.
int32_t FindOrCreateInterfaceWindow(int32_t iWindowId)
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    return iHandle ? iHandle : RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
}

bool IsWindowCloseEvent(const RvTaskMessage& kMessage, int32_t iWindowHandle)
{
    const auto* pkControl = dynamic_cast<const RvTaskMessage956*>(&kMessage);
    // The handle must be non-zero, or a task without a window could match a message whose source
    // word is 0.
    return pkControl && iWindowHandle != 0 && pkControl->GetSourceWord(0) == iWindowHandle &&
           pkControl->GetSourceWord(4) == GCD::SUB_CLOSE &&
           (pkControl->GetAction() == 1 || pkControl->GetAction() == 4);
}

// The returned message is allocated here and kept nowhere else, so the caller takes charge of it.
RvUseSkillMessage* MakeFusionSkillUse(const RvFusionSkillEntry& kEntry, int32_t iTargetId)
{
    RvUseSkillMessage* pkUse = new RvUseSkillMessage(kEntry.m_commandId, 0, iTargetId, 0);
    for (int64_t llMember : kEntry.m_members) {
        // Each 64-bit member id becomes two entries, low half first: 0x0000000500000007 is stored
        // as 7, then 5. The order must match what reads the list.
        pkUse->FirstList().push_back(static_cast<int32_t>(static_cast<uint64_t>(llMember) & 0xFFFFFFFFu));
        pkUse->FirstList().push_back(static_cast<int32_t>(static_cast<uint64_t>(llMember) >> 32));
    }
    const RvFusionSkillRecord& kFusion = kEntry.m_fusionRecord;
    for (int32_t iDevil : kFusion.m_devilIds) {
        // The first 0 or -1 ends the list, so ids after a gap are not sent.
        if (iDevil == 0 || iDevil == -1)
            break;
        pkUse->SecondList().push_back(iDevil);
    }
    if (kFusion.m_specialFlag == 1 && kFusion.m_greatDevilId != 0)
        pkUse->SecondList().push_back(kFusion.m_greatDevilId);
    return pkUse;
}

// Reduces two message classes to one note. Message 304 carries the last value itself, while for
// 307 it is set to true. For other messages kOut is left untouched.
bool ReadSkillEndNote(const RvTaskMessage& kMessage, RvSkillEndNote& kOut)
{
    if (const RvTaskMessage304* pk304 = dynamic_cast<const RvTaskMessage304*>(&kMessage)) {
        kOut = {pk304->Get<0>(), pk304->Get<1>(), pk304->Get<2>(), pk304->Get<6>() != 0};
        return true;
    }
    if (const RvTaskMessage307* pk307 = dynamic_cast<const RvTaskMessage307*>(&kMessage)) {
        kOut = {pk307->Get<0>(), pk307->Get<1>(), pk307->Get<2>(), true};
        return true;
    }
    return false;
}

bool IsPopupMenuClickedAway(int32_t iOwnerWindowHandle)
{
    const bool bLeft = IsMouseButtonClicked(0);
    const bool bRight = IsMouseButtonClicked(1);
    if (!bLeft && !bRight)
        return false;
    int iX = 0;
    int iY = 0;
    GetMousePos(iX, iY);
    const int32_t iUnder = KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY);
    constexpr int32_t POPUP_MENU_WINDOW = RV_WINDOW_POPUP_MENU;
    // A left click counts anywhere outside the menu, a right click only if it is also outside the
    // owner window. When both buttons were clicked, the left one's rule applies.
    return iUnder != RvUI_InterfaceManager::GetWindow(POPUP_MENU_WINDOW) && (bLeft || iUnder != iOwnerWindowHandle);
}
