// The generate command: option checks, Word detection and start, the
// template, the title line, one question per question cell and the footer.
#pragma once
#include <optional>

#include "common/ports.h"
#include "common/question_kind.h"
#include "generation/program_state.h"
#include "wordout/template_store.h"
#include "wordout/word_automation.h"
#include "wordout/word_objects.h"

namespace sumwick {

// What the command is handed: program state, the window's controls and Word
// objects, and the platform services.
struct GenerationContext {
  ProgramState& state;
  OptionControls& controls;
  MessageBoxes& messages;
  Clock& clock;
  Registry& registry;
  TemplateStore& templates;
  word::AutomationServer& automation;
  WindowWordObjects& wordObjects;
};

void generateWorksheet(GenerationContext& ctx);

// The kind of an N-question sheet: the first checked kind box, read afresh
// at every call; only the 24-question sheet reads the decomposition box.
// None when no box it reads is checked.
std::optional<QuestionKind> firstCheckedKind(const OptionControls& controls, int questionCount);

// Reseeds the generator from the uptime clock, then draws both decimal parts
// when decimals are on (or empties them when off).
void drawDecimalSuffixes(ProgramState& state, const OptionControls& controls, Clock& clock);

}  // namespace sumwick
