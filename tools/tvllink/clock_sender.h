#pragma once
// Hands command lines to a running clock through its external command buffer without ever
// blocking: a line is written when the buffer is empty (text first, length byte last, the
// same protocol as tvlsend), and the next only once the clock has emptied it again. A
// pending line of the same command as a newer one is replaced (only the latest call and the
// latest overlay request matter), so the queue stays small. A line the clock does not take
// within the time limit is dropped with a log line; while no clock listens the lines wait.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace tvl::link {

class ClockSender {
 public:
  using Log = std::function<void(const std::string&)>;

  ClockSender(int32_t buffer_number, Log log,
              std::chrono::milliseconds take_limit = std::chrono::seconds(10));
  ~ClockSender();
  ClockSender(const ClockSender&) = delete;
  ClockSender& operator=(const ClockSender&) = delete;

  // Queues a line; refused (false, logged) when empty or longer than the buffer holds.
  bool Send(const std::string& line);
  // Moves the queue on: call often, and every few milliseconds while Writing().
  void Step(std::chrono::steady_clock::time_point now);
  // A line is in the buffer (or about to be) and the clock has not taken it yet.
  bool Writing() const { return memory_ != nullptr; }
  // Writing, or lines wait (for a clock, or behind the one in the buffer).
  bool Busy() const { return memory_ != nullptr || !queue_.empty(); }
  size_t Waiting() const { return queue_.size(); }
  // Lines the clock has taken.
  long Taken() const { return taken_; }

 private:
  void Unmap();

  int32_t number_;
  std::string name_;
  Log log_;
  std::chrono::milliseconds take_limit_;
  std::deque<std::string> queue_;  // the front one is in the buffer while memory_ is set
  uint8_t* memory_ = nullptr;
  std::chrono::steady_clock::time_point deadline_;
  bool written_ = false;  // the front line is in the buffer (else: waiting for it to empty)
  bool said_no_clock_ = false;
  long taken_ = 0;
};

}  // namespace tvl::link
