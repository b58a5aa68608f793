#pragma once
// The alignment window (365): the character's alignment on a scale of three zones, a marker and an indicator
// moved along it and coloured by zone, and one bottom button (item index 0).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GObject.h>

#include <cstdint>

class RvUI_Window_LNC : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_LNC)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_LNC;
    static constexpr int WIDTH = 590;
    static constexpr int HEIGHT = 479;
    static constexpr int32_t TEXT_BUTTON = 34000;
    static constexpr int32_t TEXT_TITLE = 34100;
    static constexpr int32_t IMAGE_MINIMIZED = 61061;
    static constexpr int32_t IMAGE_SCALE = 62468;
    static constexpr int32_t IMAGE_INDICATOR = 62469;
    static constexpr int32_t IMAGE_MARKER_FRAME = 61066;
    static constexpr int32_t IMAGE_MARKER = 62048;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;

    // Where a value puts the marker on the scale and the zone's colours.
    struct Placement
    {
        int x;
        uint32_t markerColor;
        uint32_t indicatorColor;
    };
    static Placement PlaceOf(int32_t iValue);

    RvUI_Window_LNC();
    RvUI_Window_LNC(const RvUI_Window_LNC& kOther);
    ~RvUI_Window_LNC() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override { return KvUI_WindowCtrl::HandleMessage(kMessage); }
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override
    {
        return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    }
    bool Close(const WindowStateParam* pkParam) override { return KvUI_WindowCtrl::Close(pkParam); }

    void SetAlignment(int32_t iValue);

    GImageCtrl* GetMarkerFrame() const { return markerFrame; }
    GImageCtrl* GetMarkerIcon() const { return markerIcon; }
    GImageCtrl* GetIndicator() const { return indicator; }
    KvUI_ButtonCtrl* GetButton() const { return button[0]; }

private:
    void ReleaseControls();

    GRef<GImageCtrl> markerFrame;
    GRef<GImageCtrl> markerIcon;
    GRef<GImageCtrl> indicator;
    GRef<KvUI_ButtonCtrl> button[1];
};
