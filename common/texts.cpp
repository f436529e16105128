#include "common/texts.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace sumwick {
namespace {

// Converts with iconv; a sequence the target cannot hold, or a broken one in
// the source, becomes '?' so a bad byte never stops a sheet.
template <typename Out>
Out convert(const char* to, const char* from, const char* data, std::size_t size,
            std::size_t unitSize) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string out(size * 4 + 8, '\0');
  char* in = const_cast<char*>(data);
  std::size_t inLeft = size;
  char* dst = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      std::size_t used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: skip one source unit and put a '?' in its place.
    std::size_t skip = inLeft < unitSize ? inLeft : unitSize;
    in += skip;
    inLeft -= skip;
    const char question[4] = {'?', 0, 0, 0};
    if (outLeft < unitSize) {
      std::size_t used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      outLeft = out.size() - used;
    }
    // The '?' in the target's own unit width (1 byte, or 2 for UTF-16LE).
    std::size_t width = sizeof(typename Out::value_type);
    for (std::size_t i = 0; i < width; ++i) dst[i] = question[i];
    dst += width;
    outLeft -= width;
  }
  iconv_close(cd);
  std::size_t bytes = dst - out.data();
  using Unit = typename Out::value_type;
  Out result(bytes / sizeof(Unit), Unit{});
  std::char_traits<char>::copy(reinterpret_cast<char*>(result.data()), out.data(), bytes);
  return result;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
  return convert<std::string>("UTF-8", "GBK", gbk.data(), gbk.size(), 1);
}

std::string utf8ToGbk(std::string_view utf8) {
  return convert<std::string>("GBK", "UTF-8", utf8.data(), utf8.size(), 1);
}

std::u16string gbkToUtf16(std::string_view gbk) {
  return convert<std::u16string>("UTF-16LE", "GBK", gbk.data(), gbk.size(), 1);
}

std::string utf16ToGbk(std::u16string_view utf16) {
  return convert<std::string>("GBK", "UTF-16LE", reinterpret_cast<const char*>(utf16.data()),
                              utf16.size() * 2, 2);
}

}  // namespace sumwick
