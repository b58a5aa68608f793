#include "platform/d3dx9/HlslCompiler.h"

#include "platform/d3d9/CompiledProgram.h"
#include "platform/d3dx9/FileBytes.h"
#include "platform/d3d9/ShaderTokens.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv-tools/optimizer.hpp>
#include <spirv_cross/spirv_cross_c.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace plat::d3dx9 {

namespace {

using plat::d3d9::CompiledProgram;

// The front end, ready and held by this thread (it is not made for several at once).
std::unique_lock<std::mutex> FrontEnd()
{
    static std::mutex mutex;
    std::unique_lock<std::mutex> lock(mutex);
    static const bool initialised = glslang::InitializeProcess();
    (void)initialised;
    return lock;
}

// Direct3D 9's untyped texture objects are only bound by effect files; the front end does not know
// them, so their top-level declarations are blanked (lines kept, so errors keep their places).
std::string WithoutTextureObjects(std::string source)
{
    size_t at = 0;
    while ((at = source.find("texture", at)) != std::string::npos) {
        const size_t end = at + 7;
        const bool wordStart =
            at == 0 || !(std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_');
        const bool wordEnd = end < source.size() && std::isspace(static_cast<unsigned char>(source[end]));
        size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(source[before - 1])))
            --before;
        // After a line of the preprocessor (a "#line" an include leaves) a statement starts too.
        const size_t lineStart = before == 0 ? 0 : source.rfind('\n', before - 1);
        const bool afterDirective =
            before > 0 && lineStart != std::string::npos && source.compare(lineStart + 1, 1, "#") == 0;
        const bool statementStart =
            before == 0 || source[before - 1] == ';' || source[before - 1] == '}' || afterDirective;
        if (!wordStart || !wordEnd || !statementStart) {
            at = end;
            continue;
        }
        const size_t semicolon = source.find(';', end);
        if (semicolon == std::string::npos)
            break;
        for (size_t k = at; k <= semicolon; ++k)
            if (source[k] != '\n')
                source[k] = ' ';
        at = semicolon + 1;
    }
    return source;
}

// A sampler's `= sampler_state { ... }` says how an effect file sets its states; a function compiled alone
// takes its sampler from the register the table gives it, so the initialiser is blanked (lines kept).
std::string WithoutSamplerStates(std::string source)
{
    size_t at = 0;
    while ((at = source.find("sampler_state", at)) != std::string::npos) {
        const size_t end = at + 13;
        const bool wordStart =
            at == 0 || !(std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_');
        const bool wordEnd =
            end >= source.size() || !(std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_');
        size_t equals = at;
        while (equals > 0 && std::isspace(static_cast<unsigned char>(source[equals - 1])))
            --equals;
        const size_t open = source.find_first_not_of(" \t\r\n", end);
        if (!wordStart || !wordEnd || equals == 0 || source[equals - 1] != '=' || open == std::string::npos ||
            source[open] != '{') {
            at = end;
            continue;
        }
        const size_t close = source.find('}', open);
        if (close == std::string::npos)
            break;
        for (size_t k = equals - 1; k <= close; ++k)
            if (source[k] != '\n')
                source[k] = ' ';
        at = close + 1;
    }
    return source;
}

struct Semantic
{
    DWORD usage = 0;
    DWORD index = 0;
    bool known = false;
    // Pixel 3.0 inputs with no usage: the pixel's place and the face's side.
    enum Special
    {
        NONE,
        VPOS,
        VFACE
    } special = NONE;
};

// "TEXCOORD3" -> texture coordinate 3; the system-value names of later models as their older ones.
Semantic ParseSemantic(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1])))
        --digits;
    Semantic semantic;
    semantic.index = digits < text.size() ? static_cast<DWORD>(std::stoul(text.substr(digits))) : 0;
    std::string name = text.substr(0, digits);
    if (text == "VPOS" || text == "VFACE") {
        semantic.special = text == "VPOS" ? Semantic::VPOS : Semantic::VFACE;
        semantic.known = true;
        return semantic;
    }
    if (name == "SV_POSITION")
        name = "POSITION";
    else if (name == "SV_TARGET")
        name = "COLOR";
    else if (name == "SV_DEPTH")
        name = "DEPTH";
    static const char* const kUsages[] = {"POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL",     "PSIZE",
                                          "TEXCOORD", "TANGENT",     "BINORMAL",     "TESSFACTOR", "POSITIONT",
                                          "COLOR",    "FOG",         "DEPTH",        "SAMPLE"};
    for (DWORD usage = 0; usage < std::size(kUsages); ++usage)
        if (name == kUsages[usage]) {
            semantic.usage = usage;
            semantic.known = semantic.index < 16;
        }
    return semantic;
}

struct GlslType
{
    spvc_basetype base = SPVC_BASETYPE_UNKNOWN;
    unsigned size = 1;     // components of a vector (rows of a matrix column)
    unsigned columns = 1;  // matrix columns
    unsigned elements = 0; // 0: not an array; an array of arrays counts the elements of all its dimensions
};

GlslType TypeOf(spvc_compiler compiler, spvc_type_id id)
{
    spvc_type type = spvc_compiler_get_type_handle(compiler, id);
    GlslType t;
    t.base = spvc_type_get_basetype(type);
    t.size = spvc_type_get_vector_size(type);
    t.columns = spvc_type_get_columns(type);
    // The text is written with arrays of arrays made one array (element [i][j] of a [m][n] array at i * n + j),
    // as the registers hold them.
    const unsigned dimensions = spvc_type_get_num_array_dimensions(type);
    for (unsigned d = 0; d < dimensions; ++d)
        t.elements = std::max(t.elements, 1u) * spvc_type_get_array_dimension(type, d);
    return t;
}

std::string ScalarName(spvc_basetype base)
{
    return base == SPVC_BASETYPE_INT32 ? "int" : base == SPVC_BASETYPE_UINT32 ? "uint" : "float";
}

// The GLSL type of a vector or scalar of `size` components.
std::string VectorName(spvc_basetype base, unsigned size)
{
    if (size == 1)
        return ScalarName(base);
    const char* prefix = base == SPVC_BASETYPE_INT32 ? "ivec" : base == SPVC_BASETYPE_UINT32 ? "uvec" : "vec";
    return prefix + std::to_string(size);
}

std::string Components(unsigned size)
{
    return std::string("xyzw").substr(0, size);
}

bool Numeric(spvc_basetype base)
{
    return base == SPVC_BASETYPE_FP32 || base == SPVC_BASETYPE_INT32 || base == SPVC_BASETYPE_UINT32;
}

struct StageVariable
{
    std::string variable, text; // the new name, the semantic as written
    Semantic semantic;
    GlslType type;
};

class Builder
{
public:
    Builder(spvc_compiler compiler, DWORD version, const std::vector<Constant>& constants)
        : m_compiler(compiler), m_pixel((version & 0xFFFF0000) == 0xFFFF0000), m_major((version >> 8) & 0xFF),
          m_constants(constants), m_prefix(m_pixel ? "p" : "v")
    {
    }

    bool Run(std::string& errors);
    const CompiledProgram& Program() const { return m_program; }
    // Run failed because an array of samplers is read by an index the program works out as it runs.
    bool SamplerIndexedByVariable() const { return m_samplerIndexedByVariable; }

private:
    bool Fail(const std::string& text)
    {
        m_error = "error X3000: " + text;
        return false;
    }
    // The table's record of a uniform; the entry's uniform parameters are tabled as "$name". A path into a
    // structure ("Lights[1].colour") gives its member's record at the member's own registers.
    std::optional<Constant> Find(const std::string& path) const
    {
        const Constant* current = nullptr;
        UINT first = 0;
        size_t at = 0;
        bool indexed = false;
        while (at <= path.size()) {
            const size_t dot = std::min(path.find('.', at), path.size());
            std::string segment = path.substr(at, dot - at);
            at = dot + 1;
            std::optional<UINT> index;
            if (const size_t open = segment.find('['); open != std::string::npos) {
                index = static_cast<UINT>(std::strtoul(segment.c_str() + open + 1, nullptr, 10));
                segment.resize(open);
            }
            const Constant* found = nullptr;
            if (!current) {
                for (const std::string& tabled : {segment, "$" + segment})
                    for (const Constant& constant : m_constants)
                        if (!found && constant.name == tabled)
                            found = &constant;
            } else {
                for (const Constant& member : current->members)
                    if (!found && member.name == segment)
                        found = &member;
            }
            if (!found)
                return std::nullopt;
            first = current ? first + found->registerIndex : found->registerIndex;
            current = found;
            indexed = false;
            if (index) {
                const UINT elements = std::max(current->elements, 1u);
                if (*index >= elements)
                    return std::nullopt;
                first += *index * (current->registerCount / elements);
                indexed = true;
            }
        }
        if (!current)
            return std::nullopt;
        Constant constant = *current;
        constant.registerIndex = first;
        if (indexed) {
            constant.registerCount /= std::max(constant.elements, 1u);
            constant.elements = 1;
        }
        return constant; // a structure's members are in its set, the float registers
    }
    // The register `reg` of a constant's set as a vec4.
    std::string Register(const Constant& constant, UINT reg)
    {
        const std::string r = std::to_string(reg);
        switch (constant.registerSet) {
        case D3DXRS_INT4:
            m_program.intRegisters = std::max(m_program.intRegisters, reg + 1);
            return "vec4(" + m_prefix + "i[" + r + "])";
        case D3DXRS_BOOL:
            m_program.boolRegisters = std::max(m_program.boolRegisters, reg + 1);
            return "vec4(float(" + m_prefix + "b[" + r + "]))";
        default:
            m_program.floatRegisters = std::max(m_program.floatRegisters, reg + 1);
            return m_prefix + "c[" + r + "]";
        }
    }
    bool Uniforms(const spvc_reflected_resource* buffers, size_t count);
    bool Member(const std::string& name, const std::string& target, spvc_type_id typeId);
    bool Samplers(const spvc_reflected_resource* samplers, size_t count);
    // The later models' textures, each read through the sampler register the table gives it (with the device's
    // states of that register, whichever sampler object the program names).
    bool Textures(const spvc_reflected_resource* images, size_t count);
    // The sampler register of a table's sampler or texture: the GLSL sampler of that register, of the image's kind.
    bool Place(const std::string& name, spvc_variable_id id, spvc_type_id typeId, bool arrays);
    bool Stage(const spvc_reflected_resource& resource, const std::string& variable, const char* what,
               StageVariable& stage);
    bool Inputs(const spvc_reflected_resource* inputs, size_t count);
    bool Outputs(const spvc_reflected_resource* outputs, size_t count);

    spvc_compiler m_compiler;
    bool m_pixel;
    DWORD m_major;
    const std::vector<Constant>& m_constants;
    std::string m_prefix;
    CompiledProgram m_program;
    std::string m_fill, m_before, m_after; // the wrapper's statements
    std::string m_error;
    struct SamplerArray
    {
        std::string variable, name; // the new name, the source's
        UINT first;
        unsigned elements;
    };
    std::vector<SamplerArray> m_samplerArrays;
    bool m_samplerIndexedByVariable = false;
    std::vector<std::string> m_buffers; // "type variable" of each constant buffer
};

// The globals, and the other constant buffers, whose members the table places among the globals.
bool Builder::Uniforms(const spvc_reflected_resource* buffers, size_t count)
{
    for (size_t b = 0; b < count; ++b) {
        const spvc_reflected_resource& buffer = buffers[b];
        const std::string variable = b == 0 ? "d3d_globals" : "d3d_buffer" + std::to_string(b);
        const std::string type = b == 0 ? "d3d_Globals" : "d3d_Buffer" + std::to_string(b);
        spvc_compiler_set_name(m_compiler, buffer.id, variable.c_str());
        spvc_compiler_set_name(m_compiler, buffer.base_type_id, type.c_str());
        m_buffers.push_back(type + " " + variable);
        spvc_type block = spvc_compiler_get_type_handle(m_compiler, buffer.base_type_id);
        const spvc_buffer_range* ranges = nullptr;
        size_t used = 0;
        if (spvc_compiler_get_active_buffer_ranges(m_compiler, buffer.id, &ranges, &used) != SPVC_SUCCESS)
            return Fail("the uniforms' uses could not be found");
        for (size_t i = 0; i < used; ++i) {
            const unsigned member = ranges[i].index;
            const std::string name = spvc_compiler_get_member_name(m_compiler, buffer.base_type_id, member);
            if (!Member(name, variable + "." + name, spvc_type_get_member_type(block, member)))
                return false;
        }
    }
    return true;
}

// Statements that fill a used uniform from its registers, by the table's place and packing; a structure's
// members each from their own ("Light.colour").
bool Builder::Member(const std::string& name, const std::string& target, spvc_type_id typeId)
{
    const GlslType type = TypeOf(m_compiler, typeId);
    if (type.base == SPVC_BASETYPE_STRUCT) {
        // A structure's members each from their own registers; an array's elements one after another.
        // The members' names are the structure's own type's (an array's type is made from it).
        const spvc_type_id structureId =
            spvc_type_get_base_type_id(spvc_compiler_get_type_handle(m_compiler, typeId));
        spvc_type structure = spvc_compiler_get_type_handle(m_compiler, structureId);
        for (unsigned e = 0; e < std::max(type.elements, 1u); ++e) {
            const std::string element = type.elements ? "[" + std::to_string(e) + "]" : std::string();
            for (unsigned m = 0; m < spvc_type_get_num_member_types(structure); ++m) {
                const std::string member = spvc_compiler_get_member_name(m_compiler, structureId, m);
                if (!Member(name + element + "." + member, target + element + "." + member,
                            spvc_type_get_member_type(structure, m)))
                    return false;
            }
        }
        return true;
    }
    const std::optional<Constant> constant = Find(name);
    if (!constant || constant->registerSet == D3DXRS_SAMPLER)
        return Fail("'" + name + "': a uniform of this kind is not taken by this compiler");
    if (!Numeric(type.base))
        return Fail("'" + name + "': a uniform of this kind is not taken by this compiler");
    const bool matrix = type.columns > 1;
    // GLSL's matrix is HLSL's turned over: its columns are HLSL's rows.
    const bool byRows = constant->parameterClass == D3DXPC_MATRIX_ROWS;
    const UINT perElement = !matrix ? 1 : byRows ? type.columns : type.size;
    const unsigned elements = std::max(type.elements, 1u);
    for (unsigned e = 0; e < elements; ++e) {
        const std::string element = target + (type.elements ? "[" + std::to_string(e) + "]" : std::string());
        const UINT first = constant->registerIndex + e * perElement;
        if (first + perElement > constant->registerIndex + constant->registerCount)
            break; // past what the table gives it: the register file holds no more of it
        std::string value;
        if (!matrix) {
            value =
                VectorName(type.base, type.size) + "(" + Register(*constant, first) + "." + Components(type.size) + ")";
        } else if (byRows) {
            value = "mat" + std::to_string(type.columns) + "x" + std::to_string(type.size) + "(";
            for (UINT r = 0; r < perElement; ++r)
                value += (r ? ", " : "") + Register(*constant, first + r) + "." + Components(type.size);
            value += ")";
        } else {
            value = "transpose(mat" + std::to_string(type.size) + "x" + std::to_string(type.columns) + "(";
            for (UINT r = 0; r < perElement; ++r)
                value += (r ? ", " : "") + Register(*constant, first + r) + "." + Components(type.columns);
            value += "))";
        }
        m_fill += "    " + element + " = " + value + ";\n";
    }
    return true;
}

bool Builder::Place(const std::string& name, spvc_variable_id id, spvc_type_id typeId, bool arrays)
{
    const std::optional<Constant> constant = Find(name);
    if (!constant || constant->registerSet != D3DXRS_SAMPLER)
        return Fail("'" + name + "': a sampler the constant table does not place");
    spvc_type type = spvc_compiler_get_type_handle(m_compiler, typeId);
    const unsigned dimensions = spvc_type_get_num_array_dimensions(type);
    const unsigned elements = dimensions == 1 ? spvc_type_get_array_dimension(type, 0) : 1;
    if (dimensions > 1 || elements == 0 || (dimensions == 1 && !arrays))
        return Fail("'" + name + "': arrays of " + (arrays ? "arrays of samplers" : "textures") +
                    " are not taken by this compiler");
    const SpvDim dimension = spvc_type_get_image_dimension(type);
    const BYTE kind = dimension == SpvDimCube ? d3d9::shader::kSamplerCube
                      : dimension == SpvDim3D ? d3d9::shader::kSamplerVolume
                                              : d3d9::shader::kSampler2d;
    const UINT reg = constant->registerIndex;
    if (reg + elements > (m_pixel ? 16u : 4u))
        return Fail("'" + name + "': sampler s" + std::to_string(reg + elements - 1) + " is past the last one");
    const std::string prefix = m_pixel ? "s" : "vs";
    for (unsigned e = 0; e < elements; ++e)
        m_program.samplers[reg + e] = kind;
    if (dimensions == 1) {
        // An array takes the registers from its first one on, an element each; its elements are read by constant
        // indexes (the models have no sampler indexed by a register), each becoming its register's sampler.
        const std::string array = "d3d_samplers" + std::to_string(m_samplerArrays.size());
        m_samplerArrays.push_back({array, name, reg, elements});
        spvc_compiler_set_name(m_compiler, id, array.c_str());
    } else {
        spvc_compiler_set_name(m_compiler, id, (prefix + std::to_string(reg)).c_str());
    }
    spvc_compiler_unset_decoration(m_compiler, id, SpvDecorationBinding);
    spvc_compiler_unset_decoration(m_compiler, id, SpvDecorationDescriptorSet);
    return true;
}

bool Builder::Samplers(const spvc_reflected_resource* samplers, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!Place(samplers[i].name, samplers[i].id, samplers[i].type_id, true))
            return false;
    return true;
}

bool Builder::Textures(const spvc_reflected_resource* images, size_t count)
{
    if (count == 0)
        return true;
    // A texture read without a sampler object (Load) is read through a sampler of its own.
    spvc_variable_id dummy = 0;
    if (spvc_compiler_build_dummy_sampler_for_combined_images(m_compiler, &dummy) != SPVC_SUCCESS ||
        spvc_compiler_build_combined_image_samplers(m_compiler) != SPVC_SUCCESS)
        return Fail("the textures' samplers could not be combined");
    const spvc_combined_image_sampler* combined = nullptr;
    size_t pairs = 0;
    if (spvc_compiler_get_combined_image_samplers(m_compiler, &combined, &pairs) != SPVC_SUCCESS)
        return Fail("the textures' samplers could not be combined");
    for (size_t p = 0; p < pairs; ++p) {
        const spvc_reflected_resource* image = nullptr;
        for (size_t i = 0; i < count; ++i)
            if (images[i].id == combined[p].image_id)
                image = &images[i];
        if (!image)
            return Fail("a texture the program reads is not among its textures");
        if (!Place(image->name, combined[p].combined_id, image->type_id, false))
            return false;
    }
    return true;
}

// A stage input or output: its semantic and type, under its new name.
bool Builder::Stage(const spvc_reflected_resource& resource, const std::string& variable, const char* what,
                    StageVariable& stage)
{
    const char* decoration = spvc_compiler_get_decoration_string(m_compiler, resource.id, SpvDecorationUserSemantic);
    stage.variable = variable;
    stage.text = decoration ? decoration : "";
    stage.semantic = ParseSemantic(stage.text);
    stage.type = TypeOf(m_compiler, resource.type_id);
    if (!stage.semantic.known)
        return Fail("'" + stage.text + "': an " + what + " semantic this compiler does not take");
    if (!Numeric(stage.type.base) || stage.type.columns != 1 || stage.type.elements)
        return Fail("'" + stage.text + "': " + what + "s are scalars or vectors for this compiler");
    spvc_compiler_set_name(m_compiler, resource.id, variable.c_str());
    return true;
}

bool Builder::Inputs(const spvc_reflected_resource* inputs, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        StageVariable stage;
        if (!Stage(inputs[i], "d3d_in" + std::to_string(i), "input", stage))
            return false;
        const std::string& variable = stage.variable;
        const std::string& text = stage.text;
        const Semantic& semantic = stage.semantic;
        const GlslType& type = stage.type;
        std::string source;
        if (!m_pixel) {
            if (i >= 16)
                return Fail("more than 16 vertex inputs");
            const UINT reg = static_cast<UINT>(i);
            m_program.inputs.push_back(d3d9::ShaderTranslation::Input{static_cast<BYTE>(semantic.usage),
                                                                      static_cast<BYTE>(semantic.index), reg});
            source = "v" + std::to_string(reg);
        } else if (semantic.special != Semantic::NONE) {
            if (m_major < 3)
                return Fail("'" + text + "': a pixel input of pixel shader 3.0");
            // As the translator reads vPos and vFace: D3D's pixel coordinates, and the face's side as D3D sees it.
            source = semantic.special == Semantic::VPOS ? "vec4(gl_FragCoord.xy - 0.5, 0.0, 0.0)"
                                                        : "vec4(gl_FrontFacing ? 1.0 : -1.0)";
        } else if (semantic.usage == D3DDECLUSAGE_COLOR && semantic.index < 2) {
            source = semantic.index == 0 ? "gl_Color" : "gl_SecondaryColor";
        } else if (semantic.usage == D3DDECLUSAGE_TEXCOORD && semantic.index < 8) {
            source = "gl_TexCoord[" + std::to_string(semantic.index) + "]";
        } else if (m_major >= 3 && semantic.usage != D3DDECLUSAGE_POSITION && semantic.usage != D3DDECLUSAGE_PSIZE &&
                   semantic.usage != D3DDECLUSAGE_DEPTH) {
            // Other semantics of 3.0 come through varyings named as the translator names them.
            source = d3d9::VaryingName(semantic.usage, semantic.index);
            m_program.varyingsIn.push_back(source);
        } else {
            return Fail("'" + text + "': a pixel input semantic this compiler does not take");
        }
        m_before += "    " + variable + " = " + VectorName(type.base, type.size) + "(" + source + "." +
                    Components(type.size) + ");\n";
    }
    return true;
}

bool Builder::Outputs(const spvc_reflected_resource* outputs, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        StageVariable stage;
        if (!Stage(outputs[i], "d3d_out" + std::to_string(i), "output", stage))
            return false;
        const std::string& variable = stage.variable;
        const std::string& text = stage.text;
        const Semantic& semantic = stage.semantic;
        const GlslType& type = stage.type;
        std::string target;
        const std::string index = std::to_string(semantic.index);
        if (!m_pixel) {
            if (semantic.usage == D3DDECLUSAGE_POSITION && semantic.index == 0)
                target = "o_pos";
            else if (semantic.usage == D3DDECLUSAGE_COLOR && semantic.index < 2)
                target = "o_d" + index;
            else if (semantic.usage == D3DDECLUSAGE_TEXCOORD && semantic.index < 8)
                target = "o_t" + index;
            else if (semantic.usage == D3DDECLUSAGE_FOG)
                target = "o_fog";
            else if (semantic.usage == D3DDECLUSAGE_PSIZE) {
                target = "o_pts";
                m_program.writesPointSize = true;
            } else if (m_major >= 3 && semantic.special == Semantic::NONE && semantic.usage != D3DDECLUSAGE_DEPTH) {
                // Other semantics of 3.0 go out through varyings named as the translator names them, whole
                // vectors padded as the translator pads a register's declared components.
                const std::string name = d3d9::VaryingName(semantic.usage, semantic.index);
                static const char* const kPads[] = {"", ", 0.0, 0.0, 1.0", ", 0.0, 1.0", ", 1.0", ""};
                m_program.varyingsOut.push_back(name);
                m_after += "    " + name + " = vec4(" + VectorName(SPVC_BASETYPE_FP32, type.size) + "(" + variable +
                           ")" + kPads[std::min(type.size, 4u)] + ");\n";
                continue;
            }
        } else if (semantic.usage == D3DDECLUSAGE_COLOR && semantic.index < 4) {
            target = "oC" + index;
            m_program.colourOutputs = std::max<UINT>(m_program.colourOutputs, semantic.index + 1);
        } else if (semantic.usage == D3DDECLUSAGE_DEPTH && semantic.index == 0) {
            target = "oDepth";
            m_program.writesDepth = true;
        }
        if (target.empty())
            return Fail("'" + text + "': an output semantic this compiler does not take");
        m_after += "    " + target + "." + Components(type.size) + " = " + VectorName(SPVC_BASETYPE_FP32, type.size) +
                   "(" + variable + ");\n";
    }
    return true;
}

bool Builder::Run(std::string& errors)
{
    spvc_resources resources = nullptr;
    if (spvc_compiler_create_shader_resources(m_compiler, &resources) != SPVC_SUCCESS) {
        errors = "error X3000: the program's resources could not be read\n";
        return false;
    }
    auto list = [&](spvc_resource_type kind, const spvc_reflected_resource*& items, size_t& count) {
        items = nullptr;
        count = 0;
        spvc_resources_get_resource_list_for_type(resources, kind, &items, &count);
    };
    const spvc_reflected_resource* items = nullptr;
    size_t count = 0;
    bool ok = true;
    list(SPVC_RESOURCE_TYPE_STORAGE_BUFFER, items, count);
    size_t storage = count;
    list(SPVC_RESOURCE_TYPE_STORAGE_IMAGE, items, count);
    storage += count;
    if (storage)
        ok = Fail("storage buffers and images are not taken by this compiler");
    if (ok) {
        list(SPVC_RESOURCE_TYPE_SEPARATE_IMAGE, items, count);
        ok = Textures(items, count);
    }
    if (ok) {
        list(SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, items, count);
        ok = Uniforms(items, count);
    }
    if (ok) {
        list(SPVC_RESOURCE_TYPE_SAMPLED_IMAGE, items, count);
        ok = Samplers(items, count);
    }
    if (ok) {
        list(SPVC_RESOURCE_TYPE_STAGE_INPUT, items, count);
        ok = Inputs(items, count);
    }
    if (ok) {
        list(SPVC_RESOURCE_TYPE_STAGE_OUTPUT, items, count);
        ok = Outputs(items, count);
    }
    if (!ok) {
        errors = m_error + "\n";
        return false;
    }

    spvc_compiler_options options = nullptr;
    if (spvc_compiler_create_compiler_options(m_compiler, &options) != SPVC_SUCCESS || !options) {
        errors = "error X3000: out of memory while the program was written for the device\n";
        return false;
    }
    spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 130);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ENABLE_420PACK_EXTENSION, SPVC_FALSE);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_EMIT_UNIFORM_BUFFER_AS_PLAIN_UNIFORMS, SPVC_TRUE);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_FLATTEN_MULTIDIMENSIONAL_ARRAYS, SPVC_TRUE);
    spvc_compiler_install_compiler_options(m_compiler, options);
    const char* source = nullptr;
    if (spvc_compiler_compile(m_compiler, &source) != SPVC_SUCCESS || !source) {
        errors = "error X3000: the program could not be written for the device\n";
        return false;
    }

    // The text as the device's program: declarations of the stage's inputs, outputs and uniforms
    // become the wrapper's globals, and GL's own outputs the registers the device finishes with.
    std::istringstream lines(source);
    std::string line, body;
    while (std::getline(lines, line)) {
        if (line.rfind("#version", 0) == 0 || line.rfind("uniform sampler", 0) == 0)
            continue;
        if (line.rfind("#extension", 0) == 0) {
            errors = "error X3000: the program needs the GLSL extension '" + line.substr(11) +
                     "', which the device does not take\n";
            return false;
        }
        if (line.rfind("uniform ", 0) == 0 &&
            std::find(m_buffers.begin(), m_buffers.end(), line.substr(8, line.size() - 9)) != m_buffers.end()) {
            body += line.substr(8) + "\n"; // filled from the registers, not a uniform of GL's
            continue;
        }
        if (line.rfind("uniform ", 0) == 0) {
            errors = "error X3000: a uniform this compiler does not take: " + line + "\n";
            return false;
        }
        if (!line.empty() && line.back() == ';' && line.find_first_of("(=") == std::string::npos) {
            // "[qualifiers] in TYPE d3d_inN;": the type and the name only
            const size_t name = line.rfind(' ');
            const size_t type = name == std::string::npos ? name : line.rfind(' ', name - 1);
            if (name != std::string::npos && line.compare(name + 1, 4, "d3d_") == 0 &&
                (line.compare(name + 5, 2, "in") == 0 || line.compare(name + 5, 3, "out") == 0))
                line = type == std::string::npos ? line : line.substr(type + 1);
        }
        if (line == "void main()")
            line = "void d3d_compiled_main()";
        body += line + "\n";
    }
    auto replace = [&](const std::string& from, const std::string& to) {
        size_t at = 0;
        while ((at = body.find(from, at)) != std::string::npos) {
            body.replace(at, from.size(), to);
            at += to.size();
        }
    };
    for (const SamplerArray& array : m_samplerArrays) {
        for (unsigned e = 0; e < array.elements; ++e)
            replace(array.variable + "[" + std::to_string(e) + "]",
                    (m_pixel ? "s" : "vs") + std::to_string(array.first + e));
        if (body.find(array.variable) != std::string::npos) {
            m_samplerIndexedByVariable = true;
            errors = "error X3000: '" + array.name +
                     "': an array of samplers is read here by a variable index, which the models do not have\n";
            return false;
        }
    }
    replace("gl_Position", "o_pos");
    replace("gl_PointSize", "o_pts.x");
    replace("gl_FragDepth", "oDepth.x");
    body += "void d3d_compiled()\n{\n" + m_fill + m_before + "    d3d_compiled_main();\n" + m_after + "}\n";
    m_program.glsl = body;
    return true;
}

// The program with every loop unrolled where its count is known, as the models' compilers unroll a loop
// that indexes samplers (they have no sampler indexed by a register). False when the optimiser fails.
bool Unrolled(std::vector<unsigned>& spirv)
{
    // Each loop asks to be unrolled: OpLoopMerge's control (word 3) becomes Unroll.
    constexpr unsigned kLoopMerge = 246, kUnroll = 0x1, kDontUnroll = 0x2;
    for (size_t at = 5; at < spirv.size();) {
        const unsigned words = spirv[at] >> 16;
        if ((spirv[at] & 0xFFFF) == kLoopMerge && words >= 4)
            spirv[at + 3] = (spirv[at + 3] & ~kDontUnroll) | kUnroll;
        if (words == 0)
            return false;
        at += words;
    }
    spvtools::Optimizer optimizer(SPV_ENV_VULKAN_1_0);
    optimizer.RegisterPerformancePasses();
    optimizer.RegisterPass(spvtools::CreateLoopUnrollPass(true));
    optimizer.RegisterPerformancePasses();
    std::vector<unsigned> unrolled;
    if (!optimizer.Run(spirv.data(), spirv.size(), &unrolled))
        return false;
    spirv = std::move(unrolled);
    return true;
}

// The instruction slots a program takes as the models count them: arithmetic and texture. The program is first
// optimised as a compiler optimises before it picks instructions (inlined, constants folded, dead code gone);
// then each arithmetic operation takes a slot for each instruction it becomes (a matrix times a vector one per
// component of the result, a division two, a multiply whose sum follows shares the add's slot as a mad), each
// texture read or discard a texture slot; moves, swizzles, negations and absolute values take none. The count
// errs low where the models' instructions are macros (sincos, pow), so no program the models take is refused.
struct Slots
{
    unsigned arithmetic = 0, texture = 0;
};

Slots CountSlots(std::vector<unsigned> spirv)
{
    spvtools::Optimizer optimizer(SPV_ENV_VULKAN_1_0);
    optimizer.RegisterPerformancePasses();
    std::vector<unsigned> optimised;
    if (optimizer.Run(spirv.data(), spirv.size(), &optimised))
        spirv = std::move(optimised);
    // SPIR-V opcodes and GLSL.std.450 instruction numbers (the SPIR-V and extended instruction set documents).
    enum : unsigned
    {
        kExtInst = 12, kTypeVector = 23, kTypeMatrix = 24, kFNegate = 127, kIAdd = 128, kFAdd = 129, kISub = 130,
        kFSub = 131, kIMul = 132, kFMul = 133, kFDiv = 136, kFMod = 141, kVectorTimesScalar = 142,
        kMatrixTimesScalar = 143, kVectorTimesMatrix = 144, kMatrixTimesVector = 145, kMatrixTimesMatrix = 146,
        kDot = 148, kAny = 154, kAll = 155, kSelect = 169, kFirstCompare = 180, kLastCompare = 191,
        kSampleFirst = 87, kSampleLast = 96, kKill = 252, kDemote = 5380,
    };
    std::map<unsigned, unsigned> components; // a vector type's size; a matrix type's columns times their size
    std::map<unsigned, unsigned> columns;    // a matrix type's columns
    std::set<unsigned> products;             // results of multiplies a following add may take as a mad
    Slots slots;
    for (size_t at = 5; at < spirv.size();) {
        const unsigned words = spirv[at] >> 16, op = spirv[at] & 0xFFFF;
        if (words == 0 || at + words > spirv.size())
            break;
        const unsigned* w = &spirv[at];
        auto size = [&](unsigned type) {
            auto found = components.find(type);
            return found == components.end() ? 1u : found->second;
        };
        if (op == kTypeVector && words >= 4) {
            components[w[1]] = w[3];
        } else if (op == kTypeMatrix && words >= 4) {
            components[w[1]] = size(w[2]) * w[3];
            columns[w[1]] = w[3];
        } else if (op == kFAdd || op == kFSub) {
            const bool fused = words >= 5 && (products.erase(w[3]) || products.erase(w[4]));
            slots.arithmetic += fused ? 0 : 1;
        } else if (op == kFMul || op == kVectorTimesScalar) {
            ++slots.arithmetic;
            if (words >= 3)
                products.insert(w[2]);
        } else if (op == kMatrixTimesVector || op == kVectorTimesMatrix || op == kMatrixTimesMatrix) {
            slots.arithmetic += words >= 2 ? size(w[1]) : 1;
        } else if (op == kMatrixTimesScalar) {
            slots.arithmetic += words >= 2 && columns.count(w[1]) ? columns[w[1]] : 1;
        } else if (op == kFDiv || op == kFMod) {
            slots.arithmetic += 2;
        } else if (op == kIAdd || op == kISub || op == kIMul || op == kDot || op == kAny || op == kAll ||
                   op == kSelect || (op >= kFirstCompare && op <= kLastCompare)) {
            ++slots.arithmetic;
        } else if (op == kExtInst && words >= 5) {
            // GLSL.std.450: FAbs 4 is a modifier; Sqrt 31 (rsq, rcp), Length 66 (dp, rsq), FMix 46 (lrp's two),
            // FClamp 43 (max, min), Cross 68 (two), Distance 67 and Normalize 69 (three) take more.
            switch (w[4]) {
            case 4:
                break;
            case 31:
            case 43:
            case 46:
            case 66:
            case 68:
                slots.arithmetic += 2;
                break;
            case 67:
            case 69:
                slots.arithmetic += 3;
                break;
            default:
                ++slots.arithmetic;
                break;
            }
        } else if ((op >= kSampleFirst && op <= kSampleLast) || op == kKill || op == kDemote) {
            ++slots.texture;
        }
        at += words; // negations (kFNegate) are source modifiers
    }
    return slots;
}

// The profile's instruction slots: the models' limits (a pixel shader below 2.x counts its texture reads apart).
// False with the compiler's error when the program takes more.
bool WithinSlots(const Slots& slots, DWORD version, const std::string& profile, std::string& errors)
{
    const bool pixel = (version & 0xFFFF0000) == 0xFFFF0000;
    const DWORD major = (version >> 8) & 0xFF, minor = version & 0xFF;
    unsigned arithmetic = 0, texture = 0, total = 0;
    if (pixel && major == 1) {
        arithmetic = minor == 4 ? 16 : 8; // 1.4: two phases of eight and six
        texture = minor == 4 ? 12 : 4;
    } else if (pixel && major == 2 && minor == 0) {
        arithmetic = 64;
        texture = 32;
    } else if (major == 3 || (pixel && major == 2)) {
        total = 512;
    } else {
        total = !pixel && major == 1 ? 128 : 256;
    }
    auto fail = [&](const char* code, const char* kind, unsigned used, unsigned most) {
        errors = std::string("error ") + code + ": Compiled shader code uses too many " + kind + "instruction slots (" +
                 std::to_string(used) + "). Max. allowed by the target (" + profile + ") is " + std::to_string(most) +
                 ".\n";
        return false;
    };
    if (total)
        return slots.arithmetic + slots.texture <= total || fail("X5608", "", slots.arithmetic + slots.texture, total);
    if (slots.arithmetic > arithmetic)
        return fail("X5608", "arithmetic ", slots.arithmetic, arithmetic);
    return slots.texture <= texture || fail("X5609", "texture ", slots.texture, texture);
}

// SPIR-V as the device's program (false with the errors).
bool Written(const std::vector<unsigned>& spirv, DWORD version, const std::vector<Constant>& constants,
             std::vector<DWORD>& program, std::string& errors, bool& samplerIndexedByVariable)
{
    spvc_context context = nullptr;
    if (spvc_context_create(&context) != SPVC_SUCCESS) {
        errors = "error X3000: the program could not be written for the device\n";
        return false;
    }
    bool ok = false;
    spvc_parsed_ir ir = nullptr;
    spvc_compiler compiler = nullptr;
    if (spvc_context_parse_spirv(context, spirv.data(), spirv.size(), &ir) == SPVC_SUCCESS &&
        spvc_context_create_compiler(context, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &compiler) ==
            SPVC_SUCCESS) {
        Builder builder(compiler, version, constants);
        ok = builder.Run(errors);
        samplerIndexedByVariable = builder.SamplerIndexedByVariable();
        if (ok)
            program = d3d9::SerialiseCompiledProgram(builder.Program());
    } else {
        errors = std::string("error X3000: ") + spvc_context_get_last_error_string(context) + "\n";
    }
    spvc_context_destroy(context);
    return ok;
}

// The compile's #include lines: through the include interface the call was given, or, for a source read
// from a file with none given, from the files beside the including one. A source in memory without an
// interface has none (the front end says it could not include the file).
class IncludeReader final : public glslang::TShader::Includer
{
public:
    IncludeReader(ID3DXInclude* include, bool fromFile, const std::string& sourceName)
        : m_include(include), m_fromFile(fromFile), m_sourceName(sourceName)
    {
    }

    IncludeResult* includeLocal(const char* header, const char* includer, size_t) override
    {
        IncludeResult* result = Open(D3DXINC_LOCAL, header, includer);
        m_localFailed = result ? std::string() : header;
        return result;
    }
    IncludeResult* includeSystem(const char* header, const char* includer, size_t) override
    {
        // The front end asks again as a system header when a quoted one is not found; the call is not
        // asked twice.
        if (m_localFailed == header) {
            m_localFailed.clear();
            return nullptr;
        }
        return Open(D3DXINC_SYSTEM, header, includer);
    }
    void releaseInclude(IncludeResult* result) override
    {
        if (!result)
            return;
        auto opened = m_opened.find(result->headerName);
        if (opened != m_opened.end() && --opened->second.uses == 0) {
            if (m_include)
                m_include->Close(opened->second.data);
            m_opened.erase(opened);
        }
        delete result;
    }

private:
    struct Opened
    {
        LPCVOID data = nullptr;
        UINT bytes = 0;
        std::vector<BYTE> file; // read here, without an interface
        int uses = 0;
    };

    IncludeResult* Open(D3DXINCLUDE_TYPE type, const std::string& header, const std::string& includer)
    {
        auto parent = m_opened.find(includer);
        std::string name = header;
        Opened opened;
        if (m_include) {
            if (FAILED(m_include->Open(type, header.c_str(), parent == m_opened.end() ? nullptr : parent->second.data,
                                       &opened.data, &opened.bytes)) ||
                (!opened.data && opened.bytes))
                return nullptr;
        } else if (m_fromFile) {
            // Beside the file that includes it.
            const std::string& from = parent == m_opened.end() ? m_sourceName : includer;
            const size_t slash = from.find_last_of("/\\");
            const bool absolute = !header.empty() && (header[0] == '/' || header[0] == '\\' ||
                                                      (header.size() > 1 && header[1] == ':'));
            if (!absolute && slash != std::string::npos)
                name = from.substr(0, slash + 1) + header;
            std::optional<std::vector<BYTE>> bytes = ReadWholeFile(name.c_str());
            if (!bytes)
                return nullptr;
            opened.file = std::move(*bytes);
            opened.data = opened.file.data();
            opened.bytes = static_cast<UINT>(opened.file.size());
        } else {
            return nullptr;
        }
        auto [at, added] = m_opened.emplace(name, std::move(opened));
        if (!added && m_include) // the same name open twice: the second opening is closed at once
            m_include->Close(opened.data);
        ++at->second.uses;
        return new IncludeResult(name, static_cast<const char*>(at->second.data), at->second.bytes, nullptr);
    }

    ID3DXInclude* m_include;
    bool m_fromFile;
    std::string m_sourceName;
    std::string m_localFailed;
    std::map<std::string, Opened> m_opened; // by the name given to the front end
};

// The one source text the front end reads, kept for as long as it reads it (it keeps the pointers).
struct SourceText
{
    SourceText(const std::string& text, const std::string& name)
        : strings{text.c_str()}, lengths{static_cast<int>(text.size())}, names{name.c_str()}
    {
    }
    const char* strings[1];
    int lengths[1];
    const char* names[1];
};

void SetUp(glslang::TShader& shader, EShLanguage stage, const SourceText& source, const std::string& defines,
           const std::string& entry)
{
    shader.setStringsWithLengthsAndNames(source.strings, source.lengths, source.names, 1);
    shader.setPreamble(defines.c_str());
    shader.setEntryPoint("main");
    shader.setSourceEntryPoint(entry.c_str());
    shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientVulkan, 100);
    shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    shader.setEnvTargetHlslFunctionality1();
    shader.setAutoMapLocations(true);
    shader.setAutoMapBindings(true);
}

const EShMessages kMessages =
    static_cast<EShMessages>(EShMsgReadHlsl | EShMsgSpvRules | EShMsgVulkanRules | EShMsgHlslDX9Compatible);

} // namespace

bool PreprocessHlsl(const std::string& source, const std::string& sourceName, bool fromFile,
                    const std::string& defines, ID3DXInclude* include, std::string& output, std::string& errors)
{
    const std::unique_lock<std::mutex> lock = FrontEnd();
    const SourceText text(source, sourceName);
    glslang::TShader shader(EShLangFragment);
    SetUp(shader, EShLangFragment, text, defines, "main");
    IncludeReader includes(include, fromFile, sourceName);
    if (!shader.preprocess(GetDefaultResources(), 100, ENoProfile, false, false, kMessages, &output, includes)) {
        errors = shader.getInfoLog();
        return false;
    }
    return true;
}

bool CompileHlsl(const std::string& source, const std::string& sourceName, const std::string& defines,
                 const std::string& entry, DWORD version, const std::string& profile,
                 const std::vector<Constant>& constants, std::vector<DWORD>& program, std::string& errors)
{
    const std::unique_lock<std::mutex> lock = FrontEnd();

    const bool pixel = (version & 0xFFFF0000) == 0xFFFF0000;
    const EShLanguage stage = pixel ? EShLangFragment : EShLangVertex;
    const std::string text = WithoutSamplerStates(WithoutTextureObjects(source));
    const SourceText read(text, sourceName);
    glslang::TShader shader(stage);
    SetUp(shader, stage, read, defines, entry);
    if (!shader.parse(GetDefaultResources(), 100, false, kMessages)) {
        errors = shader.getInfoLog();
        return false;
    }
    glslang::TProgram linked;
    linked.addShader(&shader);
    if (!linked.link(kMessages)) {
        errors = linked.getInfoLog();
        return false;
    }
    std::vector<unsigned> spirv;
    spv::SpvBuildLogger logger;
    glslang::SpvOptions spvOptions;
    glslang::GlslangToSpv(*linked.getIntermediate(stage), spirv, &logger, &spvOptions);
    if (spirv.empty()) {
        errors = "error X3000: no program was made\n" + logger.getAllMessages();
        return false;
    }

    bool samplerIndexedByVariable = false;
    if (Written(spirv, version, constants, program, errors, samplerIndexedByVariable))
        return WithinSlots(CountSlots(spirv), version, profile, errors);
    if (!samplerIndexedByVariable || !Unrolled(spirv))
        return false;
    std::string unrolledErrors;
    if (!Written(spirv, version, constants, program, unrolledErrors, samplerIndexedByVariable))
        return false; // the first errors stand: the index is not known without running the program
    errors.clear();
    return WithinSlots(CountSlots(spirv), version, profile, errors);
}

} // namespace plat::d3dx9