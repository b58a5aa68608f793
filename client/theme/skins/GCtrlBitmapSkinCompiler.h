#pragma once
// The skin compiler of one theme load: new skins, the compile of a layer block's tags into a layer (with the
// "Inherit" form), and the bitmap usage map (per bitmap, the skin sections that use it) that packing reads.

#include "client/theme/language/ThemeParser.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <map>
#include <utility>
#include <vector>

struct GBitmapSectionUser
{
    GCtrlBitmapSkinLayer* layer;
    int section;
    bool operator==(const GBitmapSectionUser&) const = default;
};
// In the order bitmaps were first used.
using BitmapUsageMap = std::vector<std::pair<GRef<GBitmap>, std::vector<GBitmapSectionUser>>>;

class GCtrlBitmapSkinCompiler : public ThemeSkinCompiler
{
public:
    GObject* NewSkin() override;
    void CompileLayer(ThemeParser& parser, GObject* skin, std::map<std::string, std::unique_ptr<ThemeValue>>& tags,
                      int layerIndex) override;
    void WithdrawSkin(ThemeParser& parser, GObject* skin) override;
    void EndLoad(ThemeParser& parser) override;

    BitmapUsageMap& Usage() { return m_kUsage; }
    void Enter(GBitmap* bitmap, GCtrlBitmapSkinLayer* layer, int section);
    void Withdraw(GCtrlBitmapSkinLayer* layer, int section);
    void WithdrawLayer(GCtrlBitmapSkinLayer* layer);

private:
    struct Inherited
    {
        int firstBlock = 0; // the block after the Inherit block
        int count = 0;
    };
    std::map<const GCtrlBitmapSkin*, Inherited> m_kInherited;
    BitmapUsageMap m_kUsage;
    // Every skin of the load lives until its end, so that the usage map's layers stay valid when a later
    // statement replaces or drops a skin.
    std::vector<GRef<GCtrlBitmapSkin>> m_kSkins;
};

// A new compiler for one load (owned by the caller).
ThemeSkinCompiler* NewBitmapSkinCompiler();
