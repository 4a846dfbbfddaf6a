// The four keys that a catalogue block is made of, shared by the reader and
// the checker, so that both take the same pair for the same key.
#ifndef AMBERSHORE_CONFIG_BLOCK_KEYS_H_
#define AMBERSHORE_CONFIG_BLOCK_KEYS_H_

#include <string>

#include "foundation/game_folder.h"
#include "foundation/text_utils.h"

// In the order of a modification's fields; kBlockKeys counts them and
// stands for any other key.
enum BlockKey {
  kNameBlockKey,
  kTypeBlockKey,
  kConBlockKey,
  kGroupBlockKey,
  kBlockKeys
};

inline const TextRange kBlockKeyNames[kBlockKeys] = {
    {kNameKey, kNameKey + sizeof kNameKey - 1},
    {kTypeKey, kTypeKey + sizeof kTypeKey - 1},
    {kConKey, kConKey + sizeof kConKey - 1},
    {kGroupKey, kGroupKey + sizeof kGroupKey - 1}};

// Which of the four keys |key| is. Inline and unrolled, so that the reader
// compares with keys of known length and letters.
inline int blockKeyOf(TextRange key) {
#pragma GCC unroll 4
  for (int which = 0; which < kBlockKeys; ++which)
    if (sameKey(key, kBlockKeyNames[which])) return which;
  return kBlockKeys;
}

inline int blockKeyOf(const std::string& key) {
  return blockKeyOf(TextRange{key.data(), key.data() + key.size()});
}

#endif  // AMBERSHORE_CONFIG_BLOCK_KEYS_H_
