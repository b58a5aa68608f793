#pragma once
// What a simple table hands out when a cell is dragged: the cell and the two source flags of the table.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GObject.h>

class SimpleTableDragObject : public GObject
{
public:
    KVUI_DECLARE_CLASS(SimpleTableDragObject)
    SimpleTableDragObject() = default;
    SimpleTableDragObject(int32_t iColumn, int32_t iRow, uint8_t ucFlagA, uint8_t ucFlagB)
        : m_iColumn(iColumn), m_iRow(iRow), sourceFlagA(ucFlagA), sourceFlagB(ucFlagB)
    {
    }
    SimpleTableDragObject(const SimpleTableDragObject& kOther) = default;

    int32_t m_iColumn = 0;
    int32_t m_iRow = 0;
    uint8_t sourceFlagA = 1;
    uint8_t sourceFlagB = 1;
};
