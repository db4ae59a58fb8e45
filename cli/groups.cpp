#include "cli/groups.h"

#include <malloc.h>

#include <climits>

#include "cli/blanks.h"

namespace gpa::cli {

// Returns a reference to joined_, which the next call overwrites. The values " 2024" and "A " give
// "2024/A".
const std::string& Groups::JoinedKey(const std::vector<std::string_view>& keys) {
  joined_.clear();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) joined_ += '/';
    joined_ += WithoutBlanks(keys[i]);
  }
  return joined_;
}

// Leaves index_ alone, so groups made directly stay separate even when their keys are equal.
std::size_t Groups::Make(std::string_view key, std::size_t file, std::string_view rankWithin) {
  groups_.push_back(Group{std::string(key),
                          {},
                          {},
                          std::string(WithoutBlanks(rankWithin)),
                          file,
                          false,
                          false,
                          CourseGroup(*rules_, details_)});
  return groups_.size() - 1;
}

std::size_t Groups::FindKey(std::string_view key, std::uint64_t hash) const {
  return index_.Find(key, hash,
                     [this](std::size_t group) -> std::string_view { return groups_[group].key; });
}

std::size_t Groups::Find(const std::vector<std::string_view>& keys, std::size_t file,
                         std::string_view rankWithin) {
  // One --by value is its own key: nothing to join or copy.
  const std::string_view key =
      keys.size() == 1 ? WithoutBlanks(keys.front()) : std::string_view(JoinedKey(keys));
  if (last_ < groups_.size() && groups_[last_].key == key) return last_;
  const std::uint64_t hash = GroupIndex::Hash(key);
  const std::size_t found = FindKey(key, hash);
  if (found != GroupIndex::kNone) return last_ = found;
  last_ = Make(key, file, rankWithin);
  index_.Add(hash, last_);
  groups_[last_].keyed = true;
  if (keys.size() > 1) {
    for (std::string_view value : keys) groups_[last_].keys.emplace_back(WithoutBlanks(value));
  }
  return last_;
}

bool Groups::Add(std::size_t index, const CourseRow& row, std::string_view name,
                 const RowPlace& place) {
  ++rows_;
  Group& group = groups_[index];
  name = WithoutBlanks(name);
  std::string& kept = group.name;
  if (!name.empty() && name != kept) {
    group.namesDiffer = group.namesDiffer || !kept.empty();
    if (kept.empty()) kept = name;
  }
  return group.courses.Add(row, place);
}

bool Groups::Append(Groups&& later, std::int64_t lineOffset) {
  if (rows_ > INT_MAX - later.rows_) {
    // A group may grow past its count: every group is checked before any changes.
    for (const Group& from : later.groups_) {
      const std::size_t found = FindKey(from.key, GroupIndex::Hash(from.key));
      if (found == GroupIndex::kNone) continue;
      if (groups_[found].courses.Rows() > INT_MAX - from.courses.Rows()) return false;
    }
  }
  rows_ += later.rows_;
  // The later groups are freed as they are taken, so that the two copies of
  // a group are never all held at once.
  later.index_.Clear();
  index_.Reserve(groups_.size() + later.groups_.size());
  while (!later.groups_.empty()) {
    Group& from = later.groups_.front();
    const std::uint64_t hash = GroupIndex::Hash(from.key);
    std::size_t into = FindKey(from.key, hash);
    if (into == GroupIndex::kNone) {
      // A group first seen in the later rows: made as Find makes it.
      into = groups_.size();
      index_.Add(hash, into);
      groups_.push_back(Group{std::move(from.key), std::move(from.keys), std::move(from.name),
                              std::move(from.rankWithin), from.firstFile, true, from.namesDiffer,
                              CourseGroup(*rules_, details_)});
    } else {
      // The first name of the group stays; any other name makes them differ.
      Group& group = groups_[into];
      if (!from.name.empty()) {
        group.namesDiffer = group.namesDiffer || from.namesDiffer ||
                            (!group.name.empty() && group.name != from.name);
        if (group.name.empty()) group.name = std::move(from.name);
      }
    }
    groups_[into].courses.Append(std::move(from.courses), lineOffset);
    later.groups_.pop_front();
  }
  later.rows_ = 0;
  ::malloc_trim(0);  // what the other thread's heap held
  return true;
}

void Groups::AddFiltered(const std::vector<std::string_view>& keys, const CourseRow& row,
                         const RowPlace& place) {
  if (!details_) return;
  const std::string& key = JoinedKey(keys);
  const std::size_t found = FindKey(key, GroupIndex::Hash(key));
  if (found != GroupIndex::kNone) {
    groups_[found].courses.AddFiltered(row, place);
    return;
  }
  auto [before, added] = filteredBefore_.try_emplace(key, *rules_, true);
  before->second.AddFiltered(row, place);
}

void Groups::AddFiltered(std::size_t group, const CourseRow& row, const RowPlace& place) {
  if (details_) groups_[group].courses.AddFiltered(row, place);
}

GroupResult Groups::Result(Group& group) {
  GroupResult result;
  result.key = std::move(group.key);
  result.keys = std::move(group.keys);
  if (group.keyed && result.keys.empty()) result.keys.push_back(result.key);
  if (!group.namesDiffer) result.name = std::move(group.name);
  result.rankWithin = std::move(group.rankWithin);
  result.firstFile = group.firstFile;
  result.figures = group.courses.Finish();
  // Looked up by result.key because group.key has been moved from by now.
  const auto before = filteredBefore_.find(result.key);
  if (before != filteredBefore_.end()) {
    std::vector<DetailLine> lines = before->second.Finish().details;
    std::move(result.figures.details.begin(), result.figures.details.end(),
              std::back_inserter(lines));
    result.figures.details = std::move(lines);
  }
  return result;
}

bool Groups::TakeNext(GroupResult& result) {
  // No more finding once results are taken: the index goes first.
  last_ = SIZE_MAX;
  if (!index_.Empty()) index_.Clear();
  if (groups_.empty()) {
    filteredBefore_.clear();
    return false;
  }
  result = Result(groups_.front());
  groups_.pop_front();
  return true;
}

void Groups::StopFinding() {
  last_ = SIZE_MAX;
  index_.Clear();
}

void Groups::Clear() {
  std::deque<Group>().swap(groups_);
  filteredBefore_.clear();
}

std::vector<GroupResult> Groups::TakeResults() {
  last_ = SIZE_MAX;
  std::vector<GroupResult> results;
  results.reserve(groups_.size());
  for (Group& group : groups_) results.push_back(Result(group));
  // Freed at once rather than group by group, so that the memory goes back
  // whole before the report is made.
  std::deque<Group>().swap(groups_);
  index_.Clear();
  filteredBefore_.clear();
  ::malloc_trim(0);  // the groups' pages, scattered among the results' strings
  return results;
}

}  // namespace gpa::cli
