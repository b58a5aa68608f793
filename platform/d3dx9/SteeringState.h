#pragma once
// What tests have told D3DX (platform/testing/d3dx9.h) and what it keeps for them: scripts,
// profile names, failing image loads, the record of shader calls and the tables of scripted
// byte code. One lock guards it; every D3DX entry point may run on any thread.

#include "platform/testing/d3dx9.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plat::d3dx9 {

class SteeringState
{
public:
    static SteeringState& Instance();

    void Reset();

    void AddScript(testing::d3dx9::ShaderCallKind kind, testing::d3dx9::ShaderScript script);
    // The most recent script that answers the call (and one answer fewer left for it).
    std::optional<testing::d3dx9::ShaderScript> TakeScript(testing::d3dx9::ShaderCallKind kind, const std::string& file,
                                                           const std::string& source, const std::string& entry,
                                                           const std::string& target);
    void Record(testing::d3dx9::ShaderCall call);
    std::vector<testing::d3dx9::ShaderCall> Calls();

    // The table scripted for this exact byte code.
    void RememberTable(const std::vector<DWORD>& code, const std::vector<testing::d3dx9::Constant>& constants);
    std::optional<std::vector<testing::d3dx9::Constant>> TableFor(const DWORD* code, size_t tokens);

    void SetProfiles(const std::string& vertexProfile, const std::string& pixelProfile);
    // Empty: no override.
    std::string VertexProfile();
    std::string PixelProfile();

    void AddImageFailure(const std::string& source, HRESULT result, int times);
    // The failure for a load of this file (empty: from memory), one answer fewer left for it.
    std::optional<HRESULT> TakeImageFailure(const std::string& file);

    // A path's end is the name: equal ignoring case, with either separator, on a component border.
    static bool PathEndsWith(const std::string& path, const std::string& name);

private:
    struct ScriptEntry
    {
        testing::d3dx9::ShaderCallKind kind;
        testing::d3dx9::ShaderScript script;
    };
    struct ImageFailure
    {
        std::string source;
        HRESULT result;
        int times;
    };
    struct ScriptedTable
    {
        std::vector<DWORD> code;
        std::vector<testing::d3dx9::Constant> constants;
    };

    std::mutex m_mutex;
    std::vector<ScriptEntry> m_scripts;
    std::vector<testing::d3dx9::ShaderCall> m_calls;
    std::vector<ScriptedTable> m_tables;
    std::vector<ImageFailure> m_imageFailures;
    std::string m_vertexProfile;
    std::string m_pixelProfile;
};

} // namespace plat::d3dx9
