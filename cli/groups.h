#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/course_group.h"
#include "cli/course_rules.h"
#include "cli/group_index.h"

namespace gpa::cli {

// One group's result: its key (the --by values joined with "/") and each
// value, its name (empty when its rows disagree), the value it is ranked
// within, and its figures.
struct GroupResult {
  std::string key;
  std::vector<std::string> keys;
  std::string name;
  std::string rankWithin;
  std::size_t firstFile = 0;
  GroupFigures figures;
};

// The groups of a run, fed row by row. Keys and names are compared and kept
// without the blanks around them. With the window's attempt rule and no
// details a group keeps a few numbers and its key, never its rows, so memory
// grows with the groups and not the rows.
class Groups {
 public:
  Groups(const CourseRules& rules, bool details) : rules_(&rules), details_(details) {}

  // The group of these key values, made at its first row (with the value it
  // is ranked within); groups keep that order.
  std::size_t Find(const std::vector<std::string_view>& keys, std::size_t file,
                   std::string_view rankWithin = {});
  // A group of its own, whatever its key (one per file when not grouping).
  std::size_t Make(std::string_view key, std::size_t file, std::string_view rankWithin = {});

  // Adds a row to a group. Returns false when the group has as many rows as
  // a calculation can number.
  bool Add(std::size_t group, const CourseRow& row, std::string_view name, const RowPlace& place);
  // A row that --only or --except left out, for the details of its group.
  void AddFiltered(const std::vector<std::string_view>& keys, const CourseRow& row,
                   const RowPlace& place);

  void AddFiltered(std::size_t group, const CourseRow& row, const RowPlace& place);

  // Takes the groups of `later`, which read the rows that follow in the same
  // file on a thread of its own, their lines moved by `lineOffset`: the
  // groups come out as though those rows had been added here one by one.
  // Only for groups made by Find, under the window's attempt rule without
  // details. False, with nothing changed, when a group would get more rows
  // than a calculation can number.
  bool Append(Groups&& later, std::int64_t lineOffset);

  // The results in the order the groups were made; the groups are spent.
  std::vector<GroupResult> TakeResults();
  // The same one at a time, each group's memory freed as it is taken; false
  // when none is left.
  bool TakeNext(GroupResult& result);

  // The same for threads that take apart runs of groups: no more finding,
  // then each group's result by its number (threads taking different groups
  // at once), then the spent groups freed.
  std::size_t Count() const { return groups_.size(); }
  void StopFinding();
  GroupResult TakeAt(std::size_t group) { return Result(groups_[group]); }
  void Clear();

 private:
  // A group while rows come: its figures are made only at the end.
  struct Group {
    std::string key;
    std::vector<std::string> keys;  // only for two --by columns or more
    std::string name;
    std::string rankWithin;
    std::size_t firstFile = 0;
    bool keyed = false;  // made by Find: its key is one or more --by values
    bool namesDiffer = false;
    CourseGroup courses;
  };
  const std::string& JoinedKey(const std::vector<std::string_view>& keys);
  std::size_t FindKey(std::string_view key, std::uint64_t hash) const;
  GroupResult Result(Group& group);  // spends the group

  const CourseRules* rules_;
  bool details_;
  std::deque<Group> groups_;     // grows without moving what it holds
  GroupIndex index_;             // of the groups made by Find
  std::size_t last_ = SIZE_MAX;  // rows of one group tend to come together
  std::int64_t rows_ = 0;        // given to Add, for the bound of Append
  std::string joined_;
  // Filtered rows of groups not made yet, by key, for the details.
  std::unordered_map<std::string, CourseGroup> filteredBefore_;
};

}  // namespace gpa::cli
