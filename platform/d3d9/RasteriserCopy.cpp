// A draw that copies a texture into its target texel for texel: a scene drawn into a texture of the screen's size and
// then shown on the back buffer by one quad. GL copies it instead of shading every pixel of the quad; the pixels are
// those the draw gives, since the quad samples each texel at its centre and nothing on the way changes it.

#include "platform/d3d9/Rasteriser.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/RasteriserGl.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/TextureCore.h"

#include <cmath>
#include <cstring>

namespace plat::d3d9 {

namespace {

// How far a corner may lie from where a copy puts it, in pixels (and its coordinates from the texel's, in texels):
// a pixel's sample then lies within 1/1024 of a texel's centre, where filtering gives the texel itself.
constexpr float kCornerSlack = 1.0f / 1024.0f;

bool Near(float value, float wanted, float slack)
{
    return std::fabs(value - wanted) <= slack;
}

// Whether a stage half gives the texture's value as it is: the texture selected, or modulated by the diffuse colour
// (which the caller has found to be one).
bool GivesTexture(DWORD op, DWORD argument1, DWORD argument2)
{
    switch (op) {
    case D3DTOP_SELECTARG1:
        return argument1 == D3DTA_TEXTURE;
    case D3DTOP_SELECTARG2:
        return argument2 == D3DTA_TEXTURE;
    case D3DTOP_MODULATE: {
        auto diffuse = [](DWORD argument) { return argument == D3DTA_DIFFUSE || argument == D3DTA_CURRENT; };
        return (argument1 == D3DTA_TEXTURE && diffuse(argument2)) || (argument2 == D3DTA_TEXTURE && diffuse(argument1));
    }
    default:
        return false;
    }
}

void ColourOf(D3DCOLOR colour, float out[4])
{
    out[0] = ((colour >> 16) & 0xFF) / 255.0f;
    out[1] = ((colour >> 8) & 0xFF) / 255.0f;
    out[2] = (colour & 0xFF) / 255.0f;
    out[3] = (colour >> 24) / 255.0f;
}

// The colour a vertex enters the first stage with is white, by the lighting states: unlit, its diffuse colour (white
// when it has none); lit with no light on, the emissive colour and the ambient one times the scene's, with the
// diffuse alpha. Lit colours are taken as Direct3D takes their sources and as GL's colour tracking does, and both
// must give white.
bool EntersWhite(const testing::d3d9::DeviceState& state, bool lit, bool hasDiffuse, D3DCOLOR diffuse)
{
    if (!lit)
        return !hasDiffuse || diffuse == 0xFFFFFFFFu;
    for (const auto& [index, entry] : state.lights) {
        (void)index;
        if (entry.enabled)
            return false;
    }
    const auto& rs = state.renderStates;
    const D3DMATERIAL9& material = state.material;
    float vertex[4];
    ColourOf(diffuse, vertex);
    float global[4];
    ColourOf(rs[D3DRS_AMBIENT], global);
    const bool tracks = rs[D3DRS_COLORVERTEX] && hasDiffuse;
    // Direct3D's: each colour from the vertex's diffuse where its source says so (a source of the specular colour
    // makes the draw no copy: GL does not track it).
    auto take = [&](DWORD from, const D3DCOLORVALUE& own, float out[4]) {
        if (tracks && from == D3DMCS_COLOR2)
            return false;
        if (tracks && from == D3DMCS_COLOR1)
            std::memcpy(out, vertex, sizeof(vertex));
        else
            std::memcpy(out, &own.r, sizeof(float) * 4);
        return true;
    };
    float d[4], a[4], e[4];
    if (!take(rs[D3DRS_DIFFUSEMATERIALSOURCE], material.Diffuse, d) ||
        !take(rs[D3DRS_AMBIENTMATERIALSOURCE], material.Ambient, a) ||
        !take(rs[D3DRS_EMISSIVEMATERIALSOURCE], material.Emissive, e))
        return false;
    // GL's: one tracked property (ambient and diffuse together, diffuse, ambient, then emission), the others the
    // material's.
    const bool diffuseTracked = tracks && rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
    const bool ambientTracked = tracks && rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
    const bool emissiveTracked =
        tracks && !diffuseTracked && !ambientTracked && rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1;
    const float* gd = diffuseTracked ? vertex : &material.Diffuse.r;
    const float* ga = ambientTracked ? vertex : &material.Ambient.r;
    const float* ge = emissiveTracked ? vertex : &material.Emissive.r;
    for (int c = 0; c < 3; ++c)
        if (e[c] + a[c] * global[c] < 1.0f || ge[c] + ga[c] * global[c] < 1.0f)
            return false;
    return d[3] >= 1.0f && gd[3] >= 1.0f;
}

} // namespace

bool Rasteriser::DrawCopy(const std::array<QuadVertex, 6>& vertices, UINT count, D3DPRIMITIVETYPE type,
                          bool transformed, bool hasDiffuse, Surface9& colour, Surface9* depth)
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    const auto& rs = state.renderStates;
    const auto& ts = state.stageStates[0];
    const auto& sampler = state.samplerStates[0];
    if (state.vertexShader || state.pixelShader || state.renderTargets[1] || state.renderTargets[2] ||
        state.renderTargets[3])
        return false;
    // Nothing after the stage changes the texel, and nothing but the colour is written.
    if (rs[D3DRS_ALPHABLENDENABLE] || rs[D3DRS_ALPHATESTENABLE] || rs[D3DRS_FOGENABLE] || rs[D3DRS_SPECULARENABLE] ||
        rs[D3DRS_STENCILENABLE] || (depth && rs[D3DRS_ZENABLE]) || (rs[D3DRS_COLORWRITEENABLE] & 0xF) != 0xF ||
        rs[D3DRS_SRGBWRITEENABLE] || rs[D3DRS_FILLMODE] != D3DFILL_SOLID || rs[D3DRS_WRAP0] ||
        (!transformed &&
         (rs[D3DRS_CLIPPLANEENABLE] || rs[D3DRS_VERTEXBLEND] != D3DVBF_DISABLE || rs[D3DRS_INDEXEDVERTEXBLENDENABLE])))
        return false;
    // One stage, which gives its texture's colour and alpha from the first coordinates as they are.
    if (state.stageStates[1][D3DTSS_COLOROP] != D3DTOP_DISABLE ||
        !GivesTexture(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2]) ||
        !GivesTexture(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2]) ||
        ts[D3DTSS_RESULTARG] != D3DTA_CURRENT || (ts[D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF) != D3DTTFF_DISABLE)
        return false;
    const bool lit = !transformed && rs[D3DRS_LIGHTING];
    for (UINT v = 0; v < count; ++v)
        if (!EntersWhite(state, lit, hasDiffuse, vertices[v].diffuse))
            return false;
    // The texture: level 0 of a 2D texture of the target's size and format, sampled at level 0 without a
    // conversion of its colours, and not the target itself.
    TextureCore* texture = TextureOf(state.textures[0]);
    const D3DSURFACE_DESC& desc = colour.Desc();
    if (!texture || texture->Kind() != ObjectKind::Texture || texture->Width() != desc.Width ||
        texture->Height() != desc.Height || texture->Format() != desc.Format || colour.Multisampled() ||
        colour.Container() == texture || sampler[D3DSAMP_SRGBTEXTURE] || sampler[D3DSAMP_MAXMIPLEVEL] != 0 ||
        sampler[D3DSAMP_MAGFILTER] > D3DTEXF_LINEAR || sampler[D3DSAMP_MINFILTER] > D3DTEXF_LINEAR ||
        (texture->Levels() > 1 && sampler[D3DSAMP_MIPMAPLODBIAS] != 0))
        return false;
    const D3DVIEWPORT9& viewport = state.viewport;
    if (viewport.X != 0 || viewport.Y != 0 || viewport.Width != desc.Width || viewport.Height != desc.Height)
        return false;
    if (rs[D3DRS_SCISSORTESTENABLE] && (state.scissorRect.left > 0 || state.scissorRect.top > 0 ||
                                        state.scissorRect.right < static_cast<LONG>(desc.Width) ||
                                        state.scissorRect.bottom < static_cast<LONG>(desc.Height)))
        return false;

    // Each vertex on the screen, the corner of the target it lies on (0 top left, 1 top right, 2 bottom left, 3 bottom
    // right: pixel edges half a pixel from the centres at whole coordinates), with the coordinates of that corner.
    const float width = static_cast<float>(desc.Width), height = static_cast<float>(desc.Height);
    D3DMATRIX all{};
    if (!transformed) {
        auto multiply = [](const D3DMATRIX& a, const D3DMATRIX& b) {
            D3DMATRIX out{};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    for (int k = 0; k < 4; ++k)
                        out.m[r][c] += a.m[r][k] * b.m[k][c];
            return out;
        };
        all =
            multiply(multiply(state.transforms[256], state.transforms[D3DTS_VIEW]), state.transforms[D3DTS_PROJECTION]);
    }
    std::array<int, 6> corners{};
    float firstW = 0.0f;
    for (UINT v = 0; v < count; ++v) {
        const float* p = vertices[v].position;
        float x, y, z, w;
        if (transformed) {
            x = p[0];
            y = p[1];
            z = p[2];
            w = p[3];
        } else {
            float clip[4];
            for (int c = 0; c < 4; ++c)
                clip[c] = p[0] * all.m[0][c] + p[1] * all.m[1][c] + p[2] * all.m[2][c] + all.m[3][c];
            // In front, inside the depth range, and the same w everywhere (no perspective across the quad).
            if (!(clip[3] > 0.0f) || clip[2] < 0.0f || clip[2] > clip[3])
                return false;
            w = clip[3];
            // Direct3D's viewport puts the centre of pixel 0 at x = -1.
            x = (clip[0] / w + 1.0f) * 0.5f * width;
            y = (1.0f - clip[1] / w) * 0.5f * height;
            z = clip[2] / w;
        }
        if (v == 0)
            firstW = w;
        if (!(z >= 0.0f && z <= 1.0f) || !Near(w, firstW, std::fabs(firstW) * 1e-6f) || w == 0.0f)
            return false;
        const bool left = Near(x, -0.5f, kCornerSlack), right = Near(x, width - 0.5f, kCornerSlack);
        const bool top = Near(y, -0.5f, kCornerSlack), bottom = Near(y, height - 0.5f, kCornerSlack);
        if ((!left && !right) || (!top && !bottom))
            return false;
        if (!Near(vertices[v].uv[0], left ? 0.0f : 1.0f, kCornerSlack / width) ||
            !Near(vertices[v].uv[1], top ? 0.0f : 1.0f, kCornerSlack / height))
            return false;
        corners[v] = (right ? 1 : 0) + (bottom ? 2 : 0);
    }
    // The two triangles, in the winding Direct3D gives them, cover the target: each leaves out one corner, the two
    // leave out opposite ones, and neither is culled.
    std::array<std::array<UINT, 3>, 2> triangles;
    if (type == D3DPT_TRIANGLELIST && count == 6)
        triangles = {{{0, 1, 2}, {3, 4, 5}}};
    else if (type == D3DPT_TRIANGLESTRIP && count == 4)
        triangles = {{{0, 1, 2}, {2, 1, 3}}};
    else if (type == D3DPT_TRIANGLEFAN && count == 4)
        triangles = {{{0, 1, 2}, {0, 2, 3}}};
    else
        return false;
    static constexpr float kCornerX[4] = {0, 1, 0, 1}, kCornerY[4] = {0, 0, 1, 1};
    int left[2];
    for (int t = 0; t < 2; ++t) {
        const int a = corners[triangles[t][0]], b = corners[triangles[t][1]], c = corners[triangles[t][2]];
        if (a == b || b == c || a == c)
            return false;
        left[t] = 6 - a - b - c;
        // Clockwise on the screen (y down) is Direct3D's front.
        const float cross = (kCornerX[b] - kCornerX[a]) * (kCornerY[c] - kCornerY[a]) -
                            (kCornerY[b] - kCornerY[a]) * (kCornerX[c] - kCornerX[a]);
        if ((rs[D3DRS_CULLMODE] == D3DCULL_CCW && cross < 0) || (rs[D3DRS_CULLMODE] == D3DCULL_CW && cross > 0))
            return false;
    }
    if (left[0] + left[1] != 3)
        return false;

    GlImage* source = TextureImage(*texture);
    if (!source || source->target != GL_TEXTURE_2D)
        return false;
    TargetImage depthTarget;
    const TargetImage target = BindTargets(&colour, depth, depthTarget, 1);
    if (!target.image || target.image->target != GL_TEXTURE_2D || target.image->format != source->format ||
        target.level != 0)
        return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_context->readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source->name, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // The copy goes by the scissor test and the colour mask as a clear does; the next draw gives them back.
    m_clearedMasks = true;
    ScissorTest(false);
    ColourMask(0xF);
    const GLint w = static_cast<GLint>(desc.Width), h = static_cast<GLint>(desc.Height);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_context->framebuffer);
    MarkDrawn(colour, target);
    return true;
}

} // namespace plat::d3d9
