#pragma once
// Data accesses: the int32 value a button or range control shows (the "integer value kind"), the range
// access derived from it, and the holder a control keeps its access in.

#include <gfc/GObject.h>
#include <gfc/GTypes.h>

class GInt32Access : public GObject
{
public:
    GFC_DECLARE_TYPE(GInt32Access)
    explicit GInt32Access(int32_t value = 0) : m_iValue(value) {}
    GInt32Access(const GInt32Access& other) = default;

    virtual int32_t GetValue() const { return m_iValue; }
    // False when the value stays as it was.
    virtual bool SetValue(int32_t value);

protected:
    int32_t m_iValue;
};

// Value, range, page size and steps. A maximum below the minimum is the empty range at the minimum; the
// value always lies in [minimum, maximum]; a line step of 0 counts as 1 and a page step of 0 as the page
// size (or 1).
class GRangeAccess : public GInt32Access
{
public:
    GFC_DECLARE_TYPE(GRangeAccess)
    GRangeAccess(const GRange& range = GRange{0, 99}, int32_t pageSize = 0, int32_t value = 0, int32_t lineStep = 1,
                 int32_t pageStep = 0);
    GRangeAccess(const GRangeAccess& other) = default;

    bool SetValue(int32_t value) override;
    // Keeps the value inside the new range.
    void SetRange(const GRange& range, int32_t pageSize);
    const GRange& GetRange() const { return m_kRange; }
    int32_t GetMinimum() const { return m_kRange.first; }
    int32_t GetMaximum() const { return m_kRange.last < m_kRange.first ? m_kRange.first : m_kRange.last; }
    // Maximum - minimum in 64 bits (0 for the empty range).
    int64_t GetSpan() const { return static_cast<int64_t>(GetMaximum()) - GetMinimum(); }
    int32_t GetPageSize() const { return m_iPageSize; }
    void SetSteps(int32_t lineStep, int32_t pageStep)
    {
        m_iLineStep = lineStep;
        m_iPageStep = pageStep;
    }
    int32_t GetLineStep() const { return m_iLineStep > 0 ? m_iLineStep : 1; }
    int32_t GetPageStep() const { return m_iPageStep > 0 ? m_iPageStep : m_iPageSize > 0 ? m_iPageSize : 1; }
    int32_t Clamp(int64_t value) const;

private:
    GRange m_kRange;
    int32_t m_iPageSize;
    int32_t m_iLineStep;
    int32_t m_iPageStep;
};

// The holder of a control's data access (one reference).
class GDataAccessWrapper
{
public:
    GDataAccessWrapper() = default;
    GDataAccessWrapper(const GDataAccessWrapper& other) { SetDataAccess(other.m_pkAccess); }
    GDataAccessWrapper& operator=(const GDataAccessWrapper& other)
    {
        SetDataAccess(other.m_pkAccess);
        return *this;
    }
    ~GDataAccessWrapper() { SetDataAccess(nullptr); }

    void SetDataAccess(GObject* access);
    GObject* GetDataAccess() const { return m_pkAccess; }
    // The access as an int32 value or a range (null when it is not of that kind).
    GInt32Access* GetInt32Access() const;
    GRangeAccess* GetRangeAccess() const;

private:
    GObject* m_pkAccess = nullptr;
};
