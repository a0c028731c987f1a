/*
 * Encodes the texts into the file layout the prefix database decodes: a magic word and four block
 * sizes, the string pool, then the entity, equate and suffix records in input order. LayOut gives
 * each distinct non-empty text a 1-based pool offset, and records store that offset in place of
 * the text, with 0 for an empty text. PoolSize and EncodeDatabase each rebuild the pool.
 */
#include "radio/database_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "radio/prefix_database.h"

namespace tvl::radio {

namespace {

// The distinct non-empty texts, each placed once: longest first by reversed text, so that a
// text that ends another is met right after it and takes its tail.
struct Pool {
  std::vector<uint8_t> bytes;
  // Each text maps to the 1-based offset of its first byte, so 0 stays free for the empty text.
  std::map<std::string, uint16_t> reference;
};

Pool LayOut(const DatabaseTexts& t) {
  std::set<std::string> texts;
  auto add = [&](const std::string& s) {
    if (!s.empty()) texts.insert(s);
  };
  for (const EntityText& e : t.entities) {
    for (const std::string* s :
         {&e.pattern, &e.zone, &e.cq, &e.itu, &e.continent, &e.dxcc, &e.area, &e.mark, &e.wae}) {
      add(*s);
    }
  }
  for (const EquateText& e : t.equates) {
    add(e.pattern);
    add(e.replacement);
  }
  for (const SuffixText& s : t.suffixes) {
    add(s.suffix);
    add(s.area);
  }
  std::vector<std::string> reversed;
  for (const std::string& s : texts) reversed.emplace_back(s.rbegin(), s.rend());
  std::sort(reversed.begin(), reversed.end(), std::greater<>());
  Pool pool;
  std::string owner;  // reversed text of the last string written
  size_t owner_end = 0;
  for (const std::string& r : reversed) {
    const std::string s(r.rbegin(), r.rend());
    // The reversed text is a prefix of the owner's, so the text is a tail of the owner's and
    // shares its bytes and zero: with "XDL" placed at 0 to 2, "DL" gets reference 3 - 2 + 1 = 2.
    if (!owner.empty() && owner.compare(0, r.size(), r) == 0) {
      pool.reference[s] = static_cast<uint16_t>(owner_end - s.size() + 1);
      continue;
    }
    const size_t start = pool.bytes.size();
    pool.bytes.insert(pool.bytes.end(), s.begin(), s.end());
    pool.bytes.push_back(0);
    owner = r;
    owner_end = start + s.size();
    pool.reference[s] = static_cast<uint16_t>(start + 1);
  }
  return pool;
}

void PutWord(std::vector<uint8_t>& out, size_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutSingle(std::vector<uint8_t>& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

}  // namespace

size_t PoolSize(const DatabaseTexts& texts) {
  return LayOut(texts).bytes.size();
}

std::vector<uint8_t> EncodeDatabase(const DatabaseTexts& t) {
  const Pool pool = LayOut(t);
  const size_t a = pool.bytes.size();
  const size_t b = t.entities.size() * kEntityRecordSize;
  const size_t q = t.equates.size() * kEquateRecordSize;
  const size_t d = t.suffixes.size() * kSuffixRecordSize;
  // Each block size must fit its 16-bit header word; with the pool within 0xFFFF bytes, every
  // reference LayOut cast to 16 bits also fits.
  if (a > 0xFFFF || b > 0xFFFF || q > 0xFFFF || d > 0xFFFF) return {};
  auto ref = [&](const std::string& s) -> size_t {
    if (s.empty()) return 0;
    return pool.reference.at(s);
  };
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize + a + b + q + d);
  PutWord(out, kDatabaseMagic);
  PutWord(out, a);
  PutWord(out, b);
  PutWord(out, q);
  PutWord(out, d);
  out.insert(out.end(), pool.bytes.begin(), pool.bytes.end());
  for (const EntityText& e : t.entities) {
    PutWord(out, ref(e.pattern));
    // Fields go in the order the decoder reads them: pattern at 0, latitude at 2, longitude at 6,
    // then eight text words from 10, each low byte first.
    PutSingle(out, e.latitude_deg);
    PutSingle(out, e.longitude_deg);
    for (const std::string* s :
         {&e.zone, &e.cq, &e.itu, &e.continent, &e.dxcc, &e.area, &e.mark, &e.wae}) {
      PutWord(out, ref(*s));
    }
  }
  for (const EquateText& e : t.equates) {
    PutWord(out, ref(e.pattern));
    PutWord(out, ref(e.replacement));
  }
  for (const SuffixText& s : t.suffixes) {
    PutWord(out, ref(s.suffix));
    PutWord(out, ref(s.area));
  }
  return out;
}

}  // namespace tvl::radio
