/*
 * Packs a string with a single call of zlib's deflate into a buffer sized beforehand, and throws
 * std::runtime_error if the set-up or the packing fails.
 */
#include "gzip_bytes.h"

#include <zlib.h>

#include <stdexcept>

std::string gzipped(const std::string& bytes) {
  z_stream z{};
  // 16 + 15: a gzip header and trailer around the deflate data.
  if (deflateInit2(&z, 9, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(&out[0]);
  z.avail_out = static_cast<uInt>(out.size());
  const int r = deflate(&z, Z_FINISH);
  // Cuts the unused tail; total_out is read while the stream still exists.
  out.resize(z.total_out);
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}
