// Whatever the user's umask, no other account can connect to either socket
// of the office the program starts (its UNO pipe and the pipe of its
// profile): connecting to a Unix socket needs write permission on it. Also
// shows what a document saved from that office gets as its mode. Needs root
// to act as another account; skipped otherwise.
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <gtest/gtest.h>
#include <osl/file.hxx>

#include "test_office.h"
#include "harness/office_sandbox.h"
#include "wordout/uno/office_pipes.h"

namespace sumwick::testing {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

constexpr uid_t kNobody = 65534;

// errno of a connect to `path` made by uid `uid` with group `gid` only; 0
// when it connected.
int strangerConnects(const std::string& path, uid_t uid, gid_t gid) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(255);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) ::_exit(254);
    ::_exit(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 253;
}

// The probe itself works: it reaches a socket that anyone may write to, in
// /tmp as the office's are, inside a folder others may only pass through.
int strangerConnectsToAnOpenSocket() {
  std::string folder = "/tmp/sumwick-sockets-XXXXXX";
  if (!::mkdtemp(folder.data())) return -1;
  const std::string path = folder + "/open";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int result = -1;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(fd, 4) == 0 && ::chmod(path.c_str(), 0777) == 0 && ::chmod(folder.c_str(), 0711) == 0)
    result = strangerConnects(path, kNobody, kNobody);
  if (fd >= 0) ::close(fd);
  ::unlink(path.c_str());
  ::rmdir(folder.c_str());
  return result;
}

std::string modeText(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  char text[8];
  std::snprintf(text, sizeof text, "%04o", st.st_mode & 07777);
  return text;
}

// Saves a new text document from the office as `path`, over what is there.
void saveNewDocument(office::OfficeSession& session, const std::string& path) {
  ::rtl::OUString url;
  osl::FileBase::getFileURLFromSystemPath(ou(path), url);
  session.call([desktop = session.desktop(), url] {
    const css::beans::PropertyValue hidden("Hidden", -1, css::uno::Any(true),
                                           css::beans::PropertyState_DIRECT_VALUE);
    Reference<css::frame::XComponentLoader> loader(desktop, UNO_QUERY_THROW);
    auto document = loader->loadComponentFromURL("private:factory/swriter", "_blank", 0,
                                                   css::uno::Sequence<css::beans::PropertyValue>(&hidden, 1));
    Reference<css::frame::XStorable>(document, UNO_QUERY_THROW)->storeAsURL(
        url, css::uno::Sequence<css::beans::PropertyValue>());
    Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true);
    return 0;
  });
}

struct UmaskCase {
  mode_t umask;
  const char* socketMode;    // both sockets
  const char* documentMode;  // a document saved from the office
};

void PrintTo(const UmaskCase& c, std::ostream* out) { *out << "umask " << std::oct << c.umask; }

const UmaskCase kCases[] = {
    {0000, "0755", "0644"},
    {0002, "0755", "0644"},
    {0022, "0755", "0644"},
    {0077, "0700", "0600"},  // a stricter umask is kept
};

class OfficeSockets : public ::testing::TestWithParam<UmaskCase> {};

TEST_P(OfficeSockets, NoOtherAccountCanConnectToEither) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another account needs root";
  const UmaskCase& c = GetParam();

  ASSERT_EQ(strangerConnectsToAnOpenSocket(), 0) << "the probe cannot connect at all";

  test::OfficeSandbox sandbox("sumwick-sockets");
  office::OfficeOptions options = sandbox.options();
  options.startDeadlineMs = 20000;
  options.callDeadlineMs = 10000;
  options.endUnusedOffice = false;
  options.cleanupProgram = OFFICE_CLEANUP;

  // The program's own start, under the user's umask.
  const mode_t old = ::umask(c.umask);
  std::shared_ptr<office::OfficeSession> session;
  try {
    session = office::OfficeSession::open(options);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "no office: " << e.what();
  }
  ::umask(old);
  ASSERT_TRUE(session);

  const std::string pipes[] = {options.pipeName, office::profilePipeName(options.profileDir)};
  const std::string sockets[] = {office::pipeSocketPath(pipes[0]), office::pipeSocketPath(pipes[1])};
  const std::string document = sandbox.folder() + "/saved.odt";
  saveNewDocument(*session, document);
  // a document saved over one that was there keeps that one's mode
  const std::string kept = sandbox.folder() + "/kept.odt";
  saveNewDocument(*session, kept);
  ASSERT_EQ(::chmod(kept.c_str(), 0666), 0);
  saveNewDocument(*session, kept);
  std::cout << "[  MODES   ] umask " << std::oct << c.umask << std::dec
            << ": UNO pipe " << modeText(sockets[0]) << ", profile pipe " << modeText(sockets[1])
            << ", saved document " << modeText(document) << ", saved over a 0666 one " << modeText(kept)
            << "\n";

  for (const std::string& pipe : pipes) ASSERT_EQ(office::pipeFile(pipe), office::PipeFile::Ours) << pipe;
  for (const std::string& socket : sockets) {
    EXPECT_EQ(modeText(socket), std::string(c.socketMode)) << socket;
    // another account, outside the user's group and in it
    EXPECT_EQ(strangerConnects(socket, kNobody, kNobody), EACCES) << socket;
    EXPECT_EQ(strangerConnects(socket, kNobody, ::getgid()), EACCES) << socket << " (group)";
  }
  EXPECT_EQ(modeText(document), std::string(c.documentMode));
  EXPECT_EQ(modeText(kept), "0666");

  EXPECT_EQ(session->endIfUnused(), office::OfficeSession::Ending::Ended);
  session.reset();
  EXPECT_TRUE(sandbox.stopOffice());
  for (const std::string& socket : sockets) EXPECT_EQ(modeText(socket), "missing") << socket;
}

INSTANTIATE_TEST_SUITE_P(Umask, OfficeSockets, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UmaskCase>& info) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Umask%03o", info.param.umask);
                           return std::string(name);
                         });

}  // namespace
}  // namespace sumwick::testing
