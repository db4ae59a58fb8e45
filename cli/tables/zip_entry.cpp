#include "cli/tables/zip_entry.h"

#include <quazip/quazipfileinfo.h>

#include <cstring>

#include "cli/tables/input_error.h"

namespace gpa::cli {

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
  for (qint64 i = 0; i < got;) {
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
  if (info.uncompressedSize > limit) {
    throw InputError(file, member.toStdString() + " expands to " +
                               std::to_string(info.uncompressedSize >> 20) + " MiB, past " +
                               limitText);
  }
  auto entry = std::make_unique<ZipEntry>(zip, info.uncompressedSize, member.toStdString());
  entry->open(QIODevice::ReadOnly);
  return entry;
}

}  // namespace gpa::cli
