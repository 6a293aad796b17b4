// The filer instances running at the same time: each is a process with one main window of
// the class kMainWindowClass; they find, number, notify, arrange and activate each other
// through window messages only.
#pragma once
#include <windows.h>

#include <vector>

#include "core/instance_layout.h"

extern const char kMainWindowClass[];  // "TovakMainWin-5.0"
constexpr int kInstanceQuery = 0xB140;
// How long a running instance may take to answer the query before it is left out.
constexpr UINT kInstanceQueryLimitMs = 2000;

// This process's main window (set once it exists).
void SetOwnMainWindow(HWND window);
HWND OwnMainWindow();

// The main windows of all instances (this one included), in enumeration order.
std::vector<HWND> MainWindows();

void PostToOthers(UINT message, WPARAM wParam, LPARAM lParam);
void SendToOthers(UINT message, WPARAM wParam, LPARAM lParam);
void PostToAll(UINT message, WPARAM wParam, LPARAM lParam);
void SendToAll(UINT message, WPARAM wParam, LPARAM lParam);
int CountInstances();

// The number for a new instance: the largest answer of the running ones to the query + 1;
// an instance that does not answer within kInstanceQueryLimitMs is skipped.
int AskInstanceNumber();

// OpenIcon when minimised, then SetForegroundWindow.
void ActivateInstance(HWND window);
// 0xB811 (next = true) / 0xB810: the neighbour by unsigned handle order.
void ActivateNeighbour(bool next);
// 0xBA10-0xBA13: all instance windows in the area, this one first.
void ArrangeInstances(instances::Arrangement kind, const instances::Area& area);

// Offset between windows of consecutive instances: SM_CYCAPTION + SM_CYFRAME - 2.
int InstanceStep();

// Starts another Tovak.exe of the program directory with the argument (may be empty).
bool StartAnotherInstance(const char* argument);
