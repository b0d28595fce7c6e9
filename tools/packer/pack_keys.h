// The folder identifier and scrambling key of a payload, derived from its
// records: equal runtime files share a working folder, different ones do not.
#pragma once

#include <cstdint>
#include <span>

namespace zez::loader {

struct PackKeys {
  uint32_t folderIdentifier = 0;
  uint32_t key = 0;  // never zero, so that the payload is always scrambled
};

// FNV-1a over the records for the folder, a second, differently seeded pass
// for the key.
inline PackKeys PackKeysFor(std::span<const uint8_t> records) {
  const auto fnv = [&](uint32_t hash) {
    for (uint8_t b : records) hash = (hash ^ b) * 16777619u;
    return hash;
  };
  PackKeys keys{.folderIdentifier = fnv(2166136261u), .key = fnv(0x9E3779B9u)};
  if (keys.key == 0) keys.key = 0x5A3C9F61u;
  return keys;
}

}  // namespace zez::loader
