/*
 * Logs a failure once and folds its repeats into a count that clear writes.
 */
#include "engine/core/repeated_error.h"

#include "engine/core/log.h"

namespace zk::log {

RepeatedError::~RepeatedError() {
  try {
    clear();
  } catch (...) {
  }
}

void RepeatedError::fail(const std::string& message) {
  if (message == last_) {
    repeats_++;
    return;
  }
  // Writes the old message's count before last_ is overwritten.
  clear();
  last_ = message;
  get(module_)->error("{}", message);
}

void RepeatedError::clear() {
  if (repeats_ > 0) get(module_)->error("{} (repeated {} more times)", last_, repeats_);
  repeats_ = 0;
  last_.clear();
}

}  // namespace zk::log
