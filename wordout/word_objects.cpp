/*
 * Implements the two holders by passing each call to the automation object held, inside guarded,
 * so any AutomationError is swallowed. create fills the Application holder; bind then fetches
 * Documents from it; the first move, type or size call then fetches Selection through
 * Documents.Parent, and Font through Selection, keeping each. Until bind succeeds, those calls do
 * nothing.
 */
#include "wordout/word_objects.h"

#include "common/texts.h"

namespace sumwick {
namespace {

// A failed call into Word has no further effect and is not reported.
template <typename Call>
void guarded(Call&& call) {
  try {
    call();
  } catch (const word::AutomationError&) {
  }
}

}  // namespace

void WordApplicationObject::create(word::AutomationServer& server, const std::string& progId) {
  // Reset first, so a failed createObject leaves the holder empty rather than keeping the old
  // Application.
  application_.reset();
  guarded([&] { application_ = server.createObject(progId); });
}

void WordApplicationObject::setVisible(bool visible) {
  if (application_) guarded([&] { application_->setVisible(visible); });
}

void WordDocumentsObject::bind(const WordApplicationObject& program) {
  // The old Selection and Font came from the earlier Application, so they go even when the new
  // fetch fails.
  releaseAll();
  if (program.application()) guarded([&] { documents_ = program.application()->documents(); });
}

bool WordDocumentsObject::ensureSelection() {
  if (selection_) return true;
  if (!documents_) return false;
  // Documents.Parent is the Application; its Selection is kept from now on.
  guarded([&] {
    if (auto application = documents_->parent()) selection_ = application->selection();
  });
  // A null parent or a thrown error leaves selection_ empty, so the next call tries again.
  return selection_ != nullptr;
}

bool WordDocumentsObject::ensureFont() {
  if (!ensureSelection()) return false;
  if (!font_) guarded([&] { font_ = selection_->font(); });
  return font_ != nullptr;
}

void WordDocumentsObject::moveUp(int unit, int count, int extend) {
  if (ensureSelection()) guarded([&] { selection_->moveUp(unit, count, extend); });
}

void WordDocumentsObject::moveDown(int unit, int count, int extend) {
  if (ensureSelection()) guarded([&] { selection_->moveDown(unit, count, extend); });
}

void WordDocumentsObject::moveRight(int unit, int count, int extend) {
  if (ensureSelection()) guarded([&] { selection_->moveRight(unit, count, extend); });
}

void WordDocumentsObject::typeText(const std::string& text) {
  if (ensureSelection()) guarded([&] { selection_->typeText(gbkToUtf16(text)); });
}

void WordDocumentsObject::setFontSize(float points) {
  if (ensureFont()) guarded([&] { font_->setSize(points); });
}

void WordDocumentsObject::releaseAll() {
  // Released in the reverse of the order they were fetched.
  font_.reset();
  selection_.reset();
  documents_.reset();
}

}  // namespace sumwick
