#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/tables/sheets.h"

namespace gpa::cli {

// Whether a file's first bytes are an HTML page (web systems save their
// tables so, often under an .xls name).
bool LooksLikeHtml(std::string_view start);

// The tables of an HTML page through libxml2's HTML parser, each a sheet
// without a name; only the first with a header is read. The encoding is the
// byte-order mark's, else the one a <meta> names (GB2312 and GBK read as
// GB18030, which holds both), else UTF-8 where the bytes are UTF-8 and GBK
// where not. colspan and rowspan fill their cells as merged ranges do.
// Pages over kMaxHtmlBytes are refused: the page is held in memory.
std::unique_ptr<Sheets> OpenHtml(int fd, std::string start, const std::string& name,
                                 const ReadOptions& options);

inline constexpr std::size_t kMaxHtmlBytes = std::size_t{16} << 20;

// The encoding libxml2 is told to read `bytes` in.
std::string HtmlEncoding(std::string_view bytes);

}  // namespace gpa::cli
