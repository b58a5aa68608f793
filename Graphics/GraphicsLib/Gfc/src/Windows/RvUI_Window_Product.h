/*
 * Declares the records that carry crafting data into the window and the window class that shows
 * them. Recipes and catalyst choices are copied into the window, because scrolling and combo
 * choices need them again later; product details and materials are only read during the call that
 * displays them. Rows are addressed by their index in the full recipe list, and catalyst choices
 * by combo item, where 0 means none.
 */
#pragma once
// The crafting window (id 360, 596 x 596): the recipes of the chosen recipe group, ten rows at a time with a
// scroll bar and a pulsing cursor on the chosen row, and the chosen product's picture, texts, materials, catalysts
// and success rate, with a pop-up panel holding the two catalyst combo boxes. The product task fills it; its
// buttons, rows and combo boxes reach that task through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CtrlRef.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GScrollCtrl;
class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_ComboBoxCtrl;
class KvUI_EditCtrl;
class KvUI_ImageCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

// The records the product task hands to the crafting windows; texts are UTF-8 and NUL-terminated.
struct ProductMaterialRow
{
    // Size in bytes, not characters; one UTF-8 character can take several bytes.
    static constexpr size_t NAME_SIZE = 192;
    char name[NAME_SIZE] = {};
    int32_t requiredCount = 0;
    int32_t heldCount = 0; // in the material tank
};

// One line of the recipe list. The window keeps these records and reads them again on each scroll.
struct ProductRecipeRow
{
    static constexpr size_t TEXT_SIZE = 192;
    // 0 lays the greying over the row; any other value leaves it off.
    uint8_t canMake = 0;
    // A palette image id; 0 is the value the window itself uses to empty an icon.
    int32_t iconId = 0;
    char name[TEXT_SIZE] = {};
    char rankText[TEXT_SIZE] = {};
};

// Holds its texts inside the record, more than 12,000 bytes in all, so it is best handed on by
// reference.
struct ProductDetailView
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t TEXT_SIZE = 6144;
    char name[NAME_SIZE] = {};
    // Looked up among the shop images, not in the palette as the other records' icon ids are.
    int32_t iconId = 0;
    char detailText[TEXT_SIZE] = {}; // markup
    char description[TEXT_SIZE] = {};
};

// The material side of one product. Only the first MATERIAL_ROWS entries of the vector are
// displayed.
struct ProductMaterialPanelView
{
    char rankText[ProductRecipeRow::TEXT_SIZE] = {};
    // Both numbers are put into the TEXT_NUMBERS message, this one first.
    int32_t firstNumber = 0;
    int32_t secondNumber = 0;
    std::vector<ProductMaterialRow> rows;
};

// One catalyst the panel's combo box offers.
struct ProductCatalystChoice
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    int32_t iconId = 0;
    char name[NAME_SIZE] = {};
    int32_t heldCount = 0;
    // Makes each choice more than 6,000 bytes, and SetCatalystList copies the whole vector: 100
    // choices take over 600 KB for a slot.
    char description[DESCRIPTION_SIZE] = {}; // markup
};

// A window that is also an animation client: it registers for animation in BuildContents, gets its
// steps through Animate and signs off in its destructor.
class RvUI_Window_Product : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Product)
    static constexpr int WIDTH = 596;
    static constexpr int HEIGHT = 596;
    // The number of row controls, not a limit on recipes. The row positions in the source file are
    // laid out for ten, so a larger number would run past the list background.
    static constexpr int ROWS = 10;
    static constexpr int MATERIAL_ROWS = 8;
    // More than an array size. Several getters and HandleMessage test for slots 0 and 1 literally,
    // GetCatalystChoices masks with 1, and the slot captions and icon positions have two entries,
    // so all of these must change with it.
    static constexpr int CATALYST_SLOTS = 2;
    // Shares its number range with the catalyst slots, whose combo boxes use 0 and 1, and must
    // stay different from them.
    static constexpr int32_t COMBO_GROUPS = 2;
    // Main indexes of the buttons (sub id 0) and the sub id of the recipe rows.
    static constexpr int32_t BUTTON_CANCEL = 0;
    static constexpr int32_t BUTTON_MAKE = 2;
    static constexpr int32_t BUTTON_CATALYST = 3;
    static constexpr int32_t BUTTON_PANEL_OK = 4;
    // Sent as the second message parameter by recipe rows. It is needed because list indexes and
    // button indexes overlap.
    static constexpr int32_t SUB_ROW = 1;
    static constexpr int32_t IMAGE_MINIMIZE = 61057;
    static constexpr int32_t IMAGE_ROW = 62435;
    static constexpr int32_t IMAGE_ICON_FRAME = 62436;
    static constexpr int32_t IMAGE_MAKE = 62075;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr int32_t IMAGE_PANEL_FRAME[3] = {62065, 62066, 62065};
    static constexpr int32_t TEXT_RATE = 60100;
    static constexpr int32_t TEXT_ALL_GROUPS = 60101;
    static constexpr int32_t TEXT_NUMBERS = 60102;
    static constexpr int32_t TEXT_NO_CATALYST = 60103;
    static constexpr int32_t TEXT_CATALYSTS = 60104;
    static constexpr int32_t TEXT_PRODUCT_CAPTIONS[3] = {60105, 60106, 60107};
    static constexpr int32_t TEXT_MATERIALS = 60108;
    static constexpr int32_t TEXT_SLOT_CAPTIONS[2] = {60109, 60110};
    static constexpr int32_t TEXT_PANEL_TITLE = 60111;
    static constexpr int32_t TEXT_CANCEL = 60000;
    static constexpr int32_t TEXT_MAKE = 60002;
    static constexpr int32_t TEXT_CATALYST_BUTTON = 60003;
    static constexpr int32_t TEXT_PANEL_OK = 60004;
    static constexpr uint32_t SHORT_COLOR = 0xFF808080u; // a material the tank holds too few of
    static constexpr uint32_t PLAIN_COLOR = 0xFFDCFFFFu;

    RvUI_Window_Product();
    RvUI_Window_Product(const RvUI_Window_Product& kOther);
    ~RvUI_Window_Product() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override;
    void Animate(float fNow) override;

    // The operations of the product task.
    void SetGroupList(const char* pcTitle, const std::vector<const char*>& kNames);
    void SetRecipeList(const std::vector<ProductRecipeRow>& kRows);
    // Also runs on each scroll message, so it works from the stored records alone and needs
    // nothing from the task.
    void RefreshRows();
    // iGroup is a combo item, 0 for all groups; iRow is an index in the full recipe list.
    void SelectRecipe(int32_t iGroup, int32_t iRow);
    void SetCatalystList(int32_t iSlot, const std::vector<ProductCatalystChoice>& kEntries);
    // A negative count shows no number, and ucInStock 0 shows the out-of-stock mark.
    void ShowCatalyst(int32_t iSlot, int32_t iIconId, uint8_t ucInStock, int32_t iCount, const char* pcDescription);
    // The chosen entry of the slot's combo box, 0 for none (or for a slot the window lacks).
    int32_t GetCatalystSelection(int32_t iSlot) const;
    void SetProductDetail(const ProductDetailView& kView);
    void SetMaterialPanel(const ProductMaterialPanelView& kView);
    void ShowRate(float fPercent);
    void SetButtonEnable(int32_t iIndex, bool bEnable);

    // -1 until a row has been highlighted; afterwards an index into GetRows, which may lie outside
    // the visible page.
    int32_t GetHighlightedRow() const { return highlightedRow; }
    int32_t GetScrollPosition() const;
    const std::vector<ProductRecipeRow>& GetRows() const { return rows; }
    // Returns a reference and so has no null result to give; the mask turns any number into slot 0
    // or 1 instead. 2 gives slot 0, and 3 gives slot 1.
    const std::vector<ProductCatalystChoice>& GetCatalystChoices(int iSlot) const { return catalystChoices[iSlot & 1]; }
    GImageCtrl* GetCursor() const { return cursor; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_ComboBoxCtrl* GetGroupCombo() const { return groupCombo; }
    KvUI_ComboBoxCtrl* GetCatalystCombo(int iSlot) const
    {
        // Get is called explicitly because the other branch is nullptr and both must yield a plain
        // pointer.
        return iSlot == 0 || iSlot == 1 ? panelCombos[iSlot].Get() : nullptr;
    }
    GImageCtrl* GetCatalystPanel() const { return catalystPanel; }
    KvUI_ImgButtonCtrl* GetRowButton(int i) const { return i >= 0 && i < ROWS ? recipeRows[i].button.Get() : nullptr; }
    GImageCtrl* GetRowGreying(int i) const { return i >= 0 && i < ROWS ? recipeRows[i].greying.Get() : nullptr; }
    KvUI_LabelCtrl* GetRowName(int i) const { return i >= 0 && i < ROWS ? recipeRows[i].name.Get() : nullptr; }
    KvUI_LabelCtrl* GetMaterialName(int i) const
    {
        return i >= 0 && i < MATERIAL_ROWS ? materials[i].name.Get() : nullptr;
    }
    KvUI_LabelCtrl* GetMaterialCount(int i) const
    {
        return i >= 0 && i < MATERIAL_ROWS ? materials[i].count.Get() : nullptr;
    }
    KvUI_BitmapFontCtrl* GetRateText() const { return rateText; }
    KvUI_ImgButtonCtrl* GetMakeButton() const { return makeButton; }
    KvUI_ImgButtonCtrl* GetCatalystIcon(int i) const { return i == 0 || i == 1 ? catalysts[i].icon.Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetCatalystCount(int i) const { return i == 0 || i == 1 ? catalysts[i].count.Get() : nullptr; }
    GImageCtrl* GetOutOfStockMark(int i) const { return i == 0 || i == 1 ? catalysts[i].outOfStock.Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetPreviewIcon(int i) const { return i == 0 || i == 1 ? previews[i].icon.Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetPreviewCount(int i) const { return i == 0 || i == 1 ? previews[i].count.Get() : nullptr; }
    KvUI_LabelCtrl* GetTitle() const { return title; }
    KvUI_LabelCtrl* GetProductName() const { return productName; }
    KvUI_LabelCtrl* GetMaterialCaption() const { return materialCaption; }
    KvUI_LabelCtrl* GetNumbersLabel() const { return numbersLabel; }
    KvUI_EditCtrl* GetDetailText() const { return detailText; }
    KvUI_EditCtrl* GetDescription() const { return description; }
    const AnimatedValue& GetPulse() const { return pulse; }

private:
    // The controls of one fixed screen row. Which recipe they show depends on the scroll position.
    struct RecipeRowControls
    {
        RvUI_CtrlRef<KvUI_ImgButtonCtrl> button;
        RvUI_CtrlRef<KvUI_ImageCtrl> icon;
        RvUI_CtrlRef<KvUI_LabelCtrl> name;
        RvUI_CtrlRef<KvUI_LabelCtrl> rank;
        RvUI_CtrlRef<GImageCtrl> greying;
    };
    // A catalyst icon of the window or of the panel: the icon, its count, the out-of-stock mark (window only).
    struct CatalystControls
    {
        RvUI_CtrlRef<KvUI_ImgButtonCtrl> icon;
        RvUI_CtrlRef<KvUI_BitmapFontCtrl> count;
        RvUI_CtrlRef<GImageCtrl> outOfStock;
    };
    struct MaterialControls
    {
        RvUI_CtrlRef<KvUI_LabelCtrl> name;
        RvUI_CtrlRef<KvUI_LabelCtrl> count;
    };

    void BuildCatalystPanel(int32_t iHandle);
    CatalystControls BuildCatalystIcon(GCtrl* pkParent, const char* pcName, int iX, int iY, bool bMark);
    void PressRow(int32_t iRow);
    void PlaceCursor();
    void ClearPreview(int32_t iSlot);

    RvUI_CtrlRef<KvUI_LabelCtrl> title;
    RvUI_CtrlRef<KvUI_ButtonCtrl> cancelButton;
    // The cover that holds the whole pop-up; its visibility is the only record of whether the
    // panel is open.
    RvUI_CtrlRef<GImageCtrl> catalystPanel;
    RvUI_CtrlRef<KvUI_BitmapFontCtrl> rateText;
    RvUI_CtrlRef<KvUI_ImgButtonCtrl> makeButton;
    RvUI_CtrlRef<GImageCtrl> cursor;
    RvUI_CtrlRef<KvUI_ComboBoxCtrl> groupCombo;
    RvUI_CtrlRef<GScrollCtrl> scrollBar;
    RecipeRowControls recipeRows[ROWS];
    // The catalysts shown in the window, written by ShowCatalyst. The previews further down follow
    // the panel's combo boxes instead, so the two can differ.
    CatalystControls catalysts[CATALYST_SLOTS];
    RvUI_CtrlRef<KvUI_LabelCtrl> productName;
    RvUI_CtrlRef<KvUI_ImageCtrl> productPicture;
    RvUI_CtrlRef<KvUI_EditCtrl> detailText;
    RvUI_CtrlRef<KvUI_EditCtrl> description;
    // Shows the rank text of the material view.
    RvUI_CtrlRef<KvUI_LabelCtrl> materialCaption;
    MaterialControls materials[MATERIAL_ROWS];
    RvUI_CtrlRef<KvUI_LabelCtrl> numbersLabel;
    CatalystControls previews[CATALYST_SLOTS];
    RvUI_CtrlRef<KvUI_ComboBoxCtrl> panelCombos[CATALYST_SLOTS];
    RvUI_CtrlRef<KvUI_ButtonCtrl> panelOkButton;
    RvUI_CtrlRef<KvUI_ButtonCtrl> catalystButton;
    // An index into rows, not a screen row, so it stays with its recipe while the list scrolls.
    int32_t highlightedRow = -1;
    std::vector<ProductRecipeRow> rows;
    // Kept in the order of the combo items but without the leading "none", so item n belongs to
    // element n - 1.
    std::vector<ProductCatalystChoice> catalystChoices[CATALYST_SLOTS];
    // The state of the cursor's pulse, set up by the constructor and again by OnRestore.
    AnimatedValue pulse;
};
