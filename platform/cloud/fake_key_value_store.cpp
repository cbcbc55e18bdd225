/*
 * Answers each initialisation as the test preset it and counts calls and writes. Counting sits in
 * afterWrite(), so writes dropped before initialisation are not counted.
 */
#include "platform/cloud/fake_key_value_store.h"

namespace zk::platform {

void FakeKeyValueStore::initialize() {
  initializeCalls_++;
  switch (answer_) {
    case Answer::Succeed:
      completeInitialization(true);
      break;
    case Answer::Fail:
      completeInitialization(false);
      break;
    case Answer::Silent:
      break;
  }
}

void FakeKeyValueStore::completeInitialization(bool success) {
  // A failure leaves an earlier success in force; reset() is what clears it.
  if (success) setInitialized(true);
  reportInitialized(success);
}

int FakeKeyValueStore::writes(const std::string& key) const {
  auto it = writes_.find(key);
  return it == writes_.end() ? 0 : it->second;
}

void FakeKeyValueStore::afterWrite(std::string_view key) {
  totalWrites_++;
  writes_[std::string(key)]++;
}

}  // namespace zk::platform
