#pragma once
// Typed message routes. A class lists its routes in a table and dispatches through it:
//
//   bool CMyDlg::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
//       static constexpr fw::Route routes[] = {
//           fw::OnMessage<&CMyDlg::OnPaint>(WM_PAINT),
//           fw::OnSize<&CMyDlg::OnSize>(),
//           fw::OnCommand<&CMyDlg::OnPreview>(1007),
//           fw::OnNotify<&CMyDlg::OnClickList>(1049, NM_CLICK),
//       };
//       return fw::Dispatch(*this, routes, msg, wp, lp, result) ||
//              CDialog::OnWndMsg(msg, wp, lp, result);
//   }
//
// The handler's signature decides how wParam and lParam are unpacked; a signature the
// route does not know fails to compile. "Handled" is kept apart from the result: handlers
// returning bool may decline a message so that it gets its default processing.
//
// A notification handler names the structure the notification carries, by pointer or by
// reference: void OnClickList(const NMITEMACTIVATE& click), bool OnExpanding(NMTREEVIEWW*
// item, LRESULT* result), LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw), or void() when it
// needs nothing from it.
#include "framework/Win32.h"

#include <cstddef>
#include <span>
#include <tuple>
#include <type_traits>

namespace fw {

class CWnd;

// Notifications and commands reflected to the child control that sent them arrive at the
// child as these messages.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;
inline constexpr UINT WM_REFLECT_NOTIFY = WM_REFLECT_BASE + WM_NOTIFY;
inline constexpr UINT WM_REFLECT_COMMAND = WM_REFLECT_BASE + WM_COMMAND;

enum class RouteKind { Message, MessageRange, Command, Notify, ReflectNotify, ReflectCommand };

using RouteCall = bool (*)(CWnd& wnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

struct Route {
    RouteKind kind;
    UINT message;  // Message; MessageRange: the first message
    UINT id;       // Command, Notify: control id
    UINT code;     // Command, Notify, Reflect*: notification code; MessageRange: the last message
    RouteCall call;
};

namespace detail {
template <class F>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    static constexpr size_t kArity = sizeof...(A);
    template <size_t I>
    using Arg = std::tuple_element_t<I, std::tuple<A...>>;
};
template <class>
inline constexpr bool kUnsupported = false;

template <auto H>
using HandlerClass = typename MemberOf<decltype(H)>::Class;

template <auto H>
HandlerClass<H>& Self(CWnd& wnd) {
    return static_cast<HandlerClass<H>&>(wnd);
}

// A structure passed in lParam, taken by pointer or by reference.
template <class P>
struct StructArg {
    static constexpr bool kValid = false;
};
template <class S>
struct StructArg<S*> {
    static constexpr bool kValid = std::is_class_v<S>;
    using Struct = std::remove_const_t<S>;
    static S* From(LPARAM lp) { return reinterpret_cast<S*>(lp); }
};
template <class S>
struct StructArg<S&> {
    static constexpr bool kValid = std::is_class_v<S>;
    using Struct = std::remove_const_t<S>;
    static S& From(LPARAM lp) { return *reinterpret_cast<S*>(lp); }
};

// A notification structure: NMHDR itself, or one that starts with it (NMLISTVIEW,
// NMTREEVIEWW, NMITEMACTIVATE, NMHEADERW...) or with an NMCUSTOMDRAW (the custom-draw ones).
template <class S>
constexpr bool IsNotificationStruct() {
    if constexpr (std::is_same_v<S, NMHDR> || std::is_same_v<S, NMCUSTOMDRAW>) {
        return true;
    } else if constexpr (requires { requires std::is_same_v<decltype(S::hdr), NMHDR>; }) {
        return std::is_standard_layout_v<S> && offsetof(S, hdr) == 0;
    } else if constexpr (requires { requires std::is_same_v<decltype(S::nmcd), NMCUSTOMDRAW>; }) {
        return std::is_standard_layout_v<S> && offsetof(S, nmcd) == 0;
    } else {
        return false;
    }
}
template <class P>
constexpr bool IsNotificationArg() {
    if constexpr (StructArg<P>::kValid) return IsNotificationStruct<typename StructArg<P>::Struct>();
    else return false;
}

template <class R>
inline constexpr bool kHandlerResult =
    std::is_void_v<R> || std::is_same_v<R, bool> || std::is_same_v<R, LRESULT>;

// What a handler's return means: void handled (result 0), bool handled or not (the handler
// may have set the result), LRESULT handled with that result.
template <class R, class Call>
bool Finish(LRESULT& result, Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return true;
    } else if constexpr (std::is_same_v<R, bool>) {
        return call();
    } else {
        result = call();
        return true;
    }
}

// Messages: void(), LRESULT(WPARAM, LPARAM) or bool(WPARAM, LPARAM, LRESULT&).
template <auto H>
bool CallMessage(CWnd& wnd, UINT, WPARAM wp, LPARAM lp, LRESULT& result) {
    using T = HandlerClass<H>;
    using F = decltype(H);
    T& self = Self<H>(wnd);
    if constexpr (std::is_same_v<F, void (T::*)()>) {
        (self.*H)();
        result = 0;
        return true;
    } else if constexpr (std::is_same_v<F, LRESULT (T::*)(WPARAM, LPARAM)>) {
        result = (self.*H)(wp, lp);
        return true;
    } else if constexpr (std::is_same_v<F, bool (T::*)(WPARAM, LPARAM, LRESULT&)>) {
        return (self.*H)(wp, lp, result);
    } else {
        static_assert(kUnsupported<F>, "message handler: void(), LRESULT(WPARAM, LPARAM) "
                                       "or bool(WPARAM, LPARAM, LRESULT&)");
        return false;
    }
}

// WM_CTLCOLOR*: HBRUSH(HDC, HWND control) or HBRUSH(HDC, HWND control, UINT kind), kind
// being the CTLCOLOR_* value of the message; a null brush declines the message. The untyped
// LRESULT(WPARAM, LPARAM) is taken too.
template <auto H>
bool CallCtlColor(CWnd& wnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    using T = HandlerClass<H>;
    using F = decltype(H);
    T& self = Self<H>(wnd);
    const auto dc = reinterpret_cast<HDC>(wp);
    const auto control = reinterpret_cast<HWND>(lp);
    HBRUSH brush = nullptr;
    if constexpr (std::is_same_v<F, HBRUSH (T::*)(HDC, HWND)>) {
        brush = (self.*H)(dc, control);
    } else if constexpr (std::is_same_v<F, HBRUSH (T::*)(HDC, HWND, UINT)>) {
        brush = (self.*H)(dc, control, msg - WM_CTLCOLORMSGBOX);
    } else if constexpr (std::is_same_v<F, LRESULT (T::*)(WPARAM, LPARAM)>) {
        result = (self.*H)(wp, lp);
        return true;
    } else {
        static_assert(kUnsupported<F>, "control colour handler: HBRUSH(HDC, HWND), "
                                       "HBRUSH(HDC, HWND, UINT kind) or LRESULT(WPARAM, LPARAM)");
    }
    if (!brush) return false;
    result = reinterpret_cast<LRESULT>(brush);
    return true;
}

// WM_SIZE: void(UINT type, int cx, int cy), type being SIZE_RESTORED, SIZE_MINIMIZED...
template <auto H>
bool CallSize(CWnd& wnd, UINT, WPARAM wp, LPARAM lp, LRESULT& result) {
    using T = HandlerClass<H>;
    using F = decltype(H);
    if constexpr (std::is_same_v<F, void (T::*)(UINT, int, int)>) {
        (Self<H>(wnd).*H)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
        result = 0;
        return true;
    } else {
        static_assert(kUnsupported<F>, "size handler: void(UINT type, int cx, int cy)");
        return false;
    }
}

// WM_GETMINMAXINFO: void(MINMAXINFO*) or void(MINMAXINFO&).
template <class F>
struct MinMaxShape {
    static constexpr bool kValid = false;
};
template <class C, class P>
struct MinMaxShape<void (C::*)(P)> {
    static constexpr bool kValid = [] {
        if constexpr (StructArg<P>::kValid) return std::is_same_v<typename StructArg<P>::Struct, MINMAXINFO>;
        else return false;
    }();
};

template <auto H>
bool CallMinMaxInfo(CWnd& wnd, UINT, WPARAM, LPARAM lp, LRESULT& result) {
    using F = decltype(H);
    if constexpr (MinMaxShape<F>::kValid) {
        if (!lp) return false;
        (Self<H>(wnd).*H)(StructArg<typename MemberOf<F>::template Arg<0>>::From(lp));
        result = 0;
        return true;
    } else {
        static_assert(kUnsupported<F>, "size limits handler: void(MINMAXINFO*) or void(MINMAXINFO&)");
        return false;
    }
}

// WM_TIMER: void(UINT_PTR id) or bool(UINT_PTR id) (false: not one of this handler's timers).
template <auto H>
bool CallTimer(CWnd& wnd, UINT, WPARAM wp, LPARAM, LRESULT& result) {
    using T = HandlerClass<H>;
    using F = decltype(H);
    result = 0;
    if constexpr (std::is_same_v<F, void (T::*)(UINT_PTR)> || std::is_same_v<F, bool (T::*)(UINT_PTR)>) {
        return Finish<typename MemberOf<F>::Result>(
            result, [&] { return (Self<H>(wnd).*H)(static_cast<UINT_PTR>(wp)); });
    } else {
        static_assert(kUnsupported<F>, "timer handler: void(UINT_PTR id) or bool(UINT_PTR id)");
        return false;
    }
}

// Commands: void() or bool() (false: not handled).
template <auto H>
bool CallCommand(CWnd& wnd, UINT, WPARAM, LPARAM, LRESULT& result) {
    using T = HandlerClass<H>;
    using F = decltype(H);
    result = 0;
    if constexpr (std::is_same_v<F, void (T::*)()> || std::is_same_v<F, bool (T::*)()>) {
        return Finish<typename MemberOf<F>::Result>(result, [&] { return (Self<H>(wnd).*H)(); });
    } else {
        static_assert(kUnsupported<F>, "command handler: void() or bool()");
        return false;
    }
}

// The notification handler shapes: R(), R(N), or void/bool(N, LRESULT*), where R is void,
// bool or LRESULT and N a notification structure by pointer or reference.
template <class F>
struct NotifyShape {
    static constexpr bool kValid = false;
};
template <class C, class R>
struct NotifyShape<R (C::*)()> {
    static constexpr bool kValid = kHandlerResult<R>;
};
template <class C, class R, class N>
struct NotifyShape<R (C::*)(N)> {
    static constexpr bool kValid = kHandlerResult<R> && IsNotificationArg<N>();
};
template <class C, class R, class N>
struct NotifyShape<R (C::*)(N, LRESULT*)> {
    static constexpr bool kValid = (std::is_void_v<R> || std::is_same_v<R, bool>) && IsNotificationArg<N>();
};

template <auto H>
bool CallNotify(CWnd& wnd, UINT, WPARAM, LPARAM lp, LRESULT& result) {
    using F = decltype(H);
    using M = MemberOf<F>;
    static_assert(NotifyShape<F>::kValid,
                  "notification handler: void(), bool() or LRESULT() taking nothing, a notification "
                  "structure (const NMLISTVIEW&, NMTREEVIEWW*, NMHDR*...), or such a structure and "
                  "LRESULT* (returning void or bool)");
    result = 0;
    if constexpr (!NotifyShape<F>::kValid) {
        return false;
    } else {
        auto& self = Self<H>(wnd);
        using R = typename M::Result;
        if constexpr (M::kArity == 0) {
            return Finish<R>(result, [&] { return (self.*H)(); });
        } else {
            using Arg = StructArg<typename M::template Arg<0>>;
            if constexpr (M::kArity == 1)
                return Finish<R>(result, [&] { return (self.*H)(Arg::From(lp)); });
            else
                return Finish<R>(result, [&] { return (self.*H)(Arg::From(lp), &result); });
        }
    }
}
}  // namespace detail

template <auto H>
constexpr Route OnMessage(UINT message) {
    return {RouteKind::Message, message, 0, 0, &detail::CallMessage<H>};
}
template <auto H>
constexpr Route OnMessageRange(UINT first, UINT last) {
    return {RouteKind::MessageRange, first, 0, last, &detail::CallMessage<H>};
}
// All seven WM_CTLCOLOR* messages (wParam is the control's DC, lParam its window).
template <auto H>
constexpr Route OnCtlColor() {
    return {RouteKind::MessageRange, WM_CTLCOLORMSGBOX, 0, WM_CTLCOLORSTATIC, &detail::CallCtlColor<H>};
}
template <auto H>
constexpr Route OnSize() {
    return {RouteKind::Message, WM_SIZE, 0, 0, &detail::CallSize<H>};
}
template <auto H>
constexpr Route OnGetMinMaxInfo() {
    return {RouteKind::Message, WM_GETMINMAXINFO, 0, 0, &detail::CallMinMaxInfo<H>};
}
template <auto H>
constexpr Route OnTimer() {
    return {RouteKind::Message, WM_TIMER, 0, 0, &detail::CallTimer<H>};
}
template <auto H>
constexpr Route OnCommand(UINT id, UINT code = BN_CLICKED) {
    return {RouteKind::Command, WM_COMMAND, id, code, &detail::CallCommand<H>};
}
template <auto H>
constexpr Route OnNotify(UINT id, UINT code) {
    return {RouteKind::Notify, WM_NOTIFY, id, code, &detail::CallNotify<H>};
}
// A control handling a notification it sent itself (reflected by its parent).
template <auto H>
constexpr Route OnReflectNotify(UINT code) {
    return {RouteKind::ReflectNotify, WM_REFLECT_NOTIFY, 0, code, &detail::CallNotify<H>};
}
template <auto H>
constexpr Route OnReflectCommand(UINT code) {
    return {RouteKind::ReflectCommand, WM_REFLECT_COMMAND, 0, code, &detail::CallCommand<H>};
}

// Runs the first route that matches the message; true when a handler took it.
bool Dispatch(CWnd& wnd, std::span<const Route> routes, UINT msg, WPARAM wp, LPARAM lp,
              LRESULT& result);

}  // namespace fw
