#pragma once
// The own character's status window: one status block with the minimise button and an icon table of eight
// columns, with an overlay that pulses over the block. No window id opens it; a task may.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_BICharacterStatusCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>

class RvUI_Window_BICharacterStatusOfPlayer : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_BICharacterStatusOfPlayer)
    static constexpr int32_t IMAGE_MINIMIZE_ICON = 61000;
    static constexpr int32_t IMAGE_OVERLAY = 62551;
    static constexpr int32_t MARGIN = 5;

    RvUI_Window_BICharacterStatusOfPlayer();
    RvUI_Window_BICharacterStatusOfPlayer(const RvUI_Window_BICharacterStatusOfPlayer& kOther);
    ~RvUI_Window_BICharacterStatusOfPlayer() override;

    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    // Sizes the window around the block and the table, keeping its position, then places the background.
    void UpdateBackgroundPlacement();
    void GetDimOverlayOrigin(GPoint& kOut) const override;
    void GetDimOverlaySize(GSize& kOut) const override;
    bool IsDragPoint(int iX, int iY) const override;
    void PaintBackground(GDrawContext& kContext) override;

    RvUI_BICharacterStatusCtrl* GetStatusBlock() const { return block; }
    KvUI_TableCtrl* GetIconTable() const { return iconTable; }
    KvUI_ImageCtrl* GetOverlay() const { return overlay; }

private:
    int32_t BlockWidth() const { return block ? block->GetPreferredWidth() : 0; }
    int32_t BlockHeight() const { return block ? block->GetPreferredHeight() : 0; }
    int32_t TableHeight() const;

    GRef<RvUI_BICharacterStatusCtrl> block;
    GRef<KvUI_TableCtrl> iconTable;
    GRef<KvUI_ImageCtrl> overlay;
};

// What the status windows share. The address of a status window's part: its minimise button; with a table,
// kind 4 the table and kind 5 a cell of it by running index (an icon cell, else null); then what the block
// answers; the rest as the window base answers.
GCtrl* FindStatusWindowControl(KvUI_WindowCtrl* pkWindow, RvUI_BICharacterStatusCtrl* pkBlock, KvUI_TableCtrl* pkTable,
                               const GCD& kGCD);
// The window's minimised icon from the palette (nothing when the palette lacks it).
void SetStatusMinimizeIcon(KvUI_WindowCtrl* pkWindow, int32_t iImageId);
