// The gallery of screens: every window class of the windows library's list opened by each of its window ids and
// in each state of its sample, with its sample data, the classes no id names, then the sheet of controls, and the
// index page. A window that fails to open, draws nothing visible, places a control outside itself, shows a text
// that does not fit or paints a face behind a transparent background fails the gallery, and so does a cell of the
// sheet that draws nothing or cuts its text. The faults not mended yet are listed in GalleryKnownFaults.txt, one
// a line as the gallery words them: the gallery prints them and does not fail on them, and it fails when a listed
// fault is no longer found, so that the list only shrinks. scripts/screens runs ScreensGallery.*.

#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ScreensGallery.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_CursorManager.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ControlSheet.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace window_test {
namespace {

constexpr int SHEET_SCREEN_WIDTH = 1340;
constexpr int SHEET_SCREEN_HEIGHT = 1120;

class ScreensGallery : public WindowTest
{
protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }
};

// The faults the gallery knows of (lines of GalleryKnownFaults.txt; '#' starts a comment line).
class KnownFaults
{
public:
    KnownFaults()
    {
        std::ifstream kFile(TALVERI_GALLERY_KNOWN_FAULTS);
        std::string kLine;
        while (std::getline(kFile, kLine))
            if (!kLine.empty() && kLine[0] != '#')
                m_kListed[kLine] = false;
    }
    // A fault found: a known one is printed, any other fails the gallery. A line end in a text is written as a
    // backslash and an n.
    void Report(const std::string& kFound)
    {
        std::string kProblem;
        for (char c : kFound)
            kProblem += c == '\n' ? std::string("\\n") : std::string(1, c);
        auto it = m_kListed.find(kProblem);
        if (it == m_kListed.end()) {
            ADD_FAILURE() << kProblem;
            return;
        }
        it->second = true;
        std::printf("known fault: %s\n", kProblem.c_str());
    }
    // Listed faults that were not found again fail the gallery: they are mended, and leave the list.
    void ReportMended() const
    {
        for (const auto& kEntry : m_kListed)
            if (!kEntry.second)
                ADD_FAILURE() << "no longer found, to be taken out of GalleryKnownFaults.txt: " << kEntry.first;
    }

private:
    std::map<std::string, bool> m_kListed;
};

TEST_F(ScreensGallery, EveryListedWindowAndTheControlSheet)
{
    std::vector<RvUI_WindowClassList::Entry> kEntries = RvUI_WindowClassList::GetEntries();
    std::sort(kEntries.begin(), kEntries.end(),
              [](const auto& a, const auto& b) { return strcmp(a.pcClassName, b.pcClassName) < 0; });
    std::vector<GalleryPage> kPages;
    std::set<int32_t> kShown;
    KnownFaults kKnown;
    for (const RvUI_WindowClassList::Entry& kEntry : kEntries) {
        std::vector<std::string> kProblems;
        for (const GalleryPage& kPage : ShowWindowClass(*this, kEntry, kProblems)) {
            kPages.push_back(kPage);
            kShown.insert(kPage.kWindowIds.begin(), kPage.kWindowIds.end());
        }
        for (const std::string& kProblem : kProblems)
            kKnown.Report(kProblem);
    }
    // Every id of the factory's table is opened: a class the list lacks would leave its ids out. The cursor
    // manager (263) is no window: it is made by its id and holds the game's cursors, and shows nothing itself.
    for (int32_t iId : EveryWindowId()) {
        if (kShown.count(iId))
            continue;
        if (iId == RvUI_CursorManager::WINDOW_ID) {
            StopUi();
            Start();
            const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iId, nullptr, nullptr, true);
            EXPECT_NE(KvUI_Cast<RvUI_CursorManager>(KvUI_GFCManager::GetCtrl(iHandle)), nullptr)
                << "the cursor manager (window id 263) is not made by its id";
            kPages.push_back(GalleryPage{"RvUI_CursorManager", {iId}, "", "the game's cursors; it shows no window"});
            continue;
        }
        ADD_FAILURE() << "window id " << iId << " (" << RvUI_InterfaceManager::GetWindowClassName(iId, nullptr)
                      << ") is not in the gallery";
    }
    // The classes no id names, built as the windows that hold them build them.
    for (const UnlistedScreenSample& kSample : UnlistedScreenSamples()) {
        StopUi();
        if (kSample.pfnPrepare)
            kSample.pfnPrepare(*this);
        Start();
        const int32_t iHandle = kSample.pfnOpen(*this);
        GCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetCtrl(iHandle) : nullptr;
        if (!pkWindow) {
            ADD_FAILURE() << kSample.pcClassName << " could not be built";
            continue;
        }
        Frame();
        Host().Frame(0);
        std::vector<std::string> kProblems;
        CheckShownWindow(*this, pkWindow, kSample.pcClassName, kProblems);
        for (const std::string& kProblem : kProblems)
            kKnown.Report(kProblem);
        const std::string kPath = SaveScreen(kSample.pcClassName);
        EXPECT_FALSE(kPath.empty()) << kSample.pcClassName;
        kPages.push_back(GalleryPage{kSample.pcClassName,
                                     {},
                                     std::filesystem::path(kPath).filename().string(),
                                     "built by the window that holds it"});
    }

    // The sheet needs a larger screen than the game's.
    StopUi();
    host.reset();
    host = std::make_unique<plat::testing::GfcTestHost>(SHEET_SCREEN_WIDTH, SHEET_SCREEN_HEIGHT);
    Start();
    const ControlSheetResult kSheet = WriteControlSheet(*this);
    ASSERT_FALSE(kSheet.kPath.empty());
    for (const std::string& kProblem : kSheet.kProblems)
        kKnown.Report("control sheet: " + kProblem);
    kKnown.ReportMended();
    for (const std::string& kCell : kSheet.kBlank)
        ADD_FAILURE() << "control sheet: " << kCell << " draws nothing";
    EXPECT_FALSE(kSheet.kKinds.empty());
    std::string kNote = std::to_string(kSheet.kKinds.size()) + " control kinds in six states";
    if (!kSheet.kBlank.empty()) {
        kNote += "; drawing nothing:";
        for (const std::string& kCell : kSheet.kBlank)
            kNote += " " + kCell + ";";
    }
    kPages.insert(kPages.begin(), GalleryPage{"Control sheet", {}, "ControlSheet.png", kNote});
    WriteGalleryIndex(kPages);
    std::ifstream kIndex(ScreensFolder() + "/index.html");
    std::stringstream kPage;
    kPage << kIndex.rdbuf();
    EXPECT_NE(kPage.str().find("<img src=\"ControlSheet.png\""), std::string::npos);
}

// What the gallery finds wrong with a window, on windows made to go wrong.
class NothingDrawn : public KvUI_WindowCtrl
{
public:
    NothingDrawn() : KvUI_WindowCtrl({.movable = 0}) { SetPlacement(0, 10, 10, 100, 60); }
    void OnPaint(GDrawContext&, const GRect&) override {}
};

class ChildOutside : public KvUI_WindowCtrl
{
public:
    ChildOutside() : KvUI_WindowCtrl({.movable = 0}) { SetPlacement(0, 10, 10, 100, 60); }
    void BuildContents(int) override
    {
        GCtrl* pkInside = new GCtrl(0x1100, GRectFromSize(10, 10, 20, 20), 0, 0, 0);
        pkInside->SetName("Inside");
        AddChild(pkInside);
        pkInside->Release();
        GCtrl* pkOutside = new GCtrl(0x1100, GRectFromSize(400, 10, 20, 20), 0, 0, 0);
        pkOutside->SetName("Overhang");
        AddChild(pkOutside);
        pkOutside->Release();
    }
};

// A transparent window with a picture and a caption that fits.
class WellPlaced : public ChildOutside
{
public:
    void BuildContents(int) override
    {
        SetBackgroundType(5, false);
        SetBackgroundColor(0x00000000u);
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"アイテム");
        pkLabel->SetPlacement(0, 10, 10, 80, 20);
        AddChild(pkLabel);
        pkLabel->Release();
    }
};

class ClearFillOnly : public KvUI_WindowCtrl
{
public:
    ClearFillOnly() : KvUI_WindowCtrl({.movable = 0}) { SetPlacement(0, 10, 10, 100, 60); }
    void BuildContents(int) override
    {
        SetBackgroundType(5, false);
        SetBackgroundColor(0x00000000u);
    }
    void OnPaint(GDrawContext& kContext, const GRect&) override { PaintBackground(kContext); }
};

class LowLabel : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"アイ\nテム");
        pkLabel->SetName("Low");
        pkLabel->SetPlacement(0, 20, 30, 60, 16);
        AddChild(pkLabel);
        pkLabel->Release();
    }
};

// Transparent, but with the theme's pane turned on again.
class FacedClear : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        SetBackgroundColor(0x00000000u);
        SetWindowFlags(GetWindowFlags1(), GetWindowFlags2() & ~static_cast<uint32_t>(GFC_CF_WINDOW_NOINNERFILL >> 32));
    }
};

// A window of the default frame: its background is the theme's pane.
class OpaqueFace : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        SetBackgroundType(2, true);
    }
};

// A bitmap-font caption wider than its box: five glyphs of font 6 (two spaces, M, A, X: 48 pixels) in 40.
class WideNumber : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        KvUI_BitmapFontCtrl* pkNumber = new KvUI_BitmapFontCtrl(6);
        pkNumber->SetText(u"  MAX");
        pkNumber->SetName("Number");
        pkNumber->SetPlacement(0, 10, 40, 40, 10);
        AddChild(pkNumber);
        pkNumber->Release();
    }
};

// A read-only log that draws a caret of its own at its caret's place, as an edit that ignored the flag would.
class CaretLog : public KvUI_EditCtrl
{
public:
    CaretLog() : KvUI_EditCtrl(0x10800, 0x210020) { SetEditFlags(GetEditFlags() | kGEditReadOnly, GetEditFlags2()); }
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override
    {
        KvUI_EditCtrl::OnPaint(kContext, kArea);
        kContext.PushEffect(GFx_Fill);
        kContext.GetFillFx().color = 0xFFFFFFFFu;
        kContext.FillRect(GetCaretRect());
        kContext.PopEffect(GFx_Fill);
    }
};

class FocusedLog : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        CaretLog* pkLog = new CaretLog();
        pkLog->SetText(u"ログ");
        pkLog->SetName("Log");
        pkLog->SetPlacement(0, 10, 32, 80, 20);
        AddChild(pkLog);
        pkLog->Release();
        pkLog->SetFocus(0);
    }
};

// A caption of a message id the table lacks, as the table answers it.
class MissingText : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(999999));
        pkLabel->SetName("Missing");
        pkLabel->SetPlacement(0, 10, 32, 88, 20);
        AddChild(pkLabel);
        pkLabel->Release();
    }
};

// Five characters of the 14-point font (70 pixels) in a box of 60: drawn at 12 points, which fit.
class ShrunkCaption : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"キャンセル");
        pkLabel->SetName("Small");
        pkLabel->SetPlacement(0, 10, 32, 60, 20);
        AddChild(pkLabel);
        pkLabel->Release();
    }
};

// A plate painted over the left half of the caption, added after it.
class CoverPlate : public GCtrl
{
public:
    CoverPlate() : GCtrl(0x1100, GRectFromSize(10, 30, 30, 20), 0, 0, 0) {}
    void OnPaint(GDrawContext& kContext, const GRect&) override
    {
        kContext.PushEffect(GFx_Fill);
        kContext.GetFillFx().color = 0xFF3060A0u;
        kContext.FillRect(GetLocalRect());
        kContext.PopEffect(GFx_Fill);
    }
};

class CoveredCaption : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"ソード");
        pkLabel->SetName("Covered");
        pkLabel->SetPlacement(0, 10, 30, 80, 20);
        AddChild(pkLabel);
        pkLabel->Release();
        GCtrl* pkPlate = new CoverPlate();
        AddChild(pkPlate);
        pkPlate->Release();
    }
};

// A second caption whose glyphs run into the first one's (アイテム at 10, 10).
class CrossedCaptions : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"ソード");
        pkLabel->SetName("Over");
        pkLabel->SetPlacement(0, 30, 12, 60, 20);
        AddChild(pkLabel);
        pkLabel->Release();
    }
};

// A picture no table and no game folder holds.
class LackingPicture : public WellPlaced
{
public:
    void BuildContents(int) override
    {
        WellPlaced::BuildContents(0);
        GImageCtrl* pkPicture = rvui_dialog::MakePaletteImage(LACKING_IMAGE, 0);
        pkPicture->SetPlacement(0, 10, 32, 20, 20);
        AddChild(pkPicture);
        pkPicture->Release();
    }
    static constexpr int32_t LACKING_IMAGE = 69999;
};

GCtrl* ConstructNothing(int32_t)
{
    return nullptr;
}

// Its pictures go to a folder of its own, not the gallery's.
class ScreensGalleryChecks : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setenv("TALVERI_SCREENS_DIR", m_kScreens.Path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TALVERI_SCREENS_DIR");
        WindowTest::TearDown();
    }
    talveri::test::ScratchFolder m_kScreens;
};

TEST_F(ScreensGalleryChecks, AWindowThatFailsToOpenDrawsNothingOrOverhangsIsReported)
{
    struct Case
    {
        RvUI_WindowClassList::Entry kEntry;
        const char* pcProblem; // null: none
    };
    const Case akCases[] = {
        // A window id names the class, but its constructor makes nothing.
        {{"RvUI_Window_Title", &ConstructNothing, nullptr}, "RvUI_Window_Title (window id 264) fails to open"},
        {{"RvUI_Window_TitleLogo", &RvUI_WindowClassList::Construct<NothingDrawn>, nullptr},
         "RvUI_Window_TitleLogo (window id 265) draws nothing visible"},
        // Its own background fill is fully transparent: that shows nothing either.
        {{"RvUI_Window_Calculator", &RvUI_WindowClassList::Construct<ClearFillOnly>, nullptr},
         "RvUI_Window_Calculator (window id 450) draws nothing visible"},
        {{"RvUI_Window_Map", &RvUI_WindowClassList::Construct<ChildOutside>, nullptr},
         "RvUI_Window_Map (window id 269) places \"Overhang\" ("},
        {{"RvUI_Window_NoSuchClass", &RvUI_WindowClassList::Construct<ChildOutside>, nullptr},
         "RvUI_Window_NoSuchClass is listed but no window id names it"},
        // Two lines of the 14-pixel font in a label 16 pixels high (a row holds one line, not two).
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<LowLabel>, nullptr},
         "RvUI_Window_Radar (window id 9): the text \"アイ\nテム\" of KvUI_LabelCtrl \"Low\" (60 x 16) does not fit "
         "it"},
        // A window made transparent by design whose theme still paints its pane.
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<FacedClear>, nullptr},
         "RvUI_Window_Radar (window id 9) paints a face, but its background is transparent"},
        // A window made transparent by design whose background is a pane, in any of its pages.
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<OpaqueFace>, nullptr},
         "RvUI_Window_Radar (window id 9) is transparent, but its background is not"},
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<WideNumber>, nullptr},
         "RvUI_Window_Radar (window id 9): the bitmap-font number \"  MAX\" of \"Number\" needs 48 pixels, more than "
         "its control's 40"},
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<FocusedLog>, nullptr},
         "RvUI_Window_Radar (window id 9): the read-only text \"Log\" shows a caret"},
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<MissingText>, nullptr},
         "RvUI_Window_Radar (window id 9): KvUI_LabelCtrl \"Missing\" shows \"<<NO_DATA>>\", a text the game lacks"},
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<ShrunkCaption>, nullptr},
         "RvUI_Window_Radar (window id 9): the text \"キャンセル\" of KvUI_LabelCtrl \"Small\" (60 x 20) is drawn at "
         "12 "
         "points, below its font's 14"},
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<CoveredCaption>, nullptr},
         "RvUI_Window_Radar (window id 9): the text \"ソード\" of KvUI_LabelCtrl \"Covered\" is drawn over by "
         "something "
         "drawn after it"},
        // The same window as a transparent window paints it: its pictures and texts, no pane.
        {{"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<WellPlaced>, nullptr}, nullptr},
    };
    for (const Case& c : akCases) {
        std::vector<std::string> kProblems;
        const std::vector<GalleryPage> kPages = ShowWindowClass(*this, c.kEntry, kProblems);
        if (c.pcProblem) {
            ASSERT_GE(kProblems.size(), 1u) << c.kEntry.pcClassName;
            EXPECT_EQ(kProblems[0].rfind(c.pcProblem, 0), 0u) << kProblems[0];
        } else {
            EXPECT_TRUE(kProblems.empty()) << kProblems.front();
            ASSERT_FALSE(kPages.empty());
            EXPECT_EQ(kPages.front().kFile, std::string(c.kEntry.pcClassName) + ".png");
            EXPECT_TRUE(std::filesystem::exists(ScreensFolder() + "/" + kPages.front().kFile));
        }
    }
    // Glyphs of a second caption over the first: drawn over it, and running into it.
    std::vector<std::string> kCrossed;
    ShowWindowClass(*this, {"RvUI_Window_Radar", &RvUI_WindowClassList::Construct<CrossedCaptions>, nullptr}, kCrossed);
    EXPECT_NE(std::find(kCrossed.begin(), kCrossed.end(),
                        "RvUI_Window_Radar (window id 9): the text \"アイテム\" of \"(unnamed)\" runs into the text "
                        "\"ソード\" of \"Over\""),
              kCrossed.end());

    // A HUD window is drawn from the sample game folder's pictures: one the folder lacks fails its page.
    const std::vector<int32_t> kMenuIds = WindowIdsOf("RvUI_Window_NewMenu");
    ASSERT_FALSE(kMenuIds.empty());
    std::vector<std::string> kLacking;
    ShowWindowClass(*this, {"RvUI_Window_NewMenu", &RvUI_WindowClassList::Construct<LackingPicture>, nullptr},
                    kLacking);
    EXPECT_NE(std::find(kLacking.begin(), kLacking.end(),
                        "RvUI_Window_NewMenu (window id " + std::to_string(kMenuIds.front()) +
                            "): picture 69999, which the sample game folder lacks, is drawn as a stand-in"),
              kLacking.end());
}

// A class of several ids gives a page of each, and a state of its sample one more.
TEST_F(ScreensGalleryChecks, EveryIdOfAClassAndEveryStateOfItsSampleHasAPage)
{
    const std::vector<int32_t> kIds = WindowIdsOf("RvUI_Window_CharacterDetail");
    ASSERT_GE(kIds.size(), 2u);
    const std::vector<ScreenState> kKept = FindScreenStates("RvUI_Window_CharacterDetail");
    AddScreenStates("RvUI_Window_CharacterDetail", {{"Lit", nullptr}});
    std::vector<std::string> kProblems;
    const std::vector<GalleryPage> kPages = ShowWindowClass(
        *this, {"RvUI_Window_CharacterDetail", &RvUI_WindowClassList::Construct<WellPlaced>, nullptr}, kProblems);
    AddScreenStates("RvUI_Window_CharacterDetail", kKept);
    EXPECT_TRUE(kProblems.empty()) << kProblems.front();
    ASSERT_EQ(kPages.size(), kIds.size() + 1);
    EXPECT_EQ(kPages[0].kFile, "RvUI_Window_CharacterDetail.png");
    EXPECT_EQ(kPages[1].kFile, "RvUI_Window_CharacterDetail-" + std::to_string(kIds[1]) + ".png");
    EXPECT_EQ(kPages.back().kFile, "RvUI_Window_CharacterDetail-Lit.png");
    EXPECT_EQ(kPages.back().kWindowIds, std::vector<int32_t>{kIds.front()});
}

// The sheet's checks of a cell, on controls made to go wrong: a caption wider than its button (10 columns in a
// button of 40 pixels, not 7 * 10 + 14), a control that draws nothing.
TEST_F(ScreensGalleryChecks, ACellThatDrawsNothingOrCutsItsCaptionIsFound)
{
    Start();
    KvUI_WindowCtrl* pkWindow = new KvUI_WindowCtrl({.movable = 0});
    pkWindow->SetPlacement(0, 0, 0, 300, 120);
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, 2);
    pkWindow->Release();
    const std::u16string kCaption = u"キャンセル";
    auto AddButton = [&](int iTop, int iWidth) {
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 20);
        pkButton->SetText(GString(kCaption.c_str()));
        pkButton->SetPlacement(0, 10, iTop, iWidth, 20);
        pkWindow->AddChild(pkButton);
        pkButton->Release();
        return pkButton;
    };
    const GCtrl* pkFits = AddButton(10, 7 * 10 + 14);
    const GCtrl* pkCut = AddButton(40, 40);
    GCtrl* pkNothing = new GCtrl(0x1100, GRectFromSize(10, 70, 40, 20), 0, 0, 0);
    pkWindow->AddChild(pkNothing);
    pkNothing->Release();
    Frame();
    const std::vector<GDrawOp>& kOps = Host().Display().GetDrawContext().Operations();
    const CellFaults kFits = FaultsOfCell(kOps, pkFits, kCaption, false);
    EXPECT_FALSE(kFits.bBlank);
    EXPECT_FALSE(kFits.bTextCut);
    const CellFaults kCut = FaultsOfCell(kOps, pkCut, kCaption, false);
    EXPECT_FALSE(kCut.bBlank);
    EXPECT_TRUE(kCut.bTextCut);
    EXPECT_FALSE(FaultsOfCell(kOps, pkCut, kCaption, true).bTextCut); // a scrolling control may cut
    EXPECT_TRUE(FaultsOfCell(kOps, pkNothing, u"", false).bBlank);
    KvUI_GFCManager::UnregisterControl(iHandle);
}

} // namespace
} // namespace window_test
