#pragma once
// The fusion result preview (window 272): the devil a fusion would give, beside its 3D model: name, level and
// alignment, maximum HP and MP, six attributes with bars, its type picture and three lists (its current skills,
// the skills it may inherit with their chance, its base skills). The fusion tasks give it the frame rect and the
// record; a marker in the top panel pulses while it is shown. It raises no events of its own.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/records/FusionPreviewRecord.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>
#include <memory>

class RvUI_Window_Union_Preview : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Union_Preview)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_UNION_PREVIEW;
    static constexpr int PANEL_WIDTH = 350;
    static constexpr int32_t IMAGE_BACKGROUND = 62176;
    static constexpr int32_t IMAGE_MARKER = 62177;
    static constexpr int32_t IMAGE_ALIGNMENT = 62178; // + the alignment class 0-2
    static constexpr int32_t IMAGE_VALUES_CAPTION = 62181;
    static constexpr int32_t IMAGE_TYPE_CAPTION = 62182;
    static constexpr int32_t IMAGE_TYPE = 62183; // + the type value
    static constexpr int32_t IMAGE_BAR_FRAME = 62028;
    static constexpr int32_t IMAGE_FRAME = 62030;
    static constexpr int32_t IMAGE_LIST_CAPTIONS[3] = {62204, 62205, 62206};
    static constexpr int32_t IMAGE_LOCKED = 62207;
    static constexpr int LIST_SIZES[3] = {8, 24, 8};

    RvUI_Window_Union_Preview();
    RvUI_Window_Union_Preview(const RvUI_Window_Union_Preview& kOther);
    ~RvUI_Window_Union_Preview() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override { return KvUI_WindowCtrl::HandleMessage(kMessage); }
    void Animate(float) override { PulseHighlight(); }

    // The first argument is not used (callers pass 0).
    void SetFrameRect(int iUnused, int iX, int iY, int iWidth, int iHeight);
    void SetDevilDetail(const FusionPreviewRecord& kRecord);
    void PulseHighlight();

    const FusionPreviewRecord& GetDetail() const { return *detail; }
    float GetPulseLevel() const { return pulseLevel; }
    GImageCtrl* GetMarker() const { return marker; }
    GLabelCtrl* GetNameLabel() const { return nameLabel; }
    KvUI_BitmapFontCtrl* GetLevelText() const { return levelText; }
    GImageCtrl* GetAlignmentPicture() const { return alignmentPicture; }
    // Rows 0 HP, 1 MP, 2-7 the attributes.
    KvUI_BitmapFontCtrl* GetValueText(int iRow) const
    {
        return iRow >= 0 && iRow < 8 ? valueTexts[iRow].Get() : nullptr;
    }
    GImageCtrl* GetBarFill(int iRow) const { return iRow >= 0 && iRow < 8 ? barFills[iRow].Get() : nullptr; }
    GImageCtrl* GetTypePicture() const { return typePicture; }
    GCtrl* GetPanel(int i) const { return i >= 0 && i < 5 ? panels[i].Get() : nullptr; }
    // List 0-2, entry k.
    KvUI_ListBase* GetEntry(int iList, int k) const;
    GImageCtrl* GetRateFill(int k) const { return k >= 0 && k < 24 ? rateFills[k].Get() : nullptr; }

private:
    void ReleaseControls();
    void SetPicture(GImageCtrl* pkImage, int32_t iImageId, bool bOwnSize);

    int frameX = 0;
    int frameY = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    GRef<GImageCtrl> background;
    GRef<GImageCtrl> marker;
    GRef<GLabelCtrl> nameLabel;
    GRef<KvUI_BitmapFontCtrl> levelText;
    GRef<GImageCtrl> alignmentPicture;
    int pulseCounter = 0;
    float pulseLevel = 20.0f;
    float pulseStep = 5.0f;
    GRef<GCtrl> panels[5];
    GRef<GImageCtrl> barFills[8];
    GRef<KvUI_BitmapFontCtrl> valueTexts[8];
    GRef<GImageCtrl> typePicture;
    GRef<KvUI_ListBase> currentEntries[8];
    GRef<KvUI_ListBase> inheritEntries[24];
    GRef<GImageCtrl> rateFills[24];
    GRef<KvUI_ListBase> baseEntries[8];
    bool animating = false;
    std::unique_ptr<FusionPreviewRecord> detail;
};
