/*
 * Shows a zone's map picture in a scrollable, zoomable canvas with pins, party marks, markers, a
 * flag and numbered grid labels. BuildContents creates the controls once, hidden where they have
 * no data yet; the setters then fill and place them. Positions pass from world units to picture
 * pixels and then through the zoom. Most geometry goes through SetZoom, which sizes things,
 * LayoutFrameParts, which sets the scroll ranges, and UpdateScroll, which moves things by the
 * scroll values. Animate runs the sweep and the flag's colour pulse, and HandleMessage turns
 * button, scroll and click messages into these calls.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Map.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/TestDataPath.h"

#include <gfc/GInputNames.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Map, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Map);

using rvui_dialog::Place;

namespace {

constexpr uint32_t MAP_ZOOM_BUTTON_HOVER = 0x33FF6600u;

// A missing control or bitmap gives 0 x 0, so callers can test the width instead of two pointers.
GSize BitmapSizeOf(const GImageCtrl* pkImage)
{
    const GBitmap* pkBitmap = pkImage ? pkImage->GetBitmap() : nullptr;
    return pkBitmap ? GSize{pkBitmap->GetWidth(), pkBitmap->GetHeight()} : GSize{0, 0};
}

// Changes the position only; the zero size is ignored because of the keep-size flag. A null
// control is passed over, so callers need not check that a part has been built.
void MoveMapPart(GCtrl* pkControl, int iX, int iY)
{
    if (pkControl)
        pkControl->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, iX, iY, 0, 0);
}

void PlaceMapPart(GCtrl* pkControl, int iX, int iY, int iWidth, int iHeight)
{
    if (pkControl)
        pkControl->SetPlacement(kGPlaceKeepZOrder, iX, iY, iWidth, iHeight);
}

// Calls Show only when the state really changes, as this runs for the markers and labels at every
// scroll step.
void ShowMapPart(GCtrl* pkControl, bool bShow)
{
    if (pkControl && pkControl->IsVisible() != bShow)
        pkControl->Show(bShow);
}

// An image child at its bitmap's size, hidden.
GImageCtrl* AddHiddenImage(GCtrl* pkParent, int32_t iImageId, const char* pcName)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImageId, 0);
    const GSize kSize = BitmapSizeOf(pkImage);
    Place(pkParent, pkImage, pcName, 0, 0, kSize.width, kSize.height);
    pkImage->Show(false);
    return pkImage;
}

// Pads to two places, so 7 gives "07". The characters are plain ASCII, which makes the widening to
// 16 bits a simple copy.
std::u16string TwoDigits(int iValue)
{
    char acText[16];
    snprintf(acText, sizeof(acText), "%02d", iValue);
    return std::u16string(acText, acText + strlen(acText));
}

// Links two messages to the window: one for grip moves and one for moves made through the
// interface. HandleMessage needs them apart because only the second ends following. The range is 0
// to 0 until LayoutFrameParts sets it.
GScrollCtrl* MakeMapScroll(GCtrl* pkWindow, bool bHorizontal, uint16_t usGrip, uint16_t usUserGrip)
{
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style,
                                            bHorizontal ? GFC_CF_SCROLL_HORIZONTAL : 0);
    pkScroll->SetName(bHorizontal ? "HorizontalScroll" : "VerticalScroll");
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, pkWindow, usGrip, 0);
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnUIGripPos, pkWindow, usUserGrip, 0);
    return pkScroll;
}

// A 12 x 12 mark cannot hold a name: its caption keeps the name undrawn, and the name is the mark's balloon help.
void HideCaption(KvUI_ImgButtonCtrl* pkMark)
{
    if (GLabelCtrl* pkCaption = pkMark ? pkMark->GetCaption() : nullptr)
        pkCaption->Show(false);
}

// The name is read back from the caption, so the balloon help shows the text just as the caption
// holds it. A null buffer becomes an empty text.
void SetMarkName(KvUI_ImgButtonCtrl* pkMark, const char* pcName)
{
    pkMark->SetTextUtf8(pcName, 0);
    if (GLabelCtrl* pkCaption = pkMark->GetCaption())
        pkMark->SetBalloonHelpText(pkCaption->GetText().GetBuffer() ? pkCaption->GetText().GetBuffer() : u"");
}

} // namespace

RvUI_Window_Map::RvUI_Window_Map() : KvUI_WindowCtrl({.resizable = 1, .titleBar = 1})
{
    SetName("Map");
    // The first sweep has to wait a full SWEEP_WAIT_MS from here.
    sweepWaitStart = timeGetTime();
}

RvUI_Window_Map::RvUI_Window_Map(const RvUI_Window_Map& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), canvas(kOther.canvas), mapImage(kOther.mapImage),
      ownPin(kOther.ownPin), facingArrow(kOther.facingArrow), targetMarker(kOther.targetMarker),
      flagMarker(kOther.flagMarker), sweep(kOther.sweep), centreButton(kOther.centreButton),
      titleLabel(kOther.titleLabel), verticalScroll(kOther.verticalScroll), horizontalScroll(kOther.horizontalScroll),
      mapKind(kOther.mapKind), zoneId(kOther.zoneId), partyMarkCount(kOther.partyMarkCount),
      sweepWaitStart(kOther.sweepWaitStart), sweepRunning(kOther.sweepRunning), following(kOther.following),
      lastFrameTime(kOther.lastFrameTime), pulseDirection(kOther.pulseDirection), pulseValue(kOther.pulseValue),
      zoom(kOther.zoom)
{
    for (int i = 0; i < GRID_CELLS; ++i) {
        rowLabels[i] = kOther.rowLabels[i];
        columnLabels[i] = kOther.columnLabels[i];
    }
    for (int i = 0; i < PARTY_MARKS; ++i)
        partyMarks[i] = kOther.partyMarks[i];
    for (int i = 0; i < PRIMARY_MARKERS; ++i)
        primaryMarkers[i] = kOther.primaryMarkers[i];
    for (int i = 0; i < SECONDARY_MARKERS; ++i)
        secondaryMarkers[i] = kOther.secondaryMarkers[i];
    zoomButtons[0] = kOther.zoomButtons[0];
    zoomButtons[1] = kOther.zoomButtons[1];
}

RvUI_Window_Map::~RvUI_Window_Map()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // The window was registered in BuildContents; without the removal the manager would go on
    // calling Animate on a destroyed object.
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        pkAnimations->RemoveAnimation(this);
}

// Parents come before children: the canvas first, then the map image on it, then the pins on the
// map image. The closing calls need all of the parts: SetZoom works out sizes and offsets, and
// LayoutFrameParts the scroll ranges and the button places.
void RvUI_Window_Map::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, MIN_WIDTH, MIN_HEIGHT);
    SetBackgroundType(5, true);
    SetBackgroundColor(BACKGROUND);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }

    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 0);
    pkLayout->AddLayout(pkTitleRow);
    pkTitleRow->AddSpacer(0, 0); // stretches
    AddMinimizeButtonToLayout(pkTitleRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MINIMIZE), 0);
    pkTitleRow->AddSpacer(3, 3);
    AddMaximizeButtonToLayout(pkTitleRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MAXIMIZE), 0);
    pkTitleRow->AddSpacer(3, 3);
    AddCloseButtonToLayout(pkTitleRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
    pkTitleRow->AddSpacer(3, 3);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    GLabelCtrl* pkTitle = new GLabelCtrl();
    rvui_dialog::SetThemeStyle(pkTitle, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    pkTitle->Init(u"", 0);
    // The title lies over the title row's buttons: it must not take their clicks.
    pkTitle->SetCtrlFlags((pkTitle->GetFlagWord1() & ~GFC_CF_HITTEST) | GFC_CF_HITTEST_NOHIT, pkTitle->GetFlagWord2());
    // As high as the title row: centred in 20 rows, the name ran onto the map view's top border.
    titleLabel = Place(static_cast<GCtrl*>(this), pkTitle, "Title", 10, 0, 260, 14);

    KvUI_Held<GImageCtrl> pkCanvas =
        rvui_dialog::MakePaletteImage(IMAGE_CANVAS, GFC_CF_IMAGE_HTILE | GFC_CF_IMAGE_VTILE);
    pkCanvas->SetName("Canvas");
    canvas = pkCanvas;
    pkCanvas->SetPlacement(kGPlaceKeepZOrder, 0, 0, CANVAS, CANVAS);
    verticalScroll.Adopt(MakeMapScroll(this, false, MID_MAP_SCROLL_V, MID_MAP_UISCROLL_V));
    horizontalScroll.Adopt(MakeMapScroll(this, true, MID_MAP_SCROLL_H, MID_MAP_UISCROLL_H));
    // The column holds the canvas with the vertical bar beside it, and below them the horizontal
    // bar with an 11 x 11 corner picture filling the square where the two bars meet.
    KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(0, 0x44);
    pkLayout->AddLayout(pkColumn, kGLayoutItemStretch);
    KvUI_Held<GHBoxLayout> pkMapRow = new GHBoxLayout(0, 4);
    pkColumn->AddLayout(pkMapRow, kGLayoutItemStretch);
    AddCtrlToLayout(pkMapRow, pkCanvas, 0, 0, kGLayoutItemStretch, -1);
    AddCtrlToLayout(pkMapRow, verticalScroll, 11, 0, 0, -1);
    KvUI_Held<GHBoxLayout> pkScrollRow = new GHBoxLayout(0, 4);
    pkColumn->AddLayout(pkScrollRow);
    AddCtrlToLayout(pkScrollRow, horizontalScroll, 0, 11, kGLayoutItemStretch, -1);
    KvUI_Held<GImageCtrl> pkCorner = rvui_dialog::MakePaletteImage(IMAGE_CORNER, 0);
    pkCorner->SetName("Corner");
    AddCtrlToLayout(pkScrollRow, pkCorner, 11, 11, 0, -1);

    GImageCtrl* pkSweep = rvui_dialog::MakePaletteImage(IMAGE_SWEEP, 0);
    const GSize kSweep = BitmapSizeOf(pkSweep);
    sweep = Place(static_cast<GCtrl*>(canvas), pkSweep, "Sweep", 0, CANVAS, kSweep.width, kSweep.height);
    sweep->Show(false);
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        pkAnimations->AddAnimation(this);
    // Has no size or bitmap yet; SetMapImage supplies both.
    GImageCtrl* pkMapImage = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, GFC_CF_IMAGE_SCALE);
    mapImage = Place(static_cast<GCtrl*>(canvas), pkMapImage, "MapImage", 0, 0, 0, 0);
    mapImage->AddMessageLink(GFC_Input_Mouse_Message_OnDown, static_cast<GCtrl*>(this), MID_MAP_CLICK,
                             kGLinkPassParameters);

    // The labels are children of the canvas, not of the map image, so they stay at its edges while
    // the map moves beneath. UpdateScroll changes their numbers instead.
    for (int i = 0; i < GRID_CELLS; ++i) {
        for (int iAxis = 0; iAxis < 2; ++iAxis) {
            KvUI_BitmapFontCtrl* pkLabel = new KvUI_BitmapFontCtrl(11, 16, 7);
            pkLabel->SetText(TwoDigits(i + 1).c_str());
            pkLabel->SetColor(LABEL_COLOR);
            const bool bRow = iAxis == 0;
            const std::string kName = (bRow ? "Row" : "Column") + std::to_string(i + 1);
            Place(static_cast<GCtrl*>(canvas), pkLabel, kName.c_str(), bRow ? 2 : 8 + CELL * i,
                  bRow ? 12 + CELL * i : 2, 16, 7);
            (bRow ? rowLabels[i] : columnLabels[i]) = pkLabel;
        }
    }

    // The pin, arrow, target, party marks and flag are children of the map image: scrolling moves
    // them along with it, and their coordinates are relative to its top left corner.
    ownPin = AddHiddenImage(mapImage, IMAGE_PIN, "OwnPin");
    facingArrow = AddHiddenImage(mapImage, IMAGE_ARROW, "FacingArrow");
    targetMarker = AddHiddenImage(mapImage, IMAGE_TARGET, "Target");
    for (int i = 0; i < PARTY_MARKS; ++i) {
        KvUI_ImgButtonCtrl* pkMark =
            new KvUI_ImgButtonCtrl(this, MARKER_SIZE, MARKER_SIZE, true, true, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
        rvui_dialog::SetPaletteImage(pkMark, IMAGE_PARTY);
        partyMarks[i] = Place(static_cast<GCtrl*>(mapImage), pkMark, ("Party" + std::to_string(i)).c_str(), 0, 0,
                              MARKER_SIZE, MARKER_SIZE);
        HideCaption(pkMark);
        pkMark->Show(false);
    }
    flagMarker = AddHiddenImage(mapImage, IMAGE_FLAG, "Flag");
    flagMarker->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    flagMarker->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
    // Only the starting colour: Animate overwrites it while the flag is visible.
    flagMarker->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, FLAG_TINT);
    // One loop builds both marker sets, the secondary ones at i - PRIMARY_MARKERS. They are
    // children of the canvas, so UpdateScroll has to move each of them itself.
    for (int i = 0; i < PRIMARY_MARKERS + SECONDARY_MARKERS; ++i) {
        const bool bPrimary = i < PRIMARY_MARKERS;
        KvUI_ImgButtonCtrl* pkMarker = new KvUI_ImgButtonCtrl(this, MARKER_SIZE, MARKER_SIZE);
        rvui_dialog::SetPaletteImage(pkMarker, bPrimary ? IMAGE_PRIMARY_BASE + 1 : IMAGE_SECONDARY_BASE + 1);
        if (bPrimary)
            pkMarker->SetImageFlags(0x10);
        const std::string kName =
            bPrimary ? "Marker" + std::to_string(i) : "Second" + std::to_string(i - PRIMARY_MARKERS);
        Place(static_cast<GCtrl*>(canvas), pkMarker, kName.c_str(), 0, 0, MARKER_SIZE, MARKER_SIZE);
        HideCaption(pkMarker);
        pkMarker->Show(false);
        (bPrimary ? primaryMarkers[i] : secondaryMarkers[i - PRIMARY_MARKERS]) = pkMarker;
    }

    KvUI_ButtonCtrl* pkCentre = new KvUI_ButtonCtrl(72, 16);
    pkCentre->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_CENTRE));
    pkCentre->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, 0));
    centreButton = Place(static_cast<GCtrl*>(this), pkCentre, "Centre", 25, GetHeight() - 30, 72, 16);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);
    // Comes after the centre button exists, so that the button starts out disabled along with the
    // mode.
    SetFollowing(true);

    const int32_t aiTexts[2] = {TEXT_ZOOM_IN, TEXT_ZOOM_OUT};
    const int aiX[2] = {73, 25};
    for (int i = 0; i < 2; ++i) {
        KvUI_ImgButtonCtrl* pkZoom =
            new KvUI_ImgButtonCtrl(this, 24, 16, true, true, 0x6300253Cu, MAP_ZOOM_BUTTON_HOVER);
        // Message value 1 stands for zoom in and 2 for zoom out; HandleMessage relies on these
        // numbers, with 0 as the centring request.
        pkZoom->SetMessageParams(i + 1, 0);
        pkZoom->SetTextUtf8(KvUI_GFCManager::GetGFCMessageTextUtf8(aiTexts[i]), 0xF);
        // The height 199 is provisional; LayoutFrameParts moves both buttons to their distance
        // from the bottom edge.
        zoomButtons[i] = Place(static_cast<GCtrl*>(this), pkZoom, i == 0 ? "ZoomIn" : "ZoomOut", aiX[i], 199, 24, 16);
    }

    KvUI_WindowCtrl::BuildContents(iArgument);
    SetZoom(zoom);
    LayoutFrameParts(GetWidth(), GetHeight());
}

// While the map follows the own position there is nothing to centre, so the centre button is
// disabled; it comes back once following ends. The other flag bits are kept.
void RvUI_Window_Map::SetFollowing(bool bFollowing)
{
    following = bFollowing ? 1 : 0;
    if (!centreButton)
        return;
    const uint32_t uiFlags = bFollowing ? (centreButton->GetFlagWord1() | GFC_CF_DISABLED)
                                        : (centreButton->GetFlagWord1() & ~static_cast<uint32_t>(GFC_CF_DISABLED));
    centreButton->SetCtrlFlags(uiFlags, centreButton->GetFlagWord2());
}

// Kinds 0 to 3 put the zone id into the name: zone 12 with kind 1 gives
// "Interface/tga/MIT_12a.dds". Kinds 4 and 5 are fixed pictures and ignore the zone. Any other
// kind gives an empty string, which SetMapImage treats as having no picture.
std::string RvUI_Window_Map::MapImagePath(int32_t iZoneId, int32_t iMapKind)
{
    static const char* const apcFormats[4] = {"Interface/tga/MIF_%da.dds", "Interface/tga/MIT_%da.dds",
                                              "Interface/tga/MIO_%da.dds", "Interface/tga/MIM_%da.dds"};
    // Large enough for the longest case: 18 characters in front, up to 11 for the number and 5
    // behind make 34.
    char acPath[64];
    if (iMapKind >= 0 && iMapKind <= 3)
        snprintf(acPath, sizeof(acPath), apcFormats[iMapKind], iZoneId);
    else if (iMapKind == 4)
        snprintf(acPath, sizeof(acPath), "Interface/tga/MIF_00000a.dds");
    else if (iMapKind == 5)
        snprintf(acPath, sizeof(acPath), "Interface/tga/MIF_00001a.dds");
    else
        return std::string();
    return acPath;
}

// Picture pixels per world unit at zoom 1: 100 units are 50 pixels for kind 0 and 200 for kinds 1
// to 3. Zero means the kind has no scale, and callers test for it before they place anything.
float RvUI_Window_Map::MapScale(int32_t iMapKind)
{
    if (iMapKind == 0)
        return 0.5f;
    if (iMapKind >= 1 && iMapKind <= 3)
        return 2.0f;
    return 0.0f;
}

// Rounds an angle in degrees to the nearest of 24 steps of 15: 50 lies between 37.5 and 52.5 and
// gives 3, while 355 wraps round to 0. Angles outside 0 to 360 also give 0. The step is added to
// IMAGE_ARROW to choose the arrow picture.
int32_t RvUI_Window_Map::FacingStep(float fFacing)
{
    if ((fFacing >= 0.0f && fFacing < 7.5f) || (fFacing >= 352.5f && fFacing < 360.0f))
        return 0;
    for (int32_t k = 1; k <= 23; ++k)
        if (15.0f * k - 7.5f <= fFacing && fFacing < 15.0f * (k + 1) - 7.5f)
            return k;
    return 0;
}

// The bitmap's own size, independent of the zoom; the control's rectangle holds the zoomed size.
GSize RvUI_Window_Map::MapImageSize() const
{
    return BitmapSizeOf(mapImage);
}

// Sets the title first, so the name changes even when the picture cannot be loaded. With a
// picture, it sizes and centres the image, sets the scroll bars and runs the zoom and layout again
// for the new size.
void RvUI_Window_Map::SetMapImage(int32_t iZoneId, const char* pcZoneName, int32_t iMapKind)
{
    zoneId = iZoneId;
    mapKind = iMapKind;
    if (titleLabel) {
        const GString kName = KvUI_Utf8ToBoundedText(pcZoneName ? pcZoneName : "", 768);
        titleLabel->SetText(kName.GetBuffer() ? kName.GetBuffer() : u"");
    }
    if (!mapImage)
        return;
    const std::string kRelative = MapImagePath(iZoneId, iMapKind);
    KvUI_Held<GBitmap> pkBitmap = nullptr;
    if (!kRelative.empty()) {
        const GString kPath = GString::FromUtf8(MakeTestDataPath(kRelative.c_str()));
        pkBitmap = KvUI_GFCManager::GetImageFromPalette(kPath.GetBuffer());
    }
    // Also done with a null bitmap, so a failed load takes the previous zone's picture away.
    mapImage->SetBitmap(pkBitmap);
    if (!pkBitmap) {
        WriteInterfaceErrorLog("SetMapImage Error!", "RvUI_Window_Map", __LINE__);
        return;
    }
    imageOffset[0] = (CANVAS - pkBitmap->GetWidth()) / 2;
    imageOffset[1] = (CANVAS - pkBitmap->GetHeight()) / 2;
    PlaceMapPart(mapImage, imageOffset[0], imageOffset[1], pkBitmap->GetWidth(), pkBitmap->GetHeight());
    // LayoutFrameParts at the end cuts these values down to the range that fits the window.
    if (verticalScroll)
        verticalScroll->SetValue(15);
    if (horizontalScroll)
        horizontalScroll->SetValue(15);
    SetZoom(zoom);
    LayoutFrameParts(GetWidth(), GetHeight());
}

void RvUI_Window_Map::SetZoom(float fZoom)
{
    zoom = fZoom;
    if (!canvas || !mapImage)
        return;
    const int iCanvas = static_cast<int>(CANVAS * zoom);
    // The grid's cells stay tiled at their picture's size: the kit's image renderer tiles only pictures
    // without a size of their own.
    const GSize kImage = MapImageSize();
    const int iImageWidth = static_cast<int>(kImage.width * zoom);
    const int iImageHeight = static_cast<int>(kImage.height * zoom);
    PlaceMapPart(mapImage, mapImage->GetRect().left, mapImage->GetRect().top, iImageWidth, iImageHeight);
    // Sizes start from the bitmap each time, not from the present rectangle, so rounding does not
    // add up over repeated zooming. The positions kept here are corrected by UpdateScroll below.
    for (KvUI_ImgButtonCtrl* pkMarker : primaryMarkers) {
        const GSize kSize = BitmapSizeOf(pkMarker);
        if (pkMarker && kSize.width > 0)
            PlaceMapPart(pkMarker, pkMarker->GetRect().left, pkMarker->GetRect().top,
                         static_cast<int>(kSize.width * zoom), static_cast<int>(kSize.height * zoom));
    }
    for (KvUI_ImgButtonCtrl* pkMarker : secondaryMarkers) {
        const GSize kSize = BitmapSizeOf(pkMarker);
        if (pkMarker && kSize.width > 0)
            PlaceMapPart(pkMarker, pkMarker->GetRect().left, pkMarker->GetRect().top,
                         static_cast<int>(kSize.width * zoom), static_cast<int>(kSize.height * zoom));
    }
    // Half of what the zoomed canvas leaves over centres the picture; UpdateScroll subtracts the
    // scrolled distance from this offset.
    imageOffset[0] = (iCanvas - iImageWidth) / 2;
    imageOffset[1] = (iCanvas - iImageHeight) / 2;
    MoveMapPart(mapImage, imageOffset[0], imageOffset[1]);
    UpdateScroll();
}

// A part is shown only when it is listed and its whole rectangle fits in the canvas. In a canvas
// 300 wide, a right edge of 299 is shown and 300 is hidden, so marks vanish at the border and are
// not cut.
void RvUI_Window_Map::ShowInView(GCtrl* pkControl, bool bListed) const
{
    if (!pkControl || !canvas)
        return;
    const GRect& kRect = pkControl->GetRect();
    const bool bInside =
        kRect.left >= 0 && kRect.top >= 0 && kRect.right < canvas->GetWidth() && kRect.bottom < canvas->GetHeight();
    ShowMapPart(pkControl, bListed && bInside);
}

// Scroll values count grid cells, so one step moves the map by CELL * zoom pixels. The map image
// is moved from imageOffset and the markers from their stored positions, which are canvas pixels
// at zoom 1. Nothing is moved relative to its last place, so calling this repeatedly does no harm.
void RvUI_Window_Map::UpdateScroll()
{
    const int32_t h = horizontalScroll ? horizontalScroll->GetValue() : 0;
    const int32_t v = verticalScroll ? verticalScroll->GetValue() : 0;
    MoveMapPart(mapImage, static_cast<int>(imageOffset[0] - CELL * h * zoom),
                static_cast<int>(imageOffset[1] - CELL * v * zoom));
    for (int i = 0; i < PRIMARY_MARKERS; ++i) {
        // The scroll is taken off before the zoom is applied: with h at 2 and zoom 2, a marker
        // stored at 2 * CELL + 50 lands at 100.
        MoveMapPart(primaryMarkers[i], static_cast<int>((primaryPositions[i][0] - CELL * h) * zoom),
                    static_cast<int>((primaryPositions[i][1] - CELL * v) * zoom));
        ShowInView(primaryMarkers[i], primaryListed[i]);
    }
    for (int i = 0; i < SECONDARY_MARKERS; ++i) {
        MoveMapPart(secondaryMarkers[i], static_cast<int>((secondaryPositions[i][0] - CELL * h) * zoom),
                    static_cast<int>((secondaryPositions[i][1] - CELL * v) * zoom));
        ShowInView(secondaryMarkers[i], secondaryListed[i]);
    }
    const int g = static_cast<int>(CELL * zoom);
    // Label i numbers the cell now at place i: with v at 3 the first row reads "04". Places past
    // the last cell get an empty text.
    for (int i = 0; i < GRID_CELLS; ++i) {
        if (KvUI_BitmapFontCtrl* pkRow = rowLabels[i]) {
            pkRow->SetText(v + i >= GRID_CELLS ? u"" : TwoDigits(v + i + 1).c_str());
            // Centres the 7 pixel high text in its cell: with g at 32, row 1 goes to 12 + 32 = 44.
            // Columns do the same with their width of 16, giving 40.
            MoveMapPart(pkRow, pkRow->GetRect().left, (g - 7) / 2 + i * g);
            ShowInView(pkRow, true);
        }
        if (KvUI_BitmapFontCtrl* pkColumn = columnLabels[i]) {
            pkColumn->SetText(h + i >= GRID_CELLS ? u"" : TwoDigits(h + i + 1).c_str());
            MoveMapPart(pkColumn, (g - 16) / 2 + i * g, pkColumn->GetRect().top);
            ShowInView(pkColumn, true);
        }
    }
}

// Only a size within the limits reaches the layout.
void RvUI_Window_Map::HandleResize(int iWidth, int iHeight)
{
    const int iLimitedWidth = std::clamp(iWidth, MIN_WIDTH, MAX_WIDTH);
    const int iLimitedHeight = std::clamp(iHeight, MIN_HEIGHT, MAX_HEIGHT);
    if (iLimitedWidth != iWidth || iLimitedHeight != iHeight) {
        // The resize comes back here with the limited size.
        SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iLimitedWidth, iLimitedHeight);
        // The nested resize has done the layout by now; going on would lay the parts out again for
        // the refused size.
        return;
    }
    LayoutFrameParts(iWidth, iHeight);
}

// Sets how far each bar can scroll, moves the map accordingly and puts the buttons at the bottom
// left. It has to run after every change of window size or zoom, as both decide how many cells
// fit.
void RvUI_Window_Map::LayoutFrameParts(int iWidth, int iHeight)
{
    if (verticalScroll && horizontalScroll) {
        // At least 1, because it is the divisor below.
        const int c = std::max(1, static_cast<int>(CELL * zoom));
        // The number of cells that do not fit: if 10 whole cells are visible, the largest value is
        // GRID_CELLS - 10. When all of them fit it is 0 and the bar cannot move.
        const int32_t iVerticalMax = std::max(0, GRID_CELLS - (iHeight - 31) / c);
        const int32_t iHorizontalMax = std::max(0, GRID_CELLS - (iWidth - 11) / c);
        // The old values are read before the ranges change and written back cut to the new
        // maximum, so the view stays in place where it can.
        const int32_t iVertical = std::min(verticalScroll->GetValue(), iVerticalMax);
        const int32_t iHorizontal = std::min(horizontalScroll->GetValue(), iHorizontalMax);
        verticalScroll->SetRange(GRange{0, iVerticalMax}, verticalScroll->GetPageSize());
        horizontalScroll->SetRange(GRange{0, iHorizontalMax}, horizontalScroll->GetPageSize());
        verticalScroll->SetValue(iVertical);
        horizontalScroll->SetValue(iHorizontal);
        UpdateScroll();
    }
    // Measured from the bottom edge: in a window 400 high, the centre button is at 370 and the
    // zoom buttons at 349.
    PlaceMapPart(centreButton, 25, GetHeight() - 30, 72, 16);
    MoveMapPart(zoomButtons[0], 73, GetHeight() - 51);
    MoveMapPart(zoomButtons[1], 25, GetHeight() - 51);
    KvUI_WindowCtrl::LayoutFrameParts(iWidth, iHeight);
}

// The world's origin lies at the middle of the picture. For a 512 wide picture of kind 0, x = 100
// gives 256 + 50 = 306. The result is for zoom 1, so callers multiply by zoom themselves.
void RvUI_Window_Map::MapPixelOf(float fX, float fY, int32_t& iPixelX, int32_t& iPixelY) const
{
    const float s = MapScale(mapKind);
    const GSize kImage = MapImageSize();
    iPixelX = static_cast<int32_t>(kImage.width / 2 + fX * s);
    iPixelY = static_cast<int32_t>(kImage.height / 2 + fY * s);
}

// Places the pin and the arrow and, while following, scrolls their cell to the middle of the view.
// Only a ucVisible of exactly 1 shows them; otherwise both are hidden and the scroll is left
// alone.
void RvUI_Window_Map::SetOwnPosition(float fX, float fY, uint8_t ucVisible, float fFacing)
{
    if (!ownPin || !facingArrow)
        return;
    const bool bVisible = ucVisible == 1;
    ShowMapPart(ownPin, bVisible);
    ShowMapPart(facingArrow, bVisible);
    if (!bVisible)
        return;
    // For a kind without a scale, ownPixel keeps its last value.
    if (MapScale(mapKind) != 0.0f)
        MapPixelOf(fX, fY, ownPixel[0], ownPixel[1]);
    // The bottom middle of the pin marks the spot: at pixel 306 and zoom 1, a pin 16 wide starts
    // at 298.
    const int iPinX = static_cast<int>(ownPixel[0] * zoom) - ownPin->GetWidth() / 2;
    const int iPinY = static_cast<int>(ownPixel[1] * zoom) - ownPin->GetHeight();
    MoveMapPart(ownPin, iPinX, iPinY);
    rvui_dialog::SetPaletteImage(facingArrow, IMAGE_ARROW + FacingStep(fFacing));
    const GSize kArrow = BitmapSizeOf(facingArrow);
    // The arrow takes the new picture's size first, because the centring below uses its width and
    // height.
    PlaceMapPart(facingArrow, facingArrow->GetRect().left, facingArrow->GetRect().top, kArrow.width, kArrow.height);
    // Centres the arrow on the pin: an arrow 40 wide over a pin 16 wide starts 12 pixels further
    // left.
    MoveMapPart(facingArrow, iPinX - (facingArrow->GetWidth() - ownPin->GetWidth()) / 2,
                iPinY - (facingArrow->GetHeight() - ownPin->GetHeight()) / 2);
    // Once the user has scrolled, following is off and position updates must not pull the view
    // back.
    if (!following || !verticalScroll || !horizontalScroll)
        return;
    int32_t iColumn = 0;
    int32_t iRow = 0;
    WorldToCell(fX, fY, mapKind, iColumn, iRow);
    const int32_t iHorizontalMax = horizontalScroll->GetRange().last;
    const int32_t iVerticalMax = verticalScroll->GetRange().last;
    // GRID_CELLS minus the maximum is the number of visible cells. With 10 visible and the own
    // cell 12, the value is 12 - 5 - 1 = 6, which shows cells 7 to 16. The clamp holds the view at
    // the map's edges.
    horizontalScroll->SetValue(
        std::clamp(iColumn - (GRID_CELLS - iHorizontalMax) / 2 - 1, 0, std::max(0, iHorizontalMax)));
    verticalScroll->SetValue(std::clamp(iRow - (GRID_CELLS - iVerticalMax) / 2 - 1, 0, std::max(0, iVerticalMax)));
    UpdateScroll();
}

// Gives cell numbers that start at 1, as on the labels, counted from the map's left and top; the
// world's origin is in cell GRID_CELLS / 2 + 1.
void RvUI_Window_Map::WorldToCell(float fX, float fY, int32_t iMapKind, int32_t& iColumn, int32_t& iRow)
{
    const float s = MapScale(iMapKind);
    const float afScaled[2] = {fX * s, fY * s};
    int32_t aiCell[2];
    for (int i = 0; i < 2; ++i) {
        float c = afScaled[i] / CELL + GRID_CELLS / 2;
        // The cast cuts towards zero, so both sides are pushed outwards first: 0.5 becomes cell 1
        // and -0.5 becomes -1. Cell 0 therefore does not occur.
        c = c >= 0.0f ? c + 1.0f : c - 1.0f;
        aiCell[i] = static_cast<int32_t>(c);
    }
    iColumn = aiCell[0];
    iRow = aiCell[1];
}

// Centres the marker on the point, where the own pin stands above it. For a kind without a scale
// only the visibility changes.
void RvUI_Window_Map::SetTargetPosition(float fX, float fY, uint8_t ucVisible)
{
    if (!targetMarker)
        return;
    ShowMapPart(targetMarker, ucVisible == 1);
    if (ucVisible != 1 || MapScale(mapKind) == 0.0f)
        return;
    int32_t iX = 0;
    int32_t iY = 0;
    MapPixelOf(fX, fY, iX, iY);
    MoveMapPart(targetMarker, static_cast<int>(iX * zoom) - targetMarker->GetWidth() / 2,
                static_cast<int>(iY * zoom) - targetMarker->GetHeight() / 2);
}

// A -1 in either coordinate hides the flag. The values are used as they are, as pixels of the
// zoomed map image such as WorldToMapPixel returns, so the flag's position has to be passed in
// again after a zoom change.
void RvUI_Window_Map::SetFlagPosition(int32_t iX, int32_t iY)
{
    if (!flagMarker)
        return;
    const bool bShown = iX != -1 && iY != -1;
    ShowMapPart(flagMarker, bShown);
    if (bShown)
        MoveMapPart(flagMarker, iX - flagMarker->GetWidth() / 2, iY - flagMarker->GetHeight() / 2);
}

// Undoes the zoom, moves the origin to the picture's middle and scales to world units: with a 512
// wide picture, kind 0 and zoom 2, pixel 612 gives (306 - 256) * 2 = 100. The zoom is a divisor
// and must not be 0.
void RvUI_Window_Map::MapPixelToWorld(int32_t iPixelX, int32_t iPixelY, float& fWorldX, float& fWorldY) const
{
    const float f = mapKind == 0 ? 2.0f : 0.5f;
    const GSize kImage = MapImageSize();
    fWorldX = (iPixelX / zoom - kImage.width / 2) * f;
    fWorldY = (iPixelY / zoom - kImage.height / 2) * f;
}

// The way back from MapPixelToWorld: x = 100 in the same example gives (256 + 50) * 2 = 612.
// Unlike MapPixelOf, the result already includes the zoom.
void RvUI_Window_Map::WorldToMapPixel(float fWorldX, float fWorldY, int32_t& iPixelX, int32_t& iPixelY) const
{
    const float f = mapKind == 0 ? 2.0f : 0.5f;
    const GSize kImage = MapImageSize();
    iPixelX = static_cast<int32_t>((kImage.width / 2 + fWorldX / f) * zoom);
    iPixelY = static_cast<int32_t>((kImage.height / 2 + fWorldY / f) * zoom);
}

// Uses the list up and leaves it empty. Visibility goes by the count of shown entries, while
// positions and names go by place in the list, so the two agree when the shown entries come first.
// Entries beyond PARTY_MARKS are dropped.
void RvUI_Window_Map::SetPartyMarks(std::list<PartyMark>& kList)
{
    int32_t iShown = 0;
    for (const PartyMark& kEntry : kList)
        iShown += kEntry.ucShown == 1 ? 1 : 0;
    iShown = std::min<int32_t>(iShown, PARTY_MARKS);
    // Visibility is touched only when the count changes; positions and names are refreshed on
    // every call.
    if (iShown != partyMarkCount) {
        partyMarkCount = iShown;
        for (int i = 0; i < PARTY_MARKS; ++i)
            ShowMapPart(partyMarks[i], i < iShown);
    }
    int i = 0;
    for (const PartyMark& kEntry : kList) {
        if (i >= PARTY_MARKS)
            break;
        KvUI_ImgButtonCtrl* pkMark = partyMarks[i];
        if (pkMark && kEntry.ucShown == 1 && MapScale(mapKind) != 0.0f) {
            int32_t iX = 0;
            int32_t iY = 0;
            MapPixelOf(kEntry.fX, kEntry.fY, iX, iY);
            MoveMapPart(pkMark, static_cast<int>(iX * zoom) - pkMark->GetWidth() / 2,
                        static_cast<int>(iY * zoom) - pkMark->GetHeight() / 2);
            SetMarkName(pkMark, kEntry.kName.c_str());
        }
        ++i;
    }
    kList.clear();
}

namespace {

// Shows marker i of the set: its image by kind (kind 0 hides it again), its stored canvas position, its name.
template <class Marker>
void PlaceMapMarker(KvUI_ImgButtonCtrl* pkMarker, int32_t (&aiPosition)[2], bool& bListed, const Marker& kEntry,
                    int32_t iImageBase, int iX, int iY)
{
    if (!pkMarker)
        return;
    // Remembered beyond this call: UpdateScroll passes it to ShowInView, which would otherwise
    // bring unlisted markers back.
    bListed = kEntry.iKind != 0;
    ShowMapPart(pkMarker, bListed);
    if (bListed)
        rvui_dialog::SetPaletteImage(pkMarker, iImageBase + kEntry.iKind);
    const GSize kSize = BitmapSizeOf(pkMarker);
    // Entries count from the canvas centre, and half the picture is taken off to get the top left
    // corner: iX 40 with a picture 12 wide is stored as 34 + CANVAS / 2. Zoom and scroll stay out
    // of the stored value.
    aiPosition[0] = iX - kSize.width / 2 + RvUI_Window_Map::CANVAS / 2;
    aiPosition[1] = iY - kSize.height / 2 + RvUI_Window_Map::CANVAS / 2;
    PlaceMapPart(pkMarker, aiPosition[0], aiPosition[1], kSize.width, kSize.height);
    SetMarkName(pkMarker, kEntry.kName.c_str());
}

} // namespace

// Uses the list up. Every marker is hidden and unlisted first, because a shorter list would leave
// the rest of the old one on the map.
void RvUI_Window_Map::SetPrimaryMarkers(std::list<PrimaryMarker>& kList)
{
    for (KvUI_ImgButtonCtrl* pkMarker : primaryMarkers)
        ShowMapPart(pkMarker, false);
    std::fill(std::begin(primaryListed), std::end(primaryListed), false);
    int i = 0;
    for (const PrimaryMarker& kEntry : kList) {
        if (i >= PRIMARY_MARKERS)
            break;
        PlaceMapMarker(primaryMarkers[i], primaryPositions[i], primaryListed[i], kEntry, IMAGE_PRIMARY_BASE, kEntry.iX,
                       kEntry.iY);
        ++i;
    }
    // The markers were placed at zoom 1 and unscrolled; this brings them to the current zoom and
    // scroll position.
    SetZoom(zoom);
    LayoutFrameParts(GetWidth(), GetHeight());
    kList.clear();
}

// Follows the same steps as SetPrimaryMarkers with its own controls and picture base; the entries'
// float coordinates lose their fractions.
void RvUI_Window_Map::SetSecondaryMarkers(std::list<SecondaryMarker>& kList)
{
    for (KvUI_ImgButtonCtrl* pkMarker : secondaryMarkers)
        ShowMapPart(pkMarker, false);
    std::fill(std::begin(secondaryListed), std::end(secondaryListed), false);
    int i = 0;
    for (const SecondaryMarker& kEntry : kList) {
        if (i >= SECONDARY_MARKERS)
            break;
        PlaceMapMarker(secondaryMarkers[i], secondaryPositions[i], secondaryListed[i], kEntry, IMAGE_SECONDARY_BASE,
                       static_cast<int>(kEntry.fX), static_cast<int>(kEntry.fY));
        ++i;
    }
    SetZoom(zoom);
    LayoutFrameParts(GetWidth(), GetHeight());
    kList.clear();
}

// Puts the sweep back, hidden, at the lower edge of the zoomed canvas. It does not restart the
// waiting time; callers set sweepWaitStart themselves.
void RvUI_Window_Map::ResetSweep()
{
    sweepRunning = 0;
    if (!sweep || !canvas)
        return;
    sweep->Show(false);
    MoveMapPart(sweep, 0, static_cast<int>(CANVAS * zoom));
}

// Moves the picture up 4 pixels per call. It is done once it lies wholly above the canvas: a
// picture 64 high ends when its top falls below -64. Only then does the next wait begin.
void RvUI_Window_Map::StepSweep()
{
    if (!sweep || !canvas)
        return;
    MoveMapPart(sweep, sweep->GetRect().left, sweep->GetRect().top - 4);
    if (sweep->GetRect().top < -sweep->GetHeight()) {
        ResetSweep();
        sweepWaitStart = timeGetTime();
    }
}

void RvUI_Window_Map::Animate(float fNow)
{
    // The sweep is either moving or waiting; once SWEEP_WAIT_MS has passed, it starts again from
    // the lower edge.
    if (sweepRunning) {
        StepSweep();
    } else if (timeGetTime() - sweepWaitStart >= SWEEP_WAIT_MS && sweep && canvas) {
        MoveMapPart(sweep, 0, static_cast<int>(CANVAS * zoom));
        sweep->Show(true);
        sweepRunning = 1;
    }
    if (flagMarker && flagMarker->IsVisible()) {
        // The value changes by 280 per unit of fNow, so a step of 0.1 moves it by 28, up or down
        // according to pulseDirection.
        pulseValue += (fNow - lastFrameTime) * 2.0f * pulseDirection * 140.0f;
        lastFrameTime = fNow;
        // Turns round at either limit. The clamp also catches the large step after the flag was
        // hidden for a while, as lastFrameTime stands still during that time.
        if (pulseValue <= PULSE_LOW || pulseValue >= PULSE_HIGH) {
            pulseDirection = -pulseDirection;
            pulseValue = std::clamp(pulseValue, PULSE_LOW, PULSE_HIGH);
        }
        const uint32_t uiGreen = static_cast<uint32_t>(pulseValue);
        // Only the green byte changes, over full alpha and red. pulseValue has to stay within 0 to
        // 255, or the shift would carry it out of that byte.
        flagMarker->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFFFF0000u | (uiGreen << 8));
        flagMarker->Invalidate();
    }
}

// A restored window starts with the sweep hidden and a full wait ahead, and its parts are laid out
// for the present size.
bool RvUI_Window_Map::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    sweepWaitStart = timeGetTime();
    ResetSweep();
    LayoutFrameParts(GetWidth(), GetHeight());
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

// Handles the window's own messages and then hands each one on to the base class, whether it was
// used here or not.
bool RvUI_Window_Map::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const int64_t iValue = kMessage.param[0];
        if (iValue == 0) {
            // Value 0 turns following back on; the view itself jumps to the own position at the
            // next SetOwnPosition.
            SetFollowing(true);
            SetZoom(zoom);
        } else if (iValue == 1 || iValue == 2) {
            float fZoom = zoom + (iValue == 1 ? 0.2f : -0.2f);
            // Compared with a margin: five steps of 0.2 from 1.0 land a rounding error away from 2.0.
            if (fZoom >= 2.0f - 1e-4f)
                fZoom = 2.0f;
            if (fZoom <= 1.0f + 1e-4f)
                fZoom = 1.0f;
            SetZoom(fZoom);
            // A new zoom changes how many cells fit, so the scroll ranges have to be worked out
            // again.
            LayoutFrameParts(GetWidth(), GetHeight());
        }
    } else if (kMessage.id == MID_MAP_SCROLL_V || kMessage.id == MID_MAP_SCROLL_H) {
        UpdateScroll();
    } else if (kMessage.id == MID_MAP_UISCROLL_V || kMessage.id == MID_MAP_UISCROLL_H) {
        // Scrolling by hand ends following, which also enables the centre button as the way back.
        SetFollowing(false);
        UpdateScroll();
    } else if (kMessage.id == MID_MAP_CLICK) {
        // The link passes the button and the point inside mapImage.
        if (kMessage.param[0] == 0) {
            // Only button 0 counts. The point travels in the event's last two numbers as pixels of
            // the zoomed map image, the form MapPixelToWorld takes.
            const GCD kGCD(KvUI_GFCManager::GetControlHandle(this), 0, CLICK_SUB_ID,
                           static_cast<int32_t>(kMessage.param[2]), static_cast<int32_t>(kMessage.param[3]));
            KvUI_PostStringEvent(kGCD, GString(), false);
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
