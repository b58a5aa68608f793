/*
 * Implements the class support that the link object's header declares.
 */
#include "Graphics/GraphicsLib/Gfc/src/GTMLLinkObject.h"

KVUI_IMPLEMENT_CLASS(GTMLLinkObject, GObject)
