#include "wordout/uno/office_cleanup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XModel3.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "platform/processes.h"
#include "wordout/uno/office_session.h"
#include "wordout/uno/office_use.h"

extern char** environ;

namespace sumwick::office {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using ::rtl::OUString;

namespace {

constexpr char kMarkPrefix[] = "sumwick ";

// The mark a document was loaded with; "" when none.
OUString markOf(const Reference<css::frame::XModel>& model) {
  css::uno::Sequence<css::beans::PropertyValue> arguments;
  const OUString name = OUString::createFromAscii(kOwnerArgument);
  if (Reference<css::frame::XModel3> model3{model, UNO_QUERY}; model3.is())
    arguments = model3->getArgs2(css::uno::Sequence<OUString>(&name, 1));
  else
    arguments = model->getArgs();
  OUString mark;
  for (const auto& argument : arguments)
    if (argument.Name == name) argument.Value >>= mark;
  return mark;
}

// Tidies one marked document of a gone owner; true when it stays open.
bool tidy(const Reference<css::frame::XFrame>& frame, const Reference<css::frame::XModel>& model,
          Tidied& done) {
  // Its owner locked it once for the sheet; a few more are not ours to
  // guess at, but no owner is left to undo them either.
  bool unlocked = false;
  for (int i = 0; i < 16 && model->hasControllersLocked(); ++i) {
    model->unlockControllers();
    unlocked = true;
  }
  done.unlocked += unlocked;
  Reference<css::awt::XWindow2> window(frame->getContainerWindow(), UNO_QUERY);
  if (!window.is() || window->isVisible()) return true;
  try {
    Reference<css::util::XCloseable>(model, UNO_QUERY_THROW)->close(true);
    ++done.closed;
    return false;
  } catch (const css::util::CloseVetoException&) {
    return true;
  }
}

}  // namespace

OUString ownerMark(pid_t pid, std::uint64_t startTime) {
  return OUString::createFromAscii(kMarkPrefix) + OUString::number(static_cast<sal_Int64>(pid)) + " " +
         OUString::number(static_cast<sal_uInt64>(startTime));
}

const OUString& ownMark() {
  static const OUString mark = ownerMark(::getpid(), processStartTime(::getpid()).value_or(0));
  return mark;
}

bool ownerGone(const OUString& mark) {
  if (!mark.startsWith(kMarkPrefix)) return false;
  const std::string text = toUtf8(mark.copy(sizeof kMarkPrefix - 1));
  char* end = nullptr;
  const long long pid = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != ' ' || pid <= 0 || pid > INT_MAX) return false;
  const char* startText = end + 1;
  const unsigned long long start = std::strtoull(startText, &end, 10);
  if (end == startText || *end != '\0') return false;
  return processStartTime(static_cast<pid_t>(pid)) != start;
}

Tidied tidyAfterGoneOwners(const Reference<css::frame::XDesktop2>& desktop) {
  Tidied done;
  Reference<css::container::XIndexAccess> container(
      Reference<css::frame::XFramesSupplier>(desktop, UNO_QUERY_THROW)->getFrames(), UNO_QUERY_THROW);
  // taken first: closing a document takes its frame out of the container
  std::vector<Reference<css::frame::XFrame>> frames;
  try {
    for (sal_Int32 i = 0, n = container->getCount(); i < n; ++i)
      frames.emplace_back(container->getByIndex(i), UNO_QUERY);
  } catch (const css::lang::IndexOutOfBoundsException&) {
    // the last frames closed meanwhile
  }
  // One frame's failure is that frame's: the others are still looked at.
  for (const auto& frame : frames) {
    if (!frame.is()) continue;
    try {
      Reference<css::frame::XController> controller = frame->getController();
      if (!controller.is()) {
        done.loading = true;  // a load on its way: its document comes later
        continue;
      }
      Reference<css::frame::XModel> model = controller->getModel();
      if (!model.is()) continue;  // no document (the start centre)
      if (!ownerGone(markOf(model)) || tidy(frame, model, done)) ++done.documents;
    } catch (const css::lang::DisposedException&) {
      // closed meanwhile
    } catch (const css::uno::Exception&) {
      // Not known to be gone: counted as a document, so that the office is
      // never ended under it.
      ++done.documents;
    }
  }
  return done;
}

void handOverToCleanup(const OfficeOptions& options) {
  std::string program =
      options.cleanupProgram.empty() ? executableFolder() + "sumwick-office-cleanup" : options.cleanupProgram;
  const pid_t self = ::getpid();
  std::string pid = std::to_string(self), start = std::to_string(processStartTime(self).value_or(0));
  std::string pipe = options.pipeName, profile = options.profileDir;
  char* argv[] = {program.data(), pipe.data(), profile.data(), pid.data(), start.data(), nullptr};

  // A session of its own and no terminal: it outlives this process. Only
  // exec follows the fork inside posix_spawn; the program detaches itself.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);  // ignored here, not there
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (int fd = 0; fd < 3; ++fd) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", O_RDWR, 0);
  pid_t child = -1;
  const bool started = ::posix_spawn(&child, program.c_str(), &files, &attributes, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  // It forks at once and its first process ends: never our zombie.
  if (started)
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool finishForEndedProgram(const std::string& pipeName, const std::string& profileDir, pid_t owner,
                           std::uint64_t ownerStart, std::chrono::milliseconds patience) {
  using clock = std::chrono::steady_clock;
  const auto until = clock::now() + patience;
  auto left = [&] {
    return std::max<int>(1, static_cast<int>(
                                std::chrono::duration_cast<std::chrono::milliseconds>(until - clock::now()).count()));
  };
  // Until its owner has ended, a document is the owner's.
  while (processStartTime(owner) == ownerStart) {
    if (clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  OfficeOptions options;
  options.pipeName = pipeName;
  options.profileDir = profileDir;
  options.startDeadlineMs = left();
  options.callDeadlineMs = left();
  std::shared_ptr<OfficeSession> session;
  try {
    session = OfficeSession::attach(options);
  } catch (const word::AutomationError&) {
    return false;  // gone, or it never answered: nothing touched
  }

  // What the ended program still had on its way to the office (a load, a
  // lock) is done by the office as it goes on, alongside these passes: they
  // go on until one finds the office settled, and the office is asked to
  // end only once it holds no document, nothing is on its way and no copy's
  // click holds it in use.
  constexpr auto kSettle = std::chrono::milliseconds(500);
  constexpr int kMostPasses = 120;
  int quiet = 0;
  for (int pass = 0; pass < kMostPasses && clock::now() < until; ++pass) {
    std::this_thread::sleep_for(kSettle);
    session->setCallDeadline(left());
    std::optional<OfficeUse> alone;
    if (quiet > 0) alone = OfficeUse::forEnd(profileDir);
    struct Pass {
      Tidied tidied;
      bool ending = false;
    };
    Pass done;
    try {
      done = session->call([desktop = session->desktop(), mayEnd = alone.has_value()] {
        Pass p{tidyAfterGoneOwners(desktop)};
        if (mayEnd && !p.tidied.acted() && !p.tidied.loading && p.tidied.documents == 0)
          p.ending = desktop->terminate();
        return p;
      });
    } catch (const word::AutomationError&) {
      if (!session->alive()) {
        // An office that ends as asked may drop the reply; one that went
        // by itself was not tidied.
        return alone && officeGoneWithin(pipeName, left());
      }
      quiet = 0;  // an office error in this pass: the next one looks again
      continue;
    }
    if (done.ending) {
      officeGoneWithin(pipeName, left());  // still to ourselves until then
      return true;
    }
    const bool settled = !done.tidied.acted() && !done.tidied.loading;
    quiet = settled ? quiet + 1 : 0;
    // twice settled with documents in it: it stays with them
    if (quiet >= 2 && done.tidied.documents > 0) return true;
  }
  return false;
}

}  // namespace sumwick::office
