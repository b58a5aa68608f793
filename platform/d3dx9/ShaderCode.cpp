/*
 * Builds and reads shader byte code whose extra data sits in comment blocks. BuildCode starts with
 * the version token, adds a fingerprint, then optionally a constant table from SerialiseTable and
 * a compiled program, and closes with the end token. In the other direction FindComment uses
 * CodeTokens to establish where the code ends, then locates a block whose payload ParseTable can
 * turn back into constants. Writer and reader must agree on the table's record sizes and offsets,
 * and both walkers must step over tokens in the same way. The functions share no mutable state.
 */
#include "platform/d3dx9/ShaderCode.h"

#include "platform/d3dx9/ByteReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

namespace plat::d3dx9 {

namespace {

// Longest text ParseTable accepts, terminator not counted: 256 characters pass, 257 fail the whole
// table.
constexpr DWORD kLongestName = 256;
// Bounds both the constants of a parsed table and the members of one structure, before their
// records are read.
constexpr DWORD kMostConstants = 4096;
constexpr DWORD kMostDefaults = 65536;
// This is the largest value of the 15-bit length field that the walkers mask out of a comment
// token.
constexpr DWORD kLongestComment = 0x7FFF; // DWORDs after the comment token

DWORD FloatBits(float value)
{
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Lowest byte first, whatever the byte order of the host.
void PutWord(std::vector<BYTE>& bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// Appends one comment block, its length counting the four-character code and the payload rounded
// up to whole DWORDs. Five payload bytes give 1 + 2 = 3 words, token 0x0003FFFE, and three zero
// bytes of padding. The length is not checked here, so a caller with a payload of variable size
// must check it against kLongestComment first.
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
    // The exact length makes the fixed indexes below valid, and both separators must be the same
    // character: "vs_2.0" gives 0.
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
        // Minor versions 2 to 4 of version 1 exist for pixel shaders alone: "ps_1_4" gives
        // 0xFFFF0104, "vs_1_4" gives 0.
        if (!vertex && minor >= '2' && minor <= '4')
            return base | 0x0100 | static_cast<DWORD>(minor - '0');
        return 0;
    }
    if (major == '2') {
        if (minor == '0')
            return base | 0x0200;
        // The extended 2.x profiles share one token, so the letter is lost: "ps_2_b" becomes
        // 0xFFFF0201, which ProfileOfVersion turns into "ps_2_x".
        if (minor == 'x' || minor == 'a' || (!vertex && minor == 'b'))
            return base | 0x0201;
        return 0;
    }
    if (major == '3' && minor == '0')
        return base | 0x0300;
    return 0;
}

std::string ProfileOfVersion(DWORD version)
{
    // A high word other than 0xFFFF is taken as a vertex shader; nothing is rejected. The
    // remainders below keep each number to one digit.
    const bool pixel = (version & 0xFFFF0000) == 0xFFFF0000;
    const DWORD major = (version >> 8) & 0xFF, minor = version & 0xFF;
    std::string profile = pixel ? "ps_" : "vs_";
    profile += static_cast<char>('0' + major % 10);
    profile += '_';
    profile += major == 2 && minor == 1 ? 'x' : static_cast<char>('0' + minor % 10);
    return profile;
}

DWORD Fingerprint(const std::string& text)
{
    // 32-bit FNV-1a, relying on unsigned wraparound. The bytes are read as unsigned so that
    // characters above 127 do not sign-extend into the upper bits.
    DWORD hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The table as the compiler writes it: a header of seven words (its size, the creator's offset, the version, the
// constant count, the offset of the constant records, flags, the target's offset), then per constant a record
// (name offset, register set, index and count as 16-bit words, a reserved word, the type's offset, the default's
// offset), the type records (class, type, rows, columns, elements, struct members as 16-bit words, the members'
// offset), and the texts and defaults they point at. Offsets count from the table's first byte.
std::vector<BYTE> SerialiseTable(DWORD version, const std::vector<Constant>& constants, const std::string& target)
{
    // The header, constant records and top-level type records get their space at once, so their
    // offsets are known before anything is appended. With two constants the records start at 28
    // and 48, the types at 68 and 84, and the appended data at 100.
    constexpr size_t kHeader = 28, kRecord = 20, kType = 16;
    std::vector<BYTE> bytes(kHeader + constants.size() * (kRecord + kType), 0);
    // Both writers take offsets rather than pointers, because appending can reallocate the vector.
    // The space they write to must already exist.
    auto put16 = [&bytes](size_t at, DWORD value) {
        bytes[at] = static_cast<BYTE>(value);
        bytes[at + 1] = static_cast<BYTE>(value >> 8);
    };
    auto put32 = [&bytes](size_t at, DWORD value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
    };
    // Appends a terminated text and returns its offset. The padding keeps whatever follows on a
    // 4-byte boundary: "abcd" takes eight bytes.
    auto text = [&bytes](const std::string& value) {
        DWORD at = static_cast<DWORD>(bytes.size());
        bytes.insert(bytes.end(), value.begin(), value.end());
        bytes.push_back(0);
        while (bytes.size() % 4)
            bytes.push_back(0);
        return at;
    };
    // A type record; a structure's members follow as (name offset, type offset) pairs, then their own types.
    std::function<void(size_t, const Constant&)> writeType = [&](size_t at, const Constant& constant) {
        put16(at, constant.parameterClass);
        put16(at + 2, constant.type);
        put16(at + 4, constant.rows);
        put16(at + 6, constant.columns);
        put16(at + 8, constant.elements);
        // Without members, the member count and offset stay zero from the initial fill.
        if (constant.members.empty())
            return;
        put16(at + 10, static_cast<DWORD>(constant.members.size()));
        const size_t infos = bytes.size();
        put32(at + 12, static_cast<DWORD>(infos));
        // The pairs and type records of all members are reserved before any is written, since the
        // recursion and the names append behind them. For two members the types lie 16 and 32
        // bytes after the first pair.
        bytes.resize(infos + constant.members.size() * (8 + kType), 0);
        for (size_t m = 0; m < constant.members.size(); ++m) {
            const size_t memberType = infos + constant.members.size() * 8 + m * kType;
            put32(infos + m * 8 + 4, static_cast<DWORD>(memberType));
            writeType(memberType, constant.members[m]);
            put32(infos + m * 8, text(constant.members[m].name));
        }
    };
    put32(0, kHeader);
    put32(8, version);
    put32(12, static_cast<DWORD>(constants.size()));
    put32(16, constants.empty() ? 0 : static_cast<DWORD>(kHeader));
    for (size_t k = 0; k < constants.size(); ++k) {
        const Constant& constant = constants[k];
        const size_t record = kHeader + k * kRecord;
        const size_t type = kHeader + constants.size() * kRecord + k * kType;
        put32(record, text(constant.name));
        put16(record + 4, constant.registerSet);
        put16(record + 6, constant.registerIndex);
        put16(record + 8, constant.registerCount);
        put32(record + 12, static_cast<DWORD>(type));
        // An offset of zero in the record stands for no defaults; a real one cannot be zero, as
        // the header comes first.
        if (!constant.defaults.empty()) {
            put32(record + 16, static_cast<DWORD>(bytes.size()));
            for (float value : constant.defaults)
                PutWord(bytes, FloatBits(value));
        }
        writeType(type, constant);
    }
    put32(4, text(kCreator));
    put32(24, text(target));
    return bytes;
}

// Reads through offsets taken from the table itself, so each is checked against the size before
// use. On failure the outputs may already be partly filled and must be discarded.
bool ParseTable(const BYTE* bytes, size_t size, DWORD& version, std::vector<Constant>& constants)
{
    ByteReader header(bytes, size);
    DWORD headerSize = 0, creator = 0, count = 0, records = 0, flags = 0, target = 0;
    if (!header.U32(headerSize) || headerSize < 28 || !header.U32(creator) || !header.U32(version) ||
        !header.U32(count) || !header.U32(records) || !header.U32(flags) || !header.U32(target) ||
        count > kMostConstants)
        return false;
    // A text at an offset: it must end inside the table.
    auto textAt = [bytes, size](DWORD at, std::string& out) {
        // Tested first because size - at below would otherwise wrap around.
        if (at >= size)
            return false;
        const char* first = reinterpret_cast<const char*>(bytes) + at;
        const char* end = static_cast<const char*>(std::memchr(first, 0, size - at));
        if (!end || end - first > static_cast<ptrdiff_t>(kLongestName))
            return false;
        out.assign(first, end);
        return true;
    };
    // A type record, a structure's members with it (their registers from the structure's first, each member's
    // after the one before it). Structures within structures go at most eight deep.
    std::function<bool(DWORD, Constant&, int)> readType = [&](DWORD typeAt, Constant& constant, int depth) {
        // Each record gets its own reader, so recursion does not disturb the position of the
        // caller's.
        ByteReader type(bytes, size);
        WORD parameterClass = 0, kind = 0, rows = 0, columns = 0, elements = 0, members = 0;
        DWORD memberInfo = 0;
        // The depth limit also ends a structure whose member's type offset leads back to itself:
        // the read at depth 9 fails, and the whole table with it.
        if (depth > 8 || !type.Seek(typeAt) || !type.U16(parameterClass) || !type.U16(kind) || !type.U16(rows) ||
            !type.U16(columns) || !type.U16(elements) || !type.U16(members) || !type.U32(memberInfo))
            return false;
        const bool structure = parameterClass == D3DXPC_STRUCT;
        if (parameterClass > D3DXPC_STRUCT || kind > D3DXPT_UNSUPPORTED || rows > 4 || (!structure && columns > 4) ||
            members > kMostConstants || (members && !structure))
            return false;
        constant.parameterClass = static_cast<D3DXPARAMETER_CLASS>(parameterClass);
        constant.type = static_cast<D3DXPARAMETER_TYPE>(kind);
        // Zero dimensions are read as one, so the products formed from them below cannot be zero.
        constant.rows = rows ? rows : 1;
        constant.columns = columns ? columns : 1;
        constant.elements = elements ? elements : 1;
        UINT offset = 0;
        for (WORD m = 0; m < members; ++m) {
            ByteReader info(bytes, size);
            DWORD nameAt = 0, memberType = 0;
            Constant member;
            if (!info.Seek(uint64_t(memberInfo) + uint64_t(m) * 8) || !info.U32(nameAt) || !info.U32(memberType) ||
                !textAt(nameAt, member.name) || !readType(memberType, member, depth + 1))
                return false;
            // Relative to the start of the enclosing structure, not an absolute register. A
            // vector, a four-column matrix stored by columns and a scalar get 0, 1 and 5.
            member.registerIndex = offset;
            UINT perElement = 1;
            // A nested structure takes the sum of its members' registers per element: three
            // registers with two elements make six. Its members are already filled in, because
            // readType ran first.
            if (!member.members.empty()) {
                perElement = 0;
                for (const Constant& inner : member.members)
                    perElement += inner.registerCount;
            } else if (member.parameterClass == D3DXPC_MATRIX_COLUMNS) {
                perElement = member.columns;
            } else if (member.parameterClass == D3DXPC_MATRIX_ROWS) {
                perElement = member.rows;
            }
            member.registerCount = perElement * member.elements;
            offset += member.registerCount;
            constant.members.push_back(std::move(member));
        }
        return true;
    };
    constants.clear();
    for (DWORD i = 0; i < count; ++i) {
        ByteReader record(bytes, size);
        WORD set = 0, index = 0, registers = 0, reserved = 0;
        DWORD name = 0, typeAt = 0, defaultAt = 0;
        // The sum is formed in 64 bits so that a large offset cannot wrap back into the table.
        if (!record.Seek(uint64_t(records) + uint64_t(i) * 20) || !record.U32(name) || !record.U16(set) ||
            !record.U16(index) || !record.U16(registers) || !record.U16(reserved) || !record.U32(typeAt) ||
            !record.U32(defaultAt))
            return false;
        Constant constant;
        if (!textAt(name, constant.name))
            return false;
        if (set > D3DXRS_SAMPLER || !readType(typeAt, constant, 0))
            return false;
        // For a top-level constant the register index and count come from the record, not from the
        // type as for members.
        constant.registerSet = static_cast<D3DXREGISTER_SET>(set);
        constant.registerIndex = index;
        constant.registerCount = registers;
        if (defaultAt) {
            const uint64_t values = uint64_t(constant.rows) * constant.columns * constant.elements;
            ByteReader values4(bytes, size);
            // The whole block is checked before the loop, which is why the single reads are not. A
            // 4x4 matrix with one element needs 16 floats, 64 bytes.
            if (!values4.Seek(defaultAt) || values4.Remaining() < values * 4)
                return false;
            for (uint64_t k = 0; k < values; ++k) {
                DWORD bits = 0;
                values4.U32(bits);
                float value = 0;
                std::memcpy(&value, &bits, sizeof(value));
                constant.defaults.push_back(value);
            }
        }
        constants.push_back(std::move(constant));
    }
    return true;
}

std::optional<std::vector<DWORD>> BuildCode(DWORD version, DWORD fingerprint, const std::vector<Constant>* constants,
                                            const std::vector<DWORD>* program)
{
    std::vector<DWORD> code{version};
    std::vector<BYTE> mark;
    PutWord(mark, fingerprint);
    AppendComment(code, kSourceFourCC, mark);
    if (constants) {
        std::vector<BYTE> table = SerialiseTable(version, *constants, ProfileOfVersion(version));
        // The same word count AppendComment computes, checked beforehand because a larger one
        // would not fit the length field. The largest table that passes has 131064 bytes: 32766
        // words and the four-character code.
        if (1 + (table.size() + 3) / 4 > kLongestComment)
            return std::nullopt;
        AppendComment(code, kTableFourCC, table);
    }
    if (program && !program->empty()) {
        // The program already begins with its four-character code, so its size is the block length
        // as it stands.
        if (program->size() > kLongestComment)
            return std::nullopt;
        code.push_back(0xFFFE | static_cast<DWORD>(program->size() << 16));
        code.insert(code.end(), program->begin(), program->end());
    }
    code.push_back(kEndToken);
    return code;
}

// The limit keeps the walk from running on through code without an end token. A block or
// instruction whose length leads past the limit also ends the loop and gives 0.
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
        // A comment is stepped over whole, so a payload word equal to the end token does not stop
        // the walk; token 0x0003FFFE advances by four. Below version 2 the instruction length is
        // not used and tokens are taken one by one.
        if ((token & 0xFFFF) == 0xFFFE)
            i += 1 + ((token >> 16) & 0x7FFF);
        else if (major >= 2)
            i += 1 + ((token >> 24) & 0x0F);
        else
            ++i;
    }
    return 0;
}

// The returned data points into the caller's code and lives as long as that does. The outputs are
// left alone when nothing is found.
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
                // Counts whole DWORDs, so zero padding is included: a five-byte payload is
                // reported as eight bytes.
                size = (words - 1) * sizeof(DWORD);
                return true;
            }
            i += 1 + words;
        } else {
            // Must advance as CodeTokens does, or the two would disagree on where a comment
            // begins.
            i += major >= 2 ? 1 + ((token >> 24) & 0x0F) : 1;
        }
    }
    return false;
}

} // namespace plat::d3dx9
