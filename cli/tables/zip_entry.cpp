/*
 * Reads one archive member as a sequential device that polices its own size, and scans such a
 * member for tags. OpenZipEntry selects the member and checks its declared size before anything is
 * inflated; readData then holds the actual bytes to that size and limits the stretches without a
 * '<'. The first failure is kept in failure_ and ends all later reads.
 */
#include "cli/tables/zip_entry.h"

#include <quazip/quazipfileinfo.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cli/tables/input_error.h"
#include "cli/tables/read_ahead.h"

namespace gpa::cli {

// Opens whichever member is current in `zip`, so that must be selected first, and `zip` must
// outlive the entry. A failed open does not throw: it shows in Failure() and at the first read.
ZipEntry::ZipEntry(QuaZip& zip, std::uint64_t declared, std::string member)
    : file_(&zip), declared_(declared), member_(std::move(member)) {
  if (!file_.open(QIODevice::ReadOnly)) failure_ = "cannot read " + member_;
}

ZipEntry::~ZipEntry() {
  if (file_.isOpen()) file_.close();
}

qint64 ZipEntry::readData(char* data, qint64 size) {
  if (!failure_.empty()) return -1;
  // One byte beyond the declared size tells an archive that lies about it.
  const std::uint64_t left = declared_ - consumed_ + 1;
  // With 10 bytes declared and 10 consumed, one more is still asked for: getting none is a normal
  // end, getting one makes consumed_ 11 and fails. Since that failure blocks later reads, the
  // subtraction above cannot wrap.
  const qint64 got = file_.read(
      data, static_cast<qint64>(std::min<std::uint64_t>(static_cast<std::uint64_t>(size), left)));
  if (got < 0) {
    failure_ = "cannot read " + member_;
    return -1;
  }
  consumed_ += static_cast<std::uint64_t>(got);
  if (consumed_ > declared_) {
    failure_ = member_ + " holds more than the size the archive declares";
    return -1;
  }
  if (got <= kMaxStretch) {
    // No stretch within a chunk this short can pass the limit: only the one
    // across its start, and the one it leaves open at its end, count.
    const auto* first =
        static_cast<const char*>(std::memchr(data, '<', static_cast<std::size_t>(got)));
    if (first == nullptr) {
      stretch_ += got;
    } else {
      stretch_ += first - data;
      if (stretch_ <= kMaxStretch) {
        const auto* last =
            static_cast<const char*>(memrchr(data, '<', static_cast<std::size_t>(got)));
        // With stretch_ at 5, "ab<c>d<ef" first brings it to 7, which is checked, then leaves it
        // at 2 for "ef".
        stretch_ = data + got - last - 1;
      }
    }
  }
  // Longer chunks can hide an excessive stretch in their middle, so every '<' is visited; breaking
  // out keeps the excess for the check below.
  for (qint64 i = 0; got > kMaxStretch && i < got;) {
    const void* open = std::memchr(data + i, '<', static_cast<std::size_t>(got - i));
    if (open == nullptr) {
      stretch_ += got - i;
      break;
    }
    const qint64 at = static_cast<const char*>(open) - data;
    stretch_ += at - i;
    if (stretch_ > kMaxStretch) break;
    stretch_ = 0;
    i = at + 1;
  }
  if (stretch_ > kMaxStretch) {
    failure_ = member_ +
               ": more than 1 MiB in one cell or tag (a cell holds at most 32,767 "
               "characters)";
    return -1;
  }
  return got;
}

std::unique_ptr<ZipEntry> OpenZipEntry(QuaZip& zip, const QString& member, std::uint64_t limit,
                                       const std::string& limitText, const std::string& file) {
  if (!zip.setCurrentFile(member, QuaZip::csInsensitive)) return nullptr;
  QuaZipFileInfo64 info;
  if (!zip.getCurrentFileInfo(&info)) {
    throw InputError(file, "cannot read " + member.toStdString() + " in the archive");
  }
  // The shift rounds down to whole MiB, for the message only.
  if (info.uncompressedSize > limit) {
    throw InputError(file, member.toStdString() + " expands to " +
                               std::to_string(info.uncompressedSize >> 20) + " MiB, past " +
                               limitText);
  }
  auto entry = std::make_unique<ZipEntry>(zip, info.uncompressedSize, member.toStdString());
  entry->open(QIODevice::ReadOnly);
  return entry;
}

bool ScanTags(ZipEntry& entry, std::string_view tag,
              const std::function<void(std::string_view)>& found) {
  std::string buffer;
  std::vector<char> chunk;
  // Inflating takes a second core while this one looks for the tag.
  ReadAhead readAhead(entry, std::size_t{1} << 18);
  while (true) {
    if (!readAhead.Take(chunk)) return false;
    if (chunk.empty()) break;
    buffer.append(chunk.data(), chunk.size());
    std::size_t at = 0;
    // The tail lets a `tag` cut by the chunk's end be found once the rest arrives.
    std::size_t from = buffer.size() > 256 ? buffer.size() - 256 : 0;  // kept for the next chunk
    while ((at = buffer.find(tag, at)) != std::string::npos) {
      const std::size_t close = buffer.find('>', at);
      if (close == std::string::npos) {
        // An unclosed tag is kept whole, however long, and searched again with the next chunk.
        from = at;
        break;
      }
      // Drops tags already reported: in a 1000-byte buffer the tail starts at 744, but a tag
      // closing at 950 moves it there, or the next pass would report it again.
      from = std::max(from, close);
      // The view points into buffer, so it holds only during the call.
      found(std::string_view(buffer).substr(at, close - at));
      at = close;
    }
    buffer.erase(0, from);
  }
  return entry.Failure().empty();
}

}  // namespace gpa::cli
