// The exit routine on the program-wide state, and the check of the stored
// window description.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "harness/fake_office.h"
#include "window/start_program.h"

namespace sumwick {
namespace {

TEST(ReleaseGlobals, ReleasesTheDocumentsReferenceAndFreesTheState) {
  fake::Office office;
  // Installs a fresh state, reached through programState(). It starts with no Documents reference
  // and with empty texts.
  allocateGlobals();
  ProgramState* state = programState();
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->wordDocuments);
  EXPECT_TRUE(state->firstDraw.empty() && state->decimalSuffixFirst.empty());
  // This makes one Documents reference live in the fake office, counted by live().
  state->wordDocuments = office.createObject("Word.Application")->documents();
  state->firstDraw = std::string(100, '7');  // owns its storage
  state->secondDraw = "3";
  state->decimalSuffixFirst = ".25";
  // An empty suffix sits beside set texts, so release has to cope with both.
  state->decimalSuffixSecond = "";  // the empty text of a sheet without decimals
  ASSERT_EQ(office.live("Documents"), 1);
  // Expected to drop the Documents reference, free the state and leave programState() null.
  releaseGlobals();
  EXPECT_EQ(office.live("Documents"), 0);
  EXPECT_EQ(programState(), nullptr);
  // With no state installed, a second call must return with nothing to release.
  releaseGlobals();  // nothing installed: nothing to do
}

TEST(ReleaseGlobals, AnUntouchedStateReleasesNothing) {
  allocateGlobals();
  releaseGlobals();
  EXPECT_EQ(programState(), nullptr);
}

using K = ControlKind;
using H = Handler;
using L = ControlLook;

// Builds a 10 by 10 control at 0,0 with no text and no handler, so that only name, kind, parent
// and timer interval differ between cases.
ControlDescription control(std::string_view name, K kind, std::string_view parent, int interval = 0) {
  return {name, kind, parent, 0, 0, 10, 10, "", false, 0, -1, H::None, interval, L::Default};
}

TEST(WindowDescriptionCheck, AcceptsTheProgramsTableAndRefusesBrokenOnes) {
  EXPECT_TRUE(checkWindowDescription(mainWindowDescription()));

  struct Case {
    const char* what;
    std::vector<ControlDescription> controls;
    bool valid;
  };
  // The cases cover unique non-empty names, parents that exist and are group boxes, no group
  // inside itself directly or through another, and timers with a nonzero interval.
  const Case cases[] = {
      {"nested groups", {control("g1", K::GroupBox, ""), control("g2", K::GroupBox, "g1"), control("c", K::CheckBox, "g2")}, true},
      {"empty table", {}, false},
      {"duplicate name", {control("c", K::CheckBox, ""), control("c", K::Label, "")}, false},
      {"unnamed control", {control("", K::CheckBox, "")}, false},
      {"parent missing", {control("c", K::CheckBox, "g")}, false},
      {"parent not a group box", {control("l", K::Label, ""), control("c", K::CheckBox, "l")}, false},
      {"group in itself", {control("g", K::GroupBox, "g")}, false},
      {"groups in each other", {control("g1", K::GroupBox, "g2"), control("g2", K::GroupBox, "g1")}, false},
      {"timer without interval", {control("t", K::Timer, "", 0)}, false},
      {"timer with interval", {control("t", K::Timer, "", 1000)}, true},
  };
  for (const auto& c : cases) {
    // Each case starts from the program's own description, so only the controls table differs.
    WindowDescription d = mainWindowDescription();
    d.controls = c.controls;
    EXPECT_EQ(checkWindowDescription(d), c.valid) << c.what;
  }
  WindowDescription untitled = mainWindowDescription();
  // An empty title alone is enough to make the description invalid.
  untitled.title = "";
  EXPECT_FALSE(checkWindowDescription(untitled));
}

}  // namespace
}  // namespace sumwick
