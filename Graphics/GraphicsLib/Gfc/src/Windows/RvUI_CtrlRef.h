#pragma once
// A window's counted reference to one of its controls. Empty when made; a copy holds a reference of its own
// to the same control; the end releases it. A window keeps its controls in small groups of these (a cell, a
// row, a pair of buttons: a struct or an array of them), so that copying the group adds a reference to every
// member that holds a control and destroying it releases them in reverse order.

template <class T> class RvUI_CtrlRef
{
public:
    RvUI_CtrlRef() = default;
    RvUI_CtrlRef(const RvUI_CtrlRef& kOther) { Set(kOther.m_pkCtrl); }
    RvUI_CtrlRef& operator=(const RvUI_CtrlRef& kOther)
    {
        Set(kOther.m_pkCtrl);
        return *this;
    }
    ~RvUI_CtrlRef() { Set(nullptr); }

    // The control (null allowed) gains a reference, the one held before loses its; the control.
    T* Set(T* pkCtrl)
    {
        if (pkCtrl)
            pkCtrl->AddRef();
        T* pkOld = m_pkCtrl;
        m_pkCtrl = pkCtrl;
        if (pkOld)
            pkOld->Release();
        return pkCtrl;
    }
    void Reset() { Set(nullptr); }
    T* Get() const { return m_pkCtrl; }
    operator T*() const { return m_pkCtrl; }
    T* operator->() const { return m_pkCtrl; }

private:
    T* m_pkCtrl = nullptr;
};
