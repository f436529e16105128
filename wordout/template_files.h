// The template store the program really uses: the four documents are carried
// inside the executable and written, before every sheet, into a folder of the
// user's own ($XDG_CACHE_HOME/sumwick, or ~/.cache/sumwick).
#pragma once
#include <string>
#include <string_view>

#include "wordout/template_store.h"

namespace sumwick {

// The stored document, byte for byte as committed in templates/.
std::string_view templateDocument(WorksheetTemplate which);

// "doc.doc", "d24.doc", "doc24.doc" or "d30.doc".
const char* templateFileName(WorksheetTemplate which);

// $XDG_CACHE_HOME/sumwick when that is set to an absolute path, else
// $HOME/.cache/sumwick (the password entry's home when HOME is unset).
// Spelled as the file system spells it; empty when no home can be found.
std::string defaultTemplateFolder();

class TemplateFiles : public TemplateStore {
 public:
  TemplateFiles();
  // Folder spelled as the file system spells it (UTF-8 here); for tests.
  explicit TemplateFiles(std::string folder);

  // The folder and file name, converted to code page 936 for the office port.
  std::string templatePath(WorksheetTemplate which) const override;

  // Creates the folder (mode 0700) when missing and refuses one that is a
  // symbolic link or belongs to someone else; a symbolic link, or anything but
  // a plain file of the user's, at the file's place is left alone. Otherwise
  // the file is created or truncated and the whole document written. Every
  // failure is silent.
  void writeTemplate(WorksheetTemplate which) override;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace sumwick
