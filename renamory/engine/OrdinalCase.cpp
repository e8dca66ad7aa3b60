#include "renamory/engine/OrdinalCase.h"

#include <windows.h>

#include <memory>

namespace renamory {

namespace {

// The whole table is read once from the system, so that folding agrees with the file system
// and with CompareStringOrdinal for every unit, not only for ASCII letters.
class UppercaseTable {
public:
    UppercaseTable() : m_units(new wchar_t[kUnits]) {
        using Upcase = wchar_t(WINAPI*)(wchar_t);
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        const auto upcase =
            ntdll ? reinterpret_cast<Upcase>(::GetProcAddress(ntdll, "RtlUpcaseUnicodeChar")) : nullptr;
        for (size_t unit = 0; unit < kUnits; ++unit) m_units[unit] = static_cast<wchar_t>(unit);
        if (upcase) {
            for (size_t unit = 0; unit < kUnits; ++unit) m_units[unit] = upcase(static_cast<wchar_t>(unit));
        } else {
            // The same table, as user32 gives it; unit 0 would end the buffer early.
            ::CharUpperBuffW(m_units.get() + 1, static_cast<DWORD>(kUnits - 1));
        }
    }
    wchar_t operator[](wchar_t unit) const { return m_units[static_cast<size_t>(unit)]; }

private:
    static constexpr size_t kUnits = 0x10000;
    std::unique_ptr<wchar_t[]> m_units;
};

const UppercaseTable& Table() {
    static const UppercaseTable table;
    return table;
}

}  // namespace

wchar_t FoldCaseBeyondAscii(wchar_t unit) { return Table()[unit]; }

}  // namespace renamory
