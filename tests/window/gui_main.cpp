// GoogleTest inside a wx application: the tests drive real windows on the
// display named by DISPLAY. The desktop's opener and the text/html query are
// replaced by scripts on PATH that log their arguments. SUMWICK_TEST_TEXT_DPI
// sets the desktop's font resolution for the run (its "larger text"), as a
// desktop's settings daemon does.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/init.h>

#include "harness/temp_folder.h"

namespace {

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void writeScript(const std::string& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  chmod(path.c_str(), 0755);
}

void installFakePrograms(const std::string& dir) {
  // The opener logs its arguments, one call a line, and ends with the status
  // the test asks for; "SW_OPENER_DELAY" keeps it running like a browser.
  writeScript(dir + "/xdg-open",
              "echo \"xdg-open $*\" >> \"$SW_OPENER_LOG\"\n"
              "[ -n \"$SW_OPENER_DELAY\" ] && sleep \"$SW_OPENER_DELAY\"\n"
              "exit ${SW_OPENER_STATUS:-0}\n");
  writeScript(dir + "/xdg-mime", "[ -n \"$SW_HTML_ENTRY\" ] || exit 4\necho \"$SW_HTML_ENTRY\"\n");
  writeScript(dir + "/fakebrowser", "echo \"fakebrowser $*\" >> \"$SW_OPENER_LOG\"\n");
  mkdir((dir + "/applications").c_str(), 0700);
  std::ofstream(dir + "/applications/fakebrowser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Fake\nExec=fakebrowser --new-window %u\n";
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  setenv("SW_OPENER_LOG", (dir + "/opener.log").c_str(), 1);
  setenv("PATH", (dir + ":" + getenv("PATH")).c_str(), 1);
}

void setTextResolution(const char* dpi) {
  GValue value = G_VALUE_INIT;
  g_value_init(&value, G_TYPE_INT);
  g_value_set_int(&value, static_cast<int>(std::lround(std::atof(dpi) * 1024)));
  if (GtkSettings* settings = gtk_settings_get_default()) g_object_set_property(G_OBJECT(settings), "gtk-xft-dpi", &value);
}

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func << ": " << cond << " " << msg;
}

// A GTK critical is a widget used against its rules, such as one laid out
// smaller than its text needs: each fails the test that caused it.
GLogWriterOutput failOnCritical(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (level & G_LOG_LEVEL_CRITICAL)
    for (gsize i = 0; i < count; ++i)
      if (std::string_view(fields[i].key) == "MESSAGE" && fields[i].length < 0)
        ADD_FAILURE() << "GTK critical: " << static_cast<const char*>(fields[i].value);
  return g_log_writer_default(level, fields, count, data);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const sumwick::test::TempFolder fakePrograms("sumwick-window-tests");
  installFakePrograms(fakePrograms.path());
  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
  wxSetAssertHandler(failOnAssert);
  g_log_set_writer_func(failOnCritical, nullptr, nullptr);
  if (const char* dpi = std::getenv("SUMWICK_TEST_TEXT_DPI")) setTextResolution(dpi);
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
