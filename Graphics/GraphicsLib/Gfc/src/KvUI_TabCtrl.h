#pragma once
// The tab strip of tabbed windows: the kit's tab control with the game's sounds. Windows add captions with
// InsertItem and switch pages on the strip's selection message.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GTabCtrl.h>

class KvUI_TabCtrl : public GTabCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_TabCtrl)
    static constexpr int32_t SOUND_SELECT = 1016;
    static constexpr int32_t SOUND_PRESS = 1017;

    KvUI_TabCtrl(uint32_t uiFlags = 0, uint32_t uiFlags2 = 0);
    KvUI_TabCtrl(const KvUI_TabCtrl& kOther);

    bool HandleMessage(const GMessage& kMessage) override;
    bool HandleInput(GInputMessage& kInput) override;
};
