#pragma once
// The item detail window (window 327, 286 x 394): one item as its task describes it: icon, title, the detail
// text, the two enchantment and five modification rows, the description, and on request a large picture of the
// item. The window keeps no game state: it shows the last view it was given.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstddef>
#include <cstdint>

class KvUI_EditCtrl;
class KvUI_IconCtrl;
class KvUI_ImageCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

// The description of one item, cleared to zeros before it is filled; every text is UTF-8 and terminated.
struct ItemDetailView
{
    static constexpr size_t TITLE_SIZE = 576;
    static constexpr size_t TEXT_SIZE = 6144;
    static constexpr size_t NAME_SIZE = 96;
    static constexpr int ENCHANT_SLOTS = 2;
    static constexpr int MODIFICATION_SLOTS = 5;
    struct Slot
    {
        uint8_t flag; // enchant: available; modification: filled
        char name[NAME_SIZE];
        char text[TEXT_SIZE];
    };
    uint32_t iconImageId;
    char title[TITLE_SIZE];
    char detailText[TEXT_SIZE];
    int32_t extraValueA;
    int32_t extraValueB;
    Slot enchantSlots[ENCHANT_SLOTS];
    int32_t modificationCount;
    Slot modificationSlots[MODIFICATION_SLOTS];
    char description[TEXT_SIZE];
};

class RvUI_Window_ItemDetail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ItemDetail)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ITEM_DETAIL;
    static constexpr int WIDTH = 286;
    static constexpr int HEIGHT = 394;
    static constexpr int ROW_COUNT = ItemDetailView::ENCHANT_SLOTS + ItemDetailView::MODIFICATION_SLOTS;
    static constexpr int32_t IMAGE_BACKGROUND = 62397;
    static constexpr int32_t IMAGE_POPUP = 62398;
    static constexpr int32_t IMAGE_PICTURE_BUTTON = 62399;
    static constexpr int32_t IMAGE_MARKER = 62400;
    static constexpr int32_t TEXT_ENCHANT_ROWS = 20117;
    static constexpr int32_t TEXT_MODIFICATION_ROWS = 20119;
    static constexpr int32_t TEXT_ENCHANT_OPEN = 20124;
    static constexpr int32_t TEXT_ENCHANT_CLOSED = 20125;
    static constexpr int32_t TEXT_MODIFICATION_EMPTY = 20126;
    static constexpr uint32_t NAME_COLOR = 0xFF8080FFu;
    static constexpr uint32_t PLAIN_COLOR = 0xFFFFFFFFu;
    static constexpr int STRIP_CELL = 13;

    RvUI_Window_ItemDetail();
    RvUI_Window_ItemDetail(const RvUI_Window_ItemDetail& kOther);
    ~RvUI_Window_ItemDetail() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool IsDragPoint(int iX, int iY) const override;

    // Shows the view; the slot panel only for an item that is not simple.
    void SetContents(const ItemDetailView& kView, bool bSimple);

    const ItemDetailView& GetView() const { return *m_pkView; }
    KvUI_LabelCtrl* GetTitle() const { return titleLabel; }
    KvUI_EditCtrl* GetDetailText() const { return detailEdit; }
    KvUI_EditCtrl* GetDescription() const { return descriptionEdit; }
    GImageCtrl* GetSlotPanel() const { return slotPanel; }
    KvUI_ImgButtonCtrl* GetPictureButton() const { return pictureButton; }
    KvUI_ImgButtonCtrl* GetPicturePopup() const { return picturePopup; }
    KvUI_ImageCtrl* GetItemIcon() const { return itemIcon; }
    // Rows 0-1 the enchantments, 2-6 the modifications.
    KvUI_ImgButtonCtrl* GetRow(int iRow) const
    {
        return iRow >= 0 && iRow < ROW_COUNT ? rows[iRow].button.Get() : nullptr;
    }
    KvUI_LabelCtrl* GetRowValue(int iRow) const
    {
        return iRow >= 0 && iRow < ROW_COUNT ? rows[iRow].value.Get() : nullptr;
    }
    GImageCtrl* GetRowMarker(int iRow) const
    {
        return iRow >= 0 && iRow < ROW_COUNT ? rows[iRow].marker.Get() : nullptr;
    }

private:
    struct Row
    {
        GRef<KvUI_ImgButtonCtrl> button;
        GRef<GImageCtrl> marker;
        GRef<KvUI_LabelCtrl> label;
        GRef<KvUI_LabelCtrl> value;
    };
    void BuildRow(int iRow, int iY, int32_t iText);
    void Refresh();
    void ShowRow(int iRow, const ItemDetailView::Slot& kSlot, int32_t iEmptyText);
    void MoveStrip(int iCell);

    GRef<GImageCtrl> background;
    GRef<KvUI_IconCtrl> closeControl;
    GRef<KvUI_ImageCtrl> itemIcon;
    GRef<KvUI_LabelCtrl> titleLabel;
    GRef<KvUI_ImgButtonCtrl> pictureButton;
    GRef<KvUI_EditCtrl> detailEdit;
    GRef<GImageCtrl> slotPanel;
    Row rows[ROW_COUNT];
    GRef<KvUI_EditCtrl> descriptionEdit;
    GRef<KvUI_ImgButtonCtrl> picturePopup;
    GRef<KvUI_ImageCtrl> itemPicture;
    ItemDetailView* m_pkView;
};
