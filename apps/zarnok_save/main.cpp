// zarnok-save: prints a save file as JSON, or changes primitive and string members of its root record and
// writes the file back atomically.
#include <CLI/CLI.hpp>

#include <iostream>

#include "apps/zarnok_save/member_path.h"
#include "apps/zarnok_save/save_json.h"
#include "engine/core/atomic_write.h"
#include "engine/core/log.h"
#include "engine/serialization/file_bytes.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"

namespace {

int fail(const std::string& message) {
  std::cerr << "zarnok-save: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Prints a save file as JSON, or changes members of its root record."};
  std::string file;
  std::vector<std::string> assignments;
  bool raw = false;
  int indent = 2;
  app.add_option("FILE", file, "the save file")->required();
  app.add_option("--set", assignments,
                 "PATH=VALUE: change a primitive or string value; PATH is dotted member names, dictionary keys or "
                 "list indices from the root record (repeatable)");
  app.add_flag("--raw", raw, "print collections as their records, not as JSON arrays and objects");
  // The JSON printer grows its run of indent spaces by at most a doubling per level, so a step of thousands
  // writes past it; 16 is wider than any reader wants.
  app.add_option("--indent", indent, "spaces per JSON level, -1 for one line")
      ->capture_default_str()
      ->check(CLI::Range(-1, 16));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    // Status 2 like the game's own flags: the file was not touched, the command line was wrong.
    std::cerr << "zarnok-save: " << e.what() << "\n\n" << app.help();
    return 2;
  }

  // Errors are reported here, one line each; the library's own log lines would repeat them.
  zk::log::setLevel(spdlog::level::off);

  auto bytes = zk::nrbf::readFileBytes(file);
  if (!bytes) return fail(bytes.error().message);
  auto doc = zk::nrbf::read(*bytes);
  if (!doc) return fail(file + ": not a readable save file: " + doc.error().describe());

  if (assignments.empty()) {
    auto json = zk::savetool::toJson(*doc, {.foldCollections = !raw});
    if (!json) return fail(file + ": " + json.error().message);
    std::cout << json->dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return 0;
  }
  for (const auto& a : assignments) {
    auto r = zk::savetool::setMember(*doc, a);
    if (!r) return fail("--set " + a + ": " + r.error().message);
  }
  auto out = zk::nrbf::write(*doc);
  if (!out) return fail(file + ": cannot write the changed record: " + out.error().describe());
  auto saved = zk::writeFileAtomic(file, *out);
  if (!saved) return fail(saved.error());
  return 0;
}
