#include "platform/d3dx9/ShaderCode.h"

#include "platform/d3dx9/ByteReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace plat::d3dx9 {

namespace {

constexpr DWORD kTableFormat = 1;
constexpr DWORD kLongestName = 256;
constexpr DWORD kMostConstants = 4096;
constexpr DWORD kMostDefaults = 65536;
constexpr DWORD kLongestComment = 0x7FFF; // DWORDs after the comment token

void PutWord(std::vector<BYTE>& bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void AppendComment(std::vector<DWORD>& code, DWORD fourCC, const std::vector<BYTE>& payload)
{
    size_t words = 1 + (payload.size() + 3) / 4;
    code.push_back(0xFFFE | static_cast<DWORD>(words << 16));
    code.push_back(fourCC);
    size_t first = code.size();
    code.resize(first + words - 1, 0);
    if (!payload.empty())
        std::memcpy(&code[first], payload.data(), payload.size());
}

} // namespace

DWORD VersionOfProfile(const std::string& profile)
{
    std::string text;
    for (char c : profile)
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text.size() != 6 || (text[2] != '_' && text[2] != '.') || text[4] != text[2])
        return 0;
    DWORD base = 0;
    if (text.compare(0, 2, "vs") == 0)
        base = 0xFFFE0000;
    else if (text.compare(0, 2, "ps") == 0)
        base = 0xFFFF0000;
    else
        return 0;
    char major = text[3], minor = text[5];
    bool vertex = base == 0xFFFE0000;
    if (major == '1') {
        if (minor == '1')
            return base | 0x0101;
        if (!vertex && minor >= '2' && minor <= '4')
            return base | 0x0100 | static_cast<DWORD>(minor - '0');
        return 0;
    }
    if (major == '2') {
        if (minor == '0')
            return base | 0x0200;
        if (minor == 'x' || minor == 'a' || (!vertex && minor == 'b'))
            return base | 0x0201;
        return 0;
    }
    if (major == '3' && minor == '0')
        return base | 0x0300;
    return 0;
}

DWORD Fingerprint(const std::string& text)
{
    DWORD hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::vector<BYTE> SerialiseTable(DWORD version, const std::vector<Constant>& constants)
{
    std::vector<BYTE> bytes;
    PutWord(bytes, kTableFormat);
    PutWord(bytes, version);
    PutWord(bytes, static_cast<DWORD>(constants.size()));
    for (const Constant& constant : constants) {
        PutWord(bytes, static_cast<DWORD>(constant.name.size()));
        bytes.insert(bytes.end(), constant.name.begin(), constant.name.end());
        PutWord(bytes, constant.registerSet);
        PutWord(bytes, constant.registerIndex);
        PutWord(bytes, constant.registerCount);
        PutWord(bytes, constant.parameterClass);
        PutWord(bytes, constant.type);
        PutWord(bytes, constant.rows);
        PutWord(bytes, constant.columns);
        PutWord(bytes, constant.elements);
        PutWord(bytes, static_cast<DWORD>(constant.defaults.size()));
        for (float value : constant.defaults) {
            DWORD bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            PutWord(bytes, bits);
        }
    }
    return bytes;
}

bool ParseTable(const BYTE* bytes, size_t size, DWORD& version, std::vector<Constant>& constants)
{
    ByteReader reader(bytes, size);
    DWORD format = 0, count = 0;
    if (!reader.U32(format) || format != kTableFormat || !reader.U32(version) || !reader.U32(count) ||
        count > kMostConstants)
        return false;
    constants.clear();
    for (DWORD i = 0; i < count; ++i) {
        Constant constant;
        DWORD nameLength = 0;
        const BYTE* name = nullptr;
        if (!reader.U32(nameLength) || nameLength > kLongestName || !reader.Bytes(nameLength, name))
            return false;
        // A name ends at its first NUL, as the description hands it out: bytes after one
        // would make a constant that its own name does not find.
        const char* text = reinterpret_cast<const char*>(name);
        constant.name.assign(text, static_cast<size_t>(std::find(text, text + nameLength, '\0') - text));
        DWORD set = 0, parameterClass = 0, type = 0, defaults = 0;
        if (!reader.U32(set) || !reader.U32(constant.registerIndex) || !reader.U32(constant.registerCount) ||
            !reader.U32(parameterClass) || !reader.U32(type) || !reader.U32(constant.rows) ||
            !reader.U32(constant.columns) || !reader.U32(constant.elements) || !reader.U32(defaults))
            return false;
        if (set > D3DXRS_SAMPLER || parameterClass > D3DXPC_STRUCT || type > D3DXPT_UNSUPPORTED || constant.rows == 0 ||
            constant.rows > 4 || constant.columns == 0 || constant.columns > 4 || constant.elements == 0 ||
            constant.elements > kMostDefaults || defaults > kMostDefaults)
            return false;
        constant.registerSet = static_cast<D3DXREGISTER_SET>(set);
        constant.parameterClass = static_cast<D3DXPARAMETER_CLASS>(parameterClass);
        constant.type = static_cast<D3DXPARAMETER_TYPE>(type);
        for (DWORD k = 0; k < defaults; ++k) {
            DWORD bits = 0;
            if (!reader.U32(bits))
                return false;
            float value = 0;
            std::memcpy(&value, &bits, sizeof(value));
            constant.defaults.push_back(value);
        }
        constants.push_back(std::move(constant));
    }
    return true;
}

std::optional<std::vector<DWORD>> BuildCode(DWORD version, DWORD fingerprint, const std::vector<Constant>* constants)
{
    std::vector<DWORD> code{version};
    std::vector<BYTE> mark;
    PutWord(mark, fingerprint);
    AppendComment(code, kSourceFourCC, mark);
    if (constants) {
        std::vector<BYTE> table = SerialiseTable(version, *constants);
        if (1 + (table.size() + 3) / 4 > kLongestComment)
            return std::nullopt;
        AppendComment(code, kTableFourCC, table);
    }
    code.push_back(kEndToken);
    return code;
}

size_t CodeTokens(const DWORD* code, size_t limit)
{
    if (!code)
        return 0;
    DWORD major = (code[0] >> 8) & 0xFF;
    size_t i = 1;
    while (i < limit) {
        DWORD token = code[i];
        if (token == kEndToken)
            return i + 1;
        if ((token & 0xFFFF) == 0xFFFE)
            i += 1 + ((token >> 16) & 0x7FFF);
        else if (major >= 2)
            i += 1 + ((token >> 24) & 0x0F);
        else
            ++i;
    }
    return 0;
}

bool FindComment(const DWORD* code, DWORD fourCC, const BYTE*& data, size_t& size)
{
    size_t tokens = CodeTokens(code);
    if (tokens == 0)
        return false;
    DWORD major = (code[0] >> 8) & 0xFF;
    size_t i = 1;
    while (i + 1 < tokens) {
        DWORD token = code[i];
        if ((token & 0xFFFF) == 0xFFFE) {
            size_t words = (token >> 16) & 0x7FFF;
            if (words >= 1 && i + words < tokens && code[i + 1] == fourCC) {
                data = reinterpret_cast<const BYTE*>(&code[i + 2]);
                size = (words - 1) * sizeof(DWORD);
                return true;
            }
            i += 1 + words;
        } else {
            i += major >= 2 ? 1 + ((token >> 24) & 0x0F) : 1;
        }
    }
    return false;
}

} // namespace plat::d3dx9
