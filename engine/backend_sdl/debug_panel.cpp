/*
 * Runs an ImGui window over the game picture that shows mean frame times and the controls listed
 * in the world's DebugRegistry. Events pass through handle, which reports whether the panel keeps
 * them; frameStarted and frameEnded bracket the work being timed, and draw builds and renders the
 * window. Widgets read values directly, but changes are queued in pending_ and run after
 * rendering. ImGui starts on first opening, and profiling is switched on while the panel is open
 * and put back on closing.
 */
#include "engine/backend_sdl/debug_panel.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"

namespace zk::sdl {
namespace {

auto panelLog() { return log::get("debug"); }

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

const ImVec4 kNoteColour{1.0f, 0.8f, 0.3f, 1.0f};
const ImVec4 kErrorColour{1.0f, 0.4f, 0.4f, 1.0f};

}  // namespace

DebugPanel::DebugPanel(SDL_Window* window, World& world, bool open) : window_(window), world_(world) { setOpen(open); }

DebugPanel::~DebugPanel() {
  // Closing first puts the profiling switch back; the shutdown below then undoes ensureStarted in
  // reverse order.
  setOpen(false);
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// Needs the window's OpenGL context to be current. A failure is remembered, so it is logged once
// and not tried again on each F1.
bool DebugPanel::ensureStarted() {
  if (started_) return true;
  if (failed_) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file left in the player's working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  const bool sdlOk = ImGui_ImplSDL2_InitForOpenGL(window_, SDL_GL_GetCurrentContext());
  const bool glOk = sdlOk && ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!glOk) {
    if (sdlOk) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    failed_ = true;
    panelLog()->error("the debug panel cannot start: its SDL or OpenGL 3 backend refused the window");
    return false;
  }
  started_ = true;
  return true;
}

void DebugPanel::setOpen(bool open) {
  // A repeated open must stop here: it would store the panel's own `true` in profilingBefore_, and
  // closing would then leave profiling on.
  if (open == open_) return;
  if (open && !ensureStarted()) return;
  open_ = open;
  if (open) {
    profilingBefore_ = profiling::enabled;
    profiling::enabled = true;
    times_.clear();
  } else {
    profiling::enabled = profilingBefore_;
    activeEdit_.clear();
  }
}

// Counts the release as well, so the game does not see the key go up without having seen it go
// down.
bool isPanelToggle(const SDL_Event& e) {
  return (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F1;
}

bool panelTakesEvent(const SDL_Event& e, bool wantsPointer, bool wantsText) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return wantsPointer;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return wantsText;
    default:
      return false;  // window, controller and quit events are the game's
  }
}

bool DebugPanel::handle(const SDL_Event& e) {
  if (isPanelToggle(e)) {
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0) setOpen(!open_);
    return true;
  }
  // Fed while closed too, once started, so no key or button is thought held when it opens again.
  if (started_) ImGui_ImplSDL2_ProcessEvent(&e);
  if (!open_) return false;
  // The wishes of the last drawn frame: the panel was under the pointer then, or a press began on it; one of
  // its text fields is active.
  const ImGuiIO& io = ImGui::GetIO();
  return panelTakesEvent(e, io.WantCaptureMouse, io.WantTextInput);
}

void DebugPanel::frameStarted() {
  // Latched for the whole frame: if the panel opens midway, frameEnded has no start values and
  // must skip.
  timing_ = open_;
  if (!timing_) return;
  frameStart_ = SDL_GetPerformanceCounter();
  // These counters are running totals, so a frame's share is a difference: 1.250 s before and
  // 1.254 s after is 4 ms.
  physicsBefore_ = profiling::physicsStep.seconds;
  renderingBefore_ = profiling::rendering.seconds;
}

void DebugPanel::frameEnded() {
  if (!timing_) return;
  const double frame = double(SDL_GetPerformanceCounter() - frameStart_) / double(SDL_GetPerformanceFrequency());
  times_.add(frame, profiling::physicsStep.seconds - physicsBefore_, profiling::rendering.seconds - renderingBefore_);
}

void DebugPanel::draw(const Viewport& vp) {
  if (!open_ || !started_) return;
  // The backends go first, because ImGui::NewFrame uses the display size, time and input they
  // supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  // ImGui places windows in window coordinates (top left origin); the picture is in drawable pixels.
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // On a display with 2 drawable pixels per window unit both factors are 0.5. The floor of 1
  // avoids dividing by zero.
  const float sx = float(ww) / float(std::max(dw, 1)), sy = float(wh) / float(std::max(dh, 1));
  // vp.y counts up from the bottom, so the top gap is what remains above: with dh 1200, y 100 and
  // height 900, 200 pixels, or 100 window units at 0.5.
  const ImVec2 topLeft(float(vp.x) * sx, float(dh - vp.y - vp.height) * sy);
  const ImVec2 picture(float(vp.width) * sx, float(vp.height) * sy);
  ImGui::SetNextWindowPos(ImVec2(topLeft.x + 8, topLeft.y + 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(std::min(400.0f, picture.x - 16), picture.y * 0.62f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.9f);
  bool keepOpen = true;
  if (ImGui::Begin("Debug (F1)", &keepOpen)) {
    drawFrameTimes();
    drawEntries();
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  std::vector<std::function<void()>> actions;
  // Actions run after the drawing is done, since one may change the entries that drawEntries was
  // walking. Swapping first lets an action queue another without disturbing this loop; that one
  // waits for the next draw.
  actions.swap(pending_);
  for (auto& action : actions) action();
  if (!keepOpen) setOpen(false);
}

void DebugPanel::drawFrameTimes() {
  const debug::FrameTimes::Average a = times_.average();
  if (ImGui::BeginTable("##times", 4, ImGuiTableFlags_SizingStretchSame)) {
    for (const char* name : {"frame", "logic", "physics", "rendering"}) ImGui::TableSetupColumn(name);
    ImGui::TableHeadersRow();
    ImGui::TableNextRow();
    for (double ms : {a.frameMs, a.logicMs, a.physicsMs, a.renderingMs}) {
      ImGui::TableNextColumn();
      ImGui::Text("%.2f ms", ms);
    }
    ImGui::EndTable();
  }
  ImGui::TextDisabled("mean of the last %d frames", a.frames);
  ImGui::Separator();
}

void DebugPanel::drawEntries() {
  const std::vector<debug::DebugEntry>& entries = debug::DebugRegistry::of(world_).entries();
  // Sections appear in the order first met, and their entries need not be adjacent. The pointers
  // refer into entries, which must not change during the loop, another reason for pending_.
  std::vector<const std::string*> sections;
  for (const debug::DebugEntry& e : entries)
    if (std::none_of(sections.begin(), sections.end(), [&](const std::string* s) { return *s == e.section; }))
      sections.push_back(&e.section);
  for (const std::string* section : sections) {
    if (!ImGui::CollapsingHeader(section->c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    ImGui::PushID(section->c_str());
    for (const debug::DebugEntry& e : entries)
      if (e.section == *section) drawEntry(e);
    ImGui::PopID();
  }
}

// Getters run each frame, and setters are copied into pending_ together with the new value, so
// nothing queued refers to this frame's locals. A missing getter shows zero, false or empty text,
// and a missing setter drops the edit.
void DebugPanel::drawEntry(const debug::DebugEntry& entry) {
  const char* label = entry.label.c_str();
  std::visit(Overloaded{
                 [&](const debug::Button& b) {
                   if (ImGui::Button(label) && b.press) pending_.push_back(b.press);
                 },
                 [&](const debug::IntField& f) {
                   ImS64 value = f.get ? ImS64(f.get()) : 0;
                   const ImS64 step = 1, fastStep = 10;
                   // Typing counts on Enter, not at each digit, so 1, 12 and 125 are not set on
                   // the way to 1250.
                   if (ImGui::InputScalar(label, ImGuiDataType_S64, &value, &step, &fastStep, "%lld",
                                          ImGuiInputTextFlags_EnterReturnsTrue) &&
                       f.set)
                     pending_.push_back([set = f.set, value] { set(std::int64_t(value)); });
                 },
                 [&](const debug::FloatField& f) {
                   double value = f.get ? f.get() : 0;
                   if (ImGui::InputDouble(label, &value, 0, 0, "%.6g", ImGuiInputTextFlags_EnterReturnsTrue) && f.set)
                     pending_.push_back([set = f.set, value] { set(value); });
                 },
                 [&](const debug::BoolField& f) {
                   bool value = f.get && f.get();
                   if (ImGui::Checkbox(label, &value) && f.set)
                     pending_.push_back([set = f.set, value] { set(value); });
                 },
                 [&](const debug::Text& t) {
                   const std::string text = t.get ? t.get() : std::string();
                   ImGui::TextUnformatted(label);
                   ImGui::SameLine();
                   ImGui::TextUnformatted(text.c_str());
                 },
                 [&](const debug::Table& t) { drawTable(entry.label, t); },
             },
             entry.control);
}

void DebugPanel::drawTable(const std::string& label, const debug::Table& table) {
  ImGui::PushID(label.c_str());
  ImGui::TextUnformatted(label.c_str());
  std::string& filter = tableFilters_[label];
  ImGui::InputTextWithHint("##filter", "filter keys", &filter);
  const ImGuiTableFlags flags =
      ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_SizingStretchProp;
  if (ImGui::BeginTable("##rows", 3, flags)) {
    ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthStretch, 1.8f);
    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, ImGui::CalcTextSize("restart needed").x);
    std::string nowActive;
    const std::string* refusal = nullptr;  // the reason is long: shown whole below the table
    for (const debug::TableRow& row : table.rows ? table.rows() : std::vector<debug::TableRow>{}) {
      if (!filter.empty() && row.key.find(filter) == std::string::npos) continue;
      // Label and key together, so equal keys in tables with different labels keep separate errors
      // and edits.
      const std::string id = label + "/" + row.key;
      ImGui::PushID(row.key.c_str());
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::TextUnformatted(row.key.c_str());
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", row.key.c_str());  // a long key is cut by its column
      ImGui::TableSetColumnIndex(1);
      ImGui::SetNextItemWidth(-1);
      // The row being typed in keeps its text; every other row shows the value as the game reads it now.
      std::string shown = row.value;
      std::string& text = activeEdit_ == id ? editText_ : shown;
      const bool entered = ImGui::InputText("##value", &text, ImGuiInputTextFlags_EnterReturnsTrue);
      // On the frame a row becomes active its text is copied to editText_; from the next frame the
      // row edits that copy, so a changing game value does not overwrite the typing.
      if (ImGui::IsItemActive()) {
        nowActive = id;
        if (&text != &editText_) editText_ = text;
      }
      // An empty answer means the edit was taken and clears an old error; otherwise the reason is
      // kept and shown until an edit of that row succeeds.
      if (entered && table.edit)
        pending_.push_back([this, edit = table.edit, key = row.key, value = text, id] {
          if (std::string why = edit(key, value); why.empty())
            tableErrors_.erase(id);
          else
            tableErrors_[id] = std::move(why);
        });
      ImGui::TableSetColumnIndex(2);
      if (auto err = tableErrors_.find(id); err != tableErrors_.end()) {
        ImGui::TextColored(kErrorColour, "refused");
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", err->second.c_str());
        // Points into tableErrors_, which holds still while drawing because edits are queued. With
        // several refused rows the last one's reason is shown.
        refusal = &err->second;
      } else if (!row.note.empty())
        ImGui::TextColored(kNoteColour, "%s", row.note.c_str());
      ImGui::PopID();
    }
    // The prefix test limits the reset to this table's own row; without it, drawing another table
    // would drop the edit in progress.
    if (!nowActive.empty())
      activeEdit_ = nowActive;
    else if (activeEdit_.starts_with(label + "/"))
      activeEdit_.clear();
    ImGui::EndTable();
    if (refusal) {
      ImGui::PushStyleColor(ImGuiCol_Text, kErrorColour);
      ImGui::TextWrapped("%s", refusal->c_str());
      ImGui::PopStyleColor();
    }
  }
  ImGui::PopID();
}

}  // namespace zk::sdl
