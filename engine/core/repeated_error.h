#pragma once
#include <cstddef>
#include <string>
#include <utility>

namespace zk::log {

// A failure that may recur at every attempt (a write to a folder that is not writable): the first is logged as
// an error, the same one again is only counted, and the count is written when the failure changes, ends
// (clear) or the object is destroyed. Identical lines in a row are already folded by the logger; this folds
// them also when other messages come between the attempts.
class RepeatedError {
 public:
  explicit RepeatedError(std::string module) : module_(std::move(module)) {}
  ~RepeatedError();
  RepeatedError(const RepeatedError&) = delete;
  RepeatedError& operator=(const RepeatedError&) = delete;

  void fail(const std::string& message);
  void clear();

 private:
  std::string module_;
  std::string last_;
  std::size_t repeats_ = 0;
};

}  // namespace zk::log
