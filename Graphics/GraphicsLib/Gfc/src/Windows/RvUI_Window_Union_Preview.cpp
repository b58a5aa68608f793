/*
 * Builds a fixed set of controls and refills them from a copied fusion record. BuildContents
 * creates the panels, texts, bars and hidden icon entries. SetFrameRect stores the window
 * rectangle, SetDevilDetail fills the controls and stacks the lower panels up from the stored
 * height, and OnRestore applies the rectangle and starts the pulse. The controls must exist and
 * the rectangle must be stored before the record arrives, because neither BuildContents nor
 * SetFrameRect lays out a stored record again. The animation manager drives PulseHighlight through
 * Animate until the destructor ends the registration.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Preview.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GBitmap.h>
#include <gfc/GProperty.h>
#include <gfc/GString.h>

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Union_Preview, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Union_Preview);

using rvui_dialog::Place;

namespace union_preview_window {

constexpr int32_t VALUE_FONT = 6;
// BuildContents writes the same 37 out as its column and row pitch, so neighbouring entries touch;
// change them together.
constexpr int ENTRY_SIZE = 37;

// The panel starts with an empty rectangle; BuildContents gives it its name, position and size
// through Place.
GCtrl* MakePanel()
{
    return new GCtrl(0x1100, GRect(), 0, 0, 0);
}

// Frame and entry are siblings at the same spot, so hiding the entry leaves the frame visible and
// an unused slot still shows as an empty square.
KvUI_ListBase* MakeEntry(KvUI_WindowCtrl* pkWindow, GCtrl* pkParent, const char* pcName, int iX, int iY)
{
    GImageCtrl* pkFrame = Place(pkParent, rvui_dialog::MakePaletteImage(RvUI_Window_Union_Preview::IMAGE_FRAME, 0),
                                (std::string(pcName) + "Frame").c_str(), iX, iY, ENTRY_SIZE, ENTRY_SIZE);
    rvui_expert::NoHits(pkFrame);
    KvUI_ListBase* pkEntry = new KvUI_ListBase(pkWindow, nullptr, false, 0, 0, 0);
    Place(pkParent, pkEntry, pcName, iX, iY, ENTRY_SIZE, ENTRY_SIZE);
    pkEntry->Resize(iX, iY, ENTRY_SIZE, ENTRY_SIZE, kGPlaceKeepZOrder);
    // An entry stays hidden until SetDevilDetail has a record slot for it.
    pkEntry->Show(false);
    return pkEntry;
}

void ShowIcon(KvUI_ListBase* pkEntry, int32_t iImageId)
{
    KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    pkEntry->SetBitmap(pkIcon);
}

// A bounded copy of a fixed text field (the record may come without its terminator).
std::string FieldText(const char* pcText, size_t stSize)
{
    // The size is tested before the character is read, so a completely filled field is not
    // overrun: four letters in a field of 4 stop at n = 4, two letters and a zero stop at 2.
    size_t n = 0;
    while (n < stSize && pcText[n] != '\0')
        ++n;
    return std::string(pcText, n);
}

} // namespace union_preview_window

// The record is allocated here and not on first use, so GetDetail can dereference it before
// SetDevilDetail has run.
RvUI_Window_Union_Preview::RvUI_Window_Union_Preview()
    : KvUI_WindowCtrl({.movable = 0}), detail(std::make_unique<FusionPreviewRecord>())
{
    SetName("Union_Preview");
    SetBackgroundType(5, false);
}

// The copy gets its own record, but its control references start empty and animating starts false.
// It needs its own BuildContents, and it registers for animation at its own OnRestore.
RvUI_Window_Union_Preview::RvUI_Window_Union_Preview(const RvUI_Window_Union_Preview& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), frameX(kOther.frameX), frameY(kOther.frameY),
      frameWidth(kOther.frameWidth), frameHeight(kOther.frameHeight),
      detail(std::make_unique<FusionPreviewRecord>(*kOther.detail))
{
}

RvUI_Window_Union_Preview::~RvUI_Window_Union_Preview()
{
    // The manager was given a pointer to this object, so the registration must end before the
    // object does. The manager is looked up again because it may no longer exist.
    if (animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the references from the inside out: fills before the entries and rows around them, panels
// after their contents, the background last. Afterwards the getters return null and
// SetDevilDetail's null tests skip the controls.
void RvUI_Window_Union_Preview::ReleaseControls()
{
    for (GRef<KvUI_ListBase>& pkEntry : baseEntries)
        pkEntry.Reset();
    for (int k = 23; k >= 0; --k) {
        rateFills[k].Reset();
        inheritEntries[k].Reset();
    }
    for (GRef<KvUI_ListBase>& pkEntry : currentEntries)
        pkEntry.Reset();
    typePicture.Reset();
    for (int r = 7; r >= 0; --r) {
        valueTexts[r].Reset();
        barFills[r].Reset();
    }
    for (int i = 4; i >= 0; --i)
        panels[i].Reset();
    alignmentPicture.Reset();
    levelText.Reset();
    nameLabel.Reset();
    marker.Reset();
    background.Reset();
}

// Lists are 0 current, 1 inheritable and 2 base, the same order as LIST_SIZES and
// IMAGE_LIST_CAPTIONS. An index outside its list gives null, and so does a valid one before
// BuildContents.
KvUI_ListBase* RvUI_Window_Union_Preview::GetEntry(int iList, int k) const
{
    if (iList == 0 && k >= 0 && k < 8)
        return currentEntries[k];
    if (iList == 1 && k >= 0 && k < 24)
        return inheritEntries[k];
    if (iList == 2 && k >= 0 && k < 8)
        return baseEntries[k];
    return nullptr;
}

// With bOwnSize the control takes the size of the new bitmap; without it the size given at
// creation stays. If no bitmap is found, the size is left alone as well.
void RvUI_Window_Union_Preview::SetPicture(GImageCtrl* pkImage, int32_t iImageId, bool bOwnSize)
{
    if (!pkImage)
        return;
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    pkImage->SetBitmap(pkBitmap);
    if (pkBitmap && bOwnSize)
        pkImage->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, pkBitmap->GetWidth(),
                              pkBitmap->GetHeight());
}

void RvUI_Window_Union_Preview::BuildContents(int iArgument)
{
    namespace w = union_preview_window;
    ReleaseControls();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 0, 0);
    GImageCtrl* pkBackground = rvui_dialog::MakePaletteImage(IMAGE_BACKGROUND, 0);
    rvui_expert::NoHits(pkBackground);
    const GSize kBackground = rvui_expert::BitmapSize(pkBackground, GSize{PANEL_WIDTH, 0});
    background = Place(this, pkBackground, "Background", 0, 0, kBackground.width, kBackground.height);

    // The last panel is one pixel taller than 54 so that its entries (18 + 37) end inside it.
    static const int PANEL_PLACES[5][2] = {{0, 63}, {63, 130}, {183, 55}, {238, 128}, {366, 55}};
    static const char* const PANEL_NAMES[5] = {"Top", "Values", "Current", "Inheritable", "Base"};
    // Panel 0 stays at the top. The y values of panels 1 to 4 hold only until SetDevilDetail
    // stacks them from the frame's bottom edge.
    for (int i = 0; i < 5; ++i)
        panels[i] = Place(this, w::MakePanel(), PANEL_NAMES[i], 0, PANEL_PLACES[i][0], PANEL_WIDTH, PANEL_PLACES[i][1]);

    GImageCtrl* pkMarker = rvui_dialog::MakePaletteImage(IMAGE_MARKER, 0);
    const GSize kMarker = rvui_expert::BitmapSize(pkMarker, GSize{8, 8});
    marker = Place(panels[0], pkMarker, "Marker", 17, 14, kMarker.width, kMarker.height);
    nameLabel = Place(panels[0], rvui_expert::MakeLabel(u"", 7), "Name", 30, 15, 200, 20);
    levelText = Place(panels[0], rvui_expert::MakeFontText(w::VALUE_FONT, 0, nullptr), "Level", 35, 40, 35, 20);
    alignmentPicture =
        Place(panels[0], rvui_dialog::MakePaletteImage(IMAGE_ALIGNMENT + 1, 0), "Alignment", 73, 41, 70, 9);

    GImageCtrl* pkCaption = rvui_dialog::MakePaletteImage(IMAGE_VALUES_CAPTION, 0);
    const GSize kCaption = rvui_expert::BitmapSize(pkCaption, GSize{36, 96});
    Place(panels[1], pkCaption, "Caption", 34, 5, kCaption.width, kCaption.height);
    for (int r = 0; r < 8; ++r) {
        const std::string kRow = "Row" + std::to_string(r);
        // Row r starts at 5 + 12 * r, so row 7 is at 89. The fill is a child of the 120 wide frame
        // and sits one pixel inside it, which leaves 118 pixels for a full bar.
        GImageCtrl* pkFrame = Place(panels[1], rvui_dialog::MakePaletteImage(IMAGE_BAR_FRAME, 0),
                                    (kRow + "Bar").c_str(), 74, 5 + 12 * r, 120, 9);
        barFills[r] =
            Place(pkFrame, rvui_dialog::MakeFilledBox(r < 2 ? 0xFFE0A040u : 0xFF40A0E0u, 0x300), "Fill", 1, 1, 60, 7);
        valueTexts[r] = Place(panels[1], rvui_expert::MakeFontText(w::VALUE_FONT, 0, nullptr), (kRow + "Value").c_str(),
                              200, 4 + 12 * r, 85, 12);
    }
    GImageCtrl* pkTypeCaption = rvui_dialog::MakePaletteImage(IMAGE_TYPE_CAPTION, 0);
    const GSize kTypeCaption = rvui_expert::BitmapSize(pkTypeCaption, GSize{80, 16});
    Place(panels[1], pkTypeCaption, "TypeCaption", 36, 104, kTypeCaption.width, kTypeCaption.height);
    typePicture = Place(panels[1], rvui_dialog::MakePaletteImage(IMAGE_TYPE, 0), "Type", 123, 104, 80, 16);

    for (int iList = 0; iList < 3; ++iList) {
        // List n lives in panel n + 2, after the top and values panels.
        GCtrl* pkPanel = panels[2 + iList];
        GImageCtrl* pkListCaption = rvui_dialog::MakePaletteImage(IMAGE_LIST_CAPTIONS[iList], 0);
        const GSize kListCaption = rvui_expert::BitmapSize(pkListCaption, GSize{120, 16});
        Place(pkPanel, pkListCaption, "Caption", 35, 0, kListCaption.width, kListCaption.height);
        for (int k = 0; k < LIST_SIZES[iList]; ++k) {
            const std::string kName = "Entry" + std::to_string(k);
            // Eight entries to a row: k = 10 is column 2 of row 1, at x = 35 + 74 = 109 and y = 18
            // + 37 = 55.
            KvUI_ListBase* pkEntry = w::MakeEntry(this, pkPanel, kName.c_str(), 35 + 37 * (k % 8), 18 + 37 * (k / 8));
            if (iList == 0) {
                currentEntries[k] = pkEntry;
            } else if (iList == 2) {
                baseEntries[k] = pkEntry;
            } else {
                inheritEntries[k] = pkEntry;
                // The rate bar is a child of the entry, so it appears and disappears with it.
                GImageCtrl* pkBar =
                    Place(pkEntry, rvui_dialog::MakePaletteImage(IMAGE_BAR_FRAME, 0), "RateBar", 1, 22, 30, 9);
                rateFills[k] = Place(pkBar, rvui_dialog::MakeFilledBox(0xFF40E060u, 0x300), "Fill", 1, 1, 15, 7);
            }
        }
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_Union_Preview::SetFrameRect(int, int iX, int iY, int iWidth, int iHeight)
{
    // Only stored here: the window itself moves at the next OnRestore, and the panels are stacked
    // at the next SetDevilDetail.
    frameX = iX;
    frameY = iY;
    frameWidth = iWidth;
    frameHeight = iHeight;
    if (background) {
        const GSize kSize = rvui_expert::BitmapSize(background, GSize{PANEL_WIDTH, iHeight});
        background->SetPlacement(kGPlaceKeepZOrder, 0, 0, kSize.width, iHeight);
    }
}

void RvUI_Window_Union_Preview::SetDevilDetail(const FusionPreviewRecord& kRecord)
{
    namespace w = union_preview_window;
    *detail = kRecord;
    // Reads go to the window's own copy, so the caller's record need not outlive the call.
    const FusionPreviewRecord& r = *detail;
    if (nameLabel) {
        const std::string kText =
            w::FieldText(r.raceText, sizeof(r.raceText)) + "  " + w::FieldText(r.name, sizeof(r.name));
        nameLabel->SetText(GString::FromUtf8(kText.c_str()).GetBuffer());
    }
    rvui_expert::SetFontTextInt(levelText, "LV%2d", r.level);
    // An alignment outside 0 to 2 would select an unrelated image id, so the previous picture is
    // kept instead.
    if (r.alignment >= 0 && r.alignment <= 2)
        SetPicture(alignmentPicture, IMAGE_ALIGNMENT + r.alignment, false);
    // The record supplies maximum values alone, so both sides of the slash show the same number
    // and the bar is drawn full. 350 gives " 350/ 350"; even two 11 character numbers fit the
    // buffer.
    const int32_t aiGauges[2] = {r.maxHp, r.maxMp};
    for (int g = 0; g < 2; ++g) {
        char acText[32];
        std::snprintf(acText, sizeof(acText), "%4d/%4d", aiGauges[g], aiGauges[g]);
        if (valueTexts[g])
            valueTexts[g]->SetText(GString::FromUtf8(acText).GetBuffer());
        if (barFills[g])
            barFills[g]->SetPlacement(kGPlaceKeepZOrder, 0, 0, 118, 7);
    }
    // Rows 0 and 1 are taken, so attribute k uses row k + 2 and ATTRIBUTES may not exceed 6. The
    // scale maps 100 to the full 118 pixels; 25 gives 29.5, cut to 29.
    for (int k = 0; k < FusionPreviewRecord::ATTRIBUTES; ++k) {
        rvui_expert::SetFontTextInt(valueTexts[2 + k], "%2d", r.attributes[k]);
        if (barFills[2 + k])
            barFills[2 + k]->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0,
                                          static_cast<int>(r.attributes[k] * 1.18), 7);
    }
    SetPicture(typePicture, IMAGE_TYPE + r.typeValue, true);

    // The count is clamped to the controls available, so a negative or too large one cannot index
    // past them. Entries beyond it are hidden, not cleared.
    const int iCurrent = r.currentCount < 0 ? 0 : r.currentCount > 8 ? 8 : r.currentCount;
    for (int k = 0; k < 8; ++k) {
        if (!currentEntries[k])
            continue;
        currentEntries[k]->Show(k < iCurrent);
        if (k < iCurrent) {
            w::ShowIcon(currentEntries[k], r.current[k].iconId);
            currentEntries[k]->SetTextUtf8(
                w::FieldText(r.current[k].description, sizeof(r.current[k].description)).c_str());
        }
    }
    const int iInherit = r.inheritableCount < 0 ? 0 : r.inheritableCount > 24 ? 24 : r.inheritableCount;
    for (int k = 0; k < 24; ++k) {
        if (!inheritEntries[k])
            continue;
        inheritEntries[k]->Show(k < iInherit);
        if (k >= iInherit)
            continue;
        w::ShowIcon(inheritEntries[k], r.inheritable[k].iconId);
        inheritEntries[k]->SetTextUtf8(
            w::FieldText(r.inheritable[k].description, sizeof(r.inheritable[k].description)).c_str());
        // The inner width is 28 pixels, so a rate of 100 fills the bar and 55 gives 15.4, cut to
        // 15.
        if (rateFills[k])
            rateFills[k]->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0,
                                       static_cast<int>(r.inheritable[k].rate * 0.28), 7);
    }
    const int iBase = r.baseCount < 0 ? 0 : r.baseCount > 8 ? 8 : r.baseCount;
    for (int k = 0; k < 8; ++k) {
        if (!baseEntries[k])
            continue;
        baseEntries[k]->Show(k < iBase);
        if (k >= iBase)
            continue;
        // Only the value 1 shows the skill's own icon and text; any other value shows the lock
        // image.
        if (r.base[k].available == 1) {
            w::ShowIcon(baseEntries[k], r.base[k].iconId);
            baseEntries[k]->SetTextUtf8(w::FieldText(r.base[k].description, sizeof(r.base[k].description)).c_str());
        } else {
            w::ShowIcon(baseEntries[k], IMAGE_LOCKED);
        }
    }
    // From the bottom of the frame upwards: the base, inheritable and current lists, then the values.
    int iY = frameHeight;
    // Uses the panels' real heights. With a frame height of 421 the panels land at 366, 238, 183
    // and 53.
    for (int i = 4; i >= 1; --i) {
        if (!panels[i])
            continue;
        iY -= panels[i]->GetHeight();
        panels[i]->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, iY, 0, 0);
    }
}

bool RvUI_Window_Union_Preview::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    SetPlacement(kGPlaceKeepZOrder, frameX, frameY, frameWidth, frameHeight);
    // Level and step must be reset together. Starting at 20 with a step left at -5, the level
    // would go to 15, turn, reach 20 and turn again, never leaving that pair.
    pulseLevel = 20.0f;
    pulseStep = 5.0f;
    pulseCounter = 0;
    // Close does not clear animating, so reopening the window must not register it a second time.
    // If AddAnimation fails, the next OnRestore tries again.
    if (!animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            animating = pkAnimations->AddAnimation(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Union_Preview::Close(const WindowStateParam* pkParam)
{
    // An entry's popup is closed before the window, so that none stays on screen without its
    // owner.
    for (int iList = 0; iList < 3; ++iList)
        for (int k = 0; k < LIST_SIZES[iList]; ++k)
            if (KvUI_ListBase* pkEntry = GetEntry(iList, k))
                KvUI_GFCManager::ClosePopupOf(pkEntry);
    return KvUI_WindowCtrl::Close(pkParam);
}

// Acts on every second call, since the first of each pair just sets the counter. The level climbs
// from 20 to 95 and back in steps of 5: 30 changes, or 60 calls, for a full cycle.
void RvUI_Window_Union_Preview::PulseHighlight()
{
    if (pulseCounter == 0) {
        pulseCounter = 1;
        return;
    }
    pulseCounter = 0;
    pulseLevel += pulseStep;
    if (pulseLevel <= 20.0f || pulseLevel >= 95.0f)
        pulseStep = -pulseStep;
    // The level becomes the top byte of the colour and the lower three stay fixed: 20 gives
    // 0x14FFFFDC, 95 gives 0x5FFFFFDC.
    if (marker)
        marker->Properties().SetColor(GFC_Control_Image_Color_Inner,
                                      static_cast<uint32_t>(static_cast<int>(pulseLevel)) << 24 | 0x00FFFFDCu);
}
