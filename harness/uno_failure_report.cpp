#include "harness/uno_failure_report.h"

#include <exception>
#include <iostream>

#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/exc_hlp.hxx>
#include <gtest/gtest.h>

#include "wordout/uno/office_session.h"

namespace sumwick::test {
namespace {

namespace css = ::com::sun::star;

// GoogleTest reports an exception from inside its catch block, so the
// exception is still there to be looked at.
class UnoFailureReport : public ::testing::EmptyTestEventListener {
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed() || !std::current_exception()) return;
    try {
      throw;
    } catch (const css::uno::Exception& e) {
      const css::uno::Any caught = ::cppu::getCaughtException();
      std::cout << "[  UNO     ] " << office::toUtf8(caught.getValueTypeName()) << ": "
                << office::toUtf8(e.Message) << std::endl;
    } catch (...) {
    }
  }
};

}  // namespace

void reportUnoExceptions() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnoFailureReport);
}

}  // namespace sumwick::test
