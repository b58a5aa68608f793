/*
 * Turns shader assembly text into Direct3D 9 shader tokens, one source line at a time. Assemble
 * clears both outputs and starts a run, which strips comments and hands each line to Statement.
 * The version has to come first, because the encoding of later lines depends on it. Declarations,
 * constant definitions and instructions build their operands through Destination and Source, which
 * both get the register token from Register. A bad line adds a message and the run goes on, so
 * several errors can be reported at once, but a failed run yields no code.
 */
#include "platform/d3dx9/Assembler.h"

#include "platform/d3d9/ShaderTokens.h"
#include "platform/d3dx9/ShaderCode.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace plat::d3dx9 {

namespace {

using namespace plat::d3d9::shader;

// How an instruction word is encoded and how many operands it must have. The control value goes
// into the instruction token from bit 16 up and holds a comparison or a texld variant.
struct Mnemonic
{
    DWORD opcode;
    int destinations; // 0 or 1
    int sources;      // -1: as the version says (see Operands)
    DWORD control = 0;
};

// Keyed by the lower-case word without its modifiers. Words may share an opcode: texldp and texldb
// differ only in control, texcoord and texcrd only in their sources. The one operand of texkill is
// encoded as a destination, although nothing is written to it.
const std::map<std::string, Mnemonic>& Mnemonics()
{
    static const std::map<std::string, Mnemonic> table = {
        {"nop", {kNop, 0, 0}},
        {"mov", {kMov, 1, 1}},
        {"add", {kAdd, 1, 2}},
        {"sub", {kSub, 1, 2}},
        {"mad", {kMad, 1, 3}},
        {"mul", {kMul, 1, 2}},
        {"rcp", {kRcp, 1, 1}},
        {"rsq", {kRsq, 1, 1}},
        {"dp3", {kDp3, 1, 2}},
        {"dp4", {kDp4, 1, 2}},
        {"min", {kMin, 1, 2}},
        {"max", {kMax, 1, 2}},
        {"slt", {kSlt, 1, 2}},
        {"sge", {kSge, 1, 2}},
        {"exp", {kExp, 1, 1}},
        {"log", {kLog, 1, 1}},
        {"lit", {kLit, 1, 1}},
        {"dst", {kDst, 1, 2}},
        {"lrp", {kLrp, 1, 3}},
        {"frc", {kFrc, 1, 1}},
        {"m4x4", {kM4x4, 1, 2}},
        {"m4x3", {kM4x3, 1, 2}},
        {"m3x4", {kM3x4, 1, 2}},
        {"m3x3", {kM3x3, 1, 2}},
        {"m3x2", {kM3x2, 1, 2}},
        {"call", {kCall, 0, 1}},
        {"callnz", {kCallNz, 0, 2}},
        {"loop", {kLoop, 0, 2}},
        {"ret", {kRet, 0, 0}},
        {"endloop", {kEndLoop, 0, 0}},
        {"label", {kLabel, 0, 1}},
        {"pow", {kPow, 1, 2}},
        {"crs", {kCrs, 1, 2}},
        {"sgn", {kSgn, 1, -1}},
        {"abs", {kAbs, 1, 1}},
        {"nrm", {kNrm, 1, 1}},
        {"sincos", {kSinCos, 1, -1}},
        {"rep", {kRep, 0, 1}},
        {"endrep", {kEndRep, 0, 0}},
        {"if", {kIf, 0, 1}},
        {"ifc", {kIfc, 0, 2}},
        {"else", {kElse, 0, 0}},
        {"endif", {kEndIf, 0, 0}},
        {"break", {kBreak, 0, 0}},
        {"breakc", {kBreakc, 0, 2}},
        {"breakp", {kBreakP, 0, 1}},
        {"mova", {kMova, 1, 1}},
        {"texcoord", {kTexCoord, 1, 0}},
        {"texcrd", {kTexCoord, 1, 1}},
        {"texkill", {kTexKill, 1, 0}},
        {"tex", {kTex, 1, 0}},
        {"texld", {kTex, 1, -1}},
        {"texldp", {kTex, 1, 2, kTexLdProject}},
        {"texldb", {kTex, 1, 2, kTexLdBias}},
        {"texldl", {kTexLdl, 1, 2}},
        {"texldd", {kTexLdd, 1, 4}},
        {"texbem", {kTexBem, 1, 1}},
        {"texbeml", {kTexBemL, 1, 1}},
        {"texreg2ar", {kTexReg2Ar, 1, 1}},
        {"texreg2gb", {kTexReg2Gb, 1, 1}},
        {"texreg2rgb", {kTexReg2Rgb, 1, 1}},
        {"texm3x2pad", {kTexM3x2Pad, 1, 1}},
        {"texm3x2tex", {kTexM3x2Tex, 1, 1}},
        {"texm3x3pad", {kTexM3x3Pad, 1, 1}},
        {"texm3x3tex", {kTexM3x3Tex, 1, 1}},
        {"texm3x3spec", {kTexM3x3Spec, 1, 2}},
        {"texm3x3vspec", {kTexM3x3VSpec, 1, 1}},
        {"expp", {kExpP, 1, 1}},
        {"logp", {kLogP, 1, 1}},
        {"cnd", {kCnd, 1, 3}},
        {"texdp3tex", {kTexDp3Tex, 1, 1}},
        {"texm3x2depth", {kTexM3x2Depth, 1, 1}},
        {"texdp3", {kTexDp3, 1, 1}},
        {"texm3x3", {kTexM3x3, 1, 1}},
        {"texdepth", {kTexDepth, 1, 0}},
        {"cmp", {kCmp, 1, 3}},
        {"bem", {kBem, 1, 2}},
        {"dp2add", {kDp2Add, 1, 3}},
        {"dsx", {kDsx, 1, 1}},
        {"dsy", {kDsy, 1, 1}},
        {"setp", {kSetP, 1, 2}},
        {"phase", {kPhase, 0, 0}},
    };
    return table;
}

// Numbers follow D3DDECLUSAGE and go into the low bits of a declaration's usage token.
const std::map<std::string, DWORD>& Usages()
{
    static const std::map<std::string, DWORD> table = {
        {"position", 0}, {"blendweight", 1}, {"blendindices", 2}, {"normal", 3},     {"psize", 4},
        {"texcoord", 5}, {"tangent", 6},     {"binormal", 7},     {"tessfactor", 8}, {"positiont", 9},
        {"color", 10},   {"fog", 11},        {"depth", 12},       {"sample", 13},
    };
    return table;
}

std::string Lower(std::string text)
{
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
    // have.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The state of one run. Tokens and messages go straight into the caller's containers, so code may
// hold a partial result after a failure; Assemble clears it.
class Assembler
{
public:
    Assembler(const std::string& file, std::vector<DWORD>& code, std::string& errors)
        : m_file(file), m_code(code), m_errors(errors)
    {
    }

    bool Run(const std::string& source);

private:
    bool Error(size_t column, const std::string& text)
    {
        m_errors +=
            m_file + "(" + std::to_string(m_line) + "," + std::to_string(column + 1) + "): error X2000: " + text + "\n";
        return false;
    }
    bool Statement(const std::string& text);
    bool Version(const std::string& word, size_t column);
    bool Register(const std::string& text, size_t column, bool destination, DWORD& token, std::vector<DWORD>& address);
    bool Destination(const std::string& text, size_t column, DWORD modifiers, DWORD shift, std::vector<DWORD>& out);
    bool Source(const std::string& text, size_t column, std::vector<DWORD>& out);
    bool Number(const std::string& text, size_t column, float& value);

    std::string m_file;
    std::vector<DWORD>& m_code;
    std::string& m_errors;
    size_t m_line = 1;
    // Stays 0 until a version line has been accepted, which is how Statement knows that it still
    // needs one.
    DWORD m_version = 0;
    bool m_pixel = false;
    DWORD m_major = 0, m_minor = 0;
};

// Splits a statement's operands at commas outside brackets; each with the column it starts at.
std::vector<std::pair<std::string, size_t>> Operands(const std::string& text, size_t from)
{
    std::vector<std::pair<std::string, size_t>> out;
    int depth = 0;
    size_t start = from;
    for (size_t i = from; i <= text.size(); ++i) {
        // The end of the text counts as a last comma, so the final operand is added by the same
        // branch as the others.
        const char c = i < text.size() ? text[i] : ',';
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        if (c == ',' && depth <= 0) {
            // Blanks are trimmed at both ends and the column is that of the first character kept:
            // "mov r0, c[a0.x + 2]" read from 3 gives "r0" at 4 and "c[a0.x + 2]" at 8.
            size_t a = start, b = i;
            while (a < b && std::isspace(static_cast<unsigned char>(text[a])))
                ++a;
            while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1])))
                --b;
            out.emplace_back(text.substr(a, b - a), a);
            start = i + 1;
        }
    }
    // Text without operands still yields one empty piece, which must go for nop or ret to count
    // zero. An empty piece between commas is kept, so "add r0,,r1" has three operands and fails at
    // the empty register name.
    if (out.size() == 1 && out[0].first.empty())
        out.clear();
    return out;
}

bool Assembler::Version(const std::string& word, size_t column)
{
    m_version = VersionOfProfile(word);
    if (!m_version)
        return Error(column, "syntax error : shader version expected");
    // The high word tells the shader kinds apart, 0xFFFF being a pixel shader. For ps_2_0 the
    // version is 0xFFFF0200, which gives major 2 and minor 0.
    m_pixel = (m_version & 0xFFFF0000) == 0xFFFF0000;
    m_major = (m_version >> 8) & 0xFF;
    m_minor = m_version & 0xFF;
    m_code.push_back(m_version);
    // The table comment: assembly names no constants, so it lists none.
    std::vector<BYTE> table = SerialiseTable(m_version, {}, ProfileOfVersion(m_version));
    // A comment token holds 0xFFFE in its low half and its length in DWORDs from bit 16. The
    // length covers the four-character code and the table rounded up: a table of 30 bytes gives 1
    // + 8 = 9.
    m_code.push_back(0xFFFE | static_cast<DWORD>((1 + (table.size() + 3) / 4) << 16));
    m_code.push_back(kTableFourCC);
    const size_t at = m_code.size();
    // Filled with zeros first, so that the bytes left over by the rounding have a defined value.
    m_code.resize(at + (table.size() + 3) / 4, 0);
    std::memcpy(&m_code[at], table.data(), table.size());
    return true;
}

bool Assembler::Number(const std::string& text, size_t column, float& value)
{
    if (text.empty())
        return Error(column, "number expected");
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // One trailing f or F is allowed, so 1.5f passes, while 1.5x and 1.5ff do not.
    if (end == text.c_str() || (*end && Lower(end) != "f"))
        return Error(column, "number expected, found '" + text + "'");
    return true;
}

// A register name ("r3", "c[a0.x + 2]", "oPos", "aL", ...) as a parameter token without its mask or swizzle, and
// the address token a relative address takes from version 2 on.
bool Assembler::Register(const std::string& text, size_t column, bool destination, DWORD& token,
                         std::vector<DWORD>& address)
{
    std::string name = text, index;
    const size_t bracket = text.find('[');
    bool relative = false;
    if (bracket != std::string::npos) {
        const size_t close = text.find(']', bracket);
        if (close == std::string::npos)
            return Error(column + bracket, "']' expected");
        name = text.substr(0, bracket);
        std::string inside = text.substr(bracket + 1, close - bracket - 1);
        // Forms: c[a0.x + 3], c3[a0.x], c[aL], c[aL + 1].
        std::string base = name.size() > 1 ? name.substr(1) : "";
        std::string addressName;
        // The number before the bracket and the one after the plus sign add up: c3[a0.x + 2] has
        // offset 5.
        long offset = base.empty() ? 0 : std::strtol(base.c_str(), nullptr, 10);
        std::string compact;
        for (char c : inside)
            if (!std::isspace(static_cast<unsigned char>(c)))
                compact += c;
        const size_t plus = compact.find('+');
        addressName = Lower(plus == std::string::npos ? compact : compact.substr(0, plus));
        if (plus != std::string::npos)
            offset += std::strtol(compact.c_str() + plus + 1, nullptr, 10);
        DWORD addressToken = 0;
        // The loop counter has no component to choose, so its swizzle bits stay zero.
        if (addressName == "al") {
            addressToken = RegisterToken(kLoopCounter, 0) | (0x00u << 16);
        } else if (addressName.rfind("a0", 0) == 0 && !m_pixel) {
            DWORD component = 0;
            if (addressName.size() == 4 && addressName[2] == '.') {
                const char* components = "xyzw";
                const char* at = std::strchr(components, addressName[3]);
                if (!at)
                    return Error(column + bracket + 1, "address register component expected");
                component = static_cast<DWORD>(at - components);
            } else if (addressName != "a0") {
                return Error(column + bracket + 1, "address register expected");
            }
            // Multiplying by 0x55 repeats the two-bit component in all four swizzle places: a0.z
            // is 2 * 0x55 = 0xAA.
            addressToken = RegisterToken(kAddress, 0) | (component * 0x55u) << 16;
        } else {
            return Error(column + bracket + 1, "address register expected");
        }
        // The register number field of a token is eleven bits wide.
        if (offset < 0 || offset > 0x7FF)
            return Error(column, "register offset out of range");
        // Written back as digits and with the name cut to its first letter, so that the matching
        // below treats c3[a0.x + 2] as register c with number 5.
        index = std::to_string(offset);
        name = name.substr(0, 1);
        relative = true;
        // From version 2 on the address register has a token of its own, which the caller places
        // behind the parameter. Version 1 has no such token and implies a0.x, so another choice
        // cannot be encoded and is refused.
        if (m_major >= 2 || (destination && m_major >= 3))
            address.push_back(addressToken);
        else if (addressName != "a0" && addressName != "a0.x")
            return Error(column + bracket + 1, "a0.x expected");
    }
    const std::string lower = Lower(name);
    // Matches a prefix followed by nothing but digits, with the number below the limit: r31 passes
    // a limit of 32 and r32 does not. A miss leaves the token alone, so the chain below can try
    // the next prefix.
    auto numbered = [&](const std::string& prefix, DWORD type, DWORD limit) -> bool {
        if (lower.compare(0, prefix.size(), prefix) != 0)
            return false;
        std::string digits = relative ? index : lower.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        // A number too large for strtoul comes back as the largest value and fails the limit as
        // well.
        const unsigned long number = std::strtoul(digits.c_str(), nullptr, 10);
        if (number >= limit)
            return false;
        token = RegisterToken(type, static_cast<DWORD>(number)) | (relative ? kRelative : 0);
        return true;
    };
    // Fixed names are tried before numbered ones. The name a0 is taken only in vertex shaders and
    // t0 to t7 only in pixel shaders, because Direct3D 9 gives both the same register type number.
    if (lower == "opos")
        token = RegisterToken(kRastOut, 0);
    else if (lower == "ofog")
        token = RegisterToken(kRastOut, 1);
    else if (lower == "opts")
        token = RegisterToken(kRastOut, 2);
    else if (lower == "odepth")
        token = RegisterToken(kDepthOut, 0);
    else if (lower == "al")
        token = RegisterToken(kLoopCounter, 0);
    else if (lower == "p0")
        token = RegisterToken(kPredicate, 0);
    else if (lower == "vpos")
        token = RegisterToken(kMiscType, 0);
    else if (lower == "vface")
        token = RegisterToken(kMiscType, 1);
    else if (lower == "a0" && !m_pixel)
        token = RegisterToken(kAddress, 0);
    else if (!(numbered("od", kAttrOut, 2) || numbered("ot", kTexCrdOut, 8) || numbered("oc", kColorOut, 4) ||
               numbered("o", kOutput, 12) || numbered("r", kTemp, 32) || numbered("v", kInput, 16) ||
               numbered("c", kConst, 8192) || numbered("i", kConstInt, 16) || numbered("b", kConstBool, 16) ||
               numbered("s", kSampler, 16) || numbered("l", kLabelRegister, 2048) ||
               (m_pixel && numbered("t", kTexture, 8))))
        return Error(column, "register expected, found '" + text + "'");
    return true;
}

// Appends the destination token and, behind it, the address token of a relative register. The
// token joins the register with the write mask from bit 16, the modifiers from bit 20 and the
// shift from bit 24; r0.xz has the mask 1 | 4 = 5.
bool Assembler::Destination(const std::string& written, size_t column, DWORD modifiers, DWORD shift,
                            std::vector<DWORD>& out)
{
    std::string text;
    for (char c : written)
        if (!std::isspace(static_cast<unsigned char>(c)))
            text += c;
    std::string name = text;
    // Without a written mask all four components are written.
    DWORD mask = 0xF;
    const size_t dot = text.rfind('.');
    // A dot inside brackets belongs to the address register, as in c[a0.x], so the last dot starts
    // a mask only when it stands after the bracket.
    if (dot != std::string::npos && (text.find(']') == std::string::npos || dot > text.find(']'))) {
        name = text.substr(0, dot);
        mask = 0;
        const std::string letters = Lower(text.substr(dot + 1));
        int last = -1;
        for (char c : letters) {
            const char* xyzw = "xyzw";
            const char* rgba = "rgba";
            // strchr also finds the terminating zero, hence the test of c beside the result.
            const char* at = std::strchr(xyzw, c);
            int component = at && c ? static_cast<int>(at - xyzw) : -1;
            if (component < 0 && c && std::strchr(rgba, c))
                component = static_cast<int>(std::strchr(rgba, c) - rgba);
            // Each component must be greater than the one before, which rules out repeats and a
            // wrong order. An unknown letter is still -1 and fails here too, as last starts at -1.
            if (component <= last)
                return Error(column + dot + 1, "write mask expected (components in order x, y, z, w)");
            mask |= 1u << component;
            last = component;
        }
        // Reached when nothing follows the dot, as in "r0.".
        if (!mask)
            return Error(column + dot + 1, "write mask expected");
    }
    std::vector<DWORD> address;
    DWORD token = 0;
    if (!Register(name, column, true, token, address))
        return false;
    out.push_back(token | mask << 16 | modifiers << 20 | shift << 24);
    out.insert(out.end(), address.begin(), address.end());
    return true;
}

// Peels the text from both ends until only the register is left: "-r1_bx2.wzyx" gives up its minus
// sign, then the swizzle wzyx, then the suffix bx2, and r1 goes to Register. One parameter token
// is appended, with an address token behind it if the register needs one.
bool Assembler::Source(const std::string& original, size_t column, std::vector<DWORD>& out)
{
    std::string text;
    for (char c : original)
        if (!std::isspace(static_cast<unsigned char>(c)))
            text += c;
    DWORD modifier = kNone;
    bool negate = false, complement = false, logicalNot = false;
    // The three prefixes exclude one another, so at most one is taken off.
    if (!text.empty() && text[0] == '-') {
        negate = true;
        text = text.substr(1);
    } else if (!text.empty() && text[0] == '!') {
        logicalNot = true;
        text = text.substr(1);
    } else if (text.size() > 2 && text[0] == '1' && text[1] == '-') {
        complement = true;
        text = text.substr(2);
    }
    std::string swizzle;
    const size_t dot = text.rfind('.');
    // As for a write mask, a dot within the brackets is part of the address and starts no swizzle.
    if (dot != std::string::npos && (text.find(']') == std::string::npos || dot > text.find(']'))) {
        swizzle = Lower(text.substr(dot + 1));
        text = text.substr(0, dot);
    }
    std::string suffix;
    const size_t underscore = text.find('_');
    if (underscore != std::string::npos) {
        suffix = Lower(text.substr(underscore + 1));
        text = text.substr(0, underscore);
    }
    if (complement && !suffix.empty())
        return Error(column, "a complement takes no other modifier");
    // Prefix and suffix fold into one value because the token has a single modifier field: -r0_abs
    // becomes kAbsoluteNegate. The suffixes dz and db mean the same, as do dw and da, and a minus
    // sign before any of the four ends in the error.
    if (complement)
        modifier = kComplement;
    else if (logicalNot)
        modifier = kNot;
    else if (suffix.empty())
        modifier = negate ? kNegate : kNone;
    else if (suffix == "bias")
        modifier = negate ? kBiasNegate : kBias;
    else if (suffix == "bx2")
        modifier = negate ? kSignNegate : kSign;
    else if (suffix == "x2")
        modifier = negate ? kTimes2Negate : kTimes2;
    else if (suffix == "abs")
        modifier = negate ? kAbsoluteNegate : kAbsolute;
    else if ((suffix == "dz" || suffix == "db") && !negate)
        modifier = kDivideZ;
    else if ((suffix == "dw" || suffix == "da") && !negate)
        modifier = kDivideW;
    else
        return Error(column + underscore, "source modifier expected, found '_" + suffix + "'");
    DWORD swizzleBits = kIdentitySwizzle;
    if (!swizzle.empty()) {
        if (swizzle.size() > 4)
            return Error(column + dot + 1, "swizzle expected");
        DWORD components[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < 4; ++i) {
            // A short swizzle repeats its last letter: .xy reads as x, y, y, y and .w as w four
            // times.
            const char c = swizzle[i < swizzle.size() ? i : swizzle.size() - 1];
            const char* xyzw = "xyzw";
            const char* rgba = "rgba";
            const char* at = std::strchr(xyzw, c);
            const char* atColour = std::strchr(rgba, c);
            if (c && at)
                components[i] = static_cast<DWORD>(at - xyzw);
            else if (c && atColour)
                components[i] = static_cast<DWORD>(atColour - rgba);
            else
                return Error(column + dot + 1, "swizzle expected");
        }
        // Two bits for each component, the first one lowest: .wzyx is 3 | 2 << 2 | 1 << 4 | 0 << 6
        // = 0x1B.
        swizzleBits = components[0] | components[1] << 2 | components[2] << 4 | components[3] << 6;
    }
    std::vector<DWORD> address;
    DWORD token = 0;
    if (!Register(text, column, false, token, address))
        return false;
    out.push_back(token | swizzleBits << 16 | modifier << 24);
    out.insert(out.end(), address.begin(), address.end());
    return true;
}

// Assembles one line that is already free of comments. An instruction's tokens reach m_code only
// after all its operands have been read, while definitions append theirs as they go.
bool Assembler::Statement(const std::string& line)
{
    size_t at = 0;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
        ++at;
    // Blank lines are accepted at any place, also ahead of the version.
    if (at >= line.size())
        return true;
    // Until a version has been accepted, each line that is not blank is read as one.
    if (!m_version) {
        size_t end = at;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
            ++end;
        return Version(line.substr(at, end - at), at);
    }
    bool coissue = false;
    // Only remembered here; whether the shader version allows co-issue is checked once the
    // instruction has been built.
    if (line[at] == '+') {
        coissue = true;
        ++at;
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
    }
    // A predicate: (p0.x) or (!p0).
    std::vector<DWORD> predicate;
    if (at < line.size() && line[at] == '(') {
        const size_t close = line.find(')', at);
        if (close == std::string::npos)
            return Error(at, "')' expected");
        std::string inside = line.substr(at + 1, close - at - 1);
        // Read as a source operand, so that the ! prefix and a swizzle work as they do elsewhere.
        // The token is held back, since it belongs behind the destination.
        if (!Source(inside, at + 1, predicate))
            return false;
        if (RegisterTypeOf(predicate[0]) != kPredicate)
            return Error(at + 1, "predicate register expected");
        at = close + 1;
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
    }
    size_t end = at;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
        ++end;
    const std::string word = Lower(line.substr(at, end - at));
    auto operands = Operands(line, end);

    // Declarations and definitions.
    if (word.rfind("dcl", 0) == 0) {
        // For dcl_texcoord1 this is "texcoord1"; a bare dcl leaves it empty.
        const std::string kind = word.size() > 3 && word[3] == '_' ? word.substr(4) : "";
        if (operands.size() != 1)
            return Error(end, "one register expected after " + word);
        // Bit 31 is set in this token for every declaration; a bare dcl on a register other than a
        // sampler adds nothing more.
        DWORD first = 0x80000000u;
        std::vector<DWORD> dst;
        if (!Destination(operands[0].first, operands[0].second, 0, 0, dst))
            return false;
        const DWORD type = RegisterTypeOf(dst[0]);
        if (type == kSampler) {
            // A sampler must name its texture type, which goes into the token from bit 27.
            const DWORD sampler = kind == "2d"       ? kSampler2d
                                  : kind == "cube"   ? kSamplerCube
                                  : kind == "volume" ? kSamplerVolume
                                                     : 0;
            if (!sampler)
                return Error(at, "sampler type expected (dcl_2d, dcl_cube, dcl_volume)");
            first |= sampler << 27;
        } else if (!kind.empty()) {
            std::string usage = kind;
            DWORD index = 0;
            // Digits at the end are the usage index: texcoord3 is usage 5 with index 3 and gives
            // 0x80030005. Without digits the index is 0, and one above 15 is refused.
            while (!usage.empty() && std::isdigit(static_cast<unsigned char>(usage.back())))
                usage.pop_back();
            if (usage.size() < kind.size())
                index = static_cast<DWORD>(std::strtoul(kind.c_str() + usage.size(), nullptr, 10));
            auto found = Usages().find(usage);
            if (found == Usages().end() || index > 15)
                return Error(at, "usage expected, found '" + kind + "'");
            first |= found->second | index << 16;
        }
        // From version 2 on an instruction token tells from bit 24 how many tokens follow it, here
        // two; in version 1 that field stays zero.
        m_code.push_back(kDcl | (m_major >= 2 ? 2u << 24 : 0));
        m_code.push_back(first);
        m_code.push_back(dst[0]);
        return true;
    }
    if (word == "def" || word == "defi" || word == "defb") {
        const size_t values = word == "defb" ? 1 : 4;
        if (operands.size() != values + 1)
            return Error(end, "a register and " + std::to_string(values) + " value" + (values > 1 ? "s" : "") +
                                  " expected after " + word);
        std::vector<DWORD> dst;
        if (!Destination(operands[0].first, operands[0].second, 0, 0, dst))
            return false;
        const DWORD want = word == "def" ? kConst : word == "defi" ? kConstInt : kConstBool;
        // The register must suit the kind of definition: c for def, i for defi and b for defb.
        if (RegisterTypeOf(dst[0]) != want)
            return Error(operands[0].second, std::string(want == kConst      ? "c"
                                                         : want == kConstInt ? "i"
                                                                             : "b") +
                                                 " register expected");
        const DWORD opcode = word == "def" ? kDef : word == "defi" ? kDefI : kDefB;
        // The length counts the register along with the values: 5 for def and defi, 2 for defb.
        m_code.push_back(opcode | (m_major >= 2 ? static_cast<DWORD>(values + 1) << 24 : 0));
        m_code.push_back(dst[0]);
        for (size_t k = 1; k <= values; ++k) {
            const std::string& value = operands[k].first;
            if (word == "defb") {
                const std::string lower = Lower(value);
                if (lower != "true" && lower != "false")
                    return Error(operands[k].second, "true or false expected");
                m_code.push_back(lower == "true" ? 1u : 0u);
            } else if (word == "defi") {
                char* stop = nullptr;
                const long number = std::strtol(value.c_str(), &stop, 10);
                // Text left after the digits is an error, so "3.0" is not taken for 3.
                if (value.empty() || *stop)
                    return Error(operands[k].second, "integer expected, found '" + value + "'");
                m_code.push_back(static_cast<DWORD>(static_cast<int32_t>(number)));
            } else {
                float number = 0;
                if (!Number(value, operands[k].second, number))
                    return false;
                DWORD bits;
                // The bits are copied, not converted: 1.0 goes out as 0x3F800000.
                std::memcpy(&bits, &number, 4);
                m_code.push_back(bits);
            }
        }
        return true;
    }

    // Instructions: the mnemonic, then modifiers after underscores (_sat, _pp, _x2, _gt, ...).
    std::string base = word;
    std::vector<std::string> suffixes;
    size_t underscore = word.find('_');
    if (underscore != std::string::npos) {
        base = word.substr(0, underscore);
        std::string rest = word.substr(underscore + 1);
        size_t from = 0;
        // The <= makes an underscore at the very end yield an empty suffix, which is then refused
        // as unknown instead of being overlooked. For mul_x2_sat the base is mul and the suffixes
        // are x2 and sat.
        while (from <= rest.size()) {
            size_t next = rest.find('_', from);
            suffixes.push_back(rest.substr(from, next == std::string::npos ? std::string::npos : next - from));
            if (next == std::string::npos)
                break;
            from = next + 1;
        }
    }
    auto found = Mnemonics().find(base);
    if (found == Mnemonics().end())
        return Error(at, "syntax error : unexpected token '" + line.substr(at, end - at) + "'");
    Mnemonic mnemonic = found->second;
    // True for ps_1_1 to ps_1_3, where tex and texcoord are still written without a source.
    const bool old = m_pixel && m_major == 1 && m_minor < 4;
    DWORD modifiers = 0, shift = 0, control = mnemonic.control;
    for (const std::string& suffix : suffixes) {
        // The shift is a signed four-bit power of two: x8 is 3, while d2 is -1, stored as 15, and
        // d8 is -3, stored as 13. It is accepted in ps_1_x only.
        static const std::map<std::string, DWORD> kShifts = {{"x2", 1},  {"x4", 2},  {"x8", 3},
                                                             {"d2", 15}, {"d4", 14}, {"d8", 13}};
        // Numbered as Direct3D 9 numbers its shader comparisons; they are taken only after a word
        // that compares.
        static const std::map<std::string, DWORD> kCompares = {{"gt", 1}, {"eq", 2}, {"ge", 3},
                                                               {"lt", 4}, {"ne", 5}, {"le", 6}};
        if (suffix == "sat")
            modifiers |= kSaturate;
        else if (suffix == "pp")
            modifiers |= kPartialPrecision;
        else if (suffix == "centroid")
            modifiers |= kCentroid;
        else if (kShifts.count(suffix) && m_pixel && m_major == 1)
            shift = kShifts.at(suffix);
        else if (kCompares.count(suffix) &&
                 (base == "ifc" || base == "if" || base == "breakc" || base == "break" || base == "setp"))
            control = kCompares.at(suffix);
        else
            return Error(at, "instruction modifier expected, found '_" + suffix + "'");
    }
    // ifc and breakc are written if_gt and break_gt.
    if (base == "if" && control) {
        // The opcode and operand count are swapped for those of the two-source form; control
        // already holds the comparison.
        mnemonic = Mnemonics().at("ifc");
    } else if (base == "break" && control) {
        mnemonic = Mnemonics().at("breakc");
    } else if ((base == "ifc" || base == "breakc" || base == "setp") && !control) {
        return Error(at, "comparison expected (_gt, _eq, _ge, _lt, _ne, _le)");
    }
    // Settles the entries marked -1, so that no negative count reaches the sum below. For texld it
    // is one source in ps_1_x and two otherwise; sgn and sincos take one from version 3 on and
    // three before that.
    int sources = mnemonic.sources;
    if (base == "texld")
        sources = m_pixel && m_major == 1 ? 1 : 2;
    else if (base == "tex" && !old)
        return Error(at, "tex belongs to ps_1_1 to ps_1_3: texld expected");
    else if (base == "texcoord" && !old)
        return Error(at, "texcoord belongs to ps_1_1 to ps_1_3: texcrd expected");
    else if (base == "sgn" || base == "sincos")
        sources = m_major >= 3 ? 1 : 3;
    // For mad this is 1 + 3 = 4.
    const size_t wanted = static_cast<size_t>(mnemonic.destinations + sources);
    if (operands.size() != wanted)
        return Error(end, std::to_string(wanted) + " operand" + (wanted == 1 ? "" : "s") + " expected after " + word +
                              ", found " + std::to_string(operands.size()));
    // Gathered apart from m_code because the instruction token comes first and has to hold their
    // number.
    std::vector<DWORD> params;
    size_t k = 0;
    if (mnemonic.destinations) {
        if (!Destination(operands[0].first, operands[0].second, modifiers, shift, params))
            return false;
        k = 1;
    }
    // The order is fixed: destination with its address token, predicate, then the sources. With no
    // predicate this inserts nothing.
    params.insert(params.end(), predicate.begin(), predicate.end());
    for (; k < operands.size(); ++k)
        if (!Source(operands[k].first, operands[k].second, params))
            return false;
    DWORD instruction = mnemonic.opcode | control << 16;
    // Address and predicate tokens count too: add r0, r1, c[a0.x] in vs_2_0 has a length of 4.
    if (m_major >= 2)
        instruction |= static_cast<DWORD>(params.size()) << 24;
    if (!predicate.empty())
        instruction |= kPredicated;
    if (coissue) {
        if (!(m_pixel && m_major == 1))
            return Error(at, "co-issue belongs to ps_1_x");
        instruction |= kCoIssue;
    }
    m_code.push_back(instruction);
    m_code.insert(m_code.end(), params.begin(), params.end());
    return true;
}

// Feeds the source to Statement line by line. A failed line is remembered in ok but does not end
// the loop, so later lines are still checked.
bool Assembler::Run(const std::string& source)
{
    // Comments (; // /* */) go; statements end at a line's end.
    std::string line;
    bool ok = true;
    size_t i = 0;
    // Called for each newline, blank lines included, which keeps m_line equal to the line in the
    // source.
    auto finish = [&]() {
        if (!Statement(line))
            ok = false;
        line.clear();
        ++m_line;
    };
    while (i < source.size()) {
        const char c = source[i];
        if (c == ';' || (c == '/' && i + 1 < source.size() && source[i + 1] == '/')) {
            // Stops in front of the newline, so that the main loop meets it and ends the
            // statement.
            while (i < source.size() && source[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            i += 2;
            while (i < source.size() && !(source[i] == '*' && i + 1 < source.size() && source[i + 1] == '/')) {
                // A newline within a block comment ends the statement as well, or the line numbers
                // after it would be too low.
                if (source[i] == '\n')
                    finish();
                ++i;
            }
            // Steps over the closing marks. After an unclosed comment i ends up past the size and
            // the outer loop stops.
            i += 2;
            continue;
        }
        // Carriage returns are dropped, so both common line endings read the same.
        if (c == '\n') {
            finish();
        } else if (c != '\r') {
            line += c;
        }
        ++i;
    }
    // The last line may have no newline after it, so what is left is assembled here.
    finish();
    if (ok && !m_version) {
        m_line = 1;
        return Error(0, "syntax error : shader version expected");
    }
    if (!ok)
        return false;
    // The end token is added only when every line went through.
    m_code.push_back(kEndToken);
    return true;
}

} // namespace

// On success code holds the whole token stream and errors is empty; on failure code is empty and
// errors has one line of text for each message.
bool Assemble(const std::string& source, const std::string& file, std::vector<DWORD>& code, std::string& errors)
{
    // Both are cleared first because the assembler only appends.
    code.clear();
    errors.clear();
    Assembler assembler(file, code, errors);
    if (!assembler.Run(source)) {
        code.clear();
        return false;
    }
    return true;
}

} // namespace plat::d3dx9
