// One connection to the office over its pipe. Every call into the office runs
// on the session's own call thread while the caller waits with a deadline, so
// a slow, hung or dead office never holds the window's thread for more than a
// few seconds: a call past its deadline, or a lost connection, leaves the
// session dead and every later call fails at once. A slow office is never
// killed: it may hold the user's sheets. The call left waiting finishes when
// the office answers, on a thread nobody waits for.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <future>
#include <string>
#include <type_traits>

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include "wordout/uno/office_process.h"
#include "wordout/word_automation.h"

namespace sumwick::office {

namespace css = ::com::sun::star;

std::string toUtf8(const ::rtl::OUString& text);

class CallThread;

// A call the office did not answer within its deadline: it is busy or
// stopped, not gone.
struct OfficeTimeout : word::AutomationError {
  using word::AutomationError::AutomationError;
};

class OfficeSession : public std::enable_shared_from_this<OfficeSession> {
 public:
  // Connects to the office listening on options.pipeName, starting it when
  // none does; throws word::AutomationError when not connected by the deadline
  // (the call deadline for a running office, the start deadline for one it
  // started).
  static std::shared_ptr<OfficeSession> open(const OfficeOptions& options);
  // The program's last reference to the office: one that holds no document
  // any more is asked to end (options.endUnusedOffice).
  ~OfficeSession();
  OfficeSession(const OfficeSession&) = delete;
  OfficeSession& operator=(const OfficeSession&) = delete;

  // Runs fn on the call thread and returns its result; UNO exceptions come
  // back as word::AutomationError. fn must own what it uses (capture by
  // value): after a deadline it may still be running when the caller has
  // long gone on.
  template <class F>
  auto call(F fn) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
    std::future<R> result = task->get_future();
    post([task] { (*task)(); });
    await(result, 0);
    return unwrap(result);
  }

  // Queues a job for the call thread without waiting for it; throws when the
  // session is dead.
  void post(std::function<void()> job);
  // Queued even on a dead session: it runs after the call left waiting,
  // once the office answers again, or fails at once on a lost connection.
  // For what a document must not be left without (its view unlocked).
  void postCleanup(std::function<void()> job);

  bool alive() const { return alive_->load(); }
  // Shared with jobs that must know, when they finish late, whether their
  // caller has given up on them.
  std::shared_ptr<const std::atomic<bool>> aliveFlag() const { return alive_; }
  // Gives up the connection; later calls fail. Safe from any thread.
  void markDead();

  const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }
  const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
  const OfficeOptions& options() const { return options_; }
  // Whether this session had to start the office (cold) or found it running.
  bool startedOffice() const { return startedOffice_; }

 private:
  explicit OfficeSession(OfficeOptions options);
  void connect();
  void endIfUnused();
  // Waits for a posted job; past the deadline (0 = the call deadline) the
  // session dies and AutomationError is thrown.
  template <class R>
  void await(std::future<R>& result, int deadlineMs) {
    if (deadlineMs <= 0) deadlineMs = options_.callDeadlineMs;
    if (result.wait_for(std::chrono::milliseconds(deadlineMs)) != std::future_status::ready) {
      giveUpWaiting();
      throw OfficeTimeout("the office did not answer in time");
    }
  }
  template <class R>
  R unwrap(std::future<R>& result) {
    try {
      return result.get();
    } catch (...) {
      callFailed();
    }
  }
  // The current exception as AutomationError; a lost connection leaves the
  // session dead.
  [[noreturn]] void callFailed();
  [[noreturn]] static void rethrowAsAutomationError();
  // The session dies; its thread, still in a call, is let go of.
  void giveUpWaiting();

  OfficeOptions options_;
  std::shared_ptr<CallThread> thread_;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  bool startedOffice_ = false;
  css::uno::Reference<css::bridge::XBridge> bridge_;
  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
};

}  // namespace sumwick::office
