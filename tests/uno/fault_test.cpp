// The office dying or stopping in the middle of a sheet, and no office at
// all: the command always returns within the call deadline and reports
// nothing. A dead office is replaced by a new one at the next click; a
// stopped one is waited for, never killed, and keeps the sheets it holds.
// An office that the click started and that never answers is ended.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <random>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include "click.h"
#include "harness/office_sandbox.h"
#include "test_office.h"
#include "wordout/template_files.h"

namespace sumwick::testing {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using Moment = OfficeStop::Moment;

// The call deadline while the office is stopped, and what the command may
// take beyond it: its two pauses (not slept here), as the window must answer
// again within those.
constexpr int kDeadlineMs = 1500;
constexpr double kWithin = kDeadlineMs / 1000.0 + 2 * 0.555;

class FaultTest : public ::testing::Test {
 protected:
  office::OfficeOptions options_ = TestOffice::instance().options();
  office::UnoAutomationServer server_{options_};
  TemplateFiles templates_{TestOffice::instance().tempDir() + "/templates"};
  // the normal deadlines again, for what follows the stop
  void officeGoesOn() {
    signalOffice(options_.pipeName, SIGCONT);
    server_.setCallDeadline(options_.callDeadlineMs);
  }
};

TEST_F(FaultTest, KilledOfficeIsReplacedAtTheNextClick) {
  Click broken(server_, templates_, {Moment::Typing, SIGKILL, kDeadlineMs});
  EXPECT_LT(broken.run(), kWithin);
  EXPECT_TRUE(broken.stopped());
  EXPECT_TRUE(broken.command.messages.shown.empty());
  EXPECT_EQ(broken.command.clock.sleeps, (std::vector<unsigned>{555, 555}));

  server_.setCallDeadline(options_.callDeadlineMs);
  Click next(server_, templates_);
  next.run();
  EXPECT_TRUE(next.command.messages.shown.empty());
  expectWholeSheet(next.sheet());
  closeDocument(next.sheet());
}

TEST_F(FaultTest, StoppedOfficeIsWaitedForAndKeepsItsSheets) {
  // the office is running and connected before it stops
  server_.createObject("Word.Application");
  const std::vector<pid_t> office = office::findOfficeProcesses(options_.pipeName);
  ASSERT_FALSE(office.empty());
  const auto documentsBefore = openDocuments(*server_.session());

  ContinueOffice resume{options_.pipeName};
  Click stopped(server_, templates_, {Moment::Typing, SIGSTOP, kDeadlineMs});
  // one call waits out its deadline; every later one fails at once
  EXPECT_LT(stopped.run(), kWithin);
  EXPECT_TRUE(stopped.stopped());
  EXPECT_TRUE(stopped.command.messages.shown.empty());
  EXPECT_EQ(stopped.command.clock.sleeps, (std::vector<unsigned>{555, 555}));

  // a click while it is still stopped reaches it under the same deadline
  Click again(server_, templates_);
  const auto started = std::chrono::steady_clock::now();
  again.run();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), kWithin);
  EXPECT_TRUE(again.command.messages.shown.empty());
  EXPECT_EQ(office::findOfficeProcesses(options_.pipeName), office)
      << "the stopped office must not go: it was " << describeProcesses(office)
      << "now " << describeProcesses(office::findOfficeProcesses(options_.pipeName));

  officeGoesOn();
  Click next(server_, templates_);
  next.run();
  EXPECT_TRUE(next.command.messages.shown.empty());
  expectWholeSheet(next.sheet());

  // The first sheet is still there, unlocked once its late call came back;
  // the click that found the office stopped left no document behind.
  auto documents = openDocuments(*server_.session());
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

// The template's load comes back after the click gave up on it: the hidden,
// empty document it made is closed at once, as nobody could ever see it.
TEST_F(FaultTest, DocumentLoadedAfterTheClickGaveUpIsClosed) {
  server_.createObject("Word.Application");
  const auto documentsBefore = openDocuments(*server_.session());

  ContinueOffice resume{options_.pipeName};
  Click loading(server_, templates_, {Moment::Loading, SIGSTOP, kDeadlineMs});
  EXPECT_LT(loading.run(), kWithin);
  EXPECT_TRUE(loading.stopped());
  EXPECT_FALSE(loading.sheet().is());
  const auto waiting = server_.session();
  ASSERT_FALSE(waiting->alive());

  officeGoesOn();
  // queued behind the late load on the connection that gave up on it
  auto loaded = std::make_shared<std::promise<void>>();
  waiting->postCleanup([loaded] { loaded->set_value(); });
  ASSERT_EQ(loaded->get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);

  server_.createObject("Word.Application");
  EXPECT_EQ(openDocuments(*server_.session()).size(), documentsBefore.size()) << "the late document stayed";
}

std::size_t entriesOf(const char* folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// For a failure message: what each open file is.
std::string openFiles() {
  std::string out;
  std::error_code ignored;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ignored))
    out += fd.path().filename().string() + " " + std::filesystem::read_symlink(fd.path(), ignored).string() + "; ";
  return out;
}

std::pair<std::size_t, std::size_t> threadsAndFiles() {
  return {entriesOf("/proc/self/task"), entriesOf("/proc/self/fd")};
}

// What a lost connection lets go of (the bridge's own threads and socket)
// takes a moment to go: the counts once they are down to `most`, or as they
// are after five seconds.
std::pair<std::size_t, std::size_t> threadsAndFilesDownTo(std::pair<std::size_t, std::size_t> most) {
  auto now = threadsAndFiles();
  for (int i = 0; i < 100 && (now.first > most.first || now.second > most.second); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    now = threadsAndFiles();
  }
  return now;
}

// An office killed, mid-sheet or between sheets, is replaced at the next
// click; what the program held of it goes with it.
TEST_F(FaultTest, ReplacedOfficesLeaveNoThreadOrFileBehind) {
  constexpr int kOffices = 10;
  std::pair<std::size_t, std::size_t> settled;
  std::string settledFiles;
  for (int i = 0; i < kOffices; ++i) {
    if (i % 2 == 0) {
      Click broken(server_, templates_, {Moment::Typing, SIGKILL, kDeadlineMs});
      broken.run();
      ASSERT_TRUE(broken.stopped());
      server_.setCallDeadline(options_.callDeadlineMs);
    } else {
      test::stopOfficeOnPipe(options_.pipeName);
    }
    Click next(server_, templates_);
    next.run();
    ASSERT_TRUE(next.sheet().is()) << "office " << i;
    closeDocument(next.sheet());
    // the first replacements load what stays for the run
    if (i == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      settled = threadsAndFiles();
      settledFiles = openFiles();
    }
  }
  const auto after = threadsAndFilesDownTo(settled);
  std::cout << "[  COUNT   ] threads " << settled.first << " -> " << after.first << ", open files " << settled.second
            << " -> " << after.second << " over " << kOffices - 2 << " more replaced offices\n";
  EXPECT_LE(after.first, settled.first) << "threads";
  EXPECT_LE(after.second, settled.second) << "open files: " << openFiles() << "\nafter two offices: " << settledFiles;
}

// The office goes (killed, or ended from outside) at a random moment of a
// click, as many times as SUMWICK_OFFICE_KILLS says (6 by default): the click
// ends silently, the program lives on, and the next click makes its sheet.
TEST_F(FaultTest, AClickSurvivesTheOfficeGoingAtAnyMoment) {
  const char* asked = std::getenv("SUMWICK_OFFICE_KILLS");
  const int kills = asked ? std::atoi(asked) : 6;
  std::mt19937 random(std::random_device{}());
  for (int i = 0; i < kills; ++i) {
    const int afterMs = std::uniform_int_distribution<int>(0, 900)(random);
    const int signal = i % 3 == 2 ? SIGTERM : SIGKILL;
    SCOPED_TRACE("office " + std::to_string(i) + ": signal " + std::to_string(signal) + " after " +
                 std::to_string(afterMs) + " ms");
    {
      Click click(server_, templates_);
      std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        signalOffice(options_.pipeName, signal);
      });
      click.run();
      killer.join();
      EXPECT_TRUE(click.command.messages.shown.empty());
      EXPECT_EQ(click.command.clock.sleeps, (std::vector<unsigned>{555, 555}));
      try {
        closeDocument(click.sheet());  // made before the office went
      } catch (const css::uno::RuntimeException&) {
      }
    }
    Click next(server_, templates_);
    next.run();
    ASSERT_TRUE(next.sheet().is());
    expectWholeSheet(next.sheet());
    closeDocument(next.sheet());
  }
}

TEST(NoOffice, CreateObjectFailsWithinItsDeadline) {
  office::OfficeOptions options = TestOffice::instance().options();
  options.pipeName += "-none";
  options.program = "/nonexistent/program/soffice";
  options.startDeadlineMs = 3000;
  office::UnoAutomationServer server(options);
  EXPECT_THROW(server.createObject("Word.Application"), word::AutomationError);
}

// An office that the click starts and that never answers (as one that
// cannot write its profile, stuck behind an error box) holds no sheet: it is
// ended, and the click ends within the start deadline.
TEST(NoOffice, StartedOfficeThatNeverAnswersIsEnded) {
  office::OfficeOptions options = TestOffice::instance().options();
  options.pipeName += "-mute";
  options.profileDir = TestOffice::instance().tempDir() + "/mute-profile";
  options.startDeadlineMs = 3000;
  // every process of it is stopped as soon as it shows
  std::atomic<bool> watching{true};
  std::thread mute([&] {
    while (watching) {
      signalOffice(options.pipeName, SIGSTOP);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  double seconds = 0;
  {
    office::UnoAutomationServer server(options);
    TemplateFiles templates(TestOffice::instance().tempDir() + "/templates");
    Click click(server, templates);
    const auto started = std::chrono::steady_clock::now();
    click.run();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(click.command.messages.shown.empty());
    EXPECT_FALSE(click.sheet().is());
  }
  watching = false;
  mute.join();
  std::cout << "[  TIME    ] a start that never answers: " << seconds << " s\n";
  EXPECT_LT(seconds, options.startDeadlineMs / 1000.0 + 0.5);
  EXPECT_TRUE(office::findOfficeProcesses(options.pipeName).empty()) << "the mute office is left running";
  test::stopOfficeOnPipe(options.pipeName);
}

}  // namespace
}  // namespace sumwick::testing
