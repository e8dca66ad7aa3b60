#pragma once
// The single-instance guard of the suite's programs.
#include "framework/Win32.h"

// Creates the program's named mutex with initial ownership. True when this is the first
// instance: the handle is not null and the mutex did not exist yet (ERROR_ALREADY_EXISTS)
// and could be opened (ERROR_ACCESS_DENIED counts as another instance). The handle is
// stored in `mutex` in every case (null when creation failed).
bool ClaimFirstInstance(const wchar_t* mutexName, HANDLE& mutex);

// The running instance's window: a top-level window titled exactly `windowTitle` when there
// is one; else the main dialog (dialog class, caption exactly `caption`) of another process
// started from a file of the same name as this one. Null when neither is found.
HWND FindRunningInstance(const wchar_t* windowTitle, const wchar_t* caption);

// Brings the running instance's window to the front: made the foreground window, restored
// when minimised, and flashed once. Nothing when FindRunningInstance finds none.
void RaiseRunningInstance(const wchar_t* windowTitle, const wchar_t* caption);
