// The settings program run in this process on a Direct3D 9 stand-in machine, with the
// player's actions scripted: the stored file, the lists shown, the actions, the file written.

#include "option/ResolutionDialog.h"
#include "option/SettingsApplication.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvTaskManager.h"
#include "engine/system/NiEngine.h"
#include "platform/testing/d3d9.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/modules.h"
#include "platform/testing/windowing.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace settingsapplication_test {
namespace {

namespace sim = plat::testing::d3d9;
namespace steer = plat::testing;
using talveri::test::ScratchFolder;

// The blanks matter: the option file must put this name in quotes, while SecondCard is written
// bare.
constexpr const char* RADEON = "Talveri Radeon 9600 Series";
constexpr const char* SECOND = "SecondCard";
constexpr const char* TINY = "Tiny Panel";

// Each triple is width, height and refresh rate. The format goes into the list and into each of
// its modes, so the two agree.
sim::ModeList Modes(D3DFORMAT eFormat, std::vector<std::array<UINT, 3>> kModes)
{
    sim::ModeList kList;
    kList.format = eFormat;
    for (const auto& kMode : kModes)
        kList.modes.push_back(D3DDISPLAYMODE{kMode[0], kMode[1], kMode[2], eFormat});
    return kList;
}

// Takes the first adapter of the shader model 2 machine and replaces the description, desktop and
// modes; its capabilities stay unless the caller changes them. The desktop size is fixed at 1024 x
// 768, and a description too long for the field is cut.
sim::AdapterProfile Adapter(const char* pcDescription, D3DFORMAT eDesktop, std::vector<sim::ModeList> kModes)
{
    sim::AdapterProfile kAdapter = sim::ShaderModel2().adapters[0];
    std::snprintf(kAdapter.identifier.Description, sizeof(kAdapter.identifier.Description), "%s", pcDescription);
    kAdapter.desktop = D3DDISPLAYMODE{1024, 768, 60, eDesktop};
    kAdapter.modes = std::move(kModes);
    return kAdapter;
}

// An adapter whose description holds blanks, with modes of the three sizes and others in
// three formats (A8R8G8B8 and X8R8G8B8 both have 1024 x 768); one whose 16-bit desktop cannot
// render in a window; one whose hardware capabilities cannot be read; one with none of the
// three sizes.
sim::MachineProfile Workstation()
{
    // The order in which adapters, formats and modes are added here fixes the order of the
    // expected lists and the indices the scripted steps use.
    sim::MachineProfile kMachine = sim::ShaderModel2();
    kMachine.adapters.clear();
    kMachine.adapters.push_back(Adapter(RADEON, D3DFMT_X8R8G8B8,
                                        {Modes(D3DFMT_A8R8G8B8, {{1024, 768, 60}}),
                                         Modes(D3DFMT_X8R8G8B8, {{640, 480, 60},
                                                                 {800, 600, 60},
                                                                 {800, 600, 75},
                                                                 {1024, 768, 60},
                                                                 {1024, 768, 85},
                                                                 {1280, 1024, 60},
                                                                 {1600, 1200, 60}}),
                                         Modes(D3DFMT_R5G6B5, {{800, 600, 60}, {1024, 768, 60}, {1280, 1024, 75}})}));
    sim::AdapterProfile kSecond =
        Adapter(SECOND, D3DFMT_R5G6B5,
                {Modes(D3DFMT_X8R8G8B8, {{1024, 768, 60}, {1280, 1024, 60}, {1280, 1024, 85}}),
                 Modes(D3DFMT_R5G6B5, {{1280, 1024, 60}})});
    // Replacing the device types keeps this adapter out of the windowed lists: the tests expect
    // two adapters when windowed and three in full screen.
    kSecond.hal.deviceTypes = {{D3DFMT_R5G6B5, D3DFMT_R5G6B5, false, true},
                               {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, false, true}};
    kMachine.adapters.push_back(kSecond);
    sim::AdapterProfile kBroken =
        Adapter("Broken Caps Adapter", D3DFMT_X8R8G8B8, {Modes(D3DFMT_X8R8G8B8, {{1024, 768, 60}})});
    // Without hardware capabilities the adapter appears in none of the expected lists, in either
    // display mode.
    kBroken.hal.present = false;
    kMachine.adapters.push_back(kBroken);
    // With just 640 x 480 and 1600 x 1200 the adapter can be chosen but its resolution list is
    // empty.
    kMachine.adapters.push_back(
        Adapter(TINY, D3DFMT_X8R8G8B8,
                {Modes(D3DFMT_X8R8G8B8, {{640, 480, 60}, {1600, 1200, 60}}), Modes(D3DFMT_R5G6B5, {{640, 480, 60}})}));
    return kMachine;
}

// Only the adapter that cannot render in a window, and the broken one.
sim::MachineProfile FullScreenOnly()
{
    sim::MachineProfile kMachine = Workstation();
    // Relies on the order in Workstation: the first adapter and the last one go, leaving the
    // second and the broken one.
    kMachine.adapters.erase(kMachine.adapters.begin());
    kMachine.adapters.pop_back();
    return kMachine;
}

// Entries follow the mode lists. 800 x 600 at 60 and 75 Hz gives one entry, but 1024 x 768 appears
// twice because two formats have it. The 16-bit modes are absent when windowed.
const std::vector<std::string> WINDOWED_RADEON = {"1024 x 768", "800 x 600", "1024 x 768", "1280 x 1024"};
const std::vector<std::string> FULL_RADEON = {"1024 x 768 x 32 bpp",  "800 x 600 x 32 bpp", "1024 x 768 x 32 bpp",
                                              "1280 x 1024 x 32 bpp", "800 x 600 x 16 bpp", "1024 x 768 x 16 bpp",
                                              "1280 x 1024 x 16 bpp"};
// 1280 x 1024 at 60 and 85 Hz again gives one 32-bit entry; the 16-bit mode is separate, at index
// 2.
const std::vector<std::string> FULL_SECOND = {"1024 x 768 x 32 bpp", "1280 x 1024 x 32 bpp", "1280 x 1024 x 16 bpp"};

// The three lists as the player sees them.
struct Shown
{
    bool bFullScreen;
    std::vector<std::string> kAdapters;
    // -1 means that nothing is selected, as in an empty list; the same holds for the resolution.
    int iAdapter;
    std::vector<std::string> kResolutions;
    int iResolution;
    // Left empty, the formats are not checked. When given, they need one value for each resolution
    // entry, and they tell apart the two entries that both read 1024 x 768.
    std::vector<D3DFORMAT> kFormats = {}; // of the resolution entries' records, when given
};

// One scripted action. SELECT uses the control id and the index, PRESS only the id, CHECK only the
// expected lists, and the other two kinds use no data.
struct Step
{
    enum Kind
    {
        CHECK,
        SELECT,
        PRESS,
        CLOSE_BOX,
        ESCAPE
    } eKind;
    int iId = 0;
    int iIndex = 0;
    // Must be set for CHECK, because QueueSteps dereferences it without asking.
    std::optional<Shown> kShown = std::nullopt;
};

Step Check(Shown kShown)
{
    return Step{Step::CHECK, 0, 0, std::move(kShown)};
}
Step Select(int iId, int iIndex)
{
    return Step{Step::SELECT, iId, iIndex};
}
Step Press(int iId)
{
    return Step{Step::PRESS, iId};
}

// Keeps order and duplicates, so comparing the result also checks the position of equal entries.
std::vector<std::string> Texts(const steer::DialogControl& kList)
{
    std::vector<std::string> kTexts;
    for (const auto& kItem : kList.items)
        kTexts.push_back(kItem.text);
    return kTexts;
}

// Checks the lists against what should show, and that every entry carries its own record.
void CheckShown(HWND hDlg, const Shown& kShown)
{
    // A control that is not found gives an empty optional, so all three are tested before being
    // dereferenced. ASSERT macros return from the function, which is why it returns void; a
    // failure ends this check and not the dialog.
    std::optional<steer::DialogControl> kMode = steer::FindDialogControl(hDlg, IDC_RESOLUTION_MODE);
    std::optional<steer::DialogControl> kAdapters = steer::FindDialogControl(hDlg, IDC_RESOLUTION_ADAPTER);
    std::optional<steer::DialogControl> kResolutions = steer::FindDialogControl(hDlg, IDC_RESOLUTION_LIST);
    ASSERT_TRUE(kMode && kAdapters && kResolutions);
    // The window shows this title, not the caption stored in the dialog template.
    EXPECT_EQ(steer::DialogWindow(hDlg).text, "Game settings");

    EXPECT_EQ(Texts(*kMode), (std::vector<std::string>{"Windowed", "Full screen"}));
    ASSERT_EQ(kMode->items.size(), 2u);
    // The entry's data, 0 or 1, carries the mode, matching its index in the list.
    EXPECT_EQ(kMode->items[0].data, 0);
    EXPECT_EQ(kMode->items[1].data, 1);
    EXPECT_EQ(kMode->selection, kShown.bFullScreen ? 1 : 0);

    EXPECT_EQ(Texts(*kAdapters), kShown.kAdapters);
    EXPECT_EQ(kAdapters->selection, kShown.iAdapter);
    // Asked for while the dialog is open, since the entries are compared with the records of the
    // current display description by address.
    const DisplaySystemDesc* pkSystem = GetDisplaySystemDesc();
    ASSERT_NE(pkSystem, nullptr);
    for (const auto& kItem : kAdapters->items) {
        // True only if the entry's data is the address of one of the adapters and its text is that
        // same adapter's description; a right name with another adapter's record fails.
        bool bFound = false;
        for (unsigned int i = 0; i < pkSystem->GetAdapterCount(); ++i) {
            const DisplayAdapterDesc* pkAdapter = pkSystem->GetAdapter(i);
            if (kItem.data == reinterpret_cast<LONG_PTR>(pkAdapter))
                bFound = kItem.text == pkAdapter->GetIdentifier().Description;
        }
        EXPECT_TRUE(bFound) << kItem.text;
    }

    EXPECT_EQ(Texts(*kResolutions), kShown.kResolutions);
    EXPECT_EQ(kResolutions->selection, kShown.iResolution);
    for (size_t i = 0; i < kResolutions->items.size(); ++i) {
        const auto* pkMode = reinterpret_cast<const DisplayModeDesc*>(kResolutions->items[i].data);
        ASSERT_NE(pkMode, nullptr);
        // Windowed entries name no colour depth, so sscanf stops after two numbers and the 32
        // stays: "800 x 600" expects 32 bits, "800 x 600 x 16 bpp" expects 16.
        unsigned int uiWidth = 0, uiHeight = 0, uiBits = 32;
        std::sscanf(kResolutions->items[i].text.c_str(), "%u x %u x %u", &uiWidth, &uiHeight, &uiBits);
        EXPECT_EQ(pkMode->GetWidth(), uiWidth);
        EXPECT_EQ(pkMode->GetHeight(), uiHeight);
        EXPECT_EQ(pkMode->GetBitsPerPixel(), static_cast<int>(uiBits));
        if (!kShown.kFormats.empty()) {
            EXPECT_EQ(pkMode->GetFormat(), kShown.kFormats.at(i)) << i;
        }
    }
}

void QueueSteps(const std::vector<Step>& kSteps)
{
    for (const Step& kStep : kSteps) {
        // Captures the step by value because the lambda runs later, from inside the program's
        // dialog, when the caller's vector may be gone; one test passes a temporary.
        steer::QueueDialogStep([kStep](HWND hDlg) {
            switch (kStep.eKind) {
            case Step::CHECK:
                CheckShown(hDlg, *kStep.kShown);
                break;
            case Step::SELECT:
                EXPECT_TRUE(steer::SelectListItem(hDlg, kStep.iId, kStep.iIndex));
                break;
            case Step::PRESS:
                EXPECT_TRUE(steer::PressButton(hDlg, kStep.iId));
                break;
            case Step::CLOSE_BOX:
                EXPECT_TRUE(steer::PressCloseBox(hDlg));
                break;
            case Step::ESCAPE:
                EXPECT_TRUE(steer::PressEscape(hDlg));
                break;
            }
        });
    }
}

class SettingsApplicationTest : public ::testing::Test
{
protected:
    // Makes the scratch folder the working folder, so the program reads and writes its option file
    // there. The simulated windows, dialogs, modules and display are reset, and the program-wide
    // option store is emptied, so that nothing from an earlier test leaks in.
    void SetUp() override
    {
        m_kOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_kFolder.Path());
        steer::ResetWindows();
        steer::ResetDialogs();
        steer::ResetModules();
        steer::SetPumpTurnLimit(0);
        steer::SetMessageWaitLimit(5000);
        steer::SetDialogIdleLimit(5000);
        sim::Reset(Workstation());
        GetOutsideOptions().Clear();
    }
    void TearDown() override
    {
        GetOutsideOptions().Clear();
        steer::ResetDialogs();
        steer::ResetModules();
        steer::ResetWindows();
        // Runs before the fixture's members are destroyed, so the scratch folder is no longer the
        // working folder when its object goes.
        std::filesystem::current_path(m_kOldFolder);
    }

    bool FileExists(const char* pcName) const { return std::filesystem::exists(m_kFolder / pcName); }

    ScratchFolder m_kFolder;
    std::filesystem::path m_kOldFolder;
};

// Null as the expected text makes the loop compare the file with what was stored before the run.
constexpr const char* UNCHANGED = nullptr;

TEST_F(SettingsApplicationTest, ScriptedRunsWriteTheChoiceOrNothing)
{
    // Bare line feeds, extra blanks and an unsorted key set it apart from the program's own
    // output, so even a rewrite with the same values would show. It is declared before the cases
    // because they keep pointers into it.
    const std::string kKept = "-FullScreen   true\n-Adapter SecondCard\n-Odd \"a b\"\n";
    // Expected files are sorted by key, end their lines with CR LF, and quote values that hold
    // blanks.
    const struct
    {
        const char* pcWhat;
        // On that machine nothing renders in a window, so Apply has no entry to take values from.
        // The stored width 1280 stays, and the missing depth and height are written as the
        // defaults 32 and 768.
        bool bFullScreenOnly;
        const char* pcStored; // null: no file
        // The last step of each case closes the dialog. In the switching case 800 x 600 x 16 is
        // stored and matches no windowed entry, so index 0 shows. Entry 3 and then the other
        // adapter are picked, but full screen goes back to the stored values: the first adapter
        // and index 4, which is 800 x 600 x 16 bpp. The second adapter has no such mode, so its
        // index 0 is chosen and 1024 x 768 x 32 is written.
        std::vector<Step> kSteps;
        // Also shows where values come from. With 16 bits stored while windowed, Apply writes 32,
        // the depth of the selected entry; with an empty resolution list the stored 1280 x 1024 x
        // 16 is written back.
        const char* pcWritten; // UNCHANGED: the stored bytes stay
    } akCases[] = {
        {"windowed Apply: the five keys sorted among the keys the file held",
         false,
         "-TextureBias 2\r\n-FullScreen false\r\n-DialogOff true\r\n-ResolutionX 1024\r\n-ResolutionY 768\r\n"
         "-Color 32\r\n",
         {Check({false,
                 {RADEON, TINY},
                 0,
                 WINDOWED_RADEON,
                 2,
                 {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8}}),
          Press(IDOK)},
         "-Adapter \"Talveri Radeon 9600 Series\"\r\n-Color 32\r\n-DialogOff true\r\n-FullScreen false\r\n"
         "-ResolutionX 1024\r\n-ResolutionY 768\r\n-TextureBias 2\r\n"},
        {"an unknown adapter, and 16 bits while windowed: the first entries",
         false,
         "-Adapter \"No Such Card\"\r\n-ResolutionX 1280\r\n-ResolutionY 1024\r\n-Color 16\r\n",
         {Check({false, {RADEON, TINY}, 0, WINDOWED_RADEON, 0}), Press(IDOK)},
         "-Adapter \"Talveri Radeon 9600 Series\"\r\n-Color 32\r\n-FullScreen false\r\n-ResolutionX 1024\r\n"
         "-ResolutionY 768\r\n"},
        {"the second adapter stored, in full screen",
         false,
         "-FullScreen true\r\n-Adapter SecondCard\r\n-ResolutionX 1280\r\n-ResolutionY 1024\r\n-Color 16\r\n",
         {Check({true, {RADEON, SECOND, TINY}, 1, FULL_SECOND, 2}), Press(IDOK)},
         "-Adapter SecondCard\r\n-Color 16\r\n-FullScreen true\r\n-ResolutionX 1280\r\n-ResolutionY 1024\r\n"},
        {"switching to full screen preselects the stored values, not the ones picked",
         false,
         "-Adapter \"Talveri Radeon 9600 Series\"\r\n-ResolutionX 800\r\n-ResolutionY 600\r\n-Color 16\r\n",
         {Check({false, {RADEON, TINY}, 0, WINDOWED_RADEON, 0}), Select(IDC_RESOLUTION_LIST, 3),
          Select(IDC_RESOLUTION_ADAPTER, 1), Check({false, {RADEON, TINY}, 1, {}, -1}), Select(IDC_RESOLUTION_MODE, 1),
          Check({true, {RADEON, SECOND, TINY}, 0, FULL_RADEON, 4}), Select(IDC_RESOLUTION_ADAPTER, 1),
          Check({true, {RADEON, SECOND, TINY}, 1, FULL_SECOND, 0}), Press(IDOK)},
         "-Adapter SecondCard\r\n-Color 32\r\n-FullScreen true\r\n-ResolutionX 1024\r\n-ResolutionY 768\r\n"},
        {"no file: the defaults preselect the later of two equal entries; the player picks another",
         false,
         nullptr,
         {Check({false, {RADEON, TINY}, 0, WINDOWED_RADEON, 2}), Select(IDC_RESOLUTION_LIST, 1), Press(IDOK)},
         "-Adapter \"Talveri Radeon 9600 Series\"\r\n-Color 32\r\n-FullScreen false\r\n-ResolutionX 800\r\n"
         "-ResolutionY 600\r\n"},
        {"an empty Resolution list: Apply keeps the stored resolution",
         false,
         "-Adapter \"Tiny Panel\"\r\n-ResolutionX 1280\r\n-ResolutionY 1024\r\n-Color 16\r\n",
         {Check({false, {RADEON, TINY}, 1, {}, -1}), Press(IDOK)},
         "-Adapter \"Tiny Panel\"\r\n-Color 16\r\n-FullScreen false\r\n-ResolutionX 1280\r\n-ResolutionY 1024\r\n"},
        {"no adapter renders in a window: Apply stores FullScreen alone",
         true,
         "-Adapter Gone\r\n-ResolutionX 1280\r\n",
         {Check({false, {}, -1, {}, -1}), Press(IDOK)},
         "-Adapter Gone\r\n-Color 32\r\n-FullScreen false\r\n-ResolutionX 1280\r\n-ResolutionY 768\r\n"},
        {"Cancel after changes",
         false,
         kKept.c_str(),
         {Select(IDC_RESOLUTION_MODE, 0), Select(IDC_RESOLUTION_LIST, 1), Press(IDCANCEL)},
         UNCHANGED},
        {"the close box", false, kKept.c_str(), {Select(IDC_RESOLUTION_MODE, 0), Step{Step::CLOSE_BOX}}, UNCHANGED},
        {"Esc", false, kKept.c_str(), {Select(IDC_RESOLUTION_ADAPTER, 0), Step{Step::ESCAPE}}, UNCHANGED},
    };
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // The cases share one folder, so without this the case that stores no file would read the
        // output of the case before it.
        std::filesystem::remove(m_kFolder / "OutsideOption.txt");
        if (kCase.pcStored)
            m_kFolder.Write("OutsideOption.txt", kCase.pcStored);
        sim::Reset(kCase.bFullScreenOnly ? FullScreenOnly() : Workstation());
        steer::ResetWindows();
        steer::ResetDialogs();
        // Queued before the run, because RunSettingsProgram returns only after the dialog has
        // closed.
        QueueSteps(kCase.kSteps);

        // The result is 0 for Apply and Cancel alike; only the file tells them apart.
        EXPECT_EQ(RunSettingsProgram(GetModuleHandleA(nullptr)), 0);
        // Without this, a dialog that closed early would skip the remaining checks unnoticed.
        EXPECT_EQ(steer::PendingDialogSteps(), 0u);
        // Each case has to give at least one of the two texts, since a null pointer cannot be
        // compared with a string.
        EXPECT_EQ(m_kFolder.Read("OutsideOption.txt"), kCase.pcWritten ? kCase.pcWritten : kCase.pcStored);
        EXPECT_FALSE(FileExists("OutsideOption.txt.tmp"));
        // The program must also shut down the engine, or the next case would begin with it
        // running.
        EXPECT_FALSE(NiEngineIsStarted());
    }
}

TEST_F(SettingsApplicationTest, WithoutADialogNothingIsShownOrWritten)
{
    const struct
    {
        const char* pcWhat;
        // Called after the resets in the loop, which would otherwise undo the failure it sets up.
        std::function<void()> kBreak;
    } akCases[] = {
        {"D3D9.DLL cannot be loaded", [] { steer::FailModuleLoad("D3D9.DLL"); }},
        {"its entry point is missing", [] { steer::HideModuleProc("D3D9.DLL", "Direct3DCreate9"); }},
        {"Direct3D cannot be created", [] { sim::Reset(sim::NoDirect3D()); }},
        {"the dialog cannot be created (as Cancel)", [] { steer::FailNextDialog(); }},
    };
    const std::string kStored = "-FullScreen true\n-ResolutionX 800\n";
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        m_kFolder.Write("OutsideOption.txt", kStored);
        steer::ResetModules();
        steer::ResetDialogs();
        sim::Reset(Workstation());
        kCase.kBreak();
        // A tripwire: if any dialog opens, this step runs and fails the test. It must therefore
        // still be pending afterwards, which is why the count below is 1.
        steer::QueueDialogStep([](HWND) { ADD_FAILURE() << "a dialog was shown"; });

        // Failing to start gives 0 as well, so the exit code does not report the problem.
        EXPECT_EQ(RunSettingsProgram(GetModuleHandleA(nullptr)), 0);
        EXPECT_EQ(steer::PendingDialogSteps(), 1u);
        EXPECT_EQ(steer::MainWindow(), nullptr);
        std::vector<unsigned char> kBytes;
        steer::DialogTemplate kParsed;
        // No template may have been recorded, even in the case where it is the creation of the
        // dialog that is refused.
        EXPECT_FALSE(steer::LastDialogTemplate(kBytes, kParsed));
        EXPECT_EQ(m_kFolder.Read("OutsideOption.txt"), kStored);
    }
}

TEST_F(SettingsApplicationTest, TheClientReadsBackWhatTheProgramWrote)
{
    // With no stored file the dialog opens windowed on the first adapter, where index 3 is 1280 x
    // 1024.
    QueueSteps({Select(IDC_RESOLUTION_LIST, 3), Press(IDOK)});
    ASSERT_EQ(RunSettingsProgram(GetModuleHandleA(nullptr)), 0);
    // Asserted, because everything after it reads this file back.
    ASSERT_EQ(m_kFolder.Read("OutsideOption.txt"),
              "-Adapter \"Talveri Radeon 9600 Series\"\r\n-Color 32\r\n-FullScreen false\r\n-ResolutionX 1280\r\n"
              "-ResolutionY 1024\r\n");

    // The client's own start: a fresh program-wide store, then the application object.
    GetOutsideOptions().Clear();
    NiEngineStartup();
    {
        // The store was cleared just before, so the values found below were read from the file
        // during this start. The inner scope destroys the application before the task manager and
        // the engine are shut down.
        RvClientApplication kApp;
        const struct
        {
            const char* pcKey;
            const char* pcValue;
        } akCases[] = {
            {"Adapter", RADEON}, // whole, with its blanks
            {"Color", "32"},     {"FullScreen", "false"}, {"ResolutionX", "1280"}, {"ResolutionY", "1024"},
        };
        for (const auto& kCase : akCases) {
            const char* pcValue = GetOutsideOptions().GetValue(kCase.pcKey);
            ASSERT_NE(pcValue, nullptr) << kCase.pcKey;
            EXPECT_STREQ(pcValue, kCase.pcValue) << kCase.pcKey;
        }
        int iWidth = 0;
        int iHeight = 0;
        // The stored texts come back as numbers here; both variables start at 0, so a size left
        // unset cannot pass.
        RvClientApplication::GetWindowSize(iWidth, iHeight);
        EXPECT_EQ(iWidth, 1280);
        EXPECT_EQ(iHeight, 1024);
    }
    // Shut down while the engine is still running, after the application object is gone.
    RvTaskManager::GetInstance()->Shutdown();
    NiEngineShutdown();
}

} // namespace
} // namespace settingsapplication_test
