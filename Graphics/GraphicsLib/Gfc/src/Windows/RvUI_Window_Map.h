/*
 * Declares a window that keeps its controls in counted references and fixed arrays, and its view
 * as a zoom factor, an image offset and an own position in pixels. The setters bring in the zone,
 * the positions and the marker lists from outside, and marker positions are stored beside the
 * controls that show them. Animate has state of its own for the pulse and the sweep that lasts
 * from call to call. World and map conversions rest on the map kind, which has no usable value
 * until SetMapImage supplies one.
 */
#pragma once
// The field map (window 269): the zone's map image on a 40 x 40 grid of 32-pixel cells with their numbers
// along the edges, the own pin and facing arrow, a target marker, a pulsing flag, party marks and the zone's
// named markers, and a sweep crossing the map every few seconds. Two scroll bars move the view, two buttons
// zoom between 1.0 and 2.0, the centre button follows the own position again; a left click on the map is
// posted with its pixel position. The map task feeds it world positions.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <list>
#include <string>

class RvUI_Window_Map : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Map)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_MAP;
    static constexpr int GRID_CELLS = 40;
    static constexpr int CELL = 32;
    // 40 * 32 gives 1280 pixels a side. At zoom 1.0 a cell index is the canvas pixel divided by
    // 32, so pixel 100 lies in cell 3 and pixel 1279 in the last cell, 39.
    static constexpr int CANVAS = GRID_CELLS * CELL;
    static constexpr int MIN_WIDTH = 270;
    static constexpr int MIN_HEIGHT = 135;
    // Both maxima are written out and not derived: 1291 is CANVAS + 11 and 1311 is CANVAS + 31. A
    // change to GRID_CELLS or CELL does not carry over to them.
    static constexpr int MAX_WIDTH = 1291;
    static constexpr int MAX_HEIGHT = 1311;
    // The three counts size the control arrays below and bound their getters. A list with more
    // entries than its count has no control for the surplus.
    static constexpr int PARTY_MARKS = 16;
    static constexpr int PRIMARY_MARKERS = 16;
    static constexpr int SECONDARY_MARKERS = 8;
    static constexpr int MARKER_SIZE = 12;
    static constexpr int32_t IMAGE_MINIMIZE = 61021;
    static constexpr int32_t IMAGE_CORNER = 62062;
    static constexpr int32_t IMAGE_CANVAS = 62208;
    static constexpr int32_t IMAGE_PIN = 62209;
    static constexpr int32_t IMAGE_TARGET = 62210;
    static constexpr int32_t IMAGE_FLAG = 62211;
    static constexpr int32_t IMAGE_PARTY = 62212;
    // The secondary images begin 14 ids further on, so an offset added to this base stays clear of
    // them only while it is below 14.
    static constexpr int32_t IMAGE_PRIMARY_BASE = 62218;
    static constexpr int32_t IMAGE_SECONDARY_BASE = 62232;
    // There are 24 ids from here up to IMAGE_SWEEP, as many as FacingStep has results. Step 23
    // added to this base is 62261, the last id before the sweep's. A full turn of 360 degrees over
    // 24 steps makes 15 degrees a step.
    static constexpr int32_t IMAGE_ARROW = 62238;
    static constexpr int32_t IMAGE_SWEEP = 62262;
    static constexpr int32_t TEXT_CENTRE = 49000;
    static constexpr int32_t TEXT_ZOOM_IN = 49001;
    static constexpr int32_t TEXT_ZOOM_OUT = 49002;
    static constexpr uint32_t BACKGROUND = 0x8000253Cu;
    static constexpr uint32_t LABEL_COLOR = 0xFF00FFC0u;
    static constexpr uint32_t FLAG_TINT = 0xFFFF6600u;
    static constexpr int32_t CLICK_SUB_ID = 1;
    static constexpr uint32_t SWEEP_WAIT_MS = 5000;
    static constexpr float PULSE_LOW = 102.0f;
    static constexpr float PULSE_HIGH = 242.0f;

    // Party marks and secondary markers carry float coordinates while primary markers carry whole
    // numbers, so the three lists have separate record types.
    struct PartyMark
    {
        float fX = 0.0f;
        float fY = 0.0f;
        uint8_t ucShown = 0;
        std::string kName;
    };
    struct PrimaryMarker
    {
        int32_t iX = 0;
        int32_t iY = 0;
        int32_t iKind = 0;
        std::string kName;
    };
    struct SecondaryMarker
    {
        float fX = 0.0f;
        float fY = 0.0f;
        int32_t iKind = 0;
        std::string kName;
    };

    RvUI_Window_Map();
    RvUI_Window_Map(const RvUI_Window_Map& kOther);
    ~RvUI_Window_Map() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    void Animate(float fNow) override;
    void HandleResize(int iWidth, int iHeight) override;

    void SetMapImage(int32_t iZoneId, const char* pcZoneName, int32_t iMapKind);
    void SetZoom(float fZoom);
    void SetOwnPosition(float fX, float fY, uint8_t ucVisible, float fFacing);
    void SetTargetPosition(float fX, float fY, uint8_t ucVisible);
    void SetFlagPosition(int32_t iX, int32_t iY);
    // The lists are taken over and emptied.
    void SetPartyMarks(std::list<PartyMark>& kList);
    void SetPrimaryMarkers(std::list<PrimaryMarker>& kList);
    void SetSecondaryMarkers(std::list<SecondaryMarker>& kList);
    // The two conversions undo each other only up to rounding: pixels are whole numbers, so a
    // world position taken to a pixel and back may come out slightly moved.
    void MapPixelToWorld(int32_t iPixelX, int32_t iPixelY, float& fWorldX, float& fWorldY) const;
    void WorldToMapPixel(float fWorldX, float fWorldY, int32_t& iPixelX, int32_t& iPixelY) const;
    // Being static, this takes the map kind as an argument and cannot depend on a window's zoom,
    // scroll position or current zone.
    static void WorldToCell(float fX, float fY, int32_t iMapKind, int32_t& iColumn, int32_t& iRow);
    bool IsFollowing() const { return following != 0; }
    void LayoutFrameParts(int iWidth, int iHeight);
    void UpdateScroll();

    // The kind's image file ("" for a kind outside 0..5) and its world-to-image scale (0 for none).
    static std::string MapImagePath(int32_t iZoneId, int32_t iMapKind);
    // The 0 for an unknown kind is no divisor, so code going from pixels to the world has to rule
    // it out first.
    static float MapScale(int32_t iMapKind);
    // The arrow's step (0..23) for a facing in degrees.
    static int32_t FacingStep(float fFacing);

    float GetZoom() const { return zoom; }
    int32_t GetMapKind() const { return mapKind; }
    int32_t GetZoneId() const { return zoneId; }
    int32_t GetPartyMarkCount() const { return partyMarkCount; }
    float GetPulseValue() const { return pulseValue; }
    bool IsSweepRunning() const { return sweepRunning != 0; }
    // The control getters lend a plain pointer and the window keeps its own reference. A caller
    // that wants the control to outlive a rebuild needs a reference too.
    GImageCtrl* GetCanvas() const { return canvas; }
    GImageCtrl* GetMapImageCtrl() const { return mapImage; }
    GImageCtrl* GetOwnPin() const { return ownPin; }
    GImageCtrl* GetFacingArrow() const { return facingArrow; }
    GImageCtrl* GetTargetMarker() const { return targetMarker; }
    GImageCtrl* GetFlagMarker() const { return flagMarker; }
    GImageCtrl* GetSweep() const { return sweep; }
    // The index is checked against the array size and not against partyMarkCount, so a non-null
    // result may be a mark that is not in use. With 5 marks listed, index 9 still gives a control
    // and index 16 gives null.
    KvUI_ImgButtonCtrl* GetPartyMark(int i) const { return i >= 0 && i < PARTY_MARKS ? partyMarks[i].Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetPrimaryMarker(int i) const
    {
        return i >= 0 && i < PRIMARY_MARKERS ? primaryMarkers[i].Get() : nullptr;
    }
    KvUI_ImgButtonCtrl* GetSecondaryMarker(int i) const
    {
        return i >= 0 && i < SECONDARY_MARKERS ? secondaryMarkers[i].Get() : nullptr;
    }
    KvUI_BitmapFontCtrl* GetRowLabel(int i) const { return i >= 0 && i < GRID_CELLS ? rowLabels[i].Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetColumnLabel(int i) const
    {
        return i >= 0 && i < GRID_CELLS ? columnLabels[i].Get() : nullptr;
    }
    KvUI_ImgButtonCtrl* GetZoomButton(int i) const { return i == 0 || i == 1 ? zoomButtons[i].Get() : nullptr; }
    KvUI_ButtonCtrl* GetCentreButton() const { return centreButton; }
    GLabelCtrl* GetTitleLabel() const { return titleLabel; }
    GScrollCtrl* GetVerticalScroll() const { return verticalScroll; }
    GScrollCtrl* GetHorizontalScroll() const { return horizontalScroll; }

private:
    void MapPixelOf(float fX, float fY, int32_t& iPixelX, int32_t& iPixelY) const;
    void SetFollowing(bool bFollowing);
    // Grid numbers and markers show only while they lie wholly inside the canvas's view.
    void ShowInView(GCtrl* pkControl, bool bListed) const;
    void StepSweep();
    void ResetSweep();
    GSize MapImageSize() const;

    GRef<KvUI_BitmapFontCtrl> rowLabels[GRID_CELLS];
    GRef<KvUI_BitmapFontCtrl> columnLabels[GRID_CELLS];
    GRef<GImageCtrl> canvas;
    GRef<GImageCtrl> mapImage;
    GRef<GImageCtrl> ownPin;
    GRef<GImageCtrl> facingArrow;
    GRef<GImageCtrl> targetMarker;
    GRef<KvUI_ImgButtonCtrl> partyMarks[PARTY_MARKS];
    GRef<GImageCtrl> flagMarker;
    GRef<KvUI_ImgButtonCtrl> primaryMarkers[PRIMARY_MARKERS];
    GRef<KvUI_ImgButtonCtrl> secondaryMarkers[SECONDARY_MARKERS];
    GRef<GImageCtrl> sweep;
    GRef<KvUI_ImgButtonCtrl> zoomButtons[2];
    GRef<KvUI_ButtonCtrl> centreButton;
    GRef<GLabelCtrl> titleLabel;
    GRef<GScrollCtrl> verticalScroll;
    GRef<GScrollCtrl> horizontalScroll;
    // Starts outside the valid kinds 0..5, so a window without a map gets no image path and a
    // scale of 0.
    int32_t mapKind = -1;
    int32_t zoneId = 0;
    int32_t ownPixel[2] = {0, 0};
    int32_t imageOffset[2] = {0, 0};
    int32_t partyMarkCount = 0;
    int32_t primaryPositions[PRIMARY_MARKERS][2] = {};
    int32_t secondaryPositions[SECONDARY_MARKERS][2] = {};
    // Records which slots hold a marker. The control's visibility cannot tell this, because a
    // listed marker is also hidden when it lies outside the view.
    bool primaryListed[PRIMARY_MARKERS] = {};
    bool secondaryListed[SECONDARY_MARKERS] = {};
    // A millisecond count, to be compared as an unsigned difference, which stays right when the
    // 32-bit count wraps.
    uint32_t sweepWaitStart = 0;
    uint8_t sweepRunning = 0;
    uint8_t following = 0;
    float lastFrameTime = 0.0f;
    // The pulse begins at its low end with a positive direction; the two belong together and
    // describe one swing between PULSE_LOW and PULSE_HIGH.
    float pulseDirection = 1.0f;
    float pulseValue = PULSE_LOW;
    float zoom = 1.0f;
};
