#pragma once
// Library and type names as the .NET Framework 4.x runtime spells them in a stream.
#include <string>
#include <string_view>
#include <vector>

namespace zk::nrbf {

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kSystemCoreLibrary =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A type as a generic argument names it: the full class name and its library (empty: the system library).
struct TypeRef {
  std::string name;
  std::string library;

  // "System.String, mscorlib, Version=4.0.0.0, ..."
  std::string qualified() const;
};

TypeRef stringTypeRef();
TypeRef int32TypeRef();

// "System.Collections.Generic.List`1[[System.String, mscorlib, ...]]": `generic` is the name with its arity.
std::string genericTypeName(std::string_view generic, const std::vector<TypeRef>& arguments);

}  // namespace zk::nrbf
