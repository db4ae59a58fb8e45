/*
 * Runs text through one iconv descriptor that the constructor opens and the destructor closes.
 * Convert keeps the descriptor's shift state between calls, so successive inputs continue one
 * another until Reset.
 */
#include "encoding/iconv_converter.h"

#include <iconv.h>

#include <cerrno>

namespace gpa::encoding {
namespace {

// iconv_open signals failure with this value, not with null.
iconv_t const kClosed = reinterpret_cast<iconv_t>(-1);

iconv_t Descriptor(void* d) {
  return static_cast<iconv_t>(d);
}

}  // namespace

IconvConverter::IconvConverter(const char* to, const char* from)
    : descriptor_(iconv_open(to, from)) {}

IconvConverter::~IconvConverter() {
  if (IsOpen()) iconv_close(Descriptor(descriptor_));
}

bool IconvConverter::IsOpen() const {
  return Descriptor(descriptor_) != kClosed;
}

void IconvConverter::Reset() {
  if (IsOpen()) iconv(Descriptor(descriptor_), nullptr, nullptr, nullptr, nullptr);
}

IconvConverter::Stop IconvConverter::Convert(std::string_view in, std::string& out,
                                             std::size_t& consumed) {
  consumed = 0;
  if (!IsOpen()) return Stop::Invalid;
  char* from = const_cast<char*>(in.data());
  std::size_t fromLeft = in.size();
  while (fromLeft > 0) {
    const std::size_t before = out.size();
    out.resize(before + fromLeft * 2 + 16);  // room for most text; E2BIG asks for more
    char* to = out.data() + before;
    std::size_t toLeft = out.size() - before;
    const std::size_t rc = iconv(Descriptor(descriptor_), &from, &fromLeft, &to, &toLeft);
    // Cuts off the room iconv left unused, so out ends at the last converted byte on errors too.
    out.resize(out.size() - toLeft);
    consumed = in.size() - fromLeft;
    if (rc != static_cast<std::size_t>(-1)) break;
    // from and fromLeft already stand past the converted part, so the next round resumes there
    // with fresh room.
    if (errno == E2BIG) continue;
    return errno == EINVAL ? Stop::Incomplete : Stop::Invalid;
  }
  return Stop::Done;
}

}  // namespace gpa::encoding
