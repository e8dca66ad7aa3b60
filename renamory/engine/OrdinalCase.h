#pragma once
// Comparing paths as the file system does: letter case ignored through the system's
// uppercase table, one UTF-16 unit at a time, with no linguistic rules (what
// CompareStringOrdinal does with bIgnoreCase TRUE). "x.TXT" and "x.txt" name one file;
// "straße" and "STRASSE" name two.
#include <cstdint>
#include <string_view>

namespace renamory {

// The unit as the system's uppercase table gives it, for units beyond ASCII.
wchar_t FoldCaseBeyondAscii(wchar_t unit);

// The unit as the system's uppercase table gives it. Paths are mostly ASCII, which needs
// no table.
inline wchar_t FoldCase(wchar_t unit) {
    if (unit >= 0x80) return FoldCaseBeyondAscii(unit);
    return (unit >= L'a' && unit <= L'z') ? static_cast<wchar_t>(unit - (L'a' - L'A')) : unit;
}

// True when a and b are equal ignoring case in the ordinal way.
inline bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

// A hash that is equal for strings EqualIgnoringCase calls equal (FNV-1a over the folded
// units).
inline uint64_t HashIgnoringCase(std::wstring_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (wchar_t unit : text) {
        hash ^= static_cast<uint16_t>(FoldCase(unit));
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace renamory
