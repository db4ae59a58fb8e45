/*
 * Measures number parsing, whole-sheet calculation and average formatting with Google Benchmark.
 * Inputs are prepared ahead of each timing loop, so that the loop times little beyond the engine
 * call, and DoNotOptimize keeps the compiler from dropping the unused results.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/sheet_calculation.h"

namespace {

void BM_ParseShortText(benchmark::State& state, std::string text) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(gpa::ParseNumberText(text, U'.'));
  }
}
BENCHMARK_CAPTURE(BM_ParseShortText, integer, std::string("86"));
BENCHMARK_CAPTURE(BM_ParseShortText, fraction, std::string("63.95"));
BENCHMARK_CAPTURE(BM_ParseShortText, exponent, std::string(" 1e-3 "));
BENCHMARK_CAPTURE(BM_ParseShortText, illegal, std::string("85分"));
// Seventeen significant digits take the correctly rounded library path.
BENCHMARK_CAPTURE(BM_ParseShortText, long_digits, std::string("3.1415926535897932"));

// Each row is a grade and its credit; number grades and grade words are mixed so that one
// calculation meets both.
gpa::SheetTexts FullSheet() {
  return {{{"86", "3"},
           {"优秀", "2"},
           {"75", "2.5"},
           {"92", "4"},
           {"63.9", "1"},
           {"良", "3"},
           {"通过", "2"},
           {"89.95", "1.5"},
           {"不及格", "2"},
           {"100", "0.5"}}};
}

void BM_CalculateFullSheet(benchmark::State& state) {
  const gpa::SheetTexts sheet = FullSheet();
  for (auto _ : state) {
    benchmark::DoNotOptimize(gpa::CalculateSheet(sheet, U'.'));
  }
}
BENCHMARK(BM_CalculateFullSheet);

void BM_CalculateTenNumberRows(benchmark::State& state) {
  gpa::SheetTexts sheet;
  const char* const grades[] = {"86", "75", "92", "63.9", "80", "95", "66", "72", "89.9", "60"};
  // Even rows get credit 3 and odd rows 2.5: row 0 is 86 with 3, row 1 is 75 with 2.5.
  for (int i = 0; i < 10; ++i) sheet[i] = {grades[i], i % 2 == 0 ? "3" : "2.5"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(gpa::CalculateSheet(sheet, U'.'));
  }
}
BENCHMARK(BM_CalculateTenNumberRows);

void BM_FormatAverage(benchmark::State& state) {
  for (auto _ : state) {
    // 3.0625 is 49/16, which a float holds exactly, so no rounding happens before the formatting.
    benchmark::DoNotOptimize(gpa::FormatAverage(3.0625f, U'.'));
  }
}
BENCHMARK(BM_FormatAverage);

}  // namespace
