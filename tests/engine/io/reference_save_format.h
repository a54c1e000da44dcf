#pragma once
// The save files' format written out by hand with OpenSSL, as the game has always stored it:
// "GSV1" | salt(16) | iv(12) | AES-256-GCM ciphertext | tag(16), the magic authenticated, the key
// PBKDF2-HMAC-SHA256 of the password and salt with 100,000 iterations. Files written by the game
// must open with it, and files it seals must open in the game.
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::testing {

namespace reference_detail {

constexpr std::string_view kMagic = "GSV1";
constexpr int kIterations = 100000;
using Key = std::array<unsigned char, 32>;

inline Key DeriveKey(std::string_view password, std::string_view salt) {
    Key key{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), kIterations, EVP_sha256(),
                      static_cast<int>(key.size()), key.data());
    return key;
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

inline unsigned char* U(std::string& s, std::size_t at = 0) {
    return reinterpret_cast<unsigned char*>(s.data()) + at;
}
inline const unsigned char* U(std::string_view s, std::size_t at = 0) {
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

}  // namespace reference_detail

// `salt` is 16 bytes and `iv` 12.
inline std::string ReferenceSeal(std::string_view plain, std::string_view password,
                                 std::string_view salt, std::string_view iv) {
    using namespace reference_detail;
    const Key key = DeriveKey(password, salt);
    std::string out = std::string(kMagic) + std::string(salt) + std::string(iv);
    const std::size_t header = out.size();
    out.resize(header + plain.size() + 16);
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), U(iv));
    EVP_EncryptUpdate(ctx.get(), nullptr, &n, U(kMagic), static_cast<int>(kMagic.size()));
    EVP_EncryptUpdate(ctx.get(), U(out, header), &n, U(plain), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx.get(), U(out, header + static_cast<std::size_t>(n)), &n);
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, U(out, header + plain.size()));
    return out;
}

// nullopt unless the bytes are in the format and authenticate with the password.
inline std::optional<std::string> ReferenceOpen(std::string_view sealed,
                                                std::string_view password) {
    using namespace reference_detail;
    constexpr std::size_t kHeader = 4 + 16 + 12;
    if (sealed.size() < kHeader + 16 || sealed.substr(0, 4) != kMagic) return std::nullopt;
    const Key key = DeriveKey(password, sealed.substr(4, 16));
    const std::size_t size = sealed.size() - kHeader - 16;
    std::string tag(sealed.substr(kHeader + size));
    std::string plain(size, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    const bool ok =
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), U(sealed, 20)) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, U(kMagic), static_cast<int>(kMagic.size())) ==
            1 &&
        EVP_DecryptUpdate(ctx.get(), U(plain), &n, U(sealed, kHeader), static_cast<int>(size)) ==
            1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, U(tag)) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), U(plain, static_cast<std::size_t>(n)), &n) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

}  // namespace engine::testing
