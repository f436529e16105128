// The window under a Wayland compositor, where GTK draws the title bar and
// the shadows itself and counts them in the window's size: a headless Weston
// of the test's own, on a runtime folder of its own. The client area is
// 551 × 286 and every control lies in it as on X11, also after the text
// scale changed while the window was open. Skipped where Weston is not
// installed or cannot start.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/init.h>

#include "tests/support/scoped_env.h"
#include "harness/temp_folder.h"
#include "window/client_area.h"
#include "window/desktop_scale.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using sumwick::testing::ScopedEnv;

class Weston {
 public:
  explicit Weston(const std::string& runtimeFolder) : socket_(runtimeFolder + "/" + kName) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
      const std::string socket = std::string("--socket=") + kName;
      const std::string log = "--log=" + runtimeFolder + "/weston.log";
      execlp("weston", "weston", "--backend=headless-backend.so", socket.c_str(), "--idle-time=0", "--no-config",
             log.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Weston() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // True once the compositor takes clients; false when it ended or never
  // opened its socket. Its socket is there a moment before it listens: a
  // client that came then was refused.
  bool ready() const {
    for (int wait = 0; wait < 500; ++wait) {  // 10 s
      if (listens()) return true;
      if (pid_ <= 0 || waitpid(pid_, nullptr, WNOHANG) != 0) return false;
      usleep(20000);
    }
    return false;
  }
  static constexpr const char* kName = "sumwick-test-wayland";

 private:
  bool listens() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket_.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, socket_.c_str(), socket_.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    return connected;
  }

  std::string socket_;
  pid_t pid_ = -1;
};

void setFontResolution(int dpi) {
  GValue value = G_VALUE_INIT;
  g_value_init(&value, G_TYPE_INT);
  g_value_set_int(&value, dpi * 1024);
  g_object_set_property(G_OBJECT(gtk_settings_get_default()), "gtk-xft-dpi", &value);
}

TEST(Wayland, ClientAreaHoldsEveryControlAsOnX11) {
  const TempFolder runtime("sumwick-wayland");
  Weston weston(runtime.path());
  if (!weston.ready()) GTEST_SKIP() << "weston --backend=headless-backend.so did not start here";

  const ScopedEnv folder("XDG_RUNTIME_DIR", runtime.path().c_str());
  const ScopedEnv display("WAYLAND_DISPLAY", Weston::kName);
  const ScopedEnv backend("GDK_BACKEND", "wayland");
  int argc = 1;
  char name[] = "window_wayland_tests";
  char* argv[] = {name, nullptr};
  wxApp::SetInstance(new wxApp);
  ASSERT_TRUE(wxEntryStart(argc, argv));
  ASSERT_TRUE(wxTheApp->CallOnInit());
  {
    FakeWindowBackends backends;
    MainWindow* window = MainWindow::load(mainWindowDescription(), backends.services());
    window->Show();
    const wxSize client = window->scaledClientSize();
    EXPECT_EQ(client, wxSize(scaled(551, window->scale()), scaled(286, window->scale())));
    EXPECT_TRUE(waitFor([&] { return window->IsShownOnScreen() && realClientSize(window) == client; }, 5000))
        << realClientSize(window).x << "x" << realClientSize(window).y;
    // What the window shows of each control: all of it, but for the banner
    // and the first group box, whose edges lie outside by design, and the
    // scratch box, which lies wholly outside.
    const wxRect area(realClientSize(window));
    int checked = 0;
    for (const auto& c : mainWindowDescription().controls) {
      wxWindow* w = window->control(c.name);
      if (!w || c.kind == ControlKind::LinkLabel) continue;  // the link label has its own test
      SCOPED_TRACE(utf8(c.name));
      const wxRect place = placeInClientArea(window, w);
      EXPECT_EQ(place, expectedPlace(c, window->scale()));
      const wxRect shown = place.Intersect(area);
      if (c.name == "编辑框19") {
        EXPECT_TRUE(shown.IsEmpty());
      } else if (c.name != "图片框1" && c.name != "分组框1") {
        EXPECT_EQ(shown, place);
      }
      ++checked;
    }
    EXPECT_EQ(checked, 29);
    const wxRect link = placeInClientArea(window, window->linkLabel());
    EXPECT_EQ(link.Intersect(area), link);
    // GNOME's text scaling factor set to 1.5 while the window is open: GTK
    // takes it as a font resolution of 144 dpi.
    setFontResolution(144);
    EXPECT_TRUE(waitFor([&] { return window->scale() == 1.5 && realClientSize(window) == wxSize(827, 429); }, 5000))
        << realClientSize(window).x << "x" << realClientSize(window).y;
    for (const auto& c : mainWindowDescription().controls) {
      wxWindow* w = window->control(c.name);
      if (!w || c.kind == ControlKind::LinkLabel) continue;
      EXPECT_EQ(placeInClientArea(window, w), expectedPlace(c, 1.5)) << utf8(c.name);
    }
    window->Destroy();
    pump(100);
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace
}  // namespace sumwick::test
