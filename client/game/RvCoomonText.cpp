/*
 * Turns message texts from the data tables into finished lines and posts them to the chat task,
 * and offers the UTF-8 helpers for measuring, cutting, padding and trimming such lines. A system
 * message is looked up by id, its angle-bracket tags are filled in, its printf-style conversions
 * are formatted, and the result is cut to a byte limit and posted. Tags must be expanded before
 * formatting, so inserted text has its percent signs doubled to survive that second step. Widths
 * are counted in columns, limits in bytes, and both step through whole characters by the same
 * lead-byte rule.
 */
#include "client/game/RvCoomon.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/graphics/KvFont.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Gives null when there is no task manager, when the task is not registered, or when it is of
// another type, so callers must test the result.
RvGameInfoTask* FindTextGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// What a system message fills its placeholders and conversions with.
enum class Pattern : uint8_t
{
    VALUE,
    TEXTS,
    // The number follows the text, so it fills the second tag, <R:2>.
    TEXT_VALUE,
    // Here the number comes third and fills <R:3>.
    TEXTS_VALUE
};

// One run of message ids, both ends included, that share a pattern and a chat category.
struct SystemMessageGroup
{
    int32_t iFirst;
    int32_t iLast;
    Pattern ePattern;
    // Handed to PostChatText unchanged.
    int32_t iCategory;
};

// Sorted by id; no two ranges overlap.
const SystemMessageGroup kSystemMessageGroups[] = {
    {2, 2, Pattern::VALUE, 7},          {3, 3, Pattern::TEXTS, 7},
    {4, 5, Pattern::TEXTS, 1},          {51, 51, Pattern::VALUE, 7},
    {52, 52, Pattern::TEXTS, 7},        {53, 53, Pattern::TEXTS, 1},
    {101, 101, Pattern::TEXTS, 7},      {102, 102, Pattern::TEXTS, 6},
    {104, 104, Pattern::TEXTS, 1},      {181, 182, Pattern::TEXTS, 4},
    {183, 183, Pattern::TEXTS, 1},      {250, 250, Pattern::TEXTS, 4},
    {301, 301, Pattern::TEXTS, 2},      {351, 351, Pattern::TEXTS, 7},
    {401, 401, Pattern::TEXTS, 1},      {402, 404, Pattern::TEXTS, 7},
    {451, 451, Pattern::TEXTS, 7},      {453, 453, Pattern::TEXTS, 2},
    {454, 454, Pattern::TEXTS, 6},      {455, 458, Pattern::TEXTS, 7},
    {459, 459, Pattern::TEXTS, 6},      {460, 460, Pattern::TEXTS, 7},
    {461, 461, Pattern::TEXTS, 6},      {462, 463, Pattern::TEXTS, 7},
    {464, 464, Pattern::TEXTS, 6},      {465, 468, Pattern::TEXTS, 1},
    {469, 470, Pattern::TEXTS, 6},      {471, 471, Pattern::TEXTS, 1},
    {472, 473, Pattern::TEXTS, 7},      {501, 501, Pattern::TEXTS, 7},
    {503, 504, Pattern::TEXTS, 2},      {505, 508, Pattern::TEXTS, 7},
    {509, 512, Pattern::TEXTS, 1},      {513, 513, Pattern::TEXTS, 2},
    {514, 514, Pattern::TEXTS, 1},      {551, 552, Pattern::TEXTS, 7},
    {553, 555, Pattern::TEXTS, 1},      {601, 601, Pattern::TEXTS, 7},
    {603, 603, Pattern::TEXTS, 2},      {605, 607, Pattern::TEXTS, 7},
    {609, 614, Pattern::TEXTS, 1},      {616, 616, Pattern::TEXTS, 2},
    {651, 651, Pattern::TEXTS, 2},      {652, 652, Pattern::TEXTS, 1},
    {653, 654, Pattern::TEXTS, 6},      {655, 655, Pattern::TEXTS, 7},
    {656, 656, Pattern::TEXTS, 2},      {657, 660, Pattern::TEXTS, 7},
    {661, 663, Pattern::TEXTS, 1},      {664, 665, Pattern::TEXTS, 7},
    {666, 666, Pattern::TEXTS, 6},      {667, 667, Pattern::TEXTS, 7},
    {668, 668, Pattern::TEXTS, 6},      {669, 673, Pattern::TEXTS, 7},
    {674, 674, Pattern::TEXTS, 6},      {675, 676, Pattern::TEXTS, 7},
    {677, 677, Pattern::TEXTS, 6},      {678, 680, Pattern::TEXTS, 1},
    {681, 681, Pattern::TEXTS, 2},      {682, 683, Pattern::TEXTS, 7},
    {684, 684, Pattern::VALUE, 1},      {701, 701, Pattern::TEXT_VALUE, 7},
    {702, 703, Pattern::VALUE, 7},      {704, 704, Pattern::TEXTS_VALUE, 7},
    {705, 706, Pattern::TEXT_VALUE, 7}, {707, 709, Pattern::TEXTS, 7},
    {711, 723, Pattern::TEXTS, 1},      {724, 724, Pattern::TEXT_VALUE, 2},
    {725, 725, Pattern::TEXTS, 2},      {726, 726, Pattern::TEXT_VALUE, 2},
    {727, 727, Pattern::TEXTS, 2},      {740, 743, Pattern::TEXTS, 1},
    {744, 744, Pattern::TEXTS, 2},      {751, 751, Pattern::TEXTS, 1},
    {752, 752, Pattern::TEXTS, 6},      {753, 755, Pattern::TEXTS, 1},
    {756, 756, Pattern::TEXTS, 7},      {757, 769, Pattern::TEXTS, 1},
    {780, 788, Pattern::TEXTS, 1},      {801, 803, Pattern::TEXTS, 1},
    {806, 806, Pattern::TEXTS, 4},      {820, 822, Pattern::TEXTS, 1},
    {823, 824, Pattern::TEXTS, 7},      {825, 829, Pattern::TEXTS, 1},
    {830, 835, Pattern::TEXTS, 7},      {836, 836, Pattern::TEXTS, 1},
    {837, 837, Pattern::TEXTS, 7},      {838, 839, Pattern::TEXTS, 1},
    {840, 840, Pattern::TEXTS, 7},      {841, 842, Pattern::TEXTS, 1},
    {851, 852, Pattern::TEXTS, 1},      {853, 854, Pattern::TEXTS, 6},
    {855, 855, Pattern::TEXTS, 1},      {861, 861, Pattern::TEXTS, 1},
    {871, 871, Pattern::TEXTS, 1},      {872, 872, Pattern::TEXTS, 7},
    {873, 873, Pattern::TEXTS, 1},      {874, 874, Pattern::TEXTS, 7},
    {875, 875, Pattern::TEXTS, 1},      {876, 876, Pattern::TEXTS, 7},
    {877, 877, Pattern::TEXTS, 1},      {878, 878, Pattern::TEXTS, 7},
    {879, 880, Pattern::TEXTS, 1},      {881, 884, Pattern::TEXTS, 7},
    {885, 891, Pattern::TEXTS, 1},      {901, 901, Pattern::VALUE, 7},
    {902, 902, Pattern::VALUE, 4},      {903, 903, Pattern::TEXT_VALUE, 4},
    {904, 904, Pattern::TEXT_VALUE, 6}, {905, 905, Pattern::TEXTS_VALUE, 4},
    {906, 906, Pattern::VALUE, 4},      {907, 908, Pattern::TEXTS, 4},
    {911, 913, Pattern::TEXTS, 1},      {914, 914, Pattern::TEXT_VALUE, 7},
    {915, 916, Pattern::TEXT_VALUE, 4}, {917, 918, Pattern::TEXTS_VALUE, 6},
    {920, 922, Pattern::TEXT_VALUE, 7}, {923, 923, Pattern::TEXTS, 1},
    {924, 924, Pattern::TEXTS, 7},      {925, 925, Pattern::VALUE, 4},
    {926, 928, Pattern::TEXTS, 4},      {929, 929, Pattern::TEXTS, 7},
    {930, 930, Pattern::TEXTS, 1},      {931, 931, Pattern::TEXTS, 7},
    {932, 932, Pattern::TEXTS, 1},      {956, 956, Pattern::TEXTS, 1},
    {958, 958, Pattern::VALUE, 7},      {959, 960, Pattern::TEXTS, 7},
    {961, 970, Pattern::TEXTS, 1},      {971, 971, Pattern::TEXT_VALUE, 7},
    {972, 972, Pattern::TEXTS, 1},      {973, 973, Pattern::TEXTS, 7},
    {974, 974, Pattern::TEXTS, 1},      {975, 976, Pattern::TEXTS, 7},
    {977, 978, Pattern::TEXTS, 1},      {980, 985, Pattern::TEXTS, 1},
    {986, 986, Pattern::TEXTS, 2},      {1001, 1012, Pattern::TEXTS, 7},
    {1051, 1053, Pattern::TEXTS, 7},    {1054, 1054, Pattern::TEXTS, 1},
    {1055, 1056, Pattern::TEXTS, 7},    {1100, 1100, Pattern::TEXT_VALUE, 7},
    {1102, 1102, Pattern::TEXTS, 1},    {1103, 1103, Pattern::TEXT_VALUE, 7},
    {1104, 1105, Pattern::TEXTS, 1},    {1200, 1202, Pattern::TEXTS, 7},
    {1300, 1300, Pattern::TEXTS, 7},    {1301, 1301, Pattern::TEXTS, 1},
    {1302, 1302, Pattern::TEXTS, 7},    {1303, 1303, Pattern::TEXT_VALUE, 7},
    {1304, 1305, Pattern::TEXTS, 1},    {1306, 1306, Pattern::VALUE, 7},
    {1350, 1350, Pattern::TEXTS, 1},
};

// Binary search over the ranges, which works only while the table stays sorted by iFirst. The
// search finds the first range starting after the id, so the range before it is the only one that
// can hold the id. For 403 the search stops at 451 and steps back to 402..404, a hit; 405 steps
// back to the same range but lies past its end and gives null.
const SystemMessageGroup* FindSystemMessageGroup(int32_t iId)
{
    const SystemMessageGroup* pkEnd = std::end(kSystemMessageGroups);
    const SystemMessageGroup* pkGroup =
        std::upper_bound(std::begin(kSystemMessageGroups), pkEnd, iId,
                         [](int32_t iKey, const SystemMessageGroup& kGroup) { return iKey < kGroup.iFirst; });
    // An id below the first range, such as 1, has no predecessor to step back to.
    if (pkGroup == std::begin(kSystemMessageGroups))
        return nullptr;
    --pkGroup;
    return iId <= pkGroup->iLast ? pkGroup : nullptr;
}

// The id text of a table tag read as the C library reads a decimal number (blanks, a sign,
// leading digits; no digits is 0); false when the number lies beyond the int range.
bool ParseTagId(std::string_view kDigits, int32_t& iId)
{
    size_t i = 0;
    while (i < kDigits.size() && std::isspace(static_cast<unsigned char>(kDigits[i])))
        ++i;
    bool bNegative = false;
    if (i < kDigits.size() && (kDigits[i] == '+' || kDigits[i] == '-'))
        bNegative = kDigits[i++] == '-';
    int64_t llValue = 0;
    for (; i < kDigits.size() && kDigits[i] >= '0' && kDigits[i] <= '9'; ++i) {
        llValue = llValue * 10 + (kDigits[i] - '0');
        // One more than INT32_MAX is let through because the sign is applied later and -2147483648
        // is a valid id. Leaving at once also keeps a long run of digits from overflowing the
        // 64-bit sum.
        if (llValue > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (bNegative)
        llValue = -llValue;
    // Rejects 2147483648 without a minus sign, which the loop above let pass.
    if (llValue > INT32_MAX || llValue < INT32_MIN)
        return false;
    // Whatever follows the digits is ignored, so "12ab" reads as 12.
    iId = static_cast<int32_t>(llValue);
    return true;
}

// iKind is the index into the prefix list of ExpandMessageTags, and the two must stay in step: 0
// to 3 stand for the tags It, Sk, De and St. An id without a record yields an empty name, which
// makes the tag vanish from the text.
std::string_view TagName(const RvGameInfoTask& kInfo, int iKind, int32_t iId)
{
    switch (iKind) {
    case 0:
        if (const RvCItemDataRecord* pkItem = kInfo.GetCItemData(iId))
            return pkItem->TextAt(RvTextField::CITEM_NAME);
        break;
    case 1:
        if (const RvCSkillDataRecord* pkSkill = kInfo.GetCSkillData(iId))
            return pkSkill->TextAt(RvTextField::CSKILL_NAME);
        break;
    case 2:
        if (const RvDevilDataRecord* pkDevil = kInfo.GetDevilData(iId))
            return pkDevil->TextAt(RvTextField::DEVIL_NAME);
        break;
    default:
        if (const RvCStatusDataRecord* pkStatus = kInfo.GetCStatusData(iId))
            return pkStatus->TextAt(RvTextField::CSTATUS_NAME);
        break;
    }
    return std::string_view();
}

// Doubles each percent sign when the result will pass through FormatDataText, which turns the pair
// back into one: "50%" becomes "50%%" here and prints as "50%". Without this, a percent sign in a
// player's or item's name could be read as a conversion. Text that is not formatted afterwards
// must be inserted unchanged.
std::string Inserted(std::string_view kText, bool bForFormat)
{
    if (!bForFormat)
        return std::string(kText);
    std::string kOut;
    kOut.reserve(kText.size());
    for (char c : kText) {
        kOut.push_back(c);
        if (c == '%')
            kOut.push_back('%');
    }
    return kOut;
}

// Replaces every occurrence of the tag by the text, resuming after each insertion.
void ReplaceAll(std::string& kText, std::string_view kTag, const std::string& kBy)
{
    size_t stPos = 0;
    while ((stPos = kText.find(kTag, stPos)) != std::string::npos) {
        kText.replace(stPos, kTag.size(), kBy);
        // Skipping the inserted text ends the loop even when that text contains the tag itself.
        stPos += kBy.size();
    }
}

// The short style tags of one kind ("<c" .. "</c>", "<f" .. "</f>").
void ExpandShortTags(std::string& kText, std::string_view kOpen, std::string_view kClose,
                     std::string (*pfnOpening)(int), std::string_view kFullClose)
{
    // Each round rewrites one opening tag and the first closing tag after it: "<c1>Hi</c>" becomes
    // "<color=255,0,0>Hi</color>". The next round starts behind that closing tag, so an opening
    // tag of the same kind nested inside the pair is left as it is.
    size_t stPos = 0;
    for (;;) {
        const size_t stStart = kText.find(kOpen, stPos);
        if (stStart == std::string::npos)
            return;
        const size_t stEnd = kText.find('>', stStart + kOpen.size());
        if (stEnd == std::string::npos)
            return;
        const std::string kInside = kText.substr(stStart + kOpen.size(), stEnd - stStart - kOpen.size());
        // More than two characters before the '>' means this is not a short tag, and the whole
        // pass stops here. The long form "<color=...>" also begins with "<c" and ends the pass
        // this way.
        if (kInside.size() > 2)
            return;
        // An empty number, as in "<c>", reads as 0 and takes the default branch of the opening
        // function.
        const std::string kOpening = pfnOpening(std::atoi(kInside.c_str()));
        kText.replace(stStart, stEnd - stStart + 1, kOpening);
        // The opening tag has already been replaced at this point, so it stays converted even if
        // no closing tag follows.
        const size_t stClose = kText.find(kClose, stStart + kOpening.size());
        if (stClose == std::string::npos)
            return;
        // When the value has no opening, the closing tag is removed with it, so "<c9>Hi</c>"
        // leaves just "Hi" and no unmatched "</color>".
        const std::string_view kBy = kOpening.empty() ? std::string_view() : kFullClose;
        kText.replace(stClose, kClose.size(), kBy);
        stPos = stClose + kBy.size();
    }
}

std::string ColourOpening(int iValue)
{
    switch (iValue) {
    case 1:
        return "<color=255,0,0>";
    case 2:
        return "<color=0,0,255>";
    case 3:
        return "<color=255,255,0>";
    case 4:
        return "<color=0,255,0>";
    case 5:
        return "<color=255,128,0>";
    default:
        // The empty string tells ExpandShortTags to drop both tags of the pair.
        return std::string();
    }
}

std::string FontOpening(int iValue)
{
    switch (iValue) {
    case 1:
        return "<font=id(KvUI_Theme_Font_10pt)>";
    case 3:
        return "<font=id(KvUI_Theme_Font_14pt)>";
    case 4:
        return "<font=id(KvUI_Theme_Font_16pt)>";
    default:
        // Other values, 2 and 0 included, get the 12pt font, so a font pair is never dropped.
        return "<font=id(KvUI_Theme_Font_12pt)>";
    }
}

// Width and precision above these are not taken from a data text.
constexpr long kMaxFieldWidth = 1024;

// The length of the character at the text's start, 0 when it is malformed or runs past the end.
int CharLengthAt(const std::string& kText, size_t stPos)
{
    // Only the lead byte and the remaining length are tested; the bytes that follow the lead are
    // not looked at. Callers must treat 0 as "no step possible", or their loops would not advance.
    const int iLength = RvCoomon::GetUtf8CharLength(static_cast<unsigned char>(kText[stPos]));
    if (iLength == 0 || stPos + static_cast<size_t>(iLength) > kText.size())
        return 0;
    return iLength;
}

} // namespace

// Shortens the text to at most stMaxBytes without splitting a character. With a limit of 4 and two
// characters of three bytes each, the second would end at 6, so the cut falls at 3. Text already
// within the limit is not touched.
void RvCoomon::CutUtf8ToBytes(std::string& kText, size_t stMaxBytes)
{
    if (kText.size() <= stMaxBytes)
        return;
    // The characters as GetUtf8Width counts them, from the start, so a cut never splits one; a
    // byte that starts none counts as one byte.
    size_t stCut = 0;
    while (stCut < stMaxBytes) {
        const int iLength = CharLengthAt(kText, stCut);
        // Counting a malformed byte as one keeps the loop moving.
        const size_t stStep = iLength > 0 ? static_cast<size_t>(iLength) : 1;
        if (stCut + stStep > stMaxBytes)
            break;
        stCut += stStep;
    }
    kText.resize(stCut);
}

// For text that a caller joins into a format string itself. Null gives an empty string.
std::string RvCoomon::EscapeFormatText(const char* pcText)
{
    return Inserted(pcText ? std::string_view(pcText) : std::string_view(), true);
}

// A printf that checks its arguments: the format comes from a data table, so each conversion is
// matched against the kind of the next argument. One that does not match, or has no argument left,
// is copied to the output as written and uses nothing up. With "%d %s" and the arguments "Bob" and
// 5, the "%d" stays as text, "%s" takes "Bob", and the result is "%d Bob". Surplus arguments are
// ignored, and a null format gives an empty string.
std::string RvCoomon::FormatDataText(const char* pcFormat, std::initializer_list<FormatArg> kArgs, size_t stMaxBytes)
{
    std::string kOut;
    if (!pcFormat)
        return kOut;
    const FormatArg* pkNext = kArgs.begin();
    const std::string_view kFormat(pcFormat);
    size_t i = 0;
    // Stops once the limit is passed by more than four bytes. The few extra bytes let the final
    // cut see a character that straddles the limit in full; if it were cut short already, its
    // first bytes would be counted singly and kept.
    while (i < kFormat.size() && kOut.size() <= stMaxBytes + 4) {
        const char c = kFormat[i];
        if (c != '%') {
            kOut.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < kFormat.size() && kFormat[i + 1] == '%') {
            kOut.push_back('%');
            i += 2;
            continue;
        }
        // Read the conversion: flags, width, precision, length, letter.
        size_t j = i + 1;
        std::string kFlags;
        while (j < kFormat.size() && std::strchr("-+ #0", kFormat[j]) && kFormat[j] != '\0')
            kFlags.push_back(kFormat[j++]);
        // Cleared when the conversion cannot be honoured. Parsing still runs on to the letter, so
        // that the whole conversion can be copied out.
        bool bUsable = true;
        long lWidth = -1;
        long lPrecision = -1;
        auto ReadNumber = [&](long& lValue) {
            // A width or precision of '*' would have to come from the argument list, which is not
            // supported here.
            if (j < kFormat.size() && kFormat[j] == '*') {
                bUsable = false;
                ++j;
                return;
            }
            while (j < kFormat.size() && kFormat[j] >= '0' && kFormat[j] <= '9') {
                lValue = (lValue < 0 ? 0 : lValue) * 10 + (kFormat[j++] - '0');
                // Clamping after each digit keeps lValue from overflowing however many digits
                // follow. "%5000d" passes the limit at its fourth digit and is copied out as text.
                if (lValue > kMaxFieldWidth)
                    bUsable = false, lValue = kMaxFieldWidth;
            }
        };
        ReadNumber(lWidth);
        if (j < kFormat.size() && kFormat[j] == '.') {
            ++j;
            // A point without digits means precision 0, as in printf.
            lPrecision = 0;
            ReadNumber(lPrecision);
        }
        bool bWide = false;
        while (j < kFormat.size() && std::strchr("hlLqjzt", kFormat[j]) && kFormat[j] != '\0') {
            // "ll", 'L', 'q' and 'j' select the full 64 bits. A single 'l' does not, so "%ld"
            // prints 32 bits like "%d".
            if (kFormat[j] == 'l' || kFormat[j] == 'L' || kFormat[j] == 'q' || kFormat[j] == 'j')
                bWide = bWide || (kFormat[j] != 'l' || (j + 1 < kFormat.size() && kFormat[j + 1] == 'l'));
            ++j;
        }
        // The format ends inside a conversion, for instance in a lone '%'; the remainder is kept
        // as plain text.
        if (j >= kFormat.size()) {
            kOut.append(kFormat.substr(i));
            break;
        }
        const char cLetter = kFormat[j];
        FormatArg::Kind eNeeded = FormatArg::Kind::TEXT;
        // strchr would also match a zero byte, but the view was built from a C string and holds
        // none.
        if (std::strchr("diuxXoc", cLetter))
            eNeeded = FormatArg::Kind::INTEGER;
        else if (cLetter == 's')
            eNeeded = FormatArg::Kind::TEXT;
        else if (std::strchr("fFeEgGaA", cLetter))
            eNeeded = FormatArg::Kind::REAL;
        else
            bUsable = false;
        // pkNext is not advanced here, so the same argument is offered to the next conversion.
        if (!bUsable || pkNext == kArgs.end() || pkNext->m_eKind != eNeeded) {
            kOut.append(kFormat.substr(i, j + 1 - i));
            i = j + 1;
            continue;
        }
        // The specification is rebuilt from the parsed parts, so that its length modifier fits the
        // type really passed to snprintf and not the one written in the data.
        std::string kSpec = "%" + kFlags;
        if (lWidth >= 0)
            kSpec += std::to_string(lWidth);
        // Precision for text is applied by hand below, on character boundaries, and for 'c' it is
        // dropped.
        if (lPrecision >= 0 && eNeeded != FormatArg::Kind::TEXT && cLetter != 'c')
            kSpec += "." + std::to_string(lPrecision);
        // Width and precision stop at 1024, so even the largest double, with 309 digits before the
        // point, fits in these 4096 bytes.
        char acField[4 * kMaxFieldWidth];
        int iWritten = 0;
        if (eNeeded == FormatArg::Kind::INTEGER) {
            if (cLetter == 'c') {
                kSpec += 'c';
                iWritten = std::snprintf(acField, sizeof(acField), kSpec.c_str(), static_cast<int>(pkNext->m_llValue));
            } else if (cLetter == 'd' || cLetter == 'i') {
                kSpec += "lld";
                // Without a 64-bit modifier the value is first narrowed to 32 bits, as a plain
                // "%d" would read it.
                const long long llValue =
                    bWide ? pkNext->m_llValue : static_cast<long long>(static_cast<int32_t>(pkNext->m_llValue));
                iWritten = std::snprintf(acField, sizeof(acField), kSpec.c_str(), llValue);
            } else {
                kSpec += "ll";
                kSpec += cLetter;
                // Going through uint32_t keeps a negative number from being widened with its sign:
                // -1 under "%u" prints 4294967295, not a 20-digit number.
                const unsigned long long ullValue =
                    bWide ? static_cast<unsigned long long>(pkNext->m_llValue)
                          : static_cast<unsigned long long>(static_cast<uint32_t>(pkNext->m_llValue));
                iWritten = std::snprintf(acField, sizeof(acField), kSpec.c_str(), ullValue);
            }
        } else if (eNeeded == FormatArg::Kind::REAL) {
            kSpec += cLetter;
            iWritten = std::snprintf(acField, sizeof(acField), kSpec.c_str(), pkNext->m_dValue);
        } else {
            std::string kValue = pkNext->m_pcText;
            // For text the precision is a limit in bytes, and a character that would cross it is
            // left out whole.
            if (lPrecision >= 0)
                CutUtf8ToBytes(kValue, static_cast<size_t>(lPrecision));
            // Width also counts bytes, not columns, and the padding is blanks whatever the flags
            // say. "%6s" with "abc" puts three blanks in front, "%-6s" puts them behind.
            const size_t stPad = lWidth > 0 && static_cast<size_t>(lWidth) > kValue.size()
                                     ? static_cast<size_t>(lWidth) - kValue.size()
                                     : 0;
            if (kFlags.find('-') != std::string::npos)
                kOut.append(kValue).append(stPad, ' ');
            else
                kOut.append(stPad, ' ').append(kValue);
        }
        // snprintf returns the length it wanted, or a negative value on failure, so the count is
        // limited to what the buffer holds. The text branch wrote straight to kOut and left
        // iWritten at 0.
        if (iWritten > 0)
            kOut.append(acField, std::min(static_cast<size_t>(iWritten), sizeof(acField) - 1));
        ++pkNext;
        i = j + 1;
    }
    CutUtf8ToBytes(kOut, stMaxBytes);
    return kOut;
}

// Formats into a caller's buffer of stSize bytes and returns the length without the terminator. A
// null buffer or a size of 0 writes nothing and returns 0.
size_t RvCoomon::FormatDataText(char* pcBuffer, size_t stSize, const char* pcFormat,
                                std::initializer_list<FormatArg> kArgs)
{
    if (!pcBuffer || stSize == 0)
        return 0;
    // One byte is held back for the terminator, which the copy below includes.
    const std::string kText = FormatDataText(pcFormat, kArgs, stSize - 1);
    std::memcpy(pcBuffer, kText.c_str(), kText.size() + 1);
    return kText.size();
}

// Fills <R:1> to <R:5> with the given texts, null counting as empty, then replaces item, skill,
// devil and status tags by the names of their records. bForFormat must be true when the result
// goes on to FormatDataText. False means the game info was not available; the R tags have been
// replaced by then, the name tags have not.
bool RvCoomon::ExpandMessageTags(std::string& kText, const char* pcR1, const char* pcR2, const char* pcR3,
                                 const char* pcR4, const char* pcR5, bool bForFormat)
{
    const char* const apcTexts[5] = {pcR1, pcR2, pcR3, pcR4, pcR5};
    // The tags are replaced in rising order, so a text inserted for <R:1> may itself hold <R:2> or
    // a name tag and still have it expanded.
    for (int n = 1; n <= 5; ++n) {
        const std::string kTag = "<R:" + std::to_string(n) + ">";
        const char* pcBy = apcTexts[n - 1];
        ReplaceAll(kText, kTag, Inserted(pcBy ? std::string_view(pcBy) : std::string_view(), bForFormat));
    }
    const RvGameInfoTask* pkInfo = FindTextGameInfo();
    if (!pkInfo)
        return false;
    static constexpr std::string_view kPrefixes[4] = {"<It:", "<Sk:", "<De:", "<St:"};
    for (int iKind = 0; iKind < 4; ++iKind) {
        const std::string_view kPrefix = kPrefixes[iKind];
        size_t stPos = 0;
        for (;;) {
            const size_t stStart = kText.find(kPrefix, stPos);
            if (stStart == std::string::npos)
                break;
            const size_t stDigits = stStart + kPrefix.size();
            const size_t stEnd = kText.find('>', stDigits);
            // An unclosed tag, or one with more than ten characters after the colon, ends the
            // search for this kind only; the next prefix is still handled.
            if (stEnd == std::string::npos || stEnd - stDigits > 10)
                break;
            int32_t iId = 0;
            std::string_view kName;
            // A number out of range leaves the name empty, so "<It:9999999999>" is simply removed.
            if (ParseTagId(std::string_view(kText).substr(stDigits, stEnd - stDigits), iId))
                kName = TagName(*pkInfo, iKind, iId);
            const std::string kBy = Inserted(kName, bForFormat);
            kText.replace(stStart, stEnd - stStart + 1, kBy);
            // Continuing behind the name keeps a tag of the same kind inside it from being
            // expanded.
            stPos = stStart + kBy.size();
        }
    }
    return true;
}

bool RvCoomon::ExpandStyleTags(std::string& kText)
{
    ExpandShortTags(kText, "<c", "</c>", &ColourOpening, "</color>");
    ExpandShortTags(kText, "<f", "</f>", &FontOpening, "</font>");
    // The data holds a backslash followed by 'n' as two characters; this makes them a real line
    // feed.
    ReplaceAll(kText, "\\n", "\n");
    return true;
}

// Looks up the message text, fills it according to the pattern of its id, and posts it under the
// category of that group. The same values serve both as R tags and as format arguments, so a
// message may use either style. Returns false when the id has no text or no group, otherwise the
// result of posting.
bool RvCoomon::OutputSystemMessage(int32_t iMessageId, const char* pcText1, const char* pcText2, int32_t iValue)
{
    const RvGameInfoTask* pkInfo = FindTextGameInfo();
    const char* pcFormat = pkInfo ? pkInfo->GetSystemMessageText(iMessageId) : nullptr;
    if (!pcFormat)
        return false;
    const std::string kNumber = std::to_string(iValue);
    const SystemMessageGroup* pkGroup = FindSystemMessageGroup(iMessageId);
    // An id that has a text but falls between the ranges, such as 103, posts this fixed notice in
    // place of its text.
    if (!pkGroup) {
        PostChatText("No MsgID RvCoomon::OutputSystemMessage", 1);
        return false;
    }
    // The texts become format arguments as well as tags, so null is turned into an empty string
    // first.
    const char* pcFirst = pcText1 ? pcText1 : "";
    const char* pcSecond = pcText2 ? pcText2 : "";
    std::string kText = pcFormat;
    std::string kLine;
    switch (pkGroup->ePattern) {
    case Pattern::VALUE:
        ExpandMessageTags(kText, kNumber.c_str(), nullptr, nullptr, nullptr, nullptr, true);
        kLine = FormatDataText(kText.c_str(), {iValue}, SYSTEM_MESSAGE_BYTES);
        break;
    case Pattern::TEXTS:
        ExpandMessageTags(kText, pcFirst, pcSecond, nullptr, nullptr, nullptr, true);
        kLine = FormatDataText(kText.c_str(), {pcFirst, pcSecond}, SYSTEM_MESSAGE_BYTES);
        break;
    case Pattern::TEXT_VALUE:
        ExpandMessageTags(kText, pcFirst, kNumber.c_str(), nullptr, nullptr, nullptr, true);
        kLine = FormatDataText(kText.c_str(), {pcFirst, iValue}, SYSTEM_MESSAGE_BYTES);
        break;
    case Pattern::TEXTS_VALUE:
        ExpandMessageTags(kText, pcFirst, pcSecond, kNumber.c_str(), nullptr, nullptr, true);
        kLine = FormatDataText(kText.c_str(), {pcFirst, pcSecond, iValue}, SYSTEM_MESSAGE_BYTES);
        break;
    }
    return PostChatText(kLine.c_str(), pkGroup->iCategory);
}

// Cuts the text to the message's capacity, less one byte for the terminator, and posts it to the
// chat task. Null text or a missing task manager gives false before a message is created.
bool RvCoomon::PostChatText(const char* pcText, int32_t iCategory)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pcText || !pkManager)
        return false;
    std::string kText = pcText;
    CutUtf8ToBytes(kText, RvTaskMessage40::TEXT_SIZE - 1);
    return pkManager->PostMessageToType(new RvTaskMessage40(kText.c_str(), iCategory), CHAT_TASK_TYPE);
}

// A result of 0 marks a byte that cannot start a character; CharLengthAt passes it on as
// malformed.
int RvCoomon::GetUtf8CharLength(unsigned char ucLead)
{
    // The terminator counts as one byte here; every other lead byte as the font reads it.
    return ucLead == 0 ? 1 : Utf8SequenceLength(static_cast<char>(ucLead));
}

// Counts columns: a one-byte character is one wide, a longer one two, so an accented letter of two
// bytes counts the same as an ideograph. A malformed character makes the whole result 0, not the
// width up to that point.
int RvCoomon::GetUtf8Width(const char* pcText)
{
    if (!pcText)
        return 0;
    const std::string kText = pcText;
    int iWidth = 0;
    for (size_t i = 0; i < kText.size();) {
        const int iLength = CharLengthAt(kText, i);
        if (iLength == 0)
            return 0;
        iWidth += iLength == 1 ? 1 : 2;
        i += static_cast<size_t>(iLength);
    }
    return iWidth;
}

// Makes the text exactly iWidth columns wide by cutting whole characters and adding cFill at the
// end or the front. At width 5, three two-column characters keep two of them and gain one fill
// character. Returns the number of fill characters; a malformed character met on the way also
// returns 0, with the text unchanged.
int RvCoomon::FitUtf8ToWidth(std::string& kText, int iWidth, bool bPadAtEnd, char cFill)
{
    size_t stCopy = 0;
    int iCopied = 0;
    while (stCopy < kText.size()) {
        const int iLength = CharLengthAt(kText, stCopy);
        if (iLength == 0)
            return 0;
        const int iChar = iLength == 1 ? 1 : 2;
        // A two-column character may not fit the last free column, which is why even a text that
        // was cut can need a fill.
        if (iCopied + iChar > iWidth)
            break;
        iCopied += iChar;
        stCopy += static_cast<size_t>(iLength);
    }
    const int iFill = iWidth > iCopied ? iWidth - iCopied : 0;
    kText.resize(stCopy);
    if (bPadAtEnd)
        kText.append(static_cast<size_t>(iFill), cFill);
    else
        kText.insert(0, static_cast<size_t>(iFill), cFill);
    return iFill;
}

// Shortens a text that is too wide and ends it with the ellipsis from the message table; a text
// that fits exactly is left whole. stCopy walks forward while stCut remembers the last boundary
// with room for the ellipsis. With width 10 and a three-column ellipsis, twelve ASCII letters
// overflow at the eleventh and are cut back to seven. The result is 0 in every case.
int RvCoomon::TruncateUtf8ToWidth(std::string& kText, int iWidth)
{
    const char* pcEllipsis = GetMessage(4);
    const int iEllipsis = GetUtf8Width(pcEllipsis);
    size_t stCopy = 0;
    size_t stCut = 0;
    int iCopied = 0;
    while (stCopy < kText.size()) {
        const int iLength = CharLengthAt(kText, stCopy);
        if (iLength == 0)
            return 0;
        const int iChar = iLength == 1 ? 1 : 2;
        if (iCopied + iChar > iWidth) {
            kText.resize(stCut);
            kText += pcEllipsis;
            return 0;
        }
        iCopied += iChar;
        stCopy += static_cast<size_t>(iLength);
        // The boundary moves only while the ellipsis still fits behind the text copied so far.
        if (iWidth >= iEllipsis + iCopied)
            stCut = stCopy;
    }
    return 0;
}

// Removes plain spaces and the blank from the message table, in any mixture, and returns the
// number of bytes removed, not characters.
int RvCoomon::TrimLeadingBlanks(std::string& kText)
{
    const std::string_view kBlank = GetMessage(200);
    // An empty blank would match at every position without moving on, and the loop below would not
    // end.
    if (kBlank.empty())
        return 0;
    size_t stRemoved = 0;
    for (;;) {
        const std::string_view kRest = std::string_view(kText).substr(stRemoved);
        if (kRest.substr(0, kBlank.size()) == kBlank)
            stRemoved += kBlank.size();
        else if (!kRest.empty() && kRest[0] == ' ')
            ++stRemoved;
        else
            break;
    }
    // Erasing once at the end avoids shifting the text for each blank.
    kText.erase(0, stRemoved);
    return static_cast<int>(stRemoved);
}

// The counterpart for the end of the text, with the same two kinds of blank and the same count in
// bytes.
int RvCoomon::TrimTrailingBlanks(std::string& kText)
{
    const std::string_view kBlank = GetMessage(200);
    if (kBlank.empty())
        return 0;
    size_t stKept = kText.size();
    for (;;) {
        const std::string_view kRest = std::string_view(kText).substr(0, stKept);
        // The size test must come first: with less text than one blank the unsigned subtraction
        // would wrap and substr would throw.
        if (kRest.size() >= kBlank.size() && kRest.substr(kRest.size() - kBlank.size()) == kBlank)
            stKept -= kBlank.size();
        else if (!kRest.empty() && kRest.back() == ' ')
            --stKept;
        else
            break;
    }
    // Taken before the resize, after which the difference would be 0.
    const int iRemoved = static_cast<int>(kText.size() - stKept);
    kText.resize(stKept);
    return iRemoved;
}

// Replaces each line break by the given text, null meaning removal, and returns how many were
// replaced. "\r\n" is handled first so that the pair counts once and leaves no carriage return
// behind. A carriage return that stands alone is kept.
int RvCoomon::ReplaceLineBreaks(std::string& kText, const char* pcReplacement)
{
    const std::string kBy = pcReplacement ? pcReplacement : "";
    // A replacement with a line feed would be found again without end.
    if (kBy.find('\n') != std::string::npos) {
        NiLogMessage(12, "RvCoomon::ReplaceLineBreaks> replacement holds a line feed\n");
        return 0;
    }
    int iCount = 0;
    // Searching again from just before each insertion finds what a search from the start would.
    size_t stPos = 0;
    while ((stPos = kText.find("\r\n", stPos)) != std::string::npos) {
        kText.replace(stPos, 2, kBy);
        // A replacement can bring a carriage return and a line feed together, so the search backs
        // up one character. With an empty replacement, "\r\r\n\n" first becomes "\r\n", which is
        // then found at 0, giving a count of 2.
        stPos = stPos > 0 ? stPos - 1 : 0;
        ++iCount;
    }
    stPos = 0;
    while ((stPos = kText.find('\n', stPos)) != std::string::npos) {
        kText.replace(stPos, 1, kBy);
        // No step back is needed here, since the replacement holds no line feed.
        stPos += kBy.size();
        ++iCount;
    }
    return iCount;
}
