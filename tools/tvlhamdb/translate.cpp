// Flow: station values -> classes (one record each, under a key); prefixes -> redundant ones
// left out -> complete sibling sets merged -> equates to the class keys; exact calls that
// change the answer -> ranked -> as many as the pool holds, as equates or (with "/") records;
// every table sorted the way the lookup's first-match rule needs.

#include "translate.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "radio/prefix_database.h"

namespace tvl::hamdb {

namespace {

constexpr size_t kMaxRecords = 0xFFFF / 26;  // 2520
constexpr size_t kMaxEquates = 0xFFFF / 4;   // 16383
constexpr size_t kMaxPool = 0xFFFF;
// Signs of weight 0 that no call contains and that the patterns do not treat specially.
constexpr std::string_view kKeySigns = "!$%&()+,-.;<=>[]^{|}~";
constexpr const char* kSpecialPattern = "0!";
// The template of a pattern that must find nothing: no record has this key.
constexpr const char* kNothing = "Z:";

std::string Key(size_t n) {
  const size_t b = kKeySigns.size();
  std::string k = "Z";
  if (n < b * b) {
    k += kKeySigns[n / b];
    k += kKeySigns[n % b];
  } else {
    n -= b * b;
    k += kKeySigns[(n / (b * b)) % b];
    k += kKeySigns[(n / b) % b];
    k += kKeySigns[n % b];
  }
  return k;
}

std::string StationKey(const Station& s) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%d|%s|%s|%s|%.4f|%.4f|%.2f", s.entity, s.cq.c_str(),
                s.itu.c_str(), s.continent.c_str(), s.latitude_deg, s.longitude_deg,
                s.utc_offset_h);
  return buffer;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// The class of the longest prefix of `call`, or -1.
int LongestPrefix(const std::map<std::string, int>& prefixes, const std::string& call) {
  for (size_t n = call.size(); n >= 1; --n) {
    const auto at = prefixes.find(call.substr(0, n));
    if (at != prefixes.end()) return at->second;
  }
  return -1;
}

bool IsWildcard(char c) {
  return c == '#' || c == '@' || c == '?';
}
bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetterChar(char c) {
  return c >= 'A' && c <= 'Z';
}

// Could one string match both patterns (of the same length)?
bool Overlap(const std::string& a, const std::string& b) {
  for (size_t j = 0; j < a.size(); ++j) {
    const char x = a[j], y = b[j];
    auto accepts = [](char w, char c) {
      if (w == '#') return IsDigitChar(c) || c == '#' || c == '?';
      if (w == '@') return IsLetterChar(c) || c == '@' || c == '?';
      if (w == '?') return IsDigitChar(c) || IsLetterChar(c) || IsWildcard(c);
      return w == c;
    };
    if (!accepts(x, y) && !accepts(y, x)) return false;
  }
  return true;
}

constexpr int kMixed = -2;
// Patterns a merge must save: merges that save only one or two make exceptions that block
// larger merges later.
constexpr int kMinimumGain = 4;

// The class every string matching `pattern` (at most one wildcard) gets from the original
// prefixes, or kMixed when they differ.
int OneAnswer(const std::map<std::string, int>& original, const std::string& pattern) {
  const auto wild = std::find_if(pattern.begin(), pattern.end(), IsWildcard);
  if (wild == pattern.end()) return LongestPrefix(original, pattern);
  const char w = *wild;
  int answer = kMixed;
  bool first = true;
  for (char c = '0'; c <= 'Z'; ++c) {
    if (!(IsDigitChar(c) && w != '@') && !(IsLetterChar(c) && w != '#')) continue;
    std::string concrete = pattern;
    concrete[static_cast<size_t>(wild - pattern.begin())] = c;
    const int a = LongestPrefix(original, concrete);
    if (first) {
      answer = a;
      first = false;
    } else if (a != answer) {
      return kMixed;
    }
  }
  return answer;
}

void MergeSiblings(std::map<std::string, int>& patterns, const std::map<std::string, int>& original,
                   int& merged) {
  static const std::string kDigits = "0123456789";
  static const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int pass = 0; pass < 3; ++pass) {
    bool changed = false;
    for (size_t i = 1; i < 8; ++i) {
      // Literal patterns with position i blanked, by class: the characters found there.
      std::map<std::pair<std::string, int>, std::string> groups;
      for (const auto& [p, c] : patterns) {
        if (p.size() <= i || std::count_if(p.begin(), p.end(), IsWildcard) > 1) continue;
        if (!IsDigitChar(p[i]) && !IsLetterChar(p[i])) continue;
        std::string k = p;
        k[i] = '\x01';
        groups[{k, c}] += p[i];
      }
      for (const auto& [key, chars] : groups) {
        if (chars.size() < 2) continue;
        const auto& [k, c] = key;
        const bool digits = std::all_of(chars.begin(), chars.end(), IsDigitChar);
        const bool letters = std::all_of(chars.begin(), chars.end(), IsLetterChar);
        const char wild = digits ? '#' : letters ? '@' : '?';
        const std::string set = digits ? kDigits : letters ? kLetters : kDigits + kLetters;
        std::vector<std::pair<std::string, int>> exceptions;
        bool blocked = false;
        for (char x : set) {
          if (chars.find(x) != std::string::npos) continue;
          std::string q = k;
          q[i] = x;
          if (patterns.count(q)) continue;
          // A same-length pattern with a wildcard could also claim q: leave the group alone.
          for (const auto& [p2, c2] : patterns)
            blocked = blocked || (p2.size() == q.size() && Overlap(p2, q));
          const int answer = OneAnswer(original, q);
          blocked = blocked || answer == kMixed;
          exceptions.emplace_back(q, answer);
        }
        if (blocked ||
            static_cast<int>(chars.size()) - 1 - static_cast<int>(exceptions.size()) < kMinimumGain)
          continue;
        std::string w = k;
        w[i] = wild;
        for (const auto& [p2, c2] : patterns) {
          if (c2 != c && p2.size() == w.size() && std::any_of(p2.begin(), p2.end(), IsWildcard) &&
              Overlap(p2, w))
            blocked = true;
        }
        if (blocked) continue;
        for (char x : chars) {
          std::string member = k;
          member[i] = x;
          patterns.erase(member);
        }
        patterns.emplace(w, c);
        for (const auto& e : exceptions) patterns.emplace(e.first, e.second);
        merged += static_cast<int>(chars.size());
        changed = true;
      }
    }
    if (!changed) break;
  }
}

struct Equate {
  std::string pattern;
  int cls = 0;
  bool exact = false;
};

struct Candidate {
  std::string call;
  int cls = 0;
  int rank = 0;  // 0 changes the entity, 1 a zone, 2 only continent, position or offset
};

int Rank(const Station& want, int found_class, const std::vector<Station>& classes) {
  if (found_class < 0) return 0;
  const Station& got = classes[static_cast<size_t>(found_class)];
  if (got.entity != want.entity) return 0;
  if (got.cq != want.cq || got.itu != want.itu) return 1;
  return 2;
}

int First(const std::string& s) {
  return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
}

}  // namespace

std::vector<int> DxccParents(const CtyFile& cty) {
  std::map<std::string, std::set<int>> exact_owners;
  std::map<std::string, int> own_prefixes;
  for (const CtyEntry& e : cty.entries) {
    if (e.exact) exact_owners[e.call].insert(e.station.entity);
    if (!e.exact && !cty.entities[static_cast<size_t>(e.station.entity)].wae_only)
      own_prefixes.emplace(e.call, e.station.entity);
  }
  std::vector<int> parent(cty.entities.size());
  for (size_t i = 0; i < cty.entities.size(); ++i) {
    parent[i] = static_cast<int>(i);
    if (!cty.entities[i].wae_only) continue;
    // The DXCC entity that lists the most of this entity's exact calls; else the one whose
    // prefix covers the primary prefix (without its "/" part).
    std::map<int, int> shared;
    for (const auto& [call, owners] : exact_owners) {
      if (!owners.count(static_cast<int>(i))) continue;
      for (int o : owners)
        if (!cty.entities[static_cast<size_t>(o)].wae_only) ++shared[o];
    }
    int best = -1, best_count = 0;
    for (const auto& [o, count] : shared) {
      if (count > best_count) {
        best = o;
        best_count = count;
      }
    }
    if (best < 0) {
      const std::string stem =
          Upper(cty.entities[i].primary.substr(0, cty.entities[i].primary.find('/')));
      best = LongestPrefix(own_prefixes, stem);
    }
    if (best >= 0) parent[i] = best;
  }
  return parent;
}

Translation Translate(const CtyFile& cty, const std::vector<ZoneCandidate>& zones) {
  Translation out;
  const std::vector<int> parent = DxccParents(cty);

  // Classes: the entities' own values first, then every distinct set of overrides.
  std::vector<Station> classes;
  std::map<std::string, int> class_of;
  auto class_for = [&](const Station& s) {
    const auto [at, added] = class_of.emplace(StationKey(s), static_cast<int>(classes.size()));
    if (added) classes.push_back(s);
    return at->second;
  };
  for (const CtyEntity& e : cty.entities) class_for(e.station);

  std::map<std::string, int> prefixes, exact;
  for (const CtyEntry& e : cty.entries) {
    (e.exact ? exact : prefixes).emplace(e.call, class_for(e.station));
    ++(e.exact ? out.exact_calls : out.prefixes);
  }
  out.classes = static_cast<int>(classes.size());

  // Prefixes: a prefix that says what its nearest shorter prefix says changes no answer.
  std::map<std::string, int> kept;
  for (const auto& [p, c] : prefixes) {
    const int above = p.size() > 1 ? LongestPrefix(prefixes, p.substr(0, p.size() - 1)) : -1;
    if (above == c) {
      ++out.prefixes_redundant;
    } else {
      kept.emplace(p, c);
    }
  }
  // Prefixes that differ in one place and share a class become one pattern with "#", "@" or
  // "?" there, when that saves patterns after the exceptions it needs: the characters of the
  // set that the group lacks keep their old answer through a literal pattern of the same
  // length, which sorts first.
  MergeSiblings(kept, prefixes, out.prefixes_merged);
  std::vector<Equate> prefix_equates;
  for (const auto& [p, c] : kept) prefix_equates.push_back({p + "*", c, false});
  out.prefix_patterns = static_cast<int>(prefix_equates.size());

  // Exact calls that change the answer, most valuable first.
  std::vector<Candidate> candidates;
  for (const auto& [call, c] : exact) {
    const int found = LongestPrefix(prefixes, call);
    if (found == c) continue;
    candidates.push_back({call, c, Rank(classes[static_cast<size_t>(c)], found, classes)});
  }
  out.exact_needed = static_cast<int>(candidates.size());
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     if (a.rank != b.rank) return a.rank < b.rank;
                     return a.call.size() < b.call.size();
                   });

  // Entity records for the classes.
  std::vector<std::string> zone_of(classes.size());
  for (size_t k = 0; k < classes.size(); ++k)
    zone_of[k] =
        FitZone(zones, classes[k].latitude_deg, classes[k].longitude_deg, classes[k].utc_offset_h);
  auto record = [&](const std::string& pattern, int cls) {
    const Station& s = classes[static_cast<size_t>(cls)];
    const CtyEntity& e = cty.entities[static_cast<size_t>(s.entity)];
    radio::EntityText t;
    t.pattern = pattern;
    t.latitude_deg = static_cast<float>(s.latitude_deg);
    t.longitude_deg = static_cast<float>(s.longitude_deg);
    t.zone = zone_of[static_cast<size_t>(cls)];
    t.cq = s.cq;
    t.itu = s.itu;
    t.continent = s.continent;
    t.dxcc = cty.entities[static_cast<size_t>(parent[static_cast<size_t>(s.entity)])].primary;
    t.area = e.name;
    if (e.wae_only || e.station.continent == "EU") t.wae = e.primary;
    return t;
  };
  std::vector<radio::EntityText> fixed_records;
  radio::EntityText special;
  special.pattern = kSpecialPattern;
  special.area = "Maritime Mobile";
  fixed_records.push_back(special);
  std::set<std::string> home_patterns;
  for (size_t i = 0; i < cty.entities.size(); ++i) {
    const std::string pattern = Upper(cty.entities[i].primary);
    if (home_patterns.insert(pattern).second)
      fixed_records.push_back(record(pattern, static_cast<int>(i)));
  }
  for (size_t k = 0; k < classes.size(); ++k)
    fixed_records.push_back(record(Key(k), static_cast<int>(k)));

  auto build = [&](size_t taken, Translation& report) {
    radio::DatabaseTexts t;
    t.entities = fixed_records;
    std::vector<Equate> equates = prefix_equates;
    report.dropped_entity = report.dropped_zone = report.dropped_other = 0;
    report.dropped_for_records = 0;
    report.exact_kept = 0;
    for (size_t n = 0; n < candidates.size(); ++n) {
      const Candidate& c = candidates[n];
      bool stored = false;
      if (n < taken) {
        if (c.call.find('/') == std::string::npos) {
          equates.push_back({c.call, c.cls, true});
          stored = true;
        } else if (t.entities.size() < kMaxRecords) {
          t.entities.push_back(record(c.call, c.cls));
          stored = true;
        } else {
          ++report.dropped_for_records;
          continue;
        }
      }
      if (stored) {
        ++report.exact_kept;
      } else {
        ++(c.rank == 0   ? report.dropped_entity
           : c.rank == 1 ? report.dropped_zone
                         : report.dropped_other);
      }
    }
    std::stable_sort(t.entities.begin(), t.entities.end(),
                     [](const radio::EntityText& a, const radio::EntityText& b) {
                       return First(a.pattern) < First(b.pattern);
                     });
    std::stable_sort(equates.begin(), equates.end(), [](const Equate& a, const Equate& b) {
      if (First(a.pattern) != First(b.pattern)) return First(a.pattern) < First(b.pattern);
      if (a.exact != b.exact) return a.exact;
      if (a.pattern.size() != b.pattern.size()) return a.pattern.size() > b.pattern.size();
      // A literal character before a wildcard in the same place.
      const int wa = radio::PatternWeight(a.pattern), wb = radio::PatternWeight(b.pattern);
      if (wa != wb) return wa > wb;
      return a.pattern < b.pattern;
    });
    for (const Equate& e : equates)
      t.equates.push_back({e.pattern, e.cls < 0 ? kNothing : Key(static_cast<size_t>(e.cls))});
    t.suffixes = {{"MM", "Maritime Mobile"}, {"AM", "Aeronautical Mobile"}};
    return t;
  };
  auto fits = [&](const radio::DatabaseTexts& t) {
    return t.entities.size() <= kMaxRecords && t.equates.size() <= kMaxEquates &&
           radio::PoolSize(t) <= kMaxPool;
  };

  Translation scratch;
  const radio::DatabaseTexts bare = build(0, scratch);
  if (!fits(bare)) {
    out.texts = {};
    return out;
  }

  // A call with "/" goes through the lookup's "/" rules, which may find its answer without
  // the call being listed: ask the database without exact calls.
  radio::PrefixDatabase probe;
  radio::DecodePrefixDatabase(radio::EncodeDatabase(bare), probe);
  std::map<std::string, int> class_of_pattern;
  for (size_t k = 0; k < classes.size(); ++k) class_of_pattern[Key(k)] = static_cast<int>(k);
  for (size_t i = 0; i < cty.entities.size(); ++i)
    class_of_pattern.emplace(Upper(cty.entities[i].primary), static_cast<int>(i));
  std::vector<Candidate> still_needed;
  for (Candidate c : candidates) {
    if (c.call.find('/') != std::string::npos) {
      const radio::EntityRecord* e = radio::Entity(probe, radio::LookUpCall(probe, c.call));
      const auto found =
          e ? class_of_pattern.find(radio::PoolString(probe, e->pattern)) : class_of_pattern.end();
      const int cls = found == class_of_pattern.end() ? -1 : found->second;
      if (cls == c.cls) continue;
      c.rank = Rank(classes[static_cast<size_t>(c.cls)], cls, classes);
    }
    still_needed.push_back(c);
  }
  candidates = still_needed;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     if (a.rank != b.rank) return a.rank < b.rank;
                     return a.call.size() < b.call.size();
                   });
  out.exact_needed = static_cast<int>(candidates.size());

  // As many of the ranked exact calls as fit.
  size_t low = 0, high = candidates.size();
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (fits(build(mid, scratch))) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  out.texts = build(low, out);
  out.pool_bytes = radio::PoolSize(out.texts);
  return out;
}

}  // namespace tvl::hamdb
