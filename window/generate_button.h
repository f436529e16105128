// The generate button, drawn by the program: bold CJK caption, flat at rest,
// a lighter face with a raised edge under the pointer and a sunken edge while
// held down, never a focus rectangle, a hand cursor.
#pragma once
#include <functional>

#include <wx/control.h>

namespace sumwick {

class GenerateButton : public wxControl {
 public:
  GenerateButton(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);

  // The caption's font: 宋体, bold, at this point size.
  void setFontPoints(double points);

  void onClick(std::function<void()> handler) { clicked_ = std::move(handler); }

  enum class Look { Rest, Hover, Pressed };
  Look look() const;

  bool AcceptsFocus() const override { return true; }

 protected:
  wxSize DoGetBestSize() const override { return GetSize(); }

 private:
  void paint();
  void leftDown(wxMouseEvent& event);
  void leftUp(wxMouseEvent& event);
  void keyChar(wxKeyEvent& event);
  void click();

  std::function<void()> clicked_;
  bool hover_ = false;
  bool held_ = false;
};

}  // namespace sumwick
