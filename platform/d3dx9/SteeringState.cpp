/*
 * Stores the answers that tests have set up for D3DX and hands them out when a matching call comes
 * in. Scripts and image failures are searched from newest to oldest and counted down on use, so a
 * later entry hides an earlier one until it is spent. Shader calls go into a bounded log, and
 * constant tables are found again by comparing whole byte code. All of this lives in one shared
 * object whose public methods take the same non-recursive mutex, so they must not call each other
 * while holding it; PathEndsWith touches no state and needs no lock.
 */
#include "platform/d3dx9/SteeringState.h"

#include <cctype>
#include <cstring>

namespace plat::d3dx9 {

using testing::d3dx9::Constant;
using testing::d3dx9::ShaderCall;
using testing::d3dx9::ShaderCallKind;
using testing::d3dx9::ShaderScript;

namespace {

// Calls kept in the record; older ones are dropped.
constexpr size_t kRecordedCalls = 4096;

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 may have.
char FoldPathChar(char c)
{
    return c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

SteeringState& SteeringState::Instance()
{
    static SteeringState state;
    return state;
}

// Clearing under one lock means that no other thread sees a half-cleared state. Remembered tables
// go too, so TableFor no longer knows byte code scripted before the reset.
void SteeringState::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.clear();
    m_calls.clear();
    m_tables.clear();
    m_imageFailures.clear();
    m_vertexProfile.clear();
    m_pixelProfile.clear();
}

bool SteeringState::PathEndsWith(const std::string& path, const std::string& name)
{
    if (name.empty() || name.size() > path.size())
        return false;
    size_t start = path.size() - name.size();
    for (size_t i = 0; i < name.size(); ++i) {
        if (FoldPathChar(path[start + i]) != FoldPathChar(name[i]))
            return false;
    }
    // The match must begin at a path component. "shaders\Water.fx" ends with "water.fx": start is
    // 16 - 8 = 8 and path[7] folds to '/'. "DeepWater.fx" does not, because path[3] is 'p'.
    return start == 0 || FoldPathChar(path[start - 1]) == '/' || FoldPathChar(name[0]) == '/';
}

void SteeringState::AddScript(ShaderCallKind kind, ShaderScript script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.push_back(ScriptEntry{kind, std::move(script)});
}

std::optional<ShaderScript> SteeringState::TakeScript(ShaderCallKind kind, const std::string& file,
                                                      const std::string& source, const std::string& entry,
                                                      const std::string& target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = m_scripts.size(); i-- > 0;) {
        ScriptEntry& candidate = m_scripts[i];
        const ShaderScript& script = candidate.script;
        if (candidate.kind != kind || script.times == 0)
            continue;
        // With a file the script's source is matched as a path end; without one it must equal the
        // source text exactly.
        bool sourceMatches =
            script.source.empty() || (!file.empty() ? PathEndsWith(file, script.source) : script.source == source);
        if (!sourceMatches)
            continue;
        // Entry and target narrow the match for Compile only; for other kinds they are ignored.
        if (kind == ShaderCallKind::Compile &&
            ((!script.entry.empty() && script.entry != entry) || (!script.target.empty() && script.target != target)))
            continue;
        // Copied before the countdown, because script refers to the stored entry. With times 2 the
        // caller gets a copy saying 2 and the entry drops to 1; at 0 it stays in the list but is
        // skipped.
        ShaderScript answer = script;
        if (candidate.script.times > 0)
            --candidate.script.times;
        return answer;
    }
    return std::nullopt;
}

void SteeringState::Record(ShaderCall call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_calls.size() >= kRecordedCalls)
        m_calls.erase(m_calls.begin());
    m_calls.push_back(std::move(call));
}

std::vector<ShaderCall> SteeringState::Calls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void SteeringState::RememberTable(const std::vector<DWORD>& code, const std::vector<Constant>& constants)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replacing the constants keeps one table per byte code, so the first match in TableFor is
    // also the latest.
    for (ScriptedTable& table : m_tables) {
        if (table.code == code) {
            table.constants = constants;
            return;
        }
    }
    m_tables.push_back(ScriptedTable{code, constants});
}

std::optional<std::vector<Constant>> SteeringState::TableFor(const DWORD* code, size_t tokens)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const ScriptedTable& table : m_tables) {
        // Comparing the sizes first keeps memcmp inside the stored code. The size counts DWORDs,
        // so 10 tokens compare 40 bytes.
        if (table.code.size() == tokens && std::memcmp(table.code.data(), code, tokens * sizeof(DWORD)) == 0)
            return table.constants;
    }
    return std::nullopt;
}

void SteeringState::SetProfiles(const std::string& vertexProfile, const std::string& pixelProfile)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vertexProfile = vertexProfile;
    m_pixelProfile = pixelProfile;
}

std::string SteeringState::VertexProfile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vertexProfile;
}

std::string SteeringState::PixelProfile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pixelProfile;
}

void SteeringState::AddImageFailure(const std::string& source, HRESULT result, int times)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_imageFailures.push_back(ImageFailure{source, result, times});
}

std::optional<HRESULT> SteeringState::TakeImageFailure(const std::string& file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = m_imageFailures.size(); i-- > 0;) {
        ImageFailure& failure = m_imageFailures[i];
        if (failure.times == 0)
            continue;
        // A load from memory has no name to compare, so only a failure with an empty source can
        // hit it.
        if (!failure.source.empty() && (file.empty() || !PathEndsWith(file, failure.source)))
            continue;
        if (failure.times > 0)
            --failure.times;
        return failure.result;
    }
    return std::nullopt;
}

} // namespace plat::d3dx9
