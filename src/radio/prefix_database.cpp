// The prefix database: decoding the file (header, pool, three record tables) and building the
// first-character indexes; the pattern matcher with its captures and specificity weights;
// the plain search, the search with equates and the full lookup with the "/" rules.

#include "radio/prefix_database.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/stop.h"
#include "platform/files.h"

namespace tvl::radio {

namespace {

constexpr int kIndexFirst = '0';
constexpr int kIndexLast = '[';
constexpr int kFileNotFound = 2;
constexpr int kDiskReadError = 100;

// Marked [[noreturn]], so the switch cases in LoadPrefixDatabase that end in Fail need no break.
[[noreturn]] void Fail(int code) {
  base::Stop(code);
}

// Reads little-endian; the caller must have checked that both bytes lie within b.
uint16_t Word(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

float Single(std::span<const uint8_t> b, size_t at) {
  const uint32_t bits = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                        (static_cast<uint32_t>(b[at + 2]) << 16) |
                        (static_cast<uint32_t>(b[at + 3]) << 24);
  float value;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The pool string at a reference without copying: at most 29 characters, empty for 0 or a
// reference past the pool.
std::string_view PoolView(const PrefixDatabase& db, uint16_t reference) {
  if (reference == 0 || reference > db.pool.size()) return {};
  const char* begin = reinterpret_cast<const char*>(db.pool.data()) + (reference - 1u);
  // Bounded by both kMatchLength and the pool's end, so a text with no zero byte before the end
  // stops there.
  const size_t room = std::min(db.pool.size() - (reference - 1u), kMatchLength);
  size_t n = 0;
  while (n < room && begin[n] != 0) ++n;
  return {begin, n};
}

bool MatchUpper(std::string_view pattern, std::string_view s, Captures* captures);

std::string UpperCut(std::string_view text) {
  std::string out(text.substr(0, kMatchLength));
  for (char& c : out) c = Upper(c);
  return out;
}

// Walks the records in order: a record whose first pattern character k is at or past the next
// unset code fills the entries from that code up to k with its number.
template <typename Record>
FirstCharacterIndex BuildIndex(const PrefixDatabase& db, const std::vector<Record>& records,
                               uint16_t Record::*pattern) {
  // Example: patterns "1A", "3B", "3C", "A" set '0' and '1' to 1, '2' and '3' to 2, '4' to 'A' to
  // 4, and every later entry to the count 4. The range for '3' is then records 2 to 4, so a range
  // may end with the first record of the next character.
  FirstCharacterIndex index{};
  const uint16_t count = static_cast<uint16_t>(records.size());
  int next = kIndexFirst;
  for (size_t n = 0; n < records.size() && next <= kIndexLast; ++n) {
    const std::string p = PoolString(db, records[n].*pattern);
    if (p.empty()) continue;
    const int k = static_cast<unsigned char>(p[0]);
    // A first character below the next unset code, whether a repeat or one out of order, leaves
    // the index as it is.
    if (k < next) continue;
    for (; next <= k && next <= kIndexLast; ++next) index[next] = static_cast<uint16_t>(n + 1);
  }
  for (; next <= kIndexLast + 1; ++next) index[next] = count;
  return index;
}

// The record numbers to search for a string beginning with `first`: [from, to], or none.
struct Range {
  int from = 1, to = 0;
};
Range IndexRange(const FirstCharacterIndex& index, size_t count, char first) {
  const int k = static_cast<unsigned char>(Upper(first));
  // Only first characters from '0' to 'Z' after upper-casing have a range, the punctuation between
  // '9' and 'A' included; an empty table has none.
  if (k < kIndexFirst || k > 'Z' || count == 0) return {};
  Range r{index[k], index[k + 1]};
  if (r.from < 1) r.from = 1;
  if (r.to > static_cast<int>(count)) r.to = static_cast<int>(count);
  return r;
}

std::string Clean(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(0, std::min(end, kMatchLength)));
}

// The first equate of W's range whose pattern matches, applied to its template.
bool ApplyEquate(const PrefixDatabase& db, std::string& w, bool& final_template) {
  // An empty w gives first character '\0', which has no range.
  const Range r = IndexRange(db.equate_index, db.equates.size(), w.empty() ? '\0' : w[0]);
  const std::string upper = UpperCut(w);
  for (int n = r.from; n <= r.to; ++n) {
    const EquateRecord& e = db.equates[static_cast<size_t>(n - 1)];
    const std::string_view pattern = PoolView(db, e.pattern);
    if (!MatchUpper(pattern, upper, nullptr)) continue;
    Captures cap;
    MatchUpper(pattern, upper, &cap);
    std::string t = PoolString(db, e.replacement);
    size_t digit = 0, letter = 0, alnum = 0, text = 0;
    // Each wildcard of the pattern, in order, fills the first remaining same wildcard of the
    // template with its next capture: pattern "K#@" with template "W#@" turns "K4X" into "W4X". A
    // wildcard missing from the template still uses up its capture.
    for (char c : pattern) {
      const size_t at = t.find(c);
      switch (c) {
        case '#':
          if (at != std::string::npos && digit < cap.digits.size()) t[at] = cap.digits[digit];
          ++digit;
          break;
        case '@':
          if (at != std::string::npos && letter < cap.letters.size()) t[at] = cap.letters[letter];
          ++letter;
          break;
        case '?':
          if (at != std::string::npos && alnum < cap.alphanumerics.size())
            t[at] = cap.alphanumerics[alnum];
          ++alnum;
          break;
        case '*':
          if (at != std::string::npos && text < cap.texts.size()) t.replace(at, 1, cap.texts[text]);
          ++text;
          break;
        default:
          break;
      }
    }
    // A lower-case letter anywhere in the result marks a final template, which ends the equate
    // rounds in ResolveCall.
    final_template = false;
    for (char c : t) final_template = final_template || (c >= 'a' && c <= 'z');
    if (t.size() > kMatchLength) t.resize(kMatchLength);
    w = t;
    return true;
  }
  return false;
}

std::string_view EntityPatternView(const PrefixDatabase& db, int n) {
  const EntityRecord* e = Entity(db, n);
  return e ? PoolView(db, e->pattern) : std::string_view();
}

std::string EntityPattern(const PrefixDatabase& db, int n) {
  const EntityRecord* e = Entity(db, n);
  return e ? PoolString(db, e->pattern) : std::string();
}

}  // namespace

namespace {

// The match on a string already upper-cased.
bool MatchUpper(std::string_view pattern, std::string_view s, Captures* captures) {
  if (captures) *captures = {};
  // Equal texts match at once, so a pattern also matches its own text read literally, wildcards
  // included.
  if (pattern == s) return true;
  size_t si = 0;
  for (size_t pi = 0; pi < pattern.size(); ++pi) {
    const char c = pattern[pi];
    if (c == '*') {
      size_t needed = 0;
      for (size_t q = pi + 1; q < pattern.size(); ++q) needed += pattern[q] != '*';
      const size_t left = s.size() - si;
      if (left < needed) return false;
      if (captures) captures->texts.emplace_back(s.substr(si, left - needed));
      si += left - needed;
      continue;
    }
    if (si >= s.size()) return false;
    const char x = s[si++];
    switch (c) {
      case '#':
        if (!IsDigit(x)) return false;
        if (captures) captures->digits += x;
        break;
      case '@':
        if (!IsLetter(x)) return false;
        if (captures) captures->letters += x;
        break;
      case '?':
        if (!IsDigit(x) && !IsLetter(x)) return false;
        if (captures) captures->alphanumerics += x;
        break;
      default:
        if (x != c) return false;
        break;
    }
  }
  // Every character of the text must be used; an empty pattern matches only the empty text.
  return si == s.size();
}

}  // namespace

bool MatchPattern(std::string_view pattern, std::string_view text, Captures* captures) {
  std::string s(text);
  for (char& c : s) c = Upper(c);
  return MatchUpper(pattern, s, captures);
}

int PatternWeight(std::string_view pattern) {
  int sum = 0;
  for (char ch : pattern) {
    const int c = static_cast<unsigned char>(ch);
    // Example: "DL#" weighs 256 + 256 + 16 = 528 and "DL*" weighs 512 - 8192 = -7680. Bytes not
    // listed here add nothing.
    if (IsDigit(ch) || IsLetter(ch) || c == ':' || c == '/' || c == '_') {
      sum += 256;
    } else if (c == '#' || c == '@') {
      sum += 16;
    } else if (c == '?') {
      sum += 1;
    } else if (c == '*') {
      sum -= 8192;
    } else if (c == 224 || c == 225) {
      sum += 32;
    } else if (c == 226) {
      sum += 512;
    } else if (c == 227) {
      sum += 8192;
    }
  }
  return sum;
}

bool PatternPreferred(std::string_view x, std::string_view y) {
  const int fx = x.empty() ? 0 : static_cast<unsigned char>(x[0]);
  const int fy = y.empty() ? 0 : static_cast<unsigned char>(y[0]);
  // The first character decides first, the lower byte preferred, with an empty pattern counting as
  // 0. Only for the same first character does the higher weight win, and equal weights prefer
  // neither.
  if (fx != fy) return fx < fy;
  return PatternWeight(x) > PatternWeight(y);
}

bool DecodePrefixDatabase(std::span<const uint8_t> file, PrefixDatabase& db) {
  if (file.size() < kHeaderSize || Word(file, 0) != kDatabaseMagic) return false;
  const size_t a = Word(file, 2), b = Word(file, 4), q = Word(file, 6), d = Word(file, 8);
  // The file must be exactly the header plus the four blocks, with no trailing bytes. Both
  // rejections come before db changes, so a rejected file leaves it as it was.
  if (file.size() != kHeaderSize + a + b + q + d) return false;
  size_t at = kHeaderSize;
  db.pool.assign(file.begin() + static_cast<std::ptrdiff_t>(at),
                 file.begin() + static_cast<std::ptrdiff_t>(at + a));
  at += a;
  db.entities.clear();
  // Record counts use whole records only; the bytes of a partial last record are skipped but still
  // advance the offset.
  for (size_t n = 0; n < b / kEntityRecordSize; ++n) {
    const size_t r = at + n * kEntityRecordSize;
    EntityRecord e;
    e.pattern = Word(file, r);
    e.latitude_deg = Single(file, r + 2);
    e.longitude_deg = Single(file, r + 6);
    e.zone = Word(file, r + 10);
    e.cq = Word(file, r + 12);
    e.itu = Word(file, r + 14);
    e.continent = Word(file, r + 16);
    e.dxcc = Word(file, r + 18);
    e.area = Word(file, r + 20);
    e.mark = Word(file, r + 22);
    e.wae = Word(file, r + 24);
    db.entities.push_back(e);
  }
  at += b;
  db.equates.clear();
  for (size_t n = 0; n < q / kEquateRecordSize; ++n) {
    const size_t r = at + n * kEquateRecordSize;
    db.equates.push_back({Word(file, r), Word(file, r + 2)});
  }
  at += q;
  db.suffixes.clear();
  for (size_t n = 0; n < d / kSuffixRecordSize; ++n) {
    const size_t r = at + n * kSuffixRecordSize;
    db.suffixes.push_back({Word(file, r), Word(file, r + 2)});
  }
  // Built after the pool and records, since the index reads pattern texts through the pool.
  // Suffixes get no index and are searched one by one in LookUpCall.
  db.entity_index = BuildIndex(db, db.entities, &EntityRecord::pattern);
  db.equate_index = BuildIndex(db, db.equates, &EquateRecord::pattern);
  db.loaded = true;
  return true;
}

void LoadPrefixDatabase(PrefixDatabase& db, const std::string& file_name) {
  if (db.loaded) return;
  const std::filesystem::path path = platform::ResolveFileName(file_name);
  std::error_code ec;
  if (file_name.empty() || std::filesystem::is_directory(path, ec)) Fail(kFileNotFound);
  // The header and four blocks of at most 65535 bytes each: anything longer is no database.
  constexpr size_t kMaxBytes = kHeaderSize + 4 * size_t{65535};
  std::vector<uint8_t> bytes;
  switch (platform::ReadDataFile(path.string(), kMaxBytes, bytes)) {
    case platform::DataFileStatus::kOk:
      break;
    case platform::DataFileStatus::kMissing:
      Fail(kFileNotFound);
    case platform::DataFileStatus::kTooLarge:
      Fail(kBadDatabase);
    default:  // a FIFO or a device in its place, or unreadable
      Fail(kDiskReadError);
  }
  // Checked here before decoding, so a file too short for a header stops with the read-error code
  // and a wrong magic word or size stops with kBadDatabase.
  if (bytes.size() < kHeaderSize) Fail(kDiskReadError);
  if (Word(bytes, 0) != kDatabaseMagic) Fail(kBadDatabase);
  const size_t want =
      kHeaderSize + size_t{Word(bytes, 2)} + Word(bytes, 4) + Word(bytes, 6) + Word(bytes, 8);
  if (bytes.size() != want) Fail(kBadDatabase);
  if (!DecodePrefixDatabase(bytes, db)) Fail(kBadDatabase);
}

std::string PoolString(const PrefixDatabase& db, uint16_t reference) {
  if (reference == 0 || reference > db.pool.size()) return {};
  std::string out;
  for (size_t at = reference - 1u; at < db.pool.size() && db.pool[at] != 0; ++at) {
    if (out.size() == kMatchLength) break;
    out += static_cast<char>(db.pool[at]);
  }
  return out;
}

const EntityRecord* Entity(const PrefixDatabase& db, int n) {
  if (n < 1 || n > static_cast<int>(db.entities.size())) return nullptr;
  return &db.entities[static_cast<size_t>(n - 1)];
}

FoundEntity FindEntity(const PrefixDatabase& db, std::string_view text) {
  const std::string s = UpperCut(Clean(text));
  FoundEntity found;
  if (s.empty()) return found;
  const Range r = IndexRange(db.entity_index, db.entities.size(), s[0]);
  // Every record in the range is tested: the lowest-numbered match is kept and count counts all
  // matches.
  for (int n = r.from; n <= r.to; ++n) {
    if (!MatchUpper(EntityPatternView(db, n), s, nullptr)) continue;
    if (found.count++ == 0) found.entity = n;
  }
  return found;
}

int ResolveCall(const PrefixDatabase& db, std::string_view call) {
  std::string w = UpperCut(call);
  const std::string direct_call = w;
  if (!db.loaded || Clean(w).empty()) return 0;

  // Up to two rounds of equates; a template with a lower-case letter ends them.
  int kept = 0;
  std::string kept_pattern;
  // Each round rewrites w with the first matching equate, the second round working on the first
  // round's result. The entity found for each rewrite is kept when PatternPreferred ranks its
  // pattern above the one kept.
  for (int round = 0; round < 2; ++round) {
    bool final_template = false;
    if (!ApplyEquate(db, w, final_template)) break;
    const int candidate = FindEntity(db, w).entity;
    if (candidate != 0) {
      const std::string pattern = EntityPattern(db, candidate);
      if (kept == 0 || PatternPreferred(pattern, kept_pattern)) {
        kept = candidate;
        kept_pattern = pattern;
      }
    }
    if (final_template) break;
  }

  const int direct = FindEntity(db, direct_call).entity;
  if (direct == 0) return kept;
  // An equate's entity wins only when its pattern is strictly preferred, and a tie goes to the
  // direct match. Example: kept "DL*" (-7680) against direct "D*" (-7936) keeps the equate's
  // entity.
  if (kept != 0 && PatternPreferred(kept_pattern, EntityPattern(db, direct))) return kept;
  return direct;
}

int LookUpCall(PrefixDatabase& db, std::string_view call) {
  const int r = ResolveCall(db, call);
  const size_t slash = call.find('/');
  if (slash == std::string_view::npos) return r;
  // p is the part before the first slash; s, upper-cased, is everything after it, further slashes
  // included.
  const std::string p(call.substr(0, slash));
  std::string s(call.substr(slash + 1));
  for (char& c : s) c = Upper(c);

  // A pattern found for the whole call that ends in this very suffix settles it.
  if (r != 0) {
    const std::string pattern = EntityPattern(db, r);
    const size_t ps = pattern.find('/');
    const std::string tail = ps == std::string::npos ? pattern : pattern.substr(ps + 1);
    if (tail == s) return r;
  }

  if (s.size() == 1) {
    const char c = s[0];
    if (IsDigit(c)) {
      // The call area: the digit replaces the first character after the leading digits and
      // the letters that follow them (QQ1QQ/4 is looked up as QQ4QQ).
      size_t at = 0;
      while (at < p.size() && IsDigit(p[at])) ++at;
      while (at < p.size() && !IsDigit(p[at])) ++at;
      // With no digit after the run of non-digits, as in "DLAB/5", nothing is moved; if the moved
      // call resolves to nothing, the lookup falls through to the suffix table.
      if (at < p.size()) {
        std::string moved = p;
        moved[at] = c;
        if (const int e = ResolveCall(db, moved)) return e;
      }
    } else if (c == 'A' || c == 'M' || c == 'P') {
      // With A, M or P after the slash, the part before it is looked up alone, falling through
      // when that finds nothing.
      if (const int e = ResolveCall(db, p)) return e;
    }
  }

  const SuffixRecord* special = nullptr;
  for (const SuffixRecord& rec : db.suffixes)
    if (PoolString(db, rec.suffix) == s) special = &rec;
  if (special && !db.entities.empty()) {
    // Writes the suffix's area into entity 1 of the shared database and returns 1, so later
    // readers of entity 1 see this area until another suffix lookup replaces it.
    db.entities[0].area = special->area;
    return 1;
  }

  // Otherwise the shorter part is looked up, the suffix on a tie: "F/DL1AB" resolves "F", and
  // "DL1AB/XYZ" resolves "XYZ".
  return ResolveCall(db, s.size() <= p.size() ? std::string_view(s) : std::string_view(p));
}

}  // namespace tvl::radio
