#include "ZemOrvAutomaticRouting/Operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace routing;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// The least fingerprint above `from` of a higher band, found by halving, or `from` when the next one is as far as
/// `from` is from zero.
double NextLimit(double from)
{
    const std::int64_t band = BandOf(from);
    double low = from;
    double high = from + (std::abs(from) * 0x1p-30 + 1);
    if (!std::isfinite(high) || BandOf(high) == band) return from;
    while (std::nextafter(low, kInfinity) < high) {
        const double middle = low + (high - low) / 2;
        (BandOf(middle) == band ? low : high) = middle == low ? std::nextafter(low, kInfinity) : middle;
    }
    return high;
}

struct Tally {
    int lookUps = 0;
    int spanningTwo = 0;
    std::vector<std::string> faults;
};

/// A look-up for `fingerprint` reads at most two bands, and among them that of every fingerprint that it accepts as
/// that of the same points: those from `fingerprint - kCoarse` to `fingerprint + kCoarse`, as it rounds them.
void Check(double fingerprint, std::mt19937_64& random, Tally& tally)
{
    const FingerprintBands bands = BandsNear(fingerprint);
    const double low = fingerprint - kCoarse;
    const double high = fingerprint + kCoarse;
    std::vector<double> accepted{low, std::nextafter(low, kInfinity), fingerprint, std::nextafter(high, -kInfinity),
                                 high};
    std::uniform_real_distribution<double> within{0, 1};
    for (int i = 0; i < 4; ++i) accepted.push_back(std::clamp(low + within(random) * (high - low), low, high));
    ++tally.lookUps;
    tally.spanningTwo += bands.last > bands.first ? 1 : 0;
    const auto fault = [&](const char* what, double other) {
        if (tally.faults.size() >= 5) return;
        std::ostringstream text;
        text.precision(17);
        text << what << ": fingerprint " << fingerprint << " bands " << bands.first << " to " << bands.last
             << ", other " << other << " band " << BandOf(other);
        tally.faults.push_back(text.str());
    };
    if (bands.last < bands.first || bands.last - bands.first > 1) fault("bands", fingerprint);
    for (const double other : accepted)
        if (other >= low && other <= high && (BandOf(other) < bands.first || BandOf(other) > bands.last))
            fault("unread band", other);
}

} // namespace

// Near the limits of the bands, found wherever they lie rather than where they are meant to, and at random, on both
// sides of zero and at every size up to the largest doubles, a look-up reads the band of every fingerprint that it
// accepts, and two bands at most.
TEST(FingerprintBands, LookUpReadsTheBandOfEveryFingerprintItAccepts)
{
    std::mt19937_64 random{42};
    std::uniform_real_distribution<double> unit{-1, 1};
    std::vector<double> starts{0, -0.0, 5e-324, kCoarse, -kCoarse, 1, -1};
    for (int exponent = -3; exponent <= 308; exponent += 1)
        for (const double sign : {1.0, -1.0})
            starts.push_back(sign * std::pow(10.0, exponent) * (1 + unit(random) / 4));
    // About where the bands stop growing evenly with the fingerprint.
    for (int exponent = 30; exponent <= 44; ++exponent)
        for (const double sign : {1.0, -1.0})
            for (const double factor : {0.08, 0.01, 0.02, 0.16, 1.0})
                starts.push_back(sign * std::ldexp(factor, exponent));

    Tally tally;
    int limits = 0;
    for (const double start : starts) {
        double from = start;
        for (int next = 0; next < 3; ++next) {
            const double limit = NextLimit(from);
            if (limit == from) break;
            ++limits;
            for (const double at : {limit, std::nextafter(limit, -kInfinity)})
                for (const double offset : {0.0, kCoarse, -kCoarse, kCoarse / 2, -kCoarse / 2, 1.5 * kCoarse})
                    for (const double fingerprint :
                         {at + offset, std::nextafter(at + offset, kInfinity), std::nextafter(at + offset, -kInfinity)})
                        Check(fingerprint, random, tally);
            from = limit;
        }
        Check(start, random, tally);
    }
    for (const double fingerprint : {kInfinity, -kInfinity, std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::lowest(), std::numeric_limits<double>::quiet_NaN()})
        Check(fingerprint, random, tally);
    EXPECT_TRUE(tally.faults.empty()) << ::testing::PrintToString(tally.faults);
    EXPECT_GT(limits, 1000);
    EXPECT_GT(tally.spanningTwo, tally.lookUps / 10);

    // Bands never decrease as the fingerprint rises.
    std::vector<double> sorted = starts;
    std::ranges::sort(sorted);
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(BandOf(sorted[i - 1]), BandOf(sorted[i])) << sorted[i];
}
