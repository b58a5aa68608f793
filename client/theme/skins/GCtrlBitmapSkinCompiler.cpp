// Compiling layer blocks into skin layers, and the bitmap usage of the skins' sections.

#include "client/theme/skins/GCtrlBitmapSkinCompiler.h"

#include "client/theme/language/PropertyClass.h"
#include "client/theme/skins/BitmapSkinFlagTypes.h"

#include <gfc/GType.h>

#include <algorithm>
#include <cstring>

namespace LF = GBitmapSkinFlag;

namespace {

// Compiles the tags of one layer block into a skin layer and records, for the length of one theme
// load, which layer sections use which bitmap. CompileLayer either replaces a skin's layers with a
// copy of another skin's, or edits or appends one layer, and merges the section flags last because
// they depend on the finished layer flags. Enter and the Withdraw methods keep the usage list in
// step with the layers. That list holds raw layer pointers, which stay valid because NewSkin keeps
// a reference to each skin until EndLoad drops everything together.
struct SectionTags
{
    const char* bitmap;
    // Null marks a section without this tag. CompileLayer tests for it before the lookup, because
    // Tag builds a std::string from the name and that must not receive a null pointer.
    const char* flags;
    const char* index;
};
// Sections 0 to 9 (the Image has no flags or index).
const SectionTags kSectionTags[kSectionCount] = {
    {"Image", nullptr, nullptr},
    {"Center", "CenterFlags", "CenterIndex"},
    {"TopLeft", "TopLeftFlags", "TopLeftIndex"},
    {"TopRight", "TopRightFlags", "TopRightIndex"},
    {"BottomLeft", "BottomLeftFlags", "BottomLeftIndex"},
    {"BottomRight", "BottomRightFlags", "BottomRightIndex"},
    {"Top", "TopFlags", "TopIndex"},
    {"Left", "LeftFlags", "LeftIndex"},
    {"Right", "RightFlags", "RightIndex"},
    {"Bottom", "BottomFlags", "BottomIndex"},
};

// Center gives 0, TopLeft to BottomRight give 1, and the others, such as Top, give 2. The range
// test needs the corner constants to stay consecutive.
int SectionKind(int section)
{
    if (section == kSectionCenter)
        return 0;
    return section >= kSectionTopLeft && section <= kSectionBottomRight ? 1 : 2;
}

using TagMap = std::map<std::string, std::unique_ptr<ThemeValue>>;

const ThemeValue* Tag(const TagMap& tags, const char* name)
{
    auto it = tags.find(name);
    return it == tags.end() ? nullptr : it->second.get();
}

uint16_t IdOf(const ThemeValue* value)
{
    // 0 stands for "no id" here, so a missing tag and a value that is not an identifier look the
    // same to the callers.
    return value && value->kind == ThemeValue::Identifier ? GPropertyId::FindByName(value->identifier.GetBuffer()) : 0;
}

template <class T>
const T* DataOf(const ThemeValue* value, const char* className)
{
    // The class name is the only check before the cast, so T must be the data type that belongs to
    // className. A null value or a null class name gives null.
    const char* name = value ? value->ClassName() : nullptr;
    return name && strcmp(name, className) == 0 ? static_cast<const T*>(value->object->data) : nullptr;
}

// A u32 tag: a GFlags value (its value and mask) or an integer (every bit named).
bool FlagsOf(const ThemeValue* value, uint32_t& flags, uint32_t& mask)
{
    if (const auto* data = DataOf<ThemeFlagsData>(value, "GFlags")) {
        flags = static_cast<uint32_t>(data->value);
        mask = static_cast<uint32_t>(data->mask);
        return true;
    }
    if (value && value->kind == ThemeValue::Integer) {
        flags = static_cast<uint32_t>(value->integer);
        // An integer counts as naming every bit, so the centre adjustments in CompileLayer then
        // leave the layer's flags as given.
        mask = 0xFFFFFFFFu;
        return true;
    }
    return false;
}

// A value tag: the literal of its class, or an id.
template <class T, class Apply>
void ValueTag(const TagMap& tags, const char* name, const char* className, T& literal, uint16_t& id, Apply&& apply)
{
    const ThemeValue* value = Tag(tags, name);
    // A missing tag changes nothing, so a layer copied by "Inherit" keeps its value and id.
    if (!value)
        return;
    if (value->kind == ThemeValue::Identifier) {
        id = IdOf(value);
        return;
    }
    if (value->kind == ThemeValue::Typed && value->ClassName() && strcmp(value->ClassName(), className) == 0)
        apply(literal, value->object->data);
}

GCtrlBitmapSkin* FindSkin(ThemeParser& parser, uint16_t id)
{
    // The target is searched before the root, so its skin wins when both hold the id. An entry of
    // another kind does not end the search.
    for (GPropertyInterface* map : {parser.Target(), parser.Root()}) {
        const GPropertyValue* value = map ? map->Properties().Find(id) : nullptr;
        if (value && value->kind == GPropertyValue::Object && value->object &&
            value->object->IsKindOf(GCtrlBitmapSkin::ClassId()))
            return static_cast<GCtrlBitmapSkin*>(value->object);
    }
    return nullptr;
}

} // namespace

ThemeSkinCompiler* NewBitmapSkinCompiler()
{
    RegisterBitmapSkinFlagTypes();
    return new GCtrlBitmapSkinCompiler();
}

GObject* GCtrlBitmapSkinCompiler::NewSkin()
{
    GRef<GCtrlBitmapSkin> skin;
    skin.Adopt(new (std::nothrow) GCtrlBitmapSkin());
    if (!skin)
        return nullptr;
    m_kSkins.push_back(skin);
    // The list holds one reference and this one goes to the caller, so the skin outlives EndLoad
    // for as long as the caller keeps it.
    skin->AddRef();
    return skin.Get();
}

void GCtrlBitmapSkinCompiler::Enter(GBitmap* bitmap, GCtrlBitmapSkinLayer* layer, int section)
{
    if (!bitmap)
        return;
    for (auto& entry : m_kUsage)
        if (entry.first.Get() == bitmap) {
            GBitmapSectionUser user{layer, section};
            // A section is listed once per bitmap, even if it is entered again.
            if (std::find(entry.second.begin(), entry.second.end(), user) == entry.second.end())
                entry.second.push_back(user);
            return;
        }
    m_kUsage.emplace_back(GRef<GBitmap>(bitmap), std::vector<GBitmapSectionUser>{{layer, section}});
}

void GCtrlBitmapSkinCompiler::Withdraw(GCtrlBitmapSkinLayer* layer, int section)
{
    // The caller names only the section, not its bitmap, so every entry is searched. An entry left
    // without users is erased, and erase supplies the next iterator.
    for (auto it = m_kUsage.begin(); it != m_kUsage.end();) {
        auto& users = it->second;
        users.erase(std::remove(users.begin(), users.end(), GBitmapSectionUser{layer, section}), users.end());
        it = users.empty() ? m_kUsage.erase(it) : it + 1;
    }
}

void GCtrlBitmapSkinCompiler::WithdrawLayer(GCtrlBitmapSkinLayer* layer)
{
    for (int n = 0; n < kSectionCount; ++n)
        Withdraw(layer, n);
}

void GCtrlBitmapSkinCompiler::WithdrawSkin(ThemeParser&, GObject* skin)
{
    if (!skin || !skin->IsKindOf(GCtrlBitmapSkin::ClassId()))
        return;
    // Only the usage goes; the skin keeps its layers, and m_kSkins still holds the skin.
    for (auto& layer : static_cast<GCtrlBitmapSkin*>(skin)->Layers())
        WithdrawLayer(layer.get());
}

void GCtrlBitmapSkinCompiler::EndLoad(ThemeParser&)
{
    m_kInherited.clear();
    // Cleared before the skins, since dropping the last reference to a skin would leave its layer
    // pointers dangling here.
    m_kUsage.clear();
    m_kSkins.clear();
}

void GCtrlBitmapSkinCompiler::CompileLayer(ThemeParser& parser, GObject* skinObject, TagMap& tags, int block)
{
    if (!skinObject || !skinObject->IsKindOf(GCtrlBitmapSkin::ClassId()))
        return;
    auto* skin = static_cast<GCtrlBitmapSkin*>(skinObject);
    auto& layers = skin->Layers();

    // An "Inherit" block replaces all layers made so far, and its other tags are not read.
    if (const ThemeValue* inherit = Tag(tags, "Inherit")) {
        uint16_t id = IdOf(inherit);
        GCtrlBitmapSkin* source = id ? FindSkin(parser, id) : nullptr;
        if (!source) {
            const char* name = inherit->kind == ThemeValue::Identifier ? inherit->identifier.GetBuffer() : "";
            parser.Error("Skin", inherit->line, inherit->column, "Skin failed to inherit from %s", name);
            return;
        }
        // The copy is made before the old layers are cleared, so the result holds even if the
        // source is this same skin.
        GCtrlBitmapSkin copy;
        copy.Copy(*source);
        // The old layers must leave the usage list while their addresses are still valid.
        for (auto& layer : layers)
            WithdrawLayer(layer.get());
        layers.clear();
        for (auto& layer : copy.Layers()) {
            layers.push_back(std::move(layer));
            for (int n = 0; n < kSectionCount; ++n)
                Enter(layers.back()->sections[n].bitmap.Get(), layers.back().get(), n);
        }
        // If block 0 inherits three layers, this stores {1, 3}: blocks 1 to 3 then edit copied
        // layers 0 to 2, and block 4 appends a new layer.
        m_kInherited[skin] = Inherited{block + 1, static_cast<int>(layers.size())};
        return;
    }

    GCtrlBitmapSkinLayer* layer = nullptr;
    bool isNew = true;
    auto inherited = m_kInherited.find(skin);
    if (inherited != m_kInherited.end()) {
        int copyIndex = block - inherited->second.firstBlock;
        if (copyIndex >= 0 && copyIndex < inherited->second.count && copyIndex < static_cast<int>(layers.size())) {
            layer = layers[copyIndex].get();
            isNew = false;
        }
    }
    if (!layer) {
        layers.push_back(std::make_unique<GCtrlBitmapSkinLayer>());
        layer = layers.back().get();
    }

    bool withdrawn = false;
    bool sectionFlagsGiven[kSectionCount] = {};
    for (int n = 0; n < kSectionCount; ++n) {
        GCtrlBitmapSkinLayer::Section& section = layer->sections[n];
        if (const ThemeValue* value = Tag(tags, kSectionTags[n].bitmap)) {
            // Done once at most, at the first bitmap tag that replaces something. A second
            // withdrawal would also remove the sections this loop has entered since.
            if (!isNew && !withdrawn && (section.bitmap || section.bitmapId)) {
                WithdrawLayer(layer);
                withdrawn = true;
            }
            if (value->kind == ThemeValue::Identifier) {
                // A bitmap named by id gets no usage entry; only a literal bitmap does. With
                // inclusive edges the rectangle set here has width and height 0.
                section.bitmapId = IdOf(value);
                section.rect = GRect{0, 0, -1, -1};
            } else if (const auto* data = DataOf<ThemeBitmapData>(value, "GBitmap")) {
                section.bitmap.Set(data->bitmap);
                section.rect = data->rect;
                Enter(data->bitmap, layer, n);
            }
        }
        if (kSectionTags[n].flags) {
            uint32_t flags = 0, mask = 0;
            if (FlagsOf(Tag(tags, kSectionTags[n].flags), flags, mask)) {
                section.explicitFlags = flags;
                sectionFlagsGiven[n] = true;
            }
        }
        if (kSectionTags[n].index) {
            const ThemeValue* index = Tag(tags, kSectionTags[n].index);
            // Only the low byte is kept, so 257 becomes 1 and -1 becomes 255.
            if (index && index->kind == ThemeValue::Integer)
                section.order = static_cast<uint8_t>(index->integer & 0xFF);
        }
    }

    uint32_t namedMask = 0;
    bool layerFlagsGiven = false;
    {
        uint32_t flags = 0, mask = 0;
        if (FlagsOf(Tag(tags, "LayerFlags"), flags, mask)) {
            layer->flags = flags;
            namedMask = mask;
            layerFlagsGiven = true;
        }
    }
    // These lambdas cast without a check and rely on ValueTag having compared the class name, so
    // each call must pair a class name with the matching lambda.
    auto margin = [](GRectMargin& out, const void* data) { out = *static_cast<const GRectMargin*>(data); };
    auto size = [](GSize& out, const void* data) { out = *static_cast<const GSize*>(data); };
    auto combine = [](GColorCombine& out, const void* data) {
        const auto* c = static_cast<const ThemeColorCombineData*>(data);
        out = GColorCombine{c->first, c->second};
    };
    auto color = [](GColor& out, const void* data) { out = *static_cast<const GColor*>(data); };
    ValueTag(tags, "Margin", "GRectMargin", layer->margin, layer->marginId, margin);
    ValueTag(tags, "Indent", "GRectMargin", layer->indent, layer->indentId, margin);
    ValueTag(tags, "MinSize", "GSize", layer->minSize, layer->minSizeId, size);
    ValueTag(tags, "MaxSize", "GSize", layer->maxSize, layer->maxSizeId, size);
    ValueTag(tags, "SkinSize", "GSize", layer->skinSize, layer->skinSizeId, size);
    ValueTag(tags, "DestCombine", "GColorCombine", layer->destCombine, layer->destCombineId, combine);
    ValueTag(tags, "FactorCombine", "GColorCombine", layer->factorCombine, layer->factorCombineId, combine);
    ValueTag(tags, "FactorColor", "GColor", layer->factorColor, layer->factorColorId, color);
    ValueTag(tags, "CenterColor", "GColor", layer->centerColor, layer->centerColorId, color);
    ValueTag(tags, "ColorKey", "GColor", layer->colorKey, layer->colorKeyId, color);
    ValueTag(tags, "ColorKeyMax", "GColor", layer->colorKeyMax, layer->colorKeyMaxId, color);
    ValueTag(tags, "ColorKeyMask", "GColor", layer->colorKeyMask, layer->colorKeyMaskId, color);

    // Only this block's tags count: a FactorColor that came with an inherited layer does not
    // prevent the error. Compiling goes on after the report.
    const ThemeValue* factorCombine = Tag(tags, "FactorCombine");
    if (factorCombine && !Tag(tags, "FactorColor"))
        parser.Error("Layer", factorCombine->line, factorCombine->column,
                     "'FactorColor' tag not found in layer, required if using 'FactorCombine'");
    bool centerGiven = Tag(tags, "Center") != nullptr;
    bool centerFieldNamed = layerFlagsGiven && (namedMask & LF::CenterField) != 0;
    // The colour tags adjust the centre flags only where LayerFlags has not named the bits, so an
    // explicit choice in the theme wins.
    if (Tag(tags, "CenterColor")) {
        if (centerGiven && !centerFieldNamed)
            layer->flags &= ~LF::CenterField;
        else if (!centerGiven && !(layerFlagsGiven && (namedMask & 0x4)))
            layer->flags |= LF::CenterFill;
    } else if (Tag(tags, "FactorColor")) {
        // The literal and the id move together, so the centre resolves to the same colour as the
        // factor.
        layer->centerColor = layer->factorColor;
        layer->centerColorId = layer->factorColorId;
        if (centerGiven && !centerFieldNamed)
            layer->flags &= ~LF::CenterField;
    }

    for (int n = kSectionCenter; n < kSectionCount; ++n) {
        // In an inherited layer, a section keeps its copied flags unless this block gave layer
        // flags or flags for that section.
        if (!isNew && !layerFlagsGiven && !sectionFlagsGiven[n])
            continue;
        GCtrlBitmapSkinLayer::Section& section = layer->sections[n];
        // The explicit flags are stored apart from the merged result, so a later block can change
        // the layer flags and merge again without losing them.
        section.flags = MergeSectionFlags(section.explicitFlags,
                                          DeriveSectionFlags(SectionKind(n), layer->flags & 0xFFFFFF));
        // GetRegion fills this cache only when it is null, so the reset makes its next call read
        // the section's bitmap again.
        section.regionCache.reset();
    }
}
