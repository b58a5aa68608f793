/*
 * Fills a window of item cells and text lines by posting control events to it, never by touching
 * the controls directly. Create finds or builds the window and has to come first, since the other
 * methods do nothing without a handle. Reset writes the texts and empties the cells, SetCell then
 * fills single cells, and Select moves the highlight. The enabled array and the selected index are
 * this class's own record of what was posted.
 */
#include "client/tasks/RvShopIconTable.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"

#include <cstdio>

namespace {

// The first two are event types; the next two are control kinds, which GCD combines with the
// window handle and an index to address one cell or text line.
constexpr int32_t ICON_TABLE_EVENT_ICON = 2;
constexpr int32_t ICON_TABLE_EVENT_TEXT = 13;
constexpr int32_t ICON_TABLE_KIND_CELL = 5;
constexpr int32_t ICON_TABLE_KIND_TEXT = 9;
constexpr uint8_t ICON_TABLE_OVERLAY_DARK = 1;

// Converts UTF-8 to UTF-16 with a bound of 64, so longer text is cut.
std::u16string IconTableWide(const std::string& kText)
{
    return KvUI_Utf8ToBoundedText(kText.c_str(), 64).GetBuffer();
}

} // namespace

// A window already registered under this id is taken over, so calling this again does not build
// another.
int32_t RvShopIconTable::Create()
{
    handle = RvUI_InterfaceManager::GetWindow(windowId);
    if (!handle)
        handle = RvUI_InterfaceManager::CreateWindow(windowId, nullptr, nullptr, true);
    return handle;
}

KvUI_WindowCtrl* RvShopIconTable::Window() const
{
    return handle ? KvUI_GFCManager::GetWindowCtrl(handle) : nullptr;
}

void RvShopIconTable::Open()
{
    if (KvUI_WindowCtrl* pkWindow = Window())
        pkWindow->OnRestore(nullptr, nullptr);
}

// The handle is kept, so Open can restore the same window later.
void RvShopIconTable::Close()
{
    if (KvUI_WindowCtrl* pkWindow = Window())
        pkWindow->Close(nullptr);
}

void RvShopIconTable::PostText(int32_t iLine, const std::string& kText)
{
    KvUI_BitmapFontEventData* pkData = new KvUI_BitmapFontEventData();
    pkData->SetText(IconTableWide(kText));
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(ICON_TABLE_EVENT_TEXT, GCD(handle, ICON_TABLE_KIND_TEXT, iLine), pkData), true);
}

void RvShopIconTable::Reset(const RvUnitStatus& kStatus)
{
    if (!handle)
        return;
    char acCount[16];
    // Seven items read "07/50" and fifty read "50/50"; the 50 is fixed text and does not come from
    // CELLS.
    std::snprintf(acCount, sizeof(acCount), "%02d/50", static_cast<int>(kStatus.m_items.size()));
    PostText(0, acCount);
    PostText(1, FormatNumberWithCommas(kStatus.m_itemCount799));
    PostText(2, FormatNumberWithCommas(kStatus.m_itemCount800));
    // Every field is set, not just the image, so that nothing of an earlier item such as its
    // count, mark or balloon stays in the cell.
    for (int i = 0; i < CELLS; ++i) {
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        pkData->SetImage(nullptr);
        pkData->SetBaseColor(EMPTY_CELL_COLOR);
        pkData->SetOverlayType(0);
        pkData->SetClickEnable(0);
        pkData->SetSelectable(1);
        pkData->SetSelected(0);
        pkData->SetNumber(-1);
        pkData->SetText(u"");
        if (GFormattedString* pkEmpty = GFormattedString::Create(u"")) {
            pkData->SetBalloonHelp(pkEmpty);
            // Gives up the reference that Create returned; without it each reset would leak one
            // string per cell.
            pkEmpty->Release();
        }
        KvUI_GFCManager::PostEventMessage(
            new KvUI_ControlEvent(ICON_TABLE_EVENT_ICON, GCD(handle, ICON_TABLE_KIND_CELL, 0, i), pkData), true);
        enabled[i] = false;
    }
    // The loop has already posted every cell as unselected, so the index is cleared without
    // another event.
    selected = -1;
}

// A slot outside 0 to CELLS - 1 is ignored, which also protects the write to enabled at the end.
void RvShopIconTable::SetCell(int iSlot, const RvItemRecord& kItem, const std::string& kTooltip, bool bEnabled)
{
    if (!handle || iSlot < 0 || iSlot >= CELLS)
        return;
    KvUI_IconEventData* pkData = new KvUI_IconEventData();
    // An item without client data gets icon 0, and for 0 no image is looked up or set.
    const int32_t iIcon =
        kItem.m_clientItemData ? RvRecordValue<uint16_t>(*kItem.m_clientItemData, RvTextField::CITEM_ICON) : 0;
    if (GBitmap* pkImage = iIcon ? KvUI_GFCManager::GetImageFromPaletteById(iIcon) : nullptr) {
        pkData->SetImage(pkImage);
        pkImage->Release();
    }
    const GString kWide = KvUI_Utf8ToBoundedText(kTooltip.c_str(), KvUI_IconEventData::BALLOON_UNITS);
    if (GFormattedString* pkBalloon = CreateGTMLText(kWide.GetBuffer())) {
        pkData->SetBalloonHelp(pkBalloon);
        pkBalloon->Release();
    }
    // An item that can't stack shows no count: a maximum stack of 1 posts -1, while a count of 12
    // with a larger maximum posts 12. Without item data the count is posted as it is.
    const bool bSingle = kItem.m_itemData && RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) == 1;
    pkData->SetNumber(bSingle ? -1 : kItem.m_count);
    pkData->SetText(kItem.m_equipped == 1 ? u"E" : u"");
    // A disabled cell is darkened and takes no clicks, but it stays selectable.
    pkData->SetOverlayType(bEnabled ? 0 : ICON_TABLE_OVERLAY_DARK);
    pkData->SetClickEnable(bEnabled ? 1 : 0);
    pkData->SetSelectable(1);
    pkData->SetSelected(0);
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(ICON_TABLE_EVENT_ICON, GCD(handle, ICON_TABLE_KIND_CELL, 0, iSlot), pkData), true);
    enabled[iSlot] = bEnabled;
}

void RvShopIconTable::PostSelected(int iSlot, bool bSelected)
{
    KvUI_IconEventData* pkData = new KvUI_IconEventData();
    pkData->SetSelected(bSelected ? 1 : 0);
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(ICON_TABLE_EVENT_ICON, GCD(handle, ICON_TABLE_KIND_CELL, 0, iSlot), pkData), true);
}

// The old cell is unmarked before the new one is marked, so at most one is highlighted. Going from
// 3 to 5 posts "off" for 3 and "on" for 5; an out-of-range slot such as -1 only clears the
// highlight.
void RvShopIconTable::Select(int iSlot)
{
    if (!handle)
        return;
    if (selected >= 0 && selected < CELLS)
        PostSelected(selected, false);
    selected = iSlot >= 0 && iSlot < CELLS ? iSlot : -1;
    if (selected >= 0)
        PostSelected(selected, true);
}
