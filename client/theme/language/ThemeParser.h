#pragma once
// The parse context of one theme load: the message log, the class, declaration-type and layer-tag maps, the
// target property map and the scopes of the blocks, the declared ids, the used files, and the working, current
// and resource directories against which includes and resource names resolve. The rule actions run in Reduce.

#include "client/theme/language/ThemeParseDriver.h"
#include "client/theme/language/ThemeValue.h"

#include <gfc/GParseLog.h>
#include <gfc/GProperty.h>
#include <gfc/GSysFile.h>

#include <cstdarg>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class GType;
class PropertyClass;
class ThemeParser;

// What the skin compiler adds to the language: the skins' objects, the compile of a layer block and the
// bookkeeping of the bitmaps that skin sections use. Without one the skin statements parse, check their tags
// and store no skin.
class ThemeSkinCompiler
{
public:
    virtual ~ThemeSkinCompiler() = default;
    // A new empty skin (one reference for the caller).
    virtual GObject* NewSkin() = 0;
    // Compiles the layer tag map into a layer of the skin.
    virtual void CompileLayer(ThemeParser& parser, GObject* skin, std::map<std::string, std::unique_ptr<ThemeValue>>& tags,
                              int layerIndex) = 0;
    // Withdraws every section of the skin from the usage of its bitmaps (a skin that was not stored).
    virtual void WithdrawSkin(ThemeParser& parser, GObject* skin) = 0;
    // Drops what the parser's load kept for the skins (at the end of the load).
    virtual void EndLoad(ThemeParser& parser) = 0;
};

class ThemeParser : public ThemeReducer
{
public:
    // A theme file or an included file is read whole; a larger one does not open.
    static constexpr size_t kMaxFileSize = 16u << 20;

    explicit ThemeParser(GPropertyInterface* target);
    ~ThemeParser() override;
    ThemeParser(const ThemeParser&) = delete;
    ThemeParser& operator=(const ThemeParser&) = delete;

    // Loads the tables' maps and the log mask.
    void Setup();
    // Parses the main theme file's text; directory empty for the process's working directory.
    bool ParseStream(const std::string& text, const GString& directory);
    bool IncludeFile(const GString& path);
    // The main file's path as the load opened it (relative to the working directory), so that an include of
    // it is known as a cycle.
    void SetMainFilePath(const std::string& path) { m_kMainFile = path; }
    // Includes of one load: nested at most this deep, and at most this many in all.
    static constexpr int kMaxIncludeDepth = 32;
    static constexpr int kMaxIncludes = 1024;

    struct ResolvedPath
    {
        std::string root, directory, name, full;
    };
    static ResolvedPath ResolvePath(const std::string& path, const std::string& base, const std::string& current,
                                    char separator = '/');
    // A resolved full path that stays inside the working directory (no ".." leaving it, no absolute path
    // outside it): the theme's files are the working directory's tree.
    bool IsInsideWorkingDirectory(const std::string& fullPath) const;

    bool Reduce(ThemeParseDriver& driver, int production, ThemeStackEntry* rightSide, int count,
                ThemeStackEntry& result) override;

    // Messages: one entry at a token's position, the current file's name.
    void Error(const char* category, int32_t line, int32_t column, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    void Warning(const char* category, int32_t line, int32_t column, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    GParseLog& Log() { return m_kLog; }

    // Maps filled by RegisterPropertyClasses.
    std::map<std::string, const PropertyClass*>& ClassMap() { return m_kClassMap; }
    std::map<std::string, const GType*>& DeclarationTypes() { return m_kDeclarationTypes; }
    std::map<std::string, const GType*>& LayerTags() { return m_kLayerTags; }

    GPropertyInterface* Target() const { return m_kTarget.Get(); }
    // The theme object's own map (the target at the start of the load).
    GPropertyInterface* Root() const { return m_kRoot.Get(); }
    const std::string& WorkingDirectoryPath() const { return m_kWorkingPath; }
    const std::string& ResourceDirectoryPath() const { return m_kResourcePath; }
    std::set<GString>& UsedFiles() { return m_kUsedFiles; }
    void SetSkinCompiler(ThemeSkinCompiler* compiler) { m_pkSkins = compiler; }
    ThemeSkinCompiler* SkinCompiler() const { return m_pkSkins; }
    GObject* CurrentSkin() const { return m_kCurrentSkin.Get(); }
    // Per-load storage of the skin compiler and of the resource constructors.
    std::shared_ptr<void>& SkinState() { return m_kSkinState; }
    std::shared_ptr<void>& ResourceState() { return m_kResourceState; }

private:
    friend class ThemeScope;
    void AddEntry(uint32_t kind, const char* category, int32_t line, int32_t column, const char* format,
                  va_list arguments);
    bool RunFile(const std::string& text);
    bool ReduceValue(int production, ThemeStackEntry* rightSide, int count, ThemeStackEntry& result);
    bool ReduceStatement(ThemeParseDriver& driver, int production, ThemeStackEntry* rightSide, int count,
                         ThemeStackEntry& result);
    void ReduceResourcePath(ThemeStackEntry& token, ThemeStackEntry& keyword);
    void StoreBlockMap(ThemeStackEntry& head, ThemeStackEntry& scope, uint16_t id);
    void StoreSkin(ThemeStackEntry& head, uint16_t id);

    GParseLog m_kLog{511};
    std::map<std::string, const PropertyClass*> m_kClassMap;
    std::map<std::string, const GType*> m_kDeclarationTypes;
    std::map<std::string, const GType*> m_kLayerTags;
    std::set<GString> m_kUsedFiles;
    std::map<uint16_t, int32_t> m_kDeclared;
    GRef<GPropertyInterface> m_kTarget;
    GRef<GPropertyInterface> m_kRoot;
    std::map<std::string, std::unique_ptr<ThemeValue>>* m_pkLayerTags = nullptr;
    GRef<GObject> m_kCurrentSkin;
    int m_iLayerIndex = 0;
    std::string m_kWithPrefix;
    int m_iBlockDepth = 0;
    GString m_kFileName;
    std::string m_kWorkingPath;
    std::string m_kCurrentPath;
    GRef<GSysDirectory> m_kCurrentDirectory;
    std::string m_kResourcePath;
    GRef<GSysDirectory> m_kResourceDirectory;
    ThemeSkinCompiler* m_pkSkins = nullptr;
    std::shared_ptr<void> m_kSkinState;
    std::shared_ptr<void> m_kResourceState;
    int m_iIncludeDepth = 0;
    int m_iIncludes = 0;
    std::string m_kMainFile;
    std::vector<std::string> m_kIncludeChain; // the files being parsed, by their full paths
};
