/*
 * Checks that reading a file's bytes reports an error for a missing file, a folder and a file
 * above the size limit, inside a temporary folder that lasts for one test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/serialization/file_bytes.h"

namespace zk::nrbf {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "zk-atomic-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path_), {})); }

 private:
  fs::path path_;
};

TEST(FileBytes, MissingFoldersAndOversizedFilesAreErrors) {
  TempDir dir;
  auto missing = readFileBytes(dir.path() / "nope.dat");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("nope.dat"), std::string::npos);
  EXPECT_FALSE(readFileBytes(dir.path()).ok());
  const auto file = dir.path() / "big.dat";
  std::ofstream(file, std::ios::binary) << std::string(100, 'x');
  // The limit is inclusive: a 100-byte file is refused at 99 and read at 100.
  EXPECT_FALSE(readFileBytes(file, 99).ok());
  EXPECT_EQ(readFileBytes(file, 100)->size(), 100u);
}

}  // namespace
}  // namespace zk::nrbf
