#pragma once
// The payloads of the control events that KvUI_GFCManager::PostCtrlEventByGCD builds: each setter stores its
// field and sets its bit of the flag word, and applying the event changes only what the bits name. Text
// objects are counted references to kit formatted texts, released with the payload.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <gfc/GString.h>

#include <cstdint>
#include <string>

struct IDirect3DTexture9;

// A counted reference to a formatted text.
class KvUI_TextRef
{
public:
    KvUI_TextRef() = default;
    KvUI_TextRef(const KvUI_TextRef&) = delete;
    KvUI_TextRef& operator=(const KvUI_TextRef&) = delete;
    ~KvUI_TextRef() { Set(nullptr); }
    void Set(GFormattedString* pkText)
    {
        if (pkText)
            pkText->AddRef();
        if (m_pkText)
            m_pkText->Release();
        m_pkText = pkText;
    }
    GFormattedString* Get() const { return m_pkText; }

private:
    GFormattedString* m_pkText = nullptr;
};

class KvUI_ButtonEventData : public KvUI_EventPayload
{
public:
    void SetCaption(const std::u16string& kText) { m_kCaption = kText; m_uiFlags |= 0x1; }
    void SetBalloonHelp(GFormattedString* pkText) { m_kBalloonHelp.Set(pkText); m_uiFlags |= 0x2; }
    void SetCheck(uint8_t ucCheck) { m_ucCheck = ucCheck; m_uiFlags |= 0x4; }
    void SetOption(uint8_t ucOption) { m_ucOption = ucOption; m_uiFlags |= 0x8; }
    void SetClickSound(uint8_t ucOn) { m_ucClickSound = ucOn; m_uiFlags |= 0x10; }
    std::u16string m_kCaption;
    KvUI_TextRef m_kBalloonHelp;
    uint8_t m_ucCheck = 0;
    uint8_t m_ucOption = 0;
    uint8_t m_ucClickSound = 0;
};

// Radio buttons and check boxes: a check state and a balloon help.
class KvUI_CheckEventData : public KvUI_EventPayload
{
public:
    void SetCheck(int32_t iState) { m_iCheck = iState; m_uiFlags |= 0x1; }
    void SetBalloonHelp(GFormattedString* pkText) { m_kBalloonHelp.Set(pkText); m_uiFlags |= 0x2; }
    int32_t m_iCheck = 0;
    KvUI_TextRef m_kBalloonHelp;
};
class KvUI_RadioEventData : public KvUI_CheckEventData
{
};
class KvUI_CheckBoxEventData : public KvUI_CheckEventData
{
};

// Combo boxes (the item index), sliders and scroll panels (the value).
class KvUI_ValueEventData : public KvUI_EventPayload
{
public:
    void SetValue(int32_t iValue) { m_iValue = iValue; m_uiFlags |= 0x1; }
    int32_t m_iValue = 0;
};
class KvUI_ComboEventData : public KvUI_ValueEventData
{
public:
    void SetItemIndex(int32_t iIndex) { SetValue(iIndex); }
};
class KvUI_SliderEventData : public KvUI_ValueEventData
{
};
class KvUI_ScrollEventData : public KvUI_ValueEventData
{
};

class KvUI_BitmapFontEventData : public KvUI_EventPayload
{
public:
    void SetText(const std::u16string& kText) { m_kText = kText; m_uiFlags |= 0x1; }
    void SetColor(int32_t iColor) { m_iColor = iColor; m_uiFlags |= 0x2; }
    std::u16string m_kText;
    int32_t m_iColor = 0;
};

class KvUI_LabelEventData : public KvUI_EventPayload
{
public:
    void SetText(const std::u16string& kText) { m_kText = kText; m_uiFlags |= 0x1; }
    void SetColor(uint32_t uiArgb) { m_uiColor = uiArgb; m_uiFlags |= 0x2; }
    std::u16string m_kText;
    uint32_t m_uiColor = 0;
};

class KvUI_EditEventData : public KvUI_EventPayload
{
public:
    void SetText(GFormattedString* pkText) { m_kText.Set(pkText); m_uiFlags |= 0x1; }
    void SetBalloonHelp(GFormattedString* pkText) { m_kBalloonHelp.Set(pkText); m_uiFlags |= 0x2; }
    KvUI_TextRef m_kText;
    KvUI_TextRef m_kBalloonHelp;
};

class KvUI_PointBarEventData : public KvUI_EventPayload
{
public:
    void SetValue(int32_t iValue) { m_iValue = iValue; m_uiFlags |= 0x1; }
    void SetMaximum(int32_t iMaximum) { m_iMaximum = iMaximum; m_uiFlags |= 0x2; }
    void SetDisplayOption(int32_t iOption) { m_iDisplayOption = iOption; m_uiFlags |= 0x4; }
    void SetBarColor(int32_t iColor) { m_iBarColor = iColor; m_uiFlags |= 0x10; }
    void SetVisible(int32_t iVisible) { m_iVisible = iVisible; m_uiFlags |= 0x20; }
    void SetTextColor(int32_t iColor) { m_iTextColor = iColor; m_uiFlags |= 0x40; }
    void SetBalloonHelp(GFormattedString* pkText) { m_kBalloonHelp.Set(pkText); m_uiFlags |= 0x80; }
    int32_t m_iValue = 0;
    int32_t m_iMaximum = 0;
    int32_t m_iDisplayOption = 0;
    int32_t m_iBarColor = 0;
    int32_t m_iVisible = 0;
    int32_t m_iTextColor = 0;
    KvUI_TextRef m_kBalloonHelp;
};

class KvUI_ImageEventData : public KvUI_EventPayload
{
public:
    void SetTexture(IDirect3DTexture9* pkTexture) { m_pkTexture = pkTexture; m_uiFlags |= 0x1; }
    void SetColor(uint32_t uiArgb) { m_uiColor = uiArgb; m_uiFlags |= 0x2; }
    IDirect3DTexture9* m_pkTexture = nullptr;
    uint32_t m_uiColor = 0;
};

class KvUI_TableSettingsEventData : public KvUI_EventPayload
{
public:
    void SetRow(int32_t iRow) { m_iRow = iRow; m_uiFlags |= 0x1; }
    void SetColumn(int32_t iColumn) { m_iColumn = iColumn; m_uiFlags |= 0x2; }
    void SetSecond(int32_t iColumn, int32_t iRow)
    {
        m_iSecondColumn = iColumn;
        m_iSecondRow = iRow;
        m_uiFlags |= 0x4;
    }
    void SetMarkedRow(int32_t iRow) { m_iMarkedRow = iRow; m_uiFlags |= 0x10; }
    void SetMarkedColumn(int32_t iColumn) { m_iMarkedColumn = iColumn; m_uiFlags |= 0x20; }
    void SetSoundOn(uint8_t ucOn) { m_ucSoundOn = ucOn; m_uiFlags |= 0x100; }
    void SetValue(int32_t iValue) { m_iValue = iValue; m_uiFlags |= 0x200; }
    int32_t m_iRow = 0;
    int32_t m_iColumn = 0;
    int32_t m_iSecondColumn = 0;
    int32_t m_iSecondRow = 0;
    int32_t m_iMarkedRow = 0;
    int32_t m_iMarkedColumn = 0;
    uint8_t m_ucSoundOn = 0;
    int32_t m_iValue = 0;
};

class KvUI_IconEventData : public KvUI_EventPayload
{
public:
    static constexpr uint32_t FLAG_RESET_LAYERS = 0x1;
    static constexpr uint32_t FLAG_LAYERS = 0x2;
    static constexpr uint32_t FLAG_CLICK = 0x100;
    static constexpr uint32_t FLAG_DRAG = 0x200;
    static constexpr uint32_t FLAG_SELECTABLE = 0x400;
    static constexpr uint32_t FLAG_GAUGE_VALUE = 0x1000;
    static constexpr uint32_t FLAG_GAUGE_MAXIMUM = 0x2000;
    static constexpr uint32_t FLAG_NUMBER = 0x4000;
    static constexpr uint32_t FLAG_TEXT = 0x8000;
    static constexpr uint32_t FLAG_OVERLAY_TYPE = 0x10000;
    static constexpr uint32_t FLAG_OVERLAY_VALUES = 0x20000;
    static constexpr uint32_t FLAG_SECOND_OVERLAY = 0x40000;
    static constexpr uint32_t FLAG_SELECTED = 0x100000;
    static constexpr uint32_t FLAG_BALLOON = 0x200000;
    static constexpr uint32_t FLAG_LAYER_IMAGE = 0x1000000;
    static constexpr uint32_t FLAG_SLOT_IMAGE = 0x2000000;
    static constexpr uint32_t FLAG_OPTION = 0x10000000;
    // The units the UTF-8 balloon text is converted into, its terminator included.
    static constexpr size_t BALLOON_UNITS = 12288;

    KvUI_IconEventData() = default;
    // Copies every field; the balloon-help text is shared (its count raised), not copied.
    KvUI_IconEventData(const KvUI_IconEventData& kOther);
    KvUI_IconEventData& operator=(const KvUI_IconEventData&) = delete;

    void SetClickEnable(uint8_t ucOn) { m_ucClick = ucOn; m_uiFlags |= FLAG_CLICK; }
    void SetDragEnable(uint8_t ucOn) { m_ucDrag = ucOn; m_uiFlags |= FLAG_DRAG; }
    void SetSelectable(uint8_t ucOn) { m_ucSelectable = ucOn; m_uiFlags |= FLAG_SELECTABLE; }
    void SetSelectGroupFlag(uint8_t ucOn) { SetSelectable(ucOn); }
    void SetGaugeValue(float fValue) { m_fGaugeValue = fValue; m_uiFlags |= FLAG_GAUGE_VALUE; }
    void SetGaugeMaximum(float fValue) { m_fGaugeMaximum = fValue; m_uiFlags |= FLAG_GAUGE_MAXIMUM; }
    void SetNumber(int32_t iNumber) { m_iNumber = iNumber; m_uiFlags |= FLAG_NUMBER; }
    void SetText(const std::u16string& kText) { m_kText = kText; m_uiFlags |= FLAG_TEXT; }
    void SetOverlayType(int32_t iType) { m_iOverlayType = iType; m_uiFlags |= FLAG_OVERLAY_TYPE; }
    void SetOverlayValues(float fA, float fB)
    {
        m_afOverlay[0] = fA;
        m_afOverlay[1] = fB;
        m_uiFlags |= FLAG_OVERLAY_VALUES;
    }
    void SetSecondOverlay(float fA, float fB)
    {
        m_afSecondOverlay[0] = fA;
        m_afSecondOverlay[1] = fB;
        m_uiFlags |= FLAG_SECOND_OVERLAY;
    }
    void SetSelected(uint8_t ucOn) { m_ucSelected = ucOn; m_uiFlags |= FLAG_SELECTED; }
    void SetBalloonHelp(GFormattedString* pkText) { m_kBalloonHelp.Set(pkText); m_uiFlags |= FLAG_BALLOON; }
    // Converted into at most BALLOON_UNITS - 1 units, cut at a character boundary, coloured white.
    void SetBalloonHelpUtf8(const char* pcText);
    void SetLayerImageId(int32_t iId) { m_iLayerImageId = iId; m_uiFlags |= FLAG_LAYER_IMAGE; }
    void SetSlotImageId(int32_t iId) { m_iSlotImageId = iId; m_uiFlags |= FLAG_SLOT_IMAGE; }
    void SetOption(uint8_t ucOption) { m_ucOption = ucOption; m_uiFlags |= FLAG_OPTION; }
    // The image setters give false, and set nothing, for a null bitmap.
    bool SetImage(GBitmap* pkBitmap);
    bool SetPlainImage(GBitmap* pkBitmap);
    bool SetImageWithFrame(GBitmap* pkBitmap, bool bFramed);
    bool SetImageOnSlot(GBitmap* pkBitmap, uint32_t uiArgb);
    void SetBaseColor(uint32_t uiArgb);
    // Copies the look without resetting the icon's own first.
    void SetLayerSet(const KvUI_IconLayerSet& kLayers);
    KvUI_IconLayerSet& GetLayerSet() { return m_kLayers; }

    KvUI_IconLayerSet m_kLayers;
    uint8_t m_ucClick = 0;
    uint8_t m_ucDrag = 0;
    uint8_t m_ucSelectable = 0;
    float m_fGaugeValue = 0.0f;
    float m_fGaugeMaximum = 0.0f;
    int32_t m_iNumber = 0;
    std::u16string m_kText;
    int32_t m_iOverlayType = 0;
    float m_afOverlay[2] = {};
    float m_afSecondOverlay[2] = {};
    uint8_t m_ucSelected = 0;
    KvUI_TextRef m_kBalloonHelp;
    int32_t m_iLayerImageId = 0;
    int32_t m_iSlotImageId = 0;
    uint8_t m_ucOption = 0;
};
