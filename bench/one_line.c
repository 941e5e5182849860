// SPDX-License-Identifier: MIT
/* The start-up yardstick: a C program that prints one line. */
#include <stdio.h>

int main(void) {
  puts("Welcome to Tavimor V 1.6.1!");
  return 0;
}
