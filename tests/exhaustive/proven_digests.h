// SPDX-License-Identifier: MIT
// The digests of MPFR's correctly rounded results, row by row, as the MPFR
// exhaustive check (tavimor_elementary_exhaustive) computed them, with the
// commit it last ran on. The proof sweeps compare our own digests with these:
// equal digests mean our results are the correctly rounded ones. Change a row
// only with the digests of an MPFR run that reported 0 differences for it.
#ifndef TAVIMOR_TESTS_EXHAUSTIVE_PROVEN_DIGESTS_H_
#define TAVIMOR_TESTS_EXHAUSTIVE_PROVEN_DIGESTS_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "tests/exhaustive/row_digest.h"

namespace exhaustive {

struct ProvenDigest {
  std::string_view row;     // as RowName gives it
  std::uint64_t all;        // over all 2^32 float patterns
  std::uint64_t strided;    // over the patterns that InStride takes
  std::string_view commit;  // the commit the MPFR sweep of this row ran on
};

// Row for row with kRows.
inline constexpr std::array<ProvenDigest, kRowCount> kProvenDigests = {{
    {"sin", 0x4f449f66b3c25baf, 0xc6b01601cc9e3358, "10b2e670a770"},
    {"cos", 0xabd78df4fa4a5635, 0x71db8fc04e0b5d1d, "10b2e670a770"},
    {"tan", 0xa9b706cb41628d99, 0xb74e35074f052bf1, "10b2e670a770"},
    {"exp", 0x72a7c434774442a6, 0xff388f80eb7a4d62, "10b2e670a770"},
    {"log", 0x252d7f774a1e1951, 0xf2abea3c0c48d62a, "10b2e670a770"},
    {"log10", 0x648c30d69f7c84c7, 0x718bdd35e98b271f, "10b2e670a770"},
    {"cbrt", 0xf096e0d6aeb3be34, 0x7cde1ca8e83ad7ee, "10b2e670a770"},
    {"sin of degrees", 0x52cd806e3d436caa, 0x4b415572e7cd8efb, "10b2e670a770"},
    {"cos of degrees", 0x355e858f53b6240a, 0x238937f128a80959, "10b2e670a770"},
    {"tan of degrees", 0x9e07aeece23ecbbd, 0x3f98fa629b45636e, "10b2e670a770"},
}};

}  // namespace exhaustive

#endif  // TAVIMOR_TESTS_EXHAUSTIVE_PROVEN_DIGESTS_H_
