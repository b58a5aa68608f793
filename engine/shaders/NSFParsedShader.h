#pragma once
// A holder of the shader one NSF shader definition built, and the library-wide list of them that
// a parse fills in the order of the definitions.

#include "engine/shaders/NSBShader.h"
#include "engine/system/NiMemory.h"

#include <vector>

class NSFParsedShader : public NiMemObject
{
public:
    NSFParsedShader() = default;
    ~NSFParsedShader() = default;

    // The held shader; an empty one is made on first use.
    NSBShader* GetShader();
    NSBShader* PeekShader() const { return m_spShader; }
    void ReleaseShader() { m_spShader = nullptr; }

    // The shader to a stream or a path with swapping off; false when the holder is empty or the
    // file cannot be written.
    bool Save(NiByteStream& kStream) const;
    bool Save(const char* pcPath) const;
    // A new shader read from the stream or path replaces the held one.
    bool Load(NiByteStream& kStream);
    bool Load(const char* pcPath);

private:
    NSBShaderPtr m_spShader;
};

std::vector<NSFParsedShader*>& NSFGetParsedShaders();
// Releases and deletes every holder.
void NSFClearParsedShaders();
