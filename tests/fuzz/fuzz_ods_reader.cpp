// Runs any bytes as the content.xml of an .ods archive through the .ods
// reader. Each sheet either gives rows or stops with an InputError naming the
// file; rows go forward within a sheet, hold some text, and are UTF-8 with
// no cell past a spreadsheet's 32,767 characters.
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QBuffer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/tables/input_error.h"
#include "cli/tables/ods_reader.h"
#include "cli/tables/sheet_grid.h"

namespace {

// Packs the input into a zip archive in memory, copies that to a memory file and opens it with
// OpenOds. The sheets are read one after the other until Next gives no more rows, and Require
// aborts on a record that breaks a rule. An InputError ends the reading of the whole book and is a
// valid result if it names the book; other exceptions are not caught and end the run as a crash.
void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

void Add(QuaZip& zip, const QString& name, const QByteArray& bytes, int method) {
  QuaZipFile file(&zip);
  Require(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, method, 1),
          "a member opened for writing");
  file.write(bytes);
  file.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QBuffer archive;
  {
    QuaZip zip(&archive);
    Require(zip.open(QuaZip::mdCreate), "an archive made");
    // The mimetype member comes first and is stored uncompressed (method 0), as the OpenDocument
    // package format asks; the content is deflated (method 8).
    Add(zip, QStringLiteral("mimetype"),
        QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet"), 0);
    Add(zip, QStringLiteral("content.xml"),
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), 8);
    // Closing writes the zip's central directory, so it has to come before the bytes are taken
    // from the buffer.
    zip.close();
  }
  const int fd = memfd_create("book", 0);
  Require(fd >= 0, "a memory file");
  const QByteArray& bytes = archive.data();
  Require(write(fd, bytes.data(), static_cast<std::size_t>(bytes.size())) == bytes.size(),
          "the archive written");
  // Opening this path gives a new file position at 0, so no seek back is needed after the write.
  // The descriptor must stay open until the path has been opened.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  try {
    const auto book = gpa::cli::OpenOds(path, "book.ods", {});
    for (std::size_t i = 0; i < book->Count(); ++i) {
      const auto sheet = book->Open(i);
      gpa::cli::Record record;
      // Starts again for each sheet, so line numbers need to rise only within one sheet and begin
      // at 1 or later.
      std::int64_t lastLine = 0;
      while (sheet->Next(record)) {
        Require(record.line > lastLine, "rows go forward");
        lastLine = record.line;
        Require(std::ranges::any_of(record.cells, [](auto c) { return !c.empty(); }),
                "a row has some text");
        for (std::string_view cell : record.cells) {
          Require(gpa::cli::Utf8Characters(cell) <= gpa::cli::kMaxCellCharacters,
                  "no cell past 32,767 characters");
        }
      }
    }
  } catch (const gpa::cli::InputError& error) {
    Require(error.File().starts_with("book.ods"), "the error names the file");
  }
  close(fd);
  return 0;
}
