#pragma once
// A save file's object graph as JSON for reading by people: classes as objects with "$class" (and
// "$library"), collections folded into JSON arrays and objects, shared objects labelled "$id" and met again as
// {"$ref": id}. Objects nested deeper than a few dozen levels are listed under "$objects" instead of inline, so
// any graph prints without deep recursion.
#include <nlohmann/json.hpp>

#include "engine/serialization/document.h"
#include "engine/serialization/result.h"

namespace zk::savetool {

struct JsonOptions {
  bool foldCollections = true;  // List, Dictionary and HashSet records as JSON arrays and objects
};

// Fails only when the text would be unreasonably large (a small hostile file repeating a long string).
nrbf::Result<nlohmann::ordered_json> toJson(const nrbf::Document& doc, const JsonOptions& options = {});

// One primitive as JSON: numbers, booleans, and strings for chars, decimals, dates and durations.
nlohmann::ordered_json primitiveJson(const nrbf::Value& value);

}  // namespace zk::savetool
