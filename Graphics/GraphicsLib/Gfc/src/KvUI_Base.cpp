/*
 * Finds the client part of a kit object by dynamic cast; null and objects without that part give
 * null.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"

KvUI_Base* KvUI_Base::Of(GObject* pkObject)
{
    return dynamic_cast<KvUI_Base*>(pkObject);
}
