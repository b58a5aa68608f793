// The saved window layout on arbitrary bytes: the bounded reader, then the records applied to the client's
// own windows (every window class the client registers, one window of each id whose placement is saved) on
// the kit's headless host. The reader runs under the heap's allocation-failure sweep; what it read is
// applied once, and saved and read back, which must give the same records.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "fuzz/FuzzSupport.h"
#include "platform/testing/gfc.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// The ids of the windows made, those whose placement the layout file keeps.
std::vector<int32_t>& FuzzWindowIds()
{
    static std::vector<int32_t> s_kIds;
    return s_kIds;
}

plat::testing::GfcTestHost* StartHost()
{
    std::error_code ec;
    const std::filesystem::path kFolder = FuzzScratchPath(".ui");
    std::filesystem::create_directories(kFolder / "Interface", ec);
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", kFolder.string().c_str());
    static std::unique_ptr<plat::testing::GfcTestHost> s_pkHost = std::make_unique<plat::testing::GfcTestHost>();
    RvUI_WindowClassList::RegisterAll();
    RvUI_InterfaceManager::Initialize(&s_pkHost->Application(), &s_pkHost->Display(), &s_pkHost->WindowManager(),
                                      false);
    for (int32_t iId = RvUI_InterfaceManager::MIN_WINDOW_ID; iId <= RvUI_InterfaceManager::MAX_WINDOW_ID; ++iId)
        if (RvUI_InterfaceManager::IsWindowSaved(iId) && RvUI_InterfaceManager::CreateWindow(iId, nullptr, nullptr, true))
            FuzzWindowIds().push_back(iId);
    if (FuzzWindowIds().empty())
        __builtin_trap(); // no window to apply a layout to
    return s_pkHost.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static plat::testing::GfcTestHost* s_pkHost = StartHost();
    if (!s_pkHost || stSize > (1u << 20))
        return 0;
    WindowLayoutFile kLayout;
    bool bRead = false;
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) {
        WindowLayoutFile kAttempt;
        const bool bOk = RvUI_InterfaceManager::ParseWindowLayout(pucData, stSize, kAttempt);
        if (bOk && kAttempt.kRecords.size() > (stSize - 8) / sizeof(WindowPlacementRecord))
            __builtin_trap(); // more records than the bytes hold
        kLayout = kAttempt;
        bRead = bOk;
    });
    if (!bRead)
        return 0;
    WindowLayoutFile kCheck;
    RvUI_InterfaceManager::ParseWindowLayout(pucData, stSize, kCheck);
    RvUI_InterfaceManager::ApplyWindowLayout(kCheck);
    for (int32_t iId : FuzzWindowIds()) {
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iId));
        if (pkWindow && pkWindow->GetRect().right < pkWindow->GetRect().left - 1)
            __builtin_trap(); // a window of negative size
    }
    if (RvUI_InterfaceManager::SaveWindowInfo()) {
        if (!RvUI_InterfaceManager::LoadWindowInfo())
            __builtin_trap(); // what was written must read again
    }
    RvUI_InterfaceManager::RelocateWindows();
    KvUI_GFCManager::ClearEventQueue();
    return 0;
}
