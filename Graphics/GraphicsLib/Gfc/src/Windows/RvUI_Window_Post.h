#pragma once
// The post box (window 287, 185 x 260): twenty item cells in five columns and four rows, the count of filled cells,
// the receive, close and promotion code buttons. The post task fills the cells whole and switches the receive
// button; clicks, drags and buttons reach it through the interface-event task. The present confirmation covers and
// disables the window through the current post window.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstddef>
#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_IconCtrl;
class KvUI_IconEventData;

// What one cell shows, as the post task hands it over.
struct PostRowView
{
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    int32_t icon;                       // image id; below 1: an empty cell
    int32_t number;                     // negative: no badge
    uint8_t enabled;                    // 1: the cell takes clicks and drags
    char description[DESCRIPTION_SIZE]; // UTF-8 balloon help in the UI markup, NUL-terminated
};

class RvUI_Window_Post : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Post)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_POST;
    static constexpr int WIDTH = 185;
    static constexpr int HEIGHT = 260;
    static constexpr int CELLS = 20;
    static constexpr int COLUMNS = 5;
    static constexpr int CELL_SIZE = 37;
    static constexpr int CELLS_TOP = 73;
    static constexpr int BUTTONS = 3;
    enum Button
    {
        BUTTON_RECEIVE = 0,
        BUTTON_CLOSE = 1,
        BUTTON_PROMOTION = 2,
    };
    static constexpr uint32_t STATE_ALL_ENABLED = 1;
    static constexpr uint32_t STATE_RECEIVE_DISABLED = 2;
    static constexpr int32_t TEXT_RECEIVE = 55000;
    static constexpr int32_t TEXT_CLOSE = 55001;
    static constexpr int32_t TEXT_PROMOTION = 55002;
    static constexpr int32_t TEXT_TITLE = 55100;
    static constexpr int32_t IMAGE_ICON = 61018;
    static constexpr int32_t IMAGE_TITLE_BAR = 62019;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_CELL_FRAME = 62030;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr uint32_t EMPTY_CELL_COLOR = 0x1A9EC0E3u;
    static constexpr uint32_t COVER_COLOR = 0x33000000u;
    static constexpr int32_t COUNTER_FONT = 6;

    RvUI_Window_Post();
    RvUI_Window_Post(const RvUI_Window_Post& kOther);
    ~RvUI_Window_Post() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    // Every cell from its row; the counter shows the cells with a picture.
    void SetList(const PostRowView (&akRows)[CELLS]);
    // Close and receive enabled; with bit 2 the receive button disabled again.
    void SetButtonState(uint32_t uiFlags);
    // The cover shown and the window disabled, or both taken away.
    void SetCovered(bool bCovered);

    // The latest post window constructed that still exists, or null.
    static RvUI_Window_Post* GetCurrent() { return s_pkCurrent; }

    KvUI_IconCtrl* GetCell(int iCell) const { return iCell >= 0 && iCell < CELLS ? cellIcons[iCell].Get() : nullptr; }
    KvUI_ButtonCtrl* GetButton(int iButton) const
    {
        return iButton >= 0 && iButton < BUTTONS ? buttons[iButton].Get() : nullptr;
    }
    KvUI_BitmapFontCtrl* GetCounter() const { return counter; }
    GImageCtrl* GetCover() const { return cover; }

private:
    void ReleaseControls();

    static RvUI_Window_Post* s_pkCurrent;

    GRef<GImageCtrl> cover;
    GRef<KvUI_BitmapFontCtrl> counter;
    GRef<KvUI_IconCtrl> cellIcons[CELLS];
    KvUI_IconEventData* cellUpdates[CELLS] = {};
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
};
