// Assertions of the framework and the programs: a failed one shows "ASSERTION FAILURE" with the
// line, the unit's file name and the expression; OK goes on, Cancel ends the process (-1).
#pragma once

#ifndef __FILE_NAME__
#define __FILE_NAME__ __FILE__
#endif

// Shows the assertion box. Returns after OK (or when a test's answerer says so).
void W_AssertFailed(unsigned line, const char* file, const char* expression);

#define W_ASSERT(expr) \
  ((expr) ? (void)0 : W_AssertFailed(__LINE__, __FILE_NAME__, #expr))
// Asserts with a given text in place of the expression (the spelled-out texts such as "win").
#define W_ASSERT_TEXT(expr, text) \
  ((expr) ? (void)0 : W_AssertFailed(__LINE__, __FILE_NAME__, text))
