/*
 * A back end with no window. It echoes each finished console line to a stream, records tones,
 * counts Present calls and changed frames, and waits by sleeping on its clock until the timeout or
 * the next scripted event, whichever comes first. With a ManualClock source, those sleeps and
 * tones advance virtual time instead of blocking.
 */
#include "platform/headless_platform.h"

#include <algorithm>
#include <iostream>

namespace tvl::platform {

HeadlessPlatform::HeadlessPlatform(ClockSource clock, std::vector<ScriptEvent> script,
                                   std::ostream* echo)
    : EmulatedPc(std::move(clock), std::move(script)), echo_(echo) {
  // With no echo stream, the console gets no line listener.
  if (echo_ != nullptr)
    Console().SetLineListener([this](std::string_view line) {
      *echo_ << line << '\n';
      echo_->flush();
    });
}

HeadlessPlatform::~HeadlessPlatform() {
  // The pending line is flushed while the listener still points at this object, and the listener
  // is then removed so the console no longer refers to it.
  Console().FlushLine();
  Console().SetLineListener(nullptr);
}

void HeadlessPlatform::WaitEvents(int timeout_ms) {
  // If the script delivered something, this returns at once without sleeping.
  if (PlayScript() > 0) return;
  uint64_t wait_us = static_cast<uint64_t>(std::max(timeout_ms, 0)) * 1000;
  const int64_t until_script = MicrosUntilScript();
  // A negative timeout means no wait. A pending script event can only shorten the wait.
  if (until_script >= 0) wait_us = std::min(wait_us, static_cast<uint64_t>(until_script));
  if (wait_us > 0) Clock().sleep_us(wait_us);
  PlayScript();
}

void HeadlessPlatform::Present(const Frame& frame) {
  ++presents_;
  if (StoreFrame(frame)) ++frame_changes_;
}

void HeadlessPlatform::Tone(int hz, int duration_ms) {
  tones_.emplace_back(hz, duration_ms);
  // Keep the program's timing: the tone lasts as long as it would have sounded.
  const uint64_t end =
      Clock().monotonic_us() + static_cast<uint64_t>(std::max(duration_ms, 0)) * 1000;
  // The sleep repeats in case it returns early; a ManualClock finishes in one pass.
  for (uint64_t now = Clock().monotonic_us(); now < end; now = Clock().monotonic_us())
    Clock().sleep_us(end - now);
}

std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(const Options& options, std::string* error) {
  std::vector<ScriptEvent> script;
  // If the input script fails to load, this returns nullptr, with `error` filled in by
  // LoadInputScript.
  if (!LoadInputScript(options.input, script, error)) return nullptr;
  return std::make_unique<HeadlessPlatform>(SystemClockSource(), std::move(script), &std::cout);
}

}  // namespace tvl::platform
