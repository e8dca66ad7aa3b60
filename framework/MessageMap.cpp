/*
 * Matches a message against a class's route table and runs the matching handlers in table order
 * until one accepts it.
 */
#include "framework/MessageMap.h"

namespace fw {

namespace {
bool Matches(const Route& route, UINT msg, WPARAM wp, LPARAM lp) {
    switch (route.kind) {
    case RouteKind::Message:
        return msg == route.message;
    case RouteKind::MessageRange:
        // A MessageRange keeps its last message in `code`, and both ends are inclusive, so
        // OnCtlColor's range covers all seven WM_CTLCOLOR* messages.
        return msg >= route.message && msg <= route.code;
    case RouteKind::Command:
        return msg == WM_COMMAND && LOWORD(wp) == route.id && HIWORD(wp) == route.code;
    case RouteKind::ReflectCommand:
        // Reflected routes ignore the id and match only on the notification code.
        return msg == WM_REFLECT_COMMAND && HIWORD(wp) == route.code;
    case RouteKind::Notify: {
        // The sender's id and code are read from the NMHDR in lParam; a null lParam never matches.
        if (msg != WM_NOTIFY || !lp) return false;
        const auto* header = reinterpret_cast<const NMHDR*>(lp);
        return header->idFrom == route.id && header->code == route.code;
    }
    case RouteKind::ReflectNotify:
        return msg == WM_REFLECT_NOTIFY && lp &&
               reinterpret_cast<const NMHDR*>(lp)->code == route.code;
    }
    return false;
}
}  // namespace

bool Dispatch(CWnd& wnd, std::span<const Route> routes, UINT msg, WPARAM wp, LPARAM lp,
              LRESULT& result) {
    for (const Route& route : routes) {
        // A handler that returns false keeps the search going, so a later route, or the caller's
        // default, gets the message.
        if (Matches(route, msg, wp, lp) && route.call(wnd, msg, wp, lp, result)) return true;
    }
    return false;
}

}  // namespace fw
