#pragma once
// A sound in memory: mono samples in [-1, 1] at a sample rate. Outputs convert to their device format.
#include <memory>
#include <string>
#include <vector>

namespace zk {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  float duration() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace zk
