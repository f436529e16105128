// The template store the program really uses: the four documents are carried
// inside the executable and written, before every sheet, into the program's
// folder (the user's cache folder, or a private folder for the run when that
// one cannot be trusted).
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "wordout/template_store.h"

namespace sumwick {

// The stored document, byte for byte as committed in templates/.
std::string_view templateDocument(WorksheetTemplate which);

// "doc.doc", "d24.doc", "doc24.doc" or "d30.doc".
const char* templateFileName(WorksheetTemplate which);

class TemplateFiles : public TemplateStore {
 public:
  // In the program's folder of this run, chosen at the first write.
  TemplateFiles();
  // Folder spelled as the file system spells it; for tests.
  explicit TemplateFiles(std::string folder);

  // The file URL of the file that the latest write of this template made,
  // from the path's own bytes: plain ASCII, the same in code page 936.
  // Empty when that write failed or there was none.
  std::string templatePath(WorksheetTemplate which) const override;

  // Writes the document to a new file in the folder and renames it over the
  // template's name, so whatever stood there (a link, a hard link, a FIFO,
  // someone else's file) is replaced, never followed or truncated. Only into
  // a private folder of ours (made when missing). Every failure is silent.
  void writeTemplate(WorksheetTemplate which) override;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  bool inProgramFolder_ = false;
  std::array<bool, 4> written_{};
};

}  // namespace sumwick
