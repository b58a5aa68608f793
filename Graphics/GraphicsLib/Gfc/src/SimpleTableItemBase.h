#pragma once
// One cell of a simple table: plain or formatted text, an image (a bitmap or a theme image id), a user value
// or a hosted control, the cell's flags and toggle state and its timed cell animations. The item draws and
// measures its cell (image at the left, text beside it, inside the theme's margins) unless it hosts a
// control, which then draws itself; and it plays its animations' skins over the cell.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/ThemeSkin.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GString.h>
#include <gfc/GTableCtrl.h>

#include <vector>

class GTextLayout;

// One phase of a cell animation: a skin by theme id (looked up once and kept), its start and end colours and
// its duration in seconds.
struct SimpleTableAnimationPhase
{
    uint16_t usSkinId = 0;
    GRef<ThemeSkin> kSkin;
    uint32_t uiStartColor = 0;
    uint32_t uiEndColor = 0;
    float fDuration = 0.0f;
};

// Owned by the code that starts the animation; items point at it.
struct SimpleTableAnimationDef
{
    uint32_t uiUser = 0;
    float fOrder = 0.0f; // the item's list is sorted by it, ascending
    uint8_t ucUser = 0;
    uint8_t syncLoop = 0; // the loop phase starts from the item's animation clock
    uint8_t ucRepeat = 0;   // 1: the loop wraps; 0: it runs back and forth
    SimpleTableAnimationPhase kLoop;
    SimpleTableAnimationPhase kIntro;
    SimpleTableAnimationPhase kOutro;
};

struct SimpleTableCellAnimation
{
    enum { PHASE_INTRO = 0, PHASE_LOOP = 1, PHASE_OUTRO = 2 };
    SimpleTableAnimationDef* def = nullptr;
    float fTime = 0.0f;
    int32_t iPhase = PHASE_INTRO;
    uint8_t ucForward = 1;
    uint8_t stopRequested = 0;
};

class SimpleTableItemBase : public GObject
{
public:
    KVUI_DECLARE_CLASS(SimpleTableItemBase)
    static constexpr uint32_t FLAG_DISABLED = 0x10000000u;

    SimpleTableItemBase();
    SimpleTableItemBase(const char16_t* pcText, GBitmap* pkImage, uint32_t uiUserData, uint32_t uiFlags);
    SimpleTableItemBase(GFormattedString* pkText, GBitmap* pkImage, uint32_t uiUserData, uint32_t uiFlags);
    SimpleTableItemBase(GCtrl* pkControl, uint32_t uiUserData);
    SimpleTableItemBase(const SimpleTableItemBase& kOther);
    SimpleTableItemBase& operator=(const SimpleTableItemBase&) = delete;
    ~SimpleTableItemBase() override;

    // ---- drawing and measuring (a cell state's rectangle is the cell's in the table's coordinates)
    virtual bool DrawCell(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState);
    virtual bool DrawText(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState, const GRect& kRect,
                          GTextLayout& kLayout);
    virtual bool DrawImage(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState,
                           const GRect& kImageRect, GBitmap* pkBitmap);
    virtual void MeasureCell(GSize& kOut, GTableCtrl* pkTable, const GTableCellState& kState, int iKind);
    virtual void MeasureText(GSize& kOut, GTableCtrl* pkTable, const GTableCellState& kState, const GRect& kRect,
                             const GTextLayout* pkLayout);
    virtual void GetImageSize(GSize& kOut, GTableCtrl* pkTable, const GTableCellState& kState, const GRect& kRect,
                              GBitmap* pkBitmap);

    // ---- state
    virtual void SetFlags(uint32_t uiFlags) { m_uiFlags = uiFlags; }
    virtual uint32_t GetFlags() const { return m_uiFlags; }
    virtual void SetEnabled(bool bEnabled);
    virtual bool IsEnabled() const { return (m_uiFlags & FLAG_DISABLED) == 0; }
    virtual intptr_t QueryCell(GTableCtrl* pkTable, const GTableCell& kCell);
    // The bitmap; else the theme item of imageId through the table's theme; else null.
    virtual GBitmap* GetImage(GTableCtrl* pkTable);
    virtual bool IsTextEmpty() const;
    virtual bool IsTextShown(GTableCtrl* pkTable);
    // (0, 0): each bitmap's own size.
    virtual GSize GetFixedImageSize(GTableCtrl* pkTable);
    virtual float GetAnimationClock(GTableCtrl* pkTable);
    // The texts in UTF-16 code-unit order: negative, 0 or positive.
    virtual int Compare(const SimpleTableItemBase* pkOther) const;
    // Content, image, control, id, user value, flags and toggle state; not the animations.
    virtual void CopyFrom(const SimpleTableItemBase* pkOther);
    virtual SimpleTableItemBase* CreateNew() const;

    // ---- cell animations
    virtual void AddAnimation(SimpleTableAnimationDef* def);
    virtual void RemoveAnimation(SimpleTableAnimationDef* def, bool bImmediately);
    virtual void ClearAnimations();
    virtual void SetAnimation(SimpleTableAnimationDef* def, bool bOn);
    virtual int GetAnimationCount() const;
    virtual SimpleTableAnimationDef* GetAnimation(int iIndex) const;
    // The colour at time t of a phase: start at 0, end at its duration.
    virtual GColor GetAnimationColor(const SimpleTableAnimationPhase& kPhase, float fTime) const;
    virtual void DrawAnimations(GTableCtrl* pkTable, GDrawContext& kContext, const GRect& kRect);
    virtual bool HasAnimations() const { return GetAnimationCount() != 0; }
    virtual void UpdateAnimations(GTableCtrl* pkTable, GDrawContext& kContext, float fElapsed, bool bRedraw);

    // The text the item shows and sorts by: the formatted text's when it has one.
    GString GetPlainText() const;
    void SetText(const char16_t* pcText) { m_kText = GString(pcText ? pcText : u""); }
    void SetFormattedText(GFormattedString* pkText);
    GFormattedString* GetFormattedText() const { return formattedText; }
    const GString& GetText() const { return m_kText; }
    GCtrl* GetChildCtrl() const { return childCtrl; }
    // The table's paint reads the item's child (a cell control draws itself) and calls its DrawCell.
    void PrefetchPaintData() const
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(this);
        __builtin_prefetch(&childCtrl);
#endif
    }
    void SetImageId(uint16_t usId) { m_usImageId = usId; }
    uint16_t GetImageId() const { return m_usImageId; }
    GBitmap* GetBitmap() const { return m_pkImage; }
    uint32_t GetUserData() const { return m_uiUserData; }
    uint32_t GetToggled() const { return m_uiToggled; }
    void SetToggled(uint32_t uiToggled) { m_uiToggled = uiToggled; }
    const std::vector<SimpleTableCellAnimation>* GetAnimations() const { return m_pkAnimations; }

    // Placement codes of the cell layout: high nibble across (1 start, 2 centre, 3 end), low nibble down.
    static GRect PlaceBox(uint32_t uiCode, const GSize& kSize, const GRect& kIn);
    // The text layout flag and the image placement code of a cell's flags.
    static uint32_t TextLayoutFlags(uint32_t uiCellFlags);
    static uint32_t ImagePlacementCode(uint32_t uiCellFlags);

protected:
    // Takes references on the objects, drops the replaced ones, clears the toggle state and the animations.
    void SetContent(const char16_t* pcText, GFormattedString* pkFormatted, uint16_t usImageId, GBitmap* pkImage,
                    uint32_t uiUserData, uint32_t uiFlags);
    ThemeSkin* LookUpSkin(GTableCtrl* pkTable, SimpleTableAnimationPhase& kPhase);
    static SimpleTableAnimationPhase* PhaseOf(SimpleTableCellAnimation& kEntry);
    // The hosted control's preferred size, attached to the table for the measuring when it has no parent.
    void MeasureHostedControl(GSize& kOut, GTableCtrl* pkTable, int iKind);

    uint32_t m_uiFlags = 0;
    GString m_kText;
    GFormattedString* formattedText = nullptr; // referenced
    GBitmap* m_pkImage = nullptr;                  // referenced
    uint16_t m_usImageId = 0;
    uint32_t m_uiUserData = 0;
    GCtrl* childCtrl = nullptr; // referenced
    uint32_t m_uiToggled = 0;
    std::vector<SimpleTableCellAnimation>* m_pkAnimations = nullptr;
};
