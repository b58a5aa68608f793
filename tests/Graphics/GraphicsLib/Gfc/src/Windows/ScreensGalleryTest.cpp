// The gallery of screens: every window class of the windows library's list opened by its window id with
// its sample data, saved as <screens>/<WindowClass>.png, then the sheet of controls, and an index.html that
// shows them with their names and window ids. A window that fails to open, draws nothing or places a child
// outside itself fails the gallery. scripts/screens runs this test.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ControlSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace window_test {
namespace {

constexpr int SHEET_SCREEN_WIDTH = 1100;
constexpr int SHEET_SCREEN_HEIGHT = 1000;

struct GalleryPage
{
    std::string kName;
    std::vector<int32_t> kWindowIds;
    std::string kFile;
    std::string kNote;
};

std::string HtmlText(const std::string& kText)
{
    std::string kOut;
    for (char c : kText) {
        if (c == '<')
            kOut += "&lt;";
        else if (c == '>')
            kOut += "&gt;";
        else if (c == '&')
            kOut += "&amp;";
        else
            kOut += c;
    }
    return kOut;
}

void WriteIndex(const std::vector<GalleryPage>& kPages)
{
    std::ofstream kFile(WindowTest::ScreensFolder() + "/index.html", std::ios::binary);
    kFile << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Talveri screens</title>\n"
             "<style>body{font-family:sans-serif;background:#222;color:#ddd}figure{display:inline-block;margin:8px;"
             "vertical-align:top}img{border:1px solid #555;max-width:1100px}</style></head><body>\n"
             "<h1>Talveri screens</h1>\n";
    for (const GalleryPage& kPage : kPages) {
        std::string kIds;
        for (int32_t iId : kPage.kWindowIds)
            kIds += (kIds.empty() ? "" : ", ") + std::to_string(iId);
        kFile << "<figure><img src=\"" << HtmlText(kPage.kFile) << "\" alt=\"" << HtmlText(kPage.kName)
              << "\"><figcaption>" << HtmlText(kPage.kName);
        if (!kIds.empty())
            kFile << " &mdash; window id " << kIds;
        if (!kPage.kNote.empty())
            kFile << " &mdash; " << HtmlText(kPage.kNote);
        kFile << "</figcaption></figure>\n";
    }
    kFile << "</body></html>\n";
}

class ScreensGallery : public WindowTest
{
protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }

    // Every id of the factory's table whose class is the one given, in id order.
    static std::vector<int32_t> WindowIdsOf(const char* pcClassName)
    {
        std::vector<int32_t> kIds;
        for (int32_t iId = RvUI_InterfaceManager::MIN_WINDOW_ID; iId <= RvUI_InterfaceManager::MAX_WINDOW_ID; ++iId) {
            const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iId, nullptr);
            if (pcClass && strcmp(pcClass, pcClassName) == 0)
                kIds.push_back(iId);
        }
        return kIds;
    }

    // The descendants of the window that lie outside it, as "<name> (left,top,right,bottom)".
    static void FindOutside(const GCtrl* pkControl, const GRect& kWindow, std::vector<std::string>& kOut)
    {
        for (int i = 0; i < pkControl->GetChildCount(); ++i) {
            const GCtrl* pkChild = pkControl->GetChild(i);
            if (!pkChild || !pkChild->IsVisible())
                continue;
            const GPoint kOrigin = pkChild->GetScreenOrigin();
            const GRect kRect = GRectFromSize(kOrigin.x, kOrigin.y, pkChild->GetWidth(), pkChild->GetHeight());
            if (kRect.left < kWindow.left || kRect.top < kWindow.top || kRect.right > kWindow.right ||
                kRect.bottom > kWindow.bottom)
                kOut.push_back("\"" + pkChild->GetName() + "\" (" + std::to_string(kRect.left) + "," +
                               std::to_string(kRect.top) + "," + std::to_string(kRect.right) + "," +
                               std::to_string(kRect.bottom) + ")");
            FindOutside(pkChild, kWindow, kOut);
        }
    }

    // Opens the class's first id with its sample, checks it and saves its screen; the page, or an empty file
    // name when it failed.
    GalleryPage ShowWindow(const RvUI_WindowClassList::Entry& kEntry)
    {
        GalleryPage kPage{kEntry.pcClassName, WindowIdsOf(kEntry.pcClassName), "", ""};
        if (kPage.kWindowIds.empty()) {
            ADD_FAILURE() << kEntry.pcClassName << " is listed but no window id names it";
            return kPage;
        }
        StopUi();
        const ScreenSample* pkSample = FindScreenSample(kEntry.pcClassName);
        if (pkSample && pkSample->pfnPrepare)
            pkSample->pfnPrepare(*this);
        RegisterListedWindow(kEntry.pcClassName);
        Start();
        WindowRestoreParam kParam;
        const int32_t iHandle = RvUI_InterfaceManager::OpenWindow(
            kPage.kWindowIds.front(), pkSample ? pkSample->pvOpenArgument : nullptr, &kParam, true);
        if (!iHandle) {
            ADD_FAILURE() << kEntry.pcClassName << " (window id " << kPage.kWindowIds.front()
                          << ") fails to open; the error log ends: " << LastLogLine();
            return kPage;
        }
        if (pkSample && pkSample->pfnFill)
            pkSample->pfnFill(*this, iHandle);
        Frame();
        GCtrl* pkWindow = KvUI_GFCManager::GetCtrl(iHandle);
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        const GRect kArea = GRectFromSize(kOrigin.x, kOrigin.y, pkWindow->GetWidth(), pkWindow->GetHeight());
        bool bDrew = false;
        for (const GDrawOp& kOp : host->Display().GetDrawContext().Operations())
            bDrew = bDrew || !kArea.Intersect(kOp.rect).IsEmpty();
        EXPECT_TRUE(bDrew) << kEntry.pcClassName << " draws nothing";
        std::vector<std::string> kOutside;
        FindOutside(pkWindow, kArea, kOutside);
        for (const std::string& kChild : kOutside)
            ADD_FAILURE() << kEntry.pcClassName << " places " << kChild << " outside the window";
        const std::string kPath = SaveScreen(kEntry.pcClassName);
        EXPECT_FALSE(kPath.empty()) << kEntry.pcClassName;
        kPage.kFile = std::filesystem::path(kPath).filename().string();
        RvUI_InterfaceManager::CloseWindow(kPage.kWindowIds.front(), nullptr);
        return kPage;
    }
};

TEST_F(ScreensGallery, EveryListedWindowAndTheControlSheet)
{
    std::vector<RvUI_WindowClassList::Entry> kEntries = RvUI_WindowClassList::GetEntries();
    std::sort(kEntries.begin(), kEntries.end(),
              [](const auto& a, const auto& b) { return strcmp(a.pcClassName, b.pcClassName) < 0; });
    std::vector<GalleryPage> kPages;
    for (const RvUI_WindowClassList::Entry& kEntry : kEntries)
        kPages.push_back(ShowWindow(kEntry));

    // The sheet needs a larger screen than the game's.
    StopUi();
    host.reset();
    host = std::make_unique<plat::testing::GfcTestHost>(SHEET_SCREEN_WIDTH, SHEET_SCREEN_HEIGHT);
    Start();
    const ControlSheetResult kSheet = WriteControlSheet(*this);
    ASSERT_FALSE(kSheet.kPath.empty());
    for (const std::string& kProblem : kSheet.kProblems)
        ADD_FAILURE() << "control sheet: " << kProblem;
    EXPECT_FALSE(kSheet.kKinds.empty());
    // A blank cell is shown on the page for a person to judge (fonts and sizes come from the theme).
    std::string kNote = std::to_string(kSheet.kKinds.size()) + " control kinds in six states";
    if (!kSheet.kBlank.empty()) {
        kNote += "; drawing nothing:";
        for (const std::string& kCell : kSheet.kBlank) {
            kNote += " " + kCell + ";";
            std::printf("control sheet: %s draws nothing\n", kCell.c_str());
        }
    }
    kPages.insert(kPages.begin(), GalleryPage{"Control sheet", {}, "ControlSheet.png", kNote});
    WriteIndex(kPages);
    EXPECT_TRUE(std::filesystem::exists(WindowTest::ScreensFolder() + "/index.html"));
}

} // namespace
} // namespace window_test
