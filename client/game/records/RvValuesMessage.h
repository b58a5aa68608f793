#pragma once
// A task message whose payload is a fixed row of plain values, for the many codes that carry a
// few numbers in packet order.

#include "client/app/RvTaskMessage.h"

#include <cstddef>
#include <cstdint>
#include <tuple>

// A message whose payload is a fixed row of plain values, read with Get<index>().
template <uint32_t Code, class... Fields> class RvValuesMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = Code;
    static constexpr size_t FIELD_COUNT = sizeof...(Fields);

    explicit RvValuesMessage(Fields... tFields) : RvTaskMessage(Code), m_kFields(tFields...) {}

    template <size_t I> const typename std::tuple_element<I, std::tuple<Fields...>>::type& Get() const
    {
        return std::get<I>(m_kFields);
    }

private:
    std::tuple<Fields...> m_kFields;
};
