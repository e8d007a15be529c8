#pragma once
// The window procedure of a window made for an object (CreateWindowExW's last argument): each
// message goes to T::handle from WM_NCCREATE on, and T::window_ is the window until WM_NCDESTROY
// (closed by the staff, or gone with its owner or parent), when it becomes nullptr.
#include <windows.h>

namespace win32 {

template <class T>
LRESULT CALLBACK object_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_NCDESTROY) {
        self->window_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self = nullptr;
    }
    return self ? self->handle(message, wparam, lparam) : DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace win32
