#pragma once
// An invisible marker child of the UI desktop that carries a stacking layer number; the controls of layer n
// stand between marker n - 1 and marker n.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GCtrl.h>

class KvUI_ZPosCtrl : public GCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_ZPosCtrl)
    explicit KvUI_ZPosCtrl(int32_t iLayer = -1);
    KvUI_ZPosCtrl(const KvUI_ZPosCtrl& kOther);

    int32_t GetLayer() const { return m_iLayer; }

private:
    int32_t m_iLayer;
};
