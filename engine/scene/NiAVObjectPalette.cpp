/*
 * Defines the class record and the defaulted constructor and destructor of the palette interface.
 */
#include "engine/scene/NiAVObjectPalette.h"

NI_DEFINE_CLASS(NiAVObjectPalette, NiObject)

NiAVObjectPalette::NiAVObjectPalette() = default;

NiAVObjectPalette::~NiAVObjectPalette() = default;
