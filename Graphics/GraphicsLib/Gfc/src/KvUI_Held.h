#pragma once
// The reference a builder holds on an object it has just made or been given (a control or layout from new, a
// picture from the palette, a text from the formatter): each arrives with one reference, which the handle takes
// over. The parent, layout or record the object is handed to adds a reference of its own; the handle's reference
// ends with its scope, so that no builder releases by hand and no early return leaks.
//
//     KvUI_Held<GLabelCtrl> pkTitle = new GLabelCtrl();
//     AddCtrlToLayout(pkColumn, pkTitle, 0, 0, 0, -1);

#include <gfc/GObject.h>

template <class T> class KvUI_Held : public GRef<T>
{
public:
    // Takes over the one reference the object came with (null allowed).
    KvUI_Held(T* pkObject = nullptr) { this->Adopt(pkObject); }
    KvUI_Held(const KvUI_Held&) = delete;
    KvUI_Held& operator=(const KvUI_Held&) = delete;
    // The reference held before ends; the new object's one reference is taken over.
    KvUI_Held& operator=(T* pkObject)
    {
        this->Adopt(pkObject);
        return *this;
    }
};
