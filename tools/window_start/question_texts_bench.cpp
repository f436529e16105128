// The text building of a 30-question sheet in memory, reading the real
// window's option controls: the real main window on the display, one
// question kind checked, and per question what the generate command's walk
// does besides the office calls: find the checked kind, build the question
// text from fresh draws (each reading both range boxes), draw the decimal
// parts. One benchmark per kind; run it under xvfb-run -a with the usual
// Google Benchmark flags. The window has the program's own backends and
// clock; nothing here reaches an office or writes a file.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "common/texts.h"
#include "common/worksheet_options.h"
#include "generation/generate_worksheet.h"
#include "generation/question_text.h"
#include "platform/desktop.h"
#include "platform/system_clock.h"
#include "window/backends.h"
#include "window/main_window.h"

using namespace sumwick;

namespace {

constexpr int kQuestions = 30;

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void selectKind(MainWindow& window, QuestionKind kind) {
  for (QuestionKind k : kAllQuestionKinds) window.setChecked(kindBoxName(k), k == kind);
}

void questionTexts(benchmark::State& run, MainWindow* window, QuestionKind kind, bool decimals) {
  selectKind(*window, kind);
  window->setChecked(decimals ? WorksheetOptions::withDecimals : WorksheetOptions::noDecimals, true);
  ProgramState state;
  SystemClock clock;
  DrawContext draw{*window, state};
  for (auto _ : run) {
    drawDecimalSuffixes(state, *window, clock);
    for (int q = 1; q <= kQuestions; ++q) {
      // the kind read afresh for every question, as the walk does
      const auto kind = firstCheckedKind(*window, kQuestions);
      std::string text = questionText(kind.value_or(QuestionKind::Addition), q, kQuestions, draw);
      benchmark::DoNotOptimize(text);
      if (q < kQuestions) drawDecimalSuffixes(state, *window, clock);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  {
    ProgramState state;
    SystemClock clock;
    const Backends backends = makeBackends();
    PosixDesktop desktop;
    MainWindow* window = MainWindow::load(mainWindowDescription(), {state, clock, *backends.registry,
                                                                    *backends.templates, *backends.automation,
                                                                    desktop, "https://x/"});
    window->Show();
    for (int i = 0; i < 200 && !window->IsShownOnScreen(); ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(5);
    }
    window->setChecked(WorksheetOptions::count30, true);
    // The names must reach the window's controls, or nothing is measured.
    if (window->text(WorksheetOptions::rangeTo) != "100" || !window->isChecked(WorksheetOptions::count30)) {
      std::fprintf(stderr, "the range boxes are not found by name\n");
      return 1;
    }
    // Named by the kinds' captions; a 30-question sheet has no decomposition.
    auto name = [](QuestionKind kind) { return "QuestionTexts30/" + gbkToUtf8(kindCaption(kind)); };
    for (int i = 0; i < kQuestionKindCount - 1; ++i)
      benchmark::RegisterBenchmark(name(kAllQuestionKinds[i]).c_str(), questionTexts, window, kAllQuestionKinds[i],
                                   false)
          ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name(QuestionKind::Addition) + "/decimals").c_str(), questionTexts, window,
                                 QuestionKind::Addition, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window->Destroy();
    wxTheApp->Yield(true);
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
