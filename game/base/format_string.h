#pragma once
// Positional formatting for log lines: "{0} of {1}" takes the arguments by index, "{{" and "}}"
// are literal braces, and "{0:0.00}" writes a number with that many decimals. A placeholder that
// names no argument or is malformed is copied as it stands, so a bad format never throws.
#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Harbix {

class FormatArg {
  public:
    template <typename T>
    explicit FormatArg(const T& value) : m_value(&value), m_write(&WriteValue<T>) {}

    void WriteTo(std::ostream& out) const { m_write(out, m_value); }

  private:
    template <typename T>
    static void WriteValue(std::ostream& out, const void* value) {
        const T& v = *static_cast<const T*>(value);
        // A missing message writes nothing (a null C string would also fail the stream).
        if constexpr (std::is_null_pointer_v<T>) {
            return;
        } else {
            if constexpr (std::is_pointer_v<T> &&
                          std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
                if (v == nullptr) return;
            }
            out << v;
        }
    }

    const void* m_value;
    void (*m_write)(std::ostream&, const void*);
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

// One value as text, the way a placeholder would write it.
template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return std::string(value);
    } else {
        const std::array<FormatArg, 1> list{FormatArg(value)};
        return FormatArgs("{0}", list);
    }
}

// A counter as players read it: below 10,000 in full ("0", "999", "9999"), then shortened with
// a suffix and at most one decimal, cut rather than rounded so a counter never shows more than
// there is ("12.3K", "999K", "1.2M", "3B"). Negatives keep their minus sign.
std::string FormatCount(long long value);

// A change of money with its sign ("+1200", "-1200", "-12.3K"); zero is "0".
std::string FormatSignedCount(long long value);

template <typename... Args>
std::string FormatString(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

}  // namespace Harbix
