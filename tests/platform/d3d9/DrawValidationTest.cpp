#include "tests/platform/d3d9/D3D9Fixture.h"

#include <cstring>
#include <functional>

namespace talveri::test {
namespace {

// Four XYZ|DIFFUSE vertices and the indices of a two-triangle strip, bound and in a scene.
class DrawValidationTest : public D3D9Fixture
{
protected:
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;
    static constexpr UINT kStride = 16;

    void SetUp() override
    {
        D3D9Fixture::SetUp();
        IDirect3DDevice9* device = MakeDevice();
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(
            device->CreateVertexBuffer(4 * kStride, D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &m_vertices, nullptr),
            D3D_OK);
        ASSERT_EQ(
            device->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &m_indices, nullptr),
            D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(m_indices->Lock(0, 0, &data, 0), D3D_OK);
        const WORD indices[6] = {0, 1, 2, 3, 0, 9}; // the last one lies outside four vertices
        std::memcpy(data, indices, sizeof(indices));
        ASSERT_EQ(m_indices->Unlock(), D3D_OK);
    }

    void TearDown() override
    {
        if (m_device) {
            m_device->SetStreamSource(0, nullptr, 0, 0);
            m_device->SetIndices(nullptr);
        }
        if (m_vertices)
            m_vertices->Release();
        if (m_indices)
            m_indices->Release();
        D3D9Fixture::TearDown();
    }

    void Bind()
    {
        ASSERT_EQ(m_device->SetFVF(kFvf), D3D_OK);
        ASSERT_EQ(m_device->SetStreamSource(0, m_vertices, 0, kStride), D3D_OK);
        ASSERT_EQ(m_device->SetIndices(m_indices), D3D_OK);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    }

    IDirect3DVertexBuffer9* m_vertices = nullptr;
    IDirect3DIndexBuffer9* m_indices = nullptr;
};

TEST_F(DrawValidationTest, DrawsAreCheckedAgainstWhatIsBound)
{
    using Draw = std::function<HRESULT(IDirect3DDevice9*)>;
    struct Case
    {
        const char* what;
        std::function<void(IDirect3DDevice9*)> change; // after Bind()
        Draw draw;
        HRESULT result;
        const char* violation; // null: none
    };
    Draw strip = [](IDirect3DDevice9* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2); };
    Draw list = [](IDirect3DDevice9* d) { return d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1); };
    const Case cases[] = {
        // Everything in place.
        {"indexed strip", nullptr, strip, D3D_OK, nullptr},
        {"non-indexed list", nullptr, list, D3D_OK, nullptr},
        // A draw needs a scene.
        {"outside a scene", [](IDirect3DDevice9* d) { d->EndScene(); }, list, D3DERR_INVALIDCALL, "BeginScene"},
        // ...a vertex declaration or an FVF...
        {"no vertex format", [](IDirect3DDevice9* d) { d->SetVertexDeclaration(nullptr); }, list, D3DERR_INVALIDCALL,
         "no vertex declaration"},
        // ...a buffer on the stream the vertices come from...
        {"no stream", [](IDirect3DDevice9* d) { d->SetStreamSource(0, nullptr, 0, 0); }, list, D3DERR_INVALIDCALL,
         "no vertex buffer"},
        // ...a stride that matches the FVF...
        {"stride", [this](IDirect3DDevice9* d) { d->SetStreamSource(0, m_vertices, 0, 12); }, list, D3DERR_INVALIDCALL,
         "stride"},
        // ...vertices inside the buffer (two triangles need six)...
        {"vertices past the buffer", nullptr,
         [](IDirect3DDevice9* d) { return d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2); }, D3DERR_INVALIDCALL,
         "past the end of the vertex buffer"},
        // ...an index buffer for an indexed draw...
        {"no indices", [](IDirect3DDevice9* d) { d->SetIndices(nullptr); }, strip, D3DERR_INVALIDCALL,
         "no index buffer"},
        // ...indices inside it (start 4 needs indices 4 to 7 of six)...
        {"indices past the buffer", nullptr,
         [](IDirect3DDevice9* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 4, 2); },
         D3DERR_INVALIDCALL, "past the end of the index buffer"},
        // ...and index values below MinVertexIndex + NumVertices (index 9 of four vertices).
        {"index value", nullptr,
         [](IDirect3DDevice9* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 3, 1); },
         D3DERR_INVALIDCALL, "index 9 at position 5"},
        // A draw of nothing.
        {"no primitives", nullptr, [](IDirect3DDevice9* d) { return d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0); },
         D3DERR_INVALIDCALL, "no primitives"},
        // An unknown primitive type.
        {"primitive type", nullptr,
         [](IDirect3DDevice9* d) { return d->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(9), 0, 1); },
         D3DERR_INVALIDCALL, "primitive type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bind();
        if (c.change)
            c.change(m_device);
        size_t drawsBefore = sim::Draws(m_device).size();
        EXPECT_EQ(c.draw(m_device), c.result);
        if (c.violation)
            ExpectViolation(c.violation);
        EXPECT_EQ(sim::Draws(m_device).size(), drawsBefore + (c.result == D3D_OK ? 1 : 0));
        if (sim::State(m_device).inScene)
            m_device->EndScene();
    }
}

// A draw's streams are found as the last draw found them only while nothing but shader and constant calls came
// between, and only for vertices that draw was checked for: a draw of further vertices, a lock, a new stride are
// each checked again, and a draw that broke a rule (let through when lenient) breaks it again the next time. With
// the log kept and without (where such calls are only counted).
TEST_F(DrawValidationTest, StreamsAreCheckedAgainAfterAnyCallButShaderCalls)
{
    AllowViolations();
    using Between = std::function<void(IDirect3DDevice9*)>;
    const float value[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const Between constant = [&](IDirect3DDevice9* d) { d->SetVertexShaderConstantF(3, value, 1); };
    void* data = nullptr;
    struct Step
    {
        const char* what;
        Between between;
        UINT start; // of a list of one triangle: vertices start to start + 2 of the buffer's four
        HRESULT result;
        const char* violation; // null: none
    };
    const Step steps[] = {
        {"the first draw", nullptr, 0, D3D_OK, nullptr},
        {"the next vertex after a constant", constant, 1, D3D_OK, nullptr},
        {"one past the end after a constant", constant, 2, D3DERR_INVALIDCALL, "past the end of the vertex buffer"},
        {"inside again", constant, 0, D3D_OK, nullptr},
        {"a locked buffer", [&](IDirect3DDevice9*) { m_vertices->Lock(0, 0, &data, 0); }, 0, D3DERR_INVALIDCALL,
         "locked vertex buffer"},
        {"unlocked", [&](IDirect3DDevice9*) { m_vertices->Unlock(); }, 0, D3D_OK, nullptr},
        {"a stride the FVF does not have", [&](IDirect3DDevice9* d) { d->SetStreamSource(0, m_vertices, 0, 12); },
         0, D3DERR_INVALIDCALL, "stride"},
        {"the stride back and a constant",
         [&](IDirect3DDevice9* d) {
             d->SetStreamSource(0, m_vertices, 0, kStride);
             constant(d);
         },
         1, D3D_OK, nullptr},
        {"lenient, one past the end", [](IDirect3DDevice9*) { sim::SetStrictness(sim::Strictness::Lenient); }, 2,
         D3D_OK, "past the end of the vertex buffer"},
        {"lenient, one past the end after a constant", constant, 2, D3D_OK, "past the end of the vertex buffer"},
    };
    for (const size_t kept : {size_t(4096), size_t(0)}) {
        sim::SetStrictness(sim::Strictness::Strict);
        sim::SetLogCapacity(kept);
        sim::ClearViolations();
        Bind();
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (kept ? ", log kept" : ", no log"));
            if (step.between)
                step.between(m_device);
            EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, step.start, 1), step.result);
            if (step.violation)
                ExpectViolation(step.violation);
            else
                EXPECT_TRUE(sim::Violations().empty()) << sim::Violations().front().text;
            sim::ClearViolations();
        }
        m_device->EndScene();
    }
    sim::SetStrictness(sim::Strictness::Strict);
    sim::SetLogCapacity(4096);
}

TEST_F(DrawValidationTest, AnAcceptedDrawIsRecordedWithWhatWasBound)
{
    Bind();
    ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2), D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    std::vector<sim::DrawRecord> draws = sim::Draws(m_device);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].indexed);
    EXPECT_EQ(draws[0].primitiveCount, 2u);
    EXPECT_EQ(draws[0].fvf, kFvf);
    EXPECT_EQ(draws[0].streams[0].buffer, m_vertices);
    EXPECT_EQ(draws[0].streams[0].stride, kStride);
    EXPECT_EQ(draws[0].indices, m_indices);
    EXPECT_FALSE(draws[0].whileLost);
}

TEST_F(DrawValidationTest, TheRecordKeepsTheNewest1024DrawsOldestFirst)
{
    Bind();
    // Draw i starts at vertex i % 4: after 1030 draws the record starts with draw 6.
    for (UINT i = 0; i < 1030; ++i)
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_POINTLIST, i % 4, 1), D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    std::vector<sim::DrawRecord> draws = sim::Draws(m_device);
    ASSERT_EQ(draws.size(), 1024u);
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].baseVertexIndex, static_cast<INT>((i + 6) % 4)) << "record " << i;
        if (i > 0)
            EXPECT_GT(draws[i].sequence, draws[i - 1].sequence) << "record " << i;
    }
}

TEST_F(DrawValidationTest, ARecordKeepsTheStreamsOfItsOwnDrawOnly)
{
    Bind();
    // The first 1024 draws have a second buffer on stream 2; the draw after them takes the place of the first,
    // with stream 2 emptied again, and a draw after that has it back at another offset.
    ASSERT_EQ(m_device->SetStreamSource(2, m_vertices, 4, 8), D3D_OK);
    for (UINT i = 0; i < 1024; ++i)
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_POINTLIST, 0, 1), D3D_OK);
    ASSERT_EQ(m_device->SetStreamSource(2, nullptr, 0, 0), D3D_OK);
    ASSERT_EQ(m_device->DrawPrimitive(D3DPT_POINTLIST, 1, 1), D3D_OK);
    ASSERT_EQ(m_device->SetStreamSource(2, m_vertices, 8, 12), D3D_OK);
    ASSERT_EQ(m_device->DrawPrimitive(D3DPT_POINTLIST, 2, 1), D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    std::vector<sim::DrawRecord> draws = sim::Draws(m_device);
    ASSERT_EQ(draws.size(), 1024u);
    auto expectStreams = [&](const sim::DrawRecord& draw, UINT offset2, UINT stride2) {
        for (size_t s = 0; s < draw.streams.size(); ++s) {
            const sim::StreamSource& stream = draw.streams[s];
            if (s == 0) {
                EXPECT_EQ(stream.buffer, m_vertices);
                EXPECT_EQ(stream.offset, 0u);
                EXPECT_EQ(stream.stride, kStride);
            } else if (s == 2 && stride2 != 0) {
                EXPECT_EQ(stream.buffer, m_vertices) << "draw at vertex " << draw.baseVertexIndex;
                EXPECT_EQ(stream.offset, offset2);
                EXPECT_EQ(stream.stride, stride2);
            } else {
                EXPECT_EQ(stream.buffer, nullptr) << "stream " << s << ", draw at vertex " << draw.baseVertexIndex;
                EXPECT_EQ(stream.offset, 0u) << "stream " << s;
                EXPECT_EQ(stream.stride, 0u) << "stream " << s;
            }
        }
    };
    expectStreams(draws[0], 4, 8);
    expectStreams(draws[1021], 4, 8);
    ASSERT_EQ(draws[1022].baseVertexIndex, 1);
    expectStreams(draws[1022], 0, 0);
    ASSERT_EQ(draws[1023].baseVertexIndex, 2);
    expectStreams(draws[1023], 8, 12);
    ASSERT_EQ(m_device->SetStreamSource(2, nullptr, 0, 0), D3D_OK);
}

TEST_F(DrawValidationTest, LenientModeRecordsTheViolationAndDraws)
{
    sim::SetStrictness(sim::Strictness::Lenient);
    ASSERT_EQ(m_device->SetFVF(kFvf), D3D_OK);
    ASSERT_EQ(m_device->SetStreamSource(0, m_vertices, 0, kStride), D3D_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    std::vector<sim::Violation> violations = sim::Violations();
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_FALSE(violations[0].refused);
    ExpectViolation("outside BeginScene");
    EXPECT_EQ(sim::Draws(m_device).size(), 1u);
    // A draw with no vertex buffer at all is refused in any mode.
    ASSERT_EQ(m_device->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    ExpectViolation("no vertex buffer");
}

TEST_F(DrawValidationTest, ADeclarationNeedsItsStreamsAndAnEndMarker)
{
    const D3DVERTEXELEMENT9 elements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        {1, 0, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END(),
    };
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(m_device->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    UINT count = 0;
    ASSERT_EQ(declaration->GetDeclaration(nullptr, &count), D3D_OK);
    EXPECT_EQ(count, 3u);
    Bind();
    ASSERT_EQ(m_device->SetVertexDeclaration(declaration), D3D_OK);
    EXPECT_EQ(sim::State(m_device).fvf, 0u);
    // Stream 1 is read by the texture coordinates and has no buffer.
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    ExpectViolation("stream 1");
    ASSERT_EQ(m_device->SetStreamSource(1, m_vertices, 0, 8), D3D_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    m_device->SetStreamSource(1, nullptr, 0, 0);
    m_device->SetVertexDeclaration(nullptr);
    declaration->Release();

    // Two elements with one usage, and a list without an end marker.
    const D3DVERTEXELEMENT9 twice[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        D3DDECL_END(),
    };
    EXPECT_EQ(m_device->CreateVertexDeclaration(twice, &declaration), D3DERR_INVALIDCALL);
    ExpectViolation("same usage");
    std::vector<D3DVERTEXELEMENT9> endless(MAXD3DDECLLENGTH + 2, elements[0]);
    for (size_t i = 0; i < endless.size(); ++i)
        endless[i].UsageIndex = static_cast<BYTE>(i);
    EXPECT_EQ(m_device->CreateVertexDeclaration(endless.data(), &declaration), D3DERR_INVALIDCALL);
    ExpectViolation("no end marker");
}

} // namespace
} // namespace talveri::test
