// The saved window layout "Interface/IFSaveData.bin" and the default window positions.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManagerState.h"
#include "client/app/TestDataPath.h"

#include <windows.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t HEADER_SIZE = 8;
constexpr size_t RECORD_SIZE = sizeof(WindowPlacementRecord);
constexpr size_t MAX_LAYOUT_FILE_SIZE = 64u << 20;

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
    if (!std::isfinite(dValue))
        return false;
    dValue = std::trunc(dValue);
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
    return static_cast<int>(static_cast<long double>(iValue) * static_cast<long double>(0.1f));
}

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
        bRead = uiSize == 0 || (ReadFile(hFile, kBytes.data(), uiSize, &uiDone, nullptr) && uiDone == uiSize);
    }
    CloseHandle(hFile);
    return bRead;
}

bool WriteAll(HANDLE hFile, const void* pvData, size_t uiSize)
{
    DWORD uiDone = 0;
    return WriteFile(hFile, pvData, static_cast<DWORD>(uiSize), &uiDone, nullptr) && uiDone == uiSize;
}

} // namespace

int RvUI_InterfaceManager::ClampLayoutValue(int64_t iValue)
{
    return iValue < -POSITION_LIMIT ? -POSITION_LIMIT : (iValue > POSITION_LIMIT ? POSITION_LIMIT : static_cast<int>(iValue));
}

std::string RvUI_InterfaceManager::GetLayoutFilePath()
{
    return std::string(GetEnvPath(6)) + "Interface/" + "IFSaveData" + ".bin";
}

bool RvUI_InterfaceManager::IsWindowSaved(int32_t iWindowId)
{
    if (!IsWindowId(iWindowId))
        return false;
    switch (iWindowId) {
    case 152:
    case 153:
    case 200:
    case 202:
    case 203:
    case 207:
    case 208:
    case 280:
    case 283:
    case 284:
    case 384: return false;
    default: break;
    }
    return !(iWindowId >= 264 && iWindowId <= 268) && !(iWindowId >= 451 && iWindowId <= 457);
}

bool RvUI_InterfaceManager::IsWindowStateSaved(int32_t iWindowId)
{
    switch (iWindowId) {
    case 6:
    case 8:
    case 9:
    case 338:
    case 339:
    case 345:
    case 346: return true;
    default: return false;
    }
}

bool RvUI_InterfaceManager::ParseWindowLayout(const uint8_t* pucData, size_t uiSize, WindowLayoutFile& kOut)
{
    kOut = WindowLayoutFile();
    if (!pucData || uiSize < HEADER_SIZE)
        return false;
    const int32_t iCount = ReadInt32(pucData + 4);
    const size_t uiAvailable = (uiSize - HEADER_SIZE) / RECORD_SIZE;
    const size_t uiCount = iCount < 0 ? 0 : (static_cast<size_t>(iCount) < uiAvailable ? static_cast<size_t>(iCount) : uiAvailable);
    kOut.kRecords.resize(uiCount);
    if (uiCount)
        memcpy(kOut.kRecords.data(), pucData + HEADER_SIZE, uiCount * RECORD_SIZE);
    // The trailer follows every announced record; a file that ends before its type gives type 0.
    const size_t uiTrailer = HEADER_SIZE + uiCount * RECORD_SIZE;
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
        if (TruncToInt((static_cast<double>(kRecord.m_fCenterX) + 1.0) * (iScreenWidth / 2), iX) &&
            TruncToInt(static_cast<double>(iScreenHeight / 2) * (static_cast<double>(kRecord.m_fCenterY) + 1.0), iY)) {
            iX = ClampToInt(static_cast<int64_t>(iX) - kRecord.m_iWidth / 2);
            iY = ClampToInt(static_cast<int64_t>(iY) - kRecord.m_iHeight / 2);
            pkWindow->SetPosition(GPoint{iX, iY}, true);
        }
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
            const int64_t iKey = static_cast<int64_t>(iLayer) * 10000 - kRecord.m_iStackingDepth;
            kStacking.emplace(iKey, iWindowId);
            pkWindow->SetState(kRecord.m_iState, true, true);
        }
    }
    for (const auto& kEntry : kStacking)
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(GetWindow(kEntry.second)))
            pkWindow->RaiseInLayer();
    if (const RvUI_WindowOperations* pkOperations = FindWindowOperations(345))
        if (GCtrl* pkShortcut = KvUI_GFCManager::GetWindowCtrl(GetWindow(345)))
            if (pkOperations->pfnSetLayoutType)
                pkOperations->pfnSetLayoutType(pkShortcut, s.iShortcutLayoutType);
    if (const RvUI_WindowOperations* pkOperations = FindWindowOperations(345))
        if (GCtrl* pkShortcut = KvUI_GFCManager::GetWindowCtrl(GetWindow(345)))
            if (pkOperations->pfnSetPage)
                pkOperations->pfnSetPage(pkShortcut, s.iShortcutPage);
    s.bUseSaved = true;
}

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

bool RvUI_InterfaceManager::SaveWindowInfo()
{
    RvUI_InterfaceManagerState& s = RvUI_State();
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);

    std::vector<WindowPlacementRecord> kRecords;
    const std::map<int32_t, int32_t> kWindows = s.kWindows;
    for (const auto& kEntry : kWindows) {
        const int32_t iWindowId = kEntry.first;
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(kEntry.second);
        if (!pkWindow || !IsWindowSaved(iWindowId))
            continue;
        if (iWindowId == 6) {
            const RvUI_WindowOperations* pkOperations = FindWindowOperations(6);
            if (pkOperations && pkOperations->pfnIsDocked && pkOperations->pfnUndock &&
                pkOperations->pfnIsDocked(pkWindow))
                pkOperations->pfnUndock(pkWindow);
        }
        WindowPlacementRecord kRecord;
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
    for (const auto& kEntry : s.kSavedPlacements)
        kRecords.push_back(kEntry.second);

    int32_t iLayoutType = 0;
    int32_t iPage = 0;
    if (const RvUI_WindowOperations* pkOperations = FindWindowOperations(345))
        if (GCtrl* pkShortcut = KvUI_GFCManager::GetWindowCtrl(GetWindow(345))) {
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
    const int32_t aiHeader[2] = {static_cast<int32_t>(HEADER_TAG), static_cast<int32_t>(kRecords.size())};
    const int32_t aiTrailer[2] = {static_cast<int32_t>(TRAILER_TAG), iLayoutType};
    const int32_t aiPage[2] = {static_cast<int32_t>(PAGE_TAG), iPage};
    bool bWritten = WriteAll(hFile, aiHeader, sizeof(aiHeader));
    for (size_t i = 0; bWritten && i < kRecords.size(); ++i)
        bWritten = WriteAll(hFile, &kRecords[i], sizeof(WindowPlacementRecord));
    bWritten = bWritten && WriteAll(hFile, aiTrailer, sizeof(aiTrailer));
    bWritten = bWritten && WriteAll(hFile, aiPage, sizeof(aiPage));
    bWritten = CloseHandle(hFile) && bWritten;
    if (!bWritten) {
        DeleteFileA(kTemporary.c_str());
        return false;
    }
    // The old file steps aside first and comes back when the new one cannot take its place.
    const std::string kPrevious = kPath + ".old";
    DeleteFileA(kPrevious.c_str());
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

bool RvUI_InterfaceManager::GetDefaultWindowPosition(int32_t iWindowId, GPoint* pkPosition, KvUI_WindowCtrl* pkWindow)
{
    if (!pkPosition || !IsWindowId(iWindowId))
        return false;
    const int t = KvUI_GFCManager::GetScreenSizeType();
    int sw = 0;
    int sh = 0;
    KvUI_GFCManager::GetScreenSize(sw, sh);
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
    if (id == 3)
        return kSet(3, 70);
    if (id == 6)
        return kSet(3, sh - 239);
    if (id == 8)
        return kSet(t == 0 ? 527 : (t == 1 ? 751 : 1007), t == 0 ? 539 : (t == 1 ? 707 : 950));
    if (id == 9)
        return kSet(t == 0 ? 641 : (t == 1 ? 865 : 1121), 3);
    if ((id >= 50 && id <= 54) || (id >= 100 && id <= 102) || (id >= 290 && id <= 307) || (id >= 340 && id <= 344) ||
        kIn({65, 66, 150, 151, 154, 201, 204, 205, 209, 250, 252, 254, 273, 274, 277, 278, 323, 337, 357, 365, 366,
             368, 369, 371}))
        return kSet(static_cast<int64_t>(sw) - ww - 3, static_cast<int64_t>(sh) - wh - 71);
    if (id >= 55 && id <= 57)
        return kSet(sw - 512, (sh - 327) / 2);
    if (id == 58 || id == 59)
        return kSet(sw / 2, TenthOf(sh));
    if (id >= 60 && id <= 64)
        return kSet(static_cast<int64_t>(sw / 2) - ww - 5 + 10 * (id - 60), TenthOf(sh) + 10 * (id - 60));
    if (id == 152)
        return kSet(sw / 2 - kCurrent.width / 2, sh / 2 - kCurrent.height / 2);
    if (kIn({153, 450, 451})) {
        GPoint kCentred;
        if (!pkWindow || !pkWindow->CalcPositionOverOwner(&kCentred))
            return false;
        *pkPosition = kCentred;
        return true;
    }
    if (id == 202)
        return kSet(0, sh / 2 - 288);
    if (id == 203)
        return kSet(0, sh / 2 - 224);
    if (id == 206)
        return kSet((sw / 2) / 2 - kCurrent.width / 2, sh / 2 - kCurrent.height / 2);
    if (kIn({255, 256, 270, 332}))
        return kSet(static_cast<int64_t>(sw) - kCurrent.width, (static_cast<int64_t>(sh) - kCurrent.height) / 2);
    // The enchant window (324) is left out: it places itself beside its inventory when it opens, and the centred
    // position would move it over the inventory.
    if ((id >= 319 && id <= 322) || (id >= 327 && id <= 329) || (id >= 455 && id <= 457) ||
        kIn({261, 279, 331, 358, 359, 363, 367, 370, 453}))
        return kSet((static_cast<int64_t>(sw) - ww) / 2, (static_cast<int64_t>(sh) - wh) / 2);
    if (id == 269)
        return kSet(sw - 273, sh - 201);
    if (kIn({287, 289, 310}))
        return kSet(static_cast<int64_t>(sw / 2) - ww - 5, TenthOf(sh));
    if (id == 326)
        return kSet((static_cast<int64_t>(sw) + ww) / 2, 0);
    if (id == 338)
        return kSet(-2, -2);
    if (id == 339)
        return kSet(180, -2);
    if (id == 345) {
        KvUI_WindowCtrl* pkShortcut = KvUI_GFCManager::GetWindowCtrl(GetWindow(345));
        return kSet(3, pkShortcut ? static_cast<int64_t>(sh) - pkShortcut->GetHeight() - 3 : sh - 84);
    }
    if (id == 346)
        return kSet(sw - 319, sh - 63);
    if (id == 375)
        return kSet(365, -2);
    return false;
}
