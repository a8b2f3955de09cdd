// A message map is a plain table per class: rows of { message, notification
// code, control id, handler }, chained to the base class's table. A window
// looks a decoded message up in its most derived table first, then in each
// base's in turn; the first matching row wins, and a message that no row
// matches takes default processing.
//
// The handler of a row is a small function made from the member function the
// row names; it casts the target to the member's class and calls it with the
// arguments the message carries. Each row macro checks the member function's
// signature at compile time:
//
//   ON_COMMAND(id, &C::OnX)              void OnX()        WM_COMMAND, code 0
//   ON_BN_CLICKED(id, &C::OnX)           void OnX()        WM_COMMAND, BN_CLICKED
//   ON_NOTIFY(code, id, &C::OnX)         void OnX(NMHDR*, LRESULT* pResult)
//   ON_WM_SYSCOMMAND(&C::OnSysCommand)   void OnSysCommand(UINT nID, LPARAM lParam)
//   ON_WM_PAINT(&C::OnPaint)             void OnPaint()
//   ON_WM_QUERYDRAGICON(&C::OnQueryDragIcon)  HCURSOR OnQueryDragIcon()
//
// A class with a table of its own writes DECLARE_MESSAGE_MAP() in a protected
// (or public) section of its declaration and, in its source file:
//
//   const CMessageMapEntry CMyDialog::messageEntries[] = {
//       ON_BN_CLICKED(1000, &CMyDialog::OnBnClickedClean),
//   };
//   const CMessageMap CMyDialog::messageMap{&CDialog::messageMap, messageEntries};
//
// A class whose table has no rows defines only the map:
//
//   const CMessageMap CMyApp::messageMap{&CWinApp::messageMap};
#pragma once

#include <windows.h>

#include <cstddef>
#include <type_traits>

class CCmdTarget;

struct CMessageMapEntry {
    UINT message;  // the window message; WM_COMMAND and WM_NOTIFY rows also match code and id
    UINT code;     // notification code of WM_COMMAND or WM_NOTIFY, else 0
    UINT id;       // control id of WM_COMMAND or WM_NOTIFY, else 0
    LRESULT (*handler)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);
};

struct CMessageMap {
    const CMessageMap* base;  // the base class's table; nullptr ends the chain
    const CMessageMapEntry* entries;
    size_t count;

    constexpr explicit CMessageMap(const CMessageMap* pBase) : base(pBase), entries(nullptr), count(0) {}
    template <size_t N>
    constexpr CMessageMap(const CMessageMap* pBase, const CMessageMapEntry (&rows)[N])
        : base(pBase), entries(rows), count(N)
    {
    }

    // The first row along the chain that matches, or nullptr.
    const CMessageMapEntry* Find(UINT message, UINT code, UINT id) const;
};

#define DECLARE_MESSAGE_MAP()                                                \
    static const CMessageMapEntry messageEntries[];                          \
    static const CMessageMap messageMap;                                     \
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

namespace classlib::detail {

template <class F>
struct MemberFunction;

template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
};

template <auto F>
using HandlerClass = typename MemberFunction<decltype(F)>::Class;

template <auto F, class Signature>
constexpr bool HasSignature = std::is_same_v<typename MemberFunction<decltype(F)>::Signature, Signature>;

template <auto F>
LRESULT CallPlain(CCmdTarget& target, WPARAM, LPARAM)
{
    (static_cast<HandlerClass<F>&>(target).*F)();
    return 0;
}

template <auto F>
LRESULT CallNotify(CCmdTarget& target, WPARAM, LPARAM lParam)
{
    LRESULT result = 0;
    (static_cast<HandlerClass<F>&>(target).*F)(reinterpret_cast<NMHDR*>(lParam), &result);
    return result;
}

template <auto F>
LRESULT CallSysCommand(CCmdTarget& target, WPARAM wParam, LPARAM lParam)
{
    (static_cast<HandlerClass<F>&>(target).*F)(static_cast<UINT>(wParam), lParam);
    return 0;
}

template <auto F>
LRESULT CallQueryDragIcon(CCmdTarget& target, WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>((static_cast<HandlerClass<F>&>(target).*F)());
}

template <auto F>
constexpr CMessageMapEntry CommandRow(UINT code, UINT id)
{
    static_assert(HasSignature<F, void()>, "a command handler is void OnX()");
    return {WM_COMMAND, code, id, &CallPlain<F>};
}

template <auto F>
constexpr CMessageMapEntry NotifyRow(UINT code, UINT id)
{
    static_assert(HasSignature<F, void(NMHDR*, LRESULT*)>,
                  "a notification handler is void OnX(NMHDR*, LRESULT*)");
    return {WM_NOTIFY, code, id, &CallNotify<F>};
}

template <auto F>
constexpr CMessageMapEntry SysCommandRow()
{
    static_assert(HasSignature<F, void(UINT, LPARAM)>,
                  "the system-command handler is void OnSysCommand(UINT, LPARAM)");
    return {WM_SYSCOMMAND, 0, 0, &CallSysCommand<F>};
}

template <auto F>
constexpr CMessageMapEntry PaintRow()
{
    static_assert(HasSignature<F, void()>, "the paint handler is void OnPaint()");
    return {WM_PAINT, 0, 0, &CallPlain<F>};
}

template <auto F>
constexpr CMessageMapEntry QueryDragIconRow()
{
    static_assert(HasSignature<F, HCURSOR()>, "the drag-icon handler is HCURSOR OnQueryDragIcon()");
    return {WM_QUERYDRAGICON, 0, 0, &CallQueryDragIcon<F>};
}

}  // namespace classlib::detail

#define ON_COMMAND(id, handler) ::classlib::detail::CommandRow<handler>(0, (id))
#define ON_BN_CLICKED(id, handler) ::classlib::detail::CommandRow<handler>(BN_CLICKED, (id))
#define ON_NOTIFY(code, id, handler) ::classlib::detail::NotifyRow<handler>((code), (id))
#define ON_WM_SYSCOMMAND(handler) ::classlib::detail::SysCommandRow<handler>()
#define ON_WM_PAINT(handler) ::classlib::detail::PaintRow<handler>()
#define ON_WM_QUERYDRAGICON(handler) ::classlib::detail::QueryDragIconRow<handler>()
