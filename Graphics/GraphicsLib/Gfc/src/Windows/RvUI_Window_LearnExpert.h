/*
 * Declares the window's controls, its progress state and the calls that change them. BuildContents
 * has to run first, since it creates the controls; after that SetProgress chooses the visible
 * blocks and GetControlByGCD leads events to them. The getters return null for controls that have
 * not been built.
 */
#pragma once
// The learn-expert window (153, modal): a heading line above a scrolling list of twelve class blocks of ten
// rank rows each (class 11 at the top) and a cancel button. Filled only through UI events addressed by GCD.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GObject.h>

#include <cstdint>

class RvUI_LearnExpertClassCtrl;

class RvUI_Window_LearnExpert : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_LearnExpert)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_LEARN_EXPERT;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 512;
    static constexpr int CLASSES = 12;
    static constexpr int32_t IMAGE_HEADING = 62024;

    RvUI_Window_LearnExpert();
    RvUI_Window_LearnExpert(const RvUI_Window_LearnExpert& kOther);
    ~RvUI_Window_LearnExpert() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override { return KvUI_WindowCtrl::HandleMessage(kMessage); }
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    // Called by BuildContents and SetProgress, which take care that a class is not listed twice.
    void AddClassBlock(int32_t iClass);
    void SetProgress(int32_t iClass, int32_t iRank);

    int32_t GetProgressClass() const { return progressClass; }
    int32_t GetProgressRank() const { return progressRank; }
    GLabelCtrl* GetHeadingLabel() const { return headingLabel; }
    KvUI_ScrollPanelCtrl* GetScrollPanel() const { return scrollPanel; }
    KvUI_ButtonGroupCtrl* GetButtons() const { return buttons; }
    // Gives null both for an index out of range and for a block not made yet, so GetControlByGCD
    // can pass an unchecked number from an address.
    RvUI_LearnExpertClassCtrl* GetClassBlock(int32_t iClass) const
    {
        return iClass >= 0 && iClass < CLASSES ? classBlocks[iClass].Get() : nullptr;
    }

private:
    void ReleaseControls();
    void RemoveFromContent(GCtrl* pkBlock);

    // Both stay at -1 until the first build, which sets them to 0; SetProgress stores its
    // arguments unchanged.
    int32_t progressClass = -1;
    int32_t progressRank = -1;
    GRef<GLabelCtrl> headingLabel;
    // These references keep a block alive while it is hidden and out of the content box.
    GRef<RvUI_LearnExpertClassCtrl> classBlocks[CLASSES];
    GRef<KvUI_ButtonGroupCtrl> buttons;
    GRef<GVBoxLayout> contentBox;
    GRef<KvUI_ScrollPanelCtrl> scrollPanel;
};
