// Flow: station values -> classes (one record each, under a key); prefixes -> redundant ones
// left out -> complete sibling sets merged -> equates to the class keys; exact calls that
// change the answer -> ranked -> as many as the pool holds, as equates or (with "/") records;
// every table sorted the way the lookup's first-match rule needs.

#include "translate.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace tvl::hamdb {

namespace {

constexpr size_t kMaxRecords = 0xFFFF / 26;  // 2520
constexpr size_t kMaxEquates = 0xFFFF / 4;   // 16383
constexpr size_t kMaxPool = 0xFFFF;
// Signs of weight 0 that no call contains and that the patterns do not treat specially.
constexpr std::string_view kKeySigns = "!$%&()+,-.;<=>[]^{|}~";
constexpr const char* kSpecialPattern = "0!";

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
  // Complete sets of sibling leaves with one class share a pattern.
  std::vector<Equate> prefix_equates;
  std::map<std::string, std::vector<std::pair<char, int>>> leaves;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    const auto next = std::next(it);
    const bool leaf =
        next == kept.end() || next->first.compare(0, it->first.size(), it->first) != 0;
    if (leaf && it->first.size() >= 2) {
      leaves[it->first.substr(0, it->first.size() - 1)].push_back({it->first.back(), it->second});
    } else {
      prefix_equates.push_back({it->first + "*", it->second, false});
    }
  }
  for (const auto& [stem, children] : leaves) {
    std::map<int, int> digit_classes, letter_classes;
    for (const auto& [c, cls] : children)
      ++(c >= '0' && c <= '9' ? digit_classes : letter_classes)[cls];
    const bool digits = digit_classes.size() == 1 && digit_classes.begin()->second == 10;
    const bool letters = letter_classes.size() == 1 && letter_classes.begin()->second == 26;
    const int dc = digits ? digit_classes.begin()->first : -1;
    const int lc = letters ? letter_classes.begin()->first : -1;
    if (digits && letters && dc == lc) {
      prefix_equates.push_back({stem + "?*", dc, false});
      out.prefixes_merged += 36;
      continue;
    }
    if (digits) {
      prefix_equates.push_back({stem + "#*", dc, false});
      out.prefixes_merged += 10;
    }
    if (letters) {
      prefix_equates.push_back({stem + "@*", lc, false});
      out.prefixes_merged += 26;
    }
    for (const auto& [c, cls] : children) {
      const bool is_digit = c >= '0' && c <= '9';
      if ((is_digit && digits) || (!is_digit && letters)) continue;
      prefix_equates.push_back({stem + c + "*", cls, false});
    }
  }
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
      return a.pattern < b.pattern;
    });
    for (const Equate& e : equates)
      t.equates.push_back({e.pattern, Key(static_cast<size_t>(e.cls))});
    t.suffixes = {{"MM", "Maritime Mobile"}, {"AM", "Aeronautical Mobile"}};
    return t;
  };
  auto fits = [&](const radio::DatabaseTexts& t) {
    return t.entities.size() <= kMaxRecords && t.equates.size() <= kMaxEquates &&
           radio::PoolSize(t) <= kMaxPool;
  };

  // As many of the ranked exact calls as fit.
  size_t low = 0, high = candidates.size();
  Translation scratch;
  if (!fits(build(0, scratch))) {
    out.texts = {};
    return out;
  }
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
