// The translation of a country file when its listed calls do not all fit the string pool: the
// calls heard on the air are kept before the others, and the list of them is read as the
// super check partial file writes it.

#include "tvlhamdb/translate.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "radio/database_writer.h"
#include "radio/prefix_database.h"

namespace {

using namespace tvl;

// One country with 40 listed calls in other zones and two listed calls of another country.
std::string CountryFile() {
  std::string text =
      "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
      "    AH6,KH6,=W1ZZZ,=W2ZZZ;\n"
      "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
      "    K,N,W";
  for (char a = 'A'; a < 'E'; ++a)
    for (char b = 'A'; b < 'K'; ++b) text += std::string(",=W1A") + a + b + "(4)[7]";
  return text + ";\n";
}

struct Answer {
  std::string dxcc, cq, itu;
  bool operator==(const Answer&) const = default;
};

class Database {
 public:
  explicit Database(const hamdb::Translation& t) {
    ok_ = radio::DecodePrefixDatabase(radio::EncodeDatabase(t.texts), db_);
  }
  bool ok() const { return ok_; }
  Answer LookUp(const std::string& call) {
    const radio::EntityRecord* e = radio::Entity(db_, radio::LookUpCall(db_, call));
    if (!e) return {};
    return {radio::PoolString(db_, e->dxcc), radio::PoolString(db_, e->cq),
            radio::PoolString(db_, e->itu)};
  }

 private:
  radio::PrefixDatabase db_;
  bool ok_ = false;
};

hamdb::CtyFile Read(const std::string& text) {
  hamdb::CtyError error;
  std::optional<hamdb::CtyFile> cty = hamdb::ReadCtyFile(text, error);
  EXPECT_TRUE(cty) << error.line << ": " << error.message;
  return cty ? *cty : hamdb::CtyFile{};
}

std::vector<std::string> ListedUsCalls() {
  std::vector<std::string> calls;
  for (char a = 'A'; a < 'E'; ++a)
    for (char b = 'A'; b < 'K'; ++b) calls.push_back(std::string("W1A") + a + b);
  return calls;
}

TEST(TranslateActiveCalls, AnActiveCallIsKeptWhereItWasDroppedBefore) {
  const hamdb::CtyFile cty = Read(CountryFile());
  const hamdb::Translation whole = hamdb::Translate(cty, {});
  ASSERT_EQ(whole.exact_needed, 42);
  ASSERT_EQ(whole.exact_kept, 42);

  // A pool a little too small for every listed call: some of the calls in zones 4/7 go.
  hamdb::TranslateOptions tight;
  tight.pool_limit = whole.pool_bytes - 12;
  const hamdb::Translation before = hamdb::Translate(cty, {}, tight);
  ASSERT_GT(before.dropped_zone, 0);
  EXPECT_EQ(before.dropped_entity, 0);  // those that change the country are kept first
  Database old_db(before);
  ASSERT_TRUE(old_db.ok());
  EXPECT_EQ(old_db.LookUp("W1ZZZ"), (Answer{"KH6", "31", "61"}));
  std::vector<std::string> dropped;
  for (const std::string& call : ListedUsCalls()) {
    const Answer a = old_db.LookUp(call);
    if (a == Answer{"K", "5", "8"}) {
      dropped.push_back(call);
    } else {
      EXPECT_EQ(a, (Answer{"K", "4", "7"})) << call;
    }
  }
  ASSERT_EQ(static_cast<int>(dropped.size()), before.dropped_zone);

  // The same pool, with the last dropped call and one that is not listed heard on the air.
  hamdb::TranslateOptions active = tight;
  active.active = {dropped.back(), "W9XYZ"};
  const hamdb::Translation after = hamdb::Translate(cty, {}, active);
  EXPECT_EQ(after.active_needed, 1);
  EXPECT_EQ(after.active_kept, 1);
  EXPECT_LE(after.pool_bytes, tight.pool_limit);
  Database new_db(after);
  ASSERT_TRUE(new_db.ok());
  EXPECT_EQ(new_db.LookUp(dropped.back()), (Answer{"K", "4", "7"}));
  EXPECT_EQ(new_db.LookUp("W9XYZ"), (Answer{"K", "5", "8"}));
  EXPECT_EQ(new_db.LookUp("KH6XX"), (Answer{"KH6", "31", "61"}));

  // Without a list, or with a list of calls the file does not list, nothing changes.
  hamdb::TranslateOptions unlisted = tight;
  unlisted.active = {"W9XYZ", "DL1ABC"};
  for (const hamdb::TranslateOptions& o : {tight, unlisted}) {
    const hamdb::Translation again = hamdb::Translate(cty, {}, o);
    EXPECT_EQ(again.texts.equates.size(), before.texts.equates.size());
    EXPECT_EQ(again.dropped_zone, before.dropped_zone);
    EXPECT_EQ(again.active_kept, 0);
  }
}

// The calls not heard: those of a group the list shows on the air (here the calls of the
// country in other zones) go before those of a group it never shows (the calls of another
// country), which go first without a list.
TEST(TranslateActiveCalls, GroupsHeardOnTheAirGoBeforeTheOthers) {
  const hamdb::CtyFile cty = Read(CountryFile());
  const hamdb::Translation whole = hamdb::Translate(cty, {});
  hamdb::TranslateOptions tight;
  tight.pool_limit = whole.pool_bytes - 40;
  const hamdb::Translation before = hamdb::Translate(cty, {}, tight);
  ASSERT_GE(before.dropped_zone, 4);
  ASSERT_EQ(before.dropped_entity, 0);

  hamdb::TranslateOptions active = tight;
  active.active = {"W1AAA"};
  const hamdb::Translation after = hamdb::Translate(cty, {}, active);
  EXPECT_EQ(after.active_kept, 1);
  EXPECT_EQ(after.dropped_entity, 2);
  EXPECT_LT(after.dropped_zone, before.dropped_zone);
  Database db(after);
  ASSERT_TRUE(db.ok());
  EXPECT_EQ(db.LookUp("W1ZZZ"), (Answer{"K", "5", "8"}));
  EXPECT_EQ(db.LookUp("KH6XX"), (Answer{"KH6", "31", "61"}));
  int right = 0;
  for (const std::string& call : ListedUsCalls()) right += db.LookUp(call) == Answer{"K", "4", "7"};
  EXPECT_EQ(right, 40 - after.dropped_zone);
}

TEST(TranslateActiveCalls, ReadsTheSuperCheckPartialFormat) {
  EXPECT_EQ(hamdb::ReadActiveCalls("#\n# Release 2023.05.02.00\n#\n1N7N\n  w1aw \r\n\n"
                                   "DL1ABC/P\r\n#W9XYZ\n"),
            (std::set<std::string>{"1N7N", "W1AW", "DL1ABC/P"}));
  EXPECT_EQ(hamdb::ReadActiveCalls(""), std::set<std::string>{});
}

}  // namespace
