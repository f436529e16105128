// The office dying or stopping in the middle of a sheet, and no office at
// all: the command always returns within the call deadline and reports
// nothing. A dead office is replaced by a new one at the next click; a
// stopped one is waited for, never killed, and keeps the sheets it holds.
// When the program lets go of the office, an office without documents ends
// and one holding sheets stays with them.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <gtest/gtest.h>

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>

#include "harness/fake_window_command.h"
#include "test_office.h"
#include "wordout/template_files.h"

namespace sumwick::testing {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;

void signalOffice(const std::string& pipe, int signal) {
  for (pid_t pid : office::findOfficeProcesses(pipe)) ::kill(pid, signal);
}

// Lets a stopped office go on whatever the test's outcome: the office is
// shared by the whole binary.
struct ContinueOffice {
  std::string pipe;
  ~ContinueOffice() { signalOffice(pipe, SIGCONT); }
};

// The call deadline of these tests, and what the command may take beyond
// it: its two pauses (not slept here), as the window must answer again
// within those.
constexpr int kDeadlineMs = 1500;
constexpr double kWithin = kDeadlineMs / 1000.0 + 2 * 0.555;

class SignallingClock : public fake::FixedClock {
 public:
  uint32_t uptimeTicks() override {
    ++uptimeReads;
    // read once before every question: the fifth is mid-sheet
    if (uptimeReads == 5 && signal) {
      signalOffice(pipe, signal);
      signalled = std::chrono::steady_clock::now();
    }
    return ticks += 3;
  }
  int signal = 0;
  std::string pipe;
  std::chrono::steady_clock::time_point signalled{};
};

struct CommandRun : test::FakeWindowCommand<SignallingClock> {
  CommandRun(word::AutomationServer& server, TemplateStore& templates, int signal, const std::string& pipe)
      : FakeWindowCommand(server, templates) {
    controls.selectCount(30);
    clock.signal = signal;
    clock.pipe = pipe;
  }
  // Runs the command and returns its time in seconds, from the office's
  // signal when one was sent.
  double run() {
    const double seconds = FakeWindowCommand::run();
    if (!clock.signal) return seconds;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.signalled).count();
  }
};

void expectWholeSheet(const Reference<css::frame::XModel>& sheet) {
  ASSERT_TRUE(sheet.is());
  for (int row = 1; row <= 11; row += 2)
    for (char col = 'A'; col <= 'E'; ++col) {
      auto texts = cellParagraphs(sheet, std::string(1, col) + std::to_string(row));
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_FALSE(texts[0].empty()) << col << row;
    }
  EXPECT_FALSE(bodyElements(sheet).back().empty());
}

std::vector<Reference<css::frame::XModel>> openDocuments(office::OfficeSession& session) {
  std::vector<Reference<css::frame::XModel>> documents;
  auto items = session.desktop()->getComponents()->createEnumeration();
  while (items->hasMoreElements()) {
    Reference<css::frame::XModel> model(items->nextElement(), UNO_QUERY);
    if (model.is()) documents.push_back(model);
  }
  return documents;
}

class FaultTest : public ::testing::Test {
 protected:
  FaultTest() {
    options_.callDeadlineMs = kDeadlineMs;
  }
  office::OfficeOptions options_ = TestOffice::instance().options();
  TemplateFiles templates_{TestOffice::instance().tempDir() + "/templates"};
};

TEST_F(FaultTest, KilledOfficeIsReplacedAtTheNextClick) {
  office::UnoAutomationServer server(options_);
  CommandRun broken(server, templates_, SIGKILL, options_.pipeName);
  EXPECT_LT(broken.run(), kWithin);
  EXPECT_TRUE(broken.messages.shown.empty());
  EXPECT_EQ(broken.clock.sleeps, (std::vector<unsigned>{555, 555}));

  CommandRun next(server, templates_, 0, options_.pipeName);
  next.run();
  EXPECT_TRUE(next.messages.shown.empty());
  expectWholeSheet(next.sheet());
  closeDocument(next.sheet());
}

TEST_F(FaultTest, StoppedOfficeIsWaitedForAndKeepsItsSheets) {
  office::UnoAutomationServer server(options_);
  // the office is running and connected before it stops
  server.createObject("Word.Application");
  const std::vector<pid_t> office = office::findOfficeProcesses(options_.pipeName);
  ASSERT_FALSE(office.empty());
  const auto documentsBefore = openDocuments(*server.session());

  ContinueOffice resume{options_.pipeName};
  CommandRun stopped(server, templates_, SIGSTOP, options_.pipeName);
  // one call waits out its deadline; every later one fails at once
  EXPECT_LT(stopped.run(), kWithin);
  EXPECT_TRUE(stopped.messages.shown.empty());
  EXPECT_EQ(stopped.clock.sleeps, (std::vector<unsigned>{555, 555}));

  // a click while it is still stopped reaches it under the same deadline
  CommandRun again(server, templates_, 0, options_.pipeName);
  EXPECT_LT(again.run(), kWithin);
  EXPECT_TRUE(again.messages.shown.empty());
  EXPECT_EQ(office::findOfficeProcesses(options_.pipeName), office) << "the stopped office must not go";

  signalOffice(options_.pipeName, SIGCONT);
  CommandRun next(server, templates_, 0, options_.pipeName);
  next.run();
  EXPECT_TRUE(next.messages.shown.empty());
  expectWholeSheet(next.sheet());

  // The first sheet is still there, unlocked once its late call came back;
  // the click that found the office stopped left no document behind.
  auto documents = openDocuments(*server.session());
  ASSERT_EQ(documents.size(), documentsBefore.size() + 2);
  for (const auto& document : documents) {
    if (document == next.sheet() || std::count(documentsBefore.begin(), documentsBefore.end(), document)) continue;
    for (int i = 0; i < 100 && document->hasControllersLocked(); ++i) ::usleep(20000);
    EXPECT_FALSE(document->hasControllersLocked());
    EXPECT_FALSE(cellParagraphs(document, "A1").front().empty()) << "the first sheet lost its questions";
    closeDocument(document);
  }
  closeDocument(next.sheet());
}

// An office of its own, since these tests end it.
class OfficeLifetime : public ::testing::Test {
 protected:
  OfficeLifetime() {
    options_.pipeName += "-lifetime";
    options_.profileDir = TestOffice::instance().tempDir() + "/lifetime-profile";
    options_.endUnusedOffice = true;
  }
  ~OfficeLifetime() override {
    if (officeRuns()) {
      // the user closes what is left and the last connection ends the office
      office::UnoAutomationServer last(options_);
      try {
        last.createObject("Word.Application");
        for (const auto& document : openDocuments(*last.session())) closeDocument(document);
      } catch (const std::exception&) {
      }
    }
    if (!officeGoneWithin(10.0)) office::killAndWait(office::findOfficeProcesses(options_.pipeName), 5000);
  }

  bool officeRuns() const { return !office::findOfficeProcesses(options_.pipeName).empty(); }
  bool officeGoneWithin(double seconds) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (officeRuns())
      if (std::chrono::steady_clock::now() > until) return false;
      else ::usleep(50000);
    return true;
  }
  // What a second instance of the program sees in the office.
  std::size_t documentsSeenByAnotherInstance() {
    office::OfficeOptions look = options_;
    look.endUnusedOffice = false;
    office::UnoAutomationServer other(look);
    other.createObject("Word.Application");
    return openDocuments(*other.session()).size();
  }

  office::OfficeOptions options_ = TestOffice::instance().options();
  TemplateFiles templates_{TestOffice::instance().tempDir() + "/templates"};
};

TEST_F(OfficeLifetime, EndsWhenTheProgramEndsAfterEverySheetWasClosed) {
  {
    office::UnoAutomationServer program(options_);
    CommandRun sheet(program, templates_, 0, options_.pipeName);
    sheet.run();
    expectWholeSheet(sheet.sheet());
    closeDocument(sheet.sheet());
    // the window and the program's state let go of the office
  }
  EXPECT_TRUE(officeGoneWithin(10.0));
}

TEST_F(OfficeLifetime, StaysWithTheSheetWhenTheProgramEnds) {
  {
    office::UnoAutomationServer program(options_);
    CommandRun sheet(program, templates_, 0, options_.pipeName);
    sheet.run();
    expectWholeSheet(sheet.sheet());
  }
  ::usleep(1000000);
  EXPECT_TRUE(officeRuns());
  EXPECT_EQ(documentsSeenByAnotherInstance(), 1u);
}

// Another instance of the program, in a process of its own.
class Instance {
 public:
  explicit Instance(const office::OfficeOptions& options, const std::string& templates) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = OFFICE_INSTANCE;
    std::vector<char*> argv = {program.data(), const_cast<char*>(options.pipeName.c_str()),
                               const_cast<char*>(options.profileDir.c_str()),
                               const_cast<char*>(templates.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = ::fdopen(out[0], "r");
  }
  ~Instance() { end(); }
  // The instance's answer to its last request ("sheet" once it made one).
  std::string answer() {
    char line[64] = "";
    if (!std::fgets(line, sizeof line, fromChild_)) return "";
    return std::string(line, std::strcspn(line, "\n"));
  }
  void closeItsSheet() {
    if (::write(toChild_, "close\n", 6) != 6) ADD_FAILURE() << "instance gone";
  }
  // Ends the instance as the program ends; its exit status.
  int end() {
    if (pid_ <= 0) return -1;
    ::close(toChild_);
    std::fclose(fromChild_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  std::FILE* fromChild_ = nullptr;
};

TEST_F(OfficeLifetime, OneInstanceEndingLeavesTheOthersSheets) {
  const std::string templates = TestOffice::instance().tempDir() + "/templates";
  Instance first(options_, templates);
  ASSERT_EQ(first.answer(), "sheet");
  Instance second(options_, templates);
  ASSERT_EQ(second.answer(), "sheet");
  first.closeItsSheet();
  ASSERT_EQ(first.answer(), "closed");
  EXPECT_EQ(first.end(), 0);
  ::usleep(1000000);
  EXPECT_TRUE(officeRuns());
  EXPECT_EQ(documentsSeenByAnotherInstance(), 1u);
  EXPECT_EQ(second.end(), 0);
}

TEST(NoOffice, CreateObjectFailsWithinItsDeadline) {
  office::OfficeOptions options = TestOffice::instance().options();
  options.pipeName += "-none";
  options.program = "/nonexistent/program/soffice";
  options.startDeadlineMs = 3000;
  office::UnoAutomationServer server(options);
  EXPECT_THROW(server.createObject("Word.Application"), word::AutomationError);
}

}  // namespace
}  // namespace sumwick::testing
