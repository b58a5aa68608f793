/*
 * Creates, saves and loads the one shader that a holder keeps, and owns the static list through
 * which a parse hands over its holders.
 */
#include "engine/shaders/NSFParsedShader.h"

NSBShader* NSFParsedShader::GetShader()
{
    if (!m_spShader)
        m_spShader = new NSBShader;
    return m_spShader;
}

bool NSFParsedShader::Save(NiByteStream& kStream) const
{
    return m_spShader && m_spShader->SaveBinary(kStream, false);
}

bool NSFParsedShader::Save(const char* pcPath) const
{
    return m_spShader && m_spShader->SaveBinary(pcPath);
}

bool NSFParsedShader::Load(NiByteStream& kStream)
{
    // The read goes into a fresh shader that replaces the held one on success, so a failed load
    // leaves the holder as it was.
    NSBShaderPtr spShader = new NSBShader;
    if (!spShader->LoadBinary(kStream))
        return false;
    m_spShader = spShader;
    return true;
}

bool NSFParsedShader::Load(const char* pcPath)
{
    NSBShaderPtr spShader = new NSBShader;
    if (!spShader->LoadBinary(pcPath))
        return false;
    m_spShader = spShader;
    return true;
}

std::vector<NSFParsedShader*>& NSFGetParsedShaders()
{
    static std::vector<NSFParsedShader*> s_kParsed;
    return s_kParsed;
}

void NSFClearParsedShaders()
{
    std::vector<NSFParsedShader*>& kParsed = NSFGetParsedShaders();
    for (NSFParsedShader* pkHolder : kParsed)
        delete pkHolder;
    kParsed.clear();
    kParsed.shrink_to_fit();
}
