/*
 * Turns a flipbook file held in memory into textured quads and steps them through their frames.
 * Load checks and copies the bytes, then requests the layers' textures; Build is meant to be
 * called until it returns true, as it makes a quad only once that layer's texture is there. A
 * built layer stays hidden until Restart marks it and the next Animate call reveals it. The
 * per-layer state byte ties these steps together: zero means not built, and Restart, Stop and
 * Animate pass over such a layer.
 */
#include "client/graphics/KvFlipbook.h"

#include "client/graphics/KvEffectElement.h"
#include "client/graphics/KvEffectNode.h"
#include "client/graphics/KvLoadItemManager.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiPoint2.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiSourceTexture.h"

#include <cstring>

namespace {

// Copies through memcpy because the offset may be unaligned. No bounds are checked here, so the
// caller must have proved that stOffset + 4 lies inside the buffer.
uint32_t FlipbookU32(const uint8_t* pucBytes, size_t stOffset)
{
    uint32_t uiValue;
    memcpy(&uiValue, pucBytes + stOffset, 4);
    return uiValue;
}

float FlipbookFloat(const uint8_t* pucFrame, size_t stOffset)
{
    float fValue;
    memcpy(&fValue, pucFrame + stOffset, 4);
    return fValue;
}

// The later of the two kinds of separator wins, so "a\b/c.dds" gives "c.dds"; a path without one
// is returned whole.
const char* LastComponent(const char* pcPath)
{
    const char* pcSlash = strrchr(pcPath, '/');
    const char* pcBack = strrchr(pcPath, '\\');
    const char* pcLast = pcSlash > pcBack ? pcSlash : pcBack;
    return pcLast ? pcLast + 1 : pcPath;
}

} // namespace

// Reset must come first: it empties the path fields and clears m_bPathValid, which SplitPath then
// fills.
KvFlipbook::KvFlipbook(const char* pcPath, const char* pcDirectoryOverride)
{
    Reset();
    m_bPathValid = SplitPath(pcPath, pcDirectoryOverride, m_acDirectory, m_acFileName, m_acFullPath);
}

KvFlipbook::~KvFlipbook()
{
    Release();
}

// The output buffers must hold 192, 64 and 256 characters, which are the sizes the limits below
// assume. Without an override, "a/b/c.p2a" splits into directory "a/b/", separator included, and
// name "c.p2a".
bool KvFlipbook::SplitPath(const char* pcPath, const char* pcDirectoryOverride, char* pcDirectory, char* pcFileName,
                           char* pcFullPath)
{
    // Emptied before any check, so a refused path leaves three valid empty strings.
    pcDirectory[0] = pcFileName[0] = pcFullPath[0] = '\0';
    if (!pcPath)
        return false;
    // The scan stops at 256, so a result of 256 means too long and is refused below.
    size_t stPath = strnlen(pcPath, 256);
    if (pcDirectoryOverride) {
        size_t stDirectory = strnlen(pcDirectoryOverride, 192);
        // With an override the whole of pcPath becomes the file name, even if it contains
        // separators. The two are joined with nothing between them, so the override has to end in
        // its own separator.
        if (stDirectory >= 192 || stPath >= 64 || stDirectory + stPath >= 256)
            return false;
        memcpy(pcFullPath, pcDirectoryOverride, stDirectory);
        memcpy(pcFullPath + stDirectory, pcPath, stPath + 1);
        memcpy(pcDirectory, pcDirectoryOverride, stDirectory + 1);
        memcpy(pcFileName, pcPath, stPath + 1);
        return true;
    }
    if (stPath >= 256)
        return false;
    const char* pcName = LastComponent(pcPath);
    size_t stDirectory = static_cast<size_t>(pcName - pcPath);
    size_t stName = stPath - stDirectory;
    // The separator must sit below 191 and the name be shorter than 64 characters: longer
    // parts would be cut and name another file.
    if ((stDirectory > 0 && stDirectory - 1 >= 191) || stName >= 64)
        return false;
    memcpy(pcFullPath, pcPath, stPath + 1);
    memcpy(pcDirectory, pcPath, stDirectory);
    pcDirectory[stDirectory] = '\0';
    memcpy(pcFileName, pcName, stName + 1);
    return true;
}

// Returns every field to its starting value, the path fields included, so the path has to be split
// again afterwards. A layer starts with m_abLoaded at 1 and only a failed texture request clears
// it, while m_aucState at 0 keeps it idle until it is built.
void KvFlipbook::Reset()
{
    m_uiTrackCount = 0;
    m_pkTracks.clear();
    m_usLayerCount = 0;
    m_usHasTextures = 0;
    memset(m_apcPath, 0, sizeof(m_apcPath));
    // 255 leaves the choice of shader to the flags in the file, see BuildLayer.
    m_ucBlendMode = 255;
    m_fFrameTime = 1.0f / 30.0f;
    m_pkOwner = nullptr;
    for (unsigned int i = 0; i < LAYERS; ++i) {
        m_aucState[i] = 0;
        m_afStartTime[i] = 0.0f;
        m_aiFrame[i] = -1;
        m_aiPlayOnce[i] = 0;
        m_aiHold[i] = 0;
        m_aiHoldSum[i] = 0;
        m_aiFrameOffset[i] = 0;
        m_apkNode[i] = nullptr;
        m_apkHolder[i] = nullptr;
        m_abBuilt[i] = 0;
        m_abLoaded[i] = 1;
    }
    m_bPathValid = false;
    m_acDirectory[0] = m_acFileName[0] = m_acFullPath[0] = '\0';
}

void KvFlipbook::Release()
{
    memset(m_apcPath, 0, sizeof(m_apcPath));
    m_pkTracks.clear();
    m_uiTrackCount = 0;
    for (unsigned int i = 0; i < LAYERS; ++i)
        m_apkHolder[i] = nullptr;
}

// Reads seven little words of header, 28 bytes, then the frame records and the layer table they
// point to. Members are written only after every check has passed, so a refused file leaves the
// earlier contents as they were.
bool KvFlipbook::Parse(const uint8_t* pucBytes, size_t stSize)
{
    if (!pucBytes || stSize < 28)
        return false;
    uint32_t uiLayerTable = FlipbookU32(pucBytes, 0);
    uint32_t uiTrackCount = FlipbookU32(pucBytes, 4);
    uint32_t uiFrameOffset = FlipbookU32(pucBytes, 8);
    uint32_t uiFrameCount = FlipbookU32(pucBytes, 20);
    // The sum is done in 64 bits because 32 would wrap: 0x08000000 frames of 32 bytes come to
    // exactly 2^32, which would look like 0. An empty frame list is refused since BuildLayer reads
    // frame 0 and Animate divides by the count.
    if (uiFrameCount == 0 || static_cast<uint64_t>(uiFrameOffset) + uint64_t{FRAME_SIZE} * uiFrameCount > stSize)
        return false;
    if (static_cast<uint64_t>(uiLayerTable) + 4 > stSize)
        return false;
    uint16_t usLayerCount, usHasTextures;
    memcpy(&usLayerCount, pucBytes + uiLayerTable, 2);
    memcpy(&usHasTextures, pucBytes + uiLayerTable + 2, 2);
    // Only two layers exist: a count of 2 has two offsets, any other count but 1 three.
    unsigned int uiOffsets = usLayerCount == 1 ? 1 : usLayerCount == 2 ? 2 : 3;
    unsigned int uiLayers = usLayerCount == 1 ? 1 : 2;
    // Each layer gets its copy of the frames whatever the track count says.
    if (static_cast<uint64_t>(uiLayerTable) + 4 + 4 * uiOffsets > stSize)
        return false;
    uint64_t aullBounds[4];
    // Each path runs from its own offset to the next one, so uiLayers paths need uiLayers + 1
    // bounds.
    for (unsigned int i = 0; i < uiOffsets; ++i)
        aullBounds[i] = FlipbookU32(pucBytes, uiLayerTable + 4 + 4 * i);
    // With one or two offsets the last path ends at the end of the file. For a count of 1, an
    // offset of 300 in a file of 500 bytes gives the range 300 to 500.
    if (uiOffsets < 3)
        aullBounds[uiOffsets] = stSize;
    char apcPath[LAYERS][PATH_BLOCK] = {};
    for (unsigned int i = 0; i < uiLayers; ++i) {
        uint64_t ullFrom = aullBounds[i], ullTo = aullBounds[i + 1];
        if (ullFrom >= ullTo || ullTo > stSize)
            return false;
        // At most 256 bytes of a path are looked at, and the terminator must be among them, so
        // each stored path is a proper string.
        size_t stUsed = static_cast<size_t>(ullTo - ullFrom < PATH_BLOCK ? ullTo - ullFrom : PATH_BLOCK);
        if (!memchr(pucBytes + ullFrom, '\0', stUsed))
            return false;
        memcpy(apcPath[i], pucBytes + ullFrom, stUsed);
    }

    // One track per layer, so m_pkTracks can be indexed by any layer below m_usLayerCount.
    std::vector<Track> kTracks(uiLayers);
    for (Track& kTrack : kTracks) {
        kTrack.kFrames.assign(pucBytes + uiFrameOffset, pucBytes + uiFrameOffset + FRAME_SIZE * size_t{uiFrameCount});
        kTrack.uiWord1 = FlipbookU32(pucBytes, 12);
        kTrack.uiWord2 = FlipbookU32(pucBytes, 16);
        kTrack.uiFrameCount = uiFrameCount;
        kTrack.uiWord4 = FlipbookU32(pucBytes, 24);
    }
    m_pkTracks.swap(kTracks);
    // This is the file's own number and may differ from the size of m_pkTracks, which GetTrack
    // checks instead.
    m_uiTrackCount = uiTrackCount;
    m_usLayerCount = static_cast<uint16_t>(uiLayers);
    m_usHasTextures = usHasTextures;
    memcpy(m_apcPath, apcPath, sizeof(m_apcPath));
    return true;
}

// Passes the directory split off in the constructor as the override, so textures are sought beside
// the flipbook's path and not where the file says.
bool KvFlipbook::Load(NiNode* pkOwner, const uint8_t* pucBytes, size_t stSize, bool bAsync, int iPriority,
                      uint8_t ucBlendMode)
{
    if (!pkOwner || !Parse(pucBytes, stSize))
        return false;
    return LoadTextures(pkOwner, bAsync, iPriority, m_acDirectory, ucBlendMode);
}

// Stops at the first layer that fails; holders already stored for earlier layers remain. The owner
// is kept as a plain pointer, so it must outlive the later Build calls.
bool KvFlipbook::LoadTextures(NiNode* pkOwner, bool bAsync, int iPriority, const char* pcDirectoryOverride,
                              uint8_t ucBlendMode)
{
    m_pkOwner = pkOwner;
    m_ucBlendMode = ucBlendMode;
    if (!pkOwner)
        return false;
    // A file flagged as having no textures succeeds without holders, which leaves Build nothing to
    // do.
    if (m_usHasTextures == 0)
        return true;
    for (unsigned int i = 0; i < m_usLayerCount && i < LAYERS; ++i) {
        char acPath[256];
        memcpy(acPath, m_apcPath[i], sizeof(acPath));
        acPath[sizeof(acPath) - 1] = '\0';
        const char* pcName = LastComponent(acPath);
        size_t stName = strlen(pcName);
        if (pcDirectoryOverride && stName < 64) {
            size_t stDirectory = strlen(pcDirectoryOverride);
            if (stDirectory + stName >= sizeof(acPath))
                return false;
            // The name is moved first because it lies in the same buffer. For "x/y/a.dds" and the
            // override "d/e/f/", the name moves from 4 to 6 and the directory then fills the first
            // six characters; the other order would overwrite the start of the name. memmove is
            // needed as the two ranges can overlap.
            memmove(acPath + stDirectory, pcName, stName + 1);
            memcpy(acPath, pcDirectoryOverride, stDirectory);
        }
        // The match is case-sensitive and covers these two spellings; a layer with another
        // extension gets no holder and is skipped without an error.
        if (!strstr(acPath, ".dds") && !strstr(acPath, ".DDS"))
            continue;
        if (!KvEffectElement::ReplaceFirst(acPath, "/eff/", "/tex/", acPath))
            return false;
        KvModelBasePtr spHolder = new KvModelBase;
        bool bLoaded = bAsync ? LoadResourceAsync(acPath, spHolder, iPriority, KV_COPY_CLONE, KV_DESTROY_TIMER, 0)
                              : LoadResource(acPath, spHolder, KV_COPY_CLONE, KV_DESTROY_TIMER, 0);
        // A failed request clears the flag, and from then on Animate, SetLooping, Restart and Stop
        // ignore the layer.
        m_abLoaded[i] = bLoaded;
        if (!bLoaded)
            return false;
        m_apkHolder[i] = spHolder;
    }
    return true;
}

// True means no layer is still waiting, which includes having no layers or no textures at all.
// Built layers are skipped, so calling it again adds no second quad.
bool KvFlipbook::Build()
{
    bool bAll = true;
    for (unsigned int i = 0; i < m_usLayerCount && i < LAYERS; ++i) {
        // A layer without a texture to wait for has nothing to build.
        if (!m_apkHolder[i] || m_abBuilt[i])
            continue;
        if (!m_apkHolder[i]->IsLoaded() || !BuildLayer(i))
            bAll = false;
    }
    return bAll;
}

// Fails before anything is attached to the owner, so Build can simply try again later.
bool KvFlipbook::BuildLayer(unsigned int uiLayer)
{
    NiSourceTexturePtr spTexture = GetLoadedTexture(m_apkHolder[uiLayer]);
    if (!spTexture || !m_pkOwner)
        return false;
    // The quad starts with the rectangle of frame 0, stored as left, top, right and bottom at
    // bytes 8 to 23.
    const uint8_t* pucFrame = m_pkTracks[uiLayer].kFrames.data();
    KvQuadArrays kQuad(FlipbookFloat(pucFrame, 8), FlipbookFloat(pucFrame, 12), FlipbookFloat(pucFrame, 16),
                       FlipbookFloat(pucFrame, 20));
    NiRefHandle<NiTriShapeData> spData = new NiTriShapeData(4, kQuad.pkVertices, kQuad.pkNormals, kQuad.pkColors,
                                                            kQuad.pkTextures, 1, NiGeometryData::NBT_METHOD_NONE, 2,
                                                            kQuad.pusTriangles);
    kQuad.Release();
    NiTriShapePtr spShape = new NiTriShape(spData);
    spShape->SetName("pelorinu");

    NiTexturingProperty* pkTexturing = new NiTexturingProperty;
    spShape->AddProperty(pkTexturing);
    pkTexturing->SetBaseMap(new NiTexturingProperty::Map(spTexture, 0, NiTexturingProperty::CLAMP_S_WRAP_T,
                                                         NiTexturingProperty::FILTER_NEAREST_MIPNEAREST, nullptr));
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    spShape->AddProperty(pkMaterial);
    pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->IncRevisionID();
    pkMaterial->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->IncRevisionID();
    pkMaterial->SetEmittance(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->IncRevisionID();
    NiVertexColorProperty* pkVertexColor = new NiVertexColorProperty;
    spShape->AddProperty(pkVertexColor);
    pkVertexColor->SetFlags(0x10);
    spShape->RefreshPropertyState();
    if (!spShape->GetExtraData("ModelColor"))
        spShape->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1.0f, 1.0f, 1.0f, 1.0f)));

    int iImplementation = -1;
    // Mode 255 takes the shader from the file's flags, with 0x2 tested first, so a word of 6 gives
    // implementation 1; with neither bit set no shader is attached. Modes 1 to 3 map to
    // implementations 0 to 2, and the remaining modes use alpha and depth properties instead of
    // the shader.
    if (m_ucBlendMode == 255) {
        uint32_t uiWord4 = m_pkTracks[0].uiWord4;
        iImplementation = (uiWord4 & 0x2) ? 1 : (uiWord4 & 0x4) ? 2 : -1;
    } else if (m_ucBlendMode >= 1 && m_ucBlendMode <= 3) {
        iImplementation = m_ucBlendMode - 1;
    } else {
        NiAlphaProperty* pkAlpha = new NiAlphaProperty;
        spShape->AddProperty(pkAlpha);
        pkAlpha->SetFlags(0x12ED);
        pkAlpha->SetTestRef(1);
        NiZBufferProperty* pkDepth = new NiZBufferProperty;
        spShape->AddProperty(pkDepth);
        pkDepth->SetFlags(15);
    }
    if (iImplementation >= 0)
        NiShaderRegistry::AttachShaderByName(spShape, "ZEV_Effecter", static_cast<unsigned int>(iImplementation));
    // Refreshed again because properties may have been added since the first refresh.
    spShape->RefreshPropertyState();
    spShape->RefreshEffectState();
    spShape->Update(0.0f, true);

    // The shape gets a node of its own so that hiding and rotating act on this layer alone.
    // ShowFrame relies on the shape being its first child.
    NiNodePtr spNode = new NiNode(0);
    spNode->AttachChild(spShape, false);
    spNode->RefreshPropertyState();
    spNode->Update(0.0f, true);
    // Hidden until Animate handles a restart; being built does not start playback.
    spNode->SetAppCulled(true);
    m_pkOwner->AttachChild(spNode, false);
    m_apkNode[uiLayer] = spNode;
    m_abBuilt[uiLayer] = 1;
    m_aucState[uiLayer] |= STATE_BUILT;
    return true;
}

// uiFrame must be below the track's frame count, which Animate ensures. A layer whose shape or
// texture coordinates cannot be found is left unchanged.
void KvFlipbook::ShowFrame(unsigned int uiLayer, uint32_t uiFrame)
{
    NiNode* pkNode = m_apkNode[uiLayer];
    NiGeometry* pkShape = pkNode && pkNode->GetArrayCount() > 0 ? NiDynamicCast<NiGeometry>(pkNode->GetAt(0)) : nullptr;
    NiGeometryData* pkData = pkShape ? pkShape->GetModelData() : nullptr;
    NiPoint2* pkUVs = pkData ? pkData->GetTextures() : nullptr;
    if (!pkUVs)
        return;
    const uint8_t* pucFrame = m_pkTracks[uiLayer].kFrames.data() + size_t{FRAME_SIZE} * uiFrame;
    float fLeft = FlipbookFloat(pucFrame, 8), fTop = FlipbookFloat(pucFrame, 12);
    float fRight = FlipbookFloat(pucFrame, 16), fBottom = FlipbookFloat(pucFrame, 20);
    // Corner order is left-top, left-bottom, right-top, right-bottom, and must agree with the
    // quad's vertices.
    pkUVs[0] = NiPoint2(fLeft, fTop);
    pkUVs[1] = NiPoint2(fLeft, fBottom);
    pkUVs[2] = NiPoint2(fRight, fTop);
    pkUVs[3] = NiPoint2(fRight, fBottom);
    // Tells the renderer that the coordinates changed; without it the old frame could stay on
    // screen.
    pkData->MarkAsChanged(NiGeometryData::TEXTURE_MASK);
}

// uiFrame is the caller's running count, and holds are counted in calls, not in seconds.
bool KvFlipbook::Animate(float fNow, uint32_t uiFrame, const NiAVObject* pkRotationSource)
{
    for (unsigned int i = 0; i < m_usLayerCount && i < LAYERS; ++i) {
        uint8_t& ucState = m_aucState[i];
        if (!m_abLoaded[i] || ucState == 0 || (ucState & STATE_STOPPED) || !m_apkNode[i])
            continue;
        if (ucState & STATE_RESTART) {
            m_apkNode[i]->SetAppCulled(false);
            m_afStartTime[i] = fNow;
            // -1 matches no frame, so the first frame after a restart is always written and its
            // hold read.
            m_aiFrame[i] = -1;
            m_aiHold[i] = 0;
            m_aiHoldSum[i] = 0;
            m_aiFrameOffset[i] = 0;
            ucState = static_cast<uint8_t>((ucState & ~STATE_RESTART) | STATE_PLAYING);
        }
        if (!(ucState & STATE_PLAYING))
            continue;
        const Track& kTrack = m_pkTracks[i];
        uint32_t uiShow = uiFrame;
        // While a hold lasts, the caller's count is ignored and the current frame stays.
        if (m_aiHold[i] > 0) {
            uiShow = static_cast<uint32_t>(m_aiFrame[i]);
            --m_aiHold[i];
        }
        if (uiShow >= kTrack.uiFrameCount) {
            // A play-once layer hides itself and stays stopped until Restart.
            if (m_aiPlayOnce[i] == 1) {
                m_apkNode[i]->SetAppCulled(true);
                ucState = STATE_BUILT | STATE_STOPPED;
                continue;
            }
            m_aiFrame[i] = -1;
            m_aiHold[i] = 0;
            m_aiHoldSum[i] = 0;
            // With 10 frames, a count of 23 shows frame 3 and records 3 as the offset.
            uiShow %= kTrack.uiFrameCount;
            m_aiFrameOffset[i] = static_cast<int>(uiShow);
            m_afStartTime[i] = fNow;
        }
        if (static_cast<int64_t>(uiShow) != m_aiFrame[i]) {
            ShowFrame(i, uiShow);
            int16_t sHold;
            memcpy(&sHold, kTrack.kFrames.data() + size_t{FRAME_SIZE} * uiShow + 26, 2);
            // A hold of 3 adds two calls: counts 5, 6, 7, 8 show 5, 5, 5, 8. The extra calls add
            // up in m_aiHoldSum, which is not subtracted here; a caller that takes GetHoldSum off
            // its count would go on with 6.
            if (sHold > 1) {
                m_aiHold[i] = sHold - 1;
                m_aiHoldSum[i] += sHold - 1;
            }
        }
        m_aiFrame[i] = static_cast<int>(uiShow);
        // The transpose of a rotation matrix is its inverse, so the layer turns opposite to the
        // source.
        if (pkRotationSource)
            m_apkNode[i]->SetRotate(pkRotationSource->GetRotate().Transpose());
    }
    return true;
}

// Read when the count passes the last frame, so it does not revive a layer that has already
// stopped.
void KvFlipbook::SetLooping(bool bLoop)
{
    for (unsigned int i = 0; i < LAYERS; ++i) {
        if (m_abLoaded[i])
            m_aiPlayOnce[i] = bLoop ? 0 : 1;
    }
}

// Only leaves a mark, because the start time comes from the next Animate call. A layer not yet
// built ignores it, so a restart requested before Build has to be repeated.
void KvFlipbook::Restart()
{
    for (unsigned int i = 0; i < LAYERS; ++i) {
        if (m_abLoaded[i] && m_aucState[i] != 0)
            m_aucState[i] = STATE_BUILT | STATE_RESTART;
    }
}

// The state stays nonzero, which lets Restart bring the layer back.
void KvFlipbook::Stop()
{
    for (unsigned int i = 0; i < LAYERS; ++i) {
        if (!m_abLoaded[i] || m_aucState[i] == 0)
            continue;
        if (m_apkNode[i])
            m_apkNode[i]->SetAppCulled(true);
        m_aucState[i] = STATE_BUILT | STATE_STOPPED;
    }
}
