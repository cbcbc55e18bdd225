#pragma once
// Scenes are built by code: a scene definition is a name and a function that creates its objects.
#include <functional>
#include <memory>
#include <string>

namespace zk {

class World;

struct SceneDefinition {
  std::string name;
  std::function<void(World&)> build;
};

class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  int buildIndex_;
  std::string name_;
  bool loaded_ = false;
};

// The progress of an asynchronous scene load.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  void onCompleted(std::function<void()> f) { completed_ = std::move(f); }

 private:
  friend class World;
  bool done_ = false;
  std::function<void()> completed_;
};

}  // namespace zk
