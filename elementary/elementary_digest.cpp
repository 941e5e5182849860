// Hashes our functions' results over the digest's fixed sample and compares
// the digest with MPFR's: run on every platform, it shows that every build
// gives the correctly rounded results, bit for bit. Exits 1 when they differ.
#include "elementary/result_digest.h"

int main() {
  return elementary::CheckDigest("ours", elementary::kOurFunctions, nullptr);
}
