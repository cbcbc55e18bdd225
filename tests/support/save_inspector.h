#pragma once
// The profile a game session left in its data folder, as the save inspector (zarnok-save) prints it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace zk::testing {

// An empty object when there is no save yet; the inspector must accept the save.
inline nlohmann::json readSave(const std::filesystem::path& data, const std::string& inspector) {
  const std::filesystem::path save = data / "Persistence" / "LocalData.dat";
  if (!std::filesystem::exists(save)) return nlohmann::json::object();
  std::string cmd = inspector + " '" + save.string() + "'";
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string text;
  char chunk[4096];
  while (size_t n = std::fread(chunk, 1, sizeof chunk, p)) text.append(chunk, n);
  const int status = ::pclose(p);
  EXPECT_EQ(status, 0) << "the save inspector refused the save";
  return nlohmann::json::parse(text, nullptr, false);
}

// A whole-number member; 0 when absent.
inline std::int64_t saveMember(const nlohmann::json& save, const char* name) {
  auto it = save.find(name);
  return it != save.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace zk::testing
