/*
 * Writes a compiled program as the payload of a byte code comment and reads it back. The payload
 * is a four-character code, lines of text fields, and then the GLSL source. The reader walks the
 * leading comments, takes the first with the right code, and checks each field against its limits
 * before handing the program on. Both functions must keep the same field order, since the reader
 * goes by position and keyword.
 */
#include "platform/d3d9/CompiledProgram.h"

#include "platform/d3d9/ShaderTokens.h"

#include <cstring>
#include <sstream>

namespace plat::d3d9 {

// The payload after the four-character code is text: a line of each field, then "glsl" and the
// program up to the first NUL.
//   inputs N (usage index register)...
//   samplers K0 .. K15
//   registers FLOATS INTS BOOLS
//   writes POINTSIZE DEPTH COLOURS
//   varyings OUT name... IN name...     (only when there are any)
std::vector<DWORD> SerialiseCompiledProgram(const CompiledProgram& program)
{
    std::ostringstream text;
    text << "inputs " << program.inputs.size();
    for (const ShaderTranslation::Input& input : program.inputs)
        text << ' ' << unsigned(input.usage) << ' ' << unsigned(input.index) << ' ' << input.reg;
    text << "\nsamplers";
    for (BYTE kind : program.samplers)
        text << ' ' << unsigned(kind);
    text << "\nregisters " << program.floatRegisters << ' ' << program.intRegisters << ' ' << program.boolRegisters;
    text << "\nwrites " << program.writesPointSize << ' ' << program.writesDepth << ' ' << program.colourOutputs;
    if (!program.varyingsOut.empty() || !program.varyingsIn.empty()) {
        text << "\nvaryings " << program.varyingsOut.size();
        for (const std::string& name : program.varyingsOut)
            text << ' ' << name;
        text << ' ' << program.varyingsIn.size();
        for (const std::string& name : program.varyingsIn)
            text << ' ' << name;
    }
    text << "\nglsl\n" << program.glsl;
    const std::string bytes = text.str();
    // Adding a full DWORD before dividing leaves at least one zero byte after the text. Seven
    // characters take two text DWORDs and eight take three, each plus one for the code.
    std::vector<DWORD> payload(1 + (bytes.size() + sizeof(DWORD)) / sizeof(DWORD), 0);
    payload[0] = kCompiledProgramFourCC;
    std::memcpy(payload.data() + 1, bytes.data(), bytes.size());
    return payload;
}

std::optional<CompiledProgram> FindCompiledProgram(const DWORD* tokens, size_t count)
{
    // Token 0 is the version, so the walk starts at 1.
    size_t i = 1;
    while (tokens && i < count) {
        const DWORD token = tokens[i];
        if ((token & 0xFFFF) != shader::kComment)
            return std::nullopt; // comments come before the first instruction
        // The length counts the DWORDs after the comment token. An upper half of 0x0005 means
        // five, and the next token to look at is i + 6.
        const size_t length = (token >> 16) & 0x7FFF;
        // A comment running past the end of the code is refused before its payload is read. With a
        // length of at least 1, tokens[i + 1] is then in range.
        if (i + 1 + length > count)
            return std::nullopt;
        if (length >= 1 && tokens[i + 1] == kCompiledProgramFourCC) {
            const char* bytes = reinterpret_cast<const char*>(tokens + i + 2);
            const size_t size = (length - 1) * sizeof(DWORD);
            // Stops at the first padding NUL, or at the end of the block if there is none.
            std::string text(bytes, strnlen(bytes, size));
            // The first marker ends the fields, so the same text later in the GLSL does no harm.
            const size_t glsl = text.find("\nglsl\n");
            if (glsl == std::string::npos)
                return std::nullopt;
            std::istringstream fields(text.substr(0, glsl));
            CompiledProgram program;
            std::string word;
            size_t inputs = 0;
            if (!(fields >> word >> inputs) || word != "inputs" || inputs > 16)
                return std::nullopt;
            for (size_t k = 0; k < inputs; ++k) {
                unsigned usage = 0, index = 0, reg = 0;
                // The limits are checked before usage and index are narrowed to BYTE, so a large
                // value cannot wrap into a valid one.
                if (!(fields >> usage >> index >> reg) || usage > 13 || index > 15 || reg > 15)
                    return std::nullopt;
                program.inputs.push_back(
                    ShaderTranslation::Input{static_cast<BYTE>(usage), static_cast<BYTE>(index), reg});
            }
            if (!(fields >> word) || word != "samplers")
                return std::nullopt;
            for (BYTE& kind : program.samplers) {
                unsigned value = 0;
                if (!(fields >> value) || value > shader::kSamplerVolume)
                    return std::nullopt;
                kind = static_cast<BYTE>(value);
            }
            if (!(fields >> word >> program.floatRegisters >> program.intRegisters >> program.boolRegisters) ||
                word != "registers" || program.floatRegisters > 256 || program.intRegisters > 16 ||
                program.boolRegisters > 16)
                return std::nullopt;
            // The two flags are read as bool, which accepts 0 or 1; another number fails the
            // stream and so the whole block.
            if (!(fields >> word >> program.writesPointSize >> program.writesDepth >> program.colourOutputs) ||
                word != "writes" || program.colourOutputs < 1 || program.colourOutputs > 4)
                return std::nullopt;
            // The line of varyings is optional: when the fields end here, both lists stay empty.
            if (fields >> word) {
                // The names are the translator's own (letters, digits and '_'): anything else is not ours.
                auto names = [&](std::vector<std::string>& list) {
                    size_t n = 0;
                    if (!(fields >> n) || n > 16)
                        return false;
                    for (size_t k = 0; k < n; ++k) {
                        std::string name;
                        if (!(fields >> name) || name.rfind("d3d_u", 0) != 0 ||
                            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
                            return false;
                        list.push_back(name);
                    }
                    return true;
                };
                if (word != "varyings" || !names(program.varyingsOut) || !names(program.varyingsIn))
                    return std::nullopt;
            }
            // Skips the six characters of the marker, its two newlines included.
            program.glsl = text.substr(glsl + 6);
            return program;
        }
        // Steps over the comment token and its payload to the next token.
        i += 1 + length;
    }
    return std::nullopt;
}

} // namespace plat::d3d9
