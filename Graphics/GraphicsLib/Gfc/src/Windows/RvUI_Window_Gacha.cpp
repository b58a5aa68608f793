/*
 * Runs a card draw on two variables: a state, set through SetState, decides which controls are
 * visible, and a phase, stepped by Animate, moves, fades and turns the cards. BuildContents
 * creates all the controls once, and the states afterwards only show, hide, enable or disable
 * them. A draw goes from choosing, through a chosen card, to STATE_ANIMATE, where Animate slides
 * and turns that card and then enters STATE_PRIZE_SHOWN itself. SetResult has to be called before
 * that point, because showing the prize fills in no data. PHASE_RESET prepares the cards again and
 * needs one Animate tick to take effect.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Gacha.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/TestDataPath.h"
#include "client/game/RvCoomon.h"

#include <gfc/GBitmap.h>
#include <gfc/GProperty.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Gacha, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Gacha);

using rvui_dialog::Place;

namespace {

constexpr uint32_t GACHA_TEXT_COLOR = 0xFFFFFF9Bu;
constexpr int GACHA_DESCRIPTION_COLUMNS = 40;
constexpr int GACHA_DESCRIPTION_LINES = 20;
// Equal to the byte size of GachaResultRecord::text. UTF-8 never decodes to more UTF-16 units than
// it has bytes, so this bound does not shorten a valid text.
constexpr size_t GACHA_PRIZE_UNITS = 6144;

// The top byte of the colour is the alpha, so 0xFFFFFFFF shows the image unchanged and 0x00FFFFFF
// makes it fully transparent while the control itself stays shown.
void GachaBitmapColor(GImageCtrl* pkImage, uint32_t uiArgb)
{
    if (pkImage)
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiArgb);
}

// Passes the current width and height back in, so only the position changes.
void GachaMove(GImageCtrl* pkImage, int iX, int iY)
{
    if (pkImage)
        pkImage->SetPlacement(kGPlaceKeepZOrder, iX, iY, pkImage->GetWidth(), pkImage->GetHeight());
}

// Unlike the two helpers above, this one needs a non-null image; BuildContents passes controls it
// has just placed.
void GachaCardLook(GImageCtrl* pkImage)
{
    pkImage->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    pkImage->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
}

// iValue travels in the button's messages and tells the buttons apart: 0 to 4 are the text
// buttons, 5 and 6 the two cards.
KvUI_ImgButtonCtrl* GachaButton(GCtrl* pkWindow, int iWidth, int iHeight, int32_t iValue)
{
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(pkWindow, iWidth, iHeight, true, false, 0x6300253Cu, 0x33FF6600u, 0x6300253Cu);
    pkButton->SetMessageParams(iValue, 0);
    return pkButton;
}

} // namespace

std::string RvUI_Window_Gacha::CardPath(int32_t iCardSet, int iFrame)
{
    char acRelative[96];
    // The frame is padded to two digits: set 798 with frame 3 gives gacha_card79803.tga. Even two
    // ints of eleven characters each need 51 bytes with the terminator, well inside the buffer.
    std::snprintf(acRelative, sizeof(acRelative), "Interface/tga/gacha_card%d%02d.tga", iCardSet, iFrame);
    return MakeTestDataPath(acRelative);
}

RvUI_Window_Gacha::RvUI_Window_Gacha() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Gacha");
    // The default set is filled in here because BuildContents already loads frame 0, possibly
    // before SetCardSet is called. Paths are cut at 259 units.
    for (int i = 0; i < CARD_FRAMES; ++i)
        cardPaths[i] = GString::FromUtf8(CardPath(DEFAULT_CARD_SET, i).c_str()).Units().substr(0, 259);
}

// The animating flag is deliberately absent from the list and stays false in the copy, so the
// destructor of a copy does not call StopAnimating for a registration it never made.
RvUI_Window_Gacha::RvUI_Window_Gacha(const RvUI_Window_Gacha& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), cashPointText(kOther.cashPointText),
      descriptionImage(kOther.descriptionImage), descriptionBox(kOther.descriptionBox),
      descriptionText(kOther.descriptionText), prizeBitmap(kOther.prizeBitmap), prizePicture(kOther.prizePicture),
      countText(kOther.countText), prizeButton(kOther.prizeButton), positionMode(kOther.positionMode),
      state(kOther.state), phase(kOther.phase), chosenCard(kOther.chosenCard), turnFrame(kOther.turnFrame),
      slide(kOther.slide), fadeAlpha(kOther.fadeAlpha), lastTime(kOther.lastTime), header(kOther.header)
{
    for (int i = 0; i < TEXT_BUTTONS; ++i) {
        textButtons[i] = kOther.textButtons[i];
        buttonTexts[i] = kOther.buttonTexts[i];
    }
    for (int i = 0; i < 2; ++i) {
        bars[i] = kOther.bars[i];
        cardButtons[i] = kOther.cardButtons[i];
        cardFrames[i] = kOther.cardFrames[i];
        cardPictures[i] = kOther.cardPictures[i];
    }
    for (int i = 0; i < CARD_FRAMES; ++i)
        cardPaths[i] = kOther.cardPaths[i];
}

RvUI_Window_Gacha::~RvUI_Window_Gacha()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // Animation starts in BuildContents, so a window that was never built has nothing to stop.
    if (animating)
        rvui_announce::StopAnimating(this);
}

// A null picture or a frame outside 0 to 15 is ignored, and the picture keeps its present bitmap.
// The path is looked up on each call, so a new card set shows from the next call on.
void RvUI_Window_Gacha::SetCardImage(GImageCtrl* pkPicture, int iFrame)
{
    if (!pkPicture || iFrame < 0 || iFrame >= CARD_FRAMES)
        return;
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPalette(cardPaths[iFrame].c_str());
    pkPicture->SetBitmap(pkBitmap);
}

void RvUI_Window_Gacha::BuildContents(int iArgument)
{
    for (int n = 0; n < TEXT_BUTTONS; ++n) {
        // These are the raw message texts; SetCardSet later puts the price into the captions of
        // buttons 0 and 2.
        const char* pcText = KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_BUTTON + n);
        buttonTexts[n] = pcText ? pcText : "";
    }
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    // The flag keeps a second build from registering the window for animation again.
    if (!animating)
        animating = rvui_announce::StartAnimating(this);

    // The same bar image serves the header and the two bars behind the text buttons, so it is
    // measured once.
    const GSize kBar = rvui_dialog::PaletteImageSize(IMAGE_BAR);
    GImageCtrl* pkHeader =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 0), "Header", 0, 0, kBar.width, kBar.height);
    header = pkHeader;
    cashPointText = rvui_dialog::PlaceCashPoints(pkHeader);

    const GSize kFrame = rvui_dialog::PaletteImageSize(IMAGE_CARD_FRAME);
    for (int i = 0; i < 2; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Card%d", i);
        // The buttons stand at x 17 and 189, three pixels inside their frames at 14 and 186.
        // Animate uses the same two frame positions when it resets the cards.
        cardButtons[i] = Place(this, GachaButton(this, 150, 150, 5 + i), acName, 17 + 172 * i, 57, 150, 150);
        std::snprintf(acName, sizeof(acName), "CardFrame%d", i);
        GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_CARD_FRAME, 0), acName, 14 + 172 * i, 54,
                                    kFrame.width, kFrame.height);
        GachaCardLook(pkFrame);
        // The frame lies over its card button; the clicks go through it to the button.
        pkFrame->SetCtrlFlags((pkFrame->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                              pkFrame->GetFlagWord2());
        cardFrames[i] = pkFrame;
        // The picture is a child of the frame, which is why the animation moves only the frame. It
        // starts with no size and takes that of the bitmap below; if the bitmap cannot be loaded
        // it stays at 0 by 0.
        GImageCtrl* pkPicture =
            Place(static_cast<GCtrl*>(pkFrame), rvui_dialog::MakeFilledBox(0, 0), "Picture", 9, 9, 0, 0);
        SetCardImage(pkPicture, 0);
        if (GBitmap* pkBitmap = pkPicture->GetBitmap())
            pkPicture->SetPlacement(kGPlaceKeepZOrder, 9, 9, pkBitmap->GetWidth(), pkBitmap->GetHeight());
        GachaCardLook(pkPicture);
        cardPictures[i] = pkPicture;
    }

    const GSize kDescription = rvui_dialog::PaletteImageSize(IMAGE_DESCRIPTION);
    GImageCtrl* pkDescription = Place(this, rvui_dialog::MakePaletteImage(IMAGE_DESCRIPTION, 0), "Description", 252, 54,
                                      kDescription.width, kDescription.height);
    descriptionImage = pkDescription;
    KvUI_EditCtrl* pkBox = new KvUI_EditCtrl(0x2010801u, 0x18010u, GFC_Control_ClearEdit_Style);
    pkBox->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{15, 7, 0, 7});
    pkBox->SetEditFlags(pkBox->GetEditFlags() | kGEditReadOnly, pkBox->GetEditFlags2());
    // The states never show or hide this box directly; they switch its parent, the description
    // image.
    descriptionBox = Place(static_cast<GCtrl*>(pkDescription), pkBox, "Text", 0, 3, 279, 150);

    // An empty bitmap that takes over the reference from new. SetResult gives it a texture for
    // each prize instead of creating another bitmap.
    prizeBitmap.Adopt(new GBitmapD3D9(nullptr));
    GImageCtrl* pkPrize = Place(this, rvui_dialog::MakeFilledBox(0, 0), "Prize", 113, 68, 128, 128);
    prizePicture = pkPrize;
    KvUI_BitmapFontCtrl* pkCount = new KvUI_BitmapFontCtrl(0);
    pkCount->SetColor(GACHA_TEXT_COLOR);
    // 110 plus a height of 18 ends exactly at the lower edge of the 128 pixel picture.
    countText = Place(static_cast<GCtrl*>(pkPrize), pkCount, "Count", 0, 110, 128, 18);
    // The button covers the same rectangle as the prize picture, and its first colour has zero
    // alpha so that the picture shows through.
    KvUI_ImgButtonCtrl* pkPrizeButton =
        new KvUI_ImgButtonCtrl(this, 128, 128, false, false, 0x00000000u, 0x3359C1AFu, 0x8059C1AFu);
    pkPrizeButton->SetMessageParams(-1, -1);
    prizeButton = Place(this, pkPrizeButton, "PrizeButton", 113, 68, 128, 128);

    for (int k = 0; k < 2; ++k) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Bar%d", k);
        bars[k] =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_BAR, 0), acName, 0, 228 + 34 * k, kBar.width, kBar.height);
    }
    for (int n = 0; n < TEXT_BUTTONS; ++n) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Button%d", n);
        KvUI_ImgButtonCtrl* pkButton = GachaButton(this, 322, 28, n);
        pkButton->SetTextUtf8(buttonTexts[n].c_str(), 15);
        // Even buttons lie on the first bar and odd ones on the second, three pixels below its top
        // edge. Buttons 0, 2 and 4 share one place, as do 1 and 3, so each state must hide those
        // of the others: 0 and 1 belong to the top, 4 to choosing, 2 and 3 to the prize.
        textButtons[n] = Place(this, pkButton, acName, 17, n % 2 == 0 ? 231 : 265, 322, 28);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The pictures are hidden because they may still show the last draw. STATE_TOP requests
// PHASE_RESET, and the next Animate tick loads frame 0 and shows them again.
bool RvUI_Window_Gacha::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    ShowControl(cardPictures[0], false);
    ShowControl(cardPictures[1], false);
    SetState(STATE_TOP);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Gacha::HandleMessage(const GMessage& kMessage)
{
    // Releasing the mouse during the animation skips to the prize. The state has changed by then,
    // so a second release does nothing here, and the message is still passed on.
    if (state == STATE_ANIMATE && kMessage.id == GFC_Input_Mouse_Message_OnUp)
        SetState(STATE_PRIZE_SHOWN);
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_Gacha::ShowControl(GCtrl* pkControl, bool bShow)
{
    if (pkControl)
        pkControl->Show(bShow);
}

// Besides writing the points, this unlocks the draw buttons: STATE_TOP disables 0 and 1,
// STATE_ANIMATE disables 2 and 3, and both pairs wait for this call.
void RvUI_Window_Gacha::SetCashPoints(int32_t iPoints)
{
    if (cashPointText) {
        const std::string kText = std::string("CP ") + FormatNumberWithCommas(iPoints);
        cashPointText->SetText(GString::FromUtf8(kText.c_str()).GetBuffer());
    }
    // Both buttons of a pair are disabled together, so testing the first one is enough.
    if (textButtons[0] && !textButtons[0]->IsEnabledButton()) {
        textButtons[0]->SetEnable(true, false);
        if (textButtons[1])
            textButtons[1]->SetEnable(true, false);
    }
    if (textButtons[2] && !textButtons[2]->IsEnabledButton()) {
        textButtons[2]->SetEnable(true, false);
        if (textButtons[3])
            textButtons[3]->SetEnable(true, false);
    }
}

void RvUI_Window_Gacha::SetCardSet(int32_t iPrice, int32_t iCardSet)
{
    for (int n : {0, 2}) {
        if (!textButtons[n])
            continue;
        // The format is read from the message table again, not from the present caption, so a
        // later call can put in a different price.
        const char* pcFormat = KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_BUTTON + n);
        const std::string kCaption = RvCoomon::FormatDataText(pcFormat ? pcFormat : "", {iPrice}, 1024);
        textButtons[n]->SetTextUtf8(kCaption.c_str(), 15);
    }
    for (int i = 0; i < CARD_FRAMES; ++i)
        cardPaths[i] = GString::FromUtf8(CardPath(iCardSet, i).c_str()).Units().substr(0, 259);
    // The next Animate tick loads frame 0 from the new paths. This also cancels a slide or turn in
    // progress, without changing the state.
    phase = PHASE_RESET;
}

// The mode is also kept for STATE_PRIZE_SHOWN, where 0 selects the description panel and other
// values the prize button.
void RvUI_Window_Gacha::SetPositionMode(int32_t iMode)
{
    positionMode = iMode;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // On a screen 1024 wide, mode 0 gives 152 + 187 = 339 and mode 1 gives 594. Another value is
    // itself the x position, so 500 places the window at 500.
    const int iX = iMode == 0 ? (iScreenWidth - 720) / 2 + 187 : iMode == 1 ? iScreenWidth - 430 : iMode;
    MoveToPoint(GPoint{iX, (iScreenHeight - GetHeight()) / 2});
}

// Shared by STATE_CHOOSE_CARD and STATE_DRAW_AGAIN. It leaves buttons 2 and 3 alone, so drawing
// again hides them first. Only the first bar comes back, since button 4 is the one text button
// shown.
void RvUI_Window_Gacha::EnterChoose()
{
    phase = PHASE_RESET;
    for (int n : {0, 1})
        ShowControl(textButtons[n], false);
    ShowControl(bars[0], false);
    ShowControl(bars[1], false);
    ShowControl(descriptionImage, false);
    ShowControl(prizePicture, false);
    ShowControl(countText, false);
    ShowControl(prizeButton, false);
    ShowControl(cardButtons[0], true);
    ShowControl(cardButtons[1], true);
    ShowControl(bars[0], true);
    ShowControl(textButtons[4], true);
}

// Shows and hides what a state needs, relying on the state before it for the rest. An unknown
// value is stored but changes no control.
void RvUI_Window_Gacha::SetState(uint32_t uiState)
{
    state = uiState;
    switch (uiState) {
    case STATE_TOP:
        phase = PHASE_RESET;
        for (int n : {2, 3, 4})
            ShowControl(textButtons[n], false);
        ShowControl(cardButtons[0], false);
        ShowControl(cardButtons[1], false);
        ShowControl(descriptionImage, false);
        ShowControl(prizePicture, false);
        ShowControl(countText, false);
        ShowControl(prizeButton, false);
        for (int n : {0, 1})
            if (textButtons[n]) {
                textButtons[n]->Show(true);
                // Shown but disabled until SetCashPoints is called.
                textButtons[n]->SetEnable(false, false);
            }
        ShowControl(bars[0], true);
        ShowControl(bars[1], true);
        break;
    case STATE_CHOOSE_CARD:
        EnterChoose();
        break;
    case STATE_CARD_0_CHOSEN:
    case STATE_CARD_1_CHOSEN:
        // The choice stays until the next one; Animate and Reveal derive the other card from it as
        // 1 - chosenCard, so it has to be 0 or 1.
        chosenCard = uiState == STATE_CARD_0_CHOSEN ? 0 : 1;
        ShowControl(bars[0], false);
        ShowControl(textButtons[4], false);
        ShowControl(cardButtons[0], false);
        ShowControl(cardButtons[1], false);
        KvUI_GFCManager::RequestSound(SOUND_CHOSEN, this);
        break;
    case STATE_ANIMATE:
        // The slide starts from the values left by the last PHASE_RESET tick. A tick must
        // therefore run between choosing again and this state, or the old slide and turn values
        // are still in place.
        phase = PHASE_SLIDE;
        ShowControl(cardButtons[0], false);
        ShowControl(cardButtons[1], false);
        // These two are hidden now, but they appear with the prize and must stay disabled until
        // SetCashPoints runs.
        for (int n : {2, 3})
            if (textButtons[n])
                textButtons[n]->SetEnable(false, false);
        break;
    case STATE_PRIZE_SHOWN:
        // When a click skips the animation, the cards may be anywhere between start and end, so
        // their final look is set outright. After a complete turn this repeats what is already
        // there.
        Reveal();
        ShowControl(textButtons[2], true);
        ShowControl(textButtons[3], true);
        ShowControl(bars[0], true);
        ShowControl(bars[1], true);
        // The casts give both arms of the conditional the common type GCtrl*.
        ShowControl(positionMode == 0 ? static_cast<GCtrl*>(descriptionImage) : static_cast<GCtrl*>(prizeButton), true);
        ShowControl(prizePicture, true);
        ShowControl(countText, true);
        KvUI_GFCManager::RequestSound(SOUND_PRIZE, this);
        break;
    case STATE_DRAW_AGAIN:
        ShowControl(textButtons[2], false);
        ShowControl(textButtons[3], false);
        ShowControl(bars[0], false);
        ShowControl(bars[1], false);
        // Drawing again is a passing state: GetState reports STATE_CHOOSE_CARD once the call
        // returns.
        state = STATE_CHOOSE_CARD;
        EnterChoose();
        break;
    default:
        break;
    }
}

// Sets the end of the animation in one step: the chosen card at x 99, where the slide curve ends,
// with its last frame, and the other card transparent.
void RvUI_Window_Gacha::Reveal()
{
    phase = PHASE_DONE;
    const int iOther = 1 - chosenCard;
    GachaMove(cardFrames[chosenCard], 99, 54);
    GachaBitmapColor(cardFrames[iOther], 0x00FFFFFFu);
    GachaBitmapColor(cardPictures[iOther], 0x00FFFFFFu);
    SetCardImage(cardPictures[chosenCard], CARD_FRAMES - 1);
}

void RvUI_Window_Gacha::SetResult(const GachaResultRecord& kRecord)
{
    // The extra zero byte ends the text even when the record uses all its bytes.
    char acText[sizeof(kRecord.text) + 1] = {};
    std::memcpy(acText, kRecord.text, sizeof(kRecord.text));
    const GString kText = KvUI_Utf8ToBoundedText(acText, GACHA_PRIZE_UNITS);
    KvUI_Held<GFormattedString> pkWrapped =
        rvui_dialog::MakeWrappedPlainText(kText, GACHA_DESCRIPTION_COLUMNS, GACHA_DESCRIPTION_LINES);
    // The member keeps a reference to the formatted text for as long as the box shows it.
    descriptionText = pkWrapped;
    rvui_dialog::ShowInReadOnlyEdit(descriptionBox, descriptionText);
    if (prizeButton) {
        // The button gets the same text through CreateGTMLText, while the description box gets it
        // as wrapped plain text.
        KvUI_Held<GFormattedString> pkCaption = CreateGTMLText(kText.GetBuffer());
        prizeButton->SetFormattedText(pkCaption);
    }
    if (prizeBitmap && prizePicture) {
        prizeBitmap->SetTexture(KvUI_GFCManager::GetShopImage(kRecord.pictureNumber));
        prizePicture->SetBitmap(prizeBitmap);
    }
    if (countText) {
        char acCount[32] = {};
        // A single item shows no number; a count of 3 reads "x 3". The empty text also clears the
        // count of an earlier prize.
        if (kRecord.count != 1)
            std::snprintf(acCount, sizeof(acCount), "x %d", kRecord.count);
        countText->SetText(GString::FromUtf8(acCount).GetBuffer());
    }
}

void RvUI_Window_Gacha::Animate(float fNow)
{
    // The first call, while lastTime is still negative, and a clock that runs backwards both count
    // as no time passed, so the cards never jump.
    const float dt = lastTime < 0.0f || fNow < lastTime ? 0.0f : fNow - lastTime;
    // Stored in every phase, idle included, so the first tick of a slide measures only the time
    // since the tick before it.
    lastTime = fNow;
    switch (phase) {
    case PHASE_RESET:
        for (int i = 0; i < 2; ++i) {
            GachaBitmapColor(cardFrames[i], 0xFFFFFFFFu);
            GachaBitmapColor(cardPictures[i], 0xFFFFFFFFu);
            SetCardImage(cardPictures[i], 0);
            ShowControl(cardPictures[i], true);
            GachaMove(cardFrames[i], i == 0 ? 14 : 186, 54);
        }
        turnFrame = 0.0f;
        slide = 0.0f;
        fadeAlpha = 255.0f;
        // The reset runs for one tick; after that the cards rest until STATE_ANIMATE.
        phase = PHASE_IDLE;
        break;
    case PHASE_SLIDE: {
        // The other card fades out in half a second and the slide takes one and a half. After 0.3
        // seconds the alpha is 255 - 153 = 102 and the slide stands at 0.2.
        fadeAlpha = std::max(0.0f, fadeAlpha - 510.0f * dt);
        slide += dt * 0.6666667f;
        if (slide >= 1.0f) {
            slide = 1.0f;
            fadeAlpha = 0.0f;
            phase = PHASE_TURN;
        }
        // fadeAlpha stays between 0 and 255, so its whole part fits the alpha byte; 102 becomes
        // 0x66000000.
        const uint32_t uiAlpha = static_cast<uint32_t>(fadeAlpha) << 24;
        const int iOther = 1 - chosenCard;
        GachaBitmapColor(cardFrames[iOther], uiAlpha | 0x00FFFFFFu);
        GachaBitmapColor(cardPictures[iOther], uiAlpha | 0x00FFFFFFu);
        // Both curves end at 99, so either card stops at the same place, the one Reveal uses.
        const float fX = chosenCard == 0 ? EvaluateCubicBezier(slide, 14.0f, 77.0f, 99.0f, 99.0f)
                                         : EvaluateCubicBezier(slide, 186.0f, 121.0f, 99.0f, 99.0f);
        GachaMove(cardFrames[chosenCard], static_cast<int>(fX), 54);
        break;
    }
    case PHASE_TURN:
        // Fifteen frames a second, so the turn from frame 0 to 15 takes one second; after half a
        // second the value is 7.5 and frame 7 shows.
        turnFrame += 15.0f * dt;
        if (turnFrame > 15.0f) {
            // The clamp keeps the index inside the sixteen frames, because SetCardImage still runs
            // below after the state change.
            turnFrame = 15.0f;
            phase = PHASE_DONE;
            SetState(STATE_PRIZE_SHOWN);
        }
        SetCardImage(cardPictures[chosenCard], static_cast<int>(turnFrame));
        break;
    default:
        break;
    }
}
