/*
 * Each test gets fresh folders and a new host from SetUp, registers its window classes or
 * operations, and then starts the interface with StartUi. Windows made through a registered
 * TestClass add their name and argument to one shared list, while each TestWindow counts or
 * records its own calls and passes them on to the base class. The registration helpers remember
 * what they registered, so that TearDown can take it back out of the process-wide manager before
 * the next test. The log readers and the image writer work on the same two scratch folders that
 * SetUp points the program at.
 */
#pragma once
// The UI manager on the kit's test host: the fake clock, the error log switched on and written beside a
// program placed in the test's own folder, the test-data folder, and test window classes for the factory.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"
#include "client/app/TestDataPath.h"
#include "platform/testing/gfc.h"
#include "platform/testing/modules.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ui_test {

// An uncompressed 32-bit TGA of one colour, top row first.
inline std::string TgaImage(int iWidth, int iHeight, uint32_t uiColor)
{
    std::string kBytes(18, '\0');
    kBytes[2] = 2;
    // Sizes are stored low byte first: a width of 800 (0x320) becomes 0x20, then 0x03.
    kBytes[12] = static_cast<char>(iWidth & 0xFF);
    kBytes[13] = static_cast<char>(iWidth >> 8);
    kBytes[14] = static_cast<char>(iHeight & 0xFF);
    kBytes[15] = static_cast<char>(iHeight >> 8);
    kBytes[16] = 32;
    kBytes[17] = 0x28; // top-left origin, 8 alpha bits
    // The colour is copied in memory order, so on a little-endian machine 0xAARRGGBB lands as
    // blue, green, red, alpha, the order TGA expects.
    for (int i = 0; i < iWidth * iHeight; ++i)
        kBytes.append(reinterpret_cast<const char*>(&uiColor), 4);
    return kBytes;
}

// The UI sounds played, as a recording sound player hears them.
inline std::vector<int32_t>& Played()
{
    // The list lives as long as the process and SetUp does not empty it, so a test that compares
    // the whole list has to clear it first.
    static std::vector<int32_t> s_kPlayed;
    return s_kPlayed;
}
inline int RecordSound(int32_t iSoundId, int, int)
{
    Played().push_back(iSoundId);
    return 0;
}

// A window that counts what the window layer asks of it.
class TestWindow : public KvUI_WindowCtrl
{
public:
    explicit TestWindow(int32_t iArgument = -1, uint8_t ucResizable = 0)
        : KvUI_WindowCtrl({.resizable = ucResizable}), m_iArgument(iArgument)
    {
        SetPlacement(0, 10, 10, 200, 100);
    }
    void BuildContents(int) override
    {
        ++m_iBuilt;
        m_pkChild = new GCtrl(0x1100, GRect{20, 20, 59, 39}, 0, 0, 0);
        AddChild(m_pkChild);
        // Drops the creator's reference. The parent keeps the child alive from here on, and
        // m_pkChild is only a borrowed pointer.
        m_pkChild->Release();
    }
    bool OnRestore(const void* pvArg, const WindowRestoreParam* pkParam) override
    {
        ++m_iRestored;
        return KvUI_WindowCtrl::OnRestore(pvArg, pkParam);
    }
    bool HandleMessage(const GMessage& kMessage) override
    {
        // Recorded before the base class handles the message, so the entry is there whatever the
        // base returns.
        if (kMessage.id == KVUI_MID_BUTTON_EXEC)
            m_kExecuted.emplace_back(kMessage.param[0], kMessage.param[1]);
        return KvUI_WindowCtrl::HandleMessage(kMessage);
    }
    bool HandleInput(GInputMessage& kInput) override
    {
        if (kInput.id == KvUI_Input_Mouse_Message_OnEnter)
            m_kMouse.push_back("enter");
        else if (kInput.id == KvUI_Input_Mouse_Message_OnLeave)
            m_kMouse.push_back("leave");
        else if (kInput.id == KvUI_Input_Mouse_Message_OnDown)
            m_kMouse.push_back("down " + std::to_string(kInput.x) + "," + std::to_string(kInput.y));
        return KvUI_WindowCtrl::HandleInput(kInput);
    }
    int32_t m_iArgument;
    int m_iBuilt = 0;
    int m_iRestored = 0;
    std::vector<std::pair<intptr_t, intptr_t>> m_kExecuted; // number-pad button messages
    std::vector<std::string> m_kMouse;                      // the client's mouse messages
    GCtrl* m_pkChild = nullptr;
};

inline std::vector<std::pair<std::string, int32_t>>& Constructed()
{
    static std::vector<std::pair<std::string, int32_t>> s_kConstructed;
    return s_kConstructed;
}

// The manager takes a plain function that receives only the argument, so the class name has to sit
// in a static. Slot gives each registered class its own copy: registering "A" and "B" both as slot
// 0 with the same Resizable would log "B" for windows of either.
template <int Slot, uint8_t Resizable = 0>
struct TestClass
{
    static const char*& Name()
    {
        static const char* s_pcName = nullptr;
        return s_pcName;
    }
    static GCtrl* Construct(int32_t iArgument)
    {
        Constructed().emplace_back(Name(), iArgument);
        return new TestWindow(iArgument, Resizable);
    }
};

class UiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", m_kData.Path().c_str());
        // Follows the change of the variable here and in TearDown, so that a path looked up under
        // the old value is not used again.
        ForgetEnvPaths();
        plat::testing::SetModuleFileName((m_kProgram / "TalveriClient").c_str());
        SetInterfaceErrorLogEnabled(true);
        Constructed().clear();
        // The size comes from virtual functions, which reach a derived fixture's override here but
        // would not from this class's constructor.
        host = std::make_unique<plat::testing::GfcTestHost>(ScreenWidth(), ScreenHeight());
    }
    void TearDown() override
    {
        // The interface goes down first, while its classes are still registered and the host
        // objects whose addresses it was given still exist. The host is destroyed only afterwards.
        RvUI_InterfaceManager::Shutdown();
        for (const char* pcName : m_kRegistered)
            RvUI_InterfaceManager::UnregisterWindowClass(pcName);
        for (int32_t iId : m_kOperations)
            RvUI_InterfaceManager::UnregisterWindowOperations(iId);
        KvUI_GFCManager::SetSoundPlayer(nullptr);
        host.reset();
        SetInterfaceErrorLogEnabled(false);
        plat::testing::SetModuleFileName(nullptr);
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", nullptr);
        ForgetEnvPaths();
    }
    virtual int ScreenWidth() const { return 800; }
    virtual int ScreenHeight() const { return 600; }

    void StartUi(bool bPreCreate = false)
    {
        RvUI_InterfaceManager::Initialize(&host->Application(), &host->Display(), &host->WindowManager(), bPreCreate);
    }
    template <int Slot, uint8_t Resizable = 0>
    void RegisterClass(const char* pcName)
    {
        // Set before registering, because Construct builds a string from this name and must not
        // find it null.
        TestClass<Slot, Resizable>::Name() = pcName;
        RvUI_InterfaceManager::RegisterWindowClass(pcName, &TestClass<Slot, Resizable>::Construct);
        // Only the pointer is kept, here and in Name(), so the text must outlive TearDown; a
        // string literal does.
        m_kRegistered.push_back(pcName);
    }
    void RegisterOperations(int32_t iId, const RvUI_WindowOperations& kOperations)
    {
        RvUI_InterfaceManager::RegisterWindowOperations(iId, kOperations);
        m_kOperations.push_back(iId);
    }
    // The cast is unchecked: the handle must belong to a TestWindow.
    TestWindow* Window(int32_t iHandle) { return static_cast<TestWindow*>(KvUI_GFCManager::GetWindowCtrl(iHandle)); }
    // The error log's lines so far.
    std::vector<std::string> LogLines() const
    {
        // Opened anew on each call, so lines written since the last call are seen. A log that does
        // not exist yet gives an empty list.
        std::ifstream kFile(m_kProgram / "GFCInterfaceErrorLog.txt");
        std::vector<std::string> kLines;
        for (std::string kLine; std::getline(kFile, kLine);) {
            if (!kLine.empty() && kLine.back() == '\r')
                kLine.pop_back(); // written in text mode
            kLines.push_back(kLine);
        }
        return kLines;
    }
    std::string LastLogLine() const
    {
        std::vector<std::string> kLines = LogLines();
        // An empty result can mean no lines at all or a blank last line.
        return kLines.empty() ? std::string() : kLines.back();
    }
    const talveri::test::ScratchFolder& Data() const { return m_kData; }
    // Writes the picture of a UI image id where the image id table looks for it.
    void WriteUIImage(int32_t iImageId, int iWidth, int iHeight, uint32_t uiColor) const
    {
        const char16_t* pcPath = GetUIImagePath(iImageId);
        // A failed assertion leaves only this function; the calling test runs on unless it checks
        // for the failure.
        ASSERT_NE(pcPath, nullptr) << iImageId;
        m_kData.Write(GString(pcPath).ToUtf8(), TgaImage(iWidth, iHeight, uiColor));
        // The interface may have looked for the picture already and remembered it missing.
        KvUI_GFCManager::RemoveCachedImage((GString::FromUtf8((m_kData.Path() + "/").c_str()).Units() + pcPath).c_str());
    }

    std::unique_ptr<plat::testing::GfcTestHost> host;

private:
    talveri::test::ScratchFolder m_kProgram;
    talveri::test::ScratchFolder m_kData;
    std::vector<const char*> m_kRegistered;
    std::vector<int32_t> m_kOperations;
};

} // namespace ui_test
