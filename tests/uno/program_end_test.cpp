// The office's life when the program ends, whatever the office is doing.
// An office without documents ends and one holding sheets stays with them.
// When the program ends while the office is stopped (loading, typing, in the
// pause before the release, idle), then once the office goes on the clean-up
// program leaves no view locked, no hidden document and no idle office, and
// the user's sheets stay whole. A new connection tidies what ended programs
// left, and nothing of a running one.
#include <chrono>
#include <unistd.h>
#include <gtest/gtest.h>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/TerminationVetoException.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <cppuhelper/implbase1.hxx>

#include "click.h"
#include "instance.h"
#include "platform/processes.h"
#include "test_office.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_cleanup.h"

namespace sumwick::testing {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool within(double seconds, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done())
    if (std::chrono::steady_clock::now() > until) return false;
    else ::usleep(50000);
  return true;
}

// One document as the user would find it.
struct Seen {
  bool locked = false;
  bool visible = false;
  bool wholeSheet = false;
};

// An office of its own, since these tests end it.
class OfficeLifetime : public ::testing::Test {
 protected:
  OfficeLifetime() {
    options_.pipeName += "-lifetime";
    options_.profileDir = TestOffice::instance().tempDir() + "/lifetime-profile";
    options_.endUnusedOffice = true;
  }
  ~OfficeLifetime() override {
    signalOffice(options_.pipeName, SIGCONT);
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
  bool officeGoneWithin(double seconds) const { return within(seconds, [&] { return !officeRuns(); }); }
  // A connection that only looks: it tidies nothing and ends nothing.
  std::shared_ptr<office::OfficeSession> look() const { return office::OfficeSession::attach(options_); }
  std::size_t documentsSeenByAnotherInstance() const { return openDocuments(*look()).size(); }
  std::vector<Seen> documentsInTheOffice() const {
    auto session = look();
    return session->call([desktop = session->desktop()] {
      std::vector<Seen> seen;
      Reference<css::container::XIndexAccess> frames(
          Reference<css::frame::XFramesSupplier>(desktop, UNO_QUERY_THROW)->getFrames(), UNO_QUERY_THROW);
      for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
        Reference<css::frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY_THROW);
        Reference<css::frame::XModel> model = frame->getController()->getModel();
        seen.push_back({model->hasControllersLocked() != 0,
                        Reference<css::awt::XWindow2>(frame->getContainerWindow(), UNO_QUERY_THROW)->isVisible() != 0,
                        isWholeSheet(model)});
      }
      return seen;
    });
  }
  // The clean-up program of an ended instance, once it has done its work.
  bool cleanupEndedWithin(double seconds) const {
    return within(seconds, [&] {
      return userProcessesWithArgument([&](const std::string& a) { return a == options_.pipeName; }).empty();
    });
  }

  office::OfficeOptions options_ = TestOffice::instance().options();
  TemplateFiles templates_{TestOffice::instance().tempDir() + "/templates"};
};

TEST_F(OfficeLifetime, EndsWhenTheProgramEndsAfterEverySheetWasClosed) {
  {
    office::UnoAutomationServer program(options_);
    Click sheet(program, templates_);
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
    Click sheet(program, templates_);
    sheet.run();
    expectWholeSheet(sheet.sheet());
  }
  ::usleep(1000000);
  EXPECT_TRUE(officeRuns());
  EXPECT_EQ(documentsSeenByAnotherInstance(), 1u);
}

// A listener of the office's end that always refuses it.
class RefuseToEnd : public ::cppu::WeakImplHelper1<css::frame::XTerminateListener> {
 public:
  void SAL_CALL queryTermination(const css::lang::EventObject&) override {
    throw css::frame::TerminationVetoException();
  }
  void SAL_CALL notifyTermination(const css::lang::EventObject&) override {}
  void SAL_CALL disposing(const css::lang::EventObject&) override {}
};

TEST_F(OfficeLifetime, AnEndTheOfficeRefusesCostsNoWait) {
  auto program = std::make_unique<office::UnoAutomationServer>(options_);
  program->createObject("Word.Application");
  auto other = look();
  const Reference<css::frame::XTerminateListener> refuse(new RefuseToEnd);
  other->call([desktop = other->desktop(), refuse] { desktop->addTerminateListener(refuse); });

  const auto ending = std::chrono::steady_clock::now();
  program.reset();
  const double seconds = secondsSince(ending);
  std::cout << "[  TIME    ] the program's end, refused by the office: " << seconds << " s\n";
  EXPECT_LT(seconds, 1.0);
  EXPECT_TRUE(officeRuns());
  other->call([desktop = other->desktop(), refuse] { desktop->removeTerminateListener(refuse); });
}

TEST_F(OfficeLifetime, OneInstanceEndingLeavesTheOthersSheets) {
  const std::string templates = TestOffice::instance().tempDir() + "/templates";
  Instance first(options_, templates);
  ASSERT_EQ(first.ask("sheet"), "sheet");
  Instance second(options_, templates);
  ASSERT_EQ(second.ask("sheet"), "sheet");
  ASSERT_EQ(first.ask("close"), "closed");
  EXPECT_EQ(first.end(), "exit 0");
  ::usleep(1000000);
  EXPECT_TRUE(officeRuns());
  EXPECT_EQ(documentsSeenByAnotherInstance(), 1u);
  EXPECT_EQ(second.end(), "exit 0");
}

// Copy 1 ends, with the office holding no document, around a click of
// copy 2: from 80 ms before the click to 40 ms after it. Copy 2 has made and
// closed a sheet before, or is new. Every click of copy 2 makes its sheet.
TEST_F(OfficeLifetime, AnotherCopysEndNeverCostsAClick) {
  const std::string templates = TestOffice::instance().tempDir() + "/templates";
  int tries = 0;
  for (int endMs = -80; endMs <= 40; endMs += 10, ++tries) {
    const bool secondIsNew = tries % 2 == 1;
    SCOPED_TRACE("copy 1 ends " + std::to_string(endMs) + " ms after the click of " +
                 (secondIsNew ? "a new copy 2" : "copy 2"));
    Instance first(options_, templates), second(options_, templates);
    ASSERT_EQ(first.ask("sheet"), "sheet");
    ASSERT_EQ(first.ask("close"), "closed");
    if (!secondIsNew) {
      ASSERT_EQ(second.ask("sheet"), "sheet");
      ASSERT_EQ(second.ask("close"), "closed");
    }
    if (endMs < 0) {
      first.beginEnd();
      ::usleep(static_cast<useconds_t>(-endMs) * 1000);
      second.send("sheet");
    } else {
      second.send("sheet");
      ::usleep(static_cast<useconds_t>(endMs) * 1000);
      first.beginEnd();
    }
    ASSERT_EQ(second.answer(), "sheet");
    EXPECT_EQ(first.end(), "exit 0");
    ASSERT_TRUE(officeRuns());
    EXPECT_EQ(second.ask("close"), "closed");
    EXPECT_EQ(second.end(), "exit 0");
    ASSERT_TRUE(officeGoneWithin(10.0)) << "the last copy's end leaves the office running";
  }
}

// A copy killed in the middle of a click, while the office is stopped, holds
// the office in use no longer: once the office goes on, the last copy's end
// ends it, with the killed copy's hidden document closed.
TEST_F(OfficeLifetime, ACopyKilledMidClickDoesNotKeepTheOffice) {
  const std::string templates = TestOffice::instance().tempDir() + "/templates";
  ContinueOffice resume{options_.pipeName};
  Instance last(options_, templates), killed(options_, templates);
  ASSERT_EQ(last.ask("sheet"), "sheet");
  ASSERT_EQ(last.ask("close"), "closed");
  ASSERT_TRUE(killed.send("sheet showing"));
  ::usleep(500000);  // in the click, waiting for the stopped office
  ::kill(killed.pid(), SIGKILL);
  EXPECT_EQ(killed.end(), "signal 9 (Killed)");
  signalOffice(options_.pipeName, SIGCONT);
  EXPECT_EQ(last.end(), "exit 0");
  EXPECT_TRUE(officeGoneWithin(10.0)) << "the office is kept for a copy that is gone";
}

// What the clean-up program's exit status tells: whether it tidied the office.
TEST_F(OfficeLifetime, TheCleanUpSaysWhetherItTidiedTheOffice) {
  const pid_t gone = 1 << 22;  // above any pid in use here
  EXPECT_FALSE(office::finishForEndedProgram(options_.pipeName, options_.profileDir, gone, 1, std::chrono::seconds(5)))
      << "no office to tidy";
  {
    office::OfficeOptions stays = options_;
    stays.endUnusedOffice = false;
    office::UnoAutomationServer holder(stays);
    Click sheet(holder, templates_);
    sheet.run();
    ASSERT_TRUE(sheet.sheet().is());
    EXPECT_TRUE(office::finishForEndedProgram(options_.pipeName, options_.profileDir, gone, 1, std::chrono::seconds(30)))
        << "an office left with a sheet";
    EXPECT_TRUE(officeRuns());
    closeDocument(sheet.sheet());
  }
  EXPECT_TRUE(office::finishForEndedProgram(options_.pipeName, options_.profileDir, gone, 1, std::chrono::seconds(30)))
      << "an office ended";
  EXPECT_TRUE(officeGoneWithin(10.0));
}

struct EndCase {
  const char* name;
  bool earlierSheet;   // the instance made a whole sheet first
  const char* stop;    // the click during which the office stops, or "idle"
  std::size_t documents;  // left once the office has gone on; 0: it ends
  int wholeSheets;        // of these
};

const EndCase kEndCases[] = {
    // the sheet is typed as far as it got, beside the earlier one
    {"StoppedWhileTyping", true, "typing", 2, 1},
    // the load comes after the program's end, or never
    {"StoppedWhileLoading", false, "loading", 0, 0},
    // the sheet loaded but never shown is closed
    {"StoppedBeforeTheSheetIsShown", false, "showing", 0, 0},
    {"StoppedBeforeTheSheetIsShownBesideASheet", true, "showing", 1, 1},
    {"StoppedWhileLoadingBesideASheet", true, "loading", 1, 1},
    {"StoppedBeforeTheRelease", false, "release", 1, 1},
    // a sheet was made and closed
    {"StoppedWhileIdle", false, "idle", 0, 0},
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ProgramEnd : public OfficeLifetime, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramEnd, TheOfficeIsLeftTidyOnceItGoesOn) {
  const EndCase& c = GetParam();
  ContinueOffice resume{options_.pipeName};
  Instance program(options_, TestOffice::instance().tempDir() + "/templates");
  if (c.earlierSheet) {
    ASSERT_EQ(program.ask("sheet"), "sheet");
  }
  if (std::string(c.stop) == "idle") {
    ASSERT_EQ(program.ask("sheet"), "sheet");
    ASSERT_EQ(program.ask("close"), "closed");
    ASSERT_EQ(program.ask("stop"), "stopped");
  } else {
    ASSERT_EQ(program.ask(std::string("sheet ") + c.stop), "done");
  }
  const auto office = office::findOfficeProcesses(options_.pipeName);
  ASSERT_FALSE(office.empty());

  // The program ends at once, but for the wait for an idle office.
  const auto ending = std::chrono::steady_clock::now();
  EXPECT_EQ(program.end(), "exit 0");
  const double endSeconds = secondsSince(ending);
  EXPECT_LT(endSeconds, OfficeStop{}.deadlineMs / 1000.0 + 1.0);
  EXPECT_EQ(office::findOfficeProcesses(options_.pipeName), office)
      << "the stopped office must not go: it was " << describeProcesses(office)
      << "now " << describeProcesses(office::findOfficeProcesses(options_.pipeName));

  const auto goingOn = std::chrono::steady_clock::now();
  signalOffice(options_.pipeName, SIGCONT);
  EXPECT_TRUE(cleanupEndedWithin(30.0));
  const double tidySeconds = secondsSince(goingOn);
  if (c.documents == 0) {
    EXPECT_TRUE(officeGoneWithin(10.0)) << "the office holds nothing and is left running";
  } else {
    ASSERT_TRUE(officeRuns());
    const auto seen = documentsInTheOffice();
    EXPECT_EQ(seen.size(), c.documents);
    int whole = 0;
    for (const Seen& s : seen) {
      EXPECT_FALSE(s.locked) << "a sheet stays frozen";
      EXPECT_TRUE(s.visible) << "a hidden document is left";
      whole += s.wholeSheet;
    }
    EXPECT_EQ(whole, c.wholeSheets);
  }
  std::cout << "[  TIME    ] " << c.name << ": the end " << endSeconds << " s, the clean-up " << tidySeconds
            << " s after the office went on\n";
}

INSTANTIATE_TEST_SUITE_P(Office, ProgramEnd, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Documents an ended program left behind are tidied by the next connection:
// its view unlocked, a hidden one closed. Those of a program that still runs
// and those that are not ours stay as they are.
TEST_F(OfficeLifetime, ANewConnectionTidiesWhatEndedProgramsLeft) {
  templates_.writeTemplate(WorksheetTemplate::Questions18);
  const ::rtl::OUString url = ou(templates_.templatePath(WorksheetTemplate::Questions18));
  // this pid, used again by a later process
  const ::rtl::OUString ended = office::ownerMark(::getpid(), processStartTime(::getpid()).value() + 1);
  struct Left {
    ::rtl::OUString mark;  // "" = none
    bool shown, locked;
    bool closed, lockedAfter;
  };
  const Left kLeft[] = {
      {ended, false, false, true, false},
      {ended, true, true, false, false},
      {office::ownMark(), false, true, false, true},
      {"", false, false, false, false},
  };
  auto session = office::OfficeSession::open(options_);
  std::vector<Reference<css::frame::XModel>> documents;
  for (const Left& left : kLeft)
    documents.push_back(session->call([desktop = session->desktop(), url, left] {
      std::vector<css::beans::PropertyValue> arguments = {
          {"AsTemplate", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE},
          {"Hidden", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE}};
      if (!left.mark.isEmpty())
        arguments.push_back({office::kOwnerArgument, -1, Any(left.mark), css::beans::PropertyState_DIRECT_VALUE});
      Reference<css::frame::XModel> model(
          Reference<css::frame::XComponentLoader>(desktop, UNO_QUERY_THROW)
              ->loadComponentFromURL(url, "_blank", 0,
                                     css::uno::Sequence<css::beans::PropertyValue>(
                                         arguments.data(), static_cast<sal_Int32>(arguments.size()))),
          UNO_QUERY_THROW);
      if (left.shown) model->getCurrentController()->getFrame()->getContainerWindow()->setVisible(true);
      if (left.locked) model->lockControllers();
      return model;
    }));

  office::OfficeOptions program = options_;
  program.endUnusedOffice = false;
  office::UnoAutomationServer next(program);
  next.createObject("Word.Application");

  const auto open = openDocuments(*session);
  for (std::size_t i = 0; i < documents.size(); ++i) {
    SCOPED_TRACE(i);
    const bool stillOpen = std::count(open.begin(), open.end(), documents[i]) > 0;
    EXPECT_EQ(stillOpen, !kLeft[i].closed);
    if (stillOpen) {
      EXPECT_EQ(documents[i]->hasControllersLocked(), kLeft[i].lockedAfter);
      closeDocument(documents[i]);
    }
  }
}

}  // namespace
}  // namespace sumwick::testing
