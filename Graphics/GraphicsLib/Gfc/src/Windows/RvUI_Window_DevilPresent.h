#pragma once
// The devil present popup (window 378): a title, the devil's portrait and name, the devil's words between two
// quote marks, one item cell (its frame tinted by the present's value, the item's picture, its description as
// the cell's balloon help) and an OK button. It sizes itself to the words and the name and stays centred; the
// devil present task fills it anew for each present and takes the OK button's event.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>
#include <string>
#include <vector>

class KvUI_ImageCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

struct RvDevilPresentItemView
{
    int32_t iconId = 0; // the item's icon id (its shop picture)
    int32_t count = 1;
    std::string description; // UTF-8
};

struct RvDevilPresentDevilView
{
    int32_t portraitImageId = 0;
    std::string name;  // UTF-8
    std::string words; // UTF-8, lines apart at line feeds; may be empty
};

class RvUI_Window_DevilPresent : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_DevilPresent)
    static constexpr int WIDTH = 452;
    static constexpr int HEIGHT = 172;
    static constexpr int CELL_SIZE = 64;
    static constexpr int CELL_Y = 50;
    static constexpr int OK_WIDTH = 88;
    static constexpr int OK_Y = 130;
    static constexpr int COLUMN_PIXELS = 6;
    static constexpr int LINE_PIXELS = 12;
    static constexpr int CELL_COUNT = 1;
    static constexpr int32_t TEXT_OK = 14000;
    static constexpr int32_t TEXT_TITLE = 14100;
    static constexpr int32_t TEXT_NAME = 14101;
    static constexpr int32_t TEXT_OPEN_QUOTE = 14102;
    static constexpr int32_t TEXT_CLOSE_QUOTE = 14103;
    static constexpr int32_t IMAGE_OK = 62075;
    static constexpr int32_t IMAGE_CELL = 62030;
    static constexpr int32_t IMAGE_FRAME = 62048;
    static constexpr uint32_t CELL_COLOR = 0xFF173B52u;
    static constexpr size_t TEXT_UNITS = 3072;

    // The cell frame's tint by the present's value 0..2; a value outside takes the colour of 0.
    static uint32_t ValueColor(int32_t iValue);

    RvUI_Window_DevilPresent();
    RvUI_Window_DevilPresent(const RvUI_Window_DevilPresent& kOther);
    ~RvUI_Window_DevilPresent() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetPresent(const RvDevilPresentDevilView& kDevil, const RvDevilPresentItemView& kItem, int32_t iValue);
    // Only as many items are shown as the window has cells.
    void SetPresents(const RvDevilPresentDevilView& kDevil, const std::vector<RvDevilPresentItemView>& kItems,
                     int32_t iValue);

    KvUI_LabelCtrl* GetNameLabel() const { return nameLabel; }
    KvUI_LabelCtrl* GetWordsLabel() const { return wordsLabel; }
    GImageCtrl* GetPortrait() const { return portrait; }
    KvUI_LabelCtrl* GetOpenQuote() const { return openQuote; }
    KvUI_LabelCtrl* GetCloseQuote() const { return closeQuote; }
    KvUI_ImgButtonCtrl* GetOkButton() const { return okButton; }
    int GetWidestLine() const { return widestLine; }
    // The cell's parts: background, colour box, frame, button, text label, item picture.
    GCtrl* GetCellPart(int iCell, int iPart) const;
    const std::vector<RvDevilPresentItemView>& GetItems() const { return items; }
    const RvDevilPresentDevilView& GetDevil() const { return devil; }

private:
    struct CellSet
    {
        static constexpr int PARTS = 6;
        GRef<GCtrl> parts[PARTS];
    };

    void LayoutDevil();
    void LayoutItems(int32_t iValue);

    GRef<KvUI_LabelCtrl> titleLabel;
    GRef<GImageCtrl> background;
    GRef<KvUI_LabelCtrl> nameLabel;
    GRef<GImageCtrl> portrait;
    GRef<KvUI_LabelCtrl> wordsLabel;
    std::vector<CellSet> cells;
    std::vector<RvDevilPresentItemView> items;
    RvDevilPresentDevilView devil;
    GRef<KvUI_LabelCtrl> openQuote;
    GRef<KvUI_LabelCtrl> closeQuote;
    int widestLine = 0;
    GRef<KvUI_ImgButtonCtrl> okButton;
};
