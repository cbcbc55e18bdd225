#pragma once
// While alive, failed engine asserts are recorded instead of aborting, so a test can check that a mistake is
// reported and that the code behind the assert still falls back safely.
#include <string>
#include <vector>

#include "engine/core/assert.h"

namespace zk::testing {

class AssertRecorder {
 public:
  AssertRecorder() {
    messages().clear();
    before_ = setAssertHandler([](const AssertFailure& f) { messages().push_back(f.message); });
  }
  ~AssertRecorder() { setAssertHandler(before_); }
  AssertRecorder(const AssertRecorder&) = delete;
  AssertRecorder& operator=(const AssertRecorder&) = delete;

  const std::vector<std::string>& heard() const { return messages(); }
  bool heardOnce(const std::string& text) const {
    return messages().size() == 1 && messages()[0].find(text) != std::string::npos;
  }

 private:
  static std::vector<std::string>& messages() {
    static std::vector<std::string> m;
    return m;
  }
  AssertHandler before_ = nullptr;
};

}  // namespace zk::testing
