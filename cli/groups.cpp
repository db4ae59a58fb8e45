#include "groups.h"

#include <climits>

namespace gpa::cli {

std::size_t Groups::Make(std::string_view key, std::size_t file) {
  groups_.push_back(Group{std::string(key), {}, false, SheetRun(separator_), file, {0, 0}, {}});
  return groups_.size() - 1;
}

std::size_t Groups::Find(std::string_view key, std::size_t file) {
  if (last_ < groups_.size() && groups_[last_].key == key) return last_;
  const auto found = index_.find(key);
  if (found != index_.end()) return last_ = found->second;
  last_ = Make(key, file);
  index_.emplace(std::string(key), last_);
  return last_;
}

bool Groups::Add(std::size_t index, std::string_view grade, std::string_view credit,
                 std::string_view name, RowPlace place) {
  Group& group = groups_[index];
  if (group.run.Rows() >= INT_MAX) return false;
  if (!name.empty() && name != group.name) {
    group.namesDiffer = group.namesDiffer || !group.name.empty();
    if (group.name.empty()) group.name = name;
  }
  if (group.run.Add(grade, credit)) {
    const int slot = group.markedRows[0] == 0 ? 0 : 1;
    group.markedRows[slot] = group.run.Rows();
    group.markedPlaces[slot] = place;
  }
  return true;
}

std::vector<GroupResult> Groups::TakeResults() {
  index_ = {};
  last_ = SIZE_MAX;
  std::vector<GroupResult> results;
  results.reserve(groups_.size());
  for (Group& group : groups_) {
    GroupResult result{std::move(group.key),
                       group.namesDiffer ? std::string() : std::move(group.name), group.run.Rows(),
                       group.run.Outcome(), RowPlace{group.firstFile, 0}};
    for (int slot = 0; slot < 2; ++slot) {
      if (result.outcome.row != 0 && group.markedRows[slot] == result.outcome.row) {
        result.place = group.markedPlaces[slot];
      }
    }
    results.push_back(std::move(result));
  }
  groups_ = {};
  return results;
}

}  // namespace gpa::cli
