#pragma once
// An opener for tests: records every address that got past the filter instead of launching anything.
#include <string>
#include <vector>

#include "platform/url_opener/url_opener.h"

namespace zk::platform {

class FakeUrlOpener : public UrlOpener {
 public:
  FakeUrlOpener()
      : UrlOpener([this](const std::string& url) {
          launched.push_back(url);
          return true;
        }) {}
  std::vector<std::string> launched;
};

}  // namespace zk::platform
