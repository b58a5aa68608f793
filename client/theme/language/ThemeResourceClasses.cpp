// The constructors that load resources or build kit objects: GBitmap (image files, sub-images), GFont (font
// files and installed families through the font devices), GShadowFont and GInputBinding.

#include "client/theme/language/PropertyClass.h"

#include "client/theme/language/ThemeParser.h"
#include "client/theme/language/ThemeResourceCaches.h"
#include "client/theme/language/ThemeValue.h"

#include <gfc/GFlagType.h>
#include <gfc/GInputBinding.h>
#include <gfc/GInputNames.h>
#include <gfc/GType.h>

#include <cstring>

// Applied to the file names given to GBitmap and GFont before they are resolved. The load messages
// print its result, so a message can show a name spelled differently from the theme text.
std::string ThemeSlashes(const std::string& text);

// The parser holds the caches as a shared_ptr<void>. Since make_shared built them as
// ThemeResourceCaches, the pointer still destroys them with the right destructor. The cast back is
// valid only while nothing else stores another type in ResourceState().
ThemeResourceCaches& ThemeResources(ThemeParser& parser)
{
    std::shared_ptr<void>& state = parser.ResourceState();
    if (!state)
        state = std::make_shared<ThemeResourceCaches>();
    return *static_cast<ThemeResourceCaches*>(state.get());
}

namespace {

// 64 * 1,048,576 = 67,108,864 bytes, handed to ReadAll as the bound for one image file.
constexpr size_t kLargestImageFile = 64u << 20;
// Bounds a point size as well as both the height and the width of a pixel size.
constexpr int kLargestFontSize = 1024;

// The result can be null, so callers test it before they read kind, line or object.
const ThemeValue* At(const ThemeValueList& args, size_t i)
{
    return args.At(i);
}

// Compares the class name exactly and accepts a null value or one without a class name, answering
// false for both. Callers rely on a true result before they read object->data as that class.
bool IsClass(const ThemeValue* value, const char* name)
{
    const char* actual = value ? value->ClassName() : nullptr;
    return actual && strcmp(actual, name) == 0;
}

// ---- GBitmap ----------------------------------------------------------------------------------
class BitmapClass : public PropertyClass
{
public:
    const char* GetName() const override { return "GBitmap"; }
    // Undoes what Parse stored: the extra reference on the bitmap first, then the ThemeBitmapData
    // that holds the plain pointer. Deleting the struct alone would leave that reference behind.
    void DestroyData(void* data) const override
    {
        auto* bitmap = static_cast<ThemeBitmapData*>(data);
        if (bitmap && bitmap->bitmap)
            bitmap->bitmap->Release();
        delete bitmap;
    }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override;
};

// Returns the bitmap with one reference that belongs to the caller, whether it came from the cache
// or was just read, or null after reporting an error. The value passed as at gives the error its
// position and must not be null.
GBitmap* LoadThemeBitmap(ThemeParser& parser, const std::string& name, const ThemeValue* at)
{
    ThemeParser::ResolvedPath resolved =
        ThemeParser::ResolvePath(name, parser.WorkingDirectoryPath(), parser.ResourceDirectoryPath());
    // The key is built from the resolved parts, so two spellings that resolve to the same root,
    // directory and name share one bitmap. The same key is what gets recorded among the used
    // files.
    std::string key = resolved.root + resolved.directory + resolved.name;
    ThemeResourceCaches& caches = ThemeResources(parser);
    auto found = caches.bitmaps.find(key);
    if (found != caches.bitmaps.end()) {
        found->second->AddRef();
        return found->second.Get();
    }
    GRef<GBitmap> bitmap;
    // A path outside the working directory is not opened at all. It ends in the same "Could not
    // load bitmap" error as a missing file, an unreadable one or data that CreateFromTga refuses.
    if (parser.IsInsideWorkingDirectory(resolved.full)) {
        GRef<GSysFile> file;
        file.Adopt(GSysFile::Open(GString::FromUtf8(resolved.full.c_str()), GSysFile::ReadExisting));
        std::string bytes;
        if (file && file->ReadAll(bytes, kLargestImageFile))
            bitmap.Adopt(GBitmap::CreateFromTga(bytes.data(), bytes.size()));
    }
    // Failures are not cached, so a theme that names the same bad bitmap twice tries the file
    // twice and gets two errors.
    if (!bitmap) {
        parser.Error("File", at->line, at->column, "Could not load bitmap '%s'", name.c_str());
        return nullptr;
    }
    // The cache keeps a reference of its own and the local one goes away on return, so the AddRef
    // below supplies the one the caller adopts.
    caches.bitmaps.emplace(key, bitmap);
    parser.UsedFiles().insert(GString::FromUtf8(key.c_str()));
    bitmap->AddRef();
    return bitmap.Get();
}

// Works in three stages: the argument shapes, then the numbers that can be judged without the
// image, then the load and the checks that need its width and height. An out-of-range index is
// therefore reported without touching the file.
bool BitmapClass::Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const
{
    size_t n = args.Size();
    if (n == 0)
        return false;
    // The argument count alone picks the form: name; name and rectangle; name, direction, count
    // and index; or name, HVGrid, columns, rows, column and row. A count other than 1, 2 or 4 is
    // held to the six-argument form.
    const char* signature = n == 1 ? "S" : n == 2 ? "Sc<GRect>" : n == 4 ? "Siu4u4" : "Siu4u4u4u4";
    for (size_t i = 0; i < n; ++i)
        if (!At(args, i))
            return false;
    int orientation = -1; // 0 horizontal, 1 vertical, 2 grid
    // The word is read before CheckParameters runs, so the kind is tested first. An unknown word
    // leaves -1, which is reported only after the signature has passed.
    if (n >= 3 && At(args, 1)->kind == ThemeValue::Identifier) {
        const char* word = At(args, 1)->identifier.GetBuffer();
        orientation = !strcmp(word, "Horizontal") ? 0 : !strcmp(word, "Vertical") ? 1 : !strcmp(word, "HVGrid") ? 2 : -1;
    }
    // HVGrid with four arguments would fit the signature "Siu4u4", yet the grid branch reads
    // arguments 4 and 5. Stopping here keeps those reads inside the list.
    if (n == 4 && orientation == 2) {
        parser.Error("Arg", At(args, 0)->line, At(args, 0)->column, "Too few parameters to '%s'", "GBitmap");
        return false;
    }
    if (!CheckParameters(parser, "GBitmap", signature, args))
        return false;
    GRect sub{0, 0, -1, -1};
    bool hasSub = false;
    if (n == 2) {
        sub = *static_cast<const GRect*>(At(args, 1)->object->data);
        // Right and bottom are inclusive, so right == left is a valid area one pixel wide, and
        // only right < left is refused.
        if (sub.left < 0 || sub.top < 0 || sub.right < sub.left || sub.bottom < sub.top) {
            parser.Error("Type", At(args, 1)->line, At(args, 1)->column,
                         "Invalid subregion specified for parameter 2 to GBitmap");
            return false;
        }
        hasSub = true;
    }
    // Reads argument i as a number. It is meant only for positions the signature has already
    // checked as u4.
    auto u = [&](size_t i) { return static_cast<int64_t>(At(args, i)->integer); };
    if (n >= 3) {
        if (orientation < 0) {
            parser.Error("Type", At(args, 1)->line, At(args, 1)->column,
                         "Unknown orientation '%s' parameter 2 to GBitmap, must be 'Horizontal', 'Vertical' or 'HVGrid'",
                         At(args, 1)->identifier.GetBuffer());
            return false;
        }
        // Rows and columns of cells share these tests: the count must be at least 1 because it
        // divides the image size later, and the index counts from 0. With a count of 4, indexes 0
        // to 3 pass and 4 is refused.
        if (orientation < 2) {
            if (u(2) == 0) {
                parser.Error("File", At(args, 2)->line, At(args, 2)->column,
                             "Parameter 3 to GBitmap, sub-image count, must be at least 1");
                return false;
            }
            if (u(3) >= u(2)) {
                parser.Error("File", At(args, 3)->line, At(args, 3)->column,
                             "Bitmap index (%d) is out of sub-image count range (%d)", static_cast<int>(u(3)),
                             static_cast<int>(u(2)));
                return false;
            }
        } else {
            // At most one of the two messages is set, so a grid with zero columns and zero rows
            // reports only the columns. Both counts are divisors further down and must not be
            // zero.
            const char* checks[4] = {nullptr, nullptr, nullptr, nullptr};
            if (u(2) == 0)
                checks[0] = "Parameter 3 to GBitmap, sub-image x (column) count, must be at least 1";
            else if (u(3) == 0)
                checks[1] = "Parameter 4 to GBitmap, sub-image y (row) count, must be at least 1";
            if (checks[0] || checks[1]) {
                size_t at = checks[0] ? 2 : 3;
                parser.Error("File", At(args, at)->line, At(args, at)->column, "%s", checks[0] ? checks[0] : checks[1]);
                return false;
            }
            if (u(4) >= u(2)) {
                parser.Error("File", At(args, 4)->line, At(args, 4)->column,
                             "Bitmap x pos (%d) is out of sub-image grid column size (%d)", static_cast<int>(u(4)),
                             static_cast<int>(u(2)));
                return false;
            }
            if (u(5) >= u(3)) {
                parser.Error("File", At(args, 5)->line, At(args, 5)->column,
                             "Bitmap y pos (%d) is out of sub-image grid row size (%d)", static_cast<int>(u(5)),
                             static_cast<int>(u(3)));
                return false;
            }
        }
    }
    std::string name = ThemeSlashes(At(args, 0)->string.ToUtf8());
    if (name.empty())
        return false;
    GRef<GBitmap> bitmap;
    // Adopt takes over the reference LoadThemeBitmap returned, so the early returns below release
    // it without further code.
    bitmap.Adopt(LoadThemeBitmap(parser, name, At(args, 0)));
    if (!bitmap)
        return false;
    int W = bitmap->GetWidth(), H = bitmap->GetHeight();
    const char* file = name.c_str();
    // Right and bottom of -1 stay in place when only a name was given, which marks that no part of
    // the bitmap was selected.
    GRect rect{0, 0, -1, -1};
    if (orientation == 0 || orientation == 1) {
        int count = static_cast<int>(u(2)), index = static_cast<int>(u(3));
        bool horizontal = orientation == 0;
        int extent = horizontal ? W : H;
        const char* word = horizontal ? "width" : "height";
        const ThemeValue* countArg = At(args, 2);
        // With fewer pixels than cells the division below would give a cell size of 0, for example
        // 3 / 4, and an empty rectangle.
        if (extent < count) {
            parser.Error("File", countArg->line, countArg->column, "Bitmap '%s' %s (%d) is smaller then sub-image count (%d)",
                         file, word, extent, count);
            return false;
        }
        // A width of 64 with count 4 and index 2 gives cells of 16 and the rectangle {32, 0, 47, H
        // - 1}. A width of 66 still gives cells of 16: the last two pixel columns belong to no
        // cell, and the theme gets a warning instead of an error.
        int cell = extent / count;
        if (extent % count)
            parser.Warning("File", countArg->line, countArg->column,
                           "Bitmap '%s' %s (%d) does not divide evenly by the sub-image count (%d)", file, word, extent,
                           count);
        rect = horizontal ? GRect{cell * index, 0, cell * index + cell - 1, H - 1}
                          : GRect{0, cell * index, W - 1, cell * index + cell - 1};
    } else if (orientation == 2) {
        int columns = static_cast<int>(u(2)), rows = static_cast<int>(u(3));
        const ThemeValue* c = At(args, 2);
        const ThemeValue* r = At(args, 3);
        if (W < columns) {
            parser.Error("File", c->line, c->column, "Bitmap '%s' width (%d) is smaller then sub-image column count (%d)",
                         file, W, columns);
            return false;
        }
        if (H < rows) {
            parser.Error("File", r->line, r->column, "Bitmap '%s' height (%d) is smaller then sub-image row count (%d)",
                         file, H, rows);
            return false;
        }
        int cw = W / columns, ch = H / rows;
        if (W % columns)
            parser.Warning("File", c->line, c->column,
                           "Bitmap '%s' width (%d) does not divide evenly by the sub-image column count (%d)", file, W,
                           columns);
        if (H % rows)
            parser.Warning("File", r->line, r->column,
                           "Bitmap '%s' height (%d) does not divide evenly by the sub-image row count (%d)", file, H,
                           rows);
        // Example: a 128 x 64 image with 4 columns and 2 rows has cells of 32 x 32, so column 3,
        // row 1 gives {96, 32, 127, 63}.
        int left = cw * static_cast<int>(u(4)), top = ch * static_cast<int>(u(5));
        rect = GRect{left, top, left + cw - 1, top + ch - 1};
    } else if (hasSub) {
        // Because the far edges are inclusive, the image must be larger than them: right = 31 fits
        // a width of 32 but not one of 31.
        if (W <= sub.right || H <= sub.bottom) {
            parser.Error("File", At(args, 1)->line, At(args, 1)->column,
                         "Bitmap '%s' is too small for the specified subregion", file);
            return false;
        }
        rect = sub;
    }
    auto* value = new (std::nothrow) ThemeBitmapData();
    if (!value)
        return false;
    // The value gets a reference of its own, which DestroyData releases; the one held by the local
    // GRef ends with this method.
    value->bitmap = bitmap.Get();
    value->bitmap->AddRef();
    value->rect = rect;
    data = value;
    return true;
}

// ---- GFont ------------------------------------------------------------------------------------
class ObjectClass : public PropertyClass
{
public:
    // Drops the single reference that Parse handed over with data. A font that is also cached
    // stays alive through the cache's own reference.
    void DestroyData(void* data) const override
    {
        if (data)
            static_cast<GObject*>(data)->Release();
    }
};

class FontClass : public ObjectClass
{
public:
    const char* GetName() const override { return "GFont"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override;
};

// Collects the devices in the order in which fonts will be asked of them: the registry's default
// first, then its interface list. The order matters because FontClass::Parse takes the first
// device that delivers.
void FillDevices(ThemeResourceCaches& caches)
{
    // An empty list doubles as "not filled yet", so if no device was found the registry is
    // searched again for the next font that misses the cache.
    if (!caches.devices.empty())
        return;
    GPropertyInterface* registry = GGetFontDeviceRegistry();
    if (!registry)
        return;
    // Interface ids already covered by a device. The default device usually appears in the list
    // too and would otherwise be asked twice. An id is entered only once a device was obtained, so
    // a later descriptor with the same id still gets its chance after a failed one.
    std::vector<uint32_t> known;
    auto deviceOf = [&](GPropertyInterface* desc) {
        if (!desc)
            return;
        const GPropertyValue* idValue = desc->FindProperty(GFC_Draw_FontDevice_Desc_InterfaceId);
        uint32_t interfaceId = idValue ? static_cast<uint32_t>(idValue->number) : 0;
        for (uint32_t seen : known)
            if (seen == interfaceId)
                return;
        GFontDevice* device = nullptr;
        // An existing default object is preferred. Otherwise the descriptor's query function makes
        // one, which is stored back into the descriptor so that later lookups find the same
        // device.
        const GPropertyValue* object = desc->FindProperty(GFC_Draw_FontDevice_DefaultObject);
        if (object && object->object)
            device = static_cast<GFontDevice*>(object->object->CastToClass(GFontDevice::StaticType()->classId));
        if (!device) {
            const GPropertyValue* query = desc->FindProperty(GFC_Draw_FontDevice_Desc_Query);
            if (query && query->function) {
                device = reinterpret_cast<GFontDeviceQuery>(query->function)();
                if (device)
                    desc->Properties().SetObject(GFC_Draw_FontDevice_DefaultObject, device);
            }
        }
        if (device) {
            known.push_back(interfaceId);
            caches.devices.emplace_back(device);
        }
    };
    const GPropertyValue* preferred = registry->FindProperty(GFC_Draw_FontDevice_Default);
    deviceOf(preferred ? preferred->style : nullptr);
    const GPropertyValue* list = registry->FindProperty(GFC_Draw_FontDevice_InterfaceList);
    if (list && list->object) {
        auto* objects = static_cast<GObjectList*>(list->object->CastToClass(GObjectList::StaticType()->classId));
        for (size_t i = 0; objects && i < objects->GetCount(); ++i) {
            GObject* item = objects->Get(i);
            deviceOf(item ? static_cast<GPropertyInterface*>(
                                item->CastToClass(GPropertyInterface::StaticType()->classId))
                          : nullptr);
        }
    }
}

// Reads the arguments from left to right with next as the cursor: an optional file, family, style,
// size, then optional flags, weight, resolution pair, and point and margin. It then looks in the
// cache, asks the devices, and finally tries again without the family name. On success data
// carries one reference for DestroyData to release.
bool FontClass::Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const
{
    size_t n = args.Size();
    auto mustBe = [&](size_t i, const char* what) {
        const ThemeValue* v = At(args, i);
        parser.Error("Type", v ? v->line : 0, v ? v->column : 0, "Parameter %d to GFont must be a %s",
                     static_cast<int>(i + 1), what);
        return false;
    };
    const ThemeValue* a1 = At(args, 0);
    if (n == 0 || !a1) {
        parser.Error("Arg", 0, 0, "Too few parameters to GFont, font family name, file name, or font bitmap is required");
        return false;
    }
    for (size_t i = 1; i < n; ++i)
        if (!At(args, i) || At(args, i)->kind == ThemeValue::Invalid)
            return false;
    if (a1->kind == ThemeValue::Invalid)
        return false;
    // Tested before the general Typed case so that a bitmap gets its own message instead of being
    // told that a GBitmap is expected.
    if (IsClass(a1, "GBitmap")) {
        parser.Error("Type", a1->line, a1->column, "GFont currently does not support creating via a GBitmap class");
        return false;
    }
    if (a1->kind == ThemeValue::Typed)
        return mustBe(0, "GBitmap");
    if (a1->kind != ThemeValue::String)
        return mustBe(0, "string or GBitmap");
    if (a1->string.GetLength() == 0)
        return mustBe(0, "file name or font family name");
    // Both forms need at least three arguments, and this test also makes the read of argument 2
    // below valid.
    if (n <= 2) {
        parser.Error("Arg", a1->line, a1->column, "Too few parameters to GFont, %s is required",
                     "font name and font style name");
        return false;
    }
    if (At(args, 1)->kind != ThemeValue::String)
        return mustBe(1, "font style name (String)");
    GFontInfo info;
    std::string file;
    size_t next = 2;
    // The kind of the third argument decides the form. ("Sans", "Bold", 12) is family, style and
    // size; ("a.ttf", "Sans", "Bold", 12) starts with a file. Either way next ends up at the size,
    // 2 or 3.
    if (At(args, 2)->kind == ThemeValue::String) {
        file = ThemeSlashes(a1->string.ToUtf8());
        info.FamilyName = At(args, 1)->string;
        info.StyleName = At(args, 2)->string;
        next = 3;
    } else {
        info.FamilyName = a1->string;
        info.StyleName = At(args, 1)->string;
    }
    if (next >= n) {
        const ThemeValue* last = At(args, next - 1);
        parser.Error("Arg", last->line, last->column, "Too few parameters to GFont, %s is required", "font size");
        return false;
    }
    const ThemeValue* size = At(args, next);
    // Records the unit of the size: it selects the range test below and decides whether a
    // resolution pair is accepted. That test is written as "not in range", so a NaN point size is
    // refused too and cannot upset the ordering of FontCacheKey.
    bool points = false;
    if (IsClass(size, "GSize")) {
        const GSize& pixels = *static_cast<const GSize*>(size->object->data);
        info.PixelSize = GFontPixelSize{pixels.width, pixels.height};
        info.PointSize = 0;
    } else if (size->kind == ThemeValue::Decimal) {
        info.PointSize = static_cast<float>(size->decimal);
        points = true;
    } else if (size->kind == ThemeValue::Integer) {
        // Whole numbers above 100 are read as hundredths of a point: 1250 becomes 12.5, while 100
        // stays 100 and 101 becomes 1.01. Decimals are not scaled, so 1250.0 exceeds the limit and
        // is refused.
        info.PointSize = size->integer > 100 ? static_cast<float>(size->integer) * 0.01f
                                             : static_cast<float>(size->integer);
        points = true;
    } else if (size->kind == ThemeValue::Typed) {
        return mustBe(next, "GSize");
    } else {
        return mustBe(next, "font size in points (Decimal) or pixels (GSize)");
    }
    // A size no font device can render (negative, or larger than any screen) is refused like a wrong one.
    if (points ? !(info.PointSize > 0 && info.PointSize <= kLargestFontSize)
               : !(info.PixelSize.Height > 0 && info.PixelSize.Height <= kLargestFontSize &&
                   info.PixelSize.Width >= 0 && info.PixelSize.Width <= kLargestFontSize))
        return mustBe(next, "font size in points (Decimal) or pixels (GSize)");
    ++next;
    // The optional arguments are positional. Whatever follows the size must be a GFlags, and what
    // follows that must be the integer weight, so a margin or point can be given only after both.
    if (next < n) {
        if (!IsClass(At(args, next), "GFlags"))
            return mustBe(next, "GFlags");
        info.FeatureFlags = static_cast<uint32_t>(static_cast<const ThemeFlagsData*>(At(args, next)->object->data)->value);
        ++next;
    }
    if (next < n) {
        if (At(args, next)->kind != ThemeValue::Integer)
            return mustBe(next, "Integer");
        info.Weight = static_cast<int32_t>(At(args, next)->integer);
        ++next;
    }
    // A resolution applies only to point sizes and takes two integers. The pair is looked for when
    // at least two arguments remain and the first is not a point or margin; a single leftover
    // integer falls through to the loop below and is refused there.
    if (points && next + 1 < n && !IsClass(At(args, next), "GPoint") && !IsClass(At(args, next), "GRectMargin")) {
        if (At(args, next)->kind != ThemeValue::Integer)
            return mustBe(next, "Integer, GRectMargin or GPoint");
        if (At(args, next + 1)->kind != ThemeValue::Integer)
            return mustBe(next + 1, "Integer");
        info.ResolutionX = static_cast<int32_t>(At(args, next)->integer);
        info.ResolutionY = static_cast<int32_t>(At(args, next + 1)->integer);
        next += 2;
    }
    GRectMargin margin;
    GPoint point;
    bool hadPoint = false, hadMargin = false;
    // Accepts one GPoint and one GRectMargin in either order. A second value of the same class is
    // refused with a message that names the other class.
    for (int k = 0; k < 2 && next < n; ++k, ++next) {
        const ThemeValue* v = At(args, next);
        if (IsClass(v, "GPoint") && !hadPoint) {
            point = *static_cast<const GPoint*>(v->object->data);
            hadPoint = true;
        } else if (IsClass(v, "GRectMargin") && !hadMargin) {
            margin = *static_cast<const GRectMargin*>(v->object->data);
            hadMargin = true;
        } else {
            return mustBe(next, k == 1 && hadPoint && IsClass(v, "GPoint")           ? "GRectMargin"
                                : k == 1 && hadMargin && IsClass(v, "GRectMargin") ? "GPoint"
                                                                                    : "GRectMargin or GPoint");
        }
    }

    ThemeResourceCaches& caches = ThemeResources(parser);
    std::string path, name, usedKey;
    bool fileInside = false;
    if (!file.empty()) {
        ThemeParser::ResolvedPath resolved =
            ThemeParser::ResolvePath(file, parser.WorkingDirectoryPath(), parser.ResourceDirectoryPath());
        usedKey = resolved.root + resolved.directory + resolved.name;
        // A font file is held in as every file of the theme is: inside the working directory it is opened there;
        // otherwise, and named outside (absolute, or climbing out), only its name is looked for, in the search
        // directories and among the system's installed fonts.
        fileInside = parser.IsInsideWorkingDirectory(resolved.full);
        // Inside the working directory the full path is tried first, with the bare name kept as a
        // second try. Outside it, path is already the bare name and name stays empty, so the same
        // lookup is not made twice.
        path = fileInside ? resolved.full : resolved.name;
        if (fileInside)
            name = resolved.name;
    }
    // The cache is asked before FillDevices, so the device registry is touched only when a font
    // really has to be made.
    FontCacheKey key{info.FamilyName.Units(), info.StyleName.Units(), info.PointSize, info.PixelSize.Height};
    auto cached = caches.fonts.find(key);
    if (cached != caches.fonts.end()) {
        cached->second->AddRef();
        data = cached->second.Get();
        return true;
    }
    FillDevices(caches);
    std::string resource = parser.ResourceDirectoryPath();
    // The slash is added only where it is missing: "res" and "res/" both lead to "res/Fonts/".
    std::vector<std::string> searchDirectories = {resource,
                                                  resource + (resource.empty() || resource.back() != '/' ? "/" : "") +
                                                      "Fonts/"};
    GString asked = info.FamilyName;
    // With a file, each device in turn tries the path and then the bare name. Only when no device
    // can load the file are they asked again by family and style alone. Without a file, the first
    // pass already is that lookup.
    auto attempt = [&](const GFontInfo& description, GString& used) -> GFont* {
        for (GRef<GFontDevice>& device : caches.devices) {
            // The devices are the registry's shared objects and not made for this load, so the
            // directories are set again before each use.
            device->SetSearchDirectories(searchDirectories);
            GFont* font = nullptr;
            if (path.empty())
                font = device->CreateFont(description, margin, point, &used);
            else if (!(font = device->CreateFont(path.c_str(), description, margin, point, &used)) && !name.empty())
                font = device->CreateFont(name.c_str(), description, margin, point, &used);
            if (font)
                return font;
        }
        if (!path.empty())
            for (GRef<GFontDevice>& device : caches.devices)
                if (GFont* font = device->CreateFont(description, margin, point, &used))
                    return font;
        return nullptr;
    };
    GString used;
    GRef<GFont> font;
    font.Adopt(attempt(info, used));
    std::string filePart = file.empty() ? "" : "'" + file + "' - ";
    // Last resort: style and size are kept, the family name is emptied, and the devices may
    // choose. The emptied key makes such fonts share one cache entry per style and size, so a
    // substitute is never stored under the family that could not be found.
    if (!font && info.FamilyName.GetLength() > 0) {
        GFontInfo cleared = info;
        cleared.FamilyName = GString();
        key.family.clear();
        std::string savedPath = path;
        path.clear();
        auto hit = caches.fonts.find(key);
        if (hit != caches.fonts.end()) {
            hit->second->AddRef();
            data = hit->second.Get();
            return true;
        }
        // The failed tries above may have written a name here, and the warning prints it as the
        // font that was used.
        used = GString();
        for (GRef<GFontDevice>& device : caches.devices) {
            font.Adopt(device->CreateFont(cleared, margin, point, &used));
            if (font)
                break;
        }
        path = savedPath;
        if (font)
            parser.Warning("File", a1->line, a1->column, "Could not load font %s%s, used %s fallback.", filePart.c_str(),
                           asked.ToUtf8().c_str(), (used.GetLength() ? used : font->GetFamilyName()).ToUtf8().c_str());
    }
    if (!font) {
        parser.Error("File", a1->line, a1->column, "Could not load font %s%s, no available fallback.", filePart.c_str(),
                     asked.ToUtf8().c_str());
        return false;
    }
    // After a fallback the key has an empty family by now. The cache stores its own reference, and
    // the AddRef below is the one that goes out with data.
    caches.fonts.emplace(key, font);
    // Only a file inside the working directory is recorded; a name that led outside leaves no
    // entry.
    if (!file.empty() && fileInside)
        parser.UsedFiles().insert(GString::FromUtf8(usedKey.c_str()));
    font->AddRef();
    data = static_cast<GObject*>(font.Get());
    return true;
}

// ---- GShadowFont ------------------------------------------------------------------------------
class ShadowFontClass : public ObjectClass
{
public:
    // Passes wherever a font is expected.
    const char* GetName() const override { return "GFont"; }
    // Takes the main font, then optionally a shadow font, an offset and a number. Since the class
    // reports itself as GFont, a shadow font can itself be the main or shadow font of another one.
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override
    {
        auto mustBe = [&](size_t i, const char* what) {
            const ThemeValue* v = At(args, i);
            parser.Error("Type", v ? v->line : 0, v ? v->column : 0, "Parameter %d to GShadowFont must be a %s",
                         static_cast<int>(i + 1), what);
            return false;
        };
        if (args.Size() == 0) {
            parser.Error("Arg", 0, 0, "Too few parameters to GShadowFont, main font is required");
            return false;
        }
        for (size_t i = 0; i < args.Size() && i < 4; ++i)
            if (!At(args, i) || At(args, i)->kind == ThemeValue::Invalid)
                return false;
        if (!IsClass(At(args, 0), "GFont"))
            return mustBe(0, "GFont");
        GFont* main = static_cast<GFont*>(At(args, 0)->object->data);
        GFont* shadow = nullptr;
        // The shadow lies one pixel right and down unless the third argument gives another offset.
        GPoint offset{1, 1};
        if (args.Size() > 1) {
            if (IsClass(At(args, 1), "GFont"))
                shadow = static_cast<GFont*>(At(args, 1)->object->data);
            else if (!IsClass(At(args, 1), "GPoint"))
                return mustBe(1, "GFont or GPoint");
        }
        if (args.Size() > 2) {
            if (!IsClass(At(args, 2), "GPoint"))
                return mustBe(2, "GPoint");
            offset = *static_cast<const GPoint*>(At(args, 2)->object->data);
        }
        if (args.Size() > 3 && At(args, 3)->kind != ThemeValue::Integer && At(args, 3)->kind != ThemeValue::Decimal)
            return mustBe(3, "int or float");
        // The kit's fonts keep no description to derive a blurred one from: without its own shadow font the main
        // font shadows itself (effect size and intensity have no effect in this kit).
        GShadowFont* font = new (std::nothrow) GShadowFont(main, shadow ? shadow : main, offset);
        if (!font)
            return false;
        // The reference the new object starts with passes straight to data, so no AddRef is needed
        // here, unlike in the methods that keep a local GRef.
        data = static_cast<GObject*>(font);
        return true;
    }
};

// ---- GInputBinding ----------------------------------------------------------------------------
class InputBindingClass : public ObjectClass
{
public:
    const char* GetName() const override { return "GInputBinding"; }
    bool Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const override;
};

// Reads a flat list of groups, each a message id, its trigger and up to two modifiers, and adds
// one entry per group. For (OnKeyDown, Return, modifier, OnKeyUp, Space) the first group covers
// arguments 0 to 2 and the second begins at 3.
bool InputBindingClass::Parse(void*& data, ThemeParser& parser, const ThemeValueList& args) const
{
    size_t n = args.Size();
    auto tooFew = [&]() {
        parser.Error("Arg", 0, 0,
                     "Too few parameters to GInputBinding, GPropertyId Keyboard, Mouse, or Gamepad message id is expected");
        return false;
    };
    auto mustBe = [&](size_t i, const char* what) {
        const ThemeValue* v = At(args, i);
        parser.Error("Type", v ? v->line : 0, v ? v->column : 0, "Parameter %d to GInputBinding must be a %s",
                     static_cast<int>(i + 1), what);
        return false;
    };
    if (n == 0)
        return tooFew();
    // Held by a local GRef, so an error in a later group releases the object together with the
    // entries already added.
    GRef<GInputBinding> binding;
    binding.Adopt(new (std::nothrow) GInputBinding());
    if (!binding)
        return false;
    uint16_t keyDown = GFC_Input_Keyboard_Message_OnKeyDown, keyUp = GFC_Input_Keyboard_Message_OnKeyUp,
             keyChar = GFC_Input_Keyboard_Message_OnKeyChar;
    uint16_t mouseDown = GFC_Input_Mouse_Message_OnDown, mouseDbl = GFC_Input_Mouse_Message_OnDblClick,
             mouseUp = GFC_Input_Mouse_Message_OnUp;
    // The namespaces are looked up by name, and an id of 0 counts as not found: the tests below
    // then treat no message as part of that namespace.
    uint16_t keyboard = GPropertyId::FindByName("GFC_Input_Keyboard_Message");
    uint16_t mouse = GPropertyId::FindByName("GFC_Input_Mouse_Message");
    uint16_t gamepad = GPropertyId::FindByName("GFC_Input_Gamepad_Message");
    size_t i = 0;
    while (i < n) {
        const ThemeValue* head = At(args, i);
        if (!head) {
            // A failed binding id: pass over it and what follows up to the next typed object.
            ++i;
            while (i < n && !(At(args, i) && At(args, i)->kind == ThemeValue::Typed))
                ++i;
            continue;
        }
        // An Invalid value fails the whole binding, whereas a null one, handled above, costs only
        // its own group.
        if (head->kind == ThemeValue::Invalid)
            return false;
        if (!IsClass(head, "GPropertyId"))
            return mustBe(i, "GPropertyId");
        uint16_t message = *static_cast<const uint16_t*>(head->object->data);
        const char* messageName = GPropertyId::GetName(message);
        GInputBinding::Entry entry{message, 0, 0, 0, 0};
        size_t t = i + 1;
        const ThemeValue* trigger = t < n ? At(args, t) : nullptr;
        // From here on a null trigger can mean only that the message id was the last argument.
        // Each branch below decides whether that is allowed.
        if (t < n && (!trigger || trigger->kind == ThemeValue::Invalid))
            return tooFew();
        int32_t code = 0;
        bool inKeyboard = keyboard && GPropertyId::IsInNamespace(message, keyboard);
        bool inMouse = mouse && GPropertyId::IsInNamespace(message, mouse);
        bool inGamepad = gamepad && GPropertyId::IsInNamespace(message, gamepad);
        // Tells whether argument t belongs to this message as its trigger. If it does not, the
        // modifiers start at t instead of t + 1.
        bool consumed = true;
        if (message == keyDown || message == keyUp) {
            if (!trigger) {
                parser.Error("Type", head->line, head->column,
                             "Key binding '%s' requires a key identifier in parameter %d to GInputBinding, such as "
                             "Return or Space",
                             messageName ? messageName : "", static_cast<int>(t));
                return false;
            }
            // The trigger must be a known key name. A name that is found but has the code -1 is
            // refused as well.
            if (trigger->kind != ThemeValue::Identifier || !GFindKeyName(trigger->identifier.GetBuffer(), code) ||
                code == -1)
                return mustBe(t, "key identifier");
            entry.trigger = static_cast<uint32_t>(code);
        } else if (message == keyChar) {
            if (!trigger) {
                parser.Error("Type", head->line, head->column,
                             "Key binding '%s' requires a char in parameter %d to GInputBinding, such as 'X' or '2'",
                             messageName ? messageName : "", static_cast<int>(t));
                return false;
            }
            if (trigger->kind != ThemeValue::Integer || trigger->integer == -1)
                return mustBe(t, "key identifier");
            entry.trigger = static_cast<uint32_t>(trigger->integer);
        } else if (message == mouseDown || message == mouseDbl || message == mouseUp || inMouse) {
            // Button down, double click and button up cannot do without a button. Other messages
            // of the mouse namespace may omit it, and an argument that names no button is then
            // left for the modifier loop.
            bool required = message == mouseDown || message == mouseDbl || message == mouseUp;
            if (!trigger) {
                if (required) {
                    parser.Error("Type", head->line, head->column,
                                 "Mouse binding '%s' requires a button number or identifier in parameter %d to "
                                 "GInputBinding, GMouse::LeftButton or GMouse::RightButton is expected",
                                 messageName ? messageName : "", static_cast<int>(t));
                    return false;
                }
                consumed = false;
            } else if (trigger->kind == ThemeValue::Integer) {
                if (trigger->integer < 0 || trigger->integer > 7)
                    return mustBe(t, "button identifier or button number (0-15)");
                entry.trigger = static_cast<uint32_t>(trigger->integer);
            } else if (trigger->kind == ThemeValue::Identifier && GFindButtonName(trigger->identifier.GetBuffer(), code)) {
                entry.trigger = static_cast<uint32_t>(code);
            } else if (required) {
                return mustBe(t, "integer or button identifier");
            } else {
                consumed = false; // an optional button that is not one: the argument is read as what follows
            }
        } else if (inGamepad && (!strcmp(messageName, "GFC_Input_Gamepad_Message_OnNavDown") ||
                                 !strcmp(messageName, "GFC_Input_Gamepad_Message_OnNavUp") ||
                                 !strcmp(messageName, "GFC_Input_Gamepad_Message_OnNavChange"))) {
            // Only the three navigation messages compared above reach this branch, and each needs
            // a navigation name as its trigger.
            if (!trigger) {
                parser.Error("Type", head->line, head->column,
                             "Gamepad binding '%s' requires a Nav identifier in parameter %d to GInputBinding, such as "
                             "Nav_Left or Nav_Enter",
                             messageName, static_cast<int>(t));
                return false;
            }
            if (trigger->kind != ThemeValue::Identifier || !GFindNavigationName(trigger->identifier.GetBuffer(), code))
                return mustBe(t, "Nav identifier");
            entry.trigger = static_cast<uint32_t>(code);
        } else {
            (void)inKeyboard;
            // Also reached by keyboard and gamepad messages other than the ones handled above, not
            // just by ids from unrelated namespaces.
            parser.Error("Type", head->line, head->column,
                         "Unknown '%s' input message id in parameter %d to GInputBinding, Keyboard or Mouse message is "
                         "expected",
                         messageName ? messageName : "<not registered>", static_cast<int>(i + 1));
            return false;
        }
        size_t m = consumed ? t + 1 : t;
        // If the flag type is not registered this is null, and any modifier given by name is then
        // reported as not found.
        const GFlagType* modifiers = GFindFlagType("GKeyModifier");
        // The first slot fills ModifierValue and the second ModifierMask; one that is not given
        // stays 0. After two modifiers the next argument has to be a new message id, which the top
        // of the outer loop checks.
        for (int slot = 0; slot < 2 && m < n; ++slot, ++m) {
            const ThemeValue* v = At(args, m);
            if (!v || v->kind == ThemeValue::Invalid)
                return tooFew();
            // A new message id ends the group early. This must come before the Typed test below,
            // which would refuse it as a wrong modifier.
            if (IsClass(v, "GPropertyId"))
                break;
            uint32_t value = 0;
            if (v->kind == ThemeValue::Identifier) {
                const GFlagEntry* e = modifiers ? modifiers->entries : nullptr;
                // The table ends with an entry whose name is null, so stopping there means the
                // name is unknown.
                while (e && e->name && strcmp(e->name, v->identifier.GetBuffer()) != 0)
                    ++e;
                if (!e || !e->name) {
                    parser.Error("Flags", v->line, v->column,
                                 "Flag '%s' in parameter %d is not found in flag type 'GInputBinding::KeyModifiers'",
                                 v->identifier.GetBuffer(), static_cast<int>(m + 1));
                    return false;
                }
                value = static_cast<uint32_t>(e->value);
            } else if (IsClass(v, "GFlags")) {
                value = static_cast<uint32_t>(static_cast<const ThemeFlagsData*>(v->object->data)->value);
            } else if (v->kind == ThemeValue::Typed) {
                return mustBe(m, "single input modifier or GFlags modifier set");
            } else {
                return mustBe(m, "single input modifier, GFlags modifier set, or a new Binding message PropertyId");
            }
            (slot == 0 ? entry.ModifierValue : entry.ModifierMask) = value;
        }
        binding->AddBinding(entry);
        // m is at least i + 1 at this point, so every pass moves forward and the loop ends.
        i = m;
    }
    // This reference leaves with data; the local GRef drops its own on return.
    binding->AddRef();
    data = static_cast<GObject*>(binding.Get());
    return true;
}

} // namespace

// The class itself is local to this file, so other code reaches it through this function. The
// object is built on the first call and shared by all later ones; callers must not delete it.
const PropertyClass* ThemeBitmapClass()
{
    static const BitmapClass bitmap;
    return &bitmap;
}
const PropertyClass* ThemeFontClass()
{
    static const FontClass font;
    return &font;
}
// This object and the one from ThemeFontClass both answer "GFont" to GetName, so only the pointer
// tells them apart.
const PropertyClass* ThemeShadowFontClass()
{
    static const ShadowFontClass shadow;
    return &shadow;
}
const PropertyClass* ThemeInputBindingClass()
{
    static const InputBindingClass binding;
    return &binding;
}
