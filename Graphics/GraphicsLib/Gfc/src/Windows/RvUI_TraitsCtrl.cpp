/*
 * Builds the traits page as four equal blocks stacked at fixed positions above a bottom button
 * row. The blocks are placed directly on the page, while the layout holds just a gap and the
 * buttons, so the gap's height is what keeps the two apart. The texts are filled later through the
 * controls that GetBlock exposes.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TraitsCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_SpecialCtrl, KvUI_TabContentsCtrl)

using rvui_dialog::Place;

RvUI_SpecialCtrl::RvUI_SpecialCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace rd = rvui_detail;
    SetName("Special");
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    // Reserves the area of the blocks, which the layout does not know about. The last block ends
    // at 13 + 88 * 3 + 80 = 357, inside these 372 pixels; a taller or additional block would need
    // a larger gap.
    rd::AddGap(pkLayout, 372, 372);
    KvUI_ButtonGroupCtrl* pkButtons = rd::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"閉じる"}, false);
    buttons.Adopt(pkButtons);
    for (int b = 0; b < BLOCKS; ++b) {
        Block& k = blocks[b];
        const std::string kName = "Block" + std::to_string(b);
        // A step of 88 with a height of 80 leaves 8 pixels between blocks, with tops at 13, 101,
        // 189 and 277. The title band's 21 pixels and the body band's 59 fill the 80 exactly.
        k.frame = Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), kName.c_str(), 0, 13 + 88 * b,
                        rd::PAGE_WIDTH, 80);
        k.titleBand = Place(k.frame, rvui_dialog::MakePaletteImage(IMAGE_TITLE, 0), "TitleBand", 2, 0, 366, 21);
        k.bodyBand = Place(k.frame, rvui_dialog::MakePaletteImage(IMAGE_BODY, 0), "BodyBand", 4, 21, 362, 59);
        GLabelCtrl* pkTitle = rd::MakeCaption(u"", 15);
        rd::SetLabelFont(pkTitle, GFC_Control_Theme_KvUI_Theme_Font_16pt);
        k.title = Place(k.titleBand, pkTitle, "Title", 0, 0, 366, 20);
        k.body = Place(k.bodyBand, rd::MakeCaption(u"", 23), "Body", 0, 0, 362, 59);
    }
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);
}

RvUI_SpecialCtrl::RvUI_SpecialCtrl(const RvUI_SpecialCtrl& kOther) = default;

RvUI_SpecialCtrl::~RvUI_SpecialCtrl() = default;

bool RvUI_SpecialCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
