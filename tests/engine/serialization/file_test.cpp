#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/serialization/atomic_file.h"
#include "engine/serialization/file_bytes.h"

namespace zk::nrbf {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "zk-atomic-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path_), {})); }

 private:
  fs::path path_;
};

const std::vector<std::uint8_t> kData{0, 1, 2, 250, 255};

TEST(AtomicFile, WritesReplacesAndLeavesNoTemporaryBehind) {
  TempDir dir;
  const auto file = dir.path() / "save.dat";
  ASSERT_TRUE(writeFileAtomic(file, kData).ok());
  EXPECT_EQ(*readFileBytes(file), kData);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  ::chmod(file.c_str(), 0600);
  const std::vector<std::uint8_t> next{9, 8, 7};
  ASSERT_TRUE(writeFileAtomic(file, next).ok());
  EXPECT_EQ(*readFileBytes(file), next);
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the replaced file keeps its permissions
  EXPECT_EQ(dir.entries(), 1u);
}

TEST(AtomicFile, CreatesFoldersOnlyWhenAsked) {
  TempDir dir;
  const auto file = dir.path() / "Persistence" / "deep" / "Alloc.dat";
  auto refused = writeFileAtomic(file, kData);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().message.find("Alloc.dat"), std::string::npos) << refused.error().message;
  ASSERT_TRUE(writeFileAtomic(file, kData, {.createDirectories = true}).ok());
  EXPECT_EQ(*readFileBytes(file), kData);
}

TEST(AtomicFile, AFolderInTheWayIsAnErrorAndKeepsTheFolder) {
  TempDir dir;
  const auto target = dir.path() / "taken";
  fs::create_directory(target);
  auto r = writeFileAtomic(target, kData);
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(dir.entries(), 1u);
}

TEST(FileBytes, MissingFoldersAndOversizedFilesAreErrors) {
  TempDir dir;
  auto missing = readFileBytes(dir.path() / "nope.dat");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("nope.dat"), std::string::npos);
  EXPECT_FALSE(readFileBytes(dir.path()).ok());
  const auto file = dir.path() / "big.dat";
  std::ofstream(file, std::ios::binary) << std::string(100, 'x');
  EXPECT_FALSE(readFileBytes(file, 99).ok());
  EXPECT_EQ(readFileBytes(file, 100)->size(), 100u);
}

}  // namespace
}  // namespace zk::nrbf
