#pragma once
// The block list window (id 254, 370 x 512): a list of up to 100 character names with a counter, 23 visible rows
// over a scroll bar and three buttons. It keeps its own copy of the names that UI event 41 hands it; nothing of
// the game opens it or answers its buttons yet.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// UI event 41: the block list's names.
class RvUI_BlockListEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 41;
    RvUI_BlockListEvent() : KvUI_UIEvent(TYPE) {}

    std::vector<std::u16string> names;
};

class RvUI_Window_BlackList : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_BlackList)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BLACK_LIST;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 512;
    static constexpr int ROWS = 23;
    static constexpr int BUTTONS = 3;
    static constexpr size_t MAX_NAMES = 100;
    static constexpr int32_t IMAGE_MINIMIZE = 61033;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_INFO = 62030;
    static constexpr int32_t IMAGE_BOTTOM = 62031;
    static constexpr int32_t TEXT_INFO = 26100;
    static constexpr int32_t TEXT_COLUMN = 26101;
    static constexpr int32_t TEXT_BUTTONS[BUTTONS] = {26000, 26001, 26002};
    static constexpr uint32_t COLOR_ROW = 0xFFDCFFFFu;

    struct Row
    {
        GRef<KvUI_ListBase> entry;
        GRef<GLabelCtrl> label;
    };

    RvUI_Window_BlackList();
    RvUI_Window_BlackList(const RvUI_Window_BlackList& kOther);
    ~RvUI_Window_BlackList() override;

    // More than 100 names change nothing.
    void SetList(const std::vector<std::u16string>& kNames);
    void RefreshRows();

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;

    // The hook's event 41 for window 254.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);

    const std::vector<std::u16string>& GetNames() const { return names; }
    const Row& GetRow(int i) const { return rows[i >= 0 && i < ROWS ? i : 0]; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }

private:
    void ReleaseControls();

    GRef<KvUI_BitmapFontCtrl> countText;
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    Row rows[ROWS];
    std::vector<std::u16string> names;
};
