/*
 * Turns designer JSON into shared, read-only clips and controllers, or into null when a value is
 * refused. The load functions read a file and pass its JSON to parseClip or parseController, which
 * run the builders clipFrom and controllerFrom inside guarded. The small helpers check a value's
 * type and carry its key path, so the first bad value throws a Refusal and the half-built object
 * is dropped. controllerFrom must keep its order, because later parts refer to earlier ones by
 * index: parameters, clips, states, machines, then transitions. A file with a base goes to
 * overrideFrom instead.
 */
#include "engine/anim/anim_loader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"

namespace zk::anim {

namespace {

using nlohmann::json;

// Thrown inside the parser only; becomes one logged line at the top.
struct Refusal {
  std::string key;
  std::string why;
};

[[noreturn]] void refuse(std::string key, std::string why) { throw Refusal{std::move(key), std::move(why)}; }

// The caller puts the trailing dot into where: "tracks[0]." and "bone" give "tracks[0].bone", and
// the top level passes an empty string. The result refers into j, so j must outlive it.
const json& member(const json& j, const std::string& where, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) refuse(where + name, "is missing");
  return *it;
}

const json& objectAt(const json& j, const std::string& key) {
  if (!j.is_object()) refuse(key, "must be an object");
  return j;
}

const json& arrayAt(const json& j, const std::string& key) {
  if (!j.is_array()) refuse(key, "must be a list");
  return j;
}

float numberAt(const json& j, const std::string& key) {
  if (!j.is_number()) refuse(key, "must be a number");
  float v = j.get<float>();
  // A JSON number can be finite and still exceed a float: 1e300 becomes infinity here and is
  // refused.
  if (!std::isfinite(v)) refuse(key, "must be a finite number");
  return v;
}

std::string stringAt(const json& j, const std::string& key) {
  if (!j.is_string()) refuse(key, "must be a string");
  return j.get<std::string>();
}

bool boolAt(const json& j, const std::string& key) {
  if (!j.is_boolean()) refuse(key, "must be true or false");
  return j.get<bool>();
}

std::string join(const std::string& where, const std::string& name) {
  return where.empty() ? name : where + "." + name;
}
std::string at(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Reads one channel. Times must rise strictly, so a repeated time is refused like an earlier one,
// and the result always holds at least one key, which clipFrom needs when it takes back().
std::vector<Key> parseKeys(const json& j, const std::string& key, bool rotation) {
  arrayAt(j, key);
  if (j.empty()) refuse(key, "needs at least one key");
  std::vector<Key> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string k = at(key, i);
    const json& e = objectAt(j[i], k);
    Key out;
    out.t = numberAt(member(e, k + ".", "t"), k + ".t");
    if (!keys.empty() && out.t <= keys.back().t) refuse(k + ".t", "must be later than the key before");
    const json& v = arrayAt(member(e, k + ".", "v"), k + ".v");
    size_t n = v.size();
    if (!(n == 3 || (rotation && n == 4)))
      refuse(k + ".v", rotation ? "must be 3 Euler angles or a quaternion of 4" : "must be 3 numbers");
    // The fourth number stays 1 for position and scale keys, which have only three; a rotation
    // overwrites all four with its quaternion.
    float f[4] = {0, 0, 0, 1};
    for (size_t c = 0; c < n; ++c) f[c] = numberAt(v[c], at(k + ".v", c));
    if (rotation) {
      Quaternion q = n == 3 ? Quaternion::euler(f[0], f[1], f[2]) : Quaternion::normalize({f[0], f[1], f[2], f[3]});
      // A unit quaternion's dot product with itself is 1, so a result under 0.5 means the four
      // numbers could not be normalised, as with values too close to zero.
      if (Quaternion::dot(q, q) < 0.5f) refuse(k + ".v", "is not a rotation");
      f[0] = q.x, f[1] = q.y, f[2] = q.z, f[3] = q.w;
    }
    std::copy(f, f + 4, out.v);
    if (auto it = e.find("ease"); it != e.end()) {
      auto ease = tween::easeFromName(stringAt(*it, k + ".ease"));
      if (!ease) refuse(k + ".ease", "is not an ease name");
      out.ease = *ease;
    }
    keys.push_back(out);
  }
  return keys;
}

std::shared_ptr<const Clip> clipFrom(const json& j, std::string source) {
  objectAt(j, "(top)");
  auto clip = std::make_shared<Clip>();
  clip->source = std::move(source);
  if (auto it = j.find("loop"); it != j.end()) clip->loop = boolAt(*it, "loop");
  const json& tracks = arrayAt(member(j, "", "tracks"), "tracks");
  // Latest key time over all channels: tracks ending at 0.8 and 1.2 give 1.2. It starts at 0, so a
  // clip whose only keys sit at 0 must state its own length.
  float last = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    std::string k = at("tracks", i);
    const json& t = objectAt(tracks[i], k);
    Track track;
    track.bone = stringAt(member(t, k + ".", "bone"), k + ".bone");
    if (track.bone.empty()) refuse(k + ".bone", "must name a bone");
    bool any = false;
    // An absent channel leaves its key list empty and is no error by itself; any records whether
    // the track had at least one.
    auto channel = [&](const char* name, std::vector<Key>& out, bool rotation) {
      auto it = t.find(name);
      if (it == t.end()) return;
      out = parseKeys(*it, k + "." + name, rotation);
      last = std::max(last, out.back().t);
      any = true;
    };
    channel("position", track.position, false);
    channel("rotation", track.rotation, true);
    channel("scale", track.scale, false);
    if (!any) refuse(k, "needs a position, rotation or scale");
    clip->tracks.push_back(std::move(track));
  }
  clip->length = last;
  // A stated length replaces the key time without being compared to it, so it may cut keys off or
  // run on past the last.
  if (auto it = j.find("length"); it != j.end()) clip->length = numberAt(*it, "length");
  if (!(clip->length > 0)) refuse("length", "must be above 0 (or keys must reach past 0)");
  return clip;
}

ParamKind kindFrom(const json& j, const std::string& key) {
  std::string s = stringAt(j, key);
  if (s == "trigger") return ParamKind::Trigger;
  if (s == "bool") return ParamKind::Bool;
  if (s == "int") return ParamKind::Int;
  if (s == "float") return ParamKind::Float;
  refuse(key, "must be \"trigger\", \"bool\", \"int\" or \"float\"");
}

// The parameter's kind decides which fields are allowed, so the controller's parameters must be
// filled in before any condition is read. The condition stores the parameter's index, not its
// name.
Condition conditionFrom(const Controller& c, const json& j, const std::string& k) {
  objectAt(j, k);
  std::string name = stringAt(member(j, k + ".", "param"), k + ".param");
  Condition out;
  out.param = c.findParameter(stringId(name));
  if (out.param < 0) refuse(k + ".param", "\"" + name + "\" is not a parameter");
  auto op = j.find("op");
  auto value = j.find("value");
  switch (c.parameters[out.param].kind) {
    case ParamKind::Trigger:
      if (op != j.end() || value != j.end()) refuse(k, "a trigger takes no op or value");
      out.op = Op::Set;
      return out;
    case ParamKind::Bool:
      if (op != j.end()) refuse(k + ".op", "a bool takes only a value");
      out.op = Op::Equal;
      // A bool condition without a value means "is true"; the operand is kept as 1 or 0 because
      // all kinds share one float field.
      out.value = value == j.end() || boolAt(*value, k + ".value") ? 1.0f : 0.0f;
      return out;
    case ParamKind::Int:
    case ParamKind::Float: {
      bool isInt = c.parameters[out.param].kind == ParamKind::Int;
      if (op == j.end()) refuse(k + ".op", "is missing");
      if (value == j.end()) refuse(k + ".value", "is missing");
      std::string o = stringAt(*op, k + ".op");
      if (o == "<")
        out.op = Op::Less;
      else if (o == ">")
        out.op = Op::Greater;
      else if (isInt && o == "==")
        out.op = Op::Equal;
      else if (isInt && o == "!=")
        out.op = Op::NotEqual;
      else
        refuse(k + ".op", isInt ? "must be \"==\", \"!=\", \"<\" or \">\"" : "must be \"<\" or \">\" for a float");
      // Checked on the JSON type, so 2.0 is refused for an int just as 2.5 is.
      if (isInt && !value->is_number_integer()) refuse(k + ".value", "must be an integer");
      out.value = numberAt(*value, k + ".value");
      return out;
    }
  }
  return out;
}

// Without "when" the list stays empty, which the check on a machine's last entry reads as
// unconditional.
void conditionsFrom(const Controller& c, const json& t, const std::string& k, Transition& out) {
  auto when = t.find("when");
  if (when == t.end()) return;
  arrayAt(*when, k + ".when");
  for (size_t i = 0; i < when->size(); ++i) out.conditions.push_back(conditionFrom(c, (*when)[i], at(k + ".when", i)));
}

// States are searched first and machines only if that fails. controllerFrom refuses a machine
// named like a state, so a name cannot mean both.
void targetFrom(const Controller& c, const json& t, const std::string& k, Transition& out) {
  std::string to = stringAt(member(t, k + ".", "to"), k + ".to");
  out.toState = c.findState(to);
  if (out.toState < 0) out.toMachine = c.findMachine(to);
  if (out.toState < 0 && out.toMachine < 0) refuse(k + ".to", "\"" + to + "\" is neither a state nor a machine");
}

std::shared_ptr<const Controller> overrideFrom(const json& j, std::string source, const ClipSource& clips,
                                               const ControllerSource& bases) {
  // The const operator[] needs the key to exist; controllerFrom has checked that before calling.
  std::string basePath = stringAt(j["base"], "base");
  std::shared_ptr<const Controller> base = bases(basePath);
  if (!base) refuse("base", "\"" + basePath + "\" could not be loaded");
  // Copying the controller leaves the base as it was. States refer to clips by index, so replacing
  // a clip in its slot changes every state that plays it, and clips not named in the file stay the
  // base's.
  auto c = std::make_shared<Controller>(*base);
  c->source = std::move(source);
  const json& swaps = objectAt(member(j, "", "clips"), "clips");
  for (auto& [name, file] : swaps.items()) {
    std::string k = join("clips", name);
    int i = c->findClip(name);
    if (i < 0) refuse(k, "the base has no clip of that name");
    std::string path = stringAt(file, k);
    c->clips[i].clip = clips(path);
    if (!c->clips[i].clip) refuse(k, "\"" + path + "\" could not be loaded");
  }
  c->indexBones();
  return c;
}

std::shared_ptr<const Controller> controllerFrom(const json& j, std::string source, const ClipSource& clips,
                                                 const ControllerSource& bases) {
  objectAt(j, "(top)");
  // For an override only "base" and "clips" are read; states or transitions written beside them
  // have no effect.
  if (j.contains("base")) return overrideFrom(j, std::move(source), clips, bases);
  auto c = std::make_shared<Controller>();
  c->source = std::move(source);

  if (auto it = j.find("parameters"); it != j.end()) {
    // The json object iterates in sorted key order, not file order, so indices follow the names:
    // "Run" written before "Idle" still comes second. The same holds for clips, states and
    // machines.
    for (auto& [name, kind] : objectAt(*it, "parameters").items()) {
      StringId id = stringId(name);
      // Keys within a JSON object are unique once parsed, so a hit means two different names gave
      // the same id. Conditions look parameters up by id and could not tell them apart.
      if (c->findParameter(id) >= 0) refuse(join("parameters", name), "collides with another parameter's id");
      c->parameters.push_back({name, id, kindFrom(kind, join("parameters", name))});
    }
  }
  if (auto it = j.find("clips"); it != j.end()) {
    for (auto& [name, file] : objectAt(*it, "clips").items()) {
      std::string path = stringAt(file, join("clips", name));
      auto clip = clips(path);
      if (!clip) refuse(join("clips", name), "\"" + path + "\" could not be loaded");
      c->clips.push_back({name, std::move(clip)});
    }
  }
  const json& states = objectAt(member(j, "", "states"), "states");
  if (states.empty()) refuse("states", "needs at least one state");
  for (auto& [name, s] : states.items()) {
    std::string k = join("states", name);
    objectAt(s, k);
    State state;
    state.name = name;
    // The clip is optional; a state without one keeps the default index from State.
    if (auto it = s.find("clip"); it != s.end()) {
      std::string clip = stringAt(*it, k + ".clip");
      state.clip = c->findClip(clip);
      if (state.clip < 0) refuse(k + ".clip", "\"" + clip + "\" is not in \"clips\"");
    }
    if (auto it = s.find("speed"); it != s.end()) state.speed = numberAt(*it, k + ".speed");
    c->states.push_back(std::move(state));
  }
  // One list per state, indexed like states. It must be sized after the last state is added and
  // before the transitions below are filed into it.
  c->transitionsFrom.resize(c->states.size());

  if (auto it = j.find("machines"); it != j.end()) {
    const json& machines = objectAt(*it, "machines");
    for (auto& [name, m] : machines.items()) {
      std::string k = join("machines", name);
      objectAt(m, k);
      if (c->findState(name) >= 0) refuse(k, "has the name of a state");
      Machine machine;
      machine.name = name;
      if (auto b = m.find("behaviour"); b != m.end()) {
        machine.behaviourName = stringAt(*b, k + ".behaviour");
        machine.behaviour = stringId(machine.behaviourName);
      }
      const json& members = arrayAt(member(m, k + ".", "states"), k + ".states");
      // The position this machine will take when pushed below; its states are tagged with it
      // beforehand, so nothing else may be pushed in between.
      int index = static_cast<int>(c->machines.size());
      for (size_t i = 0; i < members.size(); ++i) {
        std::string sk = at(k + ".states", i);
        std::string s = stringAt(members[i], sk);
        int state = c->findState(s);
        if (state < 0) refuse(sk, "\"" + s + "\" is not a state");
        // This also refuses a state listed twice in the same machine, since the first mention has
        // already set its index.
        if (c->states[state].machine != kNoMachine) refuse(sk, "\"" + s + "\" is in another machine already");
        c->states[state].machine = index;
      }
      c->machines.push_back(std::move(machine));
    }
    // Entries after every machine is known, so an entry may only name states of its own machine.
    for (size_t mi = 0; mi < c->machines.size(); ++mi) {
      Machine& machine = c->machines[mi];
      std::string k = join("machines", machine.name) + ".entry";
      // The lookup by name cannot miss, because each machine's name came from this same object.
      const json& entry = arrayAt(member(machines[machine.name], join("machines", machine.name) + ".", "entry"), k);
      if (entry.empty()) refuse(k, "needs at least one state");
      for (size_t i = 0; i < entry.size(); ++i) {
        std::string ek = at(k, i);
        const json& e = objectAt(entry[i], ek);
        Transition t;
        targetFrom(*c, e, ek, t);
        // A target that is a machine has no state index and is refused here too, so entering a
        // machine always ends in one of its own states.
        if (t.toState < 0 || c->states[t.toState].machine != static_cast<int>(mi))
          refuse(ek + ".to", "must name a state of this machine");
        conditionsFrom(*c, e, ek, t);
        machine.entry.push_back(std::move(t));
      }
      // With an unconditional last entry there is always one that holds, whatever the parameters
      // are.
      if (!machine.entry.back().conditions.empty()) refuse(at(k, entry.size() - 1), "the last entry needs no \"when\"");
    }
  }

  std::string entry = stringAt(member(j, "", "entry"), "entry");
  // The starting point must be a state; a machine's name is refused here, although transitions may
  // target one.
  c->entryState = c->findState(entry);
  if (c->entryState < 0) refuse("entry", "\"" + entry + "\" is not a state");

  if (auto it = j.find("transitions"); it != j.end()) {
    const json& list = arrayAt(*it, "transitions");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string k = at("transitions", i);
      const json& t = objectAt(list[i], k);
      Transition out;
      std::string from = stringAt(member(t, k + ".", "from"), k + ".from");
      out.from = from == "*" ? kAnyState : c->findState(from);
      // The "*" case is tested by text, so the check does not depend on what number kAnyState has.
      if (from != "*" && out.from < 0) refuse(k + ".from", "\"" + from + "\" is not a state");
      targetFrom(*c, t, k, out);
      conditionsFrom(*c, t, k, out);
      if (auto e = t.find("exitTime"); e != t.end()) {
        out.exitTime = numberAt(*e, k + ".exitTime");
        if (out.exitTime < 0) refuse(k + ".exitTime", "must not be negative");
      }
      // Wildcard transitions get their own list, as they belong to no single state. Both lists
      // keep file order, which is the order of precedence.
      if (out.from == kAnyState)
        c->anyTransitions.push_back(std::move(out));
      else
        c->transitionsFrom[out.from].push_back(std::move(out));
    }
  }
  // Run last, when the clips are final; overrideFrom does the same after its swaps.
  c->indexBones();
  return c;
}

// Runs a builder and turns its refusal, or an exception from the JSON library, into one logged
// error and null. Other exceptions, such as running out of memory, pass through.
template <class T, class F>
std::shared_ptr<const T> guarded(const std::string& source, F&& f) {
  try {
    return f();
  } catch (const Refusal& r) {
    log::get("anim")->error("{}: {}: {}", source, r.key, r.why);
  } catch (const nlohmann::json::exception& e) {
    log::get("anim")->error("{}: {}", source, e.what());
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const Clip> parseClip(const json& j, std::string source) {
  // A copy for the log message, because the lambda moves source into the clip before parsing can
  // fail.
  std::string s = source;
  return guarded<Clip>(s, [&] { return clipFrom(j, std::move(source)); });
}

std::shared_ptr<const Controller> parseController(const json& j, std::string source, const ClipSource& clips,
                                                  const ControllerSource& bases) {
  std::string s = source;
  return guarded<Controller>(s, [&] { return controllerFrom(j, std::move(source), clips, bases); });
}

std::shared_ptr<const Clip> loadClip(const std::filesystem::path& file) {
  auto j = zk::json::readFile(file);
  if (!j) return nullptr;
  return parseClip(*j, file.string());
}

namespace {
// An override's base must be a plain controller, so a file cannot name itself as its base.
std::shared_ptr<const Controller> loadControllerFile(const std::filesystem::path& file, bool allowOverride) {
  auto j = zk::json::readFile(file);
  if (!j) return nullptr;
  // Each file resolves paths against its own folder, so a base in another folder finds its clips
  // beside itself, not beside the override.
  std::filesystem::path dir = file.parent_path();
  // Checked before parsing, so no further base is opened and a chain ends after one step. The
  // override that asked gets null and logs its own refusal of "base" as well.
  if (!allowOverride && j->is_object() && j->contains("base")) {
    log::get("anim")->error("{}: base: an override cannot be the base of another", file.string());
    return nullptr;
  }
  // The lambdas capture by reference, which holds because parseController calls them only while it
  // runs and does not store them. The false makes the base the last link.
  return parseController(
      *j, file.string(), [&](const std::string& p) { return loadClip(dir / p); },
      [&](const std::string& p) { return loadControllerFile(dir / p, false); });
}
}  // namespace

std::shared_ptr<const Controller> loadController(const std::filesystem::path& file) {
  return loadControllerFile(file, true);
}

}  // namespace zk::anim
