#pragma once
// The single-instance guard of the suite's programs.
#include "framework/Handles.h"

// Creates the program's named mutex with initial ownership and keeps it when this is the
// first instance: the mutex did not exist yet (ERROR_ALREADY_EXISTS) and could be opened
// (ERROR_ACCESS_DENIED counts as another instance). Empty otherwise; a handle opened to
// another instance's mutex is closed at once, and nothing is released through it.
fw::OwnedMutex ClaimFirstInstance(const wchar_t* mutexName);

// The running instance's window: a top-level window titled exactly `windowTitle` when there
// is one; else the main dialog (dialog class, caption exactly `caption`) of another process
// started from a file of the same name as this one. Null when neither is found.
HWND FindRunningInstance(const wchar_t* windowTitle, const wchar_t* caption);

// Brings the running instance's window to the front: made the foreground window, restored
// when minimised, and flashed once. Nothing when FindRunningInstance finds none.
void RaiseRunningInstance(const wchar_t* windowTitle, const wchar_t* caption);
