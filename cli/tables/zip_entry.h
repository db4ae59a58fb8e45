#pragma once

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QIODevice>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gpa::cli {

// One member of a zip archive, read as a device no further than the size
// its directory declares, which must be within `limit`. Bytes past the
// declared size and a stretch of more than 1 MiB without a '<' (no cell is
// that long) stop the reading: the reader then sees an error, and Failure()
// says why. So a small archive that expands to gigabytes is refused at once.
class ZipEntry : public QIODevice {
 public:
  static constexpr qint64 kMaxStretch = qint64{1} << 20;

  ZipEntry(QuaZip& zip, std::uint64_t declared, std::string member);
  ~ZipEntry() override;

  const std::string& Failure() const { return failure_; }
  std::uint64_t Consumed() const { return consumed_; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 size) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QuaZipFile file_;
  std::uint64_t declared_;
  std::string member_;
  std::uint64_t consumed_ = 0;
  qint64 stretch_ = 0;
  std::string failure_;
};

// Opens `member` (case ignored) for reading; null when the archive has no
// such member. Throws InputError naming `file` when its declared size is past
// `limit` (`limitText` says it in words) or it cannot be read.
std::unique_ptr<ZipEntry> OpenZipEntry(QuaZip& zip, const QString& member, std::uint64_t limit,
                                       const std::string& limitText, const std::string& file);

// A quick pass over the bytes of `entry` for what an XML parser would reach
// only at its end: calls `found` with each tag that starts with `tag`, up to
// its '>' ("mergeCell ref=\"A1:A9\"/"). False when the entry cannot be read
// to its end (Failure() then says why, when it knows).
bool ScanTags(ZipEntry& entry, std::string_view tag,
              const std::function<void(std::string_view)>& found);

}  // namespace gpa::cli
