#pragma once
// A cloud store for tests: the test decides how initialisation is answered, reads and presets the cloud
// copy directly (any JSON value, so entries the game never writes can be planted), and counts calls.
#include <map>
#include <string>

#include "platform/cloud/json_key_value_store.h"

namespace zk::platform {

class FakeKeyValueStore : public JsonKeyValueStore {
 public:
  enum class Answer { Succeed, Fail, Silent };

  explicit FakeKeyValueStore(Answer answer = Answer::Succeed) : answer_(answer) {}

  void initialize() override;
  void setAnswer(Answer answer) { answer_ = answer; }
  // Answers a request left unanswered by Silent.
  void completeInitialization(bool success);
  // Forgets the initialisation, as a store that lost its connection.
  void reset() { setInitialized(false); }

  int initializeCalls() const { return initializeCalls_; }
  int writes(const std::string& key) const;
  int totalWrites() const { return totalWrites_; }
  // The cloud copy itself, whatever the initialisation state.
  nlohmann::ordered_json& cloud() { return data(); }

 protected:
  void afterWrite(std::string_view key) override;

 private:
  Answer answer_;
  int initializeCalls_ = 0;
  int totalWrites_ = 0;
  std::map<std::string, int, std::less<>> writes_;
};

}  // namespace zk::platform
