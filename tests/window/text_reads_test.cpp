// The edit boxes' texts as the generate command reads them: taken from the
// toolkit's own entry, they are what the box shows, in code page 936.
#include <wx/textctrl.h>

#include "window/wx_text.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using TextReads = WindowTest;

TEST_F(TextReads, EditBoxesReadAsTheyShow) {
  struct Case {
    const char* shown;
    const char* read;
  };
  const Case cases[] = {{"", ""}, {"37", "37"}, {"１００", "１００"}, {"加 5", "加 5"}, {"a\xFF", "a?"}};
  for (std::string_view name : {"编辑框1", "编辑框2", "编辑框3", "编辑框19"}) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window->control(name));
    ASSERT_NE(edit, nullptr) << utf8(name);
    for (const Case& c : cases) {
      edit->ChangeValue(toWx(c.shown));
      EXPECT_EQ(window->text(name), fromWx(edit->GetValue())) << utf8(name) << " " << utf8(c.read);
      // 编辑框3 keeps one character.
      if (name != "编辑框3") {
        EXPECT_EQ(window->text(name), c.read) << utf8(name);
      }
    }
  }
}

}  // namespace
}  // namespace sumwick::test
