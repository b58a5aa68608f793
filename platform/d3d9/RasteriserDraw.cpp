// Rasteriser: a draw, with the fixed-function state translated to GL's compatibility profile.

#include "platform/d3d9/Rasteriser.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/IndexBuffer9.h"
#include "platform/d3d9/RasteriserGl.h"
#include "platform/d3d9/Shader9.h"
#include "platform/d3d9/ShaderTranslator.h"
#include "platform/d3d9/StageChain.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/TextureCore.h"
#include "platform/d3d9/VertexBuffer9.h"
#include "platform/d3d9/VertexDeclaration9.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace plat::d3d9 {

namespace {

using Attribute = VertexAttribute;

// The elements an FVF stands for, as a declaration would give them (stream 0), after those out holds.
void FvfAttributes(DWORD fvf, std::vector<Attribute>& out)
{
    UINT offset = 0;
    // Each element starts where the last one ended, so the order of the add calls is the memory
    // order an FVF vertex has, and moving one shifts every offset after it. An XYZ, normal,
    // diffuse and one two-float texture set vertex gives offsets 0, 12, 24 and 28, in 36 bytes.
    auto add = [&](BYTE usage, BYTE index, BYTE type, UINT bytes) {
        out.push_back(Attribute{usage, index, type, 0, offset});
        offset += bytes;
    };
    switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZRHW:
        add(D3DDECLUSAGE_POSITIONT, 0, D3DDECLTYPE_FLOAT4, 16);
        break;
    case D3DFVF_XYZW:
        add(D3DDECLUSAGE_POSITION, 0, D3DDECLTYPE_FLOAT4, 16);
        break;
    default: {
        add(D3DDECLUSAGE_POSITION, 0, D3DDECLTYPE_FLOAT3, 12);
        const DWORD kind = fvf & D3DFVF_POSITION_MASK;
        // The blended position codes go up in steps of two from D3DFVF_XYZRHW, so XYZB1 (6) gives
        // (6 - 4) / 2 = 1 beta and XYZB5 (14) gives 5. A plain XYZ position is outside the range
        // and has none.
        UINT betas = kind >= D3DFVF_XYZB1 && kind <= D3DFVF_XYZB5 ? (kind - D3DFVF_XYZRHW) / 2 : 0;
        // The last beta holds matrix indices when the FVF says so.
        const bool indices = betas > 0 && (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR));
        // Four betas with the last one as indices leave three weights: a FLOAT3 at offset 12, then
        // the four index bytes at 24.
        const UINT weights = indices ? betas - 1 : betas;
        // The float types are numbered one after another, so the type is FLOAT1 plus the count
        // less one. Five weights have no type of their own: the element is declared as FLOAT4,
        // while the offset still moves on by all five floats so that what follows stays in place.
        if (weights > 0)
            add(D3DDECLUSAGE_BLENDWEIGHT, 0, static_cast<BYTE>(D3DDECLTYPE_FLOAT1 + (weights > 4 ? 3 : weights - 1)),
                4 * weights);
        if (indices)
            add(D3DDECLUSAGE_BLENDINDICES, 0,
                (fvf & D3DFVF_LASTBETA_UBYTE4) ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_D3DCOLOR, 4);
        break;
    }
    }
    if (fvf & D3DFVF_NORMAL)
        add(D3DDECLUSAGE_NORMAL, 0, D3DDECLTYPE_FLOAT3, 12);
    if (fvf & D3DFVF_PSIZE)
        add(D3DDECLUSAGE_PSIZE, 0, D3DDECLTYPE_FLOAT1, 4);
    if (fvf & D3DFVF_DIFFUSE)
        add(D3DDECLUSAGE_COLOR, 0, D3DDECLTYPE_D3DCOLOR, 4);
    if (fvf & D3DFVF_SPECULAR)
        add(D3DDECLUSAGE_COLOR, 1, D3DDECLTYPE_D3DCOLOR, 4);
    // The count field can hold more than eight, but there are eight coordinate sets, so the loop
    // stops there whatever the FVF says.
    UINT sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (UINT i = 0; i < sets && i < 8; ++i) {
        // Each set has two bits for its size, from bit 16 up. The two-float format is the value
        // zero, which is why it is the default case: an FVF that says nothing of sizes means two
        // floats for each set.
        switch ((fvf >> (16 + 2 * i)) & 3) {
        case D3DFVF_TEXTUREFORMAT1:
            add(D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(i), D3DDECLTYPE_FLOAT1, 4);
            break;
        case D3DFVF_TEXTUREFORMAT3:
            add(D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(i), D3DDECLTYPE_FLOAT3, 12);
            break;
        case D3DFVF_TEXTUREFORMAT4:
            add(D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(i), D3DDECLTYPE_FLOAT4, 16);
            break;
        default:
            add(D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(i), D3DDECLTYPE_FLOAT2, 8);
            break;
        }
    }
}

// Components and GL type of an element that GL reads as it is (0 components: it cannot).
struct GlFormat
{
    // The component count as GL's pointer calls take it, or GL_BGRA, which GL accepts in the place
    // of a count. GL_BGRA is a large number, so a test such as size >= 3 lets it through, and code
    // that needs a real count has to rule it out by name.
    GLint size;
    GLenum type;
    GLboolean normalised;
};

GlFormat GlFormatOf(BYTE type)
{
    switch (type) {
    case D3DDECLTYPE_FLOAT1:
        return {1, GL_FLOAT, GL_FALSE};
    case D3DDECLTYPE_FLOAT2:
        return {2, GL_FLOAT, GL_FALSE};
    case D3DDECLTYPE_FLOAT3:
        return {3, GL_FLOAT, GL_FALSE};
    case D3DDECLTYPE_FLOAT4:
        return {4, GL_FLOAT, GL_FALSE};
    case D3DDECLTYPE_D3DCOLOR:
        // A D3DCOLOR lies in memory as blue, green, red, alpha. GL swaps it back when the size is
        // GL_BGRA, a form it takes with normalised bytes.
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
    case D3DDECLTYPE_UBYTE4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case D3DDECLTYPE_UBYTE4N:
        return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case D3DDECLTYPE_SHORT2:
        return {2, GL_SHORT, GL_FALSE};
    case D3DDECLTYPE_SHORT4:
        return {4, GL_SHORT, GL_FALSE};
    case D3DDECLTYPE_FLOAT16_2:
        return {2, GL_HALF_FLOAT, GL_FALSE};
    case D3DDECLTYPE_FLOAT16_4:
        return {4, GL_HALF_FLOAT, GL_FALSE};
    // The normalised short types end up here too, so the fixed vertex arrays treat them as
    // unreadable. Draw's feed gives them formats of its own for the generic arrays of a vertex
    // shader.
    default:
        return {0, 0, GL_FALSE};
    }
}

// Both interfaces list the eight comparisons in the same order, Direct3D from 1 and GL from
// GL_NEVER, so the difference is a constant: 4 (less or equal) becomes GL_NEVER + 3, which is
// GL_LEQUAL. A value outside 1 to 8 passes every time.
GLenum Compare(DWORD function)
{
    return function >= 1 && function <= 8 ? GL_NEVER + (function - 1) : GL_ALWAYS;
}

// constant is set to true when the factor needs the blend colour and is otherwise left as it was,
// so the caller starts it at false and can gather the answer of several calls in one flag.
// D3DBLEND_ONE has no case of its own and comes out of the default.
GLenum BlendFactor(DWORD factor, bool& constant)
{
    switch (factor) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR:
        constant = true;
        return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR:
        constant = true;
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

// D3DBLEND_BOTHSRCALPHA and BOTHINVSRCALPHA set both factors from the source one.
void BlendPair(DWORD source, DWORD destination, GLenum& src, GLenum& dst, bool& constant)
{
    // The two combined modes ignore the destination state altogether, so it may hold anything
    // here.
    if (source == D3DBLEND_BOTHSRCALPHA) {
        src = GL_SRC_ALPHA;
        dst = GL_ONE_MINUS_SRC_ALPHA;
    } else if (source == D3DBLEND_BOTHINVSRCALPHA) {
        src = GL_ONE_MINUS_SRC_ALPHA;
        dst = GL_SRC_ALPHA;
    } else {
        src = BlendFactor(source, constant);
        dst = BlendFactor(destination, constant);
    }
}

GLenum BlendEquation(DWORD op)
{
    switch (op) {
    case D3DBLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
        return GL_MIN;
    case D3DBLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

GLenum StencilOp(DWORD op)
{
    // Indexed by the D3D operation, which counts from 1; entry 0 is there to keep the numbers
    // aligned. The names differ between the two interfaces: D3D's saturating increment (4) is
    // GL_INCR, and its plain increment (7), which wraps, is GL_INCR_WRAP. Anything past the table
    // keeps the stencil value.
    static const GLenum ops[] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                                 GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return op < 9 ? ops[op] : GL_KEEP;
}

// Splits an ARGB colour into floats in GL's order of red, green, blue, alpha. 0x80FF4000 gives
// 1.0, 0.251, 0.0 and 0.502.
void Colour(D3DCOLOR colour, float out[4])
{
    out[0] = ((colour >> 16) & 0xFF) / 255.0f;
    out[1] = ((colour >> 8) & 0xFF) / 255.0f;
    out[2] = (colour & 0xFF) / 255.0f;
    out[3] = (colour >> 24) / 255.0f;
}

// Float render states travel as the bits of a DWORD, so the value is copied and not converted:
// 0x3F800000 is 1.0, where a cast would give 1065353216.
float AsFloat(DWORD value)
{
    float f;
    std::memcpy(&f, &value, sizeof(f));
    return f;
}

GLenum Address(DWORD mode)
{
    switch (mode) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE:
        return GL_MIRROR_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

// One input of a GL_COMBINE function: where the value comes from, and whether its colour or alpha
// is read, plain or as one minus it.
struct Source
{
    GLenum source;
    GLenum operand;
};

// Turns a stage argument into a combiner input for the colour or the alpha half. D3DTA_CURRENT
// falls to the default, GL_PREVIOUS, which on the first unit is the primary colour, just as the
// current colour of D3D's first stage is the diffuse one.
Source ArgumentOf(DWORD argument, bool alpha)
{
    Source result{GL_PREVIOUS, GLenum(alpha ? GL_SRC_ALPHA : GL_SRC_COLOR)};
    switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
    case D3DTA_SPECULAR: // the combiners see no specular colour: the nearest is the diffuse one
        result.source = GL_PRIMARY_COLOR;
        break;
    case D3DTA_TEXTURE:
        result.source = GL_TEXTURE;
        break;
    // GL_CONSTANT is the unit's environment colour, and Draw puts the texture factor there, so
    // both arguments read the factor through the combiners.
    case D3DTA_TFACTOR:
    case D3DTA_CONSTANT:
        result.source = GL_CONSTANT;
        break;
    default:
        result.source = GL_PREVIOUS;
        break;
    }
    // The modifier bits choose the operand: a texture argument with COMPLEMENT reads one minus the
    // colour, and with ALPHAREPLICATE as well, one minus the alpha in all three channels. The
    // alpha half takes alpha operands in any case, as GL accepts no others there.
    const bool complement = (argument & D3DTA_COMPLEMENT) != 0;
    if (alpha || (argument & D3DTA_ALPHAREPLICATE))
        result.operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    else
        result.operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
    return result;
}

// Makes an input read alpha while keeping whether it was complemented, so one minus colour becomes
// one minus alpha.
Source Alpha(Source source)
{
    source.operand = (source.operand == GL_ONE_MINUS_SRC_COLOR || source.operand == GL_ONE_MINUS_SRC_ALPHA)
                         ? GL_ONE_MINUS_SRC_ALPHA
                         : GL_SRC_ALPHA;
    return source;
}

Source Complement(Source source, bool alpha)
{
    source.operand = alpha ? (source.operand == GL_SRC_ALPHA ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA)
                           : (source.operand == GL_SRC_COLOR ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR);
    return source;
}

// One half (colour or alpha) of a stage as GL_COMBINE (and ATI's MODULATE_ADD: s0 * s2 + s1).
void Combine(bool alpha, DWORD op, Source a0, Source a1, Source a2)
{
    // Each operation picks a GL mode, a scale and the order of its inputs; everything is sent to
    // GL together at the end. The calls act on the texture unit that is active, so the caller
    // selects the unit first.
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum sources[3] = {GLenum(alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB), GLenum(alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB),
                               GLenum(alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
    const GLenum operands[3] = {GLenum(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                                GLenum(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                                GLenum(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
    GLenum mode = GL_REPLACE;
    float scale = 1.0f;
    // The starting order suits the modes that work on the first two inputs, and the other
    // operations rearrange it. GL reads as many inputs as the mode has: GL_REPLACE the first,
    // GL_MODULATE the first two, GL_INTERPOLATE all three as s0 * s2 + s1 * (1 - s2).
    Source in[3] = {a1, a2, a0};
    // a1 * alpha + a2 * (1 - alpha), with the alpha of the given source. The third operand is an
    // alpha one in the colour half too, since one factor mixes all the channels.
    auto blendBy = [&](GLenum source) {
        mode = GL_INTERPOLATE;
        in[0] = a1;
        in[1] = a2;
        in[2] = Source{source, GL_SRC_ALPHA};
    };
    switch (op) {
    case D3DTOP_SELECTARG1:
        in[0] = a1;
        break;
    case D3DTOP_SELECTARG2:
        in[0] = a2;
        break;
    // The cases fall through to build up the scale: MODULATE4X sets 2 and doubles it to 4,
    // MODULATE2X doubles the initial 1 to 2, and MODULATE leaves it at 1. The order of the three
    // cases matters.
    case D3DTOP_MODULATE4X:
        scale = 2.0f;
        [[fallthrough]];
    case D3DTOP_MODULATE2X:
        scale *= 2.0f;
        [[fallthrough]];
    case D3DTOP_MODULATE:
        mode = GL_MODULATE;
        break;
    case D3DTOP_ADD:
        mode = GL_ADD;
        break;
    // GL_ADD_SIGNED is a1 + a2 - 0.5, and the scale is applied after it: 0.5 and 0.75 give 0.75,
    // then 1.5, which GL clamps to 1.
    case D3DTOP_ADDSIGNED2X:
        scale = 2.0f;
        [[fallthrough]];
    case D3DTOP_ADDSIGNED:
        mode = GL_ADD_SIGNED;
        break;
    case D3DTOP_SUBTRACT:
        mode = GL_SUBTRACT;
        break;
    // The ATI mode multiplies inputs 0 and 2 and adds input 1, so the term that stands alone goes
    // in the middle slot here and in the cases below. With 0.5 for both arguments the result is
    // 0.5 * 0.5 + 0.5 = 0.75.
    case D3DTOP_ADDSMOOTH: // a1 + a2 (1 - a1)
        mode = GL_MODULATE_ADD_ATI;
        in[0] = a2;
        in[1] = a1;
        in[2] = Complement(a1, alpha);
        break;
    case D3DTOP_BLENDDIFFUSEALPHA:
        blendBy(GL_PRIMARY_COLOR);
        break;
    case D3DTOP_BLENDTEXTUREALPHA:
        blendBy(GL_TEXTURE);
        break;
    case D3DTOP_BLENDFACTORALPHA:
        blendBy(GL_CONSTANT);
        break;
    case D3DTOP_BLENDCURRENTALPHA:
        blendBy(GL_PREVIOUS);
        break;
    case D3DTOP_BLENDTEXTUREALPHAPM: // a1 + a2 (1 - texture alpha)
        mode = GL_MODULATE_ADD_ATI;
        in[0] = a2;
        in[1] = a1;
        in[2] = Source{GL_TEXTURE, GL_ONE_MINUS_SRC_ALPHA};
        break;
    case D3DTOP_MODULATEALPHA_ADDCOLOR: // a1 + a1.alpha a2
        mode = GL_MODULATE_ADD_ATI;
        in[0] = Alpha(a1);
        in[1] = a1;
        in[2] = a2;
        break;
    case D3DTOP_MODULATECOLOR_ADDALPHA: // a1 a2 + a1.alpha
        mode = GL_MODULATE_ADD_ATI;
        in[0] = a1;
        in[1] = Alpha(a1);
        in[2] = a2;
        break;
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR: // (1 - a1.alpha) a2 + a1
        mode = GL_MODULATE_ADD_ATI;
        // Alpha has already made this an alpha operand, so Complement is told to swap the alpha
        // pair even when the colour half is being built.
        in[0] = Complement(Alpha(a1), true);
        in[1] = a1;
        in[2] = a2;
        break;
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA: // (1 - a1) a2 + a1.alpha
        mode = GL_MODULATE_ADD_ATI;
        in[0] = Complement(a1, alpha);
        in[1] = Alpha(a1);
        in[2] = a2;
        break;
    case D3DTOP_DOTPRODUCT3:
        // GL_DOT3_RGBA, set by the colour half, writes the dot product to alpha as well and
        // overrides the alpha function. What the alpha half sets here is therefore a plain pass of
        // the earlier alpha.
        mode = alpha ? GL_REPLACE : GL_DOT3_RGBA;
        if (alpha)
            in[0] = Source{GL_PREVIOUS, GL_SRC_ALPHA};
        break;
    case D3DTOP_MULTIPLYADD: // a1 a2 + a0
        mode = GL_MODULATE_ADD_ATI;
        in[0] = a1;
        in[1] = a0;
        in[2] = a2;
        break;
    case D3DTOP_LERP: // a0 a1 + (1 - a0) a2
        mode = GL_INTERPOLATE;
        in[0] = a1;
        in[1] = a2;
        in[2] = a0;
        break;
    default: // DISABLE of alpha alone, the bump and premodulate operations: what came before
        in[0] = Source{GL_PREVIOUS, alpha ? GLenum(GL_SRC_ALPHA) : GLenum(GL_SRC_COLOR)};
        break;
    }
    // All three inputs are set whatever the mode; GL ignores those the mode does not read. The
    // scale is sent each time too, or a 2 or 4 from the unit's last operation would stay in force.
    glTexEnvi(GL_TEXTURE_ENV, combine, static_cast<GLint>(mode));
    for (int i = 0; i < 3; ++i) {
        glTexEnvi(GL_TEXTURE_ENV, sources[i], static_cast<GLint>(in[i].source));
        glTexEnvi(GL_TEXTURE_ENV, operands[i], static_cast<GLint>(in[i].operand));
    }
    glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, scale);
}

GLenum Primitive(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

Surface9* SurfaceBehind(IDirect3DSurface9* surface)
{
    // A null pointer and a destroyed object both end as null, so callers have one test to make
    // before they use the surface.
    ObjectCore* core = surface ? CoreOf(surface) : nullptr;
    return core && !core->Destroyed() ? CoreCast<Surface9>(core) : nullptr;
}

template <class T> T* Behind(IUnknown* object)
{
    ObjectCore* core = object ? CoreOf(object) : nullptr;
    return core && !core->Destroyed() ? CoreCast<T>(core) : nullptr;
}

// The vertex or pixel shader set on the device, as the device keeps it.
template <class T> T* BoundShader(const Device9& device, bool pixel)
{
    ObjectCore* core = device.BoundShader(pixel);
    return core && !core->Destroyed() ? CoreCast<T>(core) : nullptr;
}

// A stage argument a plain stage program reads: 1 the texture, 2 the diffuse colour (the current colour of the
// first stage), 0 any other.
uint32_t PlainArgument(DWORD argument)
{
    // An argument with the complement or alpha-replicate bit is not plain, and a zero here sends
    // the stage back to the fixed-function combiners.
    if (argument & ~D3DTA_SELECTMASK)
        return 0;
    switch (argument) {
    case D3DTA_TEXTURE:
        return 1;
    case D3DTA_DIFFUSE:
    case D3DTA_CURRENT:
        return 2;
    default:
        return 0;
    }
}

// One half of a plain stage, as a key of 5 bits (0: not plain): the operation (1 SELECTARG1, 2 SELECTARG2,
// 3 MODULATE) and its two arguments.
uint32_t PlainHalf(DWORD op, DWORD argument1, DWORD argument2)
{
    // The operation is in the low two bits, the first argument read above it and the second from
    // bit 4. Texture times diffuse is 3 | 1 << 2 | 2 << 4 = 39, and the texture alone by
    // SELECTARG1 is 1 | 1 << 2 = 5. A selection looks at its own argument and does not mind what
    // the other one holds.
    const uint32_t a1 = PlainArgument(argument1), a2 = PlainArgument(argument2);
    switch (op) {
    case D3DTOP_SELECTARG1:
        return a1 ? 1u | a1 << 2 : 0u;
    case D3DTOP_SELECTARG2:
        return a2 ? 2u | a2 << 2 : 0u;
    case D3DTOP_MODULATE:
        return a1 && a2 ? 3u | a1 << 2 | a2 << 4 : 0u;
    default:
        return 0;
    }
}

// The GLSL of one half: the same operations, in the same order, as the fixed-function combiner's.
std::string PlainExpression(uint32_t half, const char* components)
{
    // A selection keeps its argument in bits 2 and 3 whichever of the two it was, so both read the
    // same place. Key 39 with rgb gives t.rgb * gl_Color.rgb.
    auto argument = [&](uint32_t which) { return std::string(which == 1 ? "t." : "gl_Color.") + components; };
    if ((half & 3) != 3)
        return argument((half >> 2) & 3);
    return argument((half >> 2) & 3) + " * " + argument((half >> 4) & 3);
}

// A program of a fragment shader alone (GL's fixed vertex stage feeds it); 0 when it does not link, with GL's log.
template <size_t N> GLuint FragmentProgram(const std::string& source, char (&log)[N])
{
    // The compile result is not asked for separately, since a shader that did not compile makes
    // the link fail. Deleting the shader right after the link only marks it: GL frees it together
    // with the program it is attached to.
    const char* text = source.c_str();
    GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteShader(shader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return program;
    glGetProgramInfoLog(program, N, nullptr, log);
    glDeleteProgram(program);
    return 0;
}

} // namespace

// Gives the small fragment program for a single plain stage, made once for each combination of
// operations and arguments. Zero means fixed function, and it comes back when the caller has ruled
// the stage out, when either half is not plain, or when the program did not link.
unsigned Rasteriser::StageProgram(bool plain)
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const auto& ts = state.stageStates[0];
    const uint32_t colour = plain ? PlainHalf(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2]) : 0;
    const uint32_t alpha = colour ? PlainHalf(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2]) : 0;
    if (!colour || !alpha)
        return 0;
    // Both halves are non-zero here and the colour half fits under bit 8, so distinct pairs give
    // distinct keys. Texture times diffuse in both halves is 39 | 39 << 8 = 0x2727.
    const uint32_t key = colour | alpha << 8;
    auto found = m_programs.find(key);
    if (found != m_programs.end())
        return found->second;
    // The fixed-function shader divides the coordinates by their q, which is one here, and the clamp changes
    // nothing (both operands lie in 0 to 1); it keeps llvmpipe from drawing rectangles on its fixed-point path,
    // whose filtering rounds otherwise than the fixed-function draw's.
    const std::string source = "#version 120\nuniform sampler2D s;\nvoid main()\n{\n"
                               "    vec4 t = texture2D(s, gl_TexCoord[0].xy);\n"
                               "    gl_FragColor = clamp(vec4(" +
                               PlainExpression(colour, "rgb") + ", " + PlainExpression(alpha, "a") +
                               "), 0.0, 1.0);\n}\n";
    char log[512] = "";
    const GLuint program = FragmentProgram(source, log);
    if (!program)
        std::fprintf(stderr, "D3D9: the stage program %x does not link (%s); the stage is drawn by fixed function\n",
                     key, log);
    // A failed link is stored as zero too, so the message appears once for a key and later draws
    // go straight to fixed function.
    m_programs[key] = program;
    return program;
}

// Gathers what the text of a cascade program depends on: each stage's operations, arguments and
// texture kind, the highlight and the fog mode. The texture factor and stage constants are left
// out because they are uniforms (ChainValues), so changing them needs no new program.
StageChainKey Rasteriser::ChainKey(UINT stages, const std::array<GlImage*, 8>& images, unsigned fogMode) const
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    StageChainKey key;
    for (UINT stage = 0; stage < stages && stage < 8; ++stage) {
        const auto& ts = state.stageStates[stage];
        // A stage with no image counts as two-dimensional because Draw binds a white 2D texture
        // there.
        const GLenum target = images[stage] ? images[stage]->target : GL_TEXTURE_2D;
        key.stages.push_back(StageChainKey::Stage{ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG0], ts[D3DTSS_COLORARG1],
                                                  ts[D3DTSS_COLORARG2], ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG0],
                                                  ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2], ts[D3DTSS_RESULTARG],
                                                  DWORD(target == GL_TEXTURE_CUBE_MAP ? 1
                                                        : target == GL_TEXTURE_3D     ? 2
                                                                                      : 0)});
    }
    key.highlight = state.renderStates[D3DRS_SPECULARENABLE] != FALSE;
    key.fog = fogMode == GL_LINEAR ? D3DFOG_LINEAR
              : fogMode == GL_EXP  ? D3DFOG_EXP
              : fogMode == GL_EXP2 ? D3DFOG_EXP2
                                   : D3DFOG_NONE;
    return key;
}

// Uploads the texture factor and the eight stage constants to the program in use, so glUseProgram
// has to come first. A location is negative when the program has no such uniform, and then the
// value is skipped.
void Rasteriser::ChainValues(int factor, int constants)
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    if (factor >= 0) {
        float value[4];
        Colour(state.renderStates[D3DRS_TEXTUREFACTOR], value);
        glUniform4fv(factor, 1, value);
    }
    if (constants >= 0) {
        float values[8][4];
        for (UINT stage = 0; stage < 8; ++stage)
            Colour(state.stageStates[stage][D3DTSS_CONSTANT], values[stage]);
        glUniform4fv(constants, 8, &values[0][0]);
    }
}

// Finds or builds the program for a whole cascade of stages, makes it current and gives it this
// draw's factor and constants. A zero result leaves the stages to the fixed-function combiners.
unsigned Rasteriser::ChainProgram(UINT stages, const std::array<GlImage*, 8>& images, unsigned fogMode)
{
    const StageChainKey key = ChainKey(stages, images, fogMode);
    std::vector<DWORD> words = key.Words();
    auto found = m_chainPrograms.find(words);
    if (found == m_chainPrograms.end()) {
        char log[512] = "";
        const GLuint program = FragmentProgram(StageChainSource(key), log);
        ChainLinked entry;
        if (program) {
            entry.program = program;
            entry.factor = glGetUniformLocation(program, "factor");
            entry.constants = glGetUniformLocation(program, "stageConstant");
            // glUniform1i writes to the current program, so the new one is made current before its
            // samplers are set. m_program follows, so that the check further down does not switch
            // again. Samplers belong to the program object, so pointing each one at its unit once,
            // at link time, is enough.
            glUseProgram(program);
            m_program = program;
            for (UINT stage = 0; stage < key.stages.size(); ++stage) {
                const GLint sampler = glGetUniformLocation(program, ("s" + std::to_string(stage)).c_str());
                if (sampler >= 0)
                    glUniform1i(sampler, static_cast<GLint>(stage));
            }
        } else {
            std::fprintf(stderr,
                         "D3D9: the program of %u texture stages does not link (%s); they are drawn by the "
                         "combiners, which read the diffuse colour for the highlight one, the texture factor for a "
                         "stage's constant and have no temporary register\n",
                         static_cast<unsigned>(key.stages.size()), log);
        }
        // An entry is stored whether or not the link succeeded, which keeps a cascade that fails
        // from being compiled and reported again at each draw. The words are moved only now, after
        // the lookup that needed them.
        found = m_chainPrograms.emplace(std::move(words), entry).first;
    }
    // The program is made current here, to be given the factor and the constants.
    const ChainLinked& chain = found->second;
    if (chain.program != m_program) {
        glUseProgram(chain.program);
        m_program = chain.program;
    }
    if (chain.program)
        ChainValues(chain.factor, chain.constants);
    return chain.program;
}

// Brings the images of the targets up to date, attaches them to the draw framebuffer and carries
// out the whole-surface clears that were waiting. The order matters: work that borrows a
// framebuffer comes before the draw's own is bound, and the clears on that one come last, once
// everything is attached. Returns the colour target's image and hands back depth through
// depthTarget, for MarkDrawn after the draw.
Rasteriser::TargetImage Rasteriser::BindTargets(Surface9* colour, Surface9* depth, TargetImage& depthTarget,
                                                UINT colours)
{
    auto imageOf = [this](KeptTarget& kept, Surface9& surface) {
        // The last draw's target whose newest pixels are still GL's: SurfaceImage would upload nothing.
        if (kept.surface == &surface && surface.Storage().Holder() == m_holderId)
            return kept.target;
        TargetImage target;
        target.image = SurfaceImage(surface, target.face, target.level);
        kept = KeptTarget{&surface, target};
        return target;
    };
    // Targets above 0 go up first: their uploads and clears may use the framebuffer.
    const testing::d3d9::DeviceState& state = m_device.StateView();
    // Each entry is emptied before it is filled, so a target left from an earlier draw is not
    // attached or marked drawn by this one. With colours at 2, target 1 is taken up and targets 2
    // and 3 stay empty.
    for (UINT i = 0; i < m_moreTargets.size(); ++i) {
        Surface9* surface = i + 1 < colours ? SurfaceBehind(state.renderTargets[i + 1]) : nullptr;
        KeptTarget& more = m_moreTargets[i];
        more = KeptTarget{};
        if (!surface || surface->Storage().Empty())
            continue;
        more.surface = surface;
        more.target.image = SurfaceImage(*surface, more.target.face, more.target.level);
    }
    // While the flag is set, clears that taking up these two images calls for are gathered in
    // m_pendingClears. The list is emptied first so that it holds this draw's clears alone.
    m_deferClears = true;
    m_pendingClears.clear();
    const TargetImage colourTarget = imageOf(m_keptTargets[0], *colour);
    depthTarget = depth ? imageOf(m_keptTargets[1], *depth) : TargetImage{};
    m_deferClears = false;
    GlImage* colourImage = colourTarget.image;
    GlImage* depthImage = depthTarget.image;
    const UINT colourFace = colourTarget.face, colourLevel = colourTarget.level;
    const UINT depthFace = depthTarget.face, depthLevel = depthTarget.level;
    // A pending clear is made on the draw's framebuffer when its image is attached there and the framebuffer is
    // as large as the image (GL clears only where every attachment is); others (another level of a target
    // texture, a depth surface larger than the target) go through the upload framebuffer, as outside a draw.
    auto sameSize = [&]() {
        if (!colourImage || !depthImage || colourImage->target == GL_TEXTURE_3D || depthImage->target == GL_TEXTURE_3D)
            return true;
        // The sizes compared are those of the attached levels: level 1 of a 512 wide texture
        // matches a 256 wide depth surface.
        return LevelSize(colourImage->width, colourLevel) == LevelSize(depthImage->width, depthLevel) &&
               LevelSize(colourImage->height, colourLevel) == LevelSize(depthImage->height, depthLevel);
    }();
    auto attachedHere = [&](const PendingClear& pending) {
        if (!sameSize)
            return false;
        return (pending.image == colourImage && pending.level == colourLevel && colourImage->target == GL_TEXTURE_2D) ||
               (pending.image == depthImage && pending.level == depthLevel && depthImage->target == GL_TEXTURE_2D);
    };
    for (const PendingClear& pending : m_pendingClears) {
        if (attachedHere(pending))
            continue;
        const GLenum attachment = AttachmentOf(pending.image->format);
        // The image is attached, cleared and detached again so that the upload framebuffer holds
        // nothing afterwards. The draw buffer set here belongs to that framebuffer, so the one
        // recorded in m_drawBuffers is not disturbed.
        glBindFramebuffer(GL_FRAMEBUFFER, m_context->readFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, pending.image->name,
                               static_cast<GLint>(pending.level));
        glDrawBuffer(IsDepthFormat(pending.image->format) ? GL_NONE : GL_COLOR_ATTACHMENT0);
        ClearWhole(pending.image->format, pending.value);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
        // Another framebuffer is bound now, and this makes the code below bind the draw's own
        // before anything is attached to it.
        m_framebufferBound = false;
    }
    if (!m_framebufferBound)
        glBindFramebuffer(GL_FRAMEBUFFER, m_context->framebuffer);
    m_framebufferBound = true;
    // No image detaches whatever was at the point, so a depth surface from the last draw does not
    // remain when this one has none. Volume images are not attached either.
    auto attach = [this](GLenum attachment, GlImage* image, UINT face, UINT level) {
        if (!image || image->target == GL_TEXTURE_3D) {
            Attach(attachment, GL_TEXTURE_2D, 0, 0);
            return;
        }
        // Direct3D and GL number the cube faces in the same order, so the face is simply added:
        // face 3 is negative y in both.
        GLenum target = image->target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
        Attach(attachment, target, image->name, static_cast<GLint>(level));
    };
    attach(GL_COLOR_ATTACHMENT0, colourImage, colourFace, colourLevel);
    unsigned drawBuffers = 1;
    // A target that is not used leaves GL_NONE in its place, and the count runs to the highest one
    // used: targets 0 and 2 give attachment 0, none, attachment 2 and a count of 3.
    GLenum buffers[4] = {GL_COLOR_ATTACHMENT0, GL_NONE, GL_NONE, GL_NONE};
    for (UINT i = 0; i < m_moreTargets.size(); ++i) {
        const TargetImage& more = m_moreTargets[i].target;
        attach(GL_COLOR_ATTACHMENT1 + i, more.image, more.face, more.level);
        if (more.image && more.image->target != GL_TEXTURE_3D) {
            buffers[i + 1] = GL_COLOR_ATTACHMENT1 + i;
            drawBuffers = i + 2;
        }
    }
    const bool stencil = depthImage && StencilBits(depthImage->format) > 0;
    const bool packed = depthImage && (depthImage->format == D3DFMT_D24S8 || depthImage->format == D3DFMT_D24X8 ||
                                       depthImage->format == D3DFMT_D24X4S4 || stencil);
    // A packed depth format is attached to both points with one call, even where its stencil bits
    // are unused. For the others the stencil point is emptied first, or the stencil of an earlier
    // packed image would remain beside the new depth image.
    if (packed) {
        attach(GL_DEPTH_STENCIL_ATTACHMENT, depthImage, depthFace, depthLevel);
    } else {
        Attach(GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        attach(GL_DEPTH_ATTACHMENT, depthImage, depthFace, depthLevel);
    }
    if (m_drawBuffers != drawBuffers) {
        if (drawBuffers == 1)
            glDrawBuffer(GL_COLOR_ATTACHMENT0);
        else
            glDrawBuffers(static_cast<GLsizei>(drawBuffers), buffers);
    }
    m_drawBuffers = drawBuffers;
    // The targets' whole clears, on the framebuffer the draw goes through: each touches only its own attachment.
    for (const PendingClear& pending : m_pendingClears)
        if (attachedHere(pending))
            ClearWhole(pending.image->format, pending.value);
    m_pendingClears.clear();
    return colourTarget;
}

// Sets an attachment of the bound framebuffer unless it already holds that very image and level.
// m_attached remembers each point, and the packed depth-stencil attachment covers points 1 and 2
// together, so both have to match before the call is skipped.
void Rasteriser::Attach(unsigned attachment, unsigned target, unsigned name, int level)
{
    // The points an attachment sets: 0 colour, 1 depth, 2 stencil, 3 to 5 the colours of targets 1 to 3.
    const size_t first = attachment == GL_COLOR_ATTACHMENT0 ? 0
                         : attachment >= GL_COLOR_ATTACHMENT1 && attachment <= GL_COLOR_ATTACHMENT3
                             ? 3 + (attachment - GL_COLOR_ATTACHMENT1)
                         : attachment == GL_STENCIL_ATTACHMENT ? 2
                                                               : 1;
    const size_t last = attachment == GL_DEPTH_STENCIL_ATTACHMENT ? 2 : first;
    // Every request to detach is stored as the same default value, so detaching twice is
    // recognised even if the texture target differs.
    const Attachment want = name ? Attachment{target, name, level} : Attachment{};
    bool same = m_attachedKnown;
    for (size_t point = first; point <= last; ++point)
        same = same && m_attached[point] == want;
    if (same)
        return;
    if (!m_attachedKnown) {
        // Nothing is assumed of the other points either: each is set again when a draw names it.
        m_attached.fill(Attachment{~0u, ~0u, -1});
        m_attachedKnown = true;
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, target, name, level);
    for (size_t point = first; point <= last; ++point)
        m_attached[point] = want;
}

void Rasteriser::MarkMoreDrawn()
{
    for (const KeptTarget& more : m_moreTargets)
        if (more.surface && more.target.image)
            MarkDrawn(*const_cast<Surface9*>(more.surface), more.target);
}

// Turns a fixed vertex array on or off when that changes something. Any array other than the first
// three named here lands in slot 3, the secondary colour. Texture coordinate arrays do not come
// this way, as GL keeps one for each unit; UnitState remembers those.
void Rasteriser::ClientArray(unsigned array, bool on)
{
    const size_t slot = array == GL_VERTEX_ARRAY ? 0 : array == GL_NORMAL_ARRAY ? 1 : array == GL_COLOR_ARRAY ? 2 : 3;
    if (m_clientArrays[slot] == on)
        return;
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
    m_clientArrays[slot] = on;
}

// Records the wanted pointer and says whether GL has to be told, so a caller that gets true must
// make the matching gl pointer call. Slot 0 is the position, 1 the colour, 2 to 9 the coordinates
// of units 0 to 7 and 10 the normal. Streamed arrays clear their slot instead, because their
// offset moves from draw to draw.
bool Rasteriser::PointerChanges(size_t slot, const ArrayPointer& want)
{
    if (m_pointers[slot] == want)
        return false;
    m_pointers[slot] = want;
    return true;
}

// Loads the viewport, depth range and projection, then the view matrix alone as the modelview.
// Draw multiplies the world matrix in after ApplyStates, so that lights and clip planes, which GL
// transforms by the modelview of the moment, pass through the view only.
void Rasteriser::ApplyTransforms(bool transformed, UINT targetWidth, UINT targetHeight, bool programmable)
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const D3DVIEWPORT9& viewport = state.viewport;
    const D3DMATRIX& projection = state.transforms[D3DTS_PROJECTION];
    // The viewport, the depth range and the projection stay in GL while what they are made from stays: a screen
    // draw's target size, or the viewport and D3D's projection.
    const bool sameProjection =
        m_projectionKnown && m_projection.transformed == transformed &&
        (transformed ? m_projection.width == targetWidth && m_projection.height == targetHeight
                     : std::memcmp(&m_projection.viewport, &viewport, sizeof(D3DVIEWPORT9)) == 0 &&
                           std::memcmp(&m_projection.projection, &projection, sizeof(D3DMATRIX)) == 0);
    if (!sameProjection) {
        m_projectionKnown = true;
        m_projection.transformed = transformed;
        m_projection.width = targetWidth;
        m_projection.height = targetHeight;
        m_projection.viewport = viewport;
        m_projection.projection = projection;
        glMatrixMode(GL_PROJECTION);
        if (transformed) {
            // Screen positions: x and y of the target's pixels (centres on integers), z the depth itself.
            const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
            // Maps a pixel centre on an integer to the middle of GL's pixel. For a target 640
            // wide, x = 0 gives 1/640 - 1 = -0.9984 and x = 639 gives 0.9984, each half a pixel
            // inside the edge. The offset is the column multiplied by w, so it still holds after
            // the division for positions that Draw scales by w.
            const float ortho[16] = {2.0f / w,        0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, 1, 0, 1.0f / w - 1.0f,
                                     1.0f / h - 1.0f, 0, 1};
            glViewport(0, 0, static_cast<GLsizei>(targetWidth), static_cast<GLsizei>(targetHeight));
            glDepthRange(0.0, 1.0);
            glLoadMatrixf(ortho);
        } else {
            // y turned over (GL's rows are the target's rows) and half a pixel onwards, after D3D's projection.
            const float w = static_cast<float>(viewport.Width ? viewport.Width : 1);
            // A viewport with no height, or no width above, counts as 1 here, which keeps the
            // half-pixel terms from dividing by zero.
            const float h = static_cast<float>(viewport.Height ? viewport.Height : 1);
            // A pixel is 2/w wide in GL's normalised range, so 1/w is half of one. Being in the
            // column multiplied by w, the shift is the same number of pixels at any depth.
            const float adjust[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 1.0f / w, 1.0f / h, 0, 1};
            glViewport(static_cast<GLint>(viewport.X), static_cast<GLint>(viewport.Y),
                       static_cast<GLsizei>(viewport.Width), static_cast<GLsizei>(viewport.Height));
            glDepthRange(viewport.MinZ, viewport.MaxZ);
            glLoadMatrixf(adjust);
            // Direct3D's row vectors with row-major storage have the same memory layout as GL's
            // column vectors with column-major storage, so matrices pass over untransposed. What
            // is multiplied in last acts on the vertex first: the projection, then the adjustment.
            glMultMatrixf(&projection._11);
        }
        // The modelview is the matrix mode the rest of the drawing code expects to find, so each
        // change of mode ends by going back to it.
        glMatrixMode(GL_MODELVIEW);
    }
    // A vertex shader has its matrices in its constants, so the modelview is left as it stands,
    // and so is the note of whether it is the identity.
    if (programmable)
        return;
    if (transformed) {
        if (!m_modelviewIdentity)
            glLoadIdentity();
        m_modelviewIdentity = true;
        return;
    }
    m_modelviewIdentity = false;
    // Loaded at each such draw, because the last one may have multiplied its world matrix into it.
    glLoadMatrixf(&state.transforms[D3DTS_VIEW]._11);
}

// Hands the enabled lights to GL's fixed lighting, the first eight met in the device's list, and
// turns the remaining GL lights off. The modelview must be the view matrix when this runs, as GL
// takes positions and spot directions into eye space at the time of the call.
void Rasteriser::ApplyLights()
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const auto& rs = state.renderStates;
    float ambient[4];
    Colour(rs[D3DRS_AMBIENT], ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] ? GL_TRUE : GL_FALSE);
    int used = 0;
    for (const auto& [index, entry] : state.lights) {
        (void)index;
        if (!entry.enabled || used >= 8)
            continue;
        const D3DLIGHT9& light = entry.light;
        const GLenum gl = GL_LIGHT0 + used++;
        glEnable(gl);
        glLightfv(gl, GL_AMBIENT, &light.Ambient.r);
        glLightfv(gl, GL_DIFFUSE, &light.Diffuse.r);
        glLightfv(gl, GL_SPECULAR, &light.Specular.r);
        if (light.Type == D3DLIGHT_DIRECTIONAL) {
            // D3D gives the direction the light travels, and GL wants the direction towards it
            // with w = 0. Light shining straight down, (0, -1, 0), becomes the position (0, 1, 0,
            // 0).
            const float towards[4] = {-light.Direction.x, -light.Direction.y, -light.Direction.z, 0.0f};
            glLightfv(gl, GL_POSITION, towards);
            glLightf(gl, GL_SPOT_CUTOFF, 180.0f);
            glLightf(gl, GL_CONSTANT_ATTENUATION, 1.0f);
            glLightf(gl, GL_LINEAR_ATTENUATION, 0.0f);
            glLightf(gl, GL_QUADRATIC_ATTENUATION, 0.0f);
            continue;
        }
        const float position[4] = {light.Position.x, light.Position.y, light.Position.z, 1.0f};
        glLightfv(gl, GL_POSITION, position);
        glLightf(gl, GL_CONSTANT_ATTENUATION, light.Attenuation0);
        glLightf(gl, GL_LINEAR_ATTENUATION, light.Attenuation1);
        glLightf(gl, GL_QUADRATIC_ATTENUATION, light.Attenuation2);
        if (light.Type == D3DLIGHT_SPOT) {
            const float direction[3] = {light.Direction.x, light.Direction.y, light.Direction.z};
            glLightfv(gl, GL_SPOT_DIRECTION, direction);
            // Phi is the full angle of the outer cone in radians, while GL wants half of it in
            // degrees: 1.5708 gives 45. GL accepts cutoffs of 0 to 90, or 180 for no cone at all,
            // so the result is held to 90.
            float cutoff = light.Phi * 0.5f * 57.29578f;
            glLightf(gl, GL_SPOT_CUTOFF, cutoff > 90.0f ? 90.0f : cutoff);
            // GL refuses a spot exponent outside 0 to 128, so the falloff is brought into that
            // range.
            glLightf(gl, GL_SPOT_EXPONENT,
                     light.Falloff < 0.0f ? 0.0f : (light.Falloff > 128.0f ? 128.0f : light.Falloff));
        } else {
            glLightf(gl, GL_SPOT_CUTOFF, 180.0f);
        }
    }
    for (int i = used; i < 8; ++i)
        glDisable(GL_LIGHT0 + i);
}

// Lights the vertices from first to last on the processor and leaves seven floats for each in
// m_scratch: lit colour with alpha, then specular. A vertex is stored at its own number times
// seven, and those before first are not written. input may not read m_scratch, since it is resized
// and overwritten here; Draw copies its blended positions out beforehand.
void Rasteriser::LightVertices(int64_t first, int64_t last, bool inWorld,
                               const std::function<VertexInputs(int64_t)>& input)
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const auto& rs = state.renderStates;
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    const D3DMATRIX& world = inWorld ? identity : state.transforms[256];
    const D3DMATRIX& view = state.transforms[D3DTS_VIEW];
    // World-view, and for normals the inverse transpose of its upper 3x3.
    float wv[4][4];
    // World first, then view, in D3D's row-vector order.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            wv[r][c] = world.m[r][0] * view.m[0][c] + world.m[r][1] * view.m[1][c] + world.m[r][2] * view.m[2][c] +
                       world.m[r][3] * view.m[3][c];
    float nm[3][3];
    {
        const float a = wv[0][0], b = wv[0][1], c = wv[0][2], d = wv[1][0], e = wv[1][1], f = wv[1][2], g = wv[2][0],
                    h = wv[2][1], i = wv[2][2];
        // A world-view matrix that cannot be inverted gives k = 0 and so zero normals, which
        // leaves the vertex its emissive and ambient light alone.
        const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        const float k = det != 0.0f ? 1.0f / det : 0.0f;
        // The inverse's transpose is the cofactor matrix over the determinant.
        nm[0][0] = (e * i - f * h) * k, nm[0][1] = -(d * i - f * g) * k, nm[0][2] = (d * h - e * g) * k;
        // The inverse transpose keeps normals at right angles to a surface under uneven scaling.
        // With a scale of 2 along x the determinant is 2, so the x of a normal is halved and its y
        // and z stay as they are.
        nm[1][0] = -(b * i - c * h) * k, nm[1][1] = (a * i - c * g) * k, nm[1][2] = -(a * h - b * g) * k;
        nm[2][0] = (b * f - c * e) * k, nm[2][1] = -(a * f - c * d) * k, nm[2][2] = (a * e - b * d) * k;
    }
    struct ViewLight
    {
        // Points into the device's light list, which stays unchanged for the length of the call.
        const D3DLIGHT9* light;
        float position[3];
        float direction[3]; // normalised
    };
    std::vector<ViewLight> lights;
    for (const auto& [index, entry] : state.lights) {
        (void)index;
        if (!entry.enabled || lights.size() >= 8)
            continue;
        const D3DLIGHT9& l = entry.light;
        ViewLight v{&l, {}, {}};
        for (int c = 0; c < 3; ++c) {
            // The position takes the view's translation and the direction does not, as the one is
            // a point and the other a vector.
            v.position[c] =
                l.Position.x * view.m[0][c] + l.Position.y * view.m[1][c] + l.Position.z * view.m[2][c] + view.m[3][c];
            v.direction[c] = l.Direction.x * view.m[0][c] + l.Direction.y * view.m[1][c] + l.Direction.z * view.m[2][c];
        }
        const float length = std::sqrt(v.direction[0] * v.direction[0] + v.direction[1] * v.direction[1] +
                                       v.direction[2] * v.direction[2]);
        // A direction of no length stays zero, where a division would spread NaN into the colours.
        if (length > 0.0f)
            for (float& c : v.direction)
                c /= length;
        lights.push_back(v);
    }
    float globalAmbient[4];
    Colour(rs[D3DRS_AMBIENT], globalAmbient);
    const D3DMATERIAL9& material = state.material;
    const bool specularOn = rs[D3DRS_SPECULARENABLE] != FALSE;
    m_scratch.resize(static_cast<size_t>(last + 1) * 7);
    for (int64_t v = first; v <= last; ++v) {
        const VertexInputs in = input(v);
        float p[3], n[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = in.position[0] * wv[0][c] + in.position[1] * wv[1][c] + in.position[2] * wv[2][c] + wv[3][c];
            n[c] = in.normal[0] * nm[0][c] + in.normal[1] * nm[1][c] + in.normal[2] * nm[2][c];
        }
        // Without this state a scaled world matrix changes the length of the normals, and so the
        // brightness, which is how Direct3D behaves.
        if (rs[D3DRS_NORMALIZENORMALS]) {
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (length > 0.0f)
                for (float& c : n)
                    c /= length;
        }
        // The material's colours, or the vertex's where the states take them from it.
        auto source = [&](DWORD from, const D3DCOLORVALUE& own, float out[4]) {
            // A vertex colour is used when three things agree: colour vertices are on, the state
            // names that colour and the vertex has it. In every other case the material's own
            // value stands.
            if (rs[D3DRS_COLORVERTEX] && from == D3DMCS_COLOR1 && in.hasDiffuse)
                Colour(in.diffuse, out);
            else if (rs[D3DRS_COLORVERTEX] && from == D3DMCS_COLOR2 && in.hasSpecular)
                Colour(in.specular, out);
            else
                std::memcpy(out, &own.r, sizeof(float) * 4);
        };
        float md[4], ma[4], ms[4], me[4];
        source(rs[D3DRS_DIFFUSEMATERIALSOURCE], material.Diffuse, md);
        source(rs[D3DRS_AMBIENTMATERIALSOURCE], material.Ambient, ma);
        source(rs[D3DRS_SPECULARMATERIALSOURCE], material.Specular, ms);
        source(rs[D3DRS_EMISSIVEMATERIALSOURCE], material.Emissive, me);
        // The scene's ambient light is the start, and each light adds its own share; the
        // material's ambient colour is multiplied in once, at the end.
        float ambient[3] = {globalAmbient[0], globalAmbient[1], globalAmbient[2]};
        float diffuse[3] = {0, 0, 0}, specular[3] = {0, 0, 0};
        for (const ViewLight& light : lights) {
            const D3DLIGHT9& l = *light.light;
            float toLight[3], factor = 1.0f;
            if (l.Type == D3DLIGHT_DIRECTIONAL) {
                for (int c = 0; c < 3; ++c)
                    toLight[c] = -light.direction[c];
            } else {
                float d[3] = {light.position[0] - p[0], light.position[1] - p[1], light.position[2] - p[2]};
                const float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                // Beyond its range a light gives nothing.
                if (distance > l.Range)
                    continue;
                // A vertex exactly at the light has no direction to it. Zero is used, so the light
                // gives it ambient but neither diffuse nor specular.
                for (int c = 0; c < 3; ++c)
                    toLight[c] = distance > 0.0f ? d[c] / distance : 0.0f;
                const float attenuation =
                    l.Attenuation0 + l.Attenuation1 * distance + l.Attenuation2 * distance * distance;
                // With constant attenuation 1, quadratic 0.01 and a distance of 10 the sum is 2
                // and the light counts half. A sum of zero or less is taken as no attenuation.
                factor = attenuation > 0.0f ? 1.0f / attenuation : 1.0f;
                if (l.Type == D3DLIGHT_SPOT) {
                    // rho, the cosine of the angle from the spot's axis: full inside the inner cone (Theta), none
                    // outside the outer one (Phi), and between ((rho - cos(Phi/2)) / (cos(Theta/2) - cos(Phi/2)))
                    // to the power Falloff.
                    const float rho = -(toLight[0] * light.direction[0] + toLight[1] * light.direction[1] +
                                        toLight[2] * light.direction[2]);
                    const float inner = std::cos(l.Theta * 0.5f), outer = std::cos(l.Phi * 0.5f);
                    float spot = 1.0f;
                    // With Phi at 120 degrees the outer cosine is 0.5, and with Theta at 0 the
                    // inner one is 1. A vertex at rho = 0.75 is then half way, and a falloff of 2
                    // gives 0.25. When both cones are equal, inner > outer fails and the division
                    // by zero is not reached.
                    if (rho <= outer)
                        spot = 0.0f;
                    else if (rho <= inner)
                        spot = inner > outer ? std::pow((rho - outer) / (inner - outer), l.Falloff) : 1.0f;
                    factor *= spot;
                }
            }
            if (factor <= 0.0f)
                continue;
            const float nl = n[0] * toLight[0] + n[1] * toLight[1] + n[2] * toLight[2];
            // Ambient is added before the facing test, so a vertex turned away from the light
            // still receives it, weakened by distance and cone like the rest.
            for (int c = 0; c < 3; ++c)
                ambient[c] += factor * (&l.Ambient.r)[c];
            // A light behind the surface gives neither diffuse nor specular, so a highlight cannot
            // show on the far side.
            if (nl <= 0.0f)
                continue;
            for (int c = 0; c < 3; ++c)
                diffuse[c] += factor * nl * (&l.Diffuse.r)[c];
            if (specularOn) {
                // The halfway vector, with the eye at the origin (a local viewer) or far along z.
                float eye[3] = {0.0f, 0.0f, 1.0f};
                if (rs[D3DRS_LOCALVIEWER]) {
                    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                    for (int c = 0; c < 3; ++c)
                        eye[c] = length > 0.0f ? -p[c] / length : 0.0f;
                }
                float h[3] = {toLight[0] + eye[0], toLight[1] + eye[1], toLight[2] + eye[2]};
                const float length = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
                const float nh = length > 0.0f ? (n[0] * h[0] + n[1] * h[1] + n[2] * h[2]) / length : 0.0f;
                if (nh > 0.0f) {
                    // A power of zero or less gives the full highlight wherever the halfway vector
                    // is in front of the surface.
                    const float power = material.Power > 0.0f ? std::pow(nh, material.Power) : 1.0f;
                    for (int c = 0; c < 3; ++c)
                        specular[c] += factor * power * (&l.Specular.r)[c];
                }
            }
        }
        float* out = &m_scratch[static_cast<size_t>(v) * 7];
        for (int c = 0; c < 3; ++c) {
            // Emissive plus ambient plus diffuse, held to 0 to 1 as GL will take it for an unlit
            // colour. The specular part is kept apart in floats 4 to 6, because it is added after
            // texturing as GL's secondary colour.
            out[c] = std::clamp(me[c] + ma[c] * ambient[c] + md[c] * diffuse[c], 0.0f, 1.0f);
            out[4 + c] = specularOn ? std::clamp(ms[c] * specular[c], 0.0f, 1.0f) : 0.0f;
        }
        // Alpha comes from the diffuse source alone; the lights do not change it.
        out[3] = std::clamp(md[3], 0.0f, 1.0f);
    }
}

// Used where a draw finds its states already in GL and does not send them again: a clear in
// between may still have altered the write masks and the scissor test. The depth and stencil masks
// are put back under the same conditions as ApplyStates sets them.
void Rasteriser::RestoreClearedMasks()
{
    if (!m_clearedMasks)
        return;
    // What a clear changed: the masks and the scissor test, as the states give them.
    m_clearedMasks = false;
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const auto& rs = state.renderStates;
    const bool depth = state.depthStencil != nullptr;
    if (depth && rs[D3DRS_ZENABLE])
        DepthMask(rs[D3DRS_ZWRITEENABLE] != 0);
    if (depth && rs[D3DRS_STENCILENABLE])
        StencilMask(rs[D3DRS_STENCILWRITEMASK]);
    ColourMask(rs[D3DRS_COLORWRITEENABLE]);
    ScissorTest(rs[D3DRS_SCISSORTESTENABLE] != 0);
}

// Works out the fixed-function fog for a draw; a mode of zero means none. It has no effect on GL,
// so ApplyStates compares its result with what was sent last, and Draw asks it again when it
// chooses a program.
Rasteriser::FogSetting Rasteriser::FogOf(bool transformed) const
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const auto& rs = state.renderStates;
    FogSetting fog;
    const DWORD table = rs[D3DRS_FOGTABLEMODE];
    const DWORD mode = table != D3DFOG_NONE ? table : rs[D3DRS_FOGVERTEXMODE];
    // Vertex fog goes by each vertex's distance from the eye: its view depth, or with range fog the distance itself.
    // Transformed vertices have no such distance (their specular alpha would be the factor) and take none. Table fog
    // goes by the pixel's depth: w (the view depth) under a perspective projection, z under another, and the z a
    // transformed vertex gives (GL's eye depth of a screen position of w = 1/rhw is z / rhw, z for the usual 1).
    if (!rs[D3DRS_FOGENABLE] || mode == D3DFOG_NONE || mode > D3DFOG_LINEAR || (table == D3DFOG_NONE && transformed))
        return fog;
    fog.mode = mode == D3DFOG_EXP ? GL_EXP : mode == D3DFOG_EXP2 ? GL_EXP2 : GL_LINEAR;
    fog.distance = table == D3DFOG_NONE && rs[D3DRS_RANGEFOGENABLE] ? GL_EYE_RADIAL_NV : GL_EYE_PLANE_ABSOLUTE_NV;
    fog.start = AsFloat(rs[D3DRS_FOGSTART]);
    fog.end = AsFloat(rs[D3DRS_FOGEND]);
    fog.density = AsFloat(rs[D3DRS_FOGDENSITY]);
    const D3DMATRIX& projection = state.transforms[D3DTS_PROJECTION];
    // A fourth column of 0, 0, 0, 1 leaves w at 1 for every vertex, which is what tells an
    // orthographic projection from a perspective one.
    const bool orthographic =
        projection._14 == 0.0f && projection._24 == 0.0f && projection._34 == 0.0f && projection._44 == 1.0f;
    // With _33 = 0.01 and _43 = 0, a start of 0.5 and an end of 1 become view depths of 50 and
    // 100, and a density of 2 becomes 0.02. A zero _33 would divide by zero and is left alone.
    if (table != D3DFOG_NONE && !transformed && orthographic && projection._33 != 0.0f) {
        // z = view depth * _33 + _43: the start and end at those z are taken back to view depths; the density of
        // the exponential modes scales the same way (exact where the projection's z starts at the eye, _43 = 0).
        fog.start = (fog.start - projection._43) / projection._33;
        fog.end = (fog.end - projection._43) / projection._33;
        fog.density *= projection._33;
    }
    return fog;
}

// Sends GL the render states that belong to the whole draw, unless the snapshot in m_applied shows
// that GL already has them. Whoever changes any of this in GL by another path has to clear
// m_statesApplied, as Draw does for shader fog. It runs after ApplyTransforms, because clip planes
// and lights go through the view matrix loaded there.
void Rasteriser::ApplyStates(bool transformed, bool lit, bool hasDiffuse)
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const auto& rs = state.renderStates;
    const bool depth = state.depthStencil != nullptr;
    // The lights ApplyLights gives GL.
    std::array<D3DLIGHT9, 8> lights{};
    UINT lightCount = 0;
    if (lit) {
        for (const auto& [index, entry] : state.lights) {
            (void)index;
            if (entry.enabled && lightCount < lights.size())
                lights[lightCount++] = entry.light;
        }
    }
    // Lights and clip planes are taken through the modelview current when they are given (the view matrix, which
    // ApplyTransforms has loaded): what was sent with them holds while that matrix is the one they went through.
    const bool clipped = !transformed && rs[D3DRS_CLIPPLANEENABLE] != 0;
    // Material and lights do not count while the draw is unlit. The snapshot takes them all the
    // same, and no harm comes of it: the next lit draw differs in the lit flag and sends
    // everything.
    const bool sameLighting =
        !lit || (std::memcmp(&m_applied.material, &state.material, sizeof(D3DMATERIAL9)) == 0 &&
                 m_applied.lightCount == lightCount &&
                 std::memcmp(m_applied.lights.data(), lights.data(), lightCount * sizeof(D3DLIGHT9)) == 0);
    // The view matrix matters to GL's state only through the lights and clip planes sent under it,
    // so a moving camera forces nothing when neither is in use.
    const bool sameView =
        !(lit || clipped) || std::memcmp(&m_applied.view, &state.transforms[D3DTS_VIEW], sizeof(D3DMATRIX)) == 0;
    const FogSetting fog = FogOf(transformed);
    const uint64_t writes = m_device.RenderStateWrites();
    // The write counter answers the common case without looking at the states. When it has moved,
    // the whole array is compared, and if the values turn out equal the new count is noted, so
    // that the next draw is quick again.
    auto sameRenderStates = [&]() {
        if (m_renderStatesSeen == writes)
            return true;
        if (m_applied.renderStates != rs)
            return false;
        m_renderStatesSeen = writes;
        return true;
    };
    if (m_statesApplied && m_applied.depth == depth && m_applied.transformed == transformed &&
        m_applied.hasDiffuse == hasDiffuse && m_applied.lit == lit && sameRenderStates() &&
        std::memcmp(&m_applied.scissor, &state.scissorRect, sizeof(RECT)) == 0 && sameLighting && sameView &&
        (!clipped || m_applied.clipPlanes == state.clipPlanes) && m_applied.fog == fog) {
        // The states match, yet a clear may have changed the masks since they were sent.
        RestoreClearedMasks();
        return;
    }
    // The snapshot is taken before the GL calls because everything below follows from these
    // values.
    m_statesApplied = true;
    m_clearedMasks = false;
    m_applied.renderStates = rs;
    m_renderStatesSeen = writes;
    m_applied.scissor = state.scissorRect;
    m_applied.depth = depth;
    m_applied.transformed = transformed;
    m_applied.hasDiffuse = hasDiffuse;
    m_applied.lit = lit;
    m_applied.material = state.material;
    m_applied.lights = lights;
    m_applied.lightCount = lightCount;
    m_applied.view = state.transforms[D3DTS_VIEW];
    m_applied.clipPlanes = state.clipPlanes;
    m_applied.fog = fog;
    // Depth.
    if (depth && rs[D3DRS_ZENABLE]) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(Compare(rs[D3DRS_ZFUNC]));
        DepthMask(rs[D3DRS_ZWRITEENABLE] != 0);
    } else {
        // GL writes no depth while the test is off, so the depth mask needs no change here.
        glDisable(GL_DEPTH_TEST);
    }
    // An offset of 0.001 in depth becomes about 16777 of GL's units. The slope factor means the
    // same in both and passes straight through.
    float bias = AsFloat(rs[D3DRS_DEPTHBIAS]), slope = AsFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    if (bias != 0.0f || slope != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // GL's units are the smallest step of a 24-bit buffer; D3D's bias is in depth itself.
        glPolygonOffset(slope, bias * 16777215.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Stencil.
    if (depth && rs[D3DRS_STENCILENABLE]) {
        glEnable(GL_STENCIL_TEST);
        const GLint ref = static_cast<GLint>(rs[D3DRS_STENCILREF]);
        const GLuint mask = rs[D3DRS_STENCILMASK];
        glStencilFuncSeparate(GL_FRONT, Compare(rs[D3DRS_STENCILFUNC]), ref, mask);
        glStencilOpSeparate(GL_FRONT, StencilOp(rs[D3DRS_STENCILFAIL]), StencilOp(rs[D3DRS_STENCILZFAIL]),
                            StencilOp(rs[D3DRS_STENCILPASS]));
        // D3D's counter-clockwise triangles are GL's back faces.
        if (rs[D3DRS_TWOSIDEDSTENCILMODE]) {
            glStencilFuncSeparate(GL_BACK, Compare(rs[D3DRS_CCW_STENCILFUNC]), ref, mask);
            glStencilOpSeparate(GL_BACK, StencilOp(rs[D3DRS_CCW_STENCILFAIL]), StencilOp(rs[D3DRS_CCW_STENCILZFAIL]),
                                StencilOp(rs[D3DRS_CCW_STENCILPASS]));
        } else {
            // GL keeps front and back settings apart, so with two-sided stencil off the back faces
            // have to be given the front ones, or they would keep those of an earlier two-sided
            // draw.
            glStencilFuncSeparate(GL_BACK, Compare(rs[D3DRS_STENCILFUNC]), ref, mask);
            glStencilOpSeparate(GL_BACK, StencilOp(rs[D3DRS_STENCILFAIL]), StencilOp(rs[D3DRS_STENCILZFAIL]),
                                StencilOp(rs[D3DRS_STENCILPASS]));
        }
        StencilMask(rs[D3DRS_STENCILWRITEMASK]);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    // Alpha test and blending.
    if (rs[D3DRS_ALPHATESTENABLE]) {
        glEnable(GL_ALPHA_TEST);
        // The reference is a byte: 128 becomes 0.502. Higher bits of the state are ignored.
        glAlphaFunc(Compare(rs[D3DRS_ALPHAFUNC]), (rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    if (rs[D3DRS_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        // Shared by the colour and the alpha pair, so the blend colour is sent when either of them
        // uses it.
        bool constant = false;
        GLenum src, dst, srcAlpha, dstAlpha;
        BlendPair(rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND], src, dst, constant);
        if (rs[D3DRS_SEPARATEALPHABLENDENABLE]) {
            BlendPair(rs[D3DRS_SRCBLENDALPHA], rs[D3DRS_DESTBLENDALPHA], srcAlpha, dstAlpha, constant);
            glBlendEquationSeparate(BlendEquation(rs[D3DRS_BLENDOP]), BlendEquation(rs[D3DRS_BLENDOPALPHA]));
        } else {
            // Without separate alpha blending the colour factors serve for alpha too.
            srcAlpha = src;
            dstAlpha = dst;
            glBlendEquation(BlendEquation(rs[D3DRS_BLENDOP]));
        }
        glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
        if (constant) {
            float factor[4];
            Colour(rs[D3DRS_BLENDFACTOR], factor);
            glBlendColor(factor[0], factor[1], factor[2], factor[3]);
        }
    } else {
        glDisable(GL_BLEND);
    }
    ColourMask(rs[D3DRS_COLORWRITEENABLE]);
    // Rasterisation.
    switch (rs[D3DRS_CULLMODE]) {
    case D3DCULL_CW:
        glEnable(GL_CULL_FACE);
        // Clockwise triangles are GL's front faces in this set-up, the same pairing that the
        // two-sided stencil above relies on. Changing one without the other would cull or mark the
        // wrong side.
        glCullFace(GL_FRONT);
        break;
    case D3DCULL_CCW:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    default:
        glDisable(GL_CULL_FACE);
        break;
    }
    glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                     : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                               : GL_FILL);
    glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    float pointSize = AsFloat(rs[D3DRS_POINTSIZE]);
    // Sizes below one pixel are drawn as one. Draw goes back to this same value after points that
    // carry their own sizes.
    glPointSize(pointSize >= 1.0f ? pointSize : 1.0f);
    // A point sprite's texture coordinates run from 0 at its top-left corner to 1 at its bottom-right, on every
    // stage (ApplyStages gives each unit its replacement).
    if (rs[D3DRS_POINTSPRITEENABLE])
        glEnable(GL_POINT_SPRITE);
    else
        glDisable(GL_POINT_SPRITE);
    // Scissor: GL's rows are the target's rows, so the rectangle goes as it is, from its top-left corner.
    if (rs[D3DRS_SCISSORTESTENABLE]) {
        const RECT& scissor = state.scissorRect;
        ScissorTest(true);
        // A rectangle whose edges are crossed has nothing in it. It becomes a width or height of
        // zero, as GL rejects a negative one and would keep the old rectangle.
        glScissor(scissor.left, scissor.top, scissor.right > scissor.left ? scissor.right - scissor.left : 0,
                  scissor.bottom > scissor.top ? scissor.bottom - scissor.top : 0);
    } else {
        ScissorTest(false);
    }
    // User clip planes are in world space: given while the modelview is the view matrix, GL takes them into eye
    // space as it does the vertices. Transformed vertices are not clipped by them.
    const DWORD planes = transformed ? 0 : rs[D3DRS_CLIPPLANEENABLE];
    // One bit for each plane. Planes without their bit are turned off, so those of an earlier draw
    // do not go on clipping.
    for (size_t i = 0; i < state.clipPlanes.size(); ++i) {
        const GLenum gl = static_cast<GLenum>(GL_CLIP_PLANE0 + i);
        if (planes & (1u << i)) {
            const auto& plane = state.clipPlanes[i];
            const double equation[4] = {plane[0], plane[1], plane[2], plane[3]};
            glClipPlane(gl, equation);
            glEnable(gl);
        } else {
            glDisable(gl);
        }
    }
    // Fog.
    if (fog.mode) {
        glEnable(GL_FOG);
        float colour[4];
        Colour(rs[D3DRS_FOGCOLOR], colour);
        glFogfv(GL_FOG_COLOR, colour);
        glFogi(GL_FOG_MODE, static_cast<GLint>(fog.mode));
        glFogf(GL_FOG_START, fog.start);
        glFogf(GL_FOG_END, fog.end);
        glFogf(GL_FOG_DENSITY, fog.density);
        // Makes GL take the fog distance from the fragment's own position and not from a fog
        // coordinate in the vertices; the distance mode then says whether that is the depth or the
        // radial distance.
        glFogi(GL_FOG_COORD_SRC, GL_FRAGMENT_DEPTH);
        glFogi(GL_FOG_DISTANCE_MODE_NV, static_cast<GLint>(fog.distance));
    } else {
        glDisable(GL_FOG);
    }
    // Lighting and material.
    if (lit) {
        glEnable(GL_LIGHTING);
        // GL ignores glMaterial for the parameter a still-enabled colour material tracks (the previous draw's),
        // and keeps whatever colour it last took: tracking stops before the material is set.
        glDisable(GL_COLOR_MATERIAL);
        const D3DMATERIAL9& material = state.material;
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &material.Ambient.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &material.Diffuse.r);
        const float none[4] = {0, 0, 0, 0};
        // With specular off the highlight is removed through a black material, so the lights can
        // be given their specular colours regardless.
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, rs[D3DRS_SPECULARENABLE] ? &material.Specular.r : none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &material.Emissive.r);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS,
                    material.Power < 0.0f ? 0.0f : (material.Power > 128.0f ? 128.0f : material.Power));
        if (rs[D3DRS_NORMALIZENORMALS])
            glEnable(GL_NORMALIZE);
        else
            glDisable(GL_NORMALIZE);
        GLenum source = 0;
        // glColorMaterial tracks one choice at a time: ambient, diffuse, both together, or
        // emission. Diffuse and ambient are looked at first, and emission is taken when neither of
        // them comes from the vertex.
        if (rs[D3DRS_COLORVERTEX] && hasDiffuse) {
            const bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
            const bool ambient = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
            if (diffuse && ambient)
                source = GL_AMBIENT_AND_DIFFUSE;
            else if (diffuse)
                source = GL_DIFFUSE;
            else if (ambient)
                source = GL_AMBIENT;
            else if (rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1)
                source = GL_EMISSION;
        }
        if (source) {
            // The choice is made before tracking is enabled, because from that moment GL copies
            // the current colour into whatever is being tracked.
            glColorMaterial(GL_FRONT_AND_BACK, source);
            glEnable(GL_COLOR_MATERIAL);
        }
        ApplyLights();
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
    }
    // The colour sum adds the secondary colour after texturing, which is where D3D adds its
    // specular colour.
    if (rs[D3DRS_SPECULARENABLE])
        glEnable(GL_COLOR_SUM);
    else
        glDisable(GL_COLOR_SUM);
}

// Gives the texture its filters, addressing, border, bias and base level, sending those that
// differ from what the image last had. The image must be bound to its target on the active unit,
// since glTexParameter acts on the bound texture.
void Rasteriser::ApplySampling(GlImage& image, const std::array<DWORD, 14>& sampler)
{
    const GLenum target = image.target;
    const auto& samp = sampler;
    GlImage::Sampling want;
    want.known = true;
    // An image of a single level takes a filter without mipmaps whatever the state says.
    const bool mips = image.levels > 1 && samp[D3DSAMP_MIPFILTER] != D3DTEXF_NONE;
    // Every filter from linear upwards counts as linear, the anisotropic one among them.
    const bool linearMin = samp[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    GLenum minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
    if (mips)
        minFilter = samp[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR
                        ? (linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR)
                        : (linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    want.minFilter = static_cast<GLint>(minFilter);
    want.magFilter = samp[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
    want.wrapS = static_cast<GLint>(Address(samp[D3DSAMP_ADDRESSU]));
    want.wrapT = static_cast<GLint>(Address(samp[D3DSAMP_ADDRESSV]));
    want.wrapR = static_cast<GLint>(Address(samp[D3DSAMP_ADDRESSW]));
    Colour(samp[D3DSAMP_BORDERCOLOR], want.border);
    want.lodBias = AsFloat(samp[D3DSAMP_MIPMAPLODBIAS]);
    DWORD base = samp[D3DSAMP_MAXMIPLEVEL];
    // The first level used cannot lie past the last one there is: a value of 5 on an image of
    // three levels gives 2.
    want.baseLevel = static_cast<GLint>(base < image.levels ? base : image.levels - 1);
    GlImage::Sampling& had = image.sampling;
    const bool known = had.known;
    if (!known || had.minFilter != want.minFilter)
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, want.minFilter);
    if (!known || had.magFilter != want.magFilter)
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, want.magFilter);
    if (!known || had.wrapS != want.wrapS)
        glTexParameteri(target, GL_TEXTURE_WRAP_S, want.wrapS);
    if (!known || had.wrapT != want.wrapT)
        glTexParameteri(target, GL_TEXTURE_WRAP_T, want.wrapT);
    if (!known || had.wrapR != want.wrapR)
        glTexParameteri(target, GL_TEXTURE_WRAP_R, want.wrapR);
    if (!known || std::memcmp(had.border, want.border, sizeof(want.border)) != 0)
        glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, want.border);
    // Compared as bits, so that a bias that is not a number equals itself and is not sent again at
    // each draw.
    if (!known || std::memcmp(&had.lodBias, &want.lodBias, sizeof(float)) != 0)
        glTexParameterf(target, GL_TEXTURE_LOD_BIAS, want.lodBias);
    if (!known || had.baseLevel != want.baseLevel)
        glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, want.baseLevel);
    had = want;
}

// Finds the smallest and largest index a draw reads, before the base vertex is added: indices 4,
// 7, 5 give 4 and 7. It returns false when the draw reads no index or would read past the end of
// the buffer, and the caller then must not draw.
bool Rasteriser::IndexRange(const DrawCall& call, const IndexBuffer9& indices, uint32_t& low, uint32_t& high)
{
    const UINT count = PrimitiveVertexCount(call.type, call.primitives);
    const size_t size = indices.IndexSize();
    // The sum is made in 64 bits, so that a large start index cannot wrap round and pass the
    // check.
    if (count == 0 || (uint64_t(call.startIndex) + count) * size > indices.Length())
        return false;
    const BYTE* bytes = indices.Bytes().data() + static_cast<size_t>(call.startIndex) * size;
    low = 0xFFFFFFFFu;
    high = 0;
    for (UINT i = 0; i < count; ++i) {
        uint32_t value;
        if (size == 2) {
            uint16_t small;
            std::memcpy(&small, bytes + i * 2, 2);
            value = small;
        } else {
            std::memcpy(&value, bytes + i * 4, 4);
        }
        low = value < low ? value : low;
        high = value > high ? value : high;
    }
    return true;
}

// Returns how many vertices the call would draw if the last draw's arrays will serve, or 0 if they
// will not. They serve for the same primitive type without indices, as long as the last vertex
// lies within what every stream holds: base 4 with six vertices needs vertex 9.
UINT Rasteriser::RepeatableVertices(const DrawCall& call) const
{
    if (call.indexed || call.type != m_repeatable.type || call.base < 0)
        return 0;
    const UINT count = PrimitiveVertexCount(call.type, call.primitives);
    return count > 0 && int64_t(call.base) + count - 1 <= m_repeatable.lastVertex ? count : 0;
}

// The shortest path: when a draw follows directly upon the one recorded, with no device call
// between and no image changed, one glDrawArrays is all it takes. Draws with shaders are left to
// RepeatWithShaders.
bool Rasteriser::Repeat(const DrawCall& call)
{
    if (m_repeatable.sequence == 0 || m_repeatable.vertex || call.sequence != m_repeatable.sequence + 1 ||
        ImageStorage::LatestVersion() != m_repeatable.latestVersion)
        return false;
    const UINT count = RepeatableVertices(call);
    // Taking up another thread's context forgets what to repeat.
    if (count == 0 || !MakeCurrentInScene() || m_repeatable.sequence == 0)
        return false;
    // The targets were marked drawn by the last draw, and nothing has looked at their pixels since.
    glDrawArrays(Primitive(call.type), call.base, static_cast<GLsizei>(count));
    m_repeatable.sequence = call.sequence;
    return true;
}

// Repeats a draw when calls came between but none of them set a state, such as a clear or the end
// of a frame. Textures and targets are taken up again, because their pixels or clears may have
// changed; the vertex arrays, program and states stay. Returning false at any point is allowed, as
// Draw then does the whole work.
bool Rasteriser::RepeatAfterFrameCalls(const DrawCall& call)
{
    if (call.stateCalls != m_repeatable.stateCalls || !m_statesApplied || m_repeatable.vertex)
        return false;
    const UINT count = RepeatableVertices(call);
    if (count == 0)
        return false;
    const testing::d3d9::DeviceState& state = m_device.StateView();
    Surface9* colour = SurfaceBehind(state.renderTargets[0]);
    // The state count is compared a second time because MakeCurrentInScene may have forgotten the
    // recorded draw.
    if (!colour || colour->Storage().Empty() || !MakeCurrentInScene() || call.stateCalls != m_repeatable.stateCalls)
        return false;
    Surface9* depth = SurfaceBehind(state.depthStencil);
    if (depth && depth->Storage().Empty())
        depth = nullptr;
    // Textures first, as in a whole draw: an upload may use the framebuffer.
    std::array<GlImage*, 8> images{};
    // The recorded draw used this many stages, so no others are looked at.
    for (UINT stage = 0; stage < m_repeatable.stages; ++stage)
        if (auto* texture = TextureOf(state.textures[stage]))
            images[stage] = TextureImage(*texture);
    TargetImage depthTarget;
    const TargetImage colourTarget = BindTargets(colour, depth, depthTarget);
    // The units must still hold the same images by the same names, and the states the last draw gave GL must
    // still be there (a clear of rectangles changes the scissor rectangle): else the whole draw is made, and it
    // finds what was done here done.
    if (images != m_repeatable.images || !m_statesApplied)
        return false;
    // Taking up the targets can bind textures for an upload, so each unit is checked to hold still
    // the name and target the draw needs.
    for (UINT stage = 0; stage < m_repeatable.stages; ++stage) {
        const GlImage* image = images[stage];
        if (image && (m_units[stage].texture != image->name || m_units[stage].textureTarget != image->target))
            return false;
    }
    RestoreClearedMasks();
    glDrawArrays(Primitive(call.type), call.base, static_cast<GLsizei>(count));
    MarkDrawn(*colour, colourTarget);
    MarkMoreDrawn();
    if (depth && (state.renderStates[D3DRS_ZENABLE] || state.renderStates[D3DRS_STENCILENABLE]))
        MarkDrawn(*depth, depthTarget);
    m_repeatable.sequence = call.sequence;
    // Read after the draw, so that the next call compares with the state this one leaves behind.
    m_repeatable.latestVersion = ImageStorage::LatestVersion();
    return true;
}

// Repeats a draw made with both shaders when nothing but shaders and constants were set since. The
// counters prove it: with the last draw at 100 and this one at 104 there were three calls between,
// and the shader count must have grown by three. Buffers, textures, targets and states are then as
// they were, and the program and its registers are what is given anew.
bool Rasteriser::RepeatWithShaders(const DrawCall& call)
{
    // Every call since the last draw set a shader or constants, and no image's bytes changed.
    if (m_repeatable.sequence == 0 || !m_repeatable.vertex || call.sequence <= m_repeatable.sequence ||
        call.sequence - m_repeatable.sequence - 1 != call.shaderCalls - m_repeatable.shaderCalls ||
        ImageStorage::LatestVersion() != m_repeatable.latestVersion)
        return false;
    const testing::d3d9::DeviceState& state = m_device.StateView();
    auto* vertexShader = BoundShader<VertexShader9>(m_device, false);
    auto* pixelShader = BoundShader<PixelShader9>(m_device, true);
    if (!vertexShader || !pixelShader)
        return false;
    // The draw path reads of a pair only its inputs, samplers, point size and colour outputs: their number.
    if (vertexShader->Surroundings() != m_repeatable.vertexSurroundings ||
        pixelShader->Surroundings() != m_repeatable.pixelSurroundings)
        return false;
    const ShaderTranslation* vertex = vertexShader->Translation().get();
    const ShaderTranslation* pixel = pixelShader->Translation().get();
    // An indexed draw's index values must name vertices every stream holds; the index buffer is the last draw's
    // (setting another is not a shader call).
    IndexBuffer9* indices = nullptr;
    uint32_t low = 0, high = 0;
    UINT count = 0;
    if (call.indexed) {
        indices = Behind<IndexBuffer9>(state.indices);
        // The start and count may differ from the last draw's, so the range is worked out again
        // and compared, base included, with the highest vertex the streams hold.
        if (!indices || call.type != m_repeatable.type || !IndexRange(call, *indices, low, high) ||
            int64_t(call.base) + low < 0 || int64_t(call.base) + high > m_repeatable.lastVertex)
            return false;
        count = PrimitiveVertexCount(call.type, call.primitives);
    } else {
        count = RepeatableVertices(call);
    }
    // Taking up another thread's context forgets what to repeat.
    if (count == 0 || !MakeCurrentInScene() || m_repeatable.sequence == 0)
        return false;
    // May be a different program from the last draw's, as the pair may have changed.
    LinkedProgram* linked = ProgramFor(vertex, pixel, pixelShader);
    if (!linked)
        return false;
    __builtin_prefetch(reinterpret_cast<const char*>(linked) + 64); // read by ProgramUniforms after GL's call
    if (linked->program != m_program) {
        glUseProgram(linked->program);
        m_program = linked->program;
    }
    ProgramUniforms(*linked, false);
    // The targets were marked drawn by the last draw, and nothing has looked at their pixels since.
    if (indices) {
        // The last draw may have been drawn without indices: the buffer is bound (and brought up to date) here.
        const size_t size = indices->IndexSize();
        BufferObject(*indices, GL_ELEMENT_ARRAY_BUFFER);
        glDrawRangeElementsBaseVertex(Primitive(call.type), low, high, static_cast<GLsizei>(count),
                                      size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                      reinterpret_cast<const void*>(static_cast<uintptr_t>(call.startIndex) * size),
                                      call.base);
    } else {
        glDrawArrays(Primitive(call.type), call.base, static_cast<GLsizei>(count));
    }
    m_repeatable.sequence = call.sequence;
    m_repeatable.shaderCalls = call.shaderCalls;
    // The pair is recorded afresh so that the next call is judged against the shaders GL now has.
    // lastVertex stays, as the streams are the same.
    m_repeatable.vertex = vertex;
    m_repeatable.pixel = pixel;
    return true;
}

// Attempts the shader repeat without taking up a context: it gives up at once when this one is not
// current and in a scene. False means nothing was drawn and the caller has to go through Draw. The
// fence is placed here because the one in Draw is not reached.
bool Rasteriser::DrawRepeatedInPlace(const DrawCall& call)
{
    if (!CurrentInScene() || !RepeatWithShaders(call))
        return false;
    FenceIfShared();
    return true;
}

// Draws one call. It tries the three ways of repeating the last draw, then does the whole work:
// vertex layout, bounds, textures, targets, transforms, states, arrays, stages, program and the
// draw itself. Textures and targets come early since they may borrow the framebuffer, and
// transforms come before states. At the end it records what a following draw may reuse.
void Rasteriser::Draw(const DrawCall& call)
{
    // A destructor places the fence, so it happens on every way out of the method, the early
    // returns included.
    struct FenceAfter
    {
        Rasteriser& rasteriser;
        ~FenceAfter() { rasteriser.FenceIfShared(); }
    } fenceAfter{*this};
    if (Repeat(call) || RepeatAfterFrameCalls(call) || RepeatWithShaders(call))
        return;
    // Forgotten before anything is changed: if this draw stops half way, the next one finds
    // nothing to repeat.
    m_repeatable = Repeatable{};
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const ShaderTranslation* vertexProgram = nullptr;
    const ShaderTranslation* pixelProgram = nullptr;
    PixelShader9* pixelShader = BoundShader<PixelShader9>(m_device, true);
    if (auto* shader = BoundShader<VertexShader9>(m_device, false))
        vertexProgram = shader->Translation().get();
    if (pixelShader)
        pixelProgram = pixelShader->Translation().get();
    Surface9* colour = SurfaceBehind(state.renderTargets[0]);
    if (!colour || colour->Storage().Empty() || !MakeCurrentInScene())
        return;
    Surface9* depth = SurfaceBehind(state.depthStencil);
    if (depth && depth->Storage().Empty())
        depth = nullptr;

    // The vertex layout.
    std::vector<Attribute>& attributes = m_attributes;
    if (auto* declaration = Behind<VertexDeclaration9>(state.declaration)) {
        attributes.clear();
        // The list now comes from a declaration. Forgetting the FVF makes the next FVF draw build
        // its list again and not take this one for its own.
        m_attributesFvf = 0;
        for (const D3DVERTEXELEMENT9& element : declaration->Elements()) {
            // Stream 0xFF is the marker that ends a declaration.
            if (element.Stream == 0xFF)
                break;
            attributes.push_back(
                Attribute{element.Usage, element.UsageIndex, element.Type, element.Stream, element.Offset});
        }
    } else if (state.fvf) {
        if (m_attributesFvf != state.fvf) {
            attributes.clear();
            FvfAttributes(state.fvf, attributes);
            m_attributesFvf = state.fvf;
        }
    } else {
        return;
    }

    // The vertices the draw reads, checked against every stream it reads.
    IndexBuffer9* indices = call.indexed ? Behind<IndexBuffer9>(state.indices) : nullptr;
    if (call.indexed && !indices)
        return;
    const UINT count = PrimitiveVertexCount(call.type, call.primitives);
    int64_t first = call.base, last = int64_t(call.base) + count - 1;
    uint32_t lowIndex = 0, highIndex = 0; // the range of the index values, which GL then need not look for
    if (call.indexed) {
        if (!IndexRange(call, *indices, lowIndex, highIndex))
            return;
        // With a base of 100 and indices from 4 to 7 the draw reads vertices 104 to 107.
        first = int64_t(call.base) + lowIndex;
        last = int64_t(call.base) + highIndex;
    }
    if (first < 0 || count == 0)
        return;
    // What the draw needs of one vertex stream. bytes already includes the stream's offset, while
    // offset is kept for GL, which counts from the start of the buffer. name is zero until the
    // buffer has its GL copy.
    struct Stream
    {
        const BYTE* bytes;
        UINT stride;
        VertexBuffer9* buffer;
        UINT offset;
        GLuint name;
    };
    std::array<Stream, 16> streams{};
    int64_t lastHeld = INT64_MAX; // the highest vertex every stream holds
    for (const Attribute& attribute : attributes) {
        if (attribute.stream >= 16)
            return;
        const testing::d3d9::StreamSource& source = state.streams[attribute.stream];
        VertexBuffer9* buffer = Behind<VertexBuffer9>(source.buffer);
        if (!buffer)
            return;
        UINT bytes = DeclTypeSize(attribute.type);
        // The end of the element in vertex 0; the last vertex adds its number of strides. With
        // offset 12, four bytes and a stride of 16, vertex 3 ends at 16 + 48 = 64, so a buffer of
        // 64 bytes is just enough. The sum is in 64 bits to keep large values from wrapping.
        const uint64_t vertex0End = uint64_t(source.offset) + attribute.offset + bytes;
        if (vertex0End + uint64_t(last) * source.stride > buffer->Length())
            return;
        // In the same example lastHeld is (64 - 16) / 16 = 3. A stride of zero reads the same
        // bytes for every vertex and sets no limit.
        if (source.stride > 0)
            lastHeld = std::min<int64_t>(lastHeld, int64_t((buffer->Length() - vertex0End) / source.stride));
        streams[attribute.stream] =
            Stream{buffer->Bytes().data() + source.offset, source.stride, buffer, source.offset, 0};
    }

    // What the vertices hold.
    const Attribute* position = nullptr;
    const Attribute* normal = nullptr;
    const Attribute* diffuse = nullptr;
    const Attribute* specular = nullptr;
    std::array<const Attribute*, 8> sets{};
    for (const Attribute& attribute : attributes) {
        switch (attribute.usage) {
        case D3DDECLUSAGE_POSITION:
        case D3DDECLUSAGE_POSITIONT:
            if (attribute.index == 0)
                position = &attribute;
            break;
        case D3DDECLUSAGE_NORMAL:
            if (attribute.index == 0)
                normal = &attribute;
            break;
        case D3DDECLUSAGE_COLOR:
            if (attribute.index == 0)
                diffuse = &attribute;
            else if (attribute.index == 1)
                specular = &attribute;
            break;
        case D3DDECLUSAGE_TEXCOORD:
            if (attribute.index < 8)
                sets[attribute.index] = &attribute;
            break;
        default:
            break;
        }
    }
    if (!position)
        return;
    const bool transformed = position->usage == D3DDECLUSAGE_POSITIONT;
    // Screen positions go past a vertex shader, as they go past the fixed vertex stage.
    if (transformed)
        vertexProgram = nullptr;
    LinkedProgram* linked = nullptr;
    // With one of the two shaders set, a linked program is needed as well; GL's fixed stage serves
    // for the other half.
    if (vertexProgram || pixelProgram) {
        linked = ProgramFor(vertexProgram, pixelProgram, pixelShader);
        if (!linked)
            return;
    }
    const bool lit = !transformed && !vertexProgram && state.renderStates[D3DRS_LIGHTING];
    const Attribute* weights = nullptr;
    const Attribute* matrixIndices = nullptr;
    for (const Attribute& attribute : attributes) {
        if (attribute.usage == D3DDECLUSAGE_BLENDWEIGHT && attribute.index == 0)
            weights = &attribute;
        else if (attribute.usage == D3DDECLUSAGE_BLENDINDICES && attribute.index == 0)
            matrixIndices = &attribute;
    }
    const DWORD blend = state.renderStates[D3DRS_VERTEXBLEND];
    // Indices in the vertex are used if the state asks for them; otherwise weight number i goes
    // with world matrix i.
    const bool indexedBlend = state.renderStates[D3DRS_INDEXEDVERTEXBLENDENABLE] && matrixIndices;
    // One to three weights need the weights in the vertex. The zero-weight mode makes sense with
    // indices alone: each vertex then follows the one matrix it names.
    const bool blended = !transformed && !vertexProgram && position->type == D3DDECLTYPE_FLOAT3 &&
                         ((blend >= D3DVBF_1WEIGHTS && blend <= D3DVBF_3WEIGHTS && weights) ||
                          (blend == D3DVBF_0WEIGHTS && indexedBlend));
    // Point and spot lights are lit here, by Direct3D's own formulas (the spot's inner and outer cones, the range
    // beyond which a light gives nothing), which GL's fixed lighting does not have: GL draws the colours unlit. A
    // vertex-blended draw is lit from the world positions and normals its blend gives.
    bool lightsHere = false;
    if (lit && position->type == D3DDECLTYPE_FLOAT3)
        for (const auto& [index, entry] : state.lights) {
            (void)index;
            // A single point or spot light moves the whole draw to LightVertices, directional
            // lights included, since GL's lighting is then off.
            if (entry.enabled && entry.light.Type != D3DLIGHT_DIRECTIONAL)
                lightsHere = true;
        }

    // Two triangles of the fixed pipeline with a texture and coordinates of two floats may copy the texture.
    const DWORD copySet = state.stageStates[0][D3DTSS_TEXCOORDINDEX];
    // A value of 8 or more carries a coordinate generation mode in its high bits, and such a draw
    // cannot be a plain copy.
    const Attribute* copyCoordinates = copySet < 8 ? sets[copySet] : nullptr;
    if (call.primitives == 2 && !vertexProgram && !pixelProgram && state.textures[0] && copyCoordinates &&
        copyCoordinates->type == D3DDECLTYPE_FLOAT2 &&
        (transformed ? position->type == D3DDECLTYPE_FLOAT4 : position->type == D3DDECLTYPE_FLOAT3) &&
        (!diffuse || diffuse->type == D3DDECLTYPE_D3DCOLOR)) {
        // Room for a list of two triangles; a strip or fan of two fills four and passes its count
        // along.
        std::array<QuadVertex, 6> quad{};
        auto element = [&](const Attribute& attribute, int64_t vertex) {
            return streams[attribute.stream].bytes + attribute.offset +
                   static_cast<size_t>(vertex) * streams[attribute.stream].stride;
        };
        for (UINT v = 0; v < count && v < quad.size(); ++v) {
            int64_t vertex = int64_t(call.base) + v;
            if (call.indexed) {
                const size_t size = indices->IndexSize();
                uint32_t index = 0;
                // Copies two or four bytes into a zeroed 32-bit value, which on a little-endian
                // machine widens a 16-bit index.
                std::memcpy(&index, indices->Bytes().data() + (static_cast<size_t>(call.startIndex) + v) * size, size);
                vertex = int64_t(call.base) + index;
            }
            QuadVertex& out = quad[v];
            // Set before the copy: a position of three floats leaves this 1 in place, and a
            // transformed one overwrites it.
            out.position[3] = 1.0f;
            std::memcpy(out.position, element(*position, vertex), transformed ? 16 : 12);
            out.diffuse = 0xFFFFFFFFu;
            if (diffuse)
                std::memcpy(&out.diffuse, element(*diffuse, vertex), 4);
            std::memcpy(out.uv, element(*copyCoordinates, vertex), 8);
        }
        // True means the quad has been dealt with, and nothing of the pipeline below was touched.
        // Nothing is recorded for repeating either.
        if (DrawCopy(quad, count, call.type, transformed, diffuse != nullptr, *colour, depth))
            return;
    }

    // Textures first: an upload may use the framebuffer.
    std::array<GlImage*, 8> images{};
    UINT stages = 0;
    // A pixel shader's samplers (above the eight stages too) and a vertex shader's; their units.
    std::array<GlImage*, 20> samplerImages{};
    if (pixelProgram) {
        // Every stage gives its coordinates; the shader says which textures it samples.
        stages = 8;
        for (UINT s = 0; s < 16; ++s)
            if (pixelProgram->samplers[s])
                if (auto* texture = TextureOf(state.textures[s]))
                    samplerImages[s] = TextureImage(*texture);
        for (UINT s = 0; s < 8; ++s)
            images[s] = samplerImages[s];
    } else {
        // The first stage whose colour operation is DISABLE ends the cascade, and later ones are
        // ignored even if they have textures. A stage without a texture still counts; it gets the
        // white one below.
        for (; stages < 8; ++stages) {
            if (state.stageStates[stages][D3DTSS_COLOROP] == D3DTOP_DISABLE)
                break;
            if (auto* texture = TextureOf(state.textures[stages]))
                images[stages] = TextureImage(*texture);
        }
    }
    // The vertex shader's four samplers take slots 17 to 20 of the device's textures and units 16
    // to 19 of GL, above the sixteen of the pixel shader.
    if (vertexProgram)
        for (UINT s = 0; s < 4; ++s)
            if (vertexProgram->samplers[s])
                if (auto* texture = TextureOf(state.textures[17 + s]))
                    samplerImages[16 + s] = TextureImage(*texture);
    TargetImage depthTarget;
    // More than one colour output matters only with a pixel shader, so any other draw goes to
    // target 0 alone.
    const TargetImage colourTarget =
        BindTargets(colour, depth, depthTarget, linked && pixelProgram ? pixelProgram->colourOutputs : 1);
    // Must come before ApplyStates, which sends lights and clip planes through the view matrix
    // loaded here.
    ApplyTransforms(transformed, colour->Desc().Width, colour->Desc().Height, vertexProgram != nullptr);
    // Draws lit on the processor are unlit as far as GL is concerned, or their colours would be
    // lit twice.
    ApplyStates(transformed, lit && !lightsHere, diffuse != nullptr);
    // Joins the world matrix to the view now that the lights and planes have been given. A blended
    // draw has its positions in the world already and needs no more than the view.
    if (!transformed && !blended && !vertexProgram)
        glMultMatrixf(&state.transforms[256]._11); // D3DTS_WORLD
    if (linked && state.renderStates[D3DRS_FOGENABLE]) {
        // A shader's fog is on whatever the vertex and table modes: GL is given its colour and parameters, and GL's
        // fixed fragment stage after a vertex shader fogs by the shader's fog value (linear from 1 to 0 passes it as
        // the factor; table fog takes the depth the shader gives in its place). The next draw gives GL its own.
        const auto& rs = state.renderStates;
        float fogColour[4];
        Colour(rs[D3DRS_FOGCOLOR], fogColour);
        glFogfv(GL_FOG_COLOR, fogColour);
        glFogf(GL_FOG_START, AsFloat(rs[D3DRS_FOGSTART]));
        glFogf(GL_FOG_END, AsFloat(rs[D3DRS_FOGEND]));
        glFogf(GL_FOG_DENSITY, AsFloat(rs[D3DRS_FOGDENSITY]));
        if (vertexProgram && !pixelProgram) {
            glEnable(GL_FOG);
            glFogi(GL_FOG_COORD_SRC, GL_FRAGMENT_DEPTH);
            const DWORD table = rs[D3DRS_FOGTABLEMODE];
            if (table == D3DFOG_NONE) {
                glFogi(GL_FOG_MODE, GL_LINEAR);
                // GL's linear fog is (end - c) / (end - start). With start 1 and end 0 that is c
                // itself, so a shader value of 0.25 comes through as a factor of 0.25.
                glFogf(GL_FOG_START, 1.0f);
                glFogf(GL_FOG_END, 0.0f);
            } else {
                glFogi(GL_FOG_MODE, table == D3DFOG_EXP ? GL_EXP : table == D3DFOG_EXP2 ? GL_EXP2 : GL_LINEAR);
            }
        }
        // GL's fog no longer matches the snapshot in m_applied, so the next ApplyStates has to
        // send everything.
        m_statesApplied = false;
    }

    // Vertex arrays: the buffers' GL copies, and the streaming buffer for vertices made here. `at` is a vertex's
    // bytes as the buffer keeps them, `in` where GL reads them (GL_ARRAY_BUFFER is left bound to its buffer).
    for (Stream& stream : streams)
        if (stream.buffer && !stream.name)
            stream.name = BufferObject(*stream.buffer, GL_ARRAY_BUFFER)->name;
    // The three helpers go together: at reads a vertex on the processor, where gives the offset
    // that is compared with the recorded pointer, and in gives the same offset after binding the
    // buffer. The gl pointer calls take their buffer from that binding, so in belongs directly in
    // their argument list.
    auto at = [&](const Attribute& attribute) { return streams[attribute.stream].bytes + attribute.offset; };
    auto where = [&](const Attribute& attribute) {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(streams[attribute.stream].offset) +
                                             attribute.offset);
    };
    auto in = [&](const Attribute& attribute) {
        const Stream& stream = streams[attribute.stream];
        BindBuffer(GL_ARRAY_BUFFER, stream.name);
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(stream.offset) + attribute.offset);
    };
    auto streamed = [](size_t offset) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)); };
    auto stride = [&](const Attribute& attribute) { return static_cast<GLsizei>(streams[attribute.stream].stride); };
    GlBuffer* screenKept = nullptr;
    if (vertexProgram) {
        // The shader's inputs are generic arrays at their registers' locations; location 0 is always given an
        // array (GL draws nothing without one there), the position's when no input takes it.
        ClientArray(GL_VERTEX_ARRAY, false);
        ClientArray(GL_NORMAL_ARRAY, false);
        ClientArray(GL_COLOR_ARRAY, false);
        ClientArray(GL_SECONDARY_COLOR_ARRAY, false);
        uint32_t wanted = 0;
        // Points a generic array at an element, and returns false for a type GL cannot read so
        // that the caller can give a constant. Its bit in wanted is set even when the pointer has
        // not changed, because GenericArrays needs the complete set.
        auto feed = [&](GLuint location, const Attribute& attribute) {
            GlFormat format = GlFormatOf(attribute.type);
            GLboolean normalised = format.normalised;
            switch (attribute.type) {
            case D3DDECLTYPE_SHORT2N:
                format = {2, GL_SHORT, GL_TRUE};
                break;
            case D3DDECLTYPE_SHORT4N:
                format = {4, GL_SHORT, GL_TRUE};
                break;
            case D3DDECLTYPE_USHORT2N:
                format = {2, GL_UNSIGNED_SHORT, GL_TRUE};
                break;
            case D3DDECLTYPE_USHORT4N:
                format = {4, GL_UNSIGNED_SHORT, GL_TRUE};
                break;
            default:
                break;
            }
            normalised = format.normalised;
            if (format.size == 0)
                return false;
            wanted |= 1u << location;
            // The normalised flag goes in the pointer's type's high bit, so that a change of it sets the array again.
            const ArrayPointer want{streams[attribute.stream].name, format.size,
                                    format.type | (normalised ? 0x80000000u : 0u), stride(attribute), where(attribute)};
            // The pointer call is skipped when buffer, format, stride and offset are as they were.
            if (!(m_genericPointers[location] == want)) {
                m_genericPointers[location] = want;
                BindBuffer(GL_ARRAY_BUFFER, streams[attribute.stream].name);
                glVertexAttribPointer(location, format.size, format.type, normalised, stride(attribute),
                                      where(attribute));
            }
            return true;
        };
        for (const ShaderTranslation::Input& input : vertexProgram->inputs) {
            if (input.reg >= 16)
                continue;
            // An input is matched by usage and index, so the order of elements in the declaration
            // does not matter.
            const Attribute* source = nullptr;
            for (const Attribute& attribute : attributes)
                if (attribute.usage == input.usage && attribute.index == input.index)
                    source = &attribute;
            // An input the vertices do not supply reads 0, 0, 0, 1. Register 0 is left out here,
            // as the position stands in for it below.
            if (!source || !feed(input.reg, *source))
                if (input.reg != 0)
                    glVertexAttrib4f(input.reg, 0.0f, 0.0f, 0.0f, 1.0f);
        }
        if (!(wanted & 1u))
            feed(0, *position);
        GenericArrays(wanted);
        // GL keeps the fixed position array apart from generic array 0, but the pointer is set again to be sure.
        m_pointers[0] = ArrayPointer{};
        // Drawing with generic arrays may change GL's current normal and colours, so the next draw
        // without a shader sets them afresh.
        m_normalZero = m_colourWhite = m_secondaryZero = false;
        if (m_programPointSize != vertexProgram->writesPointSize) {
            if (vertexProgram->writesPointSize)
                glEnable(GL_PROGRAM_POINT_SIZE);
            else
                glDisable(GL_PROGRAM_POINT_SIZE);
            m_programPointSize = vertexProgram->writesPointSize;
        }
    } else {
        // The generic arrays of an earlier shader draw are turned off before the fixed ones are
        // used.
        if (m_genericArrays)
            GenericArrays(0);
        ClientArray(GL_VERTEX_ARRAY, true);
        size_t blendedNormalsAt = 0;
        // A blended draw lit here: its world positions and normals, as the blend made them, for the lighting.
        std::vector<float> blendedWorld;
        const Stream& positionSource = streams[position->stream];
        // The positions of a static buffer are worth keeping, while a dynamic one changes too
        // often and goes through the streaming buffer. The lookup finds the GL copy that
        // BufferObject made a little above.
        if (transformed && positionSource.stride > 0 && !positionSource.buffer->Dynamic()) {
            auto kept = m_buffers.find(positionSource.buffer);
            if (kept != m_buffers.end())
                screenKept = kept->second.get();
        }
        if (screenKept) {
            // A static buffer's screen positions are made once for all its vertices, and kept while its bytes are.
            const size_t begin = static_cast<size_t>(positionSource.offset) + position->offset;
            const UINT vertexStride = positionSource.stride;
            // The kept copy stands as long as the bytes, the place of the position in the vertex
            // and the stride are the same; a change in any of them makes it anew.
            if (!screenKept->positions || screenKept->positionsGeneration != screenKept->generation ||
                screenKept->positionsAt != begin || screenKept->positionsStride != vertexStride) {
                const size_t length = positionSource.buffer->Length();
                // As many vertices as have a whole position in the buffer: 256 bytes with a stride
                // of 32 from offset 0 give (256 - 16) / 32 + 1 = 8. The last need not have a full
                // stride behind it.
                const size_t vertices = (length - begin - 4 * sizeof(float)) / vertexStride + 1;
                m_scratch.resize(vertices * 4);
                const BYTE* screen = positionSource.buffer->Bytes().data() + begin;
                for (size_t v = 0; v < vertices; ++v) {
                    float xyzw[4];
                    std::memcpy(xyzw, screen + v * vertexStride, sizeof(xyzw));
                    // The fourth float is 1/w. An x of 100 with 0.5 there gives w = 2 and x = 200,
                    // which GL's division turns back into 100, while textures are interpolated
                    // with the true w. Zero counts as w = 1.
                    float w = xyzw[3] != 0.0f ? 1.0f / xyzw[3] : 1.0f;
                    float* out = &m_scratch[v * 4];
                    out[0] = xyzw[0] * w;
                    out[1] = xyzw[1] * w;
                    out[2] = xyzw[2] * w;
                    out[3] = w;
                }
                if (!screenKept->positions)
                    glGenBuffers(1, &screenKept->positions);
                BindBuffer(GL_ARRAY_BUFFER, screenKept->positions);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices * 4 * sizeof(float)), m_scratch.data(),
                             GL_STATIC_DRAW);
                screenKept->positionsGeneration = screenKept->generation;
                screenKept->positionsAt = begin;
                screenKept->positionsStride = vertexStride;
            } else {
                BindBuffer(GL_ARRAY_BUFFER, screenKept->positions);
            }
            // The array starts at vertex 0 of the buffer, so the draw's own base and indices apply
            // to it unchanged.
            if (PointerChanges(0, ArrayPointer{screenKept->positions, 4, GL_FLOAT, 0, nullptr}))
                glVertexPointer(4, GL_FLOAT, 0, nullptr);
        } else if (transformed) {
            // x, y, z of the screen and 1/w: GL takes them as a position of w = 1/rhw.
            m_scratch.resize(static_cast<size_t>(last + 1) * 4);
            const BYTE* screen = at(*position);
            // Vertices are written at their own numbers in the scratch, and only those the draw
            // reads are made and sent.
            for (int64_t v = first; v <= last; ++v) {
                float xyzw[4];
                std::memcpy(xyzw, screen + static_cast<size_t>(v) * streams[position->stream].stride, sizeof(xyzw));
                float w = xyzw[3] != 0.0f ? 1.0f / xyzw[3] : 1.0f;
                float* out = &m_scratch[static_cast<size_t>(v) * 4];
                out[0] = xyzw[0] * w;
                out[1] = xyzw[1] * w;
                out[2] = xyzw[2] * w;
                out[3] = w;
            }
            // lead is the space that the vertices before first would take. StreamVertices gets it
            // so that the offset it returns is where vertex 0 would be: with first = 100 the data
            // lies 1600 bytes past that offset, and the draw keeps its vertex numbers.
            const size_t lead = static_cast<size_t>(first) * 4 * sizeof(float);
            // The place in the streaming buffer is new for each draw, so the recorded pointer is
            // cleared and whatever draws next sets its own.
            m_pointers[0] = ArrayPointer{};
            glVertexPointer(4, GL_FLOAT, 0,
                            streamed(StreamVertices(m_scratch.data() + static_cast<size_t>(first) * 4,
                                                    static_cast<size_t>(last - first + 1) * 4 * sizeof(float), lead)));
        } else if (blended) {
            // Vertex blending: each vertex's position and normal through its world matrices, mixed by its weights
            // (the last weight is one minus the others); GL then has only the view.
            const UINT blendWeights = blend == D3DVBF_0WEIGHTS ? 0 : blend;
            const bool normals = normal && normal->type == D3DDECLTYPE_FLOAT3;
            // Filled with zeros because each matrix adds its share to the sums. Positions come
            // first for every vertex, then the normals.
            m_scratch.assign(static_cast<size_t>(last + 1) * (normals ? 6 : 3), 0.0f);
            float* positions = m_scratch.data();
            float* blendedNormals = normals ? m_scratch.data() + static_cast<size_t>(last + 1) * 3 : nullptr;
            const UINT weightCount = weights ? static_cast<UINT>(GlFormatOf(weights->type).size) : 0;
            for (int64_t v = first; v <= last; ++v) {
                float p[3], n[3] = {0, 0, 0}, w[4] = {0, 0, 0, 0};
                std::memcpy(p, at(*position) + static_cast<size_t>(v) * streams[position->stream].stride, sizeof(p));
                if (normals)
                    std::memcpy(n, at(*normal) + static_cast<size_t>(v) * streams[normal->stream].stride, sizeof(n));
                if (weights && weightCount <= 4)
                    std::memcpy(w, at(*weights) + static_cast<size_t>(v) * streams[weights->stream].stride,
                                weightCount * sizeof(float));
                // Without indices in the vertex the matrices are taken in order. In a D3DCOLOR the
                // bytes lie as blue, green, red, alpha, so the first and third are swapped to
                // bring red to the front.
                BYTE index[4] = {0, 1, 2, 3};
                if (indexedBlend) {
                    std::memcpy(index,
                                at(*matrixIndices) + static_cast<size_t>(v) * streams[matrixIndices->stream].stride, 4);
                    if (matrixIndices->type == D3DDECLTYPE_D3DCOLOR)
                        std::swap(index[0], index[2]);
                }
                float rest = 1.0f;
                float* outP = positions + static_cast<size_t>(v) * 3;
                float* outN = normals ? blendedNormals + static_cast<size_t>(v) * 3 : nullptr;
                // One matrix more than there are weights. Weights of 0.5 and 0.3 leave 0.2 for the
                // third; with none, the single matrix gets the whole 1.
                for (UINT i = 0; i <= blendWeights; ++i) {
                    const float weight = i < blendWeights ? w[i] : rest;
                    rest -= weight;
                    const D3DMATRIX& m = state.transforms[256 + index[i]];
                    // Positions take the matrix's translation and normals do not.
                    for (int c = 0; c < 3; ++c) {
                        outP[c] += weight * (p[0] * m.m[0][c] + p[1] * m.m[1][c] + p[2] * m.m[2][c] + m.m[3][c]);
                        if (outN)
                            outN[c] += weight * (n[0] * m.m[0][c] + n[1] * m.m[1][c] + n[2] * m.m[2][c]);
                    }
                }
            }
            // One copy of both (a second could find the streaming buffer full and give it a new store the first
            // is not in): the positions from the first vertex read, then the normals, which follow all positions.
            const size_t lead = static_cast<size_t>(first) * 3 * sizeof(float);
            const size_t end = static_cast<size_t>(last + 1) * 3 * (normals ? 2 : 1) * sizeof(float);
            // With vertices 2 to 5 the positions of 0 to 5 span 72 bytes and the normals another
            // 72. The copy begins at byte 24 and ends at 144, and the normals start 72 bytes past
            // base.
            const size_t base = StreamVertices(positions + static_cast<size_t>(first) * 3, end - lead, lead);
            blendedNormalsAt = base + static_cast<size_t>(last + 1) * 3 * sizeof(float);
            // LightVertices writes its results over m_scratch, so the blended positions and
            // normals are copied out first.
            if (lightsHere)
                blendedWorld = m_scratch;
            m_pointers[0] = ArrayPointer{};
            glVertexPointer(3, GL_FLOAT, 0, streamed(base));
        } else {
            GlFormat format = GlFormatOf(position->type);
            if (format.size == 0 || format.size == GL_BGRA)
                return;
            // glVertexPointer takes no fewer than two components.
            const int size = format.size < 2 ? 2 : format.size;
            if (PointerChanges(0, ArrayPointer{streams[position->stream].name, size, format.type, stride(*position),
                                               where(*position)}))
                glVertexPointer(size, format.type, stride(*position), in(*position));
        }
        if (blended && normal && normal->type == D3DDECLTYPE_FLOAT3) {
            ClientArray(GL_NORMAL_ARRAY, true);
            // The normals lie in the streaming buffer, and it has to be bound when the pointer is
            // given.
            BindBuffer(GL_ARRAY_BUFFER, m_streamBuffer);
            m_pointers[10] = ArrayPointer{};
            glNormalPointer(GL_FLOAT, 0, streamed(blendedNormalsAt));
        } else if (normal && normal->type == D3DDECLTYPE_FLOAT3) {
            ClientArray(GL_NORMAL_ARRAY, true);
            if (PointerChanges(
                    10, ArrayPointer{streams[normal->stream].name, 3, GL_FLOAT, stride(*normal), where(*normal)}))
                glNormalPointer(GL_FLOAT, stride(*normal), in(*normal));
        } else {
            ClientArray(GL_NORMAL_ARRAY, false);
            // A zero normal makes every light's diffuse term zero, so a lit draw without normals
            // shows emissive and ambient light.
            if (!m_normalZero)
                glNormal3f(0.0f, 0.0f, 0.0f);
        }
        // An array draw may leave the current value as its last vertex's.
        m_normalZero = !(normal && normal->type == D3DDECLTYPE_FLOAT3);
        GlFormat diffuseFormat = diffuse ? GlFormatOf(diffuse->type) : GlFormat{0, 0, GL_FALSE};
        if (lightsHere) {
            // Each vertex's lit colour (four floats) and specular colour (three), from the first vertex read.
            const size_t lead = static_cast<size_t>(first) * 7 * sizeof(float);
            // A blended draw's vertices are already in the world: lit under the view alone.
            const bool inWorld = blended;
            const bool blendedNormals = blended && normal && normal->type == D3DDECLTYPE_FLOAT3;
            LightVertices(first, last, inWorld, [&](int64_t v) {
                VertexInputs inputs{};
                if (inWorld) {
                    std::memcpy(inputs.position, blendedWorld.data() + static_cast<size_t>(v) * 3, 12);
                    // The copy holds all positions, then all normals, so the normal of vertex v is
                    // entry last + 1 + v.
                    if (blendedNormals)
                        std::memcpy(inputs.normal,
                                    blendedWorld.data() + static_cast<size_t>(last + 1 + v) * 3, 12);
                } else {
                    std::memcpy(inputs.position,
                                at(*position) + static_cast<size_t>(v) * streams[position->stream].stride, 12);
                    if (normal && normal->type == D3DDECLTYPE_FLOAT3)
                        std::memcpy(inputs.normal,
                                    at(*normal) + static_cast<size_t>(v) * streams[normal->stream].stride, 12);
                }
                if (diffuse && diffuse->type == D3DDECLTYPE_D3DCOLOR) {
                    std::memcpy(&inputs.diffuse,
                                at(*diffuse) + static_cast<size_t>(v) * streams[diffuse->stream].stride, 4);
                    inputs.hasDiffuse = true;
                }
                if (specular && specular->type == D3DDECLTYPE_D3DCOLOR) {
                    std::memcpy(&inputs.specular,
                                at(*specular) + static_cast<size_t>(v) * streams[specular->stream].stride, 4);
                    inputs.hasSpecular = true;
                }
                return inputs;
            });
            // Seven floats are 28 bytes a vertex, and both colour arrays read the same block: the
            // lit colour at 0 and the specular at 16. As with the streamed positions, base is
            // where vertex 0 would be.
            const size_t base = StreamVertices(m_scratch.data() + static_cast<size_t>(first) * 7,
                                               static_cast<size_t>(last - first + 1) * 7 * sizeof(float), lead);
            ClientArray(GL_COLOR_ARRAY, true);
            m_pointers[1] = ArrayPointer{};
            glColorPointer(4, GL_FLOAT, 7 * sizeof(float), streamed(base));
            ClientArray(GL_SECONDARY_COLOR_ARRAY, true);
            glSecondaryColorPointer(3, GL_FLOAT, 7 * sizeof(float), streamed(base + 4 * sizeof(float)));
            // Arrays supply both colours in this draw, so the current values cannot be counted on
            // after it.
            m_colourWhite = m_secondaryZero = false;
        } else if (diffuseFormat.size >= 3) {
            ClientArray(GL_COLOR_ARRAY, true);
            if (PointerChanges(1, ArrayPointer{streams[diffuse->stream].name, diffuseFormat.size, diffuseFormat.type,
                                               stride(*diffuse), where(*diffuse)}))
                glColorPointer(diffuseFormat.size, diffuseFormat.type, stride(*diffuse), in(*diffuse));
            m_colourWhite = false;
        } else {
            ClientArray(GL_COLOR_ARRAY, false);
            // With no readable vertex colour the diffuse is opaque white, as in Direct3D. The flag
            // saves the call while GL still has that value.
            if (!m_colourWhite)
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            m_colourWhite = true;
        }
        GlFormat specularFormat = specular ? GlFormatOf(specular->type) : GlFormat{0, 0, GL_FALSE};
        // The lighting has already given the secondary colour array, so there is nothing to add
        // here.
        if (lightsHere) {
        } else if (specularFormat.size >= 3) {
            ClientArray(GL_SECONDARY_COLOR_ARRAY, true);
            // GL's secondary colour has three components or is GL_BGRA, so a format of four drops
            // its last.
            glSecondaryColorPointer(specularFormat.size == 4 ? 3 : specularFormat.size, specularFormat.type,
                                    stride(*specular), in(*specular));
            m_secondaryZero = false;
        } else {
            ClientArray(GL_SECONDARY_COLOR_ARRAY, false);
            if (!m_secondaryZero)
                glSecondaryColor3f(0.0f, 0.0f, 0.0f);
            m_secondaryZero = true;
        }
    }

    // Texture stages.
    const auto& rs = state.renderStates;
    float factor[4];
    Colour(rs[D3DRS_TEXTUREFACTOR], factor);
    // Between draws the active and the client's active texture units are the first; a unit's coordinate array
    // stays on while draws read one there.
    UINT activeUnit = 0;
    // Acts on the client's active unit, so that has to be the unit passed in.
    auto coordinateArray = [](UnitState& unit, bool on) {
        if (unit.coordinates == on)
            return;
        if (on)
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        else
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        unit.coordinates = on;
    };
    for (UINT stage = 0; stage < 8; ++stage) {
        UnitState& unit = m_units[stage];
        // A unit beyond the stages in use is visited just to turn off what an earlier draw left
        // on.
        if (stage >= stages && !unit.target && !unit.generating && !unit.coordinates)
            continue;
        // Between two shaders a unit matters only for a texture the pixel shader samples there.
        if (vertexProgram && pixelProgram && !pixelProgram->samplers[stage])
            continue;
        if (stage != activeUnit) {
            glActiveTexture(GL_TEXTURE0 + stage);
            glClientActiveTexture(GL_TEXTURE0 + stage);
            activeUnit = stage;
        }
        // Generation is switched off first and on again below when the stage wants it, so R does
        // not stay on when the mode changes to one that makes S and T alone.
        if (unit.generating) {
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            glDisable(GL_TEXTURE_GEN_R);
            unit.generating = false;
        }
        if (stage >= stages) {
            coordinateArray(unit, false);
            if (unit.target)
                glDisable(unit.target);
            unit.target = 0;
            continue;
        }
        const auto& ts = state.stageStates[stage];
        // A texture unit holds one binding for each target, and the record follows the last one
        // made here. The bind is skipped when target and name are both the same.
        auto bindTexture = [&unit](GLenum target, GLuint name) {
            if (unit.textureTarget == target && unit.texture == name)
                return;
            glBindTexture(target, name);
            unit.textureTarget = target;
            unit.texture = name;
        };
        GLenum target = GL_TEXTURE_2D;
        if (GlImage* image = images[stage]) {
            target = image->target;
            bindTexture(target, image->name);
            ApplySampling(*image, state.samplerStates[stage]);
        } else {
            // No texture: a stage samples opaque white.
            if (!m_white) {
                // One white pixel, made the first time it is needed and kept for good. White
                // leaves a modulated colour unchanged.
                const uint32_t white = 0xFFFFFFFFu;
                glGenTextures(1, &m_white);
                bindTexture(GL_TEXTURE_2D, m_white);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            }
            bindTexture(GL_TEXTURE_2D, m_white);
        }
        // With two targets enabled on a unit, fixed function picks by its own order of precedence,
        // so the old one is turned off when the kind of texture changes.
        if (unit.target != target) {
            if (unit.target)
                glDisable(unit.target);
            glEnable(target);
            unit.target = target;
        }
        // The texture factor is part of the comparison because it is each unit's environment
        // colour: a new factor alone has to reach GL too.
        const std::array<DWORD, 9> combine = {ts[D3DTSS_COLOROP],   ts[D3DTSS_COLORARG0], ts[D3DTSS_COLORARG1],
                                              ts[D3DTSS_COLORARG2], ts[D3DTSS_ALPHAOP],   ts[D3DTSS_ALPHAARG0],
                                              ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2], rs[D3DRS_TEXTUREFACTOR]};
        if (!unit.combined || unit.combine != combine) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
            Combine(false, ts[D3DTSS_COLOROP], ArgumentOf(ts[D3DTSS_COLORARG0], false),
                    ArgumentOf(ts[D3DTSS_COLORARG1], false), ArgumentOf(ts[D3DTSS_COLORARG2], false));
            Combine(true, ts[D3DTSS_ALPHAOP], ArgumentOf(ts[D3DTSS_ALPHAARG0], true),
                    ArgumentOf(ts[D3DTSS_ALPHAARG1], true), ArgumentOf(ts[D3DTSS_ALPHAARG2], true));
            unit.combined = true;
            unit.combine = combine;
        }
        const bool sprite = rs[D3DRS_POINTSPRITEENABLE] != FALSE;
        if (unit.sprite != sprite) {
            glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, sprite ? GL_TRUE : GL_FALSE);
            unit.sprite = sprite;
        }
        // A vertex shader gives the coordinates itself.
        if (vertexProgram) {
            coordinateArray(unit, false);
            continue;
        }
        // Coordinates: a set of the vertex, or made from the view-space position or normal.
        const DWORD index = ts[D3DTSS_TEXCOORDINDEX];
        // The high half of the state says how coordinates are made, the low half which set of the
        // vertex to take.
        const DWORD generate = index & 0xFFFF0000u;
        UINT inputs = 2;
        if (generate == D3DTSS_TCI_PASSTHRU) {
            const Attribute* set = (index & 0xFFFF) < 8 ? sets[index & 0xFFFF] : nullptr;
            GlFormat format = set ? GlFormatOf(set->type) : GlFormat{0, 0, GL_FALSE};
            if (format.size > 0 && format.size != GL_BGRA) {
                coordinateArray(unit, true);
                if (PointerChanges(2 + stage, ArrayPointer{streams[set->stream].name, format.size, format.type,
                                                           stride(*set), where(*set)}))
                    glTexCoordPointer(format.size, format.type, stride(*set), in(*set));
                inputs = static_cast<UINT>(format.size);
            } else {
                coordinateArray(unit, false);
                // No usable set: every vertex gets 0, 0, 0, 1, the q of 1 keeping the division
                // harmless.
                glMultiTexCoord4f(GL_TEXTURE0 + stage, 0.0f, 0.0f, 0.0f, 1.0f);
            }
        } else {
            coordinateArray(unit, false);
            // Generated coordinates have three components, which decides below how the texture
            // matrix is read.
            inputs = 3;
            GLint mode = GL_EYE_LINEAR;
            if (generate == D3DTSS_TCI_CAMERASPACENORMAL)
                mode = GL_NORMAL_MAP;
            else if (generate == D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR)
                mode = GL_REFLECTION_MAP;
            else if (generate == D3DTSS_TCI_SPHEREMAP)
                mode = GL_SPHERE_MAP;
            if (mode == GL_EYE_LINEAR) {
                // Planes given under an identity modelview: the coordinates are the view-space position.
                glMatrixMode(GL_MODELVIEW);
                // GL multiplies an eye plane by the inverse of the modelview at the time of the
                // call. Under the identity the planes stay as written, and S, T and R are the
                // view-space x, y and z. The push and pop bring back the matrix the draw needs.
                glPushMatrix();
                glLoadIdentity();
                const float planes[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
                glTexGenfv(GL_S, GL_EYE_PLANE, planes[0]);
                glTexGenfv(GL_T, GL_EYE_PLANE, planes[1]);
                glTexGenfv(GL_R, GL_EYE_PLANE, planes[2]);
                glPopMatrix();
            }
            glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
            glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
            glEnable(GL_TEXTURE_GEN_S);
            glEnable(GL_TEXTURE_GEN_T);
            unit.generating = true;
            // A sphere map yields S and T alone; GL has no such mode for R.
            if (mode != GL_SPHERE_MAP) {
                glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, mode);
                glEnable(GL_TEXTURE_GEN_R);
            }
            glMultiTexCoord4f(GL_TEXTURE0 + stage, 0.0f, 0.0f, 0.0f, 1.0f);
        }
        // The texture transform: D3D's row vector (u, v, 1) for two coordinates, (u, v, w, 1) otherwise.
        const DWORD flags = ts[D3DTSS_TEXTURETRANSFORMFLAGS];
        if ((flags & 0xFF) == D3DTTFF_DISABLE) {
            // The flag avoids loading the identity again at each draw; the other branch clears it
            // when it loads a matrix.
            if (!unit.identity) {
                glMatrixMode(GL_TEXTURE);
                glLoadIdentity();
                glMatrixMode(GL_MODELVIEW);
                unit.identity = true;
            }
        } else {
            glMatrixMode(GL_TEXTURE);
            unit.identity = false;
            const D3DMATRIX& m = state.transforms[D3DTS_TEXTURE0 + stage];
            float t[4][4] = {}; // [output][input]
            for (int out = 0; out < 4; ++out) {
                // With two coordinates D3D multiplies (u, v, 1), so its third row holds the
                // translation. GL supplies (u, v, 0, 1), and the row therefore goes to the column
                // that multiplies q: a 0.25 in the first place of that row shifts u by 0.25.
                if (inputs <= 2) {
                    t[out][0] = m.m[0][out];
                    t[out][1] = m.m[1][out];
                    t[out][3] = m.m[2][out];
                } else {
                    for (int in = 0; in < 4; ++in)
                        t[out][in] = m.m[in][out];
                }
            }
            const UINT outputs = flags & 0xFF;
            // Projection divides by the last output there is, and GL divides by q, so that row is
            // copied to q: with three outputs and the projected flag, q is the third. Without
            // projection q is fixed at 1 and the division does nothing.
            if ((flags & D3DTTFF_PROJECTED) && outputs >= 2 && outputs <= 4) {
                for (int in = 0; in < 4; ++in)
                    t[3][in] = t[outputs - 1][in];
            } else {
                t[3][0] = t[3][1] = t[3][2] = 0.0f;
                t[3][3] = 1.0f;
            }
            float columns[16];
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    columns[c * 4 + r] = t[r][c];
            glLoadMatrixf(columns);
            glMatrixMode(GL_MODELVIEW);
        }
    }
    if (linked) {
        // Each sampler's unit holds its texture on the target the shader declares, or nothing there (which samples
        // as (0, 0, 0, 1)); the stages above bound the first eight on their own targets.
        auto declared = [](BYTE kind) {
            return kind == 3 ? GL_TEXTURE_CUBE_MAP : kind == 4 ? GL_TEXTURE_3D : GL_TEXTURE_2D;
        };
        // Units 0 to 15 are the pixel shader's samplers and 16 to 19 the vertex shader's, numbered
        // as samplerImages was filled.
        for (UINT unitIndex = 0; unitIndex < 20; ++unitIndex) {
            const ShaderTranslation* program = unitIndex < 16 ? pixelProgram : vertexProgram;
            const UINT sampler = unitIndex < 16 ? unitIndex : unitIndex - 16;
            if (!program || sampler >= 16 || !program->samplers[sampler])
                continue;
            const GLenum target = declared(program->samplers[sampler]);
            GlImage* image = samplerImages[unitIndex];
            // An image of another kind than the shader declares is treated as none, as a GL
            // sampler reads the target of its own type.
            const bool fits = image && image->target == target;
            if (unitIndex < 8 && fits)
                continue; // bound by the stage loop, with its sampler's states
            if (unitIndex != activeUnit) {
                glActiveTexture(GL_TEXTURE0 + unitIndex);
                glClientActiveTexture(GL_TEXTURE0 + unitIndex);
                activeUnit = unitIndex;
            }
            glBindTexture(target, fits ? image->name : 0);
            // The units' records cover the first eight, and they have to follow this bind or the
            // next draw would skip one it needs.
            if (unitIndex < 8) {
                m_units[unitIndex].textureTarget = target;
                m_units[unitIndex].texture = fits ? image->name : 0;
            }
            if (fits)
                ApplySampling(*image, state.samplerStates[unitIndex < 16 ? unitIndex : 17 + sampler]);
        }
    }
    // The next draw starts from the assumption that unit 0 is active, and so do uploads made in
    // between.
    if (activeUnit != 0) {
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);
    }

    // One plain stage is drawn by a fragment program of its own, which does less than the fixed-function one
    // (GL's fixed-function vertex stage still feeds it).
    bool plain = stages == 1 && !lit && !rs[D3DRS_SPECULARENABLE] && (!images[0] || images[0]->target == GL_TEXTURE_2D);
    if (plain) {
        const auto& ts = state.stageStates[0];
        const DWORD index = ts[D3DTSS_TEXCOORDINDEX];
        const Attribute* set = (index & 0xFFFF) < 8 ? sets[index & 0xFFFF] : nullptr;
        // Coordinates of fewer than four components (or none) have a q of one, and no texture transform changes it.
        const bool unitQ = (index & 0xFFFF0000u) == D3DTSS_TCI_PASSTHRU &&
                           (ts[D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF) == D3DTTFF_DISABLE &&
                           (!set || GlFormatOf(set->type).size != 4);
        // A fragment program replaces GL's fixed fog along with the combiners, so a fogged draw
        // cannot take the small one.
        plain = unitQ && FogOf(transformed).mode == 0;
    }
    // Stages that read the highlight colour, the temporary register or a stage's constant are drawn by a program of
    // the whole cascade; after a vertex shader, one linked with it, which fogs by the factor or depth the shader
    // gives as GL's fog does above.
    const bool chained = !pixelProgram && StagesNeedChain(state.stageStates, stages);
    // The fog mode goes into the key because the program has to work it out itself. With the table
    // mode at none it is linear, matching the 1 to 0 range given above, so the shader's value is
    // the factor.
    if (chained && linked) {
        const DWORD table = state.renderStates[D3DRS_FOGTABLEMODE];
        const unsigned fogMode = !state.renderStates[D3DRS_FOGENABLE] ? 0u
                                 : table == D3DFOG_EXP                ? unsigned(GL_EXP)
                                 : table == D3DFOG_EXP2               ? unsigned(GL_EXP2)
                                                                      : unsigned(GL_LINEAR);
        // If no such program can be had, the draw goes on with the one linked before, and the
        // combiners do the stages.
        if (LinkedProgram* withStages = ProgramWithStages(vertexProgram, ChainKey(stages, images, fogMode)))
            linked = withStages;
    }
    // In order of preference: the linked shaders, the program of the whole cascade, the
    // single-stage program, and zero for fixed function. ChainProgram may already have made its
    // program current, and the check below then finds nothing to do.
    const unsigned program = linked    ? linked->program
                             : chained ? ChainProgram(stages, images, FogOf(transformed).mode)
                                       : StageProgram(plain);
    if (program != m_program) {
        glUseProgram(program);
        m_program = program;
    }
    if (linked) {
        // Uniforms go to the program in use, so this follows glUseProgram. The second argument is
        // true when GL's fixed stage takes the place of a vertex shader.
        ProgramUniforms(*linked, !vertexProgram);
        ChainValues(linked->factor, linked->constants);
    }

    const GLenum mode = Primitive(call.type);
    const Attribute* pointSizes = nullptr;
    // A vertex shader writes its own point size, so the sizes in the vertices are of interest to
    // the fixed stage alone.
    if (mode == GL_POINTS && !vertexProgram) {
        for (const Attribute& attribute : attributes)
            if (attribute.usage == D3DDECLUSAGE_PSIZE && attribute.index == 0 && attribute.type == D3DDECLTYPE_FLOAT1)
                pointSizes = &attribute;
    }
    if (pointSizes) {
        // Points of their own sizes: GL's fixed vertex stage has one size for a draw, so each point is drawn alone
        // at its size, and the render state's size is given back after.
        auto sizeOf = [&](int64_t vertex) {
            float size;
            std::memcpy(&size, at(*pointSizes) + static_cast<size_t>(vertex) * streams[pointSizes->stream].stride,
                        sizeof(size));
            return size >= 1.0f ? size : 1.0f;
        };
        if (call.indexed) {
            const size_t size = indices->IndexSize();
            BufferObject(*indices, GL_ELEMENT_ARRAY_BUFFER);
            const BYTE* listed = indices->Bytes().data() + static_cast<size_t>(call.startIndex) * size;
            for (size_t i = 0; i < count; ++i) {
                uint32_t index = 0;
                std::memcpy(&index, listed + i * size, size);
                // The index in the buffer does not include the base vertex, so it is added to find
                // the size; the draw call adds it for itself.
                glPointSize(sizeOf(static_cast<int64_t>(index) + call.base));
                glDrawRangeElementsBaseVertex(mode, lowIndex, highIndex, 1,
                                              size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                              streamed((static_cast<size_t>(call.startIndex) + i) * size), call.base);
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                glPointSize(sizeOf(static_cast<int64_t>(call.base) + static_cast<int64_t>(i)));
                glDrawArrays(mode, call.base + static_cast<GLint>(i), 1);
            }
        }
        // The same rule as in ApplyStates, whose snapshot still says that GL has this size.
        const float pointSize = AsFloat(state.renderStates[D3DRS_POINTSIZE]);
        glPointSize(pointSize >= 1.0f ? pointSize : 1.0f);
    } else if (call.indexed) {
        const size_t size = indices->IndexSize();
        BufferObject(*indices, GL_ELEMENT_ARRAY_BUFFER);
        // The range is that of the values in the index buffer, with the base vertex given
        // separately. It lets GL know which vertices are read without going through the indices.
        glDrawRangeElementsBaseVertex(mode, lowIndex, highIndex, static_cast<GLsizei>(count),
                                      size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                      streamed(static_cast<size_t>(call.startIndex) * size), call.base);
    } else {
        glDrawArrays(mode, call.base, static_cast<GLsizei>(count));
    }
    // Marked after the draw, so that later reads of the surfaces know the newest pixels are GL's.
    // Depth is marked when a depth or stencil state could have written it.
    MarkDrawn(*colour, colourTarget);
    MarkMoreDrawn();
    if (depth && (state.renderStates[D3DRS_ZENABLE] || state.renderStates[D3DRS_STENCILENABLE]))
        MarkDrawn(*depth, depthTarget);
    // Vertices made for this draw alone are not there for the next; a draw with both shaders is repeated by its own
    // rule (RepeatWithShaders), which gives the registers each time. A draw into targets above 0 too is made whole each
    // time (those targets are not watched as the first is).
    const bool moreTargets = m_moreTargets[0].surface || m_moreTargets[1].surface || m_moreTargets[2].surface;
    // lastHeld is recorded and not last, so the next draw may read any vertices that all the
    // streams hold. Transformed vertices qualify when their positions are in the kept buffer,
    // which has them all; streamed ones cover this draw's range alone.
    if (!call.indexed && !blended && !lightsHere && !linked && !pointSizes && !moreTargets &&
        (!transformed || screenKept))
        m_repeatable = Repeatable{call.sequence, call.stateCalls, call.type, lastHeld, ImageStorage::LatestVersion(),
                                  stages,        images};
    else if (linked && vertexProgram && pixelProgram && !moreTargets)
        m_repeatable =
            Repeatable{call.sequence, call.stateCalls, call.type,        lastHeld,      ImageStorage::LatestVersion(),
                       stages,        images,          call.shaderCalls, vertexProgram, pixelProgram,
                       vertexProgram->surroundings, pixelProgram->surroundings};
}

} // namespace plat::d3d9
