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
  std::string_view commit;  // the tree the MPFR sweep of this row ran on
};

// Row for row with kRows.
inline constexpr std::array<ProvenDigest, kRowCount> kProvenDigests = {{
    {"sin", 0x0, 0x0, "none"},
    {"cos", 0x0, 0x0, "none"},
    {"tan", 0x0, 0x0, "none"},
    {"exp", 0x0, 0x0, "none"},
    {"log", 0x0, 0x0, "none"},
    {"log10", 0x0, 0x0, "none"},
    {"cbrt", 0x0, 0x0, "none"},
    {"sin of degrees", 0x0, 0x0, "none"},
    {"cos of degrees", 0x0, 0x0, "none"},
    {"tan of degrees", 0x0, 0x0, "none"},
}};

}  // namespace exhaustive

#endif  // TAVIMOR_TESTS_EXHAUSTIVE_PROVEN_DIGESTS_H_
