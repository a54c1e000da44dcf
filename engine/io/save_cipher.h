#pragma once
// Authenticated encryption of save files: AES-256-GCM, key from PBKDF2-HMAC-SHA256 of the
// password and a per-file salt. Layout: "GSV1" | salt(16) | iv(12) | ciphertext | tag(16).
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
};

}  // namespace engine
