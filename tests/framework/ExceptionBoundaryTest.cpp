/*
 * Checks that exceptions thrown from window procedures, dialog procedures and COM methods stop at
 * the framework boundary. Each test makes a handler throw and asserts that the call returns a
 * neutral or failing result. MessageBoxRecorder must capture one box per exception, with the text
 * for that kind of exception. A later ordinary message must still get its answer. Throwing puts
 * the three private messages in front of any window class's own handling, so one template serves
 * both windows and dialogs.
 */
#include <gtest/gtest.h>

#include "framework/Dialog.h"
#include "framework/ExceptionBoundary.h"
#include "framework/OleDataSource.h"
#include "framework/OleDropTarget.h"
#include "framework/RefPtr.h"
#include "framework/Window.h"
#include "support/DialogTemplate.h"
#include "support/MessageBoxRecorder.h"

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// No exception leaves a window procedure, a dialog procedure or a COM method: the operation
// that threw ends with a message, the process and the window go on.
namespace {

// Numbers in the WM_APP range, so no system or control message is taken for a throw request.
constexpr UINT kThrowOutOfMemory = WM_APP + 1;
constexpr UINT kThrowOther = WM_APP + 2;
constexpr UINT kAnswer = WM_APP + 3;

// Checked before Base::OnWndMsg, so the throw or answer happens whatever the base class would do
// with the message.
template <class Base>
class Throwing : public Base {
public:
    using Base::Base;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == kThrowOutOfMemory) throw std::bad_alloc();
        if (msg == kThrowOther) throw std::runtime_error("broken");
        if (msg == kAnswer) {
            result = 42;
            return true;
        }
        return Base::OnWndMsg(msg, wp, lp, result);
    }
};

// The order matches the order of the sends in each test: bad_alloc first, then the runtime_error,
// which must map to the generic text.
const std::vector<std::wstring> kBothMessages = {fw::kOutOfMemoryText, fw::kUnexpectedErrorText};

TEST(ExceptionBoundary, AWindowProcedureEndsTheOperationWithAMessage) {
    testing_support::MessageBoxRecorder boxes;
    fw::SetFailureCaption(L"Orvana Test");
    HWND wnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Throwing<fw::CWnd> window;
    ASSERT_TRUE(window.SubclassWindow(wnd));
    // Each throwing send must come back with 0 as the result, not unwind through SendMessageW.
    EXPECT_EQ(0, ::SendMessageW(wnd, kThrowOutOfMemory, 0, 0));
    EXPECT_EQ(0, ::SendMessageW(wnd, kThrowOther, 0, 0));
    EXPECT_EQ(42, ::SendMessageW(wnd, kAnswer, 0, 0)) << "the window goes on";
    EXPECT_EQ(kBothMessages, boxes.Texts());
    ASSERT_EQ(2u, boxes.Calls().size());
    // The caption set by SetFailureCaption above and an exclamation icon are part of what the
    // boundary is expected to show.
    EXPECT_EQ(L"Orvana Test", boxes.Calls()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), boxes.Calls()[0].style);
    ::DestroyWindow(wnd);
}

TEST(ExceptionBoundary, ADialogProcedureEndsTheOperationWithAMessage) {
    testing_support::MessageBoxRecorder boxes;
    testing_support::EmptyDialogTemplate dialogTemplate;
    Throwing<fw::CDialog> dialog(0);
    ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
    ::SendMessageW(dialog.m_hWnd, kThrowOutOfMemory, 0, 0);
    ::SendMessageW(dialog.m_hWnd, kThrowOther, 0, 0);
    ::SendMessageW(dialog.m_hWnd, kAnswer, 0, 0);
    // A dialog procedure's result for an ordinary message is read from DWLP_MSGRESULT, so the
    // proof of life is read there and not from SendMessageW.
    EXPECT_EQ(42, ::GetWindowLongPtrW(dialog.m_hWnd, DWLP_MSGRESULT)) << "the dialog goes on";
    EXPECT_EQ(kBothMessages, boxes.Texts());
    ::DestroyWindow(dialog.m_hWnd);
}

// Enter and over both accept a copy, so the drop reaches OnDrop and throws there rather than being
// refused earlier.
class ThrowingTarget : public fw::COleDropTarget {
public:
    fw::DropEffect OnDragEnter(HWND, IDataObject*, DWORD, POINT) override { return DROPEFFECT_COPY; }
    fw::DropEffect OnDragOver(HWND, IDataObject*, DWORD, POINT) override { return DROPEFFECT_COPY; }
    BOOL OnDrop(HWND, IDataObject*, fw::DropEffect, POINT) override { throw std::bad_alloc(); }
};

TEST(ExceptionBoundary, ACOMMethodAnswersWithAFailureAndAMessage) {
    // The inner scope releases the recorder and both reference holders before OleUninitialize.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    {
        testing_support::MessageBoxRecorder boxes;
        const fw::RefPtr<ThrowingTarget> target = fw::MakeRef<ThrowingTarget>();
        const fw::RefPtr<fw::COleDataSource> data = fw::MakeRef<fw::COleDataSource>();
        DWORD effect = DROPEFFECT_COPY;
        IDropTarget* sink = target->GetInterface();
        EXPECT_EQ(S_OK, sink->DragEnter(data->GetInterface(), 0, POINTL{0, 0}, &effect));
        // DragEnter may have written the effect, so it is reset before the drop.
        effect = DROPEFFECT_COPY;
        // A throw inside the COM method must turn into a failing HRESULT with DROPEFFECT_NONE
        // written back, not an exception crossing the interface.
        EXPECT_TRUE(FAILED(sink->Drop(data->GetInterface(), 0, POINTL{0, 0}, &effect)));
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
        EXPECT_EQ(std::vector<std::wstring>{fw::kOutOfMemoryText}, boxes.Texts());
    }
    ::OleUninitialize();
}

}  // namespace
