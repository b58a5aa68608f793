// The updater window's procedure in a dialog of the dialogs area: the run starts when it
// opens and changes its controls from the worker, the buttons act, the close ends it. The
// template is the classic form of resource 101's buttons and status line (the progress bars
// and the information page are left out).

#include "updater/UpdaterDialog.h"

#include "updater/UpdaterActions.h"

#include "platform/testing/dialogs.h"
#include "platform/testing/process.h"
#include "platform/testing/windowing.h"
#include "tests/updater/UpdateRunFixture.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace updaterdialog_test {
namespace {

// A classic template in a GlobalAlloc block: buttons and one static, as listed.
struct TemplateItem
{
    int iId;
    WORD wAtom; // 0x0080 button, 0x0082 static
    const char* pcText;
    DWORD dwStyle;
};

HGLOBAL BuildTemplate(const std::vector<TemplateItem>& kItems)
{
    std::vector<unsigned char> kBytes;
    auto Align = [&] {
        while (kBytes.size() % 4)
            kBytes.push_back(0);
    };
    auto Put = [&](const void* pv, size_t st) {
        const unsigned char* puc = static_cast<const unsigned char*>(pv);
        kBytes.insert(kBytes.end(), puc, puc + st);
    };
    auto Word = [&](WORD w) { Put(&w, sizeof(w)); };
    auto Text = [&](const char* pc) {
        for (; *pc; ++pc)
            Word(static_cast<WORD>(static_cast<unsigned char>(*pc)));
        Word(0);
    };
    DLGTEMPLATE kHeader = {};
    kHeader.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    kHeader.cdit = static_cast<WORD>(kItems.size());
    kHeader.cx = 596;
    kHeader.cy = 329;
    Put(&kHeader, sizeof(kHeader));
    Word(0);
    Word(0);
    Text("TALVERI Updater 1.11");
    for (const TemplateItem& kItem : kItems) {
        Align();
        DLGITEMTEMPLATE kEntry = {};
        kEntry.style = kItem.dwStyle;
        kEntry.cx = 100;
        kEntry.cy = 18;
        kEntry.id = static_cast<WORD>(kItem.iId);
        Put(&kEntry, sizeof(kEntry));
        Word(0xFFFF);
        Word(kItem.wAtom);
        Text(kItem.pcText);
        Word(0);
    }
    HGLOBAL hBlock = GlobalAlloc(GMEM_FIXED, kBytes.size());
    std::memcpy(hBlock, kBytes.data(), kBytes.size());
    return hBlock;
}

class UpdaterDialogTest : public updater_test::UpdateRunFixture
{
protected:
    void TearDown() override
    {
        plat::testing::ResetDialogs();
        plat::testing::ResetProcesses();
        plat::testing::ResetWindows();
        UpdateRunFixture::TearDown();
    }
    // Waits (bounded) until the control's state says so.
    template <typename Check> bool WaitFor(HWND hDialog, int iId, Check bfnCheck)
    {
        for (int i = 0; i < 1000; ++i) {
            auto kControl = plat::testing::FindDialogControl(hDialog, iId);
            if (kControl && bfnCheck(*kControl))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(UpdaterDialogTest, RunStartsOnOpenAndPlayGameCloses)
{
    ServeList(ServeFile("a.txt", "content"));
    plat::testing::RecordLaunches();
    plat::testing::SetMessageWaitLimit(5000);
    const DWORD dwChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    HGLOBAL hTemplate = BuildTemplate({{IDC_UPDATE_BUTTON, 0x80, "Update", WS_CHILD | WS_DISABLED},
                                       {IDC_PLAY_BUTTON, 0x80, "PLAY GAME!", dwChild | WS_DISABLED},
                                       {IDC_STATUS_TEXT, 0x82, "", WS_CHILD | WS_VISIBLE},
                                       {IDC_FULL_CHECK_BUTTON, 0x80, "Full check", dwChild | WS_DISABLED},
                                       {IDC_SETTINGS_BUTTON, 0x80, "Settings", dwChild},
                                       {IDC_DIAGNOSTICS_BUTTON, 0x80, "Diagnostics", dwChild},
                                       {IDC_SCREENSHOTS_BUTTON, 0x80, "Screenshots", dwChild}});
    INT_PTR iResult = -2;
    std::thread kDialogThread([&] {
        iResult = DialogBoxIndirectParamA(nullptr, static_cast<LPCDLGTEMPLATEA>(hTemplate), nullptr, UpdaterDialogProc, 0);
    });
    HWND hDialog = plat::testing::WaitForDialog(5000);
    ASSERT_NE(nullptr, hDialog);
    EXPECT_TRUE(WaitFor(hDialog, IDC_PLAY_BUTTON, [](const auto& k) { return k.enabled; }));
    EXPECT_TRUE(WaitFor(hDialog, IDC_UPDATE_BUTTON, [](const auto& k) { return k.text == "UpdateFiles"; }));
    EXPECT_EQ("Update has been finished", plat::testing::FindDialogControl(hDialog, IDC_STATUS_TEXT)->text);
    EXPECT_TRUE(plat::testing::FindDialogControl(hDialog, IDC_FULL_CHECK_BUTTON)->enabled);
    // No Screenshot folder and no diagnostic tool here: both disabled from the start.
    EXPECT_FALSE(plat::testing::FindDialogControl(hDialog, IDC_SCREENSHOTS_BUTTON)->enabled);
    EXPECT_FALSE(plat::testing::FindDialogControl(hDialog, IDC_DIAGNOSTICS_BUTTON)->enabled);
    EXPECT_EQ("content", updater_test::ReadWholeFile("a.txt"));
    // An unsigned client is not started, and the updater closes all the same.
    EXPECT_TRUE(plat::testing::PressButton(hDialog, IDC_PLAY_BUTTON));
    kDialogThread.join();
    EXPECT_EQ(1, iResult);
    EXPECT_TRUE(plat::testing::RecordedLaunches().empty());
    EXPECT_TRUE(LogHas("Destroying Window : \n"));
    EXPECT_EQ(nullptr, GetUpdaterWindow());
    GlobalFree(hTemplate);
}

} // namespace
} // namespace updaterdialog_test
