#pragma once
// One devil race on the alignment scale of the alignment page: the race's picture in a frame with its name
// under it, the name tinted by the race's band (neutral, law, chaos); the page marks the race while it lies in
// the character's reachable range, which lights its picture.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>

// One row of the race table of the alignment page.
struct LNCRaceRow
{
    int32_t iImage;
    int32_t iValue;
    int32_t iY;
    const char16_t* pcName;
};

class RvUI_LNCDevilCellCtrl : public GCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_LNCDevilCellCtrl)
    static constexpr int RACES = 25;
    static constexpr int SIZE = 48;
    static constexpr int32_t IMAGE_FRAME = 62490;
    static constexpr uint32_t MARKED_COLOR = 0xFFDCFFFFu;
    static constexpr uint32_t UNMARKED_COLOR = 0xFF000000u;

    // The 25 races in row order.
    static const LNCRaceRow* GetRaceRow(int iRow);
    // 1 for a value of -5000 or below, 2 for 5000 or above, else 0.
    static int32_t BandOf(int32_t iValue);
    static uint32_t BandColor(int32_t iBand, uint32_t uiOtherwise);

    RvUI_LNCDevilCellCtrl(int32_t iRow = 0, int32_t iBand = 0);
    RvUI_LNCDevilCellCtrl(const RvUI_LNCDevilCellCtrl& kOther);
    ~RvUI_LNCDevilCellCtrl() override;

    int32_t GetAlignment() const { return alignment; }
    bool IsMarked() const { return marked != 0; }
    void SetMarked(bool bMarked) { marked = bMarked ? 1 : 0; }
    GLabelCtrl* GetNameLabel() const { return nameLabel; }

    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;

private:
    GRef<GLabelCtrl> nameLabel;
    GRef<GBitmap> frameImage;
    uint8_t marked = 0;
    GRef<GBitmap> raceImage;
    int32_t alignment = 0;
};
