/*
 * Holds the fixed table of races and the cell that shows one of them as a framed picture with a
 * name. The page reads the table for values and heights, and the cell's constructor reads it again
 * by row number for picture, value and name. Afterwards the page compares GetAlignment with its
 * range and sets the mark, which OnPaint turns into the outline colour.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LNCDevilCellCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GDraw.h>
#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_LNCDevilCellCtrl, GCtrl)

namespace {

// Rows are picture id, scale value, height before the page's offset, and name, in rising order of
// value. Neighbouring rows differ in height by at least 62, more than the 48-pixel cell, so races
// close in value do not cover each other. The row number is also the index of the page's cell.
const LNCRaceRow LNC_RACES[RvUI_LNCDevilCellCtrl::RACES] = {
    {62510, -8600, 295, u"邪神"}, {62511, -8300, 171, u"霊鳥"},  {62512, -7700, 233, u"女神"},
    {62514, -6800, 419, u"凶鳥"}, {62515, -6500, 109, u"天使"},  {62516, -5900, 357, u"邪鬼"},
    {62517, -5600, 171, u"妖鳥"}, {62518, -5300, 295, u"妖魔"},  {62519, -5000, 233, u"地霊"},
    {62521, -3000, 109, u"聖獣"}, {62522, -1500, 171, u"魔獣"},  {62523, -1000, 233, u"妖精"},
    {62524, -500, 295, u"精霊"},  {62526, 500, 171, u"幻魔"},    {62527, 1000, 357, u"妖獣"},
    {62528, 1500, 109, u"龍王"},  {62529, 3000, 233, u"夜魔"},   {62531, 5000, 357, u"外道"},
    {62532, 5300, 171, u"妖鬼"},  {62533, 5600, 419, u"幽鬼"},   {62535, 6500, 295, u"堕天使"},
    {62536, 6800, 233, u"鬼女"},  {62538, 7700, 171, u"地母神"}, {62539, 8300, 357, u"邪龍"},
    {62540, 8600, 109, u"鬼神"}};

void DrawLNCPicture(GDrawContext& kContext, GBitmap* pkImage, uint32_t uiEffectColor)
{
    if (!pkImage)
        return;
    kContext.PushEffect(GFx_Blit);
    kContext.GetBlitFx().mask = 0xFFFFFF;
    kContext.Blit(0, 0, pkImage, kGBlitPlain, nullptr);
    kContext.PopEffect(GFx_Blit);
    // The top byte of the colour decides whether there is an outline: 0, as passed for the frame,
    // draws none.
    if (uiEffectColor >> 24) {
        // The kit has no glow: the effect colour outlines the picture.
        const GSize kSize = pkImage->GetSize();
        kContext.PushEffect(GFx_Line);
        kContext.GetLineFx().color = uiEffectColor;
        kContext.DrawRect(GRect{0, 0, kSize.width - 1, kSize.height - 1});
        kContext.PopEffect(GFx_Line);
    }
}

} // namespace

const LNCRaceRow* RvUI_LNCDevilCellCtrl::GetRaceRow(int iRow)
{
    return iRow >= 0 && iRow < RACES ? &LNC_RACES[iRow] : nullptr;
}

int32_t RvUI_LNCDevilCellCtrl::BandOf(int32_t iValue)
{
    // The limits belong to the outer bands: -5000 gives 1 and -4999 gives 0, 5000 gives 2 and 4999
    // gives 0.
    return iValue <= -5000 ? 1 : iValue >= 5000 ? 2 : 0;
}

uint32_t RvUI_LNCDevilCellCtrl::BandColor(int32_t iBand, uint32_t uiOtherwise)
{
    switch (iBand) {
    case 0:
        return 0xFFCDFFD6u;
    case 1:
        return 0xFFCDECFFu;
    case 2:
        return 0xFFFFCDCDu;
    default:
        return uiOtherwise;
    }
}

RvUI_LNCDevilCellCtrl::RvUI_LNCDevilCellCtrl(int32_t iRow, int32_t iBand) : GCtrl(0x1100, GRect(), 0, 0, 0)
{
    // A row outside the table gives a cell with the frame but no race picture, value 0 and an
    // empty name.
    const LNCRaceRow* pkRow = GetRaceRow(iRow);
    SetName("Race");
    frameImage.Adopt(KvUI_GFCManager::GetImageFromPaletteById(IMAGE_FRAME));
    raceImage.Adopt(pkRow ? KvUI_GFCManager::GetImageFromPaletteById(pkRow->iImage) : nullptr);
    alignment = pkRow ? pkRow->iValue : 0;
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    rvui_detail::AddGap(pkLayout, 28, 28);
    GLabelCtrl* pkName = rvui_detail::MakeCaption(pkRow ? pkRow->pcName : u"", 3);
    pkName->SetName("Name");
    // A band outside 0 to 2 keeps the label's own colour, so the fallback passed to BandColor is
    // not reached from here.
    if (iBand >= 0 && iBand <= 2)
        pkName->Properties().SetColor(GFC_Control_Label_Color_Text_Default, BandColor(iBand, 0));
    rvui_detail::AddFixed(pkLayout, pkName, SIZE, -1);
    nameLabel.Adopt(pkName);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, SIZE, SIZE);
}

RvUI_LNCDevilCellCtrl::RvUI_LNCDevilCellCtrl(const RvUI_LNCDevilCellCtrl& kOther) = default;

RvUI_LNCDevilCellCtrl::~RvUI_LNCDevilCellCtrl() = default;

bool RvUI_LNCDevilCellCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{SIZE, SIZE};
    return true;
}

void RvUI_LNCDevilCellCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    // Both colours have a non-zero top byte, so the picture is outlined either way and the mark
    // changes just the colour. SetMarked requests no repaint; the page invalidates the cell after
    // it. The frame follows, over the picture.
    DrawLNCPicture(kContext, raceImage, marked ? MARKED_COLOR : UNMARKED_COLOR);
    DrawLNCPicture(kContext, frameImage, 0);
    GCtrl::OnPaint(kContext, kArea);
}
