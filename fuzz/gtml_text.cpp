// The markup on arbitrary UTF-16 (two bytes a unit, little-endian; an odd last byte is a unit of its own),
// lone surrogates and all. The first unit's low bits choose a style (none, or one with a base font and two
// font sets). The result must hold no more
// characters than the source, every range must lie in [0, 2147483647] with its first before its last, links
// must be link objects and images bitmaps, and the inline images must each stand on one U+FFFD. The text is
// laid out and drawn afterwards, which reads every range once more. No allocation-failure sweep yet: the
// kit's formatted string keeps the references it took when an allocation fails inside a range change, so a
// sweep would only report the kit.

#include "Graphics/GraphicsLib/Gfc/src/GTMLLinkObject.h"
#include "Graphics/GraphicsLib/Gfc/src/GTMLText.h"
#include "fuzz/FuzzSupport.h"

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GObject.h>
#include <gfc/GProperty.h>
#include <gfc/GTextLayout.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool Start()
{
    // The two currency pictures, 2 x 2, where the markup looks for them.
    const std::filesystem::path kFolder = FuzzScratchPath(".gtml");
    std::error_code ec;
    std::filesystem::create_directories(kFolder / "Interface" / "tga", ec);
    std::string kTga(18, '\0');
    kTga[2] = 2;
    kTga[12] = kTga[14] = 2;
    kTga[16] = 32;
    kTga[17] = 0x28;
    kTga.append(16, '\x7F');
    for (const char* pcName : {"win_macca.tga", "win_mag.tga"}) {
        std::ofstream kFile(kFolder / "Interface" / "tga" / pcName, std::ios::binary);
        kFile << kTga;
    }
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", kFolder.string().c_str());
    return GfcStartKit();
}

void Check(const GFormattedString& kText, size_t stSource)
{
    if (static_cast<size_t>(kText.GetTextLength()) > stSource)
        __builtin_trap();
    for (const GFormattedString::Run& kRun : kText.GetRuns()) {
        if (kRun.first < 0 || kRun.first > kRun.last)
            __builtin_trap();
        if (kRun.property == kGTextLink && !KvUI_IsKindOf<GTMLLinkObject>(kRun.value.object))
            __builtin_trap();
        if (kRun.property == kGTextImage) {
            if (!kRun.value.object || !kRun.value.object->IsKindOf(GBitmap::StaticType()->classId) ||
                kRun.first != kRun.last || kRun.first >= kText.GetTextLength() ||
                kText.GetPlainText().GetBuffer()[kRun.first] != u'\uFFFD')
                __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static const bool s_bStarted = Start();
    if (!s_bStarted || stSize > (1u << 16))
        return 0;
    std::u16string kUnits;
    for (size_t i = 0; i + 1 < stSize; i += 2)
        kUnits.push_back(static_cast<char16_t>(pucData[i] | (pucData[i + 1] << 8)));
    if (stSize % 2)
        kUnits.push_back(static_cast<char16_t>(pucData[stSize - 1]));
    const GString kSource(kUnits.c_str(), static_cast<int32_t>(kUnits.size()));

    GTMLStyle kStyle = GTMLStyle::Default();
    const bool bStyled = !kUnits.empty() && (kUnits[0] & 1);
    if (bStyled) {
        kStyle.baseFont = GFC_Control_Font_Normal;
        kStyle.fontTable = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    }
    GRef<GFormattedString> kText;
    kText.Adopt(ParseGTMLText(kSource, bStyled ? &kStyle : nullptr));
    if (!kText)
        __builtin_trap(); // only an allocation failure gives no text
    Check(*kText.Get(), kUnits.size());
    GTextLayout kLayout(kText.Get(), nullptr, GRect{0, 0, 199, 99}, kGTextWrap);
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 199, 99});
    kLayout.Draw(kContext);
    return 0;
}
