#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gpa::cli {

// Which group has a key: a flat table of slots, each a key's hash and the
// number of its group, the keys themselves kept by the groups. A look-up
// reads one run of slots and, for a matching hash, one key; adding a group
// allocates nothing but, now and then, a table twice as large.
class GroupIndex {
 public:
  static constexpr std::size_t kNone = SIZE_MAX;

  static std::uint64_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  // The group whose key is `key` (of hash `hash`), asking `keyOf` for a
  // group's key; kNone when there is none.
  template <class KeyOf>
  std::size_t Find(std::string_view key, std::uint64_t hash, const KeyOf& keyOf) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.group == kEmpty) return kNone;
      if (slot.hash == hash && keyOf(slot.group) == key) return slot.group;
    }
  }
  // Adds a group whose key is not in the index yet.
  void Add(std::uint64_t hash, std::size_t group);
  // Room for `groups` groups in all without growing.
  void Reserve(std::size_t groups);
  // Empties the index and frees its table.
  void Clear();
  bool Empty() const { return count_ == 0; }

 private:
  static constexpr std::size_t kEmpty = SIZE_MAX;
  struct Slot {
    std::uint64_t hash;
    std::size_t group;
  };
  void Place(const Slot& slot);

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::size_t count_ = 0;
};

}  // namespace gpa::cli
