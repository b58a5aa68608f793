#pragma once
// The draw context that controls and renderers paint through: effects by kind, clip, origin, fills,
// outlines, blits and boxed text. It records every operation; GRasterise plays a recording into a bitmap.

#include <gfc/GBitmap.h>
#include <gfc/GTypes.h>

#include <memory>
#include <string>
#include <vector>

class GFont;

enum GDrawFxKind { GFx_Line = 1, GFx_Fill = 2, GFx_Blit = 3, GFx_Text = 5 };

inline constexpr uint32_t kGBlitPlain = 0x300;
inline constexpr uint32_t kGBlitStretched = 0x1300;
inline constexpr uint32_t kGBlitBilinear = 0x1000;
inline constexpr uint32_t kGBlitColorKey = 0x102; // both bits: source pixels matching the key are skipped

struct GLineFx
{
    GColor color = 0xFFFFFFFF;
    int pattern = -1;
    GColorCombine combine{BlendSource, Disable};
};

struct GFillFx
{
    int mode = 2;
    GColor color = 0xFFFFFFFF;
    GColorCombine combine{BlendSource, Disable};
};

struct GBlitFx
{
    uint32_t flags = 0;
    GColorCombine destCombine{BlendSource, Disable};
    GColorCombine factorCombine{Disable, Disable};
    GColor factorColor = 0xFFFFFFFF;
    GColor key = 0;
    uint32_t mask = 0xFFFFFF;
};

struct GTextFx
{
    GColor color = 0xFFFFFFFF;
    GColor shadowColor = 0;  // a layout draws a shadow at (1, 1) first when its alpha is not 0
    GColor outlineColor = 0; // and an outline around every glyph when its alpha is not 0
    GColorCombine combine{BlendSource, Disable};
    uint32_t mode = 0x10000;
    uint32_t mask = 0xFFFFFF;
    const GFont* font = nullptr;
};

enum class GDrawOpType : uint8_t { Fill, Outline, Blit, StretchBlit, TextBox, Glyph };

// A colour combine as a recording keeps it: the combine ops in 16 bits each (an op past 0xFFFF, which no
// combine has, is kept as 0xFFFF). Reads and writes as a GColorCombine.
struct GDrawCombine
{
    uint16_t colorOp = Disable;
    uint16_t alphaOp = Disable;
    GDrawCombine() = default;
    GDrawCombine(GColorCombine combine) : colorOp(Narrow(combine.colorOp)), alphaOp(Narrow(combine.alphaOp)) {}
    operator GColorCombine() const { return GColorCombine{colorOp, alphaOp}; }
    static uint16_t Narrow(uint32_t op) { return op > 0xFFFFu ? uint16_t{0xFFFF} : static_cast<uint16_t>(op); }
};

// One recorded operation, in screen coordinates (origin applied), with the clip and effect of its time. A frame
// records thousands of them and writes each once: they are kept to 80 bytes.
struct GDrawOp
{
    GDrawOp() = default;
    GDrawOp(GDrawOpType type, const GRect& rect, const GRect& clip, const GRect& source, GColor color,
            GColorCombine combine, uint32_t flags, GBitmap* bitmap)
        : type(type), combine(combine), flags(flags), rect(rect), clip(clip), source(source), color(color),
          bitmap(bitmap)
    {
    }

    GDrawOpType type = GDrawOpType::Fill;
    GDrawCombine combine;
    uint32_t flags = 0; // blit flags: the call's, with 0x102 when the key is on
    GRect rect;         // target rectangle
    GRect clip;         // clip in force
    GRect source;       // blits: source rectangle in the bitmap
    GColor color = 0;   // fill/outline colour, blit factor colour, text colour
    GColor key = 0;     // keyed blits: the colour key and the bits of it compared
    uint32_t keyMask = 0;
    union {
        GBitmap* bitmap = nullptr; // blits: not referenced, valid while the frame's objects live
        const uint8_t* coverage;   // glyphs: rect's width x height bytes, kept by the font's glyph cache
    };
};
static_assert(sizeof(GDrawOp) <= 80, "a recorded operation grew");

class GDrawContext
{
public:
    GDrawContext();

    // Starts a frame: no operations, clip the whole target, origin (0, 0), default effects.
    void Begin(const GRect& target);

    GLineFx& GetLineFx() { return m_akLine[m_iLineTop]; }
    GFillFx& GetFillFx() { return m_akFill[m_iFillTop]; }
    GBlitFx& GetBlitFx() { return m_akBlit[m_iBlitTop]; }
    GTextFx& GetTextFx() { return m_akText[m_iTextTop]; }
    // Pushes a copy of the current effect of a kind (1, 2, 3 or 5); Pop goes back. False past the depth.
    bool PushEffect(int kind);
    bool PopEffect(int kind);
    // The effects in force, each kind's current one and the depth of its stack, to be put back as they were.
    struct Effects
    {
        GLineFx line;
        GFillFx fill;
        GBlitFx blit;
        GTextFx text;
        int lineTop, fillTop, blitTop, textTop;
    };
    Effects SaveEffects() const
    {
        return {GetLineFx(), GetFillFx(), GetBlitFx(), GetTextFx(), m_iLineTop, m_iFillTop, m_iBlitTop, m_iTextTop};
    }
    void RestoreEffects(const Effects& effects)
    {
        m_iLineTop = effects.lineTop;
        m_iFillTop = effects.fillTop;
        m_iBlitTop = effects.blitTop;
        m_iTextTop = effects.textTop;
        GetLineFx() = effects.line;
        GetFillFx() = effects.fill;
        GetBlitFx() = effects.blit;
        GetTextFx() = effects.text;
    }
    const GLineFx& GetLineFx() const { return m_akLine[m_iLineTop]; }
    const GFillFx& GetFillFx() const { return m_akFill[m_iFillTop]; }
    const GBlitFx& GetBlitFx() const { return m_akBlit[m_iBlitTop]; }
    const GTextFx& GetTextFx() const { return m_akText[m_iTextTop]; }
    void SaveLineFx() { PushEffect(GFx_Line); }
    void RestoreLineFx() { PopEffect(GFx_Line); }

    // Clip in screen coordinates; SetClip intersects with the current clip when intersect is set.
    const GRect& GetClip() const { return m_kClip; }
    const GRect& GetTarget() const { return m_kTarget; }
    void SetClip(const GRect& clip, bool intersect = false)
    {
        m_kClip = (intersect ? m_kClip.Intersect(clip) : clip).Intersect(m_kTarget);
    }
    // Puts back a clip GetClip gave since Begin: it lies inside the target already.
    void RestoreClip(const GRect& clip) { m_kClip = clip; }
    GPoint GetOrigin() const { return m_kOrigin; }
    // A colour that multiplies every colour and blitted pixel drawn (0xFFFFFFFF changes nothing); controls
    // multiply their own into it for themselves and their descendants.
    GColor GetDrawColor() const { return m_uiDrawColor; }
    void SetDrawColor(GColor color) { m_uiDrawColor = color; }
    void SetOrigin(GPoint origin) { m_kOrigin = origin; }

    // Rectangles in the current origin's coordinates.
    void FillRect(const GRect& rect);
    // FillRect with a fill effect of this colour and combine pushed for the call, the effects left as they are.
    void FillRectWith(const GRect& rect, GColor color, GColorCombine combine)
    {
        if (combine.colorOp == Disable && combine.alphaOp == Disable)
            return;
        Record(GDrawOpType::Fill, rect, GRect(), color, combine, 0, nullptr);
    }
    void DrawRect(const GRect& rect);
    // Draws the source part (the whole bitmap for null) at (x, y); flags 0x300.
    void Blit(int x, int y, GBitmap* bitmap, uint32_t flags, const GRect* source);
    // Stretches the source part to w x h at (x, y); flags 0x1300.
    void StretchBlit(int x, int y, int w, int h, GBitmap* bitmap, uint32_t flags, const GRect* source);
    // Text as one box per character with the fixed-metric font of the text effect (or 14 points).
    void DrawTextBoxes(int x, int y, const char16_t* text, size_t length);
    // Text with the text effect's font (the fixed-metric font's boxes, a device font's glyphs), the line's
    // top-left at (x, y).
    void DrawText(int x, int y, const char16_t* text, size_t length);
    // One glyph's coverage (width x height bytes, rows top first) at (x, y) in the text effect's colour.
    void DrawCoverage(int x, int y, int width, int height, const uint8_t* coverage);

    // Every operation since Begin in order, those appended by reference included; where some were, the list is put
    // together on the call (for tests and tools: the frame's own players go through ForEachRun).
    const std::vector<GDrawOp>& Operations() const;
    size_t OperationCount() const { return m_kOps.size() + m_stKeptCount; }
    // The operations recorded since OperationCount() gave first, which lie in one run when nothing was appended by
    // reference since; false otherwise.
    bool RecordedSince(size_t first, const GDrawOp*& ops, size_t& count) const;
    // Operations recorded before, appended as they were (a drawing that replays what it recorded last time).
    void AppendOperations(const GDrawOp* ops, size_t count) { m_kOps.insert(m_kOps.end(), ops, ops + count); }
    // The same without copying them: the list is held, unchanged, and played where it stands until the next Begin
    // lets go of it. An owner that records again while a context holds its list makes a new one.
    void AppendKept(std::shared_ptr<const std::vector<GDrawOp>> ops);
    // Calls run(first, count) for each stretch of operations, in order.
    template <class Run> void ForEachRun(Run&& run) const
    {
        size_t from = 0;
        for (const KeptRun& kept : m_kKept) {
            if (kept.ownEnd > from)
                run(m_kOps.data() + from, kept.ownEnd - from);
            run(kept.ops->data(), kept.ops->size());
            from = kept.ownEnd;
        }
        if (m_kOps.size() > from)
            run(m_kOps.data() + from, m_kOps.size() - from);
    }
    // One line per operation, stable for comparisons.
    std::string Describe() const;

private:
    // Returns the operation recorded, or null when the clip leaves nothing of it. Every drawing call of every frame
    // comes here: kept inline, the call's rectangle and colours stay in registers.
    [[gnu::always_inline]] GDrawOp* Record(GDrawOpType type, const GRect& rect, const GRect& source, GColor color,
                                           GColorCombine combine, uint32_t flags, GBitmap* bitmap)
    {
        GRect screen = rect.Offset(m_kOrigin.x, m_kOrigin.y);
        if (screen.Intersect(m_kClip).IsEmpty())
            return nullptr;
        PrefetchOpsAhead();
        GDrawOp& op = m_kOps.emplace_back(type, screen, m_kClip, source, color, combine, flags, bitmap);
        if (m_uiDrawColor != 0xFFFFFFFFu)
            ApplyDrawColor(op);
        return &op;
    }
    // The recording's lines a few operations ahead are asked for with the intent to write: a frame writes
    // thousands of operations into memory that the rest of the frame's walk has pushed out of the cache.
    [[gnu::always_inline]] void PrefetchOpsAhead() const
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(reinterpret_cast<const char*>(m_kOps.data() + m_kOps.size()) + kOpsPrefetchBytes, 1);
#endif
    }
    static constexpr size_t kOpsPrefetchBytes = 512;
    void ApplyDrawColor(GDrawOp& op) const;
    void RecordBlit(GDrawOpType type, const GRect& rect, const GRect& source, uint32_t flags, GBitmap* bitmap);

    static constexpr int kDepth = 16;
    GLineFx m_akLine[kDepth];
    GFillFx m_akFill[kDepth];
    GBlitFx m_akBlit[kDepth];
    GTextFx m_akText[kDepth];
    int m_iLineTop = 0, m_iFillTop = 0, m_iBlitTop = 0, m_iTextTop = 0;
    GRect m_kTarget;
    GRect m_kClip;
    GPoint m_kOrigin;
    GColor m_uiDrawColor = 0xFFFFFFFFu;
    std::vector<GDrawOp> m_kOps;
    // Lists appended by reference, each after the recorded operations before ownEnd.
    struct KeptRun
    {
        size_t ownEnd = 0;
        std::shared_ptr<const std::vector<GDrawOp>> ops;
    };
    std::vector<KeptRun> m_kKept;
    size_t m_stKeptCount = 0;
    mutable std::vector<GDrawOp> m_kJoined; // Operations() when some were appended by reference
};

// Plays the operations into the target bitmap (cleared to 0xFF000000 first when clear is set). Blits read
// only pixels inside their bitmap; writes stay inside the target and the clip.
void GRasterise(const std::vector<GDrawOp>& ops, GBitmap& target, bool clear = true);
// The same over pixels the caller keeps (width * height of them, rows top first, no gap between rows).
void GRasterise(const std::vector<GDrawOp>& ops, GColor* pixels, int width, int height, bool clear = true);
// A context's operations since its Begin, those appended by reference included, played where they stand.
void GRasterise(const GDrawContext& context, GBitmap& target, bool clear = true);
void GRasterise(const GDrawContext& context, GColor* pixels, int width, int height, bool clear = true);
// The product of two colours, channel by channel.
GColor GModulateColor(GColor a, GColor b);
// One source pixel combined onto a target pixel by a colour combine and a factor colour.
GColor GCombinePixel(GColor target, GColor source, GColorCombine combine, GColor factor);
