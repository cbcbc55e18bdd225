#pragma once
// Changing one primitive or string value of a save's root record by a dotted path: member names of nested
// classes, keys of string-keyed dictionaries, indices of lists and arrays ("_syncProps.perfectLaunches.Value",
// "UnlockedSkins.0", "_upgradeLookup.speed").
#include <string_view>

#include "engine/serialization/document.h"
#include "engine/serialization/result.h"

namespace zk::savetool {

// `assignment` is "PATH=VALUE". The value is parsed as the kind the member holds (or declares, for a null
// string): true/false, integers in range, decimal numbers, one character, ticks for dates and durations.
nrbf::Result<void> setMember(nrbf::Document& doc, std::string_view assignment);

// Parses text as a primitive of the given kind; `like` supplies what the text cannot (a date's kind).
nrbf::Result<nrbf::Value> parsePrimitive(nrbf::PrimitiveType type, std::string_view text, const nrbf::Value& like);

}  // namespace zk::savetool
