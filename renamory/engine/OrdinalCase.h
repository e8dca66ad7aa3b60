#pragma once
// Comparing paths as the file system does: letter case ignored through the system's
// uppercase table, one UTF-16 unit at a time, with no linguistic rules (what
// CompareStringOrdinal does with bIgnoreCase TRUE). "x.TXT" and "x.txt" name one file;
// "straße" and "STRASSE" name two.
#include <cstdint>
#include <string_view>

namespace renamory {

// The unit as the system's uppercase table gives it.
wchar_t FoldCase(wchar_t unit);

// True when a and b are equal ignoring case in the ordinal way.
bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b);

// A hash that is equal for strings EqualIgnoringCase calls equal.
uint64_t HashIgnoringCase(std::wstring_view text);

}  // namespace renamory
