// The same digest from MPFR's correctly rounded values: prints the value that
// kCorrectlyRoundedDigest holds, and exits 1 when it no longer matches.
#include "elementary/mpfr_reference.h"
#include "elementary/result_digest.h"

int main() {
  return elementary::CheckDigest("MPFR",
                                 elementary::reference::kReferenceFunctions,
                                 elementary::reference::ReleaseThreadCaches);
}
