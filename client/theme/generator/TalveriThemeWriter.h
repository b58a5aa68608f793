#pragma once
// The client's own theme, written from code: "Interface/Themes/Talveri.thm", its includes under
// "Interface/Themes/Talveri/" and its skin pictures under "Interface/Themes/Talveri/Skins/". It defines the client's
// 13 fonts and 5 styles, the standard button style, every default style the bitmap renderers fill, and a skin for
// each control kind and state they draw: a plain dark look with light text.
//
// Renderers connect to a style through property mappings of ids their renderer registers; a mapping is written
// only for ids registered when the theme is written (a renderer that is not built yet would make the line an
// error), so the theme is written by a program that links the renderers it is for.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class TalveriThemeWriter
{
public:
    // Whether a property id of that full name is registered with the kit.
    using IdLookup = std::function<bool(const std::string& name)>;

    explicit TalveriThemeWriter(IdLookup registered);

    // Builds every file in memory: relative path (with "/") to its bytes.
    const std::map<std::string, std::string>& Build();
    // Builds and writes the files below the folder (made where missing); false with a message when one cannot be
    // written.
    bool Write(const std::string& folder, std::string& error);

    // What the built theme defines, for its tests and its sheet.
    const std::vector<std::string>& SkinIds() const { return m_kSkinIds; }
    const std::vector<std::string>& StyleIds() const { return m_kStyleIds; }
    const std::vector<std::string>& FontIds() const { return m_kFontIds; }

    static constexpr const char* kMainFile = "Interface/Themes/Talveri.thm";

private:
    void MakeImages();
    void WriteValues();
    void WriteSkins();
    void WriteStyles();
    void Skin(const std::string& id, const std::string& look);
    void SkinFamily(const std::string& stem, const std::vector<std::string>& states, const std::string& kind);
    // A value for an id: an assignment when the id is registered, else a declaration of the given type.
    void Value(std::string& out, const std::string& id, const std::string& type, const std::string& value);
    // "target = source;" when both ids are registered.
    void Wire(std::string& out, const std::string& target, const std::string& source);
    std::string LookFor(const std::string& kind, const std::string& state) const;

    IdLookup m_kRegistered;
    std::map<std::string, std::string> m_kFiles;
    std::map<std::string, std::string> m_kLooks; // look name to the layer text of its skins
    std::string m_kSkinText;
    std::vector<std::string> m_kSkinIds;
    std::vector<std::string> m_kStyleIds;
    std::vector<std::string> m_kFontIds;
    std::set<std::string> m_kValueIds;
};
