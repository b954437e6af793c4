/*
 * Puts the program's own names, descriptions, roles and list entry names in front of what Windows'
 * standard accessible object says of a control. The setters keep them in one record per control,
 * shared by its subclass and every wrapper handed out, so a change also reaches objects that a
 * client already holds. When WM_GETOBJECT asks for the client area, the subclass wraps a new
 * standard object and returns it as the message's result; if that fails, the control's own answer
 * stands. The first setter call for a control makes the record and the subclass, and WM_NCDESTROY
 * drops the control's share.
 */
#include "win32/Win32Api.h"

#include "win32/Win32Accessibility.h"

#include <oleacc.h>

#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "app/Accessibility.h"
#include "win32/Win32AccessibilityLibrary.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32Text.h"

// Interface IDs are taken with __uuidof: MinGW's import library of oleacc also names a symbol
// IID_IAccessible (the DLL's exported data), which the linker may pick instead of the GUID.

namespace splash {
namespace {

// Apart from every other subclass of the same control (the list box has one of its own).
constexpr UINT_PTR kSubclassId = 0xACC;
// Where a control keeps its texts; the property also says that the subclass is in place.
constexpr const wchar_t* kTextsProperty = L"splash.AccessibleTexts";

// What one control tells beyond Windows' own answers. Shared with every wrapper handed out, which
// a client may keep after the control has gone.
struct ControlTexts {
    std::wstring name;
    std::wstring description;
    // Zero counts as unset: get_accRole then asks the standard object.
    long role = 0;
    // Turns an entry's text, as the list box holds it, into the name a client hears. Having one is
    // also what makes the wrapper treat the control as a list.
    EntryNamer namer;
};
using SharedTexts = std::shared_ptr<ControlTexts>;

// The type is tested first, because lVal means nothing in a VARIANT of another type.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Windows' standard object of a control's client area with the control's own texts in front. It
// answers IOleWindow itself: COM asks that every interface of an object lead back to the same
// object, and Windows' own would lead a client to the object without our texts.
class AccessibleWrapper final : public IAccessible, public IOleWindow {
public:
    // Takes a reference of its own on the standard object, so the creator must still release the
    // one it holds. The wrapper starts with a count of one, which belongs to the creator.
    AccessibleWrapper(const AccessibilityFunctions& library, HWND control, IAccessible* standard,
                      SharedTexts texts)
        : library_(library), control_(control), standard_(standard), texts_(std::move(texts)) {
        standard_->AddRef();
    }
    AccessibleWrapper(const AccessibleWrapper&) = delete;
    AccessibleWrapper& operator=(const AccessibleWrapper&) = delete;

    // Both bases derive from IUnknown, so IUnknown is answered through the IAccessible base, with
    // the same pointer each time: COM clients compare that pointer to tell whether two interfaces
    // belong to one object. Every pointer handed out carries a reference for the client to
    // release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
            riid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        if (riid == __uuidof(IOleWindow)) {
            *object = static_cast<IOleWindow*>(this);
            AddRef();
            return S_OK;
        }
        // Windows' enumerator of children is left out: clients then ask for the children one by
        // one, here.
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    // The new count is kept in a local because references_ is gone once the object has deleted
    // itself.
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) {
            return E_POINTER;
        }
        *window = control_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard_->Invoke(id, riid, locale, flags, parameters, result, exception, argument);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        // Asked of the list box at each call, so entries added or removed since the client got the
        // object are counted right.
        if (IsList() && count) {
            *count = static_cast<long>(EntryCount());
            return S_OK;
        }
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (Entry(child) && object) {
            // An entry is a simple element of the list, not an object of its own.
            *object = nullptr;
            return S_FALSE;
        }
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) {
            return E_POINTER;
        }
        if (const auto entry = Entry(child)) {
            // No exception may leave a COM call: a client in another program would end ours.
            try {
                *name = Bstr(Widen(texts_->namer(Narrow(EntryText(*entry)))));
            } catch (...) {
                *name = nullptr;
            }
            // An empty name is still a BSTR, of length zero. Null means that the allocation failed
            // or that something in the try block threw.
            return *name ? S_OK : E_OUTOFMEMORY;
        }
        if (IsSelf(child) && !texts_->name.empty()) {
            *name = Bstr(texts_->name);
            return S_OK;
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (description && IsSelf(child) && !texts_->description.empty()) {
            *description = Bstr(texts_->description);
            return S_OK;
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // An entry is a list item whatever role was set; the set role speaks for the control
        // itself only.
        const bool entry = Entry(child).has_value();
        if (role && (entry || (IsSelf(child) && texts_->role != 0))) {
            role->vt = VT_I4;
            role->lVal = entry ? ROLE_SYSTEM_LISTITEM : texts_->role;
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (const auto entry = Entry(child); entry && state) {
            long flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
            // With row 2 selected, child ID 3 is entry 2 and gets the selected flag. It gets the
            // focused flag too only while the list box itself has the keyboard focus.
            if (*entry == Selected()) {
                flags |= STATE_SYSTEM_SELECTED;
                if (GetFocus() == control_) {
                    flags |= STATE_SYSTEM_FOCUSED;
                }
            }
            state->vt = VT_I4;
            state->lVal = flags;
            return S_OK;
        }
        return standard_->get_accState(child, state);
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
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        if (IsList() && children) {
            // Rows count from 0 and child IDs from 1: row 2 is told as child 3. With no selection
            // LB_GETCURSEL gives -1, so the VARIANT is empty and the result S_FALSE.
            const int selected = Selected();
            children->vt = selected < 0 ? VT_EMPTY : VT_I4;
            children->lVal = selected + 1;
            return selected < 0 ? S_FALSE : S_OK;
        }
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release, which also lets go of the standard
    // object.
    ~AccessibleWrapper() = default;

    // The length goes along, so the text needs no terminator. Whoever receives the string frees
    // it.
    BSTR Bstr(const std::wstring& text) const {
        return library_.SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    // A wrapper can outlive its control, hence the window test: once the control is gone, list
    // questions go to the standard object instead of sending messages to a dead handle.
    bool IsList() const { return static_cast<bool>(texts_->namer) && IsWindow(control_); }
    int EntryCount() const {
        // LB_ERR is negative and becomes 0, which leaves Entry no ID to accept.
        const LRESULT count = SendMessageW(control_, LB_GETCOUNT, 0, 0);
        return count < 0 ? 0 : static_cast<int>(count);
    }
    int Selected() const { return static_cast<int>(SendMessageW(control_, LB_GETCURSEL, 0, 0)); }
    // The entry a child ID stands for (IDs count entries from 1); nullopt for the list itself or
    // an ID past its entries.
    std::optional<int> Entry(const VARIANT& child) const {
        // With three entries, IDs 1 to 3 give 0 to 2, while 0 and 4 give nullopt. IsList comes
        // first, so EntryCount sends its message only to a list that still exists.
        if (!IsList() || child.vt != VT_I4 || child.lVal < 1 || child.lVal > EntryCount()) {
            return std::nullopt;
        }
        return child.lVal - 1;
    }
    std::wstring EntryText(int entry) const {
        const LRESULT length = SendMessageW(control_, LB_GETTEXTLEN, entry, 0);
        if (length <= 0) {
            return {};
        }
        // LB_GETTEXT writes a terminator as well, hence the extra character: a text of 3 needs
        // room for 4. The resize then cuts the string to the 3 copied, or to nothing if the entry
        // could not be read.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(control_, LB_GETTEXT, entry, reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        return text;
    }

    // Points into the static of AccessibilityLibrary, which outlives the windows that hand out
    // wrappers.
    const AccessibilityFunctions& library_;
    HWND control_;
    // Owned: one reference, taken in the constructor and given back by the last Release.
    IAccessible* standard_;
    SharedTexts texts_;
    LONG references_ = 1;
};

// Returns the value to give back for WM_GETOBJECT, or 0 when the control should answer as if it
// had no subclass. Each early return gives 0 and leaves no reference behind.
LRESULT AnswerGetObject(HWND control, WPARAM wParam, const SharedTexts& texts) {
    const AccessibilityFunctions* library = AccessibilityLibrary();
    if (!library) {
        return 0;
    }
    // Handing an object to a client marshals it, which needs COM on this thread; the program's
    // windows all live on one thread, whose apartment stays for the program's life.
    thread_local const bool comReady =
        SUCCEEDED(library->CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)comReady;
    IAccessible* standard = nullptr;
    if (FAILED(library->CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* wrapper = new (std::nothrow) AccessibleWrapper(*library, control, standard, texts);
    // The wrapper has its own reference by now. If it could not be allocated, this one is the last
    // and frees the standard object, so the release has to come before the null test.
    standard->Release();
    if (!wrapper) {
        return 0;
    }
    const LRESULT result = library->LresultFromObject(__uuidof(IAccessible), wParam,
                                                      static_cast<IAccessible*>(wrapper));
    // Drops the creator's reference. The wrapper lives on only through references taken while it
    // was handed over; after a failure this call deletes it, and the standard object goes with it.
    wrapper->Release();
    // A failure (negative) leaves the question to Windows' own object.
    return result > 0 ? result : 0;
}

// The data is the heap-allocated SharedTexts that TextsOf made; this subclass owns it until
// WM_NCDESTROY.
LRESULT CALLBACK SubclassProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    auto* texts = reinterpret_cast<SharedTexts*>(data);
    // OBJID_CLIENT is -4. In a 64-bit lParam it may arrive without sign extension, as 0xFFFFFFFC,
    // so only the low 32 bits are compared.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (const LRESULT answer = AnswerGetObject(control, wParam, *texts)) {
            return answer;
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, &SubclassProc, kSubclassId);
        RemovePropW(control, kTextsProperty);
        // Ends the control's share only: wrappers still held by clients keep the record alive
        // through theirs. The subclass and the property that carry this pointer are removed first,
        // and the message then goes on to the control without it.
        delete texts;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// The control's texts, its subclass put in place on first use; null for no control.
ControlTexts* TextsOf(HWND control) {
    if (!IsWindow(control)) {
        return nullptr;
    }
    // The property and the subclass data can each hold just a plain pointer, so the shared pointer
    // itself sits on the heap and both refer to it.
    auto* texts = static_cast<SharedTexts*>(GetPropW(control, kTextsProperty));
    if (!texts) {
        texts = new SharedTexts(std::make_shared<ControlTexts>());
        // The property is set only after the subclass is in place, since the subclass is what
        // frees the record. SetWindowSubclass works only on the thread that owns the control, so
        // the first setter call must come from there.
        if (!SetWindowSubclass(control, &SubclassProc, kSubclassId,
                               reinterpret_cast<DWORD_PTR>(texts))) {
            delete texts;
            return nullptr;
        }
        SetPropW(control, kTextsProperty, texts);
    }
    // Good only while the control exists; the setters use it at once and do not keep it.
    return texts->get();
}

}  // namespace

void SetAccessibleName(HWND control, const std::string& text) {
    if (ControlTexts* texts = TextsOf(control)) {
        // Stored before the event is raised, because a client may ask for the name as soon as it
        // hears of the change.
        texts->name = Widen(text);
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    }
}

void SetAccessibleDescription(HWND control, const std::string& text) {
    if (ControlTexts* texts = TextsOf(control)) {
        texts->description = Widen(text);
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    }
}

void SetAccessibleRole(HWND control, long role) {
    if (ControlTexts* texts = TextsOf(control)) {
        // No event goes out for a role; a client learns of it when it next asks.
        texts->role = role;
    }
}

void SetAccessibleEntryNamer(HWND list, EntryNamer namer) {
    if (ControlTexts* texts = TextsOf(list)) {
        // Takes effect at once for wrappers already handed out, and an empty namer hands the
        // entries back to the standard object.
        texts->namer = std::move(namer);
    }
}

void TellListSelection(HWND list) {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // LB_ERR (-1) means no selection. Otherwise the event names the entry by child ID, row 0 as
    // child 1, matching what the wrapper's Entry expects.
    if (selected >= 0) {
        NotifyWinEvent(EVENT_OBJECT_SELECTION, list, OBJID_CLIENT, static_cast<LONG>(selected + 1));
    }
}

// The accessible operations of Win32FormControls, kept here beside the parts they use.

bool Win32FormControls::SetAccessibleName(const std::string& text) {
    // Qualified because the member of the same name hides the free function here.
    splash::SetAccessibleName(dialog_.Handle(), text);
    return true;
}

bool Win32FormControls::SetControlAccessibleName(int position, const std::string& text) {
    HWND control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    splash::SetAccessibleName(control, text);
    return true;
}

// Graphic is the one role passed on; any other value passes 0, which also undoes an earlier
// Graphic.
bool Win32FormControls::SetControlAccessibleRole(int position, AccessibleRole role) {
    HWND control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    // 0 leaves the role to the control's own proxy.
    SetAccessibleRole(control, role == AccessibleRole::Graphic ? ROLE_SYSTEM_GRAPHIC : 0);
    return true;
}

bool Win32FormControls::SetControlAccessibleDescription(int position, const std::string& text) {
    HWND control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    SetAccessibleDescription(control, text);
    return true;
}

bool Win32FormControls::SetEntryNamer(int position, EntryNamer namer) {
    HWND list = dialog_.Control(position);
    // A namer makes the wrapper send list box messages to the control, so other kinds are turned
    // away here; SetAccessibleEntryNamer does not check.
    if (!list || Kind(position) != ControlKind::ListBox) {
        return false;
    }
    SetAccessibleEntryNamer(list, std::move(namer));
    return true;
}

bool Win32FormControls::TellSelection(int position) {
    HWND list = dialog_.Control(position);
    if (!list || Kind(position) != ControlKind::ListBox) {
        return false;
    }
    // True even when no entry is selected and so no event was raised.
    TellListSelection(list);
    return true;
}

}  // namespace splash
