#include "common/texts.h"

#include <iconv.h>

#include <cerrno>
#include <type_traits>
#include <stdexcept>

namespace sumwick {
namespace {

// One iconv descriptor per direction and thread, opened at first use: opening
// one costs more than converting a number, and a descriptor is not to be
// shared between threads.
class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Descriptor() { iconv_close(cd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  // Back in its initial state, as after opening.
  iconv_t reset() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

// Plain ASCII is the same bytes in code page 936 and UTF-8, and the same
// values in UTF-16: no converter needed.
template <typename Unit>
bool isAscii(const Unit* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (static_cast<std::make_unsigned_t<Unit>>(data[i]) >= 0x80) return false;
  return true;
}

// Converts with iconv; a sequence the target cannot hold, or a broken one in
// the source, becomes '?' so a bad byte never stops a sheet.
template <typename Out, typename In>
Out convert(Descriptor& descriptor, const In* data, std::size_t size) {
  using Unit = typename Out::value_type;
  if (isAscii(data, size)) return Out(data, data + size);
  iconv_t cd = descriptor.reset();
  Out out(size * 4 / sizeof(Unit) + 8, Unit{});
  char* in = reinterpret_cast<char*>(const_cast<In*>(data));
  std::size_t inLeft = size * sizeof(In);
  std::size_t used = 0;  // bytes of out written
  auto grow = [&] { out.resize(out.size() * 2); };
  while (inLeft > 0) {
    char* dst = reinterpret_cast<char*>(out.data()) + used;
    std::size_t outLeft = out.size() * sizeof(Unit) - used;
    const std::size_t done = iconv(cd, &in, &inLeft, &dst, &outLeft);
    used = static_cast<std::size_t>(dst - reinterpret_cast<char*>(out.data()));
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      grow();
      continue;
    }
    // EILSEQ or EINVAL: skip one source unit and put a '?' in its place.
    const std::size_t skip = inLeft < sizeof(In) ? inLeft : sizeof(In);
    in += skip;
    inLeft -= skip;
    if (used + sizeof(Unit) > out.size() * sizeof(Unit)) grow();
    out[used / sizeof(Unit)] = Unit('?');
    used += sizeof(Unit);
  }
  out.resize(used / sizeof(Unit));
  return out;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
  thread_local Descriptor descriptor("UTF-8", "GBK");
  return convert<std::string>(descriptor, gbk.data(), gbk.size());
}

std::string utf8ToGbk(std::string_view utf8) {
  thread_local Descriptor descriptor("GBK", "UTF-8");
  return convert<std::string>(descriptor, utf8.data(), utf8.size());
}

std::u16string gbkToUtf16(std::string_view gbk) {
  thread_local Descriptor descriptor("UTF-16LE", "GBK");
  return convert<std::u16string>(descriptor, gbk.data(), gbk.size());
}

std::string utf16ToGbk(std::u16string_view utf16) {
  thread_local Descriptor descriptor("GBK", "UTF-16LE");
  return convert<std::string>(descriptor, utf16.data(), utf16.size());
}

}  // namespace sumwick
