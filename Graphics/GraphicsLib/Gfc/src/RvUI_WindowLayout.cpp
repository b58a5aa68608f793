// The saved window layout "Interface/IFSaveData.bin" and the default window positions.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManagerState.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/TestDataPath.h"

#include <windows.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Carries the window layout between the screen and a binary file, and supplies default window
// positions. Loading runs from the file's bytes through a parser to a step that stores the
// placements in the shared state and adjusts the windows already open. Saving collects the open
// windows, appends the stored placements and swaps the finished file into place. Window centres
// and icon positions are kept as fractions of the screen, so a layout can follow a change of
// resolution; saving and applying must therefore use matching arithmetic.
constexpr size_t HEADER_SIZE = 8;
// Records are read and written as raw memory, so the struct's field order, sizes and padding are
// the file format. Changing any of them makes existing files read wrongly.
constexpr size_t RECORD_SIZE = sizeof(WindowPlacementRecord);
constexpr size_t MAX_LAYOUT_FILE_SIZE = 64u << 20;

// Copies with memcpy because a pointer into the file's bytes need not be aligned for an int. The
// caller must make sure that four bytes are readable.
int32_t ReadInt32(const uint8_t* pucData)
{
    int32_t iValue;
    memcpy(&iValue, pucData, sizeof(iValue));
    return iValue;
}

// Positions read from the file are kept within half the int range, so that a window's edges (position plus
// size) stay representable too.
constexpr int POSITION_LIMIT = INT_MAX / 2;

// trunc(f), clamped into the position range; false for a value that is not finite.
bool TruncToInt(double dValue, int& iOut)
{
    // The floats come straight from the file and may be NaN or infinite, for which a conversion to
    // int is undefined.
    if (!std::isfinite(dValue))
        return false;
    dValue = std::trunc(dValue);
    // The range is tested before the cast, since casting a double outside the int range is
    // undefined too. Thus -3.7 becomes -3, and 1e12 becomes 1073741823.
    if (dValue < -static_cast<double>(POSITION_LIMIT))
        iOut = -POSITION_LIMIT;
    else if (dValue > static_cast<double>(POSITION_LIMIT))
        iOut = POSITION_LIMIT;
    else
        iOut = static_cast<int>(dValue);
    return true;
}

int ClampToInt(int64_t iValue)
{
    return RvUI_InterfaceManager::ClampLayoutValue(iValue);
}

// 0.1 as the single-precision constant, multiplied in extended precision.
int TenthOf(int iValue)
{
    // The cast drops the fraction: 600 gives 60 and 768 gives 76. As 0.1f lies slightly above a
    // tenth, exact multiples of ten do not slip to the next lower integer.
    return static_cast<int>(static_cast<long double>(iValue) * static_cast<long double>(0.1f));
}

// Succeeds only with the complete content. An empty file also succeeds and leaves kBytes empty;
// ParseWindowLayout is what rejects it.
bool ReadWholeFile(const std::string& kPath, std::vector<uint8_t>& kBytes)
{
    HANDLE hFile = CreateFileA(kPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const DWORD uiSize = GetFileSize(hFile, nullptr);
    bool bRead = uiSize != INVALID_FILE_SIZE && uiSize <= MAX_LAYOUT_FILE_SIZE;
    if (bRead) {
        kBytes.assign(uiSize, 0);
        DWORD uiDone = 0;
        // An empty file skips ReadFile, as there is no buffer to read into. Fewer bytes than the
        // file's size count as failure.
        bRead = uiSize == 0 || (ReadFile(hFile, kBytes.data(), uiSize, &uiDone, nullptr) && uiDone == uiSize);
    }
    CloseHandle(hFile);
    return bRead;
}

// A short write counts as failure. uiSize must fit into a DWORD.
bool WriteAll(HANDLE hFile, const void* pvData, size_t uiSize)
{
    DWORD uiDone = 0;
    return WriteFile(hFile, pvData, static_cast<DWORD>(uiSize), &uiDone, nullptr) && uiDone == uiSize;
}

} // namespace

// Takes 64 bits so that callers can add and subtract ints first and clamp afterwards, without
// overflow in between.
int RvUI_InterfaceManager::ClampLayoutValue(int64_t iValue)
{
    return iValue < -POSITION_LIMIT ? -POSITION_LIMIT : (iValue > POSITION_LIMIT ? POSITION_LIMIT : static_cast<int>(iValue));
}

// SaveWindowInfo derives its .tmp and .old names from this path, so all three files lie in one
// directory.
std::string RvUI_InterfaceManager::GetLayoutFilePath()
{
    return std::string(GetEnvPath(6)) + "Interface/" + "IFSaveData" + ".bin";
}

// Saving is the default: a new window id goes into the layout unless it is excluded here.
// SaveWindowInfo asks this for open windows; stored placements are appended without it.
bool RvUI_InterfaceManager::IsWindowSaved(int32_t iWindowId)
{
    if (!IsWindowId(iWindowId))
        return false;
    switch (iWindowId) {
    case RV_WINDOW_EXPERT_RANK_DOWN_152:
    case RV_WINDOW_LEARN_EXPERT:
    case RV_WINDOW_SPEECH_BALLOON:
    case RV_WINDOW_ANNOUNCE_1:
    case RV_WINDOW_ANNOUNCE_2:
    case RV_WINDOW_RESPONSE_0:
    case RV_WINDOW_RESPONSE_1:
    case RV_WINDOW_EXPERT_RANK_DOWN:
    case RV_WINDOW_NEW_TRADE:
    case RV_WINDOW_TRADE_INVENTORY:
    case RV_WINDOW_CHARA_SELECT2:
        return false;
    default: break;
    }
    // Both ranges are inclusive and compare id values, so an id numbered between the bounds is
    // excluded without being named.
    return !(iWindowId >= RV_WINDOW_TITLE && iWindowId <= RV_WINDOW_WORLD_SELECT) &&
           !(iWindowId >= RV_WINDOW_YES_NO && iWindowId <= RV_WINDOW_YES_NO_WIDE_VER_1);
}

// Narrower than IsWindowSaved: these windows also keep their state and stacking depth. Saving and
// applying both ask here, so the filler values written for other windows are not applied to them.
bool RvUI_InterfaceManager::IsWindowStateSaved(int32_t iWindowId)
{
    switch (iWindowId) {
    case RV_WINDOW_CHAT:
    case RV_WINDOW_MAIN_MENU:
    case RV_WINDOW_RADAR:
    case RV_WINDOW_INFORMATION_0:
    case RV_WINDOW_INFORMATION_1:
    case RV_WINDOW_NEW_SHORTCUT:
    case RV_WINDOW_NEW_MENU:
        return true;
    default: return false;
    }
}

// The file holds a tag and a record count, the records, a tag with the shortcut layout type, and a
// tag with the shortcut page. A file cut short after the header is accepted with what it still
// holds.
bool RvUI_InterfaceManager::ParseWindowLayout(const uint8_t* pucData, size_t uiSize, WindowLayoutFile& kOut)
{
    // Reset first, so a refused or shortened file leaves defaults and not the values of an earlier
    // parse.
    kOut = WindowLayoutFile();
    if (!pucData || uiSize < HEADER_SIZE)
        return false;
    const int32_t iCount = ReadInt32(pucData + 4);
    const size_t uiAvailable = (uiSize - HEADER_SIZE) / RECORD_SIZE;
    // A negative count becomes 0, and a count above what the file can hold is cut down: with room
    // for 3 records, an announced 5 gives 3. The resize that follows is thus bounded by the real
    // file size.
    const size_t uiCount = iCount < 0 ? 0 : (static_cast<size_t>(iCount) < uiAvailable ? static_cast<size_t>(iCount) : uiAvailable);
    kOut.kRecords.resize(uiCount);
    if (uiCount)
        memcpy(kOut.kRecords.data(), pucData + HEADER_SIZE, uiCount * RECORD_SIZE);
    // The trailer follows every announced record; a file that ends before its type gives type 0.
    const size_t uiTrailer = HEADER_SIZE + uiCount * RECORD_SIZE;
    // If the count was cut down, the bytes behind the last whole record are no trailer, so both
    // shortcut values keep their defaults.
    if (iCount >= 0 && uiCount == static_cast<size_t>(iCount) && uiSize >= uiTrailer + 8) {
        kOut.iShortcutLayoutType = ReadInt32(pucData + uiTrailer + 4);
        // The shortcut page block, only when whole and of its tag.
        if (uiSize >= uiTrailer + 16 &&
            static_cast<uint32_t>(ReadInt32(pucData + uiTrailer + 8)) == RvUI_InterfaceManager::PAGE_TAG)
            kOut.iShortcutPage = ReadInt32(pucData + uiTrailer + 12);
    }
    return true;
}

void RvUI_InterfaceManager::ApplyWindowLayout(const WindowLayoutFile& kLayout)
{
    RvUI_InterfaceManagerState& s = RvUI_State();
    s.kSavedPlacements.clear();
    // emplace keeps the first record of an id and ignores later ones. SaveWindowInfo depends on
    // this, as it writes an open window's record ahead of a stored one for the same id.
    for (const WindowPlacementRecord& kRecord : kLayout.kRecords)
        if (IsWindowId(kRecord.m_iWindowId))
            s.kSavedPlacements.emplace(kRecord.m_iWindowId, kRecord);
    s.iShortcutLayoutType = kLayout.iShortcutLayoutType;
    s.iShortcutPage = kLayout.iShortcutPage;

    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    std::map<int64_t, int32_t> kStacking;
    for (const auto& kEntry : s.kSavedPlacements) {
        const int32_t iWindowId = kEntry.first;
        const WindowPlacementRecord& kRecord = kEntry.second;
        // A window that is not open is skipped, but its record stays in kSavedPlacements.
        const int32_t iHandle = GetWindow(iWindowId);
        if (!iHandle)
            continue;
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle);
        if (!pkWindow) {
            WriteInterfaceErrorLog("LoadWindowInfo Error!", SOURCE_FILE, __LINE__);
            continue;
        }
        int iX = 0;
        int iY = 0;
        // A centre fraction runs from -1 at the left or top edge to 1 at the opposite one. On a
        // screen 800 wide, 0.375 gives 1.375 * 400 = 550, and a width of 100 then puts the left
        // edge at 500. A value that is not finite leaves the window where it is.
        if (TruncToInt((static_cast<double>(kRecord.m_fCenterX) + 1.0) * (iScreenWidth / 2), iX) &&
            TruncToInt(static_cast<double>(iScreenHeight / 2) * (static_cast<double>(kRecord.m_fCenterY) + 1.0), iY)) {
            iX = ClampToInt(static_cast<int64_t>(iX) - kRecord.m_iWidth / 2);
            iY = ClampToInt(static_cast<int64_t>(iY) - kRecord.m_iHeight / 2);
            pkWindow->SetPosition(GPoint{iX, iY}, true);
        }
        // Both at -1 means that no icon was saved. A single -1 can be a real coordinate, hence the
        // "or".
        if (kRecord.m_iIconX != -1 || kRecord.m_iIconY != -1) {
            int iIconX = 0;
            int iIconY = 0;
            if (TruncToInt(static_cast<double>(iScreenWidth) * kRecord.m_fIconRatioX, iIconX) &&
                TruncToInt(static_cast<double>(iScreenHeight) * kRecord.m_fIconRatioY, iIconY)) {
                if (GCtrl* pkIcon = pkWindow->GetMinimizedIcon())
                    pkIcon->SetPlacement(0x6, iIconX, iIconY, 0, 0); // clamped above
                else
                    pkWindow->SetPendingIconPosition(iIconX, iIconY);
            }
        }
        if (pkWindow->IsResizable(true) && kRecord.m_iWidth >= 1 && kRecord.m_iHeight >= 1)
            pkWindow->SetSize(ClampToInt(kRecord.m_iWidth), ClampToInt(kRecord.m_iHeight), true);
        if (IsWindowStateSaved(iWindowId)) {
            int32_t iLayer = 0;
            KvUI_GFCManager::FindZLayer(pkWindow, &iLayer, nullptr);
            // Sorts by layer and, within a layer, puts the greater depth first: in layer 2, depth
            // 3 gives 19997 and depth 0 gives 20000. The factor keeps layers apart as long as
            // depths stay well below 10000.
            const int64_t iKey = static_cast<int64_t>(iLayer) * 10000 - kRecord.m_iStackingDepth;
            kStacking.emplace(iKey, iWindowId);
            pkWindow->SetState(kRecord.m_iState, true, true);
        }
    }
    // Raising needs its own pass, because the loop above runs in id order. Ascending keys raise
    // the deepest window first, so the one with the smallest depth in a layer is raised last.
    for (const auto& kEntry : kStacking)
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(GetWindow(kEntry.second)))
            pkWindow->RaiseInLayer();
    // The shortcut window may be closed now, which is why both values were also put into the
    // shared state above.
    if (const RvUI_WindowOperations* pkOperations = FindWindowOperations(RV_WINDOW_NEW_SHORTCUT))
        if (GCtrl* pkShortcut = KvUI_GFCManager::GetWindowCtrl(GetWindow(RV_WINDOW_NEW_SHORTCUT))) {
            if (pkOperations->pfnSetLayoutType)
                pkOperations->pfnSetLayoutType(pkShortcut, s.iShortcutLayoutType);
            if (pkOperations->pfnSetPage)
                pkOperations->pfnSetPage(pkShortcut, s.iShortcutPage);
        }
    s.bUseSaved = true;
}

// The shared state changes only after reading and parsing have both succeeded, so a failed load
// keeps the former layout.
bool RvUI_InterfaceManager::LoadWindowInfo()
{
    std::vector<uint8_t> kBytes;
    if (!ReadWholeFile(GetLayoutFilePath(), kBytes))
        return false;
    WindowLayoutFile kLayout;
    if (!ParseWindowLayout(kBytes.data(), kBytes.size(), kLayout))
        return false;
    ApplyWindowLayout(kLayout);
    return true;
}

// Returns true only once the new file stands under its final name.
bool RvUI_InterfaceManager::SaveWindowInfo()
{
    RvUI_InterfaceManagerState& s = RvUI_State();
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);

    std::vector<WindowPlacementRecord> kRecords;
    // Iterates over a copy, so that a change to the window map during the loop, for instance by
    // the undock callback, cannot invalidate the iterator.
    const std::map<int32_t, int32_t> kWindows = s.kWindows;
    for (const auto& kEntry : kWindows) {
        const int32_t iWindowId = kEntry.first;
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(kEntry.second);
        if (!pkWindow || !IsWindowSaved(iWindowId))
            continue;
        // Has to run before position and size are read, so that the record describes the chat
        // window after undocking.
        if (iWindowId == RV_WINDOW_CHAT) {
            const RvUI_WindowOperations* pkOperations = FindWindowOperations(RV_WINDOW_CHAT);
            if (pkOperations && pkOperations->pfnIsDocked && pkOperations->pfnUndock &&
                pkOperations->pfnIsDocked(pkWindow))
                pkOperations->pfnUndock(pkWindow);
        }
        WindowPlacementRecord kRecord;
        // Clears padding as well as fields, because the raw bytes go to the file. Fields not set
        // later, such as the icon ratios of a window without an icon, are written as 0.
        memset(&kRecord, 0, sizeof(kRecord));
        kRecord.m_uiTag = RECORD_TAG;
        kRecord.m_iWindowId = iWindowId;
        const GPoint kPosition = pkWindow->GetPosition(true);
        const GSize kSize = pkWindow->GetSize(true);
        kRecord.m_iX = kPosition.x;
        kRecord.m_iY = kPosition.y;
        kRecord.m_iWidth = kSize.width;
        kRecord.m_iHeight = kSize.height;
        const int iHalfWidth = iScreenWidth / 2;
        const int iHalfHeight = iScreenHeight / 2;
        // Guards the division; without a usable screen size the fractions stay 0, the screen
        // centre. Otherwise x 500 and width 100 on a screen 800 wide give (500 + 50 - 400) / 400 =
        // 0.375, which ApplyWindowLayout turns back into 500.
        if (iHalfWidth > 0 && iHalfHeight > 0) {
            kRecord.m_fCenterX = static_cast<float>(
                static_cast<double>(static_cast<int64_t>(kPosition.x) + kSize.width / 2 - iHalfWidth) / iHalfWidth);
            kRecord.m_fCenterY = static_cast<float>(
                static_cast<double>(static_cast<int64_t>(kPosition.y) + kSize.height / 2 - iHalfHeight) / iHalfHeight);
        }
        kRecord.m_iIconX = -1;
        kRecord.m_iIconY = -1;
        if (GCtrl* pkIcon = pkWindow->GetMinimizedIcon()) {
            kRecord.m_iIconX = pkIcon->GetRect().left;
            kRecord.m_iIconY = pkIcon->GetRect().top;
            // Icons are measured from the top left over the full screen: 200 of 800 gives 0.25,
            // which becomes 256 on a screen 1024 wide.
            if (iScreenWidth > 0 && iScreenHeight > 0) {
                kRecord.m_fIconRatioX = static_cast<float>(static_cast<double>(kRecord.m_iIconX) / iScreenWidth);
                kRecord.m_fIconRatioY = static_cast<float>(static_cast<double>(kRecord.m_iIconY) / iScreenHeight);
            }
        }
        if (IsWindowStateSaved(iWindowId)) {
            kRecord.m_iState = pkWindow->GetState(true);
            kRecord.m_iStackingDepth = pkWindow->GetStackingDepth();
        } else {
            kRecord.m_iState = 0;
            kRecord.m_iStackingDepth = -1;
        }
        kRecords.push_back(kRecord);
    }
    // Carries over the placements of windows that are not open. An id written above may appear a
    // second time here; on loading, the first record wins.
    for (const auto& kEntry : s.kSavedPlacements)
        kRecords.push_back(kEntry.second);

    int32_t iLayoutType = 0;
    int32_t iPage = 0;
    if (const RvUI_WindowOperations* pkOperations = FindWindowOperations(RV_WINDOW_NEW_SHORTCUT))
        if (GCtrl* pkShortcut = KvUI_GFCManager::GetWindowCtrl(GetWindow(RV_WINDOW_NEW_SHORTCUT))) {
            if (pkOperations->pfnGetLayoutType)
                iLayoutType = pkOperations->pfnGetLayoutType(pkShortcut);
            if (pkOperations->pfnGetPage)
                iPage = pkOperations->pfnGetPage(pkShortcut);
        }

    // Written beside the old file, which is replaced only when every write succeeded.
    const std::string kPath = GetLayoutFilePath();
    const std::string kTemporary = kPath + ".tmp";
    HANDLE hFile = CreateFileA(kTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    // The count must equal the number of records written, as the parser finds the trailer by it.
    const int32_t aiHeader[2] = {static_cast<int32_t>(HEADER_TAG), static_cast<int32_t>(kRecords.size())};
    const int32_t aiTrailer[2] = {static_cast<int32_t>(TRAILER_TAG), iLayoutType};
    const int32_t aiPage[2] = {static_cast<int32_t>(PAGE_TAG), iPage};
    bool bWritten = WriteAll(hFile, aiHeader, sizeof(aiHeader));
    for (size_t i = 0; bWritten && i < kRecords.size(); ++i)
        bWritten = WriteAll(hFile, &kRecords[i], sizeof(WindowPlacementRecord));
    bWritten = bWritten && WriteAll(hFile, aiTrailer, sizeof(aiTrailer));
    bWritten = bWritten && WriteAll(hFile, aiPage, sizeof(aiPage));
    // CloseHandle stands first in the expression so that it runs even after a failed write.
    bWritten = CloseHandle(hFile) && bWritten;
    if (!bWritten) {
        DeleteFileA(kTemporary.c_str());
        return false;
    }
    // The old file steps aside first and comes back when the new one cannot take its place.
    const std::string kPrevious = kPath + ".old";
    // MoveFileA fails when the target exists, so a leftover .old file has to go first.
    DeleteFileA(kPrevious.c_str());
    // False on a first save, when there is no file to move; that is no error.
    const bool bHadPrevious = MoveFileA(kPath.c_str(), kPrevious.c_str()) != FALSE;
    if (!MoveFileA(kTemporary.c_str(), kPath.c_str())) {
        if (bHadPrevious)
            MoveFileA(kPrevious.c_str(), kPath.c_str());
        DeleteFileA(kTemporary.c_str());
        return false;
    }
    if (bHadPrevious)
        DeleteFileA(kPrevious.c_str());
    return true;
}

// Rules are tried from the top and the first match decides, so moving one can change which ids it
// catches. pkWindow may be null and then counts as 0 by 0. When the result is false, *pkPosition
// is unchanged.
bool RvUI_InterfaceManager::GetDefaultWindowPosition(int32_t iWindowId, GPoint* pkPosition, KvUI_WindowCtrl* pkWindow)
{
    if (!pkPosition || !IsWindowId(iWindowId))
        return false;
    const int t = KvUI_GFCManager::GetScreenSizeType();
    int sw = 0;
    int sh = 0;
    KvUI_GFCManager::GetScreenSize(sw, sh);
    // The two sizes come from different calls and need not be equal; each rule uses a particular
    // one.
    const GSize kNormal = pkWindow ? pkWindow->GetSize(true) : GSize{0, 0};
    const GSize kCurrent = pkWindow ? GSize{pkWindow->GetWidth(), pkWindow->GetHeight()} : GSize{0, 0};
    const int ww = kNormal.width;
    const int wh = kNormal.height;
    const int id = iWindowId;
    auto kIn = [id](std::initializer_list<int> kIds) {
        for (int i : kIds)
            if (i == id)
                return true;
        return false;
    };
    auto kSet = [pkPosition](int64_t x, int64_t y) {
        *pkPosition = GPoint{ClampToInt(x), ClampToInt(y)};
        return true;
    };
    if (id == RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY)
        return kSet(3, 70);
    if (id == RV_WINDOW_CHAT)
        return kSet(3, sh - 239);
    // Fixed points for screen size types 0 and 1; any other type takes the third pair.
    if (id == RV_WINDOW_MAIN_MENU)
        return kSet(t == 0 ? 527 : (t == 1 ? 751 : 1007), t == 0 ? 539 : (t == 1 ? 707 : 950));
    if (id == RV_WINDOW_RADAR)
        return kSet(t == 0 ? 641 : (t == 1 ? 865 : 1121), 3);
    // Bottom right corner: a window of 300 by 400 on a 1024 by 768 screen goes to (721, 297). The
    // ranges compare id values, and the number suffixes of the names need not show their order, so
    // check the ids before changing a bound.
    if ((id >= RV_WINDOW_ICON_TABLE_1 && id <= RV_WINDOW_ICON_TABLE_10) ||
        (id >= RV_WINDOW_EDIT_TABLE_1 && id <= RV_WINDOW_EDIT_TABLE_3) ||
        (id >= RV_WINDOW_BANK_TICKET_1 && id <= RV_WINDOW_TRADE_DETAIL) ||
        (id >= RV_WINDOW_TREASURE_0 && id <= RV_WINDOW_CONTRACT) ||
        kIn({RV_WINDOW_ITEM_WAREHOUSE_LIST,
             RV_WINDOW_PARTNER_LIST_1,
             RV_WINDOW_CHARACTER_DETAIL_1,
             RV_WINDOW_CHARACTER_DETAIL_2,
             RV_WINDOW_QUEST_EPISODE_DETAIL_154,
             RV_WINDOW_PARTNER_LIST_0,
             RV_WINDOW_V_SUB_MENU_1,
             RV_WINDOW_V_SUB_MENU_2,
             RV_WINDOW_OPTION,
             RV_WINDOW_PARTY,
             RV_WINDOW_FRIEND,
             RV_WINDOW_BLACK_LIST,
             RV_WINDOW_PRECIOUS_0,
             RV_WINDOW_CLAN,
             RV_WINDOW_BANK_TICKET_0,
             RV_WINDOW_QUEST_EPISODE,
             RV_WINDOW_KEY_CONFIG,
             RV_WINDOW_PRECIOUS_1,
             RV_WINDOW_TANK,
             RV_WINDOW_LNC,
             RV_WINDOW_NEW_EXPERT,
             RV_WINDOW_SKILL_LIST,
             RV_WINDOW_PC_DETAIL,
             RV_WINDOW_DEVIL_DETAIL}))
        return kSet(static_cast<int64_t>(sw) - ww - 3, static_cast<int64_t>(sh) - wh - 71);
    if (id >= RV_WINDOW_ICON_TABLE_2 && id <= RV_WINDOW_ICON_TABLE_4)
        return kSet(sw - 512, (sh - 327) / 2);
    if (id == RV_WINDOW_ICON_TABLE_5 || id == RV_WINDOW_ICON_TABLE_6)
        return kSet(sw / 2, TenthOf(sh));
    // A cascade in which each further id moves 10 right and 10 down. On 800 by 600 with a width of
    // 200, offset 0 gives (195, 60) and offset 2 gives (215, 80).
    if (id >= RV_WINDOW_ICON_TABLE_12 && id <= RV_WINDOW_ICON_TABLE_16)
        return kSet(static_cast<int64_t>(sw / 2) - ww - 5 + 10 * (id - RV_WINDOW_ICON_TABLE_12),
                    TenthOf(sh) + 10 * (id - RV_WINDOW_ICON_TABLE_12));
    if (id == RV_WINDOW_EXPERT_RANK_DOWN_152)
        return kSet(sw / 2 - kCurrent.width / 2, sh / 2 - kCurrent.height / 2);
    // These are placed relative to an owner, so a window is required. The local point keeps the
    // caller's value untouched on failure.
    if (kIn({RV_WINDOW_LEARN_EXPERT, RV_WINDOW_CALCULATOR, RV_WINDOW_YES_NO})) {
        GPoint kCentred;
        if (!pkWindow || !pkWindow->CalcPositionOverOwner(&kCentred))
            return false;
        *pkPosition = kCentred;
        return true;
    }
    if (id == RV_WINDOW_ANNOUNCE_1)
        return kSet(0, sh / 2 - 288);
    if (id == RV_WINDOW_ANNOUNCE_2)
        return kSet(0, sh / 2 - 224);
    // Centres the window a quarter of the way across: on a screen 1024 wide, a width of 200 starts
    // at 256 - 100 = 156.
    if (id == RV_WINDOW_TRADE)
        return kSet((sw / 2) / 2 - kCurrent.width / 2, sh / 2 - kCurrent.height / 2);
    if (kIn({RV_WINDOW_SHOP_0, RV_WINDOW_SHOP_1, RV_WINDOW_UNION, RV_WINDOW_TRI_UNION}))
        return kSet(static_cast<int64_t>(sw) - kCurrent.width, (static_cast<int64_t>(sh) - kCurrent.height) / 2);
    // The enchant window (RV_WINDOW_ENCHANT) is left out: it places itself beside its inventory when it opens, and the
    // centred position would move it over the inventory.
    if ((id >= RV_WINDOW_ANALYZE && id <= RV_WINDOW_REPAIR) ||
        (id >= RV_WINDOW_ITEM_DETAIL && id <= RV_WINDOW_CLAN_INFO) ||
        (id >= RV_WINDOW_SYSTEM_MSG_0 && id <= RV_WINDOW_YES_NO_WIDE_VER_1) ||
        kIn({RV_WINDOW_SHOP_INVENTORY, RV_WINDOW_QUEST_EPISODE_DETAIL, RV_WINDOW_PROMOTION_CODE, RV_WINDOW_RESOLUT_0,
             RV_WINDOW_RESOLUT_1, RV_WINDOW_RECONST_CONFIRM, RV_WINDOW_LEARN_SKILL, RV_WINDOW_STATUS_UP,
             RV_WINDOW_YES_NO_WIDE_VER_0}))
        return kSet((static_cast<int64_t>(sw) - ww) / 2, (static_cast<int64_t>(sh) - wh) / 2);
    if (id == RV_WINDOW_MAP)
        return kSet(sw - 273, sh - 201);
    if (kIn({RV_WINDOW_POST, RV_WINDOW_DEVIL_BANK, RV_WINDOW_BAZAAR_1}))
        return kSet(static_cast<int64_t>(sw / 2) - ww - 5, TenthOf(sh));
    // Starts half a window width right of the screen's centre: 1024 and 200 give 612.
    if (id == RV_WINDOW_TIME_ATTACK)
        return kSet((static_cast<int64_t>(sw) + ww) / 2, 0);
    if (id == RV_WINDOW_INFORMATION_0)
        return kSet(-2, -2);
    if (id == RV_WINDOW_INFORMATION_1)
        return kSet(180, -2);
    if (id == RV_WINDOW_NEW_SHORTCUT) {
        // Measures the open shortcut window, not pkWindow. With none open, the fallback equals a
        // height of 81 plus the margin of 3.
        KvUI_WindowCtrl* pkShortcut = KvUI_GFCManager::GetWindowCtrl(GetWindow(RV_WINDOW_NEW_SHORTCUT));
        return kSet(3, pkShortcut ? static_cast<int64_t>(sh) - pkShortcut->GetHeight() - 3 : sh - 84);
    }
    if (id == RV_WINDOW_NEW_MENU)
        return kSet(sw - 319, sh - 63);
    if (id == RV_WINDOW_FUSION_GAUGE)
        return kSet(365, -2);
    // Ids without a rule end here, and the caller gets no default position.
    return false;
}
