// Keeps the test session's Wine desktop open until the session stops. Wine
// closes a desktop about a second after its last program ends, and a program
// that starts while it closes cannot create its window ("CreateWindow
// (Win32=1400)"); the driven tests, which run one at a time, start programs
// in exactly such gaps.
#include <windows.h>

int main() {
    GetDesktopWindow();
    Sleep(INFINITE);
}
