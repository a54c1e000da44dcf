#include "engine/io/save_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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
    enum class State { Deriving, Ready, Failed };
    std::string password;
    Salt salt;
    Key key{};
    State state = State::Deriving;
};
using CachedKeyPtr = std::shared_ptr<CachedKey>;

// Deriving a key costs tens of milliseconds, so keys are kept per (password, salt) and new files
// reuse the salt already in use for their password. A key still being derived is kept too: who
// needs it waits for that derivation instead of starting a second one.
struct KeyCache {
    std::mutex mutex;
    std::condition_variable settled;                       // a derivation ended
    std::vector<CachedKeyPtr> keys;                        // most recently used last
    std::vector<std::pair<std::string, Salt>> writeSalts;  // salt for new files, per password
    std::function<void()> workerHold;                      // tests: run before a worker derives
    int waiting = 0;                                       // callers waiting for a derivation
    std::uint64_t derived = 0;                             // derivations started
};

// The threads of PrepareKey. Joined, never detached: a worker uses the cache and OpenSSL, so it
// must be done before either goes away at exit.
class KeyWorkers {
  public:
    ~KeyWorkers() { JoinAll(); }

    void Start(std::function<void()> job) {
        std::lock_guard lock(m_mutex);
        // Finished workers are joined here (at once), so the list stays as short as the
        // derivations under way.
        std::erase_if(m_workers, [](Worker& w) {
            if (!w.done->load(std::memory_order_acquire)) return false;
            w.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_workers.push_back(Worker{std::thread([job = std::move(job), done] {
                                       job();
                                       done->store(true, std::memory_order_release);
                                   }),
                                   done});
    }

    void JoinAll() {
        std::vector<Worker> workers;
        {
            std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        for (Worker& w : workers) w.thread.join();
    }

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_mutex;
    std::vector<Worker> m_workers;
};

struct CipherState {
    // OpenSSL registers its clean-up at exit when it is first used. Done here, before this
    // object is complete, so that at exit the workers are joined before OpenSSL is cleaned up.
    bool openSslReady = OPENSSL_init_crypto(0, nullptr) == 1;
    KeyCache cache;
    KeyWorkers workers;  // declared last: joined before the cache goes
};

CipherState& State() {
    static CipherState state;
    return state;
}

KeyCache& Cache() {
    return State().cache;
}

bool Derive(std::string_view password, const Salt& salt, Key& key) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), kIterations, EVP_sha256(),
                             static_cast<int>(key.size()), key.data()) == 1;
}

// Under the cache's lock.
CachedKeyPtr Find(KeyCache& cache, std::string_view password, const Salt& salt) {
    auto found = std::find_if(cache.keys.begin(), cache.keys.end(), [&](const CachedKeyPtr& k) {
        return k->salt == salt && k->password == password;
    });
    if (found == cache.keys.end()) return nullptr;
    std::rotate(found, found + 1, cache.keys.end());
    return cache.keys.back();
}

// Under the cache's lock: a new entry for a derivation about to start. Whoever waits for an
// evicted entry still holds it.
CachedKeyPtr Insert(KeyCache& cache, std::string_view password, const Salt& salt) {
    if (cache.keys.size() >= kMaxCachedKeys) cache.keys.erase(cache.keys.begin());
    cache.keys.push_back(std::make_shared<CachedKey>(CachedKey{std::string(password), salt}));
    ++cache.derived;
    return cache.keys.back();
}

void RecordWriteSalt(KeyCache& cache, std::string_view password, const Salt& salt) {
    bool haveWriteSalt = std::any_of(cache.writeSalts.begin(), cache.writeSalts.end(),
                                     [&](const auto& entry) { return entry.first == password; });
    if (!haveWriteSalt) cache.writeSalts.emplace_back(std::string(password), salt);
}

// Derives outside the lock, so that other keys stay usable meanwhile.
void Settle(KeyCache& cache, std::unique_lock<std::mutex>& lock, const CachedKeyPtr& entry) {
    lock.unlock();
    Key key{};
    const bool ok = Derive(entry->password, entry->salt, key);
    lock.lock();
    if (ok) {
        entry->key = key;
        entry->state = CachedKey::State::Ready;
        RecordWriteSalt(cache, entry->password, entry->salt);
    } else {
        entry->state = CachedKey::State::Failed;
        std::erase(cache.keys, entry);
    }
    cache.settled.notify_all();
}

std::optional<Key> KeyFor(std::string_view password, const Salt& salt) {
    KeyCache& cache = Cache();
    std::unique_lock lock(cache.mutex);
    CachedKeyPtr entry = Find(cache, password, salt);
    if (entry && entry->state == CachedKey::State::Deriving) {
        // Prepared on a worker and not ready yet: wait for the rest of that one derivation.
        ++cache.waiting;
        cache.settled.wait(lock, [&] { return entry->state != CachedKey::State::Deriving; });
        --cache.waiting;
    }
    if (entry && entry->state == CachedKey::State::Ready) return entry->key;
    // None yet, or the worker's failed: derive here, as the caller needs it now.
    entry = Insert(cache, password, salt);
    Settle(cache, lock, entry);
    if (entry->state != CachedKey::State::Ready) {
        Log::Error("SaveCipher: key derivation failed");
        return std::nullopt;
    }
    return entry->key;
}

// Under the cache's lock. A new salt is recorded at once, so that a save made while its key is
// being derived uses it (and waits for that key) rather than picking another.
std::optional<Salt> WriteSaltLocked(KeyCache& cache, std::string_view password) {
    for (const auto& [pw, salt] : cache.writeSalts) {
        if (pw == password) return salt;
    }
    return std::nullopt;
}

std::optional<Salt> WriteSaltFor(std::string_view password) {
    {
        KeyCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        if (std::optional<Salt> salt = WriteSaltLocked(cache, password)) return salt;
    }
    Salt salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return std::nullopt;
    return salt;  // KeyFor records it as the password's write salt
}

std::optional<Salt> SaltOf(std::string_view sealed) {
    if (sealed.size() < kMagic.size() + kSaltSize || sealed.substr(0, kMagic.size()) != kMagic) {
        return std::nullopt;
    }
    Salt salt{};
    std::memcpy(salt.data(), sealed.data() + kMagic.size(), kSaltSize);
    return salt;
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
    if (sealed.size() < kHeaderSize + kTagSize || sealed.substr(0, kMagic.size()) != kMagic ||
        sealed.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    std::optional<Key> key = KeyFor(password, *SaltOf(sealed));
    if (!key) return std::nullopt;

    const unsigned char* iv = Bytes(sealed, kMagic.size() + kSaltSize);
    const std::size_t cipherSize = sealed.size() - kHeaderSize - kTagSize;
    // GCM_SET_TAG takes a non-const pointer; copy the tag rather than cast away const.
    std::array<unsigned char, kTagSize> tag{};
    std::memcpy(tag.data(), Bytes(sealed, kHeaderSize + cipherSize), kTagSize);

    std::string plain(cipherSize, '\0');
    Context ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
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

std::size_t SaveCipher::HeaderSize() {
    return kMagic.size() + kSaltSize;
}

bool SaveCipher::IsSealedHeader(std::string_view header) {
    return SaltOf(header).has_value();
}

void SaveCipher::PrepareKey(std::string_view password, std::string_view header) {
    CipherState& state = State();
    KeyCache& cache = state.cache;
    std::unique_lock lock(cache.mutex);
    std::optional<Salt> salt = SaltOf(header);
    if (!salt) salt = WriteSaltLocked(cache, password);
    if (!salt) {
        Salt fresh{};
        if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1) return;
        salt = fresh;
    }
    RecordWriteSalt(cache, password, *salt);
    if (Find(cache, password, *salt)) return;  // ready, or being derived already
    CachedKeyPtr entry = Insert(cache, password, *salt);
    std::function<void()> hold = cache.workerHold;
    lock.unlock();
    state.workers.Start([entry, hold = std::move(hold)] {
        if (hold) hold();
        KeyCache& cache = Cache();
        std::unique_lock lock(cache.mutex);
        Settle(cache, lock, entry);
    });
}

void SaveCipher::SetWorkerHold(std::function<void()> hold) {
    KeyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.workerHold = std::move(hold);
}

int SaveCipher::CallersWaitingForKeys() {
    KeyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.waiting;
}

std::uint64_t SaveCipher::KeysDerived() {
    KeyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.derived;
}

void SaveCipher::ForgetKeys() {
    CipherState& state = State();
    state.workers.JoinAll();
    std::lock_guard lock(state.cache.mutex);
    state.cache.keys.clear();
    state.cache.writeSalts.clear();
}

}  // namespace engine
