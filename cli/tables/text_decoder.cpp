#include "cli/tables/text_decoder.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "cli/tables/utf8.h"
#include "encoding/iconv_converter.h"

namespace gpa::cli {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Enough bytes to finish any character begun at the end of a chunk.
constexpr std::size_t kHeadBytes = 8;

// How many of sixteen bytes, from the first, are ASCII (but NUL) and the
// three-byte characters that need no check of their second byte beyond its
// form (lead bytes E1 to EC, EE and EF, as in DecodeUtf8), up to a character
// the sixteen bytes cut; 0 when any of those bytes is something else, which
// the byte-by-byte reading then judges. The bytes start at a character.
std::size_t PlainCjkBytes(__m128i bytes) {
  const auto maskOf = [](__m128i found) { return static_cast<unsigned>(_mm_movemask_epi8(found)); };
  const unsigned high = maskOf(bytes);
  const unsigned nul = maskOf(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
  const unsigned leads = maskOf(
      _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(char(0xF0))), _mm_set1_epi8(char(0xE0))));
  const unsigned trails = maskOf(
      _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0x80))));
  const unsigned checkedLeads =
      maskOf(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(0xE0))),
                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(0xED)))));
  // A lead in the last two bytes has its character cut: the bytes end before it.
  const unsigned cutLeads = leads & 0xC000U;
  const unsigned end = cutLeads != 0 ? static_cast<unsigned>(std::countr_zero(cutLeads)) : 16;
  const unsigned within = (1U << end) - 1;
  const unsigned whole = leads & within;
  const unsigned followers = (whole << 1) | (whole << 2);
  const bool plain = nul == 0 && (whole & checkedLeads) == 0 && (followers & ~within) == 0 &&
                     (high & within) == (whole | followers) && (trails & within) == followers;
  return plain ? end : 0;
}

}  // namespace

TextDecoder::TextDecoder() = default;

TextDecoder::~TextDecoder() = default;

bool TextDecoder::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

void TextDecoder::ContinueUtf8() {
  started_ = true;
  encoding_ = Encoding::Utf8;
  pending_.clear();
  error_.clear();
}

bool TextDecoder::Decode(std::string_view raw, bool last, std::string& out) {
  std::string joined;
  if (!pending_.empty() && encoding_ != Encoding::Undecided) {
    // A character split across chunks: finish it with the few bytes it
    // needs rather than copying the whole chunk behind it.
    const std::size_t head = std::min(raw.size(), kHeadBytes);
    joined = std::move(pending_);
    pending_.clear();
    joined.append(raw.data(), head);
    const bool whole = head == raw.size();
    if (!Decode(joined, last && whole, out)) return false;
    return whole || Decode(raw.substr(head), last, out);
  }
  if (!pending_.empty()) {
    joined = std::move(pending_) + std::string(raw);
    pending_.clear();
    raw = joined;
  }
  if (!started_) {
    // The mark may arrive split; wait for three bytes.
    if (raw.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(raw) && !last) {
      pending_ = std::string(raw);
      return true;
    }
    started_ = true;
    if (raw.starts_with(kUtf8Mark)) {
      encoding_ = Encoding::Utf8;
      markDropped_ = true;
      raw.remove_prefix(kUtf8Mark.size());
    } else if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF")) {
      return Fail("UTF-16 text is not read; save the table as UTF-8 or GBK");
    }
  }
  if (encoding_ == Encoding::Gbk) return DecodeGbk(raw, last, out);
  return DecodeUtf8(raw, last, out);
}

bool TextDecoder::DecodeUtf8(std::string_view raw, bool last, std::string& out) {
  std::size_t i = 0;
  const std::size_t size = raw.size();
  while (i < size) {
    // Sixteen ASCII bytes at a time (SSE2, which every x86-64 processor
    // has), up to the first byte past ASCII or NUL, which marks binary data.
    while (i + 16 <= size) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw.data() + i));
      const auto stop = static_cast<unsigned>(
          _mm_movemask_epi8(bytes) | _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
      if (stop == 0) {
        i += 16;
        continue;
      }
      if (encoding_ == Encoding::Utf8) {
        if (const std::size_t plain = PlainCjkBytes(bytes); plain != 0) {
          i += plain;
          continue;
        }
      }
      i += static_cast<std::size_t>(std::countr_zero(stop));
      break;
    }
    if (i >= size) break;
    const auto b = static_cast<unsigned char>(raw[i]);
    if (b == 0) {
      out.append(raw.data(), i);
      return Fail("a NUL byte: binary data, not a text table");
    }
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (encoding_ == Encoding::Utf8 && i + 2 < size) {
      // Most characters past ASCII in these tables are CJK: three bytes
      // whose lead byte needs no check of the second beyond its form.
      const auto b1 = static_cast<unsigned char>(raw[i + 1]);
      const auto b2 = static_cast<unsigned char>(raw[i + 2]);
      const bool plainLead = (b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF;
      if (plainLead && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
        i += 3;
        continue;
      }
    }
    if (encoding_ == Encoding::Undecided) {
      encoding_ = MostlyUtf8(raw.substr(i)) ? Encoding::Utf8 : Encoding::Gbk;
      if (encoding_ == Encoding::Gbk) {
        out.append(raw.data(), i);
        return DecodeGbk(raw.substr(i), last, out);
      }
    }
    const int n = Utf8Length(raw.substr(i));
    if (n < 0 && !last) {
      pending_ = std::string(raw.substr(i));
      break;
    }
    if (n <= 0) {
      out.append(raw.data(), i);
      return Fail("text that is neither UTF-8 throughout nor GBK");
    }
    i += static_cast<std::size_t>(n);
  }
  out.append(raw.data(), std::min(i, size));
  return true;
}

bool TextDecoder::DecodeGbk(std::string_view raw, bool last, std::string& out) {
  encoding_ = Encoding::Gbk;
  if (gbk_ == nullptr) {
    gbk_ = std::make_unique<encoding::IconvConverter>("UTF-8", "GBK");
    if (!gbk_->IsOpen()) return Fail("the system has no GBK converter (iconv)");
  }
  if (std::memchr(raw.data(), 0, raw.size()) != nullptr) {
    const std::size_t nul =
        static_cast<const char*>(std::memchr(raw.data(), 0, raw.size())) - raw.data();
    // Decoded as if it were the end, so half a character before the NUL is reported in its own
    // right. This part holds no NUL, so the call goes one level deep.
    if (!DecodeGbk(raw.substr(0, nul), true, out)) return false;
    return Fail("a NUL byte: binary data, not a text table");
  }
  std::size_t consumed = 0;
  switch (gbk_->Convert(raw, out, consumed)) {
    case encoding::IconvConverter::Stop::Done:
      return true;
    case encoding::IconvConverter::Stop::Incomplete:
      if (!last) {
        // Convert tells how far it got; the bytes after that begin the next chunk.
        pending_.assign(raw.substr(consumed));
        return true;
      }
      break;
    case encoding::IconvConverter::Stop::Invalid:
      break;
  }
  return Fail("text that is neither UTF-8 nor GBK");
}

}  // namespace gpa::cli
