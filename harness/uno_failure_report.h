// Office tests call into the office directly, and an office exception that
// escapes a test reads as "Unknown C++ exception" in GoogleTest's report:
// this listener adds the exception's UNO type and message to it.
#pragma once

namespace sumwick::test {

// Installs the listener; call after InitGoogleTest.
void reportUnoExceptions();

}  // namespace sumwick::test
