// Call-sign entry from the keyboard with the radio display on an azimuthal map: a letter opens
// "Call Sign - " with that letter, the rest is typed after it, Enter looks the call up and
// draws the station; "-" clears the call; Escape in the prompt keeps the old call; with the
// radio display off the keys do what they do elsewhere.

#include <gtest/gtest.h>

#include <string>

#include "commands/key_action.h"
#include "core/system.h"
#include "projection/setup_projection.h"
#include "radio/database_writer.h"
#include "radio/prefix_database.h"
#include "support/test_system.h"
#include "video/display.h"

namespace tvl::commands {
namespace {

using radio::DatabaseTexts;
using radio::EncodeDatabase;
using radio::EntityText;

void Prepare(System& sys, bool radio_display) {
  video::EnterGraphics(sys.video, sys.pc, sys.commands.program);
  projection::ProjectionParameters p;
  p.projection_name = "EQAZ";
  p.parameter1 = "51.5";
  p.parameter2 = "0";
  sys.proj.current = projection::SetupProjection(p, sys.video.state, sys.video.state);
  sys.radio.radio_display = radio_display ? 1 : 0;
  DatabaseTexts t;
  EntityText w;
  w.pattern = "W*";
  w.latitude_deg = 41.7f;
  w.longitude_deg = -72.7f;
  w.area = "United States";
  t.entities = {w};
  ASSERT_TRUE(DecodePrefixDatabase(EncodeDatabase(t), sys.radio.database));
}

// Key actions until the script's keys are used up (each action may read more keys).
void Press(test::TestSystem& t, int actions) {
  for (int n = 0; n < actions; ++n) {
    for (int wait = 0; wait < 100 && !t.pc().KeyWaiting(); ++wait) t.pc().WaitEvents(50);
    commands::KeyAction(t.sys());
  }
}

TEST(CallEntry, TypedCallIsLookedUpAndDrawn) {
  test::TestSystem t("at 1 key w\nat +1 keys 1aw\nat +1 key Enter\n");
  Prepare(t.sys(), true);
  Press(t, 1);
  EXPECT_EQ(t.sys().radio.call_sign, "W1AW");
  EXPECT_EQ(t.sys().radio.entity, 1);
  EXPECT_TRUE(t.sys().radio.marker.drawn);
  EXPECT_EQ(t.sys().core.script_selector, 0);  // the key did nothing else
}

TEST(CallEntry, MinusClearsAndEscapeKeepsTheCall) {
  test::TestSystem t("at 1 key w\nat +1 key Escape\nat +2 key -\n");
  Prepare(t.sys(), true);
  t.sys().radio.call_sign = "W9XYZ";
  Press(t, 1);
  EXPECT_EQ(t.sys().radio.call_sign, "W9XYZ");  // an empty entry changes nothing
  EXPECT_EQ(t.sys().radio.entity, 1);
  Press(t, 1);
  EXPECT_EQ(t.sys().radio.call_sign, "");
  EXPECT_EQ(t.sys().radio.entity, 0);
  EXPECT_NE(t.sys().core.script_selector, '-');  // not a script key here
}

TEST(CallEntry, WithoutTheRadioDisplayADigitStartsAScript) {
  test::TestSystem t("at 1 key 5\n");
  Prepare(t.sys(), false);
  Press(t, 1);
  EXPECT_EQ(t.sys().core.script_selector, '5');
  EXPECT_EQ(t.sys().radio.call_sign, "");
}

}  // namespace
}  // namespace tvl::commands
