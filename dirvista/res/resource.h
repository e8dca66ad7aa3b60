#pragma once
// Control identifiers of the folder size viewer's dialogs, for its resource script, its code
// and its tests. The identifiers both programs share are in shared/res/ResourceIds.h.

// The main dialog.
#define IDC_MAP_BOX 1007
#define IDC_LOCATION_BOX 1008
#define IDC_PROGRESS 1010
#define IDC_FOLDER_TREE 1046
#define IDC_PIE 1048
#define IDC_FOLDER_LIST 1049
