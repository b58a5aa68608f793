#pragma once
// The gallery of screens: a window class opened by its first window id with its sample data, checked and
// saved as <screens>/<WindowClass>.png, and the index page that shows every picture with its name and ids.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstdint>
#include <string>
#include <vector>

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

// Opens the class in a fresh UI of the test (registered for the test), fills it with its sample and saves
// its screen. What is wrong goes to kProblems: no window id names the class, the window fails to open, is
// hidden after it opened, draws nothing, or places a visible control outside itself.
GalleryPage ShowWindowClass(WindowTest& kTest, const RvUI_WindowClassList::Entry& kEntry,
                            std::vector<std::string>& kProblems);

// <screens>/index.html.
void WriteGalleryIndex(const std::vector<GalleryPage>& kPages);

} // namespace window_test
