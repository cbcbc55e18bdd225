#pragma once
// The debug panel: the world's debug commands (engine/debug) and its frame times, drawn with Dear ImGui over
// the finished picture, so screenshots show it. F1 opens and closes it. While open it takes the mouse only
// where it is hovered (or a press began on it) and the keyboard only while one of its text fields is
// active; the game gets every other event. Nothing is made, timed or drawn until it first opens.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/backend_sdl/letterbox.h"
#include "engine/debug/debug_registry.h"
#include "engine/debug/frame_times.h"

namespace zk {
class World;
}

namespace zk::sdl {

// F1, down or up: the panel's own key, never the game's.
bool isPanelToggle(const SDL_Event& e);
// Whether the open panel keeps an event from the game: pointer events while it wants the pointer (hovered,
// or a press began on it), keys and text while one of its text fields is active. Everything else is the game's.
bool panelTakesEvent(const SDL_Event& e, bool wantsPointer, bool wantsText);

class DebugPanel {
 public:
  DebugPanel(SDL_Window* window, World& world, bool open);
  ~DebugPanel();
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  // True when the event is the panel's (F1, or input over the panel): the game must not see it.
  bool handle(const SDL_Event& e);
  bool isOpen() const { return open_; }
  void setOpen(bool open);

  // Around the world's frame: its wall time and the profiling counters' share of it.
  void frameStarted();
  void frameEnded();
  // Draws the panel over the picture `vp` (drawable pixels), then runs what was pressed or edited.
  void draw(const Viewport& vp);

 private:
  bool ensureStarted();
  void drawFrameTimes();
  void drawEntries();
  void drawEntry(const debug::DebugEntry& entry);
  void drawTable(const std::string& label, const debug::Table& table);

  SDL_Window* window_;
  World& world_;
  bool open_ = false;
  bool started_ = false;  // ImGui's context and backends exist
  bool failed_ = false;   // they could not be made: the panel stays closed
  bool profilingBefore_ = false;
  debug::FrameTimes times_;
  std::uint64_t frameStart_ = 0;  // SDL performance counter
  double physicsBefore_ = 0, renderingBefore_ = 0;
  bool timing_ = false;
  // Presses and edits are run once the panel is drawn: they may add or remove entries.
  std::vector<std::function<void()>> pending_;
  std::string activeEdit_;                           // "table/key" of the row being typed in, kept across frames
  std::string editText_;                             // its text
  std::map<std::string, std::string> tableFilters_;  // per table: only keys holding this text
  std::map<std::string, std::string> tableErrors_;   // "table/key" -> why the last edit was refused
};

}  // namespace zk::sdl
