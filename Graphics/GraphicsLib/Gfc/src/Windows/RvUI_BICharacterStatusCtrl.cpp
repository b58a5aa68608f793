/*
 * Lays out one character's strip from nested rows and columns, with optional parts chosen by
 * constructor flags, and runs a pulsing background behind them. ApplyHighlightState turns the
 * state into a three-key animation and registers the control with the animation manager; Animate
 * then packs each new value into backgroundColor, which OnPaint fills unless the hover tint takes
 * its place. The animation object, the registered flag and hasLastValue belong together:
 * StopHighlightAnimation resets all three, and the destructor calls it so that the manager keeps
 * no pointer to a dead control.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_BICharacterStatusCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GDraw.h>
#include <gfc/GLayout.h>

KVUI_IMPLEMENT_CLASS(RvUI_BICharacterStatusCtrl, GCtrl)

namespace {

constexpr int32_t STATUS_LINE_WIDTH = 96;
constexpr int32_t STATUS_LINE_HEIGHT = 12;
constexpr int32_t STATUS_NUMBER_WIDTH = 15;
constexpr int32_t STATUS_BUTTON_WIDTH = 12;
constexpr int32_t STATUS_BUTTON_HEIGHT = 8;

// A control of the block's rows at a fixed size; the row's owner takes it as a child.
void AddStatusPart(GBoxLayout* pkRow, GCtrl* pkControl, int32_t iWidth, int32_t iHeight)
{
    AddCtrlToLayout(pkRow, pkControl, iWidth, iHeight, 0, -1);
}

GVBoxLayout* AddColumn(GBoxLayout* pkRow)
{
    // The holder keeps the new layout alive until the parent has it; after the return the plain
    // pointer is valid only as long as the parent holds the column.
    KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(1, 0);
    pkRow->AddLayout(pkColumn, 0);
    return pkColumn;
}

GHBoxLayout* AddRow(GBoxLayout* pkColumn)
{
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    pkColumn->AddLayout(pkRow, 0);
    return pkRow;
}

uint8_t ColorByte(float fValue)
{
    // The negated comparison also catches NaN, whose conversion to an integer would be undefined.
    if (!(fValue > 0.0f))
        return 0;
    // Testing the upper end first keeps the cast in range; fractions are cut, so 76.5 gives 76.
    return fValue >= 255.0f ? 255 : static_cast<uint8_t>(fValue);
}

} // namespace

uint32_t RvUI_BICharacterStatusCtrl::HighlightColor(int32_t iState)
{
    static constexpr uint32_t s_auiColors[STATE_COUNT] = {0,           0x99808080u, 0x99FFFFFFu,
                                                          0x99FF99CCu, 0x99FFCC00u, 0x99520074u};
    // A result of 0 tells ApplyHighlightState that there is nothing to animate, so an out-of-range
    // state simply switches the highlight off.
    return iState >= 0 && iState < STATE_COUNT ? s_auiColors[iState] : 0;
}

RvUI_BICharacterStatusCtrl::RvUI_BICharacterStatusCtrl(int32_t iOwnerHandle, int32_t iMemberIndex,
                                                       KvUI_WindowCtrl* pkOwnerWindow, bool bWithMinimizeRow,
                                                       bool bWithSecondLine, bool bWithTopDivider, bool bWithBottomLine,
                                                       bool bWithTopSpacer, bool bWithBottomSpacer)
    : GCtrl(0x1100, GRect(), 0, 0, 0)
{
    KvUI_Held<GVBoxLayout> pkMain = new GVBoxLayout(1, 0);
    SetLayout(pkMain);
    if (bWithTopSpacer)
        pkMain->AddSpacer(1, 1);
    // The height sum at the end counts a divider whenever one is asked for, so a 1-pixel spacer
    // stands in when there is no owner window to supply it.
    if (bWithTopDivider && pkOwnerWindow)
        pkOwnerWindow->AddDividerRow(pkMain);
    else if (bWithTopDivider)
        pkMain->AddSpacer(1, 1);
    pkMain->AddSpacer(1, 1);

    GHBoxLayout* pkBody = AddRow(pkMain);
    pkBody->AddSpacer(32, 32);
    GVBoxLayout* pkRight = AddColumn(pkBody);

    GHBoxLayout* pkTop = AddRow(pkRight);
    pkTop->AddSpacer(2, 2);
    GVBoxLayout* pkLines = AddColumn(pkTop);
    pkLines->AddSpacer(1, 1);
    KvUI_LabelCtrl* pkFirst = new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    pkFirst->SetName("FirstLine");
    AddStatusPart(pkLines, pkFirst, STATUS_LINE_WIDTH, STATUS_LINE_HEIGHT);
    firstLine.Adopt(pkFirst);
    if (bWithSecondLine) {
        KvUI_LabelCtrl* pkSecond = new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
        pkSecond->SetName("SecondLine");
        AddStatusPart(pkLines, pkSecond, STATUS_LINE_WIDTH, STATUS_LINE_HEIGHT);
        secondLine.Adopt(pkSecond);
    }
    pkTop->AddSpacer(1, 1);
    GVBoxLayout* pkNumberColumn = AddColumn(pkTop);
    pkNumberColumn->AddSpacer(2, 2);
    KvUI_BitmapFontCtrl* pkNumber = new KvUI_BitmapFontCtrl(0, STATUS_NUMBER_WIDTH, STATUS_LINE_HEIGHT);
    pkNumber->SetName("Number");
    AddStatusPart(pkNumberColumn, pkNumber, STATUS_NUMBER_WIDTH, STATUS_LINE_HEIGHT);
    number.Adopt(pkNumber);
    pkTop->AddSpacer(2, 2);
    if (bWithMinimizeRow && pkOwnerWindow) {
        GVBoxLayout* pkButtons = AddColumn(pkTop);
        pkButtons->AddSpacer(1, 1);
        pkOwnerWindow->AddMinimizeButtonToLayout(pkButtons, GCD(iOwnerHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MINIMIZE),
                                                 0);
        // Nested in the minimise branch, so the command button exists only with the minimise row,
        // an owner window and a second line together; otherwise commandButton stays null.
        if (bWithSecondLine) {
            pkButtons->AddSpacer(2, 2);
            KvUI_ImageButtonCtrl* pkCommand = new KvUI_ImageButtonCtrl(STATUS_BUTTON_WIDTH, STATUS_BUTTON_HEIGHT);
            pkCommand->SetName("Command");
            KvUI_Held<GBitmap> pkSheet = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_COMMAND_BUTTON);
            pkCommand->AddLayer(0, pkSheet, 0, 0, STATUS_BUTTON_WIDTH, STATUS_BUTTON_HEIGHT);
            AddStatusPart(pkButtons, pkCommand, STATUS_BUTTON_WIDTH, STATUS_BUTTON_HEIGHT);
            commandButton.Adopt(pkCommand);
            pkButtons->AddSpacer(2, 2);
        }
        pkTop->AddSpacer(2, 2);
    }

    GHBoxLayout* pkGauges = AddRow(pkRight);
    pkGauges->AddSpacer(8, 8);
    GVBoxLayout* pkBars = AddColumn(pkGauges);
    KvUI_PointBarCtrl* pkUpper = new KvUI_PointBarCtrl(KvUI_PointBarShape{120, 9, 1, 1});
    pkUpper->SetName("UpperGauge");
    // The sub ids 0 here and 1 on the lower gauge are the ones GetControlByGCD maps back to the
    // two bars.
    pkUpper->SetGCD(GCD(iOwnerHandle, KvUI_PointBarCtrl::GCD_KIND, 0));
    pkUpper->SetOptionValue(1);
    pkUpper->UpdateText();
    AddStatusPart(pkBars, pkUpper, 120, 9);
    upperGauge.Adopt(pkUpper);
    pkBars->AddSpacer(1, 1);
    KvUI_PointBarCtrl* pkLower = new KvUI_PointBarCtrl(KvUI_PointBarShape{120, 9, 1, 1});
    pkLower->SetName("LowerGauge");
    pkLower->SetGCD(GCD(iOwnerHandle, KvUI_PointBarCtrl::GCD_KIND, 1));
    pkLower->SetBarColor(LOWER_GAUGE_COLOR);
    AddStatusPart(pkBars, pkLower, 120, 9);
    lowerGauge.Adopt(pkLower);
    pkRight->AddSpacer(1, 1);

    if (bWithBottomLine) {
        KvUI_Held<GImageCtrl> pkLine = rvui_dialog::MakeFilledBox(0xFF000000u, 768);
        AddCtrlToLayout(pkMain, pkLine, 0, 1, kGLayoutItemStretch, -1);
    }
    if (bWithBottomSpacer)
        pkMain->AddSpacer(1, 1);

    // The icon lies outside the rows, at the left edge.
    // The unframed slot: 32 x 32, the room the rows keep for it.
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
    pkIcon->SetName("Icon");
    GCD kIconGCD(iOwnerHandle, KvUI_IconCtrl::GCD_KIND);
    // Carries the member index inside the icon's id, so a receiver of that id can tell which
    // member it concerns.
    kIconGCD.m_iReserved2 = iMemberIndex;
    pkIcon->SetGCD(kIconGCD);
    pkIcon->SetClickEnable(true);
    const GSize kIconSize{pkIcon->GetWidth(), pkIcon->GetHeight()};
    // The y position follows the optional rows above the body: 2 with the divider alone, 3 with
    // divider and top spacer, 1 with neither.
    pkIcon->SetPlacement(kGPlaceKeepZOrder, 0, 2 + (bWithTopSpacer ? 1 : 0) - (bWithTopDivider ? 0 : 1),
                         kIconSize.width, kIconSize.height);
    AddChild(pkIcon);
    icon.Adopt(pkIcon);

    // Worked out by hand from the rows added above, so a change to a spacer or row size has to be
    // repeated here. With the second line, divider and bottom line but no outer spacers it is 48;
    // with no options at all it is 37 - 1 - 1 = 35.
    height = (bWithSecondLine ? 48 : 37) + (bWithTopSpacer ? 1 : 0) - (bWithTopDivider ? 0 : 1) -
             (bWithBottomLine ? 0 : 1) + (bWithBottomSpacer ? 1 : 0);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, width, height);
    SetCtrlFlags((GetFlagWord1() & ~(GFC_CF_HITTEST_OFF | GFC_CF_HITTEST_DESKTOP)) | GFC_CF_HITTEST_CHILDREN,
                 GetFlagWord2());
}

// A copy shares the child references but starts without an animation: highlightAnimation,
// registered and the last value keep their defaults, because two controls owning one animation
// would both delete it. The copied backgroundColor therefore stays as it was until the highlight
// is applied to the copy.
RvUI_BICharacterStatusCtrl::RvUI_BICharacterStatusCtrl(const RvUI_BICharacterStatusCtrl& kOther)
    : GCtrl(kOther), KvUI_AnimationClient(kOther), icon(kOther.icon), firstLine(kOther.firstLine),
      secondLine(kOther.secondLine), number(kOther.number), upperGauge(kOther.upperGauge),
      lowerGauge(kOther.lowerGauge), commandButton(kOther.commandButton), width(kOther.width), height(kOther.height),
      backgroundColor(kOther.backgroundColor), highlightState(kOther.highlightState), hovered(kOther.hovered)
{
}

RvUI_BICharacterStatusCtrl::~RvUI_BICharacterStatusCtrl()
{
    StopHighlightAnimation();
}

void RvUI_BICharacterStatusCtrl::SetHighlightState(int32_t iState, bool bApply)
{
    // With bApply false only the number changes; a pulse already running keeps its old colour
    // until ApplyHighlightState is called.
    highlightState = iState;
    if (bApply)
        ApplyHighlightState();
}

void RvUI_BICharacterStatusCtrl::ApplyHighlightState()
{
    // Has to come before the new animation is created: it deletes the old one, whose pointer is
    // overwritten below, and clears registered so that StartHighlightAnimation sets the loop flag
    // on the new object.
    StopHighlightAnimation();
    Invalidate();
    const uint32_t uiColor = HighlightColor(highlightState);
    if (uiColor == 0) {
        backgroundColor = 0;
        Invalidate();
        return;
    }
    const float fRed = static_cast<float>((uiColor >> 16) & 0xFF);
    const float fGreen = static_cast<float>((uiColor >> 8) & 0xFF);
    const float fBlue = static_cast<float>(uiColor & 0xFF);
    const float fAlpha = static_cast<float>(uiColor >> 24);
    highlightAnimation = new KvUI_KeyAnimation();
    highlightAnimation->SetKeyCount(3);
    highlightAnimation->SetDuration(HIGHLIGHT_SECONDS);
    // The first and last keys are equal, so the loop closes without a jump. For state 1
    // (0x99808080) red runs 64, 128, 64 and alpha 76.5, 153, 76.5.
    highlightAnimation->SetKey(0, 0.0f, fRed / 2, fGreen / 2, fBlue / 2, fAlpha / 2);
    highlightAnimation->SetKey(1, 0.5f, fRed, fGreen, fBlue, fAlpha);
    highlightAnimation->SetKey(2, 1.0f, fRed / 2, fGreen / 2, fBlue / 2, fAlpha / 2);
    StartHighlightAnimation(true);
}

void RvUI_BICharacterStatusCtrl::StartHighlightAnimation(bool bLoop)
{
    if (!highlightAnimation)
        return;
    // The loop flag is set only along with a new registration; a call while already registered
    // restarts the run and ignores bLoop.
    if (!registered) {
        KvUI_AnimationManager* pkManager = KvUI_AnimationManager::GetInstance();
        // A failed registration leaves registered false, so a later call tries again with the same
        // animation object.
        if (!pkManager || !pkManager->AddAnimation(this))
            return;
        registered = true;
        highlightAnimation->SetLoop(bLoop);
    }
    // Makes the first value of the new run count as changed, even if it equals the last one of the
    // run before.
    hasLastValue = false;
    highlightAnimation->Start(KvUI_GFCManager::GetFrameTime());
}

void RvUI_BICharacterStatusCtrl::StopHighlightAnimation()
{
    // Unregistering comes before the delete, so the manager has let go of the control when its
    // animation disappears. A second call does nothing: the flag is down and deleting null has no
    // effect.
    if (registered) {
        if (KvUI_AnimationManager* pkManager = KvUI_AnimationManager::GetInstance())
            pkManager->RemoveAnimation(this);
        registered = false;
    }
    delete highlightAnimation;
    highlightAnimation = nullptr;
    hasLastValue = false;
}

void RvUI_BICharacterStatusCtrl::Animate(float fNow)
{
    if (!highlightAnimation)
        return;
    KvUI_KeyAnimation::Value kValue;
    bool bFinished = false;
    if (highlightAnimation->Evaluate(fNow, &kValue, &bFinished, nullptr)) {
        // The colour is packed again only when the value differs from the previous one.
        if (!hasLastValue || !(kValue == lastValue)) {
            const float* af = kValue.afComponents;
            // Components are stored red, green, blue, alpha while the word is ARGB, so index 3
            // goes to the top byte: 64, 64, 64, 76.5 becomes 0x4C404040.
            backgroundColor = static_cast<uint32_t>(ColorByte(af[3])) << 24 |
                              static_cast<uint32_t>(ColorByte(af[0])) << 16 |
                              static_cast<uint32_t>(ColorByte(af[1])) << 8 | ColorByte(af[2]);
            lastValue = kValue;
            hasLastValue = true;
        }
        if (bFinished) {
            backgroundColor = 0;
            // Deletes the animation just evaluated, so highlightAnimation is null from here on.
            StopHighlightAnimation();
        }
    }
    Invalidate();
}

void RvUI_BICharacterStatusCtrl::SetCommandButtonOpen(bool bOpen)
{
    if (!commandButton)
        return;
    for (int iState = 0; iState < KvUI_ImageButtonCtrl::STATE_COUNT; ++iState)
        commandButton->SetLayerOrigin(0, iState, bOpen ? 0 : STATUS_BUTTON_WIDTH, iState * STATUS_BUTTON_HEIGHT);
    commandButton->OnMouseStateChange(0);
    commandButton->Invalidate();
}

void RvUI_BICharacterStatusCtrl::SetHovered(bool bHovered)
{
    // An unchanged state returns early and causes no repaint.
    if (IsHovered() == bHovered)
        return;
    hovered = bHovered ? 1 : 0;
    Invalidate();
}

GCtrl* RvUI_BICharacterStatusCtrl::GetControlByGCD(const GCD& kGCD)
{
    switch (kGCD.m_iKind) {
    case KvUI_IconCtrl::GCD_KIND:
        return kGCD.m_iSubId == 0 ? icon.Get() : nullptr;
    case KvUI_LabelCtrl::GCD_KIND:
        // Sub id 1 also gives null when the strip was built without a second line.
        return kGCD.m_iSubId == 0 ? firstLine : kGCD.m_iSubId == 1 ? secondLine.Get() : nullptr;
    case KvUI_BitmapFontCtrl::GCD_KIND:
        return kGCD.m_iSubId == 0 ? number.Get() : nullptr;
    case KvUI_PointBarCtrl::GCD_KIND:
        return kGCD.m_iSubId == 0 ? upperGauge : kGCD.m_iSubId == 1 ? lowerGauge.Get() : nullptr;
    default:
        return nullptr;
    }
}

void RvUI_BICharacterStatusCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    // Hover replaces the highlight instead of mixing with it. Animate goes on updating
    // backgroundColor meanwhile, so the pulse reappears at its current point when the hover ends.
    const uint32_t uiFill = IsHovered() ? HOVER_COLOR : backgroundColor;
    // A colour with alpha 0 would show nothing, so the fill is skipped.
    if (uiFill >> 24) {
        // Push and pop have to stay paired, so that the changed fill settings end with this
        // rectangle.
        kContext.PushEffect(GFx_Fill);
        kContext.GetFillFx().mode = 2;
        kContext.GetFillFx().color = uiFill;
        kContext.GetFillFx().combine = GColorCombine{BlendSource, Disable};
        kContext.FillRect(GRect{0, 0, width - 1, height - 1});
        kContext.PopEffect(GFx_Fill);
    }
    // Comes after the fill, which would otherwise cover what the base class paints.
    GCtrl::OnPaint(kContext, kArea);
}

bool RvUI_BICharacterStatusCtrl::CalcPreferredSize(GSize& kOut, int)
{
    // Reports the size fixed at construction, whatever size kind is asked for.
    kOut = GSize{width, height};
    return true;
}
