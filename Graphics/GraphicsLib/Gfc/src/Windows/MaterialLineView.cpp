/*
 * Fills the fixed text fields of a material record and converts its second value between the
 * stored 32 bits and an int or a float; the setter used decides which getter gives a meaningful
 * result.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/MaterialLineView.h"

#include "client/game/RvCoomon.h"

#include <bit>
#include <string>

namespace {

void CopyMaterialText(char* pcField, size_t stSize, const char* pcText)
{
    // One byte is held back for the terminator, so a 192-byte field takes at most 191 bytes of
    // text.
    const std::string kCut = RvCoomon::CutUtf8(pcText ? pcText : "", stSize - 1);
    memcpy(pcField, kCut.data(), kCut.size());
    pcField[kCut.size()] = '\0';
}

} // namespace

void MaterialLineView::SetName(const char* pcName)
{
    CopyMaterialText(name, NAME_SIZE, pcName);
}

void MaterialLineView::SetDescription(const char* pcDescription)
{
    CopyMaterialText(description, DESCRIPTION_SIZE, pcDescription);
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
