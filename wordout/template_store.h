// The four worksheet templates the program carries and the write that puts
// the chosen one on disk before every sheet.
#pragma once
#include <string>

namespace sumwick {

enum class WorksheetTemplate {
  Questions18,     // doc.doc
  Questions24,     // d24.doc
  Decomposition24, // doc24.doc
  Questions30,     // d30.doc
};

class TemplateStore {
 public:
  virtual ~TemplateStore() = default;
  // Where the template was written, as Documents.Add takes it (code page
  // 936); empty, so that nothing opens, when its latest write failed.
  virtual std::string templatePath(WorksheetTemplate which) const = 0;
  // Puts the whole document at the template's place. The result is not
  // looked at by the caller: a failed write goes unreported.
  virtual void writeTemplate(WorksheetTemplate which) = 0;
};

}  // namespace sumwick
