/*
 * Turns the tokens of a Direct3D 9 vertex or pixel shader into GLSL 1.30 text, or into a refusal
 * that says why not. TranslateShader looks the bytes up in a process-wide store and runs a
 * Translator on a miss. Run checks the version, takes a compiled program if FindCompiledProgram
 * has one, and otherwise walks the tokens twice: Prescan gathers definitions and declarations,
 * then Instruction hands each instruction to Arithmetic, Texture or Flow, which append text to the
 * current function. Compose comes last, because its declarations depend on what those bodies
 * turned out to use.
 */
#include "platform/d3d9/ShaderTranslator.h"

#include "platform/d3d9/CompiledProgram.h"
#include "platform/d3d9/ShaderTokens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

namespace plat::d3d9 {

namespace shader {

// Two opcodes change their name with the version: kTex is tex in pixel shaders 1.1 to 1.3 and
// texld elsewhere, and kTexCoord is texcrd in pixel 1.4 alone. An unlisted opcode gives an empty
// string, which RefuseInstruction replaces by the opcode's number.
const char* OpcodeName(DWORD opcode, bool pixel, DWORD major, DWORD minor)
{
    switch (opcode) {
    case kNop:
        return "nop";
    case kMov:
        return "mov";
    case kAdd:
        return "add";
    case kSub:
        return "sub";
    case kMad:
        return "mad";
    case kMul:
        return "mul";
    case kRcp:
        return "rcp";
    case kRsq:
        return "rsq";
    case kDp3:
        return "dp3";
    case kDp4:
        return "dp4";
    case kMin:
        return "min";
    case kMax:
        return "max";
    case kSlt:
        return "slt";
    case kSge:
        return "sge";
    case kExp:
        return "exp";
    case kLog:
        return "log";
    case kLit:
        return "lit";
    case kDst:
        return "dst";
    case kLrp:
        return "lrp";
    case kFrc:
        return "frc";
    case kM4x4:
        return "m4x4";
    case kM4x3:
        return "m4x3";
    case kM3x4:
        return "m3x4";
    case kM3x3:
        return "m3x3";
    case kM3x2:
        return "m3x2";
    case kCall:
        return "call";
    case kCallNz:
        return "callnz";
    case kLoop:
        return "loop";
    case kRet:
        return "ret";
    case kEndLoop:
        return "endloop";
    case kLabel:
        return "label";
    case kDcl:
        return "dcl";
    case kPow:
        return "pow";
    case kCrs:
        return "crs";
    case kSgn:
        return "sgn";
    case kAbs:
        return "abs";
    case kNrm:
        return "nrm";
    case kSinCos:
        return "sincos";
    case kRep:
        return "rep";
    case kEndRep:
        return "endrep";
    case kIf:
        return "if";
    case kIfc:
        return "ifc";
    case kElse:
        return "else";
    case kEndIf:
        return "endif";
    case kBreak:
        return "break";
    case kBreakc:
        return "breakc";
    case kMova:
        return "mova";
    case kDefB:
        return "defb";
    case kDefI:
        return "defi";
    case kTexCoord:
        return pixel && major == 1 && minor == 4 ? "texcrd" : "texcoord";
    case kTexKill:
        return "texkill";
    case kTex:
        return pixel && major == 1 && minor < 4 ? "tex" : "texld";
    case kTexBem:
        return "texbem";
    case kTexBemL:
        return "texbeml";
    case kTexReg2Ar:
        return "texreg2ar";
    case kTexReg2Gb:
        return "texreg2gb";
    case kTexM3x2Pad:
        return "texm3x2pad";
    case kTexM3x2Tex:
        return "texm3x2tex";
    case kTexM3x3Pad:
        return "texm3x3pad";
    case kTexM3x3Tex:
        return "texm3x3tex";
    case kTexM3x3Spec:
        return "texm3x3spec";
    case kTexM3x3VSpec:
        return "texm3x3vspec";
    case kExpP:
        return "expp";
    case kLogP:
        return "logp";
    case kCnd:
        return "cnd";
    case kDef:
        return "def";
    case kTexReg2Rgb:
        return "texreg2rgb";
    case kTexDp3Tex:
        return "texdp3tex";
    case kTexM3x2Depth:
        return "texm3x2depth";
    case kTexDp3:
        return "texdp3";
    case kTexM3x3:
        return "texm3x3";
    case kTexDepth:
        return "texdepth";
    case kCmp:
        return "cmp";
    case kBem:
        return "bem";
    case kDp2Add:
        return "dp2add";
    case kDsx:
        return "dsx";
    case kDsy:
        return "dsy";
    case kTexLdd:
        return "texldd";
    case kSetP:
        return "setp";
    case kTexLdl:
        return "texldl";
    case kBreakP:
        return "breakp";
    case kPhase:
        return "phase";
    default:
        return "";
    }
}

} // namespace shader

// The name depends on nothing but usage and index, so a vertex output and a pixel input declared
// with the same pair meet by name when the program is linked: usage 3, index 1 is d3d_u3_1 on both
// sides.
std::string VaryingName(DWORD usage, DWORD index)
{
    return "d3d_u" + std::to_string(usage) + "_" + std::to_string(index);
}

namespace {

using namespace shader;

const char kComponents[] = "xyzw";

// Writes a float as a GLSL expression of the same value. Nine significant digits are enough to
// tell any two 32-bit floats apart; NaN and the infinities have no literal, so they are spelled as
// divisions.
std::string Float(float value)
{
    if (std::isnan(value))
        return "(0.0 / 0.0)";
    if (std::isinf(value))
        return value > 0 ? "(1.0 / 0.0)" : "(-1.0 / 0.0)";
    char text[48];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    std::string out = text;
    // Without a point or an exponent GLSL would see an integer: 2 becomes 2.0, while 1e+10 is a
    // float already.
    if (out.find_first_of(".eE") == std::string::npos)
        out += ".0";
    return "float(" + out + ")";
}

// Lists the components whose bits are set, lowest first: 0xB gives .xyw. A mask of 0 would leave a
// bare point, so callers put 0xF in its place first.
std::string MaskText(DWORD mask)
{
    std::string out = ".";
    for (int i = 0; i < 4; ++i)
        if (mask & (1u << i))
            out += kComponents[i];
    return out;
}

// Each component takes two bits, the lowest pair for x: 0xE4 gives .xyzw, 0x00 gives .xxxx and
// 0x1B gives .wzyx.
std::string SwizzleText(DWORD swizzle)
{
    std::string out = ".";
    for (int i = 0; i < 4; ++i)
        out += kComponents[(swizzle >> (2 * i)) & 3];
    return out;
}

// One parameter token taken apart. The token itself is kept, because swizzle, write mask and
// modifiers are read from it later by Read, Write and Predicate.
struct Param
{
    DWORD token = 0;
    DWORD type = 0;
    DWORD number = 0;
    bool relative = false;
    DWORD address = 0; // the address token of a relative source from version 2 on (0: a0.x)
};

// What a dcl says of a register: the usage and index it stands for and the components it covers.
// Compose uses these to connect version 3.0 registers with the GLSL inputs and outputs.
struct Declared
{
    DWORD usage = 0;
    DWORD index = 0;
    DWORD mask = 0xF;
};

// Translates one token stream, once. It borrows the tokens and writes into the caller's
// ShaderTranslation, so both must outlive it. The methods that return bool give false after
// recording a refusal; those that return text record the refusal and still return a placeholder,
// and Run looks at the refusal after each instruction.
class Translator
{
public:
    Translator(const DWORD* tokens, size_t count, ShaderTranslation& out) : m_tokens(tokens), m_count(count), m_out(out)
    {
    }

    bool Run();

private:
    // Reading.
    bool ReadDestination(Param& param);
    bool ReadSource(Param& param);
    // Keeps the first reason only, so that a later consequence does not cover the cause. The false
    // it returns lets a caller refuse and leave in one statement.
    bool Refuse(const std::string& why)
    {
        if (m_out.refusal.empty())
            m_out.refusal = why;
        return false;
    }
    // Names the instruction and its place, as in "the instruction rcp (token 7) lacks a source".
    // It reads m_opcode and m_at, so it makes sense only once Run has set them for an instruction.
    bool RefuseInstruction(const std::string& why = "is not taken")
    {
        std::string name = OpcodeName(m_opcode, m_out.pixel, m_out.major, m_out.minor);
        if (name.empty())
            name = "opcode " + std::to_string(m_opcode);
        char where[32];
        std::snprintf(where, sizeof(where), " (token %zu)", m_at);
        return Refuse("the instruction " + name + where + " " + why);
    }

    // Writing.
    void Line(const std::string& text) { *m_current += std::string(4 * m_indent, ' ') + text + "\n"; }
    // Writes out the assignments that Write held back. Run calls it before handling the next
    // instruction, so a held assignment still lands in the block and function it belongs to, ahead
    // of a closing brace or a change of m_current.
    void Flush()
    {
        for (const std::string& line : m_pending)
            Line(line);
        m_pending.clear();
    }
    // The counter is shared with the "i<number>_" prefixes of Arithmetic and Texture and only
    // grows, so no two temporaries of a shader have the same name, whichever block they are in.
    std::string Fresh() { return "d" + std::to_string(m_fresh++); }

    bool Prescan();
    bool RunCompiled(const CompiledProgram& compiled);
    bool Instruction();
    bool Arithmetic(DWORD opcode);
    bool Texture(DWORD opcode);
    bool Flow(DWORD opcode);
    std::string Read(const Param& param, int offset = 0);
    std::string Base(const Param& param, int offset);
    std::string AddressOf(const Param& param);
    // A scalar operation takes w of its source in version 1 and x from version 2 on. Read has
    // applied the swizzle by then, so from version 2 on a source written r1.y has y in its x.
    std::string Scalar(const std::string& source) const { return "(" + source + ")" + (m_out.major < 2 ? ".w" : ".x"); }
    bool Write(const Param& dst, const std::string& value, bool roundAddress = false);
    std::string DestinationName(const Param& param);
    std::string Predicate(const Param& predicate);
    std::string Condition(const std::string& a, const std::string& b) const;
    std::string SamplerName(DWORD number) const { return (m_out.pixel ? "s" : "vs") + std::to_string(number); }
    std::string Sample(DWORD sampler, const std::string& coordinates, DWORD control = 0, const std::string& extra = "",
                       const std::string& extra2 = "");
    // The first kind recorded for a sampler stays, so a dcl that Prescan saw wins over the kind an
    // instruction would assume. A kind of 0 means that the sampler is not used, and Compose then
    // declares none.
    void UseSampler(DWORD number, BYTE kind)
    {
        if (number < 16 && !m_out.samplers[number])
            m_out.samplers[number] = kind;
    }
    std::string TexCoord(DWORD n) const { return "gl_TexCoord[" + std::to_string(n) + "]"; }
    std::string Compose();

    const DWORD* m_tokens;
    size_t m_count;
    ShaderTranslation& m_out;
    size_t m_at = 0;   // the instruction token being read
    size_t m_read = 0; // the next parameter token
    size_t m_end = 0;  // one past the instruction's last token
    DWORD m_opcode = 0;
    DWORD m_control = 0;
    bool m_predicated = false;
    Param m_predicate;

    std::string m_main;
    std::string m_compiled; // a compiled program's text (it defines d3d_compiled)
    // The bodies of the label functions by label number. m_current points at a string in this map
    // while a label is being translated, which holds because a std::map leaves its elements in
    // place when others are added.
    std::map<DWORD, std::string> m_functions;
    std::string* m_current = &m_main;
    std::string m_closed; // text after main's last ret (must be labels only)
    bool m_mainEnded = false;
    bool m_inFunction = false;
    int m_indent = 1;
    int m_depth = 0;           // nesting inside the current function
    std::vector<bool> m_loops; // the open loop (true) and rep (false) blocks
    int m_fresh = 0;
    // Assignments already phrased but not yet written: the destination changes only at the next
    // Flush.
    std::vector<std::string> m_pending;

    // Values set by def, defi and defb inside the shader. A direct read puts the value itself into
    // the text, so such a register asks for no uniform.
    std::map<DWORD, std::array<float, 4>> m_floatDefs;
    std::map<DWORD, std::array<int, 4>> m_intDefs;
    std::map<DWORD, bool> m_boolDefs;
    std::map<DWORD, Declared> m_inputs;  // vertex inputs, pixel 3.0 inputs
    std::map<DWORD, Declared> m_outputs; // vertex 3.0 outputs
    std::set<DWORD> m_labels, m_called;
    UINT m_floatLimit = 0;
    bool m_usesT[8] = {};
    bool m_inputRelative = false;  // inputs read by relative address (d3d_input)
    bool m_outputRelative = false; // outputs written by relative address (d3d_output)
};

// `vec4 NAME(int i)`: the register i of `registers`, (0, 0, 0, 0) for any other.
std::string Selector(const std::string& name, const std::vector<DWORD>& registers, const std::string& prefix)
{
    // The registers are separate GLSL variables, which cannot be indexed, so a chain of ifs picks
    // one at run time.
    std::string text = "vec4 " + name + "(int i)\n{\n";
    for (DWORD r : registers)
        text += "    if (i == " + std::to_string(r) + ") return " + prefix + std::to_string(r) + ";\n";
    return text + "    return vec4(0.0);\n}\n";
}

// Takes the destination at m_read and moves past it, with the address token that follows a
// relative destination in vertex shaders 3.0. Reading stops at m_end, which lies within the token
// array because Prescan has checked every instruction's length.
bool Translator::ReadDestination(Param& param)
{
    if (m_read >= m_end)
        return RefuseInstruction("lacks its destination");
    param.token = m_tokens[m_read++];
    param.type = RegisterTypeOf(param.token);
    param.number = param.token & 0x7FF;
    param.relative = (param.token & kRelative) != 0;
    if (param.relative && m_out.major >= 3 && !m_out.pixel) {
        if (m_read >= m_end)
            return RefuseInstruction("lacks its address");
        param.address = m_tokens[m_read++];
    }
    return true;
}

bool Translator::ReadSource(Param& param)
{
    if (m_read >= m_end)
        return RefuseInstruction("lacks a source");
    param.token = m_tokens[m_read++];
    param.type = RegisterTypeOf(param.token);
    param.number = param.token & 0x7FF;
    param.relative = (param.token & kRelative) != 0;
    param.address = 0;
    // From version 2 on a relative source is followed by a token that names its address register.
    // Version 1 has no such token; address stays 0, and AddressOf then answers a0.x.
    if (param.relative && m_out.major >= 2) {
        if (m_read >= m_end)
            return RefuseInstruction("lacks its address");
        param.address = m_tokens[m_read++];
    }
    return true;
}

// Gives the integer expression that is added to a register number: a component of a0 in vertex
// shaders or the loop counter. Anything else is refused, and "0" merely keeps the text whole until
// Run sees the refusal.
std::string Translator::AddressOf(const Param& param)
{
    if (!param.address)
        return "a0.x";
    const DWORD type = RegisterTypeOf(param.address);
    const DWORD component = (param.address >> 16) & 3;
    if (type == kLoopCounter) {
        // m_loops also holds rep blocks, which have no counter, so only the loop entries count.
        // With a loop, a rep and a loop open, the innermost counter is aL1. With none open the
        // name is aL0, which is a global of the shader.
        int loops = static_cast<int>(std::count(m_loops.begin(), m_loops.end(), true));
        return "aL" + std::to_string(loops > 0 ? loops - 1 : 0);
    }
    if (type == kAddress && !m_out.pixel)
        return std::string("a0.") + kComponents[component];
    RefuseInstruction("has an address register it cannot read");
    return "0";
}

// Gives the expression for a whole register, before swizzle and modifier. Naming a register also
// records its use in m_out or in the m_inputRelative mark, and this is how Compose learns what to
// declare. The offset reaches the later rows of a matrix: c4 with offset 2 is c6. After a refusal
// the result is vec4(0.0), so that the caller can finish its string.
std::string Translator::Base(const Param& param, int offset)
{
    const DWORD n = param.number + static_cast<DWORD>(offset);
    const std::string number = std::to_string(n);
    switch (param.type) {
    case kTemp:
        if (n >= 32)
            break;
        return "r" + number;
    case kInput:
        if (param.relative) {
            // Inputs of 3.0 by the loop counter: the register the sum names, nothing past the last.
            if (m_out.major < 3)
                break;
            // The mark makes Compose write the d3d_input function that this text calls.
            m_inputRelative = true;
            return "d3d_input(" + number + " + " + AddressOf(param) + ")";
        }
        if (!m_out.pixel) {
            // An input read without a declaration takes no element of the vertices: (0, 0, 0, 1).
            if (n >= 16)
                break;
            // Run has copied the declared inputs by now, so an undeclared one must be added to
            // m_out.inputs here. Entering it in m_inputs as well keeps a second read from adding
            // it again.
            if (!m_inputs.count(n)) {
                m_inputs[n] = Declared{0xFF, 0, 0xF};
                m_out.inputs.push_back(ShaderTranslation::Input{0xFF, 0, n});
            }
            return "v" + number;
        }
        // Before 3.0 a pixel shader has two colour inputs, which arrive through the built-in
        // colours and not through a declared varying.
        if (m_out.major < 3) {
            if (n == 0)
                return "gl_Color";
            if (n == 1)
                return "gl_SecondaryColor";
            break;
        }
        return "v" + number;
    case kConst: {
        const std::string prefix = m_out.pixel ? "pc" : "vc";
        std::string value;
        if (param.relative) {
            // The index is known only at run time, so Compose must declare the whole array, and
            // the clamp keeps the index inside it: c10 relative to a0.x in a vertex shader reads
            // vc[clamp(10 + a0.x, 0, 255)].
            m_out.floatRelative = true;
            value = prefix + "[clamp(" + number + " + " + AddressOf(param) + ", 0, " +
                    std::to_string(m_floatLimit - 1) + ")]";
        } else {
            if (n >= m_floatLimit)
                break;
            // A register set by def is written as its value and does not raise floatRegisters.
            auto def = m_floatDefs.find(n);
            if (def != m_floatDefs.end()) {
                value = "vec4(" + Float(def->second[0]) + ", " + Float(def->second[1]) + ", " + Float(def->second[2]) +
                        ", " + Float(def->second[3]) + ")";
            } else {
                // floatRegisters is a count and not an index: reading c5 raises it to at least 6.
                m_out.floatRegisters = std::max<UINT>(m_out.floatRegisters, n + 1);
                value = prefix + "[" + number + "]";
            }
        }
        // Pixel shaders 1.x hold constants in -1..1.
        if (m_out.pixel && m_out.major == 1)
            value = "clamp(" + value + ", -1.0, 1.0)";
        return value;
    }
    case kAddress: // kTexture
        // Register type 3 is the address register in vertex shaders and the texture register in
        // pixel shaders, so the shader's kind decides first.
        if (!m_out.pixel)
            return "vec4(a0)";
        if (n >= 8)
            break;
        // In pixel shaders 1.1 to 1.3 the t registers are variables that the texture instructions
        // fill. From 1.4 on they stand for the interpolated coordinates themselves.
        if (m_out.major == 1 && m_out.minor < 4) {
            m_usesT[n] = true;
            return "t" + number;
        }
        return TexCoord(n);
    case kConstInt: {
        auto def = m_intDefs.find(n);
        if (def != m_intDefs.end())
            return "vec4(" + std::to_string(def->second[0]) + ", " + std::to_string(def->second[1]) + ", " +
                   std::to_string(def->second[2]) + ", " + std::to_string(def->second[3]) + ")";
        // Without a defi the value comes from the uniform array; the count covers the highest
        // register read, so i3 gives 4.
        m_out.intRegisters = std::max<UINT>(m_out.intRegisters, n + 1);
        return std::string("vec4(") + (m_out.pixel ? "pi" : "vi") + "[" + number + "])";
    }
    case kConstBool:
        return "vec4(" + std::string(m_out.pixel ? "pb" : "vb") + "[" + number + "] ? 1.0 : 0.0)";
    case kLoopCounter: {
        int loops = static_cast<int>(std::count(m_loops.begin(), m_loops.end(), true));
        return "vec4(float(aL" + std::to_string(loops > 0 ? loops - 1 : 0) + "))";
    }
    case kMiscType:
        // Register 0 is the pixel's position. gl_FragCoord puts pixel centres at halves and
        // Direct3D 9 at whole numbers, so 10.5 becomes 10.0. Register 1 carries nothing but a
        // sign, taken from the facing.
        if (m_out.pixel && n == 0)
            return "vec4(gl_FragCoord.xy - 0.5, 0.0, 0.0)";
        if (m_out.pixel && n == 1)
            return "vec4(gl_FrontFacing ? 1.0 : -1.0)";
        break;
    case kPredicate:
        return "vec4(p0)";
    // Outputs are ordinary global variables in the GLSL, so one can be read back under the name it
    // is written by.
    case kRastOut:
    case kAttrOut:
    case kOutput:
    case kColorOut:
    case kDepthOut:
        if (!param.relative)
            return DestinationName(param);
        break;
    default:
        break;
    }
    RefuseInstruction("reads a register it cannot take (type " + std::to_string(param.type) + ", number " + number +
                      ")");
    return "vec4(0.0)";
}

// Gives a source operand as the instruction sees it: the register, then its swizzle, then its
// modifier. Register r1 with swizzle 0 and kNegate becomes (-(r1).xxxx).
std::string Translator::Read(const Param& param, int offset)
{
    std::string value = Base(param, offset);
    const DWORD swizzle = (param.token >> 16) & 0xFF;
    if (swizzle != kIdentitySwizzle)
        value = "(" + value + ")" + SwizzleText(swizzle);
    switch ((param.token >> 24) & 0xF) {
    case kNone:
        return value;
    case kNegate:
        return "(-" + value + ")";
    case kBias:
        return "(" + value + " - 0.5)";
    case kBiasNegate:
        return "(0.5 - " + value + ")";
    case kSign:
        return "(2.0 * " + value + " - 1.0)";
    case kSignNegate:
        return "(1.0 - 2.0 * " + value + ")";
    case kComplement:
        return "(1.0 - " + value + ")";
    case kTimes2:
        return "(2.0 * " + value + ")";
    case kTimes2Negate:
        return "(-2.0 * " + value + ")";
    // d3d_divide divides x and y only, by component 2 (z) or 3 (w), and passes z and w through.
    case kDivideZ:
        return "d3d_divide(" + value + ", 2)";
    case kDivideW:
        return "d3d_divide(" + value + ", 3)";
    case kAbsolute:
        return "abs(" + value + ")";
    case kAbsoluteNegate:
        return "(-abs(" + value + "))";
    default:
        RefuseInstruction("has a source modifier it cannot take");
        return value;
    }
}

// Names the GLSL variable behind a written register and records what the write means for the whole
// shader: that it sets the point size or the depth, or how many colour outputs it has. Compose
// writes the matching built-ins from these marks. The r0 after a refusal is a placeholder.
std::string Translator::DestinationName(const Param& param)
{
    const std::string number = std::to_string(param.number);
    switch (param.type) {
    case kTemp:
        if (param.number < 32)
            return "r" + number;
        break;
    case kAddress:
        if (!m_out.pixel)
            return "a0";
        if (param.number < 8) {
            m_usesT[param.number] = true;
            return "t" + number;
        }
        break;
    case kRastOut:
        // The register number picks the name: 0 for the position, 1 for the fog, 2 for the point
        // size. The last is marked because Compose assigns gl_PointSize only for shaders that set
        // it.
        if (!m_out.pixel && param.number <= 2) {
            static const char* const kNames[] = {"o_pos", "o_fog", "o_pts"};
            if (param.number == 2)
                m_out.writesPointSize = true;
            return kNames[param.number];
        }
        break;
    case kAttrOut:
        if (!m_out.pixel && param.number < 2)
            return "o_d" + number;
        break;
    case kOutput:
        // Type 6 means the eight texture coordinate outputs below 3.0 and the twelve general
        // outputs from 3.0 on, hence two names and two limits.
        if (!m_out.pixel && m_out.major < 3 && param.number < 8)
            return "o_t" + number;
        if (!m_out.pixel && m_out.major >= 3 && param.number < 12)
            return "o" + number;
        break;
    case kColorOut:
        if (m_out.pixel && param.number < 4) {
            // A count again: writing oC2 gives 3, and Compose then copies oC1 as well, which stays
            // at zero if the shader does not write it.
            m_out.colourOutputs = std::max<UINT>(m_out.colourOutputs, param.number + 1);
            return "oC" + number;
        }
        break;
    case kDepthOut:
        if (m_out.pixel) {
            m_out.writesDepth = true;
            return "oDepth";
        }
        break;
    case kPredicate:
        return "p0";
    default:
        break;
    }
    RefuseInstruction("writes a register it cannot take (type " + std::to_string(param.type) + ", number " + number +
                      ")");
    return "r0";
}

// Gives all four components of the predicate after its swizzle; callers add the write mask. The
// inversion uses not(), since GLSL's ! takes a single bool only.
std::string Translator::Predicate(const Param& predicate)
{
    const DWORD swizzle = (predicate.token >> 16) & 0xFF;
    std::string value = "p0" + SwizzleText(swizzle);
    if (((predicate.token >> 24) & 0xF) == kNot)
        value = "not(" + value + ")";
    return value;
}

// Ends an instruction that has a result. The value goes into a new temporary at once, while the
// masked assignment to the register waits in m_pending for Flush. The order is shift, saturate,
// then conversion to the integer address or the bool predicate. roundAddress separates mova, which
// rounds to nearest, from mov to a0, which rounds down: 1.7 gives 2 and 1.
bool Translator::Write(const Param& dst, const std::string& value, bool roundAddress)
{
    // Vertex 3.0 outputs are the only registers written by relative address.
    const bool relativeOutput = dst.relative && dst.type == kOutput && !m_out.pixel && m_out.major >= 3;
    if (dst.relative && !relativeOutput)
        return RefuseInstruction("writes by relative address");
    const std::string name = relativeOutput ? std::string() : DestinationName(dst);
    // An empty write mask counts as all four components, which also keeps MaskText from returning
    // a bare point.
    DWORD mask = (dst.token >> 16) & 0xF;
    if (mask == 0)
        mask = 0xF;
    const DWORD modifiers = (dst.token >> 20) & 0xF;
    const DWORD shift = (dst.token >> 24) & 0xF;
    std::string result = value;
    // The shift is a signed four-bit power of two: 1 doubles, 15 stands for -1 and halves, 14
    // quarters. It comes before the clamp, so 0.75 with shift 1 and saturate gives 1.0 and not
    // 1.5.
    if (shift) {
        static const char* const kScales[16] = {"",       "2.0",   "4.0",        "8.0",       "16.0",     "32.0",
                                                "64.0",   "128.0", "0.00390625", "0.0078125", "0.015625", "0.03125",
                                                "0.0625", "0.125", "0.25",       "0.5"};
        result = "(" + result + " * " + kScales[shift] + ")";
    }
    if (modifiers & kSaturate)
        result = "clamp(" + result + ", 0.0, 1.0)";
    const std::string masked = MaskText(mask);
    if (dst.type == kAddress && !m_out.pixel) {
        result = roundAddress ? "ivec4(floor(" + result + " + 0.5))" : "ivec4(floor(" + result + "))";
    } else if (dst.type == kPredicate) {
        result = "bvec4(" + result + ")";
    }
    // Computing the temporary now and assigning later lets both halves of a co-issued pair read
    // the registers as they were before the pair.
    const std::string temp = Fresh();
    const char* type = dst.type == kAddress && !m_out.pixel ? "ivec4" : dst.type == kPredicate ? "bvec4" : "vec4";
    Line(std::string(type) + " " + temp + " = " + result + ";");
    // Which register is written is known only at run time, so the write goes through d3d_output,
    // and the mask travels as an argument: mask 0x3 becomes bvec4(true, true, false, false).
    if (relativeOutput) {
        std::string components;
        for (int c = 0; c < 4; ++c)
            components += std::string(c ? ", " : "") + ((mask >> c) & 1 ? "true" : "false");
        std::string write = "bvec4(" + components + ")";
        // GLSL's && does not work on vectors, so mask and predicate are multiplied as zeros and
        // ones; the product is true where both are.
        if (m_predicated)
            write = "bvec4(vec4(" + write + ") * vec4(" + Predicate(m_predicate) + "))";
        m_outputRelative = true;
        m_pending.push_back("d3d_output(" + std::to_string(dst.number) + " + " + AddressOf(dst) + ", " + temp + ", " +
                            write + ");");
        return true;
    }
    // With a bool selector mix takes the new value where the predicate is true and keeps the
    // register's old one elsewhere, component by component.
    if (m_predicated)
        m_pending.push_back(name + masked + " = mix(" + name + masked + ", " + temp + masked + ", (" +
                            Predicate(m_predicate) + ")" + masked + ");");
    else
        m_pending.push_back(name + masked + " = " + temp + masked + ";");
    return true;
}

// Compares the x components with the operator that the instruction's control bits choose: control
// 4 gives (a).x < (b).x. Controls 0 and 7 have no operator and make the condition plain false.
std::string Translator::Condition(const std::string& a, const std::string& b) const
{
    static const char* const kOps[8] = {"", ">", "==", ">=", "<", "!=", "<=", ""};
    const char* op = kOps[m_control & 7];
    if (!*op)
        return "false";
    return "(" + a + ").x " + op + " (" + b + ").x";
}

// Builds the lookup call for the current instruction: m_opcode picks an explicit level or explicit
// gradients, and otherwise control picks projection or bias. extra and extra2 are the two
// gradients and matter only for texldd.
std::string Translator::Sample(DWORD sampler, const std::string& coordinates, DWORD control, const std::string& extra,
                               const std::string& extra2)
{
    // A sampler that no declaration or earlier instruction gave a kind is taken as
    // two-dimensional. Recording it makes Compose declare the uniform with the type this call
    // needs.
    const BYTE kind = sampler < 16 && m_out.samplers[sampler] ? m_out.samplers[sampler] : BYTE(kSampler2d);
    UseSampler(sampler, kind);
    const std::string s = SamplerName(sampler);
    const std::string c = "(" + coordinates + ")";
    const char* dims = kind == kSampler2d ? ".xy" : ".xyz";
    // The level of detail is the w component of the coordinates.
    if (m_opcode == kTexLdl)
        return "textureLod(" + s + ", " + c + dims + ", " + c + ".w)";
    if (m_opcode == kTexLdd)
        return "textureGrad(" + s + ", " + c + dims + ", (" + extra + ")" + dims + ", (" + extra2 + ")" + dims + ")";
    if (control & kTexLdProject) {
        // textureProj has no form for cube maps, so the division by w is written out for them.
        if (kind == kSamplerCube)
            return "texture(" + s + ", " + c + ".xyz / " + c + ".w)";
        return "textureProj(" + s + ", " + c + ")";
    }
    // The bias is w too, given as texture's third argument.
    if (control & kTexLdBias)
        return "texture(" + s + ", " + c + dims + ", " + c + ".w)";
    return "texture(" + s + ", " + c + dims + ")";
}

// The first walk over the tokens. Reads are translated into text that depends on defs and dcls, so
// these must be known before the second walk starts. It also proves the layout: an end token is
// reached and no instruction runs past m_count, which Run and the parameter readers then rely on.
bool Translator::Prescan()
{
    const DWORD major = m_out.major;
    size_t i = 1;
    while (i < m_count) {
        const DWORD token = m_tokens[i];
        if (token == 0x0000FFFF)
            return true;
        const DWORD opcode = token & 0xFFFF;
        if (opcode == kComment) {
            // A comment token of 0x0003FFFE is followed by three tokens of content, so the walk
            // moves on by four.
            i += 1 + ((token >> 16) & 0x7FFF);
            continue;
        }
        // From version 2 on the length is in the token. In version 1 the parameters are the tokens
        // after the instruction with bit 31 set. A def breaks that rule, as its floats may have
        // the bit clear (1.0 is 0x3F800000), so its length is fixed: one register and four values.
        size_t length = 0;
        if (major >= 2) {
            length = (token >> 24) & 0xF;
        } else if (opcode == kDef) {
            length = 5;
        } else {
            while (i + 1 + length < m_count && (m_tokens[i + 1 + length] & 0x80000000u))
                ++length;
        }
        if (i + 1 + length > m_count)
            return Refuse("the function ends inside an instruction");
        const DWORD* p = m_tokens + i + 1;
        if (opcode == kDef && length >= 5) {
            // The tokens hold the floats' bit patterns; copying the bytes keeps them exact, where
            // a cast would convert the integer's value.
            std::array<float, 4> value;
            std::memcpy(value.data(), p + 1, sizeof(value));
            m_floatDefs[p[0] & 0x7FF] = value;
            // Written into the register array too, where a relative read finds it (a later def of the same
            // register after an earlier one, as the array is filled in this order).
            ShaderTranslation::FloatDef def{p[0] & 0x7FF, {}};
            std::memcpy(def.value, value.data(), sizeof(def.value));
            m_out.floatDefs.push_back(def);
        } else if (opcode == kDefI && length >= 5) {
            std::array<int, 4> value;
            std::memcpy(value.data(), p + 1, sizeof(value));
            m_intDefs[p[0] & 0x7FF] = value;
        } else if (opcode == kDefB && length >= 2) {
            m_boolDefs[p[0] & 0x7FF] = p[1] != 0;
        } else if (opcode == kDcl && length >= 2) {
            const DWORD type = RegisterTypeOf(p[1]);
            const DWORD number = p[1] & 0x7FF;
            // The first token holds the usage in bits 0 to 4 and the usage index in bits 16 to 19;
            // the second is the register with its write mask.
            Declared declared{p[0] & 0x1F, (p[0] >> 16) & 0xF, (p[1] >> 16) & 0xF};
            if (type == kSampler) {
                // A sampler kind other than the three known ones is refused in a pixel shader. In
                // a vertex shader it leaves the entry at 0, and Sample then assumes two
                // dimensions.
                DWORD kind = (p[0] >> 27) & 0xF;
                if (number < 16 && (kind == kSampler2d || kind == kSamplerCube || kind == kSamplerVolume))
                    m_out.samplers[number] = static_cast<BYTE>(kind);
                else if (number >= 16 || m_out.pixel)
                    return Refuse("a dcl declares a sampler it cannot take");
            } else if (type == kInput) {
                // Pixel shaders below 3.0 read their inputs from the two built-in colours, so
                // their declarations add nothing and are not kept.
                if (!m_out.pixel || m_out.major >= 3)
                    m_inputs[number] = declared;
            } else if (type == kOutput && !m_out.pixel) {
                m_outputs[number] = declared;
            } else if (type == kTexture && m_out.pixel) {
                // ps 2.x: texture coordinates, nothing to declare
            }
        } else if (opcode == kLabel && length >= 1) {
            m_labels.insert(p[0] & 0x7FF);
        }
        i += 1 + length;
    }
    // Reached when the walk passes m_count, also when a comment's length leads beyond it.
    return Refuse("no end token");
}

// Carries out the whole translation and needs at least one token, which TranslateShader checks. It
// returns false with m_out.refusal set; on success m_out.glsl holds the text. The version facts
// are set first because the register limits, the length of an instruction and the names in
// refusals depend on them.
bool Translator::Run()
{
    const DWORD version = m_tokens[0];
    m_out.version = version;
    m_out.pixel = (version & 0xFFFF0000) == 0xFFFF0000;
    m_out.major = (version >> 8) & 0xFF;
    m_out.minor = version & 0xFF;
    const DWORD major = m_out.major, minor = m_out.minor;
    const bool known =
        m_out.pixel
            ? ((major == 1 && minor >= 1 && minor <= 4) || (major == 2 && minor <= 1) || (major == 3 && minor == 0))
            : ((major == 1 && minor == 1) || (major == 2 && minor <= 1) || (major == 3 && minor == 0));
    // The mask leaves out the bit that tells 0xFFFE (vertex) from 0xFFFF (pixel), so both pass.
    // Accepted are vertex 1.1, 2.0, 2.1 and 3.0 and pixel 1.1 to 1.4, 2.0, 2.1 and 3.0.
    if ((version & 0xFFFE0000) != 0xFFFE0000 || !known) {
        char text[64];
        std::snprintf(text, sizeof(text), "the version token 0x%08x is not one it takes", version);
        return Refuse(text);
    }
    // The number of float constants: 8, 32 or 224 for pixel shaders 1, 2 and 3, and 256 for vertex
    // shaders. Direct reads are checked against it, relative ones are clamped to it, and it sizes
    // the array when a read is relative.
    m_floatLimit = m_out.pixel ? (major == 1 ? 8 : major == 2 ? 32 : 224) : 256;
    // Asked before any walk, so for a stream that has a compiled program neither Prescan nor the
    // instruction code runs.
    if (std::optional<CompiledProgram> compiled = FindCompiledProgram(m_tokens, m_count))
        return RunCompiled(*compiled);
    if (!Prescan())
        return false;
    // The list is for vertex shaders alone. The map is ordered, so the declared registers appear
    // in rising order; undeclared ones that are read are appended later by Base.
    for (const auto& [reg, declared] : m_inputs)
        if (!m_out.pixel)
            m_out.inputs.push_back(
                ShaderTranslation::Input{static_cast<BYTE>(declared.usage), static_cast<BYTE>(declared.index), reg});
    size_t i = 1;
    while (i < m_count) {
        const DWORD token = m_tokens[i];
        if (token == 0x0000FFFF)
            break;
        const DWORD opcode = token & 0xFFFF;
        if (opcode == kComment) {
            i += 1 + ((token >> 16) & 0x7FFF);
            continue;
        }
        // The same rule for lengths as in Prescan. The two must stay alike, or this walk would
        // split the tokens at places that the first one did not check.
        size_t length = 0;
        if (major >= 2)
            length = (token >> 24) & 0xF;
        else if (opcode == kDef)
            length = 5;
        else
            while (i + 1 + length < m_count && (m_tokens[i + 1 + length] & 0x80000000u))
                ++length;
        // What the handlers work from: they take parameters from m_read up to m_end and find the
        // instruction's own bits in m_control and m_predicated.
        m_at = i;
        m_read = i + 1;
        m_end = i + 1 + length;
        m_opcode = opcode;
        m_control = (token >> 16) & 0xFF;
        m_predicated = (token & kPredicated) != 0;
        // A pixel instruction with the co-issue bit is the second half of a pair, so the first
        // half's assignment keeps waiting until both have read their sources. All other
        // instructions start by settling what came before.
        if (!(token & kCoIssue) || !m_out.pixel)
            Flush();
        if (!Instruction())
            return false;
        // Base, Read and the other methods that return text cannot report failure to their
        // callers, so a refusal they recorded is caught here.
        if (!m_out.refusal.empty())
            return false;
        // Moves on by the token's length, even if the handler did not read every parameter.
        i = m_end;
    }
    // The last instruction has no successor to write its assignment out.
    Flush();
    if (m_depth != 0 || !m_loops.empty())
        return Refuse("a block is not closed before the end");
    // A call may stand before the label it names, so this can be checked only when all functions
    // have been read.
    for (DWORD label : m_called)
        if (!m_functions.count(label))
            return Refuse("a call names label " + std::to_string(label) + ", which no label instruction begins");
    m_out.glsl = Compose();
    return m_out.refusal.empty();
}

// Fills in the result from a compiled program: its text, and the register and output facts that a
// translation would have gathered by reading instructions. The main body merely calls
// d3d_compiled, so Compose puts the same uniforms, prologue and epilogue around it as around
// translated code.
bool Translator::RunCompiled(const CompiledProgram& compiled)
{
    if (compiled.floatRegisters > m_floatLimit)
        return Refuse("its compiled program reads " + std::to_string(compiled.floatRegisters) +
                      " float constants, more than the version has");
    if (!m_out.pixel)
        m_out.inputs = compiled.inputs;
    m_out.samplers = compiled.samplers;
    m_out.floatRegisters = compiled.floatRegisters;
    m_out.intRegisters = compiled.intRegisters;
    m_out.boolRegisters = compiled.boolRegisters;
    m_out.writesPointSize = compiled.writesPointSize;
    m_out.writesDepth = compiled.writesDepth;
    m_out.colourOutputs = compiled.colourOutputs;
    m_out.varyingsOut = compiled.varyingsOut;
    m_out.varyingsIn = compiled.varyingsIn;
    m_compiled = compiled.glsl;
    m_main = "    d3d_compiled();\n";
    m_out.glsl = Compose();
    return true;
}

// Sends the instruction to the method that translates its group. An opcode with no case goes to
// Arithmetic, whose table of sources refuses what it does not list.
bool Translator::Instruction()
{
    const DWORD opcode = m_opcode;
    // After the main function's ret the text would go to m_closed, which Compose does not write
    // out, so code there must be opened by a label.
    if (m_mainEnded && !m_inFunction && opcode != kLabel)
        return RefuseInstruction("follows the main function's ret outside a label");
    switch (opcode) {
    // These produce no text here: Prescan has already taken in the definitions and declarations.
    case kNop:
    case kPhase:
    case kDcl:
    case kDef:
    case kDefI:
    case kDefB:
        return true;
    case kCall:
    case kCallNz:
    case kLoop:
    case kRet:
    case kEndLoop:
    case kLabel:
    case kRep:
    case kEndRep:
    case kIf:
    case kIfc:
    case kElse:
    case kEndIf:
    case kBreak:
    case kBreakc:
    case kBreakP:
        // Predicates take effect through Write, which flow instructions do not use, so a
        // predicated one is refused and not run unconditionally.
        if (m_predicated)
            return RefuseInstruction("is predicated");
        return Flow(opcode);
    case kTexCoord:
    case kTexKill:
    case kTex:
    case kTexBem:
    case kTexBemL:
    case kTexReg2Ar:
    case kTexReg2Gb:
    case kTexReg2Rgb:
    case kTexM3x2Pad:
    case kTexM3x2Tex:
    case kTexM3x3Pad:
    case kTexM3x3Tex:
    case kTexM3x3Spec:
    case kTexM3x3VSpec:
    case kTexDp3Tex:
    case kTexM3x2Depth:
    case kTexDp3:
    case kTexM3x3:
    case kTexDepth:
    case kBem:
    case kTexLdd:
    case kTexLdl:
        return Texture(opcode);
    default:
        return Arithmetic(opcode);
    }
}

// Translates an instruction that computes one value from one to three sources. Each source is
// first copied to a local, so an expression that uses it several times evaluates it once; a matrix
// is the exception. The switch then builds the expression and Write stores it.
bool Translator::Arithmetic(DWORD opcode)
{
    static const std::map<DWORD, int> kSources = {
        {kMov, 1},  {kAdd, 2}, {kSub, 2}, {kMad, 3},    {kMul, 2},  {kRcp, 1},    {kRsq, 1},  {kDp3, 2},
        {kDp4, 2},  {kMin, 2}, {kMax, 2}, {kSlt, 2},    {kSge, 2},  {kExp, 1},    {kLog, 1},  {kLit, 1},
        {kDst, 2},  {kLrp, 3}, {kFrc, 1}, {kM4x4, 2},   {kM4x3, 2}, {kM3x4, 2},   {kM3x3, 2}, {kM3x2, 2},
        {kPow, 2},  {kCrs, 2}, {kSgn, 1}, {kAbs, 1},    {kNrm, 1},  {kSinCos, 1}, {kMova, 1}, {kExpP, 1},
        {kLogP, 1}, {kCnd, 3}, {kCmp, 3}, {kDp2Add, 3}, {kDsx, 1},  {kDsy, 1},    {kSetP, 2},
    };
    auto found = kSources.find(opcode);
    if (found == kSources.end())
        return RefuseInstruction();
    Param dst;
    if (!ReadDestination(dst))
        return false;
    // The predicate's token stands between the destination and the sources, so it must be read at
    // this point.
    if (m_predicated && !ReadSource(m_predicate))
        return false;
    std::vector<Param> src(static_cast<size_t>(found->second));
    for (Param& param : src)
        if (!ReadSource(param))
            return false;
    // sgn and sincos of vertex shaders 2.x carry scratch registers after their source.
    while (m_read < m_end) {
        Param extra;
        if (!ReadSource(extra))
            return false;
    }
    // The five matrix opcodes are numbered 20 to 24 without a gap. Their second source names the
    // first row, and the rows are read one by one below, so it gets no local.
    const bool matrix = opcode >= kM4x4 && opcode <= kM3x2;
    std::vector<std::string> names;
    const std::string prefix = "i" + std::to_string(m_fresh++) + "_";
    for (size_t k = 0; k < src.size(); ++k) {
        if (matrix && k == 1)
            break;
        // With the shared counter at 5 the locals are i5_s0, i5_s1 and i5_s2.
        names.push_back(prefix + "s" + std::to_string(k));
        Line("vec4 " + names.back() + " = " + Read(src[k]) + ";");
    }
    std::string value;
    const std::string a = names.size() > 0 ? names[0] : "", b = names.size() > 1 ? names[1] : "",
                      c = names.size() > 2 ? names[2] : "";
    switch (opcode) {
    case kMov:
    case kMova:
        value = a;
        break;
    case kAdd:
        value = a + " + " + b;
        break;
    case kSub:
        value = a + " - " + b;
        break;
    case kMad:
        value = a + " * " + b + " + " + c;
        break;
    case kMul:
        value = a + " * " + b;
        break;
    case kRcp:
        value = "vec4(1.0 / " + Scalar(a) + ")";
        break;
    case kRsq:
        value = "vec4(inversesqrt(abs(" + Scalar(a) + ")))";
        break;
    case kDp3:
        value = "vec4(dot(" + a + ".xyz, " + b + ".xyz))";
        break;
    case kDp4:
        value = "vec4(dot(" + a + ", " + b + "))";
        break;
    case kMin:
        value = "min(" + a + ", " + b + ")";
        break;
    case kMax:
        value = "max(" + a + ", " + b + ")";
        break;
    case kSlt:
        // The constructor turns the comparison's bools into 1.0 and 0.0, component by component.
        value = "vec4(lessThan(" + a + ", " + b + "))";
        break;
    case kSge:
        value = "vec4(greaterThanEqual(" + a + ", " + b + "))";
        break;
    case kExp:
        value = "vec4(exp2(" + Scalar(a) + "))";
        break;
    case kExpP:
        // Vertex shaders 1.x want the partial results: a w of 2.5 gives exp2(2) = 4, the fraction
        // 0.5, the full power of about 5.66, and 1. Other versions get the full power in all four
        // components.
        if (!m_out.pixel && m_out.major == 1)
            value = "vec4(exp2(floor(" + a + ".w)), fract(" + a + ".w), exp2(" + a + ".w), 1.0)";
        else
            value = "vec4(exp2(" + Scalar(a) + "))";
        break;
    case kLog:
    case kLogP:
        // The sign of the source is dropped, and the result is held at or above the lowest finite
        // float, which is where the logarithm of 0 is meant to end.
        value = "vec4(max(log2(abs(" + Scalar(a) + ")), -3.402823466e38))";
        break;
    case kLit:
        // Lighting terms from x (normal with light), y (normal with half vector) and w (the
        // power): the source (0.5, 0.5, 0, 2) gives (1, 0.5, 0.25, 1). The last factor is 0 unless
        // both x and y are positive.
        value = "vec4(1.0, max(" + a + ".x, 0.0), (" + a + ".x > 0.0 && " + a + ".y > 0.0) ? pow(" + a + ".y, clamp(" +
                a + ".w, -127.9961, 127.9961)) : 0.0, 1.0)";
        break;
    case kDst:
        value = "vec4(1.0, " + a + ".y * " + b + ".y, " + a + ".z, " + b + ".w)";
        break;
    case kLrp:
        // The first source is the weight of the second: 0.25 between 8 and 4 gives 0.25 * (8 - 4)
        // + 4 = 5.
        value = a + " * (" + b + " - " + c + ") + " + c;
        break;
    case kFrc:
        value = "fract(" + a + ")";
        break;
    case kM4x4:
    case kM4x3:
    case kM3x4:
    case kM3x3:
    case kM3x2: {
        // The first digit of the name is the number of components in each dot product, the second
        // the number of rows. With its matrix at c4, m4x3 takes four-component products with c4,
        // c5 and c6 and fills w with 0.0.
        const int rows = opcode == kM4x4 || opcode == kM3x4 ? 4 : opcode == kM3x2 ? 2 : 3;
        const bool four = opcode == kM4x4 || opcode == kM4x3;
        value = "vec4(";
        for (int row = 0; row < 4; ++row) {
            if (row > 0)
                value += ", ";
            if (row >= rows) {
                value += "0.0";
                continue;
            }
            // The row is the offset from the register named by the source; swizzle and modifier
            // apply to each row alike.
            const std::string m = Read(src[1], row);
            value += four ? "dot(" + a + ", " + m + ")" : "dot(" + a + ".xyz, (" + m + ").xyz)";
        }
        value += ")";
        break;
    }
    case kPow:
        value = "vec4(pow(abs(" + Scalar(a) + "), " + Scalar(b) + "))";
        break;
    case kCrs:
        value = "vec4(cross(" + a + ".xyz, " + b + ".xyz), 0.0)";
        break;
    case kSgn:
        value = "sign(" + a + ")";
        break;
    case kAbs:
        value = "abs(" + a + ")";
        break;
    case kNrm:
        // The length is that of xyz, but w is scaled by it too.
        value = a + " * inversesqrt(dot(" + a + ".xyz, " + a + ".xyz))";
        break;
    case kSinCos:
        value = "vec4(cos(" + Scalar(a) + "), sin(" + Scalar(a) + "), 0.0, 0.0)";
        break;
    case kCnd:
        // Before 1.4 a single test of w chooses one source for all components. From 1.4 on each
        // component chooses for itself: mix gives b where its component is above 0.5 and c
        // elsewhere.
        if (m_out.major == 1 && m_out.minor < 4)
            value = "(" + a + ".w > 0.5 ? " + b + " : " + c + ")";
        else
            value = "mix(" + c + ", " + b + ", greaterThan(" + a + ", vec4(0.5)))";
        break;
    case kCmp:
        // Takes b where a is zero or more and c where it is negative.
        value = "mix(" + c + ", " + b + ", greaterThanEqual(" + a + ", vec4(0.0)))";
        break;
    case kDp2Add:
        value = "vec4(dot(" + a + ".xy, " + b + ".xy) + " + c + ".x)";
        break;
    case kDsx:
        value = "dFdx(" + a + ")";
        break;
    case kDsy:
        value = "dFdy(" + a + ")";
        break;
    // The control bits pick the comparison. The result is phrased as a vec4 like other values, and
    // Write turns it back into a bvec4 when the destination is the predicate.
    case kSetP: {
        static const char* const kOps[8] = {"",         "greaterThan", "equal",         "greaterThanEqual",
                                            "lessThan", "notEqual",    "lessThanEqual", ""};
        if (!*kOps[m_control & 7])
            return RefuseInstruction("has no comparison");
        value = "vec4(" + std::string(kOps[m_control & 7]) + "(" + a + ", " + b + "))";
        break;
    }
    default:
        return RefuseInstruction();
    }
    return Write(dst, value, opcode == kMova);
}

// Translates the instructions that fetch texels or work on texture coordinates. In version 1 the
// destination's number usually does more than name a register: it also selects the coordinate set,
// the sampler and the bump matrix of its stage. Vertex shaders may use texldl and nothing else
// here.
bool Translator::Texture(DWORD opcode)
{
    const bool pixel1 = m_out.pixel && m_out.major == 1;
    const bool old = pixel1 && m_out.minor < 4; // 1.1 to 1.3: t registers are the results
    if (!m_out.pixel && opcode != kTexLdl)
        return RefuseInstruction("belongs to pixel shaders");
    Param dst;
    if (!ReadDestination(dst))
        return false;
    if (m_predicated && !ReadSource(m_predicate))
        return false;
    // The number of sources differs with opcode and version, so all that are present are read, and
    // each case asks need() before it uses an index.
    std::vector<Param> src;
    while (m_read < m_end) {
        Param param;
        if (!ReadSource(param))
            return false;
        src.push_back(param);
    }
    auto need = [&](size_t count) {
        if (src.size() < count)
            return RefuseInstruction("lacks a source");
        return true;
    };
    const DWORD m = dst.number;
    const std::string prefix = "i" + std::to_string(m_fresh++) + "_";
    auto local = [&](const char* name) { return prefix + name; };
    auto finish = [&](const std::string& value) { return Write(dst, value); };
    switch (opcode) {
    case kTexCoord:
        // In 1.1 to 1.3 this turns the stage's coordinates into a colour, clamped to 0..1 with w
        // at 1. Version 1.4 names its source register and takes the value as it is.
        if (old)
            return finish("vec4(clamp(" + TexCoord(m) + ".xyz, 0.0, 1.0), 1.0)");
        if (!need(1))
            return false;
        return finish(Read(src[0]));
    case kTexKill: {
        // A texture register names the stage's coordinates here, in every version.
        std::string value = dst.type == kTexture ? TexCoord(m) : Base(dst, 0);
        const DWORD mask = (dst.token >> 16) & 0xF;
        // Version 1 tests x, y and z, whatever the mask; later versions test the components in the
        // mask. The length of the text includes the point, so ".xyz" has size 4 and needs a vec3
        // of zeros.
        const std::string components = pixel1 ? ".xyz" : MaskText(mask ? mask : 0xF);
        const char* zero = components.size() == 2   ? "0.0"
                           : components.size() == 3 ? "vec2(0.0)"
                           : components.size() == 4 ? "vec3(0.0)"
                                                    : "vec4(0.0)";
        // lessThan takes vectors only, so a single component is compared directly.
        if (components.size() == 2)
            Line("if ((" + value + ")" + components + " < 0.0) discard;");
        else
            Line("if (any(lessThan((" + value + ")" + components + ", " + zero + "))) discard;");
        return true;
    }
    case kTex:
        // In 1.1 to 1.3 tex has no sources: the coordinates and the sampler both follow from the
        // destination. d3d_project holds 0 for no division, or the position of the divisor counted
        // from 1, so 3 divides by the z component.
        if (old) {
            const std::string tc = TexCoord(m), n = std::to_string(m);
            UseSampler(m, m_out.samplers[m] ? m_out.samplers[m] : BYTE(kSampler2d));
            const bool flat = m_out.samplers[m] == kSampler2d;
            const std::string divided =
                "(" + tc + " / (d3d_project[" + n + "] == 0 ? 1.0 : " + tc + "[d3d_project[" + n + "] - 1]))";
            return finish(flat ? "texture(s" + n + ", " + divided + ".xy)"
                               : "texture(s" + n + ", " + divided + ".xyz)");
        }
        // In 1.4 the coordinates come from the source register, while the sampler still has the
        // destination's number.
        if (pixel1) {
            if (!need(1))
                return false;
            return finish(Sample(m, Read(src[0])));
        }
        if (!need(2))
            return false;
        {
            // From 2.0 on the second source is the sampler. Its swizzle belongs to the fetched
            // texel and so is applied to the result of the call.
            std::string value = Sample(src[1].number, Read(src[0]), m_control);
            const DWORD swizzle = (src[1].token >> 16) & 0xFF;
            if (swizzle != kIdentitySwizzle)
                value = "(" + value + ")" + SwizzleText(swizzle);
            return finish(value);
        }
    case kTexLdl:
    case kTexLdd: {
        if (!need(opcode == kTexLdd ? 4 : 2))
            return false;
        // Compose declares vs0 to vs3 and no more for a vertex shader.
        if (!m_out.pixel && src[1].number >= 4)
            return RefuseInstruction("reads a vertex sampler above 3");
        // need() has made sure that sources 2 and 3 exist for texldd; for texldl they must not be
        // touched.
        std::string value = Sample(src[1].number, Read(src[0]), 0, opcode == kTexLdd ? Read(src[2]) : "",
                                   opcode == kTexLdd ? Read(src[3]) : "");
        const DWORD swizzle = (src[1].token >> 16) & 0xFF;
        if (swizzle != kIdentitySwizzle)
            value = "(" + value + ")" + SwizzleText(swizzle);
        return finish(value);
    }
    case kTexBem:
    case kTexBemL: {
        if (!need(1))
            return false;
        const std::string n = Read(src[0]), s = std::to_string(m);
        const std::string b = local("b"), e = local("e"), uv = local("uv");
        Line("vec4 " + b + " = d3d_bump[" + s + "];");
        Line("vec4 " + e + " = " + n + ";");
        // Shifts the stage's coordinates by the source's x and y times a 2x2 matrix kept in one
        // vec4. With (0.1, 0, 0, 0.1) and a source of (1, 2), u moves by 0.1 and v by 0.2.
        Line("vec2 " + uv + " = " + TexCoord(m) + ".xy + vec2(" + b + ".x * " + e + ".x + " + b + ".z * " + e + ".y, " +
             b + ".y * " + e + ".x + " + b + ".w * " + e + ".y);");
        std::string value = Sample(m, "vec4(" + uv + ", 0.0, 1.0)");
        // The luminance form also scales the colour by the source's z times a factor (x) plus an
        // offset (y); alpha is multiplied by 1.
        if (opcode == kTexBemL)
            value = "(" + value + ") * vec4(vec3(" + e + ".z * d3d_luminance[" + s + "].x + d3d_luminance[" + s +
                    "].y), 1.0)";
        return finish(value);
    }
    // The three texreg2 instructions use an earlier colour as coordinates: w and x, y and z, or x,
    // y and z.
    case kTexReg2Ar:
        if (!need(1))
            return false;
        return finish(Sample(m, "vec4((" + Read(src[0]) + ").wx, 0.0, 1.0)"));
    case kTexReg2Gb:
        if (!need(1))
            return false;
        return finish(Sample(m, "vec4((" + Read(src[0]) + ").yz, 0.0, 1.0)"));
    case kTexReg2Rgb:
        if (!need(1))
            return false;
        return finish(Sample(m, "vec4((" + Read(src[0]) + ").xyz, 1.0)"));
    case kTexM3x2Pad:
    case kTexM3x3Pad: {
        if (!need(1))
            return false;
        // The row's dot product waits in d3d_m3 for the instruction that ends the matrix.
        Line("d3d_m3[d3d_row] = dot(" + TexCoord(m) + ".xyz, (" + Read(src[0]) + ").xyz); d3d_row += 1;");
        return true;
    }
    case kTexM3x2Tex:
    case kTexM3x2Depth:
    case kTexM3x3Tex:
    case kTexM3x3:
    case kTexM3x3Spec:
    case kTexM3x3VSpec: {
        if (!need(opcode == kTexM3x3Spec ? 2 : 1))
            return false;
        // The closing instruction adds the last row and sets the row index back to 0 for the next
        // matrix. For a 3x3 matrix two pads have filled rows 0 and 1, and this one fills row 2.
        Line("d3d_m3[d3d_row] = dot(" + TexCoord(m) + ".xyz, (" + Read(src[0]) + ").xyz); d3d_row = 0;");
        std::string value;
        if (opcode == kTexM3x2Tex) {
            value = Sample(m, "vec4(d3d_m3.xy, 0.0, 1.0)");
        } else if (opcode == kTexM3x2Depth) {
            // Depth is the first row's product over the second's, and 1.0 when the second is 0.
            Line("oDepth = vec4(d3d_m3.y == 0.0 ? 1.0 : d3d_m3.x / d3d_m3.y);");
            m_out.writesDepth = true;
            value = "vec4(d3d_m3.xy, 0.0, 1.0)";
        } else if (opcode == kTexM3x3) {
            value = "vec4(d3d_m3, 1.0)";
        } else if (opcode == kTexM3x3Tex) {
            // The kind must be recorded before Sample runs, which would otherwise settle on two
            // dimensions.
            UseSampler(m, kSamplerCube);
            value = Sample(m, "vec4(d3d_m3, 1.0)");
        } else {
            UseSampler(m, kSamplerCube);
            // The matrix takes three stages, and the coordinates of stages m - 2 and m - 1 are
            // read below, so a stage under 2 would give a negative number.
            if (m < 2)
                return RefuseInstruction("ends a matrix that has no first rows");
            const std::string e = local("e"), n = local("n");
            // The eye vector is the second source for texm3x3spec; for texm3x3vspec it is put
            // together from the w components of the three stages' coordinates.
            if (opcode == kTexM3x3Spec)
                Line("vec3 " + e + " = (" + Read(src[1]) + ").xyz;");
            else
                Line("vec3 " + e + " = vec3(" + TexCoord(m - 2) + ".w, " + TexCoord(m - 1) + ".w, " + TexCoord(m) +
                     ".w);");
            Line("vec3 " + n + " = d3d_m3;");
            // Reflects the eye vector about the normal. Dividing by dot(n, n) makes up for a
            // normal that is not of unit length: n = (0, 0, 2) with e = (0, 0, 1) gives (0, 0, 1).
            value = Sample(m, "vec4(2.0 * " + n + " * dot(" + n + ", " + e + ") / dot(" + n + ", " + n + ") - " + e +
                                  ", 1.0)");
        }
        return finish(value);
    }
    case kTexDp3Tex:
        if (!need(1))
            return false;
        return finish(Sample(m, "vec4(dot(" + TexCoord(m) + ".xyz, (" + Read(src[0]) + ").xyz), 0.0, 0.0, 1.0)"));
    case kTexDp3:
        if (!need(1))
            return false;
        return finish("vec4(dot(" + TexCoord(m) + ".xyz, (" + Read(src[0]) + ").xyz))");
    // Takes depth from the register's x over its y. The register is only read, so there is no
    // Write; but the assignment its last instruction left pending has been flushed, so the value
    // read is current.
    case kTexDepth: {
        const std::string r = DestinationName(dst);
        m_out.writesDepth = true;
        Line("oDepth = vec4(" + r + ".y == 0.0 ? 1.0 : " + r + ".x / " + r + ".y);");
        return true;
    }
    // The same matrix product as in texbem, but added to the first source and stored as
    // coordinates for a later lookup.
    case kBem: {
        if (!need(2))
            return false;
        const std::string s = std::to_string(m);
        const std::string a = local("a"), e = local("e"), b = local("b");
        Line("vec4 " + a + " = " + Read(src[0]) + ";");
        Line("vec4 " + e + " = " + Read(src[1]) + ";");
        Line("vec4 " + b + " = d3d_bump[" + s + "];");
        return finish("vec4(" + a + ".x + " + b + ".x * " + e + ".x + " + b + ".z * " + e + ".y, " + a + ".y + " + b +
                      ".y * " + e + ".x + " + b + ".w * " + e + ".y, 0.0, 0.0)");
    }
    default:
        break;
    }
    return RefuseInstruction();
}

// Translates blocks, loops, calls and labels. m_depth and m_indent count the open braces of the
// current function, while m_loops tells which of them belong to loop or rep, so that breaks and
// ends can be matched.
bool Translator::Flow(DWORD opcode)
{
    auto openBlock = [&](const std::string& head) {
        Line(head + " {");
        ++m_indent;
        ++m_depth;
    };
    // Refuses to close more than was opened, which would end the GLSL function itself.
    auto closeBlock = [&](const std::string& tail = "}") {
        if (m_depth <= 0)
            return RefuseInstruction("closes a block that is not open");
        --m_indent;
        --m_depth;
        Line(tail);
        return true;
    };
    // A condition is a bool constant or one component of the predicate, which may be inverted. A
    // constant set by defb becomes the literal; any other raises boolRegisters to cover it.
    auto boolRegister = [&](const Param& param) -> std::string {
        if (param.type == kConstBool) {
            auto def = m_boolDefs.find(param.number);
            if (def != m_boolDefs.end())
                return def->second ? "true" : "false";
            m_out.boolRegisters = std::max<UINT>(m_out.boolRegisters, param.number + 1);
            return std::string(m_out.pixel ? "pb" : "vb") + "[" + std::to_string(param.number) + "]";
        }
        if (param.type == kPredicate) {
            std::string value = "p0" + std::string(".") + kComponents[(param.token >> 16) & 3];
            if (((param.token >> 24) & 0xF) == kNot)
                value = "!" + value;
            return value;
        }
        RefuseInstruction("takes no such condition");
        return "false";
    };
    // The count register of loop and rep, as an ivec4: the values of its defi if it has one, else
    // the uniform.
    auto intRegister = [&](const Param& param) -> std::string {
        if (param.type != kConstInt) {
            RefuseInstruction("takes no such count");
            return "ivec4(0)";
        }
        auto def = m_intDefs.find(param.number);
        if (def != m_intDefs.end())
            return "ivec4(" + std::to_string(def->second[0]) + ", " + std::to_string(def->second[1]) + ", " +
                   std::to_string(def->second[2]) + ", " + std::to_string(def->second[3]) + ")";
        m_out.intRegisters = std::max<UINT>(m_out.intRegisters, param.number + 1);
        return std::string(m_out.pixel ? "pi" : "vi") + "[" + std::to_string(param.number) + "]";
    };
    Param a, b;
    switch (opcode) {
    case kIf:
        if (!ReadSource(a))
            return false;
        openBlock("if (" + boolRegister(a) + ")");
        return true;
    case kIfc:
        if (!ReadSource(a) || !ReadSource(b))
            return false;
        openBlock("if (" + Condition(Read(a), Read(b)) + ")");
        return true;
    case kElse:
        if (m_depth <= 0)
            return RefuseInstruction("has no if");
        // The brace pair continues, so m_depth does not change; only the indentation steps back
        // for this one line.
        --m_indent;
        Line("} else {");
        ++m_indent;
        return true;
    case kEndIf:
        return closeBlock();
    case kLoop: {
        if (!ReadSource(a) || !ReadSource(b))
            return false;
        if (a.type != kLoopCounter)
            return RefuseInstruction("counts with another register than aL");
        const int loops = static_cast<int>(std::count(m_loops.begin(), m_loops.end(), true));
        // Compose declares the counters aL0 to aL3, one for each nested loop.
        if (loops >= 4)
            return RefuseInstruction("nests loops more than four deep");
        const std::string n = std::to_string(loops);
        // An outer block gives the copy of the count register its own scope, so that a second loop
        // at the same level can reuse the name.
        Line("{");
        ++m_indent;
        ++m_depth;
        // x is the number of passes, held to 255, y the counter's start and z its step: (4, 10, 2,
        // 0) runs four times with aL at 10, 12, 14 and 16.
        Line("ivec4 li" + n + " = " + intRegister(b) + ";");
        Line("aL" + n + " = li" + n + ".y;");
        openBlock("for (int lc" + n + " = 0; lc" + n + " < min(li" + n + ".x, 255); ++lc" + n + ", aL" + n + " += li" +
                  n + ".z)");
        m_loops.push_back(true);
        return true;
    }
    case kRep: {
        if (!ReadSource(a))
            return false;
        // The number counts all open loop and rep blocks, so a nested rep does not hide the
        // variables of an outer one.
        const std::string n = std::to_string(m_loops.size());
        Line("{");
        ++m_indent;
        ++m_depth;
        Line("ivec4 ri" + n + " = " + intRegister(a) + ";");
        openBlock("for (int rc" + n + " = 0; rc" + n + " < min(ri" + n + ".x, 255); ++rc" + n + ")");
        m_loops.push_back(false);
        return true;
    }
    case kEndLoop:
    case kEndRep:
        // An end must match the innermost open block: endrep cannot close a loop.
        if (m_loops.empty() || m_loops.back() != (opcode == kEndLoop))
            return RefuseInstruction("has no " + std::string(opcode == kEndLoop ? "loop" : "rep"));
        m_loops.pop_back();
        // Two blocks are closed: the for statement and the scope that holds the count.
        return closeBlock() && closeBlock();
    case kBreak:
        if (m_loops.empty())
            return RefuseInstruction("is outside a loop");
        Line("break;");
        return true;
    case kBreakc:
        if (!ReadSource(a) || !ReadSource(b))
            return false;
        if (m_loops.empty())
            return RefuseInstruction("is outside a loop");
        Line("if (" + Condition(Read(a), Read(b)) + ") break;");
        return true;
    case kBreakP:
        if (!ReadSource(a))
            return false;
        if (m_loops.empty())
            return RefuseInstruction("is outside a loop");
        Line("if (" + boolRegister(a) + ") break;");
        return true;
    case kCall:
        if (!ReadSource(a))
            return false;
        // Remembered so that Run can check at the end that the label exists. Compose writes
        // prototypes, so the call may stand ahead of the function's text.
        m_called.insert(a.number);
        Line("l" + std::to_string(a.number) + "();");
        return true;
    case kCallNz:
        if (!ReadSource(a) || !ReadSource(b))
            return false;
        m_called.insert(a.number);
        Line("if (" + boolRegister(b) + ") l" + std::to_string(a.number) + "();");
        return true;
    case kLabel:
        if (!ReadSource(a))
            return false;
        // GLSL functions cannot nest, so a label may begin only once the body before it has been
        // ended.
        if (m_depth != 0 || !m_loops.empty() || (m_inFunction))
            return RefuseInstruction("begins inside a block");
        if (m_functions.count(a.number))
            return RefuseInstruction("repeats a label");
        if (!m_mainEnded)
            return RefuseInstruction("comes before the main function's ret");
        m_inFunction = true;
        // Indexing creates the entry, so even an empty function is defined. From here on Line
        // writes into this body.
        m_current = &m_functions[a.number];
        m_indent = 1;
        return true;
    case kRet:
        // Inside an open block ret is an early return. At the outer level it ends the body, and
        // the closing brace that Compose writes does the returning.
        if (m_depth > 0) {
            Line("return;");
            return true;
        }
        if (m_inFunction) {
            m_inFunction = false;
            m_current = &m_closed;
            return true;
        }
        if (m_mainEnded)
            return RefuseInstruction("has no function to end");
        m_mainEnded = true;
        m_current = &m_closed;
        return true;
    default:
        return RefuseInstruction();
    }
}

// Puts the shader together: uniforms, registers as globals, inputs and outputs, the function
// bodies, and a main that runs the prologue, d3d_main and the epilogue. The prologue copies GLSL
// inputs into registers; the epilogue copies registers to the built-in outputs. It must run after
// all instructions are read, and it still adds to m_out: the varyings of version 3.0 and a point
// size found through a declared output.
std::string Translator::Compose()
{
    const ShaderTranslation& out = m_out;
    std::string g = "#version 130\n";
    const std::string prefix = out.pixel ? "p" : "v";
    // A relative read may reach any register, so it needs the whole range. Otherwise the array
    // ends at the highest register read, but has at least one element, since GLSL has no empty
    // arrays.
    const UINT floats = out.floatRelative ? m_floatLimit : std::max<UINT>(out.floatRegisters, 1);
    g += "uniform vec4 " + prefix + "c[" + std::to_string(floats) + "];\n";
    g += "uniform ivec4 " + prefix + "i[16];\n";
    g += "uniform bool " + prefix + "b[16];\n";
    g += "vec4 d3d_divide(vec4 v, int by) { return vec4(v.xy / v[by], v.z, v.w); }\n";
    // Registers are globals, so that label functions share them with the main body. They start at
    // zero, which gives a defined value to a register that is read before it is written.
    for (int r = 0; r < 32; ++r)
        g += "vec4 r" + std::to_string(r) + " = vec4(0.0);\n";
    g += "int aL0 = 0, aL1 = 0, aL2 = 0, aL3 = 0;\nbvec4 p0 = bvec4(false);\n";
    std::string prologue, epilogue;
    if (!out.pixel) {
        g += "uniform vec4 d3d_screen;\nuniform vec4 d3d_clip[6];\nivec4 a0 = ivec4(0);\n";
        std::vector<DWORD> inputs;
        for (const auto& input : out.inputs) {
            g += "in vec4 v" + std::to_string(input.reg) + ";\n";
            inputs.push_back(input.reg);
        }
        if (m_inputRelative)
            g += Selector("d3d_input", inputs, "v");
        // The starting values are what an output gives when the shader leaves it unwritten: no
        // fog, a white first colour, a black second one.
        g += "vec4 o_pos = vec4(0.0), o_fog = vec4(1.0), o_pts = vec4(1.0);\n";
        g += "vec4 o_d0 = vec4(1.0), o_d1 = vec4(0.0);\n";
        for (int t = 0; t < 8; ++t)
            g += "vec4 o_t" + std::to_string(t) + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
        if (out.major >= 3) {
            for (int o = 0; o < 12; ++o)
                g += "vec4 o" + std::to_string(o) + " = vec4(0.0);\n";
            if (m_outputRelative) {
                g += "void d3d_output(int i, vec4 value, bvec4 written)\n{\n";
                for (int o = 0; o < 12; ++o)
                    g += "    if (i == " + std::to_string(o) + ") o" + std::to_string(o) + " = mix(o" +
                         std::to_string(o) + ", value, written);\n";
                g += "}\n";
            }
            // From 3.0 on outputs have no fixed meaning, so the declaration routes each one: usage
            // 0 to the position, 10 to the colours, 5 to the texture coordinates, 11 to the fog, 4
            // to the point size, and the rest to varyings with names of their own.
            for (const auto& [reg, declared] : m_outputs) {
                std::string components;
                for (int c = 0; c < 4; ++c)
                    if (declared.mask & (1u << c))
                        components += kComponents[c];
                if (components.empty())
                    components = "xyzw";
                const std::string source = "o" + std::to_string(reg) + "." + components;
                std::string padded = source;
                // Indexed by the number of declared components, to fill up to four with (0, 0, 1)
                // from the right: o1.xy becomes vec4(o1.xy, 0.0, 1.0).
                static const char* const kPads[] = {"", ", 0.0, 0.0, 1.0", ", 0.0, 1.0", ", 1.0", ""};
                padded = "vec4(" + source + kPads[components.size()] + ")";
                std::string target;
                if (declared.usage == 0 && declared.index == 0)
                    target = "o_pos";
                else if (declared.usage == 10 && declared.index < 2)
                    target = "o_d" + std::to_string(declared.index);
                else if (declared.usage == 5 && declared.index < 8)
                    target = "o_t" + std::to_string(declared.index);
                else if (declared.usage == 11)
                    target = "o_fog";
                else if (declared.usage == 4) {
                    target = "o_pts";
                    m_out.writesPointSize = true;
                } else {
                    target = VaryingName(declared.usage, declared.index);
                    g += "out vec4 " + target + ";\n";
                    m_out.varyingsOut.push_back(target);
                }
                epilogue += "    " + target + " = " + padded + ";\n";
            }
        }
        // Turns the position upside down in y. The offsets are multiplied by w, so that after the
        // division by w they shift every vertex by the same amount on the screen.
        epilogue += "    gl_Position = vec4(o_pos.x + o_pos.w * d3d_screen.x, -o_pos.y + o_pos.w * d3d_screen.y, "
                    "o_pos.z, o_pos.w);\n";
        // The distances use the position as the shader wrote it, before the flip and the offset,
        // so the planes must be given in that space.
        for (int i = 0; i < 6; ++i)
            epilogue +=
                "    gl_ClipDistance[" + std::to_string(i) + "] = dot(o_pos, d3d_clip[" + std::to_string(i) + "]);\n";
        epilogue += "    gl_FrontColor = o_d0;\n    gl_FrontSecondaryColor = o_d1;\n";
        // The back colours repeat the front ones, so that a triangle's facing does not change its
        // colour.
        epilogue += "    gl_BackColor = o_d0;\n    gl_BackSecondaryColor = o_d1;\n";
        for (int t = 0; t < 8; ++t)
            epilogue += "    gl_TexCoord[" + std::to_string(t) + "] = o_t" + std::to_string(t) + ";\n";
        // d3d_screen.z chooses the value that fog works on: the position's w, or the shader's own
        // fog output.
        epilogue += "    gl_FogFragCoord = d3d_screen.z != 0.0 ? o_pos.w : o_fog.x;\n";
        if (m_out.writesPointSize)
            epilogue += "    gl_PointSize = o_pts.x;\n";
        // d3d_glue gets a prototype and no body in this text, so the program links only with
        // another vertex shader object that defines it. It runs last and can see all outputs set.
        epilogue += "    d3d_glue();\n";
        g += "void d3d_glue();\n";
        for (int s = 0; s < 4; ++s)
            if (out.samplers[s])
                g += std::string("uniform ") +
                     (out.samplers[s] == kSamplerCube     ? "samplerCube"
                      : out.samplers[s] == kSamplerVolume ? "sampler3D"
                                                          : "sampler2D") +
                     " vs" + std::to_string(s) + ";\n";
    } else {
        g += "uniform vec4 d3d_fog;\nuniform vec4 d3d_bump[8];\nuniform vec2 d3d_luminance[8];\n"
             "uniform int d3d_project[8];\n";
        // Holds the rows of the texm3x2 and texm3x3 instructions between the pads and the
        // instruction that ends the matrix.
        g += "vec3 d3d_m3 = vec3(0.0);\nint d3d_row = 0;\n";
        for (int t = 0; t < 8; ++t)
            g += "vec4 t" + std::to_string(t) + " = vec4(0.0);\n";
        for (int o = 0; o < 4; ++o)
            g += "vec4 oC" + std::to_string(o) + " = vec4(0.0);\n";
        g += "vec4 oDepth = vec4(0.0);\n";
        for (int s = 0; s < 16; ++s)
            if (out.samplers[s])
                g += std::string("uniform ") +
                     (out.samplers[s] == kSamplerCube     ? "samplerCube"
                      : out.samplers[s] == kSamplerVolume ? "sampler3D"
                                                          : "sampler2D") +
                     " s" + std::to_string(s) + ";\n";
        if (out.major >= 3) {
            std::vector<DWORD> inputs;
            for (DWORD v = 0; v < 10; ++v) {
                g += "vec4 v" + std::to_string(v) + " = vec4(0.0);\n";
                inputs.push_back(v);
            }
            if (m_inputRelative)
                g += Selector("d3d_input", inputs, "v");
            // The counterpart of the vertex outputs above: the same usages lead to the same
            // built-ins, and the rest to varyings of the same names.
            for (const auto& [reg, declared] : m_inputs) {
                std::string source;
                if (declared.usage == 10 && declared.index == 0)
                    source = "gl_Color";
                else if (declared.usage == 10 && declared.index == 1)
                    source = "gl_SecondaryColor";
                else if (declared.usage == 5 && declared.index < 8)
                    source = TexCoord(declared.index);
                else if (declared.usage == 11)
                    source = "vec4(gl_FogFragCoord)";
                else {
                    source = VaryingName(declared.usage, declared.index);
                    g += "in vec4 " + source + ";\n";
                    m_out.varyingsIn.push_back(source);
                }
                std::string components;
                for (int c = 0; c < 4; ++c)
                    if (declared.mask & (1u << c))
                        components += kComponents[c];
                if (components.empty())
                    components = "xyzw";
                // Values arrive packed from x on, whatever components the register uses: mask 0xC
                // on texture coordinate 0 gives v1.zw = gl_TexCoord[0].xy, which fits how the
                // vertex side packs them.
                prologue += "    v" + std::to_string(reg) + "." + components + " = " + source + "." +
                            std::string("xyzw").substr(0, components.size()) + ";\n";
            }
        }
        // Depth starts at the rasterised value, so a shader that writes it on some paths only
        // keeps that value on the others.
        prologue += "    oDepth = vec4(gl_FragCoord.z);\n";
        // Pixel shaders 1.x leave their result in r0. A compiled program uses oC0 in every
        // version.
        const std::string colour = out.major == 1 && m_compiled.empty() ? "r0" : "oC0";
        epilogue += "    vec4 colour = " + colour + ";\n";
        // Below 3.0 fog is applied after the shader. d3d_fog.x chooses: 0 none, 1 the value is the
        // factor itself, 2 linear, 3 exponential, any other exponential squared. A linear end of
        // 100 with scale 0.02 and a distance of 75 gives 0.5, an even mix with the fog colour.
        if (out.major < 3)
            epilogue += "    if (d3d_fog.x != 0.0) {\n"
                        "        float d = gl_FogFragCoord;\n"
                        "        float f = d3d_fog.x == 1.0 ? d\n"
                        "                : d3d_fog.x == 2.0 ? (gl_Fog.end - d) * gl_Fog.scale\n"
                        "                : d3d_fog.x == 3.0 ? exp(-gl_Fog.density * d)\n"
                        "                : exp(-(gl_Fog.density * d) * (gl_Fog.density * d));\n"
                        "        colour.rgb = mix(gl_Fog.color.rgb, colour.rgb, clamp(f, 0.0, 1.0));\n"
                        "    }\n";
        epilogue += "    gl_FragData[0] = colour;\n";
        // Starts at 1, since output 0 was written just above with the fog in it.
        for (UINT o = 1; o < out.colourOutputs; ++o)
            epilogue += "    gl_FragData[" + std::to_string(o) + "] = oC" + std::to_string(o) + ";\n";
        if (out.writesDepth)
            epilogue += "    gl_FragDepth = oDepth.x;\n";
    }
    // Prototypes come before all bodies, as a function may call a label that is defined further
    // down.
    for (const auto& [label, body] : m_functions)
        g += "void l" + std::to_string(label) + "();\n";
    // A compiled program lists its varyings by name. The loops over m_inputs and m_outputs found
    // nothing to declare for it, as no Prescan filled those maps.
    if (!m_compiled.empty()) {
        for (const std::string& name : out.varyingsOut)
            g += "out vec4 " + name + ";\n";
        for (const std::string& name : out.varyingsIn)
            g += "in vec4 " + name + ";\n";
    }
    g += m_compiled;
    // The translated body is a function of its own, so that an early return in it still leads to
    // the epilogue.
    g += "void d3d_main()\n{\n" + m_main + "}\n";
    for (const auto& [label, body] : m_functions)
        g += "void l" + std::to_string(label) + "()\n{\n" + body + "}\n";
    g += "void main()\n{\n" + prologue + "    d3d_main();\n" + epilogue + "}\n";
    return g;
}

// The process-wide store. The mutex guards all its members. Refused translations are kept as well,
// so the same bytes are not tried again.
struct Keep
{
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const ShaderTranslation>> byBytes;
    uint64_t translations = 0;
    std::map<std::string, uint32_t> surroundings; // what a draw reads of a translation, as bytes: its number
};

// The bytes of what a draw reads of a translation around its program.
std::string SurroundingsOf(const ShaderTranslation& translation)
{
    // The fixed fields come first and each input adds the same number of bytes, so the parts of
    // two translations cannot run together into equal strings by shifting.
    std::string bytes(translation.samplers.begin(), translation.samplers.end());
    bytes += static_cast<char>(translation.pixel);
    bytes += static_cast<char>(translation.writesPointSize);
    bytes += static_cast<char>(translation.colourOutputs);
    for (const ShaderTranslation::Input& input : translation.inputs) {
        bytes += static_cast<char>(input.usage);
        bytes += static_cast<char>(input.index);
        bytes.append(reinterpret_cast<const char*>(&input.reg), sizeof(input.reg));
    }
    return bytes;
}

Keep& TheKeep()
{
    static Keep* keep = new Keep; // outlives every device, also those released at exit
    return *keep;
}

} // namespace

// Returns the shared translation of a token stream; equal bytes give the same object. The work is
// done without holding the lock, so a long translation does not hold up other threads. A shader
// that cannot be translated also gives a result, with refusal set and no text, so callers must
// look at refusal.
std::shared_ptr<const ShaderTranslation> TranslateShader(const DWORD* tokens, size_t count)
{
    // The key is the raw bytes, with their length given, because tokens contain zero bytes.
    std::string key(reinterpret_cast<const char*>(tokens), count * sizeof(DWORD));
    Keep& keep = TheKeep();
    {
        std::lock_guard<std::mutex> lock(keep.mutex);
        auto found = keep.byBytes.find(key);
        if (found != keep.byBytes.end())
            return found->second;
    }
    auto translation = std::make_shared<ShaderTranslation>();
    if (count == 0 || !tokens) {
        translation->refusal = "the function is empty";
    } else {
        Translator translator(tokens, count, *translation);
        // The returned bool is not needed here, as a failure is recorded in translation->refusal.
        translator.Run();
    }
    std::lock_guard<std::mutex> lock(keep.mutex);
    ++keep.translations;
    // Numbers start at 1, and translations with the same surroundings share one. This must be set
    // before the object goes into the store, where it is const and other threads can read it.
    translation->surroundings =
        keep.surroundings.emplace(SurroundingsOf(*translation), static_cast<uint32_t>(keep.surroundings.size() + 1))
            .first->second;
    // If another thread stored the same bytes in the meantime, emplace leaves that entry alone and
    // it is returned; this thread's copy is dropped. All callers thus hold the same object.
    return keep.byBytes.emplace(std::move(key), std::move(translation)).first->second;
}

// Counts translations carried out, with refused ones and those dropped after a race, so it can be
// higher than the number of stored entries. A lookup that finds its entry adds nothing.
uint64_t ShaderTranslations()
{
    Keep& keep = TheKeep();
    std::lock_guard<std::mutex> lock(keep.mutex);
    return keep.translations;
}

} // namespace plat::d3d9
