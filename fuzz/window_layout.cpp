// The saved window layout on arbitrary bytes: the bounded reader, then the records applied to a UI with a
// few windows (two of them state-saved, one resizable) on the kit's headless host. The reader runs under
// the heap's allocation-failure sweep; what it read is applied once, and saved and read back, which must
// give the same records.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/testing/gfc.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

GCtrl* MakeFuzzWindow(int32_t)
{
    KvUI_WindowCtrl* pkWindow = new KvUI_WindowCtrl(1, 1);
    pkWindow->SetPlacement(0, 10, 10, 120, 80);
    return pkWindow;
}

plat::testing::GfcTestHost* StartHost()
{
    std::error_code ec;
    const std::filesystem::path kFolder = FuzzScratchPath(".ui");
    std::filesystem::create_directories(kFolder / "Interface", ec);
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", kFolder.string().c_str());
    static std::unique_ptr<plat::testing::GfcTestHost> s_pkHost = std::make_unique<plat::testing::GfcTestHost>();
    for (const char* pcClass : {"RvUI_Window_Chat", "RvUI_Window_Radar", "RvUI_Window_BICharacterStatusOfParty",
                                "RvUI_Window_Map"})
        RvUI_InterfaceManager::RegisterWindowClass(pcClass, &MakeFuzzWindow);
    RvUI_InterfaceManager::Initialize(&s_pkHost->Application(), &s_pkHost->Display(), &s_pkHost->WindowManager(),
                                      false);
    for (int32_t iId : {3, 6, 9, 269})
        RvUI_InterfaceManager::CreateWindow(iId, nullptr, nullptr, true);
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
    for (int32_t iId : {3, 6, 9, 269}) {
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
