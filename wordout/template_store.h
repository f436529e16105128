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
  // Path the template is written to (code page 936).
  virtual std::string templatePath(WorksheetTemplate which) const = 0;
  // Creates or truncates the file and writes the whole document. The result
  // is not looked at by the caller: a failed write goes unreported.
  virtual void writeTemplate(WorksheetTemplate which) = 0;
};

}  // namespace sumwick
