// The program's own office: its pipe and profile are named from a random id
// kept in the program's folder, so a later run finds the office of an earlier
// one and nobody else can tell the names in advance. Someone else's file at
// the path of either of the office's pipes (a stranger listening there, a
// socket left by a stranger, a plain file, a link) is never connected to and
// never lets an office be started behind it: the next click takes new names
// and makes its sheet with an office of its own, and the stranger receives
// nothing. Real headless offices, one per case, on the program's names.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "test_office.h"
#include "harness/fake_window_command.h"
#include "harness/temp_folder.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_pipes.h"

namespace sumwick::testing {
namespace {

namespace fs = std::filesystem;
using css::uno::Reference;

constexpr uid_t kSomeoneElse = 65534;

// The program's own office in `folder`, headless and with the test office's
// deadlines.
office::OfficeOptions ownOffice(const std::string& folder) {
  const std::optional<office::OfficeOptions> own = office::ownOfficeOptions(folder);
  if (!own) throw std::runtime_error("no office of our own");
  office::OfficeOptions options = TestOffice::instance().options();
  options.pipeName = own->pipeName;
  options.profileDir = own->profileDir;
  options.endUnusedOffice = true;
  return options;
}

// One click of the generate button; the sheet it left in the office.
Reference<css::frame::XModel> click(word::AutomationServer& server, TemplateStore& templates) {
  test::FakeWindowCommand<> click(server, templates);
  click.run();
  EXPECT_TRUE(click.messages.shown.empty());
  return click.sheet();
}

// A listening socket at a path; the file is ours until given away.
int listenAt(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0)
    throw std::runtime_error("cannot listen at " + path);
  return fd;
}

// What a stranger put at one of the office's pipes.
enum class Planted {
  ListeningSocketOfSomeoneElse,
  StaleSocketOfSomeoneElse,
  PlainFile,
  LinkToASocketOfOurs,
  OurSocketSomeoneElseListensOn,  // only a race gives this: the listener is checked too
};

struct PipeCase {
  const char* name;
  bool atProfilePipe;  // else at the pipe we name
  Planted planted;
  bool needsRoot;
};

void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.name; }

const PipeCase kCases[] = {
    {"StrangerListensAtOurPipe", false, Planted::ListeningSocketOfSomeoneElse, true},
    {"StrangersStaleSocketAtOurPipe", false, Planted::StaleSocketOfSomeoneElse, true},
    {"PlainFileAtOurPipe", false, Planted::PlainFile, false},
    {"LinkAtOurPipe", false, Planted::LinkToASocketOfOurs, false},
    {"StrangerListensOnOurSocket", false, Planted::OurSocketSomeoneElseListensOn, true},
    {"StrangerListensAtTheProfilesPipe", true, Planted::ListeningSocketOfSomeoneElse, true},
    {"StrangersStaleSocketAtTheProfilesPipe", true, Planted::StaleSocketOfSomeoneElse, true},
    {"LinkAtTheProfilesPipe", true, Planted::LinkToASocketOfOurs, false},
};

class PipeCases : public ::testing::TestWithParam<PipeCase> {
 protected:
  void TearDown() override {
    if (stranger_ > 0) {
      ::kill(stranger_, SIGKILL);
      ::waitpid(stranger_, nullptr, 0);
    }
    if (listener_ >= 0) ::close(listener_);
    for (const std::string& pipe : pipes_) EXPECT_TRUE(test::stopOfficeOnPipe(pipe));
    for (const std::string& path : planted_) ::unlink(path.c_str());
  }

  // Plants at `path`; the socket a stranger would accept on, if any, stays in
  // listener_.
  void plant(const std::string& path, Planted what) {
    planted_.push_back(path);
    switch (what) {
      case Planted::ListeningSocketOfSomeoneElse:
        listener_ = listenAt(path);
        ASSERT_EQ(::lchown(path.c_str(), kSomeoneElse, kSomeoneElse), 0);
        break;
      case Planted::StaleSocketOfSomeoneElse:
        ::close(listenAt(path));
        ASSERT_EQ(::lchown(path.c_str(), kSomeoneElse, kSomeoneElse), 0);
        break;
      case Planted::PlainFile:
        ASSERT_EQ(::close(::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600)), 0);
        break;
      case Planted::LinkToASocketOfOurs: {
        const std::string target = folder_.path() + "/socket";
        listener_ = listenAt(target);
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        break;
      }
      case Planted::OurSocketSomeoneElseListensOn: {
        // bound by us, listened on by a process of someone else
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        int ready[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        stranger_ = ::fork();
        if (stranger_ == 0) {
          if (::setgid(kSomeoneElse) != 0 || ::setuid(kSomeoneElse) != 0 || ::listen(fd, 8) != 0) ::_exit(1);
          if (::write(ready[1], "l", 1) != 1) ::_exit(1);
          ::pause();
          ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the stranger does not listen";
        ::close(ready[0]);
        // the same socket: what reached the stranger can be looked at here
        listener_ = fd;
        break;
      }
    }
  }

  // Nothing reached the stranger: no connection, or one that carried no
  // byte and was closed at once.
  void expectStrangerGotNothing() {
    if (listener_ < 0) return;
    ::fcntl(listener_, F_SETFL, O_NONBLOCK);
    for (int connection; (connection = ::accept(listener_, nullptr, nullptr)) >= 0;) {
      char byte;
      pollfd in{connection, POLLIN, 0};
      ASSERT_EQ(::poll(&in, 1, 2000), 1);
      EXPECT_EQ(::read(connection, &byte, 1), 0) << "the stranger got bytes";
      ::close(connection);
    }
  }

  test::TempFolder folder_{"sumwick-pipes"};
  TemplateFiles templates_{folder_.path() + "/templates"};
  int listener_ = -1;
  pid_t stranger_ = 0;
  std::vector<std::string> planted_, pipes_;
};

TEST_P(PipeCases, NeverConnectedToAndTheNextClickMakesItsSheetWithAnOfficeOfItsOwn) {
  const PipeCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "files of another user need root to make";

  const office::OfficeOptions named = ownOffice(folder_.path());
  pipes_.push_back(named.pipeName);
  const std::string pipe = c.atProfilePipe ? office::profilePipeName(named.profileDir) : named.pipeName;
  plant(office::pipeSocketPath(pipe), c.planted);
  if (HasFatalFailure()) return;

  // A click on the names someone took: no office is reached or started, at
  // once and silently.
  {
    office::UnoAutomationServer server(named);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(server.createObject("Word.Application"), word::AutomationError);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 1.0);
    EXPECT_TRUE(office::findOfficeProcesses(named.pipeName).empty());
  }
  expectStrangerGotNothing();

  // The next click looks at its names again.
  const office::OfficeOptions renamed = ownOffice(folder_.path());
  pipes_.push_back(renamed.pipeName);
  if (c.planted == Planted::OurSocketSomeoneElseListensOn) {
    // the path is ours: nothing but the listener tells, and it is refused
    // at every click
    EXPECT_EQ(renamed.pipeName, named.pipeName);
    office::UnoAutomationServer server(renamed);
    EXPECT_FALSE(click(server, templates_).is());
    expectStrangerGotNothing();
    return;
  }
  EXPECT_NE(renamed.pipeName, named.pipeName);
  EXPECT_NE(renamed.profileDir, named.profileDir);
  EXPECT_FALSE(fs::exists(named.profileDir));
  EXPECT_EQ(ownOffice(folder_.path()).pipeName, renamed.pipeName) << "the new names are kept";

  office::UnoAutomationServer server(renamed);
  const auto started = std::chrono::steady_clock::now();
  const Reference<css::frame::XModel> sheet = click(server, templates_);
  std::cout << "[  TIME    ] " << c.name << ": "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
            << " s, office started on new names\n";
  ASSERT_TRUE(sheet.is()) << "no sheet";
  EXPECT_TRUE(server.session()->startedOffice());
  EXPECT_FALSE(cellParagraphs(sheet, "A1").front().empty());
  expectStrangerGotNothing();
}

std::string caseName(const ::testing::TestParamInfo<PipeCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Pipe, PipeCases, ::testing::ValuesIn(casesThatNeedRoot(kCases, false)), caseName);
INSTANTIATE_TEST_SUITE_P(NeedsRoot, PipeCases, ::testing::ValuesIn(casesThatNeedRoot(kCases, true)), caseName);

TEST(OwnOffice, EachFolderHasItsOwnNamesAndALaterRunFindsTheEarlierOffice) {
  test::TempFolder first("sumwick-own"), second("sumwick-own");
  const office::OfficeOptions a = ownOffice(first.path()), b = ownOffice(second.path());
  EXPECT_NE(a.pipeName, b.pipeName);
  EXPECT_NE(a.profileDir, b.profileDir);
  EXPECT_EQ(a.profileDir.rfind(first.path() + "/office-", 0), 0u) << a.profileDir;
  struct stat st {};
  ASSERT_EQ(::lstat((first.path() + "/office-id").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // nor is a run without a folder given any office
  EXPECT_FALSE(office::ownOfficeOptions(""));

  TemplateFiles templates(first.path() + "/templates");
  {
    // the first run makes a sheet and ends; the office stays with it
    office::UnoAutomationServer run(a);
    ASSERT_TRUE(click(run, templates).is());
    EXPECT_TRUE(run.session()->startedOffice());
    // the office's pipe for its profile is where the program looks for it
    EXPECT_EQ(office::pipeFile(office::profilePipeName(a.profileDir)), office::PipeFile::Ours);
  }
  const std::vector<pid_t> office = office::findOfficeProcesses(a.pipeName);
  ASSERT_FALSE(office.empty());

  // a later run, from the same folder, finds it
  const office::OfficeOptions later = ownOffice(first.path());
  EXPECT_EQ(later.pipeName, a.pipeName);
  {
    office::UnoAutomationServer run(later);
    ASSERT_TRUE(click(run, templates).is());
    EXPECT_FALSE(run.session()->startedOffice());
  }
  EXPECT_EQ(office::findOfficeProcesses(a.pipeName), office);
  EXPECT_TRUE(test::stopOfficeOnPipe(a.pipeName));
}

}  // namespace
}  // namespace sumwick::testing
