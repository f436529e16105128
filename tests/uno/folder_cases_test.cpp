// The program's folder (templates and the office's profile) in the cases
// where the usual one is odd or cannot be trusted. Each case gets a home of
// its own and the real office, headless, on a pipe of its own with its
// profile where the program puts it. For every case the generate command
// makes its sheet from the program's own template, in the usual time, and no
// file outside the folder the program chose changes.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <com/sun/star/text/XTextTable.hpp>

#include "harness/fake_window_command.h"
#include "platform/file_url.h"
#include "platform/private_folder.h"
#include "platform/program_folder.h"
#include "test_office.h"
#include "tests/support/scoped_env.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_pipes.h"

namespace sumwick::testing {
namespace {

namespace fs = std::filesystem;
using css::uno::Reference;

constexpr uid_t kSomeoneElse = 65534;
constexpr const char* kPlanted = "PLANTED BY SOMEONE ELSE";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void own(const fs::path& path, uid_t uid) { ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0) << path; }


// Everything below a folder: type, mode, owner, and a file's bytes or a
// link's target. A folder's times are left out: they move when entries come.
std::map<fs::path, std::string> snapshot(const fs::path& root) {
  std::map<fs::path, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " ";
    if (S_ISREG(st.st_mode)) what += readFile(it->path());
    if (S_ISLNK(st.st_mode)) what += fs::read_symlink(it->path()).string();
    entries[it->path()] = what;
  }
  return entries;
}

bool under(const fs::path& path, const fs::path& folder) {
  auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

// The program's locale: as the test runs, none at all (LANG, LC_ALL and
// LC_CTYPE unset, as su -, cron or a bare machine give), or C.UTF-8.
enum class Locale { AsRun, None, Utf8 };

struct FolderCase {
  const char* name;
  const char* home;          // the home folder's own name
  bool fallsBack;            // the program must not use ~/.cache/sumwick
  bool needsRoot;            // someone else's files need root to make
  // Plants the case: `cache` is ~/.cache/sumwick (not made yet), `outside`
  // a folder of the user's elsewhere.
  void (*plant)(const fs::path& cache, const fs::path& outside);
  Locale locale = Locale::AsRun;
};

void nothing(const fs::path&, const fs::path&) {}
// Not UTF-8: the office would read its file URL back as another name.
constexpr const char* kNotUtf8 = "ff\xff";
constexpr const char* kOutsideGbk = "bj\xc3\xb6rn-\xec\x82\xac\xec\x9a\xa9\xec\x9e\x90-\xf0\x9f\x98\x80";

void folderOf(const fs::path& cache, fs::perms perms, uid_t owner) {
  fs::create_directories(cache);
  writeFile(cache / "doc.doc", kPlanted);
  own(cache / "doc.doc", owner);
  fs::permissions(cache, perms);
  own(cache, owner);
}

const FolderCase kCases[] = {
    {"HomeNameOutsideGbk", kOutsideGbk, false, false, nothing, Locale::Utf8},
    {"HomeNameOutsideGbkWithNoLocale", kOutsideGbk, false, false, nothing, Locale::None},
    {"HomeNameNotUtf8", kNotUtf8, true, false, nothing, Locale::Utf8},
    {"HomeNameNotUtf8WithNoLocale", kNotUtf8, true, false, nothing, Locale::None},
    {"FolderIsALink", "pupil", true, false,
     [](const fs::path& cache, const fs::path& outside) {
       fs::create_directories(cache.parent_path());
       fs::create_directory(outside / "elsewhere");
       fs::create_directory_symlink(outside / "elsewhere", cache);
     }},
    {"FolderIsAPlainFile", "pupil", true, false,
     [](const fs::path& cache, const fs::path&) {
       fs::create_directories(cache.parent_path());
       writeFile(cache, "x");
     }},
    {"TemplateIsASymbolicLink", "pupil", false, false,
     [](const fs::path& cache, const fs::path& outside) {
       fs::create_directories(cache);
       writeFile(outside / "precious", "the user's own file");
       fs::create_symlink(outside / "precious", cache / "doc.doc");
     }},
    {"TemplateIsAHardLink", "pupil", false, false,
     [](const fs::path& cache, const fs::path& outside) {
       fs::create_directories(cache);
       writeFile(outside / "precious", "the user's own file");
       fs::create_hard_link(outside / "precious", cache / "doc.doc");
     }},
    {"TemplateIsAFifo", "pupil", false, false,
     [](const fs::path& cache, const fs::path&) {
       fs::create_directories(cache);
       ASSERT_EQ(::mkfifo((cache / "doc.doc").c_str(), 0600), 0);
     }},
    {"TemplateIsSomeoneElses", "pupil", false, true,
     [](const fs::path& cache, const fs::path&) {
       fs::create_directories(cache);
       writeFile(cache / "doc.doc", kPlanted);
       own(cache / "doc.doc", kSomeoneElse);
     }},
    {"FolderIsSomeoneElsesWithAPlantedTemplate", "pupil", true, true,
     [](const fs::path& cache, const fs::path&) {
       folderOf(cache, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec,
                kSomeoneElse);
     }},
    {"FolderIsGroupWritable", "pupil", true, false,
     [](const fs::path& cache, const fs::path&) {
       folderOf(cache, fs::perms::owner_all | fs::perms::group_all, ::geteuid());
     }},
    {"FolderIsWorldWritable", "pupil", true, false,
     [](const fs::path& cache, const fs::path&) { folderOf(cache, fs::perms::all, ::geteuid()); }},
};

// Asked over the connection it already has (a second one would not be
// served), the office quits and removes its pipes. Waited for here: a new
// connection to an office on its way out would start another one.
void quit(office::OfficeSession& session, const Reference<css::frame::XModel>& sheet) {
  try {
    session.call([sheet, desktop = session.desktop()] {
      closeDocument(sheet);
      desktop->terminate();
    });
  } catch (const word::AutomationError&) {
  }
  for (int i = 0; i < 500 && !office::findOfficeProcesses(session.options().pipeName).empty(); ++i)
    ::usleep(10000);
}

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class FolderCases : public ::testing::TestWithParam<FolderCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sumwick-folders-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    options_ = TestOffice::instance().options();
    options_.pipeName = root_.filename().string();
  }
  void TearDown() override {
    EXPECT_TRUE(test::stopOfficeOnPipe(options_.pipeName));
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path root_;
  office::OfficeOptions options_;
};

TEST_P(FolderCases, SheetFromTheProgramsOwnTemplateAndNothingElseChanges) {
  const FolderCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "files of another user need root to make";

  const fs::path home = root_ / "home" / c.home, outside = root_ / "outside", run = root_ / "run";
  fs::create_directories(home);
  fs::create_directories(outside);
  fs::create_directories(run);
  fs::create_directories(root_ / "tmp");
  fs::permissions(run, fs::perms::owner_all);
  const fs::path cache = home / ".cache" / "sumwick";
  c.plant(cache, outside);
  if (::testing::Test::HasFatalFailure()) return;

  ScopedEnv homeEnv("HOME", home.c_str()), cacheEnv("XDG_CACHE_HOME", nullptr),
      runEnv("XDG_RUNTIME_DIR", run.c_str()), tmpEnv("TMPDIR", (root_ / "tmp").c_str());
  std::optional<ScopedEnv> langEnv, allEnv, ctypeEnv;
  if (c.locale != Locale::AsRun) {
    langEnv.emplace("LANG", c.locale == Locale::Utf8 ? "C.UTF-8" : nullptr);
    allEnv.emplace("LC_ALL", nullptr);
    ctypeEnv.emplace("LC_CTYPE", nullptr);
  }
  const auto before = snapshot(root_);

  const ProgramFolder chosen = chooseProgramFolder(programCacheFolder());
  ASSERT_FALSE(chosen.path.empty());
  EXPECT_TRUE(isPrivateFolder(chosen.path));
  EXPECT_EQ(chosen.temporary, c.fallsBack);
  if (c.fallsBack) EXPECT_TRUE(under(chosen.path, run)) << chosen.path;
  else EXPECT_EQ(chosen.path, cache.string());

  // the program's own office in that folder, headless
  const std::optional<office::OfficeOptions> own = office::ownOfficeOptions(chosen.path);
  ASSERT_TRUE(own);
  options_.pipeName = own->pipeName;
  options_.profileDir = own->profileDir;
  office::UnoAutomationServer server(options_);
  TemplateFiles templates(chosen.path);
  test::FakeWindowCommand<> command(server, templates);

  const double seconds = command.run();
  std::cout << "[  TIME    ] " << c.name << ": " << seconds << " s, office started on a new profile\n";
  // the office is started within the usual time, never waited out
  EXPECT_LT(seconds, options_.startDeadlineMs / 2000.0);
  EXPECT_TRUE(command.messages.shown.empty());

  // the file handed to the office is the program's own, in the chosen folder
  EXPECT_EQ(templates.templatePath(WorksheetTemplate::Questions18), fileUrl(chosen.path + "/doc.doc"));
  const fs::path written = chosen.path + "/doc.doc";
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(written)));  // a FIFO would block the read
  EXPECT_TRUE(readFile(written) == templateDocument(WorksheetTemplate::Questions18));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(options_.profileDir + "/user")));
  EXPECT_EQ(office::pipeFile(office::profilePipeName(options_.profileDir)), office::PipeFile::Ours)
      << "the office names its profile's pipe otherwise";

  auto application = command.application();
  ASSERT_TRUE(application);
  const Reference<css::frame::XModel> sheet = application->activeDocument();
  ASSERT_TRUE(sheet.is()) << "no sheet";
  const auto elements = application->session()->call([sheet] { return bodyElements(sheet); });
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[0], "数学作业练习");
  EXPECT_EQ(elements[3], "<table>");
  const auto firstCell = application->session()->call([sheet] { return cellParagraphs(sheet, "A1"); });
  ASSERT_EQ(firstCell.size(), 1u);
  EXPECT_NE(firstCell[0].find('+'), std::string::npos);
  for (const std::string& element : elements) EXPECT_EQ(element.find(kPlanted), std::string::npos);

  // outside the chosen folder nothing changed and nothing came, but the
  // folders that lead to it and what the office keeps of the desktop's
  // settings (dconf, ~/.config) and its temporary files
  const auto after = snapshot(root_);
  for (const auto& [path, what] : before) {
    if (under(path, chosen.path)) continue;
    auto now = after.find(path);
    EXPECT_TRUE(now != after.end() && now->second == what) << "changed: " << path;
  }
  for (const auto& [path, what] : after) {
    if (before.count(path) || under(path, chosen.path) || under(chosen.path, path) ||
        under(path, run / "dconf") || under(path, home / ".config") || under(path, root_ / "tmp"))
      continue;
    ADD_FAILURE() << "made outside the chosen folder: " << path;
  }

  // the folder stays while its office runs, and goes after it
  EXPECT_FALSE(removeFolderUnlessInUse(chosen.path));
  EXPECT_TRUE(fs::exists(chosen.path));
  quit(*application->session(), sheet);
  EXPECT_TRUE(test::stopOfficeOnPipe(options_.pipeName));
  EXPECT_TRUE(removeFolderUnlessInUse(chosen.path));
  EXPECT_FALSE(fs::exists(chosen.path));
}

// Whatever folder it is given, the office is never started on a profile
// that is a link or that someone else can change, nor without a profile of
// ours, on the user's own (were it started, the stand-in program here would
// do nothing, and no error would come).
TEST_F(FolderCases, TheOfficeIsNotStartedOnAProfileThatIsNotPrivate) {
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(elsewhere, root_ / "link");
  fs::create_directory(root_ / "shared");
  fs::permissions(root_ / "shared", fs::perms::owner_all | fs::perms::group_all);
  std::vector<fs::path> profiles = {"", root_ / "link", root_ / "shared"};
  if (::geteuid() == 0) {
    fs::create_directory(root_ / "foreign");
    own(root_ / "foreign", kSomeoneElse);
    profiles.push_back(root_ / "foreign");
  }
  for (const fs::path& profile : profiles) {
    SCOPED_TRACE(profile);
    office::OfficeOptions options = options_;
    options.program = "/bin/true";
    options.profileDir = profile.string();
    EXPECT_THROW(office::startOffice(options), std::runtime_error);
  }
  EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing made through the link";
  EXPECT_TRUE(fs::is_empty(root_ / "shared"));
}

// With no folder of its own anywhere (the usual one unusable, /tmp
// read-only), a click ends silently and starts no office: on the user's own
// profile it could end the user's office. The office program on PATH here
// only notes that it was started.
TEST_F(FolderCases, NoOfficeIsStartedWithoutAFolderOfOurOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "a read-only /tmp needs root";
  // outside /tmp, which the probe cannot write
  std::string pattern = (fs::current_path() / "no-folder-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "home");
  writeFile(dir / "home" / ".cache", "not a folder");
  fs::create_directories(dir / "bin");
  writeFile(dir / "bin" / "soffice", "#!/bin/sh\necho \"$@\" > '" + (dir / "started").string() + "'\n");
  fs::permissions(dir / "bin" / "soffice", fs::perms::owner_all);

  const std::string command = "env -i HOME='" + (dir / "home").string() + "' PATH='" + (dir / "bin").string() +
                              ":/usr/bin:/bin' " NO_FOLDER_PROBE;
  std::string output(200, '\0');
  std::FILE* probe = ::popen(command.c_str(), "r");
  ASSERT_NE(probe, nullptr);
  output.resize(std::fread(output.data(), 1, output.size(), probe));
  ::pclose(probe);
  const bool started = fs::exists(dir / "started");
  fs::remove_all(dir);
  if (output == "no namespace\n") GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(output, "no folder, no sheet\n");
  EXPECT_FALSE(started) << "an office was started";
}

std::string caseName(const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Folder, FolderCases, ::testing::ValuesIn(casesThatNeedRoot(kCases, false)), caseName);
INSTANTIATE_TEST_SUITE_P(NeedsRoot, FolderCases, ::testing::ValuesIn(casesThatNeedRoot(kCases, true)), caseName);

}  // namespace
}  // namespace sumwick::testing
