// Device9: render targets, scenes and the fixed-function state.

#include "platform/d3d9/Device9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/DeviceDefaults.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/TextureCore.h"

#include <cfloat>
#include <cmath>

namespace plat::d3d9 {

using testing::d3d9::Method;
using testing::d3d9::SamplerSlot;

namespace {

// Guards the index into m_state.transforms for both SetTransform and GetTransform.
bool KnownTransform(DWORD state)
{
    // The range from 256 to 511 holds the 256 world matrices: D3DTS_WORLD is 256 and
    // D3DTS_WORLDMATRIX(n) is 256 + n. So 511 is the last valid state and 512 is unknown.
    return state == D3DTS_VIEW || state == D3DTS_PROJECTION || (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) ||
           (state >= 256 && state < 512);
}

// False for NaN too, since both comparisons fail, so SetViewport treats a NaN depth like one
// outside the range.
bool InUnitRange(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

// The light LightEnable stores for an index SetLight never filled. It is a white directional light
// shining along +z.
D3DLIGHT9 DefaultLight()
{
    // The empty braces zero every member, so range, attenuation, ambient and specular stay 0
    // unless set below.
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
    return light;
}

// The planes a device has: MaxUserClipPlanes of its caps, no more than the state keeps.
DWORD ClipPlanes(const D3DCAPS9& caps, const testing::d3d9::DeviceState& state)
{
    // Both clip-plane methods bound their index with this. Taking the smaller number keeps the
    // index inside clipPlanes even when the caps promise more, and caps of 0 refuse every index.
    return caps.MaxUserClipPlanes < state.clipPlanes.size() ? caps.MaxUserClipPlanes
                                                            : static_cast<DWORD>(state.clipPlanes.size());
}

} // namespace

// The shared end of the getters for render targets and the depth-stencil surface. An empty slot is
// an error here, D3DERR_NOTFOUND, and *out keeps the null its caller wrote.
template <class I> HRESULT Device9::HandOutBound(CallScope& call, I* bound, I** out)
{
    if (!bound)
        return call.Return(D3DERR_NOTFOUND, "nothing is bound there");
    // The pointer handed out carries a reference of its own, which the application has to release.
    // Without it, that Release would take away a reference somebody else holds.
    CoreOf(bound)->AddRefExternal();
    *out = bound;
    return call.Return(D3D_OK);
}

// Used by state getters as `call.Stopped() || RefusedOnPure(call)`. The order matters: a stopped
// call is not refused a second time, and either way the getter can return call.Result(), because
// Refuse has already set the result.
bool Device9::RefusedOnPure(CallScope& call)
{
    if (!IsPure())
        return false;
    call.Refuse("a pure device does not answer for its states");
    return true;
}

// Every check runs before Rebind, so a refused call leaves the old target, the viewport and the
// scissor rectangle as they were.
HRESULT Device9::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget)
{
    CallScope call(Method::SetRenderTarget, this, {RenderTargetIndex, Word(pRenderTarget)});
    if (call.Stopped())
        return call.Result();
    // Caps that report 0 simultaneous targets still leave target 0 usable. The next test also
    // bounds the index by the array, in case the caps allow more targets than m_state has slots.
    DWORD targets = m_caps.NumSimultaneousRTs ? m_caps.NumSimultaneousRTs : 1;
    if (RenderTargetIndex >= targets || RenderTargetIndex >= m_state.renderTargets.size())
        return call.Refuse("a render-target index beyond NumSimultaneousRTs");
    // This also guarantees that surface is non-null in the block for index 0 below. Higher indices
    // accept null, which unbinds them.
    if (RenderTargetIndex == 0 && !pRenderTarget)
        return call.Refuse("render target 0 cannot be unbound");
    Surface9* surface = nullptr;
    if (pRenderTarget) {
        // Own yields null for a surface that is not this device's, so foreign surfaces and
        // surfaces of the wrong kind end in the same refusal.
        surface = Own<Surface9>(pRenderTarget);
        if (!surface || !surface->IsRenderTarget())
            return call.Refuse("not a render-target surface of this device");
    }
    Rebind(m_state.renderTargets[RenderTargetIndex], pRenderTarget);
    // Binding render target 0 sets the viewport and the scissor rectangle to the whole of it.
    if (RenderTargetIndex == 0) {
        // The depth range is reset to 0 to 1 along with the size, so a viewport set earlier does
        // not survive, even when the new target has the same dimensions.
        m_state.viewport = D3DVIEWPORT9{0, 0, surface->Desc().Width, surface->Desc().Height, 0.0f, 1.0f};
        m_state.scissorRect =
            RECT{0, 0, static_cast<LONG>(surface->Desc().Width), static_cast<LONG>(surface->Desc().Height)};
    }
    return call.Return(D3D_OK);
}

// Uses the same index bounds as SetRenderTarget. An index in range with nothing bound gives
// D3DERR_NOTFOUND, while one out of range is refused as an invalid call.
HRESULT Device9::GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget)
{
    CallScope call(Method::GetRenderTarget, this, {RenderTargetIndex, Word(ppRenderTarget)});
    if (!ppRenderTarget)
        return call.Refuse("null out-pointer");
    *ppRenderTarget = nullptr;
    if (call.Stopped())
        return call.Result();
    DWORD targets = m_caps.NumSimultaneousRTs ? m_caps.NumSimultaneousRTs : 1;
    if (RenderTargetIndex >= targets || RenderTargetIndex >= m_state.renderTargets.size())
        return call.Refuse("a render-target index beyond NumSimultaneousRTs");
    return HandOutBound(call, m_state.renderTargets[RenderTargetIndex], ppRenderTarget);
}

// Null is a valid argument and unbinds the depth buffer, so the surface checks run only for a
// non-null pointer.
HRESULT Device9::SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil)
{
    CallScope call(Method::SetDepthStencilSurface, this, {Word(pNewZStencil)});
    if (call.Stopped())
        return call.Result();
    if (pNewZStencil) {
        Surface9* surface = Own<Surface9>(pNewZStencil);
        if (!surface || !surface->IsDepthStencil())
            return call.Refuse("not a depth/stencil surface of this device");
    }
    Rebind(m_state.depthStencil, pNewZStencil);
    return call.Return(D3D_OK);
}

HRESULT Device9::GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface)
{
    CallScope call(Method::GetDepthStencilSurface, this, {Word(ppZStencilSurface)});
    if (!ppZStencilSurface)
        return call.Refuse("null out-pointer");
    *ppZStencilSurface = nullptr;
    if (call.Stopped())
        return call.Result();
    return HandOutBound(call, m_state.depthStencil, ppZStencilSurface);
}

HRESULT Device9::BeginScene()
{
    CallScope call(Method::BeginScene, this, {});
    if (call.Stopped())
        return call.Result();
    // Scenes do not nest. A second BeginScene is refused and the open scene stays open, so one
    // EndScene still closes it.
    if (m_state.inScene)
        return call.Refuse("BeginScene inside a scene");
    m_state.inScene = true;
    return call.Return(D3D_OK);
}

HRESULT Device9::EndScene()
{
    CallScope call(Method::EndScene, this, {});
    if (call.Stopped())
        return call.Result();
    if (!m_state.inScene)
        return call.Refuse("EndScene without BeginScene");
    m_state.inScene = false;
    // Counts finished scenes: a BeginScene without its EndScene adds nothing.
    ++m_state.scenes;
    return call.Return(D3D_OK);
}

HRESULT Device9::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix)
{
    CallScope call(Method::SetTransform, this, {static_cast<uint64_t>(State), Word(pMatrix)});
    // The matrix contents are added before the Stopped and null tests, so the scope has them
    // however the call ends. AddWords must therefore accept a null pointer, here and in
    // SetMaterial, SetLight and SetClipPlane.
    call.AddWords(pMatrix, sizeof(D3DMATRIX));
    if (call.Stopped())
        return call.Result();
    if (!pMatrix)
        return call.Refuse("null matrix");
    if (!KnownTransform(State))
        return call.Refuse("unknown transform");
    // The matrix is copied, so the caller may change or free its own afterwards.
    m_state.transforms[State] = *pMatrix;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix)
{
    CallScope call(Method::GetTransform, this, {static_cast<uint64_t>(State), Word(pMatrix)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!pMatrix)
        return call.Refuse("null matrix");
    if (!KnownTransform(State))
        return call.Refuse("unknown transform");
    *pMatrix = m_state.transforms[State];
    return call.Return(D3D_OK);
}

HRESULT Device9::SetViewport(const D3DVIEWPORT9* pViewport)
{
    CallScope call(Method::SetViewport, this, {Word(pViewport)});
    // The fields are read only through a non-null pointer; with null the scope just gets the
    // pointer word, and the refusal comes later.
    if (pViewport) {
        for (DWORD value : {pViewport->X, pViewport->Y, pViewport->Width, pViewport->Height})
            call.AddArg(value);
    }
    if (call.Stopped())
        return call.Result();
    if (!pViewport)
        return call.Refuse("null viewport");
    // The viewport is measured against render target 0, whatever other targets are bound.
    Surface9* target = Own<Surface9>(m_state.renderTargets[0]);
    if (!target)
        return call.Refuse("no render target");
    const D3DVIEWPORT9& viewport = *pViewport;
    // The sums are made in 64 bits because DWORD addition would wrap: X of 0xFFFFFFFF plus a Width
    // of 2 would come to 1 and seem to fit. Touching the edge is allowed, so on a target 640 wide,
    // X 320 with Width 320 passes and Width 321 does not.
    if (viewport.Width == 0 || viewport.Height == 0 || uint64_t(viewport.X) + viewport.Width > target->Desc().Width ||
        uint64_t(viewport.Y) + viewport.Height > target->Desc().Height) {
        if (call.Reject("a viewport that is empty or leaves the render target"))
            return call.Result();
    }
    if ((!InUnitRange(viewport.MinZ) || !InUnitRange(viewport.MaxZ)) && call.Reject("MinZ or MaxZ outside 0 to 1"))
        return call.Result();
    // Stored as given: when Reject returned false, an odd viewport is kept without being clamped.
    m_state.viewport = viewport;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetViewport(D3DVIEWPORT9* pViewport)
{
    CallScope call(Method::GetViewport, this, {Word(pViewport)});
    if (call.Stopped())
        return call.Result();
    if (!pViewport)
        return call.Refuse("null viewport");
    *pViewport = m_state.viewport;
    return call.Return(D3D_OK);
}

// The values inside the material are not checked; only a null pointer is refused.
HRESULT Device9::SetMaterial(const D3DMATERIAL9* pMaterial)
{
    CallScope call(Method::SetMaterial, this, {Word(pMaterial)});
    call.AddWords(pMaterial, sizeof(D3DMATERIAL9));
    if (call.Stopped())
        return call.Result();
    if (!pMaterial)
        return call.Refuse("null material");
    m_state.material = *pMaterial;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetMaterial(D3DMATERIAL9* pMaterial)
{
    CallScope call(Method::GetMaterial, this, {Word(pMaterial)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!pMaterial)
        return call.Refuse("null material");
    *pMaterial = m_state.material;
    return call.Return(D3D_OK);
}

// Which fields are checked depends on the type, so that fields a light does not use cannot refuse
// it. The entry in m_state.lights is touched only after all the rules have passed.
HRESULT Device9::SetLight(DWORD Index, const D3DLIGHT9* pLight)
{
    CallScope call(Method::SetLight, this, {Index, Word(pLight)});
    call.AddWords(pLight, sizeof(D3DLIGHT9));
    if (call.Stopped())
        return call.Result();
    if (!pLight)
        return call.Refuse("null light");
    const D3DLIGHT9& light = *pLight;
    if (light.Type < D3DLIGHT_POINT || light.Type > D3DLIGHT_DIRECTIONAL)
        return call.Refuse("unknown light type");
    // Directional lights have no range. The test is a negated "in range", so NaN is refused too.
    // The upper bound is about 1.8e19, the largest range whose square still fits in a float.
    if (light.Type != D3DLIGHT_DIRECTIONAL && !(light.Range >= 0.0f && light.Range <= std::sqrt(FLT_MAX)))
        return call.Refuse("a range below 0 or above the square root of FLT_MAX");
    if (light.Attenuation0 < 0.0f || light.Attenuation1 < 0.0f || light.Attenuation2 < 0.0f)
        return call.Refuse("a negative attenuation");
    // Theta is the inner cone and Phi the outer, so Phi may not be the smaller. Theta 0.5 with Phi
    // 1.0 passes; swapped, it is refused.
    if (light.Type == D3DLIGHT_SPOT && !(light.Theta >= 0.0f && light.Phi >= light.Theta && light.Phi <= 3.14159274f))
        return call.Refuse("spot cone angles outside 0 <= Theta <= Phi <= pi");
    // Point lights shine in every direction, so theirs is not looked at. The other types need a
    // direction that can be normalised, and any non-zero component is enough.
    if (light.Type != D3DLIGHT_POINT && light.Direction.x == 0.0f && light.Direction.y == 0.0f &&
        light.Direction.z == 0.0f)
        return call.Refuse("a light direction of length 0");
    // Assigns only the light member: an entry that already exists keeps its enabled flag, so a lit
    // light can be changed without switching it on again.
    m_state.lights[Index].light = light;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetLight(DWORD Index, D3DLIGHT9* pLight)
{
    CallScope call(Method::GetLight, this, {Index, Word(pLight)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!pLight)
        return call.Refuse("null light");
    // Uses find because indexing the map would create an entry, and reading an unknown light would
    // then make it exist.
    auto found = m_state.lights.find(Index);
    if (found == m_state.lights.end())
        return call.Refuse("no light was set at this index");
    *pLight = found->second.light;
    return call.Return(D3D_OK);
}

// Works on the entry for Index, making one if there is none. That happens for Enable FALSE as
// well, so after this call GetLight and GetLightEnable find the index.
HRESULT Device9::LightEnable(DWORD Index, BOOL Enable)
{
    CallScope call(Method::LightEnable, this, {Index, static_cast<uint64_t>(Enable)});
    if (call.Stopped())
        return call.Result();
    auto found = m_state.lights.find(Index);
    if (found == m_state.lights.end()) {
        // Enabling a light that was never set gives it the default light.
        found = m_state.lights.emplace(Index, testing::d3d9::LightEntry{DefaultLight(), false}).first;
    }
    // The limit is checked only when a light goes from off to on. Enabling a lit light again
    // passes even at the limit, and so does switching one off.
    if (Enable && !found->second.enabled) {
        DWORD enabled = 0;
        // The active lights are counted afresh from the map. The entry for Index is off at this
        // point, so with MaxActiveLights at 8 the eighth light sees 7 and passes, and the ninth
        // sees 8 and goes to Reject.
        for (const auto& entry : m_state.lights)
            enabled += entry.second.enabled ? 1 : 0;
        if (enabled >= m_caps.MaxActiveLights && call.Reject("more lights enabled than MaxActiveLights"))
            return call.Result();
    }
    found->second.enabled = Enable != FALSE;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetLightEnable(DWORD Index, BOOL* pEnable)
{
    CallScope call(Method::GetLightEnable, this, {Index, Word(pEnable)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!pEnable)
        return call.Refuse("null out-pointer");
    // An index that was neither set nor enabled before is an error here, not a light that is off.
    auto found = m_state.lights.find(Index);
    if (found == m_state.lights.end())
        return call.Refuse("no light was set at this index");
    *pEnable = found->second.enabled ? TRUE : FALSE;
    return call.Return(D3D_OK);
}

HRESULT Device9::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value)
{
    CallScope call(Method::SetRenderState, this, {static_cast<uint64_t>(State), Value});
    if (call.Stopped())
        return call.Result();
    // State is used as an index next, so the test has to come first. Value is stored unexamined.
    if (!IsRenderState(State))
        return call.Refuse("unknown render state");
    m_state.renderStates[State] = Value;
    // Counts every accepted write, including one that stores the value already there. Refused and
    // stopped calls do not count.
    ++m_renderStateWrites;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue)
{
    CallScope call(Method::GetRenderState, this, {static_cast<uint64_t>(State), Word(pValue)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!pValue)
        return call.Refuse("null out-pointer");
    if (!IsRenderState(State))
        return call.Refuse("unknown render state");
    *pValue = m_state.renderStates[State];
    return call.Return(D3D_OK);
}

HRESULT Device9::GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture)
{
    CallScope call(Method::GetTexture, this, {Stage, Word(ppTexture)});
    if (!ppTexture)
        return call.Refuse("null out-pointer");
    *ppTexture = nullptr;
    if (call.Stopped())
        return call.Result();
    int slot = SamplerSlot(Stage);
    if (slot < 0)
        return call.Refuse("no such texture stage");
    // HandOutBound is not used here because an empty stage is no error for textures: the call
    // succeeds and hands out null. A bound texture still gets a reference for the caller.
    IDirect3DBaseTexture9* bound = m_state.textures[slot];
    if (bound)
        CoreOf(bound)->AddRefExternal();
    *ppTexture = bound;
    return call.Return(D3D_OK);
}

// A null pTexture unbinds the stage, while a pointer that turns out not to be usable is refused,
// so the two cases have to be kept apart.
HRESULT Device9::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture)
{
    CallScope call(Method::SetTexture, this, {Stage, Word(pTexture)});
    if (call.Stopped())
        return call.Result();
    // Sampler numbers are not one unbroken range in D3D9, where D3DVERTEXTEXTURESAMPLER0 is 257.
    // SamplerSlot turns the number into an array index, with a negative result for a stage that
    // does not exist, so Stage itself must not index the array.
    int slot = SamplerSlot(Stage);
    if (slot < 0)
        return call.Refuse("no such texture stage");
    // What Own<TextureCore> gives, through TextureOf's quicker test of the texture classes.
    TextureCore* texture = TextureOf(pTexture);
    // A destroyed texture and one made by another device are both turned into null, which the next
    // test reads as a refusal because pTexture is not null.
    if (texture && (texture->Destroyed() || texture->Device() != this))
        texture = nullptr;
    if (pTexture && !texture)
        return call.Refuse("not a texture of this device");
    // When Reject returns false, the system-memory texture is bound all the same.
    if (texture && texture->Pool() == D3DPOOL_SYSTEMMEM &&
        call.Reject("a D3DPOOL_SYSTEMMEM texture cannot be drawn with"))
        return call.Result();
    Rebind(m_state.textures[slot], pTexture);
    return call.Return(D3D_OK);
}

HRESULT Device9::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue)
{
    CallScope call(Method::GetTextureStageState, this, {Stage, static_cast<uint64_t>(Type), Word(pValue)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!pValue)
        return call.Refuse("null out-pointer");
    // Both indices are tested before the two-dimensional lookup; the two failures share one
    // message here, while the setter reports them separately.
    if (Stage >= m_state.stageStates.size() || !IsStageState(Type))
        return call.Refuse("no such stage or stage state");
    *pValue = m_state.stageStates[Stage][Type];
    return call.Return(D3D_OK);
}

HRESULT Device9::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value)
{
    CallScope call(Method::SetTextureStageState, this, {Stage, static_cast<uint64_t>(Type), Value});
    if (call.Stopped())
        return call.Result();
    if (Stage >= m_state.stageStates.size())
        return call.Refuse("a texture stage beyond the eight that exist");
    if (!IsStageState(Type))
        return call.Refuse("unknown texture-stage state");
    // A note only: stages the array has but the device cannot blend are still stored, and
    // GetTextureStageState reads them back. With MaxTextureBlendStages at 4, stage 5 is noted and
    // kept.
    if (Stage >= m_caps.MaxTextureBlendStages)
        call.Note("a texture stage beyond MaxTextureBlendStages");
    m_state.stageStates[Stage][Type] = Value;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue)
{
    CallScope call(Method::GetSamplerState, this, {Sampler, static_cast<uint64_t>(Type), Word(pValue)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!pValue)
        return call.Refuse("null out-pointer");
    // Goes through the same mapping as SetSamplerState and the texture methods, so one number
    // names the same slot in all of them.
    int slot = SamplerSlot(Sampler);
    if (slot < 0 || !IsSamplerState(Type))
        return call.Refuse("no such sampler or sampler state");
    *pValue = m_state.samplerStates[slot][Type];
    return call.Return(D3D_OK);
}

HRESULT Device9::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value)
{
    CallScope call(Method::SetSamplerState, this, {Sampler, static_cast<uint64_t>(Type), Value});
    if (call.Stopped())
        return call.Result();
    int slot = SamplerSlot(Sampler);
    if (slot < 0)
        return call.Refuse("no such sampler");
    if (!IsSamplerState(Type))
        return call.Refuse("unknown sampler state");
    // The sampler state belongs to the slot, not to the texture, so it stays when SetTexture binds
    // another one.
    m_state.samplerStates[slot][Type] = Value;
    return call.Return(D3D_OK);
}

HRESULT Device9::SetSoftwareVertexProcessing(BOOL bSoftware)
{
    CallScope call(Method::SetSoftwareVertexProcessing, this, {static_cast<uint64_t>(bSoftware)});
    if (call.Stopped())
        return call.Result();
    // Any non-zero BOOL becomes TRUE, so the comparison below works: an argument of 5 equals a
    // stored TRUE.
    BOOL software = bSoftware ? TRUE : FALSE;
    // Only a mixed device can switch. On others, asking for the mode already in force succeeds and
    // changes nothing, and asking for the other mode is refused.
    if (!(m_identity.behaviour & D3DCREATE_MIXED_VERTEXPROCESSING)) {
        if (software != m_state.softwareVertexProcessing)
            return call.Refuse("only a mixed-vertex-processing device switches vertex processing");
        return call.Return(D3D_OK);
    }
    m_state.softwareVertexProcessing = software;
    return call.Return(D3D_OK);
}

// Returns the value itself and not an HRESULT, so it ends through ReturnValue, and a stopped call
// has no error code to give and answers FALSE.
BOOL Device9::GetSoftwareVertexProcessing()
{
    CallScope call(Method::GetSoftwareVertexProcessing, this, {});
    if (call.Stopped())
        return FALSE;
    return call.ReturnValue(m_state.softwareVertexProcessing);
}

HRESULT Device9::SetScissorRect(const RECT* pRect)
{
    CallScope call(Method::SetScissorRect, this, {Word(pRect)});
    if (pRect) {
        // Edges are signed, and the cast keeps the sign across all 64 bits: a left edge of -1
        // arrives as 0xFFFFFFFFFFFFFFFF.
        for (LONG edge : {pRect->left, pRect->top, pRect->right, pRect->bottom})
            call.AddArg(static_cast<uint64_t>(static_cast<int64_t>(edge)));
    }
    if (call.Stopped())
        return call.Result();
    if (!pRect)
        return call.Refuse("null rectangle");
    // Taken as it is, without comparison to the render target. Binding render target 0 overwrites
    // it, so an application that wants its own rectangle has to set it after SetRenderTarget.
    m_state.scissorRect = *pRect;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetScissorRect(RECT* pRect)
{
    CallScope call(Method::GetScissorRect, this, {Word(pRect)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    if (!pRect)
        return call.Refuse("null rectangle");
    *pRect = m_state.scissorRect;
    return call.Return(D3D_OK);
}

HRESULT Device9::SetClipPlane(DWORD Index, const float* pPlane)
{
    CallScope call(Method::SetClipPlane, this, {Index, Word(pPlane)});
    // Four floats are the plane's coefficients, so a non-null pPlane must point to at least four,
    // even for an index that is refused afterwards.
    call.AddWords(pPlane, 4 * sizeof(float));
    if (call.Stopped())
        return call.Result();
    if (Index >= ClipPlanes(m_caps, m_state))
        return call.Refuse("a clip-plane index beyond MaxUserClipPlanes");
    if (!pPlane)
        return call.Refuse("null plane");
    for (int i = 0; i < 4; ++i)
        m_state.clipPlanes[Index][i] = pPlane[i];
    return call.Return(D3D_OK);
}

HRESULT Device9::GetClipPlane(DWORD Index, float* pPlane)
{
    CallScope call(Method::GetClipPlane, this, {Index, Word(pPlane)});
    if (call.Stopped() || RefusedOnPure(call))
        return call.Result();
    // The same bound as in SetClipPlane, so every plane that can be written can be read back. It
    // is tested before the pointer, so a bad index with a null pointer is reported as a bad index.
    if (Index >= ClipPlanes(m_caps, m_state))
        return call.Refuse("a clip-plane index beyond MaxUserClipPlanes");
    if (!pPlane)
        return call.Refuse("null plane");
    for (int i = 0; i < 4; ++i)
        pPlane[i] = m_state.clipPlanes[Index][i];
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
