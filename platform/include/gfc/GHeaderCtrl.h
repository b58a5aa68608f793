#pragma once
// Table headers: a table of captions along one side of a table (orientation 0 horizontal, across the columns;
// 1 vertical, down the rows), and the button a header cell is shown as.

#include <gfc/GButtonCtrl.h>
#include <gfc/GTableCtrl.h>

class GHeaderCtrl : public GTableCtrl
{
public:
    GFC_DECLARE_TYPE(GHeaderCtrl)
    explicit GHeaderCtrl(int orientation = 0);
    GHeaderCtrl(const GHeaderCtrl& other) = default;

    int GetOrientation() const { return m_iOrientation; }
    // The theme's "GFC_Control_DefaultHeaderTable_Style", found by name.
    uint16_t GetDefaultStyleId() const override;

private:
    int m_iOrientation;
};

class GHeaderButtonCtrl : public GButtonCtrl
{
public:
    GFC_DECLARE_TYPE(GHeaderButtonCtrl)
    GHeaderButtonCtrl() = default;
    GHeaderButtonCtrl(const GHeaderButtonCtrl& other) = default;
};
