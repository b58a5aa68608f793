/*
 * Flattens a list of constant descriptions into records that callers find by handle or by name
 * path, and writes values to a device's shader registers. Arrays and structures become parent
 * records that refer by index to the records of their elements and members. The setters look up a
 * record, turn their input into a flat list of doubles and end in Commit, which arranges the list
 * by register set and class and calls the device. SetDefaults takes the same way through SetValue.
 * Records stay unchanged after construction, so handles and the pointers in descriptions last as
 * long as the table.
 */
#include "platform/d3dx9/ConstantTable.h"

#include "platform/d3dx9/LiveObjects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace plat::d3dx9 {

namespace {

// The distance in registers between two elements of an array. A bool register holds one value, so
// a 2x2 bool needs 4. A float matrix of 4 rows and 3 columns needs 3 registers when stored by
// columns and 4 when stored by rows.
UINT RegistersPerElement(const D3DXCONSTANT_DESC& desc)
{
    if (desc.RegisterSet == D3DXRS_SAMPLER)
        return 1;
    if (desc.RegisterSet == D3DXRS_BOOL)
        return desc.Rows * desc.Columns;
    if (desc.Class == D3DXPC_MATRIX_COLUMNS)
        return desc.Columns;
    if (desc.Class == D3DXPC_MATRIX_ROWS)
        return desc.Rows;
    return 1;
}

// An int constant's default from its float: whole part, held to the range of INT (a table
// read from a file may give any float, NaN included, which is 0).
INT WholeDefault(float value)
{
    if (std::isnan(value))
        return 0;
    // INT_MAX has no exact float, so the bound is 2^31 with >=. Casting a float at or past it to
    // INT would be undefined.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<INT>(value);
}

std::vector<BYTE> DefaultBytes(const Constant& constant)
{
    std::vector<BYTE> bytes;
    for (float value : constant.defaults) {
        BYTE word[4];
        if (constant.type == D3DXPT_FLOAT) {
            std::memcpy(word, &value, 4);
        } else {
            INT number = constant.type == D3DXPT_BOOL ? (value != 0.0f ? TRUE : FALSE) : WholeDefault(value);
            std::memcpy(word, &number, 4);
        }
        bytes.insert(bytes.end(), word, word + 4);
    }
    return bytes;
}

// A leaf has 4 bytes a component. A structure adds up its members and multiplies by its own
// element count: a float4 and a float make 20 bytes, and an array of 3 such structures 60.
UINT BytesOf(const Constant& constant)
{
    if (constant.members.empty())
        return constant.rows * constant.columns * constant.elements * 4;
    UINT bytes = 0;
    for (const Constant& member : constant.members)
        bytes += BytesOf(member);
    return bytes * constant.elements;
}

} // namespace

// Name and DefaultValue stay null here, because the record is still to be moved into the deque.
// The constructor fills them in once the records are in place.
ConstantTable::Record ConstantTable::MakeRecord(const Constant& constant, D3DXREGISTER_SET set,
                                                UINT registerIndex) const
{
    Record record;
    record.name = constant.name;
    D3DXCONSTANT_DESC& desc = record.desc;
    desc.RegisterSet = set;
    desc.RegisterIndex = registerIndex;
    desc.RegisterCount = constant.registerCount;
    desc.Class = constant.parameterClass;
    desc.Type = constant.type;
    desc.Rows = constant.rows;
    desc.Columns = constant.columns;
    desc.Elements = constant.elements;
    desc.StructMembers = static_cast<UINT>(constant.members.size());
    desc.Bytes = BytesOf(constant);
    record.defaults = DefaultBytes(constant);
    // Defaults are handed out as desc.Bytes bytes and cut into elements by it: a list
    // with fewer values (a table read from a file may give any count) is padded with
    // zeros, one with more is cut.
    if (!record.defaults.empty())
        record.defaults.resize(desc.Bytes, 0);
    return record;
}

void ConstantTable::AddParts(size_t index, const Constant& constant)
{
    // Copied before firstElement is set and members are listed, so the element records made from
    // it below start with neither.
    const Record parent = m_records[index];
    const bool structure = !constant.members.empty();
    auto addMembers = [&](size_t owner, UINT first) {
        for (const Constant& member : constant.members) {
            const size_t at = m_records.size();
            // A member's register index counts from the start of its structure. With the structure
            // at register 10 and the member at 1, the member's record gets 11.
            Record record = MakeRecord(member, parent.desc.RegisterSet, first + member.registerIndex);
            record.topLevel = false;
            m_records.push_back(std::move(record));
            // Members are listed by index because they need not be neighbours: the recursion below
            // adds a member's own parts before the next member is added.
            m_records[owner].members.push_back(at);
            AddParts(at, member);
        }
    };
    // A single structure carries its members itself. A leaf that is not an array has no parts, and
    // this is where the recursion ends.
    if (parent.desc.Elements < 2) {
        if (structure)
            addMembers(index, parent.desc.RegisterIndex);
        return;
    }
    const size_t first = m_records.size();
    m_records[index].firstElement = first;
    // The parent's defaults are sliced, not copied into every element.
    const UINT perElement = structure ? constant.registerCount / parent.desc.Elements : RegistersPerElement(parent.desc);
    // The elements are added in one run with nothing between them, because lookups reach element i
    // as firstElement + i.
    for (UINT e = 0; e < parent.desc.Elements; ++e) {
        Record element = parent;
        element.defaults.clear();
        element.topLevel = false;
        element.desc.Elements = 1;
        element.desc.Bytes = parent.desc.Bytes / parent.desc.Elements;
        element.desc.RegisterIndex = parent.desc.RegisterIndex + e * perElement;
        UINT used = e * perElement;
        // The last elements may have fewer registers than their shape needs, or none. With 4
        // registers an element and 10 in the parent, elements 0 and 1 get 4 and element 2 gets 2;
        // with 8 in the parent, element 2 gets 0 and Commit skips it.
        element.desc.RegisterCount =
            used >= parent.desc.RegisterCount ? 0 : std::min(perElement, parent.desc.RegisterCount - used);
        if (!parent.defaults.empty()) {
            // Element e takes its own stretch of the parent's bytes: in an array of three float4,
            // element 1 gets bytes 16 to 31. MakeRecord has made the list exactly desc.Bytes long,
            // so the range stays inside it.
            auto from = parent.defaults.begin() + e * element.desc.Bytes;
            element.defaults.assign(from, from + element.desc.Bytes);
        }
        m_records.push_back(std::move(element));
    }
    // Members come after the whole run of elements, as adding them earlier would break it up. The
    // parent's record gets no members of its own.
    if (structure)
        for (UINT e = 0; e < parent.desc.Elements; ++e)
            addMembers(first + e, parent.desc.RegisterIndex + e * perElement);
}

ConstantTable::ConstantTable(DWORD version, const std::vector<Constant>& constants)
    : m_version(version), m_serialised(SerialiseTable(version, constants, ProfileOfVersion(version)))
{
    // The top-level records go in first and in order, so record k belongs to constants[k] in the
    // loop below and indices under m_topLevel are the top-level ones.
    for (const Constant& constant : constants)
        m_records.push_back(MakeRecord(constant, constant.registerSet, constant.registerIndex));
    m_topLevel = m_records.size();
    for (size_t k = 0; k < m_topLevel; ++k)
        AddParts(k, constants[k]);
    // Names and defaults are in place now: the records do not move again (a deque).
    for (Record& record : m_records) {
        record.desc.Name = record.name.c_str();
        record.desc.DefaultValue = record.defaults.empty() ? nullptr : record.defaults.data();
    }
    // Counted once it is whole: a constructor that runs out of memory leaves nothing counted.
    ObjectMade();
}

// Runs only for a table whose constructor finished, so it matches the ObjectMade call at the
// constructor's end.
ConstantTable::~ConstantTable()
{
    ObjectGone();
}

// The caller owns the one reference the table starts with. Running out of memory becomes null,
// while other exceptions pass through.
ID3DXConstantTable* ConstantTable::Make(DWORD version, const std::vector<Constant>& constants)
{
    try {
        return new ConstantTable(version, constants);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HRESULT ConstantTable::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ID3DXConstantTable) {
        AddRef();
        *ppvObj = static_cast<ID3DXConstantTable*>(this);
        return S_OK;
    }
    *ppvObj = nullptr;
    return E_NOINTERFACE;
}

ULONG ConstantTable::AddRef()
{
    return ++m_references;
}

ULONG ConstantTable::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

// The bytes are built once in the constructor, so the pointer holds until the table is destroyed.
LPVOID ConstantTable::GetBufferPointer()
{
    return m_serialised.data();
}

DWORD ConstantTable::GetBufferSize()
{
    return static_cast<DWORD>(m_serialised.size());
}

HRESULT ConstantTable::GetDesc(D3DXCONSTANTTABLE_DESC* pDesc)
{
    if (!pDesc)
        return D3DERR_INVALIDCALL;
    pDesc->Creator = kCreator;
    pDesc->Version = m_version;
    // Counts top-level constants only; element and member records are left out.
    pDesc->Constants = static_cast<UINT>(m_topLevel);
    return D3D_OK;
}

// A handle is either the address of one of this table's records or a name as text. Addresses are
// compared first, since a record's memory must not be read as a name. Any other non-null handle
// has to point to a terminated string.
const ConstantTable::Record* ConstantTable::Find(D3DXHANDLE handle) const
{
    if (!handle)
        return nullptr;
    for (const Record& record : m_records) {
        if (HandleOf(record) == handle)
            return &record;
    }
    return FindByName(handle);
}

// Resolves one step of the path and calls itself for the rest. For "lights[1].colour" the head is
// "lights[1]" and the base "lights"; the index moves on to the record of element 1, and "colour"
// is then looked up among that record's members.
const ConstantTable::Record* ConstantTable::FindByName(const std::string& name, const Record* within) const
{
    // Without a dot this is npos, and the substr below takes the whole name as the head.
    const size_t dot = name.find('.');
    const std::string head = name.substr(0, dot);
    const size_t open = head.find('[');
    const std::string base = open == std::string::npos ? head : head.substr(0, open);
    const Record* found = nullptr;
    // Where names repeat, the last matching member is taken, but the first matching top-level
    // constant.
    if (within) {
        for (size_t member : within->members)
            if (m_records[member].name == base)
                found = &m_records[member];
    } else {
        for (size_t k = 0; k < m_topLevel && !found; ++k)
            if (m_records[k].name == base)
                found = &m_records[k];
    }
    if (!found)
        return nullptr;
    if (open != std::string::npos) {
        // "name[i]"
        if (head.back() != ']' || head.size() < open + 3)
            return nullptr;
        // For "a[10]" the bracket is at 1 and the size is 5, so two characters are taken from
        // position 2: "10". The size check above has already refused "a[]".
        std::string digits = head.substr(open + 1, head.size() - open - 2);
        char* end = nullptr;
        unsigned long index = std::strtoul(digits.c_str(), &end, 10);
        // The number must fill the brackets, so "1x" is refused. A constant with fewer than two
        // elements has no element records, so even "[0]" on it finds nothing.
        if (*end != '\0' || digits.empty() || found->desc.Elements < 2 || index >= found->desc.Elements)
            return nullptr;
        found = &m_records[found->firstElement + index];
    }
    if (dot == std::string::npos)
        return found;
    // An array of structures has its members on the elements, so "lights.colour" without an index
    // gives null.
    return found->members.empty() ? nullptr : FindByName(name.substr(dot + 1), found);
}

// pCount is read as the room in the caller's array and set to 1. Without pConstantDesc only the
// count is given. The name and default pointers in the copied description belong to the table.
HRESULT ConstantTable::GetConstantDesc(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pConstantDesc, UINT* pCount)
{
    const Record* record = Find(hConstant);
    if (!record || !pCount)
        return D3DERR_INVALIDCALL;
    if (pConstantDesc) {
        if (*pCount < 1)
            return D3DERR_INVALIDCALL;
        *pConstantDesc = record->desc;
    }
    *pCount = 1;
    return D3D_OK;
}

UINT ConstantTable::GetSamplerIndex(D3DXHANDLE hConstant)
{
    const Record* record = Find(hConstant);
    if (!record || record->desc.RegisterSet != D3DXRS_SAMPLER)
        return static_cast<UINT>(-1);
    // For an element of a sampler array this is the element's own register, as AddParts gave it.
    return record->desc.RegisterIndex;
}

// A null handle lists the top-level constants. With an array of structures the caller must take an
// element first, because the array's own record has no members.
D3DXHANDLE ConstantTable::GetConstant(D3DXHANDLE hConstant, UINT Index)
{
    if (!hConstant)
        return Index < m_topLevel ? HandleOf(m_records[Index]) : nullptr;
    // A structure's member.
    const Record* record = Find(hConstant);
    if (!record || Index >= record->members.size())
        return nullptr;
    return HandleOf(m_records[record->members[Index]]);
}

D3DXHANDLE ConstantTable::GetConstantByName(D3DXHANDLE hConstant, LPCSTR pName)
{
    if (!pName)
        return nullptr;
    const Record* within = hConstant ? Find(hConstant) : nullptr;
    // A handle that is unknown or has no members fails here; a null within would make FindByName
    // search the top level instead.
    if (hConstant && (!within || within->members.empty()))
        return nullptr;
    const Record* record = FindByName(pName, within);
    return record ? HandleOf(*record) : nullptr;
}

D3DXHANDLE ConstantTable::GetConstantElement(D3DXHANDLE hConstant, UINT Index)
{
    const Record* record = Find(hConstant);
    if (!record || Index >= record->desc.Elements)
        return nullptr;
    // A constant that is not an array counts as its own element 0, as it has no element records to
    // point to.
    if (record->desc.Elements < 2)
        return HandleOf(*record);
    return HandleOf(m_records[record->firstElement + Index]);
}

// Every setter with valid input ends here. Values beyond the constant's size or its registers are
// dropped, and elements that got no values keep what the device has.
HRESULT ConstantTable::Commit(IDirect3DDevice9* device, const Record& record, const std::vector<double>& values) const
{
    if (!device)
        return D3DERR_INVALIDCALL;
    const D3DXCONSTANT_DESC& desc = record.desc;
    if (desc.Class == D3DXPC_STRUCT) {
        size_t used = 0;
        return CommitMembers(device, record, values, used);
    }
    // Nothing to write counts as success, without a device call.
    if (desc.RegisterSet == D3DXRS_SAMPLER || desc.RegisterCount == 0 || values.empty())
        return D3D_OK;
    UINT perElement = RegistersPerElement(desc);
    size_t valuesPerElement = static_cast<size_t>(desc.Rows) * desc.Columns;
    // Rounded up, so an element given in part is still written. Six values for a float4[4] make (6
    // + 3) / 4 = 2 elements; the last two components of the second are written as 0 and the other
    // elements are not touched.
    size_t elements = std::min<size_t>((values.size() + valuesPerElement - 1) / valuesPerElement, desc.Elements);
    UINT registers = static_cast<UINT>(std::min<size_t>(elements * perElement, desc.RegisterCount));
    // The high word of a shader version is 0xFFFE for vertex shaders and 0xFFFF for pixel shaders,
    // as in 0xFFFE0300 for vs_3_0.
    bool vertex = (m_version & 0xFFFF0000) == 0xFFFE0000;

    if (desc.RegisterSet == D3DXRS_BOOL) {
        std::vector<BOOL> bools(registers, FALSE);
        // Bools are not grouped in fours: value k goes to register k.
        for (size_t k = 0; k < values.size() && k < registers; ++k)
            bools[k] = values[k] != 0.0 ? TRUE : FALSE;
        return vertex ? device->SetVertexShaderConstantB(desc.RegisterIndex, bools.data(), registers)
                      : device->SetPixelShaderConstantB(desc.RegisterIndex, bools.data(), registers);
    }

    // Float and int registers are written four components at a time, so the ones no value reaches,
    // such as the fourth of a float3, become 0.
    std::vector<double> slots(static_cast<size_t>(registers) * 4, 0.0);
    // Values arrive row by row. In a 4x4 matrix value 6 is row 1, column 2: stored by columns it
    // goes to register 2, component 1, and stored by rows to register 1, component 2.
    for (size_t k = 0; k < values.size() && k < elements * valuesPerElement; ++k) {
        size_t element = k / valuesPerElement, within = k % valuesPerElement;
        size_t row = within / desc.Columns, column = within % desc.Columns;
        size_t reg = element * perElement, component = column;
        if (desc.Class == D3DXPC_MATRIX_COLUMNS) {
            reg += column;
            component = row;
        } else if (desc.Class == D3DXPC_MATRIX_ROWS) {
            reg += row;
        }
        // The table may give a matrix fewer registers than its shape needs. A 4x4 matrix stored by
        // columns with 3 registers loses its column 3 here.
        if (reg < registers && component < 4)
            slots[reg * 4 + component] = values[k];
    }
    if (desc.RegisterSet == D3DXRS_INT4) {
        std::vector<int> ints(slots.size());
        for (size_t k = 0; k < slots.size(); ++k)
            ints[k] = static_cast<int>(slots[k]);
        return vertex ? device->SetVertexShaderConstantI(desc.RegisterIndex, ints.data(), registers)
                      : device->SetPixelShaderConstantI(desc.RegisterIndex, ints.data(), registers);
    }
    std::vector<float> floats(slots.size());
    for (size_t k = 0; k < slots.size(); ++k)
        floats[k] = static_cast<float>(slots[k]);
    return vertex ? device->SetVertexShaderConstantF(desc.RegisterIndex, floats.data(), registers)
                  : device->SetPixelShaderConstantF(desc.RegisterIndex, floats.data(), registers);
}

// The cursor used is shared by the whole recursion, so each leaf starts where the one before it
// ended.
HRESULT ConstantTable::CommitMembers(IDirect3DDevice9* device, const Record& record, const std::vector<double>& values,
                                     size_t& used) const
{
    // An array of structures: each element's members in turn.
    if (record.desc.Elements >= 2 && !record.members.size()) {
        for (UINT e = 0; e < record.desc.Elements && used < values.size(); ++e)
            if (HRESULT result = CommitMembers(device, m_records[record.firstElement + e], values, used); FAILED(result))
                return result;
        return D3D_OK;
    }
    for (size_t member : record.members) {
        const Record& part = m_records[member];
        if (used >= values.size())
            break;
        HRESULT result = D3D_OK;
        if (part.desc.Class == D3DXPC_STRUCT) {
            result = CommitMembers(device, part, values, used);
        } else {
            // Bytes covers all elements of the member, so a member that is an array is written in
            // one Commit. In a structure of a float3 and a float, the first takes 3 values and the
            // second 1.
            const size_t count = part.desc.Bytes / 4;
            const std::vector<double> slice(values.begin() + used,
                                            values.begin() + std::min(values.size(), used + count));
            // This may pass the end of the values when the slice was short; the check at the top
            // of the loop then stops.
            used += count;
            result = Commit(device, part, slice);
        }
        if (FAILED(result))
            return result;
    }
    return D3D_OK;
}

HRESULT ConstantTable::SetDefaults(LPDIRECT3DDEVICE9 pDevice)
{
    if (!pDevice)
        return D3DERR_INVALIDCALL;
    // Parts need no visit of their own, because the top-level record's defaults hold the bytes of
    // its elements and members. Constants without defaults keep what the device has, and a failure
    // leaves the earlier ones written.
    for (size_t k = 0; k < m_topLevel; ++k) {
        const Record& record = m_records[k];
        if (record.defaults.empty())
            continue;
        HRESULT result =
            SetValue(pDevice, HandleOf(record), record.defaults.data(), static_cast<UINT>(record.defaults.size()));
        if (FAILED(result))
            return result;
    }
    return D3D_OK;
}

HRESULT ConstantTable::SetValue(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, LPCVOID pData, UINT Bytes)
{
    const Record* record = Find(hConstant);
    if (!record || !pData)
        return D3DERR_INVALIDCALL;
    std::vector<double> values;
    const BYTE* bytes = static_cast<const BYTE*>(pData);
    // A structure's bytes are its leaves' one after another, each of its own type.
    std::vector<D3DXPARAMETER_TYPE> types;
    // Lists the type of each 4-byte word in the order CommitMembers uses the values. An array of
    // two structures of a float3 and an int gives float, float, float, int, twice over.
    std::function<void(const Record&)> leaves = [&](const Record& part) {
        if (part.desc.Class != D3DXPC_STRUCT) {
            types.insert(types.end(), part.desc.Bytes / 4, part.desc.Type);
            return;
        }
        if (part.members.empty())
            for (UINT e = 0; e < part.desc.Elements && part.desc.Elements >= 2; ++e)
                leaves(m_records[part.firstElement + e]);
        for (size_t member : part.members)
            leaves(m_records[member]);
    };
    leaves(*record);
    // Stops at the shorter of the caller's bytes and the constant's. A word that is not whole is
    // left out: 10 bytes give two values.
    for (UINT offset = 0; offset + 4 <= std::min(Bytes, record->desc.Bytes); offset += 4) {
        if (offset / 4 < types.size() && types[offset / 4] == D3DXPT_FLOAT) {
            float value = 0;
            // Copied with memcpy because the caller's data need not be aligned.
            std::memcpy(&value, bytes + offset, 4);
            values.push_back(value);
        } else {
            INT value = 0;
            std::memcpy(&value, bytes + offset, 4);
            values.push_back(value);
        }
    }
    return Commit(pDevice, *record, values);
}

HRESULT ConstantTable::SetBool(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, BOOL b)
{
    return SetBoolArray(pDevice, hConstant, &b, 1);
}

HRESULT ConstantTable::SetBoolArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const BOOL* pb, UINT Count)
{
    const Record* record = Find(hConstant);
    if (!record || !pb)
        return D3DERR_INVALIDCALL;
    std::vector<double> values;
    // Any non-zero BOOL counts as 1, so a float constant set this way gets 1.0 and not the raw
    // number.
    for (UINT k = 0; k < Count; ++k)
        values.push_back(pb[k] ? 1.0 : 0.0);
    return Commit(pDevice, *record, values);
}

HRESULT ConstantTable::SetInt(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, INT n)
{
    return SetIntArray(pDevice, hConstant, &n, 1);
}

HRESULT ConstantTable::SetIntArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const INT* pn, UINT Count)
{
    const Record* record = Find(hConstant);
    if (!record || !pn)
        return D3DERR_INVALIDCALL;
    // A double holds each INT exactly, so nothing is lost before Commit picks the register type.
    return Commit(pDevice, *record, std::vector<double>(pn, pn + Count));
}

HRESULT ConstantTable::SetFloat(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, FLOAT f)
{
    return SetFloatArray(pDevice, hConstant, &f, 1);
}

HRESULT ConstantTable::SetFloatArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const FLOAT* pf, UINT Count)
{
    const Record* record = Find(hConstant);
    if (!record || !pf)
        return D3DERR_INVALIDCALL;
    return Commit(pDevice, *record, std::vector<double>(pf, pf + Count));
}

HRESULT ConstantTable::SetVector(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXVECTOR4* pVector)
{
    return SetVectorArray(pDevice, hConstant, pVector, 1);
}

HRESULT ConstantTable::SetVectorArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXVECTOR4* pVector,
                                      UINT Count)
{
    const Record* record = Find(hConstant);
    if (!record || !pVector)
        return D3DERR_INVALIDCALL;
    bool vector = record->desc.Class == D3DXPC_SCALAR || record->desc.Class == D3DXPC_VECTOR;
    // Commit expects values without gaps. For a float3[2] only three components of each vector are
    // taken, so the second vector starts at value 3, where element 1 begins; the fourth component
    // would shift it. Other classes take all four, so a vector fills a row of a four-column
    // matrix.
    UINT taken = vector ? std::min(record->desc.Columns * record->desc.Rows, 4u) : 4u;
    std::vector<double> values;
    for (UINT k = 0; k < Count; ++k) {
        const FLOAT* components = pVector[k];
        values.insert(values.end(), components, components + taken);
    }
    return Commit(pDevice, *record, values);
}

HRESULT ConstantTable::SetMatrices(IDirect3DDevice9* device, D3DXHANDLE handle, const D3DXMATRIX* const* matrices,
                                   UINT count, bool transpose) const
{
    const Record* record = Find(handle);
    if (!record || !matrices)
        return D3DERR_INVALIDCALL;
    bool matrix = record->desc.Class == D3DXPC_MATRIX_ROWS || record->desc.Class == D3DXPC_MATRIX_COLUMNS;
    // Takes the top left part that the constant covers: 4 rows of 3 columns give 12 values. A
    // constant that is no matrix gets all 16, which fills a float4[4] row by row.
    UINT rows = matrix ? record->desc.Rows : 4, columns = matrix ? record->desc.Columns : 4;
    std::vector<double> values;
    for (UINT k = 0; k < count; ++k) {
        // Found before Commit is called, so a null pointer anywhere in the list leaves the device
        // unchanged.
        if (!matrices[k])
            return D3DERR_INVALIDCALL;
        // A copy, so that transposing does not alter the caller's matrix.
        D3DXMATRIX m = *matrices[k];
        if (transpose)
            D3DXMatrixTranspose(&m, &m);
        for (UINT r = 0; r < rows; ++r) {
            for (UINT c = 0; c < columns; ++c)
                values.push_back(m.m[r][c]);
        }
    }
    return Commit(device, *record, values);
}

HRESULT ConstantTable::SetMatrix(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix)
{
    // The parameter's address serves as a list of one pointer; a null matrix is refused in
    // SetMatrices.
    return SetMatrices(pDevice, hConstant, &pMatrix, 1, false);
}

HRESULT ConstantTable::SetMatrixArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix,
                                      UINT Count)
{
    // Checked here because the pointers built below from a null base would no longer all be null.
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    std::vector<const D3DXMATRIX*> pointers;
    for (UINT k = 0; k < Count; ++k)
        pointers.push_back(pMatrix + k);
    return SetMatrices(pDevice, hConstant, pointers.data(), Count, false);
}

HRESULT ConstantTable::SetMatrixPointerArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant,
                                             const D3DXMATRIX** ppMatrix, UINT Count)
{
    return SetMatrices(pDevice, hConstant, ppMatrix, Count, false);
}

HRESULT ConstantTable::SetMatrixTranspose(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix)
{
    return SetMatrices(pDevice, hConstant, &pMatrix, 1, true);
}

HRESULT ConstantTable::SetMatrixTransposeArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant,
                                               const D3DXMATRIX* pMatrix, UINT Count)
{
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    std::vector<const D3DXMATRIX*> pointers;
    for (UINT k = 0; k < Count; ++k)
        pointers.push_back(pMatrix + k);
    // Each matrix is transposed on its own; their order in the array stays the same.
    return SetMatrices(pDevice, hConstant, pointers.data(), Count, true);
}

HRESULT ConstantTable::SetMatrixTransposePointerArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant,
                                                      const D3DXMATRIX** ppMatrix, UINT Count)
{
    return SetMatrices(pDevice, hConstant, ppMatrix, Count, true);
}

} // namespace plat::d3dx9
