/*
 * Plays the opening of a box and spreads its items over the window; each slot is a burst picture
 * that carries an item button with icon, text and count. SetBox picks the box pictures and the
 * number of slots in use, SetItemList fills the slots, and OnRestore starts the run at
 * STATE_WAITING. Animate then goes through opening, items, settled and finished, timing the waits
 * with timeGetTime and the motion with the difference between its fNow values. ShowFinal jumps
 * straight to the settled layout.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AssortResult.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/TestDataPath.h"

#include <gfc/GBitmap.h>
#include <gfc/GProperty.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

KVUI_IMPLEMENT_CLASS(RvUI_Window_AssortResult, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_AssortResult);

using rvui_dialog::Place;

namespace {

constexpr const char* RESULT_SOURCE_FILE = "RvUI_Window_AssortResult.cpp";
constexpr size_t RESULT_TEXT_UNITS = 12288;

// Top left corners of the bursts before they fly, indexed by the number of items minus one and
// then by item; the rest of a shorter row is zero. The curves below hold centres instead: each
// begins 37 pixels further right and down, as 366, 278 becomes 403, 315. That fits a burst whose
// half size is 37, so it sets off without a jump, and the two tables have to change together.
constexpr int RESULT_STARTS[6][6][2] = {
    {{366, 278}},
    {{326, 269}, {391, 287}},
    {{316, 268}, {360, 281}, {404, 294}},
    {{335, 261}, {410, 277}, {313, 284}, {388, 300}},
    {{328, 250}, {372, 263}, {416, 276}, {328, 282}, {372, 296}},
    {{328, 250}, {372, 263}, {416, 276}, {309, 278}, {353, 292}, {397, 306}},
};

struct ResultCurve
{
    float x[4];
    float y[4];
};

// Control points for the flight of a burst's centre. The last points form the final layout: a
// single item ends at 400, 300, three stand at x 200, 400 and 600, and six fill two such rows at y
// 200 and 400.
constexpr ResultCurve RESULT_CURVES[6][6] = {
    {{{403, 402, 401, 400}, {315, 310, 305, 300}}},
    {{{363, 331, 299, 266}, {306, 304, 302, 300}}, {{428, 528, 530, 532}, {324, 304, 302, 300}}},
    {{{353, 353, 200, 200}, {305, 304, 302, 300}},
     {{397, 396, 398, 400}, {318, 312, 306, 300}},
     {{441, 596, 598, 600}, {331, 304, 302, 300}}},
    {{{372, 370, 268, 266}, {298, 204, 202, 200}},
     {{447, 528, 530, 532}, {314, 204, 202, 200}},
     {{350, 270, 268, 266}, {321, 396, 398, 400}},
     {{425, 528, 530, 532}, {337, 396, 398, 400}}},
    {{{365, 204, 202, 200}, {287, 204, 202, 200}},
     {{409, 404, 402, 400}, {300, 204, 202, 200}},
     {{453, 596, 598, 600}, {313, 204, 202, 200}},
     {{365, 270, 268, 266}, {319, 396, 398, 400}},
     {{409, 528, 530, 532}, {333, 396, 398, 400}}},
    {{{365, 204, 202, 200}, {287, 204, 202, 200}},
     {{409, 404, 402, 400}, {300, 204, 202, 200}},
     {{453, 596, 598, 600}, {313, 204, 202, 200}},
     {{346, 204, 202, 200}, {315, 396, 398, 400}},
     {{390, 396, 398, 400}, {329, 396, 398, 400}},
     {{434, 596, 598, 600}, {343, 396, 398, 400}}},
};

void ResultAlpha(GImageCtrl* pkImage, float fAlpha)
{
    if (!pkImage)
        return;
    const uint32_t uiAlpha = static_cast<uint32_t>(std::clamp(fAlpha, 0.0f, 255.0f));
    pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, (uiAlpha << 24) | 0x00FFFFFFu);
}

void ResultCountAlpha(KvUI_BitmapFontCtrl* pkText, float fAlpha)
{
    // Replaces just the top byte, so the text keeps the red, green and blue of COUNT_COLOR while
    // it fades.
    if (pkText)
        pkText->SetColor((static_cast<uint32_t>(std::clamp(fAlpha, 0.0f, 255.0f)) << 24) |
                         (RvUI_Window_AssortResult::COUNT_COLOR & 0x00FFFFFFu));
}

void ResultSetPicture(GImageCtrl* pkImage, const std::u16string& kPath)
{
    if (!pkImage)
        return;
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPalette(kPath.c_str());
    pkImage->SetBitmap(pkBitmap);
    // The box's pictures are created 0 by 0 and get their size from the bitmap here, with left and
    // top unchanged. Without a bitmap the control keeps the size it had.
    if (pkBitmap) {
        pkImage->SetPlacement(kGPlaceKeepZOrder, pkImage->GetRect().left, pkImage->GetRect().top, pkBitmap->GetWidth(),
                              pkBitmap->GetHeight());
    }
}

std::u16string ResultWide(const std::string& kPath)
{
    return GString::FromUtf8(kPath.c_str()).Units().substr(0, 259);
}

// The clamps keep the read inside the table, but an item at or beyond the count would get a curve
// of zeros, so callers keep iItem below iCount.
const ResultCurve& ResultCurveOf(int iCount, int iItem)
{
    return RESULT_CURVES[std::clamp(iCount, 1, 6) - 1][std::clamp(iItem, 0, 5)];
}

} // namespace

std::string RvUI_Window_AssortResult::BoxPicturePath(int iKind, int iIndex)
{
    // Index 7 and above means the open box, and a negative index counts as 0. Kind 1 with index 3
    // gives box_b_close03.tga.
    const char cKind = iKind == 1 ? 'b' : 'a';
    char acRelative[64];
    if (iIndex >= 7)
        std::snprintf(acRelative, sizeof(acRelative), "Interface/tga/box_%c_open.tga", cKind);
    else
        std::snprintf(acRelative, sizeof(acRelative), "Interface/tga/box_%c_close%02d.tga", cKind, std::max(0, iIndex));
    return MakeTestDataPath(acRelative);
}

std::string RvUI_Window_AssortResult::BurstPicturePath(int iNumber)
{
    char acRelative[64];
    std::snprintf(acRelative, sizeof(acRelative), "Interface/tga/box_box%02d.tga", std::clamp(iNumber, 1, 24));
    return MakeTestDataPath(acRelative);
}

GPoint RvUI_Window_AssortResult::StartPosition(int iCount, int iItem)
{
    if (iCount < 1 || iCount > SLOTS || iItem < 0 || iItem >= iCount)
        return GPoint{0, 0};
    return GPoint{RESULT_STARTS[iCount - 1][iItem][0], RESULT_STARTS[iCount - 1][iItem][1]};
}

// Gives the centre of the burst, while StartPosition gives its top left corner. ShowFinal
// therefore goes through PlaceBurst, and SetBox places the start directly.
GPoint RvUI_Window_AssortResult::EndPosition(int iCount, int iItem)
{
    if (iCount < 1 || iCount > SLOTS || iItem < 0 || iItem >= iCount)
        return GPoint{0, 0};
    const ResultCurve& kCurve = ResultCurveOf(iCount, iItem);
    return GPoint{static_cast<int>(kCurve.x[3]), static_cast<int>(kCurve.y[3])};
}

RvUI_Window_AssortResult::RvUI_Window_AssortResult() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("AssortResult");
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 8; ++i)
            boxPictures[k][i] = ResultWide(BoxPicturePath(k, i));
    for (int i = 0; i < BURST_FRAMES; ++i) {
        burstPictures[i] = ResultWide(BurstPicturePath(i + 1));
        // The returned bitmap carries a reference that belongs to the caller. It is released at
        // once; otherwise one would be left over for each frame.
        if (GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPalette(burstPictures[i].c_str()))
            pkBitmap->Release();
    }
}

// animating is not copied: the copy is not registered for animation, so its destructor must not
// call StopAnimating.
RvUI_Window_AssortResult::RvUI_Window_AssortResult(const RvUI_Window_AssortResult& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), boxFrame(kOther.boxFrame),
      closedPicture(kOther.closedPicture), countPicture(kOther.countPicture), openPicture(kOther.openPicture),
      startTime(kOther.startTime), lastTime(kOther.lastTime), state(kOther.state), boxKind(kOther.boxKind),
      itemCount(kOther.itemCount), items(kOther.items), itemsStarted(kOther.itemsStarted)
{
    for (int i = 0; i < SLOTS; ++i) {
        slots[i] = kOther.slots[i];
        fades[i] = kOther.fades[i];
        zooms[i] = kOther.zooms[i];
        travels[i] = kOther.travels[i];
        bursts[i] = kOther.bursts[i];
    }
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 8; ++i)
            boxPictures[k][i] = kOther.boxPictures[k][i];
    for (int i = 0; i < BURST_FRAMES; ++i)
        burstPictures[i] = kOther.burstPictures[i];
}

RvUI_Window_AssortResult::~RvUI_Window_AssortResult()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        rvui_announce::StopAnimating(this);
}

void RvUI_Window_AssortResult::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    if (!animating)
        animating = rvui_announce::StartAnimating(this);

    // The frame is the boxes' window's (156 pixels there), drawn at the size of its place here; the box's pictures
    // stand in it at their own size.
    GImageCtrl* pkFrame =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOX, GFC_CF_IMAGE_SCALE), "Box", 244, 144, 312, 312);
    boxFrame = pkFrame;
    // The closed picture is the parent of the next two, so they share its place. ResetLook makes
    // it transparent and draws the count picture at 255, which is then what the player sees as the
    // closed box.
    GImageCtrl* pkClosed =
        Place(static_cast<GCtrl*>(pkFrame), rvui_dialog::MakeFilledBox(0, 0), "Closed", 18, 18, 0, 0);
    ResultSetPicture(pkClosed, boxPictures[0][0]);
    closedPicture = pkClosed;
    GImageCtrl* pkCount = Place(static_cast<GCtrl*>(pkClosed), rvui_dialog::MakeFilledBox(0, 0), "Count", 0, 0, 0, 0);
    ResultSetPicture(pkCount, boxPictures[0][1]);
    countPicture = pkCount;
    GImageCtrl* pkOpen = Place(static_cast<GCtrl*>(pkClosed), rvui_dialog::MakeFilledBox(0, 0), "Open", 0, 0, 0, 0);
    ResultSetPicture(pkOpen, boxPictures[0][7]);
    openPicture = pkOpen;

    for (int i = 0; i < SLOTS; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Burst%d", i);
        GImageCtrl* pkBurst = Place(this, rvui_dialog::MakeFilledBox(0, 0), acName, 0, 0, BURST_SIZE, BURST_SIZE);
        slots[i].burst = pkBurst;
        ShowBurstFrame(i, 1);
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, 128, 128, true, false, 0x00000000u, 0x3359C1AFu, 0x8059C1AFu);
        pkButton->SetMessageParams(i, 0);
        // As a child of the burst the button travels with it, but PlaceBurst does not change its
        // size of 128.
        slots[i].button = Place(static_cast<GCtrl*>(pkBurst), pkButton, "Item", 11, 11, 128, 128);
        // Each slot has a bitmap of its own, without a texture until SetItemList gives it the
        // item's icon.
        slots[i].picture.Adopt(new GBitmapD3D9(nullptr));
        KvUI_BitmapFontCtrl* pkText = new KvUI_BitmapFontCtrl(0);
        pkText->SetColor(COUNT_COLOR);
        slots[i].countText = Place(static_cast<GCtrl*>(pkButton), pkText, "Count", 0, 110, 128, 18);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Burst numbers count from 1 and the array from 0. A number outside the range leaves the present
// picture in place.
void RvUI_Window_AssortResult::ShowBurstFrame(int iSlot, int iNumber)
{
    if (iNumber >= 1 && iNumber <= BURST_FRAMES) {
        GImageCtrl* pkBurst = slots[iSlot].burst;
        if (!pkBurst)
            return;
        KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPalette(burstPictures[iNumber - 1].c_str());
        pkBurst->SetBitmap(pkBitmap);
    }
}

// Turns a centre into the corner that SetPlacement takes, so a burst grows evenly to all sides:
// centre 400, 300 with size 150 gives 325, 225.
void RvUI_Window_AssortResult::PlaceBurst(int iSlot, float fCentreX, float fCentreY, int iSize)
{
    if (GImageCtrl* pkBurst = slots[iSlot].burst)
        pkBurst->SetPlacement(kGPlaceKeepZOrder, static_cast<int>(fCentreX) - iSize / 2,
                              static_cast<int>(fCentreY) - iSize / 2, iSize, iSize);
}

void RvUI_Window_AssortResult::SetBox(int32_t iKind, int32_t iCount)
{
    // A count outside the range is logged and then clamped, not refused. At least 1 has to remain,
    // because the tables are read at itemCount - 1 and Animate reads fades at the same index.
    if (iCount < 1 || iCount > SLOTS)
        WriteInterfaceErrorLog("SetBox Error!", RESULT_SOURCE_FILE, __LINE__);
    boxKind = iKind == 1 ? 1 : 0;
    itemCount = std::clamp(iCount, 1, SLOTS);
    ResultSetPicture(closedPicture, boxPictures[boxKind][0]);
    // Pictures 1 to 6 go with the number of items, so three items show the picture with number 03.
    // The limit of 6 keeps the index away from 7, the open box.
    ResultSetPicture(countPicture, boxPictures[boxKind][std::min(itemCount, 6)]);
    ResultSetPicture(openPicture, boxPictures[boxKind][7]);
    for (int i = 0; i < itemCount; ++i) {
        const GPoint kStart = StartPosition(itemCount, i);
        if (slots[i].burst)
            slots[i].burst->SetPlacement(kGPlaceKeepZOrder, kStart.x, kStart.y, BURST_SIZE, BURST_SIZE);
    }
}

void RvUI_Window_AssortResult::SetItemList(std::vector<RvAssortResultItem> kItems)
{
    // The list is cut because its index is also the slot index below. Its length does not set
    // itemCount; how many bursts appear is up to SetBox.
    if (kItems.size() > SLOTS) {
        WriteInterfaceErrorLog("SetItemList Error!", RESULT_SOURCE_FILE, __LINE__);
        kItems.resize(SLOTS);
    }
    items = std::move(kItems);
    for (size_t i = 0; i < items.size(); ++i) {
        RvAssortResultItem& kItem = items[i];
        Slot& kSlot = slots[i];
        // Forces an end into the fixed array, so that the conversion below cannot read past it
        // when the text fills it completely.
        kItem.description[sizeof(kItem.description) - 1] = '\0';
        if (kSlot.picture && kSlot.button) {
            kSlot.picture->SetTexture(KvUI_GFCManager::GetShopImage(kItem.iconId));
            kSlot.button->SetImageWithOffset(kSlot.picture, 0, 0);
        }
        if (kSlot.button)
            kSlot.button->SetText(KvUI_Utf8ToBoundedText(kItem.description, RESULT_TEXT_UNITS).GetBuffer());
        if (kSlot.countText) {
            char acCount[32] = {};
            // A count below 2 leaves the text empty, which also removes a number from an earlier
            // list; 2 gives "x 2".
            if (kItem.count >= 2)
                std::snprintf(acCount, sizeof(acCount), "x %d", kItem.count);
            kSlot.countText->SetText(GString::FromUtf8(acCount).GetBuffer());
        }
    }
}

void RvUI_Window_AssortResult::ResetLook()
{
    ResultAlpha(closedPicture, 0.0f);
    ResultAlpha(countPicture, 255.0f);
    ResultAlpha(openPicture, 0.0f);
    for (int i = 0; i < SLOTS; ++i) {
        Slot& kSlot = slots[i];
        ShowBurstFrame(i, 1);
        if (kSlot.burst) {
            // Just the size is reset. The position stays, so the start given by SetBox holds
            // whether SetBox runs before or after this.
            kSlot.burst->SetPlacement(kGPlaceKeepZOrder, kSlot.burst->GetRect().left, kSlot.burst->GetRect().top,
                                      BURST_SIZE, BURST_SIZE);
            ResultAlpha(kSlot.burst, 0.0f);
            // The item buttons sit in the bursts; GFC_CF_HITTEST_NOHIT keeps the mouse off them
            // until SettleBursts clears the bits.
            kSlot.burst->SetCtrlFlags((kSlot.burst->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                                      kSlot.burst->GetFlagWord2());
        }
        ResultAlpha(kSlot.button, 0.0f);
        if (kSlot.countText)
            kSlot.countText->SetColor(COUNT_COLOR & 0x00FFFFFFu);
    }
    itemsStarted = 0;
}

bool RvUI_Window_AssortResult::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    state = STATE_WAITING;
    // The wait of 1000 ms before the box opens counts from here.
    startTime = timeGetTime();
    ResetLook();
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_AssortResult::Close(const WindowStateParam* pkParam)
{
    // Takes the text off the buttons and closes their popups, so that no item description stays
    // behind when the window goes.
    for (Slot& kSlot : slots)
        if (kSlot.button) {
            kSlot.button->SetText(u"");
            KvUI_GFCManager::ClosePopupOf(kSlot.button);
        }
    return KvUI_WindowCtrl::Close(pkParam);
}

void RvUI_Window_AssortResult::SettleBursts()
{
    for (Slot& kSlot : slots)
        if (kSlot.burst)
            kSlot.burst->SetCtrlFlags(kSlot.burst->GetFlagWord1() & ~GFC_CF_HITTEST, kSlot.burst->GetFlagWord2());
}

// Sets the look that STATE_ITEMS ends with: each burst on the last point of its curve, at double
// size, with burst picture 21 and an opaque item. startTime is renewed because STATE_SETTLED still
// waits 500 ms from it.
void RvUI_Window_AssortResult::ShowFinal()
{
    ResultAlpha(closedPicture, 0.0f);
    ResultAlpha(countPicture, 0.0f);
    ResultAlpha(openPicture, 255.0f);
    for (int i = 0; i < itemCount; ++i) {
        const GPoint kEnd = EndPosition(itemCount, i);
        PlaceBurst(i, static_cast<float>(kEnd.x), static_cast<float>(kEnd.y), 2 * BURST_SIZE);
        ResultAlpha(slots[i].burst, 255.0f);
        ShowBurstFrame(i, 21);
        ResultAlpha(slots[i].button, 255.0f);
        if (slots[i].countText)
            slots[i].countText->SetColor(COUNT_COLOR);
    }
    state = STATE_SETTLED;
    SettleBursts();
    startTime = timeGetTime();
}

void RvUI_Window_AssortResult::Animate(float fNow)
{
    const float dt = lastTime < 0.0f || fNow < lastTime ? 0.0f : fNow - lastTime;
    lastTime = fNow;
    // The waits below subtract unsigned milliseconds, which stays right when the counter wraps:
    // from 0xFFFFFF00 to 0x00000300 the difference is 1024.
    const uint32_t uiNow = timeGetTime();
    switch (state) {
    case STATE_WAITING:
        if (uiNow - startTime >= 1000u) {
            state = STATE_OPENING;
            fades[0] = 255.0f;
            for (int i = 0; i < itemCount; ++i)
                if (slots[i].burst)
                    slots[i].burst->Show(true);
        }
        break;
    case STATE_OPENING: {
        // In this state fades[0] serves the whole box, from 255 down to 0 in half a time unit.
        // After 0.1 the count picture is at 204, and the open picture and the bursts are at 51.
        fades[0] = std::max(0.0f, fades[0] - 510.0f * dt);
        ResultAlpha(countPicture, fades[0]);
        ResultAlpha(openPicture, 255.0f - fades[0]);
        for (int i = 0; i < itemCount; ++i)
            ResultAlpha(slots[i].burst, 255.0f - fades[0]);
        if (fades[0] <= 0.0f) {
            state = STATE_ITEMS;
            // From here on each slot uses its own values, so fades[0] has to be cleared of its
            // earlier use. A zoom of 1 is the plain burst size.
            for (int i = 0; i < SLOTS; ++i) {
                fades[i] = 0.0f;
                zooms[i] = 1.0f;
                travels[i] = 0.0f;
                bursts[i] = 0.0f;
            }
            startTime = uiNow;
        }
        break;
    }
    case STATE_ITEMS:
        // Starts at most one more item per call, each 200 ms after the one before; the first waits
        // 200 ms as well. With three items the last starts after about 600 ms.
        if (uiNow - startTime >= 200u && itemsStarted < itemCount) {
            ++itemsStarted;
            startTime = uiNow;
        }
        for (int i = 0; i < itemsStarted; ++i) {
            zooms[i] = std::min(2.0f, zooms[i] + dt);
            travels[i] = std::min(1.0f, travels[i] + dt);
            const ResultCurve& kCurve = ResultCurveOf(itemCount, i);
            PlaceBurst(i, EvaluateCubicBezier(travels[i], kCurve.x[0], kCurve.x[1], kCurve.x[2], kCurve.x[3]),
                       EvaluateCubicBezier(travels[i], kCurve.y[0], kCurve.y[1], kCurve.y[2], kCurve.y[3]),
                       static_cast<int>(BURST_SIZE * zooms[i]));
            // Twenty pictures per time unit, in step with zoom and travel: 7.4 shows burst 8, and
            // the limit of 20 ends on burst 21, as in ShowFinal.
            bursts[i] = std::min(20.0f, bursts[i] + 20.0f * dt);
            ShowBurstFrame(i, static_cast<int>(bursts[i]) + 1);
            // The item begins to appear in the call in which its burst reaches double size, and
            // needs half a time unit to become opaque.
            if (zooms[i] >= 2.0f) {
                fades[i] = std::min(255.0f, fades[i] + 510.0f * dt);
                ResultAlpha(slots[i].button, fades[i]);
                ResultCountAlpha(slots[i].countText, fades[i]);
            }
        }
        // Looking at the last item is enough: it started last and all items advance by the same
        // dt, so the earlier ones are opaque by then.
        if (itemsStarted == itemCount && fades[itemCount - 1] >= 255.0f) {
            state = STATE_SETTLED;
            SettleBursts();
            startTime = uiNow;
        }
        break;
    case STATE_SETTLED:
        // Holds the finished layout for half a second before STATE_FINISHED, after which Animate
        // changes nothing more.
        if (uiNow - startTime >= 500u)
            state = STATE_FINISHED;
        break;
    default:
        break;
    }
}
