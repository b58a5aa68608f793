/*
 * Implements the drag object's class record, with GObject as its base.
 */
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableDragObject.h"

KVUI_IMPLEMENT_CLASS(SimpleTableDragObject, GObject)
