// Control identifiers of the directory prompts ("DialogGetDirName", "DialogGetCopyDirName").
#pragma once

#define IDC_DIRPROMPT_MESSAGE 5301
#define IDC_DIRPROMPT_LABEL 5302
#define IDC_DIRPROMPT_PATH 5351
#define IDC_DIRPROMPT_RUNNING 5240
#define IDC_DIRPROMPT_BROWSE 5501
#define IDC_DIRPROMPT_TREE 5502
#define IDC_DIRPROMPT_JUMP 5503
#define IDC_DIRPROMPT_WITH_SUBDIRS 5401
