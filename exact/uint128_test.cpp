// SPDX-License-Identifier: MIT
#include "exact/uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>

#include "tests/support/bit_queries.h"

namespace exact {
namespace {

// Checks the 128-bit products and the bit queries against answers found another way: a table of
// known products, the product Multiply gives for random factors, and a slow model that reads one
// bit at a time through BitAt. Halves turns each product into a pair, which gtest can compare and
// print whole.
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

// The high and low halves, to compare and print.
std::pair<std::uint64_t, std::uint64_t> Halves(const Uint128& n) {
  return {n.high, n.low};
}

// Bit k of n, zero outside its 128 bits.
bool BitAt(const Uint128& n, int k) {
  // Tested first, because k % 64 can be negative for a negative k, and such a shift is undefined.
  if (k < 0 || k >= 128) return false;
  return (((k < 64 ? n.low : n.high) >> (k % 64)) & 1) != 0;
}

TEST(Multiply, FullProductAtTheEdges) {
  struct Case {
    std::uint64_t a, b;
    Uint128 product;
  };
  const Case cases[] = {
      {0, kOnes, {0, 0}},
      {1, kOnes, {0, kOnes}},
      {kOnes, kOnes, {kOnes - 1, 1}},  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
      {kOnes, 2, {1, kOnes - 1}},
      {std::uint64_t{1} << 63, 2, {1, 0}},
      {std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},
      {0xFFFFFFFF, 0x100000001, {0, kOnes}},  // (2^32 - 1)(2^32 + 1)
      // The middle terms' sum carries past 32 bits.
      {0xFFFFFFFF00000001,
       0xFFFFFFFF00000001,
       {0xFFFFFFFE00000002, 0xFFFFFFFE00000001}},
      {0x0123456789ABCDEF,
       0xFEDCBA9876543210,
       {0x0121FA00AD77D742, 0x2236D88FE5618CF0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Halves(Multiply(c.a, c.b)), Halves(c.product))
        << c.a << " * " << c.b;
    EXPECT_EQ(Halves(MultiplyByHalves(c.a, c.b)), Halves(c.product))
        << c.a << " * " << c.b;
    EXPECT_EQ(Halves(Multiply(c.b, c.a)), Halves(c.product))
        << c.b << " * " << c.a;
  }
}

// n mod p, for p below 2^32: every product stays within 64 bits.
std::uint64_t Residue(const Uint128& n, std::uint64_t p) {
  const std::uint64_t two_to_64 = (kOnes % p + 1) % p;
  return ((n.high % p) * two_to_64 % p + n.low % p) % p;
}

// The 32-bit fallback against the product the machine gives (the native one
// where there is a 128-bit type: on 32-bit machines Multiply is the fallback
// itself); the low half against plain wrapping multiplication, and the whole
// product modulo two primes against the product of the residues, which needs
// no 128-bit type and so checks the fallback on every machine.
TEST(Multiply, ByHalvesMatchesTheNativeProduct) {
  constexpr std::uint64_t kPrimes[] = {4294967291, 4294967279};
  std::mt19937_64 random(128);
  for (int round = 0; round < 100000; ++round) {
    std::uint64_t a = random();
    std::uint64_t b = random();
    if (round % 4 == 1) a |= 0xFFFFFFFF;
    if (round % 4 == 2) b |= 0xFFFFFFFF00000000;
    const Uint128 halves = MultiplyByHalves(a, b);
    ASSERT_EQ(Halves(halves), Halves(Multiply(a, b))) << a << " * " << b;
    ASSERT_EQ(halves.low, a * b) << a << " * " << b;
    for (const std::uint64_t p : kPrimes) {
      ASSERT_EQ(Residue(halves, p), (a % p) * (b % p) % p)
          << a << " * " << b << " mod " << p;
    }
  }
}

TEST(Uint128, BitsFromAnyBitBelowAndHighestSetBit) {
  const Uint128 patterns[] = {
      {0, 0},
      {0, 1},
      {1, 0},
      {std::uint64_t{1} << 63, 0},
      {0x0123456789ABCDEF, 0xFEDCBA9876543210},
      {0, std::uint64_t{1} << 63},
      {kOnes, kOnes},
  };
  for (const Uint128& n : patterns) {
    ExpectBitQueriesMatchTheBits(
        n, 128, [&n](int k) { return BitAt(n, k); }, -140, 200);
  }
}

}  // namespace
}  // namespace exact
