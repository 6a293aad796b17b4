// The wildcard prompt ("DialogGetWildCard"): one text, with the wildcard history of the
// process to pick from. "ワイルドカードの指定" asks the listing's filter with it and
// "ワイルドカードでマーク" the pattern to mark by.
#pragma once
#include <string>

class W_Win;

struct WildcardPrompt {
  const char* title = "";
  const char* prompt = "";
  const char* preset = "*.*";  // the text shown first, all of it selected
};

// Runs the prompt. OK with a text: true, *wildcard holds the text (at most 303 bytes) and the
// text goes in front of the wildcard history, which the main window saves and announces.
// Cancel or an empty text: false.
bool AskWildcard(W_Win* owner, const WildcardPrompt& prompt, std::string* wildcard);
