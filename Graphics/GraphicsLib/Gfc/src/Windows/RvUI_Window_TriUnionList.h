#pragma once
// The participant list of the three-way fusion (window 333, 272 x 177), standing left of the fusion window
// (332), which creates, opens and fills it: up to five rows of a name, a level and a role badge; rows marked
// as in use do not react. Its row presses are reported as presses of window 332 (kind 6).

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TriUnionParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <vector>

class KvUI_BitmapFontCtrl;
class KvUI_ImgButtonCtrl;

class RvUI_Window_TriUnionList : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TriUnionList)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRI_UNION_LIST;
    static constexpr int WIDTH = 272;
    static constexpr int HEIGHT = 177;
    static constexpr int ROWS = 5;
    static constexpr uint32_t MARKED_COLOR = 0xFF1974B0u;
    static constexpr uint32_t IDLE_TINT = 0xB200253Cu;

    struct Row
    {
        GRef<GImageCtrl> frame;
        GRef<KvUI_ImgButtonCtrl> button;
        GRef<GImageCtrl> badge;
        GRef<GImageCtrl> inUse;
        GRef<GLabelCtrl> name;
        GRef<KvUI_BitmapFontCtrl> level;
    };

    RvUI_Window_TriUnionList();
    RvUI_Window_TriUnionList(const RvUI_Window_TriUnionList& kOther);
    ~RvUI_Window_TriUnionList() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetRows(const std::vector<TriUnionParticipantView>& kRows);
    void RefreshRows();
    // One bit per participant, 32 to a word.
    void SetRowMarks(int32_t iCount, const std::vector<uint32_t>& kBits);
    void ShowDimOverlay(uint8_t ucFlag);

    const Row& GetRow(int r) const { return rows[r >= 0 && r < ROWS ? r : 0]; }
    GImageCtrl* GetDimOverlay() const { return dimOverlay; }
    const std::vector<TriUnionParticipantView>& GetParticipants() const { return participants; }

private:
    GRef<GImageCtrl> dimOverlay;
    Row rows[ROWS];
    std::vector<TriUnionParticipantView> participants;
};
