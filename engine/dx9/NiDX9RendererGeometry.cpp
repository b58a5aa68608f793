// NiDX9Renderer: drawing triangle geometry through its shader, skinning, precaching, the
// transforms shaders load, and the purges of geometry renderer data.

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiD3DDefaultShader.h"
#include "engine/dx9/NiD3DShaderConstantCache.h"
#include "engine/dx9/NiD3DShaderInterface.h"
#include "engine/dx9/NiDX9BufferGroup.h"
#include "engine/dx9/NiDX9IndexBufferManager.h"
#include "engine/dx9/NiDX9LightCache.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9TexturePreparer.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiLight.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiTriBasedGeom.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/scene/NiTriStripsData.h"
#include "engine/system/NiDebug.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The band is inclusive, so 0.99 and 1.01 themselves count as unit scale. CalculateBoneMatrices
// uses this to decide whether the render state is told that skinned normals come out scaled by the
// bones; small rounding in composed transforms stays inside the band.
bool ScaleOutsideUnit(float fScale)
{
    return fScale < 0.99f || fScale > 1.01f;
}

// The counts, strips and indices a set draws with, from the data.
bool FillSetFromData(NiDX9GeometryBufferSet* pkSet, NiGeometryData* pkData)
{
    // Both counts go to the set, because dynamic data may hold more vertices than it currently
    // draws.
    pkSet->SetVertexCount(pkData->GetVertexCount(), pkData->GetActiveVertexCount());
    if (auto* pkShape = NiDynamicCast<NiTriShapeData>(pkData)) {
        // Dynamic data draws only its first (active) triangles.
        pkSet->SetPrimitiveCount(pkShape->GetActiveTriangleCount());
        // One strip with null lengths is how a set says that its indices form a plain run.
        // IssueDraw and IndexCountOf both branch on the null lengths, not on the strip count.
        pkSet->SetStrips(1, nullptr);
        pkSet->SetIndexArray(pkShape->GetTriList());
        return true;
    }
    if (auto* pkStrips = NiDynamicCast<NiTriStripsData>(pkData)) {
        pkSet->SetPrimitiveCount(pkStrips->GetTriangleCount());
        pkSet->SetStrips(pkStrips->GetStripCount(), pkStrips->GetStripLengths());
        pkSet->SetIndexArray(pkStrips->GetStripLists());
        return true;
    }
    // Data that is neither a triangle list nor strips leaves the set without primitives or
    // indices, so callers must treat false as a failure and not draw or pack the set.
    return false;
}

// The partition counterpart of FillSetFromData. A partition has no separate active count, so its
// vertex count is passed for both values. It can't fail, but the partition must not be null.
void FillSetFromPartition(NiDX9GeometryBufferSet* pkSet, const NiSkinPartition::Partition* pkPartition)
{
    pkSet->SetVertexCount(pkPartition->m_usVertices, pkPartition->m_usVertices);
    pkSet->SetPrimitiveCount(pkPartition->m_usTriangles);
    // A partition without strips is stored as one strip with null lengths. A count of zero would
    // make the loops over strips in IssueDraw run zero times and the partition would not be drawn.
    pkSet->SetStrips(pkPartition->m_usStrips > 0 ? pkPartition->m_usStrips : 1,
                     pkPartition->m_usStrips > 0 ? pkPartition->m_pusStripLengths : nullptr);
    pkSet->SetIndexArray(pkPartition->m_pusTriList);
}

// Indices the set's index array holds.
unsigned int IndexCountOf(const NiDX9GeometryBufferSet* pkSet)
{
    // With lengths present the total is their sum, so strips of 5 and 7 indices give 12. The
    // lengths are tested first because the single-strip formula below does not hold for several
    // strips.
    if (const unsigned short* pusLengths = pkSet->GetStripLengths()) {
        unsigned int uiSum = 0;
        for (unsigned int i = 0; i < pkSet->GetStripCount(); ++i)
            uiSum += pusLengths[i];
        return uiSum;
    }
    // One strip of n triangles needs n + 2 indices, as each triangle after the first adds one
    // index: 10 triangles take 12. A list takes three per triangle, so the same 10 take 30.
    if (pkSet->GetPrimitiveType() == D3DPT_TRIANGLESTRIP)
        return pkSet->GetPrimitiveCount() + 2;
    return pkSet->GetPrimitiveCount() * 3;
}

// Recovers the index by pointer subtraction, so the partition must lie inside the partition array
// of this same skin. A missing skin, partition object or partition gives 0, which is also the
// index of the first partition.
unsigned int PartitionIndex(const NiSkinInstance* pkSkin, const NiSkinPartition::Partition* pkPartition)
{
    const NiSkinPartition* pkSkinPartition = pkSkin ? pkSkin->GetSkinPartition() : nullptr;
    if (!pkSkinPartition || !pkPartition)
        return 0;
    return static_cast<unsigned int>(pkPartition - pkSkinPartition->GetPartitions());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shader choice and skinning decisions

NiD3DDefaultShader* NiDX9Renderer::GetDefaultShader() const
{
    return m_spDefaultShader;
}

// The order of preference is the shader passed in, then the geometry's own, then the default one.
// The result is null when the renderer has no default shader either, which is why the draw
// functions test it.
NiD3DShaderInterface* NiDX9Renderer::ChooseShader(NiGeometry* pkGeometry, NiD3DShaderInterface* pkGiven) const
{
    if (pkGiven)
        return pkGiven;
    if (pkGeometry) {
        if (auto* pkShader = NiDynamicCast<NiD3DShaderInterface>(pkGeometry->GetShader()))
            return pkShader;
    }
    return m_spDefaultShader;
}

// Decides between partitions skinned on the device and vertices skinned on the CPU. The answer
// must be taken before AddGeometry is called, since it depends on whether the data or its
// partitions already have buffer sets.
bool NiDX9Renderer::UseHardwareSkinning(NiGeometry* pkGeometry, NiD3DShaderInterface* pkShader)
{
    NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    // Data that already has a set for the whole geometry stays on the unpartitioned path, even if
    // the shader or the device could now skin it.
    if (!pkData || pkData->GetRendererData())
        return false;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    NiSkinPartition* pkSkinPartition = pkSkin ? pkSkin->GetSkinPartition() : nullptr;
    if (!pkSkinPartition || pkSkinPartition->GetPartitionCount() == 0)
        return false;
    // A first partition with a buffer set settles the matter the other way: the skin was already
    // added by partitions and keeps being drawn so.
    if (pkSkinPartition->GetPartitions()[0].m_pkBuffData || (m_uiRendFlags & CAPS_HARDWARESKINNING))
        return true;
    // The default shader is not considered here. Geometry without a given or own shader ends with
    // false unless one of the checks above has already returned true.
    NiD3DShaderInterface* pkUsed = pkShader ? pkShader : NiDynamicCast<NiD3DShaderInterface>(pkGeometry->GetShader());
    if (!pkUsed)
        return false;
    // Direct3D encodes vertex shader versions as 0xFFFE0000 plus major and minor, so the
    // comparison holds for a device with version 1.0 or higher and fails for 0.0, which means no
    // vertex shader support.
    if (m_uiVertexShaderVersion > 0xFFFE0000u && pkUsed->AllPassesHaveVertexProgram())
        return true;
    // The last chance is a mixed-processing device with a shader whose declaration asks for
    // software vertex processing: the runtime can then run vertex work that the hardware does not
    // support.
    NiShaderDeclaration* pkDecl = pkUsed->GetShaderDeclaration();
    return m_bMixedVertexProcessing && pkDecl && pkDecl->GetSoftwareVertexProcessing();
}

bool NiDX9Renderer::SkinIsDrawable(NiSkinInstance* pkSkin)
{
    // Geometry without a skin has nothing that could be incomplete, so it passes.
    if (!pkSkin)
        return true;
    const NiSkinPartition* pkSkinPartition = pkSkin->GetSkinPartition();
    if (pkSkin->IsComplete() && pkSkin->GetSkinData() &&
        (!pkSkinPartition || pkSkinPartition->BonesFit(pkSkin->GetBoneCount())))
        return true;
    // The second member of insert's result is true only when the pointer was not yet in the set,
    // so a skin drawn every frame is reported once. Do_PurgeSkinInstance takes the pointer out
    // again.
    if (m_kReportedSkins.insert(pkSkin).second) {
        NiDebugTrace("NiDX9Renderer> Skinned geometry not drawn: its skin instance lacks its root parent or a "
                     "bone\n");
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Drawing

unsigned int NiDX9Renderer::Do_RenderShape(NiTriShape* pkShape)
{
    return RenderTriGeometry(pkShape);
}

unsigned int NiDX9Renderer::Do_RenderTristrips(NiTriStrips* pkStrips)
{
    return RenderTriGeometry(pkStrips);
}

// Shared by shapes and strips. It returns 1 while the device is lost, 0 when there was nothing to
// draw or the draw went through, and otherwise the non-zero code with which the shader's
// PreDrawGeometry refused the geometry.
unsigned int NiDX9Renderer::RenderTriGeometry(NiGeometry* pkGeometry)
{
    if (m_bDeviceLost)
        return 1;
    NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    if (!pkData || pkData->GetActiveVertexCount() == 0 || !m_pkBufferGroupManager)
        return 0;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    if (!SkinIsDrawable(pkSkin))
        return 0;
    const NiTransform kWorld = pkGeometry->GetWorldTransform();
    const NiBoundSphere kBound = pkGeometry->GetWorldBound();
    // This has to precede AddGeometry, which is told the choice; asking again afterwards could
    // find renderer data on the geometry and give another answer.
    const bool bHardware = UseHardwareSkinning(pkGeometry, nullptr);
    // Vertices that are rewritten repeatedly go to the streaming group: volatile data, and skins
    // whose positions the CPU computes. Everything else, including hardware-skinned partitions,
    // goes to the private group.
    NiBufferGroup* pkGroup =
        (pkData->GetConsistency() == NiGeometryData::VOLATILE || (pkSkin && !bHardware)) ? m_pkStreamingGroup
                                                                                         : m_pkPrivateGroup;
    m_pkBufferGroupManager->AddGeometry(pkGroup, pkData, pkSkin, bHardware);
    if (bHardware)
        return DrawSkinnedPrimitive(pkGeometry, pkData, pkSkin, kWorld, kBound);
    // The renderer data is read here and not earlier, so that a set attached by AddGeometry just
    // above is the one drawn.
    return DrawUnskinnedPrimitive(pkGeometry, pkData, pkSkin, kWorld, kBound, pkData->GetRendererData());
}

// Picks one of three forms: no index buffer, an index buffer without strip lengths, or one draw
// for each strip length. The vertex count is a parameter because partitions draw with their own
// count rather than the set's.
void NiDX9Renderer::IssueDraw(NiDX9GeometryBufferSet* pkSet, D3DPRIMITIVETYPE eType, unsigned int uiVertices)
{
    if (!pkSet->GetIndexBuffer()) {
        CommitShaderConstants();
        // Without indices the base vertex index serves as the start vertex of the draw.
        m_pkDevice->DrawPrimitive(eType, pkSet->GetBaseVertexIndex(), pkSet->GetPrimitiveCount());
        return;
    }
    const unsigned short* pusLengths = pkSet->GetStripLengths();
    unsigned int uiStart = pkSet->GetIndexStart();
    if (!pusLengths) {
        // A triangle list whose indices reach fewer triangles than it has is the shared quad list.
        const unsigned int uiReach = eType == D3DPT_TRIANGLELIST ? pkSet->GetIndexCount() / 3 : 0;
        for (unsigned int i = 0; i < pkSet->GetStripCount(); ++i) {
            DrawIndexedChunks(eType, pkSet->GetBaseVertexIndex(), uiVertices, uiStart, pkSet->GetPrimitiveCount(),
                              uiReach);
            // Steps over the n + 2 indices of a strip with n triangles. Lists have a strip count
            // of one from the fill functions, so for them the loop ends before the new start is
            // used.
            uiStart += pkSet->GetPrimitiveCount() + 2;
        }
        return;
    }
    for (unsigned int i = 0; i < pkSet->GetStripCount(); ++i) {
        // A strip of 5 indices makes 3 triangles, and one of 2 or fewer makes none. The test comes
        // before the subtraction because a length below 2 would wrap to a huge unsigned count.
        const unsigned int uiCount = pusLengths[i] > 2 ? pusLengths[i] - 2u : 0u;
        if (uiCount > 0) {
            CommitShaderConstants();
            m_pkDevice->DrawIndexedPrimitive(eType, static_cast<INT>(pkSet->GetBaseVertexIndex()), 0, uiVertices,
                                             uiStart, uiCount);
        }
        uiStart += uiCount + 2;
    }
}

// Runs immediately before each device draw call in this renderer's draw helpers, after the shader
// has set its constants. Without a render state or a constant cache it does nothing.
void NiDX9Renderer::CommitShaderConstants()
{
    if (NiD3DShaderConstantCache* pkCache = m_spRenderState ? m_spRenderState->GetConstantCache() : nullptr)
        pkCache->Commit();
}

// Draws a long list through a shorter index buffer by using the same index range again and moving
// the base vertex. This works only if the index pattern repeats and the vertices are spread evenly
// over the triangles, as with quads of four vertices and two triangles; a chunk must then hold an
// even number of triangles.
void NiDX9Renderer::DrawIndexedChunks(D3DPRIMITIVETYPE eType, unsigned int uiBaseVertex, unsigned int uiVertices,
                                      unsigned int uiStart, unsigned int uiPrimitives, unsigned int uiChunkPrimitives)
{
    if (uiPrimitives == 0)
        return;
    // Zero means that no limit applies, which is also what IssueDraw passes for strips. It must be
    // caught here, since the loop below would never advance with a chunk of zero.
    if (uiChunkPrimitives == 0 || uiChunkPrimitives >= uiPrimitives) {
        CommitShaderConstants();
        m_pkDevice->DrawIndexedPrimitive(eType, static_cast<INT>(uiBaseVertex), 0, uiVertices, uiStart, uiPrimitives);
        return;
    }
    for (unsigned int uiFirst = 0; uiFirst < uiPrimitives; uiFirst += uiChunkPrimitives) {
        // With 5000 vertices, 2500 triangles and chunks of 1000, the draws take 1000, 1000 and 500
        // triangles. Their vertex offsets are 0, 2000 and 4000, and their spans 2000, 2000 and
        // 1000.
        const unsigned int uiCount = std::min(uiChunkPrimitives, uiPrimitives - uiFirst);
        // The product is formed in 64 bits because vertices times triangles can exceed 32 bits:
        // 100000 by 50000 is already 5 billion. Multiplying before dividing also keeps the offset
        // from being rounded too early.
        const auto uiOffset = static_cast<unsigned int>(uint64_t(uiVertices) * uiFirst / uiPrimitives);
        const auto uiSpan = static_cast<unsigned int>(uint64_t(uiVertices) * uiCount / uiPrimitives);
        CommitShaderConstants();
        m_pkDevice->DrawIndexedPrimitive(eType, static_cast<INT>(uiBaseVertex + uiOffset), 0, uiSpan, uiStart,
                                         uiCount);
    }
}

// Draws one set with the shader's full sequence of calls. It also serves skins deformed on the
// CPU, which come with a skin but no partition, so the shader receives null for the partition
// throughout.
unsigned int NiDX9Renderer::DrawUnskinnedPrimitive(NiGeometry* pkGeometry, NiGeometryData*, NiSkinInstance* pkSkin,
                                                   const NiTransform& kWorld, const NiBoundSphere& kBound,
                                                   NiDX9GeometryBufferSet* pkSet)
{
    NiD3DShaderInterface* pkShader = ChooseShader(pkGeometry);
    if (!pkShader)
        return 0;
    const NiPropertyState* pkState = GetPropertyState();
    const NiDynamicEffectState* pkEffects = GetEffectState();
    // A non-zero result refuses the geometry before any pass has begun. The function then leaves
    // at once, without PostDrawGeometry, and hands the code to its caller.
    unsigned int uiResult = pkShader->PreDrawGeometry(pkGeometry, pkSkin, pkSet, pkState, pkEffects, kWorld, kBound);
    if (uiResult != 0)
        return uiResult;
    pkShader->RefreshGeometry(pkGeometry, pkSkin, pkSet, pkState, pkEffects, kWorld, kBound);
    unsigned int uiPasses = pkShader->BeginPassIteration();
    while (uiPasses > 0) {
        pkShader->SetupPass(pkGeometry, pkSkin, pkSet, pkState, pkEffects, kWorld, kBound);
        pkShader->SetTransformConstants(pkGeometry, pkSkin, nullptr, pkSet, pkState, pkEffects, kWorld, kBound);
        // The shader gets its chance here to fill or exchange the buffers for this pass. A null
        // result ends the remaining passes, but PostDrawGeometry still runs to close what
        // PreDrawGeometry opened.
        NiDX9GeometryBufferSet* pkDraw = pkShader->PrepareGeometryBuffers(pkGeometry, nullptr, pkSet, pkState);
        if (!pkDraw)
            break;
        // The set returned for this pass is the starting point of the next one and the one given
        // to PostDrawGeometry.
        pkSet = pkDraw;
        // Pass constants follow the buffer preparation because they are given the set that will
        // really be drawn.
        pkShader->SetPassConstants(pkGeometry, pkSkin, nullptr, pkDraw, pkState, pkEffects, kWorld, kBound);
        IssueDraw(pkDraw, pkDraw->GetPrimitiveType(), pkDraw->GetVertexCount());
        pkShader->PostDrawPass(pkGeometry, pkSkin, pkDraw, pkState, pkEffects, kWorld, kBound);
        uiPasses = pkShader->AdvancePass();
    }
    pkShader->PostDrawGeometry(pkGeometry, pkSkin, pkSet, pkState, pkEffects, kWorld, kBound);
    // CalculateBoneMatrices may have switched this on while the transforms were set. Clearing it
    // here keeps one skin's scaling from affecting whatever is drawn next.
    if (m_spRenderState)
        m_spRenderState->SetSkinningScale(false);
    return 0;
}

// Like DrawUnskinnedPrimitive, but with a loop over the partitions inside each pass. SetupPass
// runs once per pass for all of them, while transforms, buffers, constants and the draw are
// repeated for each partition.
unsigned int NiDX9Renderer::DrawSkinnedPrimitive(NiGeometry* pkGeometry, NiGeometryData* pkData,
                                                 NiSkinInstance* pkSkin, const NiTransform& kWorld,
                                                 const NiBoundSphere& kBound)
{
    NiSkinPartition* pkSkinPartition = pkSkin ? pkSkin->GetSkinPartition() : nullptr;
    if (!pkSkinPartition || pkSkinPartition->GetPartitionCount() == 0)
        return 0;
    NiD3DShaderInterface* pkShader = ChooseShader(pkGeometry);
    if (!pkShader)
        return 0;
    Partition* pkPartitions = pkSkinPartition->GetPartitions();
    const unsigned int uiPartitions = pkSkinPartition->GetPartitionCount();
    // Calls that concern the geometry as a whole still take a buffer set, and the first
    // partition's set stands in for all of them.
    NiDX9GeometryBufferSet* pkFirstSet = pkPartitions[0].m_pkBuffData;
    const NiPropertyState* pkState = GetPropertyState();
    const NiDynamicEffectState* pkEffects = GetEffectState();
    unsigned int uiResult =
        pkShader->PreDrawGeometry(pkGeometry, pkSkin, pkFirstSet, pkState, pkEffects, kWorld, kBound);
    if (uiResult != 0)
        return uiResult;
    pkShader->RefreshGeometry(pkGeometry, pkSkin, pkFirstSet, pkState, pkEffects, kWorld, kBound);
    // The primitive type is taken from the first partition and used for the rest, so the
    // partitions of one skin must be either all strips or all lists.
    const D3DPRIMITIVETYPE eType = pkPartitions[0].m_usStrips != 0 ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST;
    // The cast converts the default shader to the interface type, so that two pointers of the same
    // type are compared.
    const bool bDefault = pkShader == static_cast<NiD3DShaderInterface*>(m_spDefaultShader);
    unsigned int uiPasses = pkShader->BeginPassIteration();
    bool bEnded = false;
    while (uiPasses > 0 && !bEnded) {
        pkShader->SetupPass(pkGeometry, pkSkin, pkFirstSet, pkState, pkEffects, kWorld, kBound);
        for (unsigned int i = 0; i < uiPartitions; ++i) {
            Partition* pkPartition = &pkPartitions[i];
            // The default shader blends with device matrices, whose number the device limits. A
            // partition over the limit is left out with a trace message while the others are still
            // drawn; with any other shader the count is not checked.
            if (bDefault && pkPartition->m_usBones > m_uiMaxVertexBlendMatrices) {
                NiDebugTrace("DrawSkinnedPrimitive> Cannot render partition with %d bones without a shader!\n",
                             static_cast<int>(pkPartition->m_usBones));
                continue;
            }
            pkShader->SetTransformConstants(pkGeometry, pkSkin, pkPartition, pkPartition->m_pkBuffData, pkState,
                                            pkEffects, kWorld, kBound);
            NiDX9GeometryBufferSet* pkDraw =
                pkShader->PrepareGeometryBuffers(pkGeometry, pkPartition, pkPartition->m_pkBuffData, pkState);
            if (!pkDraw) {
                // The flag is needed because break leaves only the partition loop. It stops the
                // passes as well, so AdvancePass is not called, and control goes on to
                // PostDrawGeometry.
                bEnded = true;
                break;
            }
            pkShader->SetPassConstants(pkGeometry, pkSkin, pkPartition, pkDraw, pkState, pkEffects, kWorld, kBound);
            IssueDraw(pkDraw, eType, pkPartition->m_usVertices);
            pkShader->PostDrawPass(pkGeometry, pkSkin, pkDraw, pkState, pkEffects, kWorld, kBound);
        }
        if (bEnded)
            break;
        pkData->ClearChanged();
        uiPasses = pkShader->AdvancePass();
    }
    pkShader->PostDrawGeometry(pkGeometry, pkSkin, pkFirstSet, pkState, pkEffects, kWorld, kBound);
    if (m_spRenderState)
        m_spRenderState->SetSkinningScale(false);
    return 0;
}

// A batch: geometry handed over between BeginBatch and EndBatch is collected and drawn at
// EndBatch with the batch's states and the shader of its first geometry, pass by pass over every
// node, so the states of a pass are set once for the whole batch.
void NiDX9Renderer::BeginBatch(NiPropertyState* pkPropertyState, NiDynamicEffectState* pkEffectState)
{
    // Either state may be null, in which case EndBatch falls back to the renderer's current one.
    m_pkBatchPropertyState = pkPropertyState;
    m_pkBatchEffectState = pkEffectState;
}

void NiDX9Renderer::BatchRenderShape(NiTriShape* pkShape)
{
    BatchGeometry(pkShape);
}

void NiDX9Renderer::BatchRenderStrips(NiTriStrips* pkStrips)
{
    BatchGeometry(pkStrips);
}

// Whether the front ends draw now: inside a frame with a render-target group in use.
static bool NiDX9BatchDrawAllowed(const NiRenderer* pkRenderer)
{
    const NiRenderer::FrameState eState = pkRenderer->GetFrameState();
    return (eState == NiRenderer::FRAME_INSIDE || eState == NiRenderer::FRAME_INSIDE_OTHER) &&
           pkRenderer->IsRenderTargetGroupActive();
}

// Does the buffer work for one geometry and appends it to the batch without drawing. Geometry that
// can't be drawn is dropped silently, under the same conditions as in RenderTriGeometry plus the
// check that a frame is open.
void NiDX9Renderer::BatchGeometry(NiGeometry* pkGeometry)
{
    if (!NiDX9BatchDrawAllowed(this) || m_bDeviceLost || !m_pkBufferGroupManager)
        return;
    NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    if (!pkData || pkData->GetActiveVertexCount() == 0)
        return;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    if (!SkinIsDrawable(pkSkin))
        return;
    // The first geometry to get this far fixes the shader until ClearBatch. Later geometry is
    // drawn with it even when it has a shader of its own, so callers should batch only geometry
    // that shares one.
    if (!m_spBatchShader)
        m_spBatchShader = ChooseShader(pkGeometry);
    if (!m_spBatchShader)
        return;
    // The batch's shader is passed in rather than null, because it is the one that will draw the
    // geometry and whose vertex programs matter for hardware skinning.
    const bool bHardware = UseHardwareSkinning(pkGeometry, m_spBatchShader);
    NiBufferGroup* pkGroup =
        (pkData->GetConsistency() == NiGeometryData::VOLATILE || (pkSkin && !bHardware)) ? m_pkStreamingGroup
                                                                                         : m_pkPrivateGroup;
    m_pkBufferGroupManager->AddGeometry(pkGroup, pkData, pkSkin, bHardware);
    if (!bHardware) {
        // A null partition marks a node that draws the whole geometry; EndBatch chooses the
        // primitive type and the vertex count by it.
        m_kBatch.push_back(BatchNode{pkGeometry, nullptr, pkData->GetRendererData()});
        return;
    }
    // The skin can't be null here: UseHardwareSkinning returns true only after it has found a skin
    // with at least one partition. Each partition becomes a node of its own, so a skin with three
    // partitions adds three.
    NiSkinPartition* pkSkinPartition = pkSkin->GetSkinPartition();
    for (unsigned int i = 0; pkSkinPartition && i < pkSkinPartition->GetPartitionCount(); ++i) {
        Partition* pkPartition = &pkSkinPartition->GetPartitions()[i];
        m_kBatch.push_back(BatchNode{pkGeometry, pkPartition, pkPartition->m_pkBuffData});
    }
}

// Each way out of EndBatch passes through here, so the next batch starts empty and its first
// geometry chooses a new shader.
void NiDX9Renderer::ClearBatch()
{
    m_spBatchShader = nullptr;
    m_pkBatchPropertyState = nullptr;
    m_pkBatchEffectState = nullptr;
    m_kBatch.clear();
}

void NiDX9Renderer::EndBatch()
{
    // The conditions are tested again because the frame or the device may have changed since the
    // geometry was collected. A batch that can't be drawn now is discarded, not kept for later.
    if (m_kBatch.empty() || m_bDeviceLost || !m_spBatchShader || !NiDX9BatchDrawAllowed(this)) {
        ClearBatch();
        return;
    }
    NiD3DShaderInterface* pkShader = m_spBatchShader;
    const NiPropertyState* pkState = m_pkBatchPropertyState ? m_pkBatchPropertyState : GetPropertyState();
    const NiDynamicEffectState* pkEffects = m_pkBatchEffectState ? m_pkBatchEffectState : GetEffectState();
    // The first node represents the batch in the calls made once for the batch or once per pass.
    // This is a reference into the vector, so the vector must not grow or be cleared while it is
    // in use.
    const BatchNode& kFirst = m_kBatch.front();
    NiSkinInstance* pkFirstSkin = kFirst.m_pkGeometry->GetSkinInstance();
    const NiTransform kFirstWorld = kFirst.m_pkGeometry->GetWorldTransform();
    const NiBoundSphere kFirstBound = kFirst.m_pkGeometry->GetWorldBound();
    if (pkShader->PreDrawGeometry(kFirst.m_pkGeometry, pkFirstSkin, kFirst.m_pkSet, pkState, pkEffects, kFirstWorld,
                                  kFirstBound) != 0) {
        ClearBatch();
        return;
    }
    pkShader->RefreshGeometry(kFirst.m_pkGeometry, pkFirstSkin, kFirst.m_pkSet, pkState, pkEffects, kFirstWorld,
                              kFirstBound);
    const bool bDefault = pkShader == static_cast<NiD3DShaderInterface*>(m_spDefaultShader);
    // Follows the last node that was really drawn, for PostDrawGeometry. It starts at the first
    // node so that it is valid even if every node gets skipped.
    const BatchNode* pkLast = &kFirst;
    unsigned int uiPasses = pkShader->BeginPassIteration();
    while (uiPasses > 0) {
        pkShader->SetupPass(kFirst.m_pkGeometry, pkFirstSkin, kFirst.m_pkSet, pkState, pkEffects, kFirstWorld,
                            kFirstBound);
        for (BatchNode& kNode : m_kBatch) {
            Partition* pkPartition = kNode.m_pkPartition;
            // Nodes without a partition are not held against the matrix limit.
            if (bDefault && pkPartition && pkPartition->m_usBones > m_uiMaxVertexBlendMatrices) {
                NiDebugTrace("EndBatch> Cannot render partition with %d bones without a shader!\n",
                             static_cast<int>(pkPartition->m_usBones));
                continue;
            }
            NiGeometry* pkGeometry = kNode.m_pkGeometry;
            NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
            const NiTransform kWorld = pkGeometry->GetWorldTransform();
            const NiBoundSphere kBound = pkGeometry->GetWorldBound();
            pkShader->SetTransformConstants(pkGeometry, pkSkin, pkPartition, kNode.m_pkSet, pkState, pkEffects,
                                            kWorld, kBound);
            NiDX9GeometryBufferSet* pkDraw =
                pkShader->PrepareGeometryBuffers(pkGeometry, pkPartition, kNode.m_pkSet, pkState);
            // A null set skips just this node, and the other nodes and passes go on. This differs
            // from the single-geometry draws, where it ends the whole draw.
            if (!pkDraw)
                continue;
            // Kept in the node so that the next pass begins with the set this pass used. When the
            // node is the first one, the next SetupPass sees the new set too.
            kNode.m_pkSet = pkDraw;
            pkShader->SetPassConstants(pkGeometry, pkSkin, pkPartition, pkDraw, pkState, pkEffects, kWorld, kBound);
            if (pkPartition) {
                // Here the type is chosen for each partition, since nodes of different geometry
                // may mix strips and lists in one batch.
                IssueDraw(pkDraw, pkPartition->m_usStrips != 0 ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST,
                          pkPartition->m_usVertices);
            } else {
                IssueDraw(pkDraw, pkDraw->GetPrimitiveType(), pkDraw->GetVertexCount());
            }
            pkShader->PostDrawPass(pkGeometry, pkSkin, pkDraw, pkState, pkEffects, kWorld, kBound);
            pkLast = &kNode;
        }
        uiPasses = pkShader->AdvancePass();
    }
    for (const BatchNode& kNode : m_kBatch) {
        if (NiGeometryData* pkData = kNode.m_pkGeometry->GetModelData())
            pkData->ClearChanged();
    }
    pkShader->PostDrawGeometry(pkLast->m_pkGeometry, pkLast->m_pkGeometry->GetSkinInstance(), pkLast->m_pkSet,
                               pkState, pkEffects, pkLast->m_pkGeometry->GetWorldTransform(),
                               pkLast->m_pkGeometry->GetWorldBound());
    // Clearing has to wait until after PostDrawGeometry, because pkLast and kFirst point into the
    // vector that is emptied here.
    ClearBatch();
    if (m_spRenderState)
        m_spRenderState->SetSkinningScale(false);
}

// ---------------------------------------------------------------------------------------------
// Buffer packing

bool NiDX9Renderer::PrepareBufferSet(NiDX9GeometryBufferSet* pkSet, NiGeometryData* pkData, Partition* pkPartition,
                                     NiShaderDeclaration* pkDecl)
{
    // Gives a set its vertex format and reserves its streams, but writes no vertices. The set's
    // vertex count must be filled in beforehand, as PrecacheGeometry does, and its owner must be a
    // buffer group.
    if (!pkSet || !pkData)
        return false;
    // A declaration without streams, or without a device object, is treated as no declaration, and
    // the set gets the fixed-function format instead.
    IDirect3DVertexDeclaration9* pkD3DDecl = pkDecl && pkDecl->GetStreamCount() > 0 ? pkDecl->GetD3DDeclaration()
                                                                                    : nullptr;
    auto* pkGroup = static_cast<NiDX9BufferGroup*>(pkSet->GetOwner());
    if (pkD3DDecl) {
        if (!pkSet->SetStreamCount(pkDecl->GetStreamCount()))
            return false;
        pkSet->SetDeclaration(pkD3DDecl);
        for (unsigned int i = 0; i < pkDecl->GetStreamCount(); ++i)
            pkSet->SetStride(i, pkDecl->GetVertexStride(i));
        // The choice has a meaning only on devices created for software or mixed processing, so it
        // is left untouched on others.
        if (m_bSWVertexProcessing || m_bMixedVertexProcessing)
            pkSet->SetSoftwareVP(pkDecl->GetSoftwareVertexProcessing());
    } else {
        // The fixed-function format built below carries three weights and so serves at most four
        // bones per vertex.
        if (pkPartition && pkPartition->m_usBonesPerVertex > 4)
            return false;
        const NiDX9VertexBufferManager::VertexLayout kLayout =
            NiDX9VertexBufferManager::ComputeVertexLayout(pkData, nullptr);
        unsigned int uiFVF = kLayout.m_uiFVF;
        unsigned int uiStride = kLayout.m_uiStride;
        if (pkPartition && pkPartition->m_usBonesPerVertex != 0) {
            // The position bits are replaced, not added to, because the position formats of a
            // vertex format code exclude each other. XYZB3 stores three float weights after the
            // position, hence 12 more bytes: a vertex of position and normal grows from 24 to 36
            // bytes. Direct3D derives the last weight as one minus the sum of the others.
            uiFVF = (uiFVF & ~static_cast<unsigned int>(D3DFVF_POSITION_MASK)) | D3DFVF_XYZB3;
            uiStride += 12;
        }
        if (!pkSet->SetStreamCount(1))
            return false;
        pkSet->SetFVF(uiFVF);
        pkSet->SetStride(0, uiStride);
    }
    // The key records whether there are colors and normals and how many texture sets. NiDX9PackSet
    // computes it in the same way, so the two must stay in step.
    pkSet->SetFormatKey(
        MakeVertexFormatKey(pkData->GetColors() != nullptr, pkData->GetNormals() != nullptr, pkData->GetTextureSets()));
    if (!pkGroup)
        return false;
    for (unsigned int i = 0; i < pkSet->GetStreamCount(); ++i) {
        // Reserving is all or nothing: if stream 2 fails, streams 0 and 1 are given back so that
        // the set does not keep a partial layout.
        if (!pkGroup->CreateStream(pkSet, i)) {
            for (unsigned int j = 0; j < i; ++j)
                pkGroup->ReleaseStream(pkSet, j);
            return false;
        }
    }
    return true;
}

// One stream of a set written: by the declaration when one is given, else as a partition or a
// whole geometry; into the target when there is one.
static NiDX9StreamBuffer* NiDX9PackStream(NiDX9VertexBufferManager* pkVB, NiGeometryData* pkData,
                                          NiSkinInstance* pkSkin, NiSkinPartition::Partition* pkPartition,
                                          NiShaderDeclaration* pkDecl, unsigned int uiFlags,
                                          NiDX9StreamBuffer* pkStream, unsigned int uiStream, void* pvTarget)
{
    // A null target, as NiDX9PackSet passes it, leaves the destination to the packer and the
    // stream. PackSharedBuffer passes an address inside a range it has already locked. A null
    // result means failure.
    if (pkDecl)
        return pkDecl->PackUntransformedVB(pkData, pkSkin, pkPartition, uiFlags, pkStream, uiStream, pvTarget);
    if (pkPartition)
        return pkVB->PackSkinPartition(pkData, pkSkin, pkSkin ? pkSkin->GetSkinPartition() : nullptr,
                                       PartitionIndex(pkSkin, pkPartition), uiFlags, pkStream, pvTarget);
    return pkVB->PackGeometry(pkData, pkSkin, uiFlags, pkStream, pvTarget);
}

// The set's index list into its index buffer (filled in place, or a new one replacing it).
static bool NiDX9PackSetIndices(NiDX9IndexBufferManager* pkIB, NiDX9GeometryBufferSet* pkSet)
{
    const unsigned int uiCount = IndexCountOf(pkSet);
    unsigned int uiSize = 0;
    IDirect3DIndexBuffer9* pkOld = pkSet->GetIndexBuffer();
    // The old buffer is offered for reuse, so the result may be the same pointer, and only a
    // different one must be installed in the set.
    IDirect3DIndexBuffer9* pkNew =
        pkIB->PackBuffer(pkSet->GetIndexArray(), uiCount, uiCount, pkOld, &uiSize, D3DPOOL_MANAGED, D3DUSAGE_WRITEONLY);
    if (!pkNew)
        return false;
    if (pkNew != pkOld) {
        pkSet->SetIndexBuffer(pkNew, uiCount);
        // Gives up the reference received with the new buffer, which relies on the set having
        // taken its own in SetIndexBuffer.
        pkNew->Release();
    }
    // The list is written from the beginning of the buffer, so any earlier start offset no longer
    // applies.
    pkSet->SetIndexStart(0);
    return true;
}

// Both packers: the set's streams rewritten as the refresh flags say, then its indices.
static bool NiDX9PackSet(NiDX9Renderer* pkRenderer, NiDX9GeometryBufferSet* pkSet, NiGeometryData* pkData,
                         NiSkinInstance* pkSkin, NiSkinPartition::Partition* pkPartition, NiShaderDeclaration* pkDecl,
                         bool bForce)
{
    if (!pkSet || !pkData)
        return false;
    // Streams packed for another shader's declaration (or for the fixed-function layout) are packed anew, whole.
    const void* pvLayout = pkDecl && pkDecl->GetStreamCount() > 0 ? pkDecl : nullptr;
    // Layouts are compared by the address of the declaration, with null for the fixed-function
    // one. A set packed for one shader and then drawn with another declaration is therefore
    // rewritten, even if both describe the same streams.
    const bool bRelayout = pkSet->IsComplete() && pkSet->GetPackedLayout() != pvLayout;
    // Complete static sets take this short way out, whatever the changed flags say. Changing
    // static data therefore needs bForce to reach the buffers.
    if (pkSet->IsComplete() && !bForce && !bRelayout && pkData->GetConsistency() == NiGeometryData::STATIC)
        return true;
    NiDX9VertexBufferManager* pkVB = pkRenderer->GetVertexBufferManager();
    NiDX9IndexBufferManager* pkIB = pkRenderer->GetIndexBufferManager();
    if (!pkVB || !pkIB)
        return false;
    pkSet->SetFormatKey(NiDX9Renderer::MakeVertexFormatKey(pkData->GetColors() != nullptr,
                                                           pkData->GetNormals() != nullptr, pkData->GetTextureSets()));
    const bool bUseDecl = pkDecl && pkDecl->GetStreamCount() > 0;
    const unsigned int uiStreams = bUseDecl ? pkDecl->GetStreamCount() : 1;
    unsigned int uiFlags = pkData->GetChangedFlags();
    // A skin without a partition is deformed on the CPU, and its vertices depend on bones that
    // move without marking the data as changed. The frame stamp makes positions and normals be
    // rewritten on the first packing of a frame and not again for later draws in it.
    if (pkSkin && !pkPartition && pkSkin->GetFrameID() != pkVB->GetFrameStamp()) {
        pkSkin->SetFrameID(pkVB->GetFrameStamp());
        uiFlags |= NiDX9VertexBufferManager::REFRESH_POSITIONS | NiDX9VertexBufferManager::REFRESH_NORMALS;
    }
    // In these cases the old contents can't be relied on, so the single change flags are
    // overridden and everything is written.
    if (pkData->GetConsistency() == NiGeometryData::VOLATILE || bForce || bRelayout)
        uiFlags = NiDX9VertexBufferManager::REFRESH_ALL;
    // An incomplete set may still hold some streams from before; they are released first so that
    // each one is built anew with the right count.
    if (!pkSet->IsComplete()) {
        pkSet->ReleaseAll();
        pkSet->SetStreamCount(uiStreams);
        uiFlags = NiDX9VertexBufferManager::REFRESH_ALL;
    } else if (pkSet->GetStreamCount() != uiStreams) {
        pkSet->SetStreamCount(uiStreams);
        uiFlags = NiDX9VertexBufferManager::REFRESH_ALL;
    }
    // Counts and index pointers are renewed at each packing, because active counts may have
    // changed. The set must describe the current data before the packers and IndexCountOf read it.
    if (pkPartition)
        FillSetFromPartition(pkSet, pkPartition);
    else if (!FillSetFromData(pkSet, pkData))
        return false;

    // When just connectivity bits are set, the vertices are still valid and the streams are left
    // alone; the index step below is decided separately.
    if (uiFlags & ~static_cast<unsigned int>(NiGeometryData::CONNECTIVITY_MASK)) {
        for (unsigned int i = 0; i < uiStreams; ++i) {
            NiDX9StreamBuffer* pkStream = pkSet->GetStream(i);
            if (!NiDX9PackStream(pkVB, pkData, pkSkin, pkPartition, bUseDecl ? pkDecl : nullptr, uiFlags, pkStream, i,
                                 nullptr))
                return false;
        }
    }
    if (pkSet->GetIndexArray() && (uiFlags & 0x30) && !NiDX9PackSetIndices(pkIB, pkSet))
        return false;
    // Recorded only after everything was packed. After a failure the old layout stays noted, so a
    // later call still sees the mismatch and packs the set whole.
    pkSet->SetPackedLayout(pvLayout);
    pkData->ClearChanged();
    return true;
}

bool NiDX9Renderer::PackGeometryBuffers(NiDX9GeometryBufferSet* pkSet, NiGeometryData* pkData,
                                        NiSkinInstance* pkSkin, NiShaderDeclaration* pkDecl, bool bForce)
{
    return NiDX9PackSet(this, pkSet, pkData, pkSkin, nullptr, pkDecl, bForce);
}

bool NiDX9Renderer::PackPartitionBuffers(NiDX9GeometryBufferSet* pkSet, NiGeometryData* pkData,
                                         NiSkinInstance* pkSkin, Partition* pkPartition, NiShaderDeclaration* pkDecl,
                                         bool bForce)
{
    // Refused here because a null partition means the whole geometry to NiDX9PackSet, which would
    // then fill a partition's set with all the vertices.
    if (!pkPartition)
        return false;
    return NiDX9PackSet(this, pkSet, pkData, pkSkin, pkPartition, pkDecl, bForce);
}

// ---------------------------------------------------------------------------------------------
// Precaching

bool NiDX9Renderer::PrecacheTexture(NiTexture* pkTexture)
{
    NiDX9TexturePreparer* pkPreparer = GetTexturePreparer();
    return pkPreparer && pkPreparer->PrepareTexture(pkTexture);
}

// Adds one record per stream, filed under the address of the vertex buffer the stream lies in.
// Sets that share a buffer thus end up in one chain, which PackSharedBuffer can fill under a
// single lock.
void NiDX9Renderer::AddPrecacheRecords(NiGeometryData* pkData, NiSkinInstance* pkSkin, Partition* pkPartition,
                                       NiShaderDeclaration* pkDecl, NiDX9GeometryBufferSet* pkSet)
{
    for (unsigned int i = 0; i < pkSet->GetStreamCount(); ++i) {
        NiDX9StreamBuffer* pkStream = pkSet->GetStream(i);
        // Key 0 collects the streams that have no buffer yet; PackPrecachedGeometry packs those
        // one set at a time.
        const uintptr_t uiKey = pkStream ? reinterpret_cast<uintptr_t>(pkStream->m_pkVB) : 0;
        PrecacheRecord* pkHead = nullptr;
        m_kPrecacheMap.GetAt(uiKey, pkHead);
        // Records are raw allocations owned by the map's chains. They are freed with NiFreeBytes
        // in PackPrecachedGeometry, RemovePrecacheRecords or ClearPrecacheMap.
        auto* pkRecord = static_cast<PrecacheRecord*>(NiAllocBytes(sizeof(PrecacheRecord)));
        if (!pkRecord)
            return;
        *pkRecord = PrecacheRecord{pkData, pkSkin, pkPartition, pkDecl, pkSet, i, pkHead};
        // The new record becomes the head and points to the former one, so after adding A and then
        // B the chain reads B, A. For a new key pkHead is still null and ends the chain.
        m_kPrecacheMap.SetAt(uiKey, pkRecord);
    }
}

// Reserves buffers and leaves records, while the vertices are written later by
// PackPrecachedGeometry. The data and the skin must therefore stay alive until then, or be purged,
// which removes their records.
bool NiDX9Renderer::PrecacheGeometry(NiGeometry* pkGeometry, unsigned int, unsigned int)
{
    if (!pkGeometry || !NiDynamicCast<NiTriBasedGeom>(pkGeometry) || !m_pkBufferGroupManager)
        return false;
    NiGeometryData* pkData = pkGeometry->GetModelData();
    if (!pkData)
        return false;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    const bool bHardware = UseHardwareSkinning(pkGeometry, nullptr);
    // CPU-skinned vertices change with the bones, so the data is made volatile. Volatile data is
    // written anew when it is drawn, so there is nothing to prepare, and the next check reports
    // success.
    if (pkSkin && !bHardware)
        pkData->SetConsistency(NiGeometryData::VOLATILE);
    if (pkData->GetConsistency() == NiGeometryData::VOLATILE)
        return true;

    // The renderer lock is taken first and the precache lock inside it, as in the other functions
    // here that use both. Keeping this order prevents two threads from each waiting for the
    // other's lock. The inner block releases the precache lock before LeaveRendererLock.
    EnterRendererLock();
    bool bResult = true;
    {
        NiRecursiveLockScope kScope(GetPrecacheLock());
        // Only the geometry's own shader counts here. Without one the declaration stays null and
        // the set gets the fixed-function layout.
        auto* pkShader = NiDynamicCast<NiD3DShaderInterface>(pkGeometry->GetShader());
        NiShaderDeclaration* pkDecl = pkShader ? pkShader->GetShaderDeclaration() : nullptr;
        m_pkBufferGroupManager->AddGeometry(m_pkPrivateGroup, pkData, pkSkin, bHardware);
        if (bHardware) {
            NiSkinPartition* pkSkinPartition = pkSkin->GetSkinPartition();
            for (unsigned int i = 0; i < pkSkinPartition->GetPartitionCount(); ++i) {
                Partition* pkPartition = &pkSkinPartition->GetPartitions()[i];
                NiDX9GeometryBufferSet* pkSet = pkPartition->m_pkBuffData;
                // A complete set already has its buffers, so no second set of records is made for
                // it.
                if (!pkSet || pkSet->IsComplete())
                    continue;
                FillSetFromPartition(pkSet, pkPartition);
                // A partition that fails does not stop the others; it only turns the overall
                // result to false.
                if (PrepareBufferSet(pkSet, pkData, pkPartition, pkDecl))
                    AddPrecacheRecords(pkData, pkSkin, pkPartition, pkDecl, pkSet);
                else
                    bResult = false;
            }
        } else if (NiDX9GeometryBufferSet* pkSet = pkData->GetRendererData(); pkSet && !pkSet->IsComplete()) {
            // Any skin was either taken by the hardware branch or left through the volatile check,
            // so the geometry is unskinned here. That is why the records get no skin and no
            // partition.
            if (!FillSetFromData(pkSet, pkData) || !PrepareBufferSet(pkSet, pkData, nullptr, pkDecl))
                bResult = false;
            else
                AddPrecacheRecords(pkData, nullptr, nullptr, pkDecl, pkSet);
        }
    }
    LeaveRendererLock();
    return bResult;
}

size_t NiDX9Renderer::GetPrecacheRecordCount() const
{
    // Counts streams, not geometry: one set with two streams adds two. The function takes no lock
    // itself.
    size_t stCount = 0;
    for (NiHashMapPos kPos = m_kPrecacheMap.GetFirstPos(); kPos;) {
        uintptr_t uiKey = 0;
        PrecacheRecord* pkRecord = nullptr;
        m_kPrecacheMap.GetNext(kPos, uiKey, pkRecord);
        for (; pkRecord; pkRecord = pkRecord->m_pkNext)
            ++stCount;
    }
    return stCount;
}

// The bytes a record's stream takes in its buffer, and the bytes its packer writes there.
static unsigned int NiDX9StreamBytes(const NiDX9GeometryBufferSet* pkSet, unsigned int uiStream,
                                     const NiDX9StreamBuffer* pkStream)
{
    // Prefers the size reserved for the stream and otherwise derives it from the set: a stride of
    // 32 with 100 vertices gives 3200 bytes.
    return pkStream->m_uiLockSize ? pkStream->m_uiLockSize : pkSet->GetStride(uiStream) * pkSet->GetVertexCount();
}

// Computes from the data as it is now, not from the set, so that PackSharedBuffer can notice a
// change since the buffer was reserved. The result is 64 bits wide so that a large count times the
// stride does not wrap before it is compared.
static uint64_t NiDX9PackedBytes(NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                 NiSkinPartition::Partition* pkPartition, NiShaderDeclaration* pkDecl,
                                 unsigned int uiStream, bool bUseDecl)
{
    const uint64_t ulVertices = pkPartition ? pkPartition->m_usVertices : pkData->GetVertexCount();
    if (bUseDecl)
        return ulVertices * pkDecl->GetVertexStride(uiStream);
    NiSkinPartition* pkSkinPartition = pkPartition && pkSkin ? pkSkin->GetSkinPartition() : nullptr;
    const unsigned int uiPartition = pkSkinPartition ? PartitionIndex(pkSkin, pkPartition) : 0;
    return ulVertices * NiDX9VertexBufferManager::ComputeVertexLayout(pkData, pkSkinPartition, uiPartition).m_uiStride;
}

// Fills all streams of a chain that lie in one vertex buffer under a single lock, in two walks:
// the first finds the range to lock, the second packs each stream at its place in it.
void NiDX9Renderer::PackSharedBuffer(IDirect3DVertexBuffer9* pkVB, PrecacheRecord* pkChain)
{
    NiDX9VertexBufferManager* pkVBManager = GetVertexBufferManager();
    NiDX9IndexBufferManager* pkIB = GetIndexBufferManager();
    if (!pkVB || !pkVBManager || !pkIB)
        return;
    // The range from the lowest stream start to the highest stream end of the chain.
    uint64_t ulLow = UINT64_MAX;
    uint64_t ulHigh = 0;
    unsigned int uiStreams = 0;
    DWORD uiLockFlags = 0;
    for (PrecacheRecord* pkRecord = pkChain; pkRecord; pkRecord = pkRecord->m_pkNext) {
        const NiDX9StreamBuffer* pkStream = pkRecord->m_pkBuffData->GetStream(pkRecord->m_uiStream);
        // A stream may have been moved to another buffer after its record was made. It is skipped
        // in both walks, and PackPrecachedGeometry packs its set separately.
        if (!pkStream || pkStream->m_pkVB != pkVB)
            continue;
        ulLow = std::min<uint64_t>(ulLow, pkStream->m_uiLockOffset);
        // Streams at bytes 1024 to 2048 and 4096 to 5000 give the range 1024 to 5000, including
        // the gap between them. The end is added in 64 bits so that an overflow is caught by the
        // check below.
        ulHigh =
            std::max<uint64_t>(ulHigh, static_cast<uint64_t>(pkStream->m_uiLockOffset) +
                                           NiDX9StreamBytes(pkRecord->m_pkBuffData, pkRecord->m_uiStream, pkStream));
        uiLockFlags = pkStream->m_uiLockFlags;
        ++uiStreams;
    }
    if (uiStreams == 0 || ulHigh <= ulLow || ulHigh > UINT32_MAX)
        return;
    // The whole range goes back at unlock, so with several streams in it the bytes between
    // them must be read first: a discarding or no-overwrite lock would not read them.
    if (uiStreams > 1)
        uiLockFlags &= ~static_cast<DWORD>(D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE);
    auto* pucRange = static_cast<unsigned char*>(pkVBManager->LockVertexBuffer(
        pkVB, static_cast<unsigned int>(ulLow), static_cast<unsigned int>(ulHigh - ulLow), uiLockFlags));
    if (!pucRange) {
        NiDebugTrace("NiDX9Renderer::PackPrecachedGeometry> Failed to lock vertex buffer\n");
        return;
    }
    for (PrecacheRecord* pkRecord = pkChain; pkRecord; pkRecord = pkRecord->m_pkNext) {
        NiDX9GeometryBufferSet* pkSet = pkRecord->m_pkBuffData;
        NiDX9StreamBuffer* pkStream = pkSet->GetStream(pkRecord->m_uiStream);
        if (!pkStream || pkStream->m_pkVB != pkVB)
            continue;
        NiShaderDeclaration* pkDecl = pkRecord->m_pkDecl;
        const bool bUseDecl = pkDecl && pkDecl->GetStreamCount() > 0;
        // Nothing is written past the stream's own bytes.
        const uint64_t ulPacked = NiDX9PackedBytes(pkRecord->m_pkData, pkRecord->m_pkSkin, pkRecord->m_pkPartition,
                                                   pkDecl, pkRecord->m_uiStream, bUseDecl);
        if (ulPacked > NiDX9StreamBytes(pkSet, pkRecord->m_uiStream, pkStream)) {
            NiDebugTrace("NiDX9Renderer::PackPrecachedGeometry> Geometry no longer fits its vertex buffer\n");
            continue;
        }
        // Stream offsets count from the start of the buffer, while the locked pointer stands at
        // ulLow. With a low end of 1024, a stream at 4096 is written 3072 bytes into the range.
        unsigned char* pucTarget = pucRange + (pkStream->m_uiLockOffset - static_cast<unsigned int>(ulLow));
        NiDX9PackStream(pkVBManager, pkRecord->m_pkData, pkRecord->m_pkSkin, pkRecord->m_pkPartition,
                        bUseDecl ? pkDecl : nullptr, bUseDecl ? NiDX9VertexBufferManager::REFRESH_ALL : 0xFF, pkStream,
                        pkRecord->m_uiStream, pucTarget);
        // Indices belong to the set and not to a stream, so they are packed with stream 0 only,
        // once per set.
        if (pkRecord->m_uiStream == 0 && pkSet->GetIndexArray())
            NiDX9PackSetIndices(pkIB, pkSet);
    }
    if (!pkVBManager->UnlockVertexBuffer(pkVB))
        NiDebugTrace("NiDX9Renderer::PackPrecachedGeometry> Failed to unlock vertex buffer\n");
}

void NiDX9Renderer::PackPrecachedGeometry()
{
    EnterRendererLock();
    {
        NiRecursiveLockScope kScope(GetPrecacheLock());
        // Records are gathered here and freed after the walk. The second loop releases source
        // arrays, which must wait until everything is packed, because several partitions can read
        // the same geometry data.
        std::vector<PrecacheRecord*> kProcessed;
        for (NiHashMapPos kPos = m_kPrecacheMap.GetFirstPos(); kPos;) {
            uintptr_t uiKey = 0;
            PrecacheRecord* pkRecord = nullptr;
            m_kPrecacheMap.GetNext(kPos, uiKey, pkRecord);
            if (uiKey != 0)
                PackSharedBuffer(reinterpret_cast<IDirect3DVertexBuffer9*>(uiKey), pkRecord);
            for (; pkRecord; pkRecord = pkRecord->m_pkNext) {
                // Records of no buffer yet (or whose stream has moved to another): each set is
                // packed once, through its stream 0 record; the packers write every stream.
                const NiDX9StreamBuffer* pkStream = pkRecord->m_pkBuffData->GetStream(pkRecord->m_uiStream);
                // Decided again for each record after the shared packing: a stream still in the
                // buffer of its key was handled there, and any other must be packed through its
                // set.
                const bool bShared = uiKey != 0 && pkStream && reinterpret_cast<uintptr_t>(pkStream->m_pkVB) == uiKey;
                if (!bShared && pkRecord->m_uiStream == 0) {
                    // Forced, because the sets were only reserved, so their contents have to be
                    // written whole whatever the change flags say.
                    if (pkRecord->m_pkPartition)
                        PackPartitionBuffers(pkRecord->m_pkBuffData, pkRecord->m_pkData, pkRecord->m_pkSkin,
                                             pkRecord->m_pkPartition, pkRecord->m_pkDecl, true);
                    else
                        PackGeometryBuffers(pkRecord->m_pkBuffData, pkRecord->m_pkData, pkRecord->m_pkSkin,
                                            pkRecord->m_pkDecl, true);
                }
                kProcessed.push_back(pkRecord);
            }
        }
        // Emptied before the records are freed, so that no map entry is left pointing to a freed
        // chain.
        m_kPrecacheMap.RemoveAll();
        for (PrecacheRecord* pkRecord : kProcessed) {
            // The stream 0 record speaks for its set, so a set with several streams is released
            // once. Data that is not static keeps its arrays, as it may be packed again.
            if (pkRecord->m_uiStream == 0 && pkRecord->m_pkData->GetConsistency() == NiGeometryData::STATIC) {
                pkRecord->m_pkData->ClearChanged();
                ReleasePrecachedData(pkRecord->m_pkData, pkRecord->m_pkSkin, pkRecord->m_pkPartition);
            }
            NiFreeBytes(pkRecord);
        }
    }
    LeaveRendererLock();
}

// Gives back the CPU copies of static data once they are in the buffers, as far as the keep flags
// allow.
void NiDX9Renderer::ReleasePrecachedData(NiGeometryData* pkData, NiSkinInstance* pkSkin, Partition* pkPartition)
{
    if (!pkData || pkData->GetConsistency() != NiGeometryData::STATIC)
        return;
    const uint8_t ucKeep = pkData->GetKeepFlags();
    pkData->ReleaseArraysNotKept();
    // For a partition only the bone vertex data is considered further. The geometry's own index
    // lists are left alone, since the partition draws with its own.
    if (pkPartition) {
        if (!(ucKeep & NiGeometryData::KEEP_BONEDATA) && pkSkin && pkSkin->GetSkinData())
            pkSkin->GetSkinData()->FreeBoneVertData();
        return;
    }
    if (ucKeep & NiGeometryData::KEEP_INDICES)
        return;
    // The set keeps a pointer to the indices it was filled from; they go with the lists.
    if (NiDX9GeometryBufferSet* pkSet = pkData->GetRendererData()) {
        pkSet->SetIndexArray(nullptr);
        pkSet->SetStrips(pkSet->GetStripLengths() ? 0 : pkSet->GetStripCount(), nullptr);
    }
    if (auto* pkShape = NiDynamicCast<NiTriShapeData>(pkData)) {
        pkShape->Replace(pkShape->GetTriangleCount(), nullptr);
    } else if (auto* pkStrips = NiDynamicCast<NiTriStripsData>(pkData)) {
        pkStrips->Replace(0, nullptr, nullptr);
    }
    pkData->ClearChanged();
}

// Unlinks and frees matching records in every chain: by partition if one is given, otherwise by
// geometry data. Callers hold the precache lock.
void NiDX9Renderer::RemovePrecacheRecords(NiGeometryData* pkData, const Partition* pkPartition)
{
    std::vector<uintptr_t> kEmptied;
    for (NiHashMapPos kPos = m_kPrecacheMap.GetFirstPos(); kPos;) {
        uintptr_t uiKey = 0;
        PrecacheRecord* pkHead = nullptr;
        m_kPrecacheMap.GetNext(kPos, uiKey, pkHead);
        PrecacheRecord* pkNewHead = pkHead;
        // Points at the link that leads to the current record, first the local head and then some
        // record's m_pkNext. Removing is then the same write in both cases: from A, B, C without A
        // and B, the head ends up at C.
        PrecacheRecord** ppkLink = &pkNewHead;
        while (*ppkLink) {
            PrecacheRecord* pkRecord = *ppkLink;
            const bool bMatch = pkPartition ? pkRecord->m_pkPartition == pkPartition : pkRecord->m_pkData == pkData;
            if (bMatch) {
                *ppkLink = pkRecord->m_pkNext;
                NiFreeBytes(pkRecord);
            } else {
                ppkLink = &pkRecord->m_pkNext;
            }
        }
        // The map stores only the head, so it needs an update only if the head itself was removed;
        // changes further down are already in the records.
        if (pkNewHead != pkHead) {
            if (pkNewHead)
                m_kPrecacheMap.SetAt(uiKey, pkNewHead);
            else
                kEmptied.push_back(uiKey);
        }
    }
    // Emptied keys are removed after the walk so that no entry disappears from the map while it is
    // being iterated.
    for (uintptr_t uiKey : kEmptied)
        m_kPrecacheMap.Remove(uiKey);
}

// Drops all records without packing them; the buffer sets they refer to are not touched. It takes
// no lock itself.
void NiDX9Renderer::ClearPrecacheMap()
{
    for (NiHashMapPos kPos = m_kPrecacheMap.GetFirstPos(); kPos;) {
        uintptr_t uiKey = 0;
        PrecacheRecord* pkRecord = nullptr;
        m_kPrecacheMap.GetNext(kPos, uiKey, pkRecord);
        while (pkRecord) {
            // The next pointer is read first, because the record's memory is gone after the free.
            PrecacheRecord* pkNext = pkRecord->m_pkNext;
            NiFreeBytes(pkRecord);
            pkRecord = pkNext;
        }
    }
    m_kPrecacheMap.RemoveAll();
}

// ---------------------------------------------------------------------------------------------
// Purges

void NiDX9Renderer::Do_PurgeGeometryData(NiGeometryData* pkData)
{
    if (!pkData || !pkData->GetRendererData())
        return;
    EnterRendererLock();
    {
        // The records go before the buffer group removes the geometry, since they point to its set
        // and a later PackPrecachedGeometry would otherwise use it. The group call is made after
        // both locks are released.
        NiRecursiveLockScope kScope(GetPrecacheLock());
        RemovePrecacheRecords(pkData, nullptr);
    }
    LeaveRendererLock();
    if (m_pkBufferGroupManager)
        m_pkBufferGroupManager->RemoveGeometry(pkData, nullptr);
}

void NiDX9Renderer::Do_PurgeSkinPartitionRendererData(NiSkinPartition* pkSkinPartition)
{
    if (!pkSkinPartition)
        return;
    EnterRendererLock();
    {
        NiRecursiveLockScope kScope(GetPrecacheLock());
        // Records are matched by the address of the partition, so this has to happen while the
        // partition array and its buffer sets still exist.
        for (unsigned int i = 0; i < pkSkinPartition->GetPartitionCount(); ++i) {
            if (pkSkinPartition->GetPartitions()[i].m_pkBuffData)
                RemovePrecacheRecords(nullptr, &pkSkinPartition->GetPartitions()[i]);
        }
    }
    LeaveRendererLock();
    if (m_pkBufferGroupManager)
        m_pkBufferGroupManager->RemovePartitions(pkSkinPartition);
}

void NiDX9Renderer::Do_PurgeSkinInstance(NiSkinInstance* pkSkin)
{
    if (!pkSkin)
        return;
    pkSkin->FreeRendererData();
    // The set holds bare addresses. Without this, a new skin created at the same address would
    // count as already reported and its trace message would be missing.
    m_kReportedSkins.erase(pkSkin);
}

void NiDX9Renderer::Do_PurgeEffect(NiDynamicEffect* pkEffect)
{
    // Only lights have entries in the light cache, so other effects pass through without any
    // action.
    if (NiLight* pkLight = NiDynamicCast<NiLight>(pkEffect); pkLight && m_pkLightCache)
        m_pkLightCache->RemoveLight(pkLight);
}

void NiDX9Renderer::Do_PurgeMaterial(NiMaterialProperty* pkMaterial)
{
    if (m_spRenderState)
        m_spRenderState->PurgeMaterial(pkMaterial);
}

// ---------------------------------------------------------------------------------------------
// Transforms

void NiDX9Renderer::TransformToD3DMatrix(D3DMATRIX& kOut, const NiMatrix3& kR, const NiPoint3& kT, float fS)
{
    // Writes the transposed rotation, as Direct3D multiplies row vectors, with the translation in
    // the fourth row. The fourth column is not written, so the caller must have set it to 0, 0, 0,
    // 1. With scale 2, m[0][1] becomes twice entry (1, 0) of the rotation.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            kOut.m[r][c] = fS * kR.GetEntry(c, r);
    }
    kOut.m[3][0] = kT.x;
    kOut.m[3][1] = kT.y;
    kOut.m[3][2] = kT.z;
}

// The untransposed form: each of the first three rows holds a scaled rotation row followed by one
// translation component. The fourth row is not written and must be prepared by the caller.
void NiDX9Renderer::TransformToD3DMatrix3x4(D3DMATRIX& kOut, const NiMatrix3& kR, const NiPoint3& kT, float fS)
{
    const float afT[3] = {kT.x, kT.y, kT.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            kOut.m[r][c] = fS * kR.GetEntry(r, c);
        kOut.m[r][3] = afT[r];
    }
}

void NiDX9Renderer::TransformToD3DMatrix(D3DMATRIX& kOut, const NiTransform& kTransform)
{
    TransformToD3DMatrix(kOut, kTransform.m_Rotate, kTransform.m_Translate, kTransform.m_fScale);
}

void NiDX9Renderer::TransformToD3DMatrix3x4(D3DMATRIX& kOut, const NiTransform& kTransform)
{
    TransformToD3DMatrix3x4(kOut, kTransform.m_Rotate, kTransform.m_Translate, kTransform.m_fScale);
}

// Combines two steps read from right to left: the inverse of the root parent's world transform
// leads from the world to the root parent, and the skin data's transform leads from there to the
// skin.
void NiDX9Renderer::ComputeWorldToSkin(const NiSkinInstance* pkSkin, NiTransform& kOut)
{
    const NiSkinData* pkSkinData = pkSkin ? pkSkin->GetSkinData() : nullptr;
    const NiAVObject* pkRoot = pkSkin ? pkSkin->GetRootParent() : nullptr;
    NiTransform kInverse;
    if (pkRoot)
        pkRoot->GetWorldTransform().Invert(kInverse);
    kOut = pkSkinData ? pkSkinData->GetRootParentToSkin() * kInverse : kInverse;
}

// Keeps the stored world matrix, the render state and the model-space right and up vectors in
// step. The device itself is given the matrix only when asked.
void NiDX9Renderer::SetModelTransform(const NiTransform& kWorld, bool bSetDevice)
{
    TransformToD3DMatrix(m_kWorldMatrix, kWorld);
    if (bSetDevice && m_pkDevice)
        m_pkDevice->SetTransform(D3DTS_WORLD, &m_kWorldMatrix);
    if (m_spRenderState)
        m_spRenderState->SetModelTransform(kWorld);
    RotateToModel(kWorld.m_Rotate, kWorld.m_fScale, m_afWorldRight, m_afModelRight);
    RotateToModel(kWorld.m_Rotate, kWorld.m_fScale, m_afWorldUp, m_afModelUp);
}

// Multiplies by the transposed rotation, which is its inverse, and by the scale. If the rotation
// turns x into y, then world (0, 1, 0) becomes model (1, 0, 0), or (2, 0, 0) with scale 2. The two
// arrays must not overlap, since the output is written while the input is still read.
void NiDX9Renderer::RotateToModel(const NiMatrix3& kRotate, float fScale, const float afWorld[3], float afModel[3])
{
    for (int i = 0; i < 3; ++i) {
        afModel[i] = 0.0f;
        for (int k = 0; k < 3; ++k)
            afModel[i] += fScale * kRotate.GetEntry(k, i) * afWorld[k];
    }
}

// Loads the bone matrices of one partition into the device's world matrix slots. They must have
// been made beforehand by CalculateBoneMatrices in the default layout; otherwise only the model
// transform is set.
void NiDX9Renderer::SetSkinnedModelTransforms(NiSkinInstance* pkSkin, const Partition* pkPartition,
                                              const NiTransform& kWorld)
{
    if (m_spRenderState)
        m_spRenderState->SetModelTransform(kWorld);
    TransformToD3DMatrix(m_kWorldMatrix, kWorld);
    if (!pkSkin || !pkPartition || pkPartition->m_usBones > 4 || !m_pkDevice)
        return;
    const auto* pkMatrices = static_cast<const D3DMATRIX*>(pkSkin->GetBoneMatrices());
    // Only the default kind is an array of full D3DMATRIX values. The other kinds use 48 bytes per
    // bone, so reading them through this pointer would mix up the bones.
    if (!pkMatrices || pkSkin->GetMatrixKind() != NiSkinInstance::DEFAULT_MATRIX_KIND)
        return;
    for (unsigned int i = 0; i < pkPartition->m_usBones; ++i) {
        // Slots are numbered within the partition, matrices within the skin. With the bone list 7,
        // 2, 9, slot 1 receives matrix 2; without a list the two numbers are the same.
        const unsigned int uiBone = pkPartition->m_pusBones ? pkPartition->m_pusBones[i] : i;
        if (uiBone < pkSkin->GetBoneMatrixCapacity())
            m_pkDevice->SetTransform(D3DTS_WORLDMATRIX(i), &pkMatrices[uiBone]);
    }
}

// Builds the matrices that carry a vertex from the skin's bind pose through its bones into the
// world, stored in the skin in the layout the shader asks for. With a separate skin-to-world
// matrix, that last step is left out of the bones and stored on its own.
void NiDX9Renderer::CalculateBoneMatrices(NiSkinInstance* pkSkin, const NiTransform& kWorld, bool bRowsNotTransposed,
                                          unsigned int uiKind, bool bSeparateSkinToWorld)
{
    const NiSkinData* pkSkinData = pkSkin ? pkSkin->GetSkinData() : nullptr;
    if (!pkSkinData || !m_spVertexBufferManager)
        return;
    const unsigned int uiStamp = m_spVertexBufferManager->GetFrameStamp();
    // Once a frame, unless a draw of the frame asks for another layout than the one made (the default shader's
    // palette, then a binary shader's rows, for the same skin).
    if (pkSkin->GetFrameID() == uiStamp && pkSkin->GetBoneMatrices() && pkSkin->GetMatrixKind() == uiKind)
        return;
    pkSkin->SetFrameID(uiStamp);
    const unsigned int uiBones = pkSkin->GetBoneCount();
    // Matters only for the default kind, where it selects between the two matrix writers; the
    // packed kinds are written as rows in any case.
    const bool bTransposed = uiKind != 3 && !bRowsNotTransposed;
    // The array is replaced when it is too small, missing or of another kind. Otherwise it is
    // reused from frame to frame and only its values are rewritten.
    if (pkSkin->GetBoneMatrixCapacity() < uiBones || pkSkin->GetMatrixKind() != uiKind || !pkSkin->GetBoneMatrices()) {
        // A full matrix takes 64 bytes, while the packed form has three rows of four floats, which
        // is 48.
        const size_t stEach = uiKind == NiSkinInstance::DEFAULT_MATRIX_KIND ? sizeof(D3DMATRIX) : 48;
        // At least one element is requested, so a skin without bones does not ask for zero bytes.
        void* pvArray = NiAllocBytes(stEach * (uiBones > 0 ? uiBones : 1));
        if (!pvArray)
            return;
        memset(pvArray, 0, stEach * (uiBones > 0 ? uiBones : 1));
        // The part no layout writes: column 4 of the transposed form, row 4 of the 3x4 form.
        if (uiKind == NiSkinInstance::DEFAULT_MATRIX_KIND) {
            auto* pkMatrices = static_cast<D3DMATRIX*>(pvArray);
            for (unsigned int i = 0; i < uiBones; ++i)
                pkMatrices[i]._44 = 1.0f;
        }
        pkSkin->SetBoneMatrices(pvArray, uiBones, uiKind);
    }
    NiTransform kWorldToSkin;
    ComputeWorldToSkin(pkSkin, kWorldToSkin);
    // Leads from the world back into skin space and then out through the geometry's own world
    // transform, so the bones' world positions are first made relative to the root parent.
    const NiTransform kSkinToWorld = kWorld * kWorldToSkin;
    if (bSeparateSkinToWorld) {
        // Created at first need and reused afterwards. The zeros and the last element are set
        // once, because TransformToD3DMatrix never writes the fourth column.
        auto* pkMatrix = static_cast<D3DMATRIX*>(pkSkin->GetSkinToWorldMatrix());
        if (!pkMatrix) {
            pkMatrix = static_cast<D3DMATRIX*>(NiAllocBytes(sizeof(D3DMATRIX)));
            if (pkMatrix) {
                memset(pkMatrix, 0, sizeof(D3DMATRIX));
                pkMatrix->_44 = 1.0f;
                pkSkin->SetSkinToWorldMatrix(pkMatrix);
            }
        }
        if (pkMatrix)
            TransformToD3DMatrix(*pkMatrix, kSkinToWorld);
    }
    // One scaled part is enough to set the flag: bones of scale 1.0, 1.005 and 1.2 give true
    // because of the last one.
    bool bScaled = ScaleOutsideUnit(kSkinToWorld.m_fScale);
    const NiSkinData::BoneData* pkBoneData = pkSkinData->GetBoneData();
    for (unsigned int i = 0; i < uiBones && pkBoneData; ++i) {
        const NiAVObject* pkBone = pkSkin->GetBone(i);
        // The matrix of a missing bone is left as it is, which means all zero apart from the last
        // element in a newly allocated array.
        if (!pkBone)
            continue;
        bScaled = bScaled || ScaleOutsideUnit(pkBone->GetWorldScale());
        // Read from right to left: the vertex goes from skin space into the bone's space as bound,
        // and from there into the world by the bone's current transform.
        NiTransform kBone = pkBone->GetWorldTransform() * pkBoneData[i].m_kSkinToBone;
        if (!bSeparateSkinToWorld)
            kBone = kSkinToWorld * kBone;
        if (uiKind == NiSkinInstance::DEFAULT_MATRIX_KIND) {
            D3DMATRIX& kOut = static_cast<D3DMATRIX*>(pkSkin->GetBoneMatrices())[i];
            if (bTransposed)
                TransformToD3DMatrix(kOut, kBone);
            else
                TransformToD3DMatrix3x4(kOut, kBone);
        } else {
            // Each bone takes 12 floats, so bone 2 starts at float 24. The index is widened before
            // the offset is added to the pointer.
            float* pfRows = static_cast<float*>(pkSkin->GetBoneMatrices()) + 12 * static_cast<size_t>(i);
            const float afT[3] = {kBone.m_Translate.x, kBone.m_Translate.y, kBone.m_Translate.z};
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    pfRows[4 * r + c] = kBone.m_fScale * kBone.m_Rotate.GetEntry(r, c);
                pfRows[4 * r + 3] = afT[r];
            }
        }
    }
    if (m_spRenderState)
        m_spRenderState->SetSkinningScale(bScaled);
}

// ---------------------------------------------------------------------------------------------
// Shaders bound to the renderer

void NiDX9Renderer::RegisterShader(NiD3DShaderInterface* pkShader)
{
    // New shaders go to the front, and one that is already listed is not added again. Null is kept
    // out, which PurgeAllShaders relies on, since purging null would remove nothing.
    if (pkShader && std::find(m_kShaders.begin(), m_kShaders.end(), pkShader) == m_kShaders.end())
        m_kShaders.insert(m_kShaders.begin(), pkShader);
}

// Unbinds the shader from the renderer and takes it off the list without destroying its data. The
// renderer pointer is cleared even if the shader was not listed.
void NiDX9Renderer::ReleaseShader(NiD3DShaderInterface* pkShader)
{
    if (!pkShader)
        return;
    pkShader->SetRenderer(nullptr);
    auto kAt = std::find(m_kShaders.begin(), m_kShaders.end(), pkShader);
    if (kAt != m_kShaders.end())
        m_kShaders.erase(kAt);
}

void NiDX9Renderer::PurgeShader(NiD3DShaderInterface* pkShader)
{
    if (!pkShader)
        return;
    // Comes before ReleaseShader, while the shader still has its renderer to work with.
    pkShader->DestroyRendererData();
    ReleaseShader(pkShader);
}

// The loop always takes the front entry, because PurgeShader erases it from the list and would
// invalidate an iterator. It ends because each round shortens the list.
void NiDX9Renderer::PurgeAllShaders()
{
    while (!m_kShaders.empty())
        PurgeShader(m_kShaders.front());
}

void NiDX9Renderer::ReleaseVertexShader(NiD3DShaderProgram* pkProgram)
{
    // The shader is unbound before its handle is released, so the device is not left with it as
    // the current one. This happens even when the program is null or has no handle.
    if (m_spRenderState)
        m_spRenderState->SetVertexShader(nullptr);
    if (auto* pkShader = pkProgram ? static_cast<IDirect3DVertexShader9*>(pkProgram->GetShaderHandle()) : nullptr) {
        // The render state is told to forget the pointer while it is still valid, so that it does
        // not hold an address that a later shader might get again.
        if (m_spRenderState)
            m_spRenderState->ClearVertexShader(pkShader);
        pkShader->Release();
        // With the handle cleared, a second call for the same program finds nothing to release.
        pkProgram->SetShaderHandle(nullptr);
    }
}

// The same order as in ReleaseVertexShader: unbind, make the render state forget the pointer,
// release, and clear the program's handle.
void NiDX9Renderer::ReleasePixelShader(NiD3DShaderProgram* pkProgram)
{
    if (m_spRenderState)
        m_spRenderState->SetPixelShader(nullptr);
    if (auto* pkShader = pkProgram ? static_cast<IDirect3DPixelShader9*>(pkProgram->GetShaderHandle()) : nullptr) {
        if (m_spRenderState)
            m_spRenderState->ClearPixelShader(pkShader);
        pkShader->Release();
        pkProgram->SetShaderHandle(nullptr);
    }
}
