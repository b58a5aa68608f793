// The field quadtree against a brute-force scan: ground queries (TestDown) and camera
// segments (TestSegment) on a generated terrain of about 100,000 collision triangles, against a
// scan of the same triangles with the same filters and the same ray test. Both must give the
// same answer for every query.
//
// The glyph cache: a screen of about 2,000 Japanese and Latin characters in 40 screen strings,
// set, laid out and drawn every frame on the Direct3D 9 stand-in (quiet), against a memcpy of the
// glyph pixels that screen shows (cell width x cell height x 4 bytes a character). Both must show
// the same glyphs in the same order, and a steady frame must not allocate. The first caching of
// the characters in a new font through FreeType is timed against the same copy.

#include "bench/bench_allocations.h"
#include "bench/bench_pairs.h"
#include "client/graphics/KvFieldQuadTree.h"
#include "client/graphics/KvFont.h"
#include "client/graphics/KvRenderContext.h"
#include "client/graphics/KvScreenFontString.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "platform/testing/d3d9.h"

#include <d3dx9mesh.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kQuads = 158; // 2 x 158 x 158 = 49,928 triangles a shape, two shapes
constexpr float kCell = 100.0f;
constexpr int kQueryCount = 2000;

float Height(float x, float y)
{
    return 200.0f * std::sin(x * 0.0007f) * std::cos(y * 0.0011f) + 50.0f * std::sin(x * 0.01f + y * 0.013f);
}

NiTriShapePtr TerrainShape(float fX0, float fY0)
{
    std::vector<NiPoint3> kVertices;
    for (int j = 0; j <= kQuads; ++j)
        for (int i = 0; i <= kQuads; ++i) {
            float x = fX0 + i * kCell, y = fY0 + j * kCell;
            kVertices.push_back(NiPoint3(x, y, Height(x, y)));
        }
    std::vector<uint16_t> kIndices;
    for (int j = 0; j < kQuads; ++j)
        for (int i = 0; i < kQuads; ++i) {
            uint16_t a = static_cast<uint16_t>(j * (kQuads + 1) + i), b = static_cast<uint16_t>(a + 1);
            uint16_t c = static_cast<uint16_t>(a + kQuads + 1), d = static_cast<uint16_t>(c + 1);
            kIndices.insert(kIndices.end(), {a, b, d, a, d, c});
        }
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(kVertices.size());
    std::copy(kVertices.begin(), kVertices.end(), pkVertex);
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(kIndices.size());
    std::copy(kIndices.begin(), kIndices.end(), pusList);
    NiTriShapeDataPtr spData =
        new NiTriShapeData(static_cast<uint16_t>(kVertices.size()), pkVertex, nullptr, nullptr, nullptr, 0,
                           NiGeometryData::NBT_METHOD_NONE, static_cast<uint16_t>(kIndices.size() / 3), pusList);
    spData->UpdateBound();
    NiTriShapePtr spShape = new NiTriShape(spData);
    spShape->Update(0.0f);
    return spShape;
}

struct Query
{
    bool bDown;
    NiPoint3 kStart, kVector;
};

struct Field
{
    KvRenderContext kContext;
    std::vector<KvFieldTriangle> kTriangles;
    std::vector<Query> kQueries;

    static Field& Get()
    {
        static Field s_kField;
        return s_kField;
    }

private:
    Field()
    {
        float fSpan = kQuads * kCell;
        NiNodePtr spRoot = new NiNode;
        NiTriShapePtr aspShapes[2] = {TerrainShape(-fSpan, -fSpan * 0.5f), TerrainShape(0.0f, -fSpan * 0.5f)};
        for (NiTriShapePtr& spShape : aspShapes)
            spRoot->AttachChild(spShape);
        spRoot->Update(0.0f);
        kContext.SetField(spRoot);
        for (NiTriShapePtr& spShape : aspShapes) {
            kContext.GetQuadTree()->AddGeometry(spShape, 2);
            const NiPoint3* pkVertex = spShape->GetVertices();
            for (unsigned int t = 0; t < spShape->GetTriangleCount(); ++t) {
                uint16_t a, b, c;
                spShape->GetTriangleIndices(t, a, b, c);
                kTriangles.emplace_back(pkVertex[a], pkVertex[b], pkVertex[c], 2);
            }
        }
        std::mt19937 kRandom(42);
        std::uniform_real_distribution<float> kX(-fSpan * 0.95f, fSpan * 0.95f), kY(-fSpan * 0.45f, fSpan * 0.45f);
        std::uniform_real_distribution<float> kAngle(0.0f, 6.2831853f);
        for (int i = 0; i < kQueryCount; ++i) {
            NiPoint3 kAt(kX(kRandom), kY(kRandom), 0.0f);
            if (i % 2 == 0) {
                kQueries.push_back({true, NiPoint3(kAt.x, kAt.y, 1000.0f), NiPoint3(0, 0, -3000.0f)});
            } else {
                // A camera 600 away and 400 above a point on the ground, its segment reaching a
                // little past that point.
                float fA = kAngle(kRandom);
                NiPoint3 kTarget(kAt.x, kAt.y, Height(kAt.x, kAt.y));
                NiPoint3 kEye = kTarget + NiPoint3(600.0f * std::cos(fA), 600.0f * std::sin(fA), 400.0f);
                kQueries.push_back({false, kEye, (kTarget - kEye) * 1.05f});
            }
        }
    }
};

const D3DXVECTOR3* V(const NiPoint3& kPoint)
{
    return reinterpret_cast<const D3DXVECTOR3*>(&kPoint);
}

// The scan: every triangle with the quadtree's filters and ray test.
bool Scan(const Query& kQuery, NiPoint3& kPoint)
{
    float fLength = kQuery.kVector.Length();
    float fBest = 10000000.0f;
    bool bHit = false;
    for (const KvFieldTriangle& kT : Field::Get().kTriangles) {
        if (!(kT.m_iMask & 2))
            continue;
        if (kQuery.bDown) {
            if (kT.m_kNormal.z <= 0.0f || std::fabs(kQuery.kStart.x - kT.m_kCenter.x) > kT.m_fRadius ||
                std::fabs(kQuery.kStart.y - kT.m_kCenter.y) > kT.m_fRadius)
                continue;
        } else if (kT.m_kNormal.Dot(kQuery.kVector) >= 0.0f ||
                   !D3DXSphereBoundProbe(V(kT.m_kCenter), kT.m_fRadius, V(kQuery.kStart), V(kQuery.kVector))) {
            continue;
        }
        float fU, fV, fT;
        if (!D3DXIntersectTri(V(kT.m_akRayVertex[0]), V(kT.m_akRayVertex[1]), V(kT.m_akRayVertex[2]), V(kQuery.kStart),
                              V(kQuery.kVector), &fU, &fV, &fT))
            continue;
        float fDistance = fT * fLength;
        if (fDistance <= fLength && fDistance < fBest) {
            fBest = fDistance;
            kPoint = kQuery.kStart + kQuery.kVector * fT;
            bHit = true;
        }
    }
    return bHit;
}

bool Tree(const Query& kQuery, NiPoint3& kPoint)
{
    NiPoint3 kNormal;
    KvFieldQuadTree* pkTree = Field::Get().kContext.GetQuadTree();
    return kQuery.bDown ? pkTree->TestDown(kQuery.kStart, kQuery.kVector, 2, kPoint, kNormal)
                        : pkTree->TestSegment(kQuery.kStart, kQuery.kVector, 2, kPoint, kNormal);
}

bool Agree()
{
    int iHits = 0;
    for (const Query& kQuery : Field::Get().kQueries) {
        NiPoint3 kA, kB;
        bool bA = Tree(kQuery, kA), bB = Scan(kQuery, kB);
        if (bA != bB || (bA && (kA - kB).Length() > 1e-3f))
            return false;
        iHits += bA;
    }
    std::printf("field: %zu triangles, %d queries, %d hits\n", Field::Get().kTriangles.size(), kQueryCount, iHits);
    return iHits > kQueryCount / 2;
}

void BM_FieldQueries_QuadTree(benchmark::State& state)
{
    for (auto _ : state)
        for (const Query& kQuery : Field::Get().kQueries) {
            NiPoint3 kPoint;
            benchmark::DoNotOptimize(Tree(kQuery, kPoint));
        }
}

void BM_FieldQueries_Scan(benchmark::State& state)
{
    for (auto _ : state)
        for (const Query& kQuery : Field::Get().kQueries) {
            NiPoint3 kPoint;
            benchmark::DoNotOptimize(Scan(kQuery, kPoint));
        }
}

// ---- the glyph cache ----

namespace sim = plat::testing::d3d9;

constexpr int kStringCount = 40;
constexpr int kCharactersPerString = 50;
// "ＭＳ ゴシック" in code page 932: IPA Gothic.
const char* const kFace = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

std::string Utf8(char32_t uiCode)
{
    std::string kOut;
    if (uiCode < 0x80) {
        kOut += static_cast<char>(uiCode);
    } else if (uiCode < 0x800) {
        kOut += static_cast<char>(0xC0 | (uiCode >> 6));
        kOut += static_cast<char>(0x80 | (uiCode & 0x3F));
    } else {
        kOut += static_cast<char>(0xE0 | (uiCode >> 12));
        kOut += static_cast<char>(0x80 | ((uiCode >> 6) & 0x3F));
        kOut += static_cast<char>(0x80 | (uiCode & 0x3F));
    }
    return kOut;
}

struct Screen
{
    NiDX9RendererPtr spRenderer;
    KvFontList kFonts;
    std::vector<std::string> kTexts;
    std::vector<KvScreenFontStringPtr> kStrings;
    // The reference: each shown character's glyph pixels, gathered from the cache once, and the
    // screen they are copied to.
    unsigned int uiCellBytes = 0;
    std::vector<const uint32_t*> kShown;
    std::vector<uint32_t> kGlyphPixels;
    std::vector<uint32_t> kCopy;
    size_t stFrameAllocations = 0;

    static Screen& Get()
    {
        static Screen s_kScreen;
        return s_kScreen;
    }

    // One frame: every text set again, laid out and drawn.
    bool Frame()
    {
        // No clear: the stand-in would spend the frame filling the back buffer's bytes.
        if (!spRenderer->BeginFrame() || !spRenderer->BeginUsingDefaultRenderTargetGroup(0))
            return false;
        const NiColorA kWhite(1.0f, 1.0f, 1.0f, 1.0f);
        for (size_t i = 0; i < kStrings.size(); ++i) {
            kStrings[i]->Print(kTexts[i].c_str(), false, &kWhite, -1, -1);
            kStrings[i]->Layout();
            kStrings[i]->Draw(spRenderer);
        }
        return spRenderer->EndUsingRenderTargetGroup() && spRenderer->EndFrame();
    }

    // The stand-in's present copies the whole back buffer, which a real device does not do on the
    // processor: it is left out of the time.
    bool Present() { return spRenderer->PresentFrame(); }

    void Copy()
    {
        uint8_t* pucOut = reinterpret_cast<uint8_t*>(kCopy.data());
        for (const uint32_t* puiGlyph : kShown) {
            std::memcpy(pucOut, puiGlyph, uiCellBytes);
            pucOut += uiCellBytes;
        }
    }

    // The same glyphs in the same order: every rectangle the strings hold is the cell of the next
    // character the copy shows.
    bool Agree() const
    {
        size_t stAt = 0;
        const unsigned int uiCellWidth = kFonts[0]->GetCellWidth();
        const unsigned int uiCellHeight = kFonts[0]->GetCellHeight();
        const uint32_t* puiCache =
            reinterpret_cast<const uint32_t*>(kFonts[0]->GetTexture()->GetSourcePixelData()->GetPixels());
        for (const KvScreenFontStringPtr& spString : kStrings) {
            if (spString->GetScreenTextureCount() != 1)
                return false;
            NiScreenTexture* pkTexture = spString->GetScreenTexture(0);
            for (unsigned int r = 0; r < pkTexture->GetNumScreenRects(); ++r, ++stAt) {
                const NiScreenTexture::ScreenRect* pkRect = pkTexture->GetScreenRect(r);
                if (stAt >= kShown.size())
                    return false;
                for (unsigned int y = 0; y < uiCellHeight; ++y)
                    if (std::memcmp(puiCache + (pkRect->m_usTexTop + y) * 512 + pkRect->m_usTexLeft,
                                    kShown[stAt] + y * uiCellWidth, uiCellWidth * 4) != 0)
                        return false;
            }
        }
        return stAt == kShown.size();
    }

    bool Build()
    {
        sim::Reset(sim::ShaderModel2());
        HWND hWindow = reinterpret_cast<HWND>(uintptr_t{0x7100});
        sim::SetClientSize(hWindow, 1024, 768);
        NiDX9RendererLibraryInit();
        spRenderer = NiDX9Renderer::Create(0, 0, 0, hWindow, hWindow);
        if (!spRenderer)
            return false;
        kFonts.push_back(new KvFont(kFace, -16, 400, true, false, false, false));
        if (kFonts[0]->GetLastError() != 0)
            return false;
        // Hiragana, katakana, a few hundred kanji and ASCII, mixed word by word.
        std::mt19937 kRandom(7);
        auto kPick = [&](char32_t uiFirst, unsigned int uiCount) {
            return Utf8(uiFirst + static_cast<char32_t>(kRandom() % uiCount));
        };
        for (int i = 0; i < kStringCount; ++i) {
            std::string kText;
            for (int c = 0; c < kCharactersPerString; ++c) {
                switch ((c / 5 + i) % 4) {
                case 0:
                    kText += kPick(U'\u3041', 83); // hiragana
                    break;
                case 1:
                    kText += kPick(U'\u30A1', 86); // katakana
                    break;
                case 2:
                    kText += kPick(U'\u4E00', 200); // kanji
                    break;
                default:
                    kText += kPick(U'!', 94); // Latin letters, digits and signs
                    break;
                }
            }
            kTexts.push_back(kText);
            const NiColorA kWhite(1.0f, 1.0f, 1.0f, 1.0f);
            kStrings.push_back(new KvScreenFontString(&kFonts, kWhite, 8, 8 + i * 18, 1000, 20, 0, kText.c_str()));
        }
        if (kFonts.size() != 1 || !Frame() || !Present())
            return false;

        // The reference's glyphs, in the order the texts show them.
        const unsigned int uiCellWidth = kFonts[0]->GetCellWidth();
        const unsigned int uiCellHeight = kFonts[0]->GetCellHeight();
        uiCellBytes = uiCellWidth * uiCellHeight * 4;
        const uint32_t* puiCache =
            reinterpret_cast<const uint32_t*>(kFonts[0]->GetTexture()->GetSourcePixelData()->GetPixels());
        std::vector<size_t> kOffsets;
        for (const std::string& kText : kTexts) {
            uint32_t uiCode = 0;
            int iLength = 0;
            const char* pcNext = nullptr;
            for (const char* pcAt = kText.c_str(); Utf8NextChar(pcAt, uiCode, iLength, pcNext); pcAt = pcNext) {
                const KvGlyphCell* pkCell = kFonts[0]->GetGlyphCell(uiCode);
                if (!pkCell)
                    return false;
                const unsigned int uiX = static_cast<unsigned int>(std::lround(pkCell->uMin * 512.0f));
                const unsigned int uiY = static_cast<unsigned int>(std::lround(pkCell->vMin * 512.0f));
                kOffsets.push_back(kGlyphPixels.size());
                for (unsigned int y = 0; y < uiCellHeight; ++y)
                    kGlyphPixels.insert(kGlyphPixels.end(), puiCache + (uiY + y) * 512 + uiX,
                                        puiCache + (uiY + y) * 512 + uiX + uiCellWidth);
            }
        }
        for (size_t stOffset : kOffsets)
            kShown.push_back(kGlyphPixels.data() + stOffset);
        kCopy.assign(kShown.size() * uiCellBytes / 4, 0u);
        if (!Agree())
            return false;

        sim::SetLogCapacity(0);
        sim::SetQuietMode(true);
        // A steady frame: the texts do not change, so nothing is allocated.
        if (!Frame() || !Present())
            return false;
        const size_t stBefore = bench::AllocationCount() + NiMemoryAllocationCount();
        for (int i = 0; i < 10; ++i)
            if (!Frame() || !Present())
                return false;
        stFrameAllocations = (bench::AllocationCount() + NiMemoryAllocationCount() - stBefore) / 10;
        std::printf("glyph cache: %zu characters in %d strings, %zu distinct, cells %u x %u; %zu allocations a "
                    "steady frame\n",
                    kShown.size(), kStringCount, Distinct(), uiCellWidth, uiCellHeight, stFrameAllocations);
        return Agree();
    }

    size_t Distinct() const { return static_cast<size_t>(kFonts[0]->GetCellCount() - kFonts[0]->GetFreeCells()); }
};

void BM_GlyphCache_Frame(benchmark::State& state)
{
    for (auto _ : state) {
        if (!Screen::Get().Frame())
            state.SkipWithError("a frame failed");
        state.PauseTiming();
        Screen::Get().Present();
        state.ResumeTiming();
    }
}

void BM_GlyphCache_Copy(benchmark::State& state)
{
    for (auto _ : state) {
        Screen::Get().Copy();
        benchmark::DoNotOptimize(Screen::Get().kCopy.data());
        benchmark::ClobberMemory();
    }
}

// A new font caches every text of the screen through FreeType.
void BM_GlyphCache_FirstCaching(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        KvFontPtr spFont = new KvFont(kFace, -16, 400, true, false, false, false);
        state.ResumeTiming();
        for (const std::string& kText : Screen::Get().kTexts)
            spFont->CacheGlyphs(kText.c_str());
        // The frame that shows the texts takes the texture once.
        benchmark::DoNotOptimize(spFont->GetTexture());
        state.PauseTiming();
        if (spFont->GetCellCount() - spFont->GetFreeCells() != static_cast<int>(Screen::Get().Distinct()))
            state.SkipWithError("the first caching drew other glyphs than the screen's font");
        spFont = nullptr;
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FieldQueries_QuadTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldQueries_Scan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GlyphCache_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphCache_Copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphCache_FirstCaching)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    NiEngineStartup();
    if (!Agree()) {
        std::fprintf(stderr, "field: the quadtree and the scan disagree on a query\n");
        return 1;
    }
    if (!Screen::Get().Build()) {
        std::fprintf(stderr,
                     "field: the glyph-cache screen could not be built, or it shows other glyphs than the copy\n");
        return 1;
    }
    bench::Ratios ratios;
    ratios.Add("field quadtree, ground and camera rays on 100,000 triangles / scan", "BM_FieldQueries_QuadTree",
               {"BM_FieldQueries_Scan"}, 100.0);
    // A steady frame within five times the copy of the pixels it shows.
    ratios.Add("glyph cache, 2,000 characters set, laid out and drawn / memcpy of their glyphs", "BM_GlyphCache_Frame",
               {"BM_GlyphCache_Copy"}, 0.2);
    ratios.Add("glyph cache, first caching through FreeType / memcpy of the glyphs", "BM_GlyphCache_FirstCaching",
               {"BM_GlyphCache_Copy"}, 0.01);
    // Allocations a steady frame, as a ratio: 1 with none, 0 with any.
    ratios.AddMeasured("glyph cache, a steady frame allocates nothing (1: none)",
                       Screen::Get().stFrameAllocations == 0 ? 1.0 : 0.0, 1.0);
    return bench::Run(argc, argv, ratios);
}
