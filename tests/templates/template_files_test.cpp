#include "wordout/template_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using sumwick::TemplateFiles;
using sumwick::WorksheetTemplate;

namespace {

constexpr WorksheetTemplate kAll[] = {WorksheetTemplate::Questions18, WorksheetTemplate::Questions24,
                                      WorksheetTemplate::Decomposition24, WorksheetTemplate::Questions30};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class TemplateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "sumwick-templates-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  fs::path root;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
  }
 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST_F(TemplateFilesTest, WritesEachCommittedDocumentUnderItsOwnName) {
  const fs::path folder = root / "cache" / "sumwick";  // neither level exists yet
  TemplateFiles store(folder.string());
  const char* names[] = {"doc.doc", "d24.doc", "doc24.doc", "d30.doc"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    store.writeTemplate(kAll[i]);
    const std::string committed = readFile(fs::path(COMMITTED_TEMPLATES) / names[i]);
    ASSERT_GT(committed.size(), 10000u);
    EXPECT_EQ(sumwick::templateDocument(kAll[i]), committed);
    EXPECT_EQ(readFile(folder / names[i]), committed);
    EXPECT_EQ(store.templatePath(kAll[i]), (folder / names[i]).string());
  }
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(stat((root / "cache").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(TemplateFilesTest, CutsALongerOldFileToTheDocumentsLength) {
  TemplateFiles store(root.string());
  const fs::path path = root / "d30.doc";
  writeFile(path, std::string(200000, 'x'));
  store.writeTemplate(WorksheetTemplate::Questions30);
  EXPECT_EQ(readFile(path), sumwick::templateDocument(WorksheetTemplate::Questions30));
  // The smallest after the largest: no tail of the earlier one may remain.
  writeFile(root / "doc.doc", std::string(sumwick::templateDocument(WorksheetTemplate::Decomposition24)));
  store.writeTemplate(WorksheetTemplate::Questions18);
  EXPECT_EQ(readFile(root / "doc.doc"), sumwick::templateDocument(WorksheetTemplate::Questions18));
}

// Whatever someone has put at the template's place other than a plain file
// of the user's is left as it is, and so is what it leads to.
TEST_F(TemplateFilesTest, LeavesLinksAndSpecialFilesAtThePathAlone) {
  const fs::path victim = root / "victim";
  const fs::path folder = root / "folder";
  fs::create_directory(folder);
  TemplateFiles store(folder.string());

  writeFile(victim, "precious");
  fs::create_symlink(victim, folder / "doc.doc");
  store.writeTemplate(WorksheetTemplate::Questions18);
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(folder / "doc.doc"));

  fs::create_symlink(root / "absent", folder / "d24.doc");  // dangling: not created through
  store.writeTemplate(WorksheetTemplate::Questions24);
  EXPECT_FALSE(fs::exists(root / "absent"));

  fs::create_hard_link(victim, folder / "doc24.doc");
  store.writeTemplate(WorksheetTemplate::Decomposition24);
  EXPECT_EQ(readFile(victim), "precious");

  ASSERT_EQ(mkfifo((folder / "d30.doc").c_str(), 0600), 0);
  store.writeTemplate(WorksheetTemplate::Questions30);  // returns instead of waiting for a reader
  EXPECT_TRUE(fs::is_fifo(folder / "d30.doc"));
}

TEST_F(TemplateFilesTest, RefusesAFolderThatIsALinkOrNotTheUsers) {
  const fs::path real = root / "real";
  fs::create_directory(real);
  fs::create_directory_symlink(real, root / "link");
  TemplateFiles(( root / "link").string()).writeTemplate(WorksheetTemplate::Questions18);
  EXPECT_FALSE(fs::exists(real / "doc.doc"));

  if (geteuid() != 0) GTEST_SKIP() << "a folder of another user needs root to make";
  const fs::path foreign = root / "foreign";
  fs::create_directory(foreign);
  ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
  TemplateFiles(foreign.string()).writeTemplate(WorksheetTemplate::Questions18);
  EXPECT_FALSE(fs::exists(foreign / "doc.doc"));
}

TEST_F(TemplateFilesTest, FailuresAreSilent) {
  writeFile(root / "plain", "x");
  fs::create_directory(root / "locked", root);
  fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  for (const fs::path& folder : {root / "plain" / "sub", root / "plain", fs::path("relative/folder"), fs::path()}) {
    SCOPED_TRACE(folder);
    EXPECT_NO_THROW(TemplateFiles(folder.string()).writeTemplate(WorksheetTemplate::Questions18));
  }
  EXPECT_NO_THROW(TemplateFiles((root / "locked").string()).writeTemplate(WorksheetTemplate::Questions18));
  EXPECT_EQ(readFile(root / "plain"), "x");
  EXPECT_FALSE(fs::exists("relative"));
}

TEST(TemplateFolder, FollowsTheCacheHomeConvention) {
  ScopedEnv home("HOME", "/home/pupil");
  {
    ScopedEnv cache("XDG_CACHE_HOME", "/var/cache/pupil");
    EXPECT_EQ(sumwick::defaultTemplateFolder(), "/var/cache/pupil/sumwick");
    EXPECT_EQ(TemplateFiles().templatePath(WorksheetTemplate::Questions24), "/var/cache/pupil/sumwick/d24.doc");
  }
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/cache"}) {
    ScopedEnv cache("XDG_CACHE_HOME", unusable);
    EXPECT_EQ(sumwick::defaultTemplateFolder(), "/home/pupil/.cache/sumwick");
  }
}

TEST(TemplateFolder, PathReachesTheOfficePortInCodePage936) {
  // The folder is spelled in UTF-8 on disk ("数学" below); the port's texts are GBK,
  // and this file's narrow literals are compiled to GBK.
  TemplateFiles store("/home/\xe6\x95\xb0\xe5\xad\xa6");
  EXPECT_EQ(store.templatePath(WorksheetTemplate::Decomposition24), "/home/数学/doc24.doc");
}
