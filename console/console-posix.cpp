// POSIX terminals: no colours or key wait yet; with no terminal there is
// nothing to do anyway.
#include "console/console.h"

void SetConsoleColours() {}

void WaitForKey() {}
