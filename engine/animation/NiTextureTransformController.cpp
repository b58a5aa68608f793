/*
 * Drives one number of a texture map's transform (a translation or scale component, or the
 * rotation) from a float interpolator. A shader flag and an index select the map within the target
 * texturing property; GetMap looks it up on demand and remembers it for ReadTargetValue and
 * WriteTargetValue. Whatever changes the selection or the target has to drop that remembered map.
 * The controller's name is likewise built on first request and kept.
 */
#include "engine/animation/NiTextureTransformController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiTextureTransform.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>

NI_DEFINE_CLASS(NiTextureTransformController, NiFloatInterpController)

[[maybe_unused]] static const bool g_bNiTextureTransformControllerLibrary = NiAnimationLibraryRegister();

// The empty m_acControllerID marks a name not built yet; ControllerName tests its first character.
NiTextureTransformController::NiTextureTransformController()
    : m_pkMap(nullptr), m_bShaderMap(false), m_uiMapIndex(0), m_eMember(TT_TRANSLATE_U), m_acControllerID()
{
}

NiTextureTransformController::~NiTextureTransformController() = default;

void NiTextureTransformController::SetMap(bool bShaderMap, unsigned int uiMapIndex)
{
    m_bShaderMap = bShaderMap;
    m_uiMapIndex = uiMapIndex;
    // Both cached results depend on the flag and the index: the map found and the name text.
    m_pkMap = nullptr;
    m_acControllerID[0] = '\0';
}

void NiTextureTransformController::SetAffectedMember(TransformMember eMember)
{
    m_eMember = eMember;
    // The member is part of the name but has no say in which map is used, so m_pkMap stays.
    m_acControllerID[0] = '\0';
}

// Fills m_pkMap although const. A found map is kept until SetMap, a different target or LoadBinary
// clears it; a failed search is not remembered and is repeated on the next call.
NiTexturingProperty::Map* NiTextureTransformController::GetMap() const
{
    if (m_pkMap)
        return m_pkMap;
    NiTexturingProperty* pkProperty = NiDynamicCast<NiTexturingProperty>(m_pkTarget);
    if (!pkProperty)
        return nullptr;
    // An index equal to the count is already outside: with two maps, 0 and 1 are found and 2 gives
    // null.
    if (m_bShaderMap)
        m_pkMap = m_uiMapIndex < pkProperty->GetShaderMapCount() ? pkProperty->GetShaderMap(m_uiMapIndex) : nullptr;
    else
        m_pkMap = m_uiMapIndex < pkProperty->GetMapCount() ? pkProperty->GetMap(m_uiMapIndex) : nullptr;
    return m_pkMap;
}

void NiTextureTransformController::SetTarget(NiObjectNET* pkTarget)
{
    // Has to be compared before the base call stores the new target; afterwards the two would be
    // equal and the old property's map would stay in use.
    if (pkTarget != m_pkTarget)
        m_pkMap = nullptr;
    NiFloatInterpController::SetTarget(pkTarget);
}

bool NiTextureTransformController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiTexturingProperty>(pkTarget) != nullptr;
}

// Without a map fValue is left as the caller set it, so the caller should give it a value
// beforehand.
void NiTextureTransformController::ReadTargetValue(float& fValue) const
{
    NiTexturingProperty::Map* pkMap = GetMap();
    if (!pkMap)
        return;
    const NiTextureTransform* pkTransform = pkMap->GetTextureTransform();
    if (!pkTransform) {
        fValue = 0.0f;
        return;
    }
    switch (m_eMember) {
    case TT_TRANSLATE_U:
        fValue = pkTransform->GetTranslate().x;
        break;
    case TT_TRANSLATE_V:
        fValue = pkTransform->GetTranslate().y;
        break;
    case TT_ROTATE:
        fValue = pkTransform->GetRotate();
        break;
    case TT_SCALE_U:
        fValue = pkTransform->GetScale().x;
        break;
    case TT_SCALE_V:
        fValue = pkTransform->GetScale().y;
        break;
    }
}

void NiTextureTransformController::WriteTargetValue(float fValue)
{
    NiTexturingProperty::Map* pkMap = GetMap();
    if (!pkMap)
        return;
    NiTextureTransform* pkTransform = pkMap->GetTextureTransform();
    // A map has no transform until one is needed; the first write creates it and hands it to the
    // map.
    if (!pkTransform) {
        pkTransform = new NiTextureTransform;
        pkMap->SetTextureTransform(pkTransform);
    }
    // The setters take both components, so the one not animated is read back and passed through: a
    // translation of (0.25, 0.5) with TT_TRANSLATE_U and 0.75 becomes (0.75, 0.5).
    NiPoint2 kTranslate = pkTransform->GetTranslate();
    NiPoint2 kScale = pkTransform->GetScale();
    switch (m_eMember) {
    case TT_TRANSLATE_U:
        pkTransform->SetTranslate(NiPoint2(fValue, kTranslate.y));
        break;
    case TT_TRANSLATE_V:
        pkTransform->SetTranslate(NiPoint2(kTranslate.x, fValue));
        break;
    case TT_ROTATE:
        pkTransform->SetRotate(fValue);
        break;
    case TT_SCALE_U:
        pkTransform->SetScale(NiPoint2(fValue, kScale.y));
        break;
    case TT_SCALE_V:
        pkTransform->SetScale(NiPoint2(kScale.x, fValue));
        break;
    }
}

const char* NiTextureTransformController::ControllerName() const
{
    // Indexed by m_eMember, so the texts must stay in the order of the enum's values.
    static const char* const s_apcMembers[] = {"TT_TRANSLATE_U", "TT_TRANSLATE_V", "TT_ROTATE", "TT_SCALE_U",
                                               "TT_SCALE_V"};
    // Flag, index and member make up the name: ordinary map 0 with TT_ROTATE gives
    // "0-0-TT_ROTATE". A member beyond TT_SCALE_V would index past the table and leaves the text
    // empty instead. The returned pointer is the object's own buffer, so its text changes once a
    // setter has cleared it and the name is built again.
    if (!m_acControllerID[0] && m_eMember <= TT_SCALE_V)
        std::snprintf(m_acControllerID, sizeof(m_acControllerID), "%d-%d-%s", m_bShaderMap ? 1 : 0, int(m_uiMapIndex),
                      s_apcMembers[m_eMember]);
    return m_acControllerID;
}

NiObject* NiTextureTransformController::CreateCopy(NiCopyContext& kContext)
{
    NiTextureTransformController* pkCopy = new NiTextureTransformController;
    CopyMembers(pkCopy, kContext);
    // Just the selection is copied here; the found map is not, so the copy looks one up in its own
    // target.
    pkCopy->m_bShaderMap = m_bShaderMap;
    pkCopy->m_uiMapIndex = m_uiMapIndex;
    pkCopy->m_eMember = m_eMember;
    return pkCopy;
}

void NiTextureTransformController::LoadBinary(NiObjectStream& kStream)
{
    NiFloatInterpController::LoadBinary(kStream);
    kStream.Read(m_bShaderMap);
    uint32_t uiValue = 0;
    kStream.Read(uiValue);
    m_uiMapIndex = uiValue;
    // Cleared again so that a read that yields nothing leaves member 0 and not the map index just
    // read.
    uiValue = 0;
    kStream.Read(uiValue);
    m_eMember = static_cast<TransformMember>(uiValue);
    // The selection has just changed, so a map found earlier may be the wrong one.
    m_pkMap = nullptr;
    LoadOldDataLink(kStream);
}

void NiTextureTransformController::ResolveLinks(NiObjectStream& kStream)
{
    NiFloatInterpController::ResolveLinks(kStream);
    // Comes after the base's links because LoadBinary reads the old data link last.
    ResolveOldDataLink(kStream);
}

void NiTextureTransformController::SaveBinary(NiObjectStream& kStream)
{
    NiFloatInterpController::SaveBinary(kStream);
    // Flag, index, member, as LoadBinary expects them; both numbers go out as 32 bits whatever
    // their type in memory.
    kStream.Write(m_bShaderMap);
    kStream.Write(static_cast<uint32_t>(m_uiMapIndex));
    kStream.Write(static_cast<uint32_t>(m_eMember));
}

bool NiTextureTransformController::IsEqual(const NiObject* pkOther) const
{
    if (!NiFloatInterpController::IsEqual(pkOther))
        return false;
    const NiTextureTransformController* pkController = static_cast<const NiTextureTransformController*>(pkOther);
    // Compares what selects the value, not the remembered map or name, so a controller that has
    // already been used can equal one that has not.
    return pkController->m_bShaderMap == m_bShaderMap && pkController->m_uiMapIndex == m_uiMapIndex &&
           pkController->m_eMember == m_eMember;
}

void NiTextureTransformController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiFloatInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTextureTransformController"));
}
