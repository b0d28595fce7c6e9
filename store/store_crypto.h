// The two primitives that seal the command-store file: PBKDF2-HMAC-SHA256 to
// derive the key and HMAC-SHA256 for the tag. Each platform takes them from a
// well-kept library: libgcrypt natively (store/store_crypto_gcrypt.cpp), the
// system's CNG on Windows (win/store/store_crypto_cng.cpp). Both give the same
// bytes, so a file written on one opens on the other.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zez::storecrypto {

inline constexpr size_t kSha256Size = 32;
using Sha256Digest = std::array<unsigned char, kSha256Size>;

// Fills all of `out` with PBKDF2-HMAC-SHA256 of the password and salt; false
// when the library refuses (nothing in `out` is then to be used).
bool DerivePbkdf2Sha256(std::string_view password, std::string_view salt, uint64_t iterations,
                        std::span<unsigned char> out);

// HMAC-SHA256 of `data` under `key`, or nothing when the library fails.
std::optional<Sha256Digest> HmacSha256(std::span<const unsigned char> key, std::string_view data);

// True when `tag` is exactly the HMAC-SHA256 of `data` under `key`. The tags
// are compared in constant time: how long it takes does not tell where they
// first differ.
bool VerifyHmacSha256(std::span<const unsigned char> key, std::string_view data,
                      std::string_view tag);

// Byte comparison whose time depends only on the sizes.
bool EqualInConstantTime(std::span<const unsigned char> a, std::string_view b);

}  // namespace zez::storecrypto
