#pragma once
// A window of the host's own tests (no window of the game): named "Host", 300 x 200 at (50, 40), holding
// "Start" (a button at item 2, sub id 7), "Hidden" (a hidden button), two buttons "Twin" in an unnamed
// panel and one in the panel "Panel", the edit "Name", and the images "Written" (image 62000) and
// "Missing" (image 62001), and "Spy", a control of 60 x 40 at (200, 120) that records its input.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

namespace window_test {

class HostTestWindow : public KvUI_WindowCtrl
{
public:
    static constexpr int32_t WRITTEN_IMAGE = 62000;
    static constexpr int32_t MISSING_IMAGE = 62001;
    static constexpr int32_t START_SUB_ID = 7;
    static constexpr int32_t START_ITEM = 2;

    HostTestWindow();
    void BuildContents(int iMode) override;
};

} // namespace window_test
