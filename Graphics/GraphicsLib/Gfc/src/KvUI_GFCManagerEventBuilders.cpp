// The event builders: the control event of a control kind with its empty payload, the table event applied at
// once, and the formatted texts.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"

#include "Graphics/GraphicsLib/Gfc/src/GTMLText.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManagerState.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

#include "engine/system/NiLog.h"

namespace {

// Builds UI events from a control address and hands them to the queue, and prepares the texts and
// icon payloads those events carry. PostCtrlEventByGCD picks event type and payload class by
// control kind, queues the event and returns it, so that the caller can fill the payload before
// the queue is processed. PostTableEvent instead applies its event during the call. The icon
// setters change payload fields and raise the matching bits in m_uiFlags, which tell the applying
// side what to take over.
constexpr int32_t KIND_TABLE_CELL = 5;

// Pairs each control kind with the event type and payload class that ProcessEventMessage and its
// apply functions expect, so a change here needs the same change there. Kind 10, for example,
// gives type 14 with a label payload, which ApplyLabelEvent handles. Kinds without an entry give
// null.
KvUI_ControlEvent* MakeControlEvent(int32_t iKind, const GCD& kGCD)
{
    switch (iKind) {
    case 3: return new KvUI_ControlEvent(2, kGCD, new KvUI_IconEventData());
    case 4: return new KvUI_ControlEvent(20, kGCD, new KvUI_TableSettingsEventData());
    case 6:
    case 8: return new KvUI_ControlEvent(5, kGCD, new KvUI_ButtonEventData());
    case 9: return new KvUI_ControlEvent(13, kGCD, new KvUI_BitmapFontEventData());
    case 10: return new KvUI_ControlEvent(14, kGCD, new KvUI_LabelEventData());
    case 11: return new KvUI_ControlEvent(15, kGCD, new KvUI_EditEventData());
    case 12: return new KvUI_ControlEvent(17, kGCD, new KvUI_PointBarEventData());
    case 14: return new KvUI_ControlEvent(18, kGCD, new KvUI_ImageEventData());
    case 15: return new KvUI_ControlEvent(9, kGCD, new KvUI_ComboEventData());
    case 16: return new KvUI_ControlEvent(7, kGCD, new KvUI_RadioEventData());
    case 17: return new KvUI_ControlEvent(8, kGCD, new KvUI_CheckBoxEventData());
    case 18: return new KvUI_ControlEvent(11, kGCD, new KvUI_SliderEventData());
    case 19: return new KvUI_ControlEvent(21, kGCD, new KvUI_ScrollEventData());
    default: return nullptr;
    }
}

} // namespace

// The returned event belongs to the queue: the caller may fill it but must not delete it, and the
// pointer ends with ClearEventQueue. Null means that no event was made.
KvUI_ControlEvent* KvUI_GFCManager::PostCtrlEventByGCD(const GCD& kGCD, int32_t iCellKind)
{
    int32_t iKind = kGCD.m_iKind;
    // A table cell has no payload of its own, so the kind of its content decides. A cell address
    // with iCellKind 10 yields a label event that still carries the cell's address.
    if (iKind == KIND_TABLE_CELL) {
        if (iCellKind == 0)
            return nullptr;
        iKind = iCellKind;
    }
    KvUI_ControlEvent* pkEvent = MakeControlEvent(iKind, kGCD);
    if (!pkEvent)
        return nullptr;
    return PostEventMessage(pkEvent, false) ? pkEvent : nullptr;
}

// The immediate post deletes the event before returning, so only the result comes back, not a
// pointer. False means the table was not found or refused the operation, unless an event hook
// supplied the result.
bool KvUI_GFCManager::PostTableEvent(const GCD& kGCD, int32_t iOperation, int32_t iItemMode, int32_t iCount,
                                     uint8_t ucRefresh)
{
    KvUI_TableEvent* pkEvent = new KvUI_TableEvent();
    pkEvent->m_kGCD = kGCD;
    pkEvent->m_iOperation = iOperation;
    pkEvent->m_iItemMode = iItemMode;
    pkEvent->m_iCount = iCount;
    pkEvent->m_ucRefresh = ucRefresh;
    return PostEventMessage(pkEvent, true);
}

// Returns -1 when the address is null or names no table, which keeps that case apart from an empty
// table. ApplyTableEvent relies on the negative value.
int32_t KvUI_GFCManager::GetTableItemCountByGCD(const GCD* pkGCD, int32_t iItemMode)
{
    KvUI_TableCtrl* pkTable = pkGCD ? KvUI_Cast<KvUI_TableCtrl>(GetControlByGCD(*pkGCD)) : nullptr;
    return pkTable ? pkTable->GetItemCount(iItemMode) : -1;
}

// uiUnits counts UTF-16 units including the terminator, so 11 keeps at most 10. If the tenth of a
// longer text is a high surrogate, only 9 are kept, because half a pair is not a valid character.
// A null pcText reads as empty text.
GString KvUI_Utf8ToBoundedText(const char* pcText, size_t uiUnits)
{
    GString kText = GString::FromUtf8(pcText ? pcText : "");
    if (uiUnits == 0)
        return GString();
    const size_t uiMax = uiUnits - 1;
    if (static_cast<size_t>(kText.GetLength()) > uiMax) {
        size_t uiCut = uiMax;
        const char16_t cLast = kText.GetBuffer()[uiCut - 1];
        if (uiCut > 0 && cLast >= 0xD800 && cLast <= 0xDBFF)
            --uiCut; // a high surrogate whose partner falls past the end
        kText.SetLength(static_cast<int32_t>(uiCut));
    }
    return kText;
}

GFormattedString* CreateGTMLText(const char16_t* pcText)
{
    if (!pcText)
        return nullptr;
    return ParseGTMLText(GString(pcText), nullptr);
}

// The result carries the reference from Create, which the caller has to release.
GFormattedString* CreateColoredText(const char16_t* pcText)
{
    if (!pcText)
        return nullptr;
    GFormattedString* pkText = GFormattedString::Create(pcText);
    // The colour range includes its last index, so five characters are coloured from 0 to 4. Empty
    // text is skipped because its last index would be -1.
    if (pkText && pkText->GetTextLength() > 0)
        pkText->SetTextColor(0, pkText->GetTextLength() - 1, 0xFFDCFFFFu);
    return pkText;
}

// ---- icon payload setters -------------------------------------------------------------------------
void KvUI_IconEventData::SetBalloonHelpUtf8(const char* pcText)
{
    // The text object is created on first use and refilled afterwards. Create's own reference is
    // released once the holder has been given the object.
    if (!m_kBalloonHelp.Get()) {
        GFormattedString* pkText = GFormattedString::Create(nullptr);
        m_kBalloonHelp.Set(pkText);
        if (pkText)
            pkText->Release();
    }
    if (GFormattedString* pkText = m_kBalloonHelp.Get()) {
        const GString kText = KvUI_Utf8ToBoundedText(pcText, BALLOON_UNITS);
        pkText->SetText(kText.GetBuffer(), kText.GetLength());
        if (kText.GetLength() > 0)
            pkText->SetTextColor(0, kText.GetLength() - 1, 0xFFFFFFFFu);
    }
    // The flag is raised for empty or null text too, so an event can clear a balloon text.
    m_uiFlags |= FLAG_BALLOON;
}

// Members are copied by name, so a new field has to be added here as well or copies of the payload
// lose it.
KvUI_IconEventData::KvUI_IconEventData(const KvUI_IconEventData& kOther)
    : KvUI_EventPayload(kOther), m_kLayers(kOther.m_kLayers), m_ucClick(kOther.m_ucClick),
      m_ucDrag(kOther.m_ucDrag), m_ucSelectable(kOther.m_ucSelectable), m_fGaugeValue(kOther.m_fGaugeValue),
      m_fGaugeMaximum(kOther.m_fGaugeMaximum), m_iNumber(kOther.m_iNumber), m_kText(kOther.m_kText),
      m_iOverlayType(kOther.m_iOverlayType), m_afOverlay{kOther.m_afOverlay[0], kOther.m_afOverlay[1]},
      m_afSecondOverlay{kOther.m_afSecondOverlay[0], kOther.m_afSecondOverlay[1]}, m_ucSelected(kOther.m_ucSelected),
      m_iLayerImageId(kOther.m_iLayerImageId), m_iSlotImageId(kOther.m_iSlotImageId), m_ucOption(kOther.m_ucOption)
{
    m_kBalloonHelp.Set(kOther.m_kBalloonHelp.Get());
}

// A null bitmap returns false before anything changes, leaving earlier layers and flags intact;
// the other bitmap setters do the same. The bitmap goes into layer 1 over a faint tint in layer 0,
// whose alpha is 0x1A, or 26 of 255.
bool KvUI_IconEventData::SetImage(GBitmap* pkBitmap)
{
    if (!pkBitmap)
        return false;
    m_kLayers.Reset();
    m_kLayers.SetLayerColor(0, 0x1A9EC0E3u);
    m_kLayers.SetLayerColor(1, 0xFFFFFFFFu);
    m_kLayers.SetLayerBitmap(1, pkBitmap);
    m_uiFlags |= FLAG_RESET_LAYERS | FLAG_LAYERS;
    return true;
}

// Differs from SetImage only in giving layer 0 no tint after the reset.
bool KvUI_IconEventData::SetPlainImage(GBitmap* pkBitmap)
{
    if (!pkBitmap)
        return false;
    m_kLayers.Reset();
    m_kLayers.SetLayerColor(1, 0xFFFFFFFFu);
    m_kLayers.SetLayerBitmap(1, pkBitmap);
    m_uiFlags |= FLAG_RESET_LAYERS | FLAG_LAYERS;
    return true;
}

bool KvUI_IconEventData::SetImageWithFrame(GBitmap* pkBitmap, bool bFramed)
{
    if (!pkBitmap)
        return false;
    m_kLayers.Reset();
    m_kLayers.SetLayerColor(1, 0xFFFFFFFFu);
    if (bFramed)
        m_kLayers.SetInnerFrame({1, 2, 2, -2, -2});
    m_kLayers.SetLayerBitmap(1, pkBitmap);
    m_uiFlags |= FLAG_RESET_LAYERS | FLAG_LAYERS;
    return true;
}

// Starts from the empty slot look instead of Reset, and sets it first so that the bitmap and the
// layer 2 colour are put on top of it.
bool KvUI_IconEventData::SetImageOnSlot(GBitmap* pkBitmap, uint32_t uiArgb)
{
    if (!pkBitmap)
        return false;
    m_kLayers.SetEmptySlotLook();
    m_kLayers.SetLayerBitmap(1, pkBitmap);
    m_kLayers.SetLayerColor(2, uiArgb);
    m_uiFlags |= FLAG_RESET_LAYERS | FLAG_LAYERS;
    return true;
}

void KvUI_IconEventData::SetBaseColor(uint32_t uiArgb)
{
    m_kLayers.SetBaseColor(uiArgb, true);
    m_uiFlags |= FLAG_RESET_LAYERS | FLAG_LAYERS;
}

// Raises only FLAG_LAYERS, without the reset flag the other layer setters add. A reset flag raised
// earlier on the same payload stays set.
void KvUI_IconEventData::SetLayerSet(const KvUI_IconLayerSet& kLayers)
{
    m_kLayers = kLayers;
    m_uiFlags |= FLAG_LAYERS;
}
