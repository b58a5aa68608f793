#include "Graphics/GraphicsLib/Gfc/src/Windows/MaterialLineView.h"

#include "client/game/RvCoomon.h"

#include <bit>
#include <string>

void MaterialLineView::CopyText(char* pcField, size_t stSize, const char* pcText)
{
    if (!pcField || stSize == 0)
        return;
    const std::string kCut = RvCoomon::CutUtf8(pcText ? pcText : "", stSize - 1);
    memcpy(pcField, kCut.data(), kCut.size());
    pcField[kCut.size()] = '\0';
}

void MaterialLineView::SetName(const char* pcName)
{
    CopyText(name, NAME_SIZE, pcName);
}

void MaterialLineView::SetDescription(const char* pcDescription)
{
    CopyText(description, DESCRIPTION_SIZE, pcDescription);
}

int32_t MaterialLineView::SecondAsInt() const
{
    return static_cast<int32_t>(secondValue);
}

float MaterialLineView::SecondAsFloat() const
{
    return std::bit_cast<float>(secondValue);
}

void MaterialLineView::SetSecondInt(int32_t iValue)
{
    secondValue = static_cast<uint32_t>(iValue);
}

void MaterialLineView::SetSecondFloat(float fValue)
{
    secondValue = std::bit_cast<uint32_t>(fValue);
}
