#pragma once
// The gallery of screens: a window opened by each of its window ids (and in each state its sample shows) with its
// sample data, checked and saved as <screens>/<WindowClass>[-<id or state>].png, and the index page that shows
// every picture with its name and ids.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstdint>
#include <string>
#include <vector>

class GCtrl;

namespace window_test {

class WindowTest;

struct GalleryPage
{
    std::string kName;
    std::vector<int32_t> kWindowIds;
    std::string kFile; // the picture, beside the page; "" when there is none
    std::string kNote;
};

// Every id of the window factory's table whose class is the one given, in id order.
std::vector<int32_t> WindowIdsOf(const char* pcClassName);
// Every id of the window factory's table that names a class, in id order.
std::vector<int32_t> EveryWindowId();

// Opens the class by each of its window ids, and in each state of its sample, in a fresh UI of the test
// (registered for the test), fills it with its sample and saves its screen: one page each. What is wrong goes to
// kProblems: no window id names the class, the window fails to open, is hidden after it opened, draws nothing
// visible, places a visible control outside itself, shows a text that does not fit its control, or paints a face
// while its background is transparent.
std::vector<GalleryPage> ShowWindowClass(WindowTest& kTest, const RvUI_WindowClassList::Entry& kEntry,
                                         std::vector<std::string>& kProblems);

// The same checks on a window or control that is open on the screen of the test; kName names it in the problems.
void CheckShownWindow(WindowTest& kTest, GCtrl* pkWindow, const std::string& kName,
                      std::vector<std::string>& kProblems);

// <screens>/index.html.
void WriteGalleryIndex(const std::vector<GalleryPage>& kPages);

} // namespace window_test
