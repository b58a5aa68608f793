/*
 * Opens window classes one by one in a fresh UI, checks what they draw and saves a picture of each
 * for an HTML index. ShowWindowClass makes a page per window id and per registered state; each
 * page is prepared, started, opened, filled, drawn, checked and saved in that order.
 * CheckShownWindow works on the list of drawing operations of the last frame, which it compares
 * with the control tree and partly replays into a bitmap. Faults are appended as sentences to the
 * caller's list, so one fault doesn't stop the rest from being found.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ScreensGallery.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"
#include "client/sample/SampleGameWriter.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/PlaceholderImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ControlSheet.h"

#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GScrollPanelCtrl.h>
#include <gfc/GTableCtrl.h>
#include <gfc/GToolTipCtrl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace window_test {

namespace {

// Works in one pass over the input, so the ampersand of an inserted entity isn't escaped a second
// time. Bytes of UTF-8 characters pass through unchanged.
std::string HtmlText(const std::string& kText)
{
    std::string kOut;
    for (char c : kText) {
        if (c == '<')
            kOut += "&lt;";
        else if (c == '>')
            kOut += "&gt;";
        else if (c == '&')
            kOut += "&amp;";
        else if (c == '"')
            kOut += "&quot;";
        else
            kOut += c;
    }
    return kOut;
}

GRect ScreenRectOf(const GCtrl* pkControl)
{
    const GPoint kOrigin = pkControl->GetScreenOrigin();
    return GRectFromSize(kOrigin.x, kOrigin.y, pkControl->GetWidth(), pkControl->GetHeight());
}

// The visible descendants that lie outside the window, as "<name> (left,top,right,bottom)". A scrolling view's
// content reaches past the view by design, and a control of no area shows nothing.
void FindOutside(const GCtrl* pkControl, const GRect& kWindow, std::vector<std::string>& kOut)
{
    // Stops at the scrolling view and doesn't look at its children, however deep they lie.
    if (dynamic_cast<const GScrollFrameCtrl*>(pkControl))
        return;
    for (int i = 0; i < pkControl->GetChildCount(); ++i) {
        const GCtrl* pkChild = pkControl->GetChild(i);
        // A hidden child is skipped with everything under it, since its children can't show
        // either.
        if (!pkChild || !pkChild->IsVisible())
            continue;
        const GRect kRect = ScreenRectOf(pkChild);
        if (kRect.IsEmpty())
            continue;
        if (kRect.left < kWindow.left || kRect.top < kWindow.top || kRect.right > kWindow.right ||
            kRect.bottom > kWindow.bottom)
            kOut.push_back("\"" + pkChild->GetName() + "\" (" + std::to_string(kRect.left) + "," +
                           std::to_string(kRect.top) + "," + std::to_string(kRect.right) + "," +
                           std::to_string(kRect.bottom) + ")");
        // The window's rectangle is passed down unchanged: a child is measured against the window,
        // not against its parent. A child already reported is still searched, so its own children
        // can be listed too.
        FindOutside(pkChild, kWindow, kOut);
    }
}

// Windows made transparent by design: background type 5 with a fully transparent colour, over the scene or the
// screens behind them.
constexpr const char* TRANSPARENT_WINDOWS[] = {
    "RvUI_Window_CharaSelect",  "RvUI_Window_CharaSelect2", "RvUI_Window_CharaMake", "RvUI_Window_WorldSelect",
    "RvUI_Window_AnnounceEP",   "RvUI_Window_Countdown",    "RvUI_Window_Radar",     "RvUI_Window_Assort",
    "RvUI_Window_AssortResult", "RvUI_Window_Gacha"};

// The name of a page is its class, then " (window id N)" and its state.
bool IsTransparentByDesign(const std::string& kName)
{
    // Takes the name up to its first space, or all of it when there is none. The whole class name
    // is then compared, because one listed name can begin another: CharaSelect and CharaSelect2.
    const std::string kClass = kName.substr(0, kName.find(' '));
    for (const char* pcName : TRANSPARENT_WINDOWS)
        if (kClass == pcName)
            return true;
    return false;
}

// Whether the operations, played onto a fully transparent picture of the screen, leave a pixel of the area that is
// no longer fully transparent: a fill or a picture of alpha 0 shows nothing.
bool ShowsAnything(const std::vector<GDrawOp>& kOps, const GRect& kScreen, const GRect& kArea)
{
    // Without a bitmap the answer is true, so that a failed allocation isn't reported as a window
    // that draws nothing.
    GBitmap* pkPicture = GBitmap::Create(kScreen.Width(), kScreen.Height());
    if (!pkPicture)
        return true;
    GRasterise(kOps, *pkPicture, false);
    // The edges of a rectangle belong to it, so a screen 800 wide runs from 0 to 799. Cutting the
    // area to the screen keeps the pixel index below inside the bitmap for a window that reaches
    // past the edge.
    const GRect kSeen = kArea.Intersect(GRect{0, 0, kScreen.Width() - 1, kScreen.Height() - 1});
    const GColor* pkPixels = pkPicture->GetPixels();
    bool bShown = false;
    // Both loops watch bShown and end at the first pixel whose alpha isn't 0. A bitmap without
    // pixels counts as showing nothing.
    for (int y = kSeen.top; pkPixels && !bShown && y <= kSeen.bottom; ++y)
        for (int x = kSeen.left; !bShown && x <= kSeen.right; ++x)
            bShown = (pkPixels[static_cast<size_t>(y) * kScreen.Width() + x] >> 24) != 0;
    pkPicture->Release();
    return bShown;
}

// What the window's theme paints as its face (its renderer's painting, not its children's), played alone.
std::vector<GDrawOp> FaceOf(GCtrl* pkWindow, const GRect& kScreen)
{
    GDrawContext kContext;
    kContext.Begin(kScreen);
    // A window without a renderer has no face, and the empty list then counts as showing nothing.
    GCtrlRenderer* pkRenderer = pkWindow->GetRenderer();
    if (!pkRenderer)
        return {};
    // The renderer is called directly and not through a frame, so the origin and the clip have to
    // be set here. This is also what keeps the children out of the result.
    kContext.SetOrigin(pkWindow->GetScreenOrigin());
    kContext.SetClip(ScreenRectOf(pkWindow), true);
    GDrawPass kPass;
    pkRenderer->Paint(kContext, pkWindow, pkWindow->GetLocalRect(), kPass);
    return kContext.Operations();
}

// Starts at the parent: a table or scrolling view doesn't count as lying in itself, but its cells
// and contents do.
bool ContentScrolls(const GCtrl* pkControl)
{
    for (const GCtrl* pkAt = pkControl->GetParentCtrl(); pkAt; pkAt = pkAt->GetParentCtrl())
        if (dynamic_cast<const GScrollFrameCtrl*>(pkAt) || dynamic_cast<const GTableCtrl*>(pkAt))
            return true;
    return false;
}

// Every control under the window that shows a text, with it: labels, buttons, edits. Bitmap-font numbers are
// pictures of their characters, not glyphs of a font, so the fit of glyphs says nothing of them.
void CollectTexts(GCtrl* pkControl, std::vector<std::pair<GCtrl*, std::u16string>>& kOut)
{
    for (int i = 0; i < pkControl->GetChildCount(); ++i) {
        GCtrl* pkChild = pkControl->GetChild(i);
        if (!pkChild || !pkChild->IsVisibleOnScreen())
            continue;
        GString kText;
        // A gauge's dump text is its value and maximum, which its own number controls draw (or not).
        if (!dynamic_cast<GToolTipCtrl*>(pkChild) && !dynamic_cast<KvUI_BitmapFontCtrl*>(pkChild) &&
            !dynamic_cast<KvUI_PointBarCtrl*>(pkChild) && pkChild->GetDumpText(kText) && !kText.Units().empty())
            kOut.emplace_back(pkChild, kText.Units());
        // Goes on below a control that was left out as well, so the number controls inside a gauge
        // are still visited. A control is listed before those inside it, an order on which the
        // search for the innermost text relies.
        CollectTexts(pkChild, kOut);
    }
}

// The shown bitmap-font numbers whose text holds a character their font has no picture of: the control stops
// drawing there (and logs an error every frame).
void CollectUndrawableNumbers(GCtrl* pkControl, std::vector<KvUI_BitmapFontCtrl*>& kOut)
{
    for (int i = 0; i < pkControl->GetChildCount(); ++i) {
        GCtrl* pkChild = pkControl->GetChild(i);
        if (!pkChild || !pkChild->IsVisibleOnScreen())
            continue;
        if (auto* pkNumber = dynamic_cast<KvUI_BitmapFontCtrl*>(pkChild))
            for (char16_t c : pkNumber->GetText())
                if (!pkNumber->FindGlyph(c)) {
                    // One missing character is enough, and the break keeps a number from being
                    // listed twice.
                    kOut.push_back(pkNumber);
                    break;
                }
        CollectUndrawableNumbers(pkChild, kOut);
    }
}

// The shown bitmap-font numbers whose characters need more room than their control has: the control's rectangle
// cuts them (a number of a fixed width is drawn against its right end, so its first characters go).
void CollectOversizeNumbers(GCtrl* pkControl, std::vector<KvUI_BitmapFontCtrl*>& kOut)
{
    for (int i = 0; i < pkControl->GetChildCount(); ++i) {
        GCtrl* pkChild = pkControl->GetChild(i);
        if (!pkChild || !pkChild->IsVisibleOnScreen())
            continue;
        if (auto* pkNumber = dynamic_cast<KvUI_BitmapFontCtrl*>(pkChild)) {
            // Where the first character begins. A fixed width of 50 and a text of 62 pixels give
            // -12, so the start is cut off; without a fixed width (-1) the text begins at 0.
            const int iStart =
                pkNumber->GetFixedWidth() != -1 ? pkNumber->GetFixedWidth() - pkNumber->GetTextWidth() : 0;
            // Two ways to overflow: beginning left of 0, or ending past the control. With a fixed
            // width of 50 and a text of 40 the number runs from 10 to 50, which fits a control of
            // 50 but not one of 48.
            if (!pkNumber->GetText().empty() &&
                (iStart < 0 || iStart + pkNumber->GetTextWidth() > pkNumber->GetWidth()))
                kOut.push_back(pkNumber);
        }
        CollectOversizeNumbers(pkChild, kOut);
    }
}

// The shown read-only edits (a log, a description) in which a caret is drawn: an operation other than a glyph
// lying in a column of a few pixels at the caret's place.
void CollectReadOnlyCarets(GCtrl* pkControl, const std::vector<GDrawOp>& kOps, std::vector<GEditCtrl*>& kOut)
{
    for (int i = 0; i < pkControl->GetChildCount(); ++i) {
        GCtrl* pkChild = pkControl->GetChild(i);
        if (!pkChild || !pkChild->IsVisibleOnScreen())
            continue;
        auto* pkEdit = dynamic_cast<GEditCtrl*>(pkChild);
        // Only an edit with the focus is examined, since the test looks for a drawing at the
        // caret's place.
        if (pkEdit && pkEdit->IsReadOnly() && pkEdit->HasFocus()) {
            const GPoint kOrigin = pkEdit->GetScreenOrigin();
            GRect kCaret = pkEdit->GetCaretRect();
            // Moves the caret to screen coordinates and widens it by one pixel to the left and two
            // to the right, so a caret drawn slightly beside its reported place is still found:
            // columns 10 to 11 become 9 to 13.
            kCaret = GRect{kOrigin.x + kCaret.left - 1, kOrigin.y + kCaret.top, kOrigin.x + kCaret.right + 2,
                           kOrigin.y + kCaret.bottom};
            const GRect kEdit = ScreenRectOf(pkEdit);
            // The operation must lie wholly inside the narrow column, which rules out backgrounds
            // and selection bars. It must also be at least two pixels high and leave something
            // visible within its clip and the edit.
            const bool bDrawn = std::any_of(kOps.begin(), kOps.end(), [&](const GDrawOp& kOp) {
                return kOp.type != GDrawOpType::Glyph && kOp.rect.left >= kCaret.left &&
                       kOp.rect.right <= kCaret.right && kOp.rect.top >= kCaret.top &&
                       kOp.rect.bottom <= kCaret.bottom && kOp.rect.Height() >= 2 &&
                       !kOp.clip.Intersect(kEdit).Intersect(kOp.rect).IsEmpty();
            });
            if (bDrawn)
                kOut.push_back(pkEdit);
        }
        CollectReadOnlyCarets(pkChild, kOps, kOut);
    }
}

// The texts drawn at a smaller em than their font's while the gallery watches a frame: the box was too small.
struct ShrunkText
{
    // The text with the em its font was asked for and the em it was drawn at. Equality compares
    // all three, so the same text shrunk to two sizes gives two entries.
    std::u16string kText;
    int iAsked = 0;
    int iDrawn = 0;
    bool operator==(const ShrunkText&) const = default;
};

// One list shared by the font observer, which receives no context of its own, and
// CheckShownWindow, which clears it before it watches a frame.
std::vector<ShrunkText>& ShrunkTexts()
{
    static std::vector<ShrunkText> s_kTexts;
    return s_kTexts;
}

// Called by the fonts while a frame is drawn. The text comes with a length and is copied by it,
// and a text drawn repeatedly at the same size is kept once.
void RecordShrunkText(const GFont& kAsked, const GFont& kChosen, const char16_t* pcText, size_t stLength)
{
    if (!pcText || stLength == 0)
        return;
    const ShrunkText kText{std::u16string(pcText, stLength), kAsked.GetEm(), kChosen.GetEm()};
    if (std::find(ShrunkTexts().begin(), ShrunkTexts().end(), kText) == ShrunkTexts().end())
        ShrunkTexts().push_back(kText);
}

// Edges may touch: a rectangle contains an equal one. The searches for the innermost text depend
// on this when two boxes are the same.
bool RectContains(const GRect& kOuter, const GRect& kInner)
{
    return kInner.left >= kOuter.left && kInner.top >= kOuter.top && kInner.right <= kOuter.right &&
           kInner.bottom <= kOuter.bottom;
}

// The texts whose glyph pixels a later operation changes: something drawn over them. Another glyph of the same
// text (a shadow, an outline) and an operation over all of the text's ink (a disabled shade, a selection bar) are
// not.
std::vector<size_t> FindCoveredTexts(const std::vector<GDrawOp>& kOps, const GRect& kScreen,
                                     const std::vector<std::pair<GCtrl*, std::u16string>>& kTexts,
                                     const std::vector<GRect>& kInk)
{
    std::vector<GRect> kRects;
    for (const auto& kText : kTexts)
        kRects.push_back(ScreenRectOf(kText.first));
    // A solid pixel of a glyph: its place, its colour straight after the glyph was drawn, the text
    // it belongs to and the index of the drawing operation.
    struct Seen
    {
        int x, y;
        GColor uiColor;
        size_t stText, stOp;
    };
    std::vector<Seen> kSeen;
    GBitmap* pkPicture = GBitmap::Create(kScreen.Width(), kScreen.Height());
    if (!pkPicture)
        return {};
    std::vector<GDrawOp> kPending;
    bool bCleared = false;
    // Draws what has gathered since the last call onto the same picture, so no operation is
    // replayed. The first call alone passes true, as the later ones must keep what is already
    // there.
    auto Flush = [&] {
        GRasterise(kPending, *pkPicture, !bCleared);
        bCleared = true;
        kPending.clear();
    };
    const GColor* pkPixels = nullptr;
    for (size_t i = 0; i < kOps.size(); ++i) {
        const GDrawOp& kOp = kOps[i];
        kPending.push_back(kOp);
        if (kOp.type != GDrawOpType::Glyph || !kOp.coverage)
            continue;
        // The text whose box the glyph's clip lies in (the innermost when boxes nest).
        size_t stText = kTexts.size();
        // A glyph doesn't say which control drew it, so its clip decides. When two boxes are equal
        // the later one wins, which is the inner control, because CollectTexts lists parents
        // first.
        for (size_t t = 0; t < kTexts.size(); ++t)
            if (RectContains(kRects[t], kOp.clip) && !kRects[t].Intersect(kOp.rect).IsEmpty() &&
                (stText == kTexts.size() || RectContains(kRects[stText], kRects[t])))
                stText = t;
        if (stText == kTexts.size())
            continue;
        // Everything up to and including this glyph must be on the picture before its pixels are
        // read; otherwise the colours kept would be those from before it was drawn.
        Flush();
        pkPixels = pkPicture->GetPixels();
        const GRect kShown =
            kOp.rect.Intersect(kOp.clip).Intersect(GRect{0, 0, kScreen.Width() - 1, kScreen.Height() - 1});
        // Only pixels with a coverage of 192 or more are kept. The coverage table is laid out over
        // the glyph's whole rectangle, hence the index counts from its corner and not from the
        // clipped part.
        for (int y = kShown.top; y <= kShown.bottom; ++y)
            for (int x = kShown.left; x <= kShown.right; ++x)
                if (kOp.coverage[static_cast<size_t>(y - kOp.rect.top) * kOp.rect.Width() + (x - kOp.rect.left)] >= 192)
                    kSeen.push_back({x, y, pkPixels[static_cast<size_t>(y) * kScreen.Width() + x], stText, i});
    }
    // Plays what came after the last glyph, so that the picture now shows the finished frame to
    // compare with.
    Flush();
    pkPixels = pkPicture->GetPixels();
    std::vector<size_t> kCovered;
    for (const Seen& kPixel : kSeen) {
        // A text is reported once, however many of its pixels were changed.
        if (std::find(kCovered.begin(), kCovered.end(), kPixel.stText) != kCovered.end())
            continue;
        // A pixel that ends with the colour it had is left alone, even if something was drawn over
        // it in between.
        if (!pkPixels || pkPixels[static_cast<size_t>(kPixel.y) * kScreen.Width() + kPixel.x] == kPixel.uiColor)
            continue;
        // Which later operation reached the pixel: a fault unless it is the text's own or covers the whole text.
        const GRect& kText = kRects[kPixel.stText];
        // A changed colour alone isn't a fault. The later operations are searched for one that
        // reaches this pixel and isn't excused below; if none is found, the pixel is passed over.
        for (size_t j = kPixel.stOp + 1; j < kOps.size(); ++j) {
            const GDrawOp& kLater = kOps[j];
            const GRect kReach = kLater.rect.Intersect(kLater.clip);
            if (kPixel.x < kReach.left || kPixel.x > kReach.right || kPixel.y < kReach.top || kPixel.y > kReach.bottom)
                continue;
            // A glyph clipped to the same text's box belongs to that text, such as its shadow or
            // outline.
            if (kLater.type == GDrawOpType::Glyph && RectContains(kText, kLater.clip))
                continue;
            // Covering the whole box or all of the ink is taken as meant, like a shade over a
            // disabled button. An operation that reaches just part of the text is not excused.
            if (RectContains(kReach, kText) || RectContains(kReach, kInk[kPixel.stText]))
                continue;
            if (kLater.type == GDrawOpType::Fill && (kLater.color >> 24) == 0)
                continue;
            kCovered.push_back(kPixel.stText);
            break;
        }
    }
    pkPicture->Release();
    return kCovered;
}

// The control itself counts as within itself, as the walk starts there and not at its parent.
bool IsWithin(const GCtrl* pkControl, const GCtrl* pkAncestor)
{
    for (const GCtrl* pkAt = pkControl; pkAt; pkAt = pkAt->GetParentCtrl())
        if (pkAt == pkAncestor)
            return true;
    return false;
}

// Gives the control's class name from the library's own type information, or "control" where there
// is none. GetType isn't a const method, hence the cast.
std::string KindOf(const GCtrl* pkControl)
{
    const GTypeInfo* pkType = nullptr;
    void* pvObject = nullptr;
    const_cast<GCtrl*>(pkControl)->GetType(&pkType, &pvObject);
    return pkType && pkType->namePointer ? pkType->namePointer->name : "control";
}

// Built from the control upwards, each name put in front of those found so far. Unnamed levels are
// skipped and the window is left out, so a Name inside an unnamed panel inside Row3 reads
// "Row3/Name".
std::string PathOf(const GCtrl* pkControl, const GCtrl* pkWindow)
{
    std::string kPath;
    for (const GCtrl* pkAt = pkControl; pkAt && pkAt != pkWindow; pkAt = pkAt->GetParentCtrl())
        if (!pkAt->GetName().empty())
            kPath = pkAt->GetName() + (kPath.empty() ? "" : "/" + kPath);
    return kPath.empty() ? std::string("(unnamed)") : kPath;
}

} // namespace

// Several window ids can name one class. They come out in ascending order, so the first is the
// lowest, which ShowWindowClass takes as the default for states.
std::vector<int32_t> WindowIdsOf(const char* pcClassName)
{
    std::vector<int32_t> kIds;
    for (int32_t iId = RvUI_InterfaceManager::MIN_WINDOW_ID; iId <= RvUI_InterfaceManager::MAX_WINDOW_ID; ++iId) {
        const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iId, nullptr);
        if (pcClass && strcmp(pcClass, pcClassName) == 0)
            kIds.push_back(iId);
    }
    return kIds;
}

// Ids without a class name are gaps in the range and are left out.
std::vector<int32_t> EveryWindowId()
{
    std::vector<int32_t> kIds;
    for (int32_t iId = RvUI_InterfaceManager::MIN_WINDOW_ID; iId <= RvUI_InterfaceManager::MAX_WINDOW_ID; ++iId)
        if (RvUI_InterfaceManager::GetWindowClassName(iId, nullptr))
            kIds.push_back(iId);
    return kIds;
}

// Needs an open window and at least one drawn frame, since the first checks read the operations of
// the last frame. It draws one more frame itself.
void CheckShownWindow(WindowTest& kTest, GCtrl* pkWindow, const std::string& kName, std::vector<std::string>& kProblems)
{
    // A hidden window is noted but the checks go on, so further faults of it may follow in the
    // list.
    if (!pkWindow->IsVisibleOnScreen())
        kProblems.push_back(kName + " is hidden after it opened");
    const GRect kArea = ScreenRectOf(pkWindow);
    const GRect kScreen = kTest.Host().Application().GetMainFormRect();
    std::vector<GBitmap*> kDigits;
    // A copy of the frame's operations with outlines for the placeholder pictures. The bitmaps
    // collected in kDigits serve those operations, so they are released only after ShowsAnything
    // has played them.
    const std::vector<GDrawOp> kShown =
        WithPlaceholderOutlines(kTest.Host().Display().GetDrawContext().Operations(), kDigits);
    if (!ShowsAnything(kShown, kScreen, kArea))
        kProblems.push_back(kName + " draws nothing visible");
    for (GBitmap* pkDigits : kDigits)
        pkDigits->Release();
    std::vector<std::string> kOutside;
    FindOutside(pkWindow, kArea, kOutside);
    for (const std::string& kChild : kOutside)
        kProblems.push_back(kName + " places " + kChild + " outside the window");

    // The window drawn once more while the fonts report every text they draw smaller than asked.
    ShrunkTexts().clear();
    // The list is emptied first and the observer removed straight after the frame, so it holds
    // texts of this one frame and none from another window.
    GFont::SetFitObserver(&RecordShrunkText);
    // Marks the window for painting, so its texts are drawn again although nothing has changed.
    // The frame advances time by 0, which keeps animations where they were.
    pkWindow->Invalidate();
    kTest.Host().Frame(0);
    GFont::SetFitObserver(nullptr);

    // A reference into the display's own draw context: no other frame may be drawn while the
    // checks below use it. FaceOf keeps to this by painting into a context of its own.
    const std::vector<GDrawOp>& kOps = kTest.Host().Display().GetDrawContext().Operations();
    std::vector<std::pair<GCtrl*, std::u16string>> kTexts;
    CollectTexts(pkWindow, kTexts);
    for (const ShrunkText& kShrunk : ShrunkTexts()) {
        const std::string kSize = " is drawn at " + std::to_string(kShrunk.iDrawn) + " points, below its font's " +
                                  std::to_string(kShrunk.iAsked);
        bool bFound = false;
        // The observer reports a text without its control, so the two are matched by the text
        // alone. Two controls with the same text are then both named.
        for (const auto& kText : kTexts)
            if (kText.second == kShrunk.kText) {
                const GRect kRect = ScreenRectOf(kText.first);
                kProblems.push_back(kName + ": the text \"" + GString(kShrunk.kText.c_str()).ToUtf8() + "\" of " +
                                    KindOf(kText.first) + " \"" + PathOf(kText.first, pkWindow) + "\" (" +
                                    std::to_string(kRect.Width()) + " x " + std::to_string(kRect.Height()) + ")" +
                                    kSize);
                bFound = true;
            }
        // A drawn piece that is no control's whole text, such as one line of a longer one, is
        // still reported, but without a control.
        if (!bFound)
            kProblems.push_back(kName + ": a text \"" + GString(kShrunk.kText.c_str()).ToUtf8() + "\"" + kSize);
    }
    for (const auto& kText : kTexts)
        for (const char16_t* pcMissing : {u"<<NO_DATA>>", u"<<NO DATA>>"})
            if (kText.second.find(pcMissing) != std::u16string::npos)
                kProblems.push_back(kName + ": " + KindOf(kText.first) + " \"" + PathOf(kText.first, pkWindow) +
                                    "\" shows \"" + GString(pcMissing).ToUtf8() + "\", a text the game lacks");
    for (const auto& kText : kTexts) {
        const bool bEdit = dynamic_cast<GEditCtrl*>(kText.first) != nullptr;
        const bool bInScroller = ContentScrolls(kText.first);
        // Being in a scroller is passed twice, joined with being an edit and then alone, so that
        // an edit standing on its own is told apart from a text in a scroller or table.
        if (FaultsOfCell(kOps, kText.first, kText.second, bEdit || bInScroller, bInScroller).bTextCut) {
            const GRect kRect = ScreenRectOf(kText.first);
            kProblems.push_back(kName + ": the text \"" + GString(kText.second.c_str()).ToUtf8() + "\" of " +
                                KindOf(kText.first) + " \"" + PathOf(kText.first, pkWindow) + "\" (" +
                                std::to_string(kRect.Width()) + " x " + std::to_string(kRect.Height()) +
                                ") does not fit it");
        }
    }

    std::vector<KvUI_BitmapFontCtrl*> kUndrawable;
    CollectUndrawableNumbers(pkWindow, kUndrawable);
    for (KvUI_BitmapFontCtrl* pkNumber : kUndrawable)
        kProblems.push_back(kName + ": the bitmap font " + std::to_string(pkNumber->GetFontId()) + " of \"" +
                            PathOf(pkNumber, pkWindow) + "\" has no picture of a character of \"" +
                            GString(pkNumber->GetText().c_str()).ToUtf8() + "\"");

    std::vector<KvUI_BitmapFontCtrl*> kOversize;
    CollectOversizeNumbers(pkWindow, kOversize);
    for (KvUI_BitmapFontCtrl* pkNumber : kOversize)
        kProblems.push_back(kName + ": the bitmap-font number \"" + GString(pkNumber->GetText().c_str()).ToUtf8() +
                            "\" of \"" + PathOf(pkNumber, pkWindow) + "\" needs " +
                            std::to_string(pkNumber->GetTextWidth()) + " pixels, more than its control's " +
                            std::to_string(pkNumber->GetWidth()) +
                            (pkNumber->GetFixedWidth() != -1
                                 ? " (drawn against a right end at " + std::to_string(pkNumber->GetFixedWidth()) + ")"
                                 : std::string()));

    // One rectangle per text, in the order of kTexts, around the pixels its glyphs really colour.
    // It stays empty for a text with no ink on the screen. Both the check for covered texts and
    // the one for colliding texts use it.
    std::vector<GRect> kInk(kTexts.size());
    std::vector<GRect> kBoxes;
    for (const auto& kText : kTexts)
        kBoxes.push_back(ScreenRectOf(kText.first));
    for (const GDrawOp& kOp : kOps) {
        if (kOp.type != GDrawOpType::Glyph || !kOp.coverage)
            continue;
        // The glyph is the innermost text's whose box holds its clip.
        size_t t = kTexts.size();
        // The same rule as in FindCoveredTexts: the smallest box holding the clip wins, and of
        // equal boxes the later one.
        for (size_t c = 0; c < kTexts.size(); ++c)
            if (RectContains(kBoxes[c], kOp.clip) && (t == kTexts.size() || RectContains(kBoxes[t], kBoxes[c])))
                t = c;
        if (t == kTexts.size())
            continue;
        // Its ink: the covered pixels inside its clip, not its whole cell.
        const GRect kShown = kOp.rect.Intersect(kOp.clip);
        // The limit of 64 is lower than the 192 used for covered pixels, so the softer edges of a
        // glyph count as ink here.
        for (int y = kShown.top; y <= kShown.bottom; ++y)
            for (int x = kShown.left; x <= kShown.right; ++x) {
                if (kOp.coverage[static_cast<size_t>(y - kOp.rect.top) * kOp.rect.Width() + (x - kOp.rect.left)] < 64)
                    continue;
                GRect& kAt = kInk[t];
                // The first pixel makes a rectangle of one pixel and later ones stretch it: (10,
                // 5) and then (14, 3) give left 10, top 3, right 14, bottom 5.
                kAt = kAt.IsEmpty() ? GRect{x, y, x, y}
                                    : GRect{std::min(kAt.left, x), std::min(kAt.top, y), std::max(kAt.right, x),
                                            std::max(kAt.bottom, y)};
            }
    }
    const std::vector<size_t> kCovered = FindCoveredTexts(kOps, kScreen, kTexts, kInk);
    for (size_t t : kCovered)
        kProblems.push_back(kName + ": the text \"" + GString(kTexts[t].second.c_str()).ToUtf8() + "\" of " +
                            KindOf(kTexts[t].first) + " \"" + PathOf(kTexts[t].first, pkWindow) +
                            "\" is drawn over by something drawn after it");
    // Two texts whose glyphs run into each other (a text and its own shade, the same text drawn twice, do not
    // count; nor does a control inside the other, placed on it by design).
    for (size_t a = 0; a < kTexts.size(); ++a)
        for (size_t b = a + 1; b < kTexts.size(); ++b) {
            GCtrl* pkA = kTexts[a].first;
            GCtrl* pkB = kTexts[b].first;
            // The ink is compared and not the boxes, so two labels whose boxes overlap are fine as
            // long as their glyphs keep apart. Starting b after a reports each pair once.
            if (kInk[a].IsEmpty() || kInk[b].IsEmpty() || kTexts[a].second == kTexts[b].second || IsWithin(pkA, pkB) ||
                IsWithin(pkB, pkA) || kInk[a].Intersect(kInk[b]).IsEmpty())
                continue;
            kProblems.push_back(kName + ": the text \"" + GString(kTexts[a].second.c_str()).ToUtf8() + "\" of \"" +
                                PathOf(pkA, pkWindow) + "\" runs into the text \"" +
                                GString(kTexts[b].second.c_str()).ToUtf8() + "\" of \"" + PathOf(pkB, pkWindow) + "\"");
        }

    std::vector<GEditCtrl*> kCarets;
    CollectReadOnlyCarets(pkWindow, kOps, kCarets);
    for (GEditCtrl* pkEdit : kCarets)
        kProblems.push_back(kName + ": the read-only text \"" + PathOf(pkEdit, pkWindow) + "\" shows a caret");

    const KvUI_WindowCtrl* pkOwn = dynamic_cast<const KvUI_WindowCtrl*>(pkWindow);
    // Decided by the alpha of the background colour alone. A window that isn't a KvUI_WindowCtrl
    // counts as not transparent.
    const bool bTransparent = pkOwn && (pkOwn->GetBackgroundColor() >> 24) == 0;
    // The list and the window are held against each other: a listed class must have a transparent
    // background, and any window with one, listed or not, must not paint a face.
    if (IsTransparentByDesign(kName) && !bTransparent)
        kProblems.push_back(kName + " is transparent, but its background is not");
    if (bTransparent && ShowsAnything(FaceOf(pkWindow, kScreen), kScreen, kArea))
        kProblems.push_back(kName + " paints a face, but its background is transparent");
}

namespace {

// The field HUD's windows: drawn from the sample game folder's own pictures, so that a picture the game lacks
// shows there as it would in the game, and fails the page.
constexpr const char* HUD_WINDOWS[] = {"RvUI_Window_BICharacterStatusOfPlayer", "RvUI_Window_NewShortcut",
                                       "RvUI_Window_NewMenu", "RvUI_Window_SubMenu"};

bool IsHudWindow(const std::string& kClass)
{
    for (const char* pcName : HUD_WINDOWS)
        if (kClass == pcName)
            return true;
    return false;
}

// The sample game folder's pictures by UI image id (built once, in memory).
const std::map<int32_t, std::string>& GamePictures()
{
    // Filled by the lambda on the first call and kept for the rest of the run, as building the
    // sample folder for each window would be wasted work. An error in building fails the test that
    // happens to call first.
    static const std::map<int32_t, std::string> s_kPictures = [] {
        std::map<int32_t, std::string> kPictures;
        SampleGameWriter kWriter;
        std::string kError;
        const std::map<std::string, SampleGameWriter::File>& kFiles = kWriter.Build(kError);
        EXPECT_TRUE(kError.empty()) << kError;
        for (int iId : kWriter.ImageIds()) {
            // An image id without a path, or whose path isn't among the built files, is left out
            // of the map. That absence is what later shows up as a lacking picture.
            const char16_t* pcPath = GetUIImagePath(iId);
            auto it = pcPath
                          ? kFiles.find(std::string(SampleGameWriter::kClientFolder) + "/" + GString(pcPath).ToUtf8())
                          : kFiles.end();
            // The bytes are copied, since the writer that built them ends with the lambda.
            if (it != kFiles.end())
                kPictures[iId] = it->second.kBytes;
        }
        return kPictures;
    }();
    return s_kPictures;
}

// The bitmap fonts' images as the sample game folder draws them (each glyph its character), in place of the
// test's sheets, whose letters are only outlined boxes.
void UseGameBitmapFonts(WindowTest& kTest)
{
    const std::map<int32_t, std::string>& kPictures = GamePictures();
    for (int32_t iFont = 0; iFont < GetFontUVInfoCount(); ++iFont)
        if (const FontUVInfo* pkFont = FindFontUVInfo(iFont)) {
            auto it = kPictures.find(pkFont->iImageId);
            // A font whose image the sample folder lacks keeps the test's own sheet.
            if (it != kPictures.end())
                kTest.ImageFile(pkFont->iImageId, it->second);
        }
}

// One page of the gallery: the window opened by the id in a fresh UI, filled, in the state given (none: as
// filled), checked and saved.
GalleryPage ShowWindow(WindowTest& kTest, const RvUI_WindowClassList::Entry& kEntry, int32_t iId,
                       const ScreenState* pkState, const std::string& kPicture, std::vector<std::string>& kProblems)
{
    const std::string kClass = kEntry.pcClassName;
    std::string kName = kClass + " (window id " + std::to_string(iId) + ")";
    if (pkState)
        kName += " " + std::string(pkState->pcName);
    // Starts without a picture name. If the window fails to open, the page is returned like this
    // and the index shows its caption alone.
    GalleryPage kPage{kClass + (pkState ? std::string(" ") + pkState->pcName : std::string()), {iId}, "", ""};
    // The UI of the previous page is stopped first. The sample's texts and images, the pictures
    // and the window class are then all set before Start.
    kTest.StopUi();
    const ScreenSample* pkSample = FindScreenSample(kEntry.pcClassName);
    if (pkSample && pkSample->pfnPrepare)
        pkSample->pfnPrepare(kTest);
    // The field HUD takes all its pictures from the sample folder, other windows just the bitmap
    // fonts. The switch is undone at both exits, or the next window would be drawn from the game's
    // pictures too.
    const bool bHud = IsHudWindow(kClass);
    if (bHud)
        kTest.UseGamePictures(&GamePictures());
    else
        UseGameBitmapFonts(kTest);
    kTest.RegisterWindowClass(kEntry.pcClassName, kEntry.pfnConstruct);
    kTest.Start();
    WindowRestoreParam kParam;
    kParam.m_ucShowInHideMode = 1; // shown whatever the hide switches say
    // The open argument is the sample's pointer, such as the address of the yes/no dialog's flags
    // word, or null when the class has no sample.
    const int32_t iHandle =
        RvUI_InterfaceManager::OpenWindow(iId, pkSample ? pkSample->pvOpenArgument : nullptr, &kParam, true);
    GCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetCtrl(iHandle) : nullptr;
    // A failed opening is recorded with the last line of the log, and the class and picture source
    // are put back before leaving, so the next page starts clean.
    if (!pkWindow) {
        kProblems.push_back(kName + " fails to open; the error log ends: " + kTest.LastLogLine());
        RvUI_InterfaceManager::UnregisterWindowClass(kEntry.pcClassName);
        if (bHud)
            kTest.UseGamePictures(nullptr);
        return kPage;
    }
    if (pkSample && pkSample->pfnFill)
        pkSample->pfnFill(kTest, iHandle);
    // Runs after the fill, because a state changes a window that already has its content.
    if (pkState && pkState->pfnShow)
        pkState->pfnShow(kTest, iHandle);
    // The checks read drawn operations, so frames are needed after the fill. The second one
    // advances time by 0 and lets the changes of the first be drawn.
    kTest.Frame();
    kTest.Host().Frame(0);
    CheckShownWindow(kTest, pkWindow, kName, kProblems);
    if (bHud)
        for (int32_t iImage : kTest.PicturesLacking())
            kProblems.push_back(kName + ": picture " + std::to_string(iImage) +
                                ", which the sample game folder lacks, is drawn as a stand-in");
    // An empty path means that the picture wasn't written. The page then keeps an empty file name,
    // and the index leaves the image out.
    const std::string kPath = kTest.SaveScreen(kPicture);
    if (kPath.empty())
        kProblems.push_back(kName + ": the screen could not be written");
    kPage.kFile = std::filesystem::path(kPath).filename().string();
    RvUI_InterfaceManager::CloseWindow(iId, nullptr);
    RvUI_InterfaceManager::UnregisterWindowClass(kEntry.pcClassName);
    if (bHud)
        kTest.UseGamePictures(nullptr);
    return kPage;
}

} // namespace

std::vector<GalleryPage> ShowWindowClass(WindowTest& kTest, const RvUI_WindowClassList::Entry& kEntry,
                                         std::vector<std::string>& kProblems)
{
    const std::string kName = kEntry.pcClassName;
    const std::vector<int32_t> kIds = WindowIdsOf(kEntry.pcClassName);
    // A class without a window id can't be opened. It still gets a page, so that it is listed in
    // the index.
    if (kIds.empty()) {
        kProblems.push_back(kName + " is listed but no window id names it");
        return {GalleryPage{kName, {}, "", ""}};
    }
    std::vector<GalleryPage> kPages;
    // The first id's picture bears the plain class name; the others add their id, so pictures of
    // one class don't overwrite each other.
    for (size_t i = 0; i < kIds.size(); ++i)
        kPages.push_back(ShowWindow(kTest, kEntry, kIds[i], nullptr,
                                    i == 0 ? kName : kName + "-" + std::to_string(kIds[i]), kProblems));
    // A state with window id 0 uses the class's first id, which exists because an empty list has
    // already returned above.
    for (const ScreenState& kState : FindScreenStates(kEntry.pcClassName))
        kPages.push_back(ShowWindow(kTest, kEntry, kState.iWindowId ? kState.iWindowId : kIds.front(), &kState,
                                    kName + "-" + kState.pcName, kProblems));
    return kPages;
}

void WriteGalleryIndex(const std::vector<GalleryPage>& kPages)
{
    // Written beside the pictures, which are named by file name alone, so the page finds them
    // wherever the folder is moved. An earlier index is replaced.
    std::ofstream kFile(WindowTest::ScreensFolder() + "/index.html", std::ios::binary);
    kFile << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Talveri screens</title>\n"
             "<style>body{font-family:sans-serif;background:#222;color:#ddd}figure{display:inline-block;margin:8px;"
             "vertical-align:top}img{border:1px solid #555;max-width:100%}</style></head><body>\n"
             "<h1>Talveri screens</h1>\n";
    for (const GalleryPage& kPage : kPages) {
        std::string kIds;
        // Puts the comma before each id but the first, so ids 5 and 9 read "5, 9".
        for (int32_t iId : kPage.kWindowIds)
            kIds += (kIds.empty() ? "" : ", ") + std::to_string(iId);
        kFile << "<figure>";
        if (!kPage.kFile.empty())
            kFile << "<img src=\"" << HtmlText(kPage.kFile) << "\" alt=\"" << HtmlText(kPage.kName) << "\">";
        kFile << "<figcaption>" << HtmlText(kPage.kName);
        if (!kIds.empty())
            kFile << " &mdash; window id " << kIds;
        if (!kPage.kNote.empty())
            kFile << " &mdash; " << HtmlText(kPage.kNote);
        kFile << "</figcaption></figure>\n";
    }
    kFile << "</body></html>\n";
}

} // namespace window_test
