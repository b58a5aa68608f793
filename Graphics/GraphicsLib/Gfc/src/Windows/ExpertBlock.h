#pragma once
// The one-row summary of an expert: name, class number, rank, points with a bar, a mark button and a state
// button, all on a select button that is the row's background and click target. Three layouts: 0 a row of
// the expert list, 1 a row of the chain list or the learn-skill window's header (no state button), 2 a member
// row of a chain (class, rank and points on one line with a value label at the right; no bar, no buttons).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstddef>
#include <cstdint>

// What a block shows; the tasks fill it and hand it over by value.
struct ExpertView
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t HELP_SIZE = 6144;

    char name[NAME_SIZE] = {};
    int32_t classNumber = 0;
    int32_t rank = 0;
    int32_t state = 0;   // 0 on, 1 off, 2 at its highest class number and rank
    int32_t points = 0;  // hundredths of a point
    uint8_t enabled = 0; // 1: the mark button is enabled
    char helpText[HELP_SIZE] = {};
    float value = 0.0f; // shown by member rows
};

class ExpertBlock
{
public:
    static constexpr int MODE_LIST = 0;
    static constexpr int MODE_CHAIN = 1;
    static constexpr int MODE_MEMBER = 2;
    static constexpr int32_t IMAGE_MARK = 62471;
    static constexpr int32_t IMAGE_STATE = 62470;
    static constexpr int32_t IMAGE_BAR_FRAME = 62029;
    static constexpr int HEIGHT = 32;
    static constexpr size_t TEXT_UNITS = 12288;

    // The controls in a parent (the select button its child, the rest the select button's); the parent's width
    // gives the row's width. A block built before is released first.
    void Build(GCtrl* pkParent, int iMode, GCtrl* pkWindow);
    void Fill(const ExpertView& kView, int iMode);
    void Release();

    GRef<KvUI_ImgButtonCtrl> selectButton;
    GRef<KvUI_ImgButtonCtrl> markButton;
    GRef<GLabelCtrl> nameLabel;
    GRef<KvUI_BitmapFontCtrl> classText;
    GRef<KvUI_BitmapFontCtrl> rankText;
    GRef<GImageCtrl> bar;
    GRef<KvUI_ImgButtonCtrl> stateButton;
    GRef<KvUI_BitmapFontCtrl> pointsText;
    GRef<GLabelCtrl> valueLabel;
};

// The two operations under the names the windows use.
void BuildExpertBlock(GCtrl* pkParent, ExpertBlock& kBlock, int iMode, GCtrl* pkWindow);
void FillExpertBlock(ExpertBlock& kBlock, const ExpertView& kView, int iMode);
// The bar's width for the points: points x 0.0001 x 150 in single-precision constants, truncated (not clamped).
int ExpertBarWidth(int32_t iPoints);
