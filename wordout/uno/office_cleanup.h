// What a program that ends in the middle of a click leaves in the office, and
// how it is tidied. Every document the program makes carries the mark of its
// owner (this process: pid and start time) in its load arguments, which are
// never saved with it. A marked document whose owner has gone is tidied: its
// view is unlocked, and it is closed when it is hidden, as the user never saw
// it. Documents of a running copy of the program and documents without our
// mark are never touched. Nothing here kills an office.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <rtl/ustring.hxx>

#include "wordout/uno/office_process.h"

namespace sumwick::office {

namespace css = ::com::sun::star;

// The load argument that carries the mark.
inline constexpr char kOwnerArgument[] = "ComponentData";

// The mark of a document made by the given process.
::rtl::OUString ownerMark(pid_t pid, std::uint64_t startTime);
// The mark of this process's documents.
const ::rtl::OUString& ownMark();
// Whether a mark names an owner that no longer runs; false for anything that
// is not our mark.
bool ownerGone(const ::rtl::OUString& mark);

struct Tidied {
  int unlocked = 0;      // documents whose view was left locked
  int closed = 0;        // hidden documents closed
  int documents = 0;     // documents left in the office, anyone's
  bool loading = false;  // a frame still waits for its document
  bool acted() const { return unlocked > 0 || closed > 0; }
};

// One pass over the office's frames; on a call thread of a session.
Tidied tidyAfterGoneOwners(const css::uno::Reference<css::frame::XDesktop2>& desktop);

// At the end of the run, with a call still waiting for the office or an
// office that did not answer: starts the clean-up program, detached, and
// returns at once. It waits for this process to end, then for the office.
void handOverToCleanup(const OfficeOptions& options);

// The clean-up program's work: once the owner has ended and the office on
// the pipe answers, tidies after gone owners until nothing more happens in
// the office, then asks an office that holds no document to end, once no
// copy's click holds it in use (office_use.h). Gives up, touching nothing,
// when the office does not answer within `patience`. True when it tidied the
// office: ended it as asked, or left it settled with the documents it holds.
bool finishForEndedProgram(const std::string& pipeName, const std::string& profileDir, pid_t owner,
                           std::uint64_t ownerStart, std::chrono::milliseconds patience);

}  // namespace sumwick::office
