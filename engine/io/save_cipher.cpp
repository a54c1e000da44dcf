/*
 * Seals and opens save data with AES-256-GCM through OpenSSL's EVP calls. Encrypt picks a salt for
 * the password, gets the key from KeyFor and fills one output buffer in place; Decrypt reads the
 * salt back from the header and asks KeyFor for the same key. Both share one cache behind a mutex,
 * so the slow derivation runs only for a (password, salt) pair that is not held. A salt met in
 * Decrypt can later be used by Encrypt, because KeyFor records the first salt it derives a key
 * with for each password.
 */
#include "engine/io/save_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "GSV1";
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kIvSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kKeySize = 32;
// 4 + 16 + 12 = 32 bytes come before the ciphertext; with the tag, a sealed file is 48 bytes
// longer than its plaintext.
constexpr std::size_t kHeaderSize = kMagic.size() + kSaltSize + kIvSize;
// The count is not stored in the file, so changing it makes existing saves fail to decrypt.
constexpr int kIterations = 100000;
// Downloaded or damaged files can carry any salt; the cache must not grow with them.
constexpr std::size_t kMaxCachedKeys = 8;

using Salt = std::array<unsigned char, kSaltSize>;
using Key = std::array<unsigned char, kKeySize>;

struct CachedKey {
    std::string password;
    Salt salt;
    Key key;
};

// Deriving a key costs tens of milliseconds, so keys are kept per (password, salt) and new files
// reuse the salt already in use for their password.
struct KeyCache {
    // Guards both vectors below.
    std::mutex mutex;
    std::vector<CachedKey> keys;                           // most recently used last
    // Kept apart from `keys`, so a password keeps its write salt even after its key has been
    // evicted.
    std::vector<std::pair<std::string, Salt>> writeSalts;  // salt for new files, per password
};

KeyCache& Cache() {
    static KeyCache cache;
    return cache;
}

// The lock is held through the derivation, so a second thread that wants the same pair waits and
// then finds it cached instead of deriving it again.
std::optional<Key> KeyFor(std::string_view password, const Salt& salt) {
    KeyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto found = std::find_if(cache.keys.begin(), cache.keys.end(), [&](const CachedKey& k) {
        return k.salt == salt && k.password == password;
    });
    if (found != cache.keys.end()) {
        // Moves the hit to the back: with [A, B, C] and a hit on A the order becomes [B, C, A].
        // The front is therefore the least recently used key, which is the one evicted below.
        std::rotate(found, found + 1, cache.keys.end());
        return cache.keys.back().key;
    }
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), kIterations, EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        Log::Error("SaveCipher: key derivation failed");
        return std::nullopt;
    }
    if (cache.keys.size() >= kMaxCachedKeys) cache.keys.erase(cache.keys.begin());
    cache.keys.push_back(CachedKey{std::string(password), salt, key});
    // The first salt wins; later files with other salts do not change what new files use.
    bool haveWriteSalt = std::any_of(cache.writeSalts.begin(), cache.writeSalts.end(),
                                     [&](const auto& entry) { return entry.first == password; });
    if (!haveWriteSalt) cache.writeSalts.emplace_back(std::string(password), salt);
    return key;
}

// Two threads may both draw a salt for a new password. Each file carries its own salt, so both
// results still decrypt.
std::optional<Salt> WriteSaltFor(std::string_view password) {
    {
        KeyCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        for (const auto& [pw, salt] : cache.writeSalts) {
            if (pw == password) return salt;
        }
    }
    Salt salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return std::nullopt;
    return salt;  // KeyFor records it as the password's write salt
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

unsigned char* Bytes(std::string& s, std::size_t offset = 0) {
    return reinterpret_cast<unsigned char*>(s.data()) + offset;
}
const unsigned char* Bytes(std::string_view s, std::size_t offset = 0) {
    return reinterpret_cast<const unsigned char*>(s.data()) + offset;
}

}  // namespace

std::optional<std::string> SaveCipher::Encrypt(std::string_view plaintext,
                                               std::string_view password) {
    // EVP lengths are int. Leaving room for the 48 extra bytes also keeps the sealed size within
    // the limit that Decrypt checks.
    if (plaintext.size() > static_cast<std::size_t>(INT_MAX) - kHeaderSize - kTagSize) {
        Log::Error("SaveCipher: save data too large to encrypt");
        return std::nullopt;
    }
    std::optional<Salt> salt = WriteSaltFor(password);
    std::optional<Key> key = salt ? KeyFor(password, *salt) : std::nullopt;
    if (!key) {
        Log::Error("SaveCipher: no key for encryption");
        return std::nullopt;
    }
    std::string out(kHeaderSize + plaintext.size() + kTagSize, '\0');
    std::memcpy(out.data(), kMagic.data(), kMagic.size());
    std::memcpy(Bytes(out, kMagic.size()), salt->data(), kSaltSize);
    unsigned char* iv = Bytes(out, kMagic.size() + kSaltSize);
    // The IV is drawn straight into its place in the header. Files of one password share a salt
    // and so a key, and GCM loses its protection if an IV repeats under one key.
    if (RAND_bytes(iv, static_cast<int>(kIvSize)) != 1) {
        Log::Error("SaveCipher: no random bytes for the IV");
        return std::nullopt;
    }
    // The order in the chain below matters: key and IV first, then the magic as associated data
    // (null output), then the plaintext, and the tag only after the final call. The second update
    // overwrites `length`, so it then counts ciphertext bytes only.
    Context ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The magic is authenticated too, so a file cannot be relabelled as another format.
    bool ok = ctx &&
              EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), iv) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &length, Bytes(kMagic),
                                static_cast<int>(kMagic.size())) == 1 &&
              EVP_EncryptUpdate(ctx.get(), Bytes(out, kHeaderSize), &length, Bytes(plaintext),
                                static_cast<int>(plaintext.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.get(), Bytes(out, kHeaderSize + length), &finalLength) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                  Bytes(out, kHeaderSize + plaintext.size())) == 1;
    if (!ok) {
        Log::Error("SaveCipher: encryption failed");
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> SaveCipher::Decrypt(std::string_view sealed, std::string_view password) {
    // The size test comes first because the fixed offsets below rely on it. Exactly 48 bytes is
    // valid and means an empty plaintext.
    if (sealed.size() < kHeaderSize + kTagSize || sealed.substr(0, kMagic.size()) != kMagic ||
        sealed.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    Salt salt{};
    std::memcpy(salt.data(), Bytes(sealed, kMagic.size()), kSaltSize);
    std::optional<Key> key = KeyFor(password, salt);
    if (!key) return std::nullopt;

    const unsigned char* iv = Bytes(sealed, kMagic.size() + kSaltSize);
    // For a 148-byte file this gives 148 - 32 - 16 = 100 bytes of ciphertext, with the tag
    // starting at offset 132.
    const std::size_t cipherSize = sealed.size() - kHeaderSize - kTagSize;
    // GCM_SET_TAG takes a non-const pointer; copy the tag rather than cast away const.
    std::array<unsigned char, kTagSize> tag{};
    std::memcpy(tag.data(), Bytes(sealed, kHeaderSize + cipherSize), kTagSize);

    std::string plain(cipherSize, '\0');
    Context ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The final call is what compares the tag, so the tag has to be set before it. Until it
    // succeeds the bytes in `plain` are unverified, which is why they are returned only after the
    // whole chain has passed.
    bool ok = ctx &&
              EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), iv) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &length, Bytes(kMagic),
                                static_cast<int>(kMagic.size())) == 1 &&
              EVP_DecryptUpdate(ctx.get(), Bytes(plain), &length, Bytes(sealed, kHeaderSize),
                                static_cast<int>(cipherSize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                                  tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), Bytes(plain, length), &finalLength) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

}  // namespace engine
