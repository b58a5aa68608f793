#pragma once
// The read-only sheet of a player character (window 369): a name line, twenty value rows (three groups of six,
// most of them stat bars with their modifiers, and two free texts), fifteen equipment slots and a turnable 3D
// preview. The player detail task fills it through the operations below; the window only formats what it is
// given (bar widths, a percentage, the wording of modifiers).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GBitmap.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GObject.h>

#include <cstdint>

struct IDirect3DTexture9;

// What SetDetail shows, row by row.
struct PlayerDetailView
{
    int8_t number = 0;  // row 0
    int8_t choiceA = 0; // row 1: 0 or 1
    int8_t choiceB = 0; // row 2: 0 to 2
    int32_t pair1Max = 0;
    int32_t pair1Value = 0;
    int32_t pair2Max = 0;
    int32_t pair2Value = 0;
    int32_t progressMax = 0;
    int32_t progressValue = 0;
    int32_t statsA[6][2] = {}; // rows 6-11: value, modifier
    int32_t statsB[6][2] = {}; // rows 12-17
    char textA[192] = {};      // row 18, text markup
    char textB[192] = {};      // row 19, text markup
};
static_assert(sizeof(PlayerDetailView) == 4 + 6 * 4 + 24 * 4 + 384);

// One equipment slot: its picture, balloon text (markup) and number badge (-1 none).
struct EquipmentSlotView
{
    int32_t imageId = 0;
    char helpText[6144] = {};
    int32_t number = -1;
};

class RvUI_Window_PCDetail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_PCDetail)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PC_DETAIL;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 522;
    static constexpr int ROW_COUNT = 20;
    static constexpr int SLOT_COUNT = 15;
    static constexpr int32_t TEXT_ROW_LABELS = 38100; // 38100 to 38120
    static constexpr int32_t TEXT_BOTTOM_BUTTON = 38000;
    static constexpr int32_t TEXT_NAME = 38121;
    static constexpr int32_t TEXT_CHOICE_A = 38122; // 38122, 38123
    static constexpr int32_t TEXT_CHOICE_B = 38124; // 38124 to 38126
    static constexpr int32_t TEXT_STATUS_POINTS = 38127;
    static constexpr int32_t TEXT_STAT_PLAIN = 38128;
    static constexpr int32_t TEXT_STAT_RAISED = 38129;
    static constexpr int32_t TEXT_STAT_LOWERED = 38130;
    static constexpr int32_t TEXT_STAT_EMPTIED = 38131;
    static constexpr int32_t IMAGE_MINIMIZE_ICON = 61009;
    static constexpr int32_t IMAGE_EQUIPMENT = 62475;
    static constexpr int32_t IMAGE_PREVIEW_BUTTONS = 62476;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
    static constexpr uint32_t BAR_COLOR = 0x66D05300u;
    static constexpr uint32_t RAISED_COLOR = 0x99D05300u;
    static constexpr uint32_t LOWERED_COLOR = 0x4C000000u;
    static constexpr uint32_t SLOT_COLOR = 0x1A9EC0E3u;
    static constexpr int32_t BUTTON_CLOSE = 0;
    static constexpr int32_t BUTTON_STATUS = 2;

    // Shared with the devil detail window.
    struct ValueRow
    {
        GRef<GImageCtrl> bar;
        GRef<GImageCtrl> modifier;
        GRef<KvUI_EditCtrl> value;
    };

    RvUI_Window_PCDetail();
    RvUI_Window_PCDetail(const RvUI_Window_PCDetail& kOther);
    ~RvUI_Window_PCDetail() override;

    void BuildContents(int iArgument) override;

    void SetCharacterName(const char* pcName);
    void SetPreviewTexture(IDirect3DTexture9* pkTexture);
    void SetStatusPoints(int32_t iPoints);
    void SetEquipmentSlot(int32_t iSlot, EquipmentSlotView kView);
    void SetDetail(PlayerDetailView kView);
    void SetStatRow(int32_t iValue, int32_t iModifier, int32_t iRow);
    // The player detail task's names of three of them.
    void SetStatusRecord(PlayerDetailView kView) { SetDetail(kView); }
    void SetEquipSlot(int32_t iSlot, EquipmentSlotView kView) { SetEquipmentSlot(iSlot, kView); }
    void SetModelTexture(IDirect3DTexture9* pkTexture) { SetPreviewTexture(pkTexture); }

    // The row's text as its value field holds it.
    std::string GetRowText(int iRow) const;

    // One value row as the detail sheets build and fill it (the devil sheet shares them): a stat bar with its
    // modifier (wording 38128 to 38131) and the value field.
    static void BuildValueRow(GCtrl* pkParent, ValueRow& kRow, int iX, int iY, const char* pcName, int iWidth = 120);
    // The sheets' frame: the minimise picture, the frame images, the minimise and close buttons, the title icon and
    // the title label (16-point shadow) from x 47 to the window's right edge, which it returns.
    static GLabelCtrl* BuildSheetFrame(KvUI_WindowCtrl* pkWindow, int32_t iHandle, int32_t iMinimizeImage);
    // Three groups of six header and value cells, at x 6 and 45, 15 pixels a row from the groups' tops; the header
    // cells go to apkHeaders[0..17].
    static void BuildCellGroups(GCtrl* pkParent, const int (&aiGroupY)[3], GImageCtrl** apkHeaders);
    // A header or value cell, and a header's caption (GFC text) across it.
    static GImageCtrl* PlaceCell(GCtrl* pkParent, bool bHeader, int iX, int iY, int iWidth, int iHeight);
    static void PlaceCellCaption(GCtrl* pkCell, int32_t iTextId);
    // The progress row's value centred in its field, with no margins.
    static void CentreRowValue(ValueRow& kRow);
    // The model's preview (a mouse and drag target) at (185, iTop) of the parent, 180 x 382, over a texture
    // bitmap, and its three view buttons down its bottom left (the first two hidden), whose message values start
    // at iFirstValue.
    static void BuildPreview(KvUI_WindowCtrl* pkWindow, GCtrl* pkParent, int32_t iHandle, int iTop, int32_t iFirstValue,
                             GRef<GBitmapD3D9>& kBitmap, GRef<KvUI_ImageCtrl>& kImage,
                             GRef<KvUI_ImgButtonCtrl> (&apkButtons)[3]);
    static void ReleaseValueRow(ValueRow& kRow);
    static void FillStatRow(ValueRow& kRow, int32_t iValue, int32_t iModifier);
    static void ShowRowText(ValueRow& kRow, const std::u16string& kText);

    GRef<GLabelCtrl> titleLabel;
    GRef<GBitmapD3D9> previewBitmap;
    GRef<KvUI_ImageCtrl> previewImage;
    GRef<KvUI_ButtonCtrl> bottomButton;
    ValueRow rows[ROW_COUNT];
    GRef<KvUI_ButtonCtrl> statusButton;
    GRef<KvUI_IconCtrl> equipmentIcons[SLOT_COUNT];
    GRef<KvUI_ImgButtonCtrl> previewButtons[3];

private:
    void ReleaseControls();
    void SetRowText(int iRow, const std::u16string& kText);
};
