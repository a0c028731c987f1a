// Flow: station values -> classes (one record each, under a key); prefixes -> redundant ones
// left out -> nodes that continue alike share a table -> complete sibling sets merged ->
// equates to the class keys and the tables; records for a class and a suffix where they put
// right more listed calls with "/" than they put wrong; exact calls that change the answer ->
// ranked -> as many as the pool holds, as equates (in a node's table where that saves text)
// or (with "/") records; every table sorted the way the lookup's first-match rule needs.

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

// The key of class n: "Z" and two signs, or three when there are more classes than pairs of
// signs. All keys have one length, so that no key begins another.
std::string Key(size_t n, bool wide) {
  const size_t b = kKeySigns.size();
  std::string k = "Z";
  if (wide) k += kKeySigns[(n / (b * b)) % b];
  k += kKeySigns[(n / b) % b];
  k += kKeySigns[n % b];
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
  std::string replacement;
  bool exact = false;  // an exact call of the first round: tried before every prefix
};

// Targets of the first-round patterns: a class (>= 0), nothing (-1), or a table.
constexpr int kNoClass = -1;
constexpr int kTableBase = 1 << 20;

// The second character of a table's tag: bytes no call and no key contains (and not the codes
// 224..227, which weigh in the specificity).
std::string Markers() {
  std::string m;
  for (int c = 0x80; c <= 0xFF; ++c)
    if (c < 224 || c > 227) m += static_cast<char>(c);
  return m;
}

// Hands out the tags of the tables: the first character of the calls the table serves (so
// its entries stay in that character's range) and a marker.
class TagMaker {
 public:
  std::string Next(char first) {
    static const std::string markers = Markers();
    size_t& n = used_[first];
    if (n >= markers.size()) return {};
    return std::string{first, markers[n++]};
  }

 private:
  std::map<char, size_t> used_;
};

bool StartsWith(const std::string& s, const std::string& head) {
  return s.size() >= head.size() && s.compare(0, head.size(), head) == 0;
}

// Does a key of `m` begin with `head` and go on beyond it?
bool AnyBelow(const std::map<std::string, int>& m, const std::string& head) {
  const auto at = m.upper_bound(head);
  return at != m.end() && StartsWith(at->first, head);
}
// Does a member of `s` begin with `head` (or equal it)?
bool AnyFrom(const std::set<std::string>& s, const std::string& head) {
  const auto at = s.lower_bound(head);
  return at != s.end() && StartsWith(*at, head);
}

// A table that several prefix nodes share: below each of them the prefixes continue the same
// way with the same classes, and what no continuation claims has the same class.
struct SharedTable {
  std::vector<std::string> nodes;
  int inherited = kNoClass;
  std::vector<std::pair<std::string, int>> rest;  // continuation -> class
  std::string tag;
};

std::vector<SharedTable> FindSharedTables(const std::map<std::string, int>& prefixes,
                                          const std::map<std::string, int>& kept) {
  std::set<std::string> all_nodes;
  for (const auto& [p, c] : kept)
    for (size_t n = 1; n <= p.size(); ++n) all_nodes.insert(p.substr(0, n));
  std::map<std::string, SharedTable> by_content;
  for (const std::string& t : all_nodes) {
    SharedTable table;
    table.inherited = LongestPrefix(prefixes, t);
    std::string content = std::to_string(table.inherited);
    for (auto at = kept.upper_bound(t); at != kept.end() && StartsWith(at->first, t); ++at) {
      table.rest.emplace_back(at->first.substr(t.size()), at->second);
      content += "|" + table.rest.back().first + "=" + std::to_string(at->second);
    }
    if (table.rest.empty()) continue;
    auto [it, added] = by_content.emplace(content, table);
    it->second.nodes.push_back(t);
  }
  // Pool bytes saved by sharing a table among `nodes` rather than listing it under each.
  auto saving = [](const SharedTable& t, const std::vector<std::string>& nodes) {
    long own = 0, shared = 4;
    for (const auto& [r, c] : t.rest) shared += static_cast<long>(r.size()) + 5;
    for (const std::string& n : nodes) {
      shared += static_cast<long>(n.size()) + 2;
      for (const auto& [r, c] : t.rest) own += static_cast<long>(n.size() + r.size()) + 2;
    }
    return own - shared;
  };
  std::vector<SharedTable> groups;
  for (auto& [content, table] : by_content)
    if (table.nodes.size() >= 2) groups.push_back(table);
  std::stable_sort(groups.begin(), groups.end(), [&](const SharedTable& a, const SharedTable& b) {
    return saving(a, a.nodes) > saving(b, b.nodes);
  });
  // Largest savings first; a node inside (or above) a chosen one is left to that one.
  std::vector<SharedTable> chosen;
  std::set<std::string> taken;
  for (SharedTable& g : groups) {
    std::vector<std::string> free;
    for (const std::string& n : g.nodes) {
      bool nested = false;
      for (const std::string& u : taken) nested = nested || StartsWith(n, u) || StartsWith(u, n);
      if (!nested) free.push_back(n);
    }
    if (free.size() < 2 || saving(g, free) <= 0) continue;
    g.nodes = free;
    for (const std::string& n : free) taken.insert(n);
    chosen.push_back(g);
  }
  return chosen;
}

// Does the first-round prefix pattern `p` (without its "*") accept `head` as its beginning?
bool Accepts(const std::string& p, const std::string& head) {
  if (p.size() < head.size()) return false;
  for (size_t j = 0; j < head.size(); ++j) {
    const char w = p[j], c = head[j];
    const bool ok = w == '#'   ? IsDigitChar(c)
                    : w == '@' ? IsLetterChar(c)
                    : w == '?' ? IsDigitChar(c) || IsLetterChar(c)
                               : w == c;
    if (!ok) return false;
  }
  return true;
}

struct Candidate {
  std::string call;
  int cls = 0;
  int rank = 0;         // 0 changes the entity, 1 a zone, 2 only continent, position or offset
  int cost = 0;         // pool bytes, about
  bool active = false;  // heard on the air: kept before the others
  // The share of its group (what it changes, in which entity) that is heard on the air: how
  // likely a call of the group not in the list is to be asked for all the same.
  double heard = 0;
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

std::set<std::string> ReadActiveCalls(const std::string& text) {
  std::set<std::string> calls;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    const size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos || line[a] == '#') continue;
    line = Upper(line.substr(a, line.find_last_not_of(" \t\r") - a + 1));
    calls.insert(line);
  }
  return calls;
}

Translation Translate(const CtyFile& cty, const std::vector<ZoneCandidate>& zones,
                      const TranslateOptions& options) {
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
  // A class record's pattern is its key and "*": the templates that lead to it keep the rest
  // of the call after the key, so that a record for the key and a suffix ("/P") can come
  // first and answer calls with that suffix.
  const bool wide = classes.size() > kKeySigns.size() * kKeySigns.size();
  auto key = [&](int c) { return Key(static_cast<size_t>(c), wide); };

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
  // Prefix nodes below which the prefixes go on alike (the same continuations with the same
  // classes) share one table: the first round rewrites a call below such a node to the
  // table's tag followed by the rest of the call, and the second round finds the class in the
  // table. The tag's marker is a byte no call contains, so only that table's entries match.
  std::vector<SharedTable> shared = FindSharedTables(prefixes, kept);
  TagMaker tags;
  std::set<std::string> shared_nodes;
  std::map<std::string, int> first_round = kept;  // prefix -> target
  std::map<std::string, int> answers = prefixes;  // what a prefix says, tables included
  for (size_t i = 0; i < shared.size(); ++i) {
    shared[i].tag = tags.Next(shared[i].nodes.front()[0]);
    if (shared[i].tag.empty()) continue;
    for (const std::string& t : shared[i].nodes) {
      std::erase_if(first_round, [&](const auto& e) { return StartsWith(e.first, t); });
      std::erase_if(answers, [&](const auto& e) { return StartsWith(e.first, t); });
      first_round[t] = answers[t] = kTableBase + static_cast<int>(i);
      shared_nodes.insert(t);
    }
    out.shared_nodes += static_cast<int>(shared[i].nodes.size());
    ++out.shared_tables;
  }
  auto template_of = [&](int target) -> std::string {
    if (target == kNoClass) return kNothing;
    if (target >= kTableBase) return shared[static_cast<size_t>(target - kTableBase)].tag + "*";
    return key(target) + "*";
  };
  // Prefixes that differ in one place and share a target become one pattern with "#", "@" or
  // "?" there, when that saves patterns after the exceptions it needs: the characters of the
  // set that the group lacks keep their old answer through a literal pattern of the same
  // length, which sorts first. The same within each table.
  MergeSiblings(first_round, answers, out.prefixes_merged);
  std::vector<Equate> prefix_equates;
  std::map<char, std::vector<std::string>> first_round_by_char;
  for (const auto& [p, c] : first_round) {
    prefix_equates.push_back({p + "*", template_of(c), false});
    first_round_by_char[p[0]].push_back(p);
  }
  for (const SharedTable& table : shared) {
    if (table.tag.empty()) continue;
    std::map<std::string, int> entries{{table.tag, table.inherited}};
    for (const auto& [r, c] : table.rest) entries.emplace(table.tag + r, c);
    const std::map<std::string, int> whole = entries;
    MergeSiblings(entries, whole, out.prefixes_merged);
    for (const auto& [p, c] : entries) prefix_equates.push_back({p + "*", template_of(c), false});
    out.shared_patterns += static_cast<int>(entries.size());
  }
  out.prefix_patterns = static_cast<int>(prefix_equates.size());

  // Exact calls go to tables too: below a node that no prefix pattern continues, the first
  // round sends a call to the node's table (tag and the rest of the call), where the exact
  // calls are listed without the node's characters and anything else gets the node's class.
  std::map<std::string, bool> bucket_ok;
  auto may_be_bucket = [&](const std::string& t) {
    const auto known = bucket_ok.find(t);
    if (known != bucket_ok.end()) return known->second;
    bool ok = !AnyBelow(kept, t) && !AnyFrom(shared_nodes, t);
    for (const std::string& p : first_round_by_char[t[0]])
      ok = ok && !(p.size() > t.size() && Accepts(p, t));
    bucket_ok[t] = ok;
    return ok;
  };

  // The nodes whose tables save the most: a node saves its length less the tag's two
  // characters on every call below it, and costs its first-round pattern and its tag. None
  // lies inside another.
  auto choose_nodes = [&](const std::vector<std::string>& calls) {
    std::map<std::string, int> below;
    for (const std::string& call : calls)
      for (size_t n = 3; n < call.size(); ++n) ++below[call.substr(0, n)];
    std::map<std::string, long> children;
    std::set<std::string> own;
    for (size_t length = 8; length >= 3; --length) {
      for (const auto& [node, count] : below) {
        if (node.size() != length) continue;
        const long mine = may_be_bucket(node)
                              ? static_cast<long>(count) * (static_cast<long>(length) - 2) -
                                    static_cast<long>(length) - 6
                              : -1;
        const long theirs = children[node];
        if (mine > 0 && mine >= theirs) own.insert(node);
        if (length > 3) children[node.substr(0, length - 1)] += std::max({0L, mine, theirs});
      }
    }
    std::set<std::string> chosen;
    for (const std::string& node : own) {
      bool inside = false;
      for (size_t n = 3; n < node.size(); ++n) inside = inside || chosen.count(node.substr(0, n));
      if (!inside) chosen.insert(node);
    }
    return chosen;
  };

  // Exact calls that change the answer, most valuable first.
  std::vector<Candidate> candidates;
  for (const auto& [call, c] : exact) {
    const int found = LongestPrefix(prefixes, call);
    // A call with "/" may be answered otherwise by the "/" rules: the probe below decides.
    if (found == c && call.find('/') == std::string::npos) continue;
    candidates.push_back({call, c, Rank(classes[static_cast<size_t>(c)], found, classes), 0,
                          options.active.count(call) > 0});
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
  std::vector<radio::EntityText> class_records;
  for (size_t k = 0; k < classes.size(); ++k)
    class_records.push_back(record(key(static_cast<int>(k)) + "*", static_cast<int>(k)));
  std::vector<radio::EntityText> suffix_records;  // key, "*" and a suffix: before the classes

  auto build = [&](size_t taken, Translation& report) {
    radio::DatabaseTexts t;
    t.entities = fixed_records;
    t.entities.insert(t.entities.end(), suffix_records.begin(), suffix_records.end());
    t.entities.insert(t.entities.end(), class_records.begin(), class_records.end());
    report.dropped_entity = report.dropped_zone = report.dropped_other = 0;
    report.dropped_for_records = 0;
    report.exact_kept = 0;
    report.active_kept = 0;
    report.buckets = 0;
    std::vector<const Candidate*> plain;  // exact calls without "/" to store
    for (size_t n = 0; n < candidates.size(); ++n) {
      const Candidate& c = candidates[n];
      if (n >= taken) {
        ++(c.rank == 0   ? report.dropped_entity
           : c.rank == 1 ? report.dropped_zone
                         : report.dropped_other);
      } else if (c.call.find('/') == std::string::npos) {
        plain.push_back(&c);
        ++report.exact_kept;
        report.active_kept += c.active;
      } else if (t.entities.size() < kMaxRecords) {
        t.entities.push_back(record(c.call, c.cls));
        ++report.exact_kept;
        report.active_kept += c.active;
      } else {
        ++report.dropped_for_records;
      }
    }

    std::vector<std::string> plain_calls;
    for (const Candidate* c : plain) plain_calls.push_back(c->call);
    const std::set<std::string> own = choose_nodes(plain_calls);
    TagMaker bucket_tags = tags;
    std::map<std::string, std::string> bucket_tag;  // node -> tag
    for (const std::string& node : own) {
      const std::string tag = bucket_tags.Next(node[0]);
      if (!tag.empty()) bucket_tag[node] = tag;
    }
    report.buckets = static_cast<int>(bucket_tag.size());

    std::vector<Equate> equates;
    for (const Equate& e : prefix_equates) {
      const std::string p = e.pattern.substr(0, e.pattern.size() - 1);
      if (!bucket_tag.count(p)) equates.push_back(e);
    }
    for (const auto& [node, tag] : bucket_tag) {
      equates.push_back({node + "*", tag + "*", false});
      const int c = LongestPrefix(prefixes, node);
      equates.push_back({tag + "*", c < 0 ? kNothing : key(c) + "*", false});
    }
    // An exact call's template is the class record's pattern (one text for both): with no
    // capture to fill it, its "*" stays and matches itself.
    for (const Candidate* c : plain) {
      std::string node;
      for (size_t n = 3; n < c->call.size() && node.empty(); ++n)
        if (bucket_tag.count(c->call.substr(0, n))) node = c->call.substr(0, n);
      if (node.empty()) {
        equates.push_back({c->call, key(c->cls) + "*", true});
      } else {
        equates.push_back(
            {bucket_tag[node] + c->call.substr(node.size()), key(c->cls) + "*", false});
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
    for (const Equate& e : equates) t.equates.push_back({e.pattern, e.replacement});
    t.suffixes = {{"MM", "Maritime Mobile"}, {"AM", "Aeronautical Mobile"}};
    return t;
  };
  auto fits = [&](const radio::DatabaseTexts& t) {
    return t.entities.size() <= kMaxRecords && t.equates.size() <= kMaxEquates &&
           radio::PoolSize(t) <= std::min(kMaxPool, options.pool_limit);
  };

  Translation scratch;
  if (!fits(build(0, scratch))) {
    out.texts = {};
    return out;
  }

  // A call with "/" goes through the lookup's "/" rules, which may find its answer without
  // the call being listed: ask a database without exact calls.
  std::map<std::string, int> class_of_pattern;
  for (size_t k = 0; k < classes.size(); ++k)
    class_of_pattern[key(static_cast<int>(k)) + "*"] = static_cast<int>(k);
  for (size_t i = 0; i < cty.entities.size(); ++i)
    class_of_pattern.emplace(Upper(cty.entities[i].primary), static_cast<int>(i));
  auto probe_answers = [&]() {
    radio::PrefixDatabase probe;
    radio::DecodePrefixDatabase(radio::EncodeDatabase(build(0, scratch)), probe);
    std::map<std::string, int> answer;
    for (const auto& [call, c] : exact) {
      if (call.find('/') == std::string::npos) continue;
      const radio::EntityRecord* e = radio::Entity(probe, radio::LookUpCall(probe, call));
      const auto found =
          e ? class_of_pattern.find(radio::PoolString(probe, e->pattern)) : class_of_pattern.end();
      answer[call] = found == class_of_pattern.end() ? -1 : found->second;
    }
    return answer;
  };

  // cty.dat gives a call with "/" that it does not list the class of its longest prefix, and
  // lists many calls with "/" whose class is just that. A record for a class and a suffix
  // answers all of them at once (the lookup accepts a record whose pattern ends in the call's
  // own suffix): one is made where it puts right more listed calls than it puts wrong.
  {
    const std::map<std::string, int> before = probe_answers();
    std::map<std::pair<int, std::string>, int> gain;
    for (const auto& [call, want] : before) {
      const std::string suffix = call.substr(call.find('/') + 1);
      if (suffix == "MM" || suffix == "AM") continue;  // the special suffixes answer those
      const int c = LongestPrefix(prefixes, call);
      if (c < 0) continue;
      const int cls = exact.at(call);
      if (c == cls && want != cls) ++gain[{c, suffix}];
      if (c != cls && want == cls) --gain[{c, suffix}];
    }
    std::vector<std::pair<int, std::pair<int, std::string>>> ranked;
    for (const auto& [pair, g] : gain)
      if (g > 0) ranked.push_back({g, pair});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Half the free records at most: the rest are for listed calls with "/".
    const size_t room =
        (kMaxRecords - std::min(kMaxRecords, fixed_records.size() + class_records.size())) / 2;
    for (const auto& [g, pair] : ranked) {
      if (suffix_records.size() >= room) break;
      suffix_records.push_back(record(key(pair.first) + "*/" + pair.second, pair.first));
      class_of_pattern[suffix_records.back().pattern] = pair.first;
    }
    // A longer suffix first: "*/LH" would also take a call that ends in "/P/LH".
    std::stable_sort(suffix_records.begin(), suffix_records.end(),
                     [](const radio::EntityText& a, const radio::EntityText& b) {
                       return a.pattern.size() > b.pattern.size();
                     });
    if (!fits(build(0, scratch))) suffix_records.clear();
    out.suffix_records = static_cast<int>(suffix_records.size());
  }

  const std::map<std::string, int> answers_now = probe_answers();
  std::vector<Candidate> still_needed;
  for (Candidate c : candidates) {
    if (c.call.find('/') != std::string::npos) {
      const int cls = answers_now.at(c.call);
      if (cls == c.cls) continue;
      c.rank = Rank(classes[static_cast<size_t>(c.cls)], cls, classes);
    }
    still_needed.push_back(c);
  }
  candidates = still_needed;
  // Within a rank, the calls that cost the fewest pool bytes first: a call in a node's table
  // costs the node's characters less.
  {
    std::vector<std::string> plain_calls;
    for (const Candidate& c : candidates)
      if (c.call.find('/') == std::string::npos) plain_calls.push_back(c.call);
    const std::set<std::string> nodes = choose_nodes(plain_calls);
    for (Candidate& c : candidates) {
      c.cost = static_cast<int>(c.call.size());
      if (c.call.find('/') != std::string::npos) continue;
      for (size_t n = 3; n < c.call.size(); ++n)
        if (nodes.count(c.call.substr(0, n))) c.cost -= static_cast<int>(n) - 2;
    }
  }
  // Calls heard on the air first. Of the others, those of groups that the list shows on the air
  // most often: a call that changes the zones of a country whose listed calls are often heard
  // (contest stations in another zone than their call area says) is more likely to be asked
  // for than a special-event call of years ago. Without a list, what changes the entity first.
  {
    std::map<std::pair<int, int>, std::pair<int, int>> groups;  // -> (heard, all)
    auto group = [&](const Candidate& c) {
      return std::make_pair(c.rank, classes[static_cast<size_t>(c.cls)].entity);
    };
    for (const Candidate& c : candidates) {
      auto& [heard, all] = groups[group(c)];
      heard += c.active;
      ++all;
    }
    // A few calls heard in a small group say little: the share counts 20 calls more.
    constexpr double kPrior = 20;
    for (Candidate& c : candidates) {
      const auto& [heard, all] = groups[group(c)];
      c.heard = heard / (all + kPrior);
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     if (a.active != b.active) return a.active;
                     if (a.heard != b.heard) return a.heard > b.heard;
                     if (a.rank != b.rank) return a.rank < b.rank;
                     return a.cost < b.cost;
                   });
  out.exact_needed = static_cast<int>(candidates.size());
  out.active_needed = static_cast<int>(std::count_if(candidates.begin(), candidates.end(),
                                                     [](const Candidate& c) { return c.active; }));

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
