#pragma once
// The warp list (window 314): a titled panel with ten rows of destinations, a scroll bar and the cancel and
// decision buttons. The rows and buttons report themselves (list entry events, string events); the window
// keeps a copy of the list, scrolls it and keeps the clicked row selected.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <list>

// One destination: the name shown in its row and the detail shown as the row's balloon text.
struct RvUI_WarpListEntry
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t DETAIL_SIZE = 768;

    char name[NAME_SIZE] = {};
    char detail[DETAIL_SIZE] = {};
};

class RvUI_Window_Warp : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Warp)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_WARP;
    static constexpr int ROW_COUNT = 10;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 327;
    static constexpr int32_t TEXT_TITLE = 82100;
    static constexpr int32_t TEXT_CANCEL = 82000;
    static constexpr int32_t TEXT_DECIDE = 82001;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
    static constexpr size_t NAME_UNITS = 768;

    RvUI_Window_Warp();
    RvUI_Window_Warp(const RvUI_Window_Warp& kOther);
    ~RvUI_Window_Warp() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetDestinations(const std::list<RvUI_WarpListEntry>& kDestinations);
    void RefreshRows();

    const std::list<RvUI_WarpListEntry>& GetDestinations() const { return destinations; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_ListBase* GetRow(int iIndex) const
    {
        return iIndex >= 0 && iIndex < ROW_COUNT ? rows[iIndex].entry.Get() : nullptr;
    }
    GLabelCtrl* GetRowLabel(int iIndex) const
    {
        return iIndex >= 0 && iIndex < ROW_COUNT ? rows[iIndex].label.Get() : nullptr;
    }
    KvUI_ButtonCtrl* GetButton(int iIndex) const
    {
        return iIndex == 0 || iIndex == 1 ? buttons[iIndex].Get() : nullptr;
    }

private:
    struct Row
    {
        GRef<KvUI_ListBase> entry;
        GRef<GLabelCtrl> label;
    };

    void UnselectRows();
    void FocusScrollBar();

    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_ButtonCtrl> buttons[2];
    Row rows[ROW_COUNT];
    std::list<RvUI_WarpListEntry> destinations;
};
