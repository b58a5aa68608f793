/*
 * Shows short texts as labels, each driven by a position track or an alpha track until it is done
 * and removed. AddMessage makes one or two hidden lines through CreateLine and returns their
 * serial; Animate later starts them, advances them and frees the finished ones. The order of the
 * list matters: in the centre and ticker modes Animate stops at a line that is not yet out of the
 * way, which makes the later ones wait. The ticker's bar follows the list, fading in when it gets
 * a line and out when it is empty.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce2.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GDraw.h>
#include <gfc/GString.h>

#include <array>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Announce2, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Announce2);

namespace {

// A hold of 0 or less keeps the line until it is cleared.
constexpr float ANNOUNCE2_FOREVER = 10000000.0f;

// The font kind counts in two modes only: 3 picks the negotiation font in both, 2 picks the
// ticker's font for placed lines, and any other value falls back to the centre font. Guide and
// kept lines take the default.
uint16_t Announce2FontId(int32_t iMode, int32_t iFontKind)
{
    switch (iMode) {
    case RvUI_Window_Announce2::MODE_CENTER:
        return iFontKind == 3 ? GFC_Control_Theme_KvUI_Theme_Font_Negotiation
                              : GFC_Control_Theme_KvUI_Theme_Font_CenterAnnounce;
    case RvUI_Window_Announce2::MODE_TICKER:
        return GFC_Control_Theme_KvUI_Theme_Font_ScrollAnnounce;
    case RvUI_Window_Announce2::MODE_SUBTITLE:
        return GFC_Control_Theme_KvUI_Theme_Font_CinescoAnnounce;
    case RvUI_Window_Announce2::MODE_PLACED:
        if (iFontKind == 2)
            return GFC_Control_Theme_KvUI_Theme_Font_ScrollAnnounce;
        return iFontKind == 3 ? GFC_Control_Theme_KvUI_Theme_Font_Negotiation
                              : GFC_Control_Theme_KvUI_Theme_Font_CenterAnnounce;
    default:
        return GFC_Control_Theme_KvUI_Theme_Font_CenterAnnounce;
    }
}

// Replaces the alpha byte and keeps the colour: 0x80FF0000 with alpha 0x40 gives 0x40FF0000. Only
// the low 8 bits of uiAlpha count, so callers have to clamp it first.
uint32_t Announce2Alpha(uint32_t uiArgb, uint32_t uiAlpha)
{
    return (uiAlpha & 0xFFu) << 24 | (uiArgb & 0x00FFFFFFu);
}

// The window never becomes the active one, so its labels draw in the theme's window-off state: that state
// gets the same colours and font as the default one (its ids are the renderers', found by name).
void Announce2Colours(KvUI_LabelCtrl* pkLabel, uint32_t uiText, uint32_t uiShadowAlpha)
{
    if (!pkLabel)
        return;
    const uint32_t uiShadow = Announce2Alpha(0, uiShadowAlpha);
    pkLabel->Properties().SetColor(GFC_Control_Label_Color_TextShadow_Default, uiShadow);
    // An id of 0 means that the name was not found, and the window-off state is then left as it
    // is.
    if (const uint16_t usId = GPropertyId::FindByName("GFC_Control_Label_Color_TextShadow_Winoff"))
        pkLabel->Properties().SetColor(usId, uiShadow);
    if (const uint16_t usId = GPropertyId::FindByName("GFC_Control_Label_Color_Text_Winoff"))
        pkLabel->Properties().SetColor(usId, uiText);
    pkLabel->SetTextColor(uiText);
}

void Announce2Font(KvUI_LabelCtrl* pkLabel, uint16_t usThemeFont)
{
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usThemeFont);
    if (const uint16_t usId = GPropertyId::FindByName("GFC_Control_Label_Font_Text_Winoff"))
        rvui_dialog::SetThemeFont(pkLabel, usId, usThemeFont);
}

// UTF-16 of the text, at most the window's limit (a pair of surrogates is not split).
std::u16string Announce2Units(const char* pcText)
{
    std::u16string kUnits = GString::FromUtf8(pcText ? pcText : "").Units();
    if (kUnits.size() > RvUI_Window_Announce2::MAX_TEXT_UNITS) {
        size_t stCut = RvUI_Window_Announce2::MAX_TEXT_UNITS;
        // If the last unit kept is the first half of a surrogate pair, it is dropped as well, so
        // the text ends at 6142 units and not in half a character.
        if (kUnits[stCut - 1] >= 0xD800 && kUnits[stCut - 1] <= 0xDBFF)
            --stCut;
        kUnits.resize(stCut);
    }
    return kUnits;
}

} // namespace

bool RvUI_Window_Announce2::AnnounceLine::Advance(float fNow)
{
    if (positionTrack.HasKeys()) {
        positionTrack.Update(fNow);
        const std::array<float, 2> kAt = positionTrack.GetValue();
        // The cast cuts off the fraction, so the small addition keeps a value such as 411.995 from
        // landing one pixel short: it becomes 412.005 and then 412.
        x = static_cast<int32_t>(kAt[0] + 0.01f);
        y = static_cast<int32_t>(kAt[1] + 0.01f);
        if (label)
            label->SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepSize, x, y, width, height);
    }
    if (alphaTrack.HasKeys()) {
        alphaTrack.Update(fNow);
        float fAlpha = alphaTrack.GetValue() * 255.0f;
        fAlpha = fAlpha < 0.0f ? 0.0f : fAlpha > 255.0f ? 255.0f : fAlpha;
        const uint32_t uiAlpha = static_cast<uint32_t>(fAlpha);
        // The track's alpha replaces the one in the colour, so the alpha given by the caller does
        // not survive in a line that has an alpha track. The shadow gets a third of it: 255 gives
        // 85.
        colour = Announce2Alpha(colour, uiAlpha);
        Announce2Colours(label, colour, uiAlpha / 3);
    }
    return IsFinished();
}

bool RvUI_Window_Announce2::AnnounceLine::IsFinished() const
{
    // A track without keys counts as done, since each mode fills only one of the two. A line that
    // has not been started is never finished, however long it waits.
    return started && (!positionTrack.HasKeys() || positionTrack.IsDone()) &&
           (!alphaTrack.HasKeys() || alphaTrack.IsDone());
}

RvUI_Window_Announce2::RvUI_Window_Announce2(int32_t iMode)
    : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0}),
      mode(iMode >= 0 && iMode <= MODE_KEPT ? iMode : 0)
{
    SetName("Announce2");
    // It shows only its own lines and takes no input: a modal dialog leaves it undimmed, so that it stays as clear
    // as the screen under it rather than darkening a band of it.
    m_ucDimWhenBlocked = 0;
    SetBackgroundType(0, true);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The bands are percentages in whole numbers, multiplied before dividing: on a screen 768 high
    // the centre band starts at 768 * 15 / 100 = 115. A mode outside 0 to 5 has already become 0.
    switch (mode) {
    case MODE_CENTER:
        width = iScreenWidth, height = 64, homeX = 0, homeY = iScreenHeight * 15 / 100;
        break;
    case MODE_TICKER:
        width = TICKER_WIDTH, height = TICKER_HEIGHT;
        homeX = (iScreenWidth - TICKER_WIDTH) / 2, homeY = iScreenHeight * 7 / 100;
        break;
    case MODE_SUBTITLE:
        width = iScreenWidth, height = iScreenHeight * 13 / 100;
        // The same rounded height is subtracted, so that the band ends exactly at the bottom of
        // the screen: 768 - 99 = 669.
        homeX = 0, homeY = iScreenHeight - iScreenHeight * 13 / 100;
        break;
    case MODE_PLACED:
        width = iScreenWidth, height = iScreenHeight, homeX = 0, homeY = 0;
        break;
    case MODE_GUIDE:
        width = iScreenWidth, height = 64, homeX = 0, homeY = iScreenHeight * 3 / 100;
        break;
    default:
        width = iScreenWidth, height = 64, homeX = 0, homeY = iScreenHeight * 7 / 100;
        break;
    }
    barRect = GRectFromSize(0, 0, width, height);
    SetPlacement(kGPlaceKeepZOrder, homeX, homeY, width, height);
    if (mode == MODE_TICKER) {
        // Only the ticker loads a bar image, and OnPaint relies on that to draw no bar in the
        // other modes.
        barImage.Adopt(KvUI_GFCManager::GetImageFromPaletteById(IMAGE_BAR));
        GImageCtrl* pkContainer = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
        // The lines' container is inset by 18 on both sides, 800 - 36 = 764 wide, which leaves the
        // ends of the bar free of text.
        pkContainer->SetPlacement(kGPlaceKeepZOrder, TICKER_INSET, 0, width - 2 * TICKER_INSET, height);
        pkContainer->SetName("Ticker");
        AddChild(pkContainer);
        lineContainer.Adopt(pkContainer); // the reference it was made with
    }
    MoveTo(homeX, homeY);
}

// The animating flag is not copied: the copy is not registered until its own BuildContents runs,
// and its destructor must not remove a registration that it never made.
RvUI_Window_Announce2::RvUI_Window_Announce2(const RvUI_Window_Announce2& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), RvAnnounceLines(kOther), mode(kOther.mode),
      lines(kOther.lines), homeX(kOther.homeX), homeY(kOther.homeY), width(kOther.width), height(kOther.height),
      barImage(kOther.barImage), barRect(kOther.barRect), barAlpha(kOther.barAlpha), barShown(kOther.barShown),
      lineContainer(kOther.lineContainer), barAlphaTrack(kOther.barAlphaTrack), serialCounter(kOther.serialCounter)
{
}

RvUI_Window_Announce2::~RvUI_Window_Announce2()
{
    // The lines are detached while the window and the ticker's container still exist, as FreeLine
    // works on each label's parent.
    ClearMessages();
    if (animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Announce2::BuildContents(int iArgument)
{
    SetCtrlFlags((GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT, GetFlagWord2());
    // Only the lines (and the ticker's bar) show: the theme draws no pane under them.
    SetWindowFlags(GetWindowFlags1(), GetWindowFlags2() | static_cast<uint32_t>(GFC_CF_WINDOW_NOINNERFILL >> 32));
    // The flag keeps a second call from registering the window twice. It takes AddAnimation's
    // result, so after a failure a later call tries again.
    if (!animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            animating = pkAnimations->AddAnimation(this);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// New labels go into the inset container for the ticker and straight into the window for the other
// modes.
GCtrl* RvUI_Window_Announce2::LineParent()
{
    if (mode == MODE_TICKER && lineContainer)
        return lineContainer;
    return this;
}

int32_t RvUI_Window_Announce2::AddMessage(const char* pcText, uint32_t uiArgb, float fHold, int32_t iX, int32_t iY,
                                          int32_t iFontKind)
{
    const char* pcUtf8 = pcText ? pcText : "";
    // In the centre mode a text equal to one waiting or on show is ignored, and that line keeps
    // its colour and timing. Once it has finished, the same text can be added again.
    if (mode == MODE_CENTER)
        for (const AnnounceLine& kLine : lines)
            if (kLine.text == pcUtf8)
                return 0;
    const bool bReplaces = mode == MODE_SUBTITLE || mode == MODE_GUIDE || mode == MODE_KEPT;
    // These modes show one message at a time: the old one goes at once, without its fade-out.
    if (bReplaces)
        ClearMessages();
    const std::u16string kUnits = Announce2Units(pcUtf8);
    // Counted up before use, so the first serial is 1 and 0 stays free to mean that nothing was
    // added.
    const int32_t iSerial = ++serialCounter;
    if (!bReplaces) {
        CreateLine(iSerial, kUnits, pcUtf8, uiArgb, fHold, iX, iY, iFontKind, SLOT_SINGLE);
        return iSerial;
    }
    // Only the first line feed splits the text: "A\nB\nC" gives "A" above and "B\nC" below. With
    // nothing after the feed, the first part is centred as a single line.
    const size_t stFeed = kUnits.find(u'\n');
    const std::u16string kFirst = kUnits.substr(0, stFeed);
    const std::u16string kSecond = stFeed == std::u16string::npos ? std::u16string() : kUnits.substr(stFeed + 1);
    if (!kSecond.empty()) {
        // Both halves carry the same serial, so that the caller can find or remove them as one
        // message.
        CreateLine(iSerial, kFirst, pcUtf8, uiArgb, fHold, 0, 0, 0, SLOT_UPPER);
        CreateLine(iSerial, kSecond, pcUtf8, uiArgb, fHold, 0, 0, 0, SLOT_LOWER);
    } else {
        CreateLine(iSerial, kFirst, pcUtf8, uiArgb, fHold, 0, 0, 0, SLOT_SINGLE);
    }
    return iSerial;
}

void RvUI_Window_Announce2::CreateLine(int32_t iSerial, const std::u16string& kText, const char* pcUtf8,
                                       uint32_t uiArgb, float fHold, int32_t iX, int32_t iY, int32_t iFontKind,
                                       Slot eSlot)
{
    // A list keeps its elements in place, so this reference stays good while the line is filled
    // in.
    AnnounceLine& kLine = lines.emplace_back();
    kLine.serial = iSerial;
    // The whole UTF-8 text is stored, not the cut or split one, because AddMessage compares new
    // texts with it.
    kLine.text = pcUtf8;
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"");
    kLine.label.Adopt(pkLabel); // the reference it was made with
    pkLabel->SetName("Line");
    Announce2Font(pkLabel, Announce2FontId(mode, iFontKind));
    LineParent()->AddChild(pkLabel);
    // Ticker and subtitle lines have no fade-in and start in the caller's colour. The others start
    // at alpha 0, so that they do not flash up before their fade begins. The ticker has no alpha
    // track and so keeps the caller's alpha to the end.
    if (mode == MODE_TICKER || mode == MODE_SUBTITLE) {
        kLine.colour = uiArgb;
        Announce2Colours(pkLabel, uiArgb, (uiArgb >> 24) / 5);
    } else {
        kLine.colour = Announce2Alpha(uiArgb, 0);
        Announce2Colours(pkLabel, kLine.colour, 0);
    }
    pkLabel->SetText(GString(kText.c_str(), static_cast<int32_t>(kText.size())).GetBuffer());
    const GSize kExtent = kText.empty() ? GSize{0, 0} : pkLabel->GetTextExtent();
    kLine.width = kExtent.width;
    kLine.height = kExtent.height;
    const int32_t iWw = width;
    const int32_t iWh = height;
    switch (mode) {
    case MODE_CENTER:
        kLine.x = (iWw - kLine.width) / 2, kLine.y = (iWh - kLine.height) / 2;
        break;
    case MODE_TICKER:
        // Starts one pixel past the right edge, at x 801 for the width of 800.
        kLine.x = iWw + 1, kLine.y = (iWh - kLine.height) / 2;
        break;
    case MODE_PLACED:
        kLine.x = iX, kLine.y = iY;
        break;
    default:
        kLine.x = (iWw - kLine.width) / 2;
        // Two lines stand on either side of the middle: in a band 64 high with texts 20 high, the
        // upper gets y 32 - 20 - 1 = 11 and the lower 33. A single line gets 22.
        kLine.y = eSlot == SLOT_UPPER   ? iWh / 2 - kLine.height - 1
                  : eSlot == SLOT_LOWER ? iWh / 2 + 1
                                        : (iWh - kLine.height) / 2;
        break;
    }
    pkLabel->SetPlacement(kGPlaceKeepZOrder, kLine.x, kLine.y, kLine.width, kLine.height);
    const float fKept = fHold <= 0.0f ? ANNOUNCE2_FOREVER : fHold;
    switch (mode) {
    case MODE_CENTER:
        // Each key gives a length and the values at its start and end. The centre mode's times are
        // fixed at 0.5 + 3 + 1 = 4.5 in all, and the hold is ignored.
        kLine.alphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, 0.5f, 0.0f, 1.0f);
        kLine.alphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, 3.0f, 1.0f, 1.0f);
        kLine.alphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, 1.0f, 1.0f, 0.0f);
        break;
    case MODE_TICKER: {
        // The way is long enough to clear the left edge: a text 200 wide travels 800 + 200 + 2 =
        // 1002 pixels, from x 801 to -201, which takes 1002 / 70 = about 14.3. Longer texts take
        // longer but move at the same speed.
        const int32_t iDistance = iWw + kLine.width + 2;
        const float fX = static_cast<float>(kLine.x);
        const float fY = static_cast<float>(kLine.y);
        kLine.positionTrack.AddKey(PointKeyTrack::KIND_LINEAR, static_cast<float>(iDistance) / TICKER_SPEED, {fX, fY},
                                   {fX - static_cast<float>(iDistance), fY});
        break;
    }
    case MODE_SUBTITLE:
        kLine.alphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, fKept, 1.0f, 1.0f);
        kLine.alphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, 0.2f, 1.0f, 0.0f);
        break;
    default:
        kLine.alphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, 0.3f, 0.0f, 1.0f);
        kLine.alphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, fKept, 1.0f, 1.0f);
        kLine.alphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, 0.2f, 1.0f, 0.0f);
        break;
    }
    // Hidden until Animate starts the line, so that a queued text is not seen while it waits.
    pkLabel->Show(false);
    MoveTo(homeX, homeY);
}

// Detaches the label from its parent before giving up the line's own reference. The list entry
// remains, and the caller has to erase it. A second call does nothing, as the label is gone.
void RvUI_Window_Announce2::FreeLine(AnnounceLine& kLine)
{
    if (kLine.label) {
        if (GCtrl* pkParent = kLine.label->GetParentCtrl())
            pkParent->RemoveChild(kLine.label);
        kLine.label.Reset();
    }
}

void RvUI_Window_Announce2::ClearMessages()
{
    for (AnnounceLine& kLine : lines)
        FreeLine(kLine);
    lines.clear();
}

void RvUI_Window_Announce2::RemoveMessage(int32_t iSerial)
{
    // Goes through the whole list and does not stop at the first match, because a split message
    // has two lines with one serial.
    for (auto it = lines.begin(); it != lines.end();) {
        if (it->serial == iSerial) {
            FreeLine(*it);
            it = lines.erase(it);
        } else {
            ++it;
        }
    }
}

// Also true for a line that is still waiting its turn, not just for one on show.
bool RvUI_Window_Announce2::HasMessage(int32_t iSerial) const
{
    for (const AnnounceLine& kLine : lines)
        if (kLine.serial == iSerial)
            return true;
    return false;
}

void RvUI_Window_Announce2::Animate(float fNow)
{
    for (auto it = lines.begin(); it != lines.end();) {
        AnnounceLine& kLine = *it;
        if (!kLine.started) {
            // The first call only starts the tracks and shows the label; the line moves or fades
            // from the next call on.
            kLine.started = 1;
            kLine.positionTrack.Start(fNow, 0);
            kLine.alphaTrack.Start(fNow, 0);
            if (kLine.label)
                kLine.label->Show(true);
        } else if (kLine.Advance(fNow)) {
            FreeLine(kLine);
            it = lines.erase(it);
            // Skips the mode checks below, so the next line in the queue can start in the same
            // call that removed the finished one.
            continue;
        }
        // Only the front line runs in the centre mode; the ones behind it are not started until it
        // has been removed.
        if (mode == MODE_CENTER)
            break;
        // The next ticker line waits until this one's right edge is left of 800 - 40 = 760, so a
        // text 200 wide has to get below x 560. Lines only move left, so one that has let the next
        // start never holds it up again.
        if (mode == MODE_TICKER && !(kLine.x + kLine.width < width - TICKER_CLEARANCE))
            break;
        ++it;
    }
    // Comes after the loop, so that the bar already sees an empty list in the call that removed
    // the last line.
    UpdateBar(fNow);
    Invalidate();
}

void RvUI_Window_Announce2::UpdateBar(float fNow)
{
    if (mode != MODE_TICKER)
        return;
    const bool bLines = !lines.empty();
    if (bLines != (barShown != 0)) {
        barAlphaTrack.Clear();
        // The fade starts from the present alpha, not from 0 or 1: if a line arrives while the bar
        // is at 0.4 on its way out, it rises from 0.4 without a jump.
        barAlphaTrack.AddKey(FloatKeyTrack::KIND_LINEAR, 0.5f, barAlpha, bLines ? 1.0f : 0.0f);
        barAlphaTrack.Start(fNow, 0);
        barShown = bLines ? 1 : 0;
        return;
    }
    if (!barAlphaTrack.HasKeys())
        return;
    if (barAlphaTrack.IsRunning()) {
        barAlphaTrack.Update(fNow);
        barAlpha = barAlphaTrack.GetValue();
    }
    // Cleared only after the last value has been taken; barAlpha keeps it, and later calls return
    // early until the list fills or empties again.
    if (barAlphaTrack.IsDone())
        barAlphaTrack.Clear();
}

void RvUI_Window_Announce2::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    if (barImage) {
        float fAlpha = barAlpha * 255.0f;
        // Clamped because Announce2Alpha masks to 8 bits, where 256 would wrap round to 0.
        fAlpha = fAlpha < 0.0f ? 0.0f : fAlpha > 255.0f ? 255.0f : fAlpha;
        kContext.PushEffect(GFx_Blit);
        kContext.GetBlitFx().factorCombine = GColorCombine{Modulate, Modulate};
        kContext.GetBlitFx().factorColor = Announce2Alpha(0x00FFFFFFu, static_cast<uint32_t>(fAlpha));
        // The rectangle's right and bottom edges belong to it, so its width is right - left + 1.
        kContext.StretchBlit(barRect.left, barRect.top, barRect.right - barRect.left + 1,
                             barRect.bottom - barRect.top + 1, barImage, kGBlitStretched, nullptr);
        kContext.PopEffect(GFx_Blit);
    }
    KvUI_WindowCtrl::OnPaint(kContext, kArea);
}
