/*
 * Builds assembly-qualified type names and nests them into generic type names.
 */
#include "engine/serialization/type_names.h"

namespace zk::nrbf {

std::string TypeRef::qualified() const {
  std::string s = name;
  s += ", ";
  s += library.empty() ? kSystemLibrary : std::string_view(library);
  return s;
}

TypeRef stringTypeRef() { return {"System.String", ""}; }
TypeRef int32TypeRef() { return {"System.Int32", ""}; }

std::string genericTypeName(std::string_view generic, const std::vector<TypeRef>& arguments) {
  std::string s(generic);
  s += '[';
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i) s += ',';
    // A qualified name contains commas itself, so inner brackets keep arguments apart: two give
    // Name[[A, lib],[B, lib]].
    s += '[';
    s += arguments[i].qualified();
    s += ']';
  }
  s += ']';
  return s;
}

}  // namespace zk::nrbf
