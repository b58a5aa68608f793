#pragma once
// The last question of a ticket exchange (window 373, 270 wide): the chosen bundle's contents as icons with
// their counts, four to a row, and yes / no. The window grows by a row of cells for every four contents. While it
// is open the bundle list (window 372) under it is dimmed and takes no input.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <string>
#include <vector>

// One content of the chosen bundle.
struct ExchangeContentView
{
    int32_t iconId = 0;
    int32_t count = 0;
    std::string description; // UTF-8
};

class RvUI_Window_Ticket_Excng_Confirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Ticket_Excng_Confirm)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TICKET_EXCNG_CONFIRM;
    static constexpr int WIDTH = 270;
    static constexpr int BASE_HEIGHT = 122;
    static constexpr int CELL_PITCH = 37;
    static constexpr int CELLS_PER_ROW = 4;
    static constexpr int CELL_TOP = 42;
    static constexpr int32_t IMAGE_CELL_FRAME = 62030;
    static constexpr int32_t IMAGE_SEPARATOR = 62031;
    static constexpr int32_t TEXT_MODE = 13101;
    static constexpr int32_t TEXT_QUESTION = 13102;
    static constexpr int32_t TEXT_YES = 13000;
    static constexpr int32_t TEXT_NO = 13001;
    static constexpr int32_t ANSWER_YES = 0;
    static constexpr int32_t ANSWER_NO = 1;
    static constexpr size_t TEXT_UNITS = 3072;

    struct Cell
    {
        GRef<GImageCtrl> frame;
        GRef<GImageCtrl> picture;
        GRef<KvUI_ImgButtonCtrl> icon;
        GRef<KvUI_BitmapFontCtrl> count;
    };

    RvUI_Window_Ticket_Excng_Confirm();
    RvUI_Window_Ticket_Excng_Confirm(const RvUI_Window_Ticket_Excng_Confirm& kOther);
    ~RvUI_Window_Ticket_Excng_Confirm() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetContents(const std::vector<ExchangeContentView>& kContents);
    void SetMode(int32_t iMode);
    // The window's height for that many contents.
    static int HeightFor(size_t stContents);

    const std::vector<ExchangeContentView>& GetContents() const { return contents; }
    size_t GetCellCount() const { return cells.size(); }
    const Cell* GetCell(size_t i) const { return i < cells.size() ? &cells[i] : nullptr; }
    KvUI_LabelCtrl* GetModeLabel() const { return modeLabel; }

private:
    void EmptyCell(Cell& kCell);
    Cell& CellAt(size_t i);
    void PlaceBottom(int iHeight);

    std::vector<ExchangeContentView> contents;
    std::vector<Cell> cells;
    GRef<GImageCtrl> background;
    GRef<KvUI_LabelCtrl> modeLabel;
    GRef<KvUI_LabelCtrl> questionLabel;
    GRef<GImageCtrl> separator;
    GRef<KvUI_ImgButtonCtrl> yesButton;
    GRef<KvUI_ImgButtonCtrl> noButton;
};
