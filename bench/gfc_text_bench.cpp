// Text of the UI toolkit stand-in: a 2,000-character Japanese chat log (a colour run per line, wrapped at 400
// pixels, FreeType with IPA Gothic and a warm glyph cache) laid out against a plain copy of its UTF-16 text;
// a frame with the log unchanged (the owner's cached layout, drawn and rasterised) against a memcpy of the
// pixels it covers, and the layout must not be built again for it. Each side's output is checked first, and the
// allocations of one layout are counted: a few for the whole layout (one per kind of array it keeps), never one
// per line or per glyph.

#include "bench/bench_allocations.h"
#include "bench/bench_pairs.h"

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GObject.h>
#include <gfc/GTextLayout.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kWrapWidth = 400;
constexpr size_t kLogUnits = 2000;
// The text, the segments, lines, elements, runs and boundaries, and a little room: far fewer than the 121 lines.
constexpr size_t kMaxAllocationsPerLayout = 16;

struct ChatLog
{
    GRef<GFont> font;
    GRef<GFormattedString> text;
    std::u16string plain;
    // The copy reference moves the units between two buffers that start on cache lines: between two strings
    // wherever the heap puts them, the same copy takes 36 to 88 ns from one run to the next, and the reference
    // is its fast end.
    alignas(64) char16_t copyFrom[kLogUnits];
    alignas(64) char16_t copyTo[kLogUnits];
    GTextLayoutCache cache;
    GRect rect{0, 0, kWrapWidth - 1, 1 << 20};
    GBitmap* target = nullptr;
    GDrawContext context;
    std::vector<uint32_t> source, pixels;

    ChatLog()
    {
        GfcStartKit();
        GFontInfo info;
        info.PointSize = 14;
        font.Adopt(GFreeTypeFontDevice()->CreateFont(info, GRectMargin(), GPoint(), nullptr));
        // Lines of 49 characters and a line feed, each its own colour: a speaker, then the message.
        static const char16_t kWords[] = u"今日はいい天気ですね、ギルドの皆さんと一緒に東の洞窟へ行きましょう。";
        const size_t words = sizeof kWords / sizeof kWords[0] - 1;
        text.Adopt(GFormattedString::Create());
        for (size_t line = 0; plain.size() < kLogUnits; ++line) {
            const size_t first = plain.size();
            for (size_t i = 0; i < 49 && plain.size() < kLogUnits - 1; ++i)
                plain.push_back(kWords[(line * 7 + i) % words]);
            plain.push_back(u'\n');
            (void)first;
        }
        std::copy(plain.begin(), plain.end(), copyFrom);
        text->SetText(plain.data(), static_cast<int32_t>(plain.size()));
        for (size_t first = 0, line = 0; first < plain.size(); ++line) {
            const size_t end = plain.find(u'\n', first);
            text->SetTextColor(static_cast<int32_t>(first), static_cast<int32_t>(end),
                               0xFF000000u | static_cast<GColor>(line * 0x10305u));
            first = end + 1;
        }
    }
    ~ChatLog()
    {
        if (target)
            target->Release();
    }

    size_t Layout() const
    {
        GTextLayout layout(text.Get(), font.Get(), rect, kGTextWrap);
        return layout.GetLines().size();
    }
    size_t CopyText()
    {
        std::memcpy(copyTo, copyFrom, sizeof copyTo);
        benchmark::DoNotOptimize(copyTo);
        benchmark::ClobberMemory();
        return kLogUnits;
    }
    const GTextLayout& Frame() { return cache.Get(text.Get(), font.Get(), rect, kGTextWrap, nullptr); }
    void Draw()
    {
        const GTextLayout& layout = Frame();
        context.Begin(GRect{0, 0, target->GetWidth() - 1, target->GetHeight() - 1});
        context.GetTextFx().color = 0xFFFFFFFFu;
        layout.Draw(context);
        GRasterise(context.Operations(), *target);
    }
    void CopyPixels()
    {
        std::memcpy(pixels.data(), source.data(), source.size() * 4);
        benchmark::ClobberMemory();
    }
};

ChatLog& Log()
{
    static ChatLog log;
    return log;
}

void BM_TextLayout_Project(benchmark::State& state)
{
    ChatLog& log = Log();
    for (auto _ : state)
        benchmark::DoNotOptimize(log.Layout());
}

void BM_TextCopy_Reference(benchmark::State& state)
{
    ChatLog& log = Log();
    for (auto _ : state)
        benchmark::DoNotOptimize(log.CopyText());
}

void BM_TextDraw_Project(benchmark::State& state)
{
    ChatLog& log = Log();
    for (auto _ : state) {
        log.Draw();
        benchmark::ClobberMemory();
    }
}

void BM_TextPixels_Reference(benchmark::State& state)
{
    ChatLog& log = Log();
    for (auto _ : state)
        log.CopyPixels();
}

BENCHMARK(BM_TextLayout_Project)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextCopy_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextDraw_Project)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextPixels_Reference)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    ChatLog& log = Log();
    if (!log.font || !log.font->GetFamilyName().GetLength()) {
        std::fprintf(stderr, "gfc_text_bench: no FreeType face for the log\n");
        return 1;
    }
    // Both sides' output is checked before any speed is compared; the first layout warms the glyph cache.
    const size_t lines = log.Layout();
    const GTextLayout& layout = log.Frame();
    const GSize extent = layout.Measure();
    bool fits = true;
    for (const GTextLayout::Line& line : layout.GetLines())
        fits = fits && line.width <= kWrapWidth;
    log.target = GBitmap::Create(kWrapWidth, extent.height);
    log.source.assign(static_cast<size_t>(kWrapWidth) * extent.height, 0x11223344u);
    log.pixels.assign(log.source.size(), 0);
    log.Draw();
    log.CopyPixels();
    size_t lit = 0;
    for (int y = 0; y < extent.height; ++y)
        for (int x = 0; x < kWrapWidth; ++x)
            lit += log.target->GetPixel(x, y) != 0xFF000000u;
    const size_t before = bench::AllocationCount();
    log.Layout();
    const size_t perLayout = bench::AllocationCount() - before;
    if (log.CopyText() != kLogUnits || std::u16string(log.copyTo, kLogUnits) != log.plain || layout.GetText() != log.plain || lines <= 41 || lines > kLogUnits ||
        lines != layout.GetLines().size() || !fits || lit == 0 || log.pixels != log.source ||
        log.cache.BuildCount() != 1 || perLayout >= kMaxAllocationsPerLayout) {
        std::fprintf(stderr,
                     "gfc_text_bench: unexpected output (%zu lines, %d x %d, %zu pixels lit, %zu allocations per "
                     "layout, %zu builds)\n",
                     lines, extent.width, extent.height, lit, perLayout, log.cache.BuildCount());
        return 1;
    }
    std::printf("chat log: %zu units, %zu lines at %d pixels, %d x %d drawn; %zu allocations per layout\n",
                kLogUnits, lines, kWrapWidth, extent.width, extent.height, perLayout);
    bench::Ratios ratios;
    ratios.Add("text: layout of a 2,000-character chat log vs a copy of its text", "BM_TextLayout_Project",
               {"BM_TextCopy_Reference"}, 0.02);
    ratios.Add("text: frame with the log unchanged (cached layout drawn and rasterised) vs a memcpy of its pixels",
               "BM_TextDraw_Project", {"BM_TextPixels_Reference"}, 0.1);
    const int result = bench::Run(argc, argv, ratios);
    if (log.cache.BuildCount() != 1) {
        std::fprintf(stderr, "gfc_text_bench: the unchanged log was laid out again\n");
        return 1;
    }
    return result;
}
