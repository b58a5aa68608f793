#pragma once
// ID3DXConstantTable over a list of constant descriptions (from the default compile, a script
// or the byte code's table comment). Handles are the addresses of its records.

#include "platform/d3dx9/ShaderCode.h"

#include <d3dx9shader.h>

#include <atomic>
#include <deque>
#include <string>
#include <vector>

namespace plat::d3dx9 {

class ConstantTable final : public ID3DXConstantTable
{
public:
    ConstantTable(DWORD version, const std::vector<Constant>& constants);
    ~ConstantTable();
    ConstantTable(const ConstantTable&) = delete;
    ConstantTable& operator=(const ConstantTable&) = delete;

    // A table with one reference, or null when there is no memory for it.
    static ID3DXConstantTable* Make(DWORD version, const std::vector<Constant>& constants);

    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObj) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP_(LPVOID) GetBufferPointer() override;
    STDMETHODIMP_(DWORD) GetBufferSize() override;
    STDMETHODIMP GetDesc(D3DXCONSTANTTABLE_DESC* pDesc) override;
    STDMETHODIMP GetConstantDesc(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pConstantDesc, UINT* pCount) override;
    STDMETHODIMP_(UINT) GetSamplerIndex(D3DXHANDLE hConstant) override;
    STDMETHODIMP_(D3DXHANDLE) GetConstant(D3DXHANDLE hConstant, UINT Index) override;
    STDMETHODIMP_(D3DXHANDLE) GetConstantByName(D3DXHANDLE hConstant, LPCSTR pName) override;
    STDMETHODIMP_(D3DXHANDLE) GetConstantElement(D3DXHANDLE hConstant, UINT Index) override;

    STDMETHODIMP SetDefaults(LPDIRECT3DDEVICE9 pDevice) override;
    STDMETHODIMP SetValue(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, LPCVOID pData, UINT Bytes) override;
    STDMETHODIMP SetBool(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, BOOL b) override;
    STDMETHODIMP SetBoolArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const BOOL* pb, UINT Count) override;
    STDMETHODIMP SetInt(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, INT n) override;
    STDMETHODIMP SetIntArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const INT* pn, UINT Count) override;
    STDMETHODIMP SetFloat(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, FLOAT f) override;
    STDMETHODIMP SetFloatArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const FLOAT* pf, UINT Count) override;
    STDMETHODIMP SetVector(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXVECTOR4* pVector) override;
    STDMETHODIMP SetVectorArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXVECTOR4* pVector,
                                UINT Count) override;
    STDMETHODIMP SetMatrix(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix) override;
    STDMETHODIMP SetMatrixArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix,
                                UINT Count) override;
    STDMETHODIMP SetMatrixPointerArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX** ppMatrix,
                                       UINT Count) override;
    STDMETHODIMP SetMatrixTranspose(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant,
                                    const D3DXMATRIX* pMatrix) override;
    STDMETHODIMP SetMatrixTransposeArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant, const D3DXMATRIX* pMatrix,
                                         UINT Count) override;
    STDMETHODIMP SetMatrixTransposePointerArray(LPDIRECT3DDEVICE9 pDevice, D3DXHANDLE hConstant,
                                                const D3DXMATRIX** ppMatrix, UINT Count) override;

private:
    struct Record
    {
        std::string name;
        D3DXCONSTANT_DESC desc{};
        std::vector<BYTE> defaults; // desc.Bytes bytes of the type's values, or empty
        bool topLevel = true;
        size_t firstElement = 0;     // index of element 0's record, for arrays
        std::vector<size_t> members; // a structure's (an array of structures has them on each element)
    };

    const Record* Find(D3DXHANDLE handle) const;
    // "name", "name[i]", "name.member", "name[i].member[j].inner" and so on, from the top level or within a
    // structure's record.
    const Record* FindByName(const std::string& name, const Record* within = nullptr) const;
    Record MakeRecord(const Constant& constant, D3DXREGISTER_SET set, UINT registerIndex) const;
    // The elements of an array's record and the members of a structure's, after the records there are.
    void AddParts(size_t index, const Constant& constant);
    // The values (each a leaf's in the order the structure lays them out) of a structure's leaves.
    HRESULT CommitMembers(IDirect3DDevice9* device, const Record& record, const std::vector<double>& values,
                          size_t& used) const;
    D3DXHANDLE HandleOf(const Record& record) const { return reinterpret_cast<D3DXHANDLE>(&record); }
    // Writes the values (each element's rows one after the other) to the device's registers.
    HRESULT Commit(IDirect3DDevice9* device, const Record& record, const std::vector<double>& values) const;
    HRESULT SetMatrices(IDirect3DDevice9* device, D3DXHANDLE handle, const D3DXMATRIX* const* matrices, UINT count,
                        bool transpose) const;

    std::atomic<ULONG> m_references{1};
    DWORD m_version;
    std::vector<BYTE> m_serialised;
    std::deque<Record> m_records; // top-level constants first, then array elements
    size_t m_topLevel = 0;
};

} // namespace plat::d3dx9
