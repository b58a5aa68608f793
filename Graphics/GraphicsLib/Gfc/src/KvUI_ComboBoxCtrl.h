#pragma once
// The client's drop-down list on the kit's combo box: a click sound when the list opens and when the user
// picks an item, and the report of a user's choice (a type 10 event with the index, and
// KVUI_MID_COMBOBOX_SELECT to the window). A selection made by the program reports nothing.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <gfc/GComboBoxCtrl.h>
#include <gfc/GProperty.h>

// A user's choice in a combo box (UI event type 10).
class KvUI_ComboBoxEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 10;
    KvUI_ComboBoxEvent() : KvUI_UIEvent(TYPE) {}

    GCD m_kGCD;
    int32_t selectedIndex = 0;
};

class KvUI_ComboBoxCtrl : public GComboBoxCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_ComboBoxCtrl)
    KVUI_FORWARD_TO_KIT(GComboBoxCtrl)
    static constexpr int32_t GCD_KIND = 15;

    KvUI_ComboBoxCtrl(int32_t iComboFlags = 0, uint16_t uiStyle = GFC_Control_StandardComboBox_Style);
    KvUI_ComboBoxCtrl(const KvUI_ComboBoxCtrl& kOther);

    bool HandleMessage(const GMessage& kMessage) override;
    KVUI_MOUSE_INPUT(GComboBoxCtrl)
    void OnShowChanged(bool bShown) override;
};
