/*
 * Queues command lines and feeds them one at a time into the clock's shared buffer, driven by
 * repeated Step calls. Send only adds to or rewrites queue_. Step maps the buffer and writes the
 * front line once the buffer is empty; when it later finds the buffer empty again, it counts the
 * line as taken, unmaps and starts the next. Together, memory_ and written_ record whether the
 * front line is in the buffer, waiting for the buffer, or not started.
 */
#include "tvllink/clock_sender.h"

#include <unistd.h>

#include "commands/external_buffer.h"

namespace tvl::link {

namespace {

std::string FirstWord(const std::string& line) {
  return line.substr(0, line.find(' '));
}

}  // namespace

ClockSender::ClockSender(int32_t buffer_number, Log log, std::chrono::milliseconds take_limit)
    : number_(buffer_number),
      name_(commands::ExternalBufferName(::geteuid(), buffer_number)),
      log_(std::move(log)),
      take_limit_(take_limit) {}

ClockSender::~ClockSender() {
  Unmap();
}

void ClockSender::Unmap() {
  commands::UnmapExternalBuffer(memory_);
  memory_ = nullptr;
  written_ = false;
}

bool ClockSender::Send(const std::string& line) {
  if (line.empty() || line.size() > static_cast<size_t>(commands::kExternalBufferChars)) {
    log_("clock: a line of " + std::to_string(line.size()) + " characters is not sent");
    return false;
  }
  // Replace a waiting line of the same command (never the one already in the buffer).
  const size_t first = memory_ != nullptr ? 1 : 0;
  for (size_t i = first; i < queue_.size(); ++i) {
    if (FirstWord(queue_[i]) == FirstWord(line)) {
      queue_[i] = line;
      return true;
    }
  }
  queue_.push_back(line);
  return true;
}

void ClockSender::Step(std::chrono::steady_clock::time_point now) {
  if (memory_ != nullptr) {
    if (!commands::ExternalBufferEmpty(memory_)) {
      // Until the deadline a full buffer just waits. After it, the front line is dropped, whether
      // the clock ignored it or another sender's line still holds the buffer.
      if (now < deadline_) return;
      log_(std::string("clock: buffer ") + std::to_string(number_) + ": " +
           (written_
                ? "the clock did not take \"" + queue_.front() + "\"; dropped"
                : "still busy with another sender's line; \"" + queue_.front() + "\" dropped"));
      Unmap();
      queue_.pop_front();
      return;
    }
    // The buffer emptied after our write, so the clock took the line; control falls through to
    // start the next line in the same call.
    if (written_) {
      ++taken_;
      Unmap();
      queue_.pop_front();
    } else if (commands::PutExternalLine(memory_, queue_.front())) {
      written_ = true;
      // The deadline restarts at the actual write, so the clock gets the full limit to take the
      // line.
      deadline_ = now + take_limit_;
      return;
    } else {
      return;
    }
  }
  if (queue_.empty()) return;
  // A buffer that no running clock holds would never be emptied.
  if (!commands::ExternalBufferInUse(name_)) {
    // Logged once when no clock is found and once when one appears, not on every Step.
    if (!said_no_clock_) {
      log_("clock: no clock listens on buffer " + std::to_string(number_) + "; lines wait");
      said_no_clock_ = true;
    }
    return;
  }
  if (said_no_clock_) {
    log_("clock: a clock listens on buffer " + std::to_string(number_));
    said_no_clock_ = false;
  }
  memory_ = commands::MapExternalBuffer(name_, false);
  if (memory_ == nullptr) return;
  deadline_ = now + take_limit_;
  // If another sender's line still fills the buffer, written_ stays false, and later Steps retry
  // the write until the deadline.
  if (commands::PutExternalLine(memory_, queue_.front())) written_ = true;
}

}  // namespace tvl::link
