/*
 * The control fakes are backed by tables, log every read and can serve queued numbers for the
 * range boxes. The template store's paths name the files the fake office knows.
 */
#include "harness/fakes.h"

#include "common/worksheet_options.h"

namespace sumwick::fake {

using namespace WorksheetOptions;

// The window's initial state: addition, 18 questions, no decimals, range 1 to 100 and 2 places.
Controls::Controls() {
  check(kindBoxName(QuestionKind::Addition));
  check(count18);
  check(noDecimals);
  texts_[std::string(rangeFrom)] = "1";
  texts_[std::string(rangeTo)] = "100";
  texts_[std::string(decimalPlaces)] = "2";
}

bool Controls::isChecked(std::string_view name) const {
  reads.emplace_back(name);
  auto it = checked_.find(std::string(name));
  // A name never checked reads as unchecked.
  return it != checked_.end() && it->second;
}

std::string Controls::text(std::string_view name) const {
  reads.emplace_back(name);
  if (!queuedDraws.empty() && (name == rangeFrom || name == rangeTo)) {
    std::string value = queuedDraws.front();
    // Only the rangeTo read consumes a value, so a draw that reads rangeFrom and then rangeTo sees
    // the same number twice.
    if (name == rangeTo) queuedDraws.pop_front();
    return value;
  }
  auto it = texts_.find(std::string(name));
  // A box never set reads as empty.
  return it == texts_.end() ? std::string() : it->second;
}

void Controls::setText(std::string_view name, const std::string& text) {
  texts_[std::string(name)] = text;
}

void Controls::selectKind(QuestionKind kind) {
  for (QuestionKind k : kAllQuestionKinds) check(kindBoxName(k), k == kind);
}

void Controls::selectCount(int questionCount) {
  // Any other count clears all three buttons.
  check(count18, questionCount == 18);
  check(count24, questionCount == 24);
  check(count30, questionCount == 30);
}

void Controls::setDecimals(bool on, const std::string& places) {
  check(withDecimals, on);
  // Keeps the two decimal buttons opposite, as a radio pair.
  check(noDecimals, !on);
  texts_[std::string(decimalPlaces)] = places;
}

void Controls::setRange(const std::string& from, const std::string& to) {
  texts_[std::string(rangeFrom)] = from;
  texts_[std::string(rangeTo)] = to;
}

void Controls::queueDraws(std::initializer_list<long long> values) {
  for (long long v : values) queuedDraws.push_back(std::to_string(v));
}

std::string Templates::templatePath(WorksheetTemplate which) const {
  switch (which) {
    // These file names give the fake office 3, 4, 4 and 5 questions per row; only the
    // decomposition one gets its larger sizes.
    case WorksheetTemplate::Questions18: return "/templates/doc.doc";
    case WorksheetTemplate::Questions24: return "/templates/d24.doc";
    case WorksheetTemplate::Decomposition24: return "/templates/doc24.doc";
    case WorksheetTemplate::Questions30: return "/templates/d30.doc";
  }
  return {};
}

}  // namespace sumwick::fake
