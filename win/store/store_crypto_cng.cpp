// The store's sealing primitives from the system's CNG (bcrypt.dll), so that
// the Windows program carries no cryptography of its own.
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <climits>

#include "store/store_crypto.h"

namespace zez::storecrypto {
namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

// One SHA-256 provider opened for HMAC serves both the derivation (as its
// pseudo-random function) and the tags. Provider handles may be shared by
// threads; each hash object below belongs to one call.
class HmacProvider {
 public:
  HmacProvider() {
    if (!Succeeded(BCryptOpenAlgorithmProvider(&handle_, BCRYPT_SHA256_ALGORITHM, nullptr,
                                               BCRYPT_ALG_HANDLE_HMAC_FLAG)))
      handle_ = nullptr;
  }
  HmacProvider(const HmacProvider&) = delete;
  HmacProvider& operator=(const HmacProvider&) = delete;
  ~HmacProvider() {
    if (handle_) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

BCRYPT_ALG_HANDLE Provider() {
  static const HmacProvider provider;
  return provider.get();
}

class HashObject {
 public:
  // CNG allocates the object itself when given no buffer (Windows 7 on).
  HashObject(BCRYPT_ALG_HANDLE provider, std::span<const unsigned char> key) {
    if (!provider || key.size() > ULONG_MAX ||
        !Succeeded(BCryptCreateHash(provider, &handle_, nullptr, 0, const_cast<PUCHAR>(key.data()),
                                    static_cast<ULONG>(key.size()), 0)))
      handle_ = nullptr;
  }
  HashObject(const HashObject&) = delete;
  HashObject& operator=(const HashObject&) = delete;
  ~HashObject() {
    if (handle_) BCryptDestroyHash(handle_);
  }
  BCRYPT_HASH_HANDLE get() const { return handle_; }

 private:
  BCRYPT_HASH_HANDLE handle_ = nullptr;
};

PUCHAR Bytes(std::string_view text) {
  // CNG takes non-const pointers but only reads through them. An empty text
  // still gets a valid pointer.
  static unsigned char none = 0;
  return text.empty() ? &none : reinterpret_cast<PUCHAR>(const_cast<char*>(text.data()));
}

}  // namespace

bool DerivePbkdf2Sha256(std::string_view password, std::string_view salt, uint64_t iterations,
                        std::span<unsigned char> out) {
  const BCRYPT_ALG_HANDLE provider = Provider();
  if (!provider || iterations == 0 || out.empty() || password.size() > ULONG_MAX ||
      salt.size() > ULONG_MAX || out.size() > ULONG_MAX)
    return false;
  return Succeeded(BCryptDeriveKeyPBKDF2(
      provider, Bytes(password), static_cast<ULONG>(password.size()), Bytes(salt),
      static_cast<ULONG>(salt.size()), iterations, out.data(), static_cast<ULONG>(out.size()), 0));
}

std::optional<Sha256Digest> HmacSha256(std::span<const unsigned char> key, std::string_view data) {
  HashObject hash(Provider(), key);
  if (!hash.get()) return std::nullopt;
  while (!data.empty()) {
    const size_t chunk = data.size() > (1u << 30) ? (1u << 30) : data.size();
    if (!Succeeded(
            BCryptHashData(hash.get(), Bytes(data.substr(0, chunk)), static_cast<ULONG>(chunk), 0)))
      return std::nullopt;
    data.remove_prefix(chunk);
  }
  Sha256Digest digest{};
  if (!Succeeded(BCryptFinishHash(hash.get(), digest.data(), static_cast<ULONG>(digest.size()), 0)))
    return std::nullopt;
  return digest;
}

}  // namespace zez::storecrypto
