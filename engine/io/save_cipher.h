#pragma once
// Authenticated encryption of save files: AES-256-GCM, key from PBKDF2-HMAC-SHA256 of the
// password and a per-file salt. Layout: "GSV1" | salt(16) | iv(12) | ciphertext | tag(16).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SaveCipher {
  public:
    // A fresh random IV every call. nullopt (with an error line) only if OpenSSL fails.
    static std::optional<std::string> Encrypt(std::string_view plaintext,
                                              std::string_view password);

    // nullopt when the bytes are not ours or fail authentication: wrong password, tampered,
    // truncated.
    static std::optional<std::string> Decrypt(std::string_view sealed, std::string_view password);

    // How many leading bytes of a sealed file PrepareKey looks at, and whether they are ours.
    static std::size_t HeaderSize();
    static bool IsSealedHeader(std::string_view header);
    // Starts deriving the key that `header` (the first bytes of a sealed file) needs, or when the
    // bytes are not ours the key new files of `password` get, on a worker thread, and returns at
    // once. An Encrypt or Decrypt needing that key before it is ready waits for the rest of that
    // derivation (never more than one derivation) instead of starting its own. Workers are joined
    // at exit; a key under way at a headless restart stays valid for the next launch.
    static void PrepareKey(std::string_view password, std::string_view header);

    // Tests: `hold` runs on each worker before it derives (null: none); callers now waiting for a
    // worker's key; derivations started in this process; dropping every kept key and salt (after
    // joining the workers) so that the next use derives as a new process would.
    static void SetWorkerHold(std::function<void()> hold);
    static int CallersWaitingForKeys();
    static std::uint64_t KeysDerived();
    static void ForgetKeys();
};

}  // namespace engine
