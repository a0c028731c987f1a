#pragma once
// The external command buffer: another program of the same user hands the clock one
// command line at a time. The buffer is a shared-memory object "/tervalin-<uid>-<n>" (n
// given by EXTERN) of 161 bytes: a length byte, then up to 160 characters. The sender
// writes the text first and the length byte last, and waits until the clock has set the
// length back to 0 before it writes the next line.
//
// One clock per buffer: the clock that uses a buffer holds a write lock on it (an open file
// description lock, so it goes away with the clock, however the clock ends). A buffer that
// exists without a lock was left by a clock that did not end in order: the next clock of
// the same user takes it over. A buffer locked by a running clock is refused.

#include <cstdint>
#include <string>
#include <string_view>

namespace tvl {
struct System;
}

namespace tvl::commands {

inline constexpr int kExternalBufferChars = 160;
inline constexpr int kExternalBufferBytes = kExternalBufferChars + 1;

struct ExternalBuffer {
  uint8_t* memory = nullptr;  // the mapped buffer; null when none is set
  std::string name;           // its shared-memory name, removed again at the end
  int fd = -1;                // kept open while in use: it carries the lock
  bool busy = false;          // a line is being executed
};

enum class BufferClaim {
  kClaimed,  // this clock owns the buffer now (made new, or taken over from a dead clock)
  kInUse,    // a running clock holds it
  kFailed,   // it cannot be made or opened, or it is not this user's alone
};

// "/tervalin-<uid>-<n>".
std::string ExternalBufferName(unsigned uid, int32_t n);
// Maps the shared buffer named by n, creating it when missing (readable and writable by
// this user only); a buffer owned by anyone else, or open to others, is refused. The
// length byte is set to 0. Returns the mapping or nullptr.
uint8_t* MapExternalBuffer(const std::string& name, bool create);
void UnmapExternalBuffer(uint8_t* memory);
// Claims the buffer `name` for a clock: creates it exclusively, or takes over one that no
// running clock holds, and locks it. On kClaimed, `b` holds the name, the mapping (length
// byte 0) and the locked descriptor; otherwise `b` is left empty.
BufferClaim ClaimExternalBuffer(const std::string& name, ExternalBuffer& b);
// Unmaps the claimed buffer, removes its name and drops the lock (in that order, so the
// next clock never finds a removed buffer that still looks held).
void ReleaseExternalBuffer(ExternalBuffer& b);
// True when a running clock holds the buffer `name` (for senders).
bool ExternalBufferInUse(const std::string& name);

// The sender's side, on a buffer mapped with MapExternalBuffer (tvlsend, tvllink). Empty
// means the clock has taken the last line (its length byte is 0 again).
bool ExternalBufferEmpty(uint8_t* memory);
// Writes `line` into an empty buffer, the text first and the length byte last. False, with
// nothing written, when the buffer still holds a line or the line is empty or longer than
// the buffer holds.
bool PutExternalLine(uint8_t* memory, std::string_view line);

// EXTERN n: this run's buffer becomes the one named by n; when another running clock holds
// it, this clock takes no commands from it and says so on standard error.
void SetExternalBuffer(System& sys, int32_t n);
// Once per main-loop pass: executes a waiting line and empties the buffer.
void PollExternalBuffer(System& sys);
// At the end: unmap and remove the buffer.
void CloseExternalBuffer(System& sys);

}  // namespace tvl::commands
