#pragma once
// One named, typed shader attribute: the attributes a material may set and the global ones that
// texture stages and constant maps name. The name is compared without regard to case within a
// list; the description comes only from files.

#include "engine/shaders/NSBAttributeValue.h"
#include "engine/system/NiMemory.h"

class NSBAttribute : public NiMemObject, public NSBAttributeValue
{
public:
    NSBAttribute();
    ~NSBAttribute();

    const char* GetName() const { return m_pcName; }
    bool SetName(const char* pcName);
    const char* GetDescription() const { return m_pcDescription; }
    bool SetDescription(const char* pcDescription);

    // The attribute record: name, description, flags, type, then the value by type.
    bool SaveBinary(NiByteStream& kStream) const;
    bool LoadBinary(NiByteStream& kStream);

    // Smallest record: the two string lengths, flags and type.
    static constexpr uint32_t MIN_RECORD_SIZE = 16;

private:
    char* m_pcName;
    char* m_pcDescription;
};
