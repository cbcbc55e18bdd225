#pragma once
// Loading of clips and controllers from designer JSON (assets/anim/<set>/, comments allowed). Paths inside a
// file are relative to its folder; angles are degrees.
//
// Clip:  { "loop": bool = false, "length": seconds = last key time,
//          "tracks": [ { "bone": "pelvis/torso", "position": [keys], "rotation": [keys], "scale": [keys] } ] }
//        key: { "t": seconds, "v": [x, y, z] (rotation: Euler degrees, or [x, y, z, w]), "ease": "Linear" }
//        A key's ease shapes the segment to the next key; keys rise in t; a track has at least one channel.
// Controller:
//        { "parameters": { NAME: "trigger" | "bool" | "int" | "float" },
//          "clips": { NAME: "file.clip.json" },
//          "entry": STATE,
//          "states": { NAME: { "clip": CLIP?, "speed": 1? } },
//          "machines": { NAME: { "behaviour": NAME?, "states": [STATE], "entry": [ { "to": STATE, "when": [...] } ] }
//          }, "transitions": [ { "from": STATE | "*", "to": STATE | MACHINE, "when": [cond], "exitTime": n? } ] }
//        cond: { "param": TRIGGER } | { "param": BOOL, "value": true } |
//              { "param": INT, "op": "==" | "!=" | "<" | ">", "value": n } | { "param": FLOAT, "op": "<" | ">",
//              "value": x }
//        "*" transitions are tried first, then the current state's, in file order; the first that holds is
//        taken (one per frame) and consumes the triggers it names. The last machine entry needs no condition.
// Override: { "base": "x.controller.json", "clips": { CLIP: "other.clip.json" } }: the base with clips swapped.
//
// A refusal logs one error naming the file and the key, and answers null.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"

namespace zk::anim {

std::shared_ptr<const Clip> loadClip(const std::filesystem::path& file);
// A controller or an override file.
std::shared_ptr<const Controller> loadController(const std::filesystem::path& file);

// The same from parsed JSON; a controller gets its clips (and an override its base) through `load`, given
// the path as written in the file.
std::shared_ptr<const Clip> parseClip(const nlohmann::json& j, std::string source);
using ClipSource = std::function<std::shared_ptr<const Clip>(const std::string& path)>;
using ControllerSource = std::function<std::shared_ptr<const Controller>(const std::string& path)>;
std::shared_ptr<const Controller> parseController(const nlohmann::json& j, std::string source, const ClipSource& clips,
                                                  const ControllerSource& bases);

}  // namespace zk::anim
