// Times the generate command on a 30-question addition sheet against a real
// headless office, cold (the office not running) and warm (running and
// connected), and sets the warm figure beside a floor: the fewest office
// calls that give the same finished document (the same template made into
// a new document and shown, the title, every question at 12 pt, the
// footer). The floor and the command run in pairs against the same office,
// each after the office has been left idle for a second; which of the two
// goes first alternates from pair to pair. Prints medians of several runs,
// and the command's ratio to the floor for each order and over both.
// Runs on a throwaway profile and pipe of its own and removes all its
// offices leave behind.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XTextAppend.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "common/texts.h"
#include "generation/generate_worksheet.h"
#include "generation/question_text.h"
#include "generation/title_footer.h"
#include "harness/fake_window_command.h"
#include "harness/office_sandbox.h"
#include "tools/median.h"
#include "wordout/template_files.h"

using namespace sumwick;
using tools::median;
using Steady = std::chrono::steady_clock;
namespace css = ::com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

namespace {

constexpr double kPauses = 2 * 555;

double msSince(Steady::time_point t) { return std::chrono::duration<double, std::milli>(Steady::now() - t).count(); }

::rtl::OUString ou(const std::string& gbkText) {
  const std::u16string text = gbkToUtf16(gbkText);
  return ::rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.data()), static_cast<sal_Int32>(text.size()));
}

// The texts of one 30-question addition sheet, drawn as the command draws them.
struct SheetTexts {
  ::rtl::OUString title, footer;
  std::vector<::rtl::OUString> questions;
};

SheetTexts drawSheetTexts() {
  fake::Controls controls;
  controls.selectCount(30);
  fake::FixedClock clock;
  ProgramState state;
  DrawContext draw{controls, state};
  SheetTexts texts{ou(titleLine(QuestionKind::Addition)), ou(parentSignatureFooter(clock.localNow())), {}};
  for (int q = 1; q <= 30; ++q) {
    drawDecimalSuffixes(state, controls, clock);
    texts.questions.push_back(ou(questionText(QuestionKind::Addition, q, 30, draw)));
  }
  return texts;
}

void closeDocument(office::OfficeSession& session, const Reference<css::frame::XModel>& document) {
  if (document.is())
    session.call([document] { Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true); });
}

// The floor: the same document with as few calls as the office allows.
double floorSheet(office::OfficeSession& session, const ::rtl::OUString& url, const SheetTexts& texts) {
  const auto started = Steady::now();
  auto document = session.call([desktop = session.desktop(), url, texts] {
    const css::beans::PropertyValue load[] = {
        css::beans::PropertyValue("AsTemplate", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE),
        css::beans::PropertyValue("Hidden", -1, Any(true), css::beans::PropertyState_DIRECT_VALUE)};
    Reference<css::frame::XModel> model(Reference<css::frame::XComponentLoader>(desktop.get())
                                            ->loadComponentFromURL(url, "_blank", 0, Sequence(load, 2)),
                                        UNO_QUERY_THROW);
    model->getCurrentController()->getFrame()->getContainerWindow()->setVisible(true);
    model->lockControllers();
    Reference<css::text::XText> text = Reference<css::text::XTextDocument>(model, UNO_QUERY_THROW)->getText();
    Reference<css::text::XParagraphCursor> cursor(text->createTextCursor(), UNO_QUERY_THROW);
    cursor->gotoNextParagraph(false);
    cursor->gotoNextParagraph(false);
    const Reference<css::text::XTextRange> at(cursor.get());
    text->insertString(at, texts.title, false);
    Reference<css::container::XIndexAccess> tables(
        Reference<css::text::XTextTablesSupplier>(model, UNO_QUERY_THROW)->getTextTables(), UNO_QUERY_THROW);
    Reference<css::text::XTextTable> table(tables->getByIndex(0), UNO_QUERY_THROW);
    const Any points(12.0f);
    const css::beans::PropertyValue size[] = {
        css::beans::PropertyValue("CharHeight", -1, points, css::beans::PropertyState_DIRECT_VALUE),
        css::beans::PropertyValue("CharHeightAsian", -1, points, css::beans::PropertyState_DIRECT_VALUE),
        css::beans::PropertyValue("CharHeightComplex", -1, points, css::beans::PropertyState_DIRECT_VALUE)};
    const Sequence<css::beans::PropertyValue> heights(size, 3);
    for (int q = 0; q < 30; ++q) {
      const std::string cell = std::string(1, char('A' + q % 5)) + std::to_string(q / 5 * 2 + 1);
      Reference<css::text::XTextAppend> question(table->getCellByName(::rtl::OUString::createFromAscii(cell.c_str())),
                                                 UNO_QUERY_THROW);
      question->appendTextPortion(texts.questions[q], heights);
    }
    cursor->gotoEnd(false);
    text->insertString(at, texts.footer, false);
    return model;
  });
  const double ms = msSince(started);
  // The redraw when the view is let go of is not timed, as the command's
  // happens in its second pause.
  session.call([document] { document->unlockControllers(); });
  closeDocument(session, document);
  return ms;
}

// Pauses as the window's clock does.
class PausingClock : public fake::FixedClock {
 public:
  void sleepMs(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  uint32_t uptimeTicks() override { return ticks += 17; }
};

// The window's controls at their defaults with 30 questions.
struct Command : test::FakeWindowCommand<PausingClock> {
  Command(office::UnoAutomationServer& server, TemplateStore& templates) : FakeWindowCommand(server, templates) {
    controls.selectCount(30);
  }
  double msBeyondPauses() {
    const double ms = run() * 1000 - kPauses;
    if (!messages.shown.empty()) std::fprintf(stderr, "the command showed a message\n");
    return ms;
  }
};

void idle() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
      return 2;
    }
  }
  test::OfficeSandbox sandbox("sumwick-bench");
  office::OfficeOptions options = sandbox.options();
  options.startDeadlineMs = 30000;
  options.callDeadlineMs = 20000;
  options.endUnusedOffice = false;
  TemplateFiles templates(sandbox.folder() + "/templates");
  templates.writeTemplate(WorksheetTemplate::Questions30);
  const ::rtl::OUString url = ou(templates.templatePath(WorksheetTemplate::Questions30));
  const SheetTexts texts = drawSheetTexts();

  std::map<std::string, std::vector<double>> results;
  std::vector<double> ratios[2];  // the floor first, the command first
  {
    // the first start ever of the seeded profile makes it
    office::UnoAutomationServer server(options);
    const auto started = Steady::now();
    server.createObject("Word.Application");
    results["first start of a new seeded profile"].push_back(msSince(started));
  }
  for (int run = 0; run < runs; ++run) {
    sandbox.stopOffice();
    office::UnoAutomationServer server(options);
    Command cold(server, templates);
    results["cold: command beyond its two pauses"].push_back(cold.msBeyondPauses());
    closeDocument(*server.session(), cold.sheet());
    for (int pair = 0; pair < 2; ++pair) {
      // Each order leads as often, also as the first warm sheet of a run.
      const bool floorFirst = (run + pair) % 2 == 0;
      double floor = 0, command = 0;
      for (int turn = 0; turn < 2; ++turn) {
        // nothing left over from the one before lands in a figure
        idle();
        if ((turn == 0) == floorFirst) {
          floor = floorSheet(*server.session(), url, texts);
        } else {
          Command warm(server, templates);
          command = warm.msBeyondPauses();
          closeDocument(*server.session(), warm.sheet());
        }
      }
      results["warm: floor, the fewest calls for the same sheet"].push_back(floor);
      results["warm: command beyond its two pauses"].push_back(command);
      ratios[floorFirst ? 0 : 1].push_back(command / floor);
    }
  }
  sandbox.stopOffice();
  std::printf("30-question sheet, medians of %d runs (ms)\n", runs);
  for (const auto& [name, values] : results) std::printf("  %-52s %8.1f\n", name.c_str(), median(values));
  std::vector<double> both = ratios[0];
  both.insert(both.end(), ratios[1].begin(), ratios[1].end());
  std::printf("warm: the command / the floor of the same pair, medians\n");
  std::printf("  %-52s %8.2f\n", "the floor first", median(ratios[0]));
  std::printf("  %-52s %8.2f\n", "the command first", median(ratios[1]));
  std::printf("  %-52s %8.2f\n", "both orders", median(both));
  return 0;
}
