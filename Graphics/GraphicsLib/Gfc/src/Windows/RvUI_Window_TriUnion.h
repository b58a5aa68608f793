/*
 * Declares a window that keeps its controls in fixed arrays: candidate rows, source slots and
 * result panes, each element a small struct of references to the controls that draw it. Data comes
 * in through the Set and Reset calls, and the Select calls take an index into one of the three
 * groups. The candidate views are also held in a list of their own, apart from the row controls.
 * The indexed getters answer an index outside their range with element 0, so a caller gets a
 * usable element but no sign that the index was wrong.
 */
#pragma once
// The three-way fusion window (332, 468 x 598): on the right the three source slots, up to two results with
// their rate and cost and the fuse button; on the left the ten candidate devils of the selected slot. It keeps
// the participant list (333) beside it. The fusion task fills it; presses go back to the task as (index, kind):
// 1 candidate row, 2 source slot, 3 result pane, 4 the pane's small button, 5 fuse, 6 participant row; the
// bottom buttons (kind 0) carry their index.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TriUnionParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <vector>

class GScrollCtrl;
class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_IconCtrl;
class KvUI_ImgButtonCtrl;
class RvUI_Window_TriUnionList;

// With two base classes, a pointer to the animation-client part can differ from the window
// pointer. Convert between them with normal casts; a detour through void* could yield a wrong
// address.
class RvUI_Window_TriUnion : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TriUnion)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRI_UNION;
    static constexpr int WIDTH = 468;
    static constexpr int HEIGHT = 598;
    // ROWS, SLOTS and PANES size the arrays and also bound the getters, so changing one keeps both
    // in step. The amounts and the bottom buttons use the literals 2 and 3 in both places, and
    // these have to be changed together by hand.
    static constexpr int ROWS = 10;
    static constexpr int SLOTS = 3;
    static constexpr int PANES = 2;
    static constexpr uint32_t FILLED_COLOR = 0xC80C507Au;
    static constexpr uint32_t EMPTY_TEXT_COLOR = 0xFF09F7A0u;
    static constexpr uint32_t NO_RESULT_COLOR = 0xFF55738Cu;
    static constexpr int32_t IMAGE_NO_DEVIL = 62436;
    static constexpr int32_t IMAGE_RESULT_BUTTON = 62439;
    static constexpr int32_t IMAGE_FUSE = 62446;
    static constexpr int32_t IMAGE_ARROW = 62450;

    // The struct holds only references, so a copy of it points at the same controls and creates no
    // new ones.
    struct CandidateRow
    {
        GRef<GImageCtrl> frame;
        GRef<GImageCtrl> picture;
        GRef<GImageCtrl> marker;
        GRef<KvUI_BitmapFontCtrl> number;
        GRef<KvUI_BitmapFontCtrl> level;
        GRef<GLabelCtrl> name;
        GRef<GLabelCtrl> secondText;
        GRef<GImageCtrl> dim;
        GRef<KvUI_ImgButtonCtrl> button;
    };
    struct SourceSlot
    {
        GRef<GImageCtrl> container;
        GRef<GImageCtrl> decoration;
        GRef<GImageCtrl> frame;
        GRef<GImageCtrl> highlight;
        GRef<GImageCtrl> picture;
        GRef<GImageCtrl> marker;
        GRef<GLabelCtrl> caption;
        GRef<GLabelCtrl> name;
        GRef<GLabelCtrl> secondText;
        GRef<KvUI_BitmapFontCtrl> level;
        GRef<GImageCtrl> badge;
        GRef<KvUI_ImgButtonCtrl> button;
    };
    struct ResultPane
    {
        GRef<GImageCtrl> pane;
        GRef<KvUI_ImgButtonCtrl> smallButton;
        GRef<GLabelCtrl> name;
        GRef<GLabelCtrl> secondText;
        GRef<KvUI_BitmapFontCtrl> level;
        GRef<GLabelCtrl> captions[2];
        GRef<KvUI_BitmapFontCtrl> rate;
        GRef<KvUI_BitmapFontCtrl> cost;
        GRef<KvUI_ImgButtonCtrl> paneButton;
    };

    RvUI_Window_TriUnion();
    RvUI_Window_TriUnion(const RvUI_Window_TriUnion& kOther);
    ~RvUI_Window_TriUnion() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    void Animate(float fTime) override;

    void SetAmounts(int32_t iFirst, int32_t iSecond);
    // The flag is a single byte, so a wider value loses its upper bits on the way in: 256 arrives
    // as 0, 257 as 1.
    void SetFuseReady(uint8_t ucReady);
    void SetSourceDevil(int32_t iSlot, const TriUnionResultView& kView);
    // A caption of null: the slot has no owner.
    void ResetSourceSlot(int32_t iSlot, const char* pcCaption, int32_t iBadgeKind);
    void SetResultDevil(int32_t iPane, const TriUnionResultView& kView);
    void SelectSourceSlot(int32_t iSlot);
    void SelectResult(int32_t iPane);
    void SelectCandidate(int32_t iRow);
    void SetCandidates(const char* pcHeading, const std::vector<TriUnionCandidateView>& kCandidates);
    void SetParticipants(const std::vector<TriUnionParticipantView>& kRows);
    void SetParticipantMarks(int32_t iCount, const std::vector<uint32_t>& kBits);

    RvUI_Window_TriUnionList* GetListWindow() const { return listWindow; }
    // Both -1 and 10 give row 0 here; check the index before the call if the difference matters.
    const CandidateRow& GetCandidateRow(int i) const { return candidateRows[i >= 0 && i < ROWS ? i : 0]; }
    const SourceSlot& GetSourceSlot(int i) const { return sourceSlots[i >= 0 && i < SLOTS ? i : 0]; }
    const ResultPane& GetResultPane(int i) const { return resultPanes[i >= 0 && i < PANES ? i : 0]; }
    KvUI_BitmapFontCtrl* GetAmount(int i) const { return amounts[i >= 0 && i < 2 ? i : 0]; }
    GLabelCtrl* GetCandidateHeading() const { return candidateHeading; }
    GImageCtrl* GetCandidateCursor() const { return candidateCursor; }
    GImageCtrl* GetSlotCursor() const { return slotCursor; }
    GImageCtrl* GetArrow() const { return arrow; }
    KvUI_ImgButtonCtrl* GetFuseButton() const { return fuseButton; }
    KvUI_ButtonCtrl* GetBottomButton(int i) const { return bottomButtons[i >= 0 && i < 3 ? i : 0]; }
    uint8_t IsFuseReady() const { return fuseReady; }
    int32_t GetSelectionWord(int i) const { return selectionWords[i >= 0 && i < PANES ? i : 0]; }

private:
    void RefreshCandidateRows();
    void UpdateHoverLooks(const GMessage& kMessage);

    GRef<RvUI_Window_TriUnionList> listWindow;
    GRef<KvUI_BitmapFontCtrl> amounts[2];
    GRef<GLabelCtrl> candidateHeading;
    GRef<GScrollCtrl> candidateScroll;
    GRef<KvUI_ButtonCtrl> bottomButtons[3];
    CandidateRow candidateRows[ROWS];
    GRef<GImageCtrl> candidateCursor;
    SourceSlot sourceSlots[SLOTS];
    GRef<GImageCtrl> slotCursor;
    ResultPane resultPanes[PANES];
    // One word per result pane, zero until something is written. The array shares PANES with
    // resultPanes, so the same pane index is valid for both.
    int32_t selectionWords[PANES] = {};
    GRef<KvUI_ImgButtonCtrl> fuseButton;
    uint8_t fuseReady = 0;
    GRef<GImageCtrl> arrow;
    // The list can be longer than the ten row controls, so an index has to be checked against its
    // size and not against ROWS.
    std::vector<TriUnionCandidateView> candidates;
    // These initial values apply in any constructor that does not name the member. That includes a
    // hand-written copy constructor: a member it leaves out starts from the value here and not
    // from the source window's.
    float lastAnimationTime = 0.0f;
    float cursorPulseDirection = 1.0f;
    float selectionPulseDirection = 1.0f;
    float cursorPulseValue = 102.0f;
    float selectionPulseValue = 150.0f;
    float arrowPhase = 0.0f;
    bool animationAdded = false;
};
