#pragma once
// Control identifiers of the batch renamer's dialogs, for its resource script, its code and
// its tests. The identifiers both programs share are in shared/res/ResourceIds.h.

// The main dialog.
#define IDC_FILE_LIST 1000
#define IDC_ADD 1001
#define IDC_REMOVE 1002
#define IDC_PATTERN 1003
#define IDC_START 1004
#define IDC_PROGRESS 1005
#define IDC_PREVIEW 1007
#define IDC_TOKEN_NAME 1012
#define IDC_TOKEN_COUNT 1013
#define IDC_TOKEN_RANDOM 1014
#define IDC_TOKEN_DATE 1015
#define IDC_TOKEN_TIME 1016

// "Add Files and Folders".
#define IDC_FILE_NAME 1008
#define IDC_ENTRIES 1009
#define IDC_DRIVES 1010
#define IDC_UP 1011
