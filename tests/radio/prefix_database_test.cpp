// The prefix database on small databases built here: the pattern language and its captures,
// the first-match plain search, equates (two rounds, the lower-case final template), the
// specificity rule, the "/" rules with the suffix table, and loading with its errors.

#include "radio/prefix_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/stop.h"
#include "commands/parser.h"
#include "core/system.h"
#include "radio/database_writer.h"

namespace tvl::radio {
namespace {

EntityText Ent(const char* pattern, const char* area) {
  EntityText e;
  e.pattern = pattern;
  e.area = area;
  return e;
}

// Entity 1 is the special-suffix entity; patterns are sorted by their first character.
DatabaseTexts SmallTexts() {
  DatabaseTexts t;
  t.entities = {Ent("0SPECIAL", "Special"),
                Ent("K#", "K digit"),
                Ent("KH6*", "Hawaii"),
                Ent("K*", "K land"),
                Ent("QQ4*", "Four land"),
                Ent("QQ1QQ/QX3", "Settled by its suffix"),
                Ent("QQ*", "Q land"),
                Ent("QX3", "QX three"),
                Ent("VP2#*", "VP2 and a digit"),
                Ent("VP2E*", "Anguilla"),
                Ent("W*", "W land")};
  t.equates = {
      {"W#*", "k#*"}, {"XA#*", "XB#*"}, {"XB#*", "QQ#*"}, {"XC#*", "xb#*"}, {"XD#*", "XA#*"}};
  t.suffixes = {{"MM", "Maritime Mobile"}, {"MM", "Maritime Mobile, last"}};
  return t;
}

PrefixDatabase Decode(const DatabaseTexts& t) {
  PrefixDatabase db;
  const std::vector<uint8_t> bytes = EncodeDatabase(t);
  EXPECT_TRUE(DecodePrefixDatabase(bytes, db));
  return db;
}

std::string AreaOf(const PrefixDatabase& db, int n) {
  const EntityRecord* e = Entity(db, n);
  return e ? PoolString(db, e->area) : "(none)";
}

TEST(PrefixDatabase, PatternsAndCaptures) {
  const struct {
    const char* pattern;
    const char* text;
    bool match;
    const char* digits;
    const char* letters;
    const char* alnums;
    std::vector<std::string> texts;
  } cases[] = {
      {"K#", "K1", true, "1", "", "", {}},
      {"K#", "k1", true, "1", "", "", {}},
      {"K#", "K", false, "", "", "", {}},
      {"K#", "K12", false, "", "", "", {}},
      {"K*", "K", true, "", "", "", {""}},
      {"K*", "K1", true, "", "", "", {"1"}},
      {"K*", "KH6XX", true, "", "", "", {"H6XX"}},
      {"VP2#*", "VP25AB", true, "5", "", "", {"AB"}},
      {"VP2#*", "VP2EAB", false, "", "", "", {}},
      {"@#?*/#", "w1ab/7", true, "17", "W", "A", {"B"}},
      {"*/P", "DL1ABC/P", true, "", "", "", {"DL1ABC"}},
      {"*/P", "/P", true, "", "", "", {""}},
      {"*/P", "P", false, "", "", "", {}},
      {"?", "/", false, "", "", "", {}},
      {"K#", "K#", true, "", "", "", {}},  // identical: a match at once
  };
  for (const auto& c : cases) {
    Captures cap;
    EXPECT_EQ(MatchPattern(c.pattern, c.text, &cap), c.match) << c.pattern << " " << c.text;
    if (!c.match) continue;
    EXPECT_EQ(cap.digits, c.digits) << c.pattern << " " << c.text;
    EXPECT_EQ(cap.letters, c.letters) << c.pattern << " " << c.text;
    EXPECT_EQ(cap.alphanumerics, c.alnums) << c.pattern << " " << c.text;
    EXPECT_EQ(cap.texts, c.texts) << c.pattern << " " << c.text;
  }
}

TEST(PrefixDatabase, SpecificityWeights) {
  EXPECT_EQ(PatternWeight("K1:/_a"), 6 * 256);
  EXPECT_EQ(PatternWeight("#@?*"), 16 + 16 + 1 - 8192);
  EXPECT_EQ(PatternWeight("\xE0\xE1\xE2\xE3-"), 32 + 32 + 512 + 8192);
  EXPECT_TRUE(PatternPreferred("Z*", "\x5B"));  // lower first character
  EXPECT_TRUE(PatternPreferred("KH6*", "K*"));  // same first, higher weight
  EXPECT_FALSE(PatternPreferred("K#", "K#"));   // a tie prefers neither
  EXPECT_FALSE(PatternPreferred("W*", "K*"));
}

TEST(PrefixDatabase, Lookups) {
  PrefixDatabase db = Decode(SmallTexts());
  struct Case {
    const char* call;
    const char* area;  // of the entity LookUpCall finds
  };
  const Case cases[] = {
      {"K1", "K digit"},
      {"k1", "K digit"},
      {"K12", "K land"},
      {"K", "K land"},
      {"KH6XX", "Hawaii"},
      {"VP25AB", "VP2 and a digit"},
      {"VP2EAB", "Anguilla"},
      // The equate's candidate (pattern K*) is preferred to the direct W*: lower first char.
      {"W1ABC", "K land"},
      {"WX", "W land"},
      // Two rounds with upper-case templates: XA1Z -> XB1Z -> QQ1Z.
      {"XA1Z", "Q land"},
      // A lower-case template ends the rounds: XC1Z -> xb1Z, nothing more.
      {"XC1Z", "(none)"},
      // No third round: XD1Z -> XA1Z -> XB1Z.
      {"XD1Z", "(none)"},
      // The call-area digit moves: QQ1QQ/4 is looked up as QQ4QQ.
      {"QQ1QQ/4", "Four land"},
      {"QQ1QQ/P", "Q land"},
      {"QQ1QQ/M", "Q land"},
      // The pattern found for the whole call ends in the suffix: settled.
      {"QQ1QQ/QX3", "Settled by its suffix"},
      // The shorter part.
      {"QQ2QQ/QX3", "QX three"},
      {"QX3/QQ1QQ", "QX three"},
      // Nothing for an empty call or one outside "0".."Z".
      {"", "(none)"},
      {"#ABC", "(none)"},
      {"[X", "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(AreaOf(db, LookUpCall(db, c.call)), c.area) << c.call;

  // A special suffix: entity 1 with the last matching record's area, kept in memory.
  EXPECT_EQ(LookUpCall(db, "QQ1QQ/MM"), 1);
  EXPECT_EQ(AreaOf(db, 1), "Maritime Mobile, last");
}

TEST(PrefixDatabase, PlainSearchTakesTheFirstMatchInFileOrder) {
  const PrefixDatabase db = Decode(SmallTexts());
  const FoundEntity found = FindEntity(db, "KH6XX  ");
  EXPECT_EQ(AreaOf(db, found.entity), "Hawaii");
  EXPECT_EQ(found.count, 2);

  DatabaseTexts other;
  other.entities = {Ent("K*", "K land"), Ent("KH6*", "Hawaii")};
  const PrefixDatabase reversed = Decode(other);
  const FoundEntity first = FindEntity(reversed, "KH6XX");
  EXPECT_EQ(AreaOf(reversed, first.entity), "K land");
  EXPECT_EQ(first.count, 2);
}

TEST(PrefixDatabase, IndexesCoverEachFirstCharacter) {
  const PrefixDatabase db = Decode(SmallTexts());
  EXPECT_EQ(db.entity_index['0'], 1);
  EXPECT_EQ(db.entity_index['1'], 2);  // the first record with a character >= "1": K#
  EXPECT_EQ(db.entity_index['K'], 2);
  EXPECT_EQ(db.entity_index['L'], 5);
  EXPECT_EQ(db.entity_index['W'], 11);
  EXPECT_EQ(db.entity_index['X'], 11);  // none: the record count
  EXPECT_EQ(db.entity_index['['], 11);
  EXPECT_EQ(db.equate_index['X'], 2);
}

TEST(PrefixDatabase, PoolReferences) {
  DatabaseTexts t;
  t.entities = {Ent("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "x")};
  const PrefixDatabase db = Decode(t);
  EXPECT_EQ(PoolString(db, 0), "");
  EXPECT_EQ(PoolString(db, static_cast<uint16_t>(db.pool.size() + 1)), "");
  EXPECT_EQ(PoolString(db, 0xFFFF), "");
  EXPECT_EQ(PoolString(db, db.entities[0].pattern), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
}

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Relative to the working directory: HAMDB takes at most 50 characters of file name.
    dir_ = std::string("radio_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
  }
  static int StopCode(const std::string& path) {
    PrefixDatabase db;
    try {
      LoadPrefixDatabase(db, path);
    } catch (const base::StopSignal& s) {
      return s.code;
    }
    return db.loaded ? 0 : -1;
  }
  std::filesystem::path dir_;
};

TEST_F(LoadTest, BadFilesStopWithTheirCode) {
  const std::vector<uint8_t> good = EncodeDatabase(SmallTexts());
  std::vector<uint8_t> magic = good;
  magic[0] ^= 1;
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  const std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  const std::vector<uint8_t> header_only(good.begin(), good.begin() + 6);
  std::vector<uint8_t> oversized = good;
  oversized[2] = 0xFF;
  oversized[3] = 0xFF;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int code;
  } cases[] = {
      {"good.db", good, 0}, {"magic.db", magic, kBadDatabase}, {"longer.db", longer, 55},
      {"cut.db", cut, 55},  {"oversized.db", oversized, 55},   {"header.db", header_only, 100},
  };
  for (const auto& c : cases) EXPECT_EQ(StopCode(Write(c.name, c.bytes)), c.code) << c.name;
  EXPECT_EQ(StopCode((dir_ / "missing.db").string()), 2);
}

TEST_F(LoadTest, SecondHamdbKeepsTheFirstDatabase) {
  DatabaseTexts other;
  other.entities = {Ent("K*", "Other K land")};
  const std::string first = Write("first.db", EncodeDatabase(SmallTexts()));
  const std::string second = Write("second.db", EncodeDatabase(other));
  System sys;
  commands::ExecuteLine(sys, "HAMDB " + first, true);
  commands::ExecuteLine(sys, "HAMDB " + second, true);
  EXPECT_EQ(sys.radio.database_file, first);
  EXPECT_EQ(AreaOf(sys.radio.database, LookUpCall(sys.radio.database, "K12")), "K land");
}

}  // namespace
}  // namespace tvl::radio
