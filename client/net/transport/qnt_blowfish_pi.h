#pragma once
// The fraction of pi in base 2^32, from Machin's formula: the Blowfish initial state is its
// first 1042 words. Used by the generator that writes the initial table at build time and by
// the test that checks the table against it; the program itself only reads the table.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qnt_blowfish_pi {

// Fixed point in base 2^32: word 0 is the integer part, words 1 .. n the fraction, most
// significant first.
class QntPiFixed
{
public:
    explicit QntPiFixed(int fraction_words) : m_words(static_cast<size_t>(fraction_words) + 1, 0) {}

    uint32_t& operator[](size_t i) { return m_words[i]; }
    size_t size() const { return m_words.size(); }

    // Divides words [from, end) by d; the words before from must be zero.
    void Divide(uint32_t d, size_t from)
    {
        uint64_t rem = 0;
        for (size_t i = from; i < m_words.size(); ++i) {
            uint64_t cur = rem << 32 | m_words[i];
            m_words[i] = static_cast<uint32_t>(cur / d);
            rem = cur % d;
        }
    }

    void Multiply(uint32_t m)
    {
        uint64_t carry = 0;
        for (size_t i = m_words.size(); i-- > 0;) {
            uint64_t cur = uint64_t{m_words[i]} * m + carry;
            m_words[i] = static_cast<uint32_t>(cur);
            carry = cur >> 32;
        }
    }

    void Add(const QntPiFixed& other, size_t from)
    {
        uint64_t carry = 0;
        for (size_t i = m_words.size(); i-- > from;) {
            uint64_t cur = uint64_t{m_words[i]} + other.m_words[i] + carry;
            m_words[i] = static_cast<uint32_t>(cur);
            carry = cur >> 32;
        }
        for (size_t i = from; carry && i-- > 0;) {
            uint64_t cur = uint64_t{m_words[i]} + carry;
            m_words[i] = static_cast<uint32_t>(cur);
            carry = cur >> 32;
        }
    }

    void Subtract(const QntPiFixed& other, size_t from)
    {
        uint64_t borrow = 0;
        for (size_t i = m_words.size(); i-- > from;) {
            uint64_t cur = uint64_t{m_words[i]} - other.m_words[i] - borrow;
            m_words[i] = static_cast<uint32_t>(cur);
            borrow = (cur >> 32) ? 1 : 0;
        }
        for (size_t i = from; borrow && i-- > 0;) {
            uint64_t cur = uint64_t{m_words[i]} - borrow;
            m_words[i] = static_cast<uint32_t>(cur);
            borrow = (cur >> 32) ? 1 : 0;
        }
    }

    // Copies words [from, end) and clears the ones before.
    void CopyFrom(const QntPiFixed& other, size_t from)
    {
        std::fill(m_words.begin(), m_words.begin() + static_cast<std::ptrdiff_t>(from), 0u);
        std::copy(other.m_words.begin() + static_cast<std::ptrdiff_t>(from), other.m_words.end(),
                  m_words.begin() + static_cast<std::ptrdiff_t>(from));
    }

private:
    std::vector<uint32_t> m_words;
};

// arctan(1 / x) = 1/x - 1/(3 x^3) + 1/(5 x^5) - ...
inline QntPiFixed qnt_pi_arctan_inverse(uint32_t x, int fraction_words)
{
    QntPiFixed sum(fraction_words);
    QntPiFixed power(fraction_words);
    QntPiFixed term(fraction_words);
    power[0] = 1;
    power.Divide(x, 0);
    sum.CopyFrom(power, 0);
    size_t first = 0; // the first non-zero word of power
    const uint32_t square = x * x;
    for (uint32_t k = 1;; ++k) {
        power.Divide(square, first);
        while (first < power.size() && power[first] == 0)
            ++first;
        if (first == power.size())
            break;
        term.CopyFrom(power, first);
        term.Divide(2 * k + 1, first);
        if (k % 2)
            sum.Subtract(term, first);
        else
            sum.Add(term, first);
    }
    return sum;
}

// The first n words of pi's fraction. pi = 16 arctan(1/5) - 4 arctan(1/239) (Machin), with
// guard words below the ones needed, far more than the rounding of the series can reach.
inline std::vector<uint32_t> qnt_pi_fraction_words(int n)
{
    constexpr int guard = 3;
    QntPiFixed pi = qnt_pi_arctan_inverse(5, n + guard);
    pi.Multiply(16);
    QntPiFixed second = qnt_pi_arctan_inverse(239, n + guard);
    second.Multiply(4);
    pi.Subtract(second, 0);
    std::vector<uint32_t> words(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        words[static_cast<size_t>(i)] = pi[static_cast<size_t>(i) + 1];
    return words;
}

} // namespace qnt_blowfish_pi
