/*
 * Turns log and assertion calls into finished text and passes it on to a sink. The public
 * templates run in the caller's types: a lone message goes through Harbix::ToText, a format with
 * its arguments through Harbix::FormatString. The resulting string then reaches one of three
 * private functions, Write, WriteTagged or Fail, which need no templates and so can live in the
 * source file. Everything is static and no state is kept, so calls need no set-up and no order.
 */
#pragma once
// Logging and assertion helpers over engine::Log. Messages may be any streamable value; the
// format forms take positional placeholders ({0}, {1}, ...). Tagged forms write "tag message".
// A context names the object a line is about; engine log lines are plain text, so it is not
// written.
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/base/assertion_error.h"
#include "game/base/format_string.h"

class Common {
  public:
    // A lone argument is converted as it is and never goes through FormatString, so this form
    // looks up no placeholders.
    template <typename M>
    static void Log(const M& message) {
        Write(engine::LogLevel::Info, Harbix::ToText(message));
    }
    // The required arg0 separates this overload from the lone-message one: Log("{0} of {1}", 3, 5)
    // lands here and writes "3 of 5".
    template <typename A0, typename... Args>
    static void Log(std::string_view format, const A0& arg0, const Args&... args) {
        Write(engine::LogLevel::Info, Harbix::FormatString(format, arg0, args...));
    }
    template <typename M>
    static void LogTag(std::string_view logTag, const M& message) {
        WriteTagged(engine::LogLevel::Info, logTag, Harbix::ToText(message));
    }
    // With two arguments a call means tag and message; only a third makes the second one a format.
    template <typename A0, typename... Args>
    static void LogTag(std::string_view logTag, std::string_view format, const A0& arg0,
                       const Args&... args) {
        WriteTagged(engine::LogLevel::Info, logTag, Harbix::FormatString(format, arg0, args...));
    }

    template <typename M>
    static void LogWarning(const M& message) {
        Write(engine::LogLevel::Warning, Harbix::ToText(message));
    }
    template <typename M>
    static void LogWarning(const M& message, const engine::Object* /*context*/) {
        Write(engine::LogLevel::Warning, Harbix::ToText(message));
    }
    // Here the context comes first, while in the message form above it comes last. That position
    // is what tells the two overloads apart.
    template <typename... Args>
    static void LogWarning(const engine::Object* /*context*/, std::string_view format,
                           const Args&... args) {
        Write(engine::LogLevel::Warning, Harbix::FormatString(format, args...));
    }
    // Always treats its text as a format, even when no arguments follow, unlike LogWarning with a
    // lone message.
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Write(engine::LogLevel::Warning, Harbix::FormatString(format, args...));
    }
    // These log only when the condition does not hold.
    template <typename M>
    static void Warning(bool condition, const M& message) {
        if (!condition) LogWarning(message);
    }
    template <typename M>
    static void Warning(bool condition, const M& message, const engine::Object* context) {
        if (!condition) LogWarning(message, context);
    }
    // Text is built only when the condition fails, but the caller has already evaluated the
    // arguments, so they should be cheap and free of side effects.
    template <typename... Args>
    static void Warning(bool condition, const engine::Object* context, std::string_view format,
                        const Args&... args) {
        if (!condition) LogWarning(context, format, args...);
    }

    template <typename M>
    static void LogError(const M& message) {
        Write(engine::LogLevel::Error, Harbix::ToText(message));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Write(engine::LogLevel::Error, Harbix::FormatString(format, args...));
    }
    // A missing (null) message writes the tag and a space.
    template <typename M>
    static void LogErrorTag(std::string_view logTag, const M& message) {
        WriteTagged(engine::LogLevel::Error, logTag, Harbix::ToText(message));
    }
    // As with LogTag, at least one format argument is needed to select this form; otherwise the
    // second argument is the message.
    template <typename A0, typename... Args>
    static void LogErrorTag(std::string_view logTag, std::string_view format, const A0& arg0,
                            const Args&... args) {
        WriteTagged(engine::LogLevel::Error, logTag, Harbix::FormatString(format, arg0, args...));
    }

    // Throw AssertionError when the condition does not hold.
    static void Assert(bool condition);
    // The message is converted to text only on failure, so a passing check costs no string
    // building here.
    template <typename M>
    static void Assert(bool condition, const M& message) {
        if (!condition) Fail(Harbix::ToText(message));
    }
    template <typename A0, typename... Args>
    static void Assert(bool condition, std::string_view format, const A0& arg0,
                       const Args&... args) {
        if (!condition) Fail(Harbix::FormatString(format, arg0, args...));
    }

  private:
    static void Write(engine::LogLevel level, std::string_view text);
    static void WriteTagged(engine::LogLevel level, std::string_view logTag, std::string_view text);
    // Control never comes back from here, so code after a failed Assert does not run unless a
    // caller further up catches the exception.
    [[noreturn]] static void Fail(std::string message);
};
