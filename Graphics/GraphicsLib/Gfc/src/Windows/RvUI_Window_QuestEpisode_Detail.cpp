/*
 * Shows one quest's details in a window whose controls sit at fixed pixel positions. BuildContents
 * creates the text controls empty and keeps references to them; SetDetail then fills them from a
 * QuestDetailView. The order matters: SetDetail skips a control that does not exist yet and keeps
 * no copy of the view, so after a rebuild it has to be called again. On the way each text field is
 * cut at its terminator or its size, then turned from UTF-8 into a string bounded by TEXT_UNITS.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisode_Detail.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_QuestEpisode_Detail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_QuestEpisode_Detail);

using rvui_dialog::Place;

namespace {

constexpr int32_t DETAIL_TEXT_CLOSE = 10001;

GLabelCtrl* DetailLabel(uint32_t uiLabelFlags)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(u"", uiLabelFlags);
    return pkLabel;
}

// A fixed field's text up to its terminator or its end.
std::string DetailFieldText(const char* pcField, size_t stSize)
{
    size_t stLength = 0;
    // The size is tested before the byte is read, so a full field without a terminator is not
    // overrun: four letters in a field of size 4 give length 4.
    while (stLength < stSize && pcField[stLength])
        ++stLength;
    return std::string(pcField, stLength);
}

} // namespace

RvUI_Window_QuestEpisode_Detail::RvUI_Window_QuestEpisode_Detail() : KvUI_WindowCtrl()
{
    SetName("QuestEpisodeDetail");
}

RvUI_Window_QuestEpisode_Detail::RvUI_Window_QuestEpisode_Detail(const RvUI_Window_QuestEpisode_Detail& kOther)
    : KvUI_WindowCtrl(kOther), titleLabel(kOther.titleLabel), subtitleLabel(kOther.subtitleLabel),
      placeLabel(kOther.placeLabel), textBox(kOther.textBox), closeButton(kOther.closeButton)
{
}

RvUI_Window_QuestEpisode_Detail::~RvUI_Window_QuestEpisode_Detail()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_QuestEpisode_Detail::ReleaseControls()
{
    closeButton.Reset();
    textBox.Reset();
    placeLabel.Reset();
    subtitleLabel.Reset();
    titleLabel.Reset();
}

void RvUI_Window_QuestEpisode_Detail::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // Sets the size but leaves the position alone. It has to come before GetWidth, since w feeds
    // the placements below.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = GetWidth();
    AddDividerRow(GetMainLayout());
    // The rows are stacked by hand: title bar 1 to 19, header 19 to 102, text 103 to 282, bottom
    // bar 282 to 301. Changing one height means moving what lies below it.
    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(62019, 16), "TitleBar", 0, 1, w, 18);
    pkBar->SetCtrlFlags((pkBar->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                        pkBar->GetFlagWord2());
    Place(this, rvui_dialog::MakePaletteImage(62024, 0), "Header", 0, 19, w, 83);

    GLabelCtrl* pkTitle = DetailLabel(7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // Positions count from the window, not from the header picture: y 37 is 18 pixels below the
    // header's top at 19.
    titleLabel = Place(this, pkTitle, "Title", 12, 37, w - 12, 20);
    subtitleLabel = Place(this, DetailLabel(11), "Subtitle", 70, 70, 225, 14);
    placeLabel = Place(this, DetailLabel(11), "Place", 70, 85, 225, 14);

    KvUI_EditCtrl* pkText = new KvUI_EditCtrl(0x10000, 0x10000);
    rvui_dialog::SetThemeFont(pkText, GFC_Control_Edit_Font_Text, GFC_Control_Font_Normal);
    pkText->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{11, 3, 11, 3});
    pkText->SetEditFlags(pkText->GetEditFlags() | kGEditReadOnly, pkText->GetEditFlags2());
    textBox = Place(this, pkText, "Text", 0, 103, w, 179);

    GImageCtrl* pkBottom = Place(this, rvui_dialog::MakePaletteImage(62031, 0), "BottomBar", 0, 282, w, 19);
    const char16_t* pcClose = KvUI_GFCManager::GetGFCMessageText(DETAIL_TEXT_CLOSE);
    // The button grows with its caption: six display columns give (6 + 2) * 7 = 56 pixels. A null
    // message text counts as an empty caption.
    const int iWidth = (CountDisplayColumns(pcClose ? pcClose : u"") + 2) * 7;
    KvUI_ButtonCtrl* pkClose = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkClose, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkClose, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkClose->SetText(pcClose ? pcClose : u"");
    pkClose->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, 0));
    // The bar is the parent here, so y 1 is relative to it. Subtracting iWidth keeps the right
    // edge 3 pixels from the bar's end whatever the caption's length.
    closeButton = Place(pkBottom, pkClose, "Close", w - 3 - iWidth, 1, iWidth, 17);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Only the value 1 in noCoordinates gives the bare place name. Otherwise x 5 and y 12 add "
// [X05:Y12]"; the padding is a minimum, so 123 prints in full. A -1 in either coordinate replaces
// both with dashes.
std::string RvUI_Window_QuestEpisode_Detail::PlaceText(const QuestDetailView& kView)
{
    const std::string kPlace = DetailFieldText(kView.place, sizeof(kView.place));
    if (kView.noCoordinates == 1)
        return kPlace;
    char acLine[256];
    if (kView.x == -1 || kView.y == -1)
        snprintf(acLine, sizeof(acLine), "%s [X--:Y--]", kPlace.c_str());
    else
        snprintf(acLine, sizeof(acLine), "%s [X%02d:Y%02d]", kPlace.c_str(), kView.x, kView.y);
    return acLine;
}

void RvUI_Window_QuestEpisode_Detail::SetDetail(QuestDetailView kView)
{
    // The converted string is a temporary that lives until the end of the statement, so its buffer
    // stays valid during SetText.
    if (titleLabel)
        titleLabel->SetText(
            KvUI_Utf8ToBoundedText(DetailFieldText(kView.title, sizeof(kView.title)).c_str(), TEXT_UNITS).GetBuffer());
    if (subtitleLabel)
        subtitleLabel->SetText(
            KvUI_Utf8ToBoundedText(DetailFieldText(kView.subtitle, sizeof(kView.subtitle)).c_str(), TEXT_UNITS)
                .GetBuffer());
    if (placeLabel)
        placeLabel->SetText(KvUI_Utf8ToBoundedText(PlaceText(kView).c_str(), TEXT_UNITS).GetBuffer());
    if (textBox) {
        // Read-only is lifted just for SetText. Both calls start from the saved word, so the other
        // flag bits survive, and the last one sets read-only even if it was off before.
        const uint32_t uiFlags = textBox->GetEditFlags();
        textBox->SetEditFlags(uiFlags & ~kGEditReadOnly, textBox->GetEditFlags2());
        textBox->SetText(
            KvUI_Utf8ToBoundedText(DetailFieldText(kView.text, sizeof(kView.text)).c_str(), TEXT_UNITS).GetBuffer());
        textBox->SetEditFlags(uiFlags | kGEditReadOnly, textBox->GetEditFlags2());
    }
}
