#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SpeechBalloon.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"

#include <gfc/GDraw.h>
#include <gfc/GLayout.h>

#include <algorithm>

KVUI_IMPLEMENT_CLASS(RvUI_Window_SpeechBalloon, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_SpeechBalloon);

namespace {

constexpr int BALLOON_MEASURE = 999;

void DrawBalloonPiece(GDrawContext& kContext, int iPiece, int iX, int iY, int iWidth, int iHeight)
{
    GBitmap* pkImage = GetSpeechBalloonImage(iPiece);
    if (pkImage && iWidth > 0 && iHeight > 0)
        kContext.StretchBlit(iX, iY, iWidth, iHeight, pkImage, kGBlitStretched, nullptr);
}

} // namespace

RvUI_Window_SpeechBalloon::RvUI_Window_SpeechBalloon()
    : KvUI_WindowCtrl({.movable = 0, .frameKind = 1, .soundEnabled = 0})
{
    SetName("SpeechBalloon");
    SetCtrlFlags((GetFlagWord1() & ~(GFC_CF_HITTEST_OFF | GFC_CF_HITTEST_DESKTOP)) | GFC_CF_HITTEST_CHILDREN,
                 GetFlagWord2());
    keepOnScreen = 0;
    dimUnderModal = 0;
    modalExempt = 1;
    secondHideRule = 1;
    // The balloon paints its own body; the window's background stays clear.
    SetBackgroundType(5, true);
    SetBackgroundColor(0x00000000u);
}

RvUI_Window_SpeechBalloon::RvUI_Window_SpeechBalloon(const RvUI_Window_SpeechBalloon& kOther)
    : KvUI_WindowCtrl(kOther), RvSpeechBalloonOps(kOther), fittedWidth(kOther.fittedWidth),
      fittedHeight(kOther.fittedHeight), textView(kOther.textView), anchorX(kOther.anchorX), anchorY(kOther.anchorY),
      maxLines(kOther.maxLines), columns(kOther.columns), cursorImage(kOther.cursorImage), mode(kOther.mode),
      largeText(kOther.largeText), compactStyle(kOther.compactStyle)
{
}

RvUI_Window_SpeechBalloon::~RvUI_Window_SpeechBalloon()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

int32_t RvUI_Window_SpeechBalloon::GetClassId(int32_t* piOut)
{
    const int32_t iId = ClassId();
    if (piOut)
        *piOut = iId;
    return iId;
}

int32_t RvUI_Window_SpeechBalloon::GetWrapColumns() const
{
    if (!largeText)
        return columns;
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    return (iWidth - 72) / 12;
}

void RvUI_Window_SpeechBalloon::ApplyFont()
{
    uint16_t usFont = GFC_Control_Theme_KvUI_Theme_Font_16pt;
    if (compactStyle)
        usFont = GFC_Control_Theme_KvUI_Theme_Font_12pt;
    else if (largeText)
        usFont = GFC_Control_Theme_KvUI_Theme_Font_20pt;
    rvui_dialog::SetThemeFont(textView, GFC_Control_Edit_Font_Text, usFont);
}

void RvUI_Window_SpeechBalloon::BuildContents(int iArgument)
{
    KvUI_EditCtrl* pkText = new KvUI_EditCtrl(0x2010801, 0x8000, GFC_Control_MultilineEdit_Style);
    pkText->SetName("Text");
    pkText->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{6, 6, 6, 6});
    pkText->SetMaxLineCount(maxLines);
    rvui_announce::PassPresses(pkText);
    AddCtrlToLayout(GetMainLayout(), pkText, 0, 0, 0x4cc0000, -1);
    if (!GetMainLayout())
        AddChild(pkText);
    textView.Adopt(pkText);

    KvUI_ImageCtrl* pkCursor = new KvUI_ImageCtrl(nullptr, 0);
    pkCursor->SetName("Cursor");
    rvui_announce::PassPresses(pkCursor);
    cursorImage = rvui_dialog::Place(this, pkCursor, nullptr, 0, 0, CURSOR_SIZE, CURSOR_SIZE);

    largeText = 0;
    maxLines = 2;
    textView->SetMaxLineCount(2);
    ApplyFont();
    if (KvUI_Held<GFormattedString> pkEmpty = GFormattedString::Create(u"")) {
        SetText(pkEmpty, true);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_SpeechBalloon::SetText(GFormattedString* pkText, bool bRefit)
{
    if (!textView)
        return;
    rvui_announce::SizeKeepPosition(this, BALLOON_MEASURE, BALLOON_MEASURE);
    const GString kPlain = pkText ? pkText->GetPlainText() : GString();
    KvUI_Held<GFormattedString> pkWrapped = rvui_dialog::WrapFormattedText(pkText, GetWrapColumns(), maxLines);
    if (!pkWrapped)
        pkWrapped = GFormattedString::Create(u"");
    if (pkWrapped)
        pkWrapped->SetTextColor(0, 0x7FFFFFFE, GetTextColor());
    rvui_dialog::ShowInReadOnlyEdit(textView, pkWrapped);
    if (bRefit) {
        UpdateBackgroundPlacement();
        Place();
    }
}

void RvUI_Window_SpeechBalloon::UpdateBackgroundPlacement()
{
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    if (textView)
        KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(textView, &iWidth, &iHeight);
    iHeight += TAIL_HEIGHT;
    if (iHeight % 2 == 0)
        ++iHeight;
    if (cursorImage) {
        cursorImage->StopBitmapAnimation();
        if (mode >= 1 && mode <= 3) {
            cursorImage->SetBitmapAnimation(3, 0.8f);
            KvUI_Held<GBitmap> akFrames[4];
            GBitmap* apkFrames[4] = {};
            for (int i = 0; i < 4; ++i)
                apkFrames[i] = akFrames[i] = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_CURSOR + i);
            cursorImage->SetBitmapList(apkFrames, 4);
            for (int i = 0; i < 4; ++i) {
                if (KvUI_FrameKeyTrack* pkTrack = cursorImage->GetBitmapAnim())
                    pkTrack->AddKey(0.25f * static_cast<float>(i), i);
            }
            cursorImage->StartBitmapAnimation(true, 0.0f);
            cursorImage->Show(true);
            cursorImage->SetPlacement(kGPlaceKeepZOrder, iWidth, iHeight - 45, CURSOR_SIZE, CURSOR_SIZE);
            iWidth += 26;
        } else if (mode == 0) {
            cursorImage->Show(false);
        }
    }
    iWidth = std::max(iWidth, MIN_WIDTH);
    rvui_announce::SizeKeepPosition(this, iWidth, iHeight);
    fittedWidth = iWidth;
    fittedHeight = iHeight;
    KvUI_WindowCtrl::UpdateBackgroundPlacement();
}

bool RvUI_Window_SpeechBalloon::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{fittedWidth, fittedHeight};
    return true;
}

void RvUI_Window_SpeechBalloon::SetAnchor(int32_t iX, int32_t iY, bool bPlace)
{
    anchorX = iX;
    anchorY = iY;
    if (bPlace)
        Place();
}

void RvUI_Window_SpeechBalloon::Place()
{
    const int iWidth = GetWidth();
    MoveToPoint(GPoint{anchorX - (iWidth + 1) / 2, anchorY - GetHeight()});
}

void RvUI_Window_SpeechBalloon::SetMaxLines(int32_t iLines)
{
    maxLines = iLines;
    if (textView)
        textView->SetMaxLineCount(iLines);
}

void RvUI_Window_SpeechBalloon::SetLargeText(bool bOn)
{
    largeText = bOn ? 1 : 0;
    SetMaxLines(bOn ? 3 : 2);
    ApplyFont();
}

void RvUI_Window_SpeechBalloon::SetCompactStyle(bool bOn)
{
    compactStyle = bOn ? 1 : 0;
    ApplyFont();
}

KvUI_ImageCtrl* RvUI_Window_SpeechBalloon::GetCursorImage() const
{
    if (cursorImage)
        cursorImage->AddRef();
    return cursorImage;
}

void RvUI_Window_SpeechBalloon::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    const int W = GetWidth();
    const int H = GetHeight();
    const int b = H - TAIL_HEIGHT;
    const int B = (W - TAIL_WIDTH) / 2;
    DrawBalloonPiece(kContext, 0, 0, 0, 1, 1);
    DrawBalloonPiece(kContext, 1, 1, 0, W - 2, 1);
    DrawBalloonPiece(kContext, 2, W - 1, 0, 1, 1);
    DrawBalloonPiece(kContext, 3, 0, 1, 1, b - 2);
    if (GBitmap* pkCentre = GetSpeechBalloonImage(4)) {
        // Whole tiles down the body, then the top rows of the image for what is left.
        const int iTile = pkCentre->GetHeight();
        const int iBottom = b - 1;
        int y = 1;
        if (iTile > 0) {
            for (; y + iTile <= iBottom; y += iTile)
                kContext.StretchBlit(1, y, W - 2, iTile, pkCentre, kGBlitStretched, nullptr);
            if (y < iBottom && W > 2) {
                const GRect kTop{0, 0, pkCentre->GetWidth() - 1, iBottom - y - 1};
                kContext.StretchBlit(1, y, W - 2, iBottom - y, pkCentre, kGBlitStretched, &kTop);
            }
        }
    }
    DrawBalloonPiece(kContext, 5, W - 1, 1, 1, b - 2);
    DrawBalloonPiece(kContext, 6, 0, b - 1, 1, 1);
    if (compactStyle) {
        DrawBalloonPiece(kContext, 7, 1, b - 1, W - 2, 1);
    } else {
        DrawBalloonPiece(kContext, 7, 1, b - 1, B - 1, 1);
        DrawBalloonPiece(kContext, 7, B + TAIL_WIDTH, b - 1, W - B - TAIL_WIDTH - 1, 1);
    }
    DrawBalloonPiece(kContext, 8, W - 1, b - 1, 1, 1);
    if (!compactStyle)
        DrawBalloonPiece(kContext, 9, B, b - 1, TAIL_WIDTH, TAIL_HEIGHT);
    KvUI_WindowCtrl::OnPaint(kContext, kArea);
}
