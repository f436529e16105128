// The registry as the Word detection reads it, answered on Linux from the
// installed office: Word's App Paths "Path" value is the resolved path of the
// office program on PATH, so the "ffice" test finds LibreOffice's
// .../libreoffice/program/soffice. Every other key or value is missing ("").
#pragma once
#include <functional>
#include <string>

#include "common/ports.h"

namespace sumwick::office {

class OfficeRegistry : public Registry {
 public:
  // findProgram gives the office program's path in the file system's
  // encoding (UTF-8), "" when none; by default the one found on PATH.
  explicit OfficeRegistry(std::function<std::string()> findProgram = {});
  std::string readLocalMachineString(std::string_view key, std::string_view valueName) override;

 private:
  std::function<std::string()> findProgram_;
};

}  // namespace sumwick::office
