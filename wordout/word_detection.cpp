#include "wordout/word_detection.h"

#include "common/worksheet_options.h"

namespace sumwick {

bool containsBytes(std::string_view gbk, std::string_view needle) {
  for (std::size_t i = 0; i + needle.size() <= gbk.size();) {
    if (gbk.compare(i, needle.size(), needle) == 0) return true;
    // Step a whole character, so a match never starts on a trail byte.
    const auto b = static_cast<unsigned char>(gbk[i]);
    i += (b >= 0x81 && b <= 0xFE && i + 1 < gbk.size()) ? 2 : 1;
  }
  return false;
}

bool detectWord(Registry& registry, OptionControls& controls, MessageBoxes& messages) {
  const std::string path = registry.readLocalMachineString(kWordAppPathsKey, "Path");
  controls.setText(WorksheetOptions::scratchBox, path);
  if (containsBytes(controls.text(WorksheetOptions::scratchBox), "ffice")) return true;
  messages.show("电 脑 没 有 安 装 WORD 软 件.", "无法打开表格：");
  return false;
}

void startWord(word::AutomationServer& server, WindowWordObjects& objects,
               std::shared_ptr<word::Documents>& wordDocuments) {
  objects.Word程序.create(server, "Word.Application");
  objects.Word文档集.bind(objects.Word程序);
  // A reference of its own, so the sheet's release leaves this one held.
  std::shared_ptr<word::Documents> documents = objects.Word文档集.documents();
  wordDocuments.reset();
  wordDocuments = std::move(documents);
}

}  // namespace sumwick
