/*
 * Declares the plain records that carry a base item, its slots and a material into the window, and
 * the window class that displays them. The records hold their texts in fixed arrays and need no
 * cleanup, while the window keeps references to the controls it has built. A task first gives a
 * base item and then a material; each call also brings the full slot list, which is painted anew.
 * Animate then colours the pictures according to the state the last call left.
 */
#pragma once
// The item reconstruction window (id 362, 336 x 572): the trigger item, the chosen base item with its picture,
// texts and two enchantment rows, its five modification slots over a pulsing material picture, the chosen
// material with the success rate, and three buttons. It stands left of the inventory list (window 364) in a
// 746 x 572 area centred on the screen. The reconstruction task fills it; its buttons reach that task as window
// results through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CtrlRef.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_EditCtrl;
class KvUI_IconCtrl;
class KvUI_ImageCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

// One modification slot of the base item; texts UTF-8, NUL-terminated.
struct ReconstSlotEntry
{
    static constexpr size_t NAME_SIZE = 384;
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    // Both negative grades are handled apart from the colour table: an open slot keeps a bar in
    // another picture, while a missing slot has neither bar nor marker.
    static constexpr int32_t GRADE_EMPTY = -1; // an open slot
    static constexpr int32_t GRADE_NONE = -2;  // no slot
    int32_t state = 0;                         // 1: the slot the chosen material rewrites
    int32_t grade = GRADE_NONE;                // 0..10: the colour grade of the slot's effect
    char name[NAME_SIZE] = {};                 // markup with its colour tag
    char description[DESCRIPTION_SIZE] = {};
};

// The text array makes this record about 6 KB, which is why the window takes it by reference.
struct ReconstMaterialView
{
    static constexpr size_t TEXT_SIZE = 6144;
    int32_t iconId = 0;
    char effectDescription[TEXT_SIZE] = {};
    // Already in percent, not a fraction; it is passed to the rate text as it is.
    float ratePercent = 0.0f;
};

// Serves both the base item and the trigger item, but the trigger display reads only the icon id
// and lastText. Its arrays add up to about 25 KB, so pass it by reference and think twice before
// putting several on the stack.
struct ReconstBaseItemView
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t TEXT_SIZE = 6144;
    char name[NAME_SIZE] = {};
    int32_t iconId = 0; // 0: no base item
    char detailText[TEXT_SIZE] = {};
    // Index i of the names and of the texts belong together: the name is written on enchantment
    // row i and the text becomes its balloon.
    char attachmentNames[2][NAME_SIZE] = {};
    char attachmentTexts[2][TEXT_SIZE] = {};
    char lastText[TEXT_SIZE] = {}; // description, set and extra lines
};

// The animation base class supplies the regular Animate call. It is requested in BuildContents and
// given up in the destructor, so a window that has not been built is not animated.
class RvUI_Window_Reconst : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Reconst)
    static constexpr int WIDTH = 336;
    static constexpr int HEIGHT = 572;
    // Used only for centring: 336 pixels belong to this window and the remaining 410 lie to its
    // right.
    static constexpr int AREA_WIDTH = 746;
    static constexpr int SLOTS = 5;
    // These are the numbers the buttons send in their messages. The first two are also indices
    // into buttons, so they have to stay 0 and 1.
    static constexpr int32_t BUTTON_RESTART = 0;
    static constexpr int32_t BUTTON_END = 1;
    static constexpr int32_t BUTTON_EXECUTE = 3;
    // SetBaseItem sets the restart state, the next Animate turns it into the base pulse,
    // SetMaterial sets the material pulse and Reset the still state.
    static constexpr int32_t STATE_RESTART = 0;
    static constexpr int32_t STATE_BASE_PULSE = 1;
    static constexpr int32_t STATE_MATERIAL_PULSE = 2;
    static constexpr int32_t STATE_STILL = 3;
    static constexpr int32_t IMAGE_MINIMIZE = 61058;
    // In order from left to right, as BuildContents places them, with widths of 230, 11 and 95.
    static constexpr int32_t IMAGE_HEADER_PARTS[3] = {62416, 62415, 62414};
    static constexpr int32_t IMAGE_ICON_FRAME = 62436;
    static constexpr int32_t IMAGE_ATLAS = 62477;
    static constexpr int32_t IMAGE_MARKER = 62478;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr int32_t IMAGE_EXECUTE = 62075;
    static constexpr int32_t TEXT_HEADERS[3] = {62100, 62101, 62102};
    static constexpr int32_t TEXT_TITLE = 62103;
    static constexpr int32_t TEXT_PLACEHOLDER = 62104;
    static constexpr int32_t TEXT_TRIGGER = 62105;
    static constexpr int32_t TEXT_ENCHANT_ROWS[2] = {62106, 62107};
    static constexpr int32_t TEXT_BASE = 62108;
    static constexpr int32_t TEXT_SLOT_TITLE = 62109;
    static constexpr int32_t TEXT_RATE = 62110;
    static constexpr int32_t TEXT_SLOT_HEADING = 62111;
    static constexpr int32_t TEXT_BUTTONS[2] = {62000, 62001};
    static constexpr int32_t TEXT_EXECUTE = 62002;
    // Black with an alpha of 51 out of 255; it marks a picture part that has no slot or material.
    static constexpr uint32_t DARK_OVERLAY = 0x33000000u;
    static constexpr uint32_t SLOT_OVERLAY = 0x9C2674A6u;
    static constexpr uint32_t SLOT_MARKER = 0x80265C7Cu;
    // Both chosen tints are the same cyan and differ only in alpha: 156 for the overlay and 76 for
    // the marker.
    static constexpr uint32_t CHOSEN_OVERLAY = 0x9C00FFFFu;
    static constexpr uint32_t CHOSEN_MARKER = 0x4C00FFFFu;
    // Seen only until the next Animate, which replaces it with the pulse colour.
    static constexpr uint32_t MATERIAL_TINT = 0x9C00FFFFu;
    static constexpr uint32_t EMPTY_ICON = 0x1A9EC0E3u;

    RvUI_Window_Reconst();
    RvUI_Window_Reconst(const RvUI_Window_Reconst& kOther);
    ~RvUI_Window_Reconst() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override;
    void Animate(float fNow) override;

    void SetBaseItem(const ReconstBaseItemView& kView, const std::vector<ReconstSlotEntry>& kSlots);
    // kSlots should mark the rewritten slot with state 1, since that mark decides which overlay
    // pulses.
    void SetMaterial(const ReconstMaterialView& kView, const std::vector<ReconstSlotEntry>& kSlots);
    void SetTriggerItem(const ReconstBaseItemView& kView);
    void SetButtonEnable(int32_t iIndex, bool bEnable);
    void Reset();
    // Repaints the slots only; SetBaseItem and SetMaterial call it and then choose the animation
    // state.
    void ShowSlots(const std::vector<ReconstSlotEntry>& kSlots);
    // The tint of a grade's row image (0..10, -1 white); other grades give white.
    static uint32_t GradeColor(int32_t iGrade);

    int32_t GetHighlightedSlot() const { return highlightedSlot; }
    int32_t GetAnimationState() const { return animationState; }
    // Indices from 3 up wrap round, so 4 reads component 1. The remainder keeps the sign of i, so
    // i has to be zero or more.
    const AnimatedValue& GetComponent(int i) const { return components[i % 3]; }
    GImageCtrl* GetBasePanel() const { return basePanel; }
    KvUI_LabelCtrl* GetPlaceholder() const { return placeholder; }
    KvUI_LabelCtrl* GetBaseName() const { return baseName; }
    KvUI_LabelCtrl* GetSlotHeading() const { return slotHeading; }
    GImageCtrl* GetMaterialPicture() const { return materialPicture; }
    KvUI_IconCtrl* GetMaterialIcon() const { return materialIcon; }
    KvUI_ImgButtonCtrl* GetTriggerIcon() const { return triggerIcon; }
    // This and the other indexed control getters return null for an index outside their range.
    KvUI_ImgButtonCtrl* GetEnchantRow(int i) const { return i == 0 || i == 1 ? enchantRows[i].Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetRateText() const { return rateText; }
    KvUI_ImgButtonCtrl* GetExecuteButton() const { return executeButton; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    GImageCtrl* GetSlotOverlay(int i) const { return i >= 0 && i < SLOTS ? slots[i].overlay.Get() : nullptr; }
    GImageCtrl* GetSlotImage(int i) const { return i >= 0 && i < SLOTS ? slots[i].rowImage.Get() : nullptr; }
    GImageCtrl* GetSlotMarker(int i) const { return i >= 0 && i < SLOTS ? slots[i].marker.Get() : nullptr; }
    KvUI_EditCtrl* GetSlotText(int i) const { return i >= 0 && i < SLOTS ? slots[i].text.Get() : nullptr; }

private:
    // The controls of one slot that change with its entry. The title is not among them, since its
    // number is fixed when the slot is built.
    struct SlotControls
    {
        RvUI_CtrlRef<GImageCtrl> overlay;
        RvUI_CtrlRef<GImageCtrl> rowImage;
        RvUI_CtrlRef<GImageCtrl> marker;
        RvUI_CtrlRef<KvUI_EditCtrl> text;
        // Lies over the text and carries the balloon with the slot's description.
        RvUI_CtrlRef<KvUI_ImgButtonCtrl> hover;
    };
    void BuildBasePanel();
    void BuildSlots();
    void SetComponents(const float (&afFrom)[3], const float (&afTo)[3]);

    RvUI_CtrlRef<KvUI_ButtonCtrl> buttons[2];
    RvUI_CtrlRef<KvUI_ImgButtonCtrl> executeButton;
    RvUI_CtrlRef<GImageCtrl> basePanel;
    RvUI_CtrlRef<KvUI_ImageCtrl> basePicture;
    RvUI_CtrlRef<KvUI_LabelCtrl> baseName;
    RvUI_CtrlRef<KvUI_EditCtrl> detailText;
    RvUI_CtrlRef<KvUI_EditCtrl> lastText;
    RvUI_CtrlRef<KvUI_ImgButtonCtrl> enchantRows[2];
    RvUI_CtrlRef<KvUI_LabelCtrl> placeholder;
    RvUI_CtrlRef<KvUI_ImgButtonCtrl> triggerIcon;
    RvUI_CtrlRef<GImageCtrl> materialPicture;
    RvUI_CtrlRef<KvUI_LabelCtrl> slotHeading;
    SlotControls slots[SLOTS];
    RvUI_CtrlRef<KvUI_IconCtrl> materialIcon;
    RvUI_CtrlRef<KvUI_BitmapFontCtrl> rateText;
    // Set by ShowSlots and cleared by Reset; Animate reads it only during the material pulse.
    int32_t highlightedSlot = -1;
    int32_t animationState = STATE_STILL;
    // Red, green and blue of the pulse colour, in this order. Alpha is fixed and has no component.
    AnimatedValue components[3];
};
