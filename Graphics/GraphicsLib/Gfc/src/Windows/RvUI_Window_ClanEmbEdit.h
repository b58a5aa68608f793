#pragma once
// The clan emblem editor (id 328, 370 x 348): a base shape (layer 0) and a mark (layer 1), each a 32 x 32 cell of
// the emblem atlas tinted with a colour. The player picks a layer, a cell among those the clan has unlocked,
// and a colour from the palette or the three sliders; reset returns both layers to what the task gave. The
// emblem task fills it, reads it back and sends it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <vector>

class GInt32Access;

class RvUI_Window_ClanEmbEdit : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ClanEmbEdit)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN_EMB_EDIT;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 348;
    static constexpr int LAYERS = 2;
    static constexpr int SLOTS = 8;
    static constexpr int BUTTONS = 3;
    static constexpr int PALETTE_COLUMNS = 10;
    static constexpr int PALETTE_ROWS = 4;
    static constexpr int BASE_BYTES = 4;  // one bit per base shape 0-31
    static constexpr int MARK_BYTES = 28; // one bit per mark 0-223
    static constexpr int32_t KIND_PALETTE = 0;
    static constexpr int32_t KIND_LAYER = 1;
    static constexpr int32_t KIND_COMMAND = 2;
    static constexpr int32_t COMMAND_SEND = 0;
    static constexpr int32_t COMMAND_RESET = 1;
    static constexpr int32_t COMMAND_CLOSE = 2;
    static constexpr int32_t IMAGE_TITLE_BAND = 62019;
    static constexpr int32_t IMAGE_ATLAS = 62419;
    static constexpr int32_t IMAGE_PREVIEW_PLATE = 62411;
    static constexpr int32_t IMAGE_COLOUR_PLATE = 62412;
    static constexpr int32_t IMAGE_PALETTE_PLATE = 62413;
    static constexpr int32_t IMAGE_HEADER_LEFT = 62414;
    static constexpr int32_t IMAGE_HEADER_EDGE = 62415;
    static constexpr int32_t IMAGE_HEADER_LINE = 62416;
    static constexpr int32_t IMAGE_SLIDER_MARK = 62417;
    static constexpr int32_t IMAGE_PALETTE_BUTTONS = 62418;
    static constexpr int32_t IMAGE_SLOT = 62030;
    static constexpr int32_t IMAGE_BUTTON_STRIP = 62031;
    static constexpr int32_t TEXT_TITLE = 104102;
    static constexpr int32_t TEXT_LAYERS[LAYERS] = {104010, 104011};
    static constexpr int32_t TEXT_PICKER = 104100;
    static constexpr int32_t TEXT_COLOUR = 104101;
    static constexpr int32_t TEXT_BUTTONS[BUTTONS] = {104020, 104021, 9014};
    static constexpr int32_t HELP_PALETTE[3] = {1901, 1902, 1903};
    static constexpr uint32_t SLOT_BASE_COLOR = 0x1A9EC0E3u;
    static constexpr uint32_t DISABLED_FLAG = 0x2u;
    static const uint32_t PALETTE[PALETTE_ROWS][PALETTE_COLUMNS];

    // A layer's six values: id, red, green, blue, its availability bytes (given by the task, not owned) and the
    // id's place in the layer's available list (-1 when the id is not available).
    struct Layer
    {
        int32_t id = 0;
        int32_t red = 0;
        int32_t green = 0;
        int32_t blue = 0;
        const uint8_t* available = nullptr;
        int32_t listIndex = -1;
    };

    RvUI_Window_ClanEmbEdit();
    RvUI_Window_ClanEmbEdit(const RvUI_Window_ClanEmbEdit& kOther);
    ~RvUI_Window_ClanEmbEdit() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    // pucAvailable: 4 bytes for layer 0, 28 for layer 1, kept by the caller while the window shows them.
    void SetLayer(int32_t iLayer, int32_t iId, int32_t iRed, int32_t iGreen, int32_t iBlue,
                  const uint8_t* pucAvailable);
    void SetEditable(bool bEditable);
    // The layer's current values; an empty layer for another index.
    Layer GetLayer(int32_t iLayer) const;

    void RefreshPicker();
    void ShowLayerColour(int32_t iLayer = -1);
    void ShowLayerImage(int32_t iLayer = -1);

    // The ids whose bit is set among the first iCount bits, ascending.
    static std::vector<int32_t> AvailableIds(const uint8_t* pucBits, int iCount);
    // The atlas cell of a layer's id: column id mod 16, row id / 16 (two rows further down for marks).
    static GPoint CellOrigin(int32_t iLayer, int32_t iId);

    int32_t GetCurrentLayer() const { return currentLayer; }
    int32_t GetPaletteColumn() const { return paletteColumn; }
    int32_t GetPaletteRow() const { return paletteRow; }
    const std::vector<int32_t>& GetAvailable(int32_t iLayer) const { return available[iLayer == 0 ? 0 : 1]; }
    GImageCtrl* GetPreview(int i) const { return i == 0 || i == 1 ? previews[i].Get() : nullptr; }
    GImageCtrl* GetSlotPicture(int i) const { return i >= 0 && i < SLOTS ? slotPictures[i].Get() : nullptr; }
    KvUI_IconCtrl* GetSlotIcon(int i) const { return i >= 0 && i < SLOTS ? slotIcons[i].Get() : nullptr; }
    GImageCtrl* GetSwatch() const { return swatch; }
    KvUI_BitmapFontCtrl* GetValueText(int i) const { return i >= 0 && i < 3 ? valueTexts[i].Get() : nullptr; }
    KvUI_SliderCtrl* GetSlider(int i) const { return i >= 0 && i < 3 ? sliders[i].Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetPaletteButton(int i) const { return i >= 0 && i < 3 ? paletteButtons[i].Get() : nullptr; }
    KvUI_RadioButtonCtrl* GetLayerButton(int i) const { return i == 0 || i == 1 ? layerButtons[i].Get() : nullptr; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }

private:
    void ReleaseControls();
    void SelectLayer(int32_t iLayer);
    // The layer's values in the texts, the swatch and its preview; the sliders too unless the player moved them.
    void ShowColour(int32_t iLayer, bool bSetSliders);
    Layer& Current() { return current[currentLayer == 0 ? 0 : 1]; }

    Layer current[LAYERS];
    Layer initial[LAYERS];
    std::vector<int32_t> available[LAYERS];
    int32_t currentLayer = 1;
    int32_t paletteColumn = 0;
    int32_t paletteRow = 1;
    GRef<GImageCtrl> previews[LAYERS];
    GRef<KvUI_RadioButtonCtrl> layerButtons[LAYERS];
    GRef<GInt32Access> layerToggle;
    GRef<KvUI_IconCtrl> slotIcons[SLOTS];
    GRef<GImageCtrl> slotPictures[SLOTS];
    GRef<GScrollCtrl> scrollBar;
    GRef<GImageCtrl> swatch;
    GRef<KvUI_BitmapFontCtrl> valueTexts[3];
    GRef<KvUI_ImgButtonCtrl> paletteButtons[3];
    GRef<KvUI_SliderCtrl> sliders[3];
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
};
