// One connection to the office over its pipe. Every call into the office runs
// on the session's own call thread while the caller waits with a deadline, so
// a slow, hung or dead office never holds the window's thread for more than a
// few seconds: a call past its deadline, or a lost connection, leaves the
// session dead and every later call fails at once. A slow office is never
// killed: it may hold the user's sheets. The call left waiting finishes when
// the office answers, on a thread nobody waits for. Only an office that the
// session started itself and that never answered is ended: it holds nothing.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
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

// Whether a call's result reaches its caller, settled once between the call
// thread and the caller at its deadline.
class CallTicket {
 public:
  // On the call thread, before the call keeps anything for its caller:
  // false when the caller has given up, and what the call made goes nowhere.
  bool deliver() { return settle(kDelivered); }
  // The caller at its deadline: true when it gave up before the delivery.
  bool abandon() { return settle(kAbandoned); }

 private:
  enum { kWaiting, kDelivered, kAbandoned };
  bool settle(int to) {
    int expected = kWaiting;
    return state_.compare_exchange_strong(expected, to) || expected == to;
  }
  std::atomic<int> state_{kWaiting};
};

class OfficeSession {
 public:
  // Connects to the office listening on options.pipeName, starting it when
  // none does; throws word::AutomationError when not connected by the deadline
  // (the call deadline for a running office, the start deadline for one it
  // started; one it started is then ended).
  static std::shared_ptr<OfficeSession> open(const OfficeOptions& options);
  // Connects to a running office only, within the call deadline.
  static std::shared_ptr<OfficeSession> attach(const OfficeOptions& options);
  ~OfficeSession();
  OfficeSession(const OfficeSession&) = delete;
  OfficeSession& operator=(const OfficeSession&) = delete;

  // Runs fn on the call thread and returns its result; UNO exceptions come
  // back as word::AutomationError. fn must own what it uses (capture by
  // value): after a deadline it may still be running when the caller has
  // long gone on.
  template <class F>
  auto call(F fn) -> std::invoke_result_t<F&> {
    return callDelivering([fn = std::move(fn)](CallTicket&) mutable { return fn(); });
  }
  // The same for a call that makes something in the office which must not
  // be left there when its caller has given up: fn(ticket) asks
  // ticket.deliver() before it keeps what it made, and undoes it on false.
  // Its result is delivered however late it comes, if the caller has not
  // given up by then.
  template <class F>
  auto callDelivering(F fn) -> std::invoke_result_t<F&, CallTicket&> {
    using R = std::invoke_result_t<F&, CallTicket&>;
    auto ticket = std::make_shared<CallTicket>();
    auto task = std::make_shared<std::packaged_task<R()>>([fn = std::move(fn), ticket]() mutable -> R {
      struct Deliver {
        CallTicket& ticket;
        ~Deliver() { ticket.deliver(); }
      } deliver{*ticket};
      return fn(*ticket);
    });
    std::future<R> result = task->get_future();
    post([task] { (*task)(); });
    await(result, *ticket, 0);
    return unwrap(result);
  }

  // Queues a job for the call thread without waiting for it; throws when the
  // session is dead.
  void post(std::function<void()> job);
  // Queued even on a dead session: it runs after the call left waiting,
  // once the office answers again, or fails at once on a lost connection.
  // For what a document must not be left without (its view unlocked).
  void postCleanup(std::function<void()> job);

  bool alive() const { return alive_.load(); }
  // Died waiting for an answer, rather than from a lost connection.
  bool timedOut() const { return timedOut_.load(); }
  // Nothing queued or running on the call thread, a call left waiting
  // included.
  bool idle() const;
  bool idleWithin(std::chrono::milliseconds wait) const;
  // Ends the connection at once, for a program that ends without waiting
  // for the office: the calls still on their way fail.
  void closeConnection();
  // Gives up the connection; later calls fail. Safe from any thread.
  void markDead();

  const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }
  const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
  const OfficeOptions& options() const { return options_; }
  // Whether this session had to start the office (cold) or found it running.
  bool startedOffice() const { return startedOffice_; }
  // For the calls from now on. Tests shorten it while they hold the office
  // stopped.
  void setCallDeadline(int ms) { callDeadlineMs_ = ms; }

  enum class Ending { Ended, Stays, Unanswered };
  // As Word's last user lets go of it: an office that holds no document, and
  // has none on its way, is asked to end once no other copy's click holds it
  // in use (office_use.h), and waited for when it agrees. What ended copies
  // left in it is tidied first (office_cleanup.h). Stays when it holds a
  // document, a click holds it or it refuses; Unanswered when it did not
  // answer in time.
  Ending endIfUnused();

 private:
  explicit OfficeSession(OfficeOptions options);
  void connect(bool mayStart);
  // Ends the office this session started, which never answered.
  void endStartedOffice();
  // Waits for a posted job; past the deadline (0 = the call deadline) the
  // session dies and AutomationError is thrown, unless the job delivered
  // just in time.
  template <class R>
  void await(std::future<R>& result, CallTicket& ticket, int deadlineMs) {
    if (deadlineMs <= 0) deadlineMs = callDeadlineMs_;
    if (result.wait_for(std::chrono::milliseconds(deadlineMs)) == std::future_status::ready) return;
    if (ticket.abandon()) {
      giveUpWaiting();
      throw OfficeTimeout("the office did not answer in time");
    }
    result.wait();  // delivered: the result follows at once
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
  // The session dies of a call past its deadline; that call goes on alone.
  void giveUpWaiting();

  OfficeOptions options_;
  std::shared_ptr<CallThread> thread_;
  std::atomic<bool> alive_{true};
  std::atomic<bool> timedOut_{false};
  std::atomic<int> callDeadlineMs_;
  bool startedOffice_ = false;
  pid_t officeSession_ = -1;  // the office it started
  css::uno::Reference<css::bridge::XBridge> bridge_;
  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
};

}  // namespace sumwick::office
