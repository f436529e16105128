// Where the program's folder goes when the usual one cannot be used, and its
// removal at the end of the run. The cases of the usual folder itself, with
// the office, are in the office tests.
#include "platform/file_url.h"
#include "platform/private_folder.h"
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/processes.h"
#include "tests/support/scoped_env.h"

namespace fs = std::filesystem;

using sumwick::testing::ScopedEnv;

namespace {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "sumwick-folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directory(root / "run");
    fs::create_directory(root / "tmp");
    std::ofstream(root / "file") << "x";
    unusable = (root / "file" / "sumwick").string();  // cannot be made
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
  std::string unusable;
};

}  // namespace

TEST_F(ProgramFolderTest, UsualFolderIsMadeWhenMissing) {
  const std::string usual = (root / "cache" / "sumwick").string();
  const sumwick::ProgramFolder chosen = sumwick::chooseProgramFolder(usual);
  EXPECT_EQ(chosen.path, usual);
  EXPECT_FALSE(chosen.temporary);
  EXPECT_TRUE(sumwick::isPrivateFolder(usual));
}

TEST_F(ProgramFolderTest, FallsBackToTheRuntimeFolderWhenItIsPrivateElseTheTemporaryFolder) {
  ScopedEnv tmp("TMPDIR", (root / "tmp").c_str());
  fs::permissions(root / "run", fs::perms::owner_all);
  {
    ScopedEnv run("XDG_RUNTIME_DIR", (root / "run").c_str());
    const sumwick::ProgramFolder chosen = sumwick::chooseProgramFolder(unusable);
    EXPECT_TRUE(chosen.temporary);
    EXPECT_EQ(fs::path(chosen.path).parent_path(), root / "run");
    struct stat st {};
    ASSERT_EQ(lstat(chosen.path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
  }
  fs::create_directory_symlink(root / "run", root / "run-link");
  fs::create_directory(root / "shared");
  fs::permissions(root / "shared", fs::perms::owner_all | fs::perms::group_all);
  // private, but the office would read its path as another
  fs::create_directory(root / "run-\xff");
  fs::permissions(root / "run-\xff", fs::perms::owner_all);
  const std::string link = (root / "run-link").string(), shared = (root / "shared").string(),
                    notUtf8 = (root / "run-\xff").string();
  for (const char* run :
       {static_cast<const char*>(nullptr), "", "relative/run", link.c_str(), shared.c_str(), notUtf8.c_str()}) {
    SCOPED_TRACE(run ? run : "unset");
    ScopedEnv env("XDG_RUNTIME_DIR", run);
    const sumwick::ProgramFolder chosen = sumwick::chooseProgramFolder(unusable);
    EXPECT_TRUE(chosen.temporary);
    EXPECT_EQ(fs::path(chosen.path).parent_path(), root / "tmp");
  }
}

// The run's folder is chosen once; at the end it goes, unless an office (any
// process of the user's naming it) still runs on it.
TEST_F(ProgramFolderTest, TheRunsTemporaryFolderGoesAtTheEndUnlessInUse) {
  fs::permissions(root / "run", fs::perms::owner_all);
  ScopedEnv cache("XDG_CACHE_HOME", (root / "file").c_str());
  ScopedEnv run("XDG_RUNTIME_DIR", (root / "run").c_str());
  const sumwick::ProgramFolder& folder = sumwick::programFolder();
  ASSERT_TRUE(folder.temporary);
  const std::string path = folder.path;
  EXPECT_EQ(fs::path(path).parent_path(), root / "run");
  {
    ScopedEnv otherCache("XDG_CACHE_HOME", (root / "cache").c_str());
    EXPECT_EQ(sumwick::programFolder().path, path) << "chosen once per run";
  }

  // a process whose command line names the folder as an office's does
  const std::string argument = "-env:UserInstallation=" + sumwick::fileUrl(path + "/office");
  const pid_t user = fork();
  if (user == 0) {
    execl("/bin/sleep", argument.c_str(), "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  auto named = [&](const std::string& a) { return a == argument; };
  for (int i = 0; i < 500 && sumwick::userProcessesWithArgument(named).empty(); ++i) usleep(10000);
  sumwick::removeTemporaryProgramFolder();
  EXPECT_TRUE(fs::exists(path)) << "kept while in use";
  kill(user, SIGKILL);
  waitpid(user, nullptr, 0);
  sumwick::removeTemporaryProgramFolder();
  EXPECT_FALSE(fs::exists(path));
}

// A folder that cannot be removed is not reported removed, so the run does
// not forget it. Tried in a child, as another user when we are root.
TEST_F(ProgramFolderTest, AFolderThatCannotBeRemovedIsNotReportedRemoved) {
  const fs::path locked = root / "locked";
  fs::create_directory(locked);
  std::ofstream(locked / "file") << "x";
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_exec);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(sumwick::removeFolderUnlessInUse(locked.string()) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported removed, 2: could not become another user";
  EXPECT_TRUE(fs::exists(locked / "file"));
}
