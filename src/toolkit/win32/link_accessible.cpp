#include "toolkit/win32/link_accessible.h"

#include <oleacc.h>

#include <string>

#include "core/failure.h"
#include "platform/shared_library.h"
#include "toolkit/win32/link_control.h"

namespace velmora {
namespace {

constexpr const wchar_t* JumpAction = L"Jump";

struct TOleaccFunctions {
    TSharedLibrary library_{"oleacc.dll"};
    VELMORA_LIBRARY_FUNCTION(CreateStdAccessibleObject)
    VELMORA_LIBRARY_FUNCTION(LresultFromObject)
};

// None when oleacc.dll cannot be loaded: the link then keeps the system's object, as no failure
// may leave a window procedure.
const TOleaccFunctions* Oleacc() {
    try {
        return &LibraryFunctions<TOleaccFunctions>();
    } catch (const TFailure&) {
        return nullptr;
    }
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Speaks for the link itself and hands the rest to the standard object, which knows the
// control's place among its siblings, its parent and the hit tests.
class TLinkAccessible final : public IAccessible, public IOleWindow {
public:
    TLinkAccessible(HWND link, IAccessible* standard) : link_(link), standard_(standard) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
        } else if (id == IID_IOleWindow) {
            // How WindowFromAccessibleObject finds the control.
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) return E_POINTER;
        *window = link_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible: the link's own answers.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child)) return standard_->get_accName(child, name);
        if (name == nullptr) return E_POINTER;
        *name = nullptr;
        if (IsWindow(link_) == FALSE) return CO_E_OBJNOTCONNECTED;
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(link_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(link_, text.data(), static_cast<int>(text.size()))));
        *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child)) return standard_->get_accRole(child, role);
        if (role == nullptr) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_LINK;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT standardState = standard_->get_accState(child, state);
        if (!IsSelf(child) || FAILED(standardState)) return standardState;
        state->lVal |= STATE_SYSTEM_LINKED;
        // A link Tab passes (one without a caption) takes no focus.
        if ((GetWindowLongPtrW(link_, GWL_STYLE) & WS_TABSTOP) != 0) state->lVal |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == link_) state->lVal |= STATE_SYSTEM_FOCUSED;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!IsSelf(child)) return standard_->get_accDefaultAction(child, action);
        if (action == nullptr) return E_POINTER;
        *action = SysAllocString(JumpAction);
        return *action != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
        if (IsWindow(link_) == FALSE) return CO_E_OBJNOTCONNECTED;
        NotifyLinkClick(link_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!IsSelf(child)) return standard_->accLocation(left, top, width, height, child);
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        RECT rect;
        if (GetWindowRect(link_, &rect) == FALSE) return CO_E_OBJNOTCONNECTED;
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }

    // IAccessible: the standard object's answers.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~TLinkAccessible() { standard_->Release(); }

    HWND link_;
    IAccessible* standard_;
    LONG references_ = 1;
};

}  // namespace

bool AnswerLinkObjectRequest(HWND link, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The object id travels in the low 32 bits, sign and all.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
    const TOleaccFunctions* oleacc = Oleacc();
    if (oleacc == nullptr) return false;
    IAccessible* standard = nullptr;
    if (FAILED(oleacc->CreateStdAccessibleObject(link, OBJID_CLIENT, IID_IAccessible,
                                                 reinterpret_cast<void**>(&standard)))) {
        return false;
    }
    auto* accessible = new TLinkAccessible(link, standard);
    // The answer holds its own reference; the one made with the object goes.
    result = oleacc->LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(accessible));
    accessible->Release();
    return true;
}

}  // namespace velmora
