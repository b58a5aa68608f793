#pragma once
// The bitmap control theme: a kit theme (the typed properties the theme file defined) with the state of its
// last load.

#include "client/theme/language/GBitmapCtrlThemeLoadInfo.h"

#include <gfc/GCtrlTheme.h>

#include <map>
#include <set>
#include <vector>

// One placement the packing recorded: where a file's image ended up.
struct GBitmapThemePackedEntry
{
    GRect rect;
    bool generatedPiece = false;
    GString fileName;
};

class GBitmapCtrlTheme : public GCtrlTheme
{
public:
    THEME_DECLARE_CLASS(GBitmapCtrlTheme)
    // Loads "BitmapTheme.thm".
    GBitmapCtrlTheme();
    // Loads the file through a new loader and load description; an empty name loads nothing.
    explicit GBitmapCtrlTheme(const GString& fileName);
    GBitmapCtrlTheme(const GBitmapCtrlTheme& other) = default;
    ~GBitmapCtrlTheme() override;

    bool IsLoaded() const { return m_bLoaded; }
    // No reference is added.
    GBitmapCtrlThemeLoadInfo* GetLoadInfo() const { return m_kLoadInfo.Get(); }
    const GString* GetMessages() const { return &m_kMessages; }
    const GString& GetFileName() const { return m_kFileName; }
    const GString& GetBaseDirectory() const { return m_kBaseDirectory; }
    const std::set<GString>& GetUsedFiles() const { return m_kUsedFiles; }
    // By texture (or unpacked bitmap): the entries placed in it.
    std::map<GObject*, std::vector<GBitmapThemePackedEntry>>& PackedBitmaps() { return m_kPackedBitmaps; }

    // Set by the loader.
    void SetLoaded(bool loaded) { m_bLoaded = loaded; }
    void SetLoadInfo(GBitmapCtrlThemeLoadInfo* info) { m_kLoadInfo.Adopt(info); }
    void SetMessages(const GString& messages) { m_kMessages = messages; }
    void SetFileName(const GString& name) { m_kFileName = name; }
    void SetBaseDirectory(const GString& path) { m_kBaseDirectory = path; }
    void SetUsedFiles(const std::set<GString>& files) { m_kUsedFiles = files; }
    // The packed textures the record names stay alive with the theme.
    void HoldPackedTexture(GObject* texture) { m_kTextures.emplace_back(texture); }

private:
    bool m_bLoaded = false;
    GString m_kFileName;
    GString m_kBaseDirectory;
    GRef<GBitmapCtrlThemeLoadInfo> m_kLoadInfo;
    GString m_kMessages;
    std::set<GString> m_kUsedFiles;
    std::map<GObject*, std::vector<GBitmapThemePackedEntry>> m_kPackedBitmaps;
    std::vector<GRef<GObject>> m_kTextures;
};
