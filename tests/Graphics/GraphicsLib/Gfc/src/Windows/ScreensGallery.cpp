#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ScreensGallery.h"

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace window_test {

namespace {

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
        else if (c == '"')
            kOut += "&quot;";
        else
            kOut += c;
    }
    return kOut;
}

GRect ScreenRectOf(const GCtrl* pkControl)
{
    const GPoint kOrigin = pkControl->GetScreenOrigin();
    return GRectFromSize(kOrigin.x, kOrigin.y, pkControl->GetWidth(), pkControl->GetHeight());
}

// The visible descendants that lie outside the window, as "<name> (left,top,right,bottom)".
void FindOutside(const GCtrl* pkControl, const GRect& kWindow, std::vector<std::string>& kOut)
{
    for (int i = 0; i < pkControl->GetChildCount(); ++i) {
        const GCtrl* pkChild = pkControl->GetChild(i);
        if (!pkChild || !pkChild->IsVisible())
            continue;
        const GRect kRect = ScreenRectOf(pkChild);
        if (kRect.left < kWindow.left || kRect.top < kWindow.top || kRect.right > kWindow.right ||
            kRect.bottom > kWindow.bottom)
            kOut.push_back("\"" + pkChild->GetName() + "\" (" + std::to_string(kRect.left) + "," +
                           std::to_string(kRect.top) + "," + std::to_string(kRect.right) + "," +
                           std::to_string(kRect.bottom) + ")");
        FindOutside(pkChild, kWindow, kOut);
    }
}

} // namespace

std::vector<int32_t> WindowIdsOf(const char* pcClassName)
{
    std::vector<int32_t> kIds;
    for (int32_t iId = RvUI_InterfaceManager::MIN_WINDOW_ID; iId <= RvUI_InterfaceManager::MAX_WINDOW_ID; ++iId) {
        const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iId, nullptr);
        if (pcClass && strcmp(pcClass, pcClassName) == 0)
            kIds.push_back(iId);
    }
    return kIds;
}

GalleryPage ShowWindowClass(WindowTest& kTest, const RvUI_WindowClassList::Entry& kEntry,
                            std::vector<std::string>& kProblems)
{
    const std::string kName = kEntry.pcClassName;
    GalleryPage kPage{kName, WindowIdsOf(kEntry.pcClassName), "", ""};
    if (kPage.kWindowIds.empty()) {
        kProblems.push_back(kName + " is listed but no window id names it");
        return kPage;
    }
    kTest.StopUi();
    const ScreenSample* pkSample = FindScreenSample(kEntry.pcClassName);
    if (pkSample && pkSample->pfnPrepare)
        pkSample->pfnPrepare(kTest);
    kTest.RegisterWindowClass(kEntry.pcClassName, kEntry.pfnConstruct);
    kTest.Start();
    WindowRestoreParam kParam;
    kParam.m_ucShowInHideMode = 1; // shown whatever the hide switches say
    const int32_t iId = kPage.kWindowIds.front();
    const int32_t iHandle =
        RvUI_InterfaceManager::OpenWindow(iId, pkSample ? pkSample->pvOpenArgument : nullptr, &kParam, true);
    GCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetCtrl(iHandle) : nullptr;
    if (!pkWindow) {
        kProblems.push_back(kName + " (window id " + std::to_string(iId) +
                            ") fails to open; the error log ends: " + kTest.LastLogLine());
        return kPage;
    }
    if (pkSample && pkSample->pfnFill)
        pkSample->pfnFill(kTest, iHandle);
    kTest.Frame();
    if (!pkWindow->IsVisibleOnScreen())
        kProblems.push_back(kName + " is hidden after it opened");
    const GRect kArea = ScreenRectOf(pkWindow);
    bool bDrew = false;
    for (const GDrawOp& kOp : kTest.Host().Display().GetDrawContext().Operations())
        bDrew = bDrew || !kArea.Intersect(kOp.rect).IsEmpty();
    if (!bDrew)
        kProblems.push_back(kName + " draws nothing");
    std::vector<std::string> kOutside;
    FindOutside(pkWindow, kArea, kOutside);
    for (const std::string& kChild : kOutside)
        kProblems.push_back(kName + " places " + kChild + " outside the window");
    const std::string kPath = kTest.SaveScreen(kName);
    if (kPath.empty())
        kProblems.push_back(kName + ": the screen could not be written");
    kPage.kFile = std::filesystem::path(kPath).filename().string();
    RvUI_InterfaceManager::CloseWindow(iId, nullptr);
    return kPage;
}

void WriteGalleryIndex(const std::vector<GalleryPage>& kPages)
{
    std::ofstream kFile(WindowTest::ScreensFolder() + "/index.html", std::ios::binary);
    kFile << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Talveri screens</title>\n"
             "<style>body{font-family:sans-serif;background:#222;color:#ddd}figure{display:inline-block;margin:8px;"
             "vertical-align:top}img{border:1px solid #555;max-width:100%}</style></head><body>\n"
             "<h1>Talveri screens</h1>\n";
    for (const GalleryPage& kPage : kPages) {
        std::string kIds;
        for (int32_t iId : kPage.kWindowIds)
            kIds += (kIds.empty() ? "" : ", ") + std::to_string(iId);
        kFile << "<figure>";
        if (!kPage.kFile.empty())
            kFile << "<img src=\"" << HtmlText(kPage.kFile) << "\" alt=\"" << HtmlText(kPage.kName) << "\">";
        kFile << "<figcaption>" << HtmlText(kPage.kName);
        if (!kIds.empty())
            kFile << " &mdash; window id " << kIds;
        if (!kPage.kNote.empty())
            kFile << " &mdash; " << HtmlText(kPage.kNote);
        kFile << "</figcaption></figure>\n";
    }
    kFile << "</body></html>\n";
}

} // namespace window_test
