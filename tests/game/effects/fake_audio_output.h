#pragma once
// A headless audio output that remembers what was started, so a test can ask which sound a signal played.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_manager.h"
#include "engine/audio/null_audio_output.h"

namespace zk::testing {

class FakeAudioOutput : public NullAudioOutput {
 public:
  // Outlives the output, which the audio manager owns.
  struct Record {
    std::vector<std::string> started;  // clip names, in starting order
  };

  explicit FakeAudioOutput(std::shared_ptr<Record> record) : record_(std::move(record)) {}
  std::string_view name() const override { return "fake"; }
  OutputClip prepare(const AudioClip& clip) override {
    names_.push_back(clip.name);
    return NullAudioOutput::prepare(clip);
  }
  OutputVoice start(OutputClip clip, bool loop, float gain) override {
    if (clip >= 0 && size_t(clip) < names_.size()) record_->started.push_back(names_[size_t(clip)]);
    return NullAudioOutput::start(clip, loop, gain);
  }

  // Installs a fake output on the manager, with one short clip named after each group; the named loops repeat.
  static std::shared_ptr<Record> install(AudioManager& m, const std::vector<std::string>& groups,
                                         const std::vector<std::string>& loops = {}) {
    auto record = std::make_shared<Record>();
    m.setOutput(std::make_unique<FakeAudioOutput>(record));
    for (const std::string& g : groups) {
      auto clip = std::make_shared<AudioClip>();
      clip->name = g;
      clip->sampleRate = 100;
      clip->samples.assign(50, 0.0f);  // 0.5 s
      SoundGroupDef def;
      def.name = g;
      def.clips.push_back(clip);
      for (const std::string& l : loops) def.loop = def.loop || l == g;
      m.defineGroup(def);
    }
    return record;
  }

 private:
  std::shared_ptr<Record> record_;
  std::vector<std::string> names_;
};

}  // namespace zk::testing
