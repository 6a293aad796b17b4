// Control identifiers of "DialogGetTextConvert".
#pragma once
#define IDC_TEXTCONV_INPUT 6801
#define IDC_TEXTCONV_CODE_FIRST 6810  // Shift-JIS, JIS, EUC
#define IDC_TEXTCONV_LINE_FIRST 6820  // as it is, CR LF, CR, LF
#define IDC_TEXTCONV_EXTRA 6830
#define IDC_TEXTCONV_OUTPUT 6831
