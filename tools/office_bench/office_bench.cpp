// Times the office backend on a 30-question addition sheet: office start to
// connected, Documents.Add, the question walk, and the whole generate command
// with and without its two 555 ms pauses, with the office warm (running and
// connected) and cold (not running). Prints the median of several runs.
// Runs headless on a throwaway profile and pipe of its own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/texts.h"
#include "generation/generate_worksheet.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_registry.h"
#include "wordout/uno/uno_word.h"

using namespace sumwick;
using Steady = std::chrono::steady_clock;

namespace {

double msSince(Steady::time_point t) {
  return std::chrono::duration<double, std::milli>(Steady::now() - t).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string gbk(const char8_t* utf8) { return utf8ToGbk(reinterpret_cast<const char*>(utf8)); }

// The window's defaults with 30 questions.
class Controls : public OptionControls {
 public:
  Controls() {
    checked_[gbk(u8"选择框1")] = true;
    checked_[gbk(u8"单选框3")] = true;
    checked_[gbk(u8"单选框4")] = true;
    texts_[gbk(u8"编辑框1")] = "1";
    texts_[gbk(u8"编辑框2")] = "100";
    texts_[gbk(u8"编辑框3")] = "2";
  }
  bool isChecked(std::string_view name) const override {
    auto it = checked_.find(std::string(name));
    return it != checked_.end() && it->second;
  }
  std::string text(std::string_view name) const override {
    auto it = texts_.find(std::string(name));
    return it == texts_.end() ? "" : it->second;
  }
  void setText(std::string_view name, const std::string& text) override { texts_[std::string(name)] = text; }

 private:
  std::map<std::string, bool> checked_;
  std::map<std::string, std::string> texts_;
};

class Messages : public MessageBoxes {
 public:
  void show(const std::string&, const std::string&) override { ++shown; }
  int shown = 0;
};

class BenchClock : public sumwick::Clock {
 public:
  explicit BenchClock(bool pauses) : pauses_(pauses) {}
  uint32_t uptimeTicks() override { return ticks_ += 17; }
  LocalDateTime localNow() override { return {2013, 3, 4, 9, 30, 0}; }
  void sleepMs(unsigned ms) override {
    if (pauses_) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

 private:
  bool pauses_;
  uint32_t ticks_ = 1000;
};

struct Bench {
  office::OfficeOptions options;
  TemplateFiles* templates;
  std::vector<std::shared_ptr<word::Application>> keep;  // sheets stay open, as for the user

  void stopOffice() {
    auto pids = office::findOfficeProcesses(options.pipeName);
    if (pids.empty()) return;
    try {
      auto session = office::OfficeSession::open(options);
      session->call([desktop = session->desktop()] { desktop->terminate(); });
    } catch (const std::exception&) {
    }
    for (int i = 0; i < 500 && !office::findOfficeProcesses(options.pipeName).empty(); ++i) ::usleep(10000);
    office::killAndWait(office::findOfficeProcesses(options.pipeName), 5000);
  }

  // The phases one by one, as the command issues them.
  void phases(office::UnoAutomationServer& server, std::map<std::string, std::vector<double>>& out,
              const std::string& prefix) {
    templates->writeTemplate(WorksheetTemplate::Questions30);
    std::u16string path = gbkToUtf16(templates->templatePath(WorksheetTemplate::Questions30));
    auto t = Steady::now();
    auto app = server.createObject("Word.Application");
    out[prefix + "connected (createObject)"].push_back(msSince(t));
    auto documents = app->documents();
    t = Steady::now();
    documents->add(path);
    out[prefix + "Documents.Add"].push_back(msSince(t));
    t = Steady::now();
    app->setVisible(true);
    auto selection = app->selection();
    auto font = selection->font();
    selection->moveUp(word::wdScreen, 1, 0);
    selection->moveDown(word::wdParagraph, 2, 0);
    selection->typeText(u"  title");
    selection->moveDown(word::wdParagraph, 1, 0);
    selection->moveRight(word::wdCell, 0, 0);
    for (int q = 1; q <= 30; ++q) {
      font->setSize(12);
      selection->typeText(u"37 + 58 =");
      if (q < 30)
        for (int i = 0, n = q % 5 == 0 ? 6 : 1; i < n; ++i) selection->moveRight(word::wdCell, 1, 0);
    }
    for (int i = 0; i < 3; ++i) selection->moveRight(word::wdCell, 1, 0);
    selection->moveDown(word::wdParagraph, 13, 0);
    selection->typeText(u"footer");
    out[prefix + "question walk (visible, moves, 32 texts, 30 sizes)"].push_back(msSince(t));
    keep.push_back(app);
  }

  double command(office::UnoAutomationServer& server, bool pauses) {
    Controls controls;
    Messages messages;
    BenchClock clock(pauses);
    office::OfficeRegistry registry;
    ProgramState state;
    WindowWordObjects objects;
    GenerationContext context{state, controls, messages, clock, registry, *templates, server, objects};
    auto t = Steady::now();
    generateWorksheet(context);
    double ms = msSince(t);
    if (messages.shown) std::fprintf(stderr, "the command showed a message\n");
    keep.push_back(objects.Word程序.application());
    return ms;
  }
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
      return 2;
    }
  }
  char pattern[] = "/tmp/sumwick-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  Bench bench;
  bench.options.profileDir = dir + "/profile";
  bench.options.pipeName = "sumwick-bench-" + std::to_string(::getpid());
  bench.options.headless = true;
  bench.options.startDeadlineMs = 30000;
  TemplateFiles templates(dir + "/templates");
  bench.templates = &templates;

  std::map<std::string, std::vector<double>> results;
  {
    // first start ever of the seeded profile (creates it), then let it settle
    office::UnoAutomationServer server(bench.options);
    auto t = Steady::now();
    server.createObject("Word.Application");
    results["first start of a new seeded profile"].push_back(msSince(t));
    bench.stopOffice();
  }
  for (int run = 0; run < runs; ++run) {
    {
      office::UnoAutomationServer server(bench.options);
      bench.phases(server, results, "cold: ");
      bench.phases(server, results, "warm: ");
      bench.keep.clear();
      bench.stopOffice();
    }
    for (bool pauses : {false, true}) {
      office::UnoAutomationServer server(bench.options);
      results[std::string("cold: whole command ") + (pauses ? "with" : "without") + " pauses"].push_back(
          bench.command(server, pauses));
      results[std::string("warm: whole command ") + (pauses ? "with" : "without") + " pauses"].push_back(
          bench.command(server, pauses));
      bench.keep.clear();
      bench.stopOffice();
    }
  }
  std::printf("30-question sheet, medians of %d runs (ms)\n", runs);
  for (const auto& [name, values] : results) std::printf("  %-58s %8.1f\n", name.c_str(), median(values));
  std::fflush(stdout);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::filesystem::remove("/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_" + bench.options.pipeName, ignored);
  return 0;
}
