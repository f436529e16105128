/*
 * Checks that TemplateFiles writes each of the four worksheet templates into its folder, byte for
 * byte equal to the committed copies and under their own file names. templatePath gives a file URL
 * only once a write into a private folder has succeeded, and an empty string otherwise. Each
 * fixture test gets its own fresh folder from mkdtemp and removes it afterwards. Other cases
 * replace links, hard links and FIFOs found at a template's name, refuse folders that are links or
 * open to others, and swallow every failure without throwing. The last two tests pin down
 * programCacheFolder's environment rules and fileUrl's byte escaping.
 */
#include "wordout/template_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/file_url.h"
#include "platform/program_folder.h"
#include "tests/support/scoped_env.h"

namespace fs = std::filesystem;
using sumwick::TemplateFiles;
using sumwick::WorksheetTemplate;
using sumwick::testing::ScopedEnv;

namespace {

constexpr WorksheetTemplate kAll[] = {WorksheetTemplate::Questions18, WorksheetTemplate::Questions24,
                                      WorksheetTemplate::Decomposition24, WorksheetTemplate::Questions30};

// A missing or unreadable file gives an empty string, because the stream fails before any byte is
// read.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream truncates an existing file, so the result holds exactly `bytes`.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class TemplateFilesTest : public ::testing::Test {
 protected:
  // mkdtemp rewrites the XXXXXX in `pattern` in place, which is why its buffer is passed. The
  // ASSERT ends the test before `root` is set if mkdtemp fails.
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "sumwick-templates-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  // Owner bits are added back to root first, so that remove_all can still list and unlink under it
  // whatever a test left.
  void TearDown() override {
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  fs::path root;
};


}  // namespace

TEST_F(TemplateFilesTest, WritesEachCommittedDocumentUnderItsOwnName) {
  const fs::path folder = root / "cache" / "sumwick";  // neither level exists yet
  TemplateFiles store(folder.string());
  const char* names[] = {"doc.doc", "d24.doc", "doc24.doc", "d30.doc"};
  // For example, at i = 1 Questions24 is written and d24.doc is compared.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(store.templatePath(kAll[i]), "") << "nothing written yet";
    store.writeTemplate(kAll[i]);
    // The 10000-byte floor below keeps an empty or missing committed copy from making the
    // equalities pass trivially.
    const std::string committed = readFile(fs::path(COMMITTED_TEMPLATES) / names[i]);
    ASSERT_GT(committed.size(), 10000u);
    EXPECT_EQ(sumwick::templateDocument(kAll[i]), committed);
    EXPECT_EQ(readFile(folder / names[i]), committed);
    EXPECT_EQ(store.templatePath(kAll[i]), "file://" + (folder / names[i]).string());
  }
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  // The 07777 mask also takes in setuid, setgid and sticky bits, so the expected mode requires
  // them all to be clear. Both levels that were made are 0700, and the file is 0600.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(stat((root / "cache").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(stat((folder / "doc.doc").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // the new files went under their names: nothing else is left in the folder
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

// The file at the name is first filled with 200000 bytes. The later equality holds only if the
// write truncates it rather than overwriting a prefix.
TEST_F(TemplateFilesTest, LeavesNoTailOfALongerOldFile) {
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

// Whatever stands at the template's name is replaced by the document, and
// whatever it leads to is left as it is.
TEST_F(TemplateFilesTest, ReplacesLinksAndSpecialFilesAtTheName) {
  const fs::path victim = root / "victim";
  const fs::path folder = root / "folder";
  fs::create_directory(folder);
  TemplateFiles store(folder.string());
  writeFile(victim, "precious");

  // A symlink to the victim, a dangling symlink, a hard link to the victim and a FIFO each stand
  // at one template name.
  fs::create_symlink(victim, folder / "doc.doc");
  fs::create_symlink(root / "absent", folder / "d24.doc");  // dangling: not created through
  fs::create_hard_link(victim, folder / "doc24.doc");
  ASSERT_EQ(mkfifo((folder / "d30.doc").c_str(), 0600), 0);  // never waited on for a reader
  for (WorksheetTemplate which : kAll) {
    store.writeTemplate(which);
    const fs::path path = folder / sumwick::templateFileName(which);
    SCOPED_TRACE(path);
    // symlink_status looks at the name itself, not at what a link leads to. A link-count of 1 then
    // shows that the hard link was replaced rather than written through.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(fs::hard_link_count(path), 1u);
    EXPECT_EQ(readFile(path), sumwick::templateDocument(which));
    EXPECT_EQ(store.templatePath(which), "file://" + path.string());
  }
  // Neither the victim's content nor the dangling link's target was touched.
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_FALSE(fs::exists(root / "absent"));
}

// A folder that is a link, someone else's or writable by others is not
// written into, and the office is then given nothing to open.
TEST_F(TemplateFilesTest, RefusesAFolderThatIsNotPrivate) {
  const fs::path real = root / "real";
  fs::create_directory(real);
  fs::create_directory_symlink(real, root / "link");
  struct Case {
    fs::path folder;
    fs::perms perms;
    uid_t owner;
  };
  std::vector<Case> cases = {{root / "link", fs::perms::owner_all, geteuid()},
                             {root / "group", fs::perms::owner_all | fs::perms::group_all, geteuid()},
                             {root / "world", fs::perms::all, geteuid()}};
  // Only root can chown a folder to uid 65534. Without root, the other three cases still run.
  if (geteuid() == 0) cases.push_back({root / "foreign", fs::perms::owner_all, 65534});
  else std::cout << "[  NOTE    ] not root: a folder of another user is not tried\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // The link case already exists. For the others, chown to the current euid leaves the owner as
    // it is.
    if (!fs::is_symlink(c.folder)) {
      fs::create_directory(c.folder);
      fs::permissions(c.folder, c.perms);
      ASSERT_EQ(chown(c.folder.c_str(), c.owner, c.owner), 0);
    }
    TemplateFiles store(c.folder.string());
    store.writeTemplate(WorksheetTemplate::Questions18);
    EXPECT_FALSE(fs::exists(c.folder / "doc.doc"));
    EXPECT_EQ(store.templatePath(WorksheetTemplate::Questions18), "");
  }
}

// A refused second write clears the path even though the first write's file is still on disk.
// templatePath reports the latest write, not what exists.
TEST_F(TemplateFilesTest, AFailedWriteLeavesNothingToOpen) {
  TemplateFiles store(root.string());
  store.writeTemplate(WorksheetTemplate::Questions24);
  ASSERT_NE(store.templatePath(WorksheetTemplate::Questions24), "");
  // the old copy stays on disk, but it is not what the program just wrote
  fs::permissions(root, fs::perms::group_write, fs::perm_options::add);
  store.writeTemplate(WorksheetTemplate::Questions24);
  EXPECT_EQ(store.templatePath(WorksheetTemplate::Questions24), "");
}

TEST_F(TemplateFilesTest, FailuresAreSilent) {
  writeFile(root / "plain", "x");
  // The two-argument create_directory copies root's attributes. The next line then makes the
  // folder read-only for its owner.
  fs::create_directory(root / "locked", root);
  fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // The four cases are a path under a regular file, a regular file itself, a relative path and an
  // empty path.
  for (const fs::path& folder : {root / "plain" / "sub", root / "plain", fs::path("relative/folder"), fs::path()}) {
    SCOPED_TRACE(folder);
    TemplateFiles store(folder.string());
    EXPECT_NO_THROW(store.writeTemplate(WorksheetTemplate::Questions18));
    EXPECT_EQ(store.templatePath(WorksheetTemplate::Questions18), "");
  }
  // For the read-only folder, only the absence of a throw is checked.
  EXPECT_NO_THROW(TemplateFiles((root / "locked").string()).writeTemplate(WorksheetTemplate::Questions18));
  // The plain file was not turned into a folder. No relative folder was created in the working
  // directory.
  EXPECT_EQ(readFile(root / "plain"), "x");
  EXPECT_FALSE(fs::exists("relative"));
}

// An absolute XDG_CACHE_HOME is used with "sumwick" appended. A null, empty or relative value
// falls back to HOME followed by "/.cache/sumwick".
TEST(TemplateFolder, FollowsTheCacheHomeConvention) {
  ScopedEnv home("HOME", "/home/pupil");
  {
    ScopedEnv cache("XDG_CACHE_HOME", "/var/cache/pupil");
    EXPECT_EQ(sumwick::programCacheFolder(), "/var/cache/pupil/sumwick");
  }
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/cache"}) {
    ScopedEnv cache("XDG_CACHE_HOME", unusable);
    EXPECT_EQ(sumwick::programCacheFolder(), "/home/pupil/.cache/sumwick");
  }
}

// Every byte outside letters, digits and "/_~-." becomes a percent sign with two uppercase hex
// digits. Multi-byte sequences are escaped byte by byte, and "%" itself becomes %25.
TEST(TemplateFolder, PathReachesTheOfficeAsAFileUrlOfItsOwnBytes) {
  // No code page is involved: a name that GBK cannot spell ("björn", Hangul,
  // an emoji), a blank and a percent sign all come out as escaped bytes.
  EXPECT_EQ(sumwick::fileUrl("/home/bj\xc3\xb6rn \xec\x82\xac\xf0\x9f\x98\x80/100%/a_b~c-d.doc"),
            "file:///home/bj%C3%B6rn%20%EC%82%AC%F0%9F%98%80/100%25/a_b~c-d.doc");
  EXPECT_EQ(sumwick::fileUrl("/tmp/#?;&=+$,:@"), "file:///tmp/%23%3F%3B%26%3D%2B%24%2C%3A%40");
}
