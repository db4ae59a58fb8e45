/*
 * Linear probing over a power-of-two table. Add makes room before it places a slot, so at least
 * half the slots stay empty and a probe, here or in Find, always ends.
 */
#include "cli/group_index.h"

#include <bit>

namespace gpa::cli {

void GroupIndex::Place(const Slot& slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = slot.hash & mask;
  while (slots_[at].group != kEmpty) at = (at + 1) & mask;
  slots_[at] = slot;
}

void GroupIndex::Reserve(std::size_t groups) {
  // 100 groups want 200 slots and get 256.
  const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, groups * 2));
  if (wanted <= slots_.size()) return;
  std::vector<Slot> old(wanted, Slot{0, kEmpty});
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.group != kEmpty) Place(slot);
  }
}

void GroupIndex::Add(std::uint64_t hash, std::size_t group) {
  if ((count_ + 1) * 2 > slots_.size()) Reserve(std::max<std::size_t>(count_ + 1, count_ * 2));
  Place({hash, group});
  ++count_;
}

void GroupIndex::Clear() {
  std::vector<Slot>().swap(slots_);
  count_ = 0;
}

}  // namespace gpa::cli
