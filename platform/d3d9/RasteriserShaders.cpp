// Rasteriser: the GL programs of the device's vertex and pixel shaders, and what they are given per draw.

#include "platform/d3d9/Rasteriser.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/RasteriserGl.h"
#include "platform/d3d9/ShaderTranslator.h"
#include "platform/d3d9/World.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace plat::d3d9 {

namespace {

// Device states carry floats as raw bits in a DWORD, so the bits are copied, not converted:
// 0x3F800000 gives 1.0f, where a cast would give 1065353216.0f. memcpy does this without breaking
// the aliasing rules.
float FloatOf(DWORD value)
{
    float out;
    std::memcpy(&out, &value, sizeof(out));
    return out;
}

std::string Numbered(const char* what, const std::string& source)
{
    // The GLSL with line numbers, for the log of a program GL refuses.
    std::string out = std::string(what) + ":\n";
    size_t line = 1, at = 0;
    // A last line without a newline still counts: `end` becomes the source's size and `at` one
    // past it, which ends the loop. "a\nb" gives "1: a" and "2: b"; an empty source gives the
    // title alone.
    while (at < source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string::npos)
            end = source.size();
        out += std::to_string(line++) + ": " + source.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return out;
}

std::atomic<uint64_t> g_links{0}; // a single-threaded device may link while another thread holds the world lock

// A shader of this kind compiled from `source`; 0 with GL's log when it does not compile.
GLuint CompiledShader(GLenum kind, const std::string& source, char (&log)[1024])
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    // The log must be read before the shader object is deleted. `log` is a reference to the array,
    // so sizeof(log) is its 1024 bytes and not a pointer's size.
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    glDeleteShader(shader);
    return 0;
}

} // namespace

// Counts attempts, not successes: Link adds one on entry, before it knows the outcome, and
// ProgramFor adds one when the pixel shader did not compile and Link is skipped. Programs found in
// a cache add nothing.
uint64_t ProgramLinks()
{
    return g_links;
}

// Compiles a translation once and shares the object between the programs that use it. The key is
// the translation's address, so a translation has to stay where it is for as long as its entry is
// to be found.
unsigned Rasteriser::ShaderObject(const ShaderTranslation& translation)
{
    auto found = m_shaderObjects.find(&translation);
    if (found != m_shaderObjects.end())
        return found->second;
    char log[1024] = "";
    const GLuint shader =
        CompiledShader(translation.pixel ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER, translation.glsl, log);
    // The string made by Numbered is a temporary that lives to the end of this whole statement, so
    // its c_str() is still good while fprintf runs.
    if (!shader)
        std::fprintf(stderr, "D3D9: the GLSL of a %s shader does not compile (%s); its draws draw nothing\n%s",
                     translation.pixel ? "pixel" : "vertex", log,
                     std::getenv("TALVERI_D3D9_SHADER_LOG") ? Numbered("GLSL", translation.glsl).c_str() : "");
    // A failure is stored too, as 0, so a shader that does not compile is tried and logged once
    // and not again at each draw.
    m_shaderObjects[&translation] = shader;
    return shader;
}

// Either pointer may be null, for a stage without a shader. A null result means the pair has no
// usable program; that outcome is cached as well, so later draws return at once without linking
// again.
Rasteriser::LinkedProgram* Rasteriser::ProgramFor(const ShaderTranslation* vertex, const ShaderTranslation* pixel)
{
    // Multiplying one address before the XOR makes the order of the pair count, and keeps two
    // equal addresses from cancelling to 0.
    const uint64_t key = (uint64_t(reinterpret_cast<uintptr_t>(vertex)) * 0x9E3779B97F4A7C15ull) ^
                         uint64_t(reinterpret_cast<uintptr_t>(pixel));
    auto found = m_linked.find(key);
    // Two pairs can still hash to the same key, so the entry counts as found only when both
    // pointers match. Without this check a draw could run with another pair's program.
    if (found != m_linked.end() && found->second.vertex == vertex && found->second.pixel == pixel)
        return found->second.program ? &found->second : nullptr;
    LinkedProgram linked;
    linked.vertex = vertex;
    linked.pixel = pixel;
    linked.vertexHalf = LinkedProgram::HalfOf(vertex);
    linked.pixelHalf = LinkedProgram::HalfOf(pixel);
    const GLuint pixelObject = pixel ? ShaderObject(*pixel) : 0;
    if (!pixel || pixelObject)
        Link(linked, pixelObject, "its draws draw nothing");
    else
        ++g_links;
    // The pointer handed out is to the map's own entry, not to the local copy, because
    // ProgramUniforms records in it what GL was last given.
    LinkedProgram& slot = m_linked[key] = linked;
    return slot.program ? &slot : nullptr;
}

// Links a vertex shader with a fragment shader generated from the texture stages. Null tells the
// caller to draw the stages another way, and is remembered like a success.
Rasteriser::LinkedProgram* Rasteriser::ProgramWithStages(const ShaderTranslation* vertex, const StageChainKey& stages)
{
    // The key holds the pointer and the stages' full words rather than a hash of them, so a match
    // needs no second check as in ProgramFor.
    auto key = std::make_pair(vertex, stages.Words());
    auto found = m_stageLinked.find(key);
    if (found != m_stageLinked.end())
        return found->second.program ? &found->second : nullptr;
    // `pixel` stays null here, so Link declares no missing varyings and ProgramUniforms skips the
    // pixel registers, fog and bump values for this program.
    LinkedProgram linked;
    linked.vertex = vertex;
    linked.vertexHalf = LinkedProgram::HalfOf(vertex);
    char log[1024] = "";
    if (const GLuint fragment = CompiledShader(GL_FRAGMENT_SHADER, StageChainSource(stages), log)) {
        Link(linked, fragment, "the stages are drawn by GL's combiners");
        // The generated fragment shader belongs to this one program. Deleting it only marks it: GL
        // keeps it for as long as it is attached to a live program.
        glDeleteShader(fragment);
    } else {
        std::fprintf(stderr,
                     "D3D9: the program of %u texture stages after a vertex shader does not compile (%s); they are "
                     "drawn by GL's combiners\n",
                     static_cast<unsigned>(stages.stages.size()), log);
    }
    LinkedProgram& slot = m_stageLinked[std::move(key)] = linked;
    return slot.program ? &slot : nullptr;
}

Rasteriser::LinkedProgram::Half Rasteriser::LinkedProgram::HalfOf(const ShaderTranslation* translation)
{
    Half half;
    if (!translation)
        return half;
    half.floatRelative = translation->floatRelative;
    // A half that reads its registers by address may read any the model has.
    half.floatRegisters = translation->floatRelative ? (translation->pixel ? 224 : 256) : translation->floatRegisters;
    // With relative addressing the shader's own defined constants have to sit in the register
    // array, where an address can reach them. The flag makes ProgramUniforms lay them over the
    // device's values at each upload.
    half.floatDefs = translation->floatRelative && !translation->floatDefs.empty();
    half.intRegisters = translation->intRegisters;
    half.boolRegisters = translation->boolRegisters;
    return half;
}

// Fills in `linked.program` and the uniform locations, or leaves the program 0 on failure.
// `vertex` and `pixel` must be set beforehand. `failing` only finishes the log line with what
// becomes of the draws.
void Rasteriser::Link(LinkedProgram& linked, unsigned fragmentObject, const char* failing)
{
    const ShaderTranslation* vertex = linked.vertex;
    const ShaderTranslation* pixel = linked.pixel;
    ++g_links;
    const GLuint vertexObject = vertex ? ShaderObject(*vertex) : 0;
    if (vertex && !vertexObject)
        return;
    // A second vertex shader object joins the first in the same program. It has to supply the
    // missing varyings as outputs because a fragment input that is read without a matching output
    // fails the link. It depends on the pair, so it is built per program, while the main vertex
    // object is shared.
    GLuint glue = 0;
    if (vertex) {
        // Varyings the pixel shader reads and the vertex shader does not write are zeros.
        std::string text = "#version 130\n";
        std::string body;
        if (pixel)
            for (const std::string& name : pixel->varyingsIn)
                if (std::find(vertex->varyingsOut.begin(), vertex->varyingsOut.end(), name) ==
                    vertex->varyingsOut.end()) {
                    text += "out vec4 " + name + ";\n";
                    body += "    " + name + " = vec4(0.0);\n";
                }
        text += "void d3d_glue()\n{\n" + body + "}\n";
        glue = glCreateShader(GL_VERTEX_SHADER);
        const char* source = text.c_str();
        glShaderSource(glue, 1, &source, nullptr);
        glCompileShader(glue);
    }
    GLuint program = glCreateProgram();
    if (vertexObject)
        glAttachShader(program, vertexObject);
    if (glue)
        glAttachShader(program, glue);
    if (fragmentObject)
        glAttachShader(program, fragmentObject);
    // Attribute locations take effect at the next link, so they are bound before glLinkProgram.
    // Register 3 becomes attribute "v3" at location 3, which lets vertex arrays be set up by
    // register number for any program.
    if (vertex)
        for (const ShaderTranslation::Input& input : vertex->inputs)
            glBindAttribLocation(program, input.reg, ("v" + std::to_string(input.reg)).c_str());
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        std::fprintf(stderr, "D3D9: a shader program does not link (%s); %s\n", log, failing);
        glDeleteProgram(program);
    } else {
        linked.program = program;
    }
    if (glue)
        glDeleteShader(glue);
    if (linked.program) {
        const GLuint program = linked.program;
        auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
        // A uniform the program lacks, or that the linker dropped, gets location -1, and GL
        // silently ignores a glUniform call on -1.
        linked.vc = at("vc");
        linked.vi = at("vi");
        linked.vb = at("vb");
        linked.pc = at("pc");
        linked.pi = at("pi");
        linked.pb = at("pb");
        linked.screen = at("d3d_screen");
        linked.clip = at("d3d_clip");
        linked.fog = at("d3d_fog");
        linked.bump = at("d3d_bump");
        linked.luminance = at("d3d_luminance");
        linked.project = at("d3d_project");
        linked.factor = at("factor");
        linked.constants = at("stageConstant");
        // Samplers take their units once: pixel s0-s15 units 0-15, vertex vs0-vs3 units 16-19.
        glUseProgram(program);
        // glUniform calls act on the program in use, so it had to be bound for the samplers;
        // `m_program` is updated with it to keep the record of the bound program true.
        m_program = program;
        for (int s = 0; s < 16; ++s) {
            const GLint location = at(("s" + std::to_string(s)).c_str());
            if (location >= 0)
                glUniform1i(location, s);
        }
        for (int s = 0; s < 4; ++s) {
            const GLint location = at(("vs" + std::to_string(s)).c_str());
            if (location >= 0)
                glUniform1i(location, 16 + s);
        }
    }
}

// The program must already be the one in use, since nothing here binds it. The work is split in
// two: shader registers, tracked by write counts, then values from other states, tracked by call
// counts.
void Rasteriser::ProgramUniforms(LinkedProgram& linked, bool fixedVertices)
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const auto& rs = state.renderStates;
    // A half is given the registers written since it last had them (all of them the first time, and after the
    // files were reset). GL gives an array's elements consecutive locations, so a run of them starts at `floats + lo`.
    auto registers = [this](const LinkedProgram::Half& half, const ShaderTranslation& translation, uint64_t since,
                            uint64_t writes, const Device9::ConstantStamps& stamps, GLint floats, GLint ints,
                            GLint bools, const std::vector<float>& floatFile, const std::vector<int>& intFile,
                            const std::vector<BOOL>& boolFile) {
        // ~0 stands for a half that was never given its registers. An upload older than
        // `stamps.whole` also counts as out of date for every register.
        const bool all = since == ~uint64_t(0) || since < stamps.whole;
        const UINT held = static_cast<UINT>(std::min(floatFile.size() / 4, stamps.floats.size()));
        const UINT count = std::min(half.floatRegisters, held);
        UINT lo = 0, hi = count;
        // Both tests together prove that exactly one write happened since and that it was to
        // floats, so its range can be used without a scan. With `since` 7, `writes` 8 and `last`
        // 8, a range of 4 to 6 uploads registers 4 and 5. Clamping to `count` makes a range wholly
        // beyond the shader's registers empty.
        if (!all && stamps.last == since + 1 && stamps.last == writes) {
            // One float write since: its registers.
            lo = std::min(stamps.lastLo, count);
            hi = std::min(stamps.lastHi, count);
        } else if (!all) {
            // The run goes from the first newer register to the last, with unchanged ones between
            // them sent along in one call. Newer stamps at 3 and 9 give lo 3 and hi 10, seven
            // registers. With none newer, lo stays at `count` and hi at 0, and nothing is sent.
            lo = count;
            hi = 0;
            for (UINT r = 0; r < count; ++r)
                if (stamps.floats[r] > since) {
                    lo = std::min(lo, r);
                    hi = r + 1;
                }
        }
        // The location is tested before `lo` is added: -1 plus an offset would be a valid location
        // belonging to some other uniform.
        if (floats >= 0 && lo < hi) {
            const GLint at = floats + static_cast<GLint>(lo);
            const GLsizei run = static_cast<GLsizei>(hi - lo);
            if (half.floatDefs) {
                // The overlay is made in a scratch copy so the device's own register file stays as
                // the application set it. Only definitions inside the run are copied: with lo 4,
                // register 6 lands at float 8 of the scratch.
                m_constantScratch.assign(floatFile.begin() + lo * 4, floatFile.begin() + hi * 4);
                for (const ShaderTranslation::FloatDef& def : translation.floatDefs)
                    if (def.reg >= lo && def.reg < hi)
                        std::memcpy(&m_constantScratch[(def.reg - lo) * 4], def.value, sizeof(def.value));
                glUniform4fv(at, run, m_constantScratch.data());
            } else {
                glUniform4fv(at, run, floatFile.data() + lo * 4);
            }
        }
        if (ints >= 0 && half.intRegisters > 0 && intFile.size() >= 64 && (all || stamps.ints > since))
            glUniform4iv(ints, 16, intFile.data());
        if (bools >= 0 && half.boolRegisters > 0 && boolFile.size() >= 16 && (all || stamps.bools > since)) {
            static_assert(sizeof(BOOL) == sizeof(GLint));
            glUniform1iv(bools, 16, reinterpret_cast<const GLint*>(boolFile.data()));
        }
    };
    // Each half's registers go to GL when they were written since the program last had them.
    const uint64_t vertexWrites = m_device.ConstantWrites(false), pixelWrites = m_device.ConstantWrites(true);
    if (linked.vertex && linked.vertexConstantsAt != vertexWrites)
        registers(linked.vertexHalf, *linked.vertex, linked.vertexConstantsAt, vertexWrites, m_device.ConstantStampsOf(false), linked.vc,
                  linked.vi, linked.vb, state.vertexFloats, state.vertexInts, state.vertexBools);
    if (linked.pixel && linked.pixelConstantsAt != pixelWrites)
        registers(linked.pixelHalf, *linked.pixel, linked.pixelConstantsAt, pixelWrites, m_device.ConstantStampsOf(true), linked.pc,
                  linked.pi, linked.pb, state.pixelFloats, state.pixelInts, state.pixelBools);
    linked.vertexConstantsAt = vertexWrites;
    linked.pixelConstantsAt = pixelWrites;
    // The values below come from states that only calls other than the shader calls set: while none came since the
    // program last had them, they stand.
    const CallLog& log = World::Instance().Log();
    const uint64_t otherCalls = log.StateCalls() - log.ShaderCalls();
    // `fixedVertices` is compared as well because the fog mode and the projection divisor depend
    // on it, and the same program may be asked for with either value.
    if (linked.valuesKnown && linked.valuesAt == otherCalls && linked.valuesFixedVertices == fixedVertices)
        return;
    linked.valuesAt = otherCalls;
    linked.valuesFixedVertices = fixedVertices;
    const bool fogOn = rs[D3DRS_FOGENABLE] != 0;
    const DWORD table = rs[D3DRS_FOGTABLEMODE];
    if (linked.vertex) {
        // A viewport side of 0 is taken as 1 to avoid dividing by zero. An 800 by 600 viewport
        // gives 0.00125 and about 0.00167. The third component is 1 only when fog is on and a
        // table mode is chosen.
        const float w = static_cast<float>(state.viewport.Width ? state.viewport.Width : 1);
        const float h = static_cast<float>(state.viewport.Height ? state.viewport.Height : 1);
        const std::array<float, 4> screen = {1.0f / w, 1.0f / h, fogOn && table != D3DFOG_NONE ? 1.0f : 0.0f, 0.0f};
        if (!linked.valuesKnown || screen != linked.screenValue) {
            glUniform4fv(linked.screen, 1, screen.data());
            linked.screenValue = screen;
        }
        // Planes are neither sent nor recorded while clipping is off, so `clipValue` keeps what GL
        // really holds and a later enable compares against that.
        if (rs[D3DRS_CLIPPLANEENABLE] && (!linked.valuesKnown || state.clipPlanes != linked.clipValue)) {
            glUniform4fv(linked.clip, 6, state.clipPlanes[0].data());
            linked.clipValue = state.clipPlanes;
        }
    }
    if (linked.pixel && linked.pixel->major < 3) {
        // Fog after the shader: with a vertex shader, the factor it gave or table fog by depth; with the fixed
        // vertex stage, the mode chosen (GL gives the distance).
        float fog = 0.0f;
        // The shader gets fog as a number: 0 none, 1 the vertex shader's factor, 2 linear, 3
        // exponential, 4 for the remaining mode. It is called only with a mode other than
        // D3DFOG_NONE, which would otherwise come out as 4.
        auto code = [](DWORD mode) { return mode == D3DFOG_LINEAR ? 2.0f : mode == D3DFOG_EXP ? 3.0f : 4.0f; };
        if (fogOn) {
            // Table fog wins over vertex fog. With fixed vertices, table NONE and vertex mode
            // LINEAR give 2; both NONE leave 0, so fog is off even though it is enabled.
            if (!fixedVertices)
                fog = table != D3DFOG_NONE ? code(table) : 1.0f;
            else if (table != D3DFOG_NONE || rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE)
                fog = code(table != D3DFOG_NONE ? table : rs[D3DRS_FOGVERTEXMODE]);
        }
        if (!linked.valuesKnown || fog != linked.fogValue) {
            const float value[4] = {fog, 0.0f, 0.0f, 0.0f};
            glUniform4fv(linked.fog, 1, value);
            linked.fogValue = fog;
        }
        if (linked.pixel->major == 1) {
            std::array<float, 48> stages{};
            GLint project[8] = {};
            for (int s = 0; s < 8; ++s) {
                const auto& ts = state.stageStates[s];
                stages[s * 4 + 0] = FloatOf(ts[D3DTSS_BUMPENVMAT00]);
                stages[s * 4 + 1] = FloatOf(ts[D3DTSS_BUMPENVMAT01]);
                stages[s * 4 + 2] = FloatOf(ts[D3DTSS_BUMPENVMAT10]);
                stages[s * 4 + 3] = FloatOf(ts[D3DTSS_BUMPENVMAT11]);
                stages[32 + s * 2 + 0] = FloatOf(ts[D3DTSS_BUMPENVLSCALE]);
                stages[32 + s * 2 + 1] = FloatOf(ts[D3DTSS_BUMPENVLOFFSET]);
                const DWORD flags = ts[D3DTSS_TEXTURETRANSFORMFLAGS];
                // The fixed vertex stage moves the divisor into q; a vertex shader leaves it where the count says.
                if ((flags & D3DTTFF_PROJECTED) && linked.pixel->minor < 4) {
                    const DWORD count = flags & 0xFF;
                    // The value is the component to divide by, and 0 means no division. After a
                    // vertex shader a count of 3 gives 3; counts outside 2 to 4, and fixed
                    // vertices, give 4. The count is the low byte of the flags, with
                    // D3DTTFF_PROJECTED just above it.
                    project[s] = fixedVertices || count < 2 || count > 4 ? 4 : static_cast<GLint>(count);
                }
            }
            for (int s = 0; s < 8; ++s)
                stages[40 + s] = static_cast<float>(project[s]);
            if (!linked.valuesKnown || stages != linked.stageValues) {
                glUniform4fv(linked.bump, 8, stages.data());
                glUniform2fv(linked.luminance, 8, stages.data() + 32);
                glUniform1iv(linked.project, 8, project);
                linked.stageValues = stages;
            }
        }
    }
    // Set last, since the comparisons above use it to force the first upload, when the remembered
    // values do not yet mirror GL.
    linked.valuesKnown = true;
}

// Switches only the arrays whose state differs. `m_genericArrays` has to match the current
// context, so enabling or disabling an array elsewhere without updating it would make this skip a
// needed change.
void Rasteriser::GenericArrays(uint32_t wanted)
{
    // The XOR leaves a bit for each difference, and each pass handles and clears the lowest. Held
    // 0111 and wanted 0101 leave 0010, so only location 1 is disabled. The loop condition also
    // keeps __builtin_ctz from being given 0, for which it is undefined.
    uint32_t change = m_genericArrays ^ wanted;
    while (change) {
        const int location = __builtin_ctz(change);
        change &= change - 1;
        if (wanted & (1u << location))
            glEnableVertexAttribArray(static_cast<GLuint>(location));
        else
            glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
    m_genericArrays = wanted;
}

} // namespace plat::d3d9
