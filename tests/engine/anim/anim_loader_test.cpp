/*
 * Checks that controller and clip JSON either loads with its names resolved to indices, or is
 * refused with a message that locates the fault. The good path reads the example files through
 * loadController(). The faults are inline texts parsed by the fixture's controller(), where a null
 * result and a matching entry in logs_ together make a pass. A last test writes its own file,
 * because the fault there lies in how a file refers to itself.
 */
#include "engine/anim/anim_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/anim/anim_fixture.h"

namespace zk::anim {
namespace {

TEST_F(AnimTest, TheExampleLoadsWithItsMachineAndOverride) {
  auto ctrl = loadController(example("example.controller.json"));
  ASSERT_TRUE(ctrl);
  EXPECT_EQ(ctrl->states[ctrl->entryState].name, "Sit");
  int trick = ctrl->findMachine("Trick");
  // A failed lookup must end the test here, since the index subscripts machines on the next line.
  ASSERT_GE(trick, 0);
  EXPECT_EQ(ctrl->machines[trick].behaviour, stringId("Trick"));
  EXPECT_EQ(ctrl->states[ctrl->findState("Spin")].machine, trick);
  // Paths start below the object that holds the Animator, so "rider" is not part of them. The
  // comparison pins the order as well as the contents.
  EXPECT_EQ(ctrl->bones, (std::vector<std::string>{"pelvis", "pelvis/torso"}));
  // Three numbers are Euler angles: the spin's half-way key turns about y.
  const Key& half = ctrl->clips[ctrl->findClip("Spin")].clip->tracks[0].rotation[1];
  // The loader has already turned the three angles into a quaternion, stored as x, y, z, w.
  // Comparing by angle with a tolerance leaves room for rounding in that conversion.
  EXPECT_NEAR(Quaternion::angle({half.v[0], half.v[1], half.v[2], half.v[3]}, Quaternion::euler(0, 180, 0)), 0, 0.01f);
  auto over = loadController(example("example.override.json"));
  ASSERT_TRUE(over);
  // The replaced clip is told by its source, which may carry a directory in front, hence the
  // search for the file name alone.
  EXPECT_NE(over->clips[over->findClip("Flip")].clip->source.find("stretch.clip.json"), std::string::npos);
}

// Each row is one fault; the message must name the file and the key where it lies.
TEST_F(AnimTest, MalformedDataIsRefusedNamingFileAndKey) {
  clips_["order.clip"] = R"({ "tracks": [ { "bone": "pelvis", "position": [ { "t": 1, "v": [0, 0, 0] },
      { "t": 0.5, "v": [0, 0, 0] } ] } ] })";
  clips_["twonums.clip"] = R"({ "tracks": [ { "bone": "pelvis", "rotation": [ { "t": 1, "v": [0, 0] } ] } ] })";
  clips_["ease.clip"] =
      R"({ "tracks": [ { "bone": "pelvis", "scale": [ { "t": 1, "v": [1, 1, 1], "ease": "Wobbly" } ] } ] })";
  clips_["bare.clip"] = R"({ "tracks": [ { "bone": "pelvis" } ] })";
  clips_["bone.clip"] = R"({ "tracks": [ { "bone": 3, "scale": [ { "t": 1, "v": [1, 1, 1] } ] } ] })";
  // No length is given and the only key sits at 0, so the clip would last no time at all. The
  // refusal therefore names length, a key the text does not contain.
  clips_["zero.clip"] = R"({ "tracks": [ { "bone": "pelvis", "scale": [ { "t": 0, "v": [1, 1, 1] } ] } ] })";
  // Must be built before the row that says "base": "base", because the callback hands out whatever
  // base_ holds at that moment. Its only clip name is One, which is what makes Nope unknown.
  base_ = controller(R"({ "clips": { "One": "one.clip" }, "entry": "A", "states": { "A": { "clip": "One" } } })");
  ASSERT_TRUE(base_);
  // Ends in a comma after the states, so withTransition() only has to add the array and close the
  // object. The parameters cover three types, letting a row misuse one at a time, such as 1.5
  // against an int.
  const std::string head =
      R"({ "parameters": { "t": "trigger", "i": "int", "f": "float" }, "clips": { "One": "one.clip" },
      "entry": "A", "states": { "A": { "clip": "One" }, "B": {} }, )";
  auto withTransition = [&](const std::string& t) { return head + R"("transitions": [ )" + t + " ] }"; };
  struct Case {
    std::string text;
    std::string message;  // after "test.controller: ", or the clip's name
  };
  const Case cases[] = {
      {withTransition(R"({ "from": "Nowhere", "to": "B" })"), "test.controller: transitions[0].from: \"Nowhere\""},
      {withTransition(R"({ "from": "A", "to": "Nowhere" })"), "test.controller: transitions[0].to: \"Nowhere\""},
      {withTransition(R"({ "from": "A" })"), "test.controller: transitions[0].to: is missing"},
      {withTransition(R"({ "from": "A", "to": "B", "when": [ { "param": "u" } ] })"),
       "test.controller: transitions[0].when[0].param: \"u\" is not a parameter"},
      {withTransition(R"({ "from": "A", "to": "B", "when": [ { "param": "i", "op": "==", "value": 1.5 } ] })"),
       "transitions[0].when[0].value: must be an integer"},
      {withTransition(R"({ "from": "A", "to": "B", "when": [ { "param": "f", "op": "==", "value": 1 } ] })"),
       "transitions[0].when[0].op: must be \"<\" or \">\" for a float"},
      {withTransition(R"({ "from": "A", "to": "B", "when": [ { "param": "t", "value": true } ] })"),
       "transitions[0].when[0]: a trigger takes no op or value"},
      {withTransition(R"({ "from": "A", "to": "B", "exitTime": "soon" })"),
       "transitions[0].exitTime: must be a number"},
      {R"({ "entry": "Z", "states": { "A": {} } })", "test.controller: entry: \"Z\" is not a state"},
      {R"({ "entry": "A", "states": [ "A" ] })", "test.controller: states: must be an object"},
      {R"({ "entry": "A", "states": { "A": { "clip": "Missing" } } })", "states.A.clip: \"Missing\" is not in"},
      {R"({ "parameters": { "p": "string" }, "entry": "A", "states": { "A": {} } })", "parameters.p: must be"},
      {R"({ "entry": "A", "states": { "A": {}, "B": {} }, "machines": { "M": { "states": ["B"],
           "entry": [ { "to": "A" } ] } } })",
       "machines.M.entry[0].to: must name a state of this machine"},
      {R"({ "parameters": { "t": "trigger" }, "entry": "A", "states": { "A": {}, "B": {} }, "machines": { "M":
           { "states": ["B"], "entry": [ { "to": "B", "when": [ { "param": "t" } ] } ] } } })",
       "machines.M.entry[0]: the last entry needs no \"when\""},
      {R"({ "entry": "A", "states": { "A": {}, "B": {} }, "machines": { "M": { "states": ["B"] } } })",
       "machines.M.entry: is missing"},
      {R"({ "entry": "A", "states": { "A": {} }, "machines": { "M": { "states": ["Q"], "entry": [] } } })",
       "machines.M.states[0]: \"Q\" is not a state"},
      {R"({ "base": "base", "clips": { "Nope": "one.clip" } })", "test.controller: clips.Nope: the base has no clip"},
      {R"({ "clips": { "C": "order.clip" }, "entry": "A", "states": { "A": {} } })",
       "order.clip: tracks[0].position[1].t: must be later"},
      {R"({ "clips": { "C": "twonums.clip" }, "entry": "A", "states": { "A": {} } })",
       "twonums.clip: tracks[0].rotation[0].v: must be 3 Euler angles or a quaternion of 4"},
      {R"({ "clips": { "C": "ease.clip" }, "entry": "A", "states": { "A": {} } })",
       "ease.clip: tracks[0].scale[0].ease: is not an ease name"},
      {R"({ "clips": { "C": "bare.clip" }, "entry": "A", "states": { "A": {} } })",
       "bare.clip: tracks[0]: needs a position, rotation or scale"},
      {R"({ "clips": { "C": "bone.clip" }, "entry": "A", "states": { "A": {} } })",
       "bone.clip: tracks[0].bone: must be a string"},
      {R"({ "clips": { "C": "zero.clip" }, "entry": "A", "states": { "A": {} } })",
       "zero.clip: length: must be above 0"},
  };
  for (const Case& c : cases) {
    // Without this, a message left by an earlier row could satisfy contains() for the present one.
    logs_.clear();
    EXPECT_FALSE(controller(c.text)) << c.message;
    // A fault that is accepted in silence leaves no records, so the empty case is tested before
    // front() is called.
    EXPECT_TRUE(logs_.contains(c.message))
        << c.message << "\n  got: " << (logs_.records().empty() ? "" : logs_.records().front().text);
  }
}

TEST_F(AnimTest, AnOverrideCannotBeItsOwnBase) {
  // The file names itself as its base, so following the link would lead straight back to it; the
  // refusal keeps that from going round for ever. The stream below is a temporary, so it has
  // flushed and closed the file before loadController() opens it.
  auto file = dataDir() / "loop.override.json";
  { std::ofstream(file) << R"({ "base": "loop.override.json", "clips": {} })"; }
  EXPECT_FALSE(loadController(file));
  EXPECT_TRUE(logs_.contains("an override cannot be the base of another"));
}

}  // namespace
}  // namespace zk::anim
