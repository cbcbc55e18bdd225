/*
 * Reads a script of timed UI actions, one JSON object a line, and checks it before handing it
 * over. loadUiScript reads the file under a size limit and passes the text to parseUiScript, which
 * splits the lines, has readAction check each object on its own, and applies the rules between
 * lines: frame order and one press and one picture a frame. The first problem ends the parse, so
 * the caller gets a complete script or an error, not a partial script.
 */
#include "engine/ui/ui_script.h"

#include <cmath>
#include <system_error>

#include "engine/core/file_read.h"
#include "engine/core/json_reader.h"
#include "engine/ui/canvas.h"

namespace zk::ui {

namespace {

namespace fs = std::filesystem;

// Over six months at 60 fps, as the app's own frame limit.
constexpr uint64_t kMaxFrame = 1'000'000'000;
// 16 << 20 is 16,777,216 bytes; loadUiScript shifts it back to print 16 MiB.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

bool isUiPath(const std::string& path) {
  // Refuses empty names, as in "/A", "A/" and "A//B".
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string::npos;
}

// An empty answer: the action is good; else why not.
std::string readAction(const nlohmann::json& j, const UiScriptRules& rules, UiScriptAction& a) {
  // Keys may come in any order, so the loop only notes what is there and the values are checked
  // after it.
  const nlohmann::json* frame = nullptr;
  const char* action = nullptr;
  for (const auto& [key, value] : j.items()) {
    if (key == "frame") {
      frame = &value;
    } else if (key == "tap" || key == "key" || key == "screenshot") {
      if (action) return std::string("two actions (") + action + " and " + key + "): one a line";
      action = key == "tap" ? "tap" : key == "key" ? "key" : "screenshot";
    } else {
      return "unknown action '" + key + "' (tap, key or screenshot)";
    }
  }
  if (!frame) return "no frame";
  // The type test comes before the read and turns away -1 and 2.5.
  if (!frame->is_number_unsigned() || frame->get<uint64_t>() > kMaxFrame)
    return "frame must be a whole number from 0 to " + std::to_string(kMaxFrame) + ", not " + json::dump(*frame);
  a.frame = frame->get<uint64_t>();
  if (rules.frames && a.frame >= *rules.frames)
    return "frame " + std::to_string(a.frame) + " never runs: the run has " + std::to_string(*rules.frames) +
           " frames, 0 to " + std::to_string(*rules.frames - 1);
  if (!action) return "no action (tap, key or screenshot)";
  const nlohmann::json& v = j.at(action);
  const std::string what = action;
  if (what == "tap" && v.is_string()) {
    a.kind = UiScriptAction::Kind::TapPath;
    a.path = v.get<std::string>();
    // Checks the form only; whether such an object exists is not looked up here.
    if (!isUiPath(a.path))
      return "tap \"" + a.path + "\" is no UI path (names joined by '/', as \"Canvas/Panel/Button\")";
    return {};
  }
  if (what == "tap") {
    const Vector2 size = Canvas::kDefaultReference;
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return "tap must be a UI path or [x, y], not " + json::dump(v);
    a.kind = UiScriptAction::Kind::TapPoint;
    a.point = {v[0].get<float>(), v[1].get<float>()};
    // Written as a negated inside test, so the edges are allowed and a NaN would be refused.
    if (!(a.point.x >= 0 && a.point.x <= size.x && a.point.y >= 0 && a.point.y <= size.y))
      return "tap " + json::dump(v) + " is off the 1080 x 1920 canvas";
    return {};
  }
  if (what == "key") {
    a.kind = UiScriptAction::Kind::Key;
    if (v == "back")
      a.key = Key::Back;
    else if (v == "space")
      a.key = Key::Space;
    else
      return "unknown key " + json::dump(v) + " (back or space)";
    return {};
  }
  a.kind = UiScriptAction::Kind::Screenshot;
  if (!rules.noScreenshots.empty()) return "a screenshot needs a window: " + rules.noScreenshots;
  // The type is tested first because get<std::string> throws on any other type.
  if (!v.is_string() || v.get<std::string>().empty()) return "screenshot must be a file name, not " + json::dump(v);
  a.file = v.get<std::string>();
  // With an error code, is_directory answers false on failure instead of throwing.
  std::error_code ec;
  // The comparison is exact, so ".PNG" is refused.
  if (a.file.extension() != ".png") return "screenshot " + a.file.string() + " must be a .png file";
  if (fs::is_directory(a.file, ec)) return "screenshot " + a.file.string() + " is a folder";
  // Written where told: no folder is made for it.
  if (const fs::path dir = a.file.parent_path(); !dir.empty() && !fs::is_directory(dir, ec))
    return "screenshot " + a.file.string() + ": no folder " + dir.string();
  return {};
}

}  // namespace

UiScriptParse parseUiScript(std::string_view text, const UiScriptRules& rules) {
  UiScriptParse result;
  UiScript script;
  int line = 0;
  // Per frame, the actions already taken: one press and one picture a frame (a second would be lost).
  bool inputTaken = false, pictureTaken = false;
  // The <= gives a last line without a newline, or an empty text, its own pass; from then becomes
  // size + 1 and ends the loop.
  for (size_t from = 0; from <= text.size(); line++) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view body = text.substr(from, end - from);
    from = end + 1;
    // Blank lines are skipped but still counted, so errors name the line as an editor shows it.
    if (body.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const std::string where = "line " + std::to_string(line + 1);
    auto fail = [&](const std::string& why) {
      result.error = where + ": " + why;
      return result;
    };
    json::ReadResult<nlohmann::json> j = json::tryParse(body, where);
    if (!j) return fail("not JSON: " + j.error.reason);
    if (!j->is_object()) return fail("not a JSON object");
    UiScriptAction a;
    a.line = line + 1;
    if (std::string why = readAction(*j, rules, a); !why.empty()) return fail(why);
    if (!script.actions.empty()) {
      const UiScriptAction& last = script.actions.back();
      // Comparing with the previous action is enough, since those before it are already in order.
      if (a.frame < last.frame)
        return fail("frame " + std::to_string(a.frame) + " after frame " + std::to_string(last.frame) +
                    ": frames never go back");
      if (a.frame > last.frame) inputTaken = pictureTaken = false;
    }
    // Taps and keys share one flag: a tap and a screenshot may both be in frame 5, a tap and a key
    // may not.
    bool& taken = a.kind == UiScriptAction::Kind::Screenshot ? pictureTaken : inputTaken;
    if (taken)
      return fail(std::string(&taken == &pictureTaken ? "a second screenshot" : "a second press") + " in frame " +
                  std::to_string(a.frame) + ": one a frame");
    taken = true;
    script.actions.push_back(std::move(a));
  }
  if (script.actions.empty()) {
    result.error = "no actions";
    return result;
  }
  result.script = std::move(script);
  return result;
}

UiScriptParse loadUiScript(const std::filesystem::path& file, const UiScriptRules& rules) {
  FileContents contents = readFileContents(file, kMaxScriptBytes);
  UiScriptParse result;
  if (!contents) {
    // Only the size limit is worded here; other read failures bring their own text.
    result.error = contents.status == FileContents::Status::TooLarge
                       ? file.string() + ": larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB"
                       : contents.error;
    return result;
  }
  result = parseUiScript(contents.bytes, rules);
  if (!result.script) result.error = file.string() + ": " + result.error;
  return result;
}

}  // namespace zk::ui
