// Controls of the wildcard prompt ("DialogGetWildCard").
#pragma once

#define IDC_WILDCARD_PROMPT 7401
#define IDC_WILDCARD_PATTERN 7402 /* combo box: the text and the wildcard history */
