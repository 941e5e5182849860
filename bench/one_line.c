// SPDX-License-Identifier: MIT
/* The start-up yardstick: a C program that prints one line. */
#include <stdio.h>

#include "dialogue/version.h" /* from the build folder */

int main(void) {
  puts("Welcome to Tavimor V " TAVIMOR_VERSION "!");
  return 0;
}
