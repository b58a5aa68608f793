#pragma once
// Where a conversion writes: a caller's buffer of a given capacity, or nowhere when the
// caller only asks how long the result is (capacity 0).

#include <algorithm>
#include <climits>

namespace plat {

enum class ConversionResult
{
    Done,
    Invalid, // an invalid sequence, and the caller asked to stop at one
    Full,    // the result does not fit the buffer (or would pass INT_MAX units)
};

template <class Unit> class ConversionOutput
{
public:
    ConversionOutput(Unit* buffer, int capacity) : m_buffer(capacity > 0 ? buffer : nullptr), m_capacity(capacity) {}

    // Appends the units of one character whole or not at all.
    bool Put(const Unit* units, int count)
    {
        if (count > INT_MAX - m_count)
            return false;
        if (m_buffer) {
            if (count > m_capacity - m_count)
                return false;
            std::copy(units, units + count, m_buffer + m_count);
        }
        m_count += count;
        return true;
    }
    bool Put(Unit unit) { return Put(&unit, 1); }

    int Count() const { return m_count; }

private:
    Unit* m_buffer;
    int m_capacity;
    int m_count = 0;
};

} // namespace plat
