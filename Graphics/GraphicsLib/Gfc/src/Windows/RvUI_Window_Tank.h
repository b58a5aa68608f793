#pragma once
// The material tank window (id 357, 472 x 288): the materials of the player's tank ten cells a page, each with its
// icon, name, count (coloured by how full its slot is) and capacity, under a bar with the eject button, the page
// buttons with the page number and the close button. The window pages and highlights by itself; the eject, the
// close and the chosen cell reach the tank task through the interface-event task. In the resolution's mode it
// is fixed beside the resolution windows and offers no eject.

#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/MaterialLineView.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CtrlRef.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <vector>

class RvUI_Window_Tank : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Tank)
    static constexpr int32_t WINDOW_ID = 357;
    static constexpr int WIDTH = 472;
    static constexpr int HEIGHT = 288;
    static constexpr int CELLS = 10;
    static constexpr int BUTTONS = 4;
    static constexpr int32_t MODE_NORMAL = 0;
    static constexpr int32_t MODE_RESOLUTION = 1;
    // Bottom-bar buttons by main index (sub id 0); the cells send sub id 1 and their list position.
    enum Button
    {
        BUTTON_EJECT = 0,
        BUTTON_PREVIOUS = 1,
        BUTTON_NEXT = 2,
        BUTTON_CLOSE = 3,
    };
    static constexpr int32_t SUB_BAR = 0;
    static constexpr int32_t SUB_CELL = 1;
    static constexpr int32_t IMAGE_MINIMIZE = 61056;
    static constexpr int32_t IMAGE_CELL = 62435;
    static constexpr int32_t IMAGE_ICON_FRAME = 62436;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr int32_t TEXT_TITLE = 58100;
    static constexpr int32_t TEXT_EJECT = 58000;
    static constexpr int32_t TEXT_PREVIOUS = 58001;
    static constexpr int32_t TEXT_NEXT = 58002;
    static constexpr int32_t TEXT_CLOSE = 58003;
    static constexpr uint32_t COLOR_CAPACITY = 0xBC9BCED6u;
    static constexpr uint32_t COLOR_FILL_LOW = 0xFFDCFFFFu;
    static constexpr uint32_t COLOR_FILL_HALF = 0xFFF7FF81u;
    static constexpr uint32_t COLOR_FILL_HIGH = 0xFFFFA601u;
    static constexpr uint32_t COLOR_FILL_FULL = 0xFFD65941u;
    // Where the resolution mode puts the window: centred across, this far below the resolution windows' top.
    static constexpr int RESOLUTION_HEIGHT = 596;
    static constexpr int RESOLUTION_OFFSET = 308;

    // The controls of one cell, all in the window's tree; the spare reference is never set.
    struct Cell
    {
        RvUI_CtrlRef<KvUI_ImgButtonCtrl> button;
        RvUI_CtrlRef<GImageCtrl> icon;
        RvUI_CtrlRef<KvUI_LabelCtrl> name;
        RvUI_CtrlRef<KvUI_BitmapFontCtrl> count;
        RvUI_CtrlRef<KvUI_BitmapFontCtrl> capacity;
        RvUI_CtrlRef<GCtrl> spare;
    };

    RvUI_Window_Tank();
    RvUI_Window_Tank(const RvUI_Window_Tank& kOther);
    ~RvUI_Window_Tank() override;

    // The lines replaced; a changed number of pages goes back to the first page.
    void SetItemList(const std::vector<MaterialLineView>& kLines);
    // 0 normal, 1 the resolution's view-only mode; any other value does nothing.
    void SetMode(int32_t iMode);
    // The count text's colour for a count against a capacity.
    static uint32_t FillColor(int32_t iCount, int32_t iCapacity);

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool HandleMessage(const GMessage& kMessage) override;
    void Animate(float fNow) override;

    int32_t GetPage() const { return page; }
    int32_t GetLastPage() const { return lastPage; }
    GPoint GetSavedPosition() const { return {savedX, savedY}; }
    const std::vector<MaterialLineView>& GetLines() const { return lines; }
    const Cell& GetCell(int i) const { return cells[i >= 0 && i < CELLS ? i : 0]; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_LabelCtrl* GetPageLabel() const { return pageLabel; }
    GImageCtrl* GetCursor() const { return cursor; }
    const AnimatedValue& GetPulse() const { return pulse; }

private:
    void ShowPageNumber();
    void RefreshPage();
    void ClearSelection();
    void SetEjectEnabled(bool bEnabled);
    void SelectCell(int iCell, int32_t iPosition);

    RvUI_CtrlRef<KvUI_LabelCtrl> pageLabel;
    RvUI_CtrlRef<GImageCtrl> cursor;
    RvUI_CtrlRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    Cell cells[CELLS];
    std::vector<MaterialLineView> lines;
    int32_t page = 0;
    int32_t lastPage = 0;
    int32_t savedX = -1;
    int32_t savedY = -1;
    AnimatedValue pulse;
    bool animating = false; // registered with the animation manager (a copy is not)
};
