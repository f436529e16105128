// The office dying or hanging in the middle of a sheet, and no office at all:
// the command always returns, reports nothing, and the next one starts a new
// office and makes a whole sheet.
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>

#include "generation/generate_worksheet.h"
#include "test_office.h"
#include "tests/support/fakes.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_registry.h"

namespace sumwick::testing {
namespace {

using css::uno::Reference;

class SignallingClock : public fake::FixedClock {
 public:
  uint32_t uptimeTicks() override {
    ++uptimeReads;
    // read once before every question: the fifth is mid-sheet
    if (uptimeReads == 5 && signal) {
      for (pid_t pid : office::findOfficeProcesses(pipe)) ::kill(pid, signal);
    }
    return ticks += 3;
  }
  int signal = 0;
  std::string pipe;
};

struct CommandRun {
  CommandRun(word::AutomationServer& server, TemplateStore& templates, int signal, const std::string& pipe)
      : context{state, controls, messages, clock, registry, templates, server, objects} {
    controls.selectCount(30);
    clock.signal = signal;
    clock.pipe = pipe;
  }
  fake::Controls controls;
  fake::Messages messages;
  SignallingClock clock;
  office::OfficeRegistry registry;
  ProgramState state;
  WindowWordObjects objects;
  GenerationContext context;
};

class FaultTest : public ::testing::TestWithParam<int> {};

TEST_P(FaultTest, CommandReturnsAndTheNextOneStartsANewOffice) {
  office::OfficeOptions options = TestOffice::instance().options();
  options.callDeadlineMs = 1500;
  office::UnoAutomationServer server(options);
  TemplateFiles templates(TestOffice::instance().tempDir() + "/templates");

  CommandRun broken(server, templates, GetParam(), options.pipeName);
  auto started = std::chrono::steady_clock::now();
  generateWorksheet(broken.context);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_TRUE(broken.messages.shown.empty());
  // one call waits out its deadline at most; every later one fails at once
  EXPECT_LT(seconds, 6.0);
  EXPECT_EQ(broken.clock.sleeps, (std::vector<unsigned>{555, 555}));
  EXPECT_TRUE(office::findOfficeProcesses(options.pipeName).empty()) << "the hung office must go";

  CommandRun next(server, templates, 0, options.pipeName);
  generateWorksheet(next.context);
  EXPECT_TRUE(next.messages.shown.empty());
  auto application = std::dynamic_pointer_cast<office::UnoApplication>(next.objects.Word程序.application());
  ASSERT_TRUE(application);
  Reference<css::frame::XModel> sheet = application->activeDocument();
  ASSERT_TRUE(sheet.is());
  for (int row = 1; row <= 11; row += 2)
    for (char col = 'A'; col <= 'E'; ++col) {
      auto texts = cellParagraphs(sheet, std::string(1, col) + std::to_string(row));
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_FALSE(texts[0].empty()) << col << row;
    }
  EXPECT_FALSE(bodyElements(sheet).back().empty());
  closeDocument(sheet);
}

INSTANTIATE_TEST_SUITE_P(KilledOrHung, FaultTest, ::testing::Values(SIGKILL, SIGSTOP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGKILL ? "Killed" : "Hung");
                         });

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
